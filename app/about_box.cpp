// Tfabout, the About box (unit uabout).
#include "app/about_box.h"

#include "app/link_launcher.h"
#include "toolkit/handler.h"
#include "toolkit/icons.h"
#include "toolkit/widget_helpers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// A label that reports a click, for the home page link.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            runHandler(clicked);
    }
};

QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, int pixelSize)
{
    QLabel* label = createBoldLabel(parent, name, text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

} // namespace

Tfabout::Tfabout(QString homePageUrl, QString linkOpener)
    : homePageUrl_(std::move(homePageUrl)), linkOpener_(std::move(linkOpener))
{
    makeFixedDialog(this, "fabout", "About...", {222, 176});
    // The desktop's page colours: white and black in a light theme, dark and light in a dark one.
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(pictureIcon("logo").pixmap(QSize(140, 28), devicePixelRatioF()));
    Image1->setGeometry(12, 8, 140, 28);
    Label1 = boldLabel(this, "Label1", "Arvelle 1.0", QRect(16, 44, 169, 24), 19);
    Label2 = boldLabel(this, "Label2", QString("Copyright \u00A9 2026 Zelvorn\nAll rights reserved."), QRect(16, 68, 192, 32), 13);
    auto* link = new LinkLabel(homePageUrl_, this);
    Label3 = link;
    Label3->setObjectName("Label3");
    QFont linkFont = Label3->font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    linkFont.setPixelSize(13);
    Label3->setFont(linkFont);
    // Its own role: the labels take the page's text role from the dialog.
    Label3->setForegroundRole(QPalette::Link);
    showLinkColour();
    Label3->setCursor(Qt::PointingHandCursor);
    // As wide as the address, moved left as far as it must be, so that the whole address shows.
    const int linkWidth = std::min(Label3->sizeHint().width(), width());
    Label3->setGeometry(std::min(16, width() - linkWidth), 104, linkWidth, 16);
    link->clicked = [this] { Label3Click(); };

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(73, 140, 76, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// Blue on a light page; on a dark one a light blue that can still be read.
void Tfabout::showLinkColour()
{
    QPalette link = Label3->palette();
    const bool lightPage = palette().color(QPalette::Base).lightness() >= 128;
    link.setColor(QPalette::Link, lightPage ? QColor(Qt::blue) : QColor(0x8A, 0xB4, 0xF8));
    Label3->setPalette(link);
}

void Tfabout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && Label3)
        showLinkColour();
    QDialog::changeEvent(event);
}

void Tfabout::Label3Click()
{
    tZVlink::launch(linkOpener_, homePageUrl_.toStdString());
}

void Tfabout::FormKeyUp(int key)
{
    if (key == Qt::Key_Escape)
        done(QDialog::Accepted);
}

void Tfabout::keyPressEvent(QKeyEvent* event)
{
    // The box has no Cancel: Esc does its work when released.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void Tfabout::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its release as well as its press; only the real release counts.
    if (!event->isAutoRepeat())
        FormKeyUp(event->key());
    QDialog::keyReleaseEvent(event);
}

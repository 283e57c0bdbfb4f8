// Makes the README's screenshots: the main window with a picture and a few areas, an area
// traced from the picture, the HTML dialog for them; and, to look at, the Options dialog, the About box, the Map Area Properties
// dialog, the Edit menu, the close question and the box of a long picture load. Run it on a
// real X server (scripts/screenshots.sh runs it under Xvfb) with the folder to write the PNG
// files to.

#include "app/program_windows.h"
#include "editor/picture_view.h"
#include "output/html_code_dialog.h"
#include "tests/editor/pictures/metafile_writer.h"
#include "toolkit/application.h"
#include "toolkit/row_list.h"

#include <QApplication>
#include <QDir>
#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// A small landscape to draw the areas on.
QImage landscape()
{
    QImage picture(420, 260, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 170);
    sky.setColorAt(0, QColor(110, 170, 230));
    sky.setColorAt(1, QColor(210, 232, 250));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 215, 90));
    painter.drawEllipse(QPoint(330, 60), 32, 32);
    QPainterPath hills;
    hills.moveTo(0, 200);
    hills.cubicTo(90, 120, 170, 150, 240, 185);
    hills.cubicTo(300, 150, 370, 140, 420, 170);
    hills.lineTo(420, 260);
    hills.lineTo(0, 260);
    painter.setBrush(QColor(95, 160, 85));
    painter.drawPath(hills);
    painter.setBrush(QColor(200, 80, 60));
    painter.drawPolygon(QPolygon({{70, 150}, {110, 115}, {150, 150}}));
    painter.setBrush(QColor(240, 230, 210));
    painter.drawRect(80, 150, 60, 45);
    return picture;
}

const char* const areas =
    "POLY House;!;<area shape=\"poly\" coords=\"66,151,110,112,154,151,142,197,78,197\" "
    "href=\"maison-caf\xE9.html\" target=\"\">\r\n"
    "CIRC Sun;!;<area shape=\"circle\" coords=\"330,60,36\" href=\"weather.html\" target=\"_blank\">\r\n"
    "RECT Hills;!;<area shape=\"rect\" coords=\"200,160,400,240\" href=\"walks.html\" target=\"\">\r\n";

// Answers the next modal window (of the object name, when one is given) once it is the active one.
void answerNextModal(std::function<void(QWidget*)> answer, const QString& name = {})
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer), name] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && (name.isEmpty() || modal->objectName() == name)) {
            poll->stop();
            poll->deleteLater();
            QTest::qWait(200);
            answer(modal);
        }
    });
    poll->start();
}

bool save(QWidget* window, const QString& path)
{
    QTest::qWait(200);
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// A page around the Responsive SVG code, for a browser to show: the map takes two thirds of the
// page's width, and the keyboard has reached its second area.
bool writeSvgPage(const QString& folder, const QString& picture, const QString& code)
{
    QDir().mkpath(folder);
    QFile::remove(folder + "/landscape.jpg");
    QFile page(folder + "/index.html");
    if (!QFile::copy(picture, folder + "/landscape.jpg") || !page.open(QIODevice::WriteOnly))
        return false;
    const QString html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Walks</title>\n"
                         "<style>body { font: 16px sans-serif; margin: 24px; } .map { width: 66%; }</style></head>\n"
                         "<body><h1>Walks around the village</h1>\n<div class=\"map\">\n"
        + code + "\n</div>\n<script>document.querySelectorAll('.image-map a')[1].focus();</script>\n</body></html>\n";
    return page.write(html.toUtf8()) >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    Application application(argc, argv);
    application.setFont(QFont("DejaVu Sans", 8));
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_screenshots FOLDER\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir work;
    const QString picture = work.filePath("landscape.jpg");
    const QString map = work.filePath("landscape.map");
    landscape().save(picture, "JPG", 92);
    QFile mapFile(map);
    if (!mapFile.open(QIODevice::WriteOnly) || mapFile.write(areas) < 0)
        return 1;
    mapFile.close();

    ProgramWindows windows(ProgramPlaces{work.path() + "/", work.filePath("zvmap.htm"), "http://home.test",
                                         "http://127.0.0.1:9", work.filePath("config"), "true"});
    TForm1& form = *windows.Form1;
    form.resize(640, 480);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QTest::qWait(100);

    const auto choose = [](const QString& path) {
        answerNextModal([path](QWidget* modal) {
            modal->findChild<QLineEdit*>("fileNameEdit")->setText(path);
            QMetaObject::invokeMethod(modal, "accept");
        });
    };
    choose(picture);
    form.btload->click();
    choose(map);
    form.SpeedButton1->click();
    form.obj->setCurrentRow(0);
    form.objClick();

    bool saved = save(&form, out + "/main-window.png");

    // Trace Area over the hills, their outline shown before it is added, over the grid.
    form.ShowGrid1->trigger();
    form.TraceArea1->trigger();
    QTest::mouseClick(form.pic, Qt::LeftButton, {}, QPoint(40, 240));
    saved = save(&form, out + "/traced-area.png") && saved;
    QTest::keyClick(form.pic, Qt::Key_Escape);
    form.TraceArea1->trigger();
    form.ShowGrid1->trigger();
    answerNextModal([&](QWidget* html) {
        saved = save(html, out + "/html-dialog.png") && saved;
        // The same map as a scaling SVG, and the check of it, whose rows name the areas.
        auto* dialog = static_cast<Tfhtml*>(html);
        dialog->setFormat(HtmlFormat::ResponsiveSvg);
        dialog->fmtChange();
        saved = save(html, out + "/html-dialog-svg.png") && saved;
        saved = writeSvgPage(out + "/responsive-svg-page", picture, dialog->cod->toPlainText()) && saved;
        answerNextModal([&](QWidget* check) {
            saved = save(check, out + "/map-check.png") && saved;
            QMetaObject::invokeMethod(check, "accept");
        });
        dialog->BitBtn4->click();
        dialog->setFormat(HtmlFormat::Classic);
        dialog->fmtChange();
        QMetaObject::invokeMethod(html, "accept");
    });
    form.SpeedButton4->click();

    // The other dialogs, each closed once it is in the picture.
    const auto grabNext = [&](const char* file) {
        answerNextModal([&saved, path = out + "/" + file](QWidget* dialog) {
            saved = save(dialog, path) && saved;
            QMetaObject::invokeMethod(dialog, "reject");
        });
    };
    grabNext("options-dialog.png");
    form.SpeedButton2->click();
    grabNext("about-box.png");
    form.AboutArvelle1->trigger();

    // Edit of the house, confirmed as it opened: the dialog starts in the name.
    answerNextModal([&](QWidget* prop) {
        saved = save(prop, out + "/properties-dialog.png") && saved;
        prop->findChild<QPushButton*>("BitBtn1")->click();
    });
    form.obj->setCurrentRow(0);
    form.btedit->click();
    form.Edit1->popup(form.mapToGlobal(QPoint(40, 20)));
    saved = save(form.Edit1, out + "/edit-menu.png") && saved;
    form.Edit1->hide();

    // The menu of the house on the picture, opened over one of its vertices.
    QTest::mouseClick(form.pic, Qt::RightButton, {}, QPoint(110, 112));
    saved = save(form.PictureMenu1, out + "/picture-menu.png") && saved;
    form.PictureMenu1->hide();

    // The question asked when the edit was not saved, kept open by its Cancel.
    answerNextModal([&](QWidget* question) {
        saved = save(question, out + "/close-question.png") && saved;
        question->findChild<QPushButton*>("cancel")->click();
    });
    form.close();

    // A picture that takes long to read, given up by the box's Cancel.
    const QString slow = work.filePath("slow.wmf");
    QFile slowFile(slow);
    if (!slowFile.open(QIODevice::WriteOnly) || slowFile.write(QByteArray::fromStdString(makeSlowWmf(64000))) < 0)
        return 1;
    slowFile.close();
    answerNextModal([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(slow);
        QMetaObject::invokeMethod(dialog, "accept");
        answerNextModal([&](QWidget* box) {
            saved = save(box, out + "/progress-box.png") && saved;
            box->findChild<QPushButton*>()->click();
        }, "progressBox");
    });
    form.btload->click();
    return saved ? 0 : 1;
}

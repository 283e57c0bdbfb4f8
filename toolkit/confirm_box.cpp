/*
 * Builds a modal question box whose result code is the answer itself. The buttons and Esc end it
 * through done() with an Answer, exec() returns that number, and the two static functions cast it
 * back. They keep the box on their own stack, so it is gone once they return.
 */
#include "toolkit/confirm_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ConfirmBox::ConfirmBox(QWidget* parent, const QString& question, bool withCancel) : QDialog(parent)
{
    setObjectName("confirmBox");
    setWindowTitle("Confirm");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* icon = new QLabel(this);
    icon->setObjectName("icon");
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    auto* text = new QLabel(question, this);
    text->setObjectName("question");
    // Plain text, so that a question with markup characters in it, such as a name in angle
    // brackets, is shown as written.
    text->setTextFormat(Qt::PlainText);

    auto* yes = new QPushButton("&Yes", this);
    yes->setObjectName("yes");
    yes->setDefault(true);
    auto* no = new QPushButton("&No", this);
    no->setObjectName("no");
    connect(yes, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(no, &QPushButton::clicked, this, [this] { done(No); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    if (withCancel) {
        auto* cancel = new QPushButton("Cancel", this);
        cancel->setObjectName("cancel");
        connect(cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
        buttons->addWidget(cancel);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Ties the box to its layout's size hint, so it fits the question and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    yes->setFocus();
}

ConfirmBox::Answer ConfirmBox::ask(QWidget* parent, const QString& question)
{
    ConfirmBox box(parent, question);
    // The close button rejects the dialog, and QDialog::Rejected is 0, the value of Cancel, so the
    // cast holds for that way out too.
    return static_cast<Answer>(box.exec());
}

ConfirmBox::Answer ConfirmBox::askWithCancel(QWidget* parent, const QString& question)
{
    ConfirmBox box(parent, question, true);
    return static_cast<Answer>(box.exec());
}

void ConfirmBox::keyPressEvent(QKeyEvent* event)
{
    // Esc is an answer here, not a cancel: only the close button cancels.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog itself would reject on Esc and return 0, which is Cancel; this returns 2.
        done(No);
        return;
    }
    QDialog::keyPressEvent(event);
}

/*
 * Blocks in exec() until the user closes the box; plain text format shows tags in the message
 * literally.
 */
#include "toolkit/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

void showMessage(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), message, QMessageBox::Ok, parent);
    box.setObjectName("messageBox");
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

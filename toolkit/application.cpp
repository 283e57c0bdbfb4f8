/*
 * Sets the application's names and wraps event delivery, so that a std::exception thrown by a
 * handler is shown as a message and the event counts as not handled.
 */
#include "toolkit/application.h"

#include "toolkit/error_box.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("zvmapper");
    setOrganizationName("Zelvorn");
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorBox::show(QString::fromUtf8(error.what()));
    }
    return false;
}

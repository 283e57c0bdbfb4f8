/*
 * Hands an error message to the presenter when one is set, and otherwise shows a modal box that
 * blocks until it is answered.
 */
#include "toolkit/error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

ErrorBox::Presenter& presenter()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static ErrorBox::Presenter current;
    return current;
}

void showModalBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("errorBox");
    box.exec();
}

} // namespace

void ErrorBox::show(const QString& message)
{
    if (presenter())
        presenter()(message);
    else
        showModalBox(message);
}

void ErrorBox::setPresenter(Presenter newPresenter)
{
    presenter() = std::move(newPresenter);
}

#include "tests/support/modal.h"

#include "toolkit/error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

namespace {

using Wanted = std::function<bool(QWidget*)>;

void pollForModal(std::function<void(QWidget*)> answer, Wanted wanted, int triesLeft)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && wanted(modal)) {
        answer(modal);
        return;
    }
    if (triesLeft == 0) {
        ADD_FAILURE() << "no modal window opened";
        return;
    }
    QTimer::singleShot(10, [answer = std::move(answer), wanted = std::move(wanted), triesLeft] {
        pollForModal(answer, wanted, triesLeft - 1);
    });
}

void recordQuestion(QWidget* box, QString* question)
{
    if (question) {
        auto* label = box->findChild<QLabel*>("question");
        *question = label ? label->text() : QString();
    }
}

} // namespace

void answerNextModal(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted)
{
    QTimer::singleShot(0, [answer = std::move(answer), wanted = std::move(wanted)] { pollForModal(answer, wanted, 300); });
}

void answerNextFileDialog(std::function<void(QFileDialog*)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        pollForModal([answer](QWidget* modal) { answer(qobject_cast<QFileDialog*>(modal)); },
                     [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; }, 300);
    });
}

void chooseFile(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // Typing into the focused field drops the file chosen in the list last time; the field has
    // no focus here, so the list's choice is dropped as typing would.
    if (auto* list = dialog->findChild<QListView*>("listView"))
        list->clearSelection();
    name->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
}

bool isConfirmBox(QWidget* modal)
{
    return modal->objectName() == "confirmBox";
}

void answerConfirm(const char* button, QString* question)
{
    answerNextModal(
        [button, question](QWidget* box) {
            recordQuestion(box, question);
            auto* chosen = box->findChild<QAbstractButton*>(button);
            ASSERT_NE(chosen, nullptr) << "no button " << button;
            chosen->click();
        },
        isConfirmBox);
}

void closeConfirm(QString* question)
{
    answerNextModal(
        [question](QWidget* box) {
            recordQuestion(box, question);
            box->close();
        },
        isConfirmBox);
}

QStringList& ErrorRecorder::messages()
{
    static QStringList shown;
    return shown;
}

void ErrorRecorder::Environment::SetUp()
{
    ErrorBox::setPresenter([](const QString& message) { messages().append(message); });
}

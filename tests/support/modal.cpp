/*
 * Answers modal windows from timers, because the code that opens one may not return until it
 * closes. An answer is set up before the action; pollForModal then looks for the active modal
 * window from the event loop, including the window's own, and runs the answer on a wanted one. All
 * answers share the waiting count and the forgets number. Error boxes take another path: their
 * messages go to ErrorRecorder's list.
 */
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

// The answers set up and not yet given, and a count of the forgotten ones: an answer set up
// before the last forget stops waiting.
int waiting = 0;
int forgets = 0;

// Looks once and, if no wanted window is up, again 10 ms later. Starting from 300 tries that is
// about three seconds before the test fails. An answer from an earlier round ends without touching
// the count, which forgetWaitingAnswers has already set to zero.
void pollForModal(std::function<void(QWidget*)> answer, Wanted wanted, int triesLeft, int round)
{
    if (round != forgets)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && wanted(modal)) {
        // Taken off the count before the answer runs, since its clicks may run much other code.
        --waiting;
        answer(modal);
        return;
    }
    if (triesLeft == 0) {
        --waiting;
        ADD_FAILURE() << "no modal window opened";
        return;
    }
    QTimer::singleShot(10, [answer = std::move(answer), wanted = std::move(wanted), triesLeft, round] {
        pollForModal(answer, wanted, triesLeft - 1, round);
    });
}

void pollLater(std::function<void(QWidget*)> answer, Wanted wanted)
{
    ++waiting;
    QTimer::singleShot(0, [answer = std::move(answer), wanted = std::move(wanted), round = forgets] {
        pollForModal(answer, wanted, 300, round);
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
    pollLater(std::move(answer), std::move(wanted));
}

void cancelProgress(QString* text)
{
    answerNextModal(
        [text](QWidget* box) {
            *text = box->findChild<QLabel*>()->text();
            box->findChild<QAbstractButton*>()->click();
        },
        [](QWidget* modal) { return modal->objectName() == "progressBox"; });
}

void answerNextFileDialog(std::function<void(QFileDialog*)> answer)
{
    pollLater([answer = std::move(answer)](QWidget* modal) { answer(qobject_cast<QFileDialog*>(modal)); },
              [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
}

// Pending timers are not cancelled; the raised number makes each of them stop at its next look.
int forgetWaitingAnswers()
{
    const int left = waiting;
    waiting = 0;
    ++forgets;
    return left;
}

void chooseFile(QFileDialog* dialog, const QString& path)
{
    // These are the object names inside Qt's own file dialog. If the field is missing, the
    // assertion returns with the dialog still open.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // Typing into the focused field drops the file chosen in the list last time; the field has
    // no focus here, so the list's choice is dropped as typing would.
    if (auto* list = dialog->findChild<QListView*>("listView"))
        list->clearSelection();
    name->setText(path);
    // QFileDialog makes accept protected, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
}

bool isConfirmBox(QWidget* modal)
{
    return modal->objectName() == "confirmBox";
}

// Both pointers are used only once the box shows, so what they point to must live until then. The
// question is read before the click, which may close the box.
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
    // One list serves the whole process, and messages stay in it until a test clears it.
    static QStringList shown;
    return shown;
}

void ErrorRecorder::Environment::SetUp()
{
    ErrorBox::setPresenter([](const QString& message) { messages().append(message); });
}

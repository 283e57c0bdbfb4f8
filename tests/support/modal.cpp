#include "tests/support/modal.h"

#include "app/error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace {

void pollForModal(std::function<void(QWidget*)> answer, int triesLeft)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        answer(modal);
        return;
    }
    if (triesLeft == 0) {
        ADD_FAILURE() << "no modal window opened";
        return;
    }
    QTimer::singleShot(10, [answer = std::move(answer), triesLeft] { pollForModal(answer, triesLeft - 1); });
}

void recordQuestion(QWidget* box, QString* question)
{
    if (question) {
        auto* label = box->findChild<QLabel*>("question");
        *question = label ? label->text() : QString();
    }
}

} // namespace

void answerNextModal(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] { pollForModal(answer, 300); });
}

void answerConfirm(const char* button, QString* question)
{
    answerNextModal([button, question](QWidget* box) {
        recordQuestion(box, question);
        auto* chosen = box->findChild<QAbstractButton*>(button);
        ASSERT_NE(chosen, nullptr) << "no button " << button;
        chosen->click();
    });
}

void closeConfirm(QString* question)
{
    answerNextModal([question](QWidget* box) {
        recordQuestion(box, question);
        box->close();
    });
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

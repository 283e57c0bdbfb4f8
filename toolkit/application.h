#pragma once

#include <QApplication>

// The last guard: an error that escapes an event handler not connected through onSignal still
// reaches the error box instead of ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

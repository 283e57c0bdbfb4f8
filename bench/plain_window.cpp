// The yardstick bench_start measures the editor against: a Qt Widgets window of the editor's
// size with a menu bar and a label, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    window.setCentralWidget(new QLabel("A plain window"));
    window.resize(575, 373);
    window.show();
    return application.exec();
}

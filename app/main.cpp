#include "main_window.h"

#include <QApplication>
#include <QStyleFactory>

int main()
{
    // The program takes no command line: Qt sees only the program name.
    int argc = 1;
    char programName[] = "presidents-quiz";
    char *argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    // One style everywhere, so the window looks as designed on every desktop.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));

    MainWindow window;
    window.show();
    return QApplication::exec();
}

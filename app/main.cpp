#include "main_window.h"

#include <QApplication>
#include <QStyleFactory>

#include "quit_after_first_frame.h"

using namespace Qt::StringLiterals;

int main()
{
    // The program takes no command line: Qt sees only the program name.
    int argc = 1;
    char programName[] = "presidents-quiz";
    char *argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    // One style everywhere, so the window looks as designed on every desktop.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    // The window's font for the whole program: widgets that lay out text
    // before they take the window's font then load no other font first.
    QApplication::setFont(WindowFont());

    MainWindow window;
    return ShowAndRun(window);
}

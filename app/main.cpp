#include "main_window.h"

#include <QApplication>
#include <QStyleFactory>

#ifdef Q_OS_UNIX
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#endif

#include "quit_after_first_frame.h"

using namespace Qt::StringLiterals;

namespace {

// Qt works in UTF-8 and itself moves a C or other non-UTF-8 character set to
// C.UTF-8, but Qt 6.8 then writes a warning at every start. A machine with no
// locale set up (a fresh minimal install) is nothing to warn a pupil about.
// Windows has no such locale, and Qt speaks UTF-16 to it.
void UseUtf8Characters()
{
#ifdef Q_OS_UNIX
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        setenv("LC_CTYPE", "C.UTF-8", 1);
#endif
}

} // namespace

// Qt's entry point on Windows calls main with the command line, which the
// program ignores: it takes none, and Qt sees only the program name.
int main(int, char **)
{
    UseUtf8Characters();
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

// An empty window of the quiz's size: the least any Qt Widgets program costs.
#include <QApplication>
#include <QWidget>

#ifdef QUIZ_FIRST_FRAME_EXIT
#include "quit_after_first_frame.h"
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setFixedSize(481, 424);
#ifdef QUIZ_FIRST_FRAME_EXIT
    QuitAfterFirstFrame quitAfterFirstFrame;
    window.installEventFilter(&quitAfterFirstFrame);
#endif
    window.show();
    return QApplication::exec();
}

// An empty window of the quiz's size: the least any Qt Widgets program costs.
#include <QApplication>
#include <QWidget>

#include "quit_after_first_frame.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setFixedSize(481, 424);
    return ShowAndRun(window);
}

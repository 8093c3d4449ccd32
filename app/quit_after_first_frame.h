#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// For profiling start-up alone (the QUIZ_FIRST_FRAME_EXIT build): ends the
// program once the watched window has painted its first frame.
class QuitAfterFirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Queued: the frame is painted and handed to the window system first.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

// Shows the window and runs the event loop; in the QUIZ_FIRST_FRAME_EXIT
// build the loop ends after the window's first frame.
inline int ShowAndRun(QWidget &window)
{
#ifdef QUIZ_FIRST_FRAME_EXIT
    QuitAfterFirstFrame quitAfterFirstFrame;
    window.installEventFilter(&quitAfterFirstFrame);
#endif
    window.show();
    return QApplication::exec();
}

#include "normal_state_keeper.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
constexpr Qt::WindowStates StretchingStates = Qt::WindowMaximized | Qt::WindowFullScreen;
}

NormalStateKeeper::NormalStateKeeper(QWidget *watchedWindow, QSize fixedSize)
    : QObject(watchedWindow), window(watchedWindow), size(fixedSize)
{
    window->setFixedSize(size);
    window->installEventFilter(this);
}

bool NormalStateKeeper::Stretched() const { return window->windowHandle()->windowStates() & StretchingStates; }

// The platform window exists once the widget is first shown.
void NormalStateKeeper::WatchPlatformWindow()
{
    QWindow *platformWindow = window->windowHandle();
    platformWindow->installEventFilter(this);
    // A maximise button Qt draws itself changes the state here at once, before
    // the compositor answers: lift the size limit now, or Qt would answer a
    // maximised configuration at the fixed size, which weston punishes by
    // disconnecting the program.
    connect(platformWindow, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state & StretchingStates)
            window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
    platformWindowWatched = true;
}

// Queued, so that the frame being drawn at the stretched size goes out first.
void NormalStateKeeper::AskForNormalState()
{
    QMetaObject::invokeMethod(
        window, [this] { window->setWindowState(window->windowState() & ~StretchingStates); }, Qt::QueuedConnection);
}

bool NormalStateKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window) {
        if (event->type() == QEvent::Show && !platformWindowWatched && window->windowHandle())
            WatchPlatformWindow();
        return false;
    }
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Only what the window manager reports; our own requests are not done yet.
        if (event->spontaneous()) {
            if (Stretched())
                window->windowHandle()->requestUpdate();
            else
                window->setFixedSize(size);
        }
        break;
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        if (Stretched())
            AskForNormalState();
        break;
    default: break;
    }
    return false;
}

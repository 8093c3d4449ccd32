#include "normal_state_keeper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QResizeEvent>
#include <QVersionNumber>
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
    // Qt 6.8 no longer holds a compositor's configuration to the limits.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        && QLibraryInfo::version() < QVersionNumber(6, 8))
        QCoreApplication::instance()->installEventFilter(this);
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

// Qt's Wayland platform applies what the compositor asks for in a queued
// call to its own window object, or while painting if one is under way: it
// resizes the window within the window's size limits and acknowledges at
// once, before the program hears of a new state. A compositor that
// maximises on its own (weston's Super+Shift+M) would get the fixed size
// where it demands its own, and disconnect the program. So while the fixed
// size is in force, every call to that object (painting runs in them too)
// runs with the limit lifted, and the fixed size comes back after it unless
// the window has just been stretched.
void NormalStateKeeper::DeliverWithoutSizeLimit(QObject *platformWindow, QEvent *event)
{
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QCoreApplication::sendEvent(platformWindow, event);
    if (!Stretched())
        window->setFixedSize(size);
}

bool NormalStateKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MetaCall && platformWindowWatched && window->maximumSize() == size
        && watched->inherits("QtWaylandClient::QWaylandWindow")) {
        DeliverWithoutSizeLimit(watched, event);
        return true;
    }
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
    // KWin 6 without a decoration of its own has the window draw its title
    // bar only after it has been sized, and then configures it at the fixed
    // size with that bar included, which Qt 6.8 takes: ask for the fixed
    // size again, unless stretched, where the size is the compositor's.
    case QEvent::Resize:
        if (!Stretched() && static_cast<QResizeEvent *>(event)->size() != size)
            QMetaObject::invokeMethod(
                window,
                [this] {
                    if (!Stretched() && window->size() != size)
                        window->resize(size);
                },
                Qt::QueuedConnection);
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

#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Holds a top-level window at one fixed size in its normal state. Window
// managers and Wayland compositors may still maximise it or make it full
// screen: from a maximise button that Qt draws itself on Wayland, a window
// menu or a shortcut. The window then takes the size it is given until it
// has been drawn once, so that a compositor which checks the size of a
// maximised window finds it obeyed, and asks to be normal again; when the
// window manager reports the normal state, the fixed size comes back. On
// Wayland before Qt 6.8 the limit is also lifted whenever Qt may apply a
// configuration the compositor sent on its own, since Qt holds it to the
// limits there.
class NormalStateKeeper : public QObject
{
    Q_OBJECT

public:
    // Fixes window at size and watches it; window owns the keeper.
    NormalStateKeeper(QWidget *window, QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Stretched() const;
    void WatchPlatformWindow();
    void AskForNormalState();
    void DeliverWithoutSizeLimit(QObject *platformWindow, QEvent *event);

    QWidget *window;
    QSize size;
    bool platformWindowWatched = false;
};

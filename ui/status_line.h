#pragma once

#include <QLabel>

// The status line. Screen readers see it as the window's status bar, so
// their "read status bar" command reads it; inside it sits a notification,
// never shown, through which the window tells them what a user action did.
class StatusLine : public QLabel
{
    Q_OBJECT

public:
    StatusLine(const QString &text, QWidget *parent);

    // Has screen readers speak the news once, after everything else the
    // current event tells them, such as the list item that became current.
    void Announce(const QString &news);
    QString News() const { return lastNews; }

private:
    void ShowNews();

    QString lastNews;
    QWidget *notification = nullptr;
};

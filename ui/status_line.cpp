#include "status_line.h"

#include <QAccessibleWidget>

namespace {

// The notification inside the status line. It is a hidden widget rather than
// a bare accessible object, so that every platform's bridge gives it what it
// gives any widget: a place on the screen (none while hidden) and a
// visibility that screen readers reading the window or the status bar
// honour by passing over it.
class NewsNotification : public QWidget
{
    Q_OBJECT

public:
    explicit NewsNotification(StatusLine *line) : QWidget(line) { hide(); }
};

// Its name is the latest news.
class AccessibleNewsNotification : public QAccessibleWidget
{
public:
    explicit AccessibleNewsNotification(NewsNotification *notification)
        : QAccessibleWidget(notification, QAccessible::Notification)
    {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<StatusLine *>(widget()->parentWidget())->News()
                                         : QAccessibleWidget::text(kind);
    }

    // Nothing can be done with it, so it offers no actions at all rather
    // than an empty list, which checkers report as an action out of reach.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? nullptr : QAccessibleWidget::interface_cast(type);
    }
};

// The status line as a status bar named by its text, with the news inside.
class AccessibleStatusLine : public QAccessibleWidget
{
public:
    explicit AccessibleStatusLine(StatusLine *line) : QAccessibleWidget(line, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<StatusLine *>(widget())->text() : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *AccessibleStatusLineParts(const QString &className, QObject *object)
{
    if (className == QLatin1String(StatusLine::staticMetaObject.className()))
        return new AccessibleStatusLine(static_cast<StatusLine *>(object));
    if (className == QLatin1String(NewsNotification::staticMetaObject.className()))
        return new AccessibleNewsNotification(static_cast<NewsNotification *>(object));
    return nullptr;
}

} // namespace

StatusLine::StatusLine(const QString &text, QWidget *parent) : QLabel(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleStatusLineParts), true);
    Q_UNUSED(factoryInstalled)
    notification = new NewsNotification(this);
    // Set only now that this is a StatusLine, so that the first accessibility
    // event already finds the status bar above rather than a plain label's.
    setText(text);
}

void StatusLine::Announce(const QString &news)
{
    lastNews = news;
    QMetaObject::invokeMethod(this, &StatusLine::ShowNews, Qt::QueuedConnection);
}

void StatusLine::ShowNews()
{
    // Screen readers speak a notification when it is shown; this one is
    // reported shown again for each piece of news, though it stays hidden.
    // Its new name is reported first: Orca 48 keeps names it has read and
    // would otherwise repeat the first news every time.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent renamed(notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#include "status_line.moc"

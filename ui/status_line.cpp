#include "status_line.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace {

// The notification inside the status line. It has no widget of its own: its
// name is the latest news. It is never drawn, and says so, so that a screen
// reader reading the window or the status bar passes over it.
class AccessibleNews : public QAccessibleInterface
{
public:
    explicit AccessibleNews(StatusLine *statusLine) : line(statusLine) {}

    bool isValid() const override { return line != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        const QAccessibleInterface *statusBar = parent();
        return statusBar ? statusBar->window() : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(line); }
    QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface * /*child*/) const override { return -1; }
    QAccessibleInterface *childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && line ? line->News() : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString & /*text*/) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

private:
    QPointer<StatusLine> line;
};

// The status line as a status bar named by its text, with the news inside.
class AccessibleStatusLine : public QAccessibleWidget
{
public:
    explicit AccessibleStatusLine(StatusLine *line)
        : QAccessibleWidget(line, QAccessible::StatusBar),
          newsId(QAccessible::registerAccessibleInterface(new AccessibleNews(line)))
    {}
    ~AccessibleStatusLine() override { QAccessible::deleteAccessibleInterface(newsId); }
    AccessibleStatusLine(const AccessibleStatusLine &) = delete;
    AccessibleStatusLine &operator=(const AccessibleStatusLine &) = delete;

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<StatusLine *>(widget())->text() : QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(newsId) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == QAccessible::accessibleInterface(newsId) ? 0 : -1;
    }

private:
    QAccessible::Id newsId;
};

QAccessibleInterface *AccessibleAsStatusBar(const QString &className, QObject *object)
{
    if (className == QLatin1String(StatusLine::staticMetaObject.className()))
        return new AccessibleStatusLine(static_cast<StatusLine *>(object));
    return nullptr;
}

} // namespace

StatusLine::StatusLine(const QString &text, QWidget *parent) : QLabel(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleAsStatusBar), true);
    Q_UNUSED(factoryInstalled)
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
    // reported shown again for each piece of news.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(QAccessible::queryAccessibleInterface(this)->child(0), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

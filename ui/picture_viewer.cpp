#include "picture_viewer.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {

// Screen readers announce a viewer as a picture, named after what it shows.
QAccessibleInterface *AccessibleAsGraphic(const QString &className, QObject *object)
{
    if (className == QLatin1String(PictureViewer::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureViewer::PictureViewer(const QColor &background, QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleAsGraphic), true);
    Q_UNUSED(factoryInstalled)
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    // Reached by Tab so that a screen reader can tell what the picture shows.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureViewer::SetPicture(const QPixmap &newPicture, const QString &description)
{
    picture = newPicture;
    setAccessibleName(description);
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize() + QSize(2 * BorderWidth, 2 * BorderWidth));
    update();
}

void PictureViewer::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture.isNull())
        painter.drawPixmap(BorderWidth, BorderWidth, picture);
    qDrawShadePanel(&painter, rect(), palette(), true, BorderWidth);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(BorderWidth + 1, BorderWidth + 1, -BorderWidth - 1, -BorderWidth - 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

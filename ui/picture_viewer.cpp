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

void PictureViewer::SetPicture(const QImage &newPicture, const QString &description)
{
    picture = newPicture;
    scaledPicture = QImage();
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
        DrawPicture(painter);
    qDrawShadePanel(&painter, rect(), palette(), true, BorderWidth);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(BorderWidth + 1, BorderWidth + 1, -BorderWidth - 1, -BorderWidth - 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// A picture made for the screen's pixel ratio is drawn pixel for pixel. At
// any other ratio (1.25, 1.5, 3) it is scaled smoothly, once, to exactly the
// device pixels its logical rectangle covers, and drawn there unscaled:
// painting it through the painter's scale would sample the nearest pixels.
void PictureViewer::DrawPicture(QPainter &painter)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    if (qFuzzyCompare(picture.devicePixelRatio(), ratio)) {
        painter.drawImage(BorderWidth, BorderWidth, picture);
        return;
    }
    const QTransform toDevice = painter.deviceTransform();
    const QRectF covered = toDevice.mapRect(QRectF(QPointF(BorderWidth, BorderWidth), picture.deviceIndependentSize()));
    const QPoint topLeft(qRound(covered.left()), qRound(covered.top()));
    const QSize size(qRound(covered.right()) - topLeft.x(), qRound(covered.bottom()) - topLeft.y());
    if (scaledPicture.size() != size) {
        // Scaled in the 32-bit format the screen is painted in; Qt 6.4 also
        // crashes when it scales an indexed image smoothly.
        const auto format = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        scaledPicture = picture.convertToFormat(format).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledPicture.setDevicePixelRatio(1.0);
    }
    painter.save();
    painter.setWorldTransform(toDevice.inverted(), true);
    painter.drawImage(topLeft, scaledPicture);
    painter.restore();
}

/*
 * Renders the burger icon into a transparent square image of the given pixel size. It paints the
 * layers back to front so each one overlaps the one before: bottom bun, patty, cheese, lettuce,
 * top bun, then seeds. Every coordinate sits on a 32-unit grid scaled by size/32. Detail depends
 * on size: patty speckles appear from 48 px, a highlight from 64 px, and at 32 px or less there
 * are only five seeds and no seed outline.
 */
#include "artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// The program's icon: a hamburger seen from the side. Drawn afresh at every
// size; small sizes get fewer seeds and thicker outlines so they stay crisp.
QImage drawBurger(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = size / 32.0; // designed on a 32 x 32 grid
    // The outline never drops below one pixel: at size 16, u is 0.5 and 0.6*u is 0.3, so the width
    // becomes 1.0; at size 64 it is 1.2.
    const double outline = std::max(1.0, 0.6 * u);
    const QColor edge(0x5a, 0x2e, 0x0c);
    p.setPen(QPen(edge, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Bottom bun.
    QLinearGradient bunGrad(0, 21 * u, 0, 29 * u);
    bunGrad.setColorAt(0, QColor(0xf0, 0xa8, 0x4a));
    bunGrad.setColorAt(1, QColor(0xc0, 0x70, 0x20));
    p.setBrush(bunGrad);
    p.drawRoundedRect(QRectF(3.5 * u, 22 * u, 25 * u, 6.5 * u), 3 * u, 3 * u);

    // Patty.
    p.setBrush(QColor(0x6b, 0x36, 0x14));
    p.drawRoundedRect(QRectF(2.5 * u, 17.5 * u, 27 * u, 5.5 * u), 2.7 * u, 2.7 * u);
    if (size >= 48) {
        p.save();
        p.setPen(QPen(QColor(0x4a, 0x22, 0x08), 0.5 * u));
        for (int i = 0; i < 9; ++i)
            p.drawPoint(QPointF((5 + i * 2.8) * u, (19.5 + (i % 2) * 1.5) * u));
        p.restore();
    }

    // Cheese with drips.
    QPainterPath cheese;
    cheese.moveTo(3 * u, 16.5 * u);
    cheese.lineTo(29 * u, 16.5 * u);
    cheese.lineTo(29 * u, 18.5 * u);
    cheese.lineTo(23 * u, 18.5 * u);
    cheese.lineTo(21 * u, 22 * u);
    cheese.lineTo(19 * u, 18.5 * u);
    cheese.lineTo(11 * u, 18.5 * u);
    cheese.lineTo(9 * u, 21.5 * u);
    cheese.lineTo(7 * u, 18.5 * u);
    cheese.lineTo(3 * u, 18.5 * u);
    cheese.closeSubpath();
    p.setBrush(QColor(0xff, 0xc8, 0x20));
    p.setPen(QPen(QColor(0xb0, 0x78, 0x00), outline * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(cheese);

    // Lettuce: a wavy green band.
    QPainterPath lettuce;
    lettuce.moveTo(2 * u, 14.5 * u);
    // Nine quadratic segments step 3.5 units from x 2 to x 30, with control points alternating
    // between depths 17.2 and 18.5 to make the wave. The band then closes along y 13.5.
    for (int i = 0; i <= 8; ++i)
        lettuce.quadTo((2 + i * 3.5 - 1.75) * u, (i % 2 ? 18.5 : 17.2) * u, (2 + i * 3.5) * u, 15.2 * u);
    lettuce.lineTo(30 * u, 13.5 * u);
    lettuce.lineTo(2 * u, 13.5 * u);
    lettuce.closeSubpath();
    p.setBrush(QColor(0x4c, 0xb0, 0x2c));
    p.setPen(QPen(QColor(0x24, 0x6a, 0x10), outline * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(lettuce);

    // Top bun: a dome.
    QPainterPath top;
    top.moveTo(3 * u, 14.5 * u);
    // This is drawn after the lettuce, so its flat base at y 14.5 covers the lettuce's straight
    // top edge.
    top.cubicTo(3 * u, 3 * u, 29 * u, 3 * u, 29 * u, 14.5 * u);
    top.closeSubpath();
    QLinearGradient topGrad(8 * u, 4 * u, 20 * u, 15 * u);
    topGrad.setColorAt(0, QColor(0xfb, 0xc0, 0x60));
    topGrad.setColorAt(1, QColor(0xd0, 0x7c, 0x24));
    p.setBrush(topGrad);
    p.setPen(QPen(edge, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(top);
    if (size >= 64) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(QPointF(11 * u, 8.5 * u), 4 * u, 1.6 * u);
    }

    // Sesame seeds.
    const double seeds[][2] = {{9, 10}, {14, 7.5}, {19, 8}, {23.5, 10.5}, {16.5, 11.5}, {11.5, 12.8}, {21, 12.8}};
    // With count 5, only the first five entries of the seed table are used.
    const int count = size <= 32 ? 5 : 7;
    p.setPen(size <= 32 ? Qt::NoPen : QPen(QColor(0xc8, 0xa8, 0x70), 0.3 * u));
    p.setBrush(QColor(0xff, 0xf6, 0xdc));
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(seeds[i][0] * u, seeds[i][1] * u);
        p.rotate(i % 2 ? 25 : -25);
        // The radii are floored at 1.0 and 0.8 so seeds stay visible: at size 16, 0.45 and 0.275
        // become 1.0 and 0.8.
        p.drawEllipse(QPointF(0, 0), std::max(0.9 * u, 1.0), std::max(0.55 * u, 0.8));
        p.restore();
    }
    p.end();
    return img;
}

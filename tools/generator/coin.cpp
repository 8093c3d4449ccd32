#include "artwork.h"
#include "bust.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

const QColor engraving(0x3e, 0x28, 0x02);

// Some coins were scanned a little smaller: their frame is cut down and the
// coin fills the smaller frame.
QSize smallerFrame(int row)
{
    switch (row) {
    case 16: return {97, 97};
    case 17: return {95, 95};
    case 18: return {96, 95};
    case 19: return {94, 94};
    case 20: return {93, 92};
    case 21: return {95, 96};
    case 22: return {97, 96};
    case 23: return {94, 93};
    case 28: return {96, 96};
    case 29: return {93, 93};
    case 30: return {95, 94};
    case 31: return {97, 95};
    default: return {CoinCanvas, CoinCanvas};
    }
}

// The name runs clockwise along the upper rim, each letter turned to the arc.
void drawRimText(QPainter &p, const QString &text, const QFont &font, QPointF centre, double baseline,
                 double maxSpanDegrees)
{
    const QFontMetricsF fm(font);
    std::vector<double> advances;
    double total = 0;
    const double spacing = font.pixelSize() * 0.06;
    for (const QChar ch : text) {
        advances.push_back(fm.horizontalAdvance(ch) + spacing);
        total += advances.back();
    }
    const double maxArc = maxSpanDegrees * M_PI / 180 * baseline;
    const double squeeze = std::min(1.0, maxArc / total);
    const double span = total * squeeze / baseline; // radians
    double angle = -span / 2;
    QPainterPath glyphs;
    for (int i = 0; i < text.size(); ++i) {
        const double adv = advances[static_cast<size_t>(i)] * squeeze;
        const double mid = angle + adv / 2 / baseline;
        QPainterPath glyph;
        glyph.addText(-fm.horizontalAdvance(text[i]) / 2, 0, font, QString(text[i]));
        QTransform t;
        t.translate(centre.x() + std::sin(mid) * baseline, centre.y() - std::cos(mid) * baseline);
        t.rotateRadians(mid);
        t.scale(squeeze, 1.0);
        glyphs.addPath(t.map(glyph));
        angle += adv / baseline;
    }
    // Letters are sunk into the rim: a lit lower edge, then the dark cut.
    p.fillPath(glyphs.translated(0.5, 0.6), QColor(0xff, 0xf2, 0xb8));
    p.fillPath(glyphs, engraving);
}

} // namespace

QSize coinFrameSize(int row) { return smallerFrame(row); }

QImage drawCoin(int row, const Fonts &fonts, int scale)
{
    const QSize frame = coinFrameSize(row);
    QImage img(frame * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    const double R = std::min(frame.width(), frame.height()) / 2.0;
    const QPointF c(frame.width() / 2.0, frame.height() / 2.0);
    const double k = R / 49.5; // everything below is laid out for a 99 pixel coin

    // Rim: a bevel lit from the upper left.
    QLinearGradient bevel(c - QPointF(R, R), c + QPointF(R, R));
    bevel.setColorAt(0.0, QColor(0xff, 0xec, 0x9a));
    bevel.setColorAt(0.5, QColor(0xd8, 0xa8, 0x3a));
    bevel.setColorAt(1.0, QColor(0x8a, 0x62, 0x14));
    p.setPen(Qt::NoPen);
    p.setBrush(bevel);
    p.drawEllipse(c, R, R);

    // Flat border where the name is struck.
    const double border = R - 3.2 * k;
    p.setBrush(QColor(0xe6, 0xbc, 0x4c));
    p.drawEllipse(c, border, border);

    // Beads between border and field.
    const double beadRing = R - 15.5 * k;
    const int beads = 56;
    for (int i = 0; i < beads; ++i) {
        const double a = 2 * M_PI * i / beads;
        const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * beadRing;
        p.setBrush(QColor(0x8a, 0x62, 0x14));
        p.drawEllipse(q + QPointF(0.35, 0.35), 0.9 * k, 0.9 * k);
        p.setBrush(QColor(0xff, 0xf0, 0xb0));
        p.drawEllipse(q, 0.75 * k, 0.75 * k);
    }

    // Field, a sunken polished disc.
    const double field = beadRing - 1.6 * k;
    QPainterPath fieldPath;
    fieldPath.addEllipse(c, field, field);
    p.setBrush(QColor(0x9a, 0x70, 0x1c));
    p.drawEllipse(c - QPointF(0.6, 0.6), field, field);
    p.setBrush(QColor(0xff, 0xea, 0x98));
    p.drawEllipse(c + QPointF(0.5, 0.5), field, field);
    // A flat polished field: it reads as the background and keeps the GIF small.
    p.setBrush(QColor(0xe4, 0xb6, 0x48));
    p.drawEllipse(c, field, field);

    // Bust, cut off by the field.
    const BustFeatures &f = presidentBust(row);
    p.save();
    p.setClipPath(fieldPath);
    // The head fills the upper field; the shoulders run out under the beads.
    const double side = 2 * field * 1.22;
    const QRectF box(c.x() + 1.5 * k - side * 0.57, c.y() + 2.5 * k - side * 0.5, side, side);
    drawBust(p, f, box, BustStyle::Gold, side / 100.0 * scale);
    p.restore();

    // Name along the border.
    QFont font(fonts.sans);
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(9.5 * k))));
    font.setHintingPreference(QFont::PreferNoHinting);
    drawRimText(p, QString::fromLatin1(f.inscription), font, c, R - 12.2 * k, 250);

    // The two Cleveland coins carry the number of the presidency.
    if (row == 21 || row == 23) {
        QFont small(fonts.sans);
        small.setBold(true);
        small.setPixelSize(std::max(1, static_cast<int>(std::lround(8 * k))));
        QPainterPath num;
        num.addText(0, 0, small, row == 21 ? QStringLiteral("22") : QStringLiteral("24"));
        const QRectF b = num.boundingRect();
        num.translate(c.x() - field * 0.86 - b.left(), c.y() + field * 0.15);
        p.fillPath(num.translated(0.5, 0.6), QColor(0xff, 0xf2, 0xb8));
        p.fillPath(num, engraving);
    }
    p.end();
    return img;
}

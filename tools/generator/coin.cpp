#include "artwork.h"
#include "portrait.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

// Gold from deep shadow to highlight; the polished field sits at FieldLevel.
constexpr double FieldLevel = 0.7;
QRgb gold(double level)
{
    struct Stop
    {
        double at;
        int r, g, b;
    };
    static constexpr Stop stops[] = {{0.0, 0x4a, 0x30, 0x06},
                                     {0.35, 0x9a, 0x70, 0x1c},
                                     {0.7, 0xe4, 0xb6, 0x48},
                                     {1.0, 0xff, 0xe4, 0x86},
                                     {1.35, 0xff, 0xf6, 0xd4}};
    level = std::clamp(level, stops[0].at, std::prev(std::end(stops))->at);
    size_t i = 1;
    while (stops[i].at < level)
        ++i;
    const Stop &a = stops[i - 1], &b = stops[i];
    const double t = (level - a.at) / (b.at - a.at);
    auto mix = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
    return qRgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

// Averaging down softens the features; a light unsharp mask (the pixel
// against a 3 x 3 binomial blur of it) gives the struck edges back. Pixels at
// the edge of the round field keep their anti-aliased colour.
QImage sharpened(const QImage &image)
{
    QImage out = image;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            int blurred[3] = {0, 0, 0};
            bool opaque = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb c = image.pixel(x + dx, y + dy);
                    opaque &= qAlpha(c) == 255;
                    const int weight = (dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1);
                    blurred[0] += qRed(c) * weight;
                    blurred[1] += qGreen(c) * weight;
                    blurred[2] += qBlue(c) * weight;
                }
            if (!opaque)
                continue;
            const QRgb c = image.pixel(x, y);
            auto sharpen = [](int value, int blur16) {
                return std::clamp(static_cast<int>(std::lround(value + 0.7 * (value - blur16 / 16.0))), 0, 255);
            };
            out.setPixel(
                x, y,
                qRgb(sharpen(qRed(c), blurred[0]), sharpen(qGreen(c), blurred[1]), sharpen(qBlue(c), blurred[2])));
        }
    return out;
}

// The drawing struck into the field: its greys become gold from dark to
// light (compressed, so a black coat is dark gold and not a hole), and its
// layers rise as relief lit from the upper left. Worked out at four times
// the resolution and averaged down, so edges are smooth. The result covers
// the field's bounding square and is transparent outside the round field.
QImage struckBust(const Portrait &portrait, const QTransform &toPixels, double fieldRadius, double pixelsPerCoinPixel)
{
    constexpr int over = 4;
    const int side = static_cast<int>(std::ceil(2 * fieldRadius));
    const QSize work(side * over, side * over);
    const PortraitMaps maps =
        samplePortrait(portrait, toPixels * QTransform::fromScale(over, over), work, 1.4 * over * pixelsPerCoinPixel);

    // Height of the highest relief in work pixels: sets how steep the
    // slopes that catch the light are.
    const double depth = 4.0 * over * pixelsPerCoinPixel;
    const double lx = -0.55, ly = -0.65, lz = 0.52; // towards the light, upper left and in front
    const double halfNorm = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
    const double hx = lx / halfNorm, hy = ly / halfNorm, hz = (lz + 1) / halfNorm; // halfway to the eye
    const double flatShine = std::pow(hz, 24);
    const double centre = fieldRadius * over;
    const double radius = fieldRadius * over;

    QImage out(work, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < work.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < work.width(); ++x) {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            if (dx * dx + dy * dy > radius * radius) {
                line[x] = 0;
                continue;
            }
            const double gx = (maps.at(maps.relief, x + 1, y) - maps.at(maps.relief, x - 1, y)) / 2 * depth;
            const double gy = (maps.at(maps.relief, x, y + 1) - maps.at(maps.relief, x, y - 1)) / 2 * depth;
            const double norm = std::sqrt(gx * gx + gy * gy + 1);
            const double lit = (-gx * lx - gy * ly + lz) / norm / lz;
            // Polished metal: slopes turned between the light and the eye shine.
            const double shine = std::pow(std::max(0.0, (-gx * hx - gy * hy + hz) / norm), 24) - flatShine;
            const double cover = maps.at(maps.coverage, x, y);
            const double tone = 0.3 + 0.7 * maps.at(maps.tone, x, y);
            const double level = FieldLevel * (1 - cover) + tone * cover;
            line[x] = gold(level * std::clamp(0.45 + 0.55 * lit, 0.4, 1.6) + 0.5 * std::max(0.0, shine));
        }
    }
    return sharpened(out.scaled(work / over, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Where a small numeral sits in the field: of the spots along the inside of
// the field on either side of the head, the one farthest from the drawing.
// Struck close to the bust, the lit slope of the relief runs along the digits
// and reads as a light streak on the face.
QPointF emptySpotFor(QSizeF size, const Portrait &portrait, const QTransform &drawingToCoin, QPointF c, double field)
{
    constexpr int over = 2;
    const QImage drawing =
        portrait.render(drawingToCoin * QTransform::fromScale(over, over), QSize(CoinCanvas, CoinCanvas) * over);
    std::vector<QPointF> ink;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            const QPointF at((x + 0.5) / over, (y + 0.5) / over);
            if (qAlpha(drawing.pixel(x, y)) > 24 && QLineF(at, c).length() < field)
                ink.push_back(at);
        }
    const double margin = 1.5; // between the digits and the beads
    QPointF best = c;
    double bestClearance = -1;
    for (int side : {-1, 1})
        for (int step = 0; step <= 12; ++step)
            for (double inset = 0; inset <= 4; inset += 2) {
                const double a = (side < 0 ? 200 - step * 7.0 : -20 + step * 7.0) * M_PI / 180;
                const QPointF dir(std::cos(a), -std::sin(a));
                const double reach = field - margin - std::hypot(size.width(), size.height()) / 2 - inset;
                const QRectF box(c + dir * reach - QPointF(size.width(), size.height()) / 2, size);
                double clearance = std::numeric_limits<double>::max();
                for (const QPointF &q : ink) {
                    const double dx = std::max({box.left() - q.x(), 0.0, q.x() - box.right()});
                    const double dy = std::max({box.top() - q.y(), 0.0, q.y() - box.bottom()});
                    clearance = std::min(clearance, std::hypot(dx, dy));
                }
                if (clearance > bestClearance) {
                    bestClearance = clearance;
                    best = box.center();
                }
            }
    return best;
}

} // namespace

QSize coinFrameSize(int row) { return smallerFrame(row); }

QImage drawCoin(const CoinFace &face, const Fonts &fonts, int scale)
{
    const QSize frame = face.frame;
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

    // Field, a sunken disc: shadow on the upper left edge, light on the lower right.
    const double field = beadRing - 1.6 * k;
    p.setBrush(QColor(0x9a, 0x70, 0x1c));
    p.drawEllipse(c - QPointF(0.6, 0.6), field, field);
    p.setBrush(QColor(0xff, 0xea, 0x98));
    p.drawEllipse(c + QPointF(0.5, 0.5), field, field);

    // The bust fills the field: the drawing is a little wider than the field,
    // so its sides and the cut of the coat fall outside it, and the top of
    // the hair comes close to the beads.
    const double unit = 2 * field * 1.16 / Portrait::Width;
    QTransform drawingToCoin = QTransform::fromScale(unit, unit);
    drawingToCoin *= QTransform::fromTranslate(c.x() - Portrait::Width / 2 * unit, c.y() - field - 4 * k);
    const QPointF corner = c - QPointF(field, field);
    const QTransform toField =
        drawingToCoin * QTransform::fromTranslate(-corner.x(), -corner.y()) * QTransform::fromScale(scale, scale);
    const QImage bust = struckBust(face.portrait, toField, field * scale, scale);
    p.drawImage(QRectF(corner, QSizeF(bust.size()) / scale), bust);

    // Name along the border.
    QFont font(fonts.sans);
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(9.5 * k))));
    font.setHintingPreference(QFont::PreferNoHinting);
    drawRimText(p, face.inscription, font, c, R - 12.2 * k, 250);

    if (!face.numeral.isEmpty()) {
        QFont small(fonts.sans);
        small.setBold(true);
        small.setPixelSize(std::max(1, static_cast<int>(std::lround(8 * k))));
        QPainterPath num;
        num.addText(0, 0, small, face.numeral);
        const QRectF box = num.boundingRect();
        num.translate(emptySpotFor(box.size(), face.portrait, drawingToCoin, c, field) - box.center());
        p.fillPath(num.translated(0.5, 0.6), QColor(0xff, 0xf2, 0xb8));
        p.fillPath(num, engraving);
    }
    p.end();
    return img;
}

#include "artwork.h"
#include "portrait.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Note
{
    int value;
    const char *words;
    const char *portraitName;
    int row; // the president row whose drawing is the portrait, -1 for Hamilton and Franklin
    enum Vignette { GreatSeal, Monticello, Memorial, Treasury, WhiteHouse, Capitol, IndependenceHall } back;
    int height;
};

const std::array<Note, 7> notes = {{
    {1, "ONE DOLLAR", "WASHINGTON", 0, Note::GreatSeal, 255},
    {2, "TWO DOLLARS", "JEFFERSON", 2, Note::Monticello, 252},
    {5, "FIVE DOLLARS", "LINCOLN", 15, Note::Memorial, 243},
    {10, "TEN DOLLARS", "HAMILTON", -1, Note::Treasury, 256},
    {20, "TWENTY DOLLARS", "JACKSON", 6, Note::WhiteHouse, 257},
    {50, "FIFTY DOLLARS", "GRANT", 17, Note::Capitol, 258},
    {100, "ONE HUNDRED DOLLARS", "FRANKLIN", -1, Note::IndependenceHall, 245},
}};

const QColor facePaper(0xee, 0xef, 0xe2);
const QColor backPaper(0xe6, 0xee, 0xdf);
const QColor black(0x1c, 0x24, 0x1e);
const QColor green(0x2a, 0x66, 0x3a);
const QColor paleGreen(0x9c, 0xbc, 0x9c);

QFont font(const QString &family, double pixels, bool bold = true)
{
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void centredText(QPainter &p, const QString &text, const QFont &f, QPointF centreBaseline, const QColor &c,
                 double maxWidth = 1e9)
{
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF b = path.boundingRect();
    QTransform t;
    t.translate(centreBaseline.x(), centreBaseline.y());
    if (b.width() > maxWidth)
        t.scale(maxWidth / b.width(), 1);
    t.translate(-b.center().x(), 0);
    p.fillPath(t.map(path), c);
}

// Dark capitals on a plain strip of paper, readable over any pattern.
void label(QPainter &p, const QString &text, const QFont &f, QPointF centreBaseline, const QColor &ink)
{
    QPainterPath path;
    path.addText(0, 0, f, text);
    path.translate(centreBaseline.x() - path.boundingRect().center().x(), centreBaseline.y());
    p.setPen(QPen(ink, 0.6));
    p.setBrush(facePaper);
    p.drawRect(path.boundingRect().adjusted(-3, -2, 3, 2));
    p.fillPath(path, ink);
}

// Families of crossing waves, the fine background of every note.
void guilloche(QPainter &p, const QRectF &r, const QColor &c, double amplitude, double wavelength, int lines,
               double phaseStep)
{
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(c, 0.35));
    p.setBrush(Qt::NoBrush);
    for (int family = 0; family < 2; ++family)
        for (int k = 0; k < lines; ++k) {
            QPainterPath wave;
            const double y0 = r.top() + (k + 0.5) * r.height() / lines;
            for (double x = r.left(); x <= r.right() + 1; x += 1.0) {
                const double phase = 2 * M_PI * x / wavelength + k * phaseStep + family * M_PI;
                const QPointF q(x, y0 + amplitude * std::sin(phase));
                if (x == r.left())
                    wave.moveTo(q);
                else
                    wave.lineTo(q);
            }
            p.drawPath(wave);
        }
    p.restore();
}

// A rosette of looping curves (a hypotrochoid), used behind numerals and seals.
void rosette(QPainter &p, QPointF c, double radius, const QColor &colour, int petals)
{
    QPainterPath path;
    const double R = radius, r = radius / petals, d = radius * 0.55;
    for (int i = 0; i <= 720; ++i) {
        const double t = 2 * M_PI * i / 720.0;
        const double x = (R - r) * std::cos(t) + d * std::cos((R - r) / r * t);
        const double y = (R - r) * std::sin(t) - d * std::sin((R - r) / r * t);
        const QPointF q = c + QPointF(x, y) * (radius / (R - r + d));
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    p.setPen(QPen(colour, 0.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Border band: a dark frame with a wave running inside it.
void border(QPainter &p, const QRectF &r, const QColor &ink)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.2));
    p.drawRect(r);
    const QRectF inner = r.adjusted(5, 5, -5, -5);
    p.setPen(QPen(ink, 0.6));
    p.drawRect(inner);
    QPainterPath band;
    band.addRect(r);
    QPainterPath hole;
    hole.addRect(inner);
    p.save();
    p.setClipPath(band.subtracted(hole));
    guilloche(p, r, ink, 1.6, 6, static_cast<int>(r.height() / 2.2), 0.0);
    p.restore();
}

void numeralBox(QPainter &p, QPointF c, double radius, int value, const QString &family, const QColor &ink,
                const QColor &paper)
{
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawEllipse(c, radius, radius);
    rosette(p, c, radius, ink, 9);
    p.setPen(QPen(ink, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius, radius);
    const QFont f = font(family, value >= 100 ? radius * 0.95 : radius * 1.3);
    QPainterPath num;
    num.addText(0, 0, f, QString::number(value));
    const QRectF b = num.boundingRect();
    num.translate(c - b.center());
    p.fillPath(num.translated(0.4, 0.4), paper);
    p.strokePath(num, QPen(paper, 1.2));
    p.fillPath(num, ink);
}

// A heraldic shield around c: straight top, sides curving to a point below.
// shoulder sets how far down, as a share of w, the sides stay straight.
QPainterPath shieldPath(QPointF c, double w, double shoulder)
{
    QPainterPath s;
    s.moveTo(c + QPointF(-w, -w));
    s.lineTo(c + QPointF(w, -w));
    s.lineTo(c + QPointF(w, w * shoulder));
    s.quadTo(c + QPointF(w, w * 1.1), c + QPointF(0, w * 1.4));
    s.quadTo(c + QPointF(-w, w * 1.1), c + QPointF(-w, w * shoulder));
    s.closeSubpath();
    return s;
}

void seal(QPainter &p, QPointF c, double radius, const QColor &ink, bool shield)
{
    QPainterPath teeth;
    const int n = 36;
    for (int i = 0; i <= 2 * n; ++i) {
        const double a = M_PI * i / n;
        const double rr = (i % 2) ? radius : radius * 0.88;
        const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * rr;
        if (i == 0)
            teeth.moveTo(q);
        else
            teeth.lineTo(q);
    }
    p.setPen(QPen(ink, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(teeth);
    p.drawEllipse(c, radius * 0.78, radius * 0.78);
    rosette(p, c, radius * 0.74, ink, 12);
    p.setPen(Qt::NoPen);
    if (shield) {
        const double w = radius * 0.42;
        p.setBrush(QColor(0xf2, 0xf2, 0xe6));
        p.setPen(QPen(ink, 0.8));
        p.drawPath(shieldPath(c, w, 0.3));
        p.setBrush(ink);
        p.drawRect(QRectF(c.x() - w, c.y() - w * 0.15, 2 * w, w * 0.35)); // chevron band
    } else {
        p.setBrush(ink);
        p.drawEllipse(c, radius * 0.42, radius * 0.42);
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + M_PI * i / 5;
            const double rr = (i % 2) ? radius * 0.14 : radius * 0.34;
            const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * rr;
            if (i == 0)
                star.moveTo(q);
            else
                star.lineTo(q);
        }
        star.closeSubpath();
        p.fillPath(star, QColor(0xf2, 0xf2, 0xe6));
    }
}

// How much of each pixel one layer of the drawing covers, 0..1.
std::vector<float> layerCover(const Portrait &portrait, const QString &id, const QTransform &toPixels, QSize size)
{
    const QImage layer = portrait.renderLayer(id, toPixels, size);
    std::vector<float> cover(static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            cover[static_cast<size_t>(y * size.width() + x)] = static_cast<float>(qAlpha(line[x])) / 255.0f;
    }
    return cover;
}

double linearFromSrgb(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

double srgbFromLinear(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

// The drawing as a line engraving designed for the pixel grid it is shown
// on. Lines run about 2.7 to 2.8 device pixels apart, and no closer than two
// where they bend, so every line is resolved at 100 % and nothing beats
// against the grid; a 2x picture gets twice as many, finer lines. The bust
// is one family of slanted lines that bend over the relief of the drawing's
// layers, so they follow the form, and a beard is cut as strands; line width
// carries the tone, and on the finer grid a crossing family deepens the
// darks. The field behind the bust is a
// diagonal mesh, so the outline reads by texture as well as by tone.
// Everything is worked out at four times the device resolution and
// box-averaged down, the ink each device pixel really holds. oval is where
// the oval lies in the image's pixels; outside it the image stays
// transparent.
QImage engraveOval(const Portrait &portrait, const QTransform &toPixels, QSize size, const QRectF &oval,
                   double pixelsPerNotePixel)
{
    constexpr int over = 4;
    const QSize work = size * over;
    const double unit = over * pixelsPerNotePixel; // work pixels per note pixel
    const QTransform toWork = toPixels * QTransform::fromScale(over, over);
    PortraitMaps maps = samplePortrait(portrait, toWork, work, 1.5 * unit);
    blurMap(maps.relief, maps.width, maps.height, 3 * unit);
    const auto count = maps.tone.size();

    // The hair casts a thin shadow on the face below and to the right of it,
    // lit from the upper left, as an engraver would cut it: the hairline and
    // the temples keep their outline even against hair as light as the skin.
    const std::vector<float> hair = layerCover(portrait, QStringLiteral("hair"), toWork, work);
    std::vector<float> hairShadow(count);
    const std::vector<float> head = layerCover(portrait, QStringLiteral("head"), toWork, work);
    {
        const int dx = static_cast<int>(std::lround(0.3 * unit)), dy = static_cast<int>(std::lround(0.8 * unit));
        for (int y = 0; y < maps.height; ++y)
            for (int x = 0; x < maps.width; ++x) {
                const size_t i = static_cast<size_t>(y * maps.width + x);
                const float above = maps.at(hair, x - dx, y - dy);
                hairShadow[i] = std::clamp(above - hair[i], 0.0f, 1.0f) * head[i];
            }
        blurMap(hairShadow, maps.width, maps.height, 0.25 * unit);
    }

    // Hair, white hair above all, is edged with a fine dark line where it
    // meets the field, so that its outline holds as hair, not as cloth.
    std::vector<float> hairRim(count);
    {
        std::vector<float> inside = maps.coverage;
        blurMap(inside, maps.width, maps.height, 0.6 * unit);
        for (size_t i = 0; i < count; ++i)
            hairRim[i] = hair[i] * std::clamp(2.5f * (1 - inside[i]), 0.0f, 1.0f);
    }

    // A beard is cut with paper between its lines, never as a solid mass,
    // and lighter still where it climbs the cheeks above the mouth (every
    // drawing puts the eyes near y = 95 and the chin near y = 150), so the
    // face stays open and a full beard reads as trimmed, not as a mask.
    const std::vector<float> beard = layerCover(portrait, QStringLiteral("beard"), toWork, work);
    std::vector<float> beardLift(count);
    {
        const QTransform toDrawing = toWork.inverted();
        for (int y = 0; y < maps.height; ++y) {
            const double drawingY = toDrawing.map(QPointF(0, y + 0.5)).y();
            const double cheek = std::clamp((130.0 - drawingY) / 16.0, 0.0, 1.0);
            for (int x = 0; x < maps.width; ++x) {
                const size_t i = static_cast<size_t>(y * maps.width + x);
                beardLift[i] = static_cast<float>(beard[i] * cheek);
            }
        }
        blurMap(beardLift, maps.width, maps.height, 1.5 * unit);
    }

    // The field behind the bust takes the opposite of the tone next to it:
    // dark beside white hair, light beside dark hair, so the outline reads.
    std::vector<float> nearbyTone(count), nearbyCover = maps.coverage;
    for (size_t i = 0; i < count; ++i)
        nearbyTone[i] = maps.tone[i] * maps.coverage[i];
    blurMap(nearbyTone, maps.width, maps.height, 6 * unit);
    blurMap(nearbyCover, maps.width, maps.height, 6 * unit);
    // A thin strip of bare paper parts the field from the bust, so that
    // even a bust tone close to the field's keeps its outline.
    std::vector<float> halo = maps.coverage;
    blurMap(halo, maps.width, maps.height, 0.8 * unit);

    // Ink wanted per point, 0 paper .. 1 solid, before it becomes lines: the
    // share of light the drawing's grey takes away. Small features (eyes,
    // brows, mouth, strands of a beard) are only a few pixels across, so
    // their contrast against the surrounding tone is raised, as the eye sees
    // grey, before that; the clearly dark ones (pupils, brows, lips, not
    // broad shadows such as eye sockets) are laid as solid marks, as lines
    // would break them up. The whole range is spread a little around a
    // middle grey, so faces come out light and coats deep, as on a note.
    std::vector<float> broad = maps.tone;
    blurMap(broad, maps.width, maps.height, 2 * unit);
    std::vector<float> darkness(count), field(count), feature(count);
    for (size_t i = 0; i < count; ++i) {
        const double nearCover = nearbyCover[i];
        const double nearTone = nearCover > 0.02 ? nearbyTone[i] / nearCover : 0.5;
        field[i] = static_cast<float>(std::clamp(0.15 + 0.6 * nearTone, 0.3, 0.68));
        const double detail = maps.tone[i] - broad[i];
        // Hair and the modelling of the face (jaw, nose) are pressed harder,
        // so that light hair keeps its locks and the face its structure.
        const double sharpen = 0.6 + 0.6 * hair[i];
        double tone = 0.45 + 1.15 * (maps.tone[i] + sharpen * detail - 0.45) - 0.35 * hairShadow[i];
        // Broad shading on the skin (cheeks, eye sockets, under the jaw)
        // stays a middle grey at its darkest, or it reads as bruises and
        // hollow eyes; small dark marks (pupils, brows, lips) keep their ink.
        const double mark = std::clamp((-detail - 0.06) / 0.1, 0.0, 1.0);
        const double broadSkin = head[i] * (1 - hair[i]) * (1 - beard[i]) * (1 - mark);
        tone += broadSkin * std::max(0.0, 0.6 - tone);
        darkness[i] = static_cast<float>(1 - linearFromSrgb(std::clamp(tone, 0.0, 1.0)));
        feature[i] = static_cast<float>(
            std::max(std::clamp(-3.0 * detail - 0.3, 0.0, 1.0), std::max(0.8 * hairShadow[i], 0.7 * hairRim[i])));
    }

    const double pitch = 2 * M_SQRT2 * over; // work pixels between line centres, whatever the scale
    const bool coarse = pixelsPerNotePixel < 2;
    // On the coarse grid of a 1x picture the bust's lines rise one pixel in
    // two and lie 6 / sqrt(5) pixels apart, so their pattern repeats every
    // six pixels across and three down: it sits on the grid and cannot beat
    // against it, and the relief bends it only a little, or its steps would
    // wander. The finer grid of a 2x picture takes shallower lines that bend
    // freely over the form.
    const double bend = (coarse ? 1.5 : 4.0) * unit;     // how far the relief pushes a line
    const double slant = coarse ? std::atan(0.5) : 0.26; // radians the lines rise to the right
    const double bustPitch = coarse ? 6 * over / std::sqrt(5.0) : pitch;
    const double cross = slant + 1.05;
    // Strands of a beard run steeply down, on the coarse grid two pixels
    // down for one across, which repeats on the grid like the bust's lines.
    const double strandAngle = coarse ? M_PI / 2 + std::atan(0.5) : 1.9;
    const double strandAtMost = coarse ? 0.72 : 0.66;
    const double strandWave = coarse ? 0.15 : 0.22;
    const double chinX = toWork.map(QPointF(Portrait::Width / 2.0, 0)).x();
    // Even the blackest coat keeps a thread of paper between its lines, so
    // hair, beards and cloth read as engraved texture, not as flat shadow.
    // On the coarse grid of a 1x picture that thread stays faint, or dark
    // masses turn into stripes, and crossing lines would only break it into
    // dots, so there one family does all the work.
    const double deepest = coarse ? 0.96 : 0.88;
    const double beardDeepest = coarse ? 0.9 : 0.84;
    const double knee = 0.6; // darker than this, tones are pressed towards the deepest, not cut off at it
    const double firstAtMost = coarse ? deepest : 0.7;
    // Share of each point's tone laid as an even grey under the lines, so
    // that features smaller than the line pitch still show and a light face
    // reads as skin, not as stripes; the darks are all lines.
    const double smooth = coarse ? 0.85 : 0.5;
    const double skinTone = coarse ? smooth : 0.72;
    auto underTone = [&](double tone) { return smooth * std::clamp((tone - 0.3) / 0.4, 0.0, 1.0); };
    // The same for the field, so that at 100 % it reads as an even engraved
    // tint rather than a chequer.
    const double fieldTint = coarse ? 0.7 : 0.45;
    const double rx = oval.width() * over / 2, ry = oval.height() * over / 2;
    const QPointF centre = oval.center() * over;
    auto stripeAt = [&](double along, double width, double period) { // coverage of this work pixel by the nearest line
        const double phase = along / period;
        const double distance = std::abs(phase - std::floor(phase) - 0.5) * period;
        return std::clamp(width / 2 - distance + 0.5, 0.0, 1.0);
    };
    auto across = [](double x, double y, double angle) { return x * std::sin(angle) + y * std::cos(angle); };

    std::vector<float> ink(count, -1.0f); // -1 outside the oval
    for (int y = 0; y < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x) {
            const double u = (x + 0.5 - centre.x()) / rx, v = (y + 0.5 - centre.y()) / ry;
            if (u * u + v * v > 1)
                continue;
            const size_t i = static_cast<size_t>(y * work.width() + x);
            const double cover = maps.coverage[i];
            const double lift = maps.relief[i] * bend;
            // The bust: the first family carries the tone up to a point;
            // the crossing family adds what is missing, so that the two
            // together cover as much paper as the tone asks for.
            const double wanted = std::max<double>(darkness[i] * (1 - 0.7 * beardLift[i]), 0.07);
            const double deepestHere = deepest - (deepest - beardDeepest) * beard[i];
            const double lined = wanted < knee ? wanted : knee + (wanted - knee) * (deepestHere - knee) / (1 - knee);
            const double first = std::min(lined, firstAtMost);
            const double second = (lined - first) / (1 - first);
            double a = stripeAt(across(x, y, slant) - lift, first * bustPitch, bustPitch);
            if (beard[i] > 0) {
                // A beard is cut as strands that fall down the chin, each
                // waving a little along its length, with paper between them.
                // They fan out from the middle of the chin, down and away
                // on either side, and cross only in a narrow band there.
                const double side = std::clamp((x - chinX) / (2.0 * unit) * 0.5 + 0.5, 0.0, 1.0);
                double s = 0;
                for (int half = 0; half < 2; ++half) {
                    const double weight = half ? side : 1 - side;
                    if (weight <= 0)
                        continue;
                    const double angle = half ? strandAngle : M_PI - strandAngle;
                    const double along = across(x, y, angle + M_PI / 2);
                    const double wave = strandWave * bustPitch * std::sin(2 * M_PI * along / (3 * bustPitch));
                    const double line = stripeAt(across(x, y, angle) - wave - 0.5 * lift,
                                                 std::min(first, strandAtMost) * bustPitch, bustPitch);
                    s += weight * line;
                }
                a = (1 - beard[i]) * a + beard[i] * s;
            }
            const double b = second > 0 && beard[i] < 1
                                 ? (1 - beard[i]) * stripeAt(across(x, y, cross) - 0.5 * lift, second * pitch, pitch)
                                 : 0.0;
            // Skin is mostly tone with the lines faint over it, so that
            // shading models the face instead of streaking it; the lightest
            // skin, a bald crown or a lit forehead, is laid as even tone, or
            // lines across it read as a striped cap.
            const double skin = head[i] * (1 - hair[i]) * (1 - beard[i]);
            const double skinLight = skin * std::clamp((maps.tone[i] - 0.84) / 0.08, 0.0, 1.0);
            const double even =
                std::max<double>({underTone(maps.tone[i]), feature[i] * (1 - 0.8 * beard[i]), 0.9 * skinLight,
                                  skinTone * skin * std::clamp((maps.tone[i] - 0.3) / 0.3, 0.0, 1.0)});
            const double bust = (1 - even) * (a + b - a * b) + even * wanted;
            // The field: a diagonal mesh that repeats every four device
            // pixels, so it sits exactly on the grid.
            const double each = 1 - std::sqrt(1 - field[i]);
            const double fa = stripeAt(across(x, y, M_PI / 4), each * pitch, pitch);
            const double fb = stripeAt(across(x, y, -M_PI / 4), each * pitch, pitch);
            const double mesh = (1 - fieldTint) * (fa + fb - fa * fb) + fieldTint * field[i];
            const double bare = std::clamp(1 - 3.0 * halo[i], 0.0, 1.0);
            ink[i] = static_cast<float>(cover * bust + (1 - cover) * mesh * bare);
        }

    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            double sum = 0;
            int inside = 0;
            for (int dy = 0; dy < over; ++dy)
                for (int dx = 0; dx < over; ++dx) {
                    const float k = ink[static_cast<size_t>((y * over + dy) * work.width() + x * over + dx)];
                    if (k >= 0) {
                        sum += k;
                        ++inside;
                    }
                }
            if (inside == 0) {
                line[x] = 0;
                continue;
            }
            const int alpha = 255 * inside / (over * over);
            const int level = static_cast<int>(std::lround(alpha * (1 - sum / inside)));
            line[x] = qRgba(level, level, level, alpha);
        }
    }
    return out;
}

// Grey lines to note colours: white is the paper, black the ink. The grey
// is the share of paper a pixel shows, so paper and ink are mixed as light
// is, in linear sRGB: the eye averages lines it cannot tell apart the same way.
QImage inked(const QImage &grey, const QColor &paper, const QColor &ink)
{
    QImage out = grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0)
                continue;
            const double t = qRed(qUnpremultiply(line[x])) / 255.0; // 1 paper .. 0 ink
            auto mix = [&](int pap, int in) {
                const double light = linearFromSrgb(pap / 255.0) * t + linearFromSrgb(in / 255.0) * (1 - t);
                return static_cast<int>(std::lround(srgbFromLinear(light) * a));
            };
            line[x] =
                qRgba(mix(paper.red(), ink.red()), mix(paper.green(), ink.green()), mix(paper.blue(), ink.blue()), a);
        }
    }
    return out;
}

// The drawing placed in an oval of the given size (note pixels): a little
// wider than the oval, the hair near its top, the coat running out below.
QTransform drawingInOval(QSizeF oval, double scale)
{
    const double unit = oval.width() * 1.15 / Portrait::Width;
    QTransform t = QTransform::fromScale(unit, unit);
    t *= QTransform::fromTranslate(oval.width() / 2 - Portrait::Width / 2 * unit, oval.height() * 0.04 - 20 * unit);
    return t * QTransform::fromScale(scale, scale);
}

// The engraving is laid on whole device pixels, unscaled, so that its lines
// stay where they were drawn on the grid.
void portrait(QPainter &p, const Portrait &drawing, const QRectF &oval, double scale)
{
    const QRectF device(oval.topLeft() * scale, oval.size() * scale);
    const QRect pixels = device.toAlignedRect();
    const QRectF ovalInImage = device.translated(-pixels.topLeft());
    const QTransform toPixels =
        drawingInOval(oval.size(), scale) * QTransform::fromTranslate(ovalInImage.left(), ovalInImage.top());
    const QImage engraving = engraveOval(drawing, toPixels, pixels.size(), ovalInImage, scale);
    p.save();
    p.resetTransform();
    p.drawImage(pixels.topLeft(), inked(engraving, facePaper, black));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(black, 1.0));
    p.drawEllipse(oval);
    p.setPen(QPen(black, 0.5));
    p.drawEllipse(oval.adjusted(-2, -2, 2, 2));
}

// --- the back: simplified buildings and emblems --------------------------

void columns(QPainter &p, double left, double right, double top, double bottom, int count, const QColor &ink)
{
    const double step = (right - left) / count;
    for (int i = 0; i < count; ++i) {
        const double x = left + step * (i + 0.5);
        p.fillRect(QRectF(x - step * 0.22, top, step * 0.44, bottom - top), QColor(0xf4, 0xf6, 0xee));
        p.setPen(QPen(ink, 0.4));
        p.drawLine(QPointF(x - step * 0.22, top), QPointF(x - step * 0.22, bottom));
        p.setPen(QPen(ink, 0.9));
        p.drawLine(QPointF(x + step * 0.22, top), QPointF(x + step * 0.22, bottom));
    }
}

void windows(QPainter &p, double left, double right, double top, int rows, int count, const QColor &ink)
{
    const double step = (right - left) / count;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < count; ++i)
            p.fillRect(QRectF(left + step * (i + 0.3), top + r * 8, step * 0.4, 5), ink);
}

void hatchedBlock(QPainter &p, const QRectF &r, const QColor &ink, double spacing)
{
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(ink, 0.35));
    for (double y = r.top() + spacing / 2; y < r.bottom(); y += spacing)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.restore();
    p.setPen(QPen(ink, 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void pediment(QPainter &p, double left, double right, double base, double height, const QColor &ink)
{
    QPainterPath tri;
    tri.moveTo(left, base);
    tri.lineTo((left + right) / 2, base - height);
    tri.lineTo(right, base);
    tri.closeSubpath();
    p.setBrush(QColor(0xf4, 0xf6, 0xee));
    p.setPen(QPen(ink, 0.8));
    p.drawPath(tri);
}

void dome(QPainter &p, QPointF baseCentre, double radius, const QColor &ink, bool lantern)
{
    QPainterPath d;
    d.moveTo(baseCentre + QPointF(-radius, 0));
    d.arcTo(QRectF(baseCentre.x() - radius, baseCentre.y() - radius * 1.1, 2 * radius, 2.2 * radius), 180, -180);
    d.closeSubpath();
    p.save();
    p.setClipPath(d);
    p.setPen(QPen(ink, 0.4));
    for (double x = -radius; x < radius; x += 2.2)
        p.drawLine(baseCentre + QPointF(x, 0), baseCentre + QPointF(x * 0.4, -radius * 1.1));
    p.restore();
    p.setPen(QPen(ink, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(d);
    if (lantern) {
        const QPointF top = baseCentre - QPointF(0, radius * 1.1);
        p.fillRect(QRectF(top.x() - 2, top.y() - 7, 4, 7), ink);
        p.drawLine(top - QPointF(0, 7), top - QPointF(0, 11));
    }
}

void vignette(QPainter &p, Note::Vignette kind, const QRectF &r, const QColor &ink, const Fonts &fonts)
{
    p.save();
    p.setClipRect(r);
    // Sky and ground.
    p.setPen(QPen(paleGreen, 0.4));
    for (double y = r.top() + 1.5; y < r.bottom(); y += 2.2)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    const double ground = r.bottom() - 7;
    const double cx = r.center().x();
    p.fillRect(QRectF(r.left(), ground, r.width(), 7), QColor(0xc8, 0xd8, 0xc4));
    p.setPen(QPen(ink, 0.4));
    for (double y = ground + 1.5; y < r.bottom(); y += 1.8)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));

    switch (kind) {
    case Note::GreatSeal: {
        // Two round emblems: a pyramid and a shield.
        const double rad = r.height() * 0.33;
        const QPointF a(r.left() + rad + 5, r.center().y() - 2), b(r.right() - rad - 5, r.center().y() - 2);
        for (QPointF c : {a, b}) {
            p.setBrush(QColor(0xf2, 0xf6, 0xee));
            p.setPen(QPen(ink, 1.0));
            p.drawEllipse(c, rad, rad);
            rosette(p, c, rad * 0.95, paleGreen, 14);
        }
        QPainterPath pyramid;
        pyramid.moveTo(a + QPointF(-rad * 0.6, rad * 0.5));
        pyramid.lineTo(a + QPointF(0, -rad * 0.55));
        pyramid.lineTo(a + QPointF(rad * 0.6, rad * 0.5));
        pyramid.closeSubpath();
        p.setBrush(QColor(0xf2, 0xf6, 0xee));
        p.drawPath(pyramid);
        p.save();
        p.setClipPath(pyramid);
        p.setPen(QPen(ink, 0.5));
        for (double y = -rad; y < rad; y += 2.4)
            p.drawLine(a + QPointF(-rad, y), a + QPointF(rad, y));
        p.restore();
        p.setBrush(ink);
        p.drawEllipse(a + QPointF(0, -rad * 0.68), 2.2, 1.4);
        const double w = rad * 0.45;
        p.setBrush(QColor(0xf2, 0xf6, 0xee));
        p.setPen(QPen(ink, 0.9));
        p.drawPath(shieldPath(b, w, 0.2));
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(b.x() - w + (i + 0.25) * w / 3, b.y() - w * 0.5, w / 6, w * 1.6), ink);
        p.fillRect(QRectF(b.x() - w, b.y() - w, 2 * w, w * 0.5), ink);
        // Wings behind the shield.
        p.setPen(QPen(ink, 0.6));
        for (int s : {-1, 1})
            for (int i = 0; i < 4; ++i)
                p.drawLine(b + QPointF(s * w * 1.1, -w * 0.6 + i * 3), b + QPointF(s * rad * 0.85, -w * 1.3 + i * 4));
        centredText(p, QStringLiteral("ONE"), font(fonts.serif, r.height() * 0.3),
                    QPointF(cx, r.center().y() + r.height() * 0.1), ink);
        break;
    }
    case Note::Monticello: {
        const double w = r.width() * 0.7;
        hatchedBlock(p, QRectF(cx - w / 2, ground - 22, w, 22), ink, 1.6);
        windows(p, cx - w / 2 + 2, cx - 16, ground - 18, 2, 4, ink);
        windows(p, cx + 16, cx + w / 2 - 2, ground - 18, 2, 4, ink);
        dome(p, QPointF(cx, ground - 24), 14, ink, false);
        pediment(p, cx - 18, cx + 18, ground - 24, 9, ink);
        columns(p, cx - 17, cx + 17, ground - 24, ground, 4, ink);
        break;
    }
    case Note::Memorial: {
        const double w = r.width() * 0.8;
        p.fillRect(QRectF(cx - w / 2 - 4, ground - 5, w + 8, 5), QColor(0xf4, 0xf6, 0xee));
        hatchedBlock(p, QRectF(cx - w / 2 - 4, ground - 5, w + 8, 5), ink, 1.2);
        hatchedBlock(p, QRectF(cx - w / 2, ground - 33, w, 5), ink, 1.2);
        hatchedBlock(p, QRectF(cx - w / 2 + 4, ground - 39, w - 8, 6), ink, 1.6);
        p.fillRect(QRectF(cx - w / 2, ground - 28, w, 23), QColor(0x5a, 0x80, 0x60));
        columns(p, cx - w / 2, cx + w / 2, ground - 28, ground - 5, 12, ink);
        break;
    }
    case Note::Treasury: {
        const double w = r.width() * 0.86;
        hatchedBlock(p, QRectF(cx - w / 2, ground - 30, w, 30), ink, 1.8);
        windows(p, cx - w / 2 + 2, cx + w / 2 - 2, ground - 26, 3, 14, ink);
        p.fillRect(QRectF(cx - 26, ground - 30, 52, 30), QColor(0x6a, 0x8e, 0x6e));
        columns(p, cx - 26, cx + 26, ground - 30, ground, 8, ink);
        hatchedBlock(p, QRectF(cx - w / 2, ground - 35, w, 5), ink, 1.2);
        break;
    }
    case Note::WhiteHouse: {
        const double w = r.width() * 0.8;
        p.fillRect(QRectF(cx - w / 2, ground - 26, w, 26), QColor(0xf4, 0xf6, 0xee));
        p.setPen(QPen(ink, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(cx - w / 2, ground - 26, w, 26));
        windows(p, cx - w / 2 + 2, cx - 18, ground - 21, 2, 4, ink);
        windows(p, cx + 18, cx + w / 2 - 2, ground - 21, 2, 4, ink);
        p.fillRect(QRectF(cx - 17, ground - 28, 34, 28), QColor(0x7a, 0x9a, 0x7e));
        columns(p, cx - 17, cx + 17, ground - 28, ground, 4, ink);
        pediment(p, cx - 19, cx + 19, ground - 28, 8, ink);
        hatchedBlock(p, QRectF(cx - w / 2, ground - 29, w, 3), ink, 1.0);
        // Trees on either side.
        for (int s : {-1, 1}) {
            p.setBrush(QColor(0x5c, 0x86, 0x62));
            p.setPen(QPen(ink, 0.6));
            p.drawEllipse(QPointF(cx + s * (w / 2 + 6), ground - 10), 7, 10);
        }
        break;
    }
    case Note::Capitol: {
        const double w = r.width() * 0.9;
        hatchedBlock(p, QRectF(cx - w / 2, ground - 16, w, 16), ink, 1.6);
        windows(p, cx - w / 2 + 2, cx + w / 2 - 2, ground - 13, 1, 16, ink);
        hatchedBlock(p, QRectF(cx - 14, ground - 26, 28, 10), ink, 1.2);
        columns(p, cx - 14, cx + 14, ground - 26, ground - 16, 6, ink);
        pediment(p, cx - 16, cx + 16, ground - 16, 6, ink);
        dome(p, QPointF(cx, ground - 26), 13, ink, true);
        break;
    }
    case Note::IndependenceHall: {
        const double w = r.width() * 0.8;
        p.fillRect(QRectF(cx - w / 2, ground - 20, w, 20), QColor(0xb4, 0xc8, 0xb0));
        hatchedBlock(p, QRectF(cx - w / 2, ground - 20, w, 20), ink, 2.4);
        windows(p, cx - w / 2 + 2, cx + w / 2 - 2, ground - 17, 2, 11, ink);
        // Tower and steeple.
        hatchedBlock(p, QRectF(cx - 7, ground - 36, 14, 36), ink, 1.4);
        p.fillRect(QRectF(cx - 2, ground - 32, 4, 7), ink);
        hatchedBlock(p, QRectF(cx - 5, ground - 44, 10, 8), ink, 1.0);
        QPainterPath spire;
        spire.moveTo(cx - 4, ground - 44);
        spire.lineTo(cx, ground - 58);
        spire.lineTo(cx + 4, ground - 44);
        p.setBrush(ink);
        p.drawPath(spire);
        break;
    }
    }
    p.restore();
    p.setPen(QPen(ink, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 6, 6);
}

QRectF faceOf(const Note &note) { return {2, 2, BanknoteWidth - 4, std::floor(note.height / 2.0) - 3}; }

QRectF ovalOn(const QRectF &face)
{
    const double h = face.height();
    return {face.center().x() - h * 0.27, face.top() + 18, h * 0.54, h * 0.64};
}

void face(QPainter &p, const Note &note, const Portrait &drawing, const QRectF &r, const Fonts &fonts, double scale)
{
    p.fillRect(r, facePaper);
    guilloche(p, r.adjusted(6, 6, -6, -6), QColor(0xc0, 0xd2, 0xbc), 2.2, 18, 22, 0.35);
    border(p, r, black);

    const double h = r.height();
    const QRectF oval = ovalOn(r);
    p.setPen(Qt::NoPen);
    p.setBrush(facePaper);
    p.drawEllipse(oval.adjusted(-4, -4, 4, 4));
    rosette(p, oval.center(), oval.height() * 0.5 + 3.5, black, 40);
    portrait(p, drawing, oval, scale);

    centredText(p, QStringLiteral("THE UNITED STATES OF AMERICA"), font(fonts.serif, 9.5),
                QPointF(r.center().x(), r.top() + 15), black, r.width() - 70);
    // The name sits on a strip of paper that cuts the oval's frame, so that
    // it reads as the portrait's caption.
    label(p, QString::fromLatin1(note.portraitName), font(fonts.sans, 10.5),
          QPointF(r.center().x(), oval.bottom() + 7.5), black);
    centredText(p, QString::fromLatin1(note.words), font(fonts.serif, 9), QPointF(r.center().x(), r.bottom() - 7),
                black, r.width() - 80);

    seal(p, QPointF(r.left() + r.width() * 0.22, r.center().y() + 2), h * 0.15, black, false);
    seal(p, QPointF(r.right() - r.width() * 0.22, r.center().y() + 6), h * 0.14, green, true);

    const double nr = h * 0.11;
    numeralBox(p, r.topLeft() + QPointF(nr + 8, nr + 8), nr, note.value, fonts.serif, black, facePaper);
    numeralBox(p, r.topRight() + QPointF(-nr - 8, nr + 8), nr, note.value, fonts.serif, black, facePaper);
    numeralBox(p, r.bottomLeft() + QPointF(nr + 8, -nr - 8), nr, note.value, fonts.serif, black, facePaper);
    numeralBox(p, r.bottomRight() + QPointF(-nr - 8, -nr - 8), nr, note.value, fonts.serif, green, facePaper);
    label(p, QStringLiteral("SPECIMEN"), font(fonts.sans, 9), QPointF(r.left() + r.width() * 0.22, r.bottom() - 24),
          black);
}

void back(QPainter &p, const Note &note, const QRectF &r, const Fonts &fonts)
{
    p.fillRect(r, backPaper);
    guilloche(p, r.adjusted(6, 6, -6, -6), paleGreen, 3.0, 24, 22, 0.5);
    border(p, r, green);
    const double h = r.height();
    const QRectF vig(r.center().x() - r.width() * 0.27, r.top() + h * 0.2, r.width() * 0.54, h * 0.58);
    p.fillRect(vig.adjusted(-3, -3, 3, 3), backPaper);
    vignette(p, note.back, vig, green, fonts);

    centredText(p, QStringLiteral("THE UNITED STATES OF AMERICA"), font(fonts.serif, 9.5),
                QPointF(r.center().x(), r.top() + 15), green, r.width() - 70);
    centredText(p, QString::fromLatin1(note.words), font(fonts.serif, 10), QPointF(r.center().x(), r.bottom() - 9),
                green, r.width() - 80);
    seal(p, QPointF(r.left() + 24, r.center().y()), h * 0.09, green, true);
    seal(p, QPointF(r.right() - 24, r.center().y()), h * 0.09, green, false);
    const double nr = h * 0.13;
    numeralBox(p, r.topLeft() + QPointF(nr + 8, nr + 8), nr, note.value, fonts.serif, green, backPaper);
    numeralBox(p, r.topRight() + QPointF(-nr - 8, nr + 8), nr, note.value, fonts.serif, green, backPaper);
    numeralBox(p, r.bottomLeft() + QPointF(nr + 8, -nr - 8), nr, note.value, fonts.serif, green, backPaper);
    numeralBox(p, r.bottomRight() + QPointF(-nr - 8, -nr - 8), nr, note.value, fonts.serif, green, backPaper);
}

} // namespace

int banknoteHeight(int note) { return notes.at(static_cast<size_t>(note)).height; }

QSizeF banknoteOvalSize(int note) { return ovalOn(faceOf(notes.at(static_cast<size_t>(note)))).size(); }

int banknotePortraitRow(int note) { return notes.at(static_cast<size_t>(note)).row; }

QImage engravedPortrait(const Portrait &drawing, QSizeF oval, int scale)
{
    const QRectF device(QPointF(), oval * scale);
    return inked(engraveOval(drawing, drawingInOval(oval, scale), device.toAlignedRect().size(), device, scale),
                 facePaper, black);
}

QImage drawBanknote(int index, const Portrait &drawing, const Fonts &fonts, int scale)
{
    const Note &note = notes.at(static_cast<size_t>(index));
    QImage img(QSize(BanknoteWidth, note.height) * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const double half = std::floor(note.height / 2.0);
    face(p, note, drawing, faceOf(note), fonts, scale);
    back(p, note, QRectF(2, half + 1, BanknoteWidth - 4, note.height - half - 3), fonts);
    p.end();
    return img;
}

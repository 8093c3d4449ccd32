#include "bust.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Points = std::vector<QPointF>;

// Catmull-Rom through the points: lets the outlines be written as a few
// landmarks instead of hand-placed Bezier handles.
QPainterPath smooth(const Points &pts, bool closed = true)
{
    QPainterPath path(pts.front());
    const int n = static_cast<int>(pts.size());
    auto at = [&](int i) {
        if (closed)
            return pts[static_cast<size_t>((i % n + n) % n)];
        return pts[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry, double degrees = 0)
{
    QPainterPath e;
    e.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    return t.map(e);
}

enum class Material { Skin, Hair, Cloth, Linen, Black };

// Paints raised areas and cut lines either as gold relief lit from the upper
// left, or as grey tones with black lines for the banknote engraving.
class Relief
{
public:
    Relief(QPainter &p, BustStyle style, double unitPx, Shade shade)
        : p_(p), style_(style), px_(1.0 / unitPx), shade_(shade)
    {}

    double px() const { return px_; }

    void raise(const QPainterPath &path, Material m, double height = 1.0)
    {
        const QRectF r = path.boundingRect();
        if (style_ == BustStyle::Gold) {
            const double o = 0.9 * px_ * height;
            p_.fillPath(path.translated(o, o), QColor(0x6e, 0x4e, 0x0e));
            p_.fillPath(path.translated(-0.7 * o, -0.7 * o), QColor(0xff, 0xf0, 0xb0));
        }
        QLinearGradient g(r.topLeft(), r.bottomRight());
        const auto [light, dark] = tones(m);
        g.setColorAt(0.0, light);
        g.setColorAt(1.0, dark);
        p_.fillPath(path, g);
        if (style_ == BustStyle::Engraving)
            p_.strokePath(path, QPen(Qt::black, 0.7 * px_));
    }

    // An incised line: on gold a dark groove with a lit lower edge.
    void groove(const QPainterPath &path, double widthPx = 0.8, int alpha = 255)
    {
        p_.setBrush(Qt::NoBrush);
        if (style_ == BustStyle::Gold) {
            p_.setPen(QPen(QColor(0xff, 0xee, 0xa8, alpha), widthPx * 0.8 * px_, Qt::SolidLine, Qt::RoundCap));
            p_.drawPath(path.translated(0.6 * px_, 0.6 * px_));
            p_.setPen(QPen(QColor(0x5c, 0x40, 0x08, alpha), widthPx * px_, Qt::SolidLine, Qt::RoundCap));
        } else {
            p_.setPen(QPen(QColor(0, 0, 0, alpha), widthPx * px_, Qt::SolidLine, Qt::RoundCap));
        }
        p_.drawPath(path);
    }

    // Fine texture lines (hair, cloth) clipped to an area.
    void texture(const QPainterPath &area, const QPainterPath &lines, double widthPx, int alpha)
    {
        p_.save();
        p_.setClipPath(area, Qt::IntersectClip);
        groove(lines, widthPx, alpha);
        p_.restore();
    }

    // A soft hollow (dark) or lit swelling (light) on the relief: cheekbones,
    // hollow cheeks, the sheen on a bald crown.
    void tint(QPointF centre, double rx, double ry, bool light, int alpha)
    {
        QColor c = style_ == BustStyle::Gold ? (light ? QColor(0xff, 0xf6, 0xc8) : QColor(0x7a, 0x52, 0x0a))
                                             : (light ? QColor(255, 255, 255) : QColor(0, 0, 0));
        c.setAlpha(alpha);
        QColor clear = c;
        clear.setAlpha(0);
        p_.save();
        p_.translate(centre);
        p_.scale(1.0, ry / rx);
        QRadialGradient g(QPointF(0, 0), rx);
        g.setColorAt(0.0, c);
        g.setColorAt(1.0, clear);
        p_.setPen(Qt::NoPen);
        p_.setBrush(g);
        p_.drawEllipse(QPointF(0, 0), rx, rx);
        p_.restore();
    }

private:
    std::pair<QColor, QColor> tones(Material m) const
    {
        if (style_ == BustStyle::Gold) {
            switch (m) {
            case Material::Skin: return {QColor(0xfb, 0xe2, 0x7e), QColor(0xc8, 0x98, 0x30)};
            case Material::Hair:
                // Dark hair is struck rougher and reads darker than white hair.
                switch (shade_) {
                case Shade::Dark: return {QColor(0xcc, 0x9c, 0x38), QColor(0x8a, 0x62, 0x12)};
                case Shade::Grey: return {QColor(0xec, 0xc8, 0x5a), QColor(0xb4, 0x86, 0x26)};
                case Shade::White: return {QColor(0xff, 0xe6, 0x88), QColor(0xd0, 0xa0, 0x38)};
                }
                break;
            case Material::Cloth: return {QColor(0xe0, 0xb4, 0x48), QColor(0xa8, 0x7a, 0x20)};
            case Material::Linen: return {QColor(0xff, 0xea, 0x94), QColor(0xd8, 0xaa, 0x40)};
            case Material::Black: return {QColor(0xc8, 0x9c, 0x38), QColor(0x96, 0x6c, 0x1a)};
            }
        }
        auto grey = [](double v) {
            const int g = std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
            return QColor(g, g, g);
        };
        switch (m) {
        case Material::Skin: return {grey(0.88), grey(0.4)};
        case Material::Hair: {
            const double v = shade_ == Shade::Dark ? 0.3 : shade_ == Shade::Grey ? 0.55 : 0.78;
            return {grey(v + 0.15), grey(v - 0.15)};
        }
        case Material::Cloth: return {grey(0.32), grey(0.12)};
        case Material::Linen: return {grey(1.0), grey(0.8)};
        case Material::Black: return {grey(0.18), grey(0.05)};
        }
        return {Qt::white, Qt::black};
    }

    QPainter &p_;
    BustStyle style_;
    double px_; // one device pixel in bust units
    Shade shade_;
};

QPointF lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// Makes an outline ragged like a lock of hair: the path is sampled and pushed
// in and out along its normal.
QPainterPath ragged(const QPainterPath &path, double amplitude, int bumps)
{
    Points pts;
    const int n = bumps * 2;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const QPointF a = path.pointAtPercent(t);
        const QPointF b = path.pointAtPercent(std::fmod(t + 0.002, 1.0));
        QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        if (len > 1e-9)
            d /= len;
        const double out = (i % 2 ? -0.4 : 1.0) * amplitude;
        pts.push_back(a + QPointF(d.y(), -d.x()) * out);
    }
    return smooth(pts);
}

// A line that wanders sideways a little, for wavy hair and beard strands.
QPainterPath wavyLine(const Points &through, double amplitude, double phase)
{
    const QPainterPath base = smooth(through, false);
    Points pts;
    const int n = 10;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const QPointF a = base.pointAtPercent(t);
        const QPointF b = base.pointAtPercent(std::min(1.0, t + 0.01));
        const QPointF c = base.pointAtPercent(std::max(0.0, t - 0.01));
        QPointF d = b - c;
        const double len = std::hypot(d.x(), d.y());
        if (len > 1e-9)
            d /= len;
        pts.push_back(a + QPointF(-d.y(), d.x()) * amplitude * std::sin(phase + t * 3 * M_PI));
    }
    return smooth(pts, false);
}

// Cheap repeatable jitter so strands do not all start and end together.
double jitter(int i) { return std::fmod(std::sin(i * 12.9898) * 43758.5453, 1.0); }

// --- the head ------------------------------------------------------------

struct Head
{
    QPainterPath skin; // head and neck
    QPointF eye, noseTip, mouth, chin, jawAngle;
    double drop = 0; // how much lower the lower face sits than on an average face
};

Head makeHead(const BustFeatures &f)
{
    const double L = f.noseLength;
    const double c = f.chin;
    const double fat = f.fullness;
    const double s = f.face * 4.5; // a long face pushes mouth and chin down
    const double brow = f.brow;
    const double fh = f.forehead * 2.2;
    Points pts = {{55, 13},
                  {41 - fh * 0.8, 17 - fh * 0.4},
                  {34.5 - fh * 0.9, 25},
                  {32.5 - fh * 0.3, 33},
                  {31.6 - brow * 1.1, 39.8},
                  {33.8 + brow * 0.5, 43.8}};
    const double ny = s * 0.35;
    switch (f.nose) {
    case Nose::Straight:
        pts.push_back({33.6 - L * 0.55, 47.5 + ny});
        pts.push_back({33.4 - L, 51.6 + ny});
        break;
    case Nose::Aquiline:
        pts.push_back({33.2 - L * 0.75, 46.6 + ny});
        pts.push_back({33.4 - L, 52.0 + ny});
        break;
    case Nose::Upturned:
        pts.push_back({33.6 - L * 0.4, 48.0 + ny});
        pts.push_back({33.4 - L, 50.4 + ny});
        break;
    case Nose::Large:
        pts.push_back({33.4 - L * 0.6, 47.0 + ny});
        pts.push_back({33.6 - L, 51.4 + ny});
        pts.push_back({33.2 - L * 0.85, 53.8 + ny});
        break;
    }
    const double lip = f.thinLips ? 0.9 : 0.0; // thin lips stand back from the nose-chin line
    pts.insert(pts.end(), {
                              {34.2, 54.6 + s * 0.5},            // under the nose
                              {32.9 + lip, 57.2 + s * 0.6},      // upper lip
                              {34.4, 59.5 + s * 0.7},            // mouth
                              {33.4 + lip, 61.2 + s * 0.75},     // lower lip
                              {35.0 - c * 0.2, 63.8 + s * 0.85}, // under the lip
                              {33.6 - c, 67.6 + s},              // chin
                              {36.8 - c * 0.5, 71.6 + fat + s},  // under the chin
                          });
    if (fat > 0.45)
        pts.push_back({40.0 - fat, 74.5 + fat * 2.5 + s * 0.7}); // double chin
    const double neck = 47.5 - fat * 2.5 - f.jaw * 1.2;
    pts.insert(pts.end(), {
                              {45.0 - fat, 74.5 + fat * 2.0 + s * 0.6},
                              {neck, 79 + s * 0.3},
                              {neck - 0.5, 92},
                              {71.0 + fat * 2, 92},
                              {69.0 + fat, 70},
                              {74.0, 59},
                              {78.5, 44},
                              {73.0, 22},
                          });
    Head h;
    h.skin = smooth(pts);
    h.drop = s;
    h.eye = {38.2 + brow * 0.3, 45.6};
    h.noseTip = {33.4 - L, 51.6 + ny};
    h.mouth = {34.4, 59.5 + s * 0.7};
    h.chin = {33.6 - c, 67.6 + s};
    h.jawAngle = {56.5 - f.jaw * 1.5, 63.5 + s * 0.6 + f.jaw * 2.5 + fat * 1.5};
    return h;
}

// --- clothes -------------------------------------------------------------

void drawClothes(Relief &r, const BustFeatures &f)
{
    const double fat = f.fullness;
    QPainterPath coat = smooth(
        {{4, 104}, {10, 93}, {24, 84.5}, {40, 81}, {52, 80}, {68, 77}, {80, 80 - fat}, {90, 86}, {96, 97}, {98, 104}});
    r.raise(coat, Material::Cloth, 1.3);
    // Coat seam and lapel give the shoulders some form.
    r.groove(smooth({{70, 79}, {68, 90}, {74, 104}}, false), 0.8, 200);

    switch (f.dress) {
    case Dress::Jabot: {
        // Turned-down coat collar behind the neck, white stock and lace at the throat.
        r.raise(smooth({{64, 71}, {78, 76}, {84, 84}, {76, 88}, {66, 82}}), Material::Cloth, 1.2);
        r.raise(smooth({{46, 76}, {58, 79}, {68, 78}, {68, 86}, {56, 87}, {46, 85}}), Material::Linen);
        QPainterPath lace = smooth({{45, 80}, {38.5, 85}, {37, 91}, {40, 97}, {46, 100}, {50, 92}, {49, 84}});
        r.raise(lace, Material::Linen);
        r.texture(lace, smooth({{44, 84}, {40.5, 89}, {42, 95}}, false) + smooth({{47, 85}, {45, 91}, {47, 97}}, false),
                  0.7, 200);
        break;
    }
    case Dress::Stock: {
        // High collar points up to the cheek, stock wound around the neck.
        r.raise(smooth({{46, 78}, {58, 81}, {68, 79}, {69, 89}, {57, 91}, {45.5, 89}}), Material::Black);
        r.raise(smooth({{47, 79}, {43, 72}, {45.5, 72.5}, {52, 77}, {51, 81}}), Material::Linen);
        r.raise(smooth({{42, 88}, {40, 94}, {46, 100}, {50, 92}}), Material::Linen);
        break;
    }
    case Dress::WingCollar: {
        r.raise(smooth({{46, 78}, {58, 80}, {68, 78.5}, {68.5, 86}, {57, 87.5}, {46, 86.5}}), Material::Linen);
        r.raise(smooth({{46.5, 84}, {41.5, 86.5}, {46, 88}}), Material::Linen);
        // Bow tie.
        QPainterPath bow = smooth({{45, 88}, {40, 85.5}, {40.5, 92}, {45, 90}, {49.5, 93}, {50, 86.5}});
        r.raise(bow, Material::Black);
        r.groove(smooth({{42, 96}, {45, 101}, {44, 104}}, false), 0.6, 160);
        break;
    }
    case Dress::HighCollar: {
        // A tall starched collar standing up to the jaw.
        QPainterPath collar = smooth({{43.5, 71}, {57, 74.5}, {68, 73}, {69, 87}, {58, 88.5}, {44, 87.5}});
        r.raise(collar, Material::Linen, 1.2);
        r.groove(smooth({{45, 73}, {44.5, 80}, {45.5, 87}}, false), 0.7, 220);
        QPainterPath tie = smooth({{45, 87}, {49.5, 87.5}, {48, 92}, {47, 104}, {42, 104}, {44.5, 92}});
        r.raise(tie, Material::Black);
        r.groove(smooth({{40, 84}, {36, 94}, {34, 104}}, false), 0.8, 200);
        break;
    }
    case Dress::SuitAndTie: {
        r.raise(smooth({{47, 79}, {58, 81}, {68, 79.5}, {69, 87}, {58, 88}, {47, 87}}), Material::Linen);
        r.raise(smooth({{47, 80}, {41.5, 90}, {49, 88}}), Material::Linen);
        QPainterPath tie = smooth({{45.5, 88}, {49.5, 88.5}, {48, 92}, {47, 104}, {42, 104}, {44.5, 92}});
        r.raise(tie, Material::Black);
        r.groove(smooth({{40, 84}, {36, 94}, {34, 104}}, false), 0.8, 200); // lapel
        break;
    }
    }
}

// The shirt collar seen round the side of the neck; drawn over the neck.
void drawCollarBand(Relief &r, const BustFeatures &f)
{
    double top = 0;
    switch (f.dress) {
    case Dress::Jabot:
    case Dress::Stock: return;
    case Dress::WingCollar: top = 80; break;
    case Dress::SuitAndTie: top = 80.5; break;
    case Dress::HighCollar: top = 73; break;
    }
    const double front = 47.5 - f.fullness * 2.5 - f.jaw * 1.2 - 1.0;
    const double back = 70.5 + f.fullness * 2;
    QPainterPath band =
        smooth({{front, top}, {58, top + 2.2}, {back, top + 0.5}, {back + 0.5, 88}, {58, 89}, {front - 0.5, 87.5}});
    r.raise(band, Material::Linen, 1.1);
    r.groove(smooth({{front + 2, top + 1.5}, {58, top + 3.6}, {back - 1, top + 2}}, false), 0.5, 140);
}

// --- hair ----------------------------------------------------------------

// Strands combed from the front edge of the hair back to the crown and nape.
// Strand s runs from front(s) over the skull to back(s); s = 0 is the top of
// the head, s = 1 the temple above the ear. Lengths and starts vary so the
// hair reads as hair rather than as a set of rings.
QPainterPath combedBack(QPointF frontTop, QPointF temple, double volume, bool wavy, double from = 0, double to = 1,
                        int count = 9)
{
    QPainterPath lines;
    const QPointF topMid(57, 9.5 - volume * 7), aboveEar(61, 39);
    const QPointF crown(78 + volume * 2, 22), nape(73, 62);
    for (int i = 0; i < count; ++i) {
        const double s = from + (to - from) * (i + 0.5 * jitter(i)) / count;
        const double late = 0.25 * std::abs(jitter(i + 7)); // some strands start behind the front
        const QPointF a = lerp(lerp(frontTop, temple, s), lerp(topMid, aboveEar, s), late);
        const QPointF m = lerp(topMid, aboveEar, s);
        const QPointF e = lerp(crown, nape, s) + QPointF(0, 4 * jitter(i + 3));
        const QPointF m1 = lerp(a, m, 0.55) + QPointF(0, -(1 - s) * 2.5);
        const Points through = {a, m1, m + QPointF(2, 0), lerp(m, e, 0.6)};
        if (wavy)
            lines.addPath(wavyLine(through, 1.1, i * 1.7));
        else
            lines.addPath(smooth(through, false));
    }
    return lines;
}

QPointF capFront(const BustFeatures &f) { return lerp({35, 25}, {52, 13.5}, f.hairline); }
QPointF capTemple(const BustFeatures &f) { return lerp({39, 30}, {54, 24}, f.hairline); }

QPainterPath hairCap(const BustFeatures &f, double backDrop)
{
    const double v = f.volume;
    const QPointF front = capFront(f);
    Points pts = {front};
    if (f.hair == Hair::Parted && v > 0.55) // a quiff standing over the forehead
        pts.push_back(front + QPointF(-1.5 - v * 2, -4 - v * 6));
    pts.insert(pts.end(), {front + QPointF(2.5 - f.hairline * 2, -3 - v * 4),
                           {55, 10.5 - v * 7},
                           {73 + v * 2.5, 17 - v * 3.5},
                           {81.5 + v * 2, 36},
                           {79 + v, 52 + backDrop * 0.3},
                           {72, 64 + backDrop},
                           {65, 58 + backDrop * 0.5},
                           {62, 42},
                           {52, 37},
                           capTemple(f)});
    return smooth(pts);
}

void drawHair(Relief &r, const BustFeatures &f, const Head &)
{
    const double v = f.volume;
    switch (f.hair) {
    case Hair::Wig: {
        // Queue tied with a ribbon hangs down the back.
        QPainterPath queue = smooth({{73, 58}, {80, 62}, {87, 80}, {86, 90}, {82, 80}, {74, 66}});
        r.raise(queue, Material::Hair);
        r.texture(queue, smooth({{76, 62}, {82, 70}, {85, 84}}, false), 0.6, 200);
        QPainterPath cap = hairCap(f, 0);
        r.raise(cap, Material::Hair, 1.2);
        r.texture(cap, combedBack(capFront(f), capTemple(f), v, f.wavy, 0, 0.8, 8), 0.55, 190);
        // Rolled curls above the ear.
        const int rolls = v > 0.7 ? 2 : 1;
        for (int i = 0; i < rolls; ++i) {
            const QPointF at(60.5 + i * 1.5, 36.5 + i * 7);
            r.raise(ellipse(at, 8.5, 3.6, -8), Material::Hair, 1.3);
            r.groove(ellipse(at, 4.5, 1.4, -8), 0.7, 230);
        }
        if (f.ribbon) {
            // A big black bow at the nape: the mark of Washington's portraits.
            r.raise(smooth({{77, 64}, {85, 77}, {90, 86}, {86, 87}, {80, 76}}), Material::Black);
            QPainterPath bow = smooth({{77, 63}, {84, 51}, {92, 53}, {90, 61}, {78, 64.5}})
                               + smooth({{77, 64}, {89, 66}, {91, 75}, {84, 76}, {76.5, 65}});
            r.raise(bow, Material::Black, 1.3);
            r.raise(ellipse({77, 64}, 2.6, 2.8), Material::Black, 1.3);
            r.groove(smooth({{80, 62}, {86, 57}}, false) + smooth({{80, 66}, {86, 70}}, false), 0.5, 180);
        }
        break;
    }
    case Hair::Powdered: {
        QPainterPath cap = hairCap(f, 3);
        r.raise(cap, Material::Hair);
        r.texture(cap, combedBack(capFront(f), capTemple(f), v, true, 0, 1, 8), 0.5, 200);
        QPainterPath side = ragged(ellipse({62, 44}, 6, 5.5, 20), 0.8, 7);
        r.raise(side, Material::Hair);
        break;
    }
    case Hair::BaldFringe: {
        // Light catches the bare dome.
        r.tint({47, 22}, 10, 7, true, 150);
        QPainterPath fringe = ragged(smooth({{55, 38},
                                             {64, 32},
                                             {75, 30 - v * 3},
                                             {81 + v * 3, 42},
                                             {78 + v * 2, 57},
                                             {71, 64},
                                             {65, 57},
                                             {61, 43}}),
                                     0.9, 9);
        r.raise(fringe, Material::Hair);
        QPainterPath lines;
        for (int i = 0; i < 7; ++i) {
            const double t = i / 6.0;
            lines.addPath(wavyLine({{58 + t * 14, 34 - t * 2}, {66 + t * 12, 44 + t * 2}, {68 + t * 6, 60}}, 0.8, i));
        }
        r.texture(fringe, lines, 0.5, 200);
        break;
    }
    case Hair::SweptUp: {
        QPainterPath shock = ragged(smooth({{34, 26},
                                            {32, 14},
                                            {37, 3 - v * 3},
                                            {50, 0 - v * 3},
                                            {66, 4},
                                            {78, 15},
                                            {83, 36},
                                            {80, 54},
                                            {72, 64},
                                            {65, 57},
                                            {62, 42},
                                            {52, 36},
                                            {40, 30}}),
                                    0.9, 14);
        r.raise(shock, Material::Hair, 1.3);
        // Brushed up off the forehead, then swept back over the crown.
        QPainterPath strands;
        for (int i = 0; i < 7; ++i) {
            const double t = i / 6.0;
            const QPointF a = lerp({35, 27}, {55, 36}, t);
            strands.addPath(
                smooth({a, a + QPointF(1.5, -10 + t * 3), {44 + t * 20, 2 - v * 2 + t * 10}, {80 - t * 4, 24 + t * 26}},
                       false));
        }
        r.texture(shock, strands, 0.6, 220);
        break;
    }
    case Hair::LongBack: {
        QPainterPath hair = smooth({capFront(f),
                                    lerp({38, 19}, {56, 11}, f.hairline) + QPointF(0, -v * 3),
                                    {58, 10 - v * 4},
                                    {75 + v * 2, 17},
                                    {83 + v * 3, 36},
                                    {83 + v * 3, 58},
                                    {79, 76},
                                    {70, 78},
                                    {66, 62},
                                    {61, 42},
                                    {52, 36},
                                    lerp({39, 30}, {55, 24}, f.hairline)});
        r.raise(hair, Material::Hair, 1.2);
        QPainterPath lines = combedBack(capFront(f), capTemple(f), v, f.wavy, 0, 1, 9);
        for (int i = 0; i < 4; ++i) // long locks falling to the collar
            lines.addPath(wavyLine({{66.0 + i * 4, 40.0 + i * 2}, {70 + i * 3.5, 58}, {70.0 + i * 3, 76}}, 0.8, i));
        r.texture(hair, lines, 0.5, 180);
        break;
    }
    case Hair::Curly: {
        Points pts;
        const QPointF c(58, 38);
        for (int i = 0; i <= 28; ++i) {
            const double a = (175 + i * 7.5) * M_PI / 180;
            const double bump = (i % 2) ? 0 : 2.2;
            const double rad = 25 + v * 4 + bump;
            pts.push_back(c + QPointF(std::cos(a) * rad * 0.98, std::sin(a) * rad));
        }
        pts.insert(pts.end(), {{70, 62}, {64, 56}, {61, 42}, {52, 36}, {38, 30}});
        QPainterPath hair = smooth(pts);
        r.raise(hair, Material::Hair, 1.2);
        QPainterPath curls;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) {
                const QPointF q(38 + x * 6.5 + (y % 2) * 3, 12 + y * 8);
                curls.moveTo(q + QPointF(2.5, 0));
                curls.arcTo(QRectF(q.x() - 2.5, q.y() - 2.5, 5, 5), 0, 250);
            }
        r.texture(hair, curls, 0.55, 220);
        break;
    }
    case Hair::Cropped: {
        QPainterPath cap = ragged(hairCap(f, -4), 0.6, 16);
        r.raise(cap, Material::Hair, 0.7);
        // Short bristles, all pointing back.
        QPainterPath bristle;
        for (int i = 0; i < 46; ++i) {
            const double a = (190 + i * 3.6) * M_PI / 180;
            const double rad = 15 + 9 * std::abs(jitter(i));
            const QPointF q(58 + std::cos(a) * rad, 40 + std::sin(a) * rad);
            bristle.moveTo(q);
            bristle.lineTo(q + QPointF(std::cos(a + 1.6) * 3.5, std::sin(a + 1.6) * 3.5));
        }
        r.texture(cap, bristle, 0.5, 190);
        break;
    }
    case Hair::Parted: {
        // A 20th-century cut is short at the back and sides: the nape shows.
        const bool shortBack = f.dress == Dress::SuitAndTie || f.dress == Dress::HighCollar;
        QPainterPath cap = hairCap(f, shortBack ? -8 : 0);
        if (f.wavy)
            cap = ragged(cap, 0.7, 12);
        r.raise(cap, Material::Hair, 1.0 + v * 0.4);
        // The parting on this side: a clear cut from the hairline to the crown.
        // Above it the hair is brushed up over the top, below it back to the nape.
        const QPointF front = capFront(f);
        const QPointF temple = capTemple(f);
        const QPointF partStart = lerp(front, temple, 0.3);
        const QPointF partEnd(62, 15 - v * 3);
        QPainterPath parting = smooth({partStart, lerp(partStart, partEnd, 0.5) + QPointF(0, -1.5), partEnd}, false);
        QPainterPath lines = combedBack(front, temple, v, f.wavy, 0.35, 1.0, 7);
        for (int i = 0; i < 5; ++i) {
            const double t = (i + 0.4) / 5.0;
            const QPointF a = parting.pointAtPercent(t * 0.9);
            lines.addPath(smooth({a, a + QPointF(3 + t * 3, -3.5 - v * 2), a + QPointF(8 + t * 6, -5 - v * 3)}, false));
        }
        r.texture(cap, lines, 0.5, 170);
        r.groove(parting, 0.7, 240);
        break;
    }
    }
}

// --- beards and whiskers ------------------------------------------------

void drawFacialHair(Relief &r, const BustFeatures &f, const Head &h)
{
    const double c = f.chin;
    const double s = h.drop;
    QPainterPath whisk;
    switch (f.whiskers) {
    case Whiskers::None: break;
    case Whiskers::Short: whisk = smooth({{52, 40}, {57, 41}, {57.5, 53}, {53, 54}}); break;
    case Whiskers::Long: whisk = smooth({{52, 40}, {57, 41}, {58, 62}, {52, 64}}); break;
    case Whiskers::MuttonChops:
        // Down the cheek and forward to join the moustache; the chin stays bare.
        whisk = smooth({{51, 38},
                        {58, 40},
                        {59, 56},
                        {56, 68 + s * 0.6},
                        {48, 72 + s * 0.7},
                        {42, 66 + s * 0.6},
                        {38.5, 60 + s * 0.6},
                        {42, 57.5 + s * 0.6},
                        {48, 50}});
        break;
    case Whiskers::Bushy:
        // Big fluffy side whiskers standing out from the cheek to below the jaw.
        whisk = smooth({{50, 36},
                        {58, 37},
                        {61, 50},
                        {60, 64},
                        {55, 75 + s * 0.6},
                        {46, 77 + s * 0.7},
                        {43, 70},
                        {44.5, 58},
                        {47, 46}});
        break;
    }
    if (!whisk.isEmpty()) {
        whisk = ragged(whisk, 1.0, 12);
        r.raise(whisk, Material::Hair, 1.2);
        QPainterPath lines;
        for (int i = 0; i < 7; ++i)
            lines.addPath(wavyLine({{47.0 + i * 1.8, 38}, {46.0 + i * 1.8, 56}, {42.0 + i * 2.2, 76}}, 0.9, i * 1.3));
        r.texture(whisk, lines, 0.5, 200);
    }

    QPainterPath beard;
    switch (f.beard) {
    case Beard::None: break;
    case Beard::ChinCurtain:
        // Along the jaw and round the chin; the upper lip stays shaven.
        beard = smooth({{56, 46},
                        {59, 58},
                        {55, 69 + s * 0.6},
                        {46, 77 + s * 0.8},
                        {37, 79 + s},
                        {30.5 - c, 74 + s},
                        {31.5 - c, 66 + s},
                        {34.6, 63.8 + s * 0.85},
                        {38, 66.5 + s},
                        {45, 67 + s * 0.8},
                        {51, 59},
                        {53.5, 48}});
        break;
    case Beard::Short:
    case Beard::Medium:
    case Beard::Long: {
        const double len = f.beard == Beard::Short ? 0 : f.beard == Beard::Medium ? 7 : 16;
        beard = smooth({{55, 42},
                        {58, 56},
                        {55, 68 + len * 0.3},
                        {46, 79 + len * 0.7},
                        {36, 81 + len},
                        {29.5 - c - len * 0.15, 76 + len * 0.6},
                        {29.5 - c, 66},
                        {33.5, 62.5},
                        {36.5, 59},
                        {41, 56},
                        {47, 52},
                        {52, 44}});
        break;
    }
    }
    if (!beard.isEmpty()) {
        beard = ragged(beard, 1.0, 16);
        r.raise(beard, Material::Hair, 1.3);
        QPainterPath lines;
        for (int i = 0; i < 9; ++i) {
            const double x = 34 + i * 2.6;
            lines.addPath(wavyLine({{x + 4, 56}, {x + 1, 70}, {x - 2.5, 92}}, 1.0, i * 2.1));
        }
        r.texture(beard, lines, 0.55, 210);
    }

    QPainterPath moustache;
    const double m = s * 0.55; // moustache follows the upper lip
    switch (f.moustache) {
    case Moustache::None: break;
    case Moustache::Small: moustache = smooth({{32.4, 55.4}, {36, 54.9}, {38.5, 56.6}, {37, 58.2}, {33, 58}}); break;
    case Moustache::Bushy:
        // Heavy, hanging over the upper lip.
        moustache = smooth({{31.0, 55.2}, {36, 53.6}, {41, 55.5}, {42, 60.8}, {38.5, 61.5}, {34, 60.8}, {30.6, 59.6}});
        break;
    case Moustache::Handlebar:
        moustache = smooth({{30.8, 55.0},
                            {36, 53.8},
                            {42, 55.2},
                            {47, 53.5},
                            {50, 50.5},
                            {49, 55.5},
                            {44, 59.5},
                            {38, 61.2},
                            {32.5, 60.5},
                            {30.4, 58.8}});
        break;
    }
    if (!moustache.isEmpty()) {
        moustache.translate(0, m);
        r.raise(moustache, Material::Hair, 1.3);
        QPainterPath lines;
        for (int i = 0; i < 5; ++i)
            lines.addPath(smooth({{32.5 + i * 2.2, 55 + m}, {33.5 + i * 2.4, 60 + m}}, false));
        r.texture(moustache, lines, 0.45, 200);
    }
}

void drawFace(Relief &r, const BustFeatures &f, const Head &h)
{
    const double s = h.drop;
    const bool bareCheek =
        f.beard == Beard::None && f.whiskers != Whiskers::Bushy && f.whiskers != Whiskers::MuttonChops;
    // Ear: large ears stand out from the head and hang lower.
    if (f.hair != Hair::LongBack || f.hairline > 0.6) {
        const double k = 1 + f.ears * 0.75;
        QTransform t;
        t.translate(60, 45 + f.ears * 1.5 + (f.hair == Hair::Wig ? 3.5 : 0)); // below a wig's rolls
        t.scale(k, k);
        t.translate(-60, -45);
        QPainterPath ear =
            t.map(smooth({{57, 44}, {60, 42}, {63.5, 45}, {63, 52}, {60, 57.5}, {57.5, 56}, {57.5, 50}}));
        r.raise(ear, Material::Skin, 0.8 + f.ears * 0.6);
        r.groove(t.map(smooth({{58.5, 45.5}, {61.5, 45}, {61.5, 51}, {59.5, 55}}, false)), 0.6 + f.ears * 0.3, 210);
    }
    // Cheekbone lit, the hollow under it in shadow for lean, older faces.
    if (bareCheek) {
        r.tint({44, 50}, 5, 3.5, true, 60);
        // A hollow under the cheekbone, cut as a soft line rather than a stain.
        const double hollow = std::clamp((f.age - 0.3) * 1.4 - f.fullness * 2, 0.0, 1.0);
        if (hollow > 0)
            r.groove(smooth({{53, 52}, {47, 57 + s * 0.4}, {43.5, 62 + s * 0.6}}, false), 0.5 + hollow * 0.5,
                     static_cast<int>(90 + 120 * hollow));
        if (f.fullness > 0.5) // jowls swelling over the jaw
            r.tint({42, 66 + s}, 6, 4.5, true, static_cast<int>(140 * f.fullness));
    }
    // Eye, lid and brow.
    const QPointF e = h.eye;
    r.groove(smooth({e + QPointF(-2.2, -0.4), e + QPointF(0, -1.2), e + QPointF(2.6, -0.4)}, false), 1.1);
    r.groove(smooth({e + QPointF(-2.0, 0.1), e + QPointF(0.6, 0.9), e + QPointF(2.4, 0.2)}, false), 0.6, 200);
    // Heavy brows are a raised ridge of hair over the eye, not just a line.
    if (f.brow > 0.55) {
        QPainterPath brow =
            ragged(smooth({{31.0 - f.brow, 40.8}, {37, 38.6 - f.brow}, {44, 40.2}, {38, 41.6}}), 0.35, 6);
        r.raise(brow, Material::Hair, 0.8);
    } else {
        r.groove(smooth({{32.2, 41.6 - f.brow * 0.4}, {37, 40.2 - f.brow * 0.8}, {43, 41.0}}, false),
                 0.6 + f.brow * 0.7);
    }
    // Nostril and mouth.
    const QPointF nt = h.noseTip;
    r.groove(smooth({nt + QPointF(2.2, 0.9), nt + QPointF(3.6, 1.8), nt + QPointF(3.4, 3.3)}, false), 0.7, 220);
    const QPointF mo = h.mouth;
    if (f.smile) {
        // A broad smile: mouth drawn back and up, cheeks pushed up, eyes creased.
        r.groove(smooth({mo, mo + QPointF(2.5, 0.6), mo + QPointF(5.5, -0.8)}, false), 0.9, 240);
        r.groove(smooth({nt + QPointF(4.5, 0.5), mo + QPointF(4.5, -2.5), mo + QPointF(6.5, 1.5)}, false), 0.8, 230);
        r.tint({42, 53.5}, 4.5, 3.5, true, 150);
        r.groove(smooth({e + QPointF(3, 0.5), e + QPointF(5, 0)}, false)
                     + smooth({e + QPointF(3, 1.5), e + QPointF(5, 2.5)}, false),
                 0.5, 170);
    } else if (f.moustache == Moustache::None) {
        r.groove(smooth({mo, mo + QPointF(2.1, 0.4), mo + QPointF(3.6, -0.1)}, false), f.thinLips ? 0.9 : 0.7, 230);
    }
    // Jaw line, sharper for a square jaw.
    if (bareCheek)
        r.groove(smooth({{58, 58}, h.jawAngle, lerp(h.jawAngle, h.chin + QPointF(4, 2), 0.6)}, false),
                 0.5 + f.jaw * 0.4, static_cast<int>(90 + 110 * f.jaw));
    if (f.age > 0.35 && f.moustache == Moustache::None && f.beard == Beard::None && !f.smile)
        r.groove(smooth({nt + QPointF(3.4, 3.4), mo + QPointF(4.2, -1.0), mo + QPointF(4.0, 2.5)}, false), 0.6,
                 static_cast<int>(100 + 120 * f.age));
    if (f.age > 0.55) {
        r.groove(smooth({e + QPointF(-0.2, 2.9), e + QPointF(2.3, 3.9), e + QPointF(4.3, 2.9)}, false), 0.5, 150);
        r.groove(smooth({{34.5, 31}, {38, 30}, {41, 31}}, false), 0.5, 130);
        r.groove(smooth({{34.2, 34.5}, {37.5, 33.6}, {40, 34.5}}, false), 0.45, 100);
    }
    if (f.fullness > 0.6)
        r.groove(smooth({{38, 73.5 + s}, {43, 76 + s * 0.8}, {47, 75 + s * 0.6}}, false), 0.6, 160);

    // Spectacles.
    const QPointF lens = e + QPointF(-1.2, 0.2);
    switch (f.glasses) {
    case Glasses::None: break;
    case Glasses::PinceNez: {
        // Clipped on the nose, a cord hanging down to the coat.
        QPainterPath rim = ellipse(lens, 2.7, 3.3, 8);
        r.raise(rim, Material::Linen, 0.5);
        r.groove(rim, 1.0);
        r.groove(smooth({lens + QPointF(-2.4, -0.6), lens + QPointF(-4.2, 0.4)}, false), 0.8);
        r.groove(smooth({lens + QPointF(1.2, 3.2), {43, 60}, {47, 72}, {49, 84}}, false), 0.55, 230);
        break;
    }
    case Glasses::Round: {
        // Round dark rims and a bow running back to the ear.
        QPainterPath rim = ellipse(lens + QPointF(0.3, 0), 3.2, 3.4, 0);
        r.raise(rim, Material::Linen, 0.5);
        r.groove(rim, 1.2);
        r.groove(smooth({lens + QPointF(3.4, -0.8), {50, 44.5}, {59, 46}}, false), 1.0);
        break;
    }
    case Glasses::Rimless: {
        // Only the glint of the lens and a thin bow.
        QPainterPath glass = ellipse(lens, 2.6, 3.0, 8);
        r.raise(glass, Material::Linen, 0.3);
        r.groove(glass, 0.5, 140);
        r.groove(smooth({lens + QPointF(2.6, -1), {50, 44.5}, {59, 45.5}}, false), 0.6, 220);
        break;
    }
    }
}

} // namespace

void drawBust(QPainter &painter, const BustFeatures &f, const QRectF &box, BustStyle style, double devicePixelsPerUnit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 100.0, box.height() / 100.0);
    painter.setPen(Qt::NoPen);

    Relief relief(painter, style, devicePixelsPerUnit, f.shade);
    const Head head = makeHead(f);

    // Back to front: long hair and queue behind the collar, then clothes,
    // head, hair, beard and the features cut into the face.
    if (f.hair == Hair::LongBack && f.volume > 0.55) {
        QPainterPath fall = smooth({{66, 60}, {84, 56}, {86, 80}, {78, 86}, {68, 80}});
        relief.raise(fall, Material::Hair);
    }
    drawClothes(relief, f);
    // A raised chin turns the whole head about the neck.
    painter.save();
    painter.translate(54, 80);
    painter.rotate(f.tilt);
    // A heavy man's head is drawn a little larger: it reads as a big round face.
    const double big = 1 + std::max(0.0, f.fullness - 0.5) * 0.12;
    painter.scale(big, big);
    painter.translate(-54, -80);
    relief.raise(head.skin, Material::Skin, 1.3);
    drawCollarBand(relief, f);
    drawHair(relief, f, head);
    drawFacialHair(relief, f, head);
    drawFace(relief, f, head);
    painter.restore();
    painter.restore();
}

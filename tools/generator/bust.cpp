#include "bust.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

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

private:
    std::pair<QColor, QColor> tones(Material m) const
    {
        if (style_ == BustStyle::Gold) {
            switch (m) {
            case Material::Skin: return {QColor(0xfb, 0xe2, 0x7e), QColor(0xc8, 0x98, 0x30)};
            case Material::Hair:
                // Dark hair is struck rougher and reads darker than white hair.
                switch (shade_) {
                case Shade::Dark: return {QColor(0xd8, 0xaa, 0x40), QColor(0x9a, 0x6e, 0x1a)};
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

// --- the head ------------------------------------------------------------

struct Head
{
    QPainterPath skin; // head and neck
    QPointF brow, eye, noseTip, mouth, chin, ear;
};

Head makeHead(const BustFeatures &f)
{
    const double L = f.noseLength;
    const double c = f.chin;
    const double fat = f.fullness;
    Points pts = {{55, 13}, {41, 17}, {34.5, 25}, {32.5, 33}, {31.5, 40}, {33.6, 43.6}};
    switch (f.nose) {
    case Nose::Straight:
        pts.push_back({33.6 - L * 0.55, 47.5});
        pts.push_back({33.4 - L, 51.6});
        break;
    case Nose::Aquiline:
        pts.push_back({33.4 - L * 0.7, 46.2});
        pts.push_back({33.4 - L, 51.8});
        break;
    case Nose::Upturned:
        pts.push_back({33.6 - L * 0.45, 47.8});
        pts.push_back({33.4 - L, 50.6});
        break;
    case Nose::Large:
        pts.push_back({33.4 - L * 0.6, 47.0});
        pts.push_back({33.6 - L, 51.2});
        pts.push_back({33.2 - L * 0.85, 53.6});
        break;
    }
    pts.insert(pts.end(), {
                              {34.2, 54.6}, // under the nose
                              {32.9, 57.2}, // upper lip
                              {34.4, 59.5}, // mouth
                              {33.4, 61.4}, // lower lip
                              {35.0, 63.8},
                              {33.6 - c, 67.6},             // chin
                              {36.8 - c * 0.5, 71.6 + fat}, // under the chin
                          });
    if (fat > 0.45)
        pts.push_back({40.0 - fat, 74.5 + fat * 2.5}); // double chin
    pts.insert(pts.end(), {
                              {45.0 - fat, 74.5 + fat * 2.0},
                              {47.5 - fat * 2, 79},
                              {47.0 - fat * 2, 92},
                              {71.0 + fat * 2, 92},
                              {69.0 + fat, 70},
                              {74.0, 59},
                              {78.5, 44},
                              {73.0, 22},
                          });
    Head h;
    h.skin = smooth(pts);
    h.brow = {33, 40.5};
    h.eye = {38.2, 45.6};
    h.noseTip = {33.4 - L, 51.6};
    h.mouth = {34.4, 59.5};
    h.chin = {33.6 - c, 67.6};
    h.ear = {59.5, 50};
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

// --- hair ----------------------------------------------------------------

// Combed lines following the skull, centred behind the ear.
QPainterPath combLines(double volume, double from, double to, double step = 3.0)
{
    QPainterPath lines;
    const QPointF c(58, 44);
    int n = 0;
    for (double rad = 21; rad < 34 + volume * 10; rad += step, ++n) {
        // Strands wave a little and do not all start and end together, so
        // the hair does not look like a set of rings.
        const double start = from + (n % 3) * 9, end = to - (n % 2) * 14;
        Points pts;
        for (double a = start; a <= end; a += 10) {
            const double r = rad + 0.9 * std::sin(a * M_PI / 45 + n);
            pts.push_back(c + QPointF(std::cos(a * M_PI / 180) * r * 1.05, std::sin(a * M_PI / 180) * r));
        }
        if (pts.size() > 1)
            lines.addPath(smooth(pts, false));
    }
    return lines;
}

QPainterPath hairCap(const BustFeatures &f, double backDrop)
{
    const double v = f.volume;
    const QPointF front = lerp({35, 25}, {52, 13.5}, f.hairline);
    Points pts = {front};
    if (f.hair == Hair::Parted && v > 0.55) // a quiff standing over the forehead
        pts.push_back(front + QPointF(-1.5, -4 - v * 3));
    pts.insert(pts.end(), {front + QPointF(2.5 - f.hairline * 2, -3 - v * 4),
                           {55, 9.5 - v * 4.5},
                           {73 + v * 2, 17 - v * 2},
                           {81.5 + v * 2, 36},
                           {79 + v, 52 + backDrop * 0.3},
                           {72, 64 + backDrop},
                           {65, 58 + backDrop * 0.5},
                           {62, 42},
                           {52, 37},
                           lerp({39, 30}, {54, 24}, f.hairline)});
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
        r.texture(cap, combLines(v, 185, 330, 2.6), 0.55, 170);
        // Rolled curls above the ear.
        const int rolls = v > 0.7 ? 2 : 1;
        for (int i = 0; i < rolls; ++i) {
            QPainterPath roll = ellipse({60.5 + i * 1.5, 40.5 + i * 7.5}, 8.5, 3.6, -8);
            r.raise(roll, Material::Hair, 1.2);
            r.groove(ellipse({60.5 + i * 1.5, 40.5 + i * 7.5}, 4.5, 1.4, -8), 0.6, 220);
        }
        if (f.ribbon) {
            // A big black bow at the nape: the mark of Washington's portraits.
            r.raise(smooth({{77, 64}, {85, 77}, {90, 86}, {86, 87}, {80, 76}}), Material::Black);
            QPainterPath bow = smooth({{77, 63}, {84, 52}, {91, 54}, {89, 61}, {78, 64.5}})
                               + smooth({{77, 64}, {88, 67}, {90, 74}, {84, 75}, {76.5, 65}});
            r.raise(bow, Material::Black, 1.3);
            r.raise(ellipse({77, 64}, 2.6, 2.8), Material::Black, 1.3);
            r.groove(smooth({{80, 62}, {86, 57}}, false) + smooth({{80, 66}, {86, 70}}, false), 0.5, 180);
        }
        break;
    }
    case Hair::Powdered: {
        QPainterPath cap = hairCap(f, 3);
        r.raise(cap, Material::Hair);
        r.texture(cap, combLines(v, 190, 340, 2.4), 0.5, 200);
        QPainterPath side = ellipse({62, 44}, 6, 5, 20);
        r.raise(side, Material::Hair);
        r.texture(side, combLines(0, 180, 300, 2.0), 0.5, 180);
        break;
    }
    case Hair::BaldFringe: {
        QPainterPath fringe = smooth(
            {{55, 38}, {64, 32}, {75, 30 - v * 3}, {81 + v * 3, 42}, {78 + v * 2, 57}, {71, 64}, {65, 57}, {61, 43}});
        r.raise(fringe, Material::Hair);
        r.texture(fringe, combLines(v, 200, 420, 2.2), 0.5, 200);
        break;
    }
    case Hair::SweptUp: {
        QPainterPath shock = smooth({{34, 26},
                                     {33, 14},
                                     {38, 3 - v * 3},
                                     {50, 1 - v * 3},
                                     {66, 5},
                                     {78, 16},
                                     {83, 36},
                                     {80, 54},
                                     {72, 64},
                                     {65, 57},
                                     {62, 42},
                                     {52, 36},
                                     {40, 30}});
        r.raise(shock, Material::Hair, 1.2);
        QPainterPath strands;
        for (int i = 0; i < 9; ++i) {
            const double x = 36 + i * 4.5;
            strands.addPath(smooth({{x, 30 - i * 0.5}, {x + 1, 14}, {x + 5, 3 + i * 0.4}}, false));
        }
        r.texture(shock, strands, 0.6, 220);
        r.texture(shock, combLines(0, 300, 400, 2.6), 0.5, 180);
        break;
    }
    case Hair::LongBack: {
        QPainterPath hair = smooth({lerp({35, 25}, {52, 13}, f.hairline),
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
        r.texture(hair, combLines(v, 190, 400, 2.6), 0.5, 170);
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
    case Hair::Parted:
    case Hair::Cropped: {
        const bool cropped = f.hair == Hair::Cropped;
        QPainterPath cap = hairCap(f, cropped ? -4 : 0);
        r.raise(cap, Material::Hair, cropped ? 0.7 : 1.0);
        if (cropped) {
            QPainterPath bristle;
            for (int i = 0; i < 40; ++i) {
                const double a = (190 + i * 4.0) * M_PI / 180;
                const QPointF q(58 + std::cos(a) * 22, 40 + std::sin(a) * 22);
                bristle.moveTo(q);
                bristle.lineTo(q + QPointF(std::cos(a) * 5, std::sin(a) * 5));
            }
            r.texture(cap, bristle, 0.45, 180);
        } else {
            // Side parting, and hair combed back from it.
            const QPointF front = lerp({37, 22}, {52, 14}, f.hairline);
            r.groove(smooth({front + QPointF(3, -1), {52, 15 - f.volume * 3}, {64, 14}}, false), 0.6, 230);
            r.texture(cap, combLines(v, 200, 330, 2.5), 0.5, 160);
        }
        break;
    }
    }
}

// --- beards and whiskers ------------------------------------------------

void drawFacialHair(Relief &r, const BustFeatures &f, const Head &h)
{
    const double c = f.chin;
    QPainterPath whisk;
    switch (f.whiskers) {
    case Whiskers::None: break;
    case Whiskers::Short: whisk = smooth({{52, 40}, {57, 41}, {57.5, 53}, {53, 54}}); break;
    case Whiskers::Long: whisk = smooth({{52, 40}, {57, 41}, {58, 62}, {52, 64}}); break;
    case Whiskers::MuttonChops:
        whisk = smooth({{51, 38}, {58, 40}, {59, 56}, {57, 66}, {50, 73}, {43, 71}, {42, 64}, {46, 56}, {49, 46}});
        break;
    }
    if (!whisk.isEmpty()) {
        r.raise(whisk, Material::Hair);
        QPainterPath lines;
        for (int i = 0; i < 6; ++i)
            lines.addPath(smooth({{49.0 + i * 1.6, 40}, {48.0 + i * 1.6, 56}, {44.0 + i * 2, 72}}, false));
        r.texture(whisk, lines, 0.5, 200);
    }

    QPainterPath beard;
    switch (f.beard) {
    case Beard::None: break;
    case Beard::ChinCurtain:
        // Along the jaw and round the chin; the upper lip stays shaven.
        beard = smooth({{56, 46},
                        {59, 58},
                        {54, 69},
                        {46, 77},
                        {37, 78},
                        {31 - c, 73.5},
                        {31.5 - c, 66},
                        {34.6, 64.2},
                        {37.5, 67},
                        {45, 68},
                        {51, 60},
                        {53, 48}});
        break;
    case Beard::Short:
    case Beard::Medium:
    case Beard::Long: {
        const double len = f.beard == Beard::Short ? 0 : f.beard == Beard::Medium ? 7 : 15;
        beard = smooth({{55, 42},
                        {58, 56},
                        {55, 68 + len * 0.3},
                        {46, 79 + len * 0.7},
                        {37, 81 + len},
                        {30 - c, 76 + len * 0.6},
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
        r.raise(beard, Material::Hair, 1.2);
        QPainterPath lines;
        for (int i = 0; i < 9; ++i) {
            const double x = 34 + i * 2.6;
            lines.addPath(smooth({{x + 4, 56}, {x + 1, 68}, {x - 2, 86}}, false));
        }
        r.texture(beard, lines, 0.55, 210);
    }

    QPainterPath moustache;
    switch (f.moustache) {
    case Moustache::None: break;
    case Moustache::Small: moustache = smooth({{32.4, 55.4}, {36, 54.9}, {38.5, 56.6}, {37, 58.2}, {33, 58}}); break;
    case Moustache::Bushy:
        moustache = smooth({{31.4, 55.4}, {36, 54.2}, {40.5, 56.5}, {40, 60.5}, {35, 60.2}, {31.2, 59.2}});
        break;
    case Moustache::Handlebar:
        moustache =
            smooth({{31.2, 55.2}, {36, 54.2}, {42, 55.5}, {46.5, 53}, {45.5, 57}, {39, 60.2}, {33, 60}, {30.8, 58.6}});
        break;
    }
    if (!moustache.isEmpty()) {
        r.raise(moustache, Material::Hair, 1.2);
        r.texture(moustache,
                  smooth({{33, 55.5}, {34, 59.5}}, false) + smooth({{36, 55}, {37, 59.5}}, false)
                      + smooth({{39, 56}, {40, 59}}, false),
                  0.45, 200);
    }
    (void)h;
}

void drawFace(Relief &r, const BustFeatures &f, const Head &h)
{
    // Ear.
    if (f.hair != Hair::LongBack || f.hairline > 0.6) {
        QPainterPath ear = smooth({{57, 44}, {60, 42}, {63.5, 45}, {63, 52}, {60, 57.5}, {57.5, 56}, {57.5, 50}});
        r.raise(ear, Material::Skin, 0.8);
        r.groove(smooth({{58.5, 45.5}, {61.5, 45}, {61.5, 51}, {59.5, 55}}, false), 0.6, 200);
    }
    // Eye, lid and brow.
    const QPointF e = h.eye;
    r.groove(smooth({e + QPointF(-2.2, -0.4), e + QPointF(0, -1.2), e + QPointF(2.6, -0.4)}, false), 1.1);
    r.groove(smooth({e + QPointF(-2.0, 0.1), e + QPointF(0.6, 0.9), e + QPointF(2.4, 0.2)}, false), 0.6, 200);
    QPainterPath brow = smooth({{32.2, 41.6 - f.brow * 0.4}, {37, 40.2 - f.brow * 0.8}, {43, 41.0}}, false);
    r.groove(brow, 0.6 + f.brow * 0.7);
    // Nostril and mouth.
    const QPointF nt = h.noseTip;
    r.groove(smooth({nt + QPointF(2.2, 0.9), nt + QPointF(3.6, 1.8), nt + QPointF(3.4, 3.3)}, false), 0.7, 220);
    if (f.moustache == Moustache::None)
        r.groove(smooth({{34.4, 59.5}, {36.5, 59.9}, {38, 59.4}}, false), 0.7, 230);
    // Cheek and jaw, deeper with age.
    r.groove(smooth({{56, 58}, {50, 67}, {42, 71}}, false), 0.6, 120);
    if (f.age > 0.35 && f.moustache == Moustache::None && f.beard == Beard::None)
        r.groove(smooth({{36.8, 55}, {38.6, 58.5}, {38.4, 62}}, false), 0.6, static_cast<int>(100 + 120 * f.age));
    if (f.age > 0.55) {
        r.groove(smooth({{38, 48.5}, {40.5, 49.5}, {42.5, 48.5}}, false), 0.5, 150);
        r.groove(smooth({{34.5, 31}, {38, 30}, {41, 31}}, false), 0.5, 130);
    }
    if (f.fullness > 0.6)
        r.groove(smooth({{38, 73.5}, {43, 76}, {47, 75}}, false), 0.6, 160);

    // Spectacles.
    if (f.glasses != Glasses::None) {
        const QPointF lens = e + QPointF(-1.2, 0.2);
        QPainterPath rim = ellipse(lens, 2.6, 3.4, 8);
        r.raise(rim, Material::Linen, 0.4);
        r.groove(rim, 0.8);
        if (f.glasses == Glasses::Round)
            r.groove(smooth({lens + QPointF(2.6, -1), {50, 44.5}, {58, 45.5}}, false), 0.8);
        else
            r.groove(smooth({lens + QPointF(1.5, 3.0), {44, 62}, {48, 74}, {49, 82}}, false), 0.5, 220);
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
    relief.raise(head.skin, Material::Skin, 1.3);
    drawHair(relief, f, head);
    drawFacialHair(relief, f, head);
    drawFace(relief, f, head);
    painter.restore();
}

#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <vector>

class QSvgRenderer;

// One person's drawing (portraits/*.svg): a 200 x 240 tonal drawing in greys,
// built from named layer groups, back to front. Coins and banknotes are both
// made from it.
class Portrait
{
public:
    static constexpr double Width = 200;
    static constexpr double Height = 240;

    // The layer groups every drawing needs (hair-back, beard and glasses
    // are there only when the person has them).
    static const QStringList &requiredLayerIds();

    explicit Portrait(const QString &svgFile); // throws when the file is not a usable SVG
    ~Portrait();
    Portrait(const Portrait &) = delete;
    Portrait &operator=(const Portrait &) = delete;

    const QString &file() const { return file_; }
    bool hasLayer(const QString &id) const;

    // The drawing, or one layer of it, painted into a transparent image of
    // the given size; toPixels maps drawing units to the image's pixels.
    QImage render(const QTransform &toPixels, QSize size) const;
    QImage renderLayer(const QString &id, const QTransform &toPixels, QSize size) const;

private:
    QString file_;
    std::unique_ptr<QSvgRenderer> svg_;
};

// The drawing of a row ("row07-...svg") or of a note's face that is not a
// president ("note3-...svg") in the given directory; empty when there is none.
QString portraitFileForRow(const QString &directory, int row);
QString portraitFileForNote(const QString &directory, int note);

// A drawing sampled on a pixel grid for turning into metal or lines:
// tone 0 black .. 1 white (where the drawing covers the pixel), coverage
// 0..1, and a smooth height 0..1 that rises layer by layer, back to front.
struct PortraitMaps
{
    int width = 0;
    int height = 0;
    std::vector<float> tone;
    std::vector<float> coverage;
    std::vector<float> relief;

    float at(const std::vector<float> &map, int x, int y) const
    {
        return map[static_cast<size_t>(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))];
    }
};

// softness is the blur radius, in pixels, that rounds each layer's edges
// into a slope.
PortraitMaps samplePortrait(const Portrait &portrait, const QTransform &toPixels, QSize size, double softness);

// Blurs a map in place with three box passes (close to a Gaussian of the
// given radius); edges repeat their last pixel.
void blurMap(std::vector<float> &map, int width, int height, double radius);

#include "portrait.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <stdexcept>

namespace {

// How high each layer stands above the field, as a share of the highest
// relief. The head and the hair stand proud of the coat, as on a struck bust;
// hair and beards are flatter masses, not domes, so whiskers do not swell into
// balls; features and glasses only add a little to the head they sit on.
struct LayerHeight
{
    const char *id;
    float base; // height of the layer's flat part
    float dome; // extra height towards the middle of the layer's shapes
    bool onTop; // adds to what is below instead of replacing it
};

constexpr LayerHeight layerHeights[] = {
    {"hair-back", 0.30f, 0.15f, false}, {"neck", 0.45f, 0.15f, false}, {"coat", 0.30f, 0.20f, false},
    {"collar", 0.45f, 0.15f, false},    {"head", 0.60f, 0.30f, false}, {"features", 0.03f, 0.04f, true},
    {"beard", 0.66f, 0.12f, false},     {"hair", 0.70f, 0.12f, false}, {"glasses", 0.05f, 0.00f, true},
};

QString findByPrefix(const QString &directory, const QString &prefix)
{
    const QStringList found = QDir(directory).entryList({prefix + "-*.svg"}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : QDir(directory).filePath(found.first());
}

std::vector<float> alphaOf(const QImage &image)
{
    std::vector<float> alpha(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            alpha[static_cast<size_t>(y * image.width() + x)] = static_cast<float>(qAlpha(line[x])) / 255.0f;
    }
    return alpha;
}

void boxBlurLine(const float *in, float *out, int n, int stride, int r)
{
    double sum = 0;
    auto value = [&](int i) { return static_cast<double>(in[std::clamp(i, 0, n - 1) * stride]); };
    for (int i = -r; i <= r; ++i)
        sum += value(i);
    for (int i = 0; i < n; ++i) {
        out[i * stride] = static_cast<float>(sum / (2 * r + 1));
        sum += value(i + r + 1) - value(i - r);
    }
}

} // namespace

const QStringList &Portrait::requiredLayerIds()
{
    static const QStringList ids = {"neck", "coat", "collar", "head", "features", "hair"};
    return ids;
}

Portrait::Portrait(const QString &svgFile) : file_(svgFile), svg_(std::make_unique<QSvgRenderer>(svgFile))
{
    if (!svg_->isValid())
        throw std::runtime_error("cannot read the drawing " + svgFile.toStdString());
}

Portrait::~Portrait() = default;

bool Portrait::hasLayer(const QString &id) const { return svg_->elementExists(id); }

QImage Portrait::render(const QTransform &toPixels, QSize size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toPixels);
    svg_->render(&p, QRectF(0, 0, Width, Height));
    return image;
}

QImage Portrait::renderLayer(const QString &id, const QTransform &toPixels, QSize size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF bounds = hasLayer(id) ? svg_->boundsOnElement(id) : QRectF();
    if (bounds.isEmpty())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A layer is drawn where it sits in the whole drawing: its bounds in
    // drawing units, mapped by the parents' transform.
    p.setTransform(svg_->transformForElement(id) * toPixels);
    svg_->render(&p, id, bounds);
    return image;
}

QString portraitFileForRow(const QString &directory, int row)
{
    return findByPrefix(directory, QStringLiteral("row%1").arg(row, 2, 10, QLatin1Char('0')));
}

QString portraitFileForNote(const QString &directory, int note)
{
    return findByPrefix(directory, QStringLiteral("note%1").arg(note));
}

void blurMap(std::vector<float> &map, int width, int height, double radius)
{
    // Three box passes of this half-width give about the Gaussian's spread.
    const int r = static_cast<int>(std::lround(radius * 0.8));
    if (r < 1)
        return;
    std::vector<float> tmp(map.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            boxBlurLine(map.data() + y * width, tmp.data() + y * width, width, 1, r);
        for (int x = 0; x < width; ++x)
            boxBlurLine(tmp.data() + x, map.data() + x, height, width, r);
    }
}

PortraitMaps samplePortrait(const Portrait &portrait, const QTransform &toPixels, QSize size, double softness)
{
    PortraitMaps maps;
    maps.width = size.width();
    maps.height = size.height();
    const size_t n = static_cast<size_t>(maps.width) * static_cast<size_t>(maps.height);
    maps.tone.assign(n, 1.0f);
    maps.relief.assign(n, 0.0f);

    const QImage whole = portrait.render(toPixels, size);
    maps.coverage = alphaOf(whole);
    for (int y = 0; y < maps.height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(whole.constScanLine(y));
        for (int x = 0; x < maps.width; ++x) {
            const int a = qAlpha(line[x]);
            if (a > 0)
                maps.tone[static_cast<size_t>(y * maps.width + x)] =
                    static_cast<float>(qGray(qUnpremultiply(line[x]))) / 255.0f;
        }
    }

    for (const LayerHeight &layer : layerHeights) {
        const QString id = QString::fromLatin1(layer.id);
        if (!portrait.hasLayer(id))
            continue;
        const std::vector<float> alpha = alphaOf(portrait.renderLayer(id, toPixels, size));
        std::vector<float> dome = alpha;
        blurMap(dome, maps.width, maps.height, softness * 2);
        std::vector<float> soft = alpha;
        blurMap(soft, maps.width, maps.height, softness * 0.5);
        for (size_t i = 0; i < n; ++i) {
            const float top = layer.base + layer.dome * dome[i];
            if (layer.onTop)
                maps.relief[i] += soft[i] * top;
            else
                maps.relief[i] = maps.relief[i] * (1 - soft[i]) + soft[i] * top;
        }
    }
    return maps;
}

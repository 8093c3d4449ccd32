/*
 * Turns finished pictures into file bytes: a palette GIF for coins, a JPEG for banknotes, an 8-bit
 * ICO for the icon, and a helper that writes bytes to disk. Both palette formats collect their
 * kept pixels in scan order and pass them to quantize. They then walk the image again in the same
 * order, taking one index per kept pixel from Palette::indices, so both walks must use the same
 * keep test or every later index shifts. The GIF is built in memory through giflib's output
 * callback, which appends to a QByteArray.
 */
#include "encoders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>

#include <gif_lib.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

// Result of quantize: indices lines up one for one with the pixel list handed in, so callers must
// use it in that same order. colours always has 256 entries, value-initialised, so entries the
// quantizer does not set stay zero.
struct Palette
{
    std::vector<uint8_t> indices; // one per opaque pixel, in scan order
    std::array<GifColorType, 256> colours{};
};

// Median cut over the given pixels; giflib wants separate channel planes.
Palette quantize(const std::vector<QRgb> &pixels, int colourCount)
{
    // The pixels are handed to giflib as a single row n pixels wide and one high; the colour count
    // is passed by pointer, so colourCount is an upper bound.
    const auto n = static_cast<unsigned>(pixels.size());
    std::vector<GifByteType> r(n), g(n), b(n);
    for (unsigned i = 0; i < n; ++i) {
        r[i] = static_cast<GifByteType>(qRed(pixels[i]));
        g[i] = static_cast<GifByteType>(qGreen(pixels[i]));
        b[i] = static_cast<GifByteType>(qBlue(pixels[i]));
    }
    Palette pal;
    pal.indices.resize(n);
    int size = colourCount;
    if (GifQuantizeBuffer(n, 1, &size, r.data(), g.data(), b.data(), pal.indices.data(), pal.colours.data()) != GIF_OK)
        throw std::runtime_error("GifQuantizeBuffer failed");
    return pal;
}

// Composites a premultiplied pixel over white: each channel is c + 255 · (1 − a/255), which is c +
// 255 − a. For example, a = 128 with premultiplied red 110 gives 110 + 127 = 237; a premultiplied
// channel never exceeds a, so the result stays within 255.
QRgb overWhite(QRgb premultiplied)
{
    const int a = qAlpha(premultiplied);
    return qRgb(qRed(premultiplied) + 255 - a, qGreen(premultiplied) + 255 - a, qBlue(premultiplied) + 255 - a);
}

// giflib write callback: the QByteArray given to EGifOpen comes back as UserData, and returning
// the full length reports every byte as written.
int appendToByteArray(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// Turns a giflib status into an exception named after the step, which main catches and reports
// with exit code 1.
void check(int result, const char *what)
{
    if (result != GIF_OK)
        throw std::runtime_error(what);
}

} // namespace

QByteArray encodeCoinGif(const QImage &coinImage, QSize canvas)
{
    const QImage coin = coinImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = coin.width(), h = coin.height();
    // Index 255 is reserved for transparency; the quantizer is asked for at most 96 colours, so
    // its own entries never reach it.
    constexpr int transparent = 255;

    // Any pixel with some coverage is kept and flattened onto white; only fully clear pixels
    // become the transparent index.
    std::vector<QRgb> opaque;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(coin.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) > 0)
                opaque.push_back(overWhite(line[x]));
    }
    // 96 colours look the same as 255 on a gold coin but leave longer runs
    // for LZW, which keeps each file near 4 KB; the rest of the 256-entry
    // table is padding.
    Palette pal = quantize(opaque, 96);
    // The transparent entry is given white, the same colour the edge pixels were blended onto.
    pal.colours[transparent] = {255, 255, 255};

    // Every pixel starts as transparent; kept pixels are then filled with the same alpha test as
    // the first walk, which keeps next in step with indices.
    std::vector<GifByteType> frame(static_cast<size_t>(w) * static_cast<size_t>(h), transparent);
    size_t next = 0;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(coin.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) > 0)
                frame[static_cast<size_t>(y * w + x)] = pal.indices[next++];
    }

    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, appendToByteArray, &error);
    if (!gif)
        throw std::runtime_error("EGifOpen failed");
    // Passing true marks the file as GIF89a, the version that has the graphics control extension
    // carrying the transparent index.
    EGifSetGifVersion(gif, true);
    ColorMapObject *map = GifMakeMapObject(256, pal.colours.data());
    // The logical screen is the full canvas, while the image below is only w by h at the origin,
    // so a coin from a smaller frame sits at the top left and the rest of the screen stays empty.
    // The background colour is the transparent index.
    check(EGifPutScreenDesc(gif, canvas.width(), canvas.height(), 8, transparent, map), "screen");
    // No delay, with transparent colour 255.
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, transparent};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext), "control block");
    check(EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr), "image");
    for (int y = 0; y < h; ++y)
        check(EGifPutLine(gif, frame.data() + y * w, w), "line");
    check(EGifCloseFile(gif, &error), "close");
    GifFreeMapObject(map);
    return out;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi (3780 × 0.0254 ≈ 96.0); setting it keeps the JPEG header the
    // same whatever the machine reports.
    rgb.setDotsPerMeterX(3780); // 96 dpi, whatever the screen says
    rgb.setDotsPerMeterY(3780);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(rgb))
        throw std::runtime_error("JPEG writer: " + writer.errorString().toStdString());
    return out;
}

QByteArray encodeIco8(const QImage &iconImage)
{
    const QImage icon = iconImage.convertToFormat(QImage::Format_ARGB32);
    const int w = icon.width(), h = icon.height();
    // Pixels at alpha 128 or more count as opaque and are forced to full alpha before quantizing;
    // the rest are left to the AND mask.
    std::vector<QRgb> opaque;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(icon.pixel(x, y)) >= 128)
                opaque.push_back(icon.pixel(x, y) | 0xff000000u);
    const Palette pal = quantize(opaque, 256);

    // Colour rows take one byte per pixel padded to 4 bytes, and mask rows one bit per pixel
    // padded to 32 bits. For a 32-pixel icon, xorStride is 32 and andStride 4, so the bitmap is 40
    // + 1024 + 36 · 32 = 2216 bytes.
    const int xorStride = (w + 3) / 4 * 4;
    const int andStride = (w + 31) / 32 * 4;
    const int bitmapSize = 40 + 256 * 4 + (xorStride + andStride) * h;

    QByteArray out;
    auto put16 = [&](int v) {
        const quint16 le = qToLittleEndian(static_cast<quint16>(v));
        out.append(reinterpret_cast<const char *>(&le), 2);
    };
    auto put32 = [&](int v) {
        const quint32 le = qToLittleEndian(static_cast<quint32>(v));
        out.append(reinterpret_cast<const char *>(&le), 4);
    };
    auto put8 = [&](int v) { out.append(static_cast<char>(v)); };
    // Icon directory with one entry.
    put16(0);
    put16(1);
    put16(1);
    // Width and height get one byte each, so 256 wraps to 0, which the format reads as 256.
    put8(w & 0xff);
    put8(h & 0xff);
    put8(0);
    put8(0);
    put16(1);
    put16(8);
    put32(bitmapSize);
    // Offset of the bitmap: a 6-byte directory plus one 16-byte entry.
    put32(22);
    // Bitmap header: the height counts the colour rows and the mask rows.
    put32(40);
    put32(w);
    put32(2 * h);
    put16(1);
    put16(8);
    // No compression, then the pixel data size, two zero resolutions, 256 colours used and 0
    // important.
    put32(0);
    put32((xorStride + andStride) * h);
    put32(0);
    put32(0);
    put32(256);
    put32(0);
    // Palette as blue, green, red plus a reserved byte; all 256 entries are written even if the
    // quantizer filled fewer.
    for (const GifColorType &c : pal.colours) {
        put8(c.Blue);
        put8(c.Green);
        put8(c.Red);
        put8(0);
    }
    // Index of every pixel, bottom row first.
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h),
                                           std::vector<uint8_t>(static_cast<size_t>(xorStride), 0));
    std::vector<std::vector<uint8_t>> mask(static_cast<size_t>(h),
                                           std::vector<uint8_t>(static_cast<size_t>(andStride), 0));
    // Same alpha test and scan order as the pixel list, so next walks indices in step. Transparent
    // pixels keep index 0 and set their mask bit, leftmost pixel in the highest bit: x = 9 sets
    // 0x40 in byte 1.
    size_t next = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (qAlpha(icon.pixel(x, y)) >= 128)
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = pal.indices[next++];
            else
                mask[static_cast<size_t>(y)][static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    // Both bitmaps are stored bottom row first, the colour rows followed by the mask.
    for (int y = h - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char *>(rows[static_cast<size_t>(y)].data()), xorStride);
    for (int y = h - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char *>(mask[static_cast<size_t>(y)].data()), andStride);
    return out;
}

// Creates any missing parent directories, then truncates and writes. It returns false if the file
// cannot be opened or not every byte was written. The mkpath result is not checked; a directory
// that could not be made shows up as the open failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

#include "image_catalogue.h"
#include "image_numbers.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>

namespace {

QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loads name or, for a sharp picture on high-density screens, name@2x.
QByteArray readPicture(const QString &stem, const QString &suffix, bool doubled, bool *gotDoubled)
{
    if (doubled) {
        const QByteArray bytes = readResource(stem + QStringLiteral("@2x") + suffix);
        if (!bytes.isEmpty()) {
            *gotDoubled = true;
            return bytes;
        }
    }
    *gotDoubled = false;
    return readResource(stem + suffix);
}

struct GifSource
{
    const QByteArray &bytes;
    qsizetype position = 0;
};

int readGifBytes(GifFileType *gif, GifByteType *buffer, int wanted)
{
    auto *source = static_cast<GifSource *>(gif->UserData);
    const qsizetype count = qMin<qsizetype>(wanted, source->bytes.size() - source->position);
    std::memcpy(buffer, source->bytes.constData() + source->position, static_cast<size_t>(count));
    source->position += count;
    return static_cast<int>(count);
}

// The first frame of a GIF, at the frame's own size (a coin's frame may be a
// few pixels smaller than the canvas), with its transparent colour.
QImage decodeGif(const QByteArray &bytes)
{
    GifSource source{bytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&source, readGifBytes, &error);
    if (!gif)
        return {};
    QImage image;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage &frame = gif->SavedImages[0];
        const ColorMapObject *colours = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &control);
        const int width = frame.ImageDesc.Width;
        const int height = frame.ImageDesc.Height;
        if (colours && width > 0 && height > 0) {
            image = QImage(width, height, QImage::Format_Indexed8);
            // All 256 entries, so that no pixel can index past the table.
            QList<QRgb> table(256, qRgb(0, 0, 0));
            for (int i = 0; i < colours->ColorCount && i < 256; ++i) {
                const GifColorType &colour = colours->Colors[i];
                table[i] = qRgb(colour.Red, colour.Green, colour.Blue);
            }
            if (control.TransparentColor >= 0 && control.TransparentColor < 256)
                table[control.TransparentColor] = qRgba(0, 0, 0, 0);
            image.setColorTable(table);
            for (int y = 0; y < height; ++y)
                std::memcpy(image.scanLine(y), frame.RasterBits + static_cast<ptrdiff_t>(y) * width,
                            static_cast<size_t>(width));
        }
    }
    DGifCloseFile(gif, &error);
    return image;
}

// libjpeg reports a broken file by jumping back to the decoder.
struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jumpOnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1); }

// Only plain data lives in this frame, as the error jump skips destructors.
bool decompressJpeg(jpeg_decompress_struct *info, JpegErrors *errors, const QByteArray &bytes, QImage *image)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    *image = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height), QImage::Format_RGB888);
    if (image->isNull())
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// A JPEG straight into a 24-bit image, with no 32-bit copy on the way.
QImage decodeJpeg(const QByteArray &bytes)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOnJpegError;
    jpeg_create_decompress(&info);
    QImage image;
    const bool decoded = decompressJpeg(&info, &errors, bytes, &image);
    jpeg_destroy_decompress(&info);
    return decoded ? image : QImage();
}

QImage loadCoin(int number, bool doubled)
{
    bool isDoubled = false;
    QImage image = decodeGif(readPicture(QStringLiteral(":/pictures/coins/coin%1").arg(number, 2, 10, QLatin1Char('0')),
                                         QStringLiteral(".gif"), doubled, &isDoubled));
    image.setDevicePixelRatio(isDoubled ? 2.0 : 1.0);
    return image;
}

QImage loadBanknote(int number, bool doubled)
{
    bool isDoubled = false;
    QImage image = decodeJpeg(readPicture(QStringLiteral(":/pictures/banknotes/note%1").arg(number),
                                          QStringLiteral(".jpg"), doubled, &isDoubled));
    image.setDevicePixelRatio(isDoubled ? 2.0 : 1.0);
    return image;
}

// Read as the named format only: left to guess, Qt's reader would load and
// ask every image plugin it has.
QImage readIconPicture(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

ImageCatalogue::Pictures loadAll(bool doubled)
{
    ImageCatalogue::Pictures pictures;
    for (int i = 0; i < EmptyImage; ++i)
        pictures.coins.push_back(loadCoin(i, doubled));
    for (int i = 0; i < BanknoteImageCount; ++i)
        pictures.banknotes.push_back(loadBanknote(i, doubled));
    // The 8-bit ICO is what Windows shows for the program file; the PNGs
    // give title bars and task bars a picture drawn for each size they use,
    // 64 on double-density screens. Menus and launchers take the larger
    // sizes from the icon theme, where the package installs them.
    pictures.iconSizes.push_back(readIconPicture(QStringLiteral(":/pictures/icon/presidents-quiz.ico"), "ico"));
    for (int size : {48, 64})
        pictures.iconSizes.push_back(
            readIconPicture(QStringLiteral(":/pictures/icon/presidents-quiz-%1.png").arg(size), "png"));
    return pictures;
}

qreal screensPixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

std::shared_future<ImageCatalogue::Pictures> startDecoding(bool doubled)
{
    // Qt's image reader looks for its plugins on first use, matching file
    // names with a regular expression whose memory is thread-local. Built
    // with MinGW, a std::thread that leaves such memory behind crashes as it
    // ends, so the search happens here rather than on the decoding thread.
    QImageReader::supportedImageFormats();
    return std::async(std::launch::async, loadAll, doubled);
}

} // namespace

ImageCatalogue::ImageCatalogue() : ImageCatalogue(screensPixelRatio()) {}

ImageCatalogue::ImageCatalogue(qreal devicePixelRatio) : pictures_(startDecoding(devicePixelRatio > 1.0)) {}

QImage ImageCatalogue::Coin(int number) const
{
    const std::vector<QImage> &coins = pictures_.get().coins;
    if (number < 0 || number >= static_cast<int>(coins.size()))
        return {};
    return coins[static_cast<size_t>(number)];
}

QImage ImageCatalogue::Banknote(int number) const
{
    const std::vector<QImage> &banknotes = pictures_.get().banknotes;
    if (number < 0 || number >= static_cast<int>(banknotes.size()))
        return {};
    return banknotes[static_cast<size_t>(number)];
}

QIcon ImageCatalogue::WindowIcon() const
{
    QIcon icon;
    for (const QImage &image : pictures_.get().iconSizes)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

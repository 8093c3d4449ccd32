#include "image_catalogue.h"
#include "image_numbers.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

namespace {

// The coin GIFs have a 99 x 99 canvas, but some frames are a few pixels
// smaller; Qt decodes the whole canvas, so the frame size is read from the
// first image descriptor.
QSize gifFrameSize(const QByteArray &gif)
{
    auto byte = [&](int i) { return static_cast<unsigned char>(gif.at(i)); };
    auto le16 = [&](int i) { return byte(i) | byte(i + 1) << 8; };
    if (gif.size() < 13 || !gif.startsWith("GIF"))
        return {};
    int pos = 13;
    if (byte(10) & 0x80)
        pos += 3 * (1 << ((byte(10) & 7) + 1)); // global colour table
    while (pos < gif.size()) {
        if (byte(pos) == 0x2c) { // image descriptor
            if (pos + 9 > gif.size())
                return {};
            return {le16(pos + 5), le16(pos + 7)};
        }
        if (byte(pos) != 0x21 || pos + 2 >= gif.size()) // only extensions may come first
            return {};
        pos += 2;
        while (pos < gif.size() && byte(pos) != 0)
            pos += byte(pos) + 1;
        ++pos;
    }
    return {};
}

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

QPixmap loadCoin(int number, bool doubled)
{
    bool isDoubled = false;
    const QByteArray bytes = readPicture(QStringLiteral(":/pictures/coins/coin%1").arg(number, 2, 10, QLatin1Char('0')),
                                         QStringLiteral(".gif"), doubled, &isDoubled);
    const QImage canvas = QImage::fromData(bytes, "GIF");
    const QSize frame = gifFrameSize(bytes);
    if (canvas.isNull() || frame.isEmpty())
        return {};
    QPixmap pixmap = QPixmap::fromImage(canvas.copy(QRect(QPoint(0, 0), frame)));
    pixmap.setDevicePixelRatio(isDoubled ? 2.0 : 1.0);
    return pixmap;
}

QPixmap loadBanknote(int number, bool doubled)
{
    bool isDoubled = false;
    const QByteArray bytes = readPicture(QStringLiteral(":/pictures/banknotes/note%1").arg(number),
                                         QStringLiteral(".jpg"), doubled, &isDoubled);
    QPixmap pixmap = QPixmap::fromImage(QImage::fromData(bytes, "JPEG"));
    pixmap.setDevicePixelRatio(isDoubled ? 2.0 : 1.0);
    return pixmap;
}

qreal screensPixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

} // namespace

ImageCatalogue::ImageCatalogue() : ImageCatalogue(screensPixelRatio()) {}

ImageCatalogue::ImageCatalogue(qreal devicePixelRatio)
{
    const bool doubled = devicePixelRatio > 1.0;
    for (int i = 0; i < EmptyImage; ++i)
        coins_.push_back(loadCoin(i, doubled));
    for (int i = 0; i < BanknoteImageCount; ++i)
        banknotes_.push_back(loadBanknote(i, doubled));

    // The 8-bit ICO is what Windows shows for the program file; the PNGs
    // give the window and task bar a picture drawn for each size.
    icon_.addFile(QStringLiteral(":/pictures/icon/presidents-quiz.ico"), QSize(32, 32));
    for (int size : {48, 64, 128, 256})
        icon_.addFile(QStringLiteral(":/pictures/icon/presidents-quiz-%1.png").arg(size), QSize(size, size));
}

QPixmap ImageCatalogue::Coin(int number) const
{
    if (number < 0 || number >= static_cast<int>(coins_.size()))
        return {};
    return coins_[static_cast<size_t>(number)];
}

QPixmap ImageCatalogue::Banknote(int number) const
{
    if (number < 0 || number >= static_cast<int>(banknotes_.size()))
        return {};
    return banknotes_[static_cast<size_t>(number)];
}

QIcon ImageCatalogue::WindowIcon() const { return icon_; }

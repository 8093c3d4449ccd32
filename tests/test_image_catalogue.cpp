/*
 * Checks the coin and banknote pictures stored in the resources, and the ImageCatalogue that
 * serves them at normal and double pixel density. Coin GIFs are checked by walking their block
 * structure directly, banknotes by their JPEG signature, and both get a pixel-level second check
 * through Qt's readers where this Qt has them. Catalogue images must have the expected sizes and
 * device pixel ratios, be null for numbers outside the catalogue, and differ from one another. The
 * two catalogue members are built once with the test object and shared by every test function; the
 * icon file's header and the window icon's sizes are checked as well.
 */
#include "image_catalogue.h"
#include "image_numbers.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace {

// Coin numbers below EmptyImage are pictures; EmptyImage itself yields no picture (see
// numbersOutsideTheCatalogueGiveNullPixmaps).
constexpr int CoinCount = EmptyImage;

// Frame sizes of the coins that were cut smaller than the 99 x 99 canvas.
QSize expectedCoinFrame(int row)
{
    // Sizes at 1x; the data function multiplies them by the scale for the @2x files.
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
    default: return {99, 99};
    }
}

// Height in pixels at 1x of each banknote, all of which are 300 pixels wide.
const int noteHeights[BanknoteImageCount] = {255, 252, 243, 256, 257, 258, 245};

QString coinFile(int row, int scale)
{
    return QStringLiteral(":/pictures/coins/coin%1%2.gif")
        .arg(row, 2, 10, QLatin1Char('0'))
        .arg(scale == 2 ? QStringLiteral("@2x") : QString());
}

// For example, note 3 at scale 1 gives ":/pictures/banknotes/note3.jpg".
QString noteFile(int note, int scale)
{
    return QStringLiteral(":/pictures/banknotes/note%1%2.jpg")
        .arg(note)
        .arg(scale == 2 ? QStringLiteral("@2x") : QString());
}

// Qt's own readers, where this Qt has them, give a second opinion on the
// files. Qt for Windows is built without its GIF and JPEG readers: the quiz
// decodes both with giflib and libjpeg.
bool QtReads(const QByteArray &format) { return QImageReader::supportedImageFormats().contains(format); }

// A file that cannot be opened yields an empty array, which the coin test reports as missing from
// the resources.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the block structure of a GIF file says, walked independently of the
// catalogue's own reader.
struct GifLayout
{
    // Set only when the trailer byte is the very last byte of the file.
    bool wellFormed = false;
    QSize canvas;
    // Stays 0 when the header has no global colour table.
    int globalColours = 0;
    int frames = 0;
    int controlBlocks = 0;
    bool transparencyFlag = false;
    // Stays -1 when no graphic control extension is found; later blocks overwrite earlier ones.
    int transparentIndex = -1;
    QRect firstFrame;
};

// The 13-byte header holds the canvas width at byte 6 and height at byte 8, both little-endian,
// and a flags byte at 10. Flag bit 0x80 announces a global colour table of 2^(n+1) three-byte
// entries, where n is the low three bits; for example, n = 7 gives 256 colours, so 768 bytes are
// skipped.
GifLayout walkGif(const QByteArray &gif)
{
    GifLayout g;
    auto byte = [&](int i) { return static_cast<unsigned char>(gif.at(i)); };
    auto le16 = [&](int i) { return byte(i) | byte(i + 1) << 8; };
    // Anything shorter cannot hold the header plus one block byte, so it is reported as not well
    // formed.
    if (gif.size() < 14)
        return g;
    g.canvas = QSize(le16(6), le16(8));
    int pos = 13;
    if (byte(10) & 0x80) {
        g.globalColours = 1 << ((byte(10) & 7) + 1);
        pos += 3 * g.globalColours;
    }
    // Data follows as sub-blocks, each a length byte and that many bytes, ending with a zero
    // length; the final increment steps over that terminator.
    auto skipSubBlocks = [&] {
        while (pos < gif.size() && byte(pos) != 0)
            pos += byte(pos) + 1;
        ++pos;
    };
    while (pos < gif.size()) {
        const int type = byte(pos);
        // A file with bytes after the trailer counts as not well formed.
        if (type == 0x3b) { // trailer
            g.wellFormed = pos == gif.size() - 1;
            return g;
        }
        // For an extension block: a graphic control extension (label 0xF9, size 4) has its
        // transparency flag in bit 0 of the byte at +3 and the transparent colour index at +6.
        if (type == 0x21 && pos + 1 < gif.size()) {
            if (byte(pos + 1) == 0xf9 && pos + 6 < gif.size() && byte(pos + 2) == 4) {
                ++g.controlBlocks;
                g.transparencyFlag = byte(pos + 3) & 1;
                g.transparentIndex = byte(pos + 6);
            }
            pos += 2;
            skipSubBlocks();
        } else if (type == 0x2c && pos + 10 < gif.size()) {
            if (g.frames++ == 0)
                g.firstFrame = QRect(le16(pos + 1), le16(pos + 3), le16(pos + 5), le16(pos + 7));
            const int flags = byte(pos + 9);
            pos += 10;
            if (flags & 0x80)
                pos += 3 * (1 << ((flags & 7) + 1));
            ++pos; // LZW minimum code size
            skipSubBlocks();
        } else {
            // Any other byte ends the walk with wellFormed false.
            return g;
        }
    }
    return g;
}

} // namespace

class TestImageCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void coinFilesAreSingleFrameTransparentGifs_data();
    void coinFilesAreSingleFrameTransparentGifs();
    void coinPixmapsAreTheFrame_data();
    void coinPixmapsAreTheFrame();
    void banknotesAreJpegsOfTheirSize_data();
    void banknotesAreJpegsOfTheirSize();
    void numbersOutsideTheCatalogueGiveNullPixmaps();
    void noTwoPicturesAreTheSame();
    void iconIsAn8BitIcoWithLargerPngs();

private:
    ImageCatalogue normal_{1.0};
    ImageCatalogue doubled_{2.0};
};

// One row per coin per scale, with the expected frame already scaled.
void TestImageCatalogue::coinFilesAreSingleFrameTransparentGifs_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("frame");
    for (int row = 0; row < CoinCount; ++row)
        for (int scale : {1, 2})
            QTest::addRow("coin %d at %dx", row, scale)
                << coinFile(row, scale) << scale << expectedCoinFrame(row) * scale;
}

void TestImageCatalogue::coinFilesAreSingleFrameTransparentGifs()
{
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(QSize, frame);
    const QByteArray bytes = readAll(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path + " is missing from the resources"));
    // GIF89a is the version that carries the graphic control extension, which holds the
    // transparency.
    QCOMPARE(bytes.left(6), QByteArray("GIF89a"));

    const GifLayout gif = walkGif(bytes);
    QVERIFY(gif.wellFormed);
    QCOMPARE(gif.canvas, QSize(99, 99) * scale);
    QCOMPARE(gif.globalColours, 256);
    QCOMPARE(gif.frames, 1);
    QCOMPARE(gif.controlBlocks, 1);
    QVERIFY(gif.transparencyFlag);
    // The frame starts at the top left; for a smaller coin, the rest of the 99 x 99 canvas lies
    // outside the frame.
    QCOMPARE(gif.firstFrame, QRect(QPoint(0, 0), frame));

    // The corner of the frame lies outside the round coin, its middle on it.
    if (QtReads("gif")) {
        const QImage image = QImage::fromData(bytes, "GIF").convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // This is the bottom-right corner of the frame, not of the canvas.
        QCOMPARE(qAlpha(image.pixel(frame.width() - 1, frame.height() - 1)), 0);
        QCOMPARE(qAlpha(image.pixel(frame.width() / 2, frame.height() / 2)), 255);
    }
}

void TestImageCatalogue::coinPixmapsAreTheFrame_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < CoinCount; ++row)
        QTest::addRow("coin %d", row) << row;
}

void TestImageCatalogue::coinPixmapsAreTheFrame()
{
    QFETCH(int, row);
    const QSize frame = expectedCoinFrame(row);

    const QImage coin = normal_.Coin(row);
    QCOMPARE(coin.size(), frame);
    // The 1x catalogue must not mark its images as high density.
    QCOMPARE(coin.devicePixelRatio(), 1.0);

    // On a high-density screen: twice the pixels, the same size on screen.
    const QImage sharp = doubled_.Coin(row);
    QCOMPARE(sharp.size(), frame * 2);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.deviceIndependentSize().toSize(), frame);
}

void TestImageCatalogue::banknotesAreJpegsOfTheirSize_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("height");
    for (int note = 0; note < BanknoteImageCount; ++note)
        QTest::addRow("note %d", note) << note << noteHeights[note];
}

void TestImageCatalogue::banknotesAreJpegsOfTheirSize()
{
    QFETCH(int, note);
    QFETCH(int, height);
    for (int scale : {1, 2}) {
        const QByteArray bytes = readAll(noteFile(note, scale));
        // FF D8 FF is the JPEG start-of-image marker followed by the first marker byte.
        QVERIFY(bytes.startsWith("\xff\xd8\xff"));
        if (QtReads("jpeg")) {
            QImageReader reader(noteFile(note, scale));
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), QSize(300, height) * scale);
        }
    }
    // The catalogue's images must match the file sizes: doubled in pixels at 2x, the same size in
    // device-independent units.
    QCOMPARE(normal_.Banknote(note).size(), QSize(300, height));
    QCOMPARE(doubled_.Banknote(note).size(), QSize(600, 2 * height));
    QCOMPARE(doubled_.Banknote(note).deviceIndependentSize().toSize(), QSize(300, height));
}

void TestImageCatalogue::numbersOutsideTheCatalogueGiveNullPixmaps()
{
    ImageCatalogue screens; // the default picks by the screen, here 1x
    // The checks probe just outside both ends of each range, then just inside.
    QVERIFY(screens.Coin(EmptyImage).isNull());
    QVERIFY(screens.Coin(-1).isNull());
    QVERIFY(screens.Coin(CoinImageCount).isNull());
    QVERIFY(!screens.Coin(0).isNull());
    QVERIFY(!screens.Coin(EmptyImage - 1).isNull());
    QVERIFY(screens.Banknote(-1).isNull());
    QVERIFY(screens.Banknote(BanknoteImageCount).isNull());
    QVERIFY(!screens.Banknote(3).isNull());
    QVERIFY(!screens.Banknote(HundredDollarNote).isNull());
}

void TestImageCatalogue::noTwoPicturesAreTheSame()
{
    // Compares every pair of images in both catalogues; a repeated picture would surface as two
    // equal images.
    for (const ImageCatalogue *catalogue : {&normal_, &doubled_}) {
        std::vector<QImage> coins;
        for (int row = 0; row < CoinCount; ++row)
            coins.push_back(catalogue->Coin(row));
        for (int a = 0; a < CoinCount; ++a)
            for (int b = a + 1; b < CoinCount; ++b)
                QVERIFY2(coins[a] != coins[b], qPrintable(QStringLiteral("coins %1 and %2 are alike").arg(a).arg(b)));

        std::vector<QImage> notes;
        for (int note = 0; note < BanknoteImageCount; ++note)
            notes.push_back(catalogue->Banknote(note));
        for (int a = 0; a < BanknoteImageCount; ++a)
            for (int b = a + 1; b < BanknoteImageCount; ++b)
                QVERIFY2(notes[a] != notes[b], qPrintable(QStringLiteral("notes %1 and %2 are alike").arg(a).arg(b)));
    }
}

void TestImageCatalogue::iconIsAn8BitIcoWithLargerPngs()
{
    // ICO layout: a 6-byte header (type at 2, count at 4), one 16-byte directory entry (width and
    // height bytes at 6 and 7, bit count at 12), then the bitmap header at offset 22, whose bit
    // count sits 14 bytes in.
    const QByteArray ico = readAll(QStringLiteral(":/pictures/icon/presidents-quiz.ico"));
    // Ensures that the header, the directory entry and a 40-byte bitmap header are present before
    // any byte is indexed.
    QVERIFY(ico.size() > 22 + 40);
    auto le16 = [&](int i) {
        return static_cast<unsigned char>(ico.at(i)) | static_cast<unsigned char>(ico.at(i + 1)) << 8;
    };
    QCOMPARE(le16(2), 1); // icon, not cursor
    QCOMPARE(le16(4), 1); // one picture
    QCOMPARE(static_cast<int>(ico.at(6)), 32);
    QCOMPARE(static_cast<int>(ico.at(7)), 32);
    QCOMPARE(le16(12), 8);      // bits per pixel in the directory
    QCOMPARE(le16(22 + 14), 8); // and in the bitmap header
    QCOMPARE(QImage::fromData(ico, "ICO").size(), QSize(32, 32));

    // Every size is drawn for the desktop's icon theme; the window carries
    // the sizes of title bars and task bars, 64 for double density.
    for (int size : {32, 48, 64, 128, 256}) {
        // QUIZ_ASSETS_DIR points at the asset files on disk, not at the resources.
        const QImage png(QStringLiteral(QUIZ_ASSETS_DIR "/icon/presidents-quiz-%1.png").arg(size));
        QCOMPARE(png.size(), QSize(size, size));
        QVERIFY(png.hasAlphaChannel());
    }
    const QIcon icon = normal_.WindowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {32, 48, 64})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    // The 64-pixel pixmap must be, pixel for pixel, the drawn 64-pixel PNG.
    QCOMPARE(icon.pixmap(QSize(64, 64)).toImage(),
             QImage(QStringLiteral(QUIZ_ASSETS_DIR "/icon/presidents-quiz-64.png"))
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(TestImageCatalogue)
#include "test_image_catalogue.moc"

// Draws every picture of the quiz and writes it in its final format:
//   asset_generator <assets directory>
// Output is byte-for-byte repeatable, so regenerated files only show up in
// version control when the drawing changed.
//
//   asset_generator --preview <out.png> <drawing.svg>...
// shows portrait drawings as they come out: the drawing, the coin at 100 %
// and 300 %, and the banknote engraving, one row per drawing.

#include "artwork.h"
#include "encoders.h"
#include "portrait.h"
#include "president_table.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <exception>

// Registers the four bundled files with Qt and records the family names they report, so later
// QFonts ask for these families. Each sans or serif pair writes the same slot, so the bold file's
// family is the one kept. Any file that fails to load throws.
Fonts loadFonts(const QString &directory)
{
    Fonts fonts;
    const QStringList files = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSerif-Regular.ttf",
                               "LiberationSerif-Bold.ttf"};
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(directory + '/' + file);
        if (id < 0)
            throw std::runtime_error("cannot load font " + (directory + '/' + file).toStdString());
        const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
        (file.startsWith("LiberationSans") ? fonts.sans : fonts.serif) = family;
    }
    return fonts;
}

namespace {

// Directory, fixed at build time, where portrait SVGs are found by file-name prefix.
const QString portraitDirectory = QStringLiteral(QUIZ_PORTRAIT_DIR);

// The table tells Cleveland's two terms apart by the number of the
// presidency after the name ("Grover Cleveland 22"): on the coin the name
// runs along the rim and the number stands in the field.
CoinFace coinFaceForRow(const Portrait &drawing, int row)
{
    // Strips a trailing space and digits from the name: for "Grover Cleveland 22" the match is "
    // 22", chop removes those 3 characters, and captured(1) gives the numeral "22". Without a
    // match, capturedLength is 0 and the numeral is empty, so drawCoin draws no number.
    QString name = PresidentTable::Row(row).Name;
    const QRegularExpressionMatch number = QRegularExpression(" (\\d+)$").match(name);
    name.chop(number.capturedLength());
    return {drawing, name.toUpper(), coinFrameSize(row), number.captured(1)};
}

std::unique_ptr<Portrait> drawingForRow(int row)
{
    // Throws when no SVG in the directory starts with the row's two-digit rowNN- prefix.
    const QString file = portraitFileForRow(portraitDirectory, row);
    if (file.isEmpty())
        throw std::runtime_error("no drawing for row " + std::to_string(row) + " in "
                                 + portraitDirectory.toStdString());
    return std::make_unique<Portrait>(file);
}

std::unique_ptr<Portrait> drawingForNote(int note)
{
    // A note whose portrait is a quiz row reuses that row's drawing (banknotePortraitRow is
    // non-negative); otherwise a noteN- file must exist.
    const int row = banknotePortraitRow(note);
    if (row >= 0)
        return drawingForRow(row);
    const QString file = portraitFileForNote(portraitDirectory, note);
    if (file.isEmpty())
        throw std::runtime_error("no drawing for note " + std::to_string(note) + " in "
                                 + portraitDirectory.toStdString());
    return std::make_unique<Portrait>(file);
}

bool writeAssets(const QString &out, const Fonts &fonts)
{
    // A failed write clears ok but the loops go on, so one bad file does not stop the rest. A
    // missing or unreadable drawing throws instead and stops everything.
    bool ok = true;
    for (int row = 0; row < PresidentTable::RowCount; ++row) {
        const auto drawing = drawingForRow(row);
        const CoinFace face = coinFaceForRow(*drawing, row);
        for (int scale : {1, 2}) {
            const QString name = QStringLiteral("%1/coins/coin%2%3.gif")
                                     .arg(out)
                                     .arg(row, 2, 10, QLatin1Char('0'))
                                     .arg(scale == 2 ? "@2x" : "");
            ok &= writeFile(name, encodeCoinGif(drawCoin(face, fonts, scale), QSize(CoinCanvas, CoinCanvas) * scale));
        }
    }
    for (int note = 0; note < BanknoteCount; ++note) {
        const auto drawing = drawingForNote(note);
        for (int scale : {1, 2}) {
            const QString name =
                QStringLiteral("%1/banknotes/note%2%3.jpg").arg(out).arg(note).arg(scale == 2 ? "@2x" : "");
            ok &= writeFile(name, encodeJpeg(drawBanknote(note, *drawing, fonts, scale), 85));
        }
    }
    // The ICO holds only the 32-pixel drawing; the larger sizes are written as separate PNGs.
    ok &= writeFile(out + "/icon/presidents-quiz.ico", encodeIco8(drawBurger(32)));
    for (int size : {32, 48, 64, 128, 256}) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        drawBurger(size).save(&buffer, "PNG", 9);
        ok &= writeFile(QStringLiteral("%1/icon/presidents-quiz-%2.png").arg(out).arg(size), png);
    }
    return ok;
}

// The coin a drawing file would give: a file named after a row gets that
// row's name, frame and numeral; any other file its own name, on a full frame.
CoinFace previewFace(const Portrait &drawing)
{
    // A file named like row07-name.svg previews as row 7, with that row's name, frame and numeral.
    // A row number at or past RowCount falls through to the file-name case.
    const QString base = QFileInfo(drawing.file()).completeBaseName();
    const QRegularExpressionMatch row = QRegularExpression("^row(\\d\\d)-").match(base);
    if (row.hasMatch()) {
        const int r = row.captured(1).toInt();
        if (r < PresidentTable::RowCount)
            return coinFaceForRow(drawing, r);
    }
    // Otherwise a leading lowercase word, digits and dash are dropped and the other dashes become
    // spaces: note3-first-last gives "FIRST LAST". A name without that prefix keeps its whole base
    // name.
    QString name = base;
    name.remove(QRegularExpression("^[a-z]+\\d+-")).replace('-', ' ');
    return {drawing, name.toUpper(), QSize(CoinCanvas, CoinCanvas), {}};
}

bool writePreview(const QString &out, const QStringList &files, const Fonts &fonts)
{
    const QSizeF oval = banknoteOvalSize(0);
    // Each row is as tall as three coin canvases plus room for the label. The width adds the
    // 200-pixel drawing, 99 and 297 pixels for the coin at 1x and 3x, the oval at 1x and 3x, and
    // six 12-pixel gaps.
    const int rowHeight = 3 * CoinCanvas + 24;
    const int width = 200 + 99 + 297 + static_cast<int>(oval.width()) + static_cast<int>(oval.width() * 3) + 6 * 12;
    QImage sheet(width, rowHeight * static_cast<int>(files.size()), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont label(fonts.sans);
    label.setPixelSize(12);
    p.setFont(label);
    int top = 0;
    for (const QString &file : files) {
        const Portrait drawing(file);
        int x = 12;
        // The drawing on grey, so that white hair and collars show.
        p.fillRect(QRect(x, top + 4, 200, 240), QColor(0xb8, 0xb8, 0xb8));
        p.drawImage(QPoint(x, top + 4), drawing.render(QTransform(), QSize(200, 240)));
        x += 200 + 12;
        const QImage coin = drawCoin(previewFace(drawing), fonts, 1);
        p.drawImage(QPoint(x, top + 4), coin);
        x += 99 + 12;
        // The 3x copy is flattened onto white first and enlarged with nearest-neighbour, so each
        // coin pixel shows as a 3 by 3 block, as it would look on a white page.
        QImage onWhite(coin.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, coin);
        p.drawImage(QPoint(x, top + 4), onWhite.scaled(coin.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        x += 297 + 12;
        p.drawImage(QPoint(x, top + 4), engravedPortrait(drawing, oval, 1));
        x += static_cast<int>(oval.width()) + 12;
        p.drawImage(QPoint(x, top + 4), engravedPortrait(drawing, oval, 3));
        p.setPen(Qt::black);
        p.drawText(QPoint(12, top + rowHeight - 6), QFileInfo(file).fileName());
        top += rowHeight;
    }
    p.end();
    return sheet.save(out, "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets Qt load fonts and paint without a display; it has to be set
    // before QGuiApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Preview needs the flag, an output file and at least one drawing, so at least four arguments.
    // Any other call that does not give exactly one assets directory prints the usage and exits
    // with 2.
    const bool preview = args.size() >= 4 && args[1] == "--preview";
    if (!preview && args.size() != 2) {
        std::fprintf(stderr, "usage: asset_generator <assets directory>\n"
                             "       asset_generator --preview <out.png> <drawing.svg>...\n");
        return 2;
    }
    // Exceptions from font loading, missing drawings or the encoders all end here with exit code
    // 1, the same code a failed write returns.
    try {
        const Fonts fonts = loadFonts(QStringLiteral(QUIZ_FONT_DIR));
        if (preview) {
            if (!writePreview(args[2], args.mid(3), fonts)) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(args[2]));
                return 1;
            }
            return 0;
        }
        const QString out = QDir(args[1]).absolutePath();
        if (!writeAssets(out, fonts)) {
            std::fprintf(stderr, "could not write everything under %s\n", qPrintable(out));
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "asset_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}

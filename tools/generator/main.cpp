// Draws every picture of the quiz and writes it in its final format:
//   asset_generator <assets directory>
// Output is byte-for-byte repeatable, so regenerated files only show up in
// version control when the drawing changed.

#include "artwork.h"
#include "bust.h"
#include "encoders.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: asset_generator <assets directory>\n");
        return 2;
    }
    const QString out = QDir(args[1]).absolutePath();
    try {
        const Fonts fonts = loadFonts(QStringLiteral(QUIZ_FONT_DIR));
        bool ok = true;
        for (int row = 0; row < presidentBustCount(); ++row)
            for (int scale : {1, 2}) {
                const QString name = QStringLiteral("%1/coins/coin%2%3.gif")
                                         .arg(out)
                                         .arg(row, 2, 10, QLatin1Char('0'))
                                         .arg(scale == 2 ? "@2x" : "");
                ok &=
                    writeFile(name, encodeCoinGif(drawCoin(row, fonts, scale), QSize(CoinCanvas, CoinCanvas) * scale));
            }
        for (int note = 0; note < 7; ++note)
            for (int scale : {1, 2}) {
                const QString name =
                    QStringLiteral("%1/banknotes/note%2%3.jpg").arg(out).arg(note).arg(scale == 2 ? "@2x" : "");
                ok &= writeFile(name, encodeJpeg(drawBanknote(note, fonts, scale), 85));
            }
        ok &= writeFile(out + "/icon/presidents-quiz.ico", encodeIco8(drawBurger(32)));
        for (int size : {32, 48, 64, 128, 256}) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            drawBurger(size).save(&buffer, "PNG", 9);
            ok &= writeFile(QStringLiteral("%1/icon/presidents-quiz-%2.png").arg(out).arg(size), png);
        }
        if (!ok) {
            std::fprintf(stderr, "could not write everything under %s\n", qPrintable(out));
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "asset_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}

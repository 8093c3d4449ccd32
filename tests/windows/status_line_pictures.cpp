// Draws the real window's status line with each of the given texts, the way
// the window shows it, so that a test can tell from a screenshot of the
// Windows program which text it shows: text rendering differs between
// systems, but not between two Qt programs on the same one.
//   status_line_pictures TEXTS_FILE OUTPUT_FOLDER
// TEXTS_FILE holds one text per line in UTF-8; line N (from 0) becomes N.png.
#include "main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: status_line_pictures TEXTS_FILE OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    QFile textsFile(arguments[1]);
    if (!textsFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    const QStringList texts = QString::fromUtf8(textsFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QDir output(arguments[2]);

    // As the program sets itself up.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QApplication::setFont(WindowFont());
    MainWindow window;
    const QWidget *statusLine = window.findChild<QWidget *>(u"Label1_1"_s);
    if (!statusLine)
        return 1;
    // From the whole window, which is opaque, so the text is drawn onto the
    // same kind of surface as on the screen.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        window.SetStatus(texts[i]);
        if (!window.grab(statusLine->geometry()).save(output.filePath(u"%1.png"_s.arg(i))))
            return 1;
    }
    return 0;
}

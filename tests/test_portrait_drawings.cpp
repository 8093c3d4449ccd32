#include "portrait.h"

#include <QtTest>

#include <memory>

// The generator turns each person's drawing into his coin and banknote
// portrait; a missing, unreadable or misplaced drawing would break the
// pictures, so every one is checked here.
class TestPortraitDrawings : public QObject
{
    Q_OBJECT

private slots:
    void everyDrawingRendersInsideItsCanvas_data();
    void everyDrawingRendersInsideItsCanvas();
};

void TestPortraitDrawings::everyDrawingRendersInsideItsCanvas_data()
{
    const QString directory = QStringLiteral(QUIZ_PORTRAIT_DIR);
    QTest::addColumn<QString>("file");
    for (int row = 0; row < 36; ++row)
        QTest::addRow("row %d", row) << portraitFileForRow(directory, row);
    // The two banknote faces that are not presidents: Hamilton ($10), Franklin ($100).
    for (int note : {3, 6})
        QTest::addRow("note %d", note) << portraitFileForNote(directory, note);
}

void TestPortraitDrawings::everyDrawingRendersInsideItsCanvas()
{
    QFETCH(QString, file);
    QVERIFY2(!file.isEmpty(), "no drawing file");
    std::unique_ptr<Portrait> drawing;
    try {
        drawing = std::make_unique<Portrait>(file);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }

    // Drawn with a margin all round: nothing may land outside the canvas.
    const int margin = 20;
    const QTransform shifted = QTransform::fromTranslate(margin, margin);
    const QSize size(static_cast<int>(Portrait::Width) + 2 * margin, static_cast<int>(Portrait::Height) + 2 * margin);
    const QImage image = drawing->render(shifted, size);
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 8)
                inked |= QRect(x, y, 1, 1);
    QVERIFY2(!inked.isEmpty(), "the drawing is empty");
    const QRect canvas = QRect(margin, margin, static_cast<int>(Portrait::Width), static_cast<int>(Portrait::Height));
    // Anti-aliasing of a shape that ends on the edge may touch the pixel beyond.
    QVERIFY2(canvas.adjusted(-2, -2, 2, 2).contains(inked),
             qPrintable(QStringLiteral("drawn at %1,%2 %3x%4, outside the canvas")
                            .arg(inked.x() - margin)
                            .arg(inked.y() - margin)
                            .arg(inked.width())
                            .arg(inked.height())));
    // Head and shoulders: the coat runs out at the bottom of the canvas.
    QVERIFY2(inked.bottom() >= canvas.bottom() - 1, "the shoulders stop short of the bottom edge");

    for (const QString &id : Portrait::requiredLayerIds()) {
        QVERIFY2(drawing->hasLayer(id), qPrintable("no layer group " + id));
        const QImage layer = drawing->renderLayer(id, shifted, size);
        bool drawn = false;
        for (int y = 0; y < layer.height() && !drawn; ++y)
            for (int x = 0; x < layer.width() && !drawn; ++x)
                drawn = qAlpha(layer.pixel(x, y)) > 0;
        QVERIFY2(drawn, qPrintable("layer group " + id + " draws nothing"));
    }
}

QTEST_GUILESS_MAIN(TestPortraitDrawings)
#include "test_portrait_drawings.moc"

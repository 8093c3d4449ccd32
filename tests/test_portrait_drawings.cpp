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

    // Drawn with a margin all round. The bust is cut at the bottom edge, so
    // anything may run out there, and the coat and the hair behind may run
    // out at the sides as shoulders do; nothing else leaves the canvas, or
    // the drawing is misplaced or drawn at another scale.
    const int margin = 40;
    const QTransform shifted = QTransform::fromTranslate(margin, margin);
    const QSize size(static_cast<int>(Portrait::Width) + 2 * margin, static_cast<int>(Portrait::Height) + 2 * margin);
    const QRect canvas(margin, margin, static_cast<int>(Portrait::Width), static_cast<int>(Portrait::Height));
    auto inkedArea = [&](const QImage &image) {
        QRect inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 8)
                    inked |= QRect(x, y, 1, 1);
        return inked;
    };
    QVERIFY2(inkedArea(drawing->render(shifted, size)).intersects(canvas), "the drawing is empty");
    const struct
    {
        const char *id;
        bool widerThanCanvas;
    } layers[] = {{"hair-back", true}, {"neck", false},  {"coat", true},  {"collar", false}, {"head", false},
                  {"features", false}, {"beard", false}, {"hair", false}, {"glasses", false}};
    for (const auto &layer : layers) {
        const QRect inked = inkedArea(drawing->renderLayer(layer.id, shifted, size));
        // Anti-aliasing of a shape that ends on an edge may touch the pixel beyond.
        const QRect allowed = layer.widerThanCanvas
                                  ? QRect(0, canvas.top() - 2, size.width(), size.height())
                                  : QRect(canvas.left() - 2, canvas.top() - 2, canvas.width() + 4, size.height());
        QVERIFY2(inked.isEmpty() || allowed.contains(inked),
                 qPrintable(QStringLiteral("%1 drawn at %2,%3 %4x%5, outside the canvas")
                                .arg(layer.id)
                                .arg(inked.x() - margin)
                                .arg(inked.y() - margin)
                                .arg(inked.width())
                                .arg(inked.height())));
    }
    // Head and shoulders: the coat reaches the bottom edge.
    QVERIFY2(inkedArea(drawing->renderLayer("coat", shifted, size)).bottom() >= canvas.bottom() - 1,
             "the shoulders stop short of the bottom edge");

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

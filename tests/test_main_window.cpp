/*
 * Drives the real quiz window through WindowQuizDriver and checks it with ScreenState snapshots
 * from driver.Screen(), selection-signal spies, simulated keys and mouse clicks, and window grabs.
 * The shared scenarios and full games come from scenarios.h; RunScenario and PlayFullGame return
 * an empty string on success and a description otherwise. Each test builds its own driver, so no
 * window state carries from one test to the next. The Fusion style is set once before any window
 * exists, so the geometry and pixel checks do not depend on the platform's default style.
 */
#include "image_numbers.h"
#include "picture_viewer.h"
#include "scenarios.h"
#include "task_text.h"
#include "task_text_box.h"
#include "window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Looks up a window child by object name. Callers use the result without a null check, so
    // every name passed here must exist in the window.
    static QWidget *Child(const WindowQuizDriver &driver, const char *name)
    {
        return driver.window.findChild<QWidget *>(QLatin1String(name));
    }

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(u"Fusion"_s)); }

    // The same rows feed TestQuiz::scenarios, so each scenario runs both against the fake view
    // there and against the real window here.
    void scenarios_data() { AddScenarioRows(); }

    void scenarios()
    {
        QFETCH(int, scenario);
        WindowQuizDriver driver;
        // RunScenario gives an empty string when every step matched; otherwise QVERIFY2 prints its
        // text.
        const QString fault = RunScenario(driver, Scenarios()[scenario]);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void fullGameByMouse_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {3u, 1861u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void fullGameByMouse()
    {
        QFETCH(quint32, seed);
        WindowQuizDriver driver;
        const QString fault = PlayFullGame(driver, seed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Every user selection reaches the quiz once; the quiz's own list
    // changes (Clear, Add, RemoveAt) never do.
    void eachUserSelectionRunsTheQuizOnce()
    {
        WindowQuizDriver driver;
        // The spies count itemSelectionChanged on each list, so they show which changes reach the
        // quiz's selection handling.
        QSignalSpy names(driver.NameList(), &QListWidget::itemSelectionChanged);
        QSignalSpy terms(driver.TermList(), &QListWidget::itemSelectionChanged);

        driver.SelectName(u"Abraham Lincoln"_s);
        QCOMPARE(names.count(), 1);
        // The right pair removes both items, yet the names count stays at 1: the quiz's own
        // removals emit nothing.
        driver.SelectTerm(u"1861–1865"_s); // a right pair: both items removed
        QCOMPARE(terms.count(), 1);
        QCOMPARE(names.count(), 1);
        QVERIFY(driver.NameList()->selectedItems().isEmpty());
        QVERIFY(driver.TermList()->selectedItems().isEmpty());

        driver.SelectName(u"John Adams"_s);
        // Clear rebuilds both lists without emitting, so only the John Adams selection adds to the
        // counts: names 2, terms 1.
        driver.PressClear();
        QCOMPARE(names.count(), 2);
        QCOMPARE(terms.count(), 1);
    }

    void keyboardSelectionIsASelection()
    {
        WindowQuizDriver driver;
        QListWidget *names = driver.NameList();
        names->setFocus();
        QVERIFY(names->selectedItems().isEmpty()); // focus alone selects nothing
        // Home selects the first name in the alphabetical list, and the status line shows that
        // name with its party.
        QTest::keyClick(names, Qt::Key_Home);
        QCOMPARE(driver.Screen().status, u"Abraham Lincoln - републиканец"_s);
        QTest::keyClick(names, Qt::Key_Down);
        QCOMPARE(driver.Screen().status, u"Andrew Jackson - демократ"_s);
        // nameIndex is the president's table row, not the list row: Andrew Jackson is row 6 of
        // PresidentTable.
        QCOMPARE(driver.Screen().nameIndex, 6);
        QTest::keyClick(names, Qt::Key_End);
        QCOMPARE(driver.Screen().selectedName, u"Zachary Taylor"_s);
        // The typed letter searches onward from the current item and wraps, so from the last name,
        // Zachary Taylor, it lands on the first name beginning with W.
        QTest::keyClicks(names, u"w"_s);
        QCOMPARE(driver.Screen().selectedName, u"Warren G. Harding"_s);
        // The coin follows the table row of the selected name: Warren G. Harding is row 28, as
        // John Adams's row 1 gives coin 1 in TestQuiz.
        QCOMPARE(driver.Screen().coin, 28);
    }

    // The whole game with the keyboard alone: Tab into the lists, Home and
    // arrow keys to select.
    void fullGameByKeyboard()
    {
        WindowQuizDriver driver;
        // Focus starts in the task text box. Two Tabs pass the coin viewer and reach the names
        // list, as in the focusOrder row order.
        QWidget *start = QApplication::focusWidget();
        QCOMPARE(start, Child(driver, "Text1_0"));
        QTest::keyClick(start, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), driver.NameList());

        for (int solved = 0; solved < 36; ++solved) {
            // Each round selects the first remaining name and remembers its table row. A right
            // pair changes nameIndex and ends the search below.
            QTest::keyClick(driver.NameList(), Qt::Key_Home);
            const int row = driver.Screen().nameIndex;
            QVERIFY(row >= 0);
            QTest::keyClick(driver.NameList(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), driver.TermList());
            QTest::keyClick(driver.TermList(), Qt::Key_Home);
            while (driver.Screen().nameIndex == row) {
                const int before = driver.TermList()->currentRow();
                QTest::keyClick(driver.TermList(), Qt::Key_Down);
                // Fails instead of looping forever when Down no longer moves at the end of the
                // terms list and the pair is still unsolved.
                QVERIFY2(driver.TermList()->currentRow() != before || driver.Screen().nameIndex != row,
                         "the term of the selected name was not found");
            }
            // After the round that solved pair number solved+1, 36 minus that many names remain.
            QCOMPARE(driver.NameList()->count(), 35 - solved);
            QTest::keyClick(driver.TermList(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), driver.NameList());
        }
        QCOMPARE(driver.TermList()->count(), 0);
    }

    void ctrlClickDeselectionChangesNothing()
    {
        WindowQuizDriver driver;
        // The term 1797–1801 is not James Madison's, so the pair stays unsolved and Madison stays
        // selected.
        driver.SelectTerm(u"1797–1801"_s);
        driver.SelectName(u"James Madison"_s);
        const ScreenState before = driver.Screen();
        QListWidget *names = driver.NameList();
        const QRect item = names->visualItemRect(names->selectedItems().first());
        // A Ctrl+click on the selected item deselects it. The screen must then equal the earlier
        // one, except that no name is selected.
        QTest::mouseClick(names->viewport(), Qt::LeftButton, Qt::ControlModifier, item.center());
        ScreenState expected = before;
        expected.selectedName.clear();
        QCOMPARE(driver.Screen(), expected);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("heading") << u"Label1_0"_s << QRect(32, 0, 305, 25);
        QTest::newRow("Clear") << u"Command1_0"_s << QRect(368, 0, 97, 25);
        QTest::newRow("names") << u"List1_0"_s << QRect(8, 32, 185, 99);
        QTest::newRow("coin viewer") << u"Picture1"_s << QRect(224, 32, 97, 97);
        QTest::newRow("terms") << u"List1_1"_s << QRect(352, 32, 113, 99);
        QTest::newRow("status line") << u"Label1_1"_s << QRect(80, 136, 305, 25);
        // The first screen shows note 6. Its height 249 is picture height 245 (heights[6] below)
        // plus the 4 every viewer adds.
        QTest::newRow("banknote viewer, note 6") << u"Picture4"_s << QRect(80, 160, 304, 249);
        QTest::newRow("task text") << u"Text1_0"_s << QRect(8, 296, 449, 121);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        WindowQuizDriver driver;
        QCOMPARE(driver.window.size(), QSize(481, 424));
        // Equal minimum and maximum sizes keep the window at 481 by 424.
        QCOMPARE(driver.window.minimumSize(), driver.window.maximumSize());
        QCOMPARE(Child(driver, qPrintable(name))->geometry(), geometry);
        QCOMPARE(Child(driver, qPrintable(name))->font().family(), u"Times New Roman"_s);
        QCOMPARE(Child(driver, qPrintable(name))->font().pointSize(), 12);
    }

    void colours_data()
    {
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<QColor>("colour");
        // Each point lies just inside its target. For example, (205,60) falls between the names
        // list, which ends at x 192, and the coin viewer, which starts at x 224, so it shows the
        // window's own background.
        QTest::newRow("window background") << QPoint(205, 60) << QColor(0xC0, 0xC0, 0xFF);
        QTest::newRow("heading") << QPoint(34, 3) << QColor(0xFF, 0xC0, 0x80);
        QTest::newRow("status line") << QPoint(82, 138) << QColor(0xFF, 0xC0, 0x80);
        QTest::newRow("Clear button") << QPoint(372, 4) << QColor(0xFF, 0x80, 0x80);
        QTest::newRow("empty coin viewer") << QPoint(272, 80) << QColor(Qt::white);
    }

    void colours()
    {
        QFETCH(QPoint, where);
        QFETCH(QColor, colour);
        WindowQuizDriver driver;
        const QImage shot = driver.window.grab().toImage();
        QCOMPARE(shot.pixelColor(where), colour);
    }

    void firstScreenBanknoteCoversTheTaskText()
    {
        WindowQuizDriver driver;
        QWidget *note = Child(driver, "Picture4");
        QWidget *text = Child(driver, "Text1_0");
        QVERIFY(note->isVisible());
        QVERIFY(text->isVisible());
        // The note's bottom is 160+249-1 = 408 and the text box's is 296+121-1 = 416, so the note
        // ends 8 pixels above the box.
        QCOMPARE(note->geometry().bottom(), text->geometry().bottom() - 8);
        const QImage shot = driver.window.grab().toImage();
        const QImage noteImage = driver.window.Pictures().Banknote(HundredDollarNote);
        // Inside the overlap the note is drawn, not the text box.
        QCOMPARE(shot.pixelColor(82 + 150, 162 + 200), noteImage.pixelColor(150, 200));
        // The strips left and right of the note belong to the text box.
        QVERIFY(shot.pixelColor(40, 405) != QColor(0xC0, 0xC0, 0xFF));
        // At y 405 both strips are inside the text box, whose x range is 8 to 456, and outside the
        // note, whose x range is 80 to 383.
        QVERIFY(shot.pixelColor(420, 405) != QColor(0xC0, 0xC0, 0xFF));
    }

    // Six lines show in the box and nothing of the seventh, on every Qt
    // release: the lines are 19 pixels apart, wherever the text wraps.
    void taskTextShowsSixLines()
    {
        WindowQuizDriver driver;
        auto *box = qobject_cast<QTextEdit *>(Child(driver, "Text1_0"));
        QTextCursor line(box->document());
        QList<int> tops = {box->cursorRect(line).top()};
        // Collects the tops of the first ten lines. If the document has fewer lines, movePosition
        // fails, the loop stops early, and the size check fails.
        for (int count = 1; count <= 9 && line.movePosition(QTextCursor::Down); ++count)
            tops.append(box->cursorRect(line).top());
        QCOMPARE(tops.size(), 10);
        for (qsizetype index = 1; index < tops.size(); ++index)
            QCOMPARE(tops.at(index) - tops.at(index - 1), TaskTextBox::LinePitch);

        const QImage view = box->viewport()->grab().toImage();
        const QColor paper = box->palette().color(QPalette::Base);
        // Reports whether any pixel in rows [from, to) differs from the box's Base colour. The
        // rows are clamped to the viewport.
        const auto inked = [&](int from, int to) {
            for (int y = std::max(from, 0); y < std::min(to, view.height()); ++y) {
                for (int x = 0; x < view.width(); ++x) {
                    if (view.pixelColor(x, y) != paper)
                        return true;
                }
            }
            return false;
        };
        // The sixth line occupies the rows from tops[5] up to tops[6].
        QVERIFY2(inked(tops.at(5), tops.at(6)), "the sixth line shows");
        QVERIFY2(!inked(tops.at(6), view.height()), "nothing of the seventh line shows");

        // A step of the scroll bar brings the next line to the top.
        box->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // The document start moves up by exactly one LinePitch, so one scroll step equals one
        // line.
        QCOMPARE(box->cursorRect(QTextCursor(box->document())).top(), tops.at(0) - TaskTextBox::LinePitch);
    }

    void viewersTakeThePictureSize()
    {
        WindowQuizDriver driver;
        auto *coin = driver.window.findChild<PictureViewer *>(u"Picture1"_s);
        auto *note = driver.window.findChild<PictureViewer *>(u"Picture4"_s);
        // Each coin resizes the viewer to its picture plus 4 pixels, keeping the top-left at
        // 224,32.
        for (int n = 0; n < EmptyImage; ++n) {
            driver.window.ShowCoin(n);
            const QSize picture = driver.window.Pictures().Coin(n).deviceIndependentSize().toSize();
            QCOMPARE(coin->geometry(), QRect(QPoint(224, 32), picture + QSize(4, 4)));
        }
        driver.window.ShowCoin(0);
        // The empty image also sizes the viewer, to 103 by 103 here rather than the 97 by 97 of
        // the first screen, and shows white.
        driver.window.ShowCoin(EmptyImage);
        QCOMPARE(coin->size(), QSize(103, 103));
        const QImage shot = driver.window.grab().toImage();
        QCOMPARE(shot.pixelColor(224 + 50, 32 + 50), QColor(Qt::white));

        const int heights[BanknoteImageCount] = {255, 252, 243, 256, 257, 258, 245};
        for (int n = 0; n < BanknoteImageCount; ++n) {
            driver.window.ShowBanknote(n);
            // For example, note 5 gives height 258+4 = 262 and bottom 160+262-1 = 421, still above
            // the window height of 424.
            QCOMPARE(note->geometry(), QRect(80, 160, 304, heights[n] + 4));
            QVERIFY(note->geometry().bottom() < 424);
        }
    }

    void focusOrder()
    {
        WindowQuizDriver driver;
        const QStringList order = {u"Text1_0"_s, u"Picture1"_s,   u"List1_0"_s,
                                   u"List1_1"_s, u"Command1_0"_s, u"Picture4"_s};
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
        // Six Tabs walk the whole order. i % order.size() maps the sixth Tab back to Text1_0, so
        // the chain must close into a cycle.
        for (qsizetype i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
        }
        // Tabbing into the lists selects nothing, so the status keeps its first-screen text.
        QVERIFY(driver.NameList()->selectedItems().isEmpty());
        QVERIFY(driver.TermList()->selectedItems().isEmpty());
        QCOMPARE(driver.Screen().status, u"президент, партия, мандат"_s);
    }

    void titleAndTexts()
    {
        // An empty argument gives the bare title; a non-empty one is put in front, separated by a
        // space.
        QCOMPARE(WindowTitle({}), u"История - USA президенти, монети, банкноти"_s);
        QCOMPARE(WindowTitle(u"https://example.org"_s),
                 u"https://example.org История - USA президенти, монети, банкноти"_s);
        WindowQuizDriver driver;
        QCOMPARE(driver.window.windowTitle(), WindowTitle({}));
        QCOMPARE(qobject_cast<QLabel *>(Child(driver, "Label1_0"))->text(), u"История - американски президенти"_s);
        QCOMPARE(qobject_cast<QPushButton *>(Child(driver, "Command1_0"))->text(), u"Чисти"_s);
        QVERIFY(!driver.window.windowIcon().isNull());

        const QString task = TaskText();
        // The task text has 1169 characters and six CRLF line ends, the last at its end. The box
        // shows it with no carriage returns.
        QCOMPARE(task.size(), 1169);
        QCOMPARE(task.count(u"\r\n"_s), 6);
        QVERIFY(task.endsWith(u"\r\n"_s));
        QVERIFY(task.contains(u"\r\nТема на проекта: История - американски президенти.\r\n"_s));
        auto *box = qobject_cast<QTextEdit *>(Child(driver, "Text1_0"));
        QVERIFY(!box->toPlainText().contains(u'\r'));
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void everyWidgetHasAnAccessibleName()
    {
        WindowQuizDriver driver;
        for (const char *name : {"List1_0", "List1_1", "Picture1", "Picture4", "Text1_0"})
            QVERIFY2(!Child(driver, name)->accessibleName().isEmpty(), name);
        // Both picture viewers report the Graphic role to accessibility tools.
        for (const char *name : {"Picture1", "Picture4"})
            QCOMPARE(QAccessible::queryAccessibleInterface(Child(driver, name))->role(), QAccessible::Graphic);
        driver.SelectName(u"Abraham Lincoln"_s);
        QCOMPARE(Child(driver, "Picture1")->accessibleName(), u"Монета от един долар: Abraham Lincoln"_s);
        // Lincoln is table row 15, which BanknoteFor maps to a note in TestPresidentTable, so
        // solving his pair shows the $5 note and renames the viewer.
        driver.SelectTerm(u"1861–1865"_s);
        QCOMPARE(Child(driver, "Picture4")->accessibleName(), u"Банкнота от 5 долара с Abraham Lincoln"_s);
    }
};

// QTEST_MAIN builds a QApplication, which these widget tests need.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

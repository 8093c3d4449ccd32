/*
 * Runs the shared scenarios and full games against Quiz through FakeQuizDriver, with no widgets,
 * so QTEST_APPLESS_MAIN is enough. It then covers cases the window rarely produces: a selection
 * event with nothing selected, a list text that matches no table row, the order of the first fill,
 * the placement computed by SortedInsertPosition, and list order under other default locales.
 */
#include "fake_quiz_view.h"
#include "president_table.h"
#include "scenarios.h"
#include "sorted_insert.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

class TestQuiz : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data() { AddScenarioRows(); }

    void scenarios()
    {
        QFETCH(int, scenario);
        FakeQuizDriver driver;
        const QString fault = RunScenario(driver, Scenarios()[scenario]);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void fullGame_data()
    {
        QTest::addColumn<quint32>("seed");
        // Every seed fits quint32, including 4000000000, which is beyond the signed int range.
        for (quint32 seed : {1u, 7u, 42u, 2026u, 31337u, 4000000000u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void fullGame()
    {
        QFETCH(quint32, seed);
        FakeQuizDriver driver;
        const QString fault = PlayFullGame(driver, seed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A finished game leaves both fake lists empty.
        QVERIFY(driver.Screen().names.isEmpty());
        QVERIFY(driver.Screen().terms.isEmpty());
    }

    // A window can report a selection event while its list has nothing
    // selected (Ctrl+click deselects); the quiz must ignore it entirely.
    void selectionEventWithoutSelectedItemChangesNothing()
    {
        FakeQuizDriver driver;
        driver.SelectName(u"John Adams"_s);
        driver.SelectTerm(u"1789–1797"_s);
        // Setting selected to -1 makes the fake view report nothing selected. The direct
        // SelectName and SelectTerm calls then stand for the selection events a window would send.
        driver.view.Of(QuizList::Names).selected = -1;
        driver.view.Of(QuizList::Terms).selected = -1;
        const ScreenState before = driver.Screen();

        driver.quiz.SelectName();
        QCOMPARE(driver.Screen(), before);
        driver.quiz.SelectTerm();
        QCOMPARE(driver.Screen(), before);
    }

    // With an unknown text in a list the index keeps its value, no coin is
    // shown, and the status line falls back to an empty party.
    void unknownTermFindsNoRow()
    {
        FakeQuizDriver driver;
        driver.SelectName(u"John Adams"_s);
        // The added item makes the term list hold a text that matches no row of PresidentTable.
        driver.view.Add(QuizList::Terms, u"1861-1865"_s); // hyphen-minus, not the en dash
        driver.SelectTerm(u"1861-1865"_s);
        const ScreenState screen = driver.Screen();
        QCOMPARE(screen.termIndex, -1);
        // The coin stays at 1, John Adams's table row, because the unknown term found no row.
        QCOMPARE(screen.coin, 1);
        QCOMPARE(screen.status, u"мандат 1861-1865 - "_s);
        QCOMPARE(screen.names.size(), PresidentTable::RowCount);
        QCOMPARE(screen.selectedName, u"John Adams"_s);
        QVERIFY(screen.taskTextVisible);
        QVERIFY(!screen.banknoteVisible);
    }

    void resetAddsInTableOrder()
    {
        // Records each Add call before passing it on to FakeQuizView, so the order of the first
        // fill can be checked.
        struct Recorder : FakeQuizView
        {
            QStringList added;
            void Add(QuizList list, const QString &text) override
            {
                added << (list == QuizList::Names ? u"name "_s : u"term "_s) + text;
                FakeQuizView::Add(list, text);
            }
        } view;
        Quiz quiz(view);
        quiz.ResetQuiz();
        // Each table row adds its name and then its term, so row r lands at entries 2r and 2r+1;
        // row 35 therefore sits at entries 70 and 71.
        QCOMPARE(view.added.size(), 2 * PresidentTable::RowCount);
        QCOMPARE(view.added.at(0), u"name George Washington"_s);
        QCOMPARE(view.added.at(1), u"term 1789–1797"_s);
        QCOMPARE(view.added.at(70), u"name Lyndon B. Johnson"_s);
        QCOMPARE(view.added.at(71), u"term 1963–1969"_s);
    }

    void sortedInsertPosition_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        const QStringList names = {u"Abraham Lincoln"_s, u"George Washington"_s, u"John Adams"_s};
        // Each row gives the expected insertion index. Texts compare ignoring case, and a text
        // equal to an item goes after it: "george washington" lands at 2, behind "George
        // Washington".
        QTest::newRow("empty list") << QStringList() << u"x"_s << 0;
        QTest::newRow("front") << names << u"Aaron"_s << 0;
        QTest::newRow("middle") << names << u"Grover Cleveland 22"_s << 2;
        QTest::newRow("end") << names << u"Zachary Taylor"_s << 3;
        QTest::newRow("lower case sorts among capitals") << names << u"benjamin"_s << 1;
        QTest::newRow("capitals sort among lower case") << QStringList{u"apple"_s, u"cherry"_s} << u"BANANA"_s << 1;
        QTest::newRow("equal text goes after") << names << u"george washington"_s << 2;
        QTest::newRow("digits before letters") << names << u"1861–1865"_s << 0;
        QTest::newRow("shorter prefix first") << QStringList{u"John Adams"_s} << u"John"_s << 0;
        QTest::newRow("blank before letters") << QStringList{u"Franklin Pierce"_s} << u"Franklin D. Roosevelt"_s << 0;
    }

    void sortedInsertPosition()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QFETCH(int, position);
        // SortedInsertPosition reads items through this callback by row, so it needs no concrete
        // list type.
        const auto textAt = [&items](int row) { return items.at(row); };
        QCOMPARE(SortedInsertPosition(int(items.size()), textAt, text), position);
    }

    // The name order must not follow the user's locale.
    void listOrderIgnoresLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("Bulgarian") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria);
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey);
    }

    void listOrderIgnoresLocale()
    {
        QFETCH(QLocale, locale);
        // The locale is set only while the driver builds the quiz and then reset to C, so later
        // tests run with the C locale. In each row the first screen must still match
        // FirstScreen().
        QLocale::setDefault(locale);
        FakeQuizDriver driver;
        QLocale::setDefault(QLocale::c());
        const QString fault = DescribeDifference(driver.Screen(), FirstScreen());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_APPLESS_MAIN(TestQuiz)
#include "test_quiz.moc"

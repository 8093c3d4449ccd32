/*
 * Checks PresidentTable::Row for chosen rows and out-of-range rows, the invariants that hold over
 * all RowCount rows, and which rows BanknoteFor rewards with a note. Nothing here needs widgets or
 * an application object, so QTEST_APPLESS_MAIN runs it.
 */
#include "president_table.h"

#include <QSet>
#include <QTest>

#include <climits>

using namespace Qt::StringLiterals;

class TestPresidentTable : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("party");
        QTest::newRow("first") << 0 << u"George Washington"_s << u"1789–1797"_s << u"Безпартиен"_s;
        QTest::newRow("longest name") << 8 << u"William Henry Harrison"_s << u"1841–1841"_s << u"виги"_s;
        QTest::newRow("longest party") << 2 << u"Thomas Jefferson"_s << u"1801–1809"_s << u"демократ-републиканец"_s;
        QTest::newRow("Cleveland 22") << 21 << u"Grover Cleveland 22"_s << u"1885–1889"_s << u"демократ"_s;
        QTest::newRow("Cleveland 24") << 23 << u"Grover Cleveland 24"_s << u"1893–1897"_s << u"демократ"_s;
        QTest::newRow("last") << 35 << u"Lyndon B. Johnson"_s << u"1963–1969"_s << u"демократ"_s;
        // Rows outside 0..35, down to INT_MIN, give a President with empty fields instead of
        // failing.
        QTest::newRow("before the first") << -1 << QString() << QString() << QString();
        QTest::newRow("after the last") << 36 << QString() << QString() << QString();
        QTest::newRow("far out") << INT_MIN << QString() << QString() << QString();
    }

    void rows()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, term);
        QFETCH(QString, party);
        const President &president = PresidentTable::Row(row);
        QCOMPARE(president.Name, name);
        QCOMPARE(president.Term, term);
        QCOMPARE(president.Party, party);
    }

    void invariants()
    {
        QSet<QString> names;
        QSet<QString> terms;
        QMap<QString, int> parties;
        QString previousTerm;
        for (int row = 0; row < PresidentTable::RowCount; ++row) {
            const President &president = PresidentTable::Row(row);
            names.insert(president.Name);
            terms.insert(president.Term);
            ++parties[president.Party];
            // The limit is the "longest name" row: William Henry Harrison has exactly 22
            // characters.
            QVERIFY2(president.Name.size() <= 22, qPrintable(president.Name));
            QCOMPARE(president.Term.size(), 9);
            // Every term is nine characters, as in "1789–1797", with the en dash U+2013 at index
            // 4.
            QCOMPARE(president.Term.at(4), QChar(0x2013));
            // previousTerm starts empty and sorts before any term. The strict comparison also
            // rejects two equal terms in a row.
            QVERIFY2(previousTerm < president.Term, "terms sort into table order");
            previousTerm = president.Term;
        }
        // The sets drop duplicates, so their sizes equal RowCount only if every name and every
        // term is distinct.
        QCOMPARE(names.size(), PresidentTable::RowCount);
        QCOMPARE(terms.size(), PresidentTable::RowCount);
        // The counts sum to the 36 rows: 1+1+4+13+4+13.
        const QMap<QString, int> vocabulary = {
            {u"Безпартиен"_s, 1}, {u"федералист"_s, 1}, {u"демократ-републиканец"_s, 4},
            {u"демократ"_s, 13},  {u"виги"_s, 4},       {u"републиканец"_s, 13}};
        QCOMPARE(parties, vocabulary);
    }

    // TestQuiz::unknownTermFindsNoRow relies on this hyphen-minus spelling matching no table row.
    void hyphenMinusTermMatchesNoRow()
    {
        for (int row = 0; row < PresidentTable::RowCount; ++row)
            QVERIFY(PresidentTable::Row(row).Term != u"1861-1865"_s);
    }

    void banknotes()
    {
        const QMap<int, int> rewards = {{0, 0}, {2, 1}, {6, 4}, {15, 2}, {17, 5}};
        // The loop also probes -1 and RowCount, which must give no note. Only the five rows in
        // rewards give one.
        for (int row = -1; row <= PresidentTable::RowCount; ++row) {
            const std::optional<int> note = BanknoteFor(row);
            QCOMPARE(note.has_value(), rewards.contains(row));
            if (note)
                QCOMPARE(*note, rewards.value(row));
        }
    }
};

QTEST_APPLESS_MAIN(TestPresidentTable)
#include "test_president_table.moc"

/*
 * Scripts the quiz as lists of user actions, each paired with the whole screen expected after it,
 * and plays them through any QuizDriver, comparing field by field and reporting the first step
 * that differs. Expected name and term lists are not written out; they are derived from the solved
 * rows, names in alphabetical order and terms in table row order, each minus the solved rows. The
 * scenario table is built once and addressed by index from the Qt Test data rows. PlayFullGame
 * instead shuffles all 36 rows from a seed and computes each expectation from the president table
 * and the reward map.
 */
#include "scenarios.h"

#include "president_table.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The name list as a pupil reads it with all 36 items present.
const QStringList AlphabeticalNames = {
    u"Abraham Lincoln"_s,     u"Andrew Jackson"_s,    u"Andrew Johnson"_s,       u"Benjamin Harrison"_s,
    u"Calvin Coolidge"_s,     u"Chester A. Arthur"_s, u"Dwight D. Eisenhower"_s, u"Franklin D. Roosevelt"_s,
    u"Franklin Pierce"_s,     u"George Washington"_s, u"Grover Cleveland 22"_s,  u"Grover Cleveland 24"_s,
    u"Harry S. Truman"_s,     u"Herbert Hoover"_s,    u"James A. Garfield"_s,    u"James Buchanan"_s,
    u"James K. Polk"_s,       u"James Madison"_s,     u"James Monroe"_s,         u"John Adams"_s,
    u"John F. Kennedy"_s,     u"John Quincy Adams"_s, u"John Tyler"_s,           u"Lyndon B. Johnson"_s,
    u"Martin Van Buren"_s,    u"Millard Fillmore"_s,  u"Rutherford B. Hayes"_s,  u"Theodore Roosevelt"_s,
    u"Thomas Jefferson"_s,    u"Ulysses S. Grant"_s,  u"Warren G. Harding"_s,    u"William Henry Harrison"_s,
    u"William Howard Taft"_s, u"William McKinley"_s,  u"Woodrow Wilson"_s,       u"Zachary Taylor"_s,
};

// Reward notes, by row: Washington $1, Jefferson $2, Jackson $20, Lincoln $5, Grant $50.
const std::map<int, int> RewardNotes = {{0, 0}, {2, 1}, {6, 4}, {15, 2}, {17, 5}};

const QString DesignStatus = u"президент, партия, мандат"_s;

// Starts from the full alphabetical list and removes each solved row's name, so the remaining
// names keep their order. For example, solvedRows {15} removes "Abraham Lincoln" and leaves 35
// names starting with "Andrew Jackson".
QStringList UnsolvedNames(const QList<int> &solvedRows)
{
    QStringList names = AlphabeticalNames;
    for (int row : solvedRows)
        names.removeOne(PresidentTable::Row(row).Name);
    return names;
}

// Walks the table in row order rather than sorting, so the terms come out in row order with the
// solved rows left out.
QStringList UnsolvedTerms(const QList<int> &solvedRows)
{
    QStringList terms;
    for (int row = 0; row < PresidentTable::RowCount; ++row) {
        if (!solvedRows.contains(row))
            terms << PresidentTable::Row(row).Term;
    }
    return terms;
}

// Formats a list for fault messages; {"a", "b"} becomes "[a, b]".
QString Describe(const QStringList &list) { return u'[' + list.join(u", "_s) + u']'; }

// Records one fault only when the values differ. T must be a type that QString::arg accepts, which
// is why the two visibility flags are passed as int further down.
template <typename T>
void Compare(QStringList &faults, const char *what, const T &actual, const T &expected)
{
    if (actual != expected)
        faults << u"%1: got %2, expected %3"_s.arg(QLatin1String(what)).arg(actual).arg(expected);
}

// A separate overload because a QStringList cannot go through arg; both lists are printed with
// Describe so the whole order is visible.
void CompareLists(QStringList &faults, const char *what, const QStringList &actual, const QStringList &expected)
{
    if (actual != expected)
        faults << u"%1: got %2, expected %3"_s.arg(QLatin1String(what), Describe(actual), Describe(expected));
}

// Turns a step into one driver call; the step's text is ignored for PressClear.
void Perform(QuizDriver &driver, const ScenarioStep &step)
{
    switch (step.action) {
    case Action::SelectName: driver.SelectName(step.text); break;
    case Action::SelectTerm: driver.SelectTerm(step.text); break;
    case Action::PressClear: driver.PressClear(); break;
    }
}

// Used only to label the failing step in RunScenario's message.
QString StepName(const ScenarioStep &step)
{
    switch (step.action) {
    case Action::SelectName: return u"select name \""_s + step.text + u'"';
    case Action::SelectTerm: return u"select term \""_s + step.text + u'"';
    case Action::PressClear: return u"press Clear"_s;
    }
    // Reached only if the action is none of the three enumerators.
    return {};
}

// A right pair for one of the five banknote presidents, name first, in a game
// where the reward line stays up and the task text stays hidden once shown.
QList<ScenarioStep> RewardedPair(int row, const QString &name, const QString &term, const QString &party,
                                 const QString &rewardStatus, int note, QList<int> &solved, int previousNote)
{
    QList<ScenarioStep> steps;
    // The task text is still up on the name step only while nothing has been solved; the first
    // reward hides it for the rest of the game.
    const bool taskTextBefore = solved.isEmpty();
    // After the name alone: the coin of that row is shown (the coin number equals the row), the
    // banknote is hidden but still holds the previous note, the status reads "name - party", and
    // nameIndex is the row.
    steps.append({Action::SelectName,
                  name,
                  {.solvedRows = solved,
                   .selectedName = name,
                   .coin = row,
                   .banknote = previousNote,
                   .banknoteVisible = false,
                   .taskTextVisible = taskTextBefore,
                   .status = name + u" - "_s + party,
                   .nameIndex = row,
                   .termIndex = -1}});
    // solved is shared by reference across calls, so it accumulates. It is appended between the
    // two steps: the name step still sees the row in both lists, and the term step sees it gone.
    solved.append(row);
    // After the right term: the coin is empty, the reward note is shown, both selections are
    // cleared, and both indices are -1.
    steps.append({Action::SelectTerm,
                  term,
                  {.solvedRows = solved,
                   .coin = EmptyImage,
                   .banknote = note,
                   .banknoteVisible = true,
                   .taskTextVisible = false,
                   .status = rewardStatus,
                   .nameIndex = -1,
                   .termIndex = -1}});
    return steps;
}

// Each call passes the note the previous pair left as previousNote. The first call passes
// HundredDollarNote, the note shown before any reward. The status number is row + 1; for example,
// Lincoln's row 15 gives "16 - Abraham Lincoln 1861–1865".
QList<ScenarioStep> AllFiveRewards()
{
    QList<int> solved;
    QList<ScenarioStep> steps;
    steps << RewardedPair(0, u"George Washington"_s, u"1789–1797"_s, u"Безпартиен"_s,
                          u"1 - George Washington 1789–1797"_s, 0, solved, HundredDollarNote);
    steps << RewardedPair(2, u"Thomas Jefferson"_s, u"1801–1809"_s, u"демократ-републиканец"_s,
                          u"3 - Thomas Jefferson 1801–1809"_s, 1, solved, 0);
    steps << RewardedPair(6, u"Andrew Jackson"_s, u"1829–1837"_s, u"демократ"_s, u"7 - Andrew Jackson 1829–1837"_s, 4,
                          solved, 1);
    steps << RewardedPair(15, u"Abraham Lincoln"_s, u"1861–1865"_s, u"републиканец"_s,
                          u"16 - Abraham Lincoln 1861–1865"_s, 2, solved, 4);
    steps << RewardedPair(17, u"Ulysses S. Grant"_s, u"1869–1877"_s, u"републиканец"_s,
                          u"18 - Ulysses S. Grant 1869–1877"_s, 5, solved, 2);
    return steps;
}

// Each ExpectedScreen names only the fields that differ from the defaults in scenarios.h. Unnamed
// fields mean: no solved rows, nothing selected, empty coin, HundredDollarNote hidden, task text
// shown, the design status, nameIndex 0 and termIndex -1.
QList<Scenario> BuildScenarios()
{
    // Clear on the start-up screen changes only one thing: it hides the banknote.
    const ExpectedScreen cleared = {.banknoteVisible = false};
    const QString lincolnReward = u"16 - Abraham Lincoln 1861–1865"_s;
    const QString adams = u"John Adams - федералист"_s;

    // The entries encode these rules. A wrong pair keeps both selections and shows the coin of the
    // item chosen last. A right pair removes its row, clears both selections and the coin, and
    // sets both indices to -1. Only the five reward rows show a banknote. The status follows the
    // last selection. A reward hides on the next selection. Clear brings back every row, nameIndex
    // 0 and the task text, but it keeps the coin, banknote number and status, and hides the
    // banknote.
    return {
        {"first screen", {}},
        {"Clear twice on the first screen", {{Action::PressClear, {}, cleared}, {Action::PressClear, {}, cleared}}},
        {"Lincoln name then term, then another name, then Clear after the reward",
         {{Action::SelectName,
           u"Abraham Lincoln"_s,
           {.selectedName = u"Abraham Lincoln"_s,
            .coin = 15,
            .banknoteVisible = false,
            .status = u"Abraham Lincoln - републиканец"_s,
            .nameIndex = 15}},
          {Action::SelectTerm,
           u"1861–1865"_s,
           {.solvedRows = {15},
            .banknote = 2,
            .banknoteVisible = true,
            .taskTextVisible = false,
            .status = lincolnReward,
            .nameIndex = -1}},
          {Action::SelectName,
           u"John Adams"_s,
           {.solvedRows = {15},
            .selectedName = u"John Adams"_s,
            .coin = 1,
            .banknote = 2,
            .taskTextVisible = false,
            .status = adams,
            .nameIndex = 1}},
          {Action::PressClear, {}, {.coin = 1, .banknote = 2, .status = adams}}}},
        {"Lincoln term then name",
         {{Action::SelectTerm,
           u"1861–1865"_s,
           {.selectedTerm = u"1861–1865"_s,
            .coin = 15,
            .banknoteVisible = false,
            .status = u"мандат 1861–1865 - републиканец"_s,
            .termIndex = 15}},
          {Action::SelectName,
           u"Abraham Lincoln"_s,
           {.solvedRows = {15},
            .banknote = 2,
            .banknoteVisible = true,
            .taskTextVisible = false,
            .status = lincolnReward,
            .nameIndex = -1}}}},
        {"right pair without a banknote, term last",
         {{Action::SelectName,
           u"John Adams"_s,
           {.selectedName = u"John Adams"_s, .coin = 1, .status = adams, .nameIndex = 1}},
          {Action::SelectTerm,
           u"1797–1801"_s,
           {.solvedRows = {1}, .status = u"мандат 1797–1801 - федералист"_s, .nameIndex = -1}}}},
        {"right pair without a banknote, name last",
         {{Action::SelectTerm,
           u"1797–1801"_s,
           {.selectedTerm = u"1797–1801"_s, .coin = 1, .status = u"мандат 1797–1801 - федералист"_s, .termIndex = 1}},
          {Action::SelectName, u"John Adams"_s, {.solvedRows = {1}, .status = adams, .nameIndex = -1}}}},
        {"wrong pair keeps both selections; the reward hides on the next selection; Clear mid-game",
         {{Action::SelectName,
           u"John Adams"_s,
           {.selectedName = u"John Adams"_s, .coin = 1, .status = adams, .nameIndex = 1}},
          {Action::SelectTerm,
           u"1789–1797"_s,
           {.selectedName = u"John Adams"_s,
            .selectedTerm = u"1789–1797"_s,
            .coin = 0,
            .status = u"мандат 1789–1797 - Безпартиен"_s,
            .nameIndex = 1,
            .termIndex = 0}},
          {Action::SelectName,
           u"George Washington"_s,
           {.solvedRows = {0},
            .banknote = 0,
            .banknoteVisible = true,
            .taskTextVisible = false,
            .status = u"1 - George Washington 1789–1797"_s,
            .nameIndex = -1}},
          {Action::SelectTerm,
           u"1797–1801"_s,
           {.solvedRows = {0},
            .selectedTerm = u"1797–1801"_s,
            .coin = 1,
            .banknote = 0,
            .taskTextVisible = false,
            .status = u"мандат 1797–1801 - федералист"_s,
            .nameIndex = -1,
            .termIndex = 1}},
          {Action::PressClear, {}, {.coin = 1, .banknote = 0, .status = u"мандат 1797–1801 - федералист"_s}}}},
        {"Grover Cleveland's two terms are two rows",
         {{Action::SelectName,
           u"Grover Cleveland 24"_s,
           {.selectedName = u"Grover Cleveland 24"_s,
            .coin = 23,
            .status = u"Grover Cleveland 24 - демократ"_s,
            .nameIndex = 23}},
          {Action::SelectTerm,
           u"1885–1889"_s,
           {.selectedName = u"Grover Cleveland 24"_s,
            .selectedTerm = u"1885–1889"_s,
            .coin = 21,
            .status = u"мандат 1885–1889 - демократ"_s,
            .nameIndex = 23,
            .termIndex = 21}},
          {Action::SelectName,
           u"Grover Cleveland 22"_s,
           {.solvedRows = {21}, .status = u"Grover Cleveland 22 - демократ"_s, .nameIndex = -1}},
          {Action::SelectTerm,
           u"1893–1897"_s,
           {.solvedRows = {21},
            .selectedTerm = u"1893–1897"_s,
            .coin = 23,
            .status = u"мандат 1893–1897 - демократ"_s,
            .nameIndex = -1,
            .termIndex = 23}},
          {Action::SelectName,
           u"Grover Cleveland 24"_s,
           {.solvedRows = {21, 23}, .status = u"Grover Cleveland 24 - демократ"_s, .nameIndex = -1}}}},
        {"a term that began and ended in one year; a second name replaces the first",
         {{Action::SelectTerm,
           u"1841–1841"_s,
           {.selectedTerm = u"1841–1841"_s, .coin = 8, .status = u"мандат 1841–1841 - виги"_s, .termIndex = 8}},
          {Action::SelectName,
           u"John Adams"_s,
           {.selectedName = u"John Adams"_s,
            .selectedTerm = u"1841–1841"_s,
            .coin = 1,
            .status = adams,
            .nameIndex = 1,
            .termIndex = 8}},
          {Action::SelectName,
           u"James Madison"_s,
           {.selectedName = u"James Madison"_s,
            .selectedTerm = u"1841–1841"_s,
            .coin = 3,
            .status = u"James Madison - демократ-републиканец"_s,
            .nameIndex = 3,
            .termIndex = 8}}}},
        {"all five banknote presidents", AllFiveRewards()},
    };
}

} // namespace

// Differs from the ExpectedScreen defaults only in showing the banknote, which at start-up is
// HundredDollarNote.
ExpectedScreen FirstScreen() { return {.banknoteVisible = true}; }

// A function-local static, built on first use, so the data rows and the test bodies index the same
// list.
const QList<Scenario> &Scenarios()
{
    static const QList<Scenario> scenarios = BuildScenarios();
    return scenarios;
}

// Each data row is named after its scenario and carries only its index; the test body looks the
// scenario up again with Scenarios()[i].
void AddScenarioRows()
{
    QTest::addColumn<int>("scenario");
    for (int i = 0; i < Scenarios().size(); ++i)
        QTest::newRow(Scenarios()[i].name) << i;
}

// Checks every field, not just the first that differs, and joins the faults with "; ". An example
// result is "coin: got 1, expected 15; NameIndex: got -1, expected 15". Empty means full
// agreement.
QString DescribeDifference(const ScreenState &actual, const ExpectedScreen &expected)
{
    QStringList faults;
    CompareLists(faults, "names", actual.names, UnsolvedNames(expected.solvedRows));
    CompareLists(faults, "terms", actual.terms, UnsolvedTerms(expected.solvedRows));
    Compare(faults, "selected name", actual.selectedName, expected.selectedName);
    Compare(faults, "selected term", actual.selectedTerm, expected.selectedTerm);
    Compare(faults, "coin", actual.coin, expected.coin);
    Compare(faults, "banknote", actual.banknote, expected.banknote);
    Compare(faults, "banknote visible", int(actual.banknoteVisible), int(expected.banknoteVisible));
    Compare(faults, "task text visible", int(actual.taskTextVisible), int(expected.taskTextVisible));
    Compare(faults, "status", actual.status, expected.status);
    Compare(faults, "NameIndex", actual.nameIndex, expected.nameIndex);
    Compare(faults, "TermIndex", actual.termIndex, expected.termIndex);
    return faults.join(u"; "_s);
}

// Checks the start-up screen first, so a wrong first screen is not blamed on step 1. It then stops
// at the first step whose screen differs, numbering steps from 1.
QString RunScenario(QuizDriver &driver, const Scenario &scenario)
{
    QString fault = DescribeDifference(driver.Screen(), FirstScreen());
    if (!fault.isEmpty())
        return u"first screen: "_s + fault;
    for (int i = 0; i < scenario.steps.size(); ++i) {
        const ScenarioStep &step = scenario.steps[i];
        Perform(driver, step);
        fault = DescribeDifference(driver.Screen(), step.expected);
        if (!fault.isEmpty())
            return u"step %1 (%2): %3"_s.arg(i + 1).arg(StepName(step), fault);
    }
    return {};
}

QString PlayFullGame(QuizDriver &driver, std::uint32_t seed)
{
    // A seeded generator repeats the same sequence, so a failing seed replays the same game.
    QRandomGenerator random(seed);
    QList<int> order;
    for (int row = 0; row < PresidentTable::RowCount; ++row)
        order << row;
    // Fisher–Yates shuffle: each position i, from the end down, swaps with a random position in
    // [0, i].
    for (qsizetype i = order.size() - 1; i > 0; --i)
        order.swapItemsAt(i, random.bounded(int(i) + 1));

    QList<int> solved;
    for (int row : order) {
        const President &president = PresidentTable::Row(row);
        const QString where = u"seed %1, row %2: "_s.arg(seed).arg(row);
        bool nameLast = false;
        // The rows other than the current one whose terms are still listed; one of them serves as
        // the wrong partner. The list is empty for the last row played, so no wrong pair is tried
        // then.
        QList<int> unsolvedOthers;
        for (int other = 0; other < PresidentTable::RowCount; ++other) {
            if (other != row && !solved.contains(other))
                unsolvedOthers << other;
        }
        // About one pair in three first makes a wrong pair, term first. The check then demands
        // that only the selections, indices and coin moved, with the coin showing the name's row
        // because the name came last, and that no row left the lists. The right term then
        // completes the pair, so the term is the last selection.
        if (!unsolvedOthers.isEmpty() && random.bounded(3) == 0) {
            const int wrongRow = unsolvedOthers[random.bounded(int(unsolvedOthers.size()))];
            driver.SelectTerm(PresidentTable::Row(wrongRow).Term);
            driver.SelectName(president.Name);
            const ScreenState screen = driver.Screen();
            if (screen.selectedName != president.Name || screen.selectedTerm != PresidentTable::Row(wrongRow).Term
                || screen.nameIndex != row || screen.termIndex != wrongRow || screen.coin != row
                || !screen.taskTextVisible || screen.banknoteVisible
                || screen.names.size() != PresidentTable::RowCount - solved.size())
                return where + u"a wrong pair with row %1 changed the game"_s.arg(wrongRow);
            driver.SelectTerm(president.Term);
        } else if (random.bounded(2) == 0) {
            driver.SelectName(president.Name);
            driver.SelectTerm(president.Term);
        } else {
            driver.SelectTerm(president.Term);
            driver.SelectName(president.Name);
            nameLast = true;
        }
        solved << row;

        const auto reward = RewardNotes.find(row);
        // Common to every right pair: the row leaves both lists, the coin is emptied and both
        // indices are -1.
        ExpectedScreen expected = {.solvedRows = solved, .coin = EmptyImage, .nameIndex = -1, .termIndex = -1};
        const ScreenState screen = driver.Screen();
        // A reward row shows its note with the task text hidden and the status "row+1 - name
        // term"; for example, row 17 expects note 5 and "18 - Ulysses S. Grant 1869–1877".
        if (reward != RewardNotes.end()) {
            expected.banknote = reward->second;
            expected.banknoteVisible = true;
            expected.taskTextVisible = false;
            expected.status = u"%1 - %2 %3"_s.arg(row + 1).arg(president.Name, president.Term);
        } else {
            expected.banknote = screen.banknote; // whichever note was shown last
            expected.status = nameLast ? president.Name + u" - "_s + president.Party
                                       : u"мандат "_s + president.Term + u" - "_s + president.Party;
        }
        const QString fault = DescribeDifference(screen, expected);
        if (!fault.isEmpty())
            return where + fault;
    }
    // After all 36 pairs, both lists must be empty.
    const ScreenState end = driver.Screen();
    if (!end.names.isEmpty() || !end.terms.isEmpty())
        return u"seed %1: lists not empty after the game"_s.arg(seed);
    return {};
}

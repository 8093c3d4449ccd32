/*
 * A second model of the quiz rules, written apart from Quiz. It keeps the unsolved rows as an
 * ordered set and the selected row for each side. Its lists are not kept sorted item by item:
 * Screen sorts them each time it is called. UserSelected stands in for a user's click, including a
 * deselection. Its CheckPair judges the pair and removes right pairs. Screen then reports a
 * ScreenState of the same shape as FakeQuizDriver::Screen.
 */
#include "reference_model.h"

#include "president_table.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The same values as EmptyImage and HundredDollarNote, written out here instead of taken from
// image_numbers.h.
constexpr int NoCoin = 36;
constexpr int HundredDollars = 6;

// The rows whose right pair earns a banknote, and which one.
const std::map<int, int> Banknotes = {{0, 0}, {2, 1}, {15, 2}, {6, 4}, {17, 5}};

QString Text(ReferenceModel::Side side, int row)
{
    return side == ReferenceModel::Names ? PresidentTable::Row(row).Name : PresidentTable::Row(row).Term;
}

} // namespace

// Clear hides the banknote, so start-up shows it again afterwards, as Quiz::StartUp does.
ReferenceModel::ReferenceModel() : coin(NoCoin), banknote(HundredDollars), status(u"президент, партия, мандат"_s)
{
    Clear();
    banknoteVisible = true;
}

void ReferenceModel::Clear()
{
    for (int row = 0; row < PresidentTable::RowCount; ++row)
        unsolved.insert(row);
    selected = {-1, -1};
    nameIndex = 0;
    termIndex = -1;
    taskTextVisible = true;
    banknoteVisible = false;
}

bool ReferenceModel::UserSelected(Side side, const QString &text)
{
    // The quiz itself is never told of a deselection, so state, coin and status keep their old
    // values.
    if (text.isEmpty()) {
        // A deselection: the list loses its selection, the quiz hears nothing.
        selected[side] = -1;
        return true;
    }
    // Only unsolved rows are on screen, so a solved row's text is not found.
    const auto row = std::find_if(unsolved.begin(), unsolved.end(), [&](int r) { return Text(side, r) == text; });
    // False tells the caller that the text is not in the list.
    if (row == unsolved.end())
        return false;
    selected[side] = *row;
    coin = *row;
    const QString &party = PresidentTable::Row(*row).Party;
    if (side == Names) {
        nameIndex = *row;
        status = text + u" - "_s + party;
    } else {
        termIndex = *row;
        status = u"мандат "_s + text + u" - "_s + party;
    }
    CheckPair();
    return true;
}

void ReferenceModel::CheckPair()
{
    if (selected[Names] < 0 || selected[Terms] < 0) {
        banknoteVisible = false;
        return;
    }
    // A right pair is removed whether or not it earns a note; only a right pair with a note hides
    // the task text.
    const bool right = nameIndex == termIndex;
    const auto note = Banknotes.find(nameIndex);
    if (right && note != Banknotes.end()) {
        taskTextVisible = false;
        banknoteVisible = true;
        const President &president = PresidentTable::Row(nameIndex);
        status = QString::number(nameIndex + 1) + u" - "_s + president.Name + u' ' + president.Term;
        banknote = note->second;
    } else {
        taskTextVisible = true;
        banknoteVisible = false;
    }
    if (right) {
        unsolved.erase(nameIndex);
        selected = {-1, -1};
        coin = NoCoin;
        nameIndex = -1;
        termIndex = -1;
    }
}

ScreenState ReferenceModel::Screen() const
{
    ScreenState screen;
    // The set gives row order; the two lists are then sorted independently, because each list has
    // its own sort order.
    for (int row : unsolved) {
        screen.names << Text(Names, row);
        screen.terms << Text(Terms, row);
    }
    // The same case-insensitive comparison SortedInsertPosition uses, so the order matches the
    // view's lists.
    const auto ignoringCase = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    std::sort(screen.names.begin(), screen.names.end(), ignoringCase);
    std::sort(screen.terms.begin(), screen.terms.end(), ignoringCase);
    screen.selectedName = selected[Names] < 0 ? QString() : Text(Names, selected[Names]);
    screen.selectedTerm = selected[Terms] < 0 ? QString() : Text(Terms, selected[Terms]);
    screen.coin = coin;
    screen.banknote = banknote;
    screen.banknoteVisible = banknoteVisible;
    screen.taskTextVisible = taskTextVisible;
    screen.status = status;
    screen.nameIndex = nameIndex;
    screen.termIndex = termIndex;
    return screen;
}

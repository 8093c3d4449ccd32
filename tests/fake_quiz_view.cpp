/*
 * A windowless QuizView and a driver for test scenarios. FakeQuizView keeps each list as a sorted
 * QStringList with one selected index. It moves that index on every insert and removal, as the
 * QuizView contract requires. FakeQuizDriver sets the selection itself and then calls the quiz, as
 * a user's click would. Screen gathers the view's record and the quiz's state into one
 * ScreenState.
 */
#include "fake_quiz_view.h"

#include "sorted_insert.h"

#include <stdexcept>

// A value-initialised List has no items and its selection is -1.
void FakeQuizView::Clear(QuizList list) { Of(list) = {}; }

void FakeQuizView::Add(QuizList list, const QString &text)
{
    List &target = Of(list);
    const auto textAt = [&target](int row) { return target.items.at(row); };
    const int position = SortedInsertPosition(int(target.items.size()), textAt, text);
    target.items.insert(position, text);
    // An insert at or before the selected row pushes it down: with selected 2, an insert at 2
    // makes it 3.
    if (target.selected >= position)
        ++target.selected;
}

void FakeQuizView::RemoveAt(QuizList list, int index)
{
    List &target = Of(list);
    target.items.removeAt(index);
    // With selected 5, removing row 2 makes it 4; removing row 5 leaves no selection.
    if (target.selected == index)
        target.selected = -1;
    else if (target.selected > index)
        --target.selected;
}

int FakeQuizView::SelectedIndex(QuizList list) const { return Of(list).selected; }

// value() gives an empty QString for an index out of range.
QString FakeQuizView::ItemText(QuizList list, int index) const { return Of(list).items.value(index); }

void FakeQuizView::ShowCoin(int shown) { coin = shown; }

void FakeQuizView::ShowBanknote(int shown) { banknote = shown; }

void FakeQuizView::SetBanknoteVisible(bool visible) { banknoteVisible = visible; }

void FakeQuizView::SetTaskTextVisible(bool visible) { taskTextVisible = visible; }

void FakeQuizView::SetStatus(const QString &text) { status = text; }

// Each scenario starts from the start-up screen: both lists full and the $100 note shown.
FakeQuizDriver::FakeQuizDriver() { quiz.StartUp(); }

void FakeQuizDriver::Select(QuizList list, const QString &text)
{
    FakeQuizView::List &target = view.Of(list);
    // An exact, case-sensitive match on the item text.
    const int position = int(target.items.indexOf(text));
    if (position < 0)
        throw std::logic_error("the scenario selects an item that is not in the list");
    // Quiz reads the selection back through SelectedIndex, so it must be in place before the quiz
    // is called.
    target.selected = position;
    if (list == QuizList::Names)
        quiz.SelectName();
    else
        quiz.SelectTerm();
}

void FakeQuizDriver::SelectName(const QString &name) { Select(QuizList::Names, name); }

void FakeQuizDriver::SelectTerm(const QString &term) { Select(QuizList::Terms, term); }

void FakeQuizDriver::PressClear() { quiz.ResetQuiz(); }

ScreenState FakeQuizDriver::Screen() const
{
    const auto selectedText = [this](QuizList list) {
        const FakeQuizView::List &source = view.Of(list);
        // No selection gives an empty text, which is how ScreenState marks it.
        return source.selected < 0 ? QString() : source.items.at(source.selected);
    };
    return {.names = view.Of(QuizList::Names).items,
            .terms = view.Of(QuizList::Terms).items,
            .selectedName = selectedText(QuizList::Names),
            .selectedTerm = selectedText(QuizList::Terms),
            .coin = view.coin,
            .banknote = view.banknote,
            .banknoteVisible = view.banknoteVisible,
            .taskTextVisible = view.taskTextVisible,
            .status = view.status,
            .nameIndex = quiz.State().NameIndex,
            .termIndex = quiz.State().TermIndex};
}

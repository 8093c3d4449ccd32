/*
 * Carries out the quiz rules on a QuizView. SelectName and SelectTerm read the selected text back
 * from the view and search the master table for its row. They record that row in state, show its
 * coin and party, then let CheckPair judge the pair. A right pair is removed from both lists, and
 * it also shows its banknote if the row has one. StartUp runs once. The Select methods must run
 * after the view's selection has changed, because they read it from the view.
 */
#include "quiz.h"

#include "image_numbers.h"
#include "president_table.h"

using namespace Qt::StringLiterals;

Quiz::Quiz(QuizView &quizView) : view(quizView) {}

void Quiz::StartUp()
{
    ResetQuiz();
    // ResetQuiz has just hidden the banknote; start-up shows the $100 note in its place.
    view.SetBanknoteVisible(true);
    view.ShowBanknote(HundredDollarNote);
}

void Quiz::ResetQuiz()
{
    view.Clear(QuizList::Names);
    view.Clear(QuizList::Terms);
    for (int row = 0; row < PresidentTable::RowCount; ++row) {
        view.Add(QuizList::Names, PresidentTable::Row(row).Name);
        view.Add(QuizList::Terms, PresidentTable::Row(row).Term);
    }
    state.NameIndex = 0;
    state.TermIndex = -1;
    view.SetTaskTextVisible(true);
    view.SetBanknoteVisible(false);
}

void Quiz::SelectName()
{
    const int position = view.SelectedIndex(QuizList::Names);
    // A deselection (Ctrl+click) reaches us without an item: nothing to judge.
    if (position < 0)
        return;
    const QString name = view.ItemText(QuizList::Names, position);
    // The search goes by text, not by list position, because the lists are sorted and shrink as
    // pairs are removed. Each text matches at most one row.
    for (int row = 0; row < PresidentTable::RowCount; ++row) {
        if (PresidentTable::Row(row).Name == name) {
            state.NameIndex = static_cast<qint16>(row);
            view.ShowCoin(row);
        }
    }
    view.SetStatus(name + u" - "_s + PresidentTable::Row(state.NameIndex).Party);
    CheckPair();
}

void Quiz::SelectTerm()
{
    const int position = view.SelectedIndex(QuizList::Terms);
    if (position < 0)
        return;
    const QString term = view.ItemText(QuizList::Terms, position);
    for (int row = 0; row < PresidentTable::RowCount; ++row) {
        if (PresidentTable::Row(row).Term == term) {
            state.TermIndex = static_cast<qint16>(row);
            view.ShowCoin(row);
        }
    }
    view.SetStatus(u"мандат "_s + term + u" - "_s + PresidentTable::Row(state.TermIndex).Party);
    CheckPair();
}

void Quiz::CheckPair()
{
    const int namePosition = view.SelectedIndex(QuizList::Names);
    const int termPosition = view.SelectedIndex(QuizList::Terms);
    if (namePosition < 0 || termPosition < 0) {
        view.SetBanknoteVisible(false);
        return;
    }
    // Runs before the removal below, because it reads the two indices that the removal resets to
    // -1.
    ShowPairResult();
    // Example: name row 15 and term row 15 give a right pair. BanknoteFor(15) is 2, so banknote 2
    // shows with the status "16 - " plus the name and term. Both items then go and the coin viewer
    // empties.
    if (state.TermIndex >= 0 && state.NameIndex >= 0 && state.NameIndex == state.TermIndex) {
        view.RemoveAt(QuizList::Names, namePosition);
        view.RemoveAt(QuizList::Terms, termPosition);
        view.ShowCoin(EmptyImage);
        state.NameIndex = -1;
        state.TermIndex = -1;
    }
}

void Quiz::ShowPairResult()
{
    const std::optional<int> banknote = BanknoteFor(state.NameIndex);
    // A wrong pair, or a right pair whose row earns no note, brings the task text back and hides
    // the note.
    if (state.TermIndex != state.NameIndex || !banknote) {
        view.SetTaskTextVisible(true);
        view.SetBanknoteVisible(false);
        return;
    }
    const President &president = PresidentTable::Row(state.NameIndex);
    view.SetTaskTextVisible(false);
    view.SetBanknoteVisible(true);
    // MasterIndex counts from 0, so the status counts from 1: row 15 is shown as 16.
    view.SetStatus(QString::number(state.NameIndex + 1) + u" - "_s + president.Name + u' ' + president.Term);
    view.ShowBanknote(*banknote);
}

#pragma once

#include <QString>
#include <QtGlobal>

enum class QuizList { Names = 0, Terms = 1 };

// The whole state of a game beyond the two lists: the MasterIndex of the last
// selected name and term, -1 for none.
struct QuizState
{
    qint16 NameIndex = 0;
    qint16 TermIndex = -1;
};

// The screen operations the quiz rules need. None of them may report a
// selection back to the quiz.
class QuizView
{
public:
    virtual ~QuizView() = default;

    // Removes every item; nothing is selected afterwards.
    virtual void Clear(QuizList list) = 0;
    // Inserts in ascending order ignoring case; the selection is kept.
    virtual void Add(QuizList list, const QString &text) = 0;
    // Removes one item; removing the selected one leaves no selection.
    virtual void RemoveAt(QuizList list, int index) = 0;
    // Position of the selected item, or -1.
    virtual int SelectedIndex(QuizList list) const = 0;
    virtual QString ItemText(QuizList list, int index) const = 0;

    // Coin 0..35, or EmptyImage to empty the coin viewer.
    virtual void ShowCoin(int coin) = 0;
    // Banknote 0..6; visibility is not changed.
    virtual void ShowBanknote(int banknote) = 0;
    virtual void SetBanknoteVisible(bool visible) = 0;
    virtual void SetTaskTextVisible(bool visible) = 0;
    virtual void SetStatus(const QString &text) = 0;

protected:
    QuizView() = default;
    QuizView(const QuizView &) = default;
    QuizView &operator=(const QuizView &) = default;
};

// The quiz rules, acting on the screen only through a QuizView.
class Quiz
{
public:
    explicit Quiz(QuizView &view);

    // Run once when the window has been created.
    void StartUp();
    // All 36 pairs back, task text shown, banknote hidden.
    void ResetQuiz();
    // Run after the user selected an item in the name or the term list.
    void SelectName();
    void SelectTerm();

    const QuizState &State() const { return state; }

private:
    // Judges the current pair and removes it when it is right.
    void CheckPair();
    void ShowPairResult();

    QuizView &view;
    QuizState state;
};

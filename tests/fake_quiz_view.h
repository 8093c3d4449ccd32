#pragma once

#include "image_numbers.h"
#include "quiz.h"
#include "screen_state.h"

#include <QStringList>

#include <array>

// A QuizView without a window: two sorted lists with single selection, and a
// record of what the screen would show.
class FakeQuizView : public QuizView
{
public:
    struct List
    {
        QStringList items;
        int selected = -1;
    };

    void Clear(QuizList list) override;
    void Add(QuizList list, const QString &text) override;
    void RemoveAt(QuizList list, int index) override;
    int SelectedIndex(QuizList list) const override;
    QString ItemText(QuizList list, int index) const override;
    void ShowCoin(int shown) override;
    void ShowBanknote(int shown) override;
    void SetBanknoteVisible(bool visible) override;
    void SetTaskTextVisible(bool visible) override;
    void SetStatus(const QString &text) override;

    List &Of(QuizList list) { return lists[static_cast<size_t>(list)]; }
    const List &Of(QuizList list) const { return lists[static_cast<size_t>(list)]; }

    std::array<List, 2> lists;
    int coin = EmptyImage;
    int banknote = -1;
    bool banknoteVisible = true;
    bool taskTextVisible = true;
    QString status = QStringLiteral("президент, партия, мандат");
};

// Plays through the rules directly, selecting items as a user would.
class FakeQuizDriver : public QuizDriver
{
public:
    FakeQuizDriver();
    void SelectName(const QString &name) override;
    void SelectTerm(const QString &term) override;
    void PressClear() override;
    ScreenState Screen() const override;

    FakeQuizView view;
    Quiz quiz{view};

private:
    void Select(QuizList list, const QString &text);
};

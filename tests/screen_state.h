#pragma once

#include <QString>
#include <QStringList>

// What a pupil sees, plus the quiz's two indices: read from either the test
// double or the real window, so one scenario table holds both to the same rules.
struct ScreenState
{
    QStringList names;
    QStringList terms;
    QString selectedName; // empty: nothing selected
    QString selectedTerm;
    int coin = 0;      // EmptyImage when the coin viewer is empty
    int banknote = -1; // -1 before any banknote was shown
    bool banknoteVisible = false;
    bool taskTextVisible = false;
    QString status;
    int nameIndex = 0;
    int termIndex = 0;

    bool operator==(const ScreenState &) const = default;
};

// A way to play the quiz: by calling the rules on a double, or with real
// mouse clicks and key presses on the window. Constructing one starts the game.
class QuizDriver
{
public:
    virtual ~QuizDriver() = default;
    virtual void SelectName(const QString &name) = 0;
    virtual void SelectTerm(const QString &term) = 0;
    virtual void PressClear() = 0;
    virtual ScreenState Screen() const = 0;

protected:
    QuizDriver() = default;
};

#pragma once

#include "screen_state.h"

#include <QString>

#include <array>
#include <set>

// The quiz rules written a second time, as plainly as possible, to check the
// window against. It hears only what the user did: which item became
// selected in which list (an empty text when the list lost its selection)
// and Clear. It shares no code with quiz/; only the president table's data.
class ReferenceModel
{
public:
    enum Side { Names = 0, Terms = 1 };

    ReferenceModel();

    // False when the text is not an item of that list: the window showed
    // something the rules never put there.
    bool UserSelected(Side side, const QString &text);
    void Clear();

    ScreenState Screen() const;
    int UnsolvedCount() const { return static_cast<int>(unsolved.size()); }

private:
    void CheckPair();

    std::set<int> unsolved;              // rows still in both lists
    std::array<int, 2> selected{-1, -1}; // row selected in each list, -1 for none
    int coin;
    int banknote;
    bool banknoteVisible = true;
    bool taskTextVisible = true;
    QString status;
    int nameIndex = 0;
    int termIndex = -1;
};

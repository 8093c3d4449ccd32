#pragma once

#include <QString>

// The words a screen reader says after a user action, composed from what the
// action left on the screen.

enum class PairVerdict { NoPair, Wrong, Solved };

// After a selection: the status line, then the verdict on the pair when both
// lists took part, then the banknote won (empty for none).
QString SelectionNews(const QString &status, PairVerdict verdict, const QString &banknote);

// After Clear, with the number of pairs back in the lists.
QString NewGameNews(int pairs);

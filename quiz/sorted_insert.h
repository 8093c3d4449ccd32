#pragma once

#include <QString>

#include <functional>

// Where to insert text into a list kept in ascending order, ignoring letter
// case. The comparison is by Unicode code points after case folding, so the
// order is the same under every locale. Equal texts go after existing ones.
int SortedInsertPosition(int count, const std::function<QString(int)> &textAt, const QString &text);

/*
 * Upper-bound binary search over count sorted texts, read through textAt, comparing without case.
 */
#include "sorted_insert.h"

int SortedInsertPosition(int count, const std::function<QString(int)> &textAt, const QString &text)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Inserting B into a, b, b, c gives 3.
        if (QString::compare(textAt(middle), text, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

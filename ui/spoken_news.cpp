/*
 * Builds the sentences a screen reader speaks after a selection or after Clear, joining the parts
 * with full stops.
 */
#include "spoken_news.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString SelectionNews(const QString &status, PairVerdict verdict, const QString &banknote)
{
    QStringList sentences{status};
    if (verdict == PairVerdict::Solved)
        sentences << u"Двойката е позната"_s;
    else if (verdict == PairVerdict::Wrong)
        sentences << u"Двойката не е позната"_s;
    if (!banknote.isEmpty())
        sentences << banknote;
    // Status "A", verdict Solved and banknote "B" give "A. Двойката е позната. B.".
    return sentences.join(u". "_s) + u'.';
}

QString NewGameNews(int pairs) { return u"Нова игра: всички %1 двойки са отново в списъците."_s.arg(pairs); }

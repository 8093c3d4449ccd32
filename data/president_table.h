#pragma once

#include <QString>

#include <optional>

// One row of the master table. MasterIndex (the row number) ties a president
// to his coin and banknote.
struct President
{
    QString Name;
    QString Term;  // "1861–1865": four digits, EN DASH (U+2013), four digits
    QString Party; // Bulgarian party label
};

namespace PresidentTable {

constexpr int RowCount = 36;

// Row 0..35; any other index gives a row of three empty texts.
const President &Row(int masterIndex);

} // namespace PresidentTable

// The banknote that rewards a correct pair for this row, if any.
std::optional<int> BanknoteFor(int masterIndex);

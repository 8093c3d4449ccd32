/*
 * Holds the quiz's master table of 36 presidents and the rows that earn a banknote. The table is
 * built once, on first use, as a function-local static. Row checks the index and hands out
 * references that stay valid for the whole run. The row number is the MasterIndex. It is also the
 * coin number in image_numbers.h, and BanknoteFor turns it into a banknote number from 0 to 6.
 */
#include "president_table.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// A function-local static is built on the first call, so other files' static initialisers can call
// Row without depending on the order in which files are initialised.
const std::array<President, PresidentTable::RowCount> &Rows()
{
    // The order matters: position n is MasterIndex n and coin n. Both Cleveland rows carry a
    // suffix, so every name and every term text matches exactly one row when the quiz searches the
    // table by text.
    static const std::array<President, PresidentTable::RowCount> rows = {{
        {u"George Washington"_s, u"1789–1797"_s, u"Безпартиен"_s},
        {u"John Adams"_s, u"1797–1801"_s, u"федералист"_s},
        {u"Thomas Jefferson"_s, u"1801–1809"_s, u"демократ-републиканец"_s},
        {u"James Madison"_s, u"1809–1817"_s, u"демократ-републиканец"_s},
        {u"James Monroe"_s, u"1817–1825"_s, u"демократ-републиканец"_s},
        {u"John Quincy Adams"_s, u"1825–1829"_s, u"демократ-републиканец"_s},
        {u"Andrew Jackson"_s, u"1829–1837"_s, u"демократ"_s},
        {u"Martin Van Buren"_s, u"1837–1841"_s, u"демократ"_s},
        {u"William Henry Harrison"_s, u"1841–1841"_s, u"виги"_s},
        {u"John Tyler"_s, u"1841–1845"_s, u"виги"_s},
        {u"James K. Polk"_s, u"1845–1849"_s, u"демократ"_s},
        {u"Zachary Taylor"_s, u"1849–1850"_s, u"виги"_s},
        {u"Millard Fillmore"_s, u"1850–1853"_s, u"виги"_s},
        {u"Franklin Pierce"_s, u"1853–1857"_s, u"демократ"_s},
        {u"James Buchanan"_s, u"1857–1861"_s, u"демократ"_s},
        {u"Abraham Lincoln"_s, u"1861–1865"_s, u"републиканец"_s},
        {u"Andrew Johnson"_s, u"1865–1869"_s, u"демократ"_s},
        {u"Ulysses S. Grant"_s, u"1869–1877"_s, u"републиканец"_s},
        {u"Rutherford B. Hayes"_s, u"1877–1881"_s, u"републиканец"_s},
        {u"James A. Garfield"_s, u"1881–1881"_s, u"републиканец"_s},
        {u"Chester A. Arthur"_s, u"1881–1885"_s, u"републиканец"_s},
        {u"Grover Cleveland 22"_s, u"1885–1889"_s, u"демократ"_s},
        {u"Benjamin Harrison"_s, u"1889–1893"_s, u"републиканец"_s},
        {u"Grover Cleveland 24"_s, u"1893–1897"_s, u"демократ"_s},
        {u"William McKinley"_s, u"1897–1901"_s, u"републиканец"_s},
        {u"Theodore Roosevelt"_s, u"1901–1909"_s, u"републиканец"_s},
        {u"William Howard Taft"_s, u"1909–1913"_s, u"републиканец"_s},
        {u"Woodrow Wilson"_s, u"1913–1921"_s, u"демократ"_s},
        {u"Warren G. Harding"_s, u"1921–1923"_s, u"републиканец"_s},
        {u"Calvin Coolidge"_s, u"1923–1929"_s, u"републиканец"_s},
        {u"Herbert Hoover"_s, u"1929–1933"_s, u"републиканец"_s},
        {u"Franklin D. Roosevelt"_s, u"1933–1945"_s, u"демократ"_s},
        {u"Harry S. Truman"_s, u"1945–1953"_s, u"демократ"_s},
        {u"Dwight D. Eisenhower"_s, u"1953–1961"_s, u"републиканец"_s},
        {u"John F. Kennedy"_s, u"1961–1963"_s, u"демократ"_s},
        {u"Lyndon B. Johnson"_s, u"1963–1969"_s, u"демократ"_s},
    }};
    return rows;
}

} // namespace

const President &PresidentTable::Row(int masterIndex)
{
    // A default-constructed row of three empty QStrings. It is static, so the returned reference
    // never dangles.
    static const President noRow;
    if (masterIndex < 0 || masterIndex >= RowCount)
        return noRow;
    return Rows()[static_cast<size_t>(masterIndex)];
}

std::optional<int> BanknoteFor(int masterIndex)
{
    // Any other row, and any out-of-range index, gives no banknote. Banknote 3 is never returned
    // here, and neither is 6: the $100 note is shown only at start-up.
    switch (masterIndex) {
    case 0: return 0;  // Washington, $1
    case 2: return 1;  // Jefferson, $2
    case 15: return 2; // Lincoln, $5
    case 6: return 4;  // Jackson, $20
    case 17: return 5; // Grant, $50
    default: return std::nullopt;
    }
}

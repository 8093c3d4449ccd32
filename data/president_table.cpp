#include "president_table.h"

#include <array>

namespace {

const std::array<President, PresidentTable::RowCount> &Rows()
{
    static const std::array<President, PresidentTable::RowCount> rows = {{
        {u"George Washington"_qs, u"1789–1797"_qs, u"Безпартиен"_qs},
        {u"John Adams"_qs, u"1797–1801"_qs, u"федералист"_qs},
        {u"Thomas Jefferson"_qs, u"1801–1809"_qs, u"демократ-републиканец"_qs},
        {u"James Madison"_qs, u"1809–1817"_qs, u"демократ-републиканец"_qs},
        {u"James Monroe"_qs, u"1817–1825"_qs, u"демократ-републиканец"_qs},
        {u"John Quincy Adams"_qs, u"1825–1829"_qs, u"демократ-републиканец"_qs},
        {u"Andrew Jackson"_qs, u"1829–1837"_qs, u"демократ"_qs},
        {u"Martin Van Buren"_qs, u"1837–1841"_qs, u"демократ"_qs},
        {u"William Henry Harrison"_qs, u"1841–1841"_qs, u"виги"_qs},
        {u"John Tyler"_qs, u"1841–1845"_qs, u"виги"_qs},
        {u"James K. Polk"_qs, u"1845–1849"_qs, u"демократ"_qs},
        {u"Zachary Taylor"_qs, u"1849–1850"_qs, u"виги"_qs},
        {u"Millard Fillmore"_qs, u"1850–1853"_qs, u"виги"_qs},
        {u"Franklin Pierce"_qs, u"1853–1857"_qs, u"демократ"_qs},
        {u"James Buchanan"_qs, u"1857–1861"_qs, u"демократ"_qs},
        {u"Abraham Lincoln"_qs, u"1861–1865"_qs, u"републиканец"_qs},
        {u"Andrew Johnson"_qs, u"1865–1869"_qs, u"демократ"_qs},
        {u"Ulysses S. Grant"_qs, u"1869–1877"_qs, u"републиканец"_qs},
        {u"Rutherford B. Hayes"_qs, u"1877–1881"_qs, u"републиканец"_qs},
        {u"James A. Garfield"_qs, u"1881–1881"_qs, u"републиканец"_qs},
        {u"Chester A. Arthur"_qs, u"1881–1885"_qs, u"републиканец"_qs},
        {u"Grover Cleveland 22"_qs, u"1885–1889"_qs, u"демократ"_qs},
        {u"Benjamin Harrison"_qs, u"1889–1893"_qs, u"републиканец"_qs},
        {u"Grover Cleveland 24"_qs, u"1893–1897"_qs, u"демократ"_qs},
        {u"William McKinley"_qs, u"1897–1901"_qs, u"републиканец"_qs},
        {u"Theodore Roosevelt"_qs, u"1901–1909"_qs, u"републиканец"_qs},
        {u"William Howard Taft"_qs, u"1909–1913"_qs, u"републиканец"_qs},
        {u"Woodrow Wilson"_qs, u"1913–1921"_qs, u"демократ"_qs},
        {u"Warren G. Harding"_qs, u"1921–1923"_qs, u"републиканец"_qs},
        {u"Calvin Coolidge"_qs, u"1923–1929"_qs, u"републиканец"_qs},
        {u"Herbert Hoover"_qs, u"1929–1933"_qs, u"републиканец"_qs},
        {u"Franklin D. Roosevelt"_qs, u"1933–1945"_qs, u"демократ"_qs},
        {u"Harry S. Truman"_qs, u"1945–1953"_qs, u"демократ"_qs},
        {u"Dwight D. Eisenhower"_qs, u"1953–1961"_qs, u"републиканец"_qs},
        {u"John F. Kennedy"_qs, u"1961–1963"_qs, u"демократ"_qs},
        {u"Lyndon B. Johnson"_qs, u"1963–1969"_qs, u"демократ"_qs},
    }};
    return rows;
}

} // namespace

const President &PresidentTable::Row(int masterIndex)
{
    static const President noRow;
    if (masterIndex < 0 || masterIndex >= RowCount)
        return noRow;
    return Rows()[static_cast<size_t>(masterIndex)];
}

std::optional<int> BanknoteFor(int masterIndex)
{
    switch (masterIndex) {
    case 0: return 0;  // Washington, $1
    case 2: return 1;  // Jefferson, $2
    case 15: return 2; // Lincoln, $5
    case 6: return 4;  // Jackson, $20
    case 17: return 5; // Grant, $50
    default: return std::nullopt;
    }
}

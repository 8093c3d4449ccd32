/*
 * Drives a real, shown MainWindow for the scenarios: it finds widgets by object name, clicks list
 * items and the Clear button with QTest, and builds a ScreenState snapshot. The snapshot holds
 * both lists, the selections, which numbered coin and banknote pictures are shown, widget
 * visibility, the status text and the window's state indices. The constructor waits for the window
 * to be exposed, which the clicks need.
 */
#include "window_driver.h"

#include "image_numbers.h"
#include "picture_viewer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QString SelectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // Only the first selected item counts. With no selection the result is an empty QString.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// Which numbered picture a viewer shows, found by the identity of its image.
template <typename Lookup>
int PictureNumber(const QImage &shown, int count, int none, Lookup lookup)
{
    // A null image reports the caller's "none" value, not a number from the catalogue.
    if (shown.isNull())
        return none;
    for (int number = 0; number < count; ++number) {
        // cacheKey matches an image and its shallow copies, so a picture counts only if the viewer
        // holds the catalogue's image data. A separately loaded image with identical pixels gives
        // -2.
        if (lookup(number).cacheKey() == shown.cacheKey())
            return number;
    }
    return -2; // a picture that is not in the catalogue
}

} // namespace

WindowQuizDriver::WindowQuizDriver()
{
    window.show();
    // Clicks on a window that has not been exposed could miss, so the constructor throws instead
    // of going on.
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the window was not shown");
}

QListWidget *WindowQuizDriver::NameList() const { return window.findChild<QListWidget *>(u"List1_0"_s); }

QListWidget *WindowQuizDriver::TermList() const { return window.findChild<QListWidget *>(u"List1_1"_s); }

void WindowQuizDriver::ClickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    // A missing item and a duplicated item both throw, so a scenario always names exactly one
    // item.
    if (found.size() != 1)
        throw std::logic_error("the scenario selects an item that is not in the list");
    // Scrolling first keeps visualItemRect inside the viewport, so the click lands on an item
    // below the fold.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

void WindowQuizDriver::SelectName(const QString &name) { ClickItem(NameList(), name); }

void WindowQuizDriver::SelectTerm(const QString &term) { ClickItem(TermList(), term); }

void WindowQuizDriver::PressClear()
{
    QTest::mouseClick(window.findChild<QPushButton *>(u"Command1_0"_s), Qt::LeftButton);
}

ScreenState WindowQuizDriver::Screen() const
{
    const ImageCatalogue &pictures = window.Pictures();
    const auto *coinViewer = window.findChild<PictureViewer *>(u"Picture1"_s);
    const auto *banknoteViewer = window.findChild<PictureViewer *>(u"Picture4"_s);
    // For the coin, the count and the "none" value are both EmptyImage, so a null image reports
    // EmptyImage. A null banknote reports -1, and an image from outside the catalogue reports -2.
    return {.names = Items(NameList()),
            .terms = Items(TermList()),
            .selectedName = SelectedText(NameList()),
            .selectedTerm = SelectedText(TermList()),
            .coin =
                PictureNumber(coinViewer->Picture(), EmptyImage, EmptyImage, [&](int n) { return pictures.Coin(n); }),
            .banknote = PictureNumber(banknoteViewer->Picture(), BanknoteImageCount, -1,
                                      [&](int n) { return pictures.Banknote(n); }),
            .banknoteVisible = banknoteViewer->isVisible(),
            .taskTextVisible = window.findChild<QTextEdit *>(u"Text1_0"_s)->isVisible(),
            .status = window.findChild<QLabel *>(u"Label1_1"_s)->text(),
            .nameIndex = window.State().NameIndex,
            .termIndex = window.State().TermIndex};
}

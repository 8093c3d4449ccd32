// The quiz's window without its pictures and icon: the same widgets,
// geometry, texts, colours, font and style, written plainly. What the quiz
// costs beyond this is what its pictures and the rest of it cost.
#include "list_box.h"
#include "picture_viewer.h"
#include "president_table.h"
#include "sorted_insert.h"
#include "task_text_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>

#include "quit_after_first_frame.h"

using namespace Qt::StringLiterals;

namespace {

// The background fill is needed for the label to paint its own Window colour over the window's.
QLabel *MakeLabel(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0x80));
    label->setPalette(colours);
    return label;
}

// Inserted at the position SortedInsertPosition finds, so the lists keep the same case-insensitive
// order as in the quiz.
void AddSorted(QListWidget *list, const QString &text)
{
    const auto textAt = [list](int row) { return list->item(row)->text(); };
    list->insertItem(SortedInsertPosition(list->count(), textAt, text), text);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));

    // No maximise hint: together with the fixed size below, the window cannot be resized.
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(u"История - USA президенти, монети, банкноти"_s);
    window.setFixedSize(481, 424);
    // Set on the window, so every child widget inherits it.
    window.setFont(QFont(u"Times New Roman"_s, 12, QFont::Normal));
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    window.setPalette(colours);
    window.setAutoFillBackground(true);

    MakeLabel(u"История - американски президенти"_s, {32, 0, 305, 25}, &window);
    auto *clear = new QPushButton(u"Чисти"_s, &window);
    clear->setGeometry(368, 0, 97, 25);
    // A two-pixel black border marks keyboard focus.
    clear->setStyleSheet(u"QPushButton { background-color: #FF8080; border: 1px solid #803030; }"
                         u"QPushButton:focus { border: 2px solid #000000; }"
                         u"QPushButton:pressed { background-color: #E06060; }"_s);
    auto *names = new ListBox(u"Имена на президенти"_s, {8, 32, 185, 99}, &window);
    auto *coin = new PictureViewer(Qt::white, &window);
    coin->setGeometry(224, 32, 97, 97);
    auto *terms = new ListBox(u"Мандати"_s, {352, 32, 113, 99}, &window);
    MakeLabel(u"президент, партия, мандат"_s, {80, 136, 305, 25}, &window);

    auto *task = new TaskTextBox({8, 296, 449, 121}, &window);
    // The task box has focus at start-up.
    task->setFocus();

    // Where the quiz shows the hundred-dollar note, an empty viewer of its size.
    auto *note = new PictureViewer(QColor(0xF0, 0xF0, 0xF0), &window);
    note->setGeometry(80, 160, 304, 249);

    // All 36 rows go into both lists, as ResetQuiz does, but no coin or banknote is drawn.
    for (int row = 0; row < PresidentTable::RowCount; ++row) {
        AddSorted(names, PresidentTable::Row(row).Name);
        AddSorted(terms, PresidentTable::Row(row).Term);
    }
    return ShowAndRun(window);
}

#include "main_window.h"

#include "image_numbers.h"
#include "list_box.h"
#include "normal_state_keeper.h"
#include "picture_viewer.h"
#include "president_table.h"
#include "sorted_insert.h"
#include "spoken_news.h"
#include "status_line.h"
#include "task_text_box.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

const QColor WindowBackground(0xC0, 0xC0, 0xFF);
const QColor LabelBackground(0xFF, 0xC0, 0x80);
const QColor CoinBackground(Qt::white);
const QColor BanknoteBackground(0xF0, 0xF0, 0xF0);

// Denomination and portrait of each banknote, for screen readers.
const std::array<const char16_t *, BanknoteImageCount> BanknoteDescriptions = {
    u"Банкнота от 1 долар с George Washington",    u"Банкнота от 2 долара с Thomas Jefferson",
    u"Банкнота от 5 долара с Abraham Lincoln",     u"Банкнота от 10 долара с Alexander Hamilton",
    u"Банкнота от 20 долара с Andrew Jackson",     u"Банкнота от 50 долара с Ulysses S. Grant",
    u"Банкнота от 100 долара с Benjamin Franklin",
};

template <typename Label = QLabel>
Label *MakeLabel(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new Label(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, LabelBackground);
    label->setPalette(colours);
    return label;
}

// Screen readers take the window for a frame, so that they can read its title.
QAccessibleInterface *AccessibleAsFrame(const QString &className, QObject *object)
{
    if (className == QLatin1String(MainWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

QString WindowTitle(const QString &publisherAddress)
{
    const QString title = u"История - USA президенти, монети, банкноти"_s;
    return publisherAddress.isEmpty() ? title : publisherAddress + u' ' + title;
}

QFont WindowFont() { return QFont(u"Times New Roman"_s, 12, QFont::Normal); }

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleAsFrame), true);
    Q_UNUSED(factoryInstalled)
    setWindowTitle(WindowTitle(QStringLiteral(QUIZ_PUBLISHER_URL)));
    new NormalStateKeeper(this, ClientSize);
    setFont(WindowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowBackground);
    setPalette(colours);
    setAutoFillBackground(true);

    // Creation order is stacking order: the banknote viewer comes last so it
    // lies above the task text box.
    Label1[0] = MakeLabel(u"История - американски президенти"_s, {32, 0, 305, 25}, this);
    Label1[0]->setObjectName(u"Label1_0"_s);

    Command1 = new QPushButton(u"Чисти"_s, this);
    Command1->setObjectName(u"Command1_0"_s);
    Command1->setGeometry(368, 0, 97, 25);
    Command1->setAccessibleDescription(u"Започва играта отначало"_s);
    // A style sheet so the button keeps its colour under every desktop style.
    Command1->setStyleSheet(u"QPushButton { background-color: #FF8080; border: 1px solid #803030; }"
                            u"QPushButton:focus { border: 2px solid #000000; }"
                            u"QPushButton:pressed { background-color: #E06060; }"_s);

    List1[0] = new ListBox(u"Имена на президенти"_s, {8, 32, 185, 99}, this);
    List1[0]->setObjectName(u"List1_0"_s);

    Picture1 = new PictureViewer(CoinBackground, this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setGeometry(224, 32, 97, 97);
    Picture1->setAccessibleName(u"Монета: няма"_s);

    List1[1] = new ListBox(u"Мандати"_s, {352, 32, 113, 99}, this);
    List1[1]->setObjectName(u"List1_1"_s);

    statusLine = MakeLabel<StatusLine>(u"президент, партия, мандат"_s, {80, 136, 305, 25}, this);
    Label1[1] = statusLine;
    Label1[1]->setObjectName(u"Label1_1"_s);
    Label1[1]->setAccessibleDescription(u"Ред за състоянието"_s);

    Text1 = new TaskTextBox({8, 296, 449, 121}, this);
    Text1->setObjectName(u"Text1_0"_s);
    Text1->setAccessibleName(u"Задание"_s);

    Picture4 = new PictureViewer(BanknoteBackground, this);
    Picture4->setObjectName(u"Picture4"_s);
    Picture4->setGeometry(80, 160, 304, 259);
    Picture4->setAccessibleName(u"Банкнота: няма"_s);

    setTabOrder(Text1, Picture1);
    setTabOrder(Picture1, List1[0]);
    setTabOrder(List1[0], List1[1]);
    setTabOrder(List1[1], Command1);
    setTabOrder(Command1, Picture4);
    Text1->setFocus();

    for (int index = 0; index < 2; ++index) {
        connect(List1[static_cast<size_t>(index)], &QListWidget::itemSelectionChanged, this,
                [this, index] { OnListClick(index); });
    }
    connect(Command1, &QPushButton::clicked, this, [this] {
        quiz.ResetQuiz();
        statusLine->Announce(NewGameNews(List1[0]->count()));
    });

    // The pictures decode on a second thread while the widgets are made;
    // from here on the window has them all.
    setWindowIcon(pictures.WindowIcon());
    quiz.StartUp();
}

void MainWindow::OnListClick(int index)
{
    const auto list = static_cast<QuizList>(index);
    // A deselection (Ctrl+click) changes nothing on the screen: no news.
    const bool chosen = SelectedIndex(list) >= 0;
    const int itemsBefore = List(list)->count();
    if (index == 0)
        quiz.SelectName();
    else
        quiz.SelectTerm();
    if (!chosen)
        return;
    // The screen tells the outcome: a solved pair has left the lists, a wrong
    // one stays selected in both, and only a reward leaves a banknote shown.
    PairVerdict verdict = PairVerdict::NoPair;
    if (List(list)->count() < itemsBefore)
        verdict = PairVerdict::Solved;
    else if (SelectedIndex(QuizList::Names) >= 0 && SelectedIndex(QuizList::Terms) >= 0)
        verdict = PairVerdict::Wrong;
    statusLine->Announce(
        SelectionNews(statusLine->text(), verdict, Picture4->isHidden() ? QString() : Picture4->accessibleName()));
}

// The list operations below come from the quiz, never from the user, so
// their selection signals are blocked: the quiz must not hear itself.
void MainWindow::Clear(QuizList list)
{
    const QSignalBlocker blocker(List(list));
    List(list)->clear();
}

void MainWindow::Add(QuizList list, const QString &text)
{
    QListWidget *target = List(list);
    const QSignalBlocker blocker(target);
    const auto textAt = [target](int row) { return target->item(row)->text(); };
    target->insertItem(SortedInsertPosition(target->count(), textAt, text), text);
}

void MainWindow::RemoveAt(QuizList list, int index)
{
    QListWidget *target = List(list);
    const QSignalBlocker blocker(target);
    int selected = SelectedIndex(list);
    delete target->takeItem(index);
    // Qt may select the new current item after a removal; the quiz expects
    // the old selection, or none when the selected item itself went.
    target->clearSelection();
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    if (selected >= 0)
        target->item(selected)->setSelected(true);
}

int MainWindow::SelectedIndex(QuizList list) const
{
    const QList<QListWidgetItem *> selected = List(list)->selectedItems();
    return selected.isEmpty() ? -1 : List(list)->row(selected.first());
}

QString MainWindow::ItemText(QuizList list, int index) const
{
    const QListWidgetItem *item = List(list)->item(index);
    return item ? item->text() : QString();
}

void MainWindow::ShowCoin(int coin)
{
    const QString name = PresidentTable::Row(coin).Name;
    Picture1->SetPicture(pictures.Coin(coin), name.isEmpty() ? u"Монета: няма"_s : u"Монета от един долар: "_s + name);
}

void MainWindow::ShowBanknote(int banknote)
{
    const bool known = banknote >= 0 && banknote < BanknoteImageCount;
    Picture4->SetPicture(pictures.Banknote(banknote),
                         known ? QString::fromUtf16(BanknoteDescriptions[static_cast<size_t>(banknote)])
                               : u"Банкнота: няма"_s);
}

void MainWindow::SetBanknoteVisible(bool visible) { Picture4->setVisible(visible); }

void MainWindow::SetTaskTextVisible(bool visible) { Text1->setVisible(visible); }

void MainWindow::SetStatus(const QString &text) { Label1[1]->setText(text); }

// Random user actions against the real window, each followed by a comparison
// with ReferenceModel. A failure names the seed and the shortest action log
// found that still fails on a fresh window.

#include "president_table.h"
#include "reference_model.h"
#include "window_driver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Click, DoubleClick, Wheel, Key };

// One thing a user does, in window coordinates, so that a log replays the
// same way on a fresh window whatever the lists hold by then.
struct Action
{
    Kind kind = Kind::Click;
    QPoint at;
    Qt::KeyboardModifiers modifiers;
    int key = 0;     // Qt::Key
    char letter = 0; // for keys that type a character
    int wheel = 0;   // angle delta
};

QString ModifierText(Qt::KeyboardModifiers modifiers)
{
    QString text;
    if (modifiers & Qt::ControlModifier)
        text += u"Ctrl+"_s;
    if (modifiers & Qt::ShiftModifier)
        text += u"Shift+"_s;
    return text;
}

QString KeyName(const Action &action)
{
    if (action.letter != 0)
        return {QChar::fromLatin1(action.letter)};
    switch (action.key) {
    case Qt::Key_Up: return u"Up"_s;
    case Qt::Key_Down: return u"Down"_s;
    case Qt::Key_Home: return u"Home"_s;
    case Qt::Key_End: return u"End"_s;
    case Qt::Key_PageUp: return u"PageUp"_s;
    case Qt::Key_PageDown: return u"PageDown"_s;
    case Qt::Key_Tab: return u"Tab"_s;
    case Qt::Key_Backtab: return u"Backtab"_s;
    case Qt::Key_Space: return u"Space"_s;
    case Qt::Key_Return: return u"Return"_s;
    case Qt::Key_Enter: return u"Enter"_s;
    case Qt::Key_Escape: return u"Escape"_s;
    default: return u"key 0x%1"_s.arg(action.key, 0, 16);
    }
}

QString SelectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QString WidgetName(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"_s))
            return widget->objectName();
    }
    return u"window"_s;
}

// Which differences a failure shows, so that shrinking keeps the same fault.
QString Signature(const QString &fault) { return fault.section(u':', 0, 0); }

QStringList Differences(const ScreenState &window, const ScreenState &model)
{
    QStringList faults;
    const auto compare = [&faults](const char *what, const auto &actual, const auto &expected) {
        if (actual != expected)
            faults << u"%1: window %2, model %3"_s.arg(QLatin1String(what), QVariant(actual).toString(),
                                                       QVariant(expected).toString());
    };
    const auto compareLists = [&faults](const char *what, const QStringList &actual, const QStringList &expected) {
        if (actual != expected)
            faults << u"%1: window [%2], model [%3]"_s.arg(QLatin1String(what), actual.join(u", "_s),
                                                           expected.join(u", "_s));
    };
    compareLists("names", window.names, model.names);
    compareLists("terms", window.terms, model.terms);
    compare("selected name", window.selectedName, model.selectedName);
    compare("selected term", window.selectedTerm, model.selectedTerm);
    compare("coin", window.coin, model.coin);
    compare("banknote", window.banknote, model.banknote);
    compare("banknote visible", window.banknoteVisible, model.banknoteVisible);
    compare("task text visible", window.taskTextVisible, model.taskTextVisible);
    compare("status", window.status, model.status);
    compare("NameIndex", window.nameIndex, model.nameIndex);
    compare("TermIndex", window.termIndex, model.termIndex);
    return faults;
}

// Ascending ignoring case, each text once.
std::optional<QString> OrderFault(const char *what, const QStringList &items)
{
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (QString::compare(items[i - 1], items[i], Qt::CaseInsensitive) >= 0)
            return u"%1 order: '%2' before '%3'"_s.arg(QLatin1String(what), items[i - 1], items[i]);
    }
    return std::nullopt;
}

struct Counts
{
    int actions = 0;
    int selections = 0;
    int deselections = 0;
    int solved = 0;
    int emptied = 0; // games played to the end
    int clears = 0;
    int banknotes = 0;
};

// A fresh window, the model beside it and the hooks that tell the model what
// the user selected.
class Session
{
public:
    // Called after every action; lets a test break the window on purpose.
    using Sabotage = std::function<void(MainWindow &)>;

    explicit Session(Sabotage breakWindow = {}) : sabotage(std::move(breakWindow))
    {
        for (ReferenceModel::Side side : {ReferenceModel::Names, ReferenceModel::Terms}) {
            QListWidget *list = List(side);
            // A right pair is removed while the selection signal is still
            // being delivered, before our slot below runs. The list's signals
            // are blocked while the quiz changes it, and the first item that
            // loses its selection then is the one the user had just selected.
            QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                             [this, side, list](const QItemSelection &, const QItemSelection &deselected) {
                                 if (list->signalsBlocked() && !selectedBeforeQuiz[side] && !deselected.isEmpty())
                                     selectedBeforeQuiz[side] = deselected.indexes().first().data().toString();
                             });
            // Connected after the window's own slot: the list's signals are
            // blocked while the quiz changes it, so this hears only the user.
            QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, side, list] {
                const QString text = selectedBeforeQuiz[side].value_or(SelectedText(list));
                selectedBeforeQuiz = {};
                if (text.isEmpty())
                    ++counts.deselections;
                else
                    ++counts.selections;
                if (!model.UserSelected(side, text) && hookFault.isEmpty())
                    hookFault = u"selection: '%1' was selected, which the model's list does not hold"_s.arg(text);
            });
        }
        QObject::connect(driver.window.findChild<QPushButton *>(u"Command1_0"_s), &QPushButton::clicked, &driver.window,
                         [this] {
                             selectedBeforeQuiz = {};
                             ++counts.clears;
                             model.Clear();
                         });
    }

    QListWidget *List(ReferenceModel::Side side) const
    {
        return side == ReferenceModel::Names ? driver.NameList() : driver.TermList();
    }

    MainWindow &Window() { return driver.window; }

    // Plays one action; returns a description of where it landed.
    QString Perform(const Action &action)
    {
        selectedBeforeQuiz = {};
        const int unsolvedBefore = model.UnsolvedCount();
        const bool banknoteBefore = model.Screen().banknoteVisible;
        QString where;
        if (action.kind == Kind::Key) {
            QWidget *target = QApplication::focusWidget();
            if (!target)
                target = &driver.window;
            where = WidgetName(target);
            if (action.letter != 0 || action.key == Qt::Key_Space) {
                // Item views join letters typed within the keyboard input
                // interval (set to 0 below) into one search; a pause makes
                // every typed letter a search of its own, as it replays.
                QTest::qSleep(2);
            }
            if (action.letter != 0)
                QTest::keyClick(target, action.letter, action.modifiers);
            else
                QTest::keyClick(target, static_cast<Qt::Key>(action.key), action.modifiers);
        } else {
            QWidget *target = driver.window.childAt(action.at);
            if (!target)
                target = &driver.window;
            const QPoint local = target->mapFrom(&driver.window, action.at);
            where = WidgetName(target);
            if (auto *list = qobject_cast<QListWidget *>(target->parentWidget()); list && target == list->viewport()) {
                const QListWidgetItem *item = list->itemAt(local);
                where += item ? u" '"_s + item->text() + u'\'' : u" (no item)"_s;
            }
            if (action.kind == Kind::Click) {
                QTest::mouseClick(target, Qt::LeftButton, action.modifiers, local);
            } else if (action.kind == Kind::DoubleClick) {
                // What the window system delivers for a double click.
                QTest::mousePress(target, Qt::LeftButton, action.modifiers, local);
                QTest::mouseRelease(target, Qt::LeftButton, action.modifiers, local);
                QTest::mouseDClick(target, Qt::LeftButton, action.modifiers, local);
                QTest::mouseRelease(target, Qt::LeftButton, action.modifiers, local);
            } else {
                QWheelEvent wheel(local, target->mapToGlobal(local), {}, {0, action.wheel}, Qt::NoButton,
                                  action.modifiers, Qt::NoScrollPhase, false);
                QSpontaneKeyEvent::setSpontaneous(&wheel);
                QApplication::sendEvent(target, &wheel);
            }
        }
        // Let posted layouts and paints run, as between two real user actions.
        QCoreApplication::processEvents();
        ++counts.actions;
        counts.solved += unsolvedBefore > model.UnsolvedCount() ? 1 : 0;
        counts.emptied += unsolvedBefore > 0 && model.UnsolvedCount() == 0 ? 1 : 0;
        counts.banknotes += !banknoteBefore && model.Screen().banknoteVisible ? 1 : 0;
        if (sabotage)
            sabotage(driver.window);
        return where;
    }

    // Empty when the window agrees with the model and keeps its lists in order.
    QString Check()
    {
        if (!hookFault.isEmpty())
            return hookFault;
        const ScreenState window = driver.Screen();
        QStringList faults;
        for (const auto &fault : {OrderFault("names", window.names), OrderFault("terms", window.terms)}) {
            if (fault)
                faults << *fault;
        }
        faults << Differences(window, model.Screen());
        return faults.join(u"\n  "_s);
    }

    const Counts &Statistics() const { return counts; }

private:
    WindowQuizDriver driver;
    ReferenceModel model;
    Sabotage sabotage;
    std::array<std::optional<QString>, 2> selectedBeforeQuiz;
    QString hookFault;
    Counts counts;
};

// Draws actions from a seed, looking at the window to aim some of them: at
// visible items, and at the partner of a selected item so games get solved.
class ActionSource
{
public:
    explicit ActionSource(quint32 seed) : random(seed) {}

    Action Next(Session &session)
    {
        // Every so often a stretch of purposeful play, so that games run to
        // their end and the wild actions also meet nearly empty lists.
        if (++drawn % 1500 >= 1100) {
            const int roll = Below(10);
            if (roll < 8)
                return Aim(session);
            if (roll < 9)
                return Mouse(Kind::Click, ItemPoint(session, RandomSide()));
            return Key();
        }
        const int roll = Below(1000);
        if (roll < 250)
            return Mouse(Kind::Click, ItemPoint(session, RandomSide()));
        if (roll < 500)
            return Aim(session);
        if (roll < 600)
            return Mouse(Kind::Click, AnyPoint());
        if (roll < 640)
            return Mouse(Kind::Click, ListPoint(session, RandomSide()));
        if (roll < 670)
            return Mouse(Kind::DoubleClick, Below(2) ? ItemPoint(session, RandomSide()) : AnyPoint());
        if (roll < 700)
            return Wheel(session);
        if (roll < 999)
            return Key();
        const auto *clear = session.Window().findChild<QPushButton *>(u"Command1_0"_s);
        return Mouse(Kind::Click, clear->geometry().center());
    }

private:
    int Below(int bound) { return static_cast<int>(random() % static_cast<quint32>(bound)); }
    ReferenceModel::Side RandomSide() { return Below(2) ? ReferenceModel::Terms : ReferenceModel::Names; }

    Qt::KeyboardModifiers Modifiers()
    {
        const int roll = Below(10);
        return roll == 0 ? Qt::ControlModifier : roll == 1 ? Qt::ShiftModifier : Qt::NoModifier;
    }

    Action Mouse(Kind kind, QPoint at) { return {.kind = kind, .at = at, .modifiers = Modifiers()}; }

    QPoint AnyPoint() { return {Below(MainWindow::ClientSize.width()), Below(MainWindow::ClientSize.height())}; }

    // Anywhere over a list, its frame, empty space and scroll bar included.
    QPoint ListPoint(Session &session, ReferenceModel::Side side)
    {
        const QRect area = session.List(side)->geometry();
        return {area.x() + Below(area.width()), area.y() + Below(area.height())};
    }

    static QRect VisiblePart(const QListWidget *list, int row)
    {
        return list->visualItemRect(list->item(row)).intersected(list->viewport()->rect());
    }

    static QPoint InWindow(const QListWidget *list, QPoint point)
    {
        return list->viewport()->mapTo(list->window(), point);
    }

    QPoint ItemPoint(Session &session, ReferenceModel::Side side)
    {
        const QListWidget *list = session.List(side);
        std::vector<int> visible;
        for (int row = 0; row < list->count(); ++row) {
            if (!VisiblePart(list, row).isEmpty())
                visible.push_back(row);
        }
        if (visible.empty())
            return ListPoint(session, side);
        const QRect part = VisiblePart(list, visible[static_cast<size_t>(Below(static_cast<int>(visible.size())))]);
        return InWindow(list, {part.x() + Below(part.width()), part.y() + Below(part.height())});
    }

    // The partner of the item selected in one list, clicked when in view.
    Action Aim(Session &session)
    {
        for (ReferenceModel::Side from : {ReferenceModel::Names, ReferenceModel::Terms}) {
            const auto to = from == ReferenceModel::Names ? ReferenceModel::Terms : ReferenceModel::Names;
            const QString selected = SelectedText(session.List(from));
            if (selected.isEmpty() || !SelectedText(session.List(to)).isEmpty())
                continue;
            const QString partner = Partner(from, selected);
            const QListWidget *list = session.List(to);
            const QList<QListWidgetItem *> found = list->findItems(partner, Qt::MatchExactly);
            if (found.size() != 1)
                break;
            const int row = list->row(found.first());
            if (!VisiblePart(list, row).isEmpty())
                return Mouse(Kind::Click, InWindow(list, VisiblePart(list, row).center()));
            // Out of view: a notch of the wheel towards it.
            return {.kind = Kind::Wheel,
                    .at = InWindow(list, list->viewport()->rect().center()),
                    .modifiers = Qt::NoModifier,
                    .wheel = list->indexAt({1, 1}).row() > row ? 120 : -120};
        }
        return Mouse(Kind::Click, ItemPoint(session, RandomSide()));
    }

    static QString Partner(ReferenceModel::Side side, const QString &text)
    {
        for (int row = 0; row < PresidentTable::RowCount; ++row) {
            if (side == ReferenceModel::Names && PresidentTable::Row(row).Name == text)
                return PresidentTable::Row(row).Term;
            if (side == ReferenceModel::Terms && PresidentTable::Row(row).Term == text)
                return PresidentTable::Row(row).Name;
        }
        return {};
    }

    Action Wheel(Session &session)
    {
        const int notches = Below(7) - 3;
        const QPoint at = Below(4) == 0 ? AnyPoint() : ListPoint(session, RandomSide());
        return {.kind = Kind::Wheel, .at = at, .modifiers = Qt::NoModifier, .wheel = (notches ? notches : 1) * 120};
    }

    Action Key()
    {
        static const std::array<int, 6> navigation = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                                      Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
        static const std::array<int, 2> focus = {Qt::Key_Tab, Qt::Key_Backtab};
        static const std::array<int, 4> others = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
        Action action{.kind = Kind::Key, .at = {}, .modifiers = Below(8) == 0 ? Modifiers() : Qt::NoModifier};
        const int roll = Below(100);
        if (roll < 60) {
            action.key = navigation[static_cast<size_t>(Below(6))];
        } else if (roll < 74) {
            action.key = focus[static_cast<size_t>(Below(2))];
        } else if (roll < 82) {
            // Space and Enter also reach the Clear button; kept rare so that
            // games often run to the end.
            action.key = others[static_cast<size_t>(Below(4))];
        } else {
            // Letters that begin names, others that begin none, and digits for terms.
            static const char letters[] = "abcdfghjlmrtuwzqxy1";
            action.letter = letters[Below(sizeof letters - 1)];
            action.key = Qt::Key_A; // unused with a letter
        }
        return action;
    }

    std::mt19937 random;
    int drawn = 0;
};

QString Describe(const Action &action)
{
    switch (action.kind) {
    case Kind::Click:
        return u"%1click at (%2,%3)"_s.arg(ModifierText(action.modifiers)).arg(action.at.x()).arg(action.at.y());
    case Kind::DoubleClick:
        return u"%1double click at (%2,%3)"_s.arg(ModifierText(action.modifiers)).arg(action.at.x()).arg(action.at.y());
    case Kind::Wheel: return u"wheel %1 at (%2,%3)"_s.arg(action.wheel).arg(action.at.x()).arg(action.at.y());
    case Kind::Key: return u"key %1%2"_s.arg(ModifierText(action.modifiers), KeyName(action));
    }
    return {};
}

struct Failure
{
    qsizetype index = -1; // the action after which the window disagreed
    QString fault;
    QStringList log; // each action with where it landed
};

// Plays the actions on a fresh window up to the first disagreement.
std::optional<Failure> Replay(const std::vector<Action> &actions, const Session::Sabotage &sabotage)
{
    Session session(sabotage);
    Failure failure;
    for (size_t i = 0; i < actions.size(); ++i) {
        failure.log << u"%1. %2 -> %3"_s.arg(i + 1).arg(Describe(actions[i]), session.Perform(actions[i]));
        failure.fault = session.Check();
        if (!failure.fault.isEmpty()) {
            failure.index = static_cast<qsizetype>(i);
            return failure;
        }
    }
    return std::nullopt;
}

// Removes ever smaller runs of actions while the same fault remains.
Failure Shrink(std::vector<Action> actions, Failure failure, const Session::Sabotage &sabotage)
{
    const QString signature = Signature(failure.fault);
    actions.resize(static_cast<size_t>(failure.index) + 1);
    qsizetype budget = 400'000; // replayed actions; shrinking stops there
    for (size_t run = actions.size() / 2; run >= 1 && budget > 0; run /= 2) {
        for (size_t start = 0; start < actions.size() && actions.size() > 1 && budget > 0;) {
            std::vector<Action> candidate = actions;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                            candidate.begin() + static_cast<std::ptrdiff_t>(std::min(start + run, actions.size())));
            budget -= static_cast<qsizetype>(candidate.size());
            const std::optional<Failure> again = Replay(candidate, sabotage);
            if (again && Signature(again->fault) == signature) {
                candidate.resize(static_cast<size_t>(again->index) + 1);
                actions = std::move(candidate);
                failure = *again;
            } else {
                start += run;
            }
        }
        if (run == 1)
            break;
    }
    return failure;
}

int EnvironmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

struct Run
{
    std::optional<Failure> failure;
    std::optional<Failure> shrunk;
    Counts counts;
};

Run PlayRandomActions(quint32 seed, int count, const Session::Sabotage &sabotage = {})
{
    Run run;
    std::vector<Action> actions;
    {
        Session session(sabotage);
        ActionSource source(seed);
        for (int i = 0; i < count; ++i) {
            actions.push_back(source.Next(session));
            session.Perform(actions.back());
            const QString fault = session.Check();
            if (!fault.isEmpty()) {
                run.failure = Failure{.index = i, .fault = fault, .log = {}};
                break;
            }
        }
        run.counts = session.Statistics();
    }
    if (run.failure)
        run.shrunk = Shrink(actions, *run.failure, sabotage);
    return run;
}

QString Report(quint32 seed, const Run &run)
{
    return u"seed %1: after action %2: %3\nShortest failing log found (%4 actions):\n  %5\nfails with: %6"_s.arg(seed)
        .arg(run.failure->index + 1)
        .arg(run.failure->fault)
        .arg(run.shrunk->log.size())
        .arg(run.shrunk->log.join(u"\n  "_s), run.shrunk->fault);
}

} // namespace

class TestRandomActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        // With a pause before each typed key (see Session::Perform), every
        // letter starts a new keyboard search whatever the timing.
        QApplication::setKeyboardInputInterval(0);
    }

    // QUIZ_RANDOM_SEEDS (comma separated) and QUIZ_RANDOM_ACTIONS replace the
    // defaults, e.g. to replay a reported seed or to run longer.
    void randomActions_data()
    {
        QTest::addColumn<quint32>("seed");
        const QString seeds = qEnvironmentVariable("QUIZ_RANDOM_SEEDS", u"1,2,3,1789,1861,1933"_s);
        for (const QString &seed : seeds.split(u','))
            QTest::addRow("seed %s", qPrintable(seed)) << seed.toUInt();
    }

    void randomActions()
    {
        QFETCH(quint32, seed);
        const int count = EnvironmentNumber("QUIZ_RANDOM_ACTIONS", 6000);
        const Run run = PlayRandomActions(seed, count);
        if (run.failure)
            QFAIL(qPrintable(Report(seed, run)));
        const Counts &counts = run.counts;
        qInfo("seed %u: %d actions, %d selections, %d deselections, %d pairs solved, %d games finished, "
              "%d banknotes, %d clears",
              seed, counts.actions, counts.selections, counts.deselections, counts.solved, counts.emptied,
              counts.banknotes, counts.clears);
        // The mix must reach what it is meant to test, or a pass means little.
        QCOMPARE(counts.actions, count);
        if (count >= 6000) {
            QVERIFY(counts.deselections > 0);
            QVERIFY(counts.clears > 0);
            QVERIFY(counts.banknotes > 0);
            QVERIFY(counts.emptied > 0);
        }
    }

    // The harness itself: a window broken on purpose is caught, and the log
    // shrinks to the few actions that matter.
    void aBrokenWindowIsCaughtWithAShortLog()
    {
        const auto breakOnTaylor = [](MainWindow &window) {
            const auto *names = window.findChild<QListWidget *>(u"List1_0"_s);
            if (SelectedText(names) == u"Zachary Taylor"_s)
                window.SetStatus(u"broken"_s);
        };
        const Run run = PlayRandomActions(7, 6000, breakOnTaylor);
        QVERIFY(run.failure.has_value());
        QVERIFY2(run.failure->fault.startsWith(u"status"_s), qPrintable(run.failure->fault));
        QVERIFY2(run.shrunk->log.size() <= 3, qPrintable(Report(7, run)));
        QVERIFY2(run.shrunk->log.last().contains(u"Zachary Taylor"_s) || run.shrunk->log.last().contains(u"End"_s),
                 qPrintable(Report(7, run)));
    }
};

QTEST_MAIN(TestRandomActions)
#include "test_random_actions.moc"

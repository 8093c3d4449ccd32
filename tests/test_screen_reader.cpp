/*
 * Runs the real quiz window and reads it through Qt's accessibility interfaces, as a screen reader
 * would. windowAndStatusLine checks the roles, names and parent links that join the frame, the
 * status label and the label's one notification child. newsAfterEachAction replays each row's list
 * of actions through Play on a new driver, then compares the notification's name with the text the
 * row expects. No row sees another row's selections, because each builds its own driver.
 */
#include "window_driver.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// What a screen reader finds in the window: a frame named by the title, the
// status line as its status bar, and inside that the notification whose
// name is what the window last told the pupil.
class TestScreenReader : public QObject
{
    Q_OBJECT

private:
    static QAccessibleInterface *StatusBar(const WindowQuizDriver &driver)
    {
        // The status bar is the QLabel with the object name "Label1_1", the same label Screen()
        // reads its status text from.
        return QAccessible::queryAccessibleInterface(driver.window.findChild<QLabel *>(u"Label1_1"_s));
    }

    // This takes child 0 without checking the child count, so it depends on the label having
    // exactly one child, which windowAndStatusLine asserts.
    static QString News(const WindowQuizDriver &driver) { return StatusBar(driver)->child(0)->text(QAccessible::Name); }

    // Actions: "name:<text>" and "term:<text>" click an item, "ctrl name:" and
    // "ctrl term:" Ctrl+click one, "clear" presses Clear.
    static void Play(WindowQuizDriver &driver, const QStringList &actions)
    {
        // Actions run in list order. Anything that is not "clear", "name:" or "term:" is taken as
        // a Ctrl+click, and only the "ctrl name:" prefix picks the name list. section(':', 1)
        // keeps the text after the first colon, so "ctrl term:1789–1797" clicks "1789–1797".
        for (const QString &action : actions) {
            if (action == u"clear")
                driver.PressClear();
            else if (action.startsWith(u"name:"))
                driver.SelectName(action.section(u':', 1));
            else if (action.startsWith(u"term:"))
                driver.SelectTerm(action.section(u':', 1));
            else
                CtrlClick(action.startsWith(u"ctrl name:") ? driver.NameList() : driver.TermList(),
                          action.section(u':', 1));
        }
    }

    static void CtrlClick(QListWidget *list, const QString &text)
    {
        // value(0) yields null when nothing matches. QVERIFY then records the failure and returns
        // from this helper.
        QListWidgetItem *item = list->findItems(text, Qt::MatchExactly).value(0);
        QVERIFY(item);
        // The rows only Ctrl+click an item that is already selected, and they expect it to end up
        // deselected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(item).center());
    }

private slots:
    void windowAndStatusLine()
    {
        WindowQuizDriver driver;
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&driver.window);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), driver.window.windowTitle());

        QAccessibleInterface *statusBar = StatusBar(driver);
        QCOMPARE(statusBar->role(), QAccessible::StatusBar);
        // The label's accessible parent is the window itself, so a reader finds the status bar
        // directly under the frame.
        QCOMPARE(statusBar->parent()->object(), &driver.window);
        // Before any choice, the name is the status line's header text. After a click it becomes
        // "name - party". That text has no final full stop, while the notification for the same
        // click has one (compare the row "a name").
        QCOMPARE(statusBar->text(QAccessible::Name), u"президент, партия, мандат"_s);
        QCOMPARE(statusBar->text(QAccessible::Description), u"Ред за състоянието"_s);
        driver.SelectName(u"Abraham Lincoln"_s);
        QCOMPARE(statusBar->text(QAccessible::Name), u"Abraham Lincoln - републиканец"_s);

        // The single child is the notification that newsAfterEachAction reads.
        QCOMPARE(statusBar->childCount(), 1);
        QAccessibleInterface *news = statusBar->child(0);
        QCOMPARE(news->role(), QAccessible::Notification);
        // Bridges give a widget's object a place on the screen, which clients
        // ask every object for; this one has none, being never shown.
        QVERIFY(news->object() && news->object()->isWidgetType());
        // The invisible state and empty rect together show a notification that is never drawn,
        // while parent, index and window still tie it to the frame.
        QVERIFY(news->state().invisible);
        QVERIFY(news->rect().isEmpty());
        QVERIFY(!news->actionInterface());
        QCOMPARE(news->parent(), statusBar);
        QCOMPARE(statusBar->indexOfChild(news), 0);
        QCOMPARE(news->window(), driver.window.windowHandle());
    }

    void newsAfterEachAction_data()
    {
        // Each row gives the actions to play and the news expected after the last one only.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("news");
        QTest::newRow("a name") << QStringList{u"name:Abraham Lincoln"_s} << u"Abraham Lincoln - републиканец."_s;
        QTest::newRow("a term") << QStringList{u"term:1841–1841"_s} << u"мандат 1841–1841 - виги."_s;
        // A wrong pair names the last-clicked item, then adds that the pair is not known.
        QTest::newRow("a wrong pair") << QStringList{u"name:John Adams"_s, u"term:1789–1797"_s}
                                      << u"мандат 1789–1797 - Безпартиен. Двойката не е позната."_s;
        QTest::newRow("a right pair, term last") << QStringList{u"name:John Adams"_s, u"term:1797–1801"_s}
                                                 << u"мандат 1797–1801 - федералист. Двойката е позната."_s;
        QTest::newRow("a right pair, name last") << QStringList{u"term:1797–1801"_s, u"name:John Adams"_s}
                                                 << u"John Adams - федералист. Двойката е позната."_s;
        // Once a wrong pair is put right, the news changes form: number, name and term, then the
        // known-pair sentence and the banknote with that president.
        QTest::newRow("a wrong pair put right")
            << QStringList{u"name:John Adams"_s, u"term:1789–1797"_s, u"name:George Washington"_s}
            << u"1 - George Washington 1789–1797. Двойката е позната. Банкнота от 1 долар с George Washington."_s;
        QTest::newRow("a reward")
            << QStringList{u"term:1861–1865"_s, u"name:Abraham Lincoln"_s}
            << u"16 - Abraham Lincoln 1861–1865. Двойката е позната. Банкнота от 5 долара с Abraham Lincoln."_s;
        // After a reward, a single new name gets the plain "name - party" news again.
        QTest::newRow("a name after a reward")
            << QStringList{u"name:Abraham Lincoln"_s, u"term:1861–1865"_s, u"name:Andrew Jackson"_s}
            << u"Andrew Jackson - демократ."_s;
        QTest::newRow("a term after a solved pair")
            << QStringList{u"name:John Adams"_s, u"term:1797–1801"_s, u"term:1789–1797"_s}
            << u"мандат 1789–1797 - Безпартиен."_s;
        // Clear replaces the news with the new-game sentence, whatever came before.
        QTest::newRow("Clear") << QStringList{u"name:John Adams"_s, u"term:1797–1801"_s, u"clear"_s}
                               << u"Нова игра: всички 36 двойки са отново в списъците."_s;
        // A deselection changes nothing on the screen, so it brings no news:
        // the news of the wrong pair stay.
        QTest::newRow("a deselected term")
            << QStringList{u"name:John Adams"_s, u"term:1789–1797"_s, u"ctrl term:1789–1797"_s}
            << u"мандат 1789–1797 - Безпартиен. Двойката не е позната."_s;
        QTest::newRow("a deselected name")
            << QStringList{u"term:1789–1797"_s, u"name:John Adams"_s, u"ctrl name:John Adams"_s}
            << u"John Adams - федералист. Двойката не е позната."_s;
    }

    void newsAfterEachAction()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, news);
        // A new window per row keeps selections and solved pairs from leaking between rows.
        WindowQuizDriver driver;
        Play(driver, actions);
        QCOMPARE(News(driver), news);
    }
};

// QTEST_MAIN builds the application object that the widgets and the accessibility layer need
// before any test slot runs.
QTEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"

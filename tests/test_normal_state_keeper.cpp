#include "normal_state_keeper.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <algorithm>

// The offscreen platform grants every state change the way a window manager
// would, so the window's answer can be watched without one.
class TestNormalStateKeeper : public QObject
{
    Q_OBJECT

private slots:
    void stretchingStatesAreDeclined_data();
    void stretchingStatesAreDeclined();
    void minimisingIsLeftAlone();
};

namespace {
constexpr QSize FixedSize{481, 424};
}

// Waits, handling events, up to five seconds for actual to equal expected;
// if it never does, the comparison fails and shows both. QTRY_COMPARE does
// the same, but Qt 6.8's narrows its time-out to int inside the header,
// which -Wconversion reports in every file that uses it.
#define WAIT_COMPARE(actual, expected)                                                                                 \
    do {                                                                                                               \
        if (!QTest::qWaitFor([&] { return (actual) == (expected); }))                                                  \
            QCOMPARE(actual, expected);                                                                                \
    } while (false)

void TestNormalStateKeeper::stretchingStatesAreDeclined_data()
{
    QTest::addColumn<Qt::WindowState>("requested");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void TestNormalStateKeeper::stretchingStatesAreDeclined()
{
    QFETCH(Qt::WindowState, requested);
    QWidget window;
    new NormalStateKeeper(&window, FixedSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy states(window.windowHandle(), &QWindow::windowStateChanged);
    window.windowHandle()->setWindowStates(requested);
    // The window did reach the state before it came back.
    const auto reached = [&] {
        return std::any_of(states.cbegin(), states.cend(), [requested](const QVariantList &arguments) {
            return arguments.at(0).value<Qt::WindowState>() == requested;
        });
    };
    QVERIFY(QTest::qWaitFor(reached));
    WAIT_COMPARE(window.windowHandle()->windowStates(), Qt::WindowNoState);
    WAIT_COMPARE(window.size(), FixedSize);
    QCOMPARE(window.minimumSize(), FixedSize);
    QCOMPARE(window.maximumSize(), FixedSize);

    // And again: the keeper stays on watch.
    window.windowHandle()->setWindowStates(requested);
    WAIT_COMPARE(window.windowHandle()->windowStates(), Qt::WindowNoState);
    WAIT_COMPARE(window.maximumSize(), FixedSize);
    QCOMPARE(window.size(), FixedSize);
}

void TestNormalStateKeeper::minimisingIsLeftAlone()
{
    QWidget window;
    new NormalStateKeeper(&window, FixedSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    WAIT_COMPARE(window.windowState(), Qt::WindowMinimized);
    QCOMPARE(window.maximumSize(), FixedSize);
}

QTEST_MAIN(TestNormalStateKeeper)
#include "test_normal_state_keeper.moc"

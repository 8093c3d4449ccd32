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

// Lets the event loop run until condition holds, for up to five seconds;
// the comparison after it tells what was found.
// QTRY_COMPARE would do, but its timing code does not build warning-free
// against Qt 6.8.
template <typename Condition>
void WaitUntil(Condition condition)
{
    static_cast<void>(QTest::qWaitFor(condition, 5000));
}
} // namespace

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
    const auto reached = [&states, requested] {
        return std::any_of(states.cbegin(), states.cend(), [requested](const QVariantList &arguments) {
            return arguments.at(0).value<Qt::WindowState>() == requested;
        });
    };
    WaitUntil(reached);
    QVERIFY(reached());
    WaitUntil([&window] { return window.windowHandle()->windowStates() == Qt::WindowNoState; });
    QCOMPARE(window.windowHandle()->windowStates(), Qt::WindowNoState);
    WaitUntil([&window] { return window.size() == FixedSize; });
    QCOMPARE(window.size(), FixedSize);
    QCOMPARE(window.minimumSize(), FixedSize);
    QCOMPARE(window.maximumSize(), FixedSize);

    // And again: the keeper stays on watch.
    window.windowHandle()->setWindowStates(requested);
    WaitUntil([&window] {
        return window.windowHandle()->windowStates() == Qt::WindowNoState && window.maximumSize() == FixedSize;
    });
    QCOMPARE(window.windowHandle()->windowStates(), Qt::WindowNoState);
    QCOMPARE(window.maximumSize(), FixedSize);
    QCOMPARE(window.size(), FixedSize);
}

void TestNormalStateKeeper::minimisingIsLeftAlone()
{
    QWidget window;
    new NormalStateKeeper(&window, FixedSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    WaitUntil([&window] { return window.windowState() == Qt::WindowMinimized; });
    QCOMPARE(window.windowState(), Qt::WindowMinimized);
    QCOMPARE(window.maximumSize(), FixedSize);
}

QTEST_MAIN(TestNormalStateKeeper)
#include "test_normal_state_keeper.moc"

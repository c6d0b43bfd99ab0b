// The program's own main window, run by the GUI controller against the
// loopback test server, logged in and out several times in one process:
// what a session made (the views of its tabs, the data manager's entries,
// the objects the views hold) goes with its logout, so that the objects
// alive at the login form are as many after each cycle as after the first.

#include "MainWindowRunFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
// What is alive while the form shows between two sessions: the objects
// below the window and below the engine by class, and the windows.
struct LogoutCyclesLive
{
    std::map<std::string, int> byClass;
    std::size_t windows = 0;

    bool operator==(const LogoutCyclesLive&) const = default;
    // The classes whose counts differ from `other`'s, with both counts.
    std::string Difference(const LogoutCyclesLive& other) const
    {
        std::string text = "windows " + std::to_string(windows) + " (" + std::to_string(other.windows) + ")";
        std::map<std::string, std::pair<int, int>> both;
        for (const auto& [name, count] : byClass)
            both[name].first = count;
        for (const auto& [name, count] : other.byClass)
            both[name].second = count;
        for (const auto& [name, counts] : both)
            if (counts.first != counts.second)
                text += "; " + name + " " + std::to_string(counts.first) + " (" + std::to_string(counts.second) + ")";
        return text;
    }
};

class LogoutCyclesRunTest : public MainWindowRunFixture
{
protected:
    // Shows each offered tab of the tab row in turn, as its shortcut does,
    // so that every page is made.
    void VisitEveryTab(QQuickWindow& window)
    {
        QQuickItem* bar = Named(window, "mainTabBar");
        ASSERT_NE(bar, nullptr);
        const int tabs = bar->property("count").toInt();
        ASSERT_GT(tabs, 1);
        for (int tab = 0; tab < tabs; ++tab)
        {
            if (!Qml(window, bar, QStringLiteral("itemAt(%1).visible").arg(tab)).toBool())
                continue;
            (void)Qml(window, bar, QStringLiteral("checkSetCurrentIndex(%1)").arg(tab));
            ASSERT_TRUE(PumpUntil([&] {
                return Qml(window, bar,
                           QStringLiteral("currentIndex === %1 && itemAt(%1).loader.loaded").arg(tab))
                    .toBool();
            })) << "tab " << tab << " did not show its page";
        }
        (void)Qml(window, bar, QStringLiteral("checkSetCurrentIndex(0)"));
    }

    // The live objects once what the logout let go has gone.
    static LogoutCyclesLive Live(QQuickWindow& window)
    {
        // The error list keeps the messages of every session until the user
        // clears it ("Clear all errors"): its rows are not the session's.
        if (QObject* errors = MainWindowRunFind(&window, [](QObject* o) { return MainWindowRunIsOfType(o, "ErrorArea"); }))
            QMetaObject::invokeMethod(errors, "clear");
        QQmlEngine* engine = qmlEngine(&window);
        for (int round = 0; round < 3; ++round)
        {
            if (engine)
                engine->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        LogoutCyclesLive live;
        for (QObject* root : {static_cast<QObject*>(&window), static_cast<QObject*>(engine)})
            if (root)
                for (QObject* object : MainWindowRunDescendants(root))
                    ++live.byClass[object->metaObject()->className()];
        live.windows = static_cast<std::size_t>(QGuiApplication::allWindows().size());
        return live;
    }
};

TEST_F(LogoutCyclesRunTest, EachLogoutLeavesAsManyLiveObjectsAsTheFirst)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        std::vector<LogoutCyclesLive> cycles;
        for (int cycle = 0; cycle < 4; ++cycle)
        {
            ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
            ASSERT_NO_FATAL_FAILURE(VisitEveryTab(window));
            ASSERT_NO_FATAL_FAILURE(LogOutByTheButton(window));
            cycles.push_back(Live(window));
        }
        for (std::size_t cycle = 1; cycle < cycles.size(); ++cycle)
            EXPECT_TRUE(cycles[cycle] == cycles.front())
                << "after cycle " << cycle + 1 << " (after the first): " << cycles[cycle].Difference(cycles.front());
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble

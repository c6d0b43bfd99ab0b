// A remote panel in a window of its own, opened from the Manage page of the
// real main window over the real data manager and panel model: the panel
// shows in one place at a time, the window's menu by device, and every way
// a window closes (its close button, "Open on manage tab", "Remove", the
// device's panel row going, closing all at logout), each giving the device
// back at most once and the window leaving the main window's list.

#include "qml/RemoteVx6xxFixture.h"

#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace remotepanelswindowtest
{
using remotepanelstest::RemoteVx6xxFixture;

class RemoteVx6xxWindowTest : public RemoteVx6xxFixture
{
protected:
    // A session on the Manage page with panels for p1 and p3, their storage
    // calls taken; the devices' management stops recorded from then on.
    void Start()
    {
        StartSession();
        Assign("p1");
        Assign("p3");
        (void)TakeStored();
        QObject::connect(panels.get(), &OrvAdmin::Ui::RemoteVx6xxModel::stoppingRemoteManagement, panels.get(),
                         [this](const QString& id) { stopped.push_back(id.toStdString()); });
    }
    // The device's panel taken into a window as the panel menu's "Open on
    // remote window" does; the window, shown and painted.
    QQuickWindow* Detach(const QString& deviceId, const QString& title, const QRect& asked = {100, 100, 1428, 229})
    {
        const int before = Windows();
        InArea(QStringLiteral("openOnDettachedWindow('%1', [{x: %3, y: %4, width: %5, height: %6,"
                              " title: '%2', type: 'VX612'}])")
                   .arg(deviceId, title)
                   .arg(asked.x())
                   .arg(asked.y())
                   .arg(asked.width())
                   .arg(asked.height()));
        Settle();
        EXPECT_EQ(Windows(), before + 1);
        auto* detached = qvariant_cast<QQuickWindow*>(Eval(QStringLiteral("appWindow.vx6xx_windows[%1]").arg(before)));
        if (detached != nullptr)
        {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(detached));
            (void)detached->grabWindow();
            Settle();
        }
        return detached;
    }
    int Windows() { return Eval(QStringLiteral("appWindow.vx6xx_windows.length")).toInt(); }
    int ViewCount() { return View()->property("count").toInt(); }
    QVariant InWindow(QQuickWindow* detached, const QString& expression) { return EvalIn(detached, expression); }
    // The panels the window's view shows, by their row names.
    std::vector<std::string> WindowRows(QQuickWindow* detached)
    {
        (void)detached->grabWindow();
        Settle();
        std::vector<std::string> rows;
        const int count = InWindow(detached, QStringLiteral("panelView.count")).toInt();
        for (int i = 0; i < count; ++i)
        {
            auto* row = qvariant_cast<QQuickItem*>(InWindow(detached, QStringLiteral("panelView.itemAtIndex(%1)").arg(i)));
            rows.push_back(row ? row->objectName().toStdString() : std::string("?"));
        }
        return rows;
    }
    void OpenWindowMenu(QQuickWindow* detached, const QString& deviceId)
    {
        InWindow(detached, QStringLiteral("openSingleContextMenu(Qt.point(40, 20), '%1')").arg(deviceId));
        Settle();
    }
    std::string WindowMenuEntries(QQuickWindow* detached)
    {
        return InWindow(detached, QStringLiteral("contextMenu.menuItems.map(r => r.object.text).join(',')"))
            .toString()
            .toStdString();
    }
    // Clicks the entry of the window's open menu, in the window, as a user.
    void ClickWindowMenuEntry(QQuickWindow* detached, const QString& text)
    {
        (void)detached->grabWindow();
        Settle();
        auto* entry = qvariant_cast<QQuickItem*>(InWindow(
            detached,
            QStringLiteral("contextMenu.menuItems.map(r => r.object).find(o => o.text === '%1') ?? null").arg(text)));
        ASSERT_NE(entry, nullptr) << text.toStdString();
        const QPoint at = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint();
        QTest::mouseMove(detached, at);
        QTest::mouseClick(detached, Qt::LeftButton, {}, at);
        Settle();
    }

    std::vector<std::string> stopped;
};

TEST_F(RemoteVx6xxWindowTest, APanelMovesIntoItsWindowAndBackAndShowsInOnePlaceAtATime)
{
    Start();
    // As a user: the panel menu of p1's row, then its entry.
    InArea(QStringLiteral("openSingleContextMenu(Qt.point(30, 20), 'p1', [{x: 100, y: 100, width: 428, height: 229,"
                          " title: 'Alpha', type: 'VX612'}])"));
    Settle();
    Grab();
    Click(qvariant_cast<QQuickItem*>(InArea(
        QStringLiteral("panelMenu.menuItems.map(r => r.object).find(o => o.text === 'Open on remote window') ?? null"))));
    ASSERT_EQ(Windows(), 1);
    QPointer<QQuickWindow> detached = qvariant_cast<QQuickWindow*>(Eval(QStringLiteral("appWindow.vx6xx_windows[0]")));
    ASSERT_NE(detached, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detached));

    EXPECT_TRUE(detached->isVisible());
    EXPECT_EQ(detached->title(), QStringLiteral("Alpha VX612"));
    EXPECT_EQ(detached->geometry(), QRect(100, 100, 428, 229)) << "where the panel asked, as it fits";
    EXPECT_TRUE(detached->flags().testFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                            Qt::WindowTitleHint));
    EXPECT_FALSE(detached->flags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(InWindow(detached, QStringLiteral("adminVx6xxArea === vx6xx_area")).toBool());
    EXPECT_TRUE(InWindow(detached, QStringLiteral("panelView.windowed")).toBool());
    EXPECT_EQ(InWindow(detached, QStringLiteral("model.deviceId")).toString(), QStringLiteral("p1"));
    EXPECT_EQ(WindowRows(detached), (std::vector<std::string>{"remotePanel:p1"}));
    EXPECT_EQ(ViewCount(), 1);
    EXPECT_EQ(Row(QStringLiteral("p1")), nullptr) << "the page no longer shows it";
    EXPECT_NE(Row(QStringLiteral("p3")), nullptr);
    EXPECT_EQ(stopped, (std::vector<std::string>{"p1"})) << "the window's panel starts afresh";
    EXPECT_TRUE(panels->getManaged(QStringLiteral("p1"))) << "the window's row marks it managed again";
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p1", "p3"}));

    // The title bar's close button.
    detached->close();
    Settle();
    EXPECT_EQ(detached, nullptr) << "a closed window is destroyed";
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(ViewCount(), 2);
    EXPECT_NE(Row(QStringLiteral("p1")), nullptr);
    EXPECT_EQ(stopped, (std::vector<std::string>{"p1", "p1"})) << "given back once, starting afresh";
    EXPECT_TRUE(panels->getManaged(QStringLiteral("p1")));
    EXPECT_TRUE(TakeStored().empty()) << "moving a panel stores nothing";

    // Closing all later touches no window that went.
    Eval(QStringLiteral("appWindow.closeVx6xxWindows()"));
    Settle();
    EXPECT_EQ(stopped.size(), 2u);
    EXPECT_EQ(ViewCount(), 2);
}

// A panel wider or higher than the screen (a VX-624 fills 1936 pixels) or
// asked for past its edge gets a window wholly on the screen: every part of
// it within reach; the panel scrolls sideways inside.
TEST_F(RemoteVx6xxWindowTest, TheWindowLiesWhollyOnItsScreenHoweverLargeThePanel)
{
    Start();
    const QRect available = window->screen()->availableGeometry();
    const struct
    {
        const char* name;
        QRect asked;
    } cases[] = {
        {"wider than the screen", {100, 100, available.width() + 16, 325}},
        {"higher than the screen", {100, 100, 400, available.height() + 40}},
        {"past the right edge", {available.right() - 100, 100, 400, 229}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QPointer<QQuickWindow> detached = Detach(QStringLiteral("p1"), QStringLiteral("Alpha"), c.asked);
        ASSERT_NE(detached, nullptr);
        // The window's own area lies on the screen; only the frame the
        // platform draws around it may be pushed past the edge.
        const QRect placed = detached->geometry();
        EXPECT_TRUE(available.marginsAdded(detached->frameMargins()).contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height() << " on "
            << available.width() << "x" << available.height();
        EXPECT_LE(detached->width(), available.width());
        EXPECT_LE(detached->height(), available.height());
        detached->close();
        Settle();
    }
}

TEST_F(RemoteVx6xxWindowTest, TheWindowMenuIsBuiltByDeviceAtEachOpening)
{
    Start();
    QQuickWindow* detached = Detach(QStringLiteral("p1"), QStringLiteral("Alpha"));
    ASSERT_NE(detached, nullptr);
    const struct
    {
        const char* device;
        const char* entries;
    } cases[] = {
        {"p1", "Remove,Go to device,Open on manage tab"},
        {"zz", "Remove"},
        {"p1", "Remove,Go to device,Open on manage tab"},
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.device);
        OpenWindowMenu(detached, QString::fromLatin1(one.device));
        EXPECT_TRUE(InWindow(detached, QStringLiteral("contextMenu.visible")).toBool());
        EXPECT_EQ(WindowMenuEntries(detached), one.entries);
        InWindow(detached, QStringLiteral("contextMenu.close()"));
        Settle();
        EXPECT_TRUE(InWindow(detached, QStringLiteral("contextMenu.deviceObject === null")).toBool());
        EXPECT_EQ(WindowMenuEntries(detached), "Remove");
    }

    // "Go to device" shows the device in the main window; the window stays.
    QSignalSpy navigated(window, SIGNAL(navigateToConnectionsAreaRequested(QVariant)));
    OpenWindowMenu(detached, QStringLiteral("p1"));
    ClickWindowMenuEntry(detached, QStringLiteral("Go to device"));
    ASSERT_EQ(navigated.size(), 1);
    EXPECT_EQ(qvariant_cast<QObject*>(navigated[0][0]), qvariant_cast<QObject*>(Eval(Object("dev:p1"))));
    EXPECT_EQ(Windows(), 1);
    EXPECT_TRUE(detached->isVisible());
    EXPECT_EQ(ViewCount(), 1);
}

TEST_F(RemoteVx6xxWindowTest, OpenOnManageTabGivesThePanelBackAndRemoveDeletesIt)
{
    Start();
    QPointer<QQuickWindow> back = Detach(QStringLiteral("p1"), QStringLiteral("Alpha"));
    ASSERT_NE(back, nullptr);
    OpenWindowMenu(back, QStringLiteral("p1"));
    ClickWindowMenuEntry(back, QStringLiteral("Open on manage tab"));
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(Windows(), 0);
    EXPECT_NE(Row(QStringLiteral("p1")), nullptr);
    EXPECT_EQ(stopped, (std::vector<std::string>{"p1", "p1"}));
    EXPECT_TRUE(TakeStored().empty());

    stopped.clear();
    QPointer<QQuickWindow> removed = Detach(QStringLiteral("p1"), QStringLiteral("Alpha"));
    ASSERT_NE(removed, nullptr);
    OpenWindowMenu(removed, QStringLiteral("p1"));
    ClickWindowMenuEntry(removed, QStringLiteral("Remove"));
    EXPECT_EQ(removed, nullptr);
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p3"}));
    EXPECT_EQ(TakeStored(), (std::vector<std::string>{"RemovePanel 0"}));
    EXPECT_EQ(ViewCount(), 1) << "the panel does not come back";
    EXPECT_EQ(Row(QStringLiteral("p1")), nullptr);
    // The window's own start, then the removal's stop; nothing given back.
    EXPECT_EQ(stopped, (std::vector<std::string>{"p1", "p1"}));
    EXPECT_EQ(InArea(QStringLiteral("model.deviceId")).toString(), QStringLiteral("p3"));
}

TEST_F(RemoteVx6xxWindowTest, TheWindowClosesWhenItsDevicesPanelRowGoesElsewhere)
{
    Start();
    QPointer<QQuickWindow> detached = Detach(QStringLiteral("p1"), QStringLiteral("Alpha"));
    ASSERT_NE(detached, nullptr);

    // Another device's row going leaves the window open.
    panels->deletePanel(panels->getDeviceRow(QStringLiteral("p3")));
    Settle();
    ASSERT_NE(detached, nullptr);
    EXPECT_TRUE(detached->isVisible());
    EXPECT_EQ(WindowRows(detached), (std::vector<std::string>{"remotePanel:p1"}));

    stopped.clear();
    panels->deletePanel(panels->getDeviceRow(QStringLiteral("p1")));
    Settle();
    EXPECT_EQ(detached, nullptr);
    EXPECT_EQ(Windows(), 0);
    EXPECT_TRUE(stopped.empty()) << "nothing left to give back";
    EXPECT_EQ(ViewCount(), 0);
}

TEST_F(RemoteVx6xxWindowTest, DataUnloadedEmptiesTheWindowAndLogoutClosesEveryWindowGivingEachDeviceBack)
{
    Start();
    QPointer<QQuickWindow> first = Detach(QStringLiteral("p1"), QStringLiteral("Alpha"));
    QPointer<QQuickWindow> second = Detach(QStringLiteral("p3"), QStringLiteral("Charlie"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ViewCount(), 0);

    // Logout: both windows close, each giving its device back while its row
    // is still there.
    stopped.clear();
    Eval(QStringLiteral("appWindow.closeVx6xxWindows()"));
    Settle();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(stopped, (std::vector<std::string>{"p1", "p3"}));
    EXPECT_EQ(ViewCount(), 2);

    // The configuration going while a window is open: the rows go, the
    // stored list stays, the window stays open and shows nothing.
    QPointer<QQuickWindow> open = Detach(QStringLiteral("p1"), QStringLiteral("Alpha"));
    ASSERT_NE(open, nullptr);
    (void)TakeStored();
    Unload();
    EXPECT_TRUE(PanelDevices().empty());
    EXPECT_TRUE(TakeStored().empty());
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    EXPECT_TRUE(WindowRows(open).empty());
    open->close();
    Settle();
    EXPECT_EQ(open, nullptr);
    EXPECT_EQ(Windows(), 0);
}
} // namespace remotepanelswindowtest

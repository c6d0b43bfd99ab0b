// The Manage page of the main window over the real data manager and panel
// model: giving devices panels (from the window and by drops), the
// "Already assigned" warning, removing panels, showing a device's panel,
// the panels restored after loading, the panel menu by device, and the
// page emptied when the data goes while the stored list stays.

#include "WaitFor.h"
#include "qml/RemoteVx6xxFixture.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace remotepanelsareatest
{
using remotepanelstest::RemoteVx6xxFixture;

class RemoteVx6xxAreaTest : public RemoteVx6xxFixture
{
protected:
    // A session on the Manage page, its restore's storage calls taken.
    void Start()
    {
        StartSession();
        (void)TakeStored();
    }
    int ViewCount() { return View()->property("count").toInt(); }
    int CurrentIndex() { return InView(QStringLiteral("currentIndex")).toInt(); }
    // The texts of the panel menu's entries, each followed by "(off)" when
    // disabled.
    std::string PanelMenuEntries()
    {
        return InArea(QStringLiteral("panelMenu.menuItems.map(r => r.object.text + (r.object.enabled ? '' : '(off)'))"
                                     ".join(',')"))
            .toString()
            .toStdString();
    }
    QQuickItem* PanelMenuEntry(const QString& text)
    {
        Grab();
        return qvariant_cast<QQuickItem*>(
            InArea(QStringLiteral("panelMenu.menuItems.map(r => r.object).find(o => o.text === '%1') ?? null").arg(text)));
    }
    void OpenPanelMenu(const QString& deviceId)
    {
        InArea(QStringLiteral("openSingleContextMenu(Qt.point(30, 20), '%1', [{x: 100, y: 100, width: 1428, height: 229,"
                              " title: 'Alpha', type: 'VX612'}])")
                   .arg(deviceId));
        Settle();
    }
    // A drag of `objects` (a QML list) from a stand-in of the tree's drag
    // item, dropped on the page.
    void DropOnPage(const QString& objects)
    {
        auto* source = qvariant_cast<QObject*>(InArea(
            QStringLiteral("Qt.createQmlObject('import QtQuick; Item { property var draggedObjects: null;"
                           " x: 40; y: 40; width: 10; height: 10 }', vx6xx_area)")));
        ASSERT_NE(source, nullptr);
        source->setProperty("draggedObjects", InArea(objects));
        EvalIn(source, QStringLiteral("Drag.active = true"));
        Settle();
        EvalIn(source, QStringLiteral("Drag.drop(); Drag.active = false"));
        Settle();
        delete source;
        Settle();
    }
};

TEST_F(RemoteVx6xxAreaTest, AssignGivesTheDeviceANewLastPanelStoredAndShownHere)
{
    Start();
    Assign("p1");
    Assign("p3");
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p1", "p3"}));
    EXPECT_EQ(TakeStored(), (std::vector<std::string>{"StorePanel 0 p1", "StorePanel 1 p3"}));
    EXPECT_EQ(ViewCount(), 2);
    EXPECT_EQ(CurrentIndex(), 1) << "the window shows the new panel";
    EXPECT_TRUE(Eval(Object("dev:p3") + QStringLiteral(".vx6xxRemoteControlled")).toBool());
    // A device outside the tree, and no device: nothing.
    Eval(QStringLiteral("vx6xx_area.assignObject(null); vx6xx_area.assignObject({entryPtr: 0, id: 'x'})"));
    Settle();
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p1", "p3"}));
    EXPECT_TRUE(TakeStored().empty());
}

TEST_F(RemoteVx6xxAreaTest, ADeviceWithAPanelIsRefusedWithTheWarningAndItsPanelMadeCurrent)
{
    Start();
    Assign("p1");
    Assign("p3");
    (void)TakeStored();
    Assign("p1");
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p1", "p3"}));
    EXPECT_TRUE(TakeStored().empty());
    EXPECT_EQ(CurrentIndex(), 0);
    ASSERT_TRUE(InArea(QStringLiteral("warningDialog.visible")).toBool());
    EXPECT_EQ(InArea(QStringLiteral("warningDialog.title")).toString(), QStringLiteral("Already assigned"));
    EXPECT_EQ(InArea(QStringLiteral("warningDialog.message")).toString(),
              QStringLiteral("Device Device p1 is already assigned to control 1"));
    EXPECT_EQ(InArea(QStringLiteral("warningDialog.row")).toInt(), 0);

    Key(Qt::Key_Return);
    EXPECT_FALSE(InArea(QStringLiteral("warningDialog.visible")).toBool());
    EXPECT_TRUE(InArea(QStringLiteral("warningDialog.message === '' && warningDialog.modelIdx === null && "
                                      "warningDialog.row === null"))
                    .toBool())
        << "the closed dialog forgets its request";
}

struct PageDropCase
{
    const char* objects;
    std::vector<std::string> panels;
};

TEST_F(RemoteVx6xxAreaTest, OnlyOneDeviceDroppedOnThePageGetsAPanel)
{
    Start();
    const std::vector<PageDropCase> cases = {
        {"[dev:p1, dev:p3]", {}},
        {"[ab:a1]", {}},
        {"[null]", {}},
        {"null", {}},
        {"[]", {}},
        {"[dev:p3]", {"p3"}},
    };
    for (const PageDropCase& one : cases)
    {
        SCOPED_TRACE(one.objects);
        QString objects = QString::fromLatin1(one.objects);
        for (const char* name : {"dev:p1", "dev:p3", "ab:a1"})
            objects.replace(QString::fromLatin1(name), Object(name));
        DropOnPage(objects);
        EXPECT_EQ(PanelDevices(), one.panels);
    }
    EXPECT_EQ(TakeStored(), (std::vector<std::string>{"StorePanel 0 p3"}));
    EXPECT_EQ(ViewCount(), 1);
}

TEST_F(RemoteVx6xxAreaTest, RemovingTakesTheDevicesPanelFromTheModelAndTheStoredList)
{
    Start();
    Assign("p1");
    Assign("p3");
    (void)TakeStored();
    Eval(QStringLiteral("appWindow.assignOffRemotePanel(%1)").arg(Object("dev:p1")));
    Settle();
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p3"}));
    EXPECT_EQ(TakeStored(), (std::vector<std::string>{"RemovePanel 0"}));
    EXPECT_FALSE(Eval(Object("dev:p1") + QStringLiteral(".vx6xxRemoteControlled")).toBool());
    EXPECT_EQ(ViewCount(), 1);

    // The panel menu's Remove does the same.
    OpenPanelMenu(QStringLiteral("p3"));
    Click(PanelMenuEntry(QStringLiteral("Remove")));
    EXPECT_TRUE(PanelDevices().empty());
    EXPECT_EQ(TakeStored(), (std::vector<std::string>{"RemovePanel 0"}));
    EXPECT_EQ(ViewCount(), 0);
}

// An empty page says how panels come to it, and a page with one does not.
TEST_F(RemoteVx6xxAreaTest, AnEmptyPageSaysThatPanelsComeFromADevicesEnableManagePanel)
{
    Start();
    auto* hint = qobject_cast<QQuickItem*>(Named("remotePanelsEmptyHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_NE(hint->property("text").toString().indexOf(QStringLiteral("\"Enable manage panel\"")), -1)
        << hint->property("text").toString().toStdString();
    Assign("p1");
    EXPECT_FALSE(hint->isVisible());
    Eval(QStringLiteral("appWindow.assignOffRemotePanel(%1)").arg(Object("dev:p1")));
    Settle();
    EXPECT_TRUE(hint->isVisible());
}

TEST_F(RemoteVx6xxAreaTest, ShowingADevicesPanelMakesItCurrentFocusedAndWhollyVisible)
{
    Start();
    // The last panel is lower than the page.
    for (const char* device : {"p2", "p3", "m1", "p1"})
        Assign(device);
    InView(QStringLiteral("currentIndex = -1; positionViewAtBeginning()"));
    Settle();
    Eval(QStringLiteral("appWindow.navigateToRemoteVx6xxArea('p1')"));
    Grab();
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_TRUE(View()->hasActiveFocus());
    QQuickItem* row = Row(QStringLiteral("p1"));
    ASSERT_NE(row, nullptr);
    const double top = InView(QStringLiteral("contentY")).toDouble();
    const double height = View()->height();
    EXPECT_GE(row->y(), top - 0.5);
    EXPECT_LE(row->y() + row->height(), top + height + 0.5);

    // A device without a panel changes nothing.
    Eval(QStringLiteral("appWindow.navigateToRemoteVx6xxArea('d1')"));
    EXPECT_EQ(CurrentIndex(), 3);
}

TEST_F(RemoteVx6xxAreaTest, TheRestoredPanelsAllShowHereAndStartAfresh)
{
    storage.storedPanels = {{L"p3", false}, {L"p1", true}, {L"gone", false}};
    std::vector<std::string> stopped;
    QObject::connect(panels.get(), &OrvAdmin::Ui::RemoteVx6xxModel::stoppingRemoteManagement, panels.get(),
                     [&stopped](const QString& id) { stopped.push_back(id.toStdString()); });
    StartSession();
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p3", "p1"}));
    // The model stops each device's management once as it marks the device
    // remote-controlled; the page then sets each unmanaged, in order.
    EXPECT_EQ(stopped, (std::vector<std::string>{"p3", "p1", "p3", "p1"}));
    EXPECT_EQ(ViewCount(), 2) << "the detached one too";
    EXPECT_NE(Row(QStringLiteral("p3")), nullptr);
    // The detached panel's row is made once its window shows, which a
    // loaded machine may take some more turns of the event loop for.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Row(QStringLiteral("p1")) != nullptr;
    })) << "the detached panel has no row";
    // The rows made afresh mark their panels managed again.
    EXPECT_TRUE(panels->getManaged(QStringLiteral("p3")));
    EXPECT_TRUE(panels->getManaged(QStringLiteral("p1")));
}

struct PanelMenuCase
{
    const char* device;
    const char* entries;
};

TEST_F(RemoteVx6xxAreaTest, ThePanelMenuOffersItsEntriesByTheDeviceAndGoesToTheDevice)
{
    Start();
    Assign("p1");
    const PanelMenuCase cases[] = {
        {"p1", "Remove,Go to device,Open on remote window"},
        {"zz", "Remove"},
    };
    for (const PanelMenuCase& one : cases)
    {
        SCOPED_TRACE(one.device);
        OpenPanelMenu(QString::fromLatin1(one.device));
        EXPECT_TRUE(InArea(QStringLiteral("panelMenu.visible")).toBool());
        EXPECT_EQ(PanelMenuEntries(), one.entries);
        InArea(QStringLiteral("panelMenu.close()"));
        Settle();
        EXPECT_EQ(PanelMenuEntries(), "Remove") << "the closed menu forgets its device";
        EXPECT_TRUE(InArea(QStringLiteral("panelMenu.deviceObject === null")).toBool());
    }

    QSignalSpy navigated(window, SIGNAL(navigateToConnectionsAreaRequested(QVariant)));
    OpenPanelMenu(QStringLiteral("p1"));
    EXPECT_EQ(InArea(QStringLiteral("panelMenu.windowProperties[0].title")).toString(), QStringLiteral("Alpha"));
    Click(PanelMenuEntry(QStringLiteral("Go to device")));
    ASSERT_EQ(navigated.size(), 1);
    EXPECT_EQ(qvariant_cast<QObject*>(navigated[0][0]), qvariant_cast<QObject*>(Eval(Object("dev:p1"))));
    EXPECT_EQ(PanelDevices(), (std::vector<std::string>{"p1"}));
}

TEST_F(RemoteVx6xxAreaTest, DataUnloadedEmptiesThePageAndKeepsTheStoredList)
{
    Start();
    Assign("p1");
    Assign("p3");
    (void)TakeStored();
    Unload();
    EXPECT_TRUE(PanelDevices().empty());
    EXPECT_EQ(ViewCount(), 0);
    EXPECT_TRUE(TakeStored().empty()) << "the stored list stays for the next session";
}
} // namespace remotepanelsareatest

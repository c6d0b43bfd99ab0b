// The page of a device with several abonents, its edits: several selected
// abonents edited at once and waiting with the device for one application;
// an abonent's edit that must not wait applied, asked about or dropped when
// the user leaves that abonent; nothing written into any object by showing
// the page or moving the focus; the window's shortcuts opening the device
// part's groups; the panels' shares of the width kept in the settings.

#include "DeviceAbonentsAreaFixture.h"

#include <QtCore/QSettings>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using devabostest::DeviceAbonentsAreaFixture;

class DeviceAndMultipleAbonentsEditsTest : public DeviceAbonentsAreaFixture
{
protected:
    bool DialogOpen() { return InArea(QStringLiteral("apply_unsaved_dialog.opened")).toBool(); }
    // The open groups of the device part, as 0 and 1 in its groups' order.
    std::string OpenDeviceGroups()
    {
        std::string open;
        QQuickItem* part = Find("deviceAbonentsDevicePart");
        for (const char* name : {"deviceGroup", "abonentGroup", "channelsGroup", "levelsGroup",
                                 "soundProcessingGroup", "specificGroup", "audioGroup", "voxGroup"})
        {
            QQuickItem* group = Find(name, part);
            open += group != nullptr && group->property("expanded").toBool() ? '1' : '0';
        }
        return open;
    }
};

// The multiple-abonent panel's aggregate writes each edit of two selected
// abonents into them at once; the device's one application then carries the device's own edit
// and both abonents', and Reset drops them all.
TEST_F(DeviceAndMultipleAbonentsEditsTest, EditsOfSeveralAbonentsWaitForOneApplicationOfTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    ShowDevice("d1");
    ASSERT_NO_FATAL_FAILURE(Select({"h1", "h2"}));
    const QString aggregate = QStringLiteral("table.objectSelection.multiAbonentObject");
    ASSERT_TRUE(InPanel(aggregate + QStringLiteral(" !== null")).toBool());
    EXPECT_TRUE(InPanel(aggregate + QStringLiteral(".applyUserValueImmediately")).toBool());
    QQuickItem* panel = Find("deviceAbonentsMultiAbonentPart");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    harness->Eval(panel, QStringLiteral("collapseExpandAll()"));
    harness->Grab();
    QQuickItem* muteIn = Find("muteInState", panel);
    ASSERT_NE(muteIn, nullptr);
    ASSERT_EQ(muteIn->property("checkState").toInt(), Qt::Unchecked);
    client.Clear();
    harness->Click(muteIn);
    Settle();
    EXPECT_EQ(muteIn->property("checkState").toInt(), Qt::Checked);
    EXPECT_TRUE(Flag(QStringLiteral("host.area.device.abonentsModified")));
    EXPECT_TRUE(Flag(QStringLiteral("host.area.modifiedByUser")));
    EXPECT_TRUE(Flag(AbonentOf("h1") + QStringLiteral(".muteIn && ") + AbonentOf("h2") + QStringLiteral(".muteIn")));
    EXPECT_TRUE(client.Requests().empty()) << "nothing goes before the application";

    Run(QStringLiteral("host.area.device.title = 'Base'"));
    Run(QStringLiteral("host.area.applyChanges()"));
    const std::vector<std::string> sent = Sent(L"ChangeDevice");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(client.Requests().size(), 1u) << "one application";
    EXPECT_NE(sent[0].find("Base"), std::string::npos) << sent[0];
    for (const char* id : {"\"Id\":\"h1\"", "\"Id\":\"h2\""})
        EXPECT_NE(sent[0].find(id), std::string::npos) << id << " in " << sent[0];
    EXPECT_EQ(sent[0].find("\"Id\":\"h3\""), std::string::npos) << "an abonent not edited: " << sent[0];

    Run(QStringLiteral("host.area.resetChanges()"));
    EXPECT_FALSE(Flag(QStringLiteral("host.area.modifiedByUser")));
    EXPECT_FALSE(Flag(AbonentOf("h1") + QStringLiteral(".muteIn")));
}

// An edit of va's channel, made in the abonent part's channels group, goes
// into the member at once and waits there, also while the user looks at
// vb: the page counts it and sends it with its application as the
// connection's change, or drops it with its reset.
TEST_F(DeviceAndMultipleAbonentsEditsTest, AChannelEditWaitsInItsMemberForThePagesApplication)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    manager->LoadConnections(datamanagertest::SharedConnections({datamanagertest::ConnectionOf(
        L"c1", {datamanagertest::ConnectionMember(QStringLiteral("va")),
                datamanagertest::ConnectionMember(QStringLiteral("vb"))})}));
    client.Clear();
    Run(QStringLiteral("appWindow.generalSettings.autoApplyChanges = false"));
    const QString member = AbonentOf("va") + QStringLiteral(".allIcomAbonents[0]");
    for (const bool apply : {true, false})
    {
        SCOPED_TRACE(apply ? "applied" : "reset");
        ShowDevice("v1");
        ASSERT_NO_FATAL_FAILURE(Select({"va"}));
        QQuickItem* part = Find("deviceAbonentsAbonentPart");
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(harness->Eval(part, QStringLiteral("icomAbonentAggrObject.valid")).toBool());
        harness->Eval(part, QStringLiteral("icomAbonentAggrObject.inGain = 6"));
        Settle();
        EXPECT_TRUE(Flag(member + QStringLiteral(".modified")));
        EXPECT_DOUBLE_EQ(Eval(member + QStringLiteral(".inGain")).toDouble(), 6.0);
        ASSERT_NO_FATAL_FAILURE(Select({"vb"}));
        EXPECT_TRUE(Flag(QStringLiteral("host.area.modifiedByUser"))) << "va's channel edit still counts";
        EXPECT_TRUE(client.Requests().empty()) << "nothing goes before the application";

        Run(apply ? QStringLiteral("host.area.applyChanges()") : QStringLiteral("host.area.resetChanges()"));
        const std::vector<std::string> sent = Sent(L"ChangeOrvIntercomConnections");
        EXPECT_EQ(client.Requests().size(), sent.size()) << "no device change: the device was not edited";
        ASSERT_EQ(sent.size(), apply ? 1u : 0u);
        if (apply)
        {
            EXPECT_NE(sent[0].find("c1"), std::string::npos) << sent[0];
            EXPECT_NE(sent[0].find("6"), std::string::npos) << sent[0];
        }
        else
        {
            EXPECT_FALSE(Flag(member + QStringLiteral(".modified")));
            EXPECT_DOUBLE_EQ(Eval(member + QStringLiteral(".inGain")).toDouble(), 1.5);
            EXPECT_FALSE(Flag(QStringLiteral("host.area.modifiedByUser")));
        }
        Run(member + QStringLiteral(".resetChanges()"));
        client.Clear();
    }
}

// va's edit of its mapped abonent must not wait for the device: leaving va
// applies it (automatic application), or asks, OK applying and Cancel
// dropping it; the selection then moves on. The abonent consulted is the
// one left: entering va with such an edit pending asks nothing.
TEST_F(DeviceAndMultipleAbonentsEditsTest, AnEditThatMustNotWaitIsResolvedWhenTheUserLeavesItsAbonent)
{
    struct Case
    {
        const char* what;
        bool autoApply;
        const char* answer; // the dialog's button; nullptr: no dialog
        bool leave;         // from va to vb; otherwise from vb to va
        bool applied;
        bool kept;          // va's edit still pending afterwards
    };
    const Case cases[] = {
        {"automatic application applies", true, nullptr, true, true, true},
        {"OK applies", false, "accept", true, true, true},
        {"Cancel drops", false, "reject", true, false, false},
        {"entering the abonent asks nothing", false, nullptr, false, false, true},
    };
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Run(QStringLiteral("appWindow.generalSettings.autoApplyChanges = %1").arg(c.autoApply ? "true" : "false"));
        ShowDevice("v1");
        ASSERT_NO_FATAL_FAILURE(Select({c.leave ? "va" : "vb"}));
        Run(AbonentOf("va") + QStringLiteral(".deleteMappedAboId()"));
        ASSERT_TRUE(Flag(AbonentOf("va") + QStringLiteral(".forcedUnsavedChangesDialog()")));
        client.Clear();
        ASSERT_NO_FATAL_FAILURE(Select({c.leave ? "vb" : "va"}));

        if (c.answer != nullptr)
        {
            ASSERT_TRUE(testsupport::WaitFor([&] {
                Settle();
                return DialogOpen();
            }));
            InArea(QStringLiteral("apply_unsaved_dialog.%1()").arg(QLatin1String(c.answer)));
            Settle();
        }
        EXPECT_FALSE(DialogOpen());
        const std::vector<std::string> sent = Sent(L"ChangeAbonent");
        ASSERT_EQ(sent.size(), c.applied ? 1u : 0u);
        if (c.applied)
        {
            EXPECT_NE(sent[0].find("\"Id\":\"va\""), std::string::npos) << sent[0];
        }
        EXPECT_EQ(client.Requests().size(), sent.size()) << "the abonent alone, not the device";
        EXPECT_EQ(Flag(AbonentOf("va") + QStringLiteral(".modified")), c.kept);
        Run(QStringLiteral("host.area.resetChanges()"));
    }
}

// Shown for a device, for one abonent and for two, every group open, with
// the focus passed along the fields of the device part and of the abonent
// part: no object is modified and nothing is sent.
TEST_F(DeviceAndMultipleAbonentsEditsTest, ShowingThePageAndMovingTheFocusWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    // Every group of the device part and of the abonent part open.
    Run(QStringLiteral("appWindow.collapseExpandAllPropertiesAreasShortcut()"));
    for (const char* part : {"deviceAbonentsAbonentPart", "deviceAbonentsMultiAbonentPart"})
        harness->Eval(Find(part), QStringLiteral("collapseExpandAll()"));
    client.Clear();
    for (const char* device : {"d1", "m1"})
    {
        SCOPED_TRACE(device);
        ShowDevice(device);
        const bool dect = std::string(device) == "d1";
        const std::vector<std::vector<const char*>> selections = {
            {}, {dect ? "h1" : "m1a"}, {dect ? "h1" : "m1a", dect ? "h2" : "m1b"}};
        for (const auto& selected : selections)
        {
            ASSERT_NO_FATAL_FAILURE(Select(selected));
            // The table keeps every key it gets: the focus goes along each
            // part from its first field.
            const struct
            {
                const char* part;
                const char* first;
            } parts[] = {{"deviceAbonentsDevicePart", "title"},
                         {"deviceAbonentsAbonentPart", "abonentTitle"},
                         {"deviceAbonentsMultiAbonentPart", "inGain"}};
            for (const auto& p : parts)
            {
                QQuickItem* part = Find(p.part);
                QQuickItem* first = Find(p.first, part);
                if (first == nullptr || !first->isVisible())
                    continue;
                harness->Eval(first, QStringLiteral("forceActiveFocus()"));
                std::set<QQuickItem*> visited;
                for (int step = 0; step < 40; ++step)
                {
                    harness->Key(Qt::Key_Tab);
                    visited.insert(harness->View().activeFocusItem());
                }
                Settle();
                EXPECT_GT(visited.size(), 5u) << p.part << ": the focus moved along the fields";
            }
        }
        EXPECT_FALSE(Flag(QStringLiteral("host.area.device.modified")));
        EXPECT_FALSE(Flag(QStringLiteral("host.area.device.abonentsModified")));
        EXPECT_FALSE(Flag(QStringLiteral("host.area.modifiedByUser")));
    }
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(DeviceAndMultipleAbonentsEditsTest, TheWindowsShortcutsOpenTheDevicePartsGroups)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    ShowDevice("d1");
    struct Case
    {
        const char* shortcut;
        const char* open;
    };
    const Case cases[] = {
        {"collapseExpandAllPropertiesAreasShortcut", "11111111"},
        {"collapseExpandAllPropertiesAreasShortcut", "00000000"},
        {"expandLevelsAreaShortcut", "00010000"},
        {"expandVx6xxSpecificPropertiesAreaShortcut", "00000100"},
        {"expandDevicePropertiesAreaShortcut", "10000000"},
    };
    ASSERT_EQ(OpenDeviceGroups(), "00000000");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shortcut);
        Run(QStringLiteral("appWindow.%1()").arg(QLatin1String(c.shortcut)));
        EXPECT_EQ(OpenDeviceGroups(), c.open);
    }
    // Hidden, the page still follows them.
    Run(QStringLiteral("host.area.visible = false; appWindow.expandLevelsAreaShortcut()"));
    EXPECT_EQ(OpenDeviceGroups(), "00010000");
}

// A drag of the first handle sets the shares, which are stored and give a
// page made later its panels' widths; the device part and the abonent part
// keep their open groups under the page's own categories.
TEST_F(DeviceAndMultipleAbonentsEditsTest, ThePanelsSharesAndOpenGroupsAreKeptInTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    ShowDevice("d1");
    harness->Grab();
    QQuickItem* left = Find("deviceAbonentsLeftPanel");
    QQuickItem* middle = Find("deviceAbonentsMiddlePanel");
    ASSERT_TRUE(left && middle);
    EXPECT_NEAR(left->width(), devabostest::kDeviceAbonentsHostWidth / 3, 2) << "a third each at first";
    const QPoint handle =
        left->mapToScene(QPointF((left->width() + middle->x() - left->x()) / 2, left->height() / 2)).toPoint();
    QTest::mousePress(&harness->View(), Qt::LeftButton, {}, handle);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&harness->View(), handle + QPoint(-8 * step, 0));
    QTest::mouseRelease(&harness->View(), Qt::LeftButton, {}, handle + QPoint(-80, 0));
    Settle();
    const double leftShare = left->width() / devabostest::kDeviceAbonentsHostWidth;
    const double middleShare = middle->width() / devabostest::kDeviceAbonentsHostWidth;
    ASSERT_LT(leftShare, 1.0 / 3 - 0.03) << "the drag moved the handle";
    Run(QStringLiteral("appWindow.expandLevelsAreaShortcut()"));
    harness.reset();

    QSettings stored;
    stored.beginGroup(QStringLiteral("DeviceAndMultipleAbonentsArea"));
    EXPECT_NEAR(stored.value(QStringLiteral("leftPanelRatio")).toDouble(), leftShare, 1e-6);
    EXPECT_NEAR(stored.value(QStringLiteral("middlePanelRatio")).toDouble(), middleShare, 1e-6);
    EXPECT_GT(stored.value(QStringLiteral("rightPanelRatio")).toDouble(), 0.2);
    stored.endGroup();
    EXPECT_TRUE(stored.value(QStringLiteral("DeviceAndMultipleAbonentsArea.Device/abonentVolumeExpanded")).toBool());
    EXPECT_FALSE(stored.contains(QStringLiteral("DevicePropertiesArea/abonentVolumeExpanded")));

    harness = std::make_unique<guitest::QmlViewHarness>();
    harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
    ASSERT_NE(Show(QString::fromUtf8(devabostest::kDeviceAbonentsHost)), nullptr);
    ShowDevice("d1");
    harness->Grab();
    EXPECT_NEAR(Find("deviceAbonentsLeftPanel")->width(), leftShare * devabostest::kDeviceAbonentsHostWidth, 1.5);
    EXPECT_NEAR(Find("deviceAbonentsMiddlePanel")->width(), middleShare * devabostest::kDeviceAbonentsHostWidth, 1.5);
    EXPECT_EQ(OpenDeviceGroups(), "00010000");
}
} // namespace

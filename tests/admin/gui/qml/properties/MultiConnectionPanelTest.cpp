// The editors of several connection members and several connections over
// their aggregates, fed with stand-in objects that hold the members' and
// connections' properties: the channel state by the operation modes and the
// device types, rows hidden while the objects disagree, mixed levels, the
// role mutes by the connection kinds and their fields by the check state,
// the name that refuses ";" as the single connection's does, a mixed
// "Blocked" clicked and applied, and the panel's open states.

#include "../aggregate/AggregateRig.h"

#include "WaitFor.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace
{
using aggregatetest::AggregateRig;

// Two members (`m0`, `m1`) and two connections (`c0`, `c1`) whose values
// the cases set, under the two editors.
const QString kConnectionPanelPage = QStringLiteral(R"(
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    width: 600
    height: 1000
    property alias members: member_aggregate
    property alias connections: connection_aggregate
    property alias m0: member0
    property alias m1: member1
    property alias c0: connection0
    property alias c1: connection1

    component Member: QtObject {
        property bool valid: true
        property bool modified: false
        property int connectionState: OrvCommonUi.Enums.IntercomConnectionState.Dialog
        property var allowedConnectionStates: [OrvCommonUi.Enums.IntercomConnectionState.Off,
                                               OrvCommonUi.Enums.IntercomConnectionState.Dialog]
        property real inGain: 0
        property real outGain: 0
        property int operationMode: OrvCommonUi.Enums.IntercomOperationMode.Any
        property var allowedOperationModes: [OrvCommonUi.Enums.IntercomOperationMode.Any,
                                             OrvCommonUi.Enums.IntercomOperationMode.Vox,
                                             OrvCommonUi.Enums.IntercomOperationMode.ListenTap]
        property int role: 0
        property int tapMode: 0
        property int voxMode: 0
        property int speakControlMode: 0
        property int stateControlMode: 0
        property int freeChannelSlotType: 0
        property int connectionType: OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
        property int deviceType: OrvCommonUi.Enums.DeviceType.VX612
        property bool canChangeSpeakControlMode: true
        property bool canChangeStateControlMode: true
    }
    component Connection: QtObject {
        property bool valid: true
        property bool modified: false
        property int connectionType: OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
        property string name: "Studio"
        property string description: ""
        property bool blocked: false
        property bool autoMuteEnabled: false
        property int sourceTransmissionMode: 0
        property int telHybridConferenceMode: 0
        property int telHybridCallAutoHangup: 0
        property int telHybridAirSwitchMode: 0
        property bool isIfbDestination: false
        property bool enableMasterRoleMute: false
        property int masterRoleMuteValueDb: -20
        property bool enableReplicationMasterRoleMute: false
        property int replicationMasterRoleMuteValueDb: -20
        property bool enableProgramRoleMute: false
        property int programRoleMuteValueDb: -20
    }
    Member { id: member0 }
    Member { id: member1 }
    Connection { id: connection0 }
    Connection { id: connection1 }

    MultiIntercomAbonentAggregateObject {
        id: member_aggregate
        objects: []
    }
    MultiIntercomConnectionAggregateObject {
        id: connection_aggregate
        objects: []
    }
    Column {
        width: 560
        MultiIntercomAbonentPropertiesArea {
            width: parent.width
            aggrObject: member_aggregate
        }
        MultiIntercomConnectionPropertiesArea {
            width: parent.width
            aggrObject: connection_aggregate
            onlyGroups: true
        }
    }
}
)");

// False stands for two situations, a missing item and a hidden one, so a case that expects false
// accepts either. QQuickItem::isVisible() is the effective value: a row inside a hidden parent
// counts as hidden even when its own flag is true.
bool Visible(AggregateRig& rig, const char* name)
{
    QQuickItem* item = rig.harness.Find(QString::fromUtf8(name));
    return item != nullptr && item->isVisible();
}
// Like visibility, isEnabled() takes the ancestors into account, but it says nothing about whether
// the item is shown: a hidden box can still be enabled. Callers that mean "usable" have to ask for
// both.
bool Enabled(AggregateRig& rig, const char* name)
{
    QQuickItem* item = rig.harness.Find(QString::fromUtf8(name));
    return item != nullptr && item->isEnabled();
}

// Each case changes the two member objects first and only then hands them to the aggregate, so the
// editor is judged on how it first presents a given combination, not on how it follows later
// changes.
TEST(MultiConnectionPanelTest, MemberRowsFollowWhatTheMembersShare)
{
    struct Case
    {
        const char* what;
        // QML statements run on the page before the objects are joined. An empty string keeps the
        // component's defaults, which are equal for both members: Dialog, Any, GroupConnection,
        // VX612 and gains of 0.
        const char* setup;
        // Counts only where stateTextShown is false, because the text takes the place of the box.
        // In the VOX case this is true and stateTextShown is true as well, so the check below
        // expects true && !true, that is no usable box.
        bool stateBoxEnabled;
        bool stateTextShown;
        bool voxShown;
        bool roleShown;
        // A shared gain appears with one decimal, so the default 0 is expected as "0.0". When the
        // gains differ the field is empty and the placeholder carries the message instead.
        const char* inGainText;
        const char* inGainPlaceholder;
    };
    const Case cases[] = {
        {"members that agree", "", true, false, false, true, "0.0", ""},
        {"mixed operation modes",
         "m1.operationMode = OrvCommonUi.Enums.IntercomOperationMode.ListenTap",
         false, false, false, true, "0.0", ""},
        {"all in VOX",
         "m0.operationMode = OrvCommonUi.Enums.IntercomOperationMode.Vox;"
         "m1.operationMode = OrvCommonUi.Enums.IntercomOperationMode.Vox",
         true, true, true, true, "0.0", ""},
        {"members on SIP proxies",
         "m0.deviceType = OrvCommonUi.Enums.DeviceType.SipProxy; m1.deviceType = OrvCommonUi.Enums.DeviceType.SipProxy",
         false, false, false, true, "0.0", ""},
        {"a group member and a partner member",
         "m1.connectionType = OrvCommonUi.Enums.IntercomConnectionType.PartnerConnection",
         true, false, false, false, "0.0", ""},
        {"levels that differ", "m1.inGain = -6", true, false, false, true, "", "<different values...>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new rig for each case gives fresh m0 and m1. With a shared one, the modes and device
        // types set by one case would leak into the next, whose setup names only what it changes.
        AggregateRig rig;
        rig.Show(kConnectionPanelPage);
        rig.Do(QString::fromUtf8(c.setup));
        // Until this assignment the aggregate holds an empty list. The whole array is assigned at
        // once, so there is no step with a single member.
        rig.Do(QStringLiteral("members.objects = [m0, m1]"));
        // The two conditions are joined into one value: the box must be both shown and enabled, or
        // else fail at least one of them. A false expectation therefore does not tell a disabled
        // box from a hidden one.
        EXPECT_EQ(Enabled(rig, "connectionState") && Visible(rig, "connectionState"), c.stateBoxEnabled && !c.stateTextShown);
        EXPECT_EQ(Visible(rig, "connectionStateText"), c.stateTextShown);
        EXPECT_EQ(Visible(rig, "voxMode"), c.voxShown);
        EXPECT_EQ(Visible(rig, "role"), c.roleShown);
        QQuickItem* inGain = rig.harness.Find(QStringLiteral("inGain"));
        // A failed ASSERT leaves the whole test body, so the remaining cases would not run, while
        // a failed EXPECT lets the loop go on.
        ASSERT_NE(inGain, nullptr);
        EXPECT_EQ(inGain->property("text").toString().toStdString(), c.inGainText);
        EXPECT_EQ(inGain->property("placeholderText").toString().toStdString(), c.inGainPlaceholder);
    }
}

// The rows depend on the connection type of both objects, and the level field inside a row depends
// on the flag beside it. The two are checked separately because a row can be shown with its level
// disabled, as in the first case.
TEST(MultiConnectionPanelTest, RoleMuteRowsFollowTheConnectionKindsAndTheirChecks)
{
    struct Case
    {
        const char* what;
        const char* setup;
        bool rowsShown;
        // Expected state of the master level field, compared only when the rows are shown. With
        // mixed flags, c0 on and c1 off, it is true: a partly checked flag leaves the level
        // editable just as a checked one does.
        bool levelEnabled;
    };
    const Case cases[] = {
        {"groups with the mute off", "", true, false},
        {"groups with the mute on", "c0.enableMasterRoleMute = true; c1.enableMasterRoleMute = true", true, true},
        {"groups with mixed flags", "c0.enableMasterRoleMute = true", true, true},
        {"a group and a partner connection",
         "c1.connectionType = OrvCommonUi.Enums.IntercomConnectionType.PartnerConnection", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        rig.Show(kConnectionPanelPage);
        rig.Do(QString::fromUtf8(c.setup));
        rig.Do(QStringLiteral("connections.objects = [c0, c1]"));
        EXPECT_EQ(Visible(rig, "masterRoleMuteValueDb"), c.rowsShown);
        EXPECT_EQ(Visible(rig, "programRoleMuteValueDb"), c.rowsShown);
        // For a group with a partner the rows are hidden, and the enabled state of a hidden field
        // is left open.
        if (c.rowsShown)
        {
            EXPECT_EQ(Enabled(rig, "masterRoleMuteValueDb"), c.levelEnabled);
        }
        EXPECT_FALSE(Visible(rig, "customAttributesGroup")) << "no group attributes defined";
    }
}

TEST(MultiConnectionPanelTest, TheNameRefusesTheListSeparator)
{
    AggregateRig rig;
    rig.Show(kConnectionPanelPage);
    rig.Do(QStringLiteral("connections.objects = [c0, c1]"));
    QQuickItem* name = rig.harness.Find(QStringLiteral("name"));
    ASSERT_NE(name, nullptr);
    rig.harness.Click(name);
    // Selects the shared name "Studio" so that the typing replaces it. Without the selection the
    // old letters would stay in the field and the exact comparison below would fail.
    rig.harness.Key(Qt::Key_A, Qt::ControlModifier);
    rig.harness.Type(QStringLiteral("Desk;s"));
    // Only the separator is dropped. The "s" typed after it is still accepted, so "Desk;s" ends as
    // "Desks" and not as "Desk".
    EXPECT_EQ(name->property("text").toString().toStdString(), "Desks");
    rig.Do(QStringLiteral("connections.apply()"));
    // Both objects are read, since one edit in the shared field has to reach every connection of
    // the aggregate.
    EXPECT_EQ(rig.Text(QStringLiteral("c0.name + '|' + c1.name")), "Desks|Desks");
}

// The IFB source box is never editable: the pointer over it says so.
TEST(MultiConnectionPanelTest, TheIfbSourceSaysWhileHoveredThatItIsNotSupported)
{
    AggregateRig rig;
    rig.Show(kConnectionPanelPage);
    rig.Do(QStringLiteral("connections.objects = [c0, c1]"));
    QQuickItem* source = rig.harness.Find(QStringLiteral("ifbSource"));
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isEnabled());
    // Draws a frame first, so the layout has placed the box before its position is mapped to scene
    // coordinates for the pointer.
    rig.harness.Grab();
    QTest::mouseMove(&rig.harness.View(),
                     source->mapToScene(QPointF(source->width() / 2, source->height() / 2)).toPoint());
    // The tip is attached to the parent of the box, not to the disabled box itself, so the
    // attached properties are read there.
    QQuickItem* tipped = source->parentItem();
    // The tip need not be visible as soon as the pointer arrives, so the condition is polled, with
    // the page settled before each look.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        rig.harness.Settle();
        return rig.harness.Eval(tipped, QStringLiteral("ToolTip.toolTip.visible")).toBool();
    }));
    EXPECT_EQ(rig.harness.Eval(tipped, QStringLiteral("ToolTip.text")).toString().toStdString(), "Not supported yet");
}

TEST(MultiConnectionPanelTest, AMixedBlockedStateIsClickedCheckedThenUncheckedAndApplied)
{
    AggregateRig rig;
    rig.Show(kConnectionPanelPage);
    // c0 is blocked and c1 is not, which makes the shared state partial from the start.
    rig.Do(QStringLiteral("c0.blocked = true; connections.objects = [c0, c1]"));
    QQuickItem* blocked = rig.harness.Find(QStringLiteral("blocked"));
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->property("checkState").toInt(), Qt::PartiallyChecked);
    // The first click on a partial box gives checked, and the next one unchecked. Two clicks are
    // thus needed to reach "not blocked" for both.
    rig.harness.Click(blocked);
    EXPECT_EQ(blocked->property("checkState").toInt(), Qt::Checked);
    rig.harness.Click(blocked);
    EXPECT_EQ(blocked->property("checkState").toInt(), Qt::Unchecked);
    // The unchecked box still differs from what c0 holds, so the edit counts as a change and
    // apply() has something to write.
    EXPECT_EQ(rig.Text(QStringLiteral("connections.modified")), "true");
    rig.Do(QStringLiteral("connections.apply()"));
    EXPECT_EQ(rig.Text(QStringLiteral("c0.blocked + '|' + c1.blocked")), "false|false");
}

TEST(MultiConnectionPanelTest, ThePanelsBoxesOpenAndCloseTogetherAndKeepTheirState)
{
    // Shared by both rigs and declared outside the inner block, so the stored states outlive the
    // first rig.
    const auto settings = std::make_shared<guitest::TempAppSettings>();
    const QString page = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 600
    height: 800
    property alias panel: connections_panel
    MultiIcomConnectionAndMultiIcomAbonentPropertiesArea {
        id: connections_panel
        width: 560
    }
}
)");
    {
        // This rig is destroyed at the end of the block, before the second is built. What the
        // second shows can then come only from the settings, not from a live page.
        AggregateRig rig(settings);
        rig.Show(page);
        rig.Do(QStringLiteral("panel.collapseExpandAll()"));
        EXPECT_TRUE(rig.harness.Find(QStringLiteral("connectionsGroup"))->property("expanded").toBool());
        EXPECT_TRUE(rig.harness.Find(QStringLiteral("membersGroup"))->property("expanded").toBool());
        // Closing one group leaves the two states different, so the checks after reopening would
        // catch both groups being restored from a single value.
        rig.harness.Find(QStringLiteral("membersGroup"))->setProperty("expanded", false);
    }
    AggregateRig rig(settings);
    rig.Show(page);
    // Nothing is opened or closed on the second page before these reads: connections open and
    // members closed is the restored state.
    EXPECT_TRUE(rig.harness.Find(QStringLiteral("connectionsGroup"))->property("expanded").toBool());
    EXPECT_FALSE(rig.harness.Find(QStringLiteral("membersGroup"))->property("expanded").toBool());
}
} // namespace

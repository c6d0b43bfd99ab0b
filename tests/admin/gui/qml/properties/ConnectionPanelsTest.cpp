// The panel of one channel in a connection and the panel of one connection
// with all its members, over the real data manager's objects: the boxes
// each shows by what it is given, a service connection locked in the first
// and editable in the second, the group's box without bottom padding, the
// phone book's number rule, collapsing and expanding all boxes with the
// states a new engine reads back, nothing written into any object by
// showing a panel or passing the focus through it, and one request for a
// connection edited together with its member.

#include "ConnectionPanelFixture.h"

#include <QtCore/QSettings>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace connectionpaneltest;

// The panel of one channel: `host.member`, `host.connection`.
const char* const kChannelPanelHost = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 640
    height: 1700
    property var member: null
    property var connection: null
    property alias panel: channel_panel
    IntercomConnectionAndAbonentPropertiesArea {
        id: channel_panel
        objectName: "panel"
        width: 600
        icomAbonent: host.member
        icomConnection: host.connection
    }
}
)";

// The panel of one connection with its members' aggregate, which holds all
// the connection's members unless `host.members` says otherwise.
const char* const kConnectionPanelHost = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 640
    height: 1700
    property var connection: null
    property var members: host.connection ? Array.from(host.connection.getAllIcomAbonentObjects()) : []
    property alias panel: connection_panel
    property alias aggregate: member_aggregate
    MultiIntercomAbonentAggregateObject {
        id: member_aggregate
        objects: host.members
    }
    IcomConnectionAndMultiIcomAbonentPropertiesArea {
        id: connection_panel
        objectName: "panel"
        width: 600
        icomConnection: host.connection
        icomAbonentAggrObject: member_aggregate
    }
}
)";

enum class ConnectionPanel
{
    Channel,
    Connection,
};

class ConnectionPanelsTest : public ConnectionPanelFixture
{
protected:
    void ShowPanel(ConnectionPanel panel)
    {
        ASSERT_NE(Show(QString::fromUtf8(panel == ConnectionPanel::Channel ? kChannelPanelHost : kConnectionPanelHost)), nullptr);
    }
    // The boxes of `names` shown, joined by ",".
    std::string ShownBoxes(std::initializer_list<const char*> names)
    {
        std::string shown;
        for (const char* name : names)
            if (Shown(name))
                shown += (shown.empty() ? "" : ",") + std::string(name);
        return shown;
    }
    // The open states of the boxes of `names` as "1" and "0".
    std::string OpenBoxes(const std::vector<const char*>& names)
    {
        std::string open;
        for (const char* name : names)
        {
            QQuickItem* box = Find(name);
            EXPECT_NE(box, nullptr) << name;
            open += box != nullptr && box->property("expanded").toBool() ? '1' : '0';
        }
        return open;
    }
    void SetOpen(const char* name, bool open)
    {
        ASSERT_NE(Find(name), nullptr) << name;
        Find(name)->setProperty("expanded", open);
        harness->Grab();
    }
};

TEST_F(ConnectionPanelsTest, TheChannelPanelsBoxesFollowWhatItIsGiven)
{
    struct Case
    {
        const char* member;
        const char* connection;
        const char* shown;
    };
    const Case cases[] = {
        {"member:pc:a1", "conn:pc", "connectionGroup,channelGroup"},
        {"member:sip:a5", "conn:sip", "connectionGroup,sipGroup,channelGroup"},
        {"none", "conn:grp", "connectionGroup"},
        {"member:grp:a1", "none", "channelGroup"},
        {"none", "none", ""},
    };
    ASSERT_NO_FATAL_FAILURE(ShowPanel(ConnectionPanel::Channel));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.member) + " " + c.connection);
        Give("member", c.member);
        Give("connection", c.connection);
        EXPECT_EQ(ShownBoxes({"connectionGroup", "sipGroup", "channelGroup"}), c.shown);
    }
}

TEST_F(ConnectionPanelsTest, TheConnectionPanelsBoxesFollowTheConnectionAndItsMembers)
{
    ASSERT_NO_FATAL_FAILURE(ShowPanel(ConnectionPanel::Connection));
    const std::pair<const char*, const char*> cases[] = {
        {"conn:pc", "connectionGroup,membersGroup"},
        {"conn:sip", "connectionGroup,sipGroup,membersGroup"},
        {"none", ""},
    };
    for (const auto& [connection, shown] : cases)
    {
        SCOPED_TRACE(connection);
        Give("connection", connection);
        EXPECT_EQ(ShownBoxes({"connectionGroup", "sipGroup", "membersGroup"}), shown);
    }
    Give("connection", "conn:pc");
    Run(QStringLiteral("host.members = []"));
    EXPECT_EQ(ShownBoxes({"connectionGroup", "sipGroup", "membersGroup"}), "connectionGroup")
        << "an aggregate without members";
}

// A service connection and its members are locked in the channel's panel
// only.
TEST_F(ConnectionPanelsTest, AServiceConnectionIsLockedInTheChannelPanelOnly)
{
    {
        ASSERT_NO_FATAL_FAILURE(ShowPanel(ConnectionPanel::Channel));
        Give("member", "member:svc:a6");
        Give("connection", "conn:svc");
        ASSERT_EQ(ObjectText("conn:svc", "isServiceConnection"), "true");
        EXPECT_FALSE(Enabled("blocked"));
        EXPECT_FALSE(Enabled("slotName"));
        EXPECT_FALSE(Enabled("tapMode"));
        Give("connection", "conn:pc");
        Give("member", "member:pc:a1");
        EXPECT_TRUE(Enabled("blocked"));
        EXPECT_TRUE(Enabled("slotName"));
        Give("connection", "none");
        EXPECT_TRUE(Enabled("slotName")) << "without a connection";
    }
    NewHarness();
    ASSERT_NO_FATAL_FAILURE(ShowPanel(ConnectionPanel::Connection));
    Give("connection", "conn:svc");
    EXPECT_TRUE(Enabled("blocked"));
    EXPECT_TRUE(Enabled("autoMuteEnabled"));
}

TEST_F(ConnectionPanelsTest, AGroupsConnectionBoxHasNoBottomPaddingAPartnerConnectionsHas)
{
    for (const ConnectionPanel panel : {ConnectionPanel::Channel, ConnectionPanel::Connection})
    {
        SCOPED_TRACE(panel == ConnectionPanel::Channel ? "channel panel" : "connection panel");
        NewHarness();
        ASSERT_NO_FATAL_FAILURE(ShowPanel(panel));
        for (const auto& [connection, padding] : {std::pair{"conn:grp", "0"}, std::pair{"conn:pc", "8"}})
        {
            SCOPED_TRACE(connection);
            Give("connection", connection);
            EXPECT_EQ(Property("connectionGroup", "bottomPaddingSize"), padding);
        }
    }
}

TEST_F(ConnectionPanelsTest, ThePhoneBookTakesOnlyDigitsStarHashAndPlus)
{
    for (const ConnectionPanel panel : {ConnectionPanel::Channel, ConnectionPanel::Connection})
    {
        SCOPED_TRACE(panel == ConnectionPanel::Channel ? "channel panel" : "connection panel");
        NewHarness();
        ASSERT_NO_FATAL_FAILURE(ShowPanel(panel));
        Give("connection", "conn:sip");
        EXPECT_EQ(Property("sipItemTitle", "text"), "Number");
        SetOpen("sipGroup", true);
        Press("sipAddButton");
        ASSERT_NE(Find("sipEntryField0"), nullptr);
        TypeInto("sipEntryField0", QStringLiteral("12a*#x+9"));
        EXPECT_EQ(Property("sipEntryField0", "text"), "12*#+9");
        EXPECT_EQ(ObjectText("conn:sip", "modified"), "true");
        Run(QStringLiteral("host.connection.resetChanges()"));
    }
}

// The phone book comes with a SIP abonent that joins the connection as the
// server reports it.
TEST_F(ConnectionPanelsTest, ThePhoneBookFollowsTheMembersFromTheServer)
{
    ASSERT_NO_FATAL_FAILURE(ShowPanel(ConnectionPanel::Channel));
    Give("connection", "conn:grp");
    EXPECT_FALSE(Shown("sipGroup"));
    ConnectionRecord change;
    change.id = L"grp";
    change.connectionType = OrvanelCommon::IntercomConnectionType::GroupConnection;
    change.abonents.emplace_back().abonentId = L"a1";
    change.abonents.emplace_back().abonentId = L"a3";
    change.abonents.push_back(MemberOf("sa", {}));
    manager->OnConnectionChanged(change);
    harness->Settle();
    ASSERT_EQ(ObjectText("conn:grp", "containSipAbonent()"), "true");
    EXPECT_TRUE(Shown("sipGroup"));
}

// All open closes all; any one closed opens all. The channel panel counts
// its three boxes, the connection panel its connection and members' boxes
// and leaves the phone book as it is. A new engine reads the states back.
TEST_F(ConnectionPanelsTest, CollapseOrExpandAllSetsTheBoxesAndANewEngineRestoresThem)
{
    struct Case
    {
        ConnectionPanel panel;
        const char* category;
        std::vector<const char*> boxes;
        const char* phoneBook; // its name when the function leaves it alone
    };
    const Case cases[] = {
        {ConnectionPanel::Channel, "Slot_Channel_Properties", {"connectionGroup", "sipGroup", "channelGroup"}, ""},
        {ConnectionPanel::Connection, "Intercom_Connection_And_Multi_Intercom_Abonent_Properties",
         {"connectionGroup", "membersGroup", "sipGroup"}, "sipGroup"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.category);
        const bool leavesPhoneBook = *c.phoneBook != '\0';
        const auto toggle = [this] { Run(QStringLiteral("host.panel.collapseExpandAll()")); };
        NewHarness();
        ASSERT_NO_FATAL_FAILURE(ShowPanel(c.panel));
        EXPECT_EQ(OpenBoxes(c.boxes), "000") << "collapsed until first opened";
        toggle();
        EXPECT_EQ(OpenBoxes(c.boxes), leavesPhoneBook ? "110" : "111");
        toggle();
        EXPECT_EQ(OpenBoxes(c.boxes), "000");
        if (leavesPhoneBook)
        {
            SetOpen(c.phoneBook, true);
            toggle();
            EXPECT_EQ(OpenBoxes(c.boxes), "111");
            toggle();
            EXPECT_EQ(OpenBoxes(c.boxes), "001") << "the phone book keeps its state";
        }
        SetOpen("connectionGroup", true);
        toggle();
        EXPECT_EQ(OpenBoxes(c.boxes), "111") << "one box open is not all";
        SetOpen(c.boxes[1], false);
        NewHarness();
        ASSERT_NO_FATAL_FAILURE(ShowPanel(c.panel));
        EXPECT_EQ(OpenBoxes(c.boxes), "101");
        NewHarness();
        QSettings stored;
        EXPECT_TRUE(stored.value(QStringLiteral("%1/allExpanded").arg(QLatin1String(c.category))).toBool());
    }
}

// Showing a panel with objects whose stored values the editors show
// otherwise (rounded, or outside their ranges: the group "gone"), and the
// focus passing through every field, box and button of it, write nothing
// into any object.
TEST_F(ConnectionPanelsTest, ShowingAPanelAndPassingTheFocusThroughItModifiesNothing)
{
    const std::vector<std::string> objectsShown = {"conn:gone", "member:gone:a1", "member:gone:a2",
                                                   "conn:sip",  "member:sip:a5",  "member:sip:sa"};
    for (const ConnectionPanel panel : {ConnectionPanel::Channel, ConnectionPanel::Connection})
    {
        SCOPED_TRACE(panel == ConnectionPanel::Channel ? "channel panel" : "connection panel");
        NewHarness();
        ASSERT_NO_FATAL_FAILURE(ShowPanel(panel));
        Run(QStringLiteral("host.panel.collapseExpandAll()"));
        for (const auto& [connection, member] :
             {std::pair{"conn:gone", "member:gone:a1"}, std::pair{"conn:sip", "member:sip:a5"}})
        {
            SCOPED_TRACE(connection);
            if (panel == ConnectionPanel::Channel)
                Give("member", member);
            Give("connection", connection);
            SetOpen("sipGroup", true);
            ASSERT_NO_FATAL_FAILURE(PassFocusThrough(Find("panel")));
            for (const std::string& object : objectsShown)
            {
                EXPECT_EQ(ObjectText(object, "modified"), "false") << object;
            }
            if (panel == ConnectionPanel::Connection)
            {
                EXPECT_EQ(Text(QStringLiteral("host.aggregate.modified")), "false");
            }
        }
        EXPECT_EQ(ObjectText("member:gone:a1", "inGain"), "1.25");
        EXPECT_EQ(ObjectText("member:gone:a1", "outGain"), "-30");
        EXPECT_EQ(ObjectText("conn:gone", "programRoleMuteValueDb"), "-120");
        EXPECT_TRUE(client.Requests().empty());
    }
}

// The connection's edit and its member's go out as the one request of the
// connection.
TEST_F(ConnectionPanelsTest, AConnectionEditedWithItsMemberIsAppliedInOneRequest)
{
    ASSERT_NO_FATAL_FAILURE(ShowPanel(ConnectionPanel::Channel));
    Give("member", "member:grp:a1");
    Give("connection", "conn:grp");
    Run(QStringLiteral("host.panel.collapseExpandAll()"));
    TypeInto("name", QStringLiteral(" B"));
    TypeInto("slotName", QStringLiteral("2"));
    EXPECT_TRUE(client.Requests().empty()) << "the host applies";
    Run(QStringLiteral("host.connection.applyConnectionAndAbonentsChanges()"));
    const std::vector<std::string> sent = SentConnections();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("grp name B"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("key2"), std::string::npos) << sent[0];
    EXPECT_EQ(client.Requests().size(), 1u);
}
} // namespace

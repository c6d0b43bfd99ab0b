// The properties area of one connection over the real data manager's
// connection objects: which rows a partner connection, a group, a
// telephone-hybrid group, a multiabonent, an autogroup and dynamic
// connections show (each label with its editor); the server's values and an
// area without a connection; the name and the automation id refusing what
// their rules do not take; the role mutes' levels editable only while their
// flag is on; the creator of a dynamic connection; the custom attributes
// and the "Matrices" box; the telephone-hybrid rows following the members'
// roles as the server changes them.

#include "ConnectionPanelFixture.h"
#include "WaitFor.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace connectionpaneltest;

// The rows of the area by their editor, with their label and kind: 'A'
// always, 'G' group only, 'T' transmission, 'H' telephone hybrid, 'D'
// dynamic.
const ConnectionPanelRow kConnectionRows[] = {
    {"connectionId", "Connection ID", 'A'},
    {"userCreated", "Created by", 'A'},
    {"dateCreated", "Date created", 'A'},
    {"connectionType", "Connection type", 'A'},
    {"subtype", "Connection subtype", 'A'},
    {"commutationType", "Commutation type", 'A'},
    {"name", "Name", 'G'},
    {"description", "Description", 'G'},
    {"blocked", "Blocked", 'A'},
    {"autoMuteEnabled", "Mute on hold", 'A'},
    {"automationId", "Automation ID", 'A'},
    {"sourceTransmissionMode", "Audio transmission mode", 'T'},
    {"igsDefaultMode", "IGS default mode", 'T'},
    {"telHybridConferenceMode", "Tel hybrid conference mode", 'H'},
    {"telHybridCallAutoHangup", "Tel hybrid call auto hangup", 'H'},
    {"telHybridAirSwitchMode", "Tel hybrid air switch mode", 'H'},
    {"showLastActiveAbonentInGroup", "Show last active abonent in group", 'G'},
    {"ignoreIgsAsLastActiveEnabled", "Ignore IGS as last active", 'G'},
    {"masterRoleMuteValueDb", "Mute in CONF group", 'G'},
    {"thRoleMuteValueDb", "Mute TH", 'G'},
    {"creatorAbonent", "Created by abonent", 'D'},
    {"matricesGroup", "", 'G'}, // a box without a label
};

// The eight role mutes: the flag and the level.
const std::pair<const char*, const char*> kRoleMutes[] = {
    {"enableMasterRoleMute", "masterRoleMuteValueDb"},
    {"enableReplicationMasterRoleMute", "replicationMasterRoleMuteValueDb"},
    {"enableProgramRoleMute", "programRoleMuteValueDb"},
    {"enableIgsRoleMute", "igsRoleMuteValueDb"},
    {"enableIgoRoleMute", "igoRoleMuteValueDb"},
    {"enableIgeRoleMute", "igeRoleMuteValueDb"},
    {"enableIgdRoleMute", "igdRoleMuteValueDb"},
    {"enableThRoleMute", "thRoleMuteValueDb"},
};

class IntercomConnectionPropertiesAreaTest : public ConnectionPanelFixture
{
protected:
    void ShowArea() { ASSERT_NE(Show(AreaHost("IntercomConnectionPropertiesArea", "icomConnection", "connection")), nullptr); }

    // Gives the check box the focus and toggles it with the space bar.
    void Toggle(const char* name)
    {
        QQuickItem* box = Find(name);
        ASSERT_NE(box, nullptr) << name;
        harness->Eval(box, QStringLiteral("forceActiveFocus()"));
        harness->Key(Qt::Key_Space);
        harness->Settle();
    }
};

TEST_F(IntercomConnectionPropertiesAreaTest, TheRowsShownFollowTheConnectionsTypeSubtypeAndMembers)
{
    struct Case
    {
        const char* connection;
        const char* kinds;
        const char* creator;
    };
    const Case cases[] = {
        {"conn:pc", "AT", ""},
        {"conn:grp", "AGT", ""},
        {"conn:th", "AGTH", ""},
        // A multiabonent that holds a telephone hybrid and a reporter.
        {"conn:multi", "AG", ""},
        {"conn:auto", "AG", ""},
        {"conn:dyn", "ATD", "Title a3"},
        // Its creator is no longer an abonent.
        {"conn:gone", "AGTD", ""},
    };
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.connection);
        Give("connection", c.connection);
        EXPECT_EQ(ShownKinds(kConnectionRows), c.kinds);
        EXPECT_EQ(Property("creatorAbonent", "text"), c.creator);
        EXPECT_FALSE(Shown("customAttributesGroup")) << "no group attributes are defined";
        EXPECT_EQ(Property("area", "hasBottomFramePadding"),
                  std::string(c.kinds).find('G') != std::string::npos ? "true" : "false");
    }
}

TEST_F(IntercomConnectionPropertiesAreaTest, ShowsTheServersValuesAndWithoutAConnectionNothingToEdit)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:pc");
    const std::pair<const char*, const char*> shown[] = {
        {"connectionId", "pc"},           {"userCreated", "admin"},          {"dateCreated", "2024-05-06 07:08"},
        {"connectionType", "Partner Connection"}, {"subtype", "None"}, {"commutationType", "Intercom"},
        {"automationId", "pc_auto"},
    };
    for (const auto& [name, text] : shown)
    {
        EXPECT_EQ(Property(name, "text"), text) << name;
    }
    Give("connection", "none");
    for (const auto& [name, text] : shown)
    {
        EXPECT_EQ(Property(name, "text"), "") << name;
    }
    for (const char* editor : {"blocked", "autoMuteEnabled", "automationId", "sourceTransmissionMode", "igsDefaultMode",
                               "isIfbDestination"})
    {
        EXPECT_FALSE(Enabled(editor)) << editor;
    }
}

TEST_F(IntercomConnectionPropertiesAreaTest, TheNameRefusesTheListSeparatorAndTheAutomationIdWhatNoIdHolds)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:grp");
    TypeInto("name", QStringLiteral(" Desk;s"));
    TypeInto("automationId", QStringLiteral("-7 x!"));
    EXPECT_EQ(Property("name", "text"), "grp name Desks");
    EXPECT_EQ(ObjectText("conn:grp", "name"), "grp name Desks");
    EXPECT_EQ(Property("automationId", "text"), "grp_auto-7x");
    EXPECT_EQ(ObjectText("conn:grp", "automationId"), "grp_auto-7x");
}

// A connection without an automation ID is the usual case: clearing the
// field writes the empty ID although the ID pattern wants a character, and
// the field says what it takes.
TEST_F(IntercomConnectionPropertiesAreaTest, TheAutomationIdCanBeClearedAndSaysWhatItTakes)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:grp");
    ASSERT_EQ(ObjectText("conn:grp", "automationId"), "grp_auto");
    QQuickItem* field = Find("automationId");
    ASSERT_NE(field, nullptr);
    harness->Eval(field, QStringLiteral("forceActiveFocus()"));
    harness->Key(Qt::Key_A, Qt::ControlModifier);
    harness->Key(Qt::Key_Delete);
    harness->Key(Qt::Key_Return);
    harness->Settle();
    EXPECT_EQ(Property("automationId", "text"), "");
    EXPECT_EQ(ObjectText("conn:grp", "automationId"), "");
    EXPECT_EQ(ObjectText("conn:grp", "modified"), "true");
    EXPECT_EQ(harness->Eval(field, QStringLiteral("ToolTip.text")).toString().toStdString(),
              "Latin letters, Cyrillic letters А to Я, digits and _ - # . ; empty for none");
}

TEST_F(IntercomConnectionPropertiesAreaTest, ARoleMuteLevelIsEditableOnlyWhileItsFlagIsOnAndKeepsItsValue)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:grp");
    for (const auto& [flag, level] : kRoleMutes)
    {
        SCOPED_TRACE(flag);
        EXPECT_FALSE(Enabled(level)) << "the flag is off";
        ASSERT_NO_FATAL_FAILURE(Toggle(flag));
        EXPECT_EQ(ObjectText("conn:grp", flag), "true");
        ASSERT_TRUE(Enabled(level));
        QQuickItem* field = Find(level);
        harness->Eval(field, QStringLiteral("forceActiveFocus(); selectAll()"));
        harness->Type(QStringLiteral("-30"));
        harness->Key(Qt::Key_Return);
        harness->Settle();
        EXPECT_EQ(ObjectText("conn:grp", level), "-30");
        ASSERT_NO_FATAL_FAILURE(Toggle(flag));
        EXPECT_EQ(ObjectText("conn:grp", flag), "false");
        EXPECT_FALSE(Enabled(level));
        EXPECT_EQ(ObjectText("conn:grp", level), "-30") << "the level stays while the flag is off";
        EXPECT_EQ(Property(level, "text"), "-30");
    }
}

// The role mutes' lines span both columns and line up with the grid.
TEST_F(IntercomConnectionPropertiesAreaTest, TheRowsShareTwoEqualColumnsRoleMutesIncluded)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:grp");
    ExpectColumnsShared({{"Connection ID", Find("connectionId")},
                         {"Name", Find("name")},
                         {"Blocked", Find("blocked")},
                         {"IGS default mode", Find("igsDefaultMode")},
                         {"Mute in CONF group", HolderOf("enableMasterRoleMute")},
                         {"Mute TH", HolderOf("enableThRoleMute")}});
}

TEST_F(IntercomConnectionPropertiesAreaTest, AGroupShowsItsCustomAttributesCollapsedAboveTheMatrices)
{
    LoadGroupAttributes({L"Colour", L"Floor"});
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:pc");
    EXPECT_FALSE(Shown("customAttributesGroup"));
    Give("connection", "conn:grp");
    QQuickItem* attributes = Find("customAttributesGroup");
    QQuickItem* matrices = Find("matricesGroup");
    ASSERT_TRUE(attributes && matrices);
    EXPECT_TRUE(attributes->isVisible());
    EXPECT_FALSE(attributes->property("expanded").toBool()) << "collapsed until the user opens it";
    EXPECT_TRUE(matrices->property("expanded").toBool());
    attributes->setProperty("expanded", true);
    harness->Grab();
    EXPECT_NE(Find("customAttributeField1"), nullptr);
    EXPECT_DOUBLE_EQ(attributes->y() + attributes->height(), matrices->y()) << "the two boxes touch";
}

TEST_F(IntercomConnectionPropertiesAreaTest, TheIfbSourceIsNeverEditableAndSaysSoWhileHoveredTheDestinationIs)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:grp");
    QQuickItem* source = Find("ifbSource");
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isEnabled());
    harness->Grab();
    QTest::mouseMove(&harness->View(), source->mapToScene(QPointF(source->width() / 2, source->height() / 2)).toPoint());
    QQuickItem* tipped = source->parentItem();
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return harness->Eval(tipped, QStringLiteral("ToolTip.toolTip.visible")).toBool();
    }));
    EXPECT_EQ(harness->Eval(tipped, QStringLiteral("ToolTip.text")).toString().toStdString(), "Not supported yet");
    Press("isIfbDestination");
    EXPECT_EQ(ObjectText("conn:grp", "isIfbDestination"), "true");
}

// The server changes the roles of a group's members: the telephone-hybrid
// rows come and go with them.
TEST_F(IntercomConnectionPropertiesAreaTest, TheTelephoneHybridRowsFollowTheMembersRolesFromTheServer)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("connection", "conn:grp");
    EXPECT_FALSE(Shown("telHybridConferenceMode"));
    const auto roles = [this](IntercomRole first, IntercomRole second) {
        ConnectionRecord change;
        change.id = L"grp";
        change.connectionType = IntercomConnectionType::GroupConnection;
        for (const auto& [id, role] : {std::pair{L"a1", first}, std::pair{L"a3", second}})
        {
            MemberRecord& member = change.abonents.emplace_back();
            member.abonentId = id;
            member.role = role;
        }
        manager->OnConnectionChanged(change);
        harness->Settle();
    };
    roles(IntercomRole::TelephoneHybridAir, IntercomRole::Reporter);
    EXPECT_TRUE(Shown("telHybridConferenceMode"));
    EXPECT_TRUE(Shown("telHybridAirSwitchMode"));
    roles(IntercomRole::Default, IntercomRole::Reporter);
    EXPECT_FALSE(Shown("telHybridConferenceMode"));
}
} // namespace

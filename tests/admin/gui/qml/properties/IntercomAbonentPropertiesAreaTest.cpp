// The properties area of one connection member over the real data
// manager's member objects: which rows members of partner connections,
// groups, multiabonents and autogroups on channel and free slots of
// VX-612-like and other panels show (each label with its editor), the
// channel state as a box or, in VOX mode, as text, the gain ranges by the
// member's device, the channel name refusing ";", and the channel menu's
// boxes writing the whole list and following the member shown.

#include "ConnectionPanelFixture.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace connectionpaneltest;

// The rows whose showing this area decides, by their editor, with their
// label ("" for the channel menu, a box of its own) and kind: 'A' always,
// 'I' VX-612-like slot, 'R' role, 'F' free slot, 'M' channel menu.
const ConnectionPanelRow kMemberRows[] = {
    {"abonentId", "Abonent ID", 'A'},
    {"deviceType", "Device type", 'A'},
    {"abonentType", "Abonent type", 'A'},
    {"slotName", "Channel name", 'A'},
    {"inGain", "In level in connection", 'A'},
    {"outGain", "Out level in connection", 'A'},
    {"operationMode", "Operation mode", 'A'},
    {"partnerSignalDependentStateIndication", "VOX indication in Dialog", 'I'},
    {"role", "Role", 'R'},
    {"tapMode", "Tap source", 'A'},
    {"missedCallIndicationEnabled", "Missed call indication", 'I'},
    {"incomingCallIndicationEnabled", "Incoming call indication", 'I'},
    {"activeConnectionIndicationEnabled", "Active connection indication", 'I'},
    {"freeChannelSlotType", "Free channel slot type", 'F'},
    {"channelMenuGroup", "", 'M'},
};

class IntercomAbonentPropertiesAreaTest : public ConnectionPanelFixture
{
protected:
    void ShowArea() { ASSERT_NE(Show(AreaHost("IntercomAbonentPropertiesArea", "icomAbonent", "member")), nullptr); }

    // The channel menu's boxes, checked or not, as "1" and "0".
    std::string MenuBoxes()
    {
        std::string boxes;
        for (int i = 0;; ++i)
        {
            QQuickItem* box = Find(("ability" + std::to_string(i)).c_str());
            if (box == nullptr)
                return boxes;
            boxes += box->property("checked").toBool() ? '1' : '0';
        }
    }
    // The checked marks of the member's own menu list, as "1" and "0".
    std::string MenuValues(const std::string& member)
    {
        return ObjectText(member, "rightMenuValues.map(entry => entry.checkedAbility ? '1' : '0').join('')");
    }
};

TEST_F(IntercomAbonentPropertiesAreaTest, TheRowsShownFollowTheConnectionTheSlotAndTheDevice)
{
    struct Case
    {
        const char* member;
        const char* kinds;
        bool roleEnabled;
        bool stateBoxEnabled;
    };
    const Case cases[] = {
        {"member:pc:a1", "AIM", false, true},
        {"member:grp:a1", "AIRM", true, true},
        {"member:grp:a3", "AIRFM", true, true}, // on a free slot
        {"member:multi:a4", "AIRM", false, true},
        {"member:auto:a1", "AIRM", false, true}, // in a mode whose speak mode can be chosen
        {"member:sip:a5", "A", false, true},    // a free slot of a VX-603: neither VX-612-like nor with a menu
        {"member:svc:a6", "AIF", false, true}, // a free slot of a VX-610: VX-612-like without a menu
        {"member:sip:sa", "A", false, false}, // on a SIP proxy
    };
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    bool speakShown = false;
    bool speakHidden = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member);
        Give("member", c.member);
        EXPECT_EQ(ShownKinds(kMemberRows), c.kinds);
        if (std::string(c.kinds).find('R') != std::string::npos)
        {
            EXPECT_EQ(Enabled("role"), c.roleEnabled);
        }
        EXPECT_TRUE(Shown("connectionState"));
        EXPECT_FALSE(Shown("connectionStateText"));
        EXPECT_EQ(Enabled("connectionState"), c.stateBoxEnabled);
        // The member answers whether its speak and switch modes can be set.
        const bool speak = ObjectText(c.member, "canChangeSpeakControlMode") == "true";
        EXPECT_EQ(Shown("speakControlMode"), speak);
        EXPECT_EQ(Shown("stateControlMode"), ObjectText(c.member, "canChangeStateControlMode") == "true");
        (speak ? speakShown : speakHidden) = true;
        EXPECT_EQ(Property("abonentId", "text"), ObjectText(c.member, "abonentId"));
    }
    EXPECT_TRUE(speakShown && speakHidden) << "the cases show the speak mode's both ways";

    Give("member", "none");
    EXPECT_EQ(ShownKinds(kMemberRows), "A");
    EXPECT_TRUE(Shown("connectionStateText"));
    EXPECT_EQ(Property("connectionStateText", "text"), "");
    for (const char* editor : {"slotName", "inGain", "outGain", "operationMode", "tapMode"})
    {
        EXPECT_FALSE(Enabled(editor)) << editor;
    }
}

TEST_F(IntercomAbonentPropertiesAreaTest, AMemberInVoxModeShowsItsStateAsTextAndItsVoxMode)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("member", "member:grp:a1");
    const std::string before = ObjectText("member:grp:a1", "operationMode");
    Run(QStringLiteral("host.member.operationMode = OrvCommonUi.Enums.IntercomOperationMode.Vox"));
    EXPECT_TRUE(Shown("connectionStateText"));
    EXPECT_FALSE(Shown("connectionState"));
    const std::string state =
        Text(QStringLiteral("OrvCommonUi.EnumConvert.intercomConnectionStateToStr(host.member.connectionState)"));
    EXPECT_FALSE(state.empty());
    EXPECT_EQ(Property("connectionStateText", "text"), state);
    EXPECT_TRUE(Shown("voxMode"));
    EXPECT_TRUE(LabelOf("Vox mode")->isVisible());
    Run(QStringLiteral("host.member.operationMode = %1").arg(QString::fromStdString(before)));
    EXPECT_FALSE(Shown("connectionStateText"));
    EXPECT_TRUE(Shown("connectionState"));
    EXPECT_FALSE(Shown("voxMode"));
    EXPECT_FALSE(LabelOf("Vox mode")->isVisible());
}

TEST_F(IntercomAbonentPropertiesAreaTest, TheGainRangesAreTheDevicesChannelBoundsOrTheDefaults)
{
    struct Case
    {
        const char* member;
        double inFrom, inTo, outFrom, outTo;
    };
    const Case cases[] = {
        {"member:pc:a1", -6, 6, -20, 8},     // a VX-612 with its own bounds
        {"member:sip:a5", -12, 12, -40, 12}, // a VX-603 has none
        {"member:sip:sa", -12, 12, -40, 12},
        {"none", -12, 12, -40, 12},
    };
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member);
        Give("member", c.member);
        QQuickItem* in = Find("inGain");
        QQuickItem* out = Find("outGain");
        ASSERT_TRUE(in && out);
        EXPECT_DOUBLE_EQ(in->property("from").toDouble(), c.inFrom);
        EXPECT_DOUBLE_EQ(in->property("to").toDouble(), c.inTo);
        EXPECT_DOUBLE_EQ(out->property("from").toDouble(), c.outFrom);
        EXPECT_DOUBLE_EQ(out->property("to").toDouble(), c.outTo);
    }
    Give("member", "member:pc:a1");
    QQuickItem* in = Find("inGain");
    harness->Eval(in, QStringLiteral("forceActiveFocus(); selectAll()"));
    harness->Type(QStringLiteral("9"));
    harness->Key(Qt::Key_Return);
    harness->Settle();
    EXPECT_EQ(ObjectText("member:pc:a1", "inGain"), "6") << "held at the device's bound";
}

TEST_F(IntercomAbonentPropertiesAreaTest, TheRowsShareTwoEqualColumns)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("member", "member:grp:a1");
    ExpectColumnsShared({{"Abonent ID", Find("abonentId")},
                         {"Channel name", Find("slotName")},
                         {"Channel state", Find("connectionState")},
                         {"Role", Find("role")},
                         {"Active connection indication", Find("activeConnectionIndicationEnabled")}});
}

TEST_F(IntercomAbonentPropertiesAreaTest, TheChannelNameRefusesTheListSeparator)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("member", "member:grp:a1");
    TypeInto("slotName", QStringLiteral("-A;B"));
    EXPECT_EQ(ObjectText("member:grp:a1", "slotName"), "key-AB");
    EXPECT_EQ(Property("slotName", "text"), "key-AB");
}

// A toggled ability writes the member's whole list with that one entry
// changed; another member's boxes show that member's list.
TEST_F(IntercomAbonentPropertiesAreaTest, TheChannelMenuWritesTheWholeListAndFollowsTheMemberShown)
{
    ASSERT_NO_FATAL_FAILURE(ShowArea());
    Give("member", "member:grp:a1");
    const std::string stored = MenuValues("member:grp:a1");
    ASSERT_GE(stored.size(), 2u);
    ASSERT_EQ(stored.find('1'), std::string::npos) << "no ability is on yet";
    EXPECT_EQ(MenuBoxes(), stored);
    const std::string texts = ObjectText("member:grp:a1", "rightMenuValues.map(entry => entry.displayText).join('|')");

    Press("ability1");
    std::string toggled = stored;
    toggled[1] = '1';
    EXPECT_EQ(MenuValues("member:grp:a1"), toggled);
    EXPECT_EQ(ObjectText("member:grp:a1", "rightMenuValues.map(entry => entry.displayText).join('|')"), texts);
    EXPECT_EQ(ObjectText("member:grp:a1", "modified"), "true");
    EXPECT_EQ(MenuBoxes(), toggled);

    Give("member", "member:pc:a1");
    EXPECT_EQ(MenuBoxes(), MenuValues("member:pc:a1"));
    EXPECT_EQ(MenuBoxes().find('1'), std::string::npos);
    EXPECT_EQ(ObjectText("member:pc:a1", "modified"), "false");
    Give("member", "member:grp:a1");
    EXPECT_EQ(MenuBoxes(), toggled);
}
} // namespace

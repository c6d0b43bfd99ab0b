// The abonent-specific page over the real data manager's abonent objects:
// the page by the abonent's device type (and nothing, taking no room, for
// the other kinds), every generated abonent shown without a QML warning and
// without an edit, the SIP proxy page's checks, masked password, "Call" and
// "Hang up" by the SIP status reaching the server, the microphone board's
// rows and gain handle, "Unlink" for a linked master trunk only (asking
// first) and "Clear" of a virtual abonent's mapping.

#include "AbonentPanelFixture.h"

#include "../../datamanager/DataManagerFixture.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using abonentpaneltest::AbonentJson;
using abonentpaneltest::DeviceOf;
using abonentpaneltest::json;

// Shows the abonent-specific item for one `host.abonent` at a time and checks which page it picks,
// what that page displays and what its buttons do. SetUp loads devices of many types and one
// connection and shows this page, so a test starts with Bind; the `spec` alias lets expressions
// reach the item and its current page. Field edits and "Clear" are expected in the abonent's edit
// buffer only, "Call" and "Hang up" as requests recorded by the client, and "Unlink" as a call to
// the application window. Groups that hold the tested controls are opened with Expand after the
// binding.
const QString kAbonentSpecificPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 500
    height: 1400
    property var abonent: null
    property alias spec: specific
    AbonentSpecificProperties {
        id: specific
        objectName: "specific"
        width: 480
        abonent: host.abonent
    }
}
)");

// The default key "t1" is that of the transport loaded in SetUp; another key, such as "nowhere",
// gives an abonent whose transport does not exist.
json SpecificSip(const char* id, const char* status, const char* transportKey = "t1")
{
    return AbonentJson(id, {{"SipProxySpecific",
                             {{"Status", status},
                              {"Domain", "pbx.lan"},
                              {"Login", "bob"},
                              {"UserName", "alice"},
                              {"Password", "secret"},
                              {"TransportKey", transportKey},
                              {"AssistNumbers", json::array({"100"})}}}});
}
// A `gain` of 0 leaves the microphone members out altogether, as for the "Analog" board; it does
// not store a gain of zero.
json SpecificBoard(const char* id, const char* board, int gain)
{
    json specific = {{"BoardType", board}};
    if (gain != 0)
        specific["Vx604MicBoardSpecific"] = {{"Gain", gain}, {"GainAdjustingMode", "ImmediateGainUpdate"}};
    return AbonentJson(id, {{"Vx604Specific", specific}});
}

// SetUp leaves the page shown with no abonent bound and the client's record empty, so each test
// sees only the requests that follow.
class AbonentSpecificPropertiesTest : public abonentpaneltest::AbonentPanelFixture
{
protected:
    void SetUp() override
    {
        // The transport's text is made of two of these members: "user" and "udp 5060" are shown
        // together as "user udp 5060".
        const json transports = json::array({{{"InternalKey", "t1"},
                                              {"InternalId", 1},
                                              {"UserName", "user"},
                                              {"Port", 5060},
                                              {"BindAddress", "127.0.0.1"},
                                              {"InternalInfo", "udp 5060"},
                                              {"Type", "UDP"}}});
        // Abonents that share a device differ in one point each: the SIP ones in status (and
        // "s_alone" in its transport), the boards in type and gain, the trunks in link and role.
        // "va" is mapped to its sibling "vb", which maps to nothing.
        Load({
            DeviceOf("sp", "SipProxy",
                     json::array({SpecificSip("s_none", "None"), SpecificSip("s_off", "Disabled"), SpecificSip("s_err", "SipRegError"),
                                  SpecificSip("s_on", "Online"), SpecificSip("s_ring", "Connecting"), SpecificSip("s_talk", "Conversation"),
                                  SpecificSip("s_alone", "Online", "nowhere")}),
                     {{"SipProxySpecific", {{"SipTransportList", transports}}}}),
            DeviceOf("d1", "DECT",
                     json::array({AbonentJson("h1", {{"DectSpecific",
                                                      {{"DectUnitId", "unit-7"},
                                                       {"DectUnitType", "VX606"},
                                                       {"DeviceId", "d1"},
                                                       {"DeviceChannelId", "ch-2"},
                                                       {"AbonentType", "Unit"},
                                                       {"ConnectionState", "Connected"}}}})})),
            DeviceOf("g4", "VX604", json::array({SpecificBoard("m4", "MIC", 30), SpecificBoard("b4", "Analog", 0),
                                                 SpecificBoard("low", "MIC", 5)})),
            DeviceOf("g7", "VX607", json::array({SpecificBoard("m7", "MIC", 40)})),
            DeviceOf("tm", "Trunk", json::array({abonentpaneltest::TrunkAbonentJson("tl", "a1"), abonentpaneltest::TrunkAbonentJson("tu", "")}), abonentpaneltest::TrunkOfRole("Master")),
            DeviceOf("tp", "Trunk", json::array({abonentpaneltest::TrunkAbonentJson("tpl", "a1")}), abonentpaneltest::TrunkOfRole("Partner")),
            DeviceOf("v1", "Virtual", json::array({AbonentJson("va", {{"AbonentVirtualSpecific", {{"MappedAboId", "vb"}}}}),
                                                   AbonentJson("vb", {{"AbonentVirtualSpecific", {{"MappedAboId", ""}}}})})),
            DeviceOf("p1", "VX612", json::array({AbonentJson("a1")})),
            DeviceOf("dk", "Desktop", json::array({AbonentJson("k1")})),
        });
        // Every SIP abonent but "s_alone" is in a connection.
        std::vector<datamanagertest::MemberRecord> members;
        // Being in a connection decides whether the dialling group is shown, so "s_alone" is left
        // out to cover the case without one.
        for (const char* id : {"s_none", "s_off", "s_err", "s_on", "s_ring", "s_talk", "a1"})
            members.push_back(datamanagertest::ConnectionMember(QString::fromUtf8(id)));
        manager->LoadConnections(datamanagertest::SharedConnections({datamanagertest::ConnectionOf(
            L"sg", std::move(members), OrvanelCommon::IntercomConnectionType::GroupConnection)}));
        // Load clears the record before the connections are loaded, so it is cleared once more
        // here.
        client.Clear();
        Show(kAbonentSpecificPage);
    }
    // Sets the property directly instead of clicking a header. The group has to be on the page
    // that is shown, so Bind comes first.
    void Expand(const char* group)
    {
        QQuickItem* box = Find(group);
        ASSERT_NE(box, nullptr) << group;
        box->setProperty("expanded", true);
        harness->Settle();
    }
};

TEST_F(AbonentSpecificPropertiesTest, ThePageFollowsTheAbonentsDeviceType)
{
    struct Case
    {
        const char* abonent;
        const char* page;
        const char* field;
        const char* text;
    };
    // The last two rows are device types without a page of their own and expect the same as no
    // abonent at all. "m4" and "m7" come from different device types yet share one page.
    const Case cases[] = {
        {"", "", "", ""},
        {"s_on", "sipProxyPage", "sipStatus", "Online"},
        {"h1", "dectPage", "dectUnitId", "unit-7"},
        {"m4", "vx604Page", "vx604BoardType", "MIC"},
        {"m7", "vx604Page", "vx604BoardType", "MIC"},
        {"tl", "trunkPage", "trunkLinkedAbonentId", "a1"},
        {"va", "virtualPage", "virtualMappedAbonent", ""},
        {"a1", "", "", ""},
        {"k1", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.abonent);
        Bind(c.abonent);
        const bool empty = *c.page == '\0';
        EXPECT_EQ(Flag(QStringLiteral("spec.empty")), empty);
        EXPECT_EQ(Text(QStringLiteral("spec.empty ? '' : spec.currentItem.objectName")), c.page);
        EXPECT_EQ(Flag(QStringLiteral("spec.hasBottomFramePadding")), std::string(c.page) == "sipProxyPage");
        // An empty item must take no room, so its size is compared with exactly zero; a small
        // leftover height would leave a gap in a layout.
        EXPECT_EQ(Eval(QStringLiteral("spec.height")).toDouble() == 0, empty);
        EXPECT_EQ(Eval(QStringLiteral("spec.implicitWidth")).toDouble() == 0, empty);
        if (*c.field != '\0')
        {
            EXPECT_TRUE(Shown(c.field));
            EXPECT_EQ(Property(c.field, "text"), c.text);
        }
    }
    // An abonent whose entry is gone shows nothing either.
    Bind("h1");
    // The new load has no "h1", so its entry goes while `host.abonent` still holds the object.
    // That object then reports itself invalid, and the page has to empty without a new binding.
    Load({DeviceOf("p1", "VX612", json::array({AbonentJson("a1")}))});
    harness->Settle();
    EXPECT_FALSE(Flag(QStringLiteral("host.abonent.valid")));
    EXPECT_TRUE(Flag(QStringLiteral("spec.empty")));
}

TEST_F(AbonentSpecificPropertiesTest, EveryGeneratedAbonentShowsWithoutAnEditOrAWarning)
{
    LoadGenerated();
    std::size_t shown = 0;
    for (const RestApi::Device& device : datamanagertest::GeneratedRecords().devices)
        for (const RestApi::Abonent& abonent : device.abonents)
        {
            const QString id = QString::fromStdWString(abonent.id);
            // A record the manager holds no abonent for cannot be bound, so it is skipped.
            if (manager->FindAbonent(id) == nullptr)
                continue;
            Bind(id.toUtf8().constData());
            ASSERT_TRUE(Flag(QStringLiteral("host.abonent !== null")));
            // Merely filling the controls must not write back: a control that rounds or corrects a
            // value while loading it would mark the abonent as modified.
            EXPECT_FALSE(Flag(QStringLiteral("host.abonent.modified"))) << id.toStdString();
            shown += Flag(QStringLiteral("!spec.empty"));
        }
    // Guards against an empty success: if no abonent had a page, the checks in the loop would say
    // little.
    EXPECT_GT(shown, 0u);
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(AbonentSpecificPropertiesTest, TheSipChecksShowTheObjectsAnswerUnderTheField)
{
    // The transport key "nowhere" matches no loaded transport, so the box shows its "Required
    // field" text instead of a name.
    Bind("s_alone");
    EXPECT_EQ(Property("sipTransportKey", "displayText"), "Required field");
    for (const char* field : {"sipUserName", "sipLogin", "sipDomain"})
    {
        SCOPED_TRACE(field);
        // Each message item is named after its field, for example "sipLoginError" for "sipLogin".
        const std::string error = std::string(field) + "Error";
        EXPECT_FALSE(Shown(error.c_str()));
        TypeInto(field, QStringLiteral(" x"));
        EXPECT_TRUE(Shown(error.c_str()));
        EXPECT_EQ(Property(error.c_str(), "text"), "No space allowed");
        EXPECT_TRUE(Find(field)->property("errorState").toBool());
        // TypeInto left the focus in the field, so these keys empty it. An empty value passes the
        // check on spaces, and the message goes.
        harness->Key(Qt::Key_A, Qt::ControlModifier);
        harness->Key(Qt::Key_Delete);
        harness->Settle();
        EXPECT_FALSE(Shown(error.c_str()));
        EXPECT_FALSE(Find(field)->property("errorState").toBool());
        // Drops the edits, so the next field is tried on the values as loaded.
        Run(QStringLiteral("host.abonent.resetChanges()"));
    }
    Bind("s_on");
    EXPECT_EQ(Property("sipTransportKey", "displayText"), "user udp 5060") << "the transport's text";
}

TEST_F(AbonentSpecificPropertiesTest, ThePasswordIsMaskedUnlessEditedAndStillEdited)
{
    Bind("s_on");
    QQuickItem* field = Find("sipPassword");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("echoMode").toInt(), 3) << "TextInput.PasswordEchoOnEdit";
    // Compares what is displayed, not the `text` property, which holds the password itself even
    // while it is masked.
    EXPECT_NE(field->property("displayText").toString().toStdString(), "secret");
    // The first key of an edit replaces the masked secret, as masked fields do.
    TypeInto("sipPassword", QStringLiteral("new"));
    EXPECT_EQ(field->property("displayText").toString().toStdString(), "new") << "in clear while edited";
    // The object holds "new" and not "secretnew", although TypeInto goes to the end of the field
    // before typing.
    EXPECT_EQ(Text(QStringLiteral("host.abonent.password")), "new");
    // The masking returns when the field loses the focus, so the focus is moved to another item of
    // the page.
    Find("sipStatus")->forceActiveFocus();
    harness->Settle();
    EXPECT_NE(field->property("displayText").toString().toStdString(), "new") << "masked again";
    EXPECT_TRUE(client.Requests().empty()) << "only the edit buffer";
}

TEST_F(AbonentSpecificPropertiesTest, CallAndHangUpFollowTheSipStatusAndReachTheServer)
{
    struct Case
    {
        const char* abonent;
        bool call;
        bool hangUp;
    };
    // At most one of the two buttons is on: "Online" and "Connecting" allow a call, only
    // "Conversation" allows hanging up, and the remaining statuses allow neither.
    const Case cases[] = {
        {"s_none", false, false}, {"s_off", false, false}, {"s_err", false, false},
        {"s_on", true, false},    {"s_ring", true, false}, {"s_talk", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.abonent);
        Bind(c.abonent);
        Expand("sipDiallingGroup");
        ASSERT_TRUE(Shown("sipDiallingGroup"));
        EXPECT_EQ(Enabled("sipCallButton"), c.call);
        EXPECT_EQ(Enabled("sipHangUpButton"), c.hangUp);
        TypeInto("sipPhoneNumber", QStringLiteral("1a2#"));
        EXPECT_EQ(Property("sipPhoneNumber", "text"), "12#") << "letters are refused";
        client.Clear();
        // Both buttons are pressed in every case, the disabled ones too, so the checks below also
        // show that a disabled button sends nothing.
        Press("sipCallButton");
        Press("sipHangUpButton");
        // The recorded arguments are joined without a separator: a call from "s_on" to "12#" reads
        // "s_on12#".
        EXPECT_EQ(Sent(L"MakeSipCall"), c.call ? std::vector<std::string>{std::string(c.abonent) + "12#"}
                                               : std::vector<std::string>{});
        EXPECT_EQ(Sent(L"SipHangup"), c.hangUp ? std::vector<std::string>{c.abonent} : std::vector<std::string>{});
        // TypeInto adds at the end, so a number left here could turn the next "12#" into "12#12#".
        Find("sipPhoneNumber")->setProperty("text", QString());
        EXPECT_LT(harness->Eval(Find("sipAssistantIdsGroup"), QStringLiteral("Layout.bottomMargin")).toDouble(), 0.0)
            << "touches the dialling group";
    }
    // Without connections there is nothing to dial, and the group above
    // keeps its margin.
    Bind("s_alone");
    EXPECT_FALSE(Shown("sipDiallingGroup"));
    EXPECT_EQ(harness->Eval(Find("sipAssistantIdsGroup"), QStringLiteral("Layout.bottomMargin")).toDouble(), 0.0);
    EXPECT_EQ(Eval(QStringLiteral("spec.currentItem.hasConnections")).toBool(), false);
}

TEST_F(AbonentSpecificPropertiesTest, TheMicrophoneBoardRowsAndTheGainHandle)
{
    // The "Analog" board has no microphone, so of these rows only the board type remains.
    Bind("b4");
    EXPECT_TRUE(Shown("vx604BoardType"));
    for (const char* row : {"vx604MicGain", "vx604GainAdjustingMode", "vx604PhantomPower"})
        EXPECT_FALSE(Shown(row)) << row;

    Bind("m4");
    for (const char* row : {"vx604MicGain", "vx604GainAdjustingMode", "vx604PhantomPower"})
        EXPECT_TRUE(Shown(row)) << row;
    // The handle shows the stored gain with .6 added, 30 as "30.6"; the lowest position is the
    // exception, where 12 is shown as "5.6".
    EXPECT_EQ(Property("sliderHandleText", "text"), "30.6");

    // Shown after another gain, a stored gain below the range is shown at
    // the lowest position and not written.
    Bind("low");
    EXPECT_EQ(Property("sliderHandleText", "text"), "5.6");
    EXPECT_FALSE(Flag(QStringLiteral("host.abonent.modified")));

    Bind("m4");
    QQuickItem* slider = Find("vx604MicGain");
    harness->Eval(slider, QStringLiteral("forceActiveFocus()"));
    // More steps than the range has: from 30 the gain falls by one per key and reaches 12 after 18
    // of them, and the other 12 must change nothing.
    for (int step = 0; step < 30; ++step)
        harness->Key(Qt::Key_Left);
    harness->Settle();
    EXPECT_EQ(Property("sliderHandleText", "text"), "5.6");
    EXPECT_EQ(Text(QStringLiteral("host.abonent.gain")), "12");
    harness->Key(Qt::Key_Right);
    harness->Settle();
    EXPECT_EQ(Property("sliderHandleText", "text"), "13.6");
    // The same at the upper end: from 13 it takes 55 keys to reach 68, and the remaining 5 must
    // not go past it.
    for (int step = 0; step < 60; ++step)
        harness->Key(Qt::Key_Right);
    harness->Settle();
    EXPECT_EQ(Property("sliderHandleText", "text"), "68.6");
    EXPECT_EQ(Text(QStringLiteral("host.abonent.gain")), "68");
    EXPECT_TRUE(Flag(QStringLiteral("host.abonent.modified")));
    EXPECT_TRUE(client.Requests().empty()) << "only the edit buffer";
}

TEST_F(AbonentSpecificPropertiesTest, UnlinkIsOfferedForALinkedMasterTrunkAndAsksFirst)
{
    struct Case
    {
        const char* abonent;
        bool offered;
    };
    // The button needs both conditions: "tl" is linked and on a master trunk, "tu" lacks the link,
    // and "tpl" is linked but on a partner trunk.
    const Case cases[] = {{"tl", true}, {"tu", false}, {"tpl", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.abonent);
        Bind(c.abonent);
        EXPECT_EQ(Shown("trunkUnlinkButton"), c.offered);
    }
    Bind("tl");
    Press("trunkUnlinkButton");
    // The page does not unlink by itself; it hands the trunk object to the application window,
    // whose calls the harness records as text.
    const QStringList calls = harness->AppWindowCalls();
    ASSERT_EQ(calls.size(), 1);
    // Only the start is compared, the method and the type of its argument, as the text goes on
    // after the type name.
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("unlinkTrunk(OrvAdmin::Ui::AbonentTrunkObject"))) << calls[0].toStdString();
    EXPECT_TRUE(client.Requests().empty()) << "the window asks before anything is sent";
}

TEST_F(AbonentSpecificPropertiesTest, ClearEmptiesAVirtualAbonentsMapping)
{
    Bind("va");
    QQuickItem* box = Find("virtualMappedAbonent");
    ASSERT_NE(box, nullptr);
    // The mapping is stored as the ID "vb", but the box shows that abonent's title.
    EXPECT_EQ(box->property("displayText").toString().toStdString(), "Title vb") << "a sibling it maps onto";
    Press("virtualClearButton");
    EXPECT_EQ(Text(QStringLiteral("host.abonent.mappedAboId")), "");
    // With the mapping empty, no sibling may stay selected in the box, hence the index of -1.
    EXPECT_EQ(box->property("currentIndex").toInt(), -1);
    EXPECT_TRUE(Flag(QStringLiteral("host.abonent.modified")));
    EXPECT_TRUE(client.Requests().empty());
}
} // namespace

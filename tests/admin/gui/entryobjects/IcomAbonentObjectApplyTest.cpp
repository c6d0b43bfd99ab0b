// What the connection member object sends through QML: the buffered edits
// as one connections change that names the connection and every member and
// carries only the edited member's differing values, the one-value
// invokables, the free-slot type, and the objects it navigates to.

#include "IcomAbonentObjectFixture.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/DeviceObject.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <limits>

namespace
{
using namespace icomabtest;
using UiEnums::IntercomConnectionState;

// The tests reach the two members by position: index 0 is a1 and index 1 is b1. GoogleTest builds
// a new fixture for each test, so entries, device numbering and recorded requests start afresh.
class IcomAbonentObjectApplyTest : public IcomAbonentObjectFixture
{
protected:
    // A partner connection of a panel abonent on slot 4 and a gateway
    // abonent on a Temporary free slot.
    void SetUp() override
    {
        MakeConnection();
        IcomAbonentEntry& panel = AddMember(AddAbonent(DeviceType::VX612, QStringLiteral("a1")));
        // The slot number binds this member, so setApplyFreeChannelSlotType answers -1 for it; the
        // gateway gets no slot number and accepts the call.
        panel.data.slotNumbers = {4};
        panel.channelLink->data.operationMode = IntercomOperationMode::ListenDialog;
        panel.channelLink->data.connectState = IntercomConnectionState::Listen;
        panel.channelLink->data.inGain = 1.5f;
        // Index 0 is the left menu, index 1 the right. A request carries both, so an edit of the
        // right menu alone still sends HangUp in the first inner list.
        panel.channelLink->data.specialAbilities[0] = {UiEnums::EConnectionSpecialAbility::HangUp};
        IcomAbonentEntry& gateway = AddMember(AddAbonent(DeviceType::VX604, QStringLiteral("b1")));
        // Temporary is 1 in QML, so setApplyFreeChannelSlotType(1) on this member repeats the
        // current type, while freeChannelSlotType = 2 changes it to Invisible.
        gateway.data.freeChannelSlotType = UiEnums::EFreeChannelSlotType::Temporary;
    }

    IcomAbonentObject& Panel() { return ObjectOf(connection->members[0]); }
    IcomAbonentObject& Gateway() { return ObjectOf(connection->members[1]); }

    // The connections change with the panel member's element `panel` and the
    // gateway's `gateway` (each inside its braces, after the ids).
    static std::wstring Expected(const std::wstring& panel, const std::wstring& gateway = L"")
    {
        // With id a1 and extra "InGain":2.5 this gives
        // {"AbonentId":"a1","Type":"Abonent","InGain":2.5}. An empty extra adds no comma either,
        // so the text stays valid JSON.
        auto member = [](const wchar_t* id, const std::wstring& extra) {
            return std::wstring(LR"({"AbonentId":")") + id + LR"(","Type":"Abonent")" +
                   (extra.empty() ? L"" : L"," + extra) + L"}";
        };
        // An unedited member stays in the list with just its AbonentId and Type, a1 before b1.
        // Canonical brings the text into the form that the sent requests are compared in, as plain
        // strings.
        return Canonical(LR"([{"Id":"C1","ConnectionType":"PartnerConnection","CustomAttributeValues":{},"Abonents":[)" +
                         member(L"a1", panel) + L"," + member(L"b1", gateway) + L"]}]");
    }
};

TEST_F(IcomAbonentObjectApplyTest, ApplyingSendsOnlyTheEditedMembersDifferingValues)
{
    struct Case
    {
        const char* edits;
        std::wstring panel;
    };
    // QML writes enums as numbers and the request carries their names. For operationMode = 15 the
    // buffered Listen is not a state of ForcedSpeak, so the object moves it to Speak and the one
    // assignment yields two differing values.
    const Case cases[] = {
        {"inGain = 2.5", LR"("InGain":2.5)"},
        {"outGain = -6", LR"("OutGain":-6.0)"},
        // The mode, and the state it corrected.
        {"operationMode = 15", LR"("OperationMode":"ForcedSpeak","ConnectionState":"Speak")"},
        {"tapMode = 4; voxMode = 3", LR"("TapMode":"TapDevice","VoxMode":"ListenDialog")"},
        {"speakControlMode = 1; stateControlMode = 1", LR"("SpeakControlMode":"Click","StateControlMode":"Cycle")"},
        {"connectionState = 4", LR"("ConnectionState":"Dialog")"},
        {"role = 3", LR"("Role":"ReplicationMaster")"},
        {"slotName = 'Booth'", LR"("SlotName":"Booth")"},
        // Both menus go together, also when only one changed.
        {"rightMenuValues = [{value: 8, checkedAbility: true}]",
         LR"("SpecialAbilities":[["HangUp"],["SetSpeakControlMode"]])"},
        {"missedCallIndicationEnabled = false; partnerSignalDependentStateIndication = false",
         LR"("MissedCallIndicationEnabled":false,"PartnerSignalDependentStateIndication":false)"},
        {"incomingCallIndicationEnabled = false; activeConnectionIndicationEnabled = false",
         LR"("IncomingCallIndicationEnabled":false,"ActiveConnectionIndicationEnabled":false)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edits);
        IcomAbonentObject& object = Panel();
        Run(object, c.edits);
        const int id = Run(object, "applyChanges(false)").toInt();
        EXPECT_NE(id, -1);
        const auto sent = SentConnections();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], Expected(c.panel));
        // The entry changes only with the server's notification.
        EXPECT_TRUE(object.modified());
        // A successful apply leaves the edits in the buffer. Without the reset the second case
        // would send InGain 2.5 again beside OutGain -6.
        Run(object, "resetChanges()");
        // The client collects requests until it is cleared; the next case expects to find exactly
        // one.
        editor.client.Clear();
    }
}

TEST_F(IcomAbonentObjectApplyTest, TheSlotGoesOutOnlyWhenTheMembersSlotBlockChanged)
{
    IcomAbonentObject& gateway = Gateway();
    Run(gateway, "inGain = 3");
    EXPECT_NE(Run(gateway, "applyChanges(false)").toInt(), -1);
    Run(gateway, "freeChannelSlotType = 2");
    // The first apply did not touch the entry, where the gain still differs from 3. The second
    // request therefore repeats InGain and adds the slot block, whose Slots list is empty because
    // the gateway holds no slot.
    EXPECT_NE(Run(gateway, "applyChanges(false)").toInt(), -1);
    const auto sent = SentConnections();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Expected(L"", LR"("InGain":3.0)"));
    EXPECT_EQ(sent[1], Expected(L"", LR"("InGain":3.0,"Slot":{"SlotType":"Invisible","Slots":[]})"));
}

TEST_F(IcomAbonentObjectApplyTest, NothingIsSentWithoutEditsWithoutChannelOrWithoutObject)
{
    IcomAbonentObject& panel = Panel();
    EXPECT_EQ(Run(panel, "applyChanges(true)").toInt(), -1);
    // An edit taken back is no edit.
    Run(panel, "inGain = 9; inGain = 1.5");
    EXPECT_EQ(Run(panel, "applyChanges(true)").toInt(), -1);
    EXPECT_EQ(panel.pendingRequestId(), -1);

    // The new member is appended at index 2, so members[1] below is still b1. Its object must not
    // have been created in this test: a call of Gateway() up here would give it one and spoil the
    // check of the refusal.
    IcomAbonentObject& lone = ObjectOf(AddMemberWithoutChannel(QStringLiteral("c1")));
    Run(lone, "role = 2");
    EXPECT_EQ(Run(lone, "applyChanges(false)").toInt(), -1);
    // The editor refuses a member that has no object.
    EXPECT_EQ(editor.ApplyIcomAbonent(connection->members[1]), -1);
    // Covers all the attempts above at once: an answer of -1 alone would not show that nothing
    // went out.
    EXPECT_TRUE(SentConnections().empty());
}

TEST_F(IcomAbonentObjectApplyTest, ANanGainIsAChange)
{
    IcomAbonentObject& panel = Panel();
    // Set through the C++ setter, and the record is filled directly below, so the NaN is checked
    // as a float and does not pass through JSON text.
    panel.setInGain(std::numeric_limits<float>::quiet_NaN());
    RestApi::OrvIntercomConnection::AbonentInfo member;
    EXPECT_TRUE(panel.fillChangeRequest(member));
    // The assertion ends the test when the gain is missing, because dereferencing an empty
    // optional is undefined behaviour.
    ASSERT_TRUE(member.inGain.has_value());
    // NaN compares unequal to itself, so an equality check against NaN would fail even with the
    // right value.
    EXPECT_TRUE(std::isnan(*member.inGain));
}

TEST_F(IcomAbonentObjectApplyTest, EachSetApplySendsOneValueAndNothingWhenItEqualsTheEntry)
{
    struct Case
    {
        const char* call;
        const char* sameAsEntry;
        std::wstring panel;
    };
    const Case cases[] = {
        {"setApplyConnectionState(4)", "setApplyConnectionState(2)", LR"("ConnectionState":"Dialog")"},
        {"setApplyOperationMode(10)", "setApplyOperationMode(4)", LR"("OperationMode":"OffDialog")"},
        {"setApplyRole(2)", "setApplyRole(0)", LR"("Role":"Program")"},
        {"setApplyTapMode(1)", "setApplyTapMode(0)", LR"("TapMode":"TapOut")"},
        {"setApplyVoxMode(5)", "setApplyVoxMode(0)", LR"("VoxMode":"TapDialog")"},
        {"setApplySpeakControlMode(2)", "setApplySpeakControlMode(3)", LR"("SpeakControlMode":"Hold")"},
        {"setApplyStateControlMode(1)", "setApplyStateControlMode(0)", LR"("StateControlMode":"Cycle")"},
        {"setApplyMissedCallIndicationEnabled(false)", "setApplyMissedCallIndicationEnabled(true)",
         LR"("MissedCallIndicationEnabled":false)"},
        {"setApplyIncomingCallIndicationEnabled(false)", "setApplyIncomingCallIndicationEnabled(true)",
         LR"("IncomingCallIndicationEnabled":false)"},
        {"setApplyActiveConnectionIndicationEnabled(false)", "setApplyActiveConnectionIndicationEnabled(true)",
         LR"("ActiveConnectionIndicationEnabled":false)"},
        {"setApplyPartnerSignalDependentStateIndication(false)",
         "setApplyPartnerSignalDependentStateIndication(true)", LR"("PartnerSignalDependentStateIndication":false)"},
    };
    // One object serves all rows. The entry keeps its values, as no server notification arrives,
    // so every sameAsEntry stays true to its name; setApplyConnectionState(2), for example,
    // repeats the Listen from SetUp.
    IcomAbonentObject& panel = Panel();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // The equal value goes first and the differing one second; the single request counted
        // afterwards then shows that the first call sent nothing.
        EXPECT_EQ(Run(panel, c.sameAsEntry).toInt(), -1);
        EXPECT_NE(Run(panel, c.call).toInt(), -1);
        const auto sent = SentConnections();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], Expected(c.panel));
        // The buffer is left alone.
        EXPECT_FALSE(panel.modified());
        editor.client.Clear();
    }

    // Without channel record only the role can go out.
    IcomAbonentObject& lone = ObjectOf(AddMemberWithoutChannel(QStringLiteral("c1")));
    EXPECT_EQ(Run(lone, "setApplyConnectionState(4)").toInt(), -1);
    EXPECT_EQ(Run(lone, "setApplyMissedCallIndicationEnabled(false)").toInt(), -1);
    // The role lives in the member's own data, not in the channel record, so it can be sent here.
    // The buffered applyChanges refuses the same member even with a role edit.
    EXPECT_NE(Run(lone, "setApplyRole(1)").toInt(), -1);
    EXPECT_EQ(SentConnections().size(), 1u);
}

TEST_F(IcomAbonentObjectApplyTest, TheFreeSlotTypeGoesOutOnlyForAMemberWithoutSlots)
{
    // The panel sits on slot 4 and is refused before anything is sent, which is why just two
    // requests are counted below.
    EXPECT_EQ(Run(Panel(), "setApplyFreeChannelSlotType(1)").toInt(), -1);
    // Sent also when it equals the current type.
    EXPECT_NE(Run(Gateway(), "setApplyFreeChannelSlotType(1)").toInt(), -1);
    EXPECT_NE(Run(Gateway(), "setApplyFreeChannelSlotType(0)").toInt(), -1);
    const auto sent = SentConnections();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Expected(L"", LR"("Slot":{"SlotType":"Temporary","Slots":[]})"));
    EXPECT_EQ(sent[1], Expected(L"", LR"("Slot":{"SlotType":"Permanent","Slots":[]})"));
}

TEST_F(IcomAbonentObjectApplyTest, AFailedApplyRollsTheEditsBackWhenAsked)
{
    IcomAbonentObject& panel = Panel();
    Run(panel, "inGain = 8");
    const int id = Run(panel, "applyChanges(true)").toInt();
    // Without this check an apply that sent nothing would pass the next comparison, since both ids
    // would be -1.
    ASSERT_NE(id, -1);
    EXPECT_EQ(panel.pendingRequestId(), id);
    // Plays the server's failure by hand. The id has to be that of the pending request, and the
    // true given to applyChanges is what asks for the rollback to the entry's 1.5.
    Q_EMIT editor.bridge.requestFailed(id, QStringLiteral("title"), QStringLiteral("detail"));
    EXPECT_FALSE(panel.modified());
    EXPECT_EQ(Text(panel, "inGain"), QStringLiteral("1.5"));
}

TEST_F(IcomAbonentObjectApplyTest, NavigatesToItsConnectionAbonentDeviceAndPartner)
{
    IcomAbonentObject& panel = Panel();
    EXPECT_EQ(Text(panel, "getIcomConnectionObject().id"), QStringLiteral("C1"));
    EXPECT_TRUE(Run(panel, "getIcomConnectionObject() === getParentConnectionObject()").toBool());
    EXPECT_TRUE(Run(panel, "getIcomConnectionObject() === getPartnerIcomAbonentObject().getIcomConnectionObject()")
                    .toBool());
    EXPECT_EQ(Text(panel, "getSelfAbonentObject().abonentId"), QStringLiteral("a1"));
    // The fixture numbers devices in the order they are added, so the panel's is D1 and the
    // gateway's D2.
    EXPECT_EQ(Text(panel, "getSelfDeviceObject().id"), QStringLiteral("D1"));
    EXPECT_EQ(Text(panel, "getPartnerIcomAbonentObject().abonentId"), QStringLiteral("b1"));
    EXPECT_EQ(Run(panel, "getPartnerIcomAbonentObject() === getPartnerIcomAbonentObject()").toBool(), true);
    // The chain hops from b1 to a1, to b1 and back to a1, so three hops must end at the same
    // object as one. The operator === compares identity, not content.
    EXPECT_EQ(Run(Gateway(), "getPartnerIcomAbonentObject() === getPartnerIcomAbonentObject().getPartnerIcomAbonentObject().getPartnerIcomAbonentObject()").toBool(), true);

    // The slot of the first place; none before the member has one.
    EXPECT_TRUE(Run(Gateway(), "getSelfSlotObject() === null").toBool());
    IcomAbonentEntry& gateway = connection->members[1];
    SlotEntry& freeSlot = entrytest::AddFreeSlot(*gateway.GetAbonentEntry());
    entrytest::Place(freeSlot.ioNode, gateway);
    // The pointer reaches QML as a number; casting it back lets the test compare the address with
    // the very slot that was placed.
    EXPECT_EQ(reinterpret_cast<SlotEntry*>(Run(Gateway(), "getSelfSlotObject().entryPtr").toULongLong()), &freeSlot);
    EXPECT_TRUE(Run(Gateway(), "getSelfSlotObject() === getSelfSlotObject()").toBool());

    IcomAbonentObject& lone = ObjectOf(AddMemberWithoutChannel(QStringLiteral("c1")));
    EXPECT_TRUE(Run(lone, "getSelfAbonentObject() === null && getSelfDeviceObject() === null").toBool());
    EXPECT_TRUE(Run(lone, "getSelfSlotObject() === null").toBool());

    // A group connection has no partners.
    connection->data.connectionType = UiEnums::IntercomConnectionType::GroupConnection;
    // The panel had b1 as its partner above. Changing the type in the entry is enough to lose it,
    // with no refresh of the object in between.
    EXPECT_TRUE(Run(panel, "getPartnerIcomAbonentObject() === null").toBool());
}
} // namespace

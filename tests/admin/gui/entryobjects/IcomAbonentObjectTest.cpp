// The connection member object through QML: what it reads from its entry,
// the buffered edits with `modified` and reset, the operation mode that
// corrects the connection state, the free-slot type and the menus, the
// derived lists and flags over device types, directions and partner kinds,
// the entry refreshes, and an entry that goes away.

#include "IcomAbonentObjectFixture.h"

#include "qtsupport/EnumConvert.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include <optional>

namespace
{
using namespace icomabtest;
using UiEnums::DectAbonentType;
using UiEnums::IntercomConnectionState;

// Spells a bool as JavaScript does when it joins it to a string, so the result can be compared
// with an expression such as a + '|' + b.
QString Flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Each test builds its own connection and changes the entries before ObjectOf creates the object.
// A later change of an entry reaches the object through its refresh methods, so the order matters
// in most tests here.
class IcomAbonentObjectTest : public IcomAbonentObjectFixture
{
protected:
    // A partner connection of two VX-612 abonents; the first member's
    // channel holds `mode` and a state it allows.
    IcomAbonentEntry& PanelPair(IntercomOperationMode mode = IntercomOperationMode::ListenDialog)
    {
        IcomAbonentEntry& member = AddMember(AddAbonent(DeviceType::VX612, QStringLiteral("a1")));
        // The partner b1 gets no slot number and keeps its channel defaults. It doubles as the
        // member without slots in the free-slot test.
        AddMember(AddAbonent(DeviceType::VX612, QStringLiteral("b1")));
        member.channelLink->data.operationMode = mode;
        member.channelLink->data.connectState = IntercomConnectionState::Listen;
        // Gain, slot name, slot and role are given values that the tests can tell from the
        // defaults: a reset has to bring back 1.5 and Desk, not 0 and an empty name. The value 1.5
        // is exact in a float, so it also reads back as the text 1.5.
        member.channelLink->data.inGain = 1.5f;
        member.channelLink->data.slotName = QStringLiteral("Desk");
        member.data.slotNumbers = {4};
        member.data.role = UiEnums::IntercomRole::Master;
        return member;
    }
};

TEST_F(IcomAbonentObjectTest, ReadsTheEntryAndTurnsToDefaultsWhenTheConnectionGoes)
{
    IcomAbonentEntry& member = PanelPair();
    connection->data.subtype = UiEnums::IntercomConnectionSubtype::Selector;
    IcomAbonentObject& object = ObjectOf(member);

    // Several properties are joined with '|' into one text, so a row compares them together.
    // 4|2|1, for example, is ListenDialog, Listen and Master from PanelPair.
    const entryobjecttest::Read reads[] = {
        {"id + '|' + abonentId + '|' + connectionId + '|' + getTitle()", QStringLiteral("a1|a1|C1|A1")},
        {"type", static_cast<int>(EntryType::IcomAbonent)},
        {"parentIcomConnectionEntryPtr != 0", true},
        {"abonentType + '|' + connectionType + '|' + connectionSubtype", QStringLiteral("0|0|3")},
        {"deviceType", static_cast<int>(DeviceType::VX612)},
        {"operationMode + '|' + connectionState + '|' + role", QStringLiteral("4|2|1")},
        {"inGain + '|' + outGain + '|' + slotName", QStringLiteral("1.5|0|Desk")},
        {"freeChannelSlotType", 0},
        {"modified", false},
    };
    entryobjecttest::ExpectReads(*engine, &object, reads);
    EXPECT_EQ(reinterpret_cast<IcomConnectionEntry*>(Run(object, "parentIcomConnectionEntryPtr").toULongLong()),
              connection.get());

    QSignalSpy validChanged(&object, &OrvBaseObject::validChanged);
    // Leaves an edit pending when the connection goes, so that the modified value of false read
    // afterwards is a real change and not the initial state.
    Run(object, "inGain = 4");
    // Destroys the connection with its members, so the reference member must not be used from here
    // on. The object itself lives on, as the QML engine owns it.
    connection.reset();
    // Runs events that are still posted, so a notification delivered through the event loop is
    // counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(validChanged.count(), 1);
    // Strings read as empty once the entry is gone, which leaves bare separators: false, false and
    // three empty texts give false|false|||. Pointers and enum numbers read as 0, navigation gives
    // null and the apply calls answer -1.
    const entryobjecttest::Read gone[] = {
        {"valid + '|' + modified + '|' + id + '|' + getTitle() + '|' + connectionId", QStringLiteral("false|false|||")},
        {"parentIcomConnectionEntryPtr + '|' + deviceType + '|' + connectionSubtype", QStringLiteral("0|0|0")},
        {"canChangeSpeakControlMode + '|' + canChangeStateControlMode + '|' + canBeDisconnected()",
         QStringLiteral("false|false|false")},
        {"applyChanges(false) + '|' + setApplyRole(2) + '|' + setApplyFreeChannelSlotType(1)",
         QStringLiteral("-1|-1|-1")},
        {"getSelfAbonentObject() === null && getSelfDeviceObject() === null && getPartnerIcomAbonentObject() === null",
         true},
        {"getIcomConnectionObject() === null && getParentConnectionObject() === null", true},
        {"getSelfSlotObject() === null", true},
    };
    entryobjecttest::ExpectReads(*engine, &object, gone);
    // Buffered setters still only touch the buffer.
    Run(object, "operationMode = 9");
    // The mode is accepted although no entry stands behind it, and the state reads 2, the number
    // of the Listen that PanelPair had stored.
    EXPECT_EQ(Text(object, "operationMode + '|' + connectionState"), QStringLiteral("9|2"));
    // Looks at requests of all kinds, so neither the apply calls nor the setters after the loss of
    // the entry may have sent something.
    EXPECT_TRUE(editor.client.Requests().empty());
}

TEST_F(IcomAbonentObjectTest, EachBufferedEditMakesTheObjectModifiedAndResetRestoresIt)
{
    struct Case
    {
        const char* edit;
        const char* read;
        const char* readBack;
    };
    // Each edit differs from what the entry holds, and readBack is the entry's value as text. The
    // menu row reads five flags, one for each ability offered to this panel; none is checked in
    // the entry, while the edit checks the ability with value 4.
    const Case cases[] = {
        {"connectionState = 4", "connectionState", "2"},
        {"inGain = -3", "inGain", "1.5"},
        {"outGain = 2", "outGain", "0"},
        {"operationMode = 7", "operationMode", "4"},
        {"role = 3", "role", "1"},
        {"tapMode = 4", "tapMode", "0"},
        {"voxMode = 3", "voxMode", "0"},
        {"speakControlMode = 2", "speakControlMode", "3"},
        {"stateControlMode = 1", "stateControlMode", "0"},
        {"missedCallIndicationEnabled = false", "missedCallIndicationEnabled", "true"},
        {"incomingCallIndicationEnabled = false", "incomingCallIndicationEnabled", "true"},
        {"activeConnectionIndicationEnabled = false", "activeConnectionIndicationEnabled", "true"},
        {"partnerSignalDependentStateIndication = false", "partnerSignalDependentStateIndication", "true"},
        {"slotName = 'Booth'", "slotName", "Desk"},
        {"leftMenuValues = [{value: 4, checkedAbility: true}]", "JSON.stringify(leftMenuValues.map(v => v.checkedAbility))",
         "[false,false,false,false,false]"},
    };
    // One object runs through all rows, so every row relies on the reset of the row before:
    // modifiedChanged can fire just once if the object starts unmodified.
    IcomAbonentObject& object = ObjectOf(PanelPair());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edit);
        // Made anew in every pass, so its count starts at zero and leaves out the signal of the
        // previous reset.
        QSignalSpy modifiedChanged(&object, &OrvEditableObject::modifiedChanged);
        Run(object, c.edit);
        EXPECT_TRUE(object.modified());
        // Taken before the reset, which turns the flag back. One signal is expected per edit, also
        // for operationMode, whose setter can move the connection state as well.
        EXPECT_EQ(modifiedChanged.count(), 1);
        Run(object, "resetChanges()");
        EXPECT_FALSE(object.modified());
        EXPECT_EQ(Text(object, c.read), QString::fromUtf8(c.readBack));
    }
    // Setting the entry's value back clears the flag without a reset.
    Run(object, "inGain = 7");
    // The flag comes from comparing the buffer with the entry: 7 differs from 1.5, and writing 1.5
    // again makes them equal.
    Run(object, "inGain = 1.5");
    EXPECT_FALSE(object.modified());
    // An equal value emits nothing.
    QSignalSpy inGainChanged(&object, &IcomAbonentObject::inGainChanged);
    // The buffer already holds 1.5 when the spy is created, so this write changes nothing.
    Run(object, "inGain = 1.5");
    EXPECT_EQ(inGainChanged.count(), 0);
}

TEST_F(IcomAbonentObjectTest, AnOperationModeThatRefusesTheStateFallsBackToItsDefaultState)
{
    struct Case
    {
        IntercomOperationMode mode;
        IntercomConnectionState before;
        IntercomConnectionState after;
        const char* allowedStates;
    };
    // allowedStates lists state numbers: 1 Off, 2 Listen, 3 Speak, 4 Dialog. A state found in the
    // list stays and another one gives way to the first entry. Dialog under OffListen is 4, which
    // is not in [1,2], so it becomes 1, Off.
    const Case cases[] = {
        // Off is not a state of ListenDialog: its first state, Listen.
        {IntercomOperationMode::ListenDialog, IntercomConnectionState::Off, IntercomConnectionState::Listen, "[2,4]"},
        {IntercomOperationMode::ForcedSpeak, IntercomConnectionState::Listen, IntercomConnectionState::Speak, "[3]"},
        {IntercomOperationMode::OffListen, IntercomConnectionState::Dialog, IntercomConnectionState::Off, "[1,2]"},
        // The tap-dialog mode keeps Listen beside its own states.
        {IntercomOperationMode::OffTapDialog, IntercomConnectionState::Listen, IntercomConnectionState::Listen,
         "[1,2,4,5]"},
        // Vox names no state of its own: the interface has no value for it.
        {IntercomOperationMode::Vox, IntercomConnectionState::Listen, IntercomConnectionState::Undefined, "[]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Replaces the connection of the previous case and destroys its members. Without it
        // PanelPair would append two more members to the old connection.
        MakeConnection();
        // The mode Any differs from the mode of every case, so the setter below has a real change
        // to make each time.
        IcomAbonentEntry& member = PanelPair(IntercomOperationMode::Any);
        // Overrides the state set by PanelPair, and does so before the object is created and takes
        // its values from the entry.
        member.channelLink->data.connectState = c.before;
        IcomAbonentObject& object = ObjectOf(member);
        QSignalSpy stateChanged(&object, &IcomAbonentObject::connectionStateChanged);
        QSignalSpy speakChanged(&object, &IcomAbonentObject::canChangeSpeakControlModeChanged);
        QSignalSpy stateControlChanged(&object, &IcomAbonentObject::canChangeStateControlModeChanged);
        QSignalSpy allowedChanged(&object, &IcomAbonentObject::allowedConnectionStatesChanged);

        object.setOperationMode(c.mode);
        EXPECT_EQ(object.connectionState(), c.after);
        // Only the OffTapDialog case has equal states before and after, as 2 is in [1,2,4,5];
        // there the state must not signal.
        EXPECT_EQ(stateChanged.count(), c.before == c.after ? 0 : 1);
        // This signal follows the change of mode, not of the value. From the same starting mode
        // the flag becomes true for ListenDialog and false for Vox, so in one of them it cannot
        // have changed, yet both count one.
        EXPECT_EQ(speakChanged.count(), 1);
        EXPECT_EQ(stateControlChanged.count(), 1);
        EXPECT_EQ(allowedChanged.count(), 1);
        EXPECT_EQ(Text(object, "JSON.stringify(allowedConnectionStates)"), QString::fromUtf8(c.allowedStates));
        EXPECT_TRUE(object.modified());
    }
}

TEST_F(IcomAbonentObjectTest, TheFreeSlotTypeIsChosenOnlyWhileTheMemberHasNoSlots)
{
    // This member is on slot 4 from PanelPair, so the write below is dropped: no signal, the value
    // stays 0 and the object stays unmodified.
    IcomAbonentEntry& bound = PanelPair();
    IcomAbonentObject& onSlot = ObjectOf(bound);
    QSignalSpy boundChanged(&onSlot, &IcomAbonentObject::freeChannelSlotTypeChanged);
    Run(onSlot, "freeChannelSlotType = 1");
    EXPECT_EQ(boundChanged.count(), 0);
    EXPECT_EQ(Text(onSlot, "freeChannelSlotType + '|' + modified"), QStringLiteral("0|false"));

    // The second member has no slot numbers, which is the condition for accepting the type.
    IcomAbonentObject& free = ObjectOf(connection->members[1]);
    QSignalSpy freeChanged(&free, &IcomAbonentObject::freeChannelSlotTypeChanged);
    Run(free, "freeChannelSlotType = 1");
    EXPECT_EQ(Text(free, "freeChannelSlotType + '|' + modified"), QStringLiteral("1|true"));
    // An accepted write signals even an unchanged value.
    Run(free, "freeChannelSlotType = 1");
    // One signal for the change from 0 to 1 and one for writing 1 again. This differs from inGain,
    // where an equal value emits nothing.
    EXPECT_EQ(freeChanged.count(), 2);
    // Goes back to the entry's type, which is 0 because the test never set another.
    Run(free, "resetChanges()");
    EXPECT_EQ(Text(free, "freeChannelSlotType + '|' + modified"), QStringLiteral("0|false"));
}

TEST_F(IcomAbonentObjectTest, AMenuEditCountsWhenTheCheckedSetChangesEvenBackToTheEntrysSet)
{
    IcomAbonentEntry& member = PanelPair();
    // HangUp has the value 4 in the menus, so the left menu starts with just that ability checked.
    member.channelLink->data.specialAbilities[0] = {UiEnums::EConnectionSpecialAbility::HangUp};
    IcomAbonentObject& object = ObjectOf(member);
    QSignalSpy leftChanged(&object, &IcomAbonentObject::leftMenuValuesChanged);

    // The checked set equals the buffer's; garbage entries are skipped.
    Run(object, "leftMenuValues = [{value: 4, checkedAbility: true}, {value: 1, checkedAbility: false},"
                " {value: 2.5, checkedAbility: true}, {value: 99, checkedAbility: true}, 'text', {checkedAbility: true}]");
    // After filtering, the written list leaves {4}: value 1 is unchecked, 2.5 is not whole, 99 is
    // no ability, the text is no object and the last element has no value. That is the buffered
    // set, so nothing changes.
    EXPECT_EQ(leftChanged.count(), 0);
    EXPECT_FALSE(object.modified());

    // The checked set becomes empty. The list need not name the other abilities, as the setter
    // compares the sets of checked values.
    Run(object, "leftMenuValues = [{value: 4, checkedAbility: false}]");
    EXPECT_EQ(leftChanged.count(), 1);
    EXPECT_TRUE(object.modified());
    Run(object, "leftMenuValues = [{value: 4, checkedAbility: true}]");
    EXPECT_EQ(leftChanged.count(), 2);
    // The set goes {4}, {}, {4}, and both steps signal. The flag is not cleared by the match with
    // the entry; that takes resetChanges.
    EXPECT_TRUE(object.modified()) << "restoring the entry's set is still an edit";

    // The slot name, too, counts as an edit without comparing.
    Run(object, "resetChanges()");
    Run(object, "slotName = 'Other'; slotName = 'Desk'");
    // Desk is the entry's own name, so the buffer matches the entry again and still counts as
    // edited, unlike a gain that is set back.
    EXPECT_TRUE(object.modified());
}

// Allowed operation modes over device types, the member's direction and the
// partner's kind.
TEST_F(IcomAbonentObjectTest, AllowedOperationModesFollowDeviceDirectionAndPartner)
{
    // The partner's direction counts from its own side: InputOnly is a partner that just speaks,
    // so the member under test is left with the listening modes, and OutputOnly leaves it with the
    // speaking ones.
    enum class Partner
    {
        None, // a group connection
        Both,
        InputOnly,
        OutputOnly,
        WithoutAbonent,
    };
    struct Case
    {
        DeviceType device;
        AudioIoMode abonentMode;
        IntercomIoMode memberIo;
        Partner partner;
        const char* modes;
    };
    const char* kAll = "[2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18]";
    // Shares just mode 12 with the listening list below. A member restricted to speaking whose
    // partner also only speaks has to satisfy both lists, which leaves [12].
    const char* kSpeaksOnly = "[2,9,12,15]";
    const char* kListensOnly = "[3,8,11,12,13,14]";
    // The restrictions come from three places: the abonent's audio mode, the member's direction in
    // the connection and the partner. One of them is enough to narrow the list, as the VX604 rows
    // show for MonoIn with Io and for MonoIo with an OutputOnly partner.
    const Case cases[] = {
        {DeviceType::VX612, AudioIoMode::Default, IntercomIoMode::Io, Partner::Both, kAll},
        {DeviceType::VX612, AudioIoMode::Default, IntercomIoMode::In, Partner::Both, kSpeaksOnly},
        {DeviceType::VX612, AudioIoMode::Default, IntercomIoMode::Out, Partner::Both, kListensOnly},
        {DeviceType::VX604, AudioIoMode::MonoIn, IntercomIoMode::Io, Partner::Both, kSpeaksOnly},
        {DeviceType::VX604, AudioIoMode::StereoOut, IntercomIoMode::Io, Partner::Both, kListensOnly},
        {DeviceType::VX604, AudioIoMode::MonoIo, IntercomIoMode::Io, Partner::OutputOnly, kSpeaksOnly},
        {DeviceType::Desktop, AudioIoMode::Default, IntercomIoMode::Io, Partner::InputOnly, kListensOnly},
        // Both sides only speak: only ForcedOff is left.
        {DeviceType::VX604, AudioIoMode::Default, IntercomIoMode::In, Partner::InputOnly, "[12]"},
        {DeviceType::VX604, AudioIoMode::Default, IntercomIoMode::Io, Partner::None, kAll},
        {DeviceType::VX604, AudioIoMode::MonoIn, IntercomIoMode::Io, Partner::None, kSpeaksOnly},
        // A SIP proxy abonent only takes OffDialog, whatever else holds.
        {DeviceType::SipProxy, AudioIoMode::Default, IntercomIoMode::Io, Partner::Both, "[10]"},
        {DeviceType::SipProxy, AudioIoMode::MonoIn, IntercomIoMode::In, Partner::InputOnly, "[10]"},
        // Nothing is known of a partner without abonent: the list stays.
        {DeviceType::VX612, AudioIoMode::Default, IntercomIoMode::Io, Partner::WithoutAbonent, "[]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "device " << static_cast<int>(c.device) << " mode "
                                          << static_cast<int>(c.abonentMode) << " io " << static_cast<int>(c.memberIo)
                                          << " partner " << static_cast<int>(c.partner));
        // Starts each case with an empty connection. The group type is what makes the case None: a
        // second member is still added, but it is no partner.
        MakeConnection(c.partner == Partner::None ? UiEnums::IntercomConnectionType::GroupConnection
                                                  : UiEnums::IntercomConnectionType::PartnerConnection);
        IcomAbonentEntry& member = AddMember(AddAbonent(c.device, QStringLiteral("a1"), c.abonentMode), c.memberIo);
        switch (c.partner)
        {
        case Partner::None:
            // An output-only abonent would narrow the modes to the speaking ones if it were a
            // partner. The expected full list shows that a group ignores the other members.
            AddMember(AddAbonent(DeviceType::VX604, QStringLiteral("g1"), AudioIoMode::MonoOut));
            break;
        case Partner::Both:
            AddMember(AddAbonent(DeviceType::VX604, QStringLiteral("b1")));
            break;
        case Partner::InputOnly:
            AddMember(AddAbonent(DeviceType::VX604, QStringLiteral("b1"), AudioIoMode::MonoIn));
            break;
        case Partner::OutputOnly:
            AddMember(AddAbonent(DeviceType::VX604, QStringLiteral("b1"), AudioIoMode::StereoOut));
            break;
        case Partner::WithoutAbonent:
            AddMemberWithoutChannel(QStringLiteral("gone"));
            break;
        }
        // Created after the second member, since the list depends on the partner that is present
        // at that time.
        IcomAbonentObject& object = ObjectOf(member);
        EXPECT_EQ(Text(object, "JSON.stringify(allowedOperationModes)"), QString::fromUtf8(c.modes));
    }
}

TEST_F(IcomAbonentObjectTest, AnInputMemberOnlyTakesTheVoxModeThatSpeaksFromOff)
{
    struct Case
    {
        IntercomIoMode memberIo;
        const char* voxModes;
    };
    // Of the six vox modes an input member keeps just 0; the other two directions keep them all.
    const Case cases[] = {
        {IntercomIoMode::In, "[0]"},
        {IntercomIoMode::Out, "[0,1,2,3,4,5]"},
        {IntercomIoMode::Io, "[0,1,2,3,4,5]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.memberIo));
        MakeConnection();
        // The connection holds this one member and no partner, so the differences between the rows
        // come from the member's direction alone.
        IcomAbonentObject& object = ObjectOf(AddMember(AddAbonent(DeviceType::VX612, QStringLiteral("a1")), c.memberIo));
        EXPECT_EQ(Text(object, "JSON.stringify(allowedVoxModes)"), QString::fromUtf8(c.voxModes));
    }
}

TEST_F(IcomAbonentObjectTest, SpeakAndStateControlDependOnTheDeviceAndTheMode)
{
    using M = IntercomOperationMode;
    struct Case
    {
        DeviceType device;
        // Without a value the abonent gets no DECT block at all, which is a case of its own: a
        // DECT device without the block has neither control.
        std::optional<DectAbonentType> dect; // the DECT block of the abonent
        M mode;
        bool speakControl;
        bool stateControl;
    };
    // Both the device and the mode must agree. VX612 has both controls in ListenDialog but loses
    // speak control in OffListen, and VX605 has neither even in ListenDialog. A DECT unit gains
    // state control alone, and loses it in ForcedOff.
    const Case cases[] = {
        {DeviceType::VX612, std::nullopt, M::ListenDialog, true, true},
        {DeviceType::VX603, std::nullopt, M::OffDialog, true, true},
        {DeviceType::VX632, std::nullopt, M::IndependentDialog, true, true},
        // Ends with a state without speech.
        {DeviceType::VX612, std::nullopt, M::OffListen, false, true},
        // Forced modes have one state only.
        {DeviceType::VX612, std::nullopt, M::ForcedListen, false, false},
        {DeviceType::VX612, std::nullopt, M::ForcedDialog, false, false},
        // Vox: no speak state of its own, no state control.
        {DeviceType::VX612, std::nullopt, M::Vox, false, false},
        // Panels without the two controls, and devices that are no panels.
        {DeviceType::VX605, std::nullopt, M::ListenDialog, false, false},
        {DeviceType::VX602, std::nullopt, M::ListenDialog, false, false},
        {DeviceType::VX604, std::nullopt, M::ListenDialog, false, false},
        {DeviceType::Desktop, std::nullopt, M::ListenDialog, false, false},
        // DECT: state control for units, read from the abonent's entry.
        {DeviceType::DECT, DectAbonentType::Unit, M::ListenDialog, false, true},
        {DeviceType::DECT, DectAbonentType::Unit, M::ForcedOff, false, false},
        {DeviceType::DECT, DectAbonentType::Router, M::ListenDialog, false, false},
        {DeviceType::DECT, std::nullopt, M::ListenDialog, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "device " << static_cast<int>(c.device) << " mode "
                                          << static_cast<int>(c.mode));
        MakeConnection();
        // A row with a DECT type ignores its device field here, because AddDectAbonent makes a
        // DECT device itself; such rows name DECT so that the trace text stays true.
        AbonentEntry& abonent = c.dect ? AddDectAbonent(QStringLiteral("a1"), *c.dect)
                                       : AddAbonent(c.device, QStringLiteral("a1"));
        IcomAbonentEntry& member = AddMember(abonent);
        // Has to be set before ObjectOf, so that the new object starts with the mode of the row.
        member.channelLink->data.operationMode = c.mode;
        IcomAbonentObject& object = ObjectOf(member);
        EXPECT_EQ(Text(object, "canChangeSpeakControlMode + '|' + canChangeStateControlMode"),
                  QStringLiteral("%1|%2").arg(Flag(c.speakControl), Flag(c.stateControl)));
        // The abonent's own object was never needed.
        EXPECT_EQ(abonent.object, nullptr);
    }

    // Without an abonent neither may change.
    MakeConnection();
    // The member has no channel record and no abonent entry to ask for a device, so both flags
    // must come out false without either.
    IcomAbonentObject& lone = ObjectOf(AddMemberWithoutChannel(QStringLiteral("gone")));
    EXPECT_EQ(Text(lone, "canChangeSpeakControlMode + '|' + canChangeStateControlMode"), QStringLiteral("false|false"));
}

TEST_F(IcomAbonentObjectTest, PanelMenusOfferTheAbilitiesTheDeviceAndConnectionAllow)
{
    using A = UiEnums::EConnectionSpecialAbility;
    using Air = UiEnums::TelephoneHybridAirSwitchMode;
    struct Case
    {
        DeviceType device;
        Air airSwitch;
        bool allowingOffPartner;
        const char* offered;
    };
    // The list grows by condition. With Auto the abilities 2 and 3 drop out of [1,2,3,4,8],
    // leaving [1,4,8]. A panel that allows an off partner adds 6, and VX640T adds 5 and 7 to that,
    // which completes 1 to 8.
    const Case cases[] = {
        {DeviceType::VX612, Air::Manual, false, "[1,2,3,4,8]"},
        {DeviceType::VX612, Air::Auto, false, "[1,4,8]"},
        {DeviceType::VX612, Air::Manual, true, "[1,2,3,4,6,8]"},
        {DeviceType::VX640T, Air::Manual, true, "[1,2,3,4,5,6,7,8]"},
        {DeviceType::VX640, Air::Auto, false, "[1,4,8]"},
        {DeviceType::VX602, Air::Manual, false, "[1,2,3,4,8]"},
        {DeviceType::VX603BP, Air::Auto, false, "[1,4,8]"},
        // No panel menus.
        {DeviceType::VX603, Air::Manual, false, "[]"},
        {DeviceType::VX605, Air::Manual, false, "[]"},
        {DeviceType::VX604, Air::Manual, false, "[]"},
        {DeviceType::Desktop, Air::Manual, false, "[]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "device " << static_cast<int>(c.device));
        MakeConnection();
        // The air switch mode belongs to the connection and the off-partner setting to the device;
        // the menus combine them, so both are in place before the object is made.
        connection->data.telHybridAirSwitchMode = c.airSwitch;
        DeviceSpecificData specific;
        // Only device types whose specific data is the Vx612Data alternative get a panel block.
        // The others keep the default, and their rows leave allowingOffPartner false.
        if (DeviceSpecificIndexFor(c.device) == kDeviceVx612)
        {
            Vx612Data panel;
            panel.allowingOffPartner = c.allowingOffPartner;
            specific = panel;
        }
        // Calls the entry helper directly because the fixture's own AddAbonent creates its device
        // without specific data.
        AbonentEntry& abonent = entrytest::AddAbonent(AddDevice(c.device, specific), QStringLiteral("a1"));
        IcomAbonentEntry& member = AddMember(abonent);
        // The sets differ between left and right, yet both menus must offer the same values: what
        // is offered depends on device and connection, and the sets decide which ones are checked.
        member.channelLink->data.specialAbilities = {IcomAbilitySet{A::HangUp}, IcomAbilitySet{A::OnAir, A::HangUp}};
        IcomAbonentObject& object = ObjectOf(member);
        EXPECT_EQ(Text(object, "JSON.stringify(leftMenuValues.map(v => v.value))"), QString::fromUtf8(c.offered));
        EXPECT_EQ(Text(object, "JSON.stringify(rightMenuValues.map(v => v.value))"), QString::fromUtf8(c.offered));
        // The left set holds HangUp alone, so the filter leaves the value 4. A device without
        // menus has an empty list, and joining that gives an empty text.
        EXPECT_EQ(Text(object, "leftMenuValues.filter(v => v.checkedAbility).map(v => v.value).join()"),
                  QString::fromUtf8(std::string(c.offered) == "[]" ? "" : "4"));
        // Element 0 exists only where something is offered. In those rows the first value is 1,
        // the ability whose text is compared here.
        if (std::string(c.offered) != "[]")
        {
            EXPECT_EQ(Text(object, "leftMenuValues[0].displayText"),
                      UiEnums::EnumConvert::ConnectionSpecialAbilityToStr(A::CallPreDefinedNumber));
        }
    }
}

TEST_F(IcomAbonentObjectTest, DisconnectingIsRefusedForRoutersServiceDevicesAndReferencedCopies)
{
    enum class Other
    {
        Panel,
        DectRouter,
        ServiceDevice,
    };
    struct Case
    {
        const char* name;
        // Without a value the member is a VX612 panel; with one it is a DECT abonent of that type.
        std::optional<DectAbonentType> self; // a DECT abonent of that type
        Other other;
        UiEnums::IntercomConnectionSubtype subtype;
        UiEnums::IntercomRole role;
        bool expected;
    };
    using S = UiEnums::IntercomConnectionSubtype;
    using R = UiEnums::IntercomRole;
    // A router on either side or a service device as the partner refuses. The subtype
    // MultiabonentReferenced refuses too, unless the member's role is ReplicationMaster; the plain
    // Multiabonent subtype does not restrict the member.
    const Case cases[] = {
        {"two panels", std::nullopt, Other::Panel, S::None, R::Default, true},
        {"a DECT unit", DectAbonentType::Unit, Other::Panel, S::None, R::Default, true},
        {"a DECT router", DectAbonentType::Router, Other::Panel, S::None, R::Default, false},
        {"the partner is a DECT router", std::nullopt, Other::DectRouter, S::None, R::Default, false},
        {"the partner is on a service device", std::nullopt, Other::ServiceDevice, S::None, R::Default, false},
        {"a referenced copy's member", std::nullopt, Other::Panel, S::MultiabonentReferenced, R::Default, false},
        {"a referenced copy's master", std::nullopt, Other::Panel, S::MultiabonentReferenced, R::ReplicationMaster,
         true},
        {"a multi-abonent member", std::nullopt, Other::Panel, S::Multiabonent, R::Default, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeConnection();
        connection->data.subtype = c.subtype;
        // AddDectAbonent writes the DECT type into the abonent's specific data, which is where a
        // router is told from a unit; the device type is DECT for both.
        AbonentEntry& self = c.self ? AddDectAbonent(QStringLiteral("a1"), *c.self)
                                    : AddAbonent(DeviceType::VX612, QStringLiteral("a1"));
        IcomAbonentEntry& member = AddMember(self);
        // Set in the entry before the object exists. Only the two referenced-copy rows differ by
        // it: the same connection gives false for Default and true for ReplicationMaster.
        member.data.role = c.role;
        switch (c.other)
        {
        case Other::Panel:
            AddMember(AddAbonent(DeviceType::VX612, QStringLiteral("b1")));
            break;
        case Other::DectRouter:
            AddMember(AddDectAbonent(QStringLiteral("b1"), DectAbonentType::Router));
            break;
        case Other::ServiceDevice:
            AddMember(AddAbonent(DeviceType::Merivo, QStringLiteral("b1")));
            break;
        }
        // The object is made after the other member has been added, so the answer can take the
        // partner into account.
        EXPECT_EQ(Run(ObjectOf(member), "canBeDisconnected()").toBool(), c.expected);
    }

    MakeConnection();
    // Subtype and role would allow it here, but without an abonent the answer is no.
    EXPECT_FALSE(Run(ObjectOf(AddMemberWithoutChannel(QStringLiteral("gone"))), "canBeDisconnected()").toBool());
}

TEST_F(IcomAbonentObjectTest, RefreshesCopyTheEntryAndSignalOnlyChanges)
{
    IcomAbonentEntry& member = PanelPair(IntercomOperationMode::ListenDialog);
    IcomAbonentObject& object = ObjectOf(member);
    QSignalSpy modeChanged(&object, &IcomAbonentObject::operationModeChanged);
    QSignalSpy stateChanged(&object, &IcomAbonentObject::connectionStateChanged);
    QSignalSpy statesChanged(&object, &IcomAbonentObject::allowedConnectionStatesChanged);
    QSignalSpy gainChanged(&object, &IcomAbonentObject::inGainChanged);

    // Writing to the entry alone does not reach the object; each refresh method below copies its
    // own part and compares it with the buffer.
    member.channelLink->data.operationMode = IntercomOperationMode::ForcedSpeak;
    object.refreshOperationMode();
    EXPECT_EQ(modeChanged.count(), 1);
    EXPECT_EQ(statesChanged.count(), 1);
    // The refresh never corrects the state: the server sends its own.
    EXPECT_EQ(stateChanged.count(), 0);
    // State 2 stays although the mode now allows just 3. The same change made through
    // setOperationMode would have moved it to 3.
    EXPECT_EQ(Text(object, "operationMode + '|' + connectionState + '|' + JSON.stringify(allowedConnectionStates)"),
              QStringLiteral("15|2|[3]"));

    // The entry still holds 1.5, as does the object, so this refresh is silent; the next one finds
    // 6 and signals once.
    object.refreshInGain();
    EXPECT_EQ(gainChanged.count(), 0);
    member.channelLink->data.inGain = 6.0f;
    object.refreshInGain();
    EXPECT_EQ(gainChanged.count(), 1);

    // The slot block follows the entry also when the member leaves its slot.
    member.data.slotNumbers.clear();
    // With the slots gone the type applies again. Invisible has the number 2 and the object held
    // 0, so the refresh signals one change.
    member.data.freeChannelSlotType = UiEnums::EFreeChannelSlotType::Invisible;
    QSignalSpy freeChanged(&object, &IcomAbonentObject::freeChannelSlotTypeChanged);
    object.refreshFreeChannelSlotType();
    EXPECT_EQ(freeChanged.count(), 1);
    member.data.role = UiEnums::IntercomRole::Program;
    object.refreshRole();
    // The buffer now equals the entry in everything refreshed so far, so the flag is recomputed to
    // false: changes that come in from the entry are not edits by the user.
    object.checkModified();
    EXPECT_EQ(Text(object, "freeChannelSlotType + '|' + role + '|' + modified"), QStringLiteral("2|2|false"));

    // The menus are rebuilt from the entry, always signalled.
    QSignalSpy rightChanged(&object, &IcomAbonentObject::rightMenuValuesChanged);
    // Index 1 is the right menu, and the ability set here has the value 8. After the refresh it is
    // the one checked value, as the menu held no other before.
    member.channelLink->data.specialAbilities[1] = {UiEnums::EConnectionSpecialAbility::SetSpeakControlMode};
    object.refreshMenuValues();
    EXPECT_EQ(rightChanged.count(), 1);
    EXPECT_EQ(Text(object, "rightMenuValues.filter(v => v.checkedAbility).map(v => v.value).join()"),
              QStringLiteral("8"));

    // A partner that turns output-only narrows the modes on the next
    // recompute.
    connection->members[1].GetAbonentEntry()->data.audioIoMode = AudioIoMode::MonoOut;
    // The partner's audio mode has changed in its entry, but the object hears of it only through
    // the recompute. The spy is therefore created in between and sees the one change from the full
    // list to [2,9,12,15].
    QSignalSpy modesChanged(&object, &IcomAbonentObject::allowedOperationModesChanged);
    object.refreshAllowedOperationAndVoxModes();
    EXPECT_EQ(modesChanged.count(), 1);
    EXPECT_EQ(Text(object, "JSON.stringify(allowedOperationModes)"), QStringLiteral("[2,9,12,15]"));
    // Nothing has changed since the last recompute, so the list comes out equal and the count
    // stays at one.
    object.refreshAllowedOperationModes();
    EXPECT_EQ(modesChanged.count(), 1);
}
} // namespace

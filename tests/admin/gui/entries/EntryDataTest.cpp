// The item-model answers of every entry kind: each role typed and as text,
// passed up to the owners as far as the levels allow, and with dead links.

#include "EntryHarness.h"

#include "entries/MatrixGroupEntry.h"
#include "entries/RoleNames.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/SlotRoles.h"
#include "intercom/DeviceCapabilities.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;
using OrvanelCommon::Ui::EnumConvert;
using UiEnums::DeviceConnectionState;
using UiEnums::IntercomConnectionState;
using UiEnums::IntercomConnectionType;

// One row: a role and what it gives typed and as text.
struct Row
{
    // Roles are kept as the enum here. CheckRows turns them into the unsigned number that GetData
    // takes.
    Role role;
    // What GetData must return with its last argument false, compared by type as well as by value.
    // 2u and 2 are therefore different expectations, and a role that answers int must be written
    // as int here.
    QVariant value;
    // What GetData must return with its last argument true. It need not be a string: a role
    // without a wording of its own keeps its typed value, and a flag that is blank when false
    // expects kNone.
    QVariant text;
};

// A row whose value is the same typed and as text.
Row Same(Role role, const QVariant& value) { return {role, value, value}; }

// fromValue keeps the enum's own meta type in the variant. Casting to int first would lose it, and
// ExpectSame would then report a type mismatch against an entry that answers with the enum.
template <class E> QVariant Enum(E value) { return QVariant::fromValue(value); }
// Wraps the text as a QString, the type the entries answer with. Text("") is a valid, empty string
// and differs from kNone, which is an invalid variant; several rows depend on that difference.
QVariant Text(const char* text) { return QString::fromUtf8(text); }
// The invalid variant, meaning that the entry gives no answer. It is not the same as false, 0 or
// an empty string.
const QVariant kNone;
const QVariant kYes = QStringLiteral("Yes");
const QVariant kNo = QStringLiteral("No");

// Makes a variant readable in a failure message, type name first, so that "int 2" and "uint 2" can
// be told apart.
std::string Describe(const QVariant& value)
{
    // An invalid variant has no type name, and building a std::string from a null pointer is
    // undefined, so this case has to leave before the line below.
    if (!value.isValid())
        return "<empty>";
    return std::string(value.metaType().name()) + " " + value.toString().toStdString();
}

// Compares the type first and the value second, both with EXPECT, so one wrong row does not hide
// the rows after it.
void ExpectSame(const QVariant& actual, const QVariant& expected)
{
    // QVariant's == converts between number types, so 1 and 1u would count as equal. Comparing the
    // type names catches that. Two invalid variants both have a null name, which EXPECT_STREQ
    // accepts as equal, while null against a real name fails.
    EXPECT_STREQ(actual.metaType().name(), expected.metaType().name())
        << Describe(actual) << " expected " << Describe(expected);
    EXPECT_TRUE(actual == expected) << Describe(actual) << " expected " << Describe(expected);
}

// Asks the entry for every row twice, typed and as text, with the same levelsUp. With the default
// 0 the entry may not ask its owner, so a value expected there has to come from the entry itself
// or from what it links to directly.
void CheckRows(const IntercomBaseEntry& entry, const std::vector<Row>& rows, unsigned int levelsUp = 0)
{
    // Rows are independent and may come in any order, since GetData is called on a const entry and
    // nothing is changed between them.
    for (const Row& row : rows)
    {
        // The trace lasts for one pass of the loop and is added to any failure inside it. Without
        // it a failure would point at ExpectSame and not say which role or level was asked.
        SCOPED_TRACE(RoleToName(static_cast<int>(row.role)).toStdString() + " levels up " + std::to_string(levelsUp));
        // GetData takes a plain number, not the enum.
        const auto role = static_cast<unsigned int>(row.role);
        {
            SCOPED_TRACE("typed");
            ExpectSame(entry.GetData(role, levelsUp, false), row.value);
        }
        {
            SCOPED_TRACE("as text");
            ExpectSame(entry.GetData(role, levelsUp, true), row.text);
        }
    }
}

// Every role gives an empty value, typed and as text.
void CheckEmpty(const IntercomBaseEntry& entry, const std::vector<Role>& roles, unsigned int levelsUp)
{
    // Built as ordinary rows so that emptiness is checked by type too: an empty string, false or 0
    // in place of an invalid variant fails.
    std::vector<Row> rows;
    for (Role role : roles)
        rows.push_back(Same(role, kNone));
    CheckRows(entry, rows, levelsUp);
}

// A configuration of every entry kind:
//   P1  VX-612 panel "Desk" with abonent PA "Mic" (muted input); PA is in
//       group "g" on its channel slot 0 and in partner "h" on slot 1; slot 2
//       has a selector layout showing member mA.
//   G   plain device "Gen" with abonents A "Alpha" and B (no title); A and B
//       talk in partner "p" on their free slots; A is in group "g" on a
//       second free slot and in matrix group "Grp".
//   DE  DECT device with abonents DA (connected unit) and DB.
class EntryDataTest : public ::testing::Test
{
protected:
    // Builds the whole configuration in dependency order: devices and abonents, then free slots,
    // then connections with their members, then the places that tie members to slot nodes. The raw
    // pointers taken on the way are used after further entries have been added beside them, so
    // adding an entry must not move the earlier ones.
    EntryDataTest()
    {
        // The VX612 type gives this device its single-abonent behaviour, and its abonent the
        // channel slots that are filled further down; at least three of them are needed.
        DeviceData panelData = MakeDevice("P1", UiEnums::DeviceType::VX612);
        panelData.title = "Desk";
        panelData.comment = "dev comment";
        panelData.enabled = true;
        panelData.controlled = true;
        panelData.errorMsg = "err";
        panelData.buildVersion = "1.2";
        panelData.hardwareFirmware = "hw3";
        panelData.frontPanelFirmware = "fp4";
        panelData.vuIcon = UiEnums::VuIconValue::MonoInSignal;
        panelData.testModeAboAggregated = UiEnums::ETestMode::Tone;
        panelData.pflTypeAboAggregated = UiEnums::PflType::Dialog;
        panelData.workError = true;
        panelData.workErrorDesc = "Not connected";
        panelData.vx6xxRemoteControlled = true;
        Vx612Data vx612;
        vx612.useHeadset = true;
        // Four different gains, so that an answer taken from the wrong pair or the wrong direction
        // shows. With the headset in use, its speaker at -20 lies below -18 and counts as off,
        // while its microphone at -3 does not.
        vx612.headsetSpeakerGain = -20.0f;
        vx612.headsetMicGain = -3.0f;
        vx612.deviceSpeakerGain = -1.0f;
        vx612.deviceMicGain = -12.0f;
        // The page is stored counting from 0; the text answer is one higher, so 0 is shown as 1.
        vx612.currentPage = 0;
        vx612.useScreensaver = true;
        vx612.forcedScreensaver = false;
        // The role for this value answers whether a time is set, not the time itself: 5 comes out
        // as true and "Yes".
        vx612.hideMissedCallTime = 5;
        vx612.allowChangeIoDevice = false;
        panelData.specific = vx612;
        DeviceStateData panelState;
        panelState.connectionState = DeviceConnectionState::Connected;
        // connectionStateB1 is left at its default. The panel test reads these four as plain ints:
        // Connected is 2, Disconnected 1, and the untouched one 0.
        panelState.connectionStateA1 = DeviceConnectionState::Connected;
        panelState.connectionStateA2 = DeviceConnectionState::Disconnected;
        panelState.connectionStateB2 = DeviceConnectionState::Connected;
        panelState.ipAddr = "10.0.0.7";
        panelState.ipAddr2 = "10.1.0.7";
        panelState.serverRtpPort = 5004;
        panelState.macAddr = "aa:01";
        panelState.macAddr2 = "aa:02";
        panelState.clientRtpStreamState = UiEnums::RtpStreamState::Ok;
        panelState.serverRtpStreamState = UiEnums::RtpStreamState::Error;
        panel = std::make_unique<DeviceEntry>(std::move(panelData), panelState, 0);
        // An optional value: the panel test reads 4 back, and the plain device test resets it and
        // expects 0, not an empty answer.
        panel->diagTestState = 4;
        pa = &AddAbonent(*panel, "PA");
        pa->data.title = "Mic";
        pa->data.comment = "own";
        // The panel's one abonent mutes its input, which is the 2 in the volume-off icon. The
        // device shows this 2 alone; the abonent adds the headset speaker's 1 and shows 3.
        pa->data.muteIn = true;

        DeviceData genData = MakeDevice("G", UiEnums::DeviceType::None);
        genData.title = "Gen";
        genData.comment = "dev G";
        genData.enabled = true;
        DeviceStateData genState;
        genState.connectionState = DeviceConnectionState::Connected;
        gen = std::make_unique<DeviceEntry>(std::move(genData), genState, 1);
        a = &AddAbonent(*gen, "A");
        a->data.title = "Alpha";
        a->data.comment = "a comment";
        a->data.enabled = true;
        a->data.available = true;
        // A mutes its output (1) and B, below, its input (2), so the device that holds both shows
        // 3.
        a->data.muteOut = true;
        a->data.vuIcon = UiEnums::VuIconValue::DialogueInSignal;
        a->data.testMode = UiEnums::ETestMode::Loop;
        a->data.pflType = UiEnums::PflType::Listen;
        a->data.specificIcon = UiEnums::SpecificIcon::SipOnline;
        a->data.noiseGateEnabled = true;
        a->data.noiseGateThresholdDb = -50.5f;
        a->data.inGain = 1.5f;
        a->data.outGain = -2.5f;
        a->data.controlled = true;
        a->data.workError = true;
        a->data.workErrorDesc = "Invalid id";
        a->usedInAutomation = true;
        // B gets no title, and its enabled and available flags stay at their defaults. Rows about
        // B therefore show the fallback from title to id, and "No" for both flags.
        b = &AddAbonent(*gen, "B");
        b->data.comment = "b comment";
        b->data.muteIn = true;
        group = std::make_unique<MatrixGroupEntry>(MatrixGroupData{}, 0);
        group->data.name = "Grp";
        // Only A joins the matrix group. A then answers "Grp" for the group name and B answers a
        // valid empty string.
        group->AddMember(*a);

        DeviceStateData dectState;
        dectState.connectionState = DeviceConnectionState::Disconnected;
        dect = std::make_unique<DeviceEntry>(MakeDevice("DE", UiEnums::DeviceType::DECT), dectState, 2);
        da = &AddAbonent(*dect, "DA");
        // One record serves both DECT abonents, as assigning it copies it. DB is left with the id
        // "unit-9" but disconnected, which shows that the connected id is given out by state and
        // not by whether an id is stored.
        AbonentDectSpecificData unit;
        unit.connectionState = DeviceConnectionState::Connected;
        unit.connectedDeviceId = "unit-9";
        unit.dectUnitType = UiEnums::DectCtrlType::DECT_606M;
        da->data.specific = unit;
        db = &AddAbonent(*dect, "DB");
        unit.connectionState = DeviceConnectionState::Disconnected;
        db->data.specific = unit;

        // The free slots have to exist before the members are placed, because Place works on their
        // nodes. A gets two, one for partner "p" and one for group "g".
        fA = &AddFreeSlot(*a);
        fA2 = &AddFreeSlot(*a);
        fB = &AddFreeSlot(*b);

        p = std::make_unique<IcomConnectionEntry>(MakeConnection("p", IntercomConnectionType::PartnerConnection));
        p->data.name = "Talk";
        p->data.description = "desc p";
        p->data.isDynamic = true;
        p->data.blocked = true;
        mA = &AddMember(*p, *a);
        mA->data.role = UiEnums::IntercomRole::Master;
        // Given out of order; the answers expect them sorted and joined as "sm1; sm2".
        mA->automationNames = {"sm2", "sm1"};
        // A reference into the member's own channel record, so the lines below write straight to
        // what the member, its node and its connection answer from.
        IcomChannelData& chA = mA->channelLink->data;
        chA.inGain = 3.0f;
        chA.outGain = -6.0f;
        chA.connectState = IntercomConnectionState::Listen;
        chA.operationMode = UiEnums::IntercomOperationMode::Undefined;
        chA.speakControlMode = UiEnums::IntercomSpeakControlMode::Click;
        chA.stateControlMode = UiEnums::IntercomStateControlMode::Cycle;
        chA.tapMode = UiEnums::IntercomTapMode::TapOut;
        chA.voxMode = UiEnums::IntercomVoxMode::ListenDialog;
        chA.slotName = "key 1";
        mB = &AddMember(*p, *b);
        // A slot number makes B a member on numbered slots, so its place answers no free-slot
        // type, while A's place, whose member has no numbers, answers Permanent.
        mB->data.slotNumbers = {3};
        mB->channelLink->data.connectState = IntercomConnectionState::Speak;
        // The places are kept because they stand for a member seen from its slot: placeA belongs
        // to A's slot and mA, yet is titled after the partner B.
        placeA = &Place(fA->ioNode, *mA);
        placeB = &Place(fB->ioNode, *mB);

        g = std::make_unique<IcomConnectionEntry>(MakeConnection("g", IntercomConnectionType::GroupConnection));
        gP = &AddMember(*g, *pa);
        // The panel's abonent has two members, this one in the group and hP in "h". Input gains
        // are -12 and 6, so the device answers -12; output gains are 2 and -8, so it answers -8.
        // Each direction is decided on its own, here by a different member.
        gP->channelLink->data.inGain = -12.0f;
        gP->channelLink->data.outGain = 2.0f;
        gP->channelLink->data.connectState = IntercomConnectionState::Tap;
        gA = &AddMember(*g, *a);
        // Off beside the panel member's Tap: the two have nothing in common, so the group's
        // combined state is Off. The gains stay at their defaults.
        gA->channelLink->data.connectState = IntercomConnectionState::Off;
        Place(pa->channelSlots[0].ioNode, *gP);
        Place(fA2->ioNode, *gA);

        h = std::make_unique<IcomConnectionEntry>(MakeConnection("h", IntercomConnectionType::PartnerConnection));
        hP = &AddMember(*h, *pa);
        hP->channelLink->data.inGain = 6.0f;
        hP->channelLink->data.outGain = -8.0f;
        Place(pa->channelSlots[1].ioNode, *hP);

        SlotEntry& layoutSlot = pa->channelSlots[2];
        // The two texts belong to the layout itself. The first, "txt", takes the place of the
        // member's title once the link leads nowhere.
        layoutSlot.selectorLayout = std::make_unique<SelectorLayoutEntry>(layoutSlot, "txt", "txt2");
        // Links the layout to A's member in "p", an abonent of another device. The reference does
        // not keep the member alive: when "p" is deleted the link stays non-null but leads to
        // nothing.
        layoutSlot.selectorLayout->link = mA->GetSelfRef();

        // Done last, when both partners are members and placed, since a free slot is named after
        // the other side: fA becomes "B" and is shown as "* B".
        for (SlotEntry* slot : {fA, fA2, fB})
            slot->UpdateName();
    }

    // These own the entries. Members are destroyed in reverse order of declaration, so the
    // connections go first, then the group, then the devices. Some tests reset one of them early
    // to leave dead links in the entries that remain.
    std::unique_ptr<DeviceEntry> panel, gen, dect;
    std::unique_ptr<MatrixGroupEntry> group;
    std::unique_ptr<IcomConnectionEntry> p, g, h;
    // Plain pointers into the trees owned above. They dangle as soon as their device or connection
    // is reset, so a test that does so must not use them afterwards.
    AbonentEntry *pa, *a, *b, *da, *db;
    SlotEntry *fA, *fA2, *fB;
    IcomAbonentEntry *mA, *mB, *gP, *gA, *hP;
    SlotInConnectionEntry *placeA, *placeB;
};

// A device with exactly one abonent shows itself and that abonent in one row: the title joins
// both, and the abonent's id and title are answered by the device.
TEST_F(EntryDataTest, PanelDevice)
{
    const auto type = UiEnums::DeviceType::VX612;
    // Computed through the shared function rather than written as a number, so the row checks that
    // the entry agrees with it. The table lookup turns the UI type into the numeric type the
    // function takes.
    const int keysPerPage = static_cast<int>(OrvanelCommon::GetDeviceKeysPerPage(
        static_cast<std::int32_t>(OrvanelCommon::Ui::DeviceTypeTable().Find(type))));
    // False has two texts: Enabled-like flags say "No", as the abonent and plain device tests
    // show, while option-like flags are blank. Others, such as WorkError and Controlled, stay bool
    // even as text. The volume-off icon is 2 here although the headset speaker is low, because the
    // device does not count its gains.
    CheckRows(*panel, {
        Same(Role::Id, Text("P1")),
        Same(Role::TreeId, Text("P1")),
        Same(Role::DeviceId, Text("P1")),
        Same(Role::ChannelInGain, -12.0f), // the largest magnitude, sign kept
        Same(Role::ChannelOutGain, -8.0f),
        Same(Role::VuIndicator, Enum(UiEnums::VuIconValue::MonoInSignal)),
        Same(Role::TestMode, 1u),
        Same(Role::PflType, 2u),
        Same(Role::SpecificIcon, 0u),
        Same(Role::VolumeOffStateIcon, 2u), // the abonents' own values only
        Same(Role::WorkError, true),
        Same(Role::WorkErrorDesc, Text("Not connected")),
        Same(Role::Comment, Text("dev comment")),
        Same(Role::Controlled, true),
        {Role::Enabled, true, kYes},
        {Role::DeviceEnabled, true, kYes},
        Same(Role::TreeTitleOrId, Text("Desk : Mic")),
        {Role::TreeType, Enum(type), EnumConvert::DeviceTypeToStr(type)},
        {Role::DeviceType, Enum(type), EnumConvert::DeviceTypeToStr(type)},
        Same(Role::Type, Enum(EntryType::Device)),
        Same(Role::DeviceAbonentsCount, 1u),
        Same(Role::DeviceTitle, Text("Desk")),
        Same(Role::DeviceError, Text("err")),
        Same(Role::DeviceSoftVersion, Text("1.2")),
        Same(Role::DeviceVersion, Text("hw3")),
        Same(Role::DeviceFPVersion, Text("fp4")),
        {Role::DeviceUseOwnRtpQueueParams, false, kNone}, // blank when false
        {Role::DeviceAlwaysOneAbonent, true, kYes},
        Same(Role::DeviceIsGateway, false), // never text
        Same(Role::DeviceIsVx6xx, true),
        Same(Role::DeviceIsVx612Like, true),
        Same(Role::DeviceSlotsPerPage, keysPerPage),
        {Role::DeviceConnectionState, Enum(DeviceConnectionState::Connected), Text("Connected")},
        Same(Role::DeviceConnectionStateA1, 2),
        Same(Role::DeviceConnectionStateA2, 1),
        Same(Role::DeviceConnectionStateB1, 0),
        Same(Role::DeviceConnectionStateB2, 2),
        Same(Role::DeviceLAN1, Text("10.0.0.7")),
        Same(Role::DeviceLAN2, Text("10.1.0.7")),
        Same(Role::DeviceServerRtpPort, 5004u),
        Same(Role::DeviceMacAddr, Text("aa:01")),
        Same(Role::DeviceMacAddr2, Text("aa:02")),
        Same(Role::DeviceClientRtpStreamState, 1),
        Same(Role::DeviceServerRtpStreamState, 2),
        Same(Role::DeviceHasRtpStreamInfo, 2),
        {Role::DeviceVx6xxCurrentPage, 0u, 1u}, // people count pages from 1
        {Role::DeviceVx6xxUseScreensaver, true, kYes},
        {Role::DeviceVx6xxForcedScreensaver, false, kNone},
        Same(Role::DeviceVx6xxRemoteControlled, true),
        {Role::DeviceVx612UseHeadset, true, kYes},
        {Role::DeviceVx612AllowChangeIoDevice, false, kNone},
        {Role::DeviceVx612HideMissedCallTime, true, kYes},
        Same(Role::DeviceVx612SpeakerVolume, -20.0f), // the headset's, in use
        Same(Role::DeviceVx612MicVolume, -3.0f),
        Same(Role::AbonentId, Text("PA")),
        Same(Role::AbonentTitleOrId, Text("Mic")),
        Same(Role::IcomSelfUsedInAutomation, false),
        Same(Role::DeviceDiagTestState, 4u),
    });
    // Icons and kinds travel as their registered meta types, by qualified name.
    EXPECT_STREQ(panel->GetData(static_cast<unsigned int>(Role::VuIndicator), 0, true).metaType().name(),
                 "OrvanelCommon::Ui::VuIconValue");
    // Asked as text, the entry kind still comes back as its enum, so a reader that tests the meta
    // type gets the same answer either way.
    EXPECT_STREQ(panel->GetData(static_cast<unsigned int>(Role::Type), 0, true).metaType().name(),
                 "OrvAdmin::Ui::EntryType");
    // Roles a device does not answer; a device has no owner to ask.
    CheckEmpty(*panel, {Role::First, Role::EntryPtr, Role::VuText, Role::AbonentEnabled, Role::SlotPrefix,
                        Role::IcomConnectionType, Role::LastPredefined, Role::FirstCustom},
               3);
    // The headset off: the panel's own gains.
    std::get<Vx612Data>(panel->data.specific).useHeadset = false;
    // The same two roles now give the other gain pair, though the flag was written straight into
    // the data with no notification. The answer is worked out when asked and not stored.
    CheckRows(*panel, {
        {Role::DeviceVx612UseHeadset, false, kNone},
        Same(Role::DeviceVx612SpeakerVolume, -1.0f),
        Same(Role::DeviceVx612MicVolume, -12.0f),
    });
}

// The counterpart of the panel: two abonents and no VX-612 block. Roles that need the block, or a
// single abonent, are empty here rather than false or 0.
TEST_F(EntryDataTest, PlainDevice)
{
    gen->diagTestState.reset();
    // A has two members, gains 3 and -6 in "p" and the default 0 in "g". The largest magnitude
    // wins in each direction, so a gain of 0 can never hide another one.
    CheckRows(*gen, {
        Same(Role::TreeTitleOrId, Text("Gen")),
        Same(Role::VolumeOffStateIcon, 3u), // 1 and 2
        Same(Role::DeviceAbonentsCount, 2u),
        Same(Role::DeviceIsVx6xx, false),
        Same(Role::DeviceIsVx612Like, false),
        {Role::DeviceAlwaysOneAbonent, false, kNo},
        Same(Role::DeviceHasRtpStreamInfo, 0),
        Same(Role::ChannelInGain, 3.0f), // A's member in "p"; the group member's 0 counts for nothing
        Same(Role::ChannelOutGain, -6.0f),
        Same(Role::DeviceVx6xxCurrentPage, kNone),
        Same(Role::DeviceVx6xxUseScreensaver, kNone),
        Same(Role::DeviceVx612UseHeadset, kNone),
        Same(Role::DeviceVx612SpeakerVolume, kNone),
        Same(Role::DeviceVx612HideMissedCallTime, kNone),
        Same(Role::AbonentId, kNone), // not a single-abonent device
        Same(Role::AbonentTitleOrId, kNone),
        Same(Role::DeviceDiagTestState, 0u),
    });
    // A title-less device goes by its id.
    gen->data.title.clear();
    // The id stands alone, with no abonent added, since this device has two of them.
    CheckRows(*gen, {Same(Role::TreeTitleOrId, Text("G"))});
}

TEST_F(EntryDataTest, Abonent)
{
    // The io mode chooses which levels the VU text shows. With MonoIn the text is "In: -12.5" and
    // has no output part.
    a->data.audioIoMode = UiEnums::AudioIoMode::MonoIn;
    a->data.inVu = -12.5f;
    // Everything is asked at level 0, so it comes from the abonent or its matrix group. The
    // abonent says that it is used in automation but gives no names; those belong to connection
    // members.
    CheckRows(*a, {
        Same(Role::Id, Text("A")),
        Same(Role::TreeId, Text("A")),
        Same(Role::AbonentId, Text("A")),
        Same(Role::VuIndicator, Enum(UiEnums::VuIconValue::DialogueInSignal)),
        Same(Role::VuText, Text("In: -12.5")),
        Same(Role::TestMode, 2u),
        Same(Role::PflType, 1u),
        Same(Role::SpecificIcon, 5u),
        Same(Role::SpecificIconDectConnectedDeviceId, kNone),
        Same(Role::VolumeOffStateIcon, 1u),
        Same(Role::WorkError, true),
        Same(Role::WorkErrorDesc, Text("Invalid id")),
        Same(Role::Comment, Text("a comment")), // the device is not single-abonent
        Same(Role::Controlled, true),
        {Role::Enabled, true, kYes},
        {Role::AbonentEnabled, true, kYes},
        {Role::NoiseGateEnabled, true, kYes},
        Same(Role::NoiseGateThresholdDb, -50.5f),
        Same(Role::TreeTitleOrId, Text("Alpha")),
        Same(Role::TreeType, kNone),
        Same(Role::Type, Enum(EntryType::Abonent)),
        Same(Role::AbonentInGain, 1.5f),
        Same(Role::AbonentOutGain, -2.5f),
        {Role::AbonentAvailable, true, kYes},
        Same(Role::AbonentTitle, Text("Alpha")),
        Same(Role::AbonentTitleOrId, Text("Alpha")),
        Same(Role::AbonentChannelScreensPerPage, 0u),
        {Role::AbonentGlobalAutoMuteEnabled, false, kNone},
        Same(Role::AbonentMatrixGroupName, Text("Grp")),
        {Role::AbonentHasChannelSlots, false, kNone},
        Same(Role::IcomSelfUsedInAutomation, true),
        Same(Role::IcomSelfUsedInAutomationSmNames, kNone),
    });
    // AbonentTitle returns the stored title even when it is empty, while the TitleOrId roles fall
    // back to the id "B". The missing matrix group is likewise a valid empty string, not an empty
    // variant.
    CheckRows(*b, {
        {Role::Enabled, false, kNo},
        {Role::AbonentAvailable, false, kNo},
        Same(Role::AbonentTitle, Text("")),
        Same(Role::AbonentTitleOrId, Text("B")),
        Same(Role::TreeTitleOrId, Text("B")),
        Same(Role::VolumeOffStateIcon, 2u),
        Same(Role::AbonentMatrixGroupName, Text("")),
        Same(Role::Comment, Text("b comment")),
    });
    // Completes the flag seen on A: false is blank as text, true is "Yes".
    b->data.globalAutoMuteEnabled = true;
    CheckRows(*b, {{Role::AbonentGlobalAutoMuteEnabled, true, kYes}});
    // A role of the device's row, one level up; none without levels.
    CheckRows(*b, {Same(Role::DeviceTitle, Text("Gen")), {Role::DeviceEnabled, true, kYes}}, 1);
    // The same roles with no level left: the abonent does not fetch them from its device.
    CheckRows(*b, {Same(Role::DeviceTitle, kNone), Same(Role::DeviceEnabled, kNone)}, 0);
}

// An abonent in the same row as its device takes the device's title and type and joins both
// comments, which the abonents of the plain device do not.
TEST_F(EntryDataTest, AbonentOfSingleAbonentPanel)
{
    const auto type = UiEnums::DeviceType::VX612;
    // The comment puts the device first and the abonent second with ". " between. The icon joins 1
    // for the headset speaker at -20 with 2 for the muted input, giving 3.
    CheckRows(*pa, {
        Same(Role::TreeTitleOrId, Text("Desk : Mic")),
        {Role::TreeType, Enum(type), EnumConvert::DeviceTypeToStr(type)},
        Same(Role::Comment, Text("dev comment. own")),
        // The headset speaker below -18 dB (1) with the muted input (2).
        Same(Role::VolumeOffStateIcon, 3u),
        {Role::AbonentHasChannelSlots, true, kYes},
        Same(Role::AbonentChannelScreensPerPage,
             static_cast<unsigned int>(pa->slotsPerPage)),
    });
    // With one part of the comment empty the separator goes too, whichever side is missing: first
    // the abonent's comment is cleared, then the device's.
    pa->data.comment.clear();
    CheckRows(*pa, {Same(Role::Comment, Text("dev comment"))});
    panel->data.comment.clear();
    pa->data.comment = "own";
    CheckRows(*pa, {Same(Role::Comment, Text("own"))});
}

TEST_F(EntryDataTest, DectAbonents)
{
    const auto unit = UiEnums::DectCtrlType::DECT_606M;
    // The type shown is that of the connected unit, not of the DECT device.
    CheckRows(*da, {
        Same(Role::SpecificIconDectConnectedDeviceId, Text("unit-9")),
        {Role::TreeType, Enum(unit), EnumConvert::DectCtrlTypeToStr(unit)},
    });
    // DB stores the same id as DA, but its unit is disconnected, so the id is held back. The unit
    // type does not depend on the connection and is still answered.
    CheckRows(*db, {
        Same(Role::SpecificIconDectConnectedDeviceId, kNone), // not connected
        {Role::TreeType, Enum(unit), EnumConvert::DectCtrlTypeToStr(unit)},
    });
    CheckRows(*dect, {Same(Role::DeviceHasRtpStreamInfo, 3)});
}

TEST_F(EntryDataTest, Slot)
{
    // Id and title are compared with the slot's own getters, which proves that the answers agree
    // with them but not what they say; the check below pins the actual text.
    CheckRows(*fA, {
        Same(Role::Id, fA->GetId()),
        Same(Role::TreeTitleOrId, QVariant(fA->prefix + " " + fA->GetName())),
        Same(Role::Type, Enum(EntryType::Slot)),
        Same(Role::SlotPrefix, Text("*")),
        Same(Role::SlotType, Enum(SlotType::Free)),
        Same(Role::IcomSelfUsedInAutomation, false),
    });
    // Prefix "*", a space, and the name set by UpdateName: the partner B has no title, so its id
    // is used.
    EXPECT_EQ(fA->GetData(static_cast<unsigned int>(Role::TreeTitleOrId), 0, false).toString(), "* B");
    const SlotEntry& channel = pa->channelSlots[0];
    CheckRows(channel, {Same(Role::SlotType, Enum(SlotType::Channel))});
    // Passed up as far as the levels allow.
    CheckRows(*fA, {{Role::Enabled, true, kYes}, Same(Role::AbonentTitle, Text("Alpha"))}, 1);
    // These four checks walk the chain. Level 0 stays in the slot, level 1 reaches the abonent
    // (Enabled, its title) and level 2 the device (its title). A role answered one step further
    // than allowed stays empty.
    CheckRows(*fA, {Same(Role::Enabled, kNone), Same(Role::DeviceTitle, kNone)}, 0);
    CheckRows(*fA, {Same(Role::DeviceTitle, kNone)}, 1);
    CheckRows(*fA, {Same(Role::DeviceTitle, Text("Gen"))}, 2);
}

// Some roles describe the abonent or device as a whole. A slot refuses them outright instead of
// passing them up, or every slot row would repeat its owner's icons, errors and comment.
TEST_F(EntryDataTest, SlotExclusionSet)
{
    // The expected set, written out. Together with the count below it fixes the set exactly: 21
    // different roles here are all excluded, and 21 is the total, so no other predefined role can
    // be.
    const std::vector<Role> excluded = {
        Role::VuIndicator, Role::VuText, Role::TestMode, Role::PflType, Role::SpecificIcon,
        Role::SpecificIconDectConnectedDeviceId, Role::VolumeOffStateIcon, Role::WorkError, Role::WorkErrorDesc,
        Role::Comment, Role::Controlled, Role::DeviceVx6xxRemoteControlled, Role::DeviceVx612UseHeadset,
        Role::DeviceVx612SpeakerVolume, Role::DeviceVx612MicVolume, Role::DeviceVx6xxCurrentPage,
        Role::DeviceConnectionStateA1, Role::DeviceConnectionStateA2, Role::DeviceConnectionStateB1,
        Role::DeviceConnectionStateB2, Role::DeviceServerRtpStreamState};
    int count = 0;
    // Walks the whole predefined range by number, so a newly excluded role changes the count even
    // when nobody adds it to the list above.
    for (int role = static_cast<int>(Role::First); role <= static_cast<int>(Role::LastPredefined); ++role)
        count += IsSlotExcludedRole(static_cast<unsigned int>(role)) ? 1 : 0;
    EXPECT_EQ(count, 21);
    // Nothing outside the predefined roles: the display, the custom attributes.
    for (const unsigned int other : {0u, 1u, 2u, 255u, 377u, 1376u, 1400u})
        EXPECT_FALSE(IsSlotExcludedRole(other)) << other;
    // Failures name the role, since the number alone says little.
    for (Role role : excluded)
        EXPECT_TRUE(IsSlotExcludedRole(static_cast<unsigned int>(role))) << RoleToName(static_cast<int>(role)).toStdString();
    // Never answered nor passed up, though the abonent and device answer them.
    CheckEmpty(*fA, excluded, 5);
    // Channel slots refuse the same roles as free ones. Five levels are more than the two up to
    // the device, so the empty answers come from the refusal and not from running out of levels.
    CheckEmpty(pa->channelSlots[0], excluded, 5);
    // Shows that the abonent does have a comment to give, so the empty answers above mean
    // something.
    EXPECT_TRUE(a->GetData(static_cast<unsigned int>(Role::Comment), 0, false).isValid());
    // Below the slot they pass through: a node asks its slot, which refuses.
    CheckEmpty(fA->ioNode, {Role::Comment, Role::WorkError}, 5);
}

// A node answers channel roles from the member placed on it; here fA's main node answers from mA.
TEST_F(EntryDataTest, SlotIoNode)
{
    using UiEnums::IntercomIoMode;
    const SlotIoNodeEntry& node = fA->ioNode;
    // The channel gain and the self gain are two roles for one value, 3 in and -6 out. Although mA
    // has automation names, the node says false and gives none: that answer belongs to the place
    // and the member.
    CheckRows(node, {
        Same(Role::Id, node.GetId()),
        Same(Role::ChannelInGain, 3.0f),
        Same(Role::IcomSelfInGain, 3.0f),
        Same(Role::ChannelOutGain, -6.0f),
        Same(Role::IcomSelfOutGain, -6.0f),
        Same(Role::TreeTitleOrId, Text("*")), // the main Io node: the prefix alone
        Same(Role::Type, Enum(EntryType::SlotIoNode)),
        Same(Role::SlotName, Text("key 1")),
        {Role::IcomSelfConnectState, Enum(IntercomConnectionState::Listen), Text("Listen")},
        {Role::IcomSelfOperationMode, Enum(UiEnums::IntercomOperationMode::Undefined),
         EnumConvert::IntercomOperationModeToStr(UiEnums::IntercomOperationMode::Undefined)},
        {Role::IcomSelfSpeakControlMode, Enum(UiEnums::IntercomSpeakControlMode::Click),
         EnumConvert::IntercomSpeakControlModeToStr(UiEnums::IntercomSpeakControlMode::Click)},
        {Role::IcomSelfStateControlMode, Enum(UiEnums::IntercomStateControlMode::Cycle),
         EnumConvert::IntercomStateControlModeToStr(UiEnums::IntercomStateControlMode::Cycle)},
        {Role::IcomSelfTapMode, Enum(UiEnums::IntercomTapMode::TapOut),
         EnumConvert::IntercomTapModeToStr(UiEnums::IntercomTapMode::TapOut)},
        {Role::IcomSelfVoxMode, Enum(UiEnums::IntercomVoxMode::ListenDialog),
         EnumConvert::IntercomVoxModeToStr(UiEnums::IntercomVoxMode::ListenDialog)},
        Same(Role::IcomSelfUsedInAutomation, false),
        Same(Role::IcomSelfUsedInAutomationSmNames, kNone),
    });
    // The automation names stay empty even with a level to spare, while the prefix is fetched from
    // the slot one step up.
    CheckRows(node, {Same(Role::IcomSelfUsedInAutomationSmNames, kNone), Same(Role::SlotPrefix, Text("*"))}, 1);
    CheckRows(node, {Same(Role::SlotPrefix, kNone)}, 0);
    // A node without a channel.
    const SlotIoNodeEntry& inNode = fA->inNode;
    // Nothing is placed here, so gains and states are empty, but the slot name is a valid empty
    // string. The title is the wording of the node's io mode, unlike the main node, which shows
    // the prefix.
    CheckRows(inNode, {
        Same(Role::ChannelInGain, kNone),
        Same(Role::IcomSelfOutGain, kNone),
        Same(Role::SlotName, Text("")),
        Same(Role::IcomSelfConnectState, kNone),
        Same(Role::IcomSelfVoxMode, kNone),
        Same(Role::TreeTitleOrId, QVariant(EnumConvert::IntercomIoModeToStr(IntercomIoMode::In))),
    });
}

// A place is a member as seen from its slot: titles and ids describe the partner, the Self roles
// describe the member itself.
TEST_F(EntryDataTest, SlotInConnection)
{
    using UiEnums::EFreeChannelSlotType;
    // Seen from A the partner is B. The tree title falls back to B's id, but IcomOppositeTitle
    // gives the bare, empty title. TreeType is a string even when asked typed, unlike the member's
    // own, which is an enum.
    CheckRows(*placeA, {
        Same(Role::Id, placeA->id),
        Same(Role::VolumeOffStateIcon, kNone),
        Same(Role::TreeId, Text("B")),
        Same(Role::TreeTitleOrId, Text("* B")),
        Same(Role::TreeType, QVariant(EnumConvert::AbonentTypeToStr(UiEnums::AbonentType::Abonent))),
        Same(Role::Type, Enum(EntryType::SlotInConnection)),
        {Role::FreeSlotType, Enum(EFreeChannelSlotType::Permanent),
         EnumConvert::EFreeChannelTypeToStr(EFreeChannelSlotType::Permanent)},
        Same(Role::SlotGroupDescription, Text("desc p")),
        Same(Role::IcomConnectionIsDynamic, true),
        {Role::IcomPartnerAbonentEnabled, false, kNo},
        {Role::IcomPartnerAbonentAvailable, false, kNo},
        {Role::IcomPartnerDeviceConnectionState, Enum(DeviceConnectionState::Connected), Text("Connected")},
        {Role::IcomPartnerDeviceEnabled, true, kYes},
        Same(Role::IcomOppositeTitle, Text("")),
        {Role::IcomOppositeConnectState, Enum(IntercomConnectionState::Speak), Text("Speak")},
        {Role::IcomSelfRole, Enum(UiEnums::IntercomRole::Master),
         EnumConvert::IntercomRoleToStr(UiEnums::IntercomRole::Master)},
        Same(Role::IcomSelfUsedInAutomation, true),
        Same(Role::IcomSelfUsedInAutomationSmNames, Text("sm1; sm2")),
    });
    // The volume-off icon is never passed up; other roles go to the node.
    CheckRows(*placeA, {Same(Role::VolumeOffStateIcon, kNone), Same(Role::SlotName, Text("key 1"))}, 5);
    // The slot name belongs to the node, one step up, so it needs at least one level.
    CheckRows(*placeA, {Same(Role::SlotName, kNone)}, 0);
    // Place, node, slot, abonent, device: four steps. With three the request stops at the abonent,
    // as the next check shows.
    CheckRows(*placeA, {Same(Role::DeviceTitle, Text("Gen"))}, 4);
    CheckRows(*placeA, {Same(Role::DeviceTitle, kNone)}, 3);
    // A member on numbered slots has no free-slot type.
    CheckRows(*placeB, {
        Same(Role::FreeSlotType, kNone),
        {Role::IcomPartnerAbonentEnabled, true, kYes},
        Same(Role::IcomOppositeTitle, Text("Alpha")),
        Same(Role::IcomSelfUsedInAutomation, false),
        Same(Role::IcomSelfUsedInAutomationSmNames, Text("")),
    });
}

// A member stands between two sides: its channel, which leads to an abonent, and its connection,
// which is its owner. Which side is asked depends on the role.
TEST_F(EntryDataTest, MemberOfPartnerConnection)
{
    // Error, noise gate and abonent gains come from the channel's abonent and use up no level, so
    // they are answered at 0. Roles that this abonent would itself fetch from its device still
    // need one and are empty here.
    CheckRows(*mA, {
        Same(Role::Id, mA->id),
        Same(Role::ChannelInGain, 3.0f),
        Same(Role::IcomSelfInGain, 3.0f),
        Same(Role::ChannelOutGain, -6.0f),
        Same(Role::IcomSelfOutGain, -6.0f),
        Same(Role::SpecificIcon, 5u), // the channel's abonent's
        Same(Role::VolumeOffStateIcon, 1u),
        Same(Role::WorkError, true),
        Same(Role::WorkErrorDesc, Text("Invalid id")),
        Same(Role::SpecificIconDectConnectedDeviceId, kNone),
        Same(Role::DeviceVx6xxRemoteControlled, kNone), // the abonent passes up; no levels
        Same(Role::DeviceVx612UseHeadset, kNone),
        {Role::NoiseGateEnabled, true, kYes},
        Same(Role::NoiseGateThresholdDb, -50.5f),
        Same(Role::AbonentInGain, 1.5f),
        Same(Role::AbonentOutGain, -2.5f),
        Same(Role::TreeId, Text("A")),
        Same(Role::TreeTitleOrId, Text("Alpha")),
        {Role::TreeType, Enum(UiEnums::AbonentType::Abonent),
         EnumConvert::AbonentTypeToStr(UiEnums::AbonentType::Abonent)},
        Same(Role::Type, Enum(EntryType::IcomAbonent)),
        Same(Role::SlotName, Text("key 1")),
        {Role::IcomPartnerAbonentEnabled, false, kNo},
        {Role::IcomPartnerAbonentAvailable, false, kNo},
        {Role::IcomPartnerDeviceConnectionState, Enum(DeviceConnectionState::Connected), Text("Connected")},
        {Role::IcomPartnerDeviceEnabled, true, kYes},
        Same(Role::IcomOppositeTitle, Text("")),
        {Role::IcomSelfConnectState, Enum(IntercomConnectionState::Listen), Text("Listen")},
        {Role::IcomOppositeConnectState, Enum(IntercomConnectionState::Speak), Text("Speak")},
        {Role::IcomSelfRole, Enum(UiEnums::IntercomRole::Master),
         EnumConvert::IntercomRoleToStr(UiEnums::IntercomRole::Master)},
        {Role::IcomSelfTapMode, Enum(UiEnums::IntercomTapMode::TapOut),
         EnumConvert::IntercomTapModeToStr(UiEnums::IntercomTapMode::TapOut)},
        {Role::IcomSelfVoxMode, Enum(UiEnums::IntercomVoxMode::ListenDialog),
         EnumConvert::IntercomVoxModeToStr(UiEnums::IntercomVoxMode::ListenDialog)},
        {Role::IcomSelfSpeakControlMode, Enum(UiEnums::IntercomSpeakControlMode::Click),
         EnumConvert::IntercomSpeakControlModeToStr(UiEnums::IntercomSpeakControlMode::Click)},
        {Role::IcomSelfStateControlMode, Enum(UiEnums::IntercomStateControlMode::Cycle),
         EnumConvert::IntercomStateControlModeToStr(UiEnums::IntercomStateControlMode::Cycle)},
        {Role::IcomSelfOperationMode, Enum(UiEnums::IntercomOperationMode::Undefined),
         EnumConvert::IntercomOperationModeToStr(UiEnums::IntercomOperationMode::Undefined)},
        Same(Role::IcomSelfUsedInAutomation, true),
        Same(Role::IcomSelfUsedInAutomationSmNames, Text("sm1; sm2")),
    });
    // Roles of the channel's abonent keep the levels: one more reaches the
    // device; others go to the connection.
    CheckRows(*mA, {Same(Role::DeviceVx6xxRemoteControlled, false), Same(Role::IcomConnectionDescription, Text("desc p"))},
              1);
    // The description belongs to the connection, one step up, so at level 0 it is empty.
    CheckRows(*mA, {Same(Role::IcomConnectionDescription, kNone), Same(Role::Enabled, kNone)}, 0);
    // Enabled is not taken from the abonent, though A is enabled. It goes to the connection, which
    // has no such answer and no owner, so more levels do not help.
    CheckRows(*mA, {Same(Role::Enabled, kNone)}, 3); // the connection ends the chain
    // The partner's side: its partner A is enabled and available.
    CheckRows(*mB, {
        {Role::IcomPartnerAbonentEnabled, true, kYes},
        {Role::IcomPartnerAbonentAvailable, true, kYes},
        Same(Role::IcomOppositeTitle, Text("Alpha")),
        {Role::IcomOppositeConnectState, Enum(IntercomConnectionState::Listen), Text("Listen")},
        Same(Role::IcomSelfUsedInAutomation, false),
        Same(Role::IcomSelfUsedInAutomationSmNames, Text("")),
    });
}

// Cases where a partner or a channel is lacking although every object still exists.
TEST_F(EntryDataTest, MemberOfGroupAndAlone)
{
    // Without a partner the partner flags are false with the text "No", and the device state is
    // NotConfigured. They are not empty, so a missing partner reads like a disabled one.
    CheckRows(*gP, {
        {Role::IcomPartnerAbonentEnabled, false, kNo}, // a group has no partner
        {Role::IcomPartnerDeviceEnabled, false, kNo},
        {Role::IcomPartnerDeviceConnectionState, Enum(DeviceConnectionState::NotConfigured), Text("Not configured")},
        // The group's combined state: Tap and Off leave it Off.
        {Role::IcomOppositeConnectState, Enum(IntercomConnectionState::Off), Text("Off")},
        {Role::IcomSelfConnectState, Enum(IntercomConnectionState::Tap), Text("Tap")},
    });
    // Alone in a partner connection: no partner, no opposite state.
    CheckRows(*hP, {
        {Role::IcomPartnerAbonentEnabled, false, kNo},
        {Role::IcomPartnerDeviceConnectionState, Enum(DeviceConnectionState::NotConfigured), Text("Not configured")},
        Same(Role::IcomOppositeConnectState, kNone),
        Same(Role::TreeId, Text("PA")),
    });
    // A partner without a channel record gives no opposite state either.
    mB->channelLink.reset();
    // mA keeps its own channel, but the opposite state is read from the partner's, which is gone.
    CheckRows(*mA, {Same(Role::IcomOppositeConnectState, kNone)});
    // What needs B's channel is empty, including the slot name, which on a bare node would be an
    // empty string. The opposite state still works, as it is read from A's channel.
    CheckRows(*mB, {
        Same(Role::ChannelInGain, kNone),
        Same(Role::IcomSelfOutGain, kNone),
        Same(Role::SlotName, kNone),
        Same(Role::IcomSelfConnectState, kNone),
        Same(Role::IcomSelfOperationMode, kNone),
        Same(Role::SpecificIcon, kNone), // no channel, so no abonent
        Same(Role::NoiseGateEnabled, kNone),
        Same(Role::AbonentInGain, kNone),
        {Role::IcomOppositeConnectState, Enum(IntercomConnectionState::Listen), Text("Listen")},
    });
}

TEST_F(EntryDataTest, Connection)
{
    using UiEnums::IntercomConnectionSubtype;
    // A connection has no tree id, which is a valid empty string. Its state is worked out from its
    // members: A listens and B speaks, which together make Dialog. Blocked, dynamic and auto-mute
    // stay bool as text.
    CheckRows(*p, {
        Same(Role::Id, Text("p")),
        Same(Role::TreeId, Text("")),
        Same(Role::TreeTitleOrId, Text("Talk")),
        {Role::TreeType, Enum(IntercomConnectionType::PartnerConnection),
         EnumConvert::IntercomConnectionTypeToStr(IntercomConnectionType::PartnerConnection)},
        {Role::IcomConnectionType, Enum(IntercomConnectionType::PartnerConnection),
         EnumConvert::IntercomConnectionTypeToStr(IntercomConnectionType::PartnerConnection)},
        Same(Role::Type, Enum(EntryType::IcomConnection)),
        Same(Role::IcomConnectionDescription, Text("desc p")),
        {Role::IcomConnectionSubtype, Enum(IntercomConnectionSubtype::None),
         EnumConvert::IntercomConnectionSubtypeToStr(IntercomConnectionSubtype::None)},
        Same(Role::IcomConnectionReplicationMasterName, Text("")),
        Same(Role::IcomConnectionBlocked, true),
        Same(Role::IcomConnectionAutoMuteEnabled, false),
        Same(Role::IcomConnectionIsDynamic, true),
        // Listen and Speak make a dialog.
        {Role::IcomSelfConnectState, Enum(IntercomConnectionState::Dialog), Text("Dialog")},
    });
    // Three levels change nothing: the connection has no owner to pass the request to.
    CheckEmpty(*p, {Role::Enabled, Role::SlotName, Role::IcomSelfRole, Role::DeviceTitle}, 3);
    // The connection looks for the member with this role and gives its name; before this no member
    // had it and the answer was an empty string. B has no title, so its id appears.
    mB->data.role = UiEnums::IntercomRole::ReplicationMaster;
    p->data.name.clear();
    CheckRows(*p, {
        Same(Role::TreeTitleOrId, Text("p")),
        Same(Role::IcomConnectionReplicationMasterName, Text("B")),
    });
    // For a group, Tap and Off combine to Off, the same state that a group member gives as its
    // opposite state.
    CheckRows(*g, {{Role::IcomSelfConnectState, Enum(IntercomConnectionState::Off), Text("Off")}});
}

// A layout shows another member on a slot: the title and slot relation are its own, other roles
// are handed to the linked member.
TEST_F(EntryDataTest, SelectorLayout)
{
    const SelectorLayoutEntry& layout = *pa->channelSlots[2].selectorLayout;
    const QString prefix = pa->channelSlots[2].prefix;
    // Slot prefix, a space and the member's title. The description is empty because the member
    // itself would have to ask its connection, and there is no level for that.
    CheckRows(layout, {
        Same(Role::TreeTitleOrId, QVariant(prefix + " Alpha")),
        Same(Role::Type, Enum(EntryType::SlotSelectorLayout)),
        Same(Role::SelectorLayoutSlotWithoutConnection, false),
        // The member's answers, same levels.
        Same(Role::TreeId, Text("A")),
        {Role::IcomSelfConnectState, Enum(IntercomConnectionState::Listen), Text("Listen")},
        Same(Role::IcomConnectionDescription, kNone),
    });
    // Going from the layout to the member costs no level, so the one level is spent between member
    // and connection.
    CheckRows(layout, {Same(Role::IcomConnectionDescription, Text("desc p"))}, 1);
}

TEST_F(EntryDataTest, SelectorLayoutWithoutMember)
{
    SelectorLayoutEntry& layout = *pa->channelSlots[2].selectorLayout;
    const QString prefix = pa->channelSlots[2].prefix;
    // The member is deleted: the link stays set but is dead.
    p.reset();
    // The case needs a link that is set but dead; a null link would take a different path, which
    // is checked at the end.
    ASSERT_NE(layout.link, nullptr);
    // The title falls back to the layout's first text, and the slot counts as having no
    // connection. Roles that the member would have answered become empty.
    CheckRows(layout, {
        Same(Role::TreeTitleOrId, QVariant(prefix + " txt")),
        Same(Role::SelectorLayoutSlotWithoutConnection, true),
        Same(Role::TreeId, kNone),
        Same(Role::IcomSelfConnectState, kNone),
    });
    CheckRows(layout, {Same(Role::IcomConnectionDescription, kNone)}, 3);
    // A link that was never set, or was cleared, gives the same answer as a dead one.
    layout.link.reset();
    CheckRows(layout, {Same(Role::SelectorLayoutSlotWithoutConnection, true)});
}

// Deletes a connection first and a device second. The order matters: the place looked at in the
// first half lives in the device that the second half deletes.
TEST_F(EntryDataTest, DeadLinks)
{
    // The member behind a place is deleted with its connection.
    g.reset();
    // The place belongs to the slot's node and outlives the connection. gA and gP, by contrast,
    // are dangling from here on.
    const SlotInConnectionEntry& place = fA2->ioNode.slotsInConnection.front();
    // Stops the test if the member is still found, as the rows below would then be about a live
    // one.
    ASSERT_EQ(place.GetIcomAbonentEntry(), nullptr);
    // With the member gone even the partner flags are empty, while a live member without a partner
    // answers false. Being used in automation is the exception and stays false; the id is the
    // place's own.
    CheckRows(place, {
        Same(Role::TreeId, kNone),
        Same(Role::FreeSlotType, kNone),
        Same(Role::SlotGroupDescription, kNone),
        Same(Role::IcomConnectionIsDynamic, kNone),
        Same(Role::IcomPartnerAbonentEnabled, kNone),
        Same(Role::IcomPartnerDeviceConnectionState, kNone),
        Same(Role::IcomOppositeTitle, kNone),
        Same(Role::IcomOppositeConnectState, kNone),
        Same(Role::IcomSelfRole, kNone),
        Same(Role::IcomSelfUsedInAutomation, false),
        Same(Role::IcomSelfUsedInAutomationSmNames, kNone),
        Same(Role::Id, place.id),
    });
    // The abonent behind a member's channel is deleted with its device.
    gen.reset();
    // mB belongs to "p" and survives, but its abonent is gone, and so is A, its partner. It still
    // answers TreeId "B", so the member holds that id itself. The slots, places and abonents of
    // this device must not be touched any more.
    CheckRows(*mB, {
        Same(Role::SpecificIcon, kNone),
        Same(Role::WorkErrorDesc, kNone),
        Same(Role::NoiseGateThresholdDb, kNone),
        Same(Role::AbonentOutGain, kNone),
        {Role::IcomPartnerAbonentEnabled, false, kNo},
        {Role::IcomPartnerDeviceConnectionState, Enum(DeviceConnectionState::NotConfigured), Text("Not configured")},
        Same(Role::TreeId, Text("B")),
    });
}

// The device's icon joins the mutes of its abonents: 1 if any mutes its output, 2 if any mutes its
// input.
TEST(EntryDataValuesTest, DeviceVolumeOffIcon)
{
    struct Case
    {
        // Empty means a device with no abonents, whose icon is 0.
        std::vector<std::pair<bool, bool>> mutes; // out, in per abonent
        unsigned int icon;
    };
    // The values are joined as bits and not added up: two abonents with a muted output give 1, not
    // 2. One abonent with both and two with one each give 3 alike.
    const Case cases[] = {
        {{}, 0},
        {{{false, false}}, 0},
        {{{true, false}, {false, true}}, 3},
        {{{true, false}, {true, false}}, 1},
        {{{false, true}, {false, true}}, 2},
        {{{false, true}, {true, false}}, 3},
        {{{false, false}, {true, false}, {false, false}}, 1},
        {{{true, true}}, 3},
        {{{true, false}, {true, true}}, 3},
    };
    for (const Case& c : cases)
    {
        // A new device for each case, so no abonent is carried over.
        DeviceEntry device(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
        for (const auto& [out, in] : c.mutes)
        {
            // The current count serves as the id, giving "0", "1" and so on, so ids within a
            // device differ.
            AbonentEntry& abonent = AddAbonent(device, QString::number(device.abonents.size()));
            abonent.data.muteOut = out;
            abonent.data.muteIn = in;
        }
        SCOPED_TRACE(c.mutes.size());
        CheckRows(device, {Same(Role::VolumeOffStateIcon, c.icon)});
    }
}

// On a panel the abonent's icon joins its own mutes with the speaker and microphone gains in use:
// a low speaker counts as 1, like a muted output, and a low microphone as 2, like a muted input.
TEST(EntryDataValuesTest, PanelAbonentVolumeOffIcon)
{
    struct Case
    {
        const char* what;
        // Chooses which pair of gains counts; the other pair must have no effect.
        bool useHeadset;
        float headsetSpeaker, headsetMic, deviceSpeaker, deviceMic;
        bool muteOut, muteIn;
        unsigned int icon;
    };
    // The first and last cases put -30 in the unused pair and expect it to be ignored. The speaker
    // is off below -18, and -18 itself is still on; a microphone at -9 is on and at -9.5 off.
    // "Equal values stay" joins 1 with 1 to 1, "different values add" joins 1 with 2 to 3.
    const Case cases[] = {
        {"all up", false, -30, -30, 0, 0, false, false, 0},
        {"panel speaker down", false, 0, 0, -18.5f, 0, false, false, 1},
        {"panel speaker at -18 is not off", false, 0, 0, -18.0f, -9.0f, false, false, 0},
        {"panel mic down", false, 0, 0, 0, -9.5f, false, false, 2},
        {"headset both down", true, -19, -10, 0, 0, false, false, 3},
        {"equal values stay", true, -19, 0, 0, 0, true, false, 1},
        {"different values add", true, -19, 0, 0, 0, false, true, 3},
        {"abonent alone", true, 0, 0, -30, -30, true, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DeviceData data = MakeDevice("P", UiEnums::DeviceType::VX612);
        Vx612Data panel;
        panel.useHeadset = c.useHeadset;
        panel.headsetSpeakerGain = c.headsetSpeaker;
        panel.headsetMicGain = c.headsetMic;
        panel.deviceSpeakerGain = c.deviceSpeaker;
        panel.deviceMicGain = c.deviceMic;
        // The gains are in the device's block, not the abonent's, so the abonent has to look at
        // its device to work out the icon.
        data.specific = panel;
        DeviceEntry device(std::move(data), DeviceStateData{}, 0);
        AbonentEntry& abonent = AddAbonent(device, "PA");
        abonent.data.muteOut = c.muteOut;
        abonent.data.muteIn = c.muteIn;
        CheckRows(abonent, {Same(Role::VolumeOffStateIcon, c.icon)});
    }
    // A VX-612 without its block shows nothing.
    DeviceEntry bare(MakeDevice("P", UiEnums::DeviceType::VX612), DeviceStateData{}, 0);
    // The output is muted, yet the icon is 0: without the block the abonent's own mute is not
    // shown either.
    AbonentEntry& abonent = AddAbonent(bare, "PA");
    abonent.data.muteOut = true;
    CheckRows(abonent, {Same(Role::VolumeOffStateIcon, 0u)});
}

// The kind of RTP stream information depends on the device type and, for a trunk, on its id as
// well.
TEST(EntryDataValuesTest, RtpStreamInfo)
{
    struct Case
    {
        UiEnums::DeviceType type;
        const char* id;
        // An int, as the role answers; an unsigned value would fail the type check.
        int kind;
    };
    // A trunk gives 2 when its id ends in a capital X, as "T1X" does. "TX1" has it elsewhere and
    // "T1x" in lower case, so both give 3, and an empty id gives 0. Not every VX type has the
    // information: VX601 gives 2 and VX604 gives 0.
    const Case cases[] = {
        {UiEnums::DeviceType::SipProxy, "S", 3}, {UiEnums::DeviceType::DECT, "D", 3},
        {UiEnums::DeviceType::VX612, "P", 2},    {UiEnums::DeviceType::VX601, "P", 2},
        {UiEnums::DeviceType::Trunk, "T1X", 2},  {UiEnums::DeviceType::Trunk, "T1", 3},
        {UiEnums::DeviceType::Trunk, "TX1", 3},  {UiEnums::DeviceType::Trunk, "T1x", 3},
        {UiEnums::DeviceType::Trunk, "", 0},     {UiEnums::DeviceType::Desktop, "K", 0},
        {UiEnums::DeviceType::None, "N", 0},     {UiEnums::DeviceType::VX604, "V", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        DeviceEntry device(MakeDevice(c.id, c.type), DeviceStateData{}, 0);
        CheckRows(device, {Same(Role::DeviceHasRtpStreamInfo, c.kind)});
    }
}
} // namespace

namespace
{
// The device kinds that always hold exactly one abonent, shown in one row
// with it: the VX-6xx panels and the desktop client; no other kind.
TEST(EntryDataValuesTest, TheOneAbonentKindsAreThePanelsAndTheDesktop)
{
    using Type = UiEnums::DeviceType;
    // Written out as the expected answer and not derived from the code under test. VX604 is not in
    // it, although its name looks like the others.
    const std::set<Type> oneAbonent = {Type::VX601,  Type::VX602,  Type::VX603,  Type::VX603BP, Type::VX605, Type::VX608,
                                       Type::VX610,  Type::VX612,  Type::VX616,  Type::VX616S,  Type::VX620, Type::VX624,
                                       Type::VX632,  Type::VX640,  Type::VX640T, Type::Desktop};
    // Goes through the enum by number from None to Merivo, so kinds left out of the set are tested
    // as well, with false expected. A kind numbered after Merivo would not be visited.
    for (int value = static_cast<int>(Type::None); value <= static_cast<int>(Type::Merivo); ++value)
    {
        const auto type = static_cast<Type>(value);
        // Names the kind in a failure, since the loop has only its number.
        SCOPED_TRACE(EnumConvert::DeviceTypeToStr(type).toStdString());
        const DeviceEntry device(MakeDevice(QStringLiteral("d"), type), DeviceStateData{}, 0);
        const bool expected = oneAbonent.count(type) == 1;
        // The same fact can be read in three places: the entry's field, the role and the shared
        // function, which takes the server's type. They have to agree for every kind, or parts of
        // the program would treat one device differently.
        EXPECT_EQ(device.alwaysOneAbonent, expected);
        EXPECT_EQ(device.GetData(static_cast<unsigned int>(Role::DeviceAlwaysOneAbonent), 0, false).toBool(), expected);
        EXPECT_EQ(OrvanelCommon::IsDeviceTypeVx6xxOrDesktop(device.serverType), expected);
    }
}
} // namespace

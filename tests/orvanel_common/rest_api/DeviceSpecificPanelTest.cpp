/*
 * Checks how panel device data is read from JSON text and written back. Most cases turn a text
 * into a structure with ReadFrom or Parsed, compare its members, then compare the output of
 * Written with a literal whose members stand in key order. Together they pin down what a missing,
 * mistyped or out-of-range member becomes: an unset optional, a fallback value, a skipped entry or
 * a thrown JSON::Exception. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "RestTestJson.h"
#include "rest_api/DeviceSpecificPanel.h"
#include "json/JsonException.h"

using namespace RestApi;
using OrvanelCommon::EIncomingConnectionIndication;
using OrvanelCommon::SelectorSlotType;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

namespace
{
// A range made in code and a range read from JSON start from different values: construction gives
// Min -40 and StepForMic 0.5, while reading {} gives Min -12 and StepForMic 1. Merging the two
// sets would change partly filled ranges that are read.
TEST(DeviceSpecificPanel, GainRangeReadsWithItsOwnDefaults)
{
    const GainRange constructed;
    EXPECT_EQ(constructed.Min, -40.0f);
    EXPECT_EQ(constructed.Max, 12.0f);
    EXPECT_EQ(constructed.StepForSpeaker, 1.0f);
    EXPECT_EQ(constructed.StepForMic, 0.5f);

    struct Case
    {
        const wchar_t* json;
        float min, max, stepForSpeaker, stepForMic;
    };
    // Each member falls back on its own: in the fourth case the text "-30", the null, the array
    // and the missing step all give the read defaults. An array in place of the object reads like
    // {}.
    const Case cases[] = {
        {L"{}", -12.0f, 12.0f, 1.0f, 1.0f},
        {L"{\"StepForMic\":0.25}", -12.0f, 12.0f, 1.0f, 0.25f},
        {L"{\"Min\":-30,\"Max\":6,\"StepForSpeaker\":2,\"StepForMic\":3}", -30.0f, 6.0f, 2.0f, 3.0f},
        {L"{\"Min\":\"-30\",\"Max\":null,\"StepForSpeaker\":[]}", -12.0f, 12.0f, 1.0f, 1.0f},
        {L"[1,2]", -12.0f, 12.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        const GainRange range = ReadFrom<GainRange>(c.json);
        const std::string name = testing::PrintToString(std::wstring(c.json));
        EXPECT_EQ(range.Min, c.min) << name;
        EXPECT_EQ(range.Max, c.max) << name;
        EXPECT_EQ(range.StepForSpeaker, c.stepForSpeaker) << name;
        EXPECT_EQ(range.StepForMic, c.stepForMic) << name;
    }

    EXPECT_EQ(Written(GainRange{}), L"{\"Max\":12.0,\"Min\":-40.0,\"StepForMic\":0.5,\"StepForSpeaker\":1.0}");
    // Equality compares the floats directly, so a NaN bound makes a range unequal even to itself.
    GainRange nan;
    nan.Max = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(nan == nan);
}

// A panel section with every member set, so that each key is read back
// under the name it was written with.
DeviceVx6xxPanelSpecific FullPanel()
{
    DeviceVx6xxPanelSpecific panel;
    panel.screensaverConfig.emplace();
    panel.screensaverConfig->ScreensaverText = L"zz";
    panel.currentPage = 1;
    panel.micAutoMute = true;
    panel.micAutoMuteOnTimeMin = 2;
    panel.timeToSwitchToHoldModeMs = 3;
    panel.incomingConnectionIndication = EIncomingConnectionIndication::Off;
    panel.boardRevision = 4;
    panel.voxIndicationDelayMs = 5;
    panel.dialogIndicationDelayMs = 6;
    panel.pagesInfo = {{7, L"p7"}, {8, L"p8"}};
    panel.deviceClass = OrvanelCommon::DeviceClass::Emulator;
    panel.useHeadset = false;
    // Above 4294967295, so the round trip fails if the value passes through 32 bits on the way.
    panel.channelMenuInactivityTimeMs = 5000000000ULL;
    panel.allowSelfWiseMicGain = true;
    panel.allowChannelWiseSpeakerGain = false;
    panel.allowChannelWiseMicGain = true;
    panel.headsetSpeakerGain = 1.5f;
    panel.headsetMicGain = -2.5f;
    panel.deviceSpeakerGain = 0.1f;
    panel.deviceMicGain = -0.75f;
    // The one range is changed before each further assignment, so all six panel ranges differ:
    // channelSpeakerGainRange gets -20 to 12 with steps 1 and 0.5, headsetMicGainRange ends at -1
    // to 1 with steps 4 and 0.125. A range read under another one's key then shows in the
    // comparison.
    GainRange range;
    range.Min = -20.0f;
    panel.channelSpeakerGainRange = range;
    range.Max = 3.0f;
    panel.channelMicGainRange = range;
    range.StepForMic = 0.125f;
    panel.deviceSpeakerGainRange = range;
    range.StepForSpeaker = 4.0f;
    panel.deviceMicGainRange = range;
    range.Min = -1.0f;
    panel.headsetSpeakerGainRange = range;
    range.Max = 1.0f;
    panel.headsetMicGainRange = range;
    panel.hideMissedCallTime = 9;
    panel.freeChannelInactivityTimeoutSec = 10;
    panel.pageSwitchingMode = OrvanelCommon::EPageSwitchingMode::Combined;
    panel.audioDeviceSwitchTimeMs = 11;
    panel.allowChangeIoDevice = true;
    panel.partnerAutoMuteEnabled = false;
    panel.partnerAutoMuteLevelDb = -40;
    panel.allowingOffPartner = true;
    panel.allowFreeChannelClean = false;
    panel.allowResetStates = true;
    panel.allowTransmissionReset = false;
    panel.allowToMuteMicrophone = true;
    panel.allowToMuteSpeaker = false;
    panel.isolatedPageMode = OrvanelCommon::EVx6xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections;
    panel.isolatedChannelModeEnabled = true;
    panel.allowToReassignSlot = false;
    panel.freeChannelAbonent = L"abo";
    panel.loggingMicSpeakerAdjustment = true;
    panel.resetSettingsMenuItem = false;
    panel.resetAdministratorMenuItem = true;
    panel.systemMenuItem = false;
    return panel;
}

// Equality alone would miss a member that FullPanel leaves unset, because it is not written and is
// unset again after reading. The count of keys shows that no line was lost from FullPanel; a new
// member needs a value there and a higher count here.
TEST(DeviceSpecificPanel, FullPanelSurvivesWriteAndRead)
{
    const DeviceVx6xxPanelSpecific panel = FullPanel();
    const JSON::Value written = Parsed(Written(panel));
    // One member per field: 11 of the board base and 36 of the panel.
    EXPECT_EQ(written.GetObjectSize(), 47u);
    DeviceVx6xxPanelSpecific read;
    read.FromJson(written);
    EXPECT_EQ(read, panel);
}

TEST(DeviceSpecificPanel, WireFormsOfSelectedMembers)
{
    DeviceVx6xxPanelSpecific panel;
    panel.deviceSpeakerGain = 0.1f;
    panel.channelMenuInactivityTimeMs = 0xFFFFFFFFFFFFFFFFULL;
    panel.pagesInfo = {{3, L"x"}};
    panel.incomingConnectionIndication = EIncomingConnectionIndication::FlashingIcon;
    panel.screensaverConfig.emplace();
    // Unset members get no key. The largest 64-bit unsigned value comes out as -1, its bit pattern
    // taken as signed, and 0.1f shows the digits of the float widened to double. A screensaver
    // section that is set but empty is still written, as {}.
    EXPECT_EQ(Written(panel), L"{\"ChannelMenuInactivityTimeMs\":-1,\"DeviceSpeakerGain\":0.10000000149011612,"
                              L"\"IncomingConnectionIndication\":\"FlashingIcon\","
                              L"\"PagesInfo\":[{\"Name\":\"x\",\"Number\":3}],\"ScreensaverConfig\":{}}");
}

// Only a text can pick an enumeration value: the numbers 2 and 1 and the value true leave the
// members unset rather than being taken as enumerators.
TEST(DeviceSpecificPanel, EnumerationMembersAndTheirUnknownTexts)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<EIncomingConnectionIndication> indication;
        std::optional<OrvanelCommon::EPageSwitchingMode> paging;
        std::optional<OrvanelCommon::DeviceClass> deviceClass;
    };
    const Case cases[] = {
        {L"{}", std::nullopt, std::nullopt, std::nullopt},
        // An unknown indication text reads as FlashingScreen; the others stay unset.
        {L"{\"IncomingConnectionIndication\":\"Blink\",\"PageSwitchingMode\":\"cycle\",\"DeviceClass\":\"VM\"}",
         EIncomingConnectionIndication::FlashingScreen, std::nullopt, std::nullopt},
        {L"{\"IncomingConnectionIndication\":2,\"PageSwitchingMode\":1,\"DeviceClass\":true}", std::nullopt,
         std::nullopt, std::nullopt},
        {L"{\"IncomingConnectionIndication\":\"Off\",\"PageSwitchingMode\":\"Shift\",\"DeviceClass\":\"Hardware\"}",
         EIncomingConnectionIndication::Off, OrvanelCommon::EPageSwitchingMode::Shift,
         OrvanelCommon::DeviceClass::Hardware},
    };
    for (const Case& c : cases)
    {
        const DeviceVx6xxPanelSpecific panel = ReadFrom<DeviceVx6xxPanelSpecific>(c.json);
        const std::string name = testing::PrintToString(std::wstring(c.json));
        EXPECT_EQ(panel.incomingConnectionIndication, c.indication) << name;
        EXPECT_EQ(panel.pageSwitchingMode, c.paging) << name;
        EXPECT_EQ(panel.deviceClass, c.deviceClass) << name;
    }
}

// Reading fills in the stream mode and the amplifier even when the text lacks them. The two are
// judged separately: a mode given as 1 falls back to Default while the amplifier 2.5 beside it is
// kept. The text "program" fails because case matters.
TEST(DeviceSpecificPanel, Vx601StreamModeIsAlwaysSet)
{
    struct Case
    {
        const wchar_t* json;
        DeviceStreamMode mode;
        float amplifier;
    };
    const Case cases[] = {
        {L"{}", DeviceStreamMode::Default, 0.0f},
        {L"{\"StreamMode\":\"Program\",\"ProgramStreamModeAmplifier\":-6}", DeviceStreamMode::Program, -6.0f},
        {L"{\"StreamMode\":\"program\",\"ProgramStreamModeAmplifier\":\"x\"}", DeviceStreamMode::Default, 0.0f},
        {L"{\"StreamMode\":1,\"ProgramStreamModeAmplifier\":2.5}", DeviceStreamMode::Default, 2.5f},
    };
    for (const Case& c : cases)
    {
        const DeviceVx601Specific board = ReadFrom<DeviceVx601Specific>(c.json);
        const std::string name = testing::PrintToString(std::wstring(c.json));
        EXPECT_EQ(board.streamMode, c.mode) << name;
        EXPECT_EQ(board.programStreamModeAmplifier, c.amplifier) << name;
    }
    EXPECT_EQ(Written(ReadFrom<DeviceVx601Specific>(L"{\"CurrentPage\":1}")),
              L"{\"CurrentPage\":1,\"ProgramStreamModeAmplifier\":0.0,\"StreamMode\":\"Default\"}");
}

TEST(DeviceSpecificPanel, Vx616SLayoutsKeepTheFirstAbonentOfASlot)
{
    // Of the five buttons in A only the first is kept. The second repeats slot 2, the third has
    // its slot as text, the fourth has no abonent and the fifth has a number for one. The layout
    // with an empty name and B, which is no array, are dropped without failing the read.
    const DeviceVx616SSpecific panel = ReadFrom<DeviceVx616SSpecific>(
        L"{\"Layouts\":{\"A\":[{\"Slot\":2,\"AbonentId\":\"x\"},{\"Slot\":2,\"AbonentId\":\"y\"},"
        L"{\"Slot\":\"3\",\"AbonentId\":\"z\"},{\"Slot\":4},{\"Slot\":5,\"AbonentId\":5}],"
        L"\"\":[{\"Slot\":1,\"AbonentId\":\"e\"}],\"B\":7}}");
    ASSERT_TRUE(panel.layouts.has_value());
    const std::map<std::wstring, DeviceVx616SSpecific::SlotAbonents> expected{{L"A", {{2, L"x"}}}};
    EXPECT_EQ(*panel.layouts, expected);

    struct Case
    {
        const wchar_t* json;
        bool set;
    };
    // An unset map and an empty one are distinct: Layouts of another JSON type leaves the member
    // unset, while {} sets it to a map without layouts.
    const Case unsetCases[] = {
        {L"{}", false},
        {L"{\"Layouts\":[]}", false},
        {L"{\"Layouts\":\"A\"}", false},
        {L"{\"Layouts\":{}}", true},
    };
    for (const Case& c : unsetCases)
    {
        const DeviceVx616SSpecific read = ReadFrom<DeviceVx616SSpecific>(c.json);
        EXPECT_EQ(read.layouts.has_value(), c.set) << testing::PrintToString(std::wstring(c.json));
    }

    DeviceVx616SSpecific empty;
    empty.layouts.emplace();
    EXPECT_EQ(Written(empty), L"{\"Layouts\":{}}");
}

// Skipping has limits: a button that is no object, or a numeric slot outside the 32-bit unsigned
// range, makes the whole read throw. 4294967296 is one past that range, and the second case throws
// although a good button stands before the bad one.
TEST(DeviceSpecificPanel, Vx616SLayoutsRefuseBrokenButtons)
{
    const wchar_t* const cases[] = {
        L"{\"Layouts\":{\"A\":[5]}}",
        L"{\"Layouts\":{\"A\":[{\"Slot\":1,\"AbonentId\":\"a\"},[]]}}",
        L"{\"Layouts\":{\"A\":[{\"Slot\":4294967296,\"AbonentId\":\"a\"}]}}",
        L"{\"Layouts\":{\"A\":[{\"Slot\":-1,\"AbonentId\":\"a\"}]}}",
    };
    for (const wchar_t* json : cases)
    {
        DeviceVx616SSpecific panel;
        EXPECT_THROW(panel.FromJson(Parsed(json)), JSON::Exception) << testing::PrintToString(std::wstring(json));
    }
}

TEST(DeviceSpecificPanel, Vx632OccupiedSlots)
{
    // Slots come out sorted and without repeats, so [5,1,5] becomes 1 and 5. The unknown type Sink
    // reads as Source, and its list is cut at "a", which leaves 3 and loses the valid 4. Entry n
    // stops at -1 with no slot, o has no array, p is no object and one key is empty, so those four
    // are dropped.
    const DeviceVx632Specific panel = ReadFrom<DeviceVx632Specific>(
        L"{\"OccupiedSlots\":{\"k\":{\"Type\":\"Destination\",\"Slot\":[5,1,5]},"
        L"\"m\":{\"Type\":\"Sink\",\"Slot\":[3,\"a\",4]},\"n\":{\"Slot\":[-1,2]},\"o\":{\"Slot\":7},"
        L"\"\":{\"Slot\":[1]},\"p\":[1]}}");
    ASSERT_TRUE(panel.occupiedSlots.has_value());
    const std::map<std::wstring, OccupiedSlotsEntry> expected{
        {L"k", {SelectorSlotType::Destination, {1, 5}}},
        {L"m", {SelectorSlotType::Source, {3}}},
    };
    EXPECT_EQ(*panel.occupiedSlots, expected);
    EXPECT_EQ(Written(panel), L"{\"OccupiedSlots\":{\"k\":{\"Slot\":[1,5],\"Type\":\"Destination\"},"
                              L"\"m\":{\"Slot\":[3],\"Type\":\"Source\"}}}");

    // An entry without slots is dropped even when its type is valid, but the map itself stays set
    // because OccupiedSlots was an object. An array there leaves the map unset.
    const DeviceVx632Specific emptySlots =
        ReadFrom<DeviceVx632Specific>(L"{\"OccupiedSlots\":{\"k\":{\"Type\":\"Destination\",\"Slot\":[]}}}");
    ASSERT_TRUE(emptySlots.occupiedSlots.has_value());
    EXPECT_TRUE(emptySlots.occupiedSlots->empty());
    EXPECT_FALSE(ReadFrom<DeviceVx632Specific>(L"{\"OccupiedSlots\":[]}").occupiedSlots.has_value());
}

TEST(DeviceSpecificPanel, Vx632MatrixMembers)
{
    // AllowTap is given as the number 1 and reads as true. The second row is an empty object and
    // still takes its place in the list as a default row, which keeps the positions of the rows.
    const DeviceVx632Specific panel = ReadFrom<DeviceVx632Specific>(
        L"{\"MatrixId\":\"mx\",\"AllowTap\":1,\"TapControlMode\":\"Hold\",\"UseHeadset\":true,"
        L"\"AbonentsRowStates\":[{\"SlotType\":\"Destination\",\"SelectedPageNumber\":2,"
        L"\"Pages\":[{\"Number\":2,\"Name\":\"two\"}]},{}]}");
    EXPECT_EQ(panel.matrixId, L"mx");
    EXPECT_EQ(panel.allowTap, true);
    EXPECT_EQ(panel.tapControlMode, OrvanelCommon::TapControlMode::Hold);
    EXPECT_EQ(panel.useHeadset, true); // the panel data is read too
    ASSERT_TRUE(panel.abonentsRowStates.has_value());
    ASSERT_EQ(panel.abonentsRowStates->size(), 2u);
    EXPECT_EQ((*panel.abonentsRowStates)[0].SlotType, SelectorSlotType::Destination);
    EXPECT_EQ((*panel.abonentsRowStates)[0].Pages, (std::vector<OrvanelCommon::Vx6xxPageInfo>{{2, L"two"}}));
    EXPECT_EQ((*panel.abonentsRowStates)[1], OrvanelCommon::CommutatorAbonentsRowState{});

    DeviceVx632Specific reread;
    reread.FromJson(Parsed(Written(panel)));
    EXPECT_EQ(reread, panel);

    // The lower-case text matches no mode, and the member stays unset instead of taking a fallback
    // as the incoming connection indication does.
    const DeviceVx632Specific unset = ReadFrom<DeviceVx632Specific>(L"{\"TapControlMode\":\"hold\"}");
    EXPECT_FALSE(unset.tapControlMode.has_value());
    EXPECT_FALSE(unset.abonentsRowStates.has_value());
}
} // namespace

/*
 * Checks how a server record, RestApi::Abonent, turns into the UI's abonent record and how the
 * device-specific part of it is written back into a request. Most tests splice a JSON fragment
 * into a minimal record, parse it with ReadAbonent and construct AbonentData from the result and a
 * device type. That device type, not the section found in the JSON, selects the alternative of the
 * specific variant. For the way back, FillRestSpecific puts a block into a fresh request, which is
 * then either converted again or compared with the server's section. The tests of internal faults
 * install a recording log first and count its entries afterwards, so the place where the log is
 * installed matters.
 */
#include "uirecords/AbonentData.h"

#include "EnvTestDebugLog.h"
#include "RecordTestSupport.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using namespace OrvanelCommon::Ui;
using uirecordtest::Normalised;
using uirecordtest::ReadRecord;

// The fragment is pasted in unchanged after DeviceId, so it must be empty or start with a comma
// and carry its own quotes. For example, ",\"InGain\":3.5" gives
// {"Id":"a1","DeviceId":"d1","InGain":3.5}. Both ids are already present and need not be repeated
// by a case.
RestApi::Abonent ReadAbonent(const std::wstring& members)
{
    return ReadRecord<RestApi::Abonent>(L"{\"Id\":\"a1\",\"DeviceId\":\"d1\"" + members + L"}");
}

// Pins the value of each listed field when the server sends nothing for it. The parameterised
// tests further down use the same bare record as their counterexample, so a changed default here
// can also turn one of their cases into a check that proves nothing.
TEST(AbonentData, RecordWithOnlyItsIdsGivesTheAbsentValues)
{
    // VX612 is a device type without a specific block, so the record shows the common members only
    // and the variant stays at kAbonentNoSpecific.
    const AbonentData data(ReadAbonent(L""), DeviceType::VX612);
    EXPECT_EQ(data.abonentId, QStringLiteral("a1"));
    EXPECT_EQ(data.deviceId, QStringLiteral("d1"));
    EXPECT_EQ(data.inGain, 0.0f);
    EXPECT_EQ(data.outGain, 0.0f);
    EXPECT_FALSE(data.enabled);
    EXPECT_TRUE(data.title.isEmpty() && data.alias.isEmpty() && data.comment.isEmpty() &&
                data.matrixGroupId.isEmpty());
    EXPECT_EQ(data.testMode, ETestMode::Off);
    EXPECT_EQ(data.pflType, PflType::Off);
    EXPECT_FALSE(data.showGroup || data.showAlias || data.enableLogging || data.writeAudioLogsToRootFolder);
    EXPECT_EQ(data.logServiceTapMode, ServiceTapMode::Disabled);
    EXPECT_FALSE(data.enableEchoCanceller || data.enableNoiseSuppression || data.enableGainController ||
                 data.enableTransientSuppression);
    EXPECT_EQ(data.nsLevel, NoiseReductionLevel::Moderate);
    EXPECT_EQ(data.audioProcessorResetIntervalSeconds, 0);
    EXPECT_FALSE(data.muteIn || data.muteOut || data.globalAutoMuteEnabled);
    // Several absent values are not the zero of their type: the levels here, the noise gate's 2000
    // ms, the deactivation count of 3000 and the -100 of the VU fields. Exact float comparison is
    // sound for them because each is a whole number that a float represents exactly.
    EXPECT_EQ(data.globalAutoMuteLevelDb, -20.0f);
    EXPECT_FALSE(data.noiseGateEnabled);
    EXPECT_EQ(data.noiseGateThresholdDb, -60.0f);
    EXPECT_EQ(data.noiseGateDelayMs, 2000.0f);
    // The alternative is compared by index rather than by type, because the linked and the mapped
    // abonent blocks both hold just an id string and the type would not tell them apart.
    EXPECT_EQ(data.specific.index(), kAbonentNoSpecific);
    EXPECT_TRUE(data.matrices.empty());
    EXPECT_FALSE(data.useOwnVoxThresholds);
    EXPECT_EQ(data.signalDeactivationCount, 3000);
    EXPECT_EQ(data.signalActivationLevel, -45.0f);
    EXPECT_EQ(data.signalDeactivationLevel, -52.0f);
    EXPECT_FALSE(data.sinDetectorConfig.has_value());
    EXPECT_FALSE(data.canManageDynamicConnections);
    EXPECT_TRUE(data.dynamicPartners.isEmpty());
    // The one flag in this test that is on when the record says nothing. Its case in kMemberCases
    // therefore sends false, since sending true could not be told from the default.
    EXPECT_TRUE(data.enableDBLogging);
    EXPECT_EQ(data.audioIoMode, AudioIoMode::Default);
    EXPECT_EQ(data.audioIoNum, 0u);
    EXPECT_FALSE(data.workError || data.controlled || data.available);
    EXPECT_TRUE(data.workErrorDesc.isEmpty());
    EXPECT_EQ(data.inVu, -100.0f);
    EXPECT_EQ(data.outVu, -100.0f);
    EXPECT_EQ(data.inVuStereoSecond, -100.0f);
    EXPECT_EQ(data.outVuStereoSecond, -100.0f);
    EXPECT_EQ(data.vuIcon, VuIconValue::ListeningTalkingIdle);
    EXPECT_EQ(data.specificIcon, SpecificIcon::None);
}

// One row for each member, or small group of members, of the common part of the record. The row
// holds the JSON to add and a predicate that recognises the converted value.
struct MemberCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and consist
    // of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const wchar_t* members;
    // Runs against two records, the one with the members and the bare one. It has to be true for
    // the first and, unless givesAbsentValue is set, false for the second.
    std::function<bool(const AbonentData&)> holds;
    // The case pins a trap: the record's value gives the absent value.
    bool givesAbsentValue = false;
};

// Holds no state. It only ties the TEST_P body to the instantiation that feeds it the table.
class AbonentMemberOnItsOwn : public testing::TestWithParam<MemberCase>
{
};

// Checks each case from both sides. For InGain the predicate asks for 3.5: the record with the
// member must satisfy it, and the bare record, whose gain is 0, must not. Without the second half,
// a case that happened to expect a default would pass even if the conversion ignored the member.
TEST_P(AbonentMemberOnItsOwn, TakesTheRecordValue)
{
    const AbonentData data(ReadAbonent(GetParam().members), DeviceType::VX612);
    EXPECT_TRUE(GetParam().holds(data));
    // The bare record does not already hold the case's value.
    if (!GetParam().givesAbsentValue)
    {
        // Skipped for rows whose point is that the record's value is overruled, such as a tap mode
        // sent without its service. There both records give the same result and this expectation
        // would fail.
        EXPECT_FALSE(GetParam().holds(AbonentData(ReadAbonent(L""), DeviceType::VX612)));
    }
}

// The JSON key and the UI field do not always share a name: GroupId arrives in matrixGroupId and
// EnableGainControl in enableGainController. The four tap rows fix a joint rule: LogServiceTapMode
// counts only when EnableLogTapService is true, so "TapIn" without the service, or with it off,
// gives Disabled, as does the service without a mode. DynamicPartners is a set, so p1, p2, p1
// gives two entries. A new row must send a value that differs from the absent one or set
// givesAbsentValue.
const MemberCase kMemberCases[] = {
    {"InGain", L",\"InGain\":3.5", [](const AbonentData& d) { return d.inGain == 3.5f; }},
    {"OutGain", L",\"OutGain\":-7.25", [](const AbonentData& d) { return d.outGain == -7.25f; }},
    {"Enabled", L",\"Enabled\":true", [](const AbonentData& d) { return d.enabled; }},
    {"Title", L",\"Title\":\"Студия 1\"", [](const AbonentData& d) { return d.title == QStringLiteral("Студия 1"); }},
    {"Alias", L",\"Alias\":\"al\"", [](const AbonentData& d) { return d.alias == QStringLiteral("al"); }},
    {"Comment", L",\"Comment\":\"c\"", [](const AbonentData& d) { return d.comment == QStringLiteral("c"); }},
    {"GroupId", L",\"GroupId\":\"g7\"", [](const AbonentData& d) { return d.matrixGroupId == QStringLiteral("g7"); }},
    {"TestMode", L",\"TestMode\":\"LoopAndTone2\"",
     [](const AbonentData& d) { return d.testMode == ETestMode::LoopAndTone2; }},
    {"ShowGroup", L",\"ShowGroup\":true", [](const AbonentData& d) { return d.showGroup; }},
    {"ShowAlias", L",\"ShowAlias\":true", [](const AbonentData& d) { return d.showAlias; }},
    {"EnableLogging", L",\"EnableLogging\":true", [](const AbonentData& d) { return d.enableLogging; }},
    {"WriteAudioLogsToRootFolder", L",\"WriteAudioLogsToRootFolder\":true",
     [](const AbonentData& d) { return d.writeAudioLogsToRootFolder; }},
    {"TapServiceOnWithMode", L",\"EnableLogTapService\":true,\"LogServiceTapMode\":\"TapDevice\"",
     [](const AbonentData& d) { return d.logServiceTapMode == ServiceTapMode::TapDevice; }},
    {"TapModeWithoutService", L",\"LogServiceTapMode\":\"TapIn\"",
     [](const AbonentData& d) { return d.logServiceTapMode == ServiceTapMode::Disabled; }, true},
    {"TapModeWithServiceOff", L",\"EnableLogTapService\":false,\"LogServiceTapMode\":\"TapIn\"",
     [](const AbonentData& d) { return d.logServiceTapMode == ServiceTapMode::Disabled; }, true},
    {"TapServiceOnWithoutMode", L",\"EnableLogTapService\":true",
     [](const AbonentData& d) { return d.logServiceTapMode == ServiceTapMode::Disabled; }, true},
    {"EnableEchoCanceller", L",\"EnableEchoCanceller\":true", [](const AbonentData& d) { return d.enableEchoCanceller; }},
    {"EnableNoiseSuppression", L",\"EnableNoiseSuppression\":true",
     [](const AbonentData& d) { return d.enableNoiseSuppression; }},
    {"NsLevel", L",\"NsLevel\":\"VeryHigh\"", [](const AbonentData& d) { return d.nsLevel == NoiseReductionLevel::VeryHigh; }},
    {"EnableGainControl", L",\"EnableGainControl\":true", [](const AbonentData& d) { return d.enableGainController; }},
    {"EnableTransientSuppression", L",\"EnableTransientSuppression\":true",
     [](const AbonentData& d) { return d.enableTransientSuppression; }},
    {"AudioProcessorResetIntervalSeconds", L",\"AudioProcessorResetIntervalSeconds\":60",
     [](const AbonentData& d) { return d.audioProcessorResetIntervalSeconds == 60; }},
    {"MuteIn", L",\"MuteIn\":true", [](const AbonentData& d) { return d.muteIn; }},
    {"MuteOut", L",\"MuteOut\":true", [](const AbonentData& d) { return d.muteOut; }},
    {"GlobalAutoMuteEnabled", L",\"GlobalAutoMuteEnabled\":true", [](const AbonentData& d) { return d.globalAutoMuteEnabled; }},
    {"GlobalAutoMuteLevelDb", L",\"GlobalAutoMuteLevelDb\":-33",
     [](const AbonentData& d) { return d.globalAutoMuteLevelDb == -33.0f; }},
    {"NoiseGateParams", L",\"NoiseGateParams\":{\"Enabled\":true,\"ThresholdDb\":-40.5,\"DelayMs\":150}",
     [](const AbonentData& d)
     { return d.noiseGateEnabled && d.noiseGateThresholdDb == -40.5f && d.noiseGateDelayMs == 150.0f; }},
    {"Matrices", L",\"Matrices\":{\"IFB\":{\"IsSource\":true,\"IsDestination\":false},\"M2\":{\"IsSource\":false,\"IsDestination\":true}}",
     [](const AbonentData& d)
     { return d.matrices.size() == 2 && d.IfbRole().IsSource && !d.IfbRole().IsDestination; }},
    {"UseOwnVoxThresholds", L",\"UseOwnVoxThresholds\":true", [](const AbonentData& d) { return d.useOwnVoxThresholds; }},
    {"VoxThresholdsWhole",
     L",\"VoxThresholds\":{\"SignalActivationLevel\":-30,\"SignalDeactivationLevel\":-40,\"SignalDeactivationCount\":500}",
     [](const AbonentData& d)
     { return d.signalActivationLevel == -30.0f && d.signalDeactivationLevel == -40.0f && d.signalDeactivationCount == 500; }},
    // A present block with a missing level gives 0, not the default.
    {"VoxThresholdsOnlyActivation", L",\"VoxThresholds\":{\"SignalActivationLevel\":-30}",
     [](const AbonentData& d)
     { return d.signalActivationLevel == -30.0f && d.signalDeactivationLevel == 0.0f && d.signalDeactivationCount == 0; }},
    {"SinDetectorConfig", L",\"SinDetectorConfig\":{\"Active\":true,\"GeneratorMode\":\"Tone2\",\"DeleteDetector\":true}",
     [](const AbonentData& d)
     {
         // The optional is tested before it is dereferenced, because a record without the section
         // leaves it empty. The JSON sets Active but nothing for the text log, so that flag must
         // come out false instead of following Active.
         return d.sinDetectorConfig && d.sinDetectorConfig->active && !d.sinDetectorConfig->activeTextLog &&
                d.sinDetectorConfig->generatorMode == ETestMode::Tone2;
     }},
    {"CanManageDynamicConnections", L",\"CanManageDynamicConnections\":true",
     [](const AbonentData& d) { return d.canManageDynamicConnections; }},
    {"DynamicPartnersTwice", L",\"DynamicPartners\":[\"p1\",\"p2\",\"p1\"]",
     [](const AbonentData& d) { return d.dynamicPartners == QSet<QString>{QStringLiteral("p1"), QStringLiteral("p2")}; }},
    {"EnableDBLogging", L",\"EnableDBLogging\":false", [](const AbonentData& d) { return !d.enableDBLogging; }},
    {"AudioIoMode", L",\"AudioIoMode\":\"StereoOut\"", [](const AbonentData& d) { return d.audioIoMode == AudioIoMode::StereoOut; }},
    {"AudioIoNum", L",\"AudioIoNum\":12", [](const AbonentData& d) { return d.audioIoNum == 12u; }},
    {"Available", L",\"Available\":true", [](const AbonentData& d) { return d.available; }},
};

// The generator replaces GoogleTest's running numbers by the row's name, so a failure reads
// Members/AbonentMemberOnItsOwn.TakesTheRecordValue/InGain and a single row can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Members, AbonentMemberOnItsOwn, testing::ValuesIn(kMemberCases),
                         [](const testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

// Absent and unrecognised are two different situations for the noise suppression level and end in
// different values, Moderate and Low. Folding both into one fallback would break this test.
TEST(AbonentData, UnknownNoiseSuppressionLevelIsLowWhileAbsentIsModerate)
{
    // The members are set directly on a default-constructed record instead of through JSON, so the
    // test can store bare numbers in the enumerations.
    RestApi::Abonent record;
    EXPECT_EQ(AbonentData(record, DeviceType::VX612).nsLevel, NoiseReductionLevel::Moderate);
    record.nsLevel = static_cast<OrvanelCommon::NsLevel>(9);
    EXPECT_EQ(AbonentData(record, DeviceType::VX612).nsLevel, NoiseReductionLevel::Low);
    // For these two enumerations the fallback is the same as the absent value: 40 must give Off
    // and 3 must give Default. Only the noise suppression level distinguishes the two situations.
    record.testMode = static_cast<OrvanelCommon::ETestMode>(40);
    record.audioIoMode = static_cast<OrvanelCommon::AudioIoMode>(3);
    const AbonentData data(record, DeviceType::VX612);
    EXPECT_EQ(data.testMode, ETestMode::Off);
    EXPECT_EQ(data.audioIoMode, AudioIoMode::Default);
}

// The sections a record may carry, and the device types that choose.
const wchar_t* const kSections[] = {
    L"",
    L",\"SipProxySpecific\":{\"Domain\":\"dom\",\"Status\":\"Conversation\"}",
    L",\"DectSpecific\":{\"DectUnitId\":\"u1\",\"ConnectionState\":\"Connected\"}",
    L",\"Vx604Specific\":{\"BoardType\":\"MIC\",\"Vx604MicBoardSpecific\":{\"Gain\":7,\"GpoList\":[1,2]}}",
    L",\"Vx607Specific\":{\"BoardType\":\"AES\"}",
    L",\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{\"Type\":\"Abonent\",\"Id\":\"far\"}}",
    L",\"AbonentVirtualSpecific\":{\"MappedAboId\":\"mapped\"}",
    L",\"Vx612Specific\":{}",
};

// States the expected choice independently of the conversion. VX604 and VX607 share one block
// type, and a device type not listed is expected to have no block. A device type that gains a
// block of its own needs a case here, or the test over all types fails on it.
std::size_t ExpectedIndex(DeviceType type)
{
    switch (type)
    {
    case DeviceType::SipProxy:
        return kAbonentSipProxySpecific;
    case DeviceType::DECT:
        return kAbonentDectSpecific;
    case DeviceType::VX604:
    case DeviceType::VX607:
        return kAbonentVx604Specific;
    case DeviceType::Trunk:
        return kAbonentLinkedAbonentId;
    case DeviceType::Virtual:
        return kAbonentMappedAbonentId;
    default:
        return kAbonentNoSpecific;
    }
}

// Combines each device type with each of the eight sections, including the empty one. A section
// that does not belong to the type must leave the right alternative in place with default
// contents. A DECT abonent that carries "SipProxySpecific", for instance, gets an empty DECT block
// and no icon, not a SIP block.
TEST(AbonentData, TheDeviceTypeChoosesTheSpecificBlock)
{
    // Walks the numbers from 0 up to and including Merivo, so an enumerator with a higher number
    // would not be visited until this bound is moved.
    for (int type = 0; type <= static_cast<int>(DeviceType::Merivo); ++type)
    {
        const auto deviceType = static_cast<DeviceType>(type);
        for (const wchar_t* section : kSections)
        {
            // The trace names the combination, without which a failure inside the two loops would
            // not show which type and section it came from.
            SCOPED_TRACE(testing::Message() << "device type " << type << " section " << WideToUtf8(section));
            const AbonentData data(ReadAbonent(section), deviceType);
            // A wrong alternative ends the whole test here. The switch below goes by the actual
            // index, so continuing would run the checks meant for another block.
            ASSERT_EQ(data.specific.index(), ExpectedIndex(deviceType));
            const std::wstring text(section);
            switch (data.specific.index())
            {
            case kAbonentSipProxySpecific:
            {
                const auto& sip = std::get<kAbonentSipProxySpecific>(data.specific);
                // Searching for the key in the fragment tells whether this section belongs to the
                // type. None of the section keys searched for here occurs in the text of another
                // entry of kSections, and the empty entry contains none of them.
                const bool matching = text.find(L"SipProxySpecific") != std::wstring::npos;
                EXPECT_EQ(sip.domain, matching ? QStringLiteral("dom") : QString());
                EXPECT_EQ(sip.sipStatus, matching ? SipStatus::Conversation : SipStatus::None);
                EXPECT_EQ(data.specificIcon, matching ? SpecificIcon::SipConversation : SpecificIcon::None);
                break;
            }
            case kAbonentDectSpecific:
            {
                const auto& dect = std::get<kAbonentDectSpecific>(data.specific);
                const bool matching = text.find(L"DectSpecific") != std::wstring::npos;
                // Compares two truths, so it works in both directions: a matching section must
                // change the block from its default, and a foreign one must leave it equal to the
                // default.
                EXPECT_EQ(dect == AbonentDectSpecificData{}, !matching);
                EXPECT_EQ(data.specificIcon, matching ? SpecificIcon::DectOn : SpecificIcon::None);
                break;
            }
            case kAbonentVx604Specific:
            {
                // VX-607 abonents too take only "Vx604Specific".
                const auto& board = std::get<kAbonentVx604Specific>(data.specific);
                // The "Vx607Specific" entry, with its board type AES, goes to the else branch.
                // Even for a VX607 abonent it must leave the block at its defaults.
                if (text.find(L"Vx604Specific") != std::wstring::npos)
                {
                    EXPECT_EQ(board.boardType, Vx604BoardType::MIC);
                    // An ASSERT, because the following lines dereference the optional mic board.
                    ASSERT_TRUE(board.micBoard.has_value());
                    EXPECT_EQ(board.micBoard->gain, 7);
                    EXPECT_EQ(board.micBoard->gpoList, (std::vector<std::uint32_t>{1, 2}));
                }
                else
                {
                    EXPECT_EQ(board, AbonentVx604SpecificData{});
                }
                break;
            }
            case kAbonentLinkedAbonentId:
                // Only the id of the reference reaches the block. Without the trunk section the id
                // is an empty string, as there is no separate state for an absent link.
                EXPECT_EQ(std::get<kAbonentLinkedAbonentId>(data.specific),
                          text.find(L"Trunk") != std::wstring::npos ? QStringLiteral("far") : QString());
                break;
            case kAbonentMappedAbonentId:
                EXPECT_EQ(std::get<kAbonentMappedAbonentId>(data.specific),
                          text.find(L"Virtual") != std::wstring::npos ? QStringLiteral("mapped") : QString());
                break;
            // Reached by device types without a block. Whatever section the record carries, no
            // icon may appear for them.
            default:
                EXPECT_EQ(data.specificIcon, SpecificIcon::None);
                break;
            }
        }
    }
}

// Calls SpecificIconFor directly on hand-made blocks, so the mapping is checked for each listed
// state without going through JSON.
TEST(AbonentData, SpecificIconsFollowTheSipStatusAndTheHandsetState)
{
    // For SIP only None has no icon; Disabled has one of its own. In the DECT list below,
    // NotConfigured gives no icon, while Disconnected is shown as DectOff.
    const std::pair<SipStatus, SpecificIcon> sip[] = {
        {SipStatus::None, SpecificIcon::None},           {SipStatus::Disabled, SpecificIcon::SipDisabled},
        {SipStatus::SipRegError, SpecificIcon::SipRegError}, {SipStatus::Online, SpecificIcon::SipOnline},
        {SipStatus::Connecting, SpecificIcon::SipConnecting}, {SipStatus::Conversation, SpecificIcon::SipConversation},
    };
    for (const auto& [status, icon] : sip)
    {
        AbonentSipProxySpecificData block;
        block.sipStatus = status;
        // The alternative is selected by index while the block is built, and the device type
        // passed beside it has to be the one that owns this block. The next test shows that a
        // mismatch is treated as a fault.
        EXPECT_EQ(SpecificIconFor(AbonentSpecificData(std::in_place_index<kAbonentSipProxySpecific>, block),
                                  DeviceType::SipProxy),
                  icon);
    }
    const std::pair<DeviceConnectionState, SpecificIcon> dect[] = {
        {DeviceConnectionState::NotConfigured, SpecificIcon::None},
        {DeviceConnectionState::Disconnected, SpecificIcon::DectOff},
        {DeviceConnectionState::Connected, SpecificIcon::DectOn},
    };
    for (const auto& [state, icon] : dect)
    {
        AbonentDectSpecificData block;
        block.connectionState = state;
        EXPECT_EQ(SpecificIconFor(AbonentSpecificData(std::in_place_index<kAbonentDectSpecific>, block),
                                  DeviceType::DECT),
                  icon);
    }
}

// specificIcon is a stored value, not computed when read. After a change to the block it stays as
// it was until UpdateSpecificIcon is called, whose result tells whether the icon changed.
TEST(AbonentData, UpdateSpecificIconReportsAChangeOnce)
{
    AbonentData data(ReadAbonent(L",\"DectSpecific\":{\"ConnectionState\":\"Connected\"}"), DeviceType::DECT);
    ASSERT_EQ(data.specificIcon, SpecificIcon::DectOn);
    // Changes the block behind the icon's back. At this point the record still shows DectOn, and
    // only the call that follows moves it to DectOff.
    std::get<kAbonentDectSpecific>(data.specific).connectionState = DeviceConnectionState::Disconnected;
    EXPECT_TRUE(data.UpdateSpecificIcon(DeviceType::DECT));
    EXPECT_EQ(data.specificIcon, SpecificIcon::DectOff);
    // The state has not changed since the previous call, so DectOff is computed again and nothing
    // is reported.
    EXPECT_FALSE(data.UpdateSpecificIcon(DeviceType::DECT));
    // A device type without a specific block also reports no change, and it leaves the stored
    // DectOff alone instead of clearing it to None.
    EXPECT_FALSE(data.UpdateSpecificIcon(DeviceType::VX612));
    EXPECT_EQ(data.specificIcon, SpecificIcon::DectOff);

    // A block of another device type is an internal fault: logged, and it
    // changes nothing.
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    // Installed only after the ordinary calls, so the single entry expected below can come only
    // from the SipProxy call on a DECT block.
    envtest::ScopedProcessDebugLog scoped(log);
    EXPECT_FALSE(data.UpdateSpecificIcon(DeviceType::SipProxy));
    EXPECT_EQ(data.specificIcon, SpecificIcon::DectOff);
    EXPECT_EQ(log->Records().size(), 1u);
}

// A std::variant becomes valueless when replacing its content throws. The conversions must survive
// that state in three places: the record's section, the mic board nested inside a section, and the
// UI block being written out. One log serves all three, and its total is checked at the end.
TEST(AbonentData, ValuelessVariantsReadAsAbsentAndAreLogged)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);

    RestApi::Abonent record = ReadAbonent(L"");
    uirecordtest::MakeValueless<1>(record.specific);
    // Confirms that the helper really produced the state. Otherwise the expectations below could
    // pass for a record that merely holds no matching section.
    ASSERT_TRUE(record.specific.valueless_by_exception());
    AbonentData sip(record, DeviceType::SipProxy);
    // The device type still determines the alternative, so the result is a SIP block with default
    // contents and not a record without a block.
    EXPECT_EQ(std::get<kAbonentSipProxySpecific>(sip.specific), AbonentSipProxySpecificData{});
    EXPECT_EQ(sip.specificIcon, SpecificIcon::None);

    RestApi::Abonent board = ReadAbonent(L",\"Vx604Specific\":{\"BoardType\":\"MIC\"}");
    // Alternative 2 of the record's variant is the Vx604 section. The reference points into the
    // record itself, so making it valueless changes what the conversion reads; a copy would leave
    // the record intact.
    auto& inner = std::get<2>(board.specific).vx604MicBoardSpecific.emplace();
    uirecordtest::MakeValueless<1>(inner);
    ASSERT_TRUE(inner.valueless_by_exception());
    const AbonentData vx604(board, DeviceType::VX604);
    // The damage stays local: the board type next to the unreadable mic board is still taken, and
    // only the mic board is dropped.
    EXPECT_EQ(std::get<kAbonentVx604Specific>(vx604.specific).boardType, Vx604BoardType::MIC);
    EXPECT_FALSE(std::get<kAbonentVx604Specific>(vx604.specific).micBoard.has_value());

    // Writing a valueless block leaves the request as it was.
    uirecordtest::MakeValueless<kAbonentSipProxySpecific>(sip.specific);
    ASSERT_TRUE(sip.specific.valueless_by_exception());
    RestApi::Abonent request;
    // Fills the request with a virtual abonent's section beforehand. If the write cleared the
    // variant or put in a default SIP section, the index would no longer be 20.
    request.specific.emplace<20>().mappedAboId = L"kept";
    FillRestSpecific(sip.specific, request);
    EXPECT_EQ(request.specific.index(), 20u);
    // Three faults were provoked since the log was installed: the valueless section, the valueless
    // mic board and the valueless block in FillRestSpecific. Adding another such step to this test
    // changes the total.
    EXPECT_EQ(log->Records().size(), 3u);
}

// The blocks the round trip starts from: every alternative, and through the
// SIP, DECT and board blocks every value of every table (and one no table
// has).
std::vector<std::pair<DeviceType, AbonentSpecificData>> SpecificCorpus()
{
    // Each entry pairs a block with a device type that owns it. The pairing matters because the
    // round trip converts back with that type, and a wrong one would produce another alternative.
    std::vector<std::pair<DeviceType, AbonentSpecificData>> corpus;
    corpus.emplace_back(DeviceType::VX612, AbonentSpecificData{});
    const auto sipStatuses = uirecordtest::ValuesUpTo<SipStatus>(5);
    const auto busyActions = uirecordtest::ValuesUpTo<CallActionOnBusyAbonent>(1);
    // Runs to the length of the longer list, while the modulo wraps the shorter one, so each value
    // of both lists occurs at least once. With lists of 7 and 3 entries, for example, i = 4 would
    // combine status entry 4 with action entry 1. Not all combinations are produced.
    for (std::size_t i = 0; i < std::max(sipStatuses.size(), busyActions.size()); ++i)
    {
        AbonentSipProxySpecificData sip;
        sip.domain = QStringLiteral("sip.example");
        sip.login = QStringLiteral("login%1").arg(i);
        sip.userName = QStringLiteral("Пользователь");
        sip.password = QStringLiteral("pw");
        sip.transportKey = QStringLiteral("udp");
        sip.sipNumbers = {SipNumberData(QStringLiteral("100"), false), SipNumberData(QStringLiteral("200"), false)};
        sip.assistAbonentIds = {QStringLiteral("x"), QStringLiteral("y")};
        sip.sipProxies = {QStringLiteral("p2"), QStringLiteral("p1")};
        sip.sipStatus = sipStatuses[i % sipStatuses.size()];
        sip.callActionOnBusy = busyActions[i % busyActions.size()];
        corpus.emplace_back(DeviceType::SipProxy, AbonentSpecificData(std::in_place_index<kAbonentSipProxySpecific>, sip));
    }
    // A block with nothing filled in goes through the round trip as well, to check that empty
    // members come back equal to the defaults.
    corpus.emplace_back(DeviceType::SipProxy,
                        AbonentSpecificData(std::in_place_index<kAbonentSipProxySpecific>, AbonentSipProxySpecificData{}));
    const auto abonentTypes = uirecordtest::ValuesUpTo<DectAbonentType>(1);
    const auto unitTypes = uirecordtest::ValuesUpTo<DectCtrlType>(2);
    const auto states = uirecordtest::ValuesUpTo<DeviceConnectionState>(2);
    // The count is fixed, unlike in the SIP loop. Four rounds reach at most the first four entries
    // of a list, so a longer enumeration needs a higher bound here. The isolated channel flag
    // alternates, starting with false.
    for (std::size_t i = 0; i < 4; ++i)
    {
        AbonentDectSpecificData dect;
        dect.dectUnitId = QStringLiteral("unit%1").arg(i);
        dect.connectedDeviceChannelId = QStringLiteral("ch");
        dect.dectAbonentType = abonentTypes[i % abonentTypes.size()];
        dect.dectUnitType = unitTypes[i % unitTypes.size()];
        dect.connectedDeviceId = QStringLiteral("dev");
        dect.connectionState = states[i % states.size()];
        dect.isolatedChannelModeEnabled = i % 2 == 1;
        corpus.emplace_back(DeviceType::DECT, AbonentSpecificData(std::in_place_index<kAbonentDectSpecific>, dect));
    }
    const auto boards = uirecordtest::ValuesUpTo<Vx604BoardType>(6);
    const auto gainModes = uirecordtest::ValuesUpTo<Vx604MicBoardGainAdjustingMode>(1);
    for (std::size_t i = 0; i < boards.size(); ++i)
    {
        AbonentVx604SpecificData board;
        board.boardType = boards[i];
        // Even entries get a mic board and odd ones stay without, so both states of the optional
        // are covered. The gain starts below zero: i = 0 gives -3 with the list 0, 0, 7, and i = 2
        // gives -1 with 2, 0, 7. The lists contain a duplicate or are unsorted, so a conversion
        // that sorted them or removed repeats would be noticed.
        if (i % 2 == 0)
            board.micBoard = AbonentVx604MicBoardData{static_cast<std::int32_t>(i) - 3, gainModes[i % gainModes.size()],
                                                      {static_cast<std::uint32_t>(i), 0, 7}};
        // Every third entry, beginning with the first, is a VX607. Both device types must read the
        // block back from the same section.
        corpus.emplace_back(i % 3 == 0 ? DeviceType::VX607 : DeviceType::VX604,
                            AbonentSpecificData(std::in_place_index<kAbonentVx604Specific>, board));
    }
    // The empty id is included because the two blocks send it differently: the trunk omits its
    // reference, the virtual abonent sends an empty string. Both must still come back as an empty
    // id.
    for (const QString& id : {QString(), QStringLiteral("far-end")})
    {
        corpus.emplace_back(DeviceType::Trunk, AbonentSpecificData(std::in_place_index<kAbonentLinkedAbonentId>, id));
        corpus.emplace_back(DeviceType::Virtual, AbonentSpecificData(std::in_place_index<kAbonentMappedAbonentId>, id));
    }
    return corpus;
}

// What a block comes back as: the enumerations the tables do not pair take
// the tables' defaults.
AbonentSpecificData Normalise(AbonentSpecificData specific)
{
    // The parameter is a copy, so the edits through these pointers do not touch the corpus entry.
    // Blocks without enumerations, that is the two id blocks and the empty one, match no branch
    // and are returned unchanged.
    if (auto* sip = std::get_if<kAbonentSipProxySpecific>(&specific))
    {
        // A status that the table pairs stays as it is, and one it does not know becomes the
        // table's default. Without this step the corpus entries with an unknown number would fail
        // the comparison, although the conversion did what it should.
        sip->sipStatus = Normalised(SipStatusTable(), sip->sipStatus);
        sip->callActionOnBusy = Normalised(CallActionOnBusyAbonentTable(), sip->callActionOnBusy);
    }
    else if (auto* dect = std::get_if<kAbonentDectSpecific>(&specific))
    {
        dect->dectAbonentType = Normalised(DectAbonentTypeTable(), dect->dectAbonentType);
        dect->dectUnitType = Normalised(DectCtrlTypeTable(), dect->dectUnitType);
        dect->connectionState = Normalised(DeviceConnectionStateTable(), dect->connectionState);
    }
    else if (auto* board = std::get_if<kAbonentVx604Specific>(&specific))
    {
        board->boardType = Normalised(Vx604BoardTypeTable(), board->boardType);
        // The gain mode exists only inside the optional mic board, so boards without one are left
        // alone.
        if (board->micBoard)
            board->micBoard->gainAdjustingMode =
                Normalised(Vx604MicBoardGainAdjustingModeTable(), board->micBoard->gainAdjustingMode);
    }
    return specific;
}

// Repeats the comparison member by member after the caller has used operator==. A failure then
// names the member, and a member that the operator does not compare is still checked. A member
// added to a block has to be added here too.
void ExpectSameMembers(const AbonentSpecificData& got, const AbonentSpecificData& expected)
{
    // Equal indices make the std::get calls on the expected block valid; with different ones they
    // would throw. The ASSERT leaves only this function, so the caller goes on with its next
    // corpus entry.
    ASSERT_EQ(got.index(), expected.index());
    if (const auto* sip = std::get_if<kAbonentSipProxySpecific>(&got))
    {
        const auto& want = std::get<kAbonentSipProxySpecific>(expected);
        EXPECT_EQ(sip->domain, want.domain);
        EXPECT_EQ(sip->login, want.login);
        EXPECT_EQ(sip->userName, want.userName);
        EXPECT_EQ(sip->password, want.password);
        EXPECT_EQ(sip->transportKey, want.transportKey);
        EXPECT_EQ(sip->sipNumbers, want.sipNumbers);
        EXPECT_EQ(sip->assistAbonentIds, want.assistAbonentIds);
        EXPECT_EQ(sip->sipProxies, want.sipProxies);
        EXPECT_EQ(sip->sipStatus, want.sipStatus);
        EXPECT_EQ(sip->callActionOnBusy, want.callActionOnBusy);
    }
    else if (const auto* dect = std::get_if<kAbonentDectSpecific>(&got))
    {
        const auto& want = std::get<kAbonentDectSpecific>(expected);
        EXPECT_EQ(dect->dectUnitId, want.dectUnitId);
        EXPECT_EQ(dect->connectedDeviceChannelId, want.connectedDeviceChannelId);
        EXPECT_EQ(dect->dectAbonentType, want.dectAbonentType);
        EXPECT_EQ(dect->dectUnitType, want.dectUnitType);
        EXPECT_EQ(dect->connectedDeviceId, want.connectedDeviceId);
        EXPECT_EQ(dect->connectionState, want.connectionState);
        EXPECT_EQ(dect->isolatedChannelModeEnabled, want.isolatedChannelModeEnabled);
    }
    else if (const auto* board = std::get_if<kAbonentVx604Specific>(&got))
    {
        const auto& want = std::get<kAbonentVx604Specific>(expected);
        EXPECT_EQ(board->boardType, want.boardType);
        // Both optionals must agree before either is dereferenced. If both are empty, there is
        // nothing further to compare.
        ASSERT_EQ(board->micBoard.has_value(), want.micBoard.has_value());
        if (board->micBoard)
        {
            EXPECT_EQ(board->micBoard->gain, want.micBoard->gain);
            EXPECT_EQ(board->micBoard->gainAdjustingMode, want.micBoard->gainAdjustingMode);
            EXPECT_EQ(board->micBoard->gpoList, want.micBoard->gpoList);
        }
    }
    else if (got.index() == kAbonentLinkedAbonentId || got.index() == kAbonentMappedAbonentId)
    {
        // std::get throws for an alternative that is not held, so each side selects its getter by
        // its own index. The indices were found equal above, so both sides read the same kind of
        // id.
        EXPECT_EQ(got.index() == kAbonentLinkedAbonentId ? std::get<kAbonentLinkedAbonentId>(got)
                                                         : std::get<kAbonentMappedAbonentId>(got),
                  expected.index() == kAbonentLinkedAbonentId ? std::get<kAbonentLinkedAbonentId>(expected)
                                                              : std::get<kAbonentMappedAbonentId>(expected));
    }
}

// Sends each corpus block through FillRestSpecific and straight back through
// MakeAbonentSpecificData, with no JSON in between. A trunk block with "far-end" becomes a linked
// reference in the request and must return as "far-end".
TEST(AbonentData, SpecificBlocksComeBackFromTheirRequests)
{
    for (const auto& [deviceType, specific] : SpecificCorpus())
    {
        SCOPED_TRACE(testing::Message() << "device type " << static_cast<int>(deviceType) << " block "
                                        << specific.index());
        RestApi::Abonent request;
        request.id = L"a1";
        request.deviceId = L"d1";
        FillRestSpecific(specific, request);
        const AbonentSpecificData back = MakeAbonentSpecificData(request, deviceType);
        // The expectation is the normalised block rather than the original, since an enumeration
        // value without a pair cannot return as it was.
        const AbonentSpecificData expected = Normalise(specific);
        EXPECT_TRUE(back == expected);
        ExpectSameMembers(back, expected);
    }
}

// The two id blocks treat an empty id differently, which the round trip alone cannot show, since
// either form reads back as an empty string. This test looks at the request itself.
TEST(AbonentData, TrunkBlockWithoutLinkedIdSendsNoReference)
{
    RestApi::Abonent request;
    FillRestSpecific(AbonentSpecificData(std::in_place_index<kAbonentLinkedAbonentId>, QString()), request);
    ASSERT_EQ(request.specific.index(), 21u);
    EXPECT_FALSE(std::get<21>(request.specific).linkedAbonentRef.has_value());
    // Uses the request that already holds the trunk section, so it also checks that the new
    // section replaces the old one: the index goes from 21 to 20.
    FillRestSpecific(AbonentSpecificData(std::in_place_index<kAbonentMappedAbonentId>, QString()), request);
    ASSERT_EQ(request.specific.index(), 20u);
    // Comparing with a filled optional matters: an absent member would fail, and only a present
    // but empty string passes.
    EXPECT_EQ(std::get<20>(request.specific).mappedAboId, std::optional<std::wstring>(L""));
}

// The server's section, read, converted and written back, is the section
// again on every member the UI record keeps.
TEST(AbonentData, SectionJsonComesBackOnTheKeptMembers)
{
    // The device type of a case must be the one that reads the section under its key; otherwise
    // the block would stay at its defaults and nothing would be written back for comparison.
    struct Case
    {
        DeviceType deviceType;
        const wchar_t* key;
        // The complete JSON object for the key, braces included, inserted into the record as it
        // stands.
        const wchar_t* section;
        // Members the UI record deliberately does not carry.
        std::vector<const wchar_t*> notCarried;
    };
    // The sections fill many members at once, which would reveal a member written under another
    // one's key. The single-member cases further down test them one at a time.
    const Case cases[] = {
        {DeviceType::SipProxy, L"SipProxySpecific",
         L"{\"AssistNumbers\":[\"1\",\"2\"],\"AssistAbonentIds\":[\"a\"],\"ProxiesList\":[\"p\",\"q\"],"
         L"\"Status\":\"Online\",\"Domain\":\"d\",\"Login\":\"l\",\"UserName\":\"u\",\"Password\":\"pw\","
         L"\"TransportKey\":\"t\",\"CallActionOnBusy\":\"Reject\"}",
         {}},
        {DeviceType::DECT, L"DectSpecific",
         L"{\"DectUnitId\":\"u\",\"DectUnitType\":\"VX606M2\",\"DeviceId\":\"dev\",\"DeviceChannelId\":\"ch\","
         L"\"AbonentType\":\"Router\",\"ConnectionState\":\"Disconnected\",\"IsolatedChannelModeEnabled\":true,"
         L"\"DectRoamingParam\":{}}",
         {L"DectRoamingParam"}},
        {DeviceType::VX604, L"Vx604Specific",
         L"{\"BoardType\":\"MIC\",\"Vx604MicBoardSpecific\":{\"Gain\":3,\"GainAdjustingMode\":\"ZeroCrossingGainUpdate\","
         L"\"GpoList\":[4,5]}}",
         {}},
        // The reference's type is not carried: the block keeps the id only
        // and writes an abonent reference.
        {DeviceType::Trunk, L"AbonentTrunkSpecific", L"{\"LinkedAbonentRef\":{\"Type\":\"Abonent\",\"Id\":\"far\"}}",
         {}},
        {DeviceType::Virtual, L"AbonentVirtualSpecific", L"{\"MappedAboId\":\"m\"}", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.key));
        const RestApi::Abonent record =
            ReadAbonent(std::wstring(L",\"") + c.key + L"\":" + c.section);
        // The request starts out new and receives only the ids, so whatever its section contains
        // has passed through the UI block. Starting from a copy of the record would hide members
        // that the conversion loses.
        RestApi::Abonent request;
        request.id = record.id;
        request.deviceId = record.deviceId;
        FillRestSpecific(AbonentSettingsData(record, c.deviceType).specific, request);
        uirecordtest::ExpectSectionWrittenBack(record, request, c.key, c.notCarried);
    }
}

// Each member of a section on its own: taken into the block, and written
// back as the server's record had it.
struct SectionMemberCase
{
    // Used as the test name suffix, under the same GoogleTest naming rules as in MemberCase.
    const char* name;
    DeviceType deviceType;
    const wchar_t* key;
    const wchar_t* member;
    // Raw JSON, so a string needs its own quotes, as in "\"d\"", while true and the arrays stand
    // without any.
    const wchar_t* value;
};

// Stateless like AbonentMemberOnItsOwn, but separate, because its rows are of another type and go
// through the write path as well.
class AbonentSectionMemberOnItsOwn : public testing::TestWithParam<SectionMemberCase>
{
};

// Builds a section with a single member; the SipDomain row yields
// ,"SipProxySpecific":{"Domain":"d"}. The member must change the block and then appear in the
// request as the server sent it. With only one member present, a mix-up of two fields cannot be
// masked by the other's value.
TEST_P(AbonentSectionMemberOnItsOwn, IsTakenAndWrittenBack)
{
    const SectionMemberCase& c = GetParam();
    const RestApi::Abonent record =
        ReadAbonent(std::wstring(L",\"") + c.key + L"\":{\"" + c.member + L"\":" + c.value + L"}");
    const AbonentSpecificData specific = AbonentSettingsData(record, c.deviceType).specific;
    // Requires the block to differ from the one a bare record gives for the same device type. This
    // shows that the member was really taken, and it means that a row must not use a default
    // value: false for the isolated channel mode would fail here.
    EXPECT_FALSE(specific == AbonentSettingsData(ReadAbonent(L""), c.deviceType).specific);
    RestApi::Abonent request;
    FillRestSpecific(specific, request);
    // The member name is passed along because the request's section can also contain the block's
    // other members, which this record never had.
    uirecordtest::ExpectSectionMemberWrittenBack(record, request, c.key, c.member);
}

// A member added to one of the blocks needs a row here. The mic board row uses VX607 with the
// "Vx604Specific" key, which covers the section shared by the two device types. The trunk row
// gives only the Id of the reference and leaves out its Type, in contrast to the whole-section
// case above.
const SectionMemberCase kSectionMemberCases[] = {
    {"SipDomain", DeviceType::SipProxy, L"SipProxySpecific", L"Domain", L"\"d\""},
    {"SipLogin", DeviceType::SipProxy, L"SipProxySpecific", L"Login", L"\"l\""},
    {"SipUserName", DeviceType::SipProxy, L"SipProxySpecific", L"UserName", L"\"u\""},
    {"SipPassword", DeviceType::SipProxy, L"SipProxySpecific", L"Password", L"\"pw\""},
    {"SipTransportKey", DeviceType::SipProxy, L"SipProxySpecific", L"TransportKey", L"\"t\""},
    {"SipStatus", DeviceType::SipProxy, L"SipProxySpecific", L"Status", L"\"Connecting\""},
    {"SipCallActionOnBusy", DeviceType::SipProxy, L"SipProxySpecific", L"CallActionOnBusy", L"\"Reject\""},
    {"SipAssistNumbers", DeviceType::SipProxy, L"SipProxySpecific", L"AssistNumbers", L"[\"1\",\"2\"]"},
    {"SipAssistAbonentIds", DeviceType::SipProxy, L"SipProxySpecific", L"AssistAbonentIds", L"[\"a\"]"},
    {"SipProxiesList", DeviceType::SipProxy, L"SipProxySpecific", L"ProxiesList", L"[\"p\",\"q\"]"},
    {"DectUnitId", DeviceType::DECT, L"DectSpecific", L"DectUnitId", L"\"u\""},
    {"DectUnitType", DeviceType::DECT, L"DectSpecific", L"DectUnitType", L"\"VX606M\""},
    {"DectDeviceId", DeviceType::DECT, L"DectSpecific", L"DeviceId", L"\"dev\""},
    {"DectDeviceChannelId", DeviceType::DECT, L"DectSpecific", L"DeviceChannelId", L"\"ch\""},
    {"DectAbonentType", DeviceType::DECT, L"DectSpecific", L"AbonentType", L"\"Router\""},
    {"DectConnectionState", DeviceType::DECT, L"DectSpecific", L"ConnectionState", L"\"Connected\""},
    {"DectIsolatedChannelMode", DeviceType::DECT, L"DectSpecific", L"IsolatedChannelModeEnabled", L"true"},
    {"Vx604BoardType", DeviceType::VX604, L"Vx604Specific", L"BoardType", L"\"Dante_Ex\""},
    {"Vx604MicBoard", DeviceType::VX607, L"Vx604Specific", L"Vx604MicBoardSpecific",
     L"{\"Gain\":9,\"GainAdjustingMode\":\"ZeroCrossingGainUpdate\",\"GpoList\":[3]}"},
    {"TrunkLinkedAbonent", DeviceType::Trunk, L"AbonentTrunkSpecific", L"LinkedAbonentRef", L"{\"Id\":\"far\"}"},
    {"VirtualMappedAbonent", DeviceType::Virtual, L"AbonentVirtualSpecific", L"MappedAboId", L"\"m\""},
};

// Gives names such as Sections/AbonentSectionMemberOnItsOwn.IsTakenAndWrittenBack/SipDomain, so a
// failure points to the section and member directly.
INSTANTIATE_TEST_SUITE_P(Sections, AbonentSectionMemberOnItsOwn, testing::ValuesIn(kSectionMemberCases),
                         [](const testing::TestParamInfo<SectionMemberCase>& info)
                         { return std::string(info.param.name); });
} // namespace

/*
 * Checks the conversion of a server device record into DeviceData, and of its type-specific block
 * back into a device request. Test records are built as JSON text, read into RestApi::Device and
 * converted with the fixed time kNow. The device type picks the alternative of the specific
 * variant and the sections it may be read from; FillRestDeviceSpecific writes a block into a
 * request and MakeDeviceSpecificData reads it back. Round trips start both from blocks
 * (WriterCorpus) and from JSON sections, and parameterised cases take one member at a time.
 * Enumeration values no table has come back changed, so Normalise prepares the expected block.
 */
#include "EnvTestDebugLog.h"
#include "RecordTestSupport.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Device.h"
#include "uirecords/DeviceData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using namespace OrvanelCommon::Ui;
using uirecordtest::Normalised;
using uirecordtest::ReadRecord;
using uirecordtest::ValuesUpTo;

// The conversion takes the current time as an argument, so uptimes can be checked exactly: a
// connection time of 1699999990000 is 10000 ms earlier and reads "10sec. ".
constexpr std::int64_t kNow = 1'700'000'000'000;

// The text is put straight after the Id member, so it must be empty or start with a comma:
// ,"Enabled":true gives {"Id":"dev1","Enabled":true}.
RestApi::Device ReadDevice(const std::wstring& members)
{
    return ReadRecord<RestApi::Device>(L"{\"Id\":\"dev1\"" + members + L"}");
}

DeviceData ReadDeviceData(const std::wstring& members)
{
    return DeviceData(ReadDevice(members), kNow);
}

// The table turns the interface type into the library's, and DeviceTypeToStr gives the text for
// it. The leading comma lets the result go to ReadDevice as it is or with a section appended.
std::wstring TypeMember(DeviceType type)
{
    return L",\"Type\":\"" + OrvanelCommon::DeviceTypeToStr(DeviceTypeTable().Find(type)) + L"\"";
}

// These values are the baseline for the member cases below: each of those must fail on this same
// record. Several are not zero, such as 30 and 15 for the queue delays, 3000 for the deactivation
// count and true for syncEnabled.
TEST(DeviceData, RecordWithOnlyItsIdGivesTheAbsentValues)
{
    const DeviceData data = ReadDeviceData(L"");
    EXPECT_EQ(data.deviceId, QStringLiteral("dev1"));
    EXPECT_EQ(data.deviceType, DeviceType::None);
    EXPECT_TRUE(data.title.isEmpty() && data.comment.isEmpty() && data.errorMsg.isEmpty());
    EXPECT_FALSE(data.enabled);
    EXPECT_EQ(data.specific.index(), kDeviceNoSpecific);
    EXPECT_EQ(data.rtpQueueParams.recvDelayMax, 30u);
    EXPECT_EQ(data.rtpQueueParams.recvDelay, 15u);
    EXPECT_EQ(data.rtpQueueParams.stretchBufferParams.type, Orvanel::Core::StretchBufferType::Default);
    EXPECT_TRUE(data.rtpQueueParams.stretchBufferParams.args.empty());
    EXPECT_EQ(data.rtpAudioDataLength, 0u);
    EXPECT_EQ(data.signalDeactivationCount, 3000);
    EXPECT_EQ(data.signalActivationLevel, -45.0f);
    EXPECT_EQ(data.signalDeactivationLevel, -52.0f);
    EXPECT_FALSE(data.useOwnRtpQueueParams);
    EXPECT_EQ(data.streamingProtocol, StreamingProtocol::RtpOverUdp);
    EXPECT_EQ(data.protocolVersion, 0u);
    EXPECT_EQ(data.audioCodecType, AudioCodecType::Undefined);
    EXPECT_EQ(data.rtpSyncProtocolVersion, 0u);
    EXPECT_EQ(data.deviceConnectionTime, 0);
    EXPECT_EQ(data.deviceDisconnectTime, 0);
    // A connection time of 0 counts as no connection, so the uptime is dashes and not the time
    // since 0.
    EXPECT_EQ(data.deviceUptime, QStringLiteral("---"));
    EXPECT_EQ(data.vx6xxBoardRevision, 0);
    EXPECT_TRUE(data.syncEnabled);
    EXPECT_FALSE(data.syncPtpEnabled);
    EXPECT_EQ(data.syncResamplerType, AudioResamplerType::ByPass);
    EXPECT_EQ(data.codecParameters.index(), 0u);
    EXPECT_EQ(data.diagnosticState, Diagnostic::EDeviceDiagnosticState::NotStarted);
    EXPECT_FALSE(data.enableDBLoggingGpio);
    EXPECT_TRUE(data.buildVersion.isEmpty() && data.buildDate.isEmpty() && data.hardwareFirmware.isEmpty() &&
                data.frontPanelFirmware.isEmpty());
    EXPECT_EQ(data.audioIoCount, 0u);
    EXPECT_EQ(data.vuIcon, VuIconValue::ListeningTalkingIdle);
    EXPECT_EQ(data.testModeAboAggregated, ETestMode::Off);
    EXPECT_EQ(data.pflTypeAboAggregated, PflType::Off);
    EXPECT_FALSE(data.workError || data.controlled || data.vx6xxRemoteControlled);
    EXPECT_TRUE(data.workErrorDesc.isEmpty());
}

struct DeviceMemberCase
{
    // Goes into the generated test name, so it may hold only letters, digits and underscores and
    // must not repeat within the list.
    const char* name;
    const wchar_t* members;
    // Must be false for a record with only an id, or the second check of the test fails; that is
    // why SyncEnabled is tried with false and not with true.
    std::function<bool(const DeviceData&)> holds;
};

class DeviceMemberOnItsOwn : public testing::TestWithParam<DeviceMemberCase>
{
};

TEST_P(DeviceMemberOnItsOwn, TakesTheRecordValue)
{
    // The same predicate runs on a filled record and on a bare one. Without the second run, a
    // member that is not read at all could pass just because its absent value happens to match.
    EXPECT_TRUE(GetParam().holds(ReadDeviceData(GetParam().members)));
    EXPECT_FALSE(GetParam().holds(ReadDeviceData(L"")));
}

// The list also fixes what a partly filled group gives. VoxThresholds with only a count of 10
// yields 0 for both levels, while a record without the group yields -45 and -52: the defaults
// belong to the missing group and not to its missing members.
const DeviceMemberCase kDeviceMemberCases[] = {
    {"Title", L",\"Title\":\"Пульт\"", [](const DeviceData& d) { return d.title == QStringLiteral("Пульт"); }},
    {"Comment", L",\"Comment\":\"c\"", [](const DeviceData& d) { return d.comment == QStringLiteral("c"); }},
    {"Enabled", L",\"Enabled\":true", [](const DeviceData& d) { return d.enabled; }},
    {"ErrorMsg", L",\"ErrorMsg\":\"down\"", [](const DeviceData& d) { return d.errorMsg == QStringLiteral("down"); }},
    {"RtpQueueParamsWhole", L",\"RtpQueueParams\":{\"RecvDelay\":40,\"RecvDelayMax\":80}",
     [](const DeviceData& d) { return d.rtpQueueParams.recvDelay == 40u && d.rtpQueueParams.recvDelayMax == 80u; }},
    // A present block with a missing delay gives 0, not the default.
    {"RtpQueueParamsOnlyRecvDelay", L",\"RtpQueueParams\":{\"RecvDelay\":40}",
     [](const DeviceData& d) { return d.rtpQueueParams.recvDelay == 40u && d.rtpQueueParams.recvDelayMax == 0u; }},
    {"StretchBufferType", L",\"StretchBufferParams\":{\"StretchBufferType\":\"Soxr\",\"StretchBufferArgs\":\"a\"}",
     [](const DeviceData& d)
     {
         // StretchBufferParams is a group of its own in the record, next to RtpQueueParams, but
         // ends up inside rtpQueueParams. The type is taken as Soxr, while the argument text "a"
         // gives no entry in args.
         return d.rtpQueueParams.stretchBufferParams.type == Orvanel::Core::StretchBufferType::Soxr &&
                d.rtpQueueParams.stretchBufferParams.args.empty();
     }},
    {"RtpAudioDataLength", L",\"RtpAudioDataLength\":4", [](const DeviceData& d) { return d.rtpAudioDataLength == 4u; }},
    {"VoxThresholdsOnlyCount", L",\"VoxThresholds\":{\"SignalDeactivationCount\":10}",
     [](const DeviceData& d)
     { return d.signalDeactivationCount == 10 && d.signalActivationLevel == 0.0f && d.signalDeactivationLevel == 0.0f; }},
    {"UseOwnRtpQueueParams", L",\"UseOwnRtpQueueParams\":true", [](const DeviceData& d) { return d.useOwnRtpQueueParams; }},
    {"StreamingProtocol", L",\"StreamingProtocol\":\"RtpOverTcp\"",
     [](const DeviceData& d) { return d.streamingProtocol == StreamingProtocol::RtpOverTcp; }},
    {"RtpProtocolVersion", L",\"RtpProtocolVersion\":3", [](const DeviceData& d) { return d.protocolVersion == 3u; }},
    {"RtpAudioCodec", L",\"RtpAudioCodec\":\"PCM24Fixed\"",
     [](const DeviceData& d) { return d.audioCodecType == AudioCodecType::PCM24Fixed; }},
    {"RtpSyncProtocolVersion", L",\"RtpSyncProtocolVersion\":2", [](const DeviceData& d) { return d.rtpSyncProtocolVersion == 2u; }},
    {"DeviceConnectionTime", L",\"DeviceConnectionTime\":1699999990000",
     [](const DeviceData& d)
     { return d.deviceConnectionTime == 1699999990000 && d.deviceUptime == QStringLiteral("10sec. "); }},
    {"DeviceDisconnectTime", L",\"DeviceDisconnectTime\":5", [](const DeviceData& d) { return d.deviceDisconnectTime == 5; }},
    {"SyncEnabled", L",\"SyncEnabled\":false", [](const DeviceData& d) { return !d.syncEnabled; }},
    {"SyncPtpEnabled", L",\"SyncPtpEnabled\":true", [](const DeviceData& d) { return d.syncPtpEnabled; }},
    {"SyncResamplerType", L",\"SyncResamplerType\":\"Bez3\"",
     [](const DeviceData& d) { return d.syncResamplerType == AudioResamplerType::Bez3; }},
    {"EnableDBLoggingGpio", L",\"EnableDBLoggingGpio\":true", [](const DeviceData& d) { return d.enableDBLoggingGpio; }},
    {"BuildVersion", L",\"BuildVersion\":\"1.2\",\"BuildDate\":\"d\",\"HardwareFirmware\":\"h\",\"FrontPanelFirmware\":\"f\"",
     [](const DeviceData& d)
     {
         // Four texts with different values share one case, so a value landing in the wrong member
         // shows.
         return d.buildVersion == QStringLiteral("1.2") && d.buildDate == QStringLiteral("d") &&
                d.hardwareFirmware == QStringLiteral("h") && d.frontPanelFirmware == QStringLiteral("f");
     }},
    {"AudioIoCount", L",\"AudioIoCount\":8", [](const DeviceData& d) { return d.audioIoCount == 8u; }},
    {"Type", L",\"Type\":\"VX640T\"", [](const DeviceData& d) { return d.deviceType == DeviceType::VX640T; }},
};

INSTANTIATE_TEST_SUITE_P(Members, DeviceMemberOnItsOwn, testing::ValuesIn(kDeviceMemberCases),
                         [](const testing::TestParamInfo<DeviceMemberCase>& info) { return std::string(info.param.name); });

// Written out by hand so that the tests do not take their expectation from the conversion they
// check. A type not listed, None and DECT among them, falls to kDeviceNoSpecific, so a new type
// with a block of its own needs a case here.
std::size_t ExpectedAlternative(DeviceType type)
{
    switch (type)
    {
    case DeviceType::VX604:
    case DeviceType::VX607:
        return kDeviceVx604;
    case DeviceType::Desktop:
        return kDeviceDesktop;
    case DeviceType::VX601:
        return kDeviceVx601;
    case DeviceType::VX616S:
        return kDeviceVx616S;
    case DeviceType::VX632:
        return kDeviceVx632;
    case DeviceType::SipProxy:
        return kDeviceSipProxySpecific;
    case DeviceType::Trunk:
        return kDeviceTrunk;
    case DeviceType::VX602:
    case DeviceType::VX603BP:
    case DeviceType::VX608:
    case DeviceType::VX610:
    case DeviceType::VX612:
    case DeviceType::VX616:
    case DeviceType::VX620:
    case DeviceType::VX624:
    case DeviceType::VX640:
    case DeviceType::VX640T:
        return kDeviceVx612;
    case DeviceType::VX603:
    case DeviceType::VX605:
        return kDeviceVx6xxPanel;
    case DeviceType::Merivo:
        return kDeviceMerivo;
    default:
        return kDeviceNoSpecific;
    }
}

// Each type's block from a record without its section holds the block's
// absent values.
TEST(DeviceData, EveryDeviceTypeGetsItsBlockWithAbsentValues)
{
    // Walks the numeric values from 0 up to Merivo, so a type numbered above it would not be
    // visited.
    for (int type = 0; type <= static_cast<int>(DeviceType::Merivo); ++type)
    {
        const auto deviceType = static_cast<DeviceType>(type);
        SCOPED_TRACE(testing::Message() << "device type " << type);
        const DeviceData data = ReadDeviceData(TypeMember(deviceType));
        // Both checks are ASSERTs: std::get in the switch throws std::bad_variant_access when
        // another alternative is held, and the switch only says something once the type has been
        // read as intended.
        ASSERT_EQ(data.deviceType, deviceType);
        ASSERT_EQ(data.specific.index(), ExpectedAlternative(deviceType));
        EXPECT_EQ(data.vx6xxBoardRevision, 0);
        switch (data.specific.index())
        {
        case kDeviceSipProxySpecific:
            EXPECT_TRUE(std::get<kDeviceSipProxySpecific>(data.specific).empty());
            break;
        case kDeviceVx6xxPanel:
        {
            const auto& panel = std::get<kDeviceVx6xxPanel>(data.specific);
            // Equality with a default-built block shows that the missing section changes nothing.
            // The lines after it pin the actual values, which the equality alone would let drift
            // together with the defaults of the type.
            EXPECT_EQ(panel, Vx6xxPanelData{});
            EXPECT_TRUE(panel.useScreensaver);
            EXPECT_EQ(panel.screensaverOnTimeS, 180u);
            EXPECT_EQ(panel.screensaverText, QStringLiteral("Велмора"));
            EXPECT_EQ(panel.micAutoMuteOnTimeMin, 5u);
            EXPECT_EQ(panel.timeToSwitchToHoldModeMs, 500u);
            EXPECT_EQ(panel.voxIndicationDelayMs, 3000u);
            EXPECT_EQ(panel.dialogIndicationDelayMs, 3000u);
            EXPECT_EQ(panel.deviceClass, Vx6xxDeviceClass::Hardware);
            break;
        }
        case kDeviceVx601:
            EXPECT_EQ(std::get<kDeviceVx601>(data.specific), Vx601Data{});
            break;
        case kDeviceVx604:
            EXPECT_EQ(std::get<kDeviceVx604>(data.specific), Vx604DeviceData{});
            break;
        case kDeviceVx612:
        {
            const auto& panel = std::get<kDeviceVx612>(data.specific);
            EXPECT_EQ(panel, Vx612Data{});
            EXPECT_EQ(panel.channelMenuInactivityTimeMs, 3000u);
            EXPECT_EQ(panel.partnerAutoMuteLevelDb, -20);
            EXPECT_TRUE(panel.allowFreeChannelClean && panel.allowResetStates && panel.resetSettingsMenuItem &&
                        panel.resetAdministratorMenuItem && panel.systemMenuItem);
            // Speaker ranges start at -40 and microphone ranges at -12; the rest of the range is
            // the same. Looping over pointers checks the members themselves without copying them.
            for (const GainRangeData* range : {&panel.channelSpeakerGainRange, &panel.deviceSpeakerGainRange,
                                               &panel.headsetSpeakerGainRange})
                EXPECT_EQ(*range, (GainRangeData{-40.0f, 12.0f, 1.0f, 0.5f}));
            for (const GainRangeData* range :
                 {&panel.channelMicGainRange, &panel.deviceMicGainRange, &panel.headsetMicGainRange})
                EXPECT_EQ(*range, (GainRangeData{-12.0f, 12.0f, 1.0f, 0.5f}));
            break;
        }
        case kDeviceVx616S:
            EXPECT_EQ(std::get<kDeviceVx616S>(data.specific), Vx616SData{});
            break;
        case kDeviceVx632:
            EXPECT_EQ(std::get<kDeviceVx632>(data.specific), Vx632Data{});
            EXPECT_EQ(std::get<kDeviceVx632>(data.specific).tapControlMode, CommutatorTapControlMode::Click);
            break;
        case kDeviceTrunk:
            // The two members fall back differently: the role to Unknown, the operation mode to
            // the named mode Conference.
            EXPECT_EQ(std::get<kDeviceTrunk>(data.specific), (TrunkDeviceData{TrunkRole::Unknown, TrunkOperationMode::Conference}));
            break;
        case kDeviceDesktop:
            EXPECT_EQ(std::get<kDeviceDesktop>(data.specific).freeChannelInactivityTimeoutSec, 600u);
            break;
        case kDeviceMerivo:
            EXPECT_EQ(std::get<kDeviceMerivo>(data.specific).svcType, MerivoServiceType::Undefined);
            break;
        default:
            break;
        }
    }
}

TEST(DeviceData, TheDeviceTypeDecidesWhichSectionIsRead)
{
    // A VX-616S reads only its own section: a VX-612 section gives the
    // VX-612 defaults and no layouts.
    const DeviceData vx616s = ReadDeviceData(TypeMember(DeviceType::VX616S) +
                                             L",\"Vx612Specific\":{\"UseHeadset\":true,\"BoardRevision\":4}");
    // UseHeadset in the foreign section must leave no trace. The block is still a Vx616SData,
    // since the type, and not the section found, picks the alternative.
    ASSERT_EQ(vx616s.specific.index(), kDeviceVx616S);
    EXPECT_EQ(std::get<kDeviceVx616S>(vx616s.specific), Vx616SData{});
    EXPECT_EQ(vx616s.vx6xxBoardRevision, 0);

    // The VX-612 family reads any of its sections; the board revision comes
    // with it (not for a VX-616S section read by a VX-616S).
    const DeviceData vx608 = ReadDeviceData(TypeMember(DeviceType::VX608) +
                                            L",\"Vx620Specific\":{\"UseHeadset\":true,\"BoardRevision\":4}");
    // The revision is kept beside the variant in vx6xxBoardRevision and not in the block, which is
    // why it needs a check of its own.
    ASSERT_EQ(vx608.specific.index(), kDeviceVx612);
    EXPECT_TRUE(std::get<kDeviceVx612>(vx608.specific).useHeadset);
    EXPECT_EQ(vx608.vx6xxBoardRevision, 4);
    const DeviceData own616s = ReadDeviceData(TypeMember(DeviceType::VX616S) +
                                              L",\"Vx616SSpecific\":{\"BoardRevision\":4,\"Layouts\":{\"L1\":[{\"Slot\":2,\"AbonentId\":\"a\"}]}}");
    // Here the section is the right one and its layouts are taken, yet its revision of 4 is not
    // passed on and stays 0.
    EXPECT_EQ(own616s.vx6xxBoardRevision, 0);
    EXPECT_EQ(std::get<kDeviceVx616S>(own616s.specific).layouts,
              (SelectorLayouts{{QStringLiteral("L1"), {{2, QStringLiteral("a")}}}}));

    // The other panels read any panel section.
    const DeviceData vx605 = ReadDeviceData(TypeMember(DeviceType::VX605) +
                                            L",\"Vx601Specific\":{\"CurrentPage\":3,\"BoardRevision\":2}");
    // The section is a VX-601 one, but the block is the plain panel and not Vx601Data, because the
    // type is VX605.
    ASSERT_EQ(vx605.specific.index(), kDeviceVx6xxPanel);
    EXPECT_EQ(std::get<kDeviceVx6xxPanel>(vx605.specific).currentPage, 3u);
    EXPECT_EQ(vx605.vx6xxBoardRevision, 2);

    // A VX-607 reads only "Vx607Specific".
    const DeviceData vx607 = ReadDeviceData(TypeMember(DeviceType::VX607) + L",\"Vx604Specific\":{\"BoardInfo\":\"b\"}");
    // VX604 and VX607 share one block type but not one section: BoardInfo under the other key is
    // ignored and the block keeps its absent values.
    EXPECT_EQ(std::get<kDeviceVx604>(vx607.specific), Vx604DeviceData{});
    const DeviceData dect = ReadDeviceData(TypeMember(DeviceType::DECT) + L",\"DectSpecific\":{}");
    EXPECT_EQ(dect.specific.index(), kDeviceNoSpecific);

    // Inside a present screensaver block a missing setting is false, 0 or
    // empty.
    const DeviceData saver = ReadDeviceData(TypeMember(DeviceType::VX603) +
                                            L",\"Vx603Specific\":{\"ScreensaverConfig\":{\"ForcedScreensaver\":true}}");
    const auto& panel = std::get<kDeviceVx6xxPanel>(saver.specific);
    // A panel whose ScreensaverConfig is missing altogether has the screensaver on, with 180
    // seconds and a text. One member in the group is enough to turn the other three into plain
    // false, 0 and empty.
    EXPECT_FALSE(panel.useScreensaver);
    EXPECT_EQ(panel.screensaverOnTimeS, 0u);
    EXPECT_TRUE(panel.screensaverText.isEmpty());
    EXPECT_TRUE(panel.forcedScreensaver);
}

TEST(DeviceData, CodecParametersOnlyOfTheCodecsOwnKind)
{
    // codecParameters holds nothing at index 0, Opus at 1 and compressed PCM at 2. The test sets
    // the codec against the kind of object supplied; both must agree, and a mismatch gives index
    // 0.
    RestApi::Device device = ReadDevice(L",\"RtpAudioCodec\":\"OPUS\"");
    auto opus = std::make_shared<media::OpusAudioCodecParameters>();
    opus->Complexity = 5;
    opus->ChannelMapping = {0, 1, 255};
    opus->FrameSize = 5004;
    auto pcm = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    pcm->PcmCodecType = media::CodecType::PCM32Float;
    pcm->FrameLengthMs = 2;

    device.rtpAudioCodecParams = opus;
    CodecParamsData converted = DeviceData(device, kNow).codecParameters;
    ASSERT_EQ(converted.index(), 1u);
    EXPECT_EQ(std::get<1>(converted).complexity, 5u);
    EXPECT_EQ(std::get<1>(converted).channelMapping, (std::vector<std::uint8_t>{0, 1, 255}));
    EXPECT_EQ(std::get<1>(converted).frameSize, OpusFrameSize::MS_20);

    // The codec is still OPUS here, so the compressed-PCM object is passed over.
    device.rtpAudioCodecParams = pcm;
    EXPECT_EQ(DeviceData(device, kNow).codecParameters.index(), 0u);

    device.rtpAudioCodec = media::CodecType::CompressedPCM;
    converted = DeviceData(device, kNow).codecParameters;
    ASSERT_EQ(converted.index(), 2u);
    EXPECT_EQ(std::get<2>(converted).pcmCodecType, AudioCodecType::PCM32Float);
    EXPECT_EQ(std::get<2>(converted).frameLengthMs, 2u);
    EXPECT_TRUE(std::get<2>(converted).EqualsRest(*pcm));

    // Now the other way round, then no object at all: both leave the record without codec
    // parameters.
    device.rtpAudioCodecParams = opus;
    EXPECT_EQ(DeviceData(device, kNow).codecParameters.index(), 0u);
    device.rtpAudioCodecParams.reset();
    EXPECT_EQ(DeviceData(device, kNow).codecParameters.index(), 0u);
    // A plain PCM codec takes no parameters, even though the same object was accepted for
    // CompressedPCM above.
    device.rtpAudioCodec = media::CodecType::PCM16Fixed;
    device.rtpAudioCodecParams = pcm;
    EXPECT_EQ(DeviceData(device, kNow).codecParameters.index(), 0u);
}

TEST(DeviceData, StateRecordGivesTheLinkStates)
{
    const RestApi::Device device = ReadDevice(
        L",\"State\":\"Connected\",\"ConnectionStateA2\":\"Connected\",\"IpAddr\":\"127.0.0.1\",\"MacAddr2\":\"m2\","
        L"\"ServerRtpPort\":11002,\"RtpStreamState\":{\"ClientSide\":2}");
    const DeviceStateData state(device);
    EXPECT_EQ(state.connectionState, DeviceConnectionState::Connected);
    // The two link states are separate from the overall State: A1 is missing in the record and
    // reads as Disconnected although the device is Connected.
    EXPECT_EQ(state.connectionStateA1, DeviceConnectionState::Disconnected);
    EXPECT_EQ(state.connectionStateA2, DeviceConnectionState::Connected);
    EXPECT_EQ(state.ipAddr, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(state.macAddr.isEmpty());
    EXPECT_EQ(state.macAddr2, QStringLiteral("m2"));
    EXPECT_EQ(state.serverRtpPort, 11002);
    // RtpStreamState carries numbers, and 2 is Error; the server side is missing in the same group
    // and gives None.
    EXPECT_EQ(state.clientRtpStreamState, RtpStreamState::Error);
    EXPECT_EQ(state.serverRtpStreamState, RtpStreamState::None);
    EXPECT_EQ(DeviceStateData(ReadDevice(L"")).clientRtpStreamState, RtpStreamState::None);
}

TEST(DeviceData, UptimeAndTimeTexts)
{
    struct Case
    {
        std::int64_t connection;
        std::int64_t disconnection;
        std::int64_t now;
        const char* text;
    };
    // Uptime runs from the connection to the disconnection, or to now when the disconnection is 0
    // or earlier than the connection, as in the last row, where 61000 ms remain. A connection of 0
    // gives dashes. Spans under a second, such as 1999 - 1000 = 999 ms, and negative ones, where
    // now is 5000 ms before the connection, give "0". 90061000 ms are 86400 + 3600 + 60 + 1
    // seconds, one of each unit; 7200000 ms are two hours, and units of zero are left out.
    const Case cases[] = {
        {0, 5000, kNow, "---"},
        {1000, 1999, kNow, "0"},
        {1000, 0, 1999, "0"},
        {kNow, 0, kNow - 5000, "0"},
        {1000, 1000 + 90'061'000, kNow, "1d. 1h. 1min. 1sec. "},
        {1000, 1000 + 7'200'000, kNow, "2h. "},
        {kNow - 61'000, 1000, kNow, "1min. 1sec. "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDeviceUptime(c.connection, c.disconnection, c.now), QString::fromUtf8(c.text))
            << c.connection << " " << c.disconnection;
    EXPECT_EQ(FormatDeviceTime(0), QStringLiteral("---"));
    const QString text = FormatDeviceTime(kNow);
    // Only the shape of the text is checked, not its digits: a date of 10 characters, a blank, a
    // time of 8 and 4 more characters make 23. The ASSERT guards the indexing below.
    ASSERT_EQ(text.size(), 23);
    EXPECT_EQ(text[4], QLatin1Char('/'));
    EXPECT_EQ(text[7], QLatin1Char('/'));
    EXPECT_EQ(text[10], QLatin1Char(' '));
    EXPECT_EQ(text[13], QLatin1Char(':'));
    EXPECT_EQ(text[16], QLatin1Char(':'));
}

TEST(DeviceData, ValuelessSectionReadsAsAbsentAndIsLogged)
{
    // The recording log takes the place of the process log while scoped lives, so the entries made
    // by the conversions can be counted.
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    for (const DeviceType type : {DeviceType::VX612, DeviceType::VX605, DeviceType::SipProxy})
    {
        RestApi::Device device = ReadDevice(TypeMember(type));
        // A variant loses its value only when a change of alternative throws, so a helper provokes
        // that. The ASSERT below makes sure it happened, or the checks would run on an ordinary
        // variant.
        uirecordtest::MakeValueless<5>(device.specific);
        ASSERT_TRUE(device.specific.valueless_by_exception());
        const DeviceData data(device, kNow);
        EXPECT_EQ(data.specific.index(), ExpectedAlternative(type));
    }
    // One entry per device, three types in all; the refused write further down adds the fourth.
    EXPECT_EQ(log->Records().size(), 3u);

    // The write side has its own rule: a valueless block is refused with false, and the request
    // stays without a section, at index 0.
    DeviceSpecificData specific = Vx612Data{};
    uirecordtest::MakeValueless<kDeviceVx612>(specific);
    ASSERT_TRUE(specific.valueless_by_exception());
    RestApi::DeviceConfig request;
    EXPECT_FALSE(FillRestDeviceSpecific(specific, DeviceType::VX612, request));
    EXPECT_EQ(request.specific.index(), 0u);
    EXPECT_EQ(log->Records().size(), 4u);
}

// The blocks the round trip starts from: one per device type whose block
// has a writer, the enumerations running through every table value and one
// value no table has.
Vx612Data MakeVx612(std::size_t seed)
{
    // Enumerations are picked by seed modulo the list length, so consecutive seeds walk through
    // each list; WriterCorpus hands out consecutive ones.
    const auto indications = ValuesUpTo<EIncomingConnectionIndication>(2);
    const auto classes = ValuesUpTo<Vx6xxDeviceClass>(1);
    const auto switching = ValuesUpTo<EPageSwitchingMode>(2);
    const auto isolated = ValuesUpTo<EVx6xxIsolatedPageMode>(2);
    Vx612Data d;
    d.useScreensaver = seed % 2 == 0;
    d.screensaverOnTimeS = static_cast<std::uint32_t>(seed * 7);
    d.screensaverText = QStringLiteral("saver %1").arg(seed);
    d.forcedScreensaver = seed % 3 == 0;
    d.currentPage = static_cast<std::uint32_t>(seed);
    d.micAutoMute = true;
    d.micAutoMuteOnTimeMin = 9;
    d.timeToSwitchToHoldModeMs = 700;
    d.incomingConnectionIndication = indications[seed % indications.size()];
    d.voxIndicationDelayMs = 11;
    d.dialogIndicationDelayMs = 12;
    // Numbers 1 and 3 leave a gap, so a page must be carried with its own number and not with its
    // position.
    d.pagesInfo = {OrvanelCommon::Vx6xxPageInfo{1, L"P1"}, OrvanelCommon::Vx6xxPageInfo{3, L"Три"}};
    d.deviceClass = classes[seed % classes.size()];
    d.useHeadset = true;
    // Larger than 32 bits can hold (4294967295), so a narrowing on the way through the request or
    // its JSON would change it.
    d.channelMenuInactivityTimeMs = 123456789012ull;
    d.allowSelfWiseMicGain = true;
    d.allowChannelWiseMicGain = true;
    d.hideMissedCallTime = 30;
    d.freeChannelInactivityTimeoutSec = 31;
    d.pageSwitchingMode = switching[seed % switching.size()];
    d.isolatedPageMode = isolated[seed % isolated.size()];
    d.isolatedChannelModeEnabled = true;
    d.audioDeviceSwitchTimeMs = 77;
    d.allowChangeIoDevice = true;
    d.partnerAutoMuteEnabled = true;
    d.partnerAutoMuteLevelDb = -35;
    d.allowingOffPartner = true;
    d.allowFreeChannelClean = false;
    d.allowToReassignSlot = true;
    d.allowResetStates = false;
    d.allowTransmissionReset = true;
    d.allowToMuteMicrophone = true;
    d.allowToMuteSpeaker = true;
    // The gains and range values here are multiples of a quarter and exact as float, so the round
    // trip can be compared with plain equality.
    d.headsetSpeakerGain = -1.5f;
    d.headsetMicGain = 2.25f;
    d.deviceSpeakerGain = 3.0f;
    d.deviceMicGain = -4.0f;
    // Two of the six ranges get values of their own, one for a speaker and one for a microphone;
    // the other four keep their defaults.
    d.channelSpeakerGainRange = {-30.0f, 6.0f, 2.0f, 0.25f};
    d.headsetMicGainRange = {-6.0f, 3.0f, 0.5f, 0.75f};
    d.currentFreeChannelAbonentId = QStringLiteral("free-ab");
    d.loggingMicSpeakerAdjustment = true;
    d.resetSettingsMenuItem = false;
    d.resetAdministratorMenuItem = false;
    d.systemMenuItem = false;
    return d;
}

std::vector<std::pair<DeviceType, DeviceSpecificData>> WriterCorpus()
{
    std::vector<std::pair<DeviceType, DeviceSpecificData>> corpus;
    // One running seed serves the whole corpus: the plain panels take 0 to 7, VX601 takes 8 and 9,
    // the ten types of the VX-612 family 10 to 19, VX616S 20 and 21, and VX632 goes on from 22.
    std::size_t seed = 0;
    // The cast cuts a full VX-612 block down to its panel part. in_place_index names the
    // alternative outright, so it does not hang on which of the related block types a converting
    // constructor would pick.
    for (const DeviceType type : {DeviceType::VX603, DeviceType::VX605})
        for (int i = 0; i < 4; ++i)
            corpus.emplace_back(type, DeviceSpecificData(std::in_place_index<kDeviceVx6xxPanel>,
                                                         static_cast<Vx6xxPanelData>(MakeVx612(seed++))));
    for (const Vx601Mode mode : {Vx601Mode::Default, Vx601Mode::Program})
    {
        Vx601Data vx601;
        // Only the inherited panel part is assigned through the base reference; the members of
        // Vx601Data itself are set below.
        static_cast<Vx6xxPanelData&>(vx601) = static_cast<Vx6xxPanelData>(MakeVx612(seed++));
        vx601.streamMode = mode;
        vx601.programModeAmplifier = mode == Vx601Mode::Program ? 2.5f : -1.25f;
        corpus.emplace_back(DeviceType::VX601, DeviceSpecificData(std::in_place_index<kDeviceVx601>, vx601));
    }
    for (const DeviceType type : {DeviceType::VX602, DeviceType::VX603BP, DeviceType::VX608, DeviceType::VX610,
                                  DeviceType::VX612, DeviceType::VX616, DeviceType::VX620, DeviceType::VX624,
                                  DeviceType::VX640, DeviceType::VX640T})
        corpus.emplace_back(type, DeviceSpecificData(std::in_place_index<kDeviceVx612>, MakeVx612(seed++)));
    // The first block has no layouts. The second has one with slots 1 and 12 and one that is
    // empty, and the empty layout must come back as an entry and not disappear.
    for (int i = 0; i < 2; ++i)
    {
        Vx616SData vx616s;
        static_cast<Vx612Data&>(vx616s) = MakeVx612(seed++);
        if (i == 1)
            vx616s.layouts = {{QStringLiteral("Main"), {{1, QStringLiteral("a1")}, {12, QStringLiteral("a2")}}},
                              {QStringLiteral("Запас"), {}}};
        corpus.emplace_back(DeviceType::VX616S, DeviceSpecificData(std::in_place_index<kDeviceVx616S>, vx616s));
    }
    const auto tapModes = ValuesUpTo<CommutatorTapControlMode>(2);
    for (std::size_t i = 0; i < tapModes.size(); ++i)
    {
        Vx632Data vx632;
        static_cast<Vx612Data&>(vx632) = MakeVx612(seed++);
        vx632.matrixId = QStringLiteral("m%1").arg(i);
        vx632.occupiedSlots = {{L"k1", OccupiedSlotsData{OrvanelCommon::SelectorSlotType::Source, {1, 2}}}};
        OrvanelCommon::CommutatorAbonentsRowState row;
        row.SelectedPageNumber = 2;
        // A changed row is followed by a default one: the default row must still be written, since
        // the rows are compared as a whole list.
        vx632.abonentsRowStates = {row, OrvanelCommon::CommutatorAbonentsRowState{}};
        vx632.allowTap = i % 2 == 0;
        vx632.tapControlMode = tapModes[i];
        corpus.emplace_back(DeviceType::VX632, DeviceSpecificData(std::in_place_index<kDeviceVx632>, vx632));
    }
    const auto boards = ValuesUpTo<Vx604BoardType>(6);
    const auto modes = ValuesUpTo<DectRegistrationMode>(2);
    for (std::size_t i = 0; i < 3; ++i)
    {
        Vx604DeviceData vx604;
        vx604.useScreensaver = false;
        vx604.screensaverText = QStringLiteral("board");
        vx604.boardInfo = QStringLiteral("info %1").arg(i);
        // The boards are dealt out in steps of two from i: the first block gets 0, 2, 4 and so on,
        // the second 1, 3, 5, the third starts at 2. The first two together cover the whole board
        // list. Presence follows the same parity, so it is true throughout the first and third
        // blocks and false throughout the second, which goes to a VX607.
        for (std::size_t b = i; b < boards.size(); b += 2)
        {
            DeviceBoardInfo board;
            board.serial = QStringLiteral("s%1").arg(b);
            board.type = boards[b];
            board.presence = b % 2 == 0;
            board.firmwareVersion = QStringLiteral("fw");
            board.rfpi = QStringLiteral("rfpi");
            board.dectRegMode = modes[b % modes.size()];
            vx604.boardInfoExtended.push_back(board);
        }
        corpus.emplace_back(i == 1 ? DeviceType::VX607 : DeviceType::VX604,
                            DeviceSpecificData(std::in_place_index<kDeviceVx604>, vx604));
    }
    return corpus;
}

// These two members are the enumerations of the panel part. The block is changed in place, and the
// function also serves the types derived from the panel.
void NormalisePanel(Vx6xxPanelData& p)
{
    p.incomingConnectionIndication = Normalised(IncomingConnectionIndicationTable(), p.incomingConnectionIndication);
    p.deviceClass = Normalised(DeviceClassTable(), p.deviceClass);
}

// Normalises the inherited panel part first, then two enumerations Vx612Data adds. Another
// enumeration there that goes through a table needs a line here, or its unknown value fails the
// round trip.
void NormaliseVx612(Vx612Data& p)
{
    NormalisePanel(p);
    p.pageSwitchingMode = Normalised(PageSwitchingModeTable(), p.pageSwitchingMode);
    p.isolatedPageMode = Normalised(IsolatedPageModeTable(), p.isolatedPageMode);
}

// Takes the block by value, so the caller's copy keeps its unknown values. Each get_if names one
// index and gives null when another alternative is held, so at most one branch runs; alternatives
// not listed pass through unchanged.
DeviceSpecificData Normalise(DeviceSpecificData specific)
{
    if (auto* panel = std::get_if<kDeviceVx6xxPanel>(&specific))
        NormalisePanel(*panel);
    else if (auto* vx601 = std::get_if<kDeviceVx601>(&specific))
        NormalisePanel(*vx601);
    else if (auto* vx612 = std::get_if<kDeviceVx612>(&specific))
        NormaliseVx612(*vx612);
    else if (auto* vx616s = std::get_if<kDeviceVx616S>(&specific))
        NormaliseVx612(*vx616s);
    else if (auto* vx632 = std::get_if<kDeviceVx632>(&specific))
    {
        NormaliseVx612(*vx632);
        vx632->tapControlMode = Normalised(TapControlModeTable(), vx632->tapControlMode);
    }
    else if (auto* vx604 = std::get_if<kDeviceVx604>(&specific))
        for (DeviceBoardInfo& board : vx604->boardInfoExtended)
        {
            board.type = Normalised(Vx604BoardTypeTable(), board.type);
            board.dectRegMode = Normalised(DectRegistrationModeTable(), board.dectRegMode);
        }
    return specific;
}

// Uses EXPECT and not ASSERT, so one run reports each listed member that differs. It takes the
// base type and so also checks the panel part of the derived blocks.
void ExpectSamePanel(const Vx6xxPanelData& got, const Vx6xxPanelData& want)
{
    EXPECT_EQ(got.useScreensaver, want.useScreensaver);
    EXPECT_EQ(got.screensaverOnTimeS, want.screensaverOnTimeS);
    EXPECT_EQ(got.screensaverText, want.screensaverText);
    EXPECT_EQ(got.forcedScreensaver, want.forcedScreensaver);
    EXPECT_EQ(got.currentPage, want.currentPage);
    EXPECT_EQ(got.micAutoMute, want.micAutoMute);
    EXPECT_EQ(got.micAutoMuteOnTimeMin, want.micAutoMuteOnTimeMin);
    EXPECT_EQ(got.timeToSwitchToHoldModeMs, want.timeToSwitchToHoldModeMs);
    EXPECT_EQ(got.incomingConnectionIndication, want.incomingConnectionIndication);
    EXPECT_EQ(got.voxIndicationDelayMs, want.voxIndicationDelayMs);
    EXPECT_EQ(got.dialogIndicationDelayMs, want.dialogIndicationDelayMs);
    EXPECT_EQ(got.pagesInfo, want.pagesInfo);
    EXPECT_EQ(got.deviceClass, want.deviceClass);
}

void ExpectSameVx612(const Vx612Data& got, const Vx612Data& want)
{
    ExpectSamePanel(got, want);
    // Member by member, beyond the equality: the current free-channel
    // abonent, which the equality leaves out, is written and read back too.
    EXPECT_EQ(got.currentFreeChannelAbonentId, want.currentFreeChannelAbonentId);
    EXPECT_EQ(got.useHeadset, want.useHeadset);
    EXPECT_EQ(got.channelMenuInactivityTimeMs, want.channelMenuInactivityTimeMs);
    EXPECT_EQ(got.pageSwitchingMode, want.pageSwitchingMode);
    EXPECT_EQ(got.isolatedPageMode, want.isolatedPageMode);
    EXPECT_EQ(got.audioDeviceSwitchTimeMs, want.audioDeviceSwitchTimeMs);
    EXPECT_EQ(got.partnerAutoMuteLevelDb, want.partnerAutoMuteLevelDb);
    EXPECT_EQ(got.headsetMicGain, want.headsetMicGain);
    EXPECT_EQ(got.channelSpeakerGainRange, want.channelSpeakerGainRange);
    EXPECT_EQ(got.headsetMicGainRange, want.headsetMicGainRange);
    EXPECT_EQ(got.allowFreeChannelClean, want.allowFreeChannelClean);
    EXPECT_EQ(got.systemMenuItem, want.systemMenuItem);
}

void ExpectSameMembers(const DeviceSpecificData& got, const DeviceSpecificData& want)
{
    // std::get below would throw on a different alternative. An ASSERT in a helper leaves only the
    // helper, so the caller's loop goes on with the next block.
    ASSERT_EQ(got.index(), want.index());
    switch (got.index())
    {
    case kDeviceVx6xxPanel:
        ExpectSamePanel(std::get<kDeviceVx6xxPanel>(got), std::get<kDeviceVx6xxPanel>(want));
        break;
    case kDeviceVx601:
        ExpectSamePanel(std::get<kDeviceVx601>(got), std::get<kDeviceVx601>(want));
        EXPECT_EQ(std::get<kDeviceVx601>(got).streamMode, std::get<kDeviceVx601>(want).streamMode);
        EXPECT_EQ(std::get<kDeviceVx601>(got).programModeAmplifier, std::get<kDeviceVx601>(want).programModeAmplifier);
        break;
    case kDeviceVx612:
        ExpectSameVx612(std::get<kDeviceVx612>(got), std::get<kDeviceVx612>(want));
        break;
    case kDeviceVx616S:
        ExpectSameVx612(std::get<kDeviceVx616S>(got), std::get<kDeviceVx616S>(want));
        EXPECT_EQ(std::get<kDeviceVx616S>(got).layouts, std::get<kDeviceVx616S>(want).layouts);
        break;
    case kDeviceVx632:
    {
        const auto& g = std::get<kDeviceVx632>(got);
        const auto& w = std::get<kDeviceVx632>(want);
        ExpectSameVx612(g, w);
        EXPECT_EQ(g.matrixId, w.matrixId);
        EXPECT_EQ(g.occupiedSlots, w.occupiedSlots);
        EXPECT_EQ(g.abonentsRowStates, w.abonentsRowStates);
        EXPECT_EQ(g.allowTap, w.allowTap);
        EXPECT_EQ(g.tapControlMode, w.tapControlMode);
        break;
    }
    case kDeviceVx604:
    {
        const auto& g = std::get<kDeviceVx604>(got);
        const auto& w = std::get<kDeviceVx604>(want);
        EXPECT_EQ(g.boardInfo, w.boardInfo);
        EXPECT_EQ(g.useScreensaver, w.useScreensaver);
        EXPECT_EQ(g.screensaverText, w.screensaverText);
        // The lengths must match before the loop indexes both lists by the size of one.
        ASSERT_EQ(g.boardInfoExtended.size(), w.boardInfoExtended.size());
        for (std::size_t i = 0; i < g.boardInfoExtended.size(); ++i)
        {
            EXPECT_EQ(g.boardInfoExtended[i].serial, w.boardInfoExtended[i].serial);
            EXPECT_EQ(g.boardInfoExtended[i].type, w.boardInfoExtended[i].type);
            EXPECT_EQ(g.boardInfoExtended[i].presence, w.boardInfoExtended[i].presence);
            EXPECT_EQ(g.boardInfoExtended[i].dectRegMode, w.boardInfoExtended[i].dectRegMode);
        }
        break;
    }
    default:
        break;
    }
}

TEST(DeviceData, SpecificBlocksComeBackFromTheirRequests)
{
    for (const auto& [deviceType, specific] : WriterCorpus())
    {
        SCOPED_TRACE(testing::Message() << "device type " << static_cast<int>(deviceType));
        RestApi::DeviceConfig request;
        // The same device type goes to the writer and to the reader, since it decides on both
        // sides which section is used. The block read back may differ from the source only in the
        // enumeration values Normalise replaces.
        ASSERT_TRUE(FillRestDeviceSpecific(specific, deviceType, request));
        // Needed as an argument only; the blocks compared here do not carry the board revision.
        std::int32_t revision = -1;
        const DeviceSpecificData back = MakeDeviceSpecificData(request, deviceType, revision);
        const DeviceSpecificData expected = Normalise(specific);
        EXPECT_TRUE(back == expected);
        ExpectSameMembers(back, expected);

        // And through the request's JSON, as the server gets it.
        JSON::Value json;
        // The step before passed the request object on directly, so a member missing from the JSON
        // writer or reader would show only here.
        request.ToJson(json);
        RestApi::DeviceConfig reread;
        (void)reread.FromJson(json);
        EXPECT_TRUE(MakeDeviceSpecificData(reread, deviceType, revision) == expected);
    }
}

TEST(DeviceData, WritersRefuseBlocksWithoutWriterOrOfAnotherType)
{
    // One request is used for the three refusals, so the index check after them shows that none of
    // them left a section behind.
    RestApi::DeviceConfig request;
    EXPECT_FALSE(FillRestDeviceSpecific(DeviceSpecificData(std::in_place_index<kDeviceTrunk>), DeviceType::Trunk, request));
    // For VX603 only the plain panel block fits. The VX-601 and VX-612 blocks contain that panel
    // part too, but are refused all the same.
    EXPECT_FALSE(FillRestDeviceSpecific(DeviceSpecificData(std::in_place_index<kDeviceVx601>), DeviceType::VX603, request));
    EXPECT_FALSE(FillRestDeviceSpecific(DeviceSpecificData(std::in_place_index<kDeviceVx612>), DeviceType::VX603, request));
    EXPECT_EQ(request.specific.index(), 0u);

    // A VX-616S without layouts sends no "Layouts".
    ASSERT_TRUE(FillRestDeviceSpecific(DeviceSpecificData(std::in_place_index<kDeviceVx616S>), DeviceType::VX616S, request));
    JSON::Value json;
    request.ToJson(json);
    // The ASSERT is needed because the next two lines call through the pointer. The screensaver
    // group is written even for a default block, unlike the empty layouts.
    ASSERT_NE(json.FindItem(L"Vx616SSpecific"), nullptr);
    EXPECT_EQ(json.FindItem(L"Vx616SSpecific")->FindItem(L"Layouts"), nullptr);
    EXPECT_NE(json.FindItem(L"Vx616SSpecific")->FindItem(L"ScreensaverConfig"), nullptr);
}

// The server's section, read, converted and written back, is the section
// again on every member the UI record keeps.
TEST(DeviceData, SectionJsonComesBackOnTheKeptMembers)
{
    // A bare member list without outer braces, so that each section can add its own members after
    // a comma; the braces are put on in the cases.
    const std::wstring panel =
        L"\"ScreensaverConfig\":{\"UseScreensaver\":false,\"ScreensaverOnTimeS\":60,\"ScreensaverText\":\"x\","
        L"\"ForcedScreensaver\":true},\"CurrentPage\":2,\"MicAutoMute\":true,\"MicAutoMuteOnTimeMin\":7,"
        L"\"TimeToSwitchToHoldModeMs\":400,\"IncomingConnectionIndication\":\"FlashingIcon\",\"BoardRevision\":3,"
        L"\"VoxIndicationDelayMs\":10,\"DialogIndicationDelayMs\":20,\"PagesInfo\":[{\"Number\":1,\"Name\":\"p\"}],"
        L"\"DeviceClass\":\"Emulator\"";
    const std::wstring range = L"{\"Min\":-10.0,\"Max\":10.0,\"StepForSpeaker\":2.0,\"StepForMic\":0.5}";
    // Builds on the panel members, as Vx612Data builds on the panel block. The same range text
    // goes into all six gain ranges.
    const std::wstring vx612 =
        panel + L",\"UseHeadset\":true,\"ChannelMenuInactivityTimeMs\":5000,\"FreeChannelAbonent\":\"fa\","
                L"\"AllowSelfWiseMicGain\":true,\"AllowChannelWiseSpeakerGain\":true,\"AllowChannelWiseMicGain\":false,"
                L"\"HideMissedCallTime\":4,\"FreeChannelInactivityTimeoutSec\":5,\"PageSwitchingMode\":\"Shift\","
                L"\"AudioDeviceSwitchTimeMs\":6,\"AllowChangeIoDevice\":true,\"PartnerAutoMuteEnabled\":true,"
                L"\"PartnerAutoMuteLevelDb\":-30,\"AllowingOffPartner\":true,\"AllowFreeChannelClean\":false,"
                L"\"AllowResetStates\":false,\"AllowTransmissionReset\":true,\"AllowToMuteMicrophone\":true,"
                L"\"AllowToMuteSpeaker\":true,\"HeadsetSpeakerGain\":1.5,\"HeadsetMicGain\":-2.5,"
                L"\"DeviceSpeakerGain\":3.0,\"DeviceMicGain\":4.0,\"ChannelSpeakerGainRange\":" +
        range + L",\"ChannelMicGainRange\":" + range + L",\"DeviceSpeakerGainRange\":" + range +
        L",\"DeviceMicGainRange\":" + range + L",\"HeadsetSpeakerGainRange\":" + range +
        L",\"HeadsetMicGainRange\":" + range +
        L",\"IsolatedPageMode\":\"SwitchSelfConnectionStateToDefault\",\"IsolatedChannelModeEnabled\":true,"
        L"\"AllowToReassignSlot\":true,\"LoggingMicSpeakerAdjustment\":true,\"ResetSettingsMenuItem\":false,"
        L"\"ResetAdministratorMenuItem\":false,\"SystemMenuItem\":false";
    struct Case
    {
        DeviceType deviceType;
        // Names the section in the record and in the request alike, so it has to be the one
        // written for the device type.
        const wchar_t* key;
        std::wstring section;
        // Members the UI record deliberately does not carry.
        std::vector<const wchar_t*> notCarried;
    };
    const Case cases[] = {
        {DeviceType::VX603, L"Vx603Specific", L"{" + panel + L"}", {L"BoardRevision"}},
        {DeviceType::VX612, L"Vx612Specific", L"{" + vx612 + L"}", {L"BoardRevision"}},
        {DeviceType::VX616S, L"Vx616SSpecific",
         L"{" + vx612 + L",\"Layouts\":{\"L\":[{\"Slot\":1,\"AbonentId\":\"a\"},{\"Slot\":4,\"AbonentId\":\"b\"}]}}",
         {L"BoardRevision"}},
        {DeviceType::VX632, L"Vx632Specific",
         L"{" + vx612 +
             L",\"MatrixId\":\"mx\",\"OccupiedSlots\":{\"k\":{\"Type\":\"Source\",\"Slot\":[1,3]}},"
             L"\"AbonentsRowStates\":[{\"SlotType\":\"Source\",\"SelectedPageNumber\":1}],\"AllowTap\":true,"
             L"\"TapControlMode\":\"Hold\"}",
         {L"BoardRevision"}},
        {DeviceType::VX604, L"Vx604Specific",
         L"{\"BoardInfo\":\"bi\",\"BoardInfoExtended\":[{\"Serial\":\"s\",\"Type\":\"MIC\",\"Presence\":true,"
         L"\"FirmwareVersion\":\"f\",\"RFPI\":\"r\",\"DectRegMode\":\"Direct\"}],"
         L"\"ScreensaverConfig\":{\"UseScreensaver\":true,\"ScreensaverOnTimeS\":5,\"ScreensaverText\":\"t\","
         L"\"ForcedScreensaver\":false},\"ChannelMask\":15}",
         {L"ChannelMask"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.key));
        const RestApi::Device record =
            ReadDevice(TypeMember(c.deviceType) + L",\"" + c.key + L"\":" + c.section);
        RestApi::DeviceConfig request;
        request.id = record.id;
        // The record is converted and its block goes straight into the request, so both directions
        // run in this one step.
        ASSERT_TRUE(FillRestDeviceSpecific(DeviceData(record, kNow).specific, c.deviceType, request));
        // BoardRevision has to be excused through notCarried because the revision sits in
        // DeviceData beside the block, and only the block is handed to the writer.
        uirecordtest::ExpectSectionWrittenBack(record, request, c.key, c.notCarried);
    }
}

// Each member of a section on its own: taken into the block and, for the
// blocks with a writer, written back as the server's record had it.
struct DeviceSectionMemberCase
{
    const char* name;
    DeviceType deviceType;
    const wchar_t* key;
    const wchar_t* member;
    // Raw JSON placed after the colon, so a text value brings its own quotes, while a flag or a
    // number is written bare.
    const wchar_t* value;
    // The equality leaves the member out (run-time state of the panel).
    bool compared = true;
};

class DeviceSectionMemberOnItsOwn : public testing::TestWithParam<DeviceSectionMemberCase>
{
};

TEST_P(DeviceSectionMemberOnItsOwn, IsTakenAndWrittenBack)
{
    const DeviceSectionMemberCase& c = GetParam();
    const RestApi::Device record = ReadDevice(TypeMember(c.deviceType) + L",\"" + c.key + L"\":{\"" + c.member +
                                              L"\":" + c.value + L"}");
    const DeviceSpecificData specific = DeviceData(record, kNow).specific;
    // The block with the one member must differ from the block without the section, which shows
    // that the member was taken. Each compared value must therefore be unlike the absent one, as
    // -30 is unlike -20 for PartnerAutoMuteLevelDb. For a member the equality leaves out, the two
    // must be equal, and only the write-back below can show that it was taken.
    EXPECT_EQ(specific == DeviceData(ReadDevice(TypeMember(c.deviceType)), kNow).specific, !c.compared);
    RestApi::DeviceConfig request;
    // A block the writer refuses ends the test here without a failure: for its members, being
    // taken is the whole check.
    if (!FillRestDeviceSpecific(specific, c.deviceType, request))
        return;
    uirecordtest::ExpectSectionMemberWrittenBack(record, request, c.key, c.member);
}

// Turns the type into text and joins it to the member for the test name, so VX603 and
// "CurrentPage" give "VX603_CurrentPage". The empty wide literal in front of member makes the
// joined literal wide, so member must be a string literal and not a variable; value is passed on
// as it is and may be a variable such as kRange.
#define ORV_PANEL(type, key, member, value) {#type "_" member, DeviceType::type, key, L"" member, value}
const wchar_t* const kRange = L"{\"Min\":-10.0,\"Max\":10.0,\"StepForSpeaker\":2.0,\"StepForMic\":0.25}";
// The members are spread over the types of the VX-612 family, so that the different section keys
// are used too. FreeChannelAbonent is written out without the macro, since the macro leaves
// compared at true. A pair of type and member may appear only once, as the two form the test name.
const DeviceSectionMemberCase kDeviceSectionMemberCases[] = {
    ORV_PANEL(VX603, L"Vx603Specific", "ScreensaverConfig",
              L"{\"UseScreensaver\":false,\"ScreensaverOnTimeS\":60,\"ScreensaverText\":\"x\",\"ForcedScreensaver\":true}"),
    ORV_PANEL(VX603, L"Vx603Specific", "CurrentPage", L"2"),
    ORV_PANEL(VX605, L"Vx605Specific", "MicAutoMute", L"true"),
    ORV_PANEL(VX605, L"Vx605Specific", "MicAutoMuteOnTimeMin", L"7"),
    ORV_PANEL(VX605, L"Vx605Specific", "TimeToSwitchToHoldModeMs", L"400"),
    ORV_PANEL(VX605, L"Vx605Specific", "IncomingConnectionIndication", L"\"Off\""),
    ORV_PANEL(VX605, L"Vx605Specific", "VoxIndicationDelayMs", L"10"),
    ORV_PANEL(VX605, L"Vx605Specific", "DialogIndicationDelayMs", L"20"),
    ORV_PANEL(VX605, L"Vx605Specific", "PagesInfo", L"[{\"Number\":1,\"Name\":\"p\"}]"),
    ORV_PANEL(VX605, L"Vx605Specific", "DeviceClass", L"\"Emulator\""),
    ORV_PANEL(VX612, L"Vx612Specific", "UseHeadset", L"true"),
    ORV_PANEL(VX612, L"Vx612Specific", "ChannelMenuInactivityTimeMs", L"5000"),
    {"VX612_FreeChannelAbonent", DeviceType::VX612, L"Vx612Specific", L"FreeChannelAbonent", L"\"fa\"", false},
    ORV_PANEL(VX602, L"Vx602Specific", "AllowSelfWiseMicGain", L"true"),
    ORV_PANEL(VX602, L"Vx602Specific", "AllowChannelWiseSpeakerGain", L"true"),
    ORV_PANEL(VX602, L"Vx602Specific", "AllowChannelWiseMicGain", L"true"),
    ORV_PANEL(VX608, L"Vx608Specific", "HideMissedCallTime", L"4"),
    ORV_PANEL(VX608, L"Vx608Specific", "FreeChannelInactivityTimeoutSec", L"5"),
    ORV_PANEL(VX608, L"Vx608Specific", "PageSwitchingMode", L"\"Combined\""),
    ORV_PANEL(VX603BP, L"Vx603BPSpecific", "AudioDeviceSwitchTimeMs", L"6"),
    ORV_PANEL(VX603BP, L"Vx603BPSpecific", "AllowChangeIoDevice", L"true"),
    ORV_PANEL(VX610, L"Vx610Specific", "PartnerAutoMuteEnabled", L"true"),
    ORV_PANEL(VX610, L"Vx610Specific", "PartnerAutoMuteLevelDb", L"-30"),
    ORV_PANEL(VX610, L"Vx610Specific", "AllowingOffPartner", L"true"),
    ORV_PANEL(VX616, L"Vx616Specific", "AllowFreeChannelClean", L"false"),
    ORV_PANEL(VX616, L"Vx616Specific", "AllowResetStates", L"false"),
    ORV_PANEL(VX616, L"Vx616Specific", "AllowTransmissionReset", L"true"),
    ORV_PANEL(VX620, L"Vx620Specific", "AllowToMuteMicrophone", L"true"),
    ORV_PANEL(VX620, L"Vx620Specific", "AllowToMuteSpeaker", L"true"),
    ORV_PANEL(VX620, L"Vx620Specific", "HeadsetSpeakerGain", L"1.5"),
    ORV_PANEL(VX624, L"Vx624Specific", "HeadsetMicGain", L"-2.5"),
    ORV_PANEL(VX624, L"Vx624Specific", "DeviceSpeakerGain", L"3.25"),
    ORV_PANEL(VX624, L"Vx624Specific", "DeviceMicGain", L"4.0"),
    ORV_PANEL(VX640, L"Vx640Specific", "ChannelSpeakerGainRange", kRange),
    ORV_PANEL(VX640, L"Vx640Specific", "ChannelMicGainRange", kRange),
    ORV_PANEL(VX640, L"Vx640Specific", "DeviceSpeakerGainRange", kRange),
    ORV_PANEL(VX640T, L"Vx640TSpecific", "DeviceMicGainRange", kRange),
    ORV_PANEL(VX640T, L"Vx640TSpecific", "HeadsetSpeakerGainRange", kRange),
    ORV_PANEL(VX640T, L"Vx640TSpecific", "HeadsetMicGainRange", kRange),
    ORV_PANEL(VX612, L"Vx612Specific", "IsolatedPageMode", L"\"SwitchPartnerIgnoringStateInConnections\""),
    ORV_PANEL(VX612, L"Vx612Specific", "IsolatedChannelModeEnabled", L"true"),
    ORV_PANEL(VX612, L"Vx612Specific", "AllowToReassignSlot", L"true"),
    ORV_PANEL(VX612, L"Vx612Specific", "LoggingMicSpeakerAdjustment", L"true"),
    ORV_PANEL(VX612, L"Vx612Specific", "ResetSettingsMenuItem", L"false"),
    ORV_PANEL(VX612, L"Vx612Specific", "ResetAdministratorMenuItem", L"false"),
    ORV_PANEL(VX612, L"Vx612Specific", "SystemMenuItem", L"false"),
    ORV_PANEL(VX616S, L"Vx616SSpecific", "Layouts", L"{\"L\":[{\"Slot\":1,\"AbonentId\":\"a\"}]}"),
    ORV_PANEL(VX616S, L"Vx616SSpecific", "UseHeadset", L"true"),
    ORV_PANEL(VX632, L"Vx632Specific", "MatrixId", L"\"mx\""),
    ORV_PANEL(VX632, L"Vx632Specific", "OccupiedSlots", L"{\"k\":{\"Type\":\"Destination\",\"Slot\":[1,3]}}"),
    ORV_PANEL(VX632, L"Vx632Specific", "AbonentsRowStates", L"[{\"SlotType\":\"Source\",\"SelectedPageNumber\":1}]"),
    ORV_PANEL(VX632, L"Vx632Specific", "AllowTap", L"true"),
    ORV_PANEL(VX632, L"Vx632Specific", "TapControlMode", L"\"Auto\""),
    ORV_PANEL(VX604, L"Vx604Specific", "BoardInfo", L"\"bi\""),
    ORV_PANEL(VX607, L"Vx607Specific", "BoardInfoExtended",
              L"[{\"Serial\":\"s\",\"Type\":\"DECT\",\"Presence\":true,\"FirmwareVersion\":\"f\",\"RFPI\":\"r\","
              L"\"DectRegMode\":\"Roaming\"}]"),
    ORV_PANEL(VX604, L"Vx604Specific", "ScreensaverConfig",
              L"{\"UseScreensaver\":true,\"ScreensaverOnTimeS\":5,\"ScreensaverText\":\"t\",\"ForcedScreensaver\":true}"),
    // Blocks without a writer: taken only.
    ORV_PANEL(VX601, L"Vx601Specific", "StreamMode", L"\"Program\""),
    ORV_PANEL(VX601, L"Vx601Specific", "ProgramStreamModeAmplifier", L"2.5"),
    ORV_PANEL(VX601, L"Vx601Specific", "CurrentPage", L"3"),
    ORV_PANEL(SipProxy, L"SipProxySpecific", "SipTransportList", L"[{\"InternalKey\":\"k\",\"Port\":5070}]"),
    ORV_PANEL(Trunk, L"TrunkSpecific", "Role", L"\"Master\""),
    ORV_PANEL(Trunk, L"TrunkSpecific", "OperationMode", L"\"Proxy\""),
    ORV_PANEL(Desktop, L"DesktopSpecific", "LayoutRows", L"3"),
    ORV_PANEL(Desktop, L"DesktopSpecific", "LayoutColumns", L"4"),
    ORV_PANEL(Desktop, L"DesktopSpecific", "AllowChannelWiseSpeakerGain", L"true"),
    ORV_PANEL(Desktop, L"DesktopSpecific", "AllowChannelWiseMicGain", L"true"),
    ORV_PANEL(Desktop, L"DesktopSpecific", "AllowOffPartner", L"true"),
    ORV_PANEL(Desktop, L"DesktopSpecific", "FreeChannelInactivityTimeoutSec", L"60"),
    ORV_PANEL(Merivo, L"MerivoSpecific", "ServiceType", L"\"Generator\""),
};
#undef ORV_PANEL

// The case name ends the full test name, as in
// Sections/DeviceSectionMemberOnItsOwn.IsTakenAndWrittenBack/VX612_UseHeadset, so a failing member
// can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Sections, DeviceSectionMemberOnItsOwn, testing::ValuesIn(kDeviceSectionMemberCases),
                         [](const testing::TestParamInfo<DeviceSectionMemberCase>& info)
                         { return std::string(info.param.name); });
} // namespace

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "formats/CodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "gen_model/Generator.h"
#include "gen_model/RestAnswers.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceAudioIoLayout.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceConfig.h"
#include "rest_api/DeviceCreateRequest.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/PanelIdentificationRequest.h"
#include "rest_api/ReplaceDeviceRequest.h"

using namespace RestApi;
using resttest::Parsed;
using resttest::Written;

namespace
{
// What the settings' writer always adds.
constexpr const wchar_t* kConfigAlways = L"\"CustomAttributeValues\":{},\"Id\":\"\"";

std::wstring Object(const std::wstring& members)
{
    return L"{" + members + L"}";
}

std::wstring ConfigWith(const std::wstring& members)
{
    return members.empty() ? Object(kConfigAlways) : Object(std::wstring(kConfigAlways) + L"," + members);
}

// The library's own JSON form of a codec's settings: `read` read into the
// codec's default settings, or the defaults when `read` is null.
JSON::Value LibraryForm(media::CodecType codec, const wchar_t* read = nullptr)
{
    const std::shared_ptr<media::CodecParameters> parameters = media::CodecParameters::Create(codec);
    if (read != nullptr)
        (void)parameters->FromJson(Parsed(read));
    JSON::Value form;
    parameters->ToJson(form);
    return form;
}

struct TextCase
{
    const char* name;
    const wchar_t* json;
    // The settings' members written back besides "Id" and
    // "CustomAttributeValues" (empty: none), or the whole record when
    // `whole` is set.
    const wchar_t* expected;
    bool whole = false;
    // A group read as set with nothing inside is left out by the writer, so
    // it reads back unset.
    bool rereadUnset = false;
};

// Every rule of reading shows in what the writer gives back.
const TextCase kConfigCases[] = {
    {"empty object", L"{}", L""},
    {"plain members", L"{\"Id\":\"d-1\",\"Title\":\"T\",\"Comment\":\"\",\"Enabled\":true,\"OrderNum\":3}",
     L"{\"Comment\":\"\",\"CustomAttributeValues\":{},\"Enabled\":true,\"Id\":\"d-1\",\"OrderNum\":3,\"Title\":\"T\"}",
     true},
    {"wrong types and numbers out of range",
     L"{\"Id\":5,\"Title\":7,\"Enabled\":null,\"OrderNum\":5.0,\"RtpAudioDataLength\":-1,"
     L"\"SamplingRate\":4294967296,\"SyncEnabled\":\"yes\",\"InDiagnostics\":[]}",
     L"\"Enabled\":false"},
    {"type", L"{\"Type\":\"VX612\"}", L"\"Type\":\"VX612\""},
    {"type with a trailing blank", L"{\"Type\":\"VX612 \"}", L""},
    {"type in other case", L"{\"Type\":\"vx612\"}", L""},
    {"stretch buffer not an object", L"{\"StretchBufferParams\":\"x\"}", L""},
    {"stretch buffer", L"{\"StretchBufferParams\":{\"StretchBufferType\":\"Soxr\",\"StretchBufferArgs\":\"a\"}}",
     L"\"StretchBufferParams\":{\"StretchBufferArgs\":\"a\",\"StretchBufferType\":\"Soxr\"}"},
    {"stretch buffer with an unknown type",
     L"{\"StretchBufferParams\":{\"StretchBufferType\":\"Bogus\",\"StretchBufferArgs\":\"a\"}}",
     L"\"StretchBufferParams\":{\"StretchBufferArgs\":\"a\"}"},
    {"stretch buffer with the queue's keys", L"{\"StretchBufferParams\":{\"Type\":\"DD\",\"Args\":\"a\"}}", L""},
    {"queue with a stretch buffer type only", L"{\"RtpQueueParams\":{\"StretchBufferParams\":{\"Type\":\"Soxr\"}}}",
     L"\"RtpQueueParams\":{\"StretchBufferParams\":{\"Type\":\"Soxr\"}}"},
    {"empty queue", L"{\"RtpQueueParams\":{}}", L"", false, true},
    {"queue with an unknown stretch buffer type",
     L"{\"RtpQueueParams\":{\"StretchBufferParams\":{\"Type\":\"Nope\",\"Args\":\"x\"}}}",
     L"\"RtpQueueParams\":{\"StretchBufferParams\":{\"Args\":\"x\",\"Type\":\"Default\"}}"},
    // Set with neither member: written as {}, never without content.
    {"queue stretch buffer without members", L"{\"RtpQueueParams\":{\"StretchBufferParams\":{}}}",
     L"\"RtpQueueParams\":{\"StretchBufferParams\":{}}"},
    {"queue stretch buffer not an object", L"{\"RtpQueueParams\":{\"StretchBufferParams\":7}}",
     L"\"RtpQueueParams\":{\"StretchBufferParams\":{}}"},
    {"queue with the device's stretch buffer keys",
     L"{\"RtpQueueParams\":{\"StretchBufferParams\":{\"StretchBufferType\":\"DD\"}}}",
     L"\"RtpQueueParams\":{\"StretchBufferParams\":{}}"},
    {"queue delays", L"{\"RtpQueueParams\":{\"RecvDelay\":20,\"RecvDelayMax\":-5}}",
     L"\"RtpQueueParams\":{\"RecvDelay\":20}"},
    {"signal levels without a member", L"{\"VoxThresholds\":{}}", L"", false, true},
    {"signal levels not an object", L"{\"VoxThresholds\":\"x\"}", L"", false, true},
    {"signal levels", L"{\"VoxThresholds\":{\"SignalDeactivationCount\":3}}",
     L"\"VoxThresholds\":{\"SignalDeactivationCount\":3}"},
    // A float cannot hold it; an infinite gain could never be written as text.
    {"signal level beyond the float range",
     L"{\"VoxThresholds\":{\"SignalActivationLevel\":1e300,\"SignalDeactivationCount\":1}}",
     L"\"VoxThresholds\":{\"SignalDeactivationCount\":1}"},
    {"panel gain beyond the float range", L"{\"Vx612Specific\":{\"HeadsetMicGain\":-1e39,\"DeviceMicGain\":3}}",
     L"\"Vx612Specific\":{\"DeviceMicGain\":3.0}"},
    {"unknown resampler", L"{\"SyncResamplerType\":\"Nope\"}", L"\"SyncResamplerType\":\"Lin\""},
    {"resampler by its second name", L"{\"SyncResamplerType\":\"Default\"}", L"\"SyncResamplerType\":\"Bez6\""},
    {"resampler not a text", L"{\"SyncResamplerType\":1}", L""},
    {"streaming protocol", L"{\"StreamingProtocol\":\"RtpOverTcp\"}", L"\"StreamingProtocol\":\"RtpOverTcp\""},
    {"streaming protocol in other case", L"{\"StreamingProtocol\":\"rtpovertcp\"}", L""},
    {"custom attribute values", L"{\"CustomAttributeValues\":{\"a\":\"1\",\"b\":2,\"\":\"x\"}}",
     L"{\"CustomAttributeValues\":{\"a\":\"1\"},\"Id\":\"\"}", true},
    {"custom attribute values not an object", L"{\"CustomAttributeValues\":[\"a\"]}", L""},
    {"plain codec", L"{\"RtpAudioCodec\":\"PCM16Fixed\",\"SamplingRate\":48000}",
     L"\"RtpAudioCodec\":\"PCM16Fixed\",\"SamplingRate\":48000"},
    {"unknown codec", L"{\"RtpAudioCodec\":\"Nope\"}", L"\"RtpAudioCodec\":\"Undefined\""},
    {"codec not a text", L"{\"RtpAudioCodec\":5}", L""},
    {"codec without settings of its own", L"{\"RtpAudioCodec\":\"AAC\",\"RtpAudioCodecParams\":{\"Bitrate\":1}}",
     L"\"RtpAudioCodec\":\"AAC\""},
    {"settings without a codec", L"{\"RtpAudioCodecParams\":{\"Bitrate\":\"16Kbit_s\"}}", L""},
    {"diagnostics", L"{\"InDiagnostics\":true,\"StartDiagnosticsSessionId\":\"s\",\"EnableDBLoggingGpio\":false}",
     L"\"EnableDBLoggingGpio\":false,\"InDiagnostics\":true,\"StartDiagnosticsSessionId\":\"s\""},
    {"no section", L"{\"Id\":\"d\"}", L"{\"CustomAttributeValues\":{},\"Id\":\"d\"}", true},
    // Neither role nor mode: written as {}, never without content.
    {"trunk section without members", L"{\"TrunkSpecific\":{}}", L"\"TrunkSpecific\":{}"},
    {"DECT section selected by its key", L"{\"DectSpecific\":5}", L"\"DectSpecific\":{}"},
    {"first section key in the reading order", L"{\"Vx612Specific\":{},\"SipProxySpecific\":{}}",
     L"\"SipProxySpecific\":{\"SipTransportList\":[]}"},
    {"VX-608 before VX-602", L"{\"Vx602Specific\":{\"UseHeadset\":true},\"Vx608Specific\":{}}",
     L"\"Vx608Specific\":{}"},
    {"empty gain range", L"{\"Vx612Specific\":{\"ChannelSpeakerGainRange\":{}}}",
     L"\"Vx612Specific\":{\"ChannelSpeakerGainRange\":{\"Max\":12.0,\"Min\":-12.0,\"StepForMic\":1.0,"
     L"\"StepForSpeaker\":1.0}}"},
    {"stream mode missing", L"{\"Vx601Specific\":{}}",
     L"\"Vx601Specific\":{\"ProgramStreamModeAmplifier\":0.0,\"StreamMode\":\"Default\"}"},
    {"occupied slots without slots", L"{\"Vx632Specific\":{\"OccupiedSlots\":{\"k\":{\"Type\":\"Destination\",\"Slot\":[]}}}}",
     L"\"Vx632Specific\":{\"OccupiedSlots\":{}}"},
    {"layouts", L"{\"Vx616SSpecific\":{\"Layouts\":{\"A\":[{\"Slot\":2,\"AbonentId\":\"x\"},{\"Slot\":2,\"AbonentId\":\"y\"},"
     L"{\"Slot\":\"3\",\"AbonentId\":\"z\"}],\"\":[],\"B\":5}}}",
     L"\"Vx616SSpecific\":{\"Layouts\":{\"A\":[{\"AbonentId\":\"x\",\"Slot\":2}]}}"},
};

TEST(DeviceConfigRecord, EveryReadingRuleShowsInTheWrittenRecord)
{
    for (const TextCase& c : kConfigCases)
    {
        SCOPED_TRACE(c.name);
        DeviceConfig config;
        EXPECT_TRUE(config.FromJson(Parsed(c.json)));
        JSON::Value written;
        config.ToJson(written);
        const std::wstring expected = c.whole ? std::wstring(c.expected) : ConfigWith(c.expected);
        EXPECT_EQ(written, Parsed(expected)) << written.ToString();
        // The body always has a text form, and reads back as the same record.
        std::wstring text;
        ASSERT_NO_THROW(text = written.ToString());
        DeviceConfig again;
        again.FromJson(Parsed(text));
        EXPECT_EQ(again == config, !c.rereadUnset);
        EXPECT_EQ(Parsed(Written(again)), written);
    }
}

TEST(DeviceConfigRecord, CodecBringsItsOwnSettings)
{
    struct Case
    {
        const char* name;
        const wchar_t* json;
        media::CodecType codec;
        // What the library reads from the settings member; null: its defaults.
        const wchar_t* read;
    };
    const Case cases[] = {
        {"opus defaults", L"{\"RtpAudioCodec\":\"OPUS\"}", media::CodecType::OPUS, nullptr},
        {"compressed PCM defaults", L"{\"RtpAudioCodec\":\"CompressedPCM\"}", media::CodecType::CompressedPCM, nullptr},
        {"G.726 defaults", L"{\"RtpAudioCodec\":\"G726\"}", media::CodecType::G726, nullptr},
        {"MP2 defaults", L"{\"RtpAudioCodec\":\"MP2\"}", media::CodecType::MP2, nullptr},
        {"G.726 settings", L"{\"RtpAudioCodec\":\"G726\",\"RtpAudioCodecParams\":{\"Bitrate\":\"40Kbit_s\"}}",
         media::CodecType::G726, L"{\"Bitrate\":\"40Kbit_s\"}"},
        {"opus settings",
         L"{\"RtpAudioCodec\":\"OPUS\",\"RtpAudioCodecParams\":{\"Complexity\":3,\"Multistream\":{\"Streams\":1}}}",
         media::CodecType::OPUS, L"{\"Complexity\":3,\"Multistream\":{\"Streams\":1}}"},
        // Settings the codec's reader refuses leave its defaults; the device
        // is still read.
        {"opus settings without their required member",
         L"{\"RtpAudioCodec\":\"OPUS\",\"RtpAudioCodecParams\":{\"Complexity\":3}}", media::CodecType::OPUS, nullptr},
        {"opus bitrate that is no number",
         L"{\"RtpAudioCodec\":\"OPUS\",\"RtpAudioCodecParams\":{\"Bitrate\":\"fast\",\"Multistream\":{}}}",
         media::CodecType::OPUS, nullptr},
        {"compressed PCM settings not an object",
         L"{\"RtpAudioCodec\":\"CompressedPCM\",\"RtpAudioCodecParams\":[]}", media::CodecType::CompressedPCM, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceConfig config;
        ASSERT_NO_THROW(config.FromJson(Parsed(c.json)));
        ASSERT_EQ(config.rtpAudioCodec, c.codec);
        ASSERT_NE(config.rtpAudioCodecParams, nullptr);
        JSON::Value written;
        config.ToJson(written);
        EXPECT_EQ(written.GetItem(L"RtpAudioCodecParams"), LibraryForm(c.codec, c.read))
            << written.ToString();
        DeviceConfig again;
        again.FromJson(Parsed(written.ToString()));
        EXPECT_TRUE(again == config);
    }
}

TEST(DeviceConfigRecord, SettingsFollowTheCodecRead)
{
    DeviceConfig config;
    config.FromJson(Parsed(L"{\"RtpAudioCodec\":\"G726\",\"RtpAudioCodecParams\":{\"Bitrate\":\"16Kbit_s\"}}"));
    const std::shared_ptr<media::CodecParameters> held = config.rtpAudioCodecParams;
    ASSERT_NE(held, nullptr);

    // No codec, or one that is no codec: the settings stay; the member is
    // read into them, without touching the object another record may share.
    const DeviceConfig copy = config;
    config.FromJson(Parsed(L"{\"RtpAudioCodecParams\":{\"Bitrate\":\"32Kbit_s\"}}"));
    EXPECT_FALSE(config.rtpAudioCodec.has_value());
    ASSERT_NE(config.rtpAudioCodecParams, nullptr);
    EXPECT_EQ(config.rtpAudioCodecParams->AsG726()->Bitrate, held->AsG726()->Bitrate + 2);
    EXPECT_EQ(held, copy.rtpAudioCodecParams);
    EXPECT_FALSE(config == copy);

    config.FromJson(Parsed(L"{\"RtpAudioCodec\":\"Nope\"}"));
    EXPECT_EQ(config.rtpAudioCodec, media::CodecType::Undefined);
    EXPECT_NE(config.rtpAudioCodecParams, nullptr);

    // A valid codec without settings of its own drops them.
    config.FromJson(Parsed(L"{\"RtpAudioCodec\":\"PCM16Fixed\"}"));
    EXPECT_EQ(config.rtpAudioCodecParams, nullptr);
}

TEST(DeviceConfigRecord, SettingsCompareByValue)
{
    const wchar_t* text = L"{\"Id\":\"d\",\"RtpAudioCodec\":\"G726\",\"RtpAudioCodecParams\":{\"Bitrate\":\"16Kbit_s\"}}";
    Device a;
    Device b;
    a.FromJson(Parsed(text));
    b.FromJson(Parsed(text));
    ASSERT_NE(a.rtpAudioCodecParams, b.rtpAudioCodecParams);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(static_cast<const DeviceInfo&>(a) == b);

    // G.726 settings compare by class alone in the library; the records see
    // the values.
    b.rtpAudioCodecParams = b.rtpAudioCodecParams->Clone();
    b.rtpAudioCodecParams->AsG726()->Bitrate += 1;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(static_cast<const DeviceInfo&>(a) == b);
    EXPECT_FALSE(static_cast<const DeviceConfig&>(a) == b);

    b.rtpAudioCodecParams.reset();
    EXPECT_FALSE(a == b);
    a.rtpAudioCodecParams.reset();
    EXPECT_TRUE(a == b);
}

TEST(DeviceInfoRecord, DescriptionMembersAndCapabilities)
{
    const wchar_t* kAll = L"\"AudioIoCount\":0,\"BuildDate\":\"\",\"BuildVersion\":\"\",\"CustomAttributeValues\":{},"
                          L"\"FrontPanelFirmware\":\"\",\"GPO\":[],\"HardwareFirmware\":\"\",\"Id\":\"\"";
    const TextCase cases[] = {
        // Capabilities are always written.
        {"empty object", L"{}", L"\"Capabilities\":{\"RtpOverTcp\":false}"},
        {"capabilities not an object", L"{\"Capabilities\":[true]}", L"\"Capabilities\":{\"RtpOverTcp\":false}"},
        {"unknown service", L"{\"Capabilities\":{\"RtpOverTcp\":1,\"ServiceType\":\"Nope\"}}",
         L"\"Capabilities\":{\"RtpOverTcp\":true,\"ServiceType\":\"Undefined\"}"},
        {"service not a text", L"{\"Capabilities\":{\"ServiceType\":5}}", L"\"Capabilities\":{\"RtpOverTcp\":false}"},
        {"versions and count",
         L"{\"BuildVersion\":\"1.2\",\"BuildDate\":\"2026-01-02\",\"HardwareFirmware\":\"h\","
         L"\"FrontPanelFirmware\":\"f\",\"AudioIoCount\":4,\"Capabilities\":{\"ServiceType\":\"Meter\"}}",
         L"\"AudioIoCount\":4,\"BuildDate\":\"2026-01-02\",\"BuildVersion\":\"1.2\",\"FrontPanelFirmware\":\"f\","
         L"\"HardwareFirmware\":\"h\",\"Capabilities\":{\"RtpOverTcp\":false,\"ServiceType\":\"Meter\"}"},
        // The element that cannot be read ends the list.
        {"outputs", L"{\"GPO\":[{\"Index\":1,\"Value\":true},{\"Index\":2}]}",
         L"\"GPO\":[{\"Index\":1,\"Value\":true},{\"Index\":2}],\"Capabilities\":{\"RtpOverTcp\":false}"},
        {"outputs not an array", L"{\"GPO\":{\"Index\":1}}", L"\"Capabilities\":{\"RtpOverTcp\":false}"},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceInfo info;
        info.FromJson(Parsed(c.json));
        JSON::Value expected = Parsed(Object(kAll));
        const JSON::Value own = Parsed(Object(c.expected));
        own.ForEachItem([&expected](const std::wstring& key, const JSON::Value& member) { expected.Item(key) = member; });
        JSON::Value written;
        info.ToJson(written);
        EXPECT_EQ(written, expected) << written.ToString();
        DeviceInfo again;
        again.FromJson(written);
        EXPECT_TRUE(again == info);
    }
}

TEST(DeviceRecord, StateAndAbonentsStandBesideTheDescription)
{
    Device device;
    device.FromJson(Parsed(L"{\"Id\":\"d\",\"DeviceId\":\"d\",\"State\":\"Connected\",\"ServerRtpPort\":20002,"
                           L"\"RtpStreamState\":{\"ClientSide\":1,\"ServerSide\":2},"
                           L"\"Abonents\":[{\"Id\":\"a\",\"DeviceId\":\"d\"},5,{\"Id\":\"b\"}],"
                           L"\"TrunkSpecific\":{\"Role\":\"Master\"}}"));
    EXPECT_EQ(device.id, L"d");
    EXPECT_EQ(device.deviceId, L"d");
    EXPECT_EQ(device.state, OrvanelCommon::DeviceConnectionState::Connected);
    EXPECT_EQ(device.serverRtpPort, 20002u);
    ASSERT_EQ(device.abonents.size(), 1u);
    EXPECT_EQ(device.abonents[0].id, L"a");
    EXPECT_EQ(device.specific.index(), 22u);

    const JSON::Value written = Parsed(Written(device));
    EXPECT_EQ(written.GetItem(L"State").GetString(), L"Connected");
    EXPECT_EQ(written.GetItem(L"Abonents").GetArraySize(), 1u);
    EXPECT_EQ(written.GetItem(L"TrunkSpecific").ToString(), L"{\"Role\":\"Master\"}");
    Device again;
    again.FromJson(written);
    EXPECT_TRUE(again == device);

    // Read again: the list is cleared first.
    device.FromJson(Parsed(L"{\"Abonents\":{}}"));
    EXPECT_TRUE(device.abonents.empty());
    EXPECT_EQ(device.specific.index(), 0u);
    EXPECT_EQ(Parsed(Written(device)).GetItem(L"Abonents").ToString(), L"[]");
}

// The exceptions the device reader names, and nothing else: any other bad
// input gives defaults.
TEST(DeviceRecord, OnlyTheNamedFaultsThrow)
{
    const wchar_t* throwing[] = {
        L"[]",
        L"5",
        L"null",
        L"\"Id\"",
        L"{\"RtpQueueParams\":[]}",
        L"{\"RtpQueueParams\":\"x\"}",
        L"{\"SipProxySpecific\":[]}",
        L"{\"Vx612Specific\":[{\"UseHeadset\":true}]}",
        L"{\"Vx616SSpecific\":{\"Layouts\":{\"A\":[{\"Slot\":4294967296,\"AbonentId\":\"x\"}]}}}",
        L"{\"Vx616SSpecific\":{\"Layouts\":{\"A\":[{\"Slot\":-1,\"AbonentId\":\"x\"}]}}}",
        L"{\"Vx616SSpecific\":{\"Layouts\":{\"A\":[{\"Slot\":1,\"AbonentId\":\"x\"},7]}}}",
    };
    for (const wchar_t* text : throwing)
    {
        Device device;
        EXPECT_THROW(device.FromJson(Parsed(text)), JSON::Exception) << testing::PrintToString(std::wstring(text));
    }

}

// Each hostile record reads as the plain record beside it: the members the
// damage touched are at their defaults, unset, cut at the first bad element
// or, for the server's RTP port, left as the record held it.
TEST(DeviceRecord, LenientFaultsReadAsTheirPlainForm)
{
    struct Case
    {
        const wchar_t* hostile;
        const wchar_t* plain;
    };
    const Case cases[] = {
        // Capabilities, stretch buffer and attributes that are no objects are
        // their defaults; present thresholds are a group with no level set.
        {L"{\"Capabilities\":[],\"VoxThresholds\":[],\"StretchBufferParams\":[],\"CustomAttributeValues\":[]}",
         L"{\"VoxThresholds\":{}}"},
        // The codec's own defaults where its settings are no object.
        {L"{\"RtpAudioCodec\":\"OPUS\",\"RtpAudioCodecParams\":[]}", L"{\"RtpAudioCodec\":\"OPUS\"}"},
        {L"{\"RtpAudioCodec\":\"MP3\",\"RtpAudioCodecParams\":5}", L"{\"RtpAudioCodec\":\"MP3\"}"},
        // Lists that are no arrays are empty; a stream state that is no
        // object gives neither side a number.
        {L"{\"TrunkSpecific\":[],\"GPO\":{},\"GPI\":{},\"Abonents\":{},\"RtpStreamState\":[]}",
         L"{\"TrunkSpecific\":{},\"GPI\":[],\"RtpStreamState\":{}}"},
        // The abonent list ends at its first element that is no object; an
        // output that is no object is one with all defaults.
        {L"{\"Abonents\":[[],{\"Id\":\"a\"}],\"GPO\":[\"x\"]}", L"{\"GPO\":[{}]}"},
        // Numbers the members cannot hold are no numbers: a port of
        // 99999999999 neither wraps to 1215752191 nor passes.
        {L"{\"OrderNum\":1e400,\"AudioIoCount\":-1,\"ServerRtpPort\":99999999999,\"SamplingRate\":1.5}", L"{}"},
        {L"{\"OrderNum\":-1,\"AudioIoCount\":4294967296,\"ServerRtpPort\":-5004,\"SamplingRate\":48000.0}", L"{}"},
        {L"{\"ServerRtpPort\":4294967296,\"AudioIoCount\":4294967295}", L"{\"AudioIoCount\":4294967295}"},
        {L"{\"Vx616SSpecific\":{\"Layouts\":[]}}", L"{\"Vx616SSpecific\":{}}"},
        // The slot set is cut at its first number that is no slot.
        {L"{\"Vx632Specific\":{\"OccupiedSlots\":{\"k\":{\"Slot\":[1,-1,2]}}}}",
         L"{\"Vx632Specific\":{\"OccupiedSlots\":{\"k\":{\"Slot\":[1]}}}}"},
    };
    constexpr std::uint32_t kKnownPort = 5004;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.hostile)));
        Device device;
        device.serverRtpPort = kKnownPort;
        EXPECT_TRUE(device.FromJson(Parsed(c.hostile)));
        Device plain;
        plain.serverRtpPort = kKnownPort;
        EXPECT_TRUE(plain.FromJson(Parsed(c.plain)));
        EXPECT_EQ(device, plain) << Written(device);
        EXPECT_EQ(Written(device), Written(plain));
        EXPECT_EQ(device.serverRtpPort, kKnownPort);
    }
}

TEST(DeviceRecord, DeepNestingAndHugeArrays)
{
    // As deep as the parser accepts inside the record's members.
    constexpr std::size_t kDepth = JSON::kMaxNestingDepth - 2;
    const std::wstring deep = std::wstring(kDepth, L'[') + std::wstring(kDepth, L']');
    Device device;
    ASSERT_NO_THROW(device.FromJson(Parsed(L"{\"Id\":\"d\",\"Title\":" + deep + L",\"Abonents\":" + deep +
                                           L",\"CustomAttributeValues\":{\"a\":" + deep + L"},\"Vx612Specific\":{"
                                           L"\"PagesInfo\":" + deep + L"}}")));
    EXPECT_EQ(device.id, L"d");
    EXPECT_FALSE(device.title.has_value());
    EXPECT_TRUE(device.abonents.empty());
    EXPECT_TRUE(device.customAttributeValues.empty());
    // The depth below what the record looks at changes nothing: the record
    // reads as it does with the same values two levels deep.
    EXPECT_EQ(device, resttest::ReadFrom<Device>(L"{\"Id\":\"d\",\"Title\":[[]],\"Abonents\":[[]],"
                                                 L"\"CustomAttributeValues\":{\"a\":[[]]},"
                                                 L"\"Vx612Specific\":{\"PagesInfo\":[[]]}}"));
    EXPECT_EQ(device.specific.index(), resttest::ReadFrom<Device>(L"{\"Vx612Specific\":{}}").specific.index());
    // Two levels more and the text is refused before any record sees it.
    const std::wstring tooDeep = std::wstring(kDepth + 2, L'[') + std::wstring(kDepth + 2, L']');
    JSON::Value refused;
    EXPECT_FALSE(JSON::ParseText(L"{\"Id\":\"d\",\"Title\":" + tooDeep + L"}", refused));

    constexpr std::size_t kCount = 50000;
    std::wstring abonents = L"{\"Abonents\":[";
    for (std::size_t i = 0; i < kCount; ++i)
        abonents += (i == 0 ? L"" : L",") + std::wstring(L"{\"Id\":\"a\"}");
    abonents += L"],\"GPO\":[";
    for (std::size_t i = 0; i < kCount; ++i)
        abonents += i == 0 ? L"1" : L",1";
    abonents += L"]}";
    ASSERT_NO_THROW(device.FromJson(Parsed(abonents)));
    EXPECT_EQ(device.abonents.size(), kCount);
    EXPECT_EQ(device.abonents.back().id, L"a");
    // An output that is not an object reads as all defaults.
    EXPECT_EQ(device.gpo.size(), kCount);
    EXPECT_EQ(device.gpo.back(), GPOData{});
}

TEST(DeviceRequestBodies, WrittenMembers)
{
    DeviceCreateRequest create;
    create.type = OrvanelCommon::DeviceType::VX612;
    create.id = L"d";
    create.title = L"T";
    EXPECT_EQ(Written(create), L"{\"Id\":\"d\",\"Title\":\"T\",\"Type\":\"VX612\"}");
    create.audioIoCount = 4;
    create.svcType = OrvanelCommon::MediaServiceType::Meter;
    EXPECT_EQ(Written(create), L"{\"AudioIoCount\":4,\"Id\":\"d\",\"SvcType\":\"Meter\",\"Title\":\"T\",\"Type\":\"VX612\"}");

    ReplaceDeviceRequest replace;
    EXPECT_EQ(Written(replace), L"{\"DeviceIdToReplace\":\"\",\"SubstituteDeviceId\":\"\"}");
    replace.deviceIdToReplace = L"old id";
    replace.substituteDeviceId = L"new-id";
    EXPECT_EQ(Written(replace), L"{\"DeviceIdToReplace\":\"old id\",\"SubstituteDeviceId\":\"new-id\"}");

    PanelIdentificationRequest identify;
    identify.id = L"p";
    EXPECT_EQ(Written(identify), L"{\"Id\":\"p\"}");
    identify.timeForIdent = 30;
    EXPECT_EQ(Written(identify), L"{\"Id\":\"p\",\"TimeForIdent\":30}");

    DeviceChangeRequest change;
    EXPECT_EQ(Written(change), L"{\"Abonents\":[],\"CustomAttributeValues\":{},\"Id\":\"\"}");

    DeviceAudioIoLayout layout;
    EXPECT_EQ(Written(layout), L"{\"AudioIoLayout\":[]}");
    layout.audioIoLayout = {{OrvanelCommon::AudioIoMode::StereoIo, 2},
                            {OrvanelCommon::AudioIoMode::Default, 0},
                            {static_cast<OrvanelCommon::AudioIoMode>(3), 1}};
    EXPECT_EQ(Written(layout), L"{\"AudioIoLayout\":[{\"AudioIoMode\":\"StereoIo\",\"AudioIoNum\":2},"
                               L"{\"AudioIoMode\":\"Default\",\"AudioIoNum\":0},{\"AudioIoMode\":\"\",\"AudioIoNum\":1}]}");
}

// A change whose nested groups happen to be empty still becomes a body text.
TEST(DeviceRequestBodies, MembersWithoutContentAreWrittenAsEmptyObjects)
{
    DeviceChangeRequest change;
    change.id = L"t";
    change.specific.emplace<22>();
    change.rtpQueueParams.emplace().stretchBufferParams.emplace();
    change.voxThresholds.emplace();
    change.abonents.emplace_back().id = L"a";
    change.abonents.back().diagnosticsState.emplace();
    std::wstring text;
    ASSERT_NO_THROW(text = Written(change));
    const JSON::Value body = Parsed(text);
    EXPECT_EQ(body.GetItem(L"TrunkSpecific").ToString(), L"{}");
    EXPECT_EQ(body.GetItem(L"RtpQueueParams").ToString(), L"{\"StretchBufferParams\":{}}");
    EXPECT_EQ(body.FindItem(L"VoxThresholds"), nullptr);
    EXPECT_EQ(body.GetItem(L"Abonents").GetArraySize(), 1u);

    // The same for a device written whole.
    Device device;
    static_cast<DeviceConfig&>(device) = change;
    ASSERT_NO_THROW(text = Written(device));
    EXPECT_EQ(Parsed(text).GetItem(L"TrunkSpecific").ToString(), L"{}");
}

// The largest device list of the test server's generator (2,000 devices,
// 20,000 abonents, every generated device kind's section): every device reads, and
// writes back the generator's JSON, compared in an independent JSON library.
TEST(DeviceRecord, LargestGeneratedDeviceListWritesBackUnchanged)
{
    const testserver::gen::Configuration configuration = testserver::gen::Generate(testserver::gen::LargestOptions(31));
    const testserver::gen::Collection* devices = configuration.Find(testserver::gen::names::kDevices);
    ASSERT_NE(devices, nullptr);
    const nlohmann::json list = testserver::gen::ListAnswer(configuration, *devices);
    ASSERT_EQ(list.size(), testserver::gen::kMaxDevices);
    std::set<std::size_t> sections;
    std::size_t abonents = 0;
    std::size_t withCodecSettings = 0;
    std::size_t mismatches = 0;
    for (const nlohmann::json& generated : list)
    {
        Device device;
        const nlohmann::json back = resttest::WrittenBack(generated, device);
        sections.insert(device.specific.index());
        abonents += device.abonents.size();
        withCodecSettings += device.rtpAudioCodecParams != nullptr ? 1 : 0;
        if (back != generated && ++mismatches <= 3)
            ADD_FAILURE() << generated.dump() << "\n" << back.dump();
    }
    EXPECT_EQ(mismatches, 0u);
    // Every section but the plain panel one of the VX-606 family (DECT base
    // units, which the client shows no device type for and the generator
    // does not make).
    constexpr std::size_t kVx606FamilySection = 4;
    EXPECT_EQ(sections.size(), kDeviceSpecificCount - 1);
    EXPECT_EQ(sections.count(kVx606FamilySection), 0u);
    EXPECT_EQ(abonents, testserver::gen::kMaxAbonents);
    EXPECT_GT(withCodecSettings, 0u);
}
} // namespace

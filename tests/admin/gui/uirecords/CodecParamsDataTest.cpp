/*
 * Checks how Opus and compressed-PCM codec parameters are converted between the media library's
 * objects and the interface records, in both directions. Opus goes through a pair of free
 * functions, OpusCodecParamsFromRest and OpusCodecParamsToRest; compressed PCM goes through the
 * record's constructor, ToRest and EqualsRest. The usual path is out and back, from a corpus of
 * records or from JSON text, with the two ends compared. An enumeration value missing from its
 * table cannot survive the trip, so the expected corpus records first go through Normalised.
 */
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"

#include "uirecords/CodecParamsData.h"

#include "RecordTestSupport.h"
#include "qtsupport/UiEnumTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using namespace OrvanelCommon::Ui;
using uirecordtest::Normalised;

TEST(CodecParamsData, OpusParametersConvertEveryMember)
{
    media::OpusAudioCodecParameters params;
    // The enumerations start as the library's numbers and must arrive as interface values: 2051 as
    // RestrictedDelay, 5009 as MS_120 and 1103 as WB. VBR is the one false flag, so mixing it up
    // with another flag would show.
    params.Application = 2051;
    params.Complexity = 3;
    params.Streams = 2;
    params.CoupledStreams = 1;
    params.ChannelMapping = {0, 2, 1};
    params.PacketsLossPercents = 7;
    params.FEC = true;
    params.DTX = true;
    params.FrameSize = 5009;
    params.Bitrate = 64000;
    params.Bandwidth = 1103;
    params.VBR = false;
    params.VbrConstraint = true;
    params.MaxEncodedLength = 900;
    const OpusCodecParamsData data = OpusCodecParamsFromRest(params);
    EXPECT_EQ(data.application, OpusAppType::RestrictedDelay);
    EXPECT_EQ(data.complexity, 3u);
    EXPECT_EQ(data.streams, 2u);
    EXPECT_EQ(data.coupledStreams, 1u);
    EXPECT_EQ(data.channelMapping, (std::vector<std::uint8_t>{0, 2, 1}));
    EXPECT_EQ(data.packetsLossPercents, 7);
    EXPECT_TRUE(data.fec && data.dtx && !data.vbr && data.vbrConstraint);
    EXPECT_EQ(data.frameSize, OpusFrameSize::MS_120);
    EXPECT_EQ(data.bitrate, 64000);
    EXPECT_EQ(data.bandwidth, OpusBandwidth::WB);
    EXPECT_EQ(data.maxEncodedLength, 900u);

    // Library values the tables lack give the tables' defaults.
    params.Application = 1;
    // The fallback for the frame size is spelled out as MS_2_5 below and is not Default: an
    // unknown size such as 1 is not shown as the encoder's own choice.
    params.FrameSize = 1;
    params.Bandwidth = 1;
    const OpusCodecParamsData unknown = OpusCodecParamsFromRest(params);
    EXPECT_EQ(unknown.application, OpusAppTypeTable().DefaultSecond());
    EXPECT_EQ(unknown.frameSize, OpusFrameSize::MS_2_5);
    EXPECT_EQ(unknown.bandwidth, OpusBandwidthTable().DefaultSecond());
}

// Every table value of the three enumerations, and one each table lacks.
std::vector<OpusCodecParamsData> OpusCorpus()
{
    std::vector<OpusAppType> apps{OpusAppType::Voip, OpusAppType::Audio, OpusAppType::RestrictedDelay,
                                  static_cast<OpusAppType>(5)};
    std::vector<OpusBandwidth> bandwidths{OpusBandwidth::NB, OpusBandwidth::MB, OpusBandwidth::WB, OpusBandwidth::SWB,
                                          OpusBandwidth::FB, static_cast<OpusBandwidth>(7)};
    const auto frames = uirecordtest::ValuesUpTo<OpusFrameSize>(9);
    // The frame sizes set the length of the corpus, and the shorter lists repeat by modulo: with
    // four applications, i = 4 takes Voip again. The frame list must stay at least as long as the
    // six bandwidths, or the last of those would not be tried.
    std::vector<OpusCodecParamsData> corpus;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        OpusCodecParamsData data;
        data.application = apps[i % apps.size()];
        data.complexity = static_cast<std::uint32_t>(i);
        data.streams = static_cast<std::uint32_t>(i % 3);
        data.coupledStreams = 1;
        // Length and content both follow i: i = 0 gives an empty mapping, i = 2 gives {80, 80},
        // and i = 7 wraps in the byte, 280 becoming 24.
        data.channelMapping.assign(i, static_cast<std::uint8_t>(i * 40));
        data.packetsLossPercents = static_cast<std::int32_t>(i * 3);
        // The four flags change at different periods, so any two of them differ somewhere within i
        // = 0 to 3 and swapped members cannot pass: at i = 2 only fec is set, at i = 3 only dtx
        // and vbr are.
        data.fec = i % 2 == 0;
        data.dtx = i % 3 == 0;
        data.frameSize = frames[i];
        data.bitrate = i % 2 == 0 ? -1000 : 24000;
        data.bandwidth = bandwidths[i % bandwidths.size()];
        data.vbr = i % 2 == 1;
        data.vbrConstraint = i % 4 == 0;
        data.maxEncodedLength = static_cast<std::uint32_t>(100 + i);
        corpus.push_back(data);
    }
    return corpus;
}

TEST(CodecParamsData, OpusParametersComeBackFromTheLibrarysObject)
{
    for (const OpusCodecParamsData& data : OpusCorpus())
    {
        media::OpusAudioCodecParameters params;
        OpusCodecParamsToRest(data, params);
        OpusCodecParamsData expected = data;
        expected.application = Normalised(OpusAppTypeTable(), data.application);
        expected.frameSize = Normalised(OpusFrameSizeTable(), data.frameSize);
        expected.bandwidth = Normalised(OpusBandwidthTable(), data.bandwidth);
        const OpusCodecParamsData back = OpusCodecParamsFromRest(params);
        // The record's own equality comes first; the checks after it would catch a member the
        // equality passes over, and they name the one that differs.
        EXPECT_TRUE(back == expected);
        EXPECT_EQ(back.application, expected.application);
        EXPECT_EQ(back.complexity, expected.complexity);
        EXPECT_EQ(back.streams, expected.streams);
        EXPECT_EQ(back.coupledStreams, expected.coupledStreams);
        EXPECT_EQ(back.channelMapping, expected.channelMapping);
        EXPECT_EQ(back.packetsLossPercents, expected.packetsLossPercents);
        EXPECT_EQ(back.fec, expected.fec);
        EXPECT_EQ(back.dtx, expected.dtx);
        EXPECT_EQ(back.frameSize, expected.frameSize);
        EXPECT_EQ(back.bitrate, expected.bitrate);
        EXPECT_EQ(back.bandwidth, expected.bandwidth);
        EXPECT_EQ(back.vbr, expected.vbr);
        EXPECT_EQ(back.vbrConstraint, expected.vbrConstraint);
        EXPECT_EQ(back.maxEncodedLength, expected.maxEncodedLength);
    }
}

// Every frame size the library knows, "Default" (the encoder's own choice)
// among them, is an interface value of its own and goes back as the same
// wire value: "Default" never turns into 2.5 ms on the way.
TEST(CodecParamsData, EveryOpusFrameSizeComesBackAsItsOwnWireValue)
{
    struct Case
    {
        const wchar_t* text;
        std::int32_t wire;
        OpusFrameSize shown;
    };
    const Case cases[] = {
        {L"Default", media::kOpusFrameSizeDefault, OpusFrameSize::Default},
        {L"2_5", media::kOpusFrameSize2_5ms, OpusFrameSize::MS_2_5},
        {L"5", media::kOpusFrameSize5ms, OpusFrameSize::MS_5},
        {L"10", media::kOpusFrameSize10ms, OpusFrameSize::MS_10},
        {L"20", media::kOpusFrameSize20ms, OpusFrameSize::MS_20},
        {L"40", media::kOpusFrameSize40ms, OpusFrameSize::MS_40},
        {L"60", media::kOpusFrameSize60ms, OpusFrameSize::MS_60},
        {L"80", media::kOpusFrameSize80ms, OpusFrameSize::MS_80},
        {L"100", media::kOpusFrameSize100ms, OpusFrameSize::MS_100},
        {L"120", media::kOpusFrameSize120ms, OpusFrameSize::MS_120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.text));
        media::OpusAudioCodecParameters in;
        (void)in.FromJson(uirecordtest::ParseJson(std::wstring(L"{\"Multistream\":{},\"FrameSize\":\"") + c.text +
                                                  L"\"}"));
        // FromJson's result is dropped above, so this is the check that the text was understood.
        // It is an ASSERT because the conversions below would otherwise test some other frame
        // size; a failure ends the remaining cases too.
        ASSERT_EQ(in.FrameSize, c.wire) << "the library reads the text";
        const OpusCodecParamsData data = OpusCodecParamsFromRest(in);
        EXPECT_EQ(data.frameSize, c.shown);
        media::OpusAudioCodecParameters out;
        OpusCodecParamsToRest(data, out);
        EXPECT_EQ(out.FrameSize, c.wire);
        JSON::Value written;
        out.ToJson(written);
        EXPECT_EQ(written.GetItem(L"FrameSize").GetString(), c.text);
    }
}

TEST(CodecParamsData, CodecParameterJsonComesBackWhole)
{
    const wchar_t* const opusTexts[] = {
        L"{\"Application\":\"Audio\",\"Complexity\":4,\"Multistream\":{\"Streams\":2,\"CoupledStreams\":1,"
        L"\"ChannelMapping\":[0,1,2]},\"PacketsLossPercents\":5,\"FEC\":true,\"DTX\":false,\"FrameSize\":\"40\","
        L"\"Bitrate\":32000,\"Bandwidth\":\"Super\",\"VBR\":false,\"VbrConstraint\":true,"
        L"\"MaxEncodedLength\":1000}",
        L"{\"Multistream\":{},\"FrameSize\":\"120\",\"Bitrate\":\"Max\",\"Bandwidth\":\"Narrow\"}",
    };
    for (const wchar_t* text : opusTexts)
    {
        media::OpusAudioCodecParameters in;
        (void)in.FromJson(uirecordtest::ParseJson(text));
        media::OpusAudioCodecParameters out;
        OpusCodecParamsToRest(OpusCodecParamsFromRest(in), out);
        JSON::Value inJson;
        JSON::Value outJson;
        in.ToJson(inJson);
        out.ToJson(outJson);
        // Both sides are the library's own JSON and not the source text, so a member the text
        // leaves out, such as Application in the second one, is written by the same rules on both
        // sides.
        EXPECT_EQ(outJson.ToString(), inJson.ToString());
    }

    media::CompressedPcmAudioCodecParameters pcmIn;
    (void)pcmIn.FromJson(uirecordtest::ParseJson(
        L"{\"Codec\":\"PCM24Fixed\",\"FrameLengthMs\":4,\"MaxEncodedLength\":700,"
        L"\"NoiseGateParams\":{\"Enabled\":true,\"ThresholdDb\":-50.5,\"DelayMs\":300}}"));
    std::shared_ptr<media::CodecParameters> pcmOut;
    // pcmOut is still null here, so ToRest has to create the object before ToJson can be called
    // through it.
    CompressedPcmCodecParamsData(pcmIn).ToRest(pcmOut);
    JSON::Value inJson;
    JSON::Value outJson;
    pcmIn.ToJson(inJson);
    pcmOut->ToJson(outJson);
    EXPECT_EQ(outJson.ToString(), inJson.ToString());
}

TEST(CodecParamsData, CompressedPcmWriteReplacesOtherParameters)
{
    CompressedPcmCodecParamsData data;
    data.pcmCodecType = AudioCodecType::PCM32Fixed;
    data.frameLengthMs = 3;
    data.maxEncodedLength = 500;
    data.thresholdDb = -42.0f;
    data.delayMs = 100.0f;

    std::shared_ptr<media::CodecParameters> params;
    data.ToRest(params);
    ASSERT_NE(params, nullptr);
    ASSERT_NE(params->AsCompressedPcm(), nullptr);
    EXPECT_TRUE(data.EqualsRest(*params->AsCompressedPcm()));

    // An Opus object cannot take these values in place, so the pointer must come back holding
    // compressed-PCM parameters instead.
    params = std::make_shared<media::OpusAudioCodecParameters>();
    data.ToRest(params);
    ASSERT_NE(params->AsCompressedPcm(), nullptr);
    EXPECT_TRUE(data.EqualsRest(*params->AsCompressedPcm()));

    // Compressed-PCM parameters are written in place.
    const media::CodecParameters* before = params.get();
    data.frameLengthMs = 8;
    data.ToRest(params);
    EXPECT_EQ(params.get(), before);
    EXPECT_EQ(params->AsCompressedPcm()->FrameLengthMs, 8u);

    // Each compared member matters; a sample type the table lacks goes as the
    // table's default.
    media::CompressedPcmAudioCodecParameters& out = *params->AsCompressedPcm();
    // out refers to the object params owns and stays valid only because ToRest writes in place.
    // The change to 101 against the record's 100 must break the equality; the next ToRest
    // overwrites it, and out sees the new values.
    out.DelayMs = 101.0f;
    EXPECT_FALSE(data.EqualsRest(out));
    data.pcmCodecType = static_cast<AudioCodecType>(4);
    data.ToRest(params);
    EXPECT_EQ(out.PcmCodecType, AudioCodecTypeTable().DefaultFirst());
    // The trip loses the value: 4 is written as the table's library-side default and read back as
    // Undefined, so a record made from the object no longer equals the one that was written.
    EXPECT_EQ(CompressedPcmCodecParamsData(out).pcmCodecType, AudioCodecType::Undefined);
    EXPECT_FALSE(CompressedPcmCodecParamsData(out) == data);
}
} // namespace

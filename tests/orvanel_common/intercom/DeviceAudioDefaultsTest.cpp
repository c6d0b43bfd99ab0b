/*
 * Checks which audio settings a device's numeric type leads to, and how a bank of per-channel
 * detectors reports levels. The first tests run tables of type, version and class through the
 * codec list, the RTP limits and the default codec parameters, where a null result means that the
 * combination gets no parameters. The later tests build float buffers with LevelBuffer, hand them
 * to ChannelSignalDetectors::Process and read the outcome from the OnLevel callback and from the
 * detectors themselves. The callback is set before Process because the level is reported during
 * that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "intercom/ChannelSignalDetectors.h"
#include "intercom/DeviceAudioDefaults.h"

using namespace OrvanelCommon;
using media::CodecType;

namespace
{
using Codecs = std::vector<CodecType>;

TEST(DeviceAudioDefaults, AvailableCodecs)
{
    const Codecs pcm{CodecType::PCM16Fixed};
    const Codecs wide{CodecType::PCM16Fixed, CodecType::PCM24Fixed, CodecType::PCM32Fixed, CodecType::PCM32Float};
    // Takes the list by value, so wide stays unchanged for the rows that follow. Vector equality
    // depends on order, so the additions must be listed as the function returns them, with OPUS
    // ahead of CompressedPCM.
    auto with = [](Codecs codecs, std::initializer_list<CodecType> more)
    {
        codecs.insert(codecs.end(), more);
        return codecs;
    };
    // Several rows differ in one input to show what decides the result: type 1 gains CompressedPCM
    // between versions 3 and 4, and type 22 gains OPUS between versions 2 and 5. For type 12 the
    // class matters as well: class 0 gets PCM16Fixed alone even at version 5, while class 1 gets
    // the wide list plus OPUS at version 3.
    const struct
    {
        std::int32_t type, version, deviceClass;
        Codecs expected;
    } cases[] = {
        {3, 4, 0, with(wide, {CodecType::OPUS})},
        {1, 4, 0, with(wide, {CodecType::CompressedPCM})},
        {1, 3, 0, wide},
        {22, 5, 0, {CodecType::PCM16Fixed, CodecType::OPUS}},
        {22, 2, 0, pcm},
        {12, 5, 0, pcm}, // hardware panel
        {12, 4, 1, with(wide, {CodecType::OPUS, CodecType::CompressedPCM})},
        {12, 3, 1, with(wide, {CodecType::OPUS})},
        {25, 5, 1, pcm},
        {26, 5, 0, pcm},
        {24, 4, 0, with(wide, {CodecType::OPUS, CodecType::CompressedPCM})},
        {27, 5, 0, with(wide, {CodecType::OPUS, CodecType::CompressedPCM})},
        {23, 5, 0, with(wide, {CodecType::OPUS})},
        {9, 5, 0, wide},
        {99, 5, 0, wide},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAvailableRtpCodecs(c.type, c.version, c.deviceClass), c.expected) << c.type << " v" << c.version;
    // Version 1 leaves PCM16Fixed alone for each type from -1 to 29, even where a later version
    // offers more, as type 3 does at version 4.
    for (std::int32_t type = -1; type < 30; ++type)
        EXPECT_EQ(GetAvailableRtpCodecs(type, 1, 1), pcm) << type;
}

TEST(DeviceAudioDefaults, RtpLimits)
{
    // The range starts below zero and runs past the named types, so the fallback limits of 1 and
    // 9999 are covered too.
    for (std::int32_t type = -2; type < 30; ++type)
    {
        const bool panel = (type >= 4 && type <= 8) || (type >= 12 && type <= 21);
        // The two limits group the types differently. Type 14 is a panel and gets 20 and 200, type
        // 3 shares the 20 but keeps the queue of 9999, and type 27 gets 1000 and 9999.
        const std::uint32_t data = type == 3 || type == 22 || panel ? 20 : type == 27 ? 1000 : 1;
        EXPECT_EQ(GetRtpAudioDataLengthMax(type), data) << type;
        EXPECT_EQ(GetRtpQueueLengthMax(type), panel ? 200u : 9999u) << type;
    }
}

// The first four fields are inputs to MakeDefaultCodecParameters, the others are expected in its
// result. Rows are filled by position, so a field moved here must also move in each row.
struct OpusRow
{
    std::int32_t type;
    std::uint32_t count;
    std::int32_t profile;
    bool emulator;
    std::int32_t application, bandwidth, frameSize, complexity;
    bool fec;
    std::uint32_t maxEncoded;
};

TEST(DeviceAudioDefaults, OpusParametersByDeviceType)
{
    // The type 22 rows sit on both sides of each step in the channel count: 7 and 8, 15 and 16, 31
    // and 32. FrameSize goes from 5004 through 5003 and 5002 to 5001 as the count grows. For type
    // 27, profiles 1 to 3 choose their own settings. The last row is a panel with the emulator
    // flag set, and it expects the same values as type 3.
    const OpusRow rows[] = {
        {3, 2, 0, false, 2049, 1105, 5003, 10, true, 5000},    {22, 0, 0, false, 2048, 1103, 5004, 10, false, 8000},
        {22, 7, 0, false, 2048, 1103, 5004, 10, false, 8000},  {22, 8, 0, false, 2048, 1103, 5003, 10, false, 8000},
        {22, 15, 0, false, 2048, 1103, 5003, 10, false, 8000}, {22, 16, 0, false, 2048, 1103, 5002, 10, false, 8000},
        {22, 31, 0, false, 2048, 1103, 5002, 10, false, 8000}, {22, 32, 0, false, 2048, 1103, 5001, 10, false, 8000},
        {23, 2, 0, false, 2049, 1105, 5001, 10, false, 32000}, {24, 2, 0, false, 2049, 1105, 5001, 10, false, 32000},
        {27, 2, 1, false, 2048, 1102, 5001, 5, false, 32000},  {27, 2, 2, false, 2049, 1105, 5002, 5, false, 32000},
        {27, 2, 3, false, 2048, 1101, 5005, 5, false, 32000},  {27, 15, 0, false, 2048, 1103, 5002, 5, false, 32000},
        {27, 16, 7, false, 2048, 1103, 5001, 5, false, 32000}, {15, 2, 0, true, 2049, 1105, 5003, 10, true, 5000},
    };
    for (const OpusRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.type << "/" << row.count << "/" << row.profile);
        const auto parameters =
            MakeDefaultCodecParameters(row.type, CodecType::OPUS, row.count, 4, row.profile, row.emulator);
        // ASSERT leaves the test at once, because the lines below dereference the pointer; the
        // rows after a null result are then not run.
        ASSERT_NE(parameters, nullptr);
        const media::OpusAudioCodecParameters* opus = parameters->AsOpus();
        ASSERT_NE(opus, nullptr);
        EXPECT_EQ(opus->Application, row.application);
        EXPECT_EQ(opus->Bandwidth, row.bandwidth);
        EXPECT_EQ(opus->FrameSize, row.frameSize);
        EXPECT_EQ(opus->Complexity, row.complexity);
        EXPECT_EQ(opus->FEC, row.fec);
        // DTX, Bitrate and PacketsLossPercents have no column in OpusRow because they are the same
        // for each row.
        EXPECT_TRUE(opus->DTX);
        EXPECT_EQ(opus->MaxEncodedLength, row.maxEncoded);
        EXPECT_EQ(opus->Bitrate, -1000);
        EXPECT_EQ(opus->PacketsLossPercents, 0);
        // Untouched fields keep the factory's values.
        const media::OpusAudioCodecParameters factory;
        EXPECT_EQ(opus->VBR, factory.VBR);
        EXPECT_EQ(opus->Streams, factory.Streams);
    }
}

TEST(DeviceAudioDefaults, OtherCodecsAndRefusals)
{
    // Desktop with compressed PCM: the factory's parameters unchanged.
    const auto desktop = MakeDefaultCodecParameters(3, CodecType::CompressedPCM, 2, 4, 0, false);
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(desktop->IsEqual(media::CompressedPcmAudioCodecParameters{}));
    const media::CompressedPcmAudioCodecParameters factory;
    EXPECT_EQ(desktop->AsCompressedPcm()->FrameLengthMs, factory.FrameLengthMs);

    // A type 1 device does not keep the plain defaults: the wrapped codec and a frame length of 1
    // ms are expected explicitly.
    const auto gateway = MakeDefaultCodecParameters(1, CodecType::CompressedPCM, 8, 4, 0, false);
    ASSERT_NE(gateway, nullptr);
    EXPECT_EQ(gateway->AsCompressedPcm()->PcmCodecType, CodecType::PCM16Fixed);
    EXPECT_EQ(gateway->AsCompressedPcm()->FrameLengthMs, 1u);

    // The emulator flag is true here; the type 14 call further down passes false, asks for OPUS
    // and gets null.
    const auto panel = MakeDefaultCodecParameters(14, CodecType::CompressedPCM, 1, 4, 0, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AsCompressedPcm()->FrameLengthMs, 2u);

    // Same call as the gateway above except that the fourth argument is 3 instead of 4, which
    // matches the codec list of type 1 at version 3.
    EXPECT_EQ(MakeDefaultCodecParameters(1, CodecType::CompressedPCM, 8, 3, 0, false), nullptr);
    EXPECT_EQ(MakeDefaultCodecParameters(3, CodecType::OPUS, 2, 2, 0, false), nullptr);
    // An uncompressed codec has no parameters to return, however high the version.
    EXPECT_EQ(MakeDefaultCodecParameters(3, CodecType::PCM16Fixed, 2, 5, 0, false), nullptr);
    EXPECT_EQ(MakeDefaultCodecParameters(14, CodecType::OPUS, 1, 5, 0, false), nullptr);
    // The emulator flag does not open OPUS for every type: 25 and 99 still get null with it set.
    EXPECT_EQ(MakeDefaultCodecParameters(25, CodecType::OPUS, 1, 5, 0, true), nullptr);
    EXPECT_EQ(MakeDefaultCodecParameters(99, CodecType::OPUS, 1, 5, 0, true), nullptr);
    // A compressed type without a parameter class gives none.
    EXPECT_EQ(MakeDefaultCodecParameters(3, CodecType::AAC, 2, 5, 0, false), nullptr);
}

// An interleaved float buffer whose channel c holds the constant levels[c].
media::AudioBufferHandle LevelBuffer(const std::vector<float>& levels, std::uint32_t frames)
{
    const auto channels = static_cast<std::uint32_t>(levels.size());
    auto buffer = media::AudioBufferHandle::Allocate(
        std::make_shared<media::AudioFormat>(CodecType::PCM32Float, 48000, channels), frames);
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        // The sign flips on each frame, so only the magnitude is constant. Levels {0.25, 0.5} give
        // 0.25, 0.5, -0.25, -0.5 and so on, and the peak of channel c is levels[c].
        for (std::uint32_t c = 0; c < channels; ++c)
            samples[i * channels + c] = (i % 2 == 0 ? 1.0f : -1.0f) * levels[c];
    }
    buffer->AssignFromFloat(samples.data(), frames, channels, false);
    return buffer;
}

TEST(ChannelSignalDetectors, NamesAndLoudestOfTheFedChannels)
{
    ChannelSignalDetectors bank(media::SignalDetectorParams{}, L"Mic", 3);
    ASSERT_EQ(bank.GetDetectors().size(), 3u);
    EXPECT_EQ(bank.GetDetectors()[0].GetName(), L"Mic.Channel_0");
    EXPECT_EQ(bank.GetDetectors()[2].GetName(), L"Mic.Channel_2");
    EXPECT_EQ(ChannelSignalDetectors(media::SignalDetectorParams{}, L"X", 0).GetDetectors().size(), 0u);

    ChannelSignalDetectors two(media::SignalDetectorParams{}, L"In", 2);
    std::vector<float> reported;
    two.OnLevel = [&reported](float level) { reported.push_back(level); };
    // Channels 2 and 3 are louder but have no detector.
    two.Process(*LevelBuffer({0.25f, 0.5f, 0.9f, 1.0f}, 64));
    // One Process call gives one report, not one per channel: the larger of 0.25 and 0.5.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], 0.5f);
    EXPECT_FLOAT_EQ(two.GetLastMaxLevel(), 0.5f);
    EXPECT_FLOAT_EQ(two.GetDetectors()[0].GetPeak(), 0.25f);
    EXPECT_FLOAT_EQ(two.GetDetectors()[1].GetPeak(), 0.5f);
    EXPECT_FALSE(two.GetDetectors()[1].IsSilent());

    // A mono buffer feeds the first detector only.
    two.Process(*LevelBuffer({0.125f}, 16));
    // The level covers only the detectors fed by this buffer. Detector 1 gets no samples and keeps
    // its peak of 0.5, yet 0.125 is reported.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported[1], 0.125f);
    EXPECT_FLOAT_EQ(two.GetDetectors()[1].GetPeak(), 0.5f);
}

TEST(ChannelSignalDetectors, BuffersWithoutAudioReportNothing)
{
    ChannelSignalDetectors bank(media::SignalDetectorParams{}, L"In", 2);
    int calls = 0;
    bank.OnLevel = [&calls](float) { ++calls; };
    // Neither a default-constructed buffer nor one in a coded format has samples to measure, so
    // the callback must stay silent rather than report a level of 0.
    media::AudioBuffer empty;
    bank.Process(empty);
    auto coded =
        media::AudioBufferHandle::AllocateBytes(std::make_shared<media::AudioFormat>(CodecType::OPUS, 48000, 2), 100);
    bank.Process(*coded);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bank.GetLastMaxLevel(), 0.0f);
    // This buffer does hold audio, but a bank without detectors has nothing to take a maximum of.
    // The counter is shared with the first bank, so it must still be 0.
    ChannelSignalDetectors none(media::SignalDetectorParams{}, L"In", 0);
    none.OnLevel = [&calls](float) { ++calls; };
    none.Process(*LevelBuffer({1.0f}, 8));
    EXPECT_EQ(calls, 0);
}
} // namespace

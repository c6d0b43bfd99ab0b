/*
 * Turns one PCM block into a new block of the same length with another channel count. Mix picks
 * one rule from the two channel counts, and the order of its tests matters because several can
 * apply at once. Work that needs arithmetic runs in the floating-point formats which the base
 * class sets up beforehand in Configure; plain channel copies go straight to the output buffer.
 * Success means that every step handled the full sample count.
 */
#include "processors/AudioStreamChannelMixer.h"

namespace media
{
namespace
{
// Bits first ... first + count - 1, for channel numbers below 32; built in
// 64 bits so that a mask of all 32 channels does not overflow.
uint32_t ChannelRange(uint32_t first, uint32_t count)
{
    // ChannelRange(2, 4) gives (16 - 1) << 2 = 0x3C, channels 2 to 5.
    const uint64_t bits = ((uint64_t{1} << count) - 1) << first;
    return static_cast<uint32_t>(bits);
}

// The gain of the centre mix in each front channel, as the system has
// always used it (not exactly 1/sqrt(2)).
constexpr double kCentreGain = 0.707;
} // namespace

std::shared_ptr<AudioStreamChannelMixer> AudioStreamChannelMixer::Create(uint32_t kind)
{
    if (kind != 1)
        return nullptr;
    return std::shared_ptr<AudioStreamChannelMixer>(new AudioStreamChannelMixer());
}

bool AudioStreamChannelMixer::DownmixSixToTwo(AudioBuffer& result, const AudioBuffer& input, int64_t samples)
{
    AudioBufferHandle front = AudioBufferHandle::Allocate(m_mixFormat, samples);
    AudioBufferHandle rest = AudioBufferHandle::Allocate(m_threeChannelFormat, samples);
    AudioBufferHandle centre = AudioBufferHandle::Allocate(m_monoFormat, samples);
    if (!front || !rest || !centre)
        return false;
    // Mask 0x3 takes channels 0 and 1, 0x1C channels 2, 3 and 4. With 0.5 in channel 0 and a mean
    // of 0.2, the left output is 0.5 + 0.707 * 0.2 = 0.6414. The chain stops at the first step
    // that falls short.
    return front->GatherChannelsFrom(input, 0x3) == samples && rest->GatherChannelsFrom(input, 0x1C) == samples &&
           centre->MixDownToMonoFrom(*rest, 0, 0, 0) == samples &&
           front->MixFrom(*centre, 0x1, 0, 0, 0, 1.0, kCentreGain) == samples &&
           front->MixFrom(*centre, 0x2, 0, 0, 0, 1.0, kCentreGain) == samples &&
           result.ConvertFrom(*front) == samples;
}

bool AudioStreamChannelMixer::Mix(AudioBufferHandle& result, const AudioBuffer& input)
{
    const int64_t samples = static_cast<int64_t>(input.GetNumSamples());
    const uint32_t in = m_inputChannels;
    const uint32_t out = m_outputChannels;
    result = AudioBufferHandle::Allocate(m_outputFormat, samples);
    if (!result || in == 0 || out == 0 || in > kMaxChannels || out > kMaxChannels)
        return false;
    // An empty block succeeds with an empty result, so the caller does not count it as dropped.
    if (samples == 0)
        return true;
    AudioBuffer& r = *result;
    if (out == 1)
    {
        // With equal types the mean can be written directly into the result; otherwise it needs a
        // working buffer and a conversion.
        if (m_workingCodecType == m_outputCodecType)
            return r.MixDownToMonoFrom(input, 0, 0, 0) == samples;
        AudioBufferHandle mono = AudioBufferHandle::Allocate(m_mixFormat, samples);
        return mono && mono->MixDownToMonoFrom(input, 0, 0, 0) == samples && r.ConvertFrom(*mono) == samples;
    }
    if (in == 1)
    {
        for (uint32_t c = 0; c < out; ++c)
            if (r.ScatterChannelsFrom(input, ChannelRange(c, 1)) != samples)
                return false;
        return true;
    }
    if (in == out)
        return r.CopySamplesFrom(input, 0, 0, 0) == samples;
    if (in < out)
    {
        if (r.ScatterChannelsFrom(input, ChannelRange(0, in)) != samples)
            return false;
        // For 2 to 6 channels the copy fills mask 0x3 and this clears 0x3C, so each output channel
        // is written.
        r.ZeroChannels(ChannelRange(in, out - in));
        return true;
    }
    if (in == 6 && out == 2)
        return DownmixSixToTwo(r, input, samples);
    return r.GatherChannelsFrom(input, ChannelRange(0, out)) == samples;
}
} // namespace media

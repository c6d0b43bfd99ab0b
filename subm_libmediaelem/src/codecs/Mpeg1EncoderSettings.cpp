/*
 * Prepares encoder settings in two steps: SetDefaults resets everything for a layer, and Validate
 * later normalises what the caller changed and refuses combinations the layer cannot take.
 * Validate uses RoundBitrate to move a requested rate onto the layer's table, so its later checks
 * can compare against exact table values. It edits the fields as it goes, so a refused object may
 * already hold changed flags or a rounded bitrate.
 */
#include "codecs/Mpeg1EncoderSettings.h"

#include <array>

namespace MPEG
{
namespace
{
using BitrateTable = std::array<std::int32_t, 14>;

// The standard MPEG audio bit rates in kbit/s without the free-format and
// forbidden entries; index 0 is Layer I.
constexpr std::array<BitrateTable, 3> kMpeg1Bitrates = {{
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
}};
// The low sampling frequencies (16,000 to 24,000 Hz and below).
constexpr std::array<BitrateTable, 3> kLowFreqBitrates = {{
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};
} // namespace

void EncoderSettings::SetDefaults(std::uint16_t layerArg)
{
    *this = EncoderSettings{};
    layer = layerArg == 3 ? 3 : 2;
    quality = layer == 3 ? 3 : 0;
    vbrQuality = layer == 3 ? 4 : 5;
}

bool EncoderSettings::IsStandardSampleRate() const
{
    switch (sampleRateIn)
    {
    case 8000:
    case 11025:
    case 12000:
    case 16000:
    case 22050:
    case 24000:
    case 32000:
    case 44100:
    case 48000:
        return true;
    default:
        return false;
    }
}

std::int32_t EncoderSettings::RoundBitrate(std::int32_t kbps) const
{
    if (layer < 1 || layer > 3)
        return 0;
    // The output rate picks the table: 48000 in with 24000 out uses the low-frequency one, where
    // Layer III turns 100 into 112.
    const std::int32_t refRate = sampleRateOut != 0 ? sampleRateOut : sampleRateIn;
    const BitrateTable& table = refRate >= 30000 ? kMpeg1Bitrates[layer - 1u] : kLowFreqBitrates[layer - 1u];
    for (const std::int32_t value : table)
    {
        if (value >= kbps)
            return value;
    }
    return table.back();
}

bool EncoderSettings::Validate()
{
    // The scale test is negated so that a value that is not a number is refused too.
    if (channels > 2 || !(scale > 0.0))
        return false;
    if ((flags & kEncRateControlMask) == 0)
        flags |= kEncCbr;

    if (layer == 3)
    {
        // One channel demands mono mode; otherwise only dual channel is refused.
        if (channels == 1 ? mode != kModeMono : mode == kModeDualChannel)
            return false;
        if (!(scale <= kMaxLayer3Scale))
            return false;
        if (quality > 9)
            quality = 9;
        if (vbrQuality > 9)
            vbrQuality = 9;
        bitrate = bitrate == 0 ? 192 : RoundBitrate(bitrate);
        // Zero must stay zero, since rounding it would turn no limit into the lowest rate.
        if ((flags & kEncVbr) != 0 && maxBitrate != 0)
            maxBitrate = RoundBitrate(maxBitrate);
        return true;
    }
    if (layer == 2)
    {
        if (!IsStandardSampleRate() || (sampleRateOut != 0 && sampleRateOut != sampleRateIn))
            return false;
        if ((flags & (kEncVbr | kEncAbr)) != 0)
            return false;
        // Only constant bit rate is left here.
        bitrate = bitrate == 0 ? 192 : RoundBitrate(bitrate);
        // From 32000 Hz up, stereo at 50 rounds to 56 and is refused, while mono at 56 passes.
        if (sampleRateIn >= 32000)
        {
            // The Layer II bit-rate/mode combinations that the standard leaves out.
            const bool refused = mode == kModeMono
                                     ? (bitrate == 224 || bitrate == 256 || bitrate == 320 || bitrate == 384)
                                     : (bitrate == 32 || bitrate == 48 || bitrate == 56 || bitrate == 80);
            if (refused)
                return false;
        }
        // Bits 8 to 13 are dropped here rather than causing a refusal.
        flags &= ~static_cast<std::uint32_t>(kEncLayer3OnlyHighMask);
        return true;
    }
    return false;
}
} // namespace MPEG

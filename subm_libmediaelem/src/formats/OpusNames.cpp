#include "formats/OpusNames.h"

namespace media
{
const EnumStringMap<std::int32_t>& OpusApplicationNames()
{
    static const EnumStringMap<std::int32_t> table{
        {kOpusApplicationVoip, L"Voip"},
        {kOpusApplicationAudio, L"Audio"},
        {kOpusApplicationRestrictedDelay, L"RestrictedDelay"},
    };
    return table;
}

const EnumStringMap<std::int32_t>& OpusBandwidthNames()
{
    static const EnumStringMap<std::int32_t> table{
        {kOpusBandwidthNarrow, L"Narrow"}, {kOpusBandwidthMedium, L"Medium"}, {kOpusBandwidthWide, L"Wide"},
        {kOpusBandwidthSuper, L"Super"},   {kOpusBandwidthFull, L"Full"},
    };
    return table;
}

const EnumStringMap<std::int32_t>& OpusFrameSizeNames()
{
    static const EnumStringMap<std::int32_t> table{
        {kOpusFrameSizeDefault, L"Default"}, {kOpusFrameSize2_5ms, L"2_5"}, {kOpusFrameSize5ms, L"5"},
        {kOpusFrameSize10ms, L"10"},         {kOpusFrameSize20ms, L"20"},   {kOpusFrameSize40ms, L"40"},
        {kOpusFrameSize60ms, L"60"},         {kOpusFrameSize80ms, L"80"},   {kOpusFrameSize100ms, L"100"},
        {kOpusFrameSize120ms, L"120"},
    };
    return table;
}

std::wstring OpusBitrateToString(std::int32_t bitrate)
{
    if (bitrate == kOpusBitrateAuto)
        return L"Auto";
    if (bitrate == kOpusBitrateMax)
        return L"Max";
    return std::to_wstring(bitrate);
}

std::uint32_t OpusFrameSizeToDurationUs(std::int32_t frameSize)
{
    switch (frameSize)
    {
    case kOpusFrameSize2_5ms:
        return 2500;
    case kOpusFrameSize5ms:
        return 5000;
    case kOpusFrameSize10ms:
        return 10000;
    case kOpusFrameSize20ms:
        return 20000;
    case kOpusFrameSize40ms:
        return 40000;
    case kOpusFrameSize60ms:
        return 60000;
    case kOpusFrameSize80ms:
        return 80000;
    case kOpusFrameSize100ms:
        return 100000;
    case kOpusFrameSize120ms:
        return 120000;
    default:
        return kOpusNoFrameDuration;
    }
}
} // namespace media

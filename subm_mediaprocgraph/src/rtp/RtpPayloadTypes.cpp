/*
 * Maps audio formats to RTP payload types and back. Fixed layouts come from one table indexed by
 * type number, and the version-0 numbers are translated to their canonical form before the table
 * is used. Choosing a type for sending scans the same table by rate and channels, so both
 * directions agree on what a number means.
 */
#include "rtp/RtpPayloadTypes.h"

#include <array>

#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"

namespace Network
{
namespace
{
struct FixedRow
{
    std::uint8_t type;
    std::uint8_t bytes;
    std::uint32_t channels;
    std::uint32_t rate;
};

// The legacy fixed-layout types 90 to 125.
constexpr std::array<FixedRow, 36> kFixedRows{{
    {90, 2, 64, 16000},  {91, 2, 64, 48000},  {92, 2, 128, 16000}, {93, 2, 128, 48000}, {94, 2, 2, 16000},
    {95, 2, 2, 48000},   {96, 2, 4, 16000},   {97, 2, 4, 48000},   {98, 2, 6, 16000},   {99, 2, 6, 48000},
    {100, 3, 2, 48000},  {101, 3, 2, 44100},  {102, 2, 5, 16000},  {103, 2, 9, 16000},  {104, 2, 13, 16000},
    {105, 2, 16, 16000}, {106, 2, 17, 16000}, {107, 2, 1, 16000},  {108, 2, 17, 48000}, {109, 2, 16, 48000},
    {110, 2, 1, 48000},  {111, 2, 17, 32000}, {112, 2, 16, 32000}, {113, 2, 1, 32000},  {114, 2, 96, 16000},
    {115, 2, 96, 32000}, {116, 2, 96, 48000}, {117, 2, 8, 16000},  {118, 2, 8, 32000},  {119, 2, 8, 48000},
    {120, 2, 24, 16000}, {121, 2, 24, 32000}, {122, 2, 24, 48000}, {123, 2, 32, 16000}, {124, 2, 32, 32000},
    {125, 2, 32, 48000},
}};

// These bounds must match the table: its rows run from 90 to 125 without gaps and in order,
// because the lookup uses type - 90 as the index.
constexpr std::uint8_t kFirstFixed = 90;
constexpr std::uint8_t kLastFixed = 125;

bool IsVersion0Form(std::uint8_t type)
{
    return type == 72 || type == 74 || type == 84 || type == 86 || type == 88;
}

const FixedRow* FindFixed(std::uint8_t type)
{
    if (type < kFirstFixed || type > kLastFixed)
        return nullptr;
    // Type 101 gives index 11, the row with 3 bytes, 2 channels and 44100 Hz.
    return &kFixedRows[type - kFirstFixed];
}

// Types with 5, 9 or 13 channels can be received but are never chosen.
bool IsChosenRow(const FixedRow& row)
{
    // The 3-byte rows are left out as well; GetRtpPayloadType picks types 100 and 101 itself.
    return row.bytes == 2 && row.channels != 5 && row.channels != 9 && row.channels != 13;
}
} // namespace

std::uint8_t ToVersion0PayloadType(std::uint8_t type)
{
    switch (type)
    {
    case 100:
        return 72;
    case 101:
        return 74;
    case 106:
        return 84;
    case 107:
        return 86;
    case 108:
        return 88;
    default:
        return type;
    }
}

// The five version-0 numbers lie below 90, outside the table, so translating them back cannot
// clash with a canonical type.
std::uint8_t FromVersion0PayloadType(std::uint8_t type)
{
    switch (type)
    {
    case 72:
        return 100;
    case 74:
        return 101;
    case 84:
        return 106;
    case 86:
        return 107;
    case 88:
        return 108;
    default:
        return type;
    }
}

bool IsKnownRtpPayloadType(std::uint8_t type)
{
    return IsVersion0Form(type) || type == kRtpPayloadTypePcm || type == kRtpPayloadTypeOpus ||
           (type >= kFirstFixed && type <= kLastFixed);
}

std::uint32_t RtpPcmBytesPerSample(std::uint8_t type)
{
    // Type 84 becomes 106 first and then finds its row; without the translation it would fall
    // outside the table and give 0.
    const FixedRow* row = FindFixed(IsVersion0Form(type) ? FromVersion0PayloadType(type) : type);
    return row ? row->bytes : 0;
}

std::uint32_t RtpPcmChannels(std::uint8_t type)
{
    const FixedRow* row = FindFixed(IsVersion0Form(type) ? FromVersion0PayloadType(type) : type);
    return row ? row->channels : 0;
}

std::uint32_t RtpPcmSampleRate(std::uint8_t type)
{
    // No translation happens here, unlike in the two lookups above: type 72 gives 0, while 100
    // gives 48000.
    const FixedRow* row = FindFixed(type);
    return row ? row->rate : 0;
}

std::uint16_t RtpPcmPayloadType(std::uint32_t rate, std::uint32_t channels)
{
    // No two selectable rows share a rate and channel count, so the scan order does not affect the
    // result. 48000 Hz with 2 channels gives 95; 16000 Hz with 5 channels gives 0 because row 102
    // is not selectable.
    for (const FixedRow& row : kFixedRows)
    {
        if (IsChosenRow(row) && row.rate == rate && row.channels == channels)
            return row.type;
    }
    return 0;
}

std::uint8_t GetRtpPayloadType(const media::AudioFormat* format, std::int32_t version)
{
    // The null test must come first, since the later tests use the format.
    if (format == nullptr || !format->IsValid() || version < 0 || version > kRtpPayloadProtocolVersionMax)
        return 0;
    const media::CodecType codec = format->GetCodecType();
    if (media::IsCompressedCodecType(codec) && version >= 3)
    {
        if (codec == media::CodecType::OPUS)
            return kRtpPayloadTypeOpus;
        // Compressed PCM at version 3 falls through to 0, while Opus already has its type there.
        if (codec == media::CodecType::CompressedPCM && version >= 4)
            return kRtpPayloadTypeCompressedPcm;
        return 0;
    }
    // From version 2 on, the number no longer states the layout, so rate and channels are not
    // checked. Only versions 0 and 1 get past this line.
    if (version >= 2)
        return kRtpPayloadTypePcm;

    const media::PcmSampleInfo& info = media::GetPcmSampleInfo(codec);
    // Packed 24-bit audio has types only for stereo at 48000 or 44100 Hz; another rate leaves type
    // at 0, which the version-0 translation passes through unchanged.
    if (info.BytesPerSample == 3 && !info.IsPlanar && format->GetNumChans() == 2)
    {
        std::uint8_t type = 0;
        if (format->GetSampleFreq() == 48000)
            type = 100;
        else if (format->GetSampleFreq() == 44100)
            type = 101;
        return version == 0 ? ToVersion0PayloadType(type) : type;
    }
    if (info.BytesPerSample == 2 && !info.IsFloat && !info.IsPlanar)
    {
        // Every 16-bit type is below 128, so it fits the 7-bit field.
        const auto type = static_cast<std::uint8_t>(RtpPcmPayloadType(format->GetSampleFreq(), format->GetNumChans()));
        // 16-bit mono at 16000 Hz gives 107 for version 1 and 86 for version 0; stereo at 48000 Hz
        // gives 95 for both.
        return version == 0 ? ToVersion0PayloadType(type) : type;
    }
    return 0;
}

std::uint8_t GetRtpPayloadType(const media::AudioFormat& format, std::int32_t version)
{
    return GetRtpPayloadType(&format, version);
}

std::optional<media::AudioFormat> GetRtpPayloadFormat(std::uint8_t type)
{
    // Folding the version-0 numbers first lets one path serve both forms: 74 becomes 101 and
    // yields PCM24Fixed at 44100 Hz with 2 channels.
    const std::uint8_t canonical = FromVersion0PayloadType(type);
    media::AudioFormat format;
    switch (canonical)
    {
    case kRtpPayloadTypePcm:
        return format;
    case kRtpPayloadTypeOpus:
        format.SetCodecType(media::CodecType::OPUS);
        return format;
    case kRtpPayloadTypeCompressedPcm:
        format.SetCodecType(media::CodecType::CompressedPCM);
        return format;
    default:
        break;
    }
    const FixedRow* row = FindFixed(canonical);
    // An unknown type returns no format at all, which callers can tell apart from the present but
    // unset format returned for type 80.
    if (row == nullptr)
        return std::nullopt;
    format.Set(row->bytes == 3 ? media::CodecType::PCM24Fixed : media::CodecType::PCM16Fixed, row->rate,
               row->channels, nullptr);
    return format;
}
} // namespace Network

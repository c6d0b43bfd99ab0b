#include "formats/OpusCodecParameters.h"

#include <limits>
#include <utility>

#include "formats/AudioFormat.h"
#include "json/JsonMembers.h"
#include "json/JsonUInt16Array.h"
#include "json/JsonValue.h"

namespace media
{
namespace
{
constexpr std::int32_t kMinBitrate = 6000;
constexpr std::int32_t kMaxBitrate = 510000;
constexpr std::uint32_t kMaxComplexity = 10;
constexpr std::uint8_t kSilentChannel = 255;
// The most output channels and stream channels a multistream layout has.
constexpr std::int64_t kMaxLayoutChannels = 254;

std::int32_t ValueOfName(const EnumStringMap<std::int32_t>& names, const std::wstring& text)
{
    return names.FindEnum(text).value_or(0);
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// A number in a bit-rate text, read the way a decimal string-to-int
// conversion reads: leading blanks, an optional sign, the digits up to the
// first other character. A text without digits and a number outside the
// signed 32-bit range are refused with the JSON layer's exception, the only
// one the readers of a format let through to their callers.
std::int32_t ParseBitrateNumber(const std::wstring& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-'))
        negative = text[pos++] == L'-';
    const std::size_t firstDigit = pos;
    // One past the largest magnitude (that of the lowest value), so a longer
    // run of digits cannot overflow the accumulator.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9')
    {
        if (magnitude < kLimit)
            magnitude = magnitude * 10 + (text[pos] - L'0');
        ++pos;
    }
    if (pos == firstDigit)
        throw JSON::Exception("invalid stoi argument");
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        throw JSON::Exception("stoi argument out of range");
    return static_cast<std::int32_t>(number);
}

std::int32_t BitrateFromString(const std::wstring& text)
{
    if (text == L"Auto")
        return kOpusBitrateAuto;
    if (text == L"Max")
        return kOpusBitrateMax;
    return ParseBitrateNumber(text);
}

// An encoded-packet size read as a signed number: a negative one would stand
// for a buffer of about 4 GiB once stored unsigned, so it counts as out of
// range.
std::uint32_t ReadLength(const JSON::Value& value, std::wstring_view key, std::uint32_t defaultValue)
{
    const std::int32_t number = JSON::GetInt32Or(value, key, static_cast<std::int32_t>(defaultValue));
    return number < 0 ? defaultValue : static_cast<std::uint32_t>(number);
}
} // namespace

void OpusAudioCodecParametersData::Reset()
{
    const std::uint32_t maxEncodedLength = MaxEncodedLength;
    *this = OpusAudioCodecParametersData();
    MaxEncodedLength = maxEncodedLength;
}

bool OpusAudioCodecParameters::IsEqual(const CodecParameters& other) const
{
    const auto* opus = dynamic_cast<const OpusAudioCodecParameters*>(&other);
    if (opus == nullptr)
        return false;
    return Application == opus->Application && Complexity == opus->Complexity && Streams == opus->Streams &&
           CoupledStreams == opus->CoupledStreams && ChannelMapping == opus->ChannelMapping &&
           PacketsLossPercents == opus->PacketsLossPercents && FEC == opus->FEC && DTX == opus->DTX &&
           FrameSize == opus->FrameSize && Bitrate == opus->Bitrate && Bandwidth == opus->Bandwidth &&
           VBR == opus->VBR && VbrConstraint == opus->VbrConstraint && MaxEncodedLength == opus->MaxEncodedLength;
}

bool OpusAudioCodecParameters::IsValid(const AudioFormat& format) const
{
    return IsValidForChannels(format.GetNumChans());
}

bool OpusAudioCodecParameters::IsValidForChannels(std::uint32_t numChans) const
{
    if (Bitrate != kOpusBitrateAuto && (Bitrate < kMinBitrate || Bitrate > kMaxBitrate))
        return false;
    if (static_cast<std::uint32_t>(Complexity) > kMaxComplexity)
        return false;
    if (numChans <= 2)
        return true;

    if (Streams == 0)
        return false;
    if (static_cast<std::uint32_t>(CoupledStreams) > static_cast<std::uint32_t>(Streams))
        return false;
    if (ChannelMapping.size() != numChans)
        return false;
    // Checked before the pass over the stream channels, which needs one slot
    // per stream channel; a negative count describes no layout.
    const std::int64_t streamChannels = std::int64_t{Streams} + std::int64_t{CoupledStreams};
    if (numChans > kMaxLayoutChannels || streamChannels < 0 || streamChannels > kMaxLayoutChannels)
        return false;
    for (const std::uint8_t entry : ChannelMapping)
        if (entry != kSilentChannel && entry >= streamChannels)
            return false;

    // Every stream channel feeds exactly one output channel.
    std::vector<bool> named(static_cast<std::size_t>(streamChannels), false);
    for (const std::uint8_t entry : ChannelMapping)
    {
        if (entry == kSilentChannel)
            continue;
        if (named[entry])
            return false;
        named[entry] = true;
    }
    for (const bool used : named)
        if (!used)
            return false;
    return true;
}

std::shared_ptr<CodecParameters> OpusAudioCodecParameters::Clone() const
{
    return std::make_shared<OpusAudioCodecParameters>(*this);
}

void OpusAudioCodecParameters::ToJson(JSON::Value& value) const
{
    value.Item(L"Application").SetString(OpusApplicationNames().ToStr(Application));
    value.Item(L"FrameSize").SetString(OpusFrameSizeNames().ToStr(FrameSize));
    value.Item(L"Bandwidth").SetString(OpusBandwidthNames().ToStr(Bandwidth));
    value.Item(L"Complexity").SetInt32(Complexity);
    value.Item(L"FEC").SetBool(FEC);
    value.Item(L"DTX").SetBool(DTX);
    value.Item(L"Bitrate").SetString(OpusBitrateToString(Bitrate));
    value.Item(L"VBR").SetBool(VBR);
    value.Item(L"VbrConstraint").SetBool(VbrConstraint);
    value.Item(L"PacketsLossPercents").SetInt32(PacketsLossPercents);
    value.Item(L"MaxEncodedLength").SetUInt32(MaxEncodedLength);

    // Built whole and then stored, so that a layout already in `value`
    // (a longer mapping, a member of another kind) is replaced, not merged.
    JSON::Object multistream;
    multistream.Item(L"Streams").SetUInt32(static_cast<std::uint32_t>(Streams));
    multistream.Item(L"CoupledStreams").SetUInt32(static_cast<std::uint32_t>(CoupledStreams));
    JSON::Value& mapping = multistream.Item(L"ChannelMapping");
    mapping.MakeArray();
    for (std::size_t i = 0; i < ChannelMapping.size(); ++i)
        mapping.Element(i).SetUInt32(ChannelMapping[i]);
    value.Item(L"Multistream") = std::move(multistream);
}

bool OpusAudioCodecParameters::FromJson(const JSON::Value& value)
{
    Reset();
    // The defaults of a missing member differ from the reset values in three
    // places: frame size "Default", DTX on and VBR off.
    Application = ValueOfName(OpusApplicationNames(), JSON::GetWStringOr(value, L"Application", L"Voip"));
    FrameSize = ValueOfName(OpusFrameSizeNames(), JSON::GetWStringOr(value, L"FrameSize", L"Default"));
    Bandwidth = ValueOfName(OpusBandwidthNames(), JSON::GetWStringOr(value, L"Bandwidth", L"Full"));
    Complexity = JSON::GetInt32Or(value, L"Complexity", 9);
    FEC = JSON::GetBoolOr(value, L"FEC", false);
    DTX = JSON::GetBoolOr(value, L"DTX", true);
    Bitrate = BitrateFromString(JSON::GetWStringOr(value, L"Bitrate", L"Auto"));
    VBR = JSON::GetBoolOr(value, L"VBR", false);
    VbrConstraint = JSON::GetBoolOr(value, L"VbrConstraint", false);
    PacketsLossPercents = JSON::GetInt32Or(value, L"PacketsLossPercents", 0);
    MaxEncodedLength = ReadLength(value, L"MaxEncodedLength", kOpusDefaultMaxEncodedLength);

    // Required: its absence is an error of the record, not a default.
    const JSON::Value& multistream = value.GetItem(L"Multistream");
    Streams = JSON::GetInt32Or(multistream, L"Streams", 0);
    CoupledStreams = JSON::GetInt32Or(multistream, L"CoupledStreams", 0);
    std::vector<std::uint16_t> mapping;
    JSON::GetUInt16ArrayOr(multistream, L"ChannelMapping", mapping);
    ChannelMapping.assign(mapping.size(), 0);
    for (std::size_t i = 0; i < mapping.size(); ++i)
        ChannelMapping[i] = static_cast<std::uint8_t>(mapping[i] & 0xFFu);
    return true;
}

std::wstring OpusAudioCodecParameters::ToString() const
{
    std::wstring text = L"App=";
    text += OpusApplicationNames().ToStr(Application);
    text += L", BandW=";
    text += OpusBandwidthNames().ToStr(Bandwidth);
    text += L", Frame=";
    text += OpusFrameSizeNames().ToStr(FrameSize);
    text += L"ms, Loss=";
    text += std::to_wstring(PacketsLossPercents);
    text += L"%, Dtx=";
    text += DTX ? L"On" : L"Off";
    text += L", Bitrate=";
    text += OpusBitrateToString(Bitrate);
    text += L", Buffer=";
    text += std::to_wstring(MaxEncodedLength);
    text += L", Complexity=";
    text += std::to_wstring(Complexity);
    return text;
}
} // namespace media

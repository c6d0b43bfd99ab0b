#include "formats/G726CodecParameters.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace media
{
G726AudioCodecParametersData::G726AudioCodecParametersData()
{
    if (GetBitsPerSecond() != 0)
        FrameSizeSamples = kDefaultFrameSizeSamples;
}

std::uint32_t G726AudioCodecParametersData::GetBitsPerSecond() const
{
    const auto& rates = G726BitsPerSecond();
    const auto found = rates.find(Bitrate);
    return found == rates.end() ? 0 : found->second;
}

bool G726AudioCodecParametersData::IsFrameSizeValid(std::uint32_t samples) const
{
    const std::uint32_t bitsPerSample = GetBitsPerSecond() / kG726SampleRate;
    if (bitsPerSample == 0)
        return false;
    return (std::uint64_t{samples} * bitsPerSample) % 8 == 0;
}

std::shared_ptr<CodecParameters> G726AudioCodecParameters::Clone() const
{
    return std::make_shared<G726AudioCodecParameters>(*this);
}

void G726AudioCodecParameters::ToJson(JSON::Value& value) const
{
    value.Item(L"Packing").SetString(G726PackingNames().ToStr(Packing));
    value.Item(L"Encoding").SetString(G726EncodingNames().ToStr(Encoding));
    value.Item(L"Bitrate").SetString(G726BitrateNames().ToStr(Bitrate));
    value.Item(L"FrameSizeSamples").SetUInt32(FrameSizeSamples);
}

bool G726AudioCodecParameters::FromJson(const JSON::Value& value)
{
    Packing = G726PackingNames().FindEnum(JSON::GetWStringOr(value, L"Packing", L"Left (MSB)")).value_or(0);
    Encoding = G726EncodingNames().FindEnum(JSON::GetWStringOr(value, L"Encoding", L"Linear")).value_or(0);
    Bitrate = G726BitrateNames().FindEnum(JSON::GetWStringOr(value, L"Bitrate", L"24Kbit_s")).value_or(0);
    FrameSizeSamples = JSON::GetUInt32Or(value, L"FrameSizeSamples", 0);
    return true;
}

std::wstring G726AudioCodecParameters::ToString() const
{
    return L"G726/" + std::to_wstring(GetBitsPerSecond() / 1000) + L"Kbps/" + G726PackingNames().ToStr(Packing) + L"/" +
           G726EncodingNames().ToStr(Encoding) + L"/Frame=" + std::to_wstring(FrameSizeSamples / 8) + L"ms";
}
} // namespace media

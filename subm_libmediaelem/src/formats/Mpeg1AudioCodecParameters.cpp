#include "formats/Mpeg1AudioCodecParameters.h"

#include <limits>
#include <utility>

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace media
{
namespace
{
// Header flag bits from the lowest up.
constexpr unsigned kFlagBits = 16;

// An unsigned number that must fit a 16-bit field; one that does not is out
// of range like any other and reads as 0, rather than as its low bits
// (65537 padding bytes are not 1).
std::uint16_t ReadUInt16(const JSON::Value& value, std::wstring_view key)
{
    const std::uint32_t number = JSON::GetUInt32Or(value, key, 0);
    return number > std::numeric_limits<std::uint16_t>::max() ? 0 : static_cast<std::uint16_t>(number);
}

template <class Parameters>
std::shared_ptr<Parameters> CastShared(std::shared_ptr<CodecParameters>&& source, Parameters* typed)
{
    if (typed == nullptr)
    {
        source.reset();
        return nullptr;
    }
    // Shares the ownership of `source` and takes it over.
    return std::shared_ptr<Parameters>(std::move(source), typed);
}
} // namespace

void Mpeg1AudioCodecParameters::ToJson(JSON::Value& value) const
{
    value.Item(L"BitRate").SetUInt32(BitRate);
    value.Item(L"PaddingBytes").SetUInt32(PaddingBytes);
    value.Item(L"Version").SetString(Mpeg1VersionToString(Version));
    value.Item(L"Layer").SetString(Mpeg1LayerToString(Layer));
    value.Item(L"Mode").SetString(Mpeg1ModeToString(Mode));
    value.Item(L"Emphasis").SetString(Mpeg1EmphasisToString(Emphasis));
    if ((Flags & kMpeg1NamedFlags) == 0)
        return;
    JSON::Value flags;
    flags.MakeArray();
    std::size_t count = 0;
    for (const std::uint16_t flag :
         {kMpeg1FlagCopyright, kMpeg1FlagOriginal, kMpeg1FlagCrcProtected, kMpeg1FlagPrivate})
    {
        if ((Flags & flag) != 0)
            flags.Element(count++).SetString(Mpeg1FlagToString(flag));
    }
    // Stored whole, so that a longer array already in `value` is replaced.
    value.Item(L"Flags") = std::move(flags);
}

bool Mpeg1AudioCodecParameters::FromJson(const JSON::Value& value)
{
    // The layer belongs to the class: it is checked, never taken over.
    bool result = JSON::GetWStringOr(value, L"Layer", L"") == Mpeg1LayerToString(Layer);
    // The field holds any 32-bit rate, so a rate is kept whole and what was
    // written reads back unchanged.
    BitRate = JSON::GetUInt32Or(value, L"BitRate", 0);
    PaddingBytes = ReadUInt16(value, L"PaddingBytes");
    Version = Mpeg1VersionFromString(JSON::GetWStringOr(value, L"Version", L""));
    Mode = Mpeg1ModeFromString(JSON::GetWStringOr(value, L"Mode", L""));
    Emphasis = Mpeg1EmphasisFromString(JSON::GetWStringOr(value, L"Emphasis", L""));

    Flags = 0;
    // Throws JSON::Exception when `value` is not an object.
    const JSON::Value* flags = value.FindItem(L"Flags");
    if (flags == nullptr)
        return result;
    if (flags->GetType() != JSON::Value::kArray)
        return false;
    const std::size_t count = flags->GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Throws JSON::Exception for an element that is not a text.
        const std::uint16_t flag = Mpeg1FlagFromString(flags->GetElement(i).GetStringView());
        if (flag != 0)
            Flags = static_cast<std::uint16_t>(Flags | flag);
        else
            result = false;
    }
    return result;
}

std::wstring Mpeg1AudioCodecParameters::ToString() const
{
    std::wstring text = L"MPEG ";
    text += Mpeg1VersionToString(Version);
    text += L" Layer";
    text += std::to_wstring(Layer);
    text += L" ";
    text += std::to_wstring(BitRate);
    text += L"Kbps ";
    text += Mpeg1ModeToString(Mode);
    if (PaddingBytes != 0)
        text += L" padding " + std::to_wstring(PaddingBytes);
    else
        text += L" no padding";
    if (Emphasis != kMpeg1EmphasisNone)
        text += L" emphasis " + Mpeg1EmphasisToString(Emphasis);
    else
        text += L" no emphasis";
    if (Flags != 0)
    {
        text += L" flags[ ";
        for (unsigned bit = 0; bit < kFlagBits; ++bit)
        {
            const auto flag = static_cast<std::uint16_t>(1u << bit);
            if ((Flags & flag) == 0)
                continue;
            text += Mpeg1FlagToString(flag);
            text += L" ";
        }
        text += L"]";
    }
    return text;
}

std::uint32_t GetMpeg1SamplesPerFrame(std::uint32_t layer, std::uint32_t sampleFreq)
{
    switch (layer)
    {
    case kMpeg1Layer1:
        return 384;
    case kMpeg1Layer2:
        return 1152;
    case kMpeg1Layer3:
        return sampleFreq < 32000 ? 576 : 1152;
    default:
        return 0;
    }
}

std::shared_ptr<CodecParameters> Mp2AudioCodecParameters::Clone() const
{
    return std::make_shared<Mp2AudioCodecParameters>(*this);
}

std::shared_ptr<CodecParameters> Mp3AudioCodecParameters::Clone() const
{
    return std::make_shared<Mp3AudioCodecParameters>(*this);
}

std::shared_ptr<Mp2AudioCodecParameters> CastToMp2AudioCodecParameters(std::shared_ptr<CodecParameters>&& source)
{
    Mp2AudioCodecParameters* typed = source ? source->AsMp2() : nullptr;
    return CastShared(std::move(source), typed);
}

std::shared_ptr<Mp3AudioCodecParameters> CastToMp3AudioCodecParameters(std::shared_ptr<CodecParameters>&& source)
{
    Mp3AudioCodecParameters* typed = source ? source->AsMp3() : nullptr;
    return CastShared(std::move(source), typed);
}
} // namespace media

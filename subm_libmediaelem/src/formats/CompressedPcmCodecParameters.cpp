#include "formats/CompressedPcmCodecParameters.h"

#include <cmath>
#include <limits>
#include <utility>

#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace media
{
namespace
{
constexpr std::uint32_t kMaxChannels = 255;
constexpr std::uint32_t kFrameHeaderSize = 2;

bool IsFrameSampleType(CodecType t)
{
    return t == CodecType::PCM16Fixed || t == CodecType::PCM24Fixed || t == CodecType::PCM32Fixed ||
           t == CodecType::PCM32Float;
}

// A length read as a signed number. A negative one would be stored as a
// value near 4 GiB (a frame of weeks, a buffer of gigabytes), so it counts
// as out of range like any other number that does not fit.
std::uint32_t ReadLength(const JSON::Value& value, std::wstring_view key, std::uint32_t defaultValue)
{
    const std::int32_t number = JSON::GetInt32Or(value, key, static_cast<std::int32_t>(defaultValue));
    return number < 0 ? defaultValue : static_cast<std::uint32_t>(number);
}

// The member as a float when it is a number that a float holds; `current`
// otherwise. A number beyond the float range would become infinite, which
// the JSON writer refuses, so the settings could no longer be stored.
float ReadFloat(const JSON::Value& object, std::wstring_view key, float current)
{
    const JSON::Value* member = nullptr;
    if (object.GetType() == JSON::Value::kObject)
        member = object.FindItem(key);
    if (member == nullptr || (member->GetType() != JSON::Value::kInteger && member->GetType() != JSON::Value::kDouble))
        return current;
    const double number = member->GetDouble();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return current;
    return static_cast<float>(number);
}
} // namespace

bool CompressedPcmAudioCodecParameters::IsEqual(const CodecParameters& other) const
{
    const auto* pcm = dynamic_cast<const CompressedPcmAudioCodecParameters*>(&other);
    if (pcm == nullptr)
        return false;
    return PcmCodecType == pcm->PcmCodecType && FrameLengthMs == pcm->FrameLengthMs &&
           MaxEncodedLength == pcm->MaxEncodedLength && ThresholdDb == pcm->ThresholdDb && DelayMs == pcm->DelayMs;
}

bool CompressedPcmAudioCodecParameters::IsValid(const AudioFormat& format) const
{
    if (!format.IsValid() || format.GetCodecType() != CodecType::CompressedPCM)
        return false;
    if (format.GetSampleFreq() != 16000 && format.GetSampleFreq() != 48000)
        return false;
    if (format.GetNumChans() > kMaxChannels)
        return false;
    const std::shared_ptr<CodecParameters> carried = format.GetCodecParameters();
    const CompressedPcmAudioCodecParameters* pars = carried ? carried->AsCompressedPcm() : nullptr;
    if (pars == nullptr)
        return false;
    if (!IsFrameSampleType(pars->PcmCodecType))
        return false;
    // A frame of one sample per channel with its header must fit.
    const std::uint64_t smallestFrame =
        std::uint64_t{format.GetNumChans()} * GetPcmSampleInfo(pars->PcmCodecType).BytesPerSample + kFrameHeaderSize;
    return pars->MaxEncodedLength >= smallestFrame;
}

std::shared_ptr<CodecParameters> CompressedPcmAudioCodecParameters::Clone() const
{
    return std::make_shared<CompressedPcmAudioCodecParameters>(*this);
}

void CompressedPcmAudioCodecParameters::ToJson(JSON::Value& value) const
{
    value.Item(L"PcmCodecType").SetString(CodecTypeToString(PcmCodecType));
    value.Item(L"FrameLengthMs").SetUInt32(FrameLengthMs);
    value.Item(L"MaxEncodedLength").SetUInt32(MaxEncodedLength);
    // Built whole and then stored, replacing whatever the member held.
    JSON::Object gate;
    gate.Item(L"ThresholdDb").SetDouble(ThresholdDb);
    gate.Item(L"DelayMs").SetDouble(DelayMs);
    value.Item(L"NoiseGateParams") = std::move(gate);
}

bool CompressedPcmAudioCodecParameters::FromJson(const JSON::Value& value)
{
    PcmCodecType = CodecTypeFromString(JSON::GetWStringOr(value, L"PcmCodecType", L"PCM16Fixed"));
    FrameLengthMs = ReadLength(value, L"FrameLengthMs", 1);
    // A record without a limit gets 1472, not the constructor's 1432.
    MaxEncodedLength = ReadLength(value, L"MaxEncodedLength", 1472);
    // Required: its absence is an error of the record, not a default.
    const JSON::Value& gate = value.GetItem(L"NoiseGateParams");
    ThresholdDb = ReadFloat(gate, L"ThresholdDb", ThresholdDb);
    DelayMs = ReadFloat(gate, L"DelayMs", DelayMs);
    return true;
}

std::wstring CompressedPcmAudioCodecParameters::ToString() const
{
    std::wstring text = L"Codec=";
    text += CodecTypeToString(PcmCodecType);
    text += L", Frame=";
    text += std::to_wstring(FrameLengthMs);
    text += L"ms, Buffer=";
    text += std::to_wstring(MaxEncodedLength);
    return text;
}
} // namespace media

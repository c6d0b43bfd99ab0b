/*
 * Implements the audio format value: copying, size arithmetic, a readable text, JSON and
 * comparison. Codec type, frequency and channel count are plain fields, while the codec parameters
 * are a polymorphic object that may be null, so copying, text, JSON and comparison each treat its
 * absence separately. The size functions give results for PCM only, since a coded type has no
 * fixed bytes per sample. Reading JSON takes the codec type first because that type selects the
 * class of the parameters.
 */
#include "formats/AudioFormat.h"

#include <utility>

#include "formats/CodecParameters.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace media
{
namespace
{
// Goes through the virtual Clone, so the copy keeps its concrete class, and passes null through.
std::shared_ptr<CodecParameters> CloneOrNull(const std::shared_ptr<CodecParameters>& parameters)
{
    return parameters ? parameters->Clone() : nullptr;
}

// The part of the text that names the sample layout: "PCM 16bit fixed
// LSB-first interleaved" for PCM, the codec name and a blank otherwise.
std::wstring CodecText(CodecType t)
{
    if (!IsPcmCodecType(t))
        return CodecTypeToString(t) + L" ";
    // Reached for PCM types only, the precondition for the sample table lookup.
    const PcmSampleInfo& info = GetPcmSampleInfo(t);
    std::wstring text = L"PCM ";
    text += std::to_wstring(info.Bits);
    text += L"bit ";
    text += info.IsFloat ? L"float" : L"fixed";
    text += info.IsMsbFirst ? L" MSB-first" : L" LSB-first";
    text += info.IsPlanar ? L" planar" : L" interleaved";
    return text;
}
} // namespace

// The codec type stays Undefined with zero frequency and channels, so IsValid is false until the
// fields are set or read.
AudioFormat::AudioFormat() : MediaFormat(MediaType::Audio) {}

AudioFormat::AudioFormat(CodecType codecType, uint32_t sampleFreq, uint32_t numChans,
                         std::shared_ptr<CodecParameters> codecParameters)
    : MediaFormat(MediaType::Audio),
      m_codecType(codecType),
      m_sampleFreq(sampleFreq),
      m_numChans(numChans),
      m_codecParameters(std::move(codecParameters))
{
}

AudioFormat::AudioFormat(const AudioFormat& other)
    : MediaFormat(other),
      m_codecType(other.m_codecType),
      m_sampleFreq(other.m_sampleFreq),
      m_numChans(other.m_numChans),
      m_codecParameters(CloneOrNull(other.m_codecParameters))
{
}

AudioFormat& AudioFormat::operator=(const AudioFormat& other)
{
    // Self-assignment would only swap the parameters for a clone, cutting the link to other
    // holders of the same object.
    if (this == &other)
        return *this;
    // Cloned first: a clone that throws leaves this format as it was.
    std::shared_ptr<CodecParameters> parameters = CloneOrNull(other.m_codecParameters);
    MediaFormat::operator=(other);
    m_codecType = other.m_codecType;
    m_sampleFreq = other.m_sampleFreq;
    m_numChans = other.m_numChans;
    m_codecParameters = std::move(parameters);
    return *this;
}

AudioFormat::~AudioFormat()
{
    // The parameters go before the base's table reference.
    m_codecParameters.reset();
}

// Replaces all four values, so a null pointer drops the old parameters. The media type is not
// touched.
void AudioFormat::Set(CodecType codecType, uint32_t sampleFreq, uint32_t numChans,
                      std::shared_ptr<CodecParameters> codecParameters)
{
    m_codecType = codecType;
    m_sampleFreq = sampleFreq;
    m_numChans = numChans;
    m_codecParameters = std::move(codecParameters);
}

// Nothing checks that the class suits the current codec type; the caller keeps the two in step.
void AudioFormat::SetCodecParameters(std::shared_ptr<CodecParameters> codecParameters)
{
    m_codecParameters = std::move(codecParameters);
}

uint64_t AudioFormat::GetBytesForDuration(uint64_t milliseconds) const
{
    if (!IsPcmCodecType(m_codecType))
        return 0;
    // Widened first and divided last, so the partial products are 64-bit and rounding happens
    // once. One millisecond of 16-bit, 6-channel audio at 44100 Hz is 2 * 6 * 44100 * 1 / 1000 =
    // 529 bytes, which is 44 frames of 12 bytes and 1 byte over: the result need not end on a
    // frame.
    return uint64_t{GetPcmSampleInfo(m_codecType).BytesPerSample} * m_numChans * m_sampleFreq * milliseconds /
           1000;
}

uint64_t AudioFormat::GetBytesRemainder(uint64_t byteCount) const
{
    // A coded format, or one without channels, has no frame size; dividing
    // by it would end the process.
    const uint64_t frameBytes = GetBytesPerFrame();
    // For 16-bit stereo a frame is 4 bytes, so 1001 bytes leave 1.
    return frameBytes == 0 ? 0 : byteCount % frameBytes;
}

std::wstring AudioFormat::ToString() const
{
    // Only the codec type is checked; a PCM type without frequency and channels still prints "0Hz
    // 0 chans".
    if (!IsValidCodecType(m_codecType))
        return {};
    std::wstring text = CodecText(m_codecType);
    text += L" ";
    text += std::to_wstring(m_sampleFreq);
    text += L"Hz ";
    if (m_numChans == 1)
        text += L"mono";
    else if (m_numChans == 2)
        text += L"stereo";
    else
    {
        text += std::to_wstring(m_numChans);
        text += L" chans";
    }
    if (m_codecParameters)
    {
        const std::wstring parameters = m_codecParameters->ToString();
        // Parameters without a text of their own, the base class default, add no trailing colon.
        if (!parameters.empty())
        {
            text += L": ";
            text += parameters;
        }
    }
    return text;
}

void AudioFormat::ToJson(JSON::Value& value) const
{
    value.Item(L"CodecType").SetString(CodecTypeToString(m_codecType));
    value.Item(L"SampleFreq").SetUInt32(m_sampleFreq);
    value.Item(L"NumChans").SetUInt32(m_numChans);
    // Without parameters an existing "CodecPars" member of `value` is left as it is.
    if (m_codecParameters)
        m_codecParameters->ToJson(value.Item(L"CodecPars"));
}

bool AudioFormat::FromJson(const JSON::Value& value)
{
    // A missing or unknown name gives Undefined, and reading goes on.
    m_codecType = CodecTypeFromString(JSON::GetWStringOr(value, L"CodecType", L"Undefined"));
    m_sampleFreq = JSON::GetUInt32Or(value, L"SampleFreq", 0);
    m_numChans = JSON::GetUInt32Or(value, L"NumChans", 0);
    // Dropped before the lookup that may throw, so old parameters never stay beside the newly read
    // codec type. The three scalars are already overwritten by then and are not restored.
    m_codecParameters.reset();

    // Throws JSON::Exception when `value` is not an object.
    const JSON::Value* parameters = value.FindItem(L"CodecPars");
    if (parameters == nullptr)
        return true;
    m_codecParameters = CodecParameters::Create(m_codecType);
    // A type without a parameter class, such as PCM or AAC, ignores the member and still succeeds.
    if (!m_codecParameters)
        return true;
    // If this returns false or throws, the new parameters object stays in the format, possibly
    // half read.
    return m_codecParameters->FromJson(*parameters);
}

bool AudioFormat::operator==(const AudioFormat& other) const
{
    if (!MediaFormat::operator==(other) || m_codecType != other.m_codecType || m_sampleFreq != other.m_sampleFreq ||
        m_numChans != other.m_numChans)
        return false;
    // With at least one side null, the formats are equal only if both are.
    if (!m_codecParameters || !other.m_codecParameters)
        return !m_codecParameters && !other.m_codecParameters;
    return m_codecParameters->IsEqual(*other.m_codecParameters);
}

std::shared_ptr<AudioFormat> MakeSharedAudioFormat(const AudioFormat& format)
{
    return std::make_shared<AudioFormat>(format);
}

bool IsCompressedAudioFormat(const AudioFormat& format)
{
    // False does not imply PCM: Undefined is neither.
    return format.GetMediaType() == MediaType::Audio && IsCompressedCodecType(format.GetCodecType());
}

bool IsFloatPcmAudioFormat(const AudioFormat& format)
{
    return format.GetMediaType() == MediaType::Audio && IsFloatPcmCodecType(format.GetCodecType());
}

bool IsInterleavedPcmAudioFormat(const AudioFormat& format)
{
    // For a PCM audio format exactly one of this and the planar test is true.
    return format.GetMediaType() == MediaType::Audio && IsInterleavedPcmCodecType(format.GetCodecType());
}

bool IsPlanarPcmAudioFormat(const AudioFormat& format)
{
    return format.GetMediaType() == MediaType::Audio && IsPlanarPcmCodecType(format.GetCodecType());
}
} // namespace media

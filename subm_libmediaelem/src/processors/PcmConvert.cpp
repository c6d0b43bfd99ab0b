#include "processors/PcmConvert.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "dsp/SampleConvert.h"
#include "formats/PcmSampleInfo.h"

#include <string>

namespace media
{
namespace
{
// Whether `format` can take the samples of `source`: same frequency and
// channels, and a PCM source.
bool Matches(const std::shared_ptr<AudioFormat>& format, const AudioBuffer& source)
{
    return format != nullptr && format->GetSampleFreq() == source.GetSampleFreq() &&
           format->GetNumChans() == source.GetNumChans() && source.IsPcm();
}

// Fills `result`, sized for the `samples` of `source`, with them converted,
// and gives it the source's position; false when the copy falls short.
bool FillConverted(AudioBuffer& result, const AudioBuffer& source, uint64_t samples)
{
    if (samples != 0 && result.CopySamplesFrom(source, 0, 0, 0) != SampleCounter(static_cast<int64_t>(samples)))
        return false;
    result.SetPosition(source.GetPosition());
    return true;
}
} // namespace

AudioBufferHandle ConvertedCopy(const std::shared_ptr<AudioFormat>& format, const AudioBuffer& source)
{
    // Every path returns the one named handle, which is then built in the
    // caller's place: a handle moved out costs a reference on the library's
    // tables.
    const uint64_t samples = source.GetNumSamples();
    AudioBufferHandle result =
        Matches(format, source) ? AudioBufferHandle::Allocate(format, static_cast<int64_t>(samples)) : AudioBufferHandle();
    if (result && !FillConverted(*result, source, samples))
        result.Reset();
    return result;
}

bool ConvertedCopyInto(AudioBufferHandle& into, const std::shared_ptr<AudioFormat>& format, const AudioBuffer& source,
                       std::span<AudioBufferHandle> spares)
{
    const uint64_t samples = source.GetNumSamples();
    // A spare that was filled only in part stays a spare: it is written over
    // when next reused.
    if (!Matches(format, source) ||
        !AudioBufferHandle::ReuseSpares(spares, format, static_cast<int64_t>(samples)) ||
        !FillConverted(*spares.back(), source, samples))
        return false;
    into = spares.back();
    return true;
}

namespace
{
// The layout of a valid PCM format the conversions can handle (as the audio
// buffer's conversions read it); false for any other format.
bool GetPlanLayout(const AudioFormat& format, PcmSampleInfo& info)
{
    if (!format.IsValid() || !IsPcmAudioFormat(format))
        return false;
    info = GetPcmSampleInfo(format.GetCodecType());
    return format.GetBytesPerFrame() != 0 &&
           dsp::GetSampleType(static_cast<int>(info.Bits), info.IsFloat) != dsp::SampleType::Unsupported;
}
} // namespace

PcmCopyPlan::PcmCopyPlan(const AudioFormat& source, const AudioFormat& target)
    : m_sourceType(source.GetCodecType()), m_targetType(target.GetCodecType()), m_sampleFreq(source.GetSampleFreq()),
      m_sourceChans(source.GetNumChans()), m_targetChans(target.GetNumChans())
{
    PcmSampleInfo from;
    PcmSampleInfo to;
    if (!GetPlanLayout(source, from) || !GetPlanLayout(target, to) || source.GetSampleFreq() != target.GetSampleFreq() ||
        m_sourceChans != m_targetChans)
        return;
    // Planes of several channels and interleaved frames hold the samples in
    // another order; one channel is the same either way.
    if (from.IsPlanar != to.IsPlanar && m_sourceChans > 1)
        return;
    m_sourceFrameBytes = source.GetBytesPerFrame();
    m_run = dsp::GetConvertRun(static_cast<int>(to.Bits), to.IsFloat, static_cast<int>(from.Bits), from.IsFloat);
}

bool PcmCopyPlan::ConvertedCopyInto(AudioBufferHandle& into, const std::shared_ptr<AudioFormat>& format,
                                    const AudioBuffer& source, std::span<AudioBufferHandle> spares) const
{
    const AudioFormat* sourceFormat = source.GetFormat().get();
    if (m_run == nullptr || format == nullptr || sourceFormat == nullptr || !IsFor(*sourceFormat, *format))
        return media::ConvertedCopyInto(into, format, source, spares);
    // Whole frames only, as the buffer counts its samples.
    const uint64_t samples = WholeFrames(source.GetSizeBytes(), m_sourceFrameBytes);
    if (!AudioBufferHandle::ReuseSpares(spares, format, static_cast<int64_t>(samples)))
        return false;
    AudioBuffer& result = *spares.back();
    // The same channels in the same order on both sides: every sample of the
    // block is one run.
    if (samples != 0)
        m_run(result.GetData(), source.GetData(), samples * m_sourceChans);
    result.SetPosition(source.GetPosition());
    into = spares.back();
    return true;
}

int EffectiveSampleWidth(CodecType codecType)
{
    const PcmSampleInfo& info = GetPcmSampleInfo(codecType);
    return static_cast<int>(info.Bits) - (info.IsFloat ? 8 : 0);
}

void LogDroppedBuffer(const wchar_t* element, const AudioBuffer& buffer)
{
    const std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    if (!log)
        return;
    log->Log(std::wstring(element) + L": dropped an audio buffer that cannot be converted (" +
             CodecTypeToString(buffer.GetCodecType()) + L", " + std::to_wstring(buffer.GetSampleFreq()) + L" Hz, " +
             std::to_wstring(buffer.GetNumChans()) + L" channels, position " +
             std::to_wstring(buffer.GetPosition().Get()) + L")");
}
} // namespace media

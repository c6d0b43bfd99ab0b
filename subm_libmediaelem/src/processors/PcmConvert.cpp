#include "processors/PcmConvert.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "formats/PcmSampleInfo.h"

#include <string>

namespace media
{
namespace
{
template <class AllocateFn>
AudioBufferHandle ConvertInto(const std::shared_ptr<AudioFormat>& format, const AudioBuffer& source,
                              AllocateFn&& allocate)
{
    // Every path returns the one named handle, which is then built in the
    // caller's place: a handle moved out costs a reference on the library's
    // tables, and this runs once per block.
    const uint64_t samples = source.GetNumSamples();
    const bool matches = format != nullptr && format->GetSampleFreq() == source.GetSampleFreq() &&
                         format->GetNumChans() == source.GetNumChans() && source.IsPcm();
    AudioBufferHandle result = matches ? allocate(static_cast<int64_t>(samples)) : AudioBufferHandle();
    if (!result)
        return result;
    if (samples != 0 && result->CopySamplesFrom(source, 0, 0, 0) != SampleCounter(static_cast<int64_t>(samples)))
    {
        result.Reset();
        return result;
    }
    result->SetPosition(source.GetPosition());
    return result;
}
} // namespace

AudioBufferHandle ConvertedCopy(const std::shared_ptr<AudioFormat>& format, const AudioBuffer& source)
{
    return ConvertInto(format, source,
                       [&](int64_t samples) { return AudioBufferHandle::Allocate(format, samples); });
}

AudioBufferHandle ConvertedCopy(const std::shared_ptr<AudioFormat>& format, const AudioBuffer& source,
                                std::span<AudioBufferHandle> spares)
{
    return ConvertInto(format, source, [&](int64_t samples)
                       { return AudioBufferHandle::AllocateReusing(spares, format, samples); });
}

bool EnsurePcmFormat(std::shared_ptr<AudioFormat>& format, CodecType codecType, uint32_t sampleFreq,
                     uint32_t numChans)
{
    if (format != nullptr && format->GetCodecType() == codecType && format->GetSampleFreq() == sampleFreq &&
        format->GetNumChans() == numChans && format->GetCodecParameters() == nullptr)
        return false;
    format = std::make_shared<AudioFormat>(codecType, sampleFreq, numChans);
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

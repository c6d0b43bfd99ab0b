#include "buffers/AudioBufferHandle.h"

#include "buffers/BufferPools.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"

#include <algorithm>
#include <atomic>

namespace media
{
namespace
{
inline bool IsValidFormat(const std::shared_ptr<AudioFormat>& format)
{
    return format != nullptr && format->IsValid();
}

inline bool IsValidPcmFormat(const std::shared_ptr<AudioFormat>& format)
{
    return IsValidFormat(format) && IsPcmAudioFormat(*format);
}

// The counts IsLetGo read without ordering were lowered by the last holders
// of the buffer and of its memory with release. An acquire fence after those
// reads makes the holders' use come before the writes that follow; on x86 it
// costs nothing, where a share taken and given back costs two atomic
// exchanges per count and block. The thread checker does not follow fences
// (and the compiler refuses them under it), so its builds take and give back
// a share of the buffer and of the memory instead: exchanges on the counts,
// which read the last holder's release, order as much, visibly to it.
void OrderAfterLastHolders(const std::shared_ptr<AudioBuffer>& buffer)
{
#if defined(__SANITIZE_THREAD__)
    const std::shared_ptr<AudioBuffer> bufferShare = buffer;
    const std::shared_ptr<AlignedMemoryBuffer> memoryShare = buffer->GetMemory();
#else
    (void)buffer;
    std::atomic_thread_fence(std::memory_order_acquire);
#endif
}
} // namespace

AudioBufferHandle::AudioBufferHandle() = default;

AudioBufferHandle::AudioBufferHandle(const AudioBufferHandle& other) = default;

AudioBufferHandle::AudioBufferHandle(AudioBufferHandle&& other) noexcept : m_buffer(std::move(other.m_buffer)) {}

AudioBufferHandle::AudioBufferHandle(AudioBuffer* buffer) : m_buffer(buffer, Deleter()) {}

AudioBufferHandle AudioBufferHandle::Create(uint64_t sizeHint)
{
    return AudioBufferHandle(impl::NewAudioBuffer(sizeHint));
}

AudioBufferHandle AudioBufferHandle::Allocate(std::shared_ptr<AudioFormat> format, SampleCounter samples)
{
    if (!IsValidPcmFormat(format))
        return AudioBufferHandle();
    // Only a hint: wrap-around on absurd counts does no harm.
    const uint64_t hint = static_cast<uint64_t>(samples.Get()) * format->GetBytesPerFrame();
    AudioBufferHandle handle = Create(hint);
    if (!handle->SetFormatAndResize(std::move(format), samples))
        handle.Reset();
    return handle;
}

AudioBufferHandle AudioBufferHandle::AllocateReusing(AudioBufferHandle& spare,
                                                     const std::shared_ptr<AudioFormat>& format, SampleCounter samples)
{
    return Reuse(spare, format, samples) ? spare : AudioBufferHandle();
}

bool AudioBufferHandle::Reuse(AudioBufferHandle& spare, const std::shared_ptr<AudioFormat>& format,
                              SampleCounter samples)
{
    if (spare.IsLetGo() && IsValidPcmFormat(format))
    {
        OrderAfterLastHolders(spare.m_buffer);
        // The same format object on its own time line: only the position goes
        // back to 0, as setting the format would do.
        const bool sameFormat =
            spare->GetFormat() == format && spare->GetSamplePosition().sampleFreq == format->GetSampleFreq();
        // The format is valid PCM (checked above): its layout and frame size
        // are in the sample table.
        const PcmSampleInfo& info = GetPcmSampleInfo(format->GetCodecType());
        const bool planar = info.IsPlanar;
        const uint64_t bytes = static_cast<uint64_t>(samples.Get()) * info.BytesPerSample * format->GetNumChans();
        // An interleaved block of the same format and size (a reader's or a
        // converter's every block but the last) is ready as it is: only its
        // time goes back to 0.
        if (sameFormat && !planar && samples.Get() >= 0 && spare->GetSizeBytes() == bytes)
        {
            spare->SetPosition(SampleCounter(0));
            return true;
        }
        // Emptied first, so that a planar layout is not repacked and a block
        // that grows does not copy contents that are written over anyway (the
        // size 0 always fits). An interleaved block of the same format that
        // fits needs neither, and is sized once.
        if (!sameFormat || planar || spare->GetCapacityBytes() < bytes)
            (void)spare->SetSizeBytes(0, false);
        if (sameFormat)
            spare->SetPosition(SampleCounter(0));
        if (sameFormat ? spare->Resize(samples, false) : spare->SetFormatAndResize(format, samples))
            return true;
        spare.Reset();
        return false;
    }
    spare = Allocate(format, samples);
    return static_cast<bool>(spare);
}

AudioBufferHandle AudioBufferHandle::AllocateReusing(std::span<AudioBufferHandle> spares,
                                                     const std::shared_ptr<AudioFormat>& format, SampleCounter samples)
{
    if (spares.empty())
        return Allocate(format, samples);
    return ReuseSpares(spares, format, samples) ? spares.back() : AudioBufferHandle();
}

bool AudioBufferHandle::ReuseSpares(std::span<AudioBufferHandle> spares, const std::shared_ptr<AudioFormat>& format,
                                    SampleCounter samples)
{
    if (spares.empty())
        return false;
    // The oldest one let go of, else the oldest of all (which is replaced).
    const auto pick =
        std::find_if(spares.begin(), spares.end(), [](const AudioBufferHandle& h) { return h.IsLetGo(); });
    // The chosen one moves to the back, the ones behind it one place forward:
    // the buffers change places, not the handles, so no handle is made (each
    // would take a reference on the library's tables).
    for (auto at = pick != spares.end() ? pick : spares.begin(); at + 1 != spares.end(); ++at)
        at->m_buffer.swap((at + 1)->m_buffer);
    return Reuse(spares.back(), format, samples);
}

AudioBufferHandle AudioBufferHandle::AllocateWithFormatCopy(const AudioFormat& format, SampleCounter samples)
{
    return Allocate(MakeSharedAudioFormat(format), samples);
}

AudioBufferHandle AudioBufferHandle::AllocateEmpty(std::shared_ptr<AudioFormat> format)
{
    if (!IsValidFormat(format))
        return AudioBufferHandle();
    AudioBufferHandle handle = Create(0);
    if (!handle->SetFormat(std::move(format)))
        handle.Reset();
    return handle;
}

AudioBufferHandle AudioBufferHandle::AllocateEmptyWithFormatCopy(const AudioFormat& format)
{
    return AllocateEmpty(MakeSharedAudioFormat(format));
}

AudioBufferHandle AudioBufferHandle::AllocateBytes(std::shared_ptr<AudioFormat> format, uint64_t bytes)
{
    if (!IsValidFormat(format))
        return AudioBufferHandle();
    if (IsPcmAudioFormat(*format) && bytes % format->GetBytesPerFrame() != 0)
        return AudioBufferHandle();
    AudioBufferHandle handle = Create(bytes);
    if (!handle->SetFormat(std::move(format)) || !handle->SetSizeBytes(bytes, false))
        handle.Reset();
    return handle;
}

AudioBufferHandle AudioBufferHandle::AllocateBytesWithFormatCopy(const AudioFormat& format, uint64_t bytes)
{
    return AllocateBytes(MakeSharedAudioFormat(format), bytes);
}

AudioBufferHandle AudioBufferHandle::WrapExternal(std::shared_ptr<AudioFormat> format, void* data,
                                                  uint64_t capacityBytes, uint64_t sizeBytes)
{
    const uint64_t used = sizeBytes != 0 ? sizeBytes : capacityBytes;
    // A size beyond the memory would let readers run past the caller's
    // block; null memory has nothing to wrap.
    if (used == 0 || used > capacityBytes || data == nullptr || !IsValidFormat(format))
        return AudioBufferHandle();
    if (IsPcmAudioFormat(*format) && capacityBytes % format->GetBytesPerFrame() != 0)
        return AudioBufferHandle();
    AudioBufferHandle handle = Create(0);
    if (!handle->SetFormat(std::move(format)))
    {
        handle.Reset();
        return handle;
    }
    handle->GetMemory()->AttachExternal(static_cast<uint8_t*>(data), capacityBytes, used);
    return handle;
}

AudioBufferHandle AudioBufferHandle::WrapExternalWithFormatCopy(const AudioFormat& format, void* data,
                                                                uint64_t capacityBytes, uint64_t sizeBytes)
{
    return WrapExternal(MakeSharedAudioFormat(format), data, capacityBytes, sizeBytes);
}

AudioBufferHandle AudioBufferHandle::WrapExternalPcm(std::shared_ptr<AudioFormat> format, void* data, uint32_t bits,
                                                     bool isFloat, SampleCounter capacity, SampleCounter size)
{
    const int64_t used = size.Get() != 0 ? size.Get() : capacity.Get();
    if (used <= 0 || used > capacity.Get() || data == nullptr || !IsValidPcmFormat(format))
        return AudioBufferHandle();
    const PcmSampleInfo& info = GetPcmSampleInfo(format->GetCodecType());
    if (info.Bits != bits || info.IsFloat != isFloat)
        return AudioBufferHandle();
    const uint64_t frameBytes = format->GetBytesPerFrame();
    uint64_t capacityBytes = 0;
    if (__builtin_mul_overflow(static_cast<uint64_t>(capacity.Get()), frameBytes, &capacityBytes))
        return AudioBufferHandle();
    const uint64_t usedBytes = static_cast<uint64_t>(used) * frameBytes;
    AudioBufferHandle handle = Create(0);
    if (!handle->SetFormat(std::move(format)))
    {
        handle.Reset();
        return handle;
    }
    handle->GetMemory()->AttachExternal(static_cast<uint8_t*>(data), capacityBytes, usedBytes);
    return handle;
}

AudioBufferHandle AudioBufferHandle::WrapExternalFloat32(std::shared_ptr<AudioFormat> format, float* data,
                                                         SampleCounter capacity, SampleCounter size)
{
    return WrapExternalPcm(std::move(format), data, 32, true, capacity, size);
}
} // namespace media

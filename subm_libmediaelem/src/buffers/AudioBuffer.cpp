#include "buffers/AudioBuffer.h"

#include "core/IUsageCounterManager.h"
#include "core/UsageCounterSlot.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"

#include <cstring>
#include <limits>

namespace media
{
namespace
{
// The counter the usage-counter manager points at, and the index it gave
// out. Registered by the first buffer; concurrent first buffers may both
// register, and the manager gives the second the first's index.
constinit cmn::UsageCounterSlot s_usageCounter("AudioBuffer");

// a × b, false when it does not fit in 64 bits.
bool MultiplyFits(uint64_t a, uint64_t b, uint64_t& product)
{
    return !__builtin_mul_overflow(a, b, &product);
}
} // namespace

AudioBuffer::AudioBuffer() : m_usageCounters(cmn::GetProcessUsageCounters())
{
    s_usageCounter.Increment(m_usageCounters.get());
}

AudioBuffer::~AudioBuffer()
{
    s_usageCounter.Decrement(m_usageCounters.get());
    m_usageCounters.reset();
    m_memory.reset();
    m_format.reset();
}

int32_t AudioBuffer::GetLiveCount()
{
    return s_usageCounter.LiveCount();
}

CodecType AudioBuffer::GetCodecType() const
{
    return m_format != nullptr ? m_format->GetCodecType() : CodecType::Undefined;
}

uint32_t AudioBuffer::GetNumChans() const
{
    return m_format != nullptr ? m_format->GetNumChans() : 0;
}

uint32_t AudioBuffer::GetSampleFreq() const
{
    return m_format != nullptr ? m_format->GetSampleFreq() : 0;
}

uint64_t AudioBuffer::GetBytesPerFrame() const
{
    return m_format != nullptr ? m_format->GetBytesPerFrame() : 0;
}

uint64_t AudioBuffer::GetNumSamples() const
{
    if (m_format == nullptr || m_memory == nullptr || !IsPcmAudioFormat(*m_format))
        return 0;
    const uint64_t frameBytes = m_format->GetBytesPerFrame();
    return frameBytes != 0 ? WholeFrames(m_memory->GetSize(), frameBytes) : 0;
}

SamplePosition AudioBuffer::GetDuration() const
{
    if (m_format == nullptr || m_format->GetSampleFreq() == 0)
        return SamplePosition();
    return SamplePosition(static_cast<int64_t>(GetNumSamples()), m_format->GetSampleFreq());
}

SamplePosition AudioBuffer::GetEndPosition() const
{
    if (!IsPcm() || m_position.sampleFreq == 0)
        return SamplePosition();
    return m_position + static_cast<int64_t>(GetNumSamples());
}

uint8_t* AudioBuffer::GetFrameAt(uint64_t index) const
{
    if (!IsValidPcm() || m_memory == nullptr || !IsInterleavedPcmAudioFormat(*m_format))
        return nullptr;
    const uint64_t frameBytes = m_format->GetBytesPerFrame();
    const uint64_t size = m_memory->GetSize();
    // index × frameBytes < size, without forming the product.
    if (frameBytes == 0 || size == 0 || index > (size - 1) / frameBytes)
        return nullptr;
    return m_memory->GetData() + index * frameBytes;
}

bool AudioBuffer::IsPcm() const
{
    return IsPcmCodecType(GetCodecType());
}

bool AudioBuffer::IsCompressed() const
{
    return IsCompressedCodecType(GetCodecType());
}

bool AudioBuffer::IsValid() const
{
    return m_position.sampleFreq != 0 && m_format != nullptr && m_format->IsValid();
}

bool AudioBuffer::IsValidPcm() const
{
    return m_format != nullptr && m_format->IsValid() && IsPcmAudioFormat(*m_format);
}

bool AudioBuffer::IsPlanarFormat() const
{
    return m_format != nullptr && m_format->IsValid() && IsPlanarPcmAudioFormat(*m_format);
}

AlignedMemoryBuffer& AudioBuffer::EnsureMemory()
{
    if (m_memory == nullptr)
        m_memory = std::make_shared<AlignedMemoryBuffer>();
    return *m_memory;
}

bool AudioBuffer::SetFormat(std::shared_ptr<AudioFormat> format)
{
    if (format == nullptr || !format->IsValid())
    {
        m_position.Clear();
        if (m_memory != nullptr)
            m_memory->SetSize(0);
        return false;
    }
    m_format = std::move(format);
    EnsureMemory();
    m_position = SamplePosition(0, m_format->GetSampleFreq());
    return true;
}

bool AudioBuffer::SetFormatAndResize(std::shared_ptr<AudioFormat> format, SampleCounter samples)
{
    if (!SetFormat(std::move(format)))
        return false;
    if (!IsPcmAudioFormat(*m_format))
        return false;
    return Resize(samples, false);
}

bool AudioBuffer::Resize(SampleCounter samples, bool exact)
{
    if (!IsValidPcm() || samples.Get() < 0)
        return false;
    uint64_t bytes = 0;
    if (!MultiplyFits(static_cast<uint64_t>(samples.Get()), m_format->GetBytesPerFrame(), bytes))
        return false;
    return SetSizeBytes(bytes, exact);
}

void AudioBuffer::RepackPlanes(uint64_t oldSize, uint64_t newSize)
{
    uint8_t* const data = m_memory->GetData();
    const uint32_t channels = m_format->GetNumChans();
    if (data == nullptr || channels < 2)
        return;
    const uint64_t frameBytes = m_format->GetBytesPerFrame();
    const uint64_t sampleBytes = GetPcmSampleInfo(m_format->GetCodecType()).BytesPerSample;
    const uint64_t newPlane = sampleBytes * (newSize / frameBytes);
    const uint64_t oldPlane = sampleBytes * (oldSize / frameBytes);
    // Ranges may overlap: memmove, and an order in which no plane is
    // overwritten before it moved.
    if (newPlane < oldPlane)
    {
        for (uint32_t c = 1; c < channels; ++c)
            std::memmove(data + c * newPlane, data + c * oldPlane, static_cast<std::size_t>(newPlane));
    }
    else
    {
        for (uint32_t c = channels - 1; c >= 1; --c)
            std::memmove(data + c * newPlane, data + c * oldPlane, static_cast<std::size_t>(oldPlane));
    }
}

bool AudioBuffer::SetSizeBytes(uint64_t bytes, bool exact)
{
    const bool planar = IsPlanarFormat();
    AlignedMemoryBuffer& memory = EnsureMemory();
    const uint64_t oldSize = memory.GetSize();
    const bool repackedBeforeShrink = planar && oldSize > bytes;
    if (repackedBeforeShrink)
        RepackPlanes(oldSize, bytes);
    if (!memory.Reserve(bytes, exact))
    {
        // The planes are already packed for the new size, inside a block
        // that still holds them; only trimming its capacity failed. Taking
        // the new size keeps the contents consistent.
        if (repackedBeforeShrink)
            return memory.SetSize(bytes);
        return false;
    }
    if (planar && oldSize != 0 && oldSize < bytes)
        RepackPlanes(oldSize, bytes);
    return memory.SetSize(bytes);
}

uint64_t AudioBuffer::DiscardFront(uint64_t samples)
{
    if (m_format == nullptr || m_memory == nullptr || !IsPcmAudioFormat(*m_format))
        return 0;
    const uint64_t held = GetNumSamples();
    if (held == 0)
        return 0;
    if (samples >= held)
    {
        m_memory->SetSize(0);
        return 0;
    }
    const uint64_t left = held - samples;
    const uint32_t channels = m_format->GetNumChans();
    if (IsPlanarPcmAudioFormat(*m_format) && channels > 1)
    {
        const uint64_t sampleBytes = GetPcmSampleInfo(m_format->GetCodecType()).BytesPerSample;
        uint8_t* const data = m_memory->GetData();
        for (uint32_t c = 0; c < channels; ++c)
            std::memmove(data + c * left * sampleBytes, data + (c * held + samples) * sampleBytes,
                         static_cast<std::size_t>(left * sampleBytes));
        m_memory->SetSize(channels * left * sampleBytes);
    }
    else
        m_memory->DropFront(samples * m_format->GetBytesPerFrame());
    return left;
}

uint8_t* AudioBuffer::GetWritableRegion(uint64_t start, uint64_t count, uint64_t& lengthBytes)
{
    lengthBytes = 0;
    if (!IsValidPcm())
        return nullptr;
    AlignedMemoryBuffer& memory = EnsureMemory();
    const uint64_t frameBytes = m_format->GetBytesPerFrame();
    uint64_t end = 0;
    uint64_t needed = 0;
    uint64_t length = 0;
    if (__builtin_add_overflow(start, count, &end) || !MultiplyFits(frameBytes, end, needed) ||
        !MultiplyFits(frameBytes, count, length))
        return nullptr;
    if (memory.GetSize() < needed && !memory.SetSize(needed))
        return nullptr;
    lengthBytes = length;
    return memory.GetData() + frameBytes * start;
}
} // namespace media

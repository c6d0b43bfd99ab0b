/*
 * Ties a frame's bytes, format and position together so that a change of format never leaves old
 * bytes or an old frame number in place. SetFormat empties the memory and restarts the position,
 * so a size has to be set after the format. CopyFrom moves bytes only between buffers whose
 * picture keys match. Construction and destruction keep the live count.
 */
#include "buffers/VideoBuffer.h"

#include "core/IUsageCounterManager.h"
#include "core/UsageCounterSlot.h"
#include "formats/VideoFormat.h"

#include <cstring>
#include <limits>

namespace media
{
namespace
{
// The counter the usage-counter manager points at, and the index it gave
// out. Registered by the first buffer; concurrent first buffers may both
// register, and the manager gives the second the first's index.
constinit cmn::UsageCounterSlot s_usageCounter("VideoBuffer");

// What must match before bytes may be copied. Two buffers without a format both yield the default
// key, so they count as equal.
struct PictureKey
{
    VideoCodecType codecType = VideoCodecType::Undefined;
    uint32_t width = 0;
    uint32_t height = 0;

    bool operator==(const PictureKey&) const = default;
};

PictureKey KeyOf(const std::shared_ptr<VideoFormat>& format)
{
    PictureKey key;
    if (format == nullptr)
        return key;
    key.codecType = format->GetCodecType();
    // The picture size is read only from a valid format, so two invalid formats of one codec type
    // match as 0 x 0.
    if (format->IsValid())
    {
        key.width = format->GetWidth();
        key.height = format->GetHeight();
    }
    return key;
}
} // namespace

VideoBuffer::VideoBuffer() : m_usageCounters(cmn::GetProcessUsageCounters())
{
    s_usageCounter.Increment(m_usageCounters.get());
}

VideoBuffer::~VideoBuffer()
{
    // Needs the manager held since construction, so it runs before that reference is dropped.
    s_usageCounter.Decrement(m_usageCounters.get());
    m_usageCounters.reset();
    m_memory.reset();
    m_format.reset();
}

int32_t VideoBuffer::GetLiveCount()
{
    return s_usageCounter.LiveCount();
}

uint8_t* VideoBuffer::GetData() const
{
    return m_memory != nullptr ? m_memory->GetData() : nullptr;
}

uint64_t VideoBuffer::GetSizeBytes() const
{
    return m_memory != nullptr ? m_memory->GetSize() : 0;
}

AlignedMemoryBuffer& VideoBuffer::EnsureMemory()
{
    if (m_memory == nullptr)
        m_memory = std::make_shared<AlignedMemoryBuffer>();
    return *m_memory;
}

bool VideoBuffer::SetFormat(std::shared_ptr<VideoFormat> format)
{
    if (format == nullptr || !format->IsValid())
    {
        m_position.Clear();
        // Existing memory is emptied, but no block is created on this path.
        if (m_memory != nullptr)
            m_memory->SetSize(0);
        return false;
    }
    m_format = std::move(format);
    EnsureMemory().SetSize(0);
    // Reads m_format because `format` was emptied by the move above.
    m_position = MediaTimestamp(0, m_format->GetFrameRate());
    return true;
}

bool VideoBuffer::SetSizeBytes(uint64_t bytes)
{
    return EnsureMemory().SetSize(bytes);
}

bool VideoBuffer::CopyFrom(const VideoBuffer& other)
{
    if (!(KeyOf(m_format) == KeyOf(other.m_format)))
        return false;
    // Copying onto itself would hand memcpy overlapping ranges, which is undefined.
    if (&other == this)
        return true;
    if (other.m_memory == nullptr)
        return SetSizeBytes(0);
    const uint64_t size = other.m_memory->GetSize();
    if (!SetSizeBytes(size))
        return false;
    // Only the bytes are taken; this buffer's position stays as it was.
    if (size != 0)
        std::memcpy(m_memory->GetData(), other.m_memory->GetData(), size);
    return true;
}

MediaTimestamp VideoBuffer::GetEndPosition() const
{
    // Adding 1 to the largest tick count would be signed overflow. Otherwise frame 41 gives 42 in
    // the same time base.
    if (m_position.timeBase.numerator == 0 || m_position.timeBase.denominator == 0 ||
        m_position.ticks == std::numeric_limits<int64_t>::max())
        return MediaTimestamp();
    return MediaTimestamp(m_position.ticks + 1, m_position.timeBase);
}
} // namespace media

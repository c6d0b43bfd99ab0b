#pragma once
// One video frame: a video format, the frame's number on the stream's
// timeline (in the format's frame period), and 32-byte-aligned memory
// holding the raster or the coded bytes. Created by the video pool and
// shared through VideoBufferHandle; never copied.
//
// No lock: one thread uses a buffer at a time. Live buffers are counted in
// the process usage counter "VideoBuffer".

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/MediaTimestamp.h"

#include <cstdint>
#include <memory>

namespace cmn
{
class IUsageCounterManager;
}

namespace media
{
class VideoFormat;

class VideoBuffer
{
public:
    // Counted in at once (usage counter "VideoBuffer"); empty otherwise.
    VideoBuffer();
    virtual ~VideoBuffer();
    VideoBuffer(const VideoBuffer&) = delete;
    VideoBuffer& operator=(const VideoBuffer&) = delete;

    // The number of live buffers as the usage counter holds it (0 while
    // counting is off or before the first buffer registered the counter).
    static int32_t GetLiveCount();

    const std::shared_ptr<VideoFormat>& GetFormat() const { return m_format; }
    std::shared_ptr<AlignedMemoryBuffer> GetMemory() const { return m_memory; }
    uint8_t* GetData() const;
    uint64_t GetSizeBytes() const;
    const MediaTimestamp& GetPosition() const { return m_position; }
    void SetPosition(int64_t frames) { m_position.ticks = frames; }

    // Stores a valid format (shared, not copied), empties the memory
    // (creating an empty block when there is none) and puts the position at
    // frame 0 in the format's frame period; true. A null or invalid format
    // keeps the old format, clears the position, empties existing memory and
    // gives false.
    bool SetFormat(std::shared_ptr<VideoFormat> format);
    // Size = `bytes` (creating the block when there is none); false, size
    // unchanged, when the memory cannot grow.
    bool SetSizeBytes(uint64_t bytes);
    // Takes `other`'s bytes when both have the same codec type (0 without a
    // format) and picture size (0 x 0 for a format that is not valid);
    // without memory in `other` this buffer becomes empty. False, nothing
    // changed, when they differ or the memory cannot grow.
    bool CopyFrom(const VideoBuffer& other);

    // The position one frame on; cleared when the time base has a zero term
    // or the frame number cannot advance.
    MediaTimestamp GetEndPosition() const;
    double GetPositionSeconds() const { return m_position.ToSeconds(); }

private:
    AlignedMemoryBuffer& EnsureMemory();

    MediaTimestamp m_position;
    std::shared_ptr<VideoFormat> m_format;
    std::shared_ptr<AlignedMemoryBuffer> m_memory;
    std::shared_ptr<cmn::IUsageCounterManager> m_usageCounters;
};
} // namespace media

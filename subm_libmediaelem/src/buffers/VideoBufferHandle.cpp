/*
 * Builds video buffers ready for use: Allocate checks the format against the requested kind, works
 * out the byte size, then creates, formats and sizes the buffer. A failed check or step ends in an
 * empty handle.
 */
#include "buffers/VideoBufferHandle.h"

#include "buffers/BufferPools.h"
#include "formats/VideoFormat.h"

namespace media
{
VideoBufferHandle::VideoBufferHandle() = default;

VideoBufferHandle::VideoBufferHandle(const VideoBufferHandle& other) = default;

// Only the member is named here, so the base is default-constructed instead of being taken from
// `other`.
VideoBufferHandle::VideoBufferHandle(VideoBufferHandle&& other) noexcept : m_buffer(std::move(other.m_buffer)) {}

VideoBufferHandle::VideoBufferHandle(VideoBuffer* buffer) : m_buffer(buffer, Deleter()) {}

VideoBufferHandle VideoBufferHandle::Allocate(std::shared_ptr<VideoFormat> format, uint32_t kind)
{
    if (format == nullptr || !format->IsValid())
        return VideoBufferHandle();
    uint64_t size = 0;
    switch (kind)
    {
    case kVideoAllocCoded:
        if (!format->IsCodedVideo())
            return VideoBufferHandle();
        break;
    case kVideoAllocRawEmpty:
        if (!format->IsRawVideo())
            return VideoBufferHandle();
        break;
    case kVideoAllocRawFrame:
        // A raw format without a raster (its frame does not fit the size
        // fields) cannot be sized for a whole frame.
        if (!format->IsRawVideo() || format->GetFrameBytes() == 0)
            return VideoBufferHandle();
        // The one kind with a nonzero size; the others leave `size` at 0.
        size = format->GetFrameBytes();
        break;
    default:
        break;
    }
    VideoBufferHandle handle(impl::NewVideoBuffer(size));
    // The order matters: SetFormat empties the memory, so sizing first would be undone.
    if (!handle->SetFormat(std::move(format)) || !handle->SetSizeBytes(size))
        handle.Reset();
    return handle;
}
} // namespace media

#pragma once
// Shared ownership of one VideoBuffer. Allocate is the way to obtain a
// buffer: it creates it from the video pool, sets its format and sizes it,
// and answers every failure with an empty handle. The last handle of a
// buffer destroys it.
//
// Every handle, empty or not, also holds a reference on the media library's
// static tables (through its base), so the tables outlive every buffer; the
// buffer reference is released first, the table reference second. The one
// exception is the video handle of a media buffer: the buffer's audio handle,
// declared before it and so destroyed after it, holds the tables for both.
// Each reference taken and dropped costs two atomic exchanges, and every
// block pulled through a media chain makes media buffers that mostly carry
// no video. Copies and moves out of it are ordinary handles with their own
// reference.

#include "buffers/VideoBuffer.h"
#include "formats/LibraryInitTerm.h"

#include <cstdint>
#include <memory>

namespace media
{
class MediaBuffer;
class VideoFormat;

// What Allocate makes: a coded frame of no bytes yet, a raw frame of no
// bytes yet, or a raw frame sized for the whole raster. Any other kind
// makes an empty buffer of any valid format.
inline constexpr uint32_t kVideoAllocCoded = 1;
inline constexpr uint32_t kVideoAllocRawEmpty = 2;
inline constexpr uint32_t kVideoAllocRawFrame = 3;

class VideoBufferHandle : private impl::OptionalLibraryInitTerm
{
public:
    VideoBufferHandle();
    VideoBufferHandle(const VideoBufferHandle& other);
    // Transfers the buffer; this handle still takes its own table reference.
    VideoBufferHandle(VideoBufferHandle&& other) noexcept;
    // Assignment moves the buffer only: each handle keeps the table
    // reference it was made with (or its media buffer's).
    VideoBufferHandle& operator=(const VideoBufferHandle& other) = default;
    VideoBufferHandle& operator=(VideoBufferHandle&& other) noexcept = default;
    // The buffer reference goes first (member), the table reference second
    // (base).
    ~VideoBufferHandle() = default;
    // Takes ownership of `buffer` (may be null).
    explicit VideoBufferHandle(VideoBuffer* buffer);

    // A buffer for a valid format `format` of the given kind (see above);
    // empty when the format is null or not valid, does not suit the kind,
    // or the memory cannot be had.
    static VideoBufferHandle Allocate(std::shared_ptr<VideoFormat> format, uint32_t kind);

    VideoBuffer* Get() const { return m_buffer.get(); }
    VideoBuffer* operator->() const { return m_buffer.get(); }
    VideoBuffer& operator*() const { return *m_buffer; }
    explicit operator bool() const { return m_buffer != nullptr; }
    // Drops this handle's buffer reference (the table reference stays).
    void Reset() { m_buffer.reset(); }
    long UseCount() const { return m_buffer.use_count(); }

private:
    friend class MediaBuffer;
    // Selects the handle made without a table reference: a media buffer's
    // video member.
    struct TablesHeldByMediaBuffer
    {
    };
    explicit VideoBufferHandle(TablesHeldByMediaBuffer) noexcept : OptionalLibraryInitTerm(nullptr) {}

    struct Deleter
    {
        void operator()(VideoBuffer* buffer) const { delete buffer; }
    };

    std::shared_ptr<VideoBuffer> m_buffer;
};
} // namespace media

#pragma once
// Shared ownership of one AudioBuffer. The allocation functions are the only
// way to obtain a buffer: they create it from the audio pool, set its format
// and size it, and answer every failure (bad format, mismatched sample
// type, sizes that are not whole frames, memory that cannot be had) with an
// empty handle. The last handle of a buffer destroys it.
//
// Every handle, empty or not, also holds a reference on the media library's
// static tables (through its base), so the tables outlive every buffer; the
// buffer reference is released first, the table reference second. Handles
// may be copied and destroyed on any thread; a buffer's contents have no
// lock.

#include "buffers/AudioBuffer.h"
#include "buffers/SampleCounter.h"
#include "formats/LibraryInitTerm.h"

#include <cstdint>
#include <memory>
#include <span>

namespace media
{
class AudioFormat;

class AudioBufferHandle : public impl::LibraryInitTerm
{
public:
    // Out of line: inlined into a caller, the table reference taken on a
    // not yet constructed object trips the compiler's uninitialised-use
    // analysis.
    AudioBufferHandle();
    AudioBufferHandle(const AudioBufferHandle& other);
    // Transfers the buffer; this handle still takes its own table reference.
    AudioBufferHandle(AudioBufferHandle&& other) noexcept;
    AudioBufferHandle& operator=(const AudioBufferHandle& other) = default;
    AudioBufferHandle& operator=(AudioBufferHandle&& other) noexcept = default;
    // The buffer reference goes first (member), the table reference second
    // (base).
    ~AudioBufferHandle() = default;
    // Takes ownership of `buffer` (may be null).
    explicit AudioBufferHandle(AudioBuffer* buffer);

    // A PCM buffer with the format and room for `samples` per channel.
    static AudioBufferHandle Allocate(std::shared_ptr<AudioFormat> format, SampleCounter samples);
    // As Allocate, but takes the buffer kept in `spare` when no one else
    // holds it or its memory any more (its capacity is kept), so a producer
    // that hands out one block after another reuses the block its consumer
    // has finished with. The result is also kept in `spare`.
    // The format is taken by reference: a spare that has it already keeps
    // its share (no atomic share taken and dropped per block).
    static AudioBufferHandle AllocateReusing(AudioBufferHandle& spare, const std::shared_ptr<AudioFormat>& format,
                                             SampleCounter samples);
    // The same over several spares, oldest first, for a producer whose
    // receivers keep a block a little longer (a reader of the media file
    // holds the block it has until the next one has gone out): the oldest spare
    // no one holds is taken, and when every one is held a new buffer
    // replaces the oldest. The result becomes the newest (last) spare.
    static AudioBufferHandle AllocateReusing(std::span<AudioBufferHandle> spares,
                                             const std::shared_ptr<AudioFormat>& format, SampleCounter samples);
    // The same, but the result is left in the newest spare only and no
    // handle is returned (each handle made costs a reference on the
    // library's tables): true when spares.back() holds the buffer, false
    // when there are no spares or nothing could be allocated.
    [[nodiscard]] static bool ReuseSpares(std::span<AudioBufferHandle> spares,
                                          const std::shared_ptr<AudioFormat>& format, SampleCounter samples);
    static AudioBufferHandle AllocateWithFormatCopy(const AudioFormat& format, SampleCounter samples);
    // A buffer of any valid format holding nothing.
    static AudioBufferHandle AllocateEmpty(std::shared_ptr<AudioFormat> format);
    static AudioBufferHandle AllocateEmptyWithFormatCopy(const AudioFormat& format);
    // A buffer holding `bytes` bytes: coded bytes, or whole PCM frames.
    static AudioBufferHandle AllocateBytes(std::shared_ptr<AudioFormat> format, uint64_t bytes);
    static AudioBufferHandle AllocateBytesWithFormatCopy(const AudioFormat& format, uint64_t bytes);
    // A buffer over memory the caller owns and keeps alive longer than the
    // buffer; nothing is copied and the buffer never frees or grows it. The
    // size in use is `sizeBytes`, or the capacity when that is 0; a size
    // above the capacity or null memory gives an empty handle.
    static AudioBufferHandle WrapExternal(std::shared_ptr<AudioFormat> format, void* data, uint64_t capacityBytes,
                                          uint64_t sizeBytes);
    static AudioBufferHandle WrapExternalWithFormatCopy(const AudioFormat& format, void* data, uint64_t capacityBytes,
                                                        uint64_t sizeBytes);
    // The same for PCM memory counted in samples per channel; `bits` and
    // `isFloat` must match the format's sample type.
    static AudioBufferHandle WrapExternalPcm(std::shared_ptr<AudioFormat> format, void* data, uint32_t bits,
                                             bool isFloat, SampleCounter capacity, SampleCounter size);
    static AudioBufferHandle WrapExternalFloat32(std::shared_ptr<AudioFormat> format, float* data,
                                                 SampleCounter capacity, SampleCounter size);

    AudioBuffer* Get() const { return m_buffer.get(); }
    AudioBuffer* operator->() const { return m_buffer.get(); }
    AudioBuffer& operator*() const { return *m_buffer; }
    explicit operator bool() const { return m_buffer != nullptr; }
    // Drops this handle's buffer reference (the table reference stays).
    void Reset() { m_buffer.reset(); }
    // Handles sharing the buffer (0 for an empty handle).
    long UseCount() const { return m_buffer.use_count(); }

private:
    // Destroys the buffer through its virtual destructor; nothing for null.
    struct Deleter
    {
        void operator()(AudioBuffer* buffer) const { delete buffer; }
    };

    static AudioBufferHandle Create(uint64_t sizeHint);
    // AllocateReusing with the result left in `spare`; false when it holds
    // none.
    static bool Reuse(AudioBufferHandle& spare, const std::shared_ptr<AudioFormat>& format, SampleCounter samples);
    // Holds a buffer that no other handle, and no one apart from the buffer
    // itself, holds any more. Inline: the reusing producers ask it of their
    // spares for every block.
    bool IsLetGo() const { return m_buffer && m_buffer.use_count() == 1 && m_buffer->GetMemoryUseCount() == 1; }

    std::shared_ptr<AudioBuffer> m_buffer;
};
} // namespace media

#pragma once
// One buffer of audio: an audio format, the position of its first sample on
// the stream's timeline, and 32-byte-aligned memory holding PCM samples or
// coded bytes. Created only by the pool and shared through
// AudioBufferHandle; never copied.
//
// Sample layout of PCM types, with frameBytes = channels × bytes per sample
// and N = size / frameBytes samples per channel:
// - interleaved: frame i at i × frameBytes, channel c of it c samples on;
// - planar: plane c at c × N samples, so the planes move whenever N changes
//   through SetSizeBytes.
// Coded types hold coded bytes; every sample count of them is 0.
//
// No lock: one thread uses a buffer at a time. Live buffers are counted in
// the process usage counter "AudioBuffer".

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/SampleCounter.h"
#include "buffers/SamplePosition.h"
#include "formats/CodecType.h"

#include <cstdint>
#include <memory>

namespace cmn
{
class IUsageCounterManager;
}

namespace media
{
class AudioFormat;

class AudioBuffer
{
public:
    // Counted in at once (usage counter "AudioBuffer"); empty otherwise.
    AudioBuffer();
    virtual ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // The number of live buffers as the usage counter holds it (0 while
    // counting is off or before the first buffer registered the counter).
    static int32_t GetLiveCount();

    // Queries; none changes the buffer. Without a format the format values
    // are 0, without memory the memory values 0 or null.
    CodecType GetCodecType() const;
    uint32_t GetNumChans() const;
    uint32_t GetSampleFreq() const;
    const std::shared_ptr<AudioFormat>& GetFormat() const { return m_format; }
    std::shared_ptr<AlignedMemoryBuffer> GetMemory() const { return m_memory; }
    uint8_t* GetData() const;
    uint64_t GetSizeBytes() const;
    uint64_t GetCapacityBytes() const;
    // channels × bytes per sample for a PCM format, otherwise 0.
    uint64_t GetBytesPerFrame() const;
    // Samples per channel held (PCM audio formats with memory; else 0).
    uint64_t GetNumSamples() const;
    SampleCounter GetPosition() const { return m_position.count; }
    const SamplePosition& GetSamplePosition() const { return m_position; }
    double GetPositionSeconds() const { return m_position.ToSeconds(); }
    // N samples at the format's frequency; cleared without a frequency.
    SamplePosition GetDuration() const;
    // Position plus N for PCM with a positioned timeline; cleared otherwise.
    SamplePosition GetEndPosition() const;
    // Frame `index` of a valid interleaved PCM buffer when it lies inside
    // the size; null otherwise and always for planar types.
    uint8_t* GetFrameAt(uint64_t index) const;
    bool IsPcm() const;
    bool IsCompressed() const;
    // A positioned timeline and a valid format.
    bool IsValid() const;

    // Stores a valid format (shared, not copied), creates empty memory when
    // there is none and puts the position at 0 on the format's frequency. A
    // null or invalid format keeps the old format, clears the position,
    // empties the contents and gives false.
    bool SetFormat(std::shared_ptr<AudioFormat> format);
    // SetFormat, then room for `samples` samples per channel; false when
    // either fails and for coded formats.
    bool SetFormatAndResize(std::shared_ptr<AudioFormat> format, SampleCounter samples);
    void SetPosition(SampleCounter count) { m_position.count = count; }
    // Takes the position over into this buffer's frequency (rounded down).
    bool SetPosition(const SamplePosition& position) { return m_position.AssignRescaled(position); }
    bool SetPositionSeconds(double seconds) { return m_position.SetSeconds(seconds); }
    void AdvancePosition(SampleCounter count) { m_position.count += count; }

    // Resizes the memory to `bytes`, keeping every planar plane's leading
    // samples in place on its new plane.
    bool SetSizeBytes(uint64_t bytes, bool exact);
    // For a valid PCM format: `samples` samples per channel. False for a
    // negative count or one whose byte size does not fit.
    bool Resize(SampleCounter samples, bool exact);
    // Removes the first `samples` samples of every channel; returns the
    // samples per channel left.
    uint64_t DiscardFront(uint64_t samples);
    // Frames start to start + count - 1 for writing, growing the buffer to
    // cover them (planar planes are not moved). Returns their address and
    // sets `lengthBytes`; null and 0 for a buffer that is not valid PCM, on
    // overflow or when the memory cannot grow.
    uint8_t* GetWritableRegion(uint64_t start, uint64_t count, uint64_t& lengthBytes);

private:
    bool IsValidPcm() const;
    bool IsPlanarFormat() const;
    AlignedMemoryBuffer& EnsureMemory();
    void RepackPlanes(uint64_t oldSize, uint64_t newSize);

    SamplePosition m_position;
    std::shared_ptr<AudioFormat> m_format;
    std::shared_ptr<AlignedMemoryBuffer> m_memory;
    std::shared_ptr<cmn::IUsageCounterManager> m_usageCounters;
};
} // namespace media

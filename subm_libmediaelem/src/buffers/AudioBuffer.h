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

#include <bit>
#include <cstdint>
#include <memory>

namespace cmn
{
class IUsageCounterManager;
}

namespace media
{
class AudioFormat;

// The whole frames of `frameBytes` (not 0) in `bytes`. The frames of the
// common layouts (one, two, four or eight channels of 1, 2, 4 or 8 bytes)
// are powers of two and take a shift: a 64-bit division costs tens of
// cycles, and every element on a block's way counts its samples.
inline uint64_t WholeFrames(uint64_t bytes, uint64_t frameBytes)
{
    if ((frameBytes & (frameBytes - 1)) == 0)
        return bytes >> std::countr_zero(frameBytes);
    return bytes / frameBytes;
}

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
    // Owners of the memory, this buffer included (0 without memory); asks
    // without taking a share itself.
    long GetMemoryUseCount() const { return m_memory.use_count(); }
    // Inline: every element on a block's way asks them.
    uint8_t* GetData() const { return m_memory != nullptr ? m_memory->GetData() : nullptr; }
    uint64_t GetSizeBytes() const { return m_memory != nullptr ? m_memory->GetSize() : 0; }
    uint64_t GetCapacityBytes() const { return m_memory != nullptr ? m_memory->GetCapacity() : 0; }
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
    // A position on the buffer's own time line (a reader's every block) is
    // copied here, without a call.
    bool SetPosition(const SamplePosition& position)
    {
        if (position.sampleFreq != 0 && position.sampleFreq == m_position.sampleFreq)
        {
            m_position.count = position.count;
            return true;
        }
        return m_position.AssignRescaled(position);
    }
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

    // Sample conversion. Every operation converts between the six PCM sample
    // types (a width in bits and a float flag) and between the interleaved
    // and planar layouts, and returns the samples per channel it handled: 0
    // on any failure (no valid PCM format, null pointer, zero or negative
    // count, channel counts that disagree, an offset out of range, memory
    // that cannot grow, a buffer given as its own source). Nothing is ever
    // written outside the buffer's size.
    // Channel masks select channel c with bit c; only the low `channels`
    // bits count (all 32 with 32 channels). Zero bytes are the zero level of
    // every type but 8-bit unsigned, where they are the lowest level.

    // Copies up to `count` samples (0: all after `srcOffset`) of `source`
    // to `dstOffset`, growing this buffer; channel c takes source channel c,
    // channels without a source channel get zero bytes, surplus source
    // channels are dropped.
    SampleCounter CopySamplesFrom(const AudioBuffer& source, SampleCounter dstOffset, SampleCounter srcOffset,
                                  SampleCounter count);
    // Replaces the contents with all of `source`'s samples; same channel
    // count and layout required.
    SampleCounter ConvertFrom(const AudioBuffer& source);
    // Sizes this buffer to the source's samples per channel and writes
    // source channel k into the k-th channel the mask selects; the other
    // channels keep their bytes.
    SampleCounter ScatterChannelsFrom(const AudioBuffer& source, uint32_t mask);
    // Sizes this buffer to the source's samples per channel and fills its
    // channel k from the k-th source channel the mask selects.
    SampleCounter GatherChannelsFrom(const AudioBuffer& source, uint32_t mask);
    // For the selected channels of this float, mono or interleaved buffer:
    // own × dstGain + source × srcGain, up to `count` frames (0: all after
    // `srcStart`). The source is mono or interleaved with exactly one
    // channel per selected channel, in channel order. Grows this buffer
    // with zeroes where needed.
    SampleCounter MixFrom(const AudioBuffer& source, uint32_t mask, SampleCounter srcStart, SampleCounter dstStart,
                          SampleCounter count, double dstGain, double srcGain);
    // The mean of all channels of a mono or interleaved source into this
    // float mono buffer, up to `count` frames (0: all after `srcStart`).
    SampleCounter MixDownToMonoFrom(const AudioBuffer& source, SampleCounter srcStart, SampleCounter dstStart,
                                    SampleCounter count);

    // The buffer holds exactly `count` samples per channel converted from
    // an interleaved or planar array of `channels` channels (which must be
    // the format's channel count).
    SampleCounter AssignFromArray(const void* source, int bits, bool isFloat, SampleCounter count, uint32_t channels,
                                  bool sourcePlanar);
    SampleCounter AssignFromFloat(const float* source, SampleCounter count, uint32_t channels, bool sourcePlanar);
    // The same from one array per channel (a null entry leaves its channel
    // without defined values).
    SampleCounter AssignFromChannelArrays(const void* const* channelData, int bits, bool isFloat, SampleCounter count,
                                          uint32_t channels);
    // Writes `count` samples of every channel, taken from channel array c at
    // `srcOffset`, at `dstOffset`, growing the buffer. A null channel array
    // leaves its channel as it is. The array holds one pointer per channel.
    SampleCounter WriteSamples(SampleCounter dstOffset, const void* const* channelData, int bits, bool isFloat,
                               SampleCounter srcOffset, SampleCounter count);
    // Writes `count` interleaved frames of the buffer's channel count at
    // `dstStart`, growing the buffer; mono or interleaved buffers only.
    SampleCounter WriteInterleaved(const void* source, int bits, bool isFloat, SampleCounter dstStart,
                                   SampleCounter count);

    // All samples of every channel into an interleaved or planar array of
    // `channels` channels (the format's channel count).
    SampleCounter ReadToArray(void* destination, int bits, bool isFloat, uint32_t channels,
                              bool destinationPlanar) const;
    SampleCounter ReadToFloat(float* destination, uint32_t channels, bool destinationPlanar) const;
    // All samples of channel c into array c (null entries are skipped).
    SampleCounter ReadToFloatChannels(float* const* channelData, uint32_t channels) const;
    // All samples of the selected channels, in channel order, as `count`
    // channels (which must be the number of channels the mask selects).
    SampleCounter ReadChannelsToFloat(float* destination, uint32_t count, uint32_t mask, bool destinationPlanar) const;
    // Up to `maxCount` samples from `srcOffset` of channel c into array c at
    // `dstOffset` (null entries are skipped).
    SampleCounter ReadToChannelArrays(void* const* channelData, int bits, bool isFloat, SampleCounter dstOffset,
                                      SampleCounter maxCount, SampleCounter srcOffset) const;

    // Zero bytes into every sample of the selected channels.
    void ZeroChannels(uint32_t mask);
    // Zero bytes into samples start ... start + count - 1 of every channel.
    void ZeroRange(SampleCounter start, SampleCounter count);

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

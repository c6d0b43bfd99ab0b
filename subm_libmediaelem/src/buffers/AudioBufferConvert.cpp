// The sample conversion operations of AudioBuffer: every path by which PCM
// samples enter, leave or move between buffers while changing sample type,
// layout or channel selection. Each operation checks the formats, works out
// counts and byte sizes (refusing any that overflow), grows the buffer where
// it writes, and hands the work to one conversion kernel chosen by the two
// layouts.

#include "buffers/AudioBuffer.h"

#include "dsp/ChannelMaskInsert.h"
#include "dsp/ChannelMaskSelect.h"
#include "dsp/ChannelTransfer.h"
#include "dsp/ConvertingDeinterleave.h"
#include "dsp/Downmix.h"
#include "dsp/LayoutConvert.h"
#include "dsp/MaskedMix.h"
#include "dsp/SampleConvert.h"
#include "dsp/SampleCopy.h"
#include "dsp/ScatterGather.h"
#include "dsp/SilenceFill.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace media
{
namespace
{

// The channel-mask kernels of one direction, by the layouts of destination
// and source.
using MaskKernel = bool (*)(void*, int32_t, bool, const void*, uint64_t, uint32_t, uint32_t, int32_t, bool);
// Scatter and Gather each own one table of this shape, so one picker serves both directions. The
// four members share one signature, so the compiler cannot notice a kernel stored in the wrong
// slot; it would walk the samples in the wrong layout.
struct MaskKernels
{
    MaskKernel interleaved; // interleaved from interleaved
    MaskKernel fromPlanar;  // interleaved from planar
    MaskKernel toPlanar;    // planar from interleaved
    MaskKernel planar;      // planar from planar
};
// The initialisers are positional and must follow the member order above: interleaved, fromPlanar,
// toPlanar, planar. In this table the mask names channels of the destination, so
// ScatterChannelsFrom passes the destination's channel count.
constexpr MaskKernels kInsertKernels{&dsp::InsertChannels, &dsp::InsertChannelsFromPlanar,
                                     &dsp::InsertChannelsToPlanar, &dsp::InsertChannelsPlanar};
// Here the mask names channels of the source, so GatherChannelsFrom passes the source's channel
// count to these kernels, although the argument list has the same form as for the insert table.
constexpr MaskKernels kSelectKernels{&dsp::SelectChannels, &dsp::SelectChannelsFromPlanar,
                                     &dsp::SelectChannelsToPlanar, &dsp::SelectChannelsPlanar};

// The flags should come from IsPlanarBlock, as both callers do it, so that a mono buffer of a
// planar type counts as interleaved. For example, a planar destination with an interleaved source
// gives toPlanar.
MaskKernel PickMaskKernel(const MaskKernels& kernels, bool dstPlanar, bool srcPlanar)
{
    if (!dstPlanar)
        return srcPlanar ? kernels.fromPlanar : kernels.interleaved;
    return srcPlanar ? kernels.planar : kernels.toPlanar;
}
// What the conversions need to know of a buffer's PCM format.
struct PcmLayout
{
    int bits = 0;
    bool isFloat = false;
    uint64_t sampleBytes = 0;
    uint32_t channels = 0;
    bool planar = false;
    // Bytes of one sample of every channel together, for planar types too. Dividing a buffer's
    // size by it gives the samples per channel: 3840 bytes of stereo 32-bit float are 3840 / 8 =
    // 480.
    uint64_t frameBytes = 0;
};

// False unless the buffer has a valid PCM format with channels and a frame
// size (a format with a zero-width sample would make every count
// meaningless).
bool GetPcmLayout(const AudioBuffer& buffer, PcmLayout& layout)
{
    // The null test has to come first, since the two tests after it dereference the format. On
    // this early exit `layout` keeps its defaults.
    const std::shared_ptr<AudioFormat>& format = buffer.GetFormat();
    if (format == nullptr || !format->IsValid() || !IsPcmAudioFormat(*format))
        return false;
    const PcmSampleInfo& info = GetPcmSampleInfo(format->GetCodecType());
    layout.bits = static_cast<int>(info.Bits);
    layout.isFloat = info.IsFloat;
    layout.sampleBytes = info.BytesPerSample;
    layout.channels = format->GetNumChans();
    layout.planar = info.IsPlanar;
    layout.frameBytes = format->GetBytesPerFrame();
    // The fields are already filled when this test fails, so a caller may use `layout` only after
    // a true result. The operations rely on the nonzero channel count and frame size, and on a
    // sample type that the kernels know.
    return layout.channels != 0 && layout.frameBytes != 0 &&
           dsp::GetSampleType(layout.bits, layout.isFloat) != dsp::SampleType::Unsupported;
}

// A sample type given by the caller: one of the six.
bool IsSupportedType(int bits, bool isFloat)
{
    // The operations ask this before they touch the memory, so a bad type from the caller leaves
    // the buffer as it was.
    return dsp::GetSampleType(bits, isFloat) != dsp::SampleType::Unsupported;
}

bool IsFloatType(const PcmLayout& layout)
{
    // The mixing operations demand this of the destination only; their source may have any of the
    // supported sample types.
    return layout.isFloat && (layout.bits == 32 || layout.bits == 64);
}

// Mono data is laid out the same either way; only blocks of several
// channels are truly planar.
bool IsPlanarBlock(const PcmLayout& layout)
{
    // Every choice between kernels goes through this, which lets a mono planar buffer take part in
    // operations limited to interleaved data, such as WriteInterleaved and MixFrom.
    return layout.planar && layout.channels > 1;
}

// a + b and a × b, false when they leave the 64-bit range.
bool AddFits(uint64_t a, uint64_t b, uint64_t& sum)
{
    // On overflow the builtin still stores the wrapped value in `sum`, so the result must be
    // tested before the sum is used. The same holds for the product below.
    return !__builtin_add_overflow(a, b, &sum);
}
bool MultiplyFits(uint64_t a, uint64_t b, uint64_t& product)
{
    return !__builtin_mul_overflow(a, b, &product);
}

// A caller's count or offset as an unsigned count; false when negative.
bool ToCount(SampleCounter value, uint64_t& count)
{
    // `count` is left untouched for a negative value. Zero passes; what it means is up to the
    // operation: everything in CopySamplesFrom and the mixes, nothing to do in the writes and
    // assignments.
    if (value.Get() < 0)
        return false;
    count = static_cast<uint64_t>(value.Get());
    return true;
}

SampleCounter ToResult(uint64_t count)
{
    // The cast needs a count of at most INT64_MAX; a larger one would come out negative.
    return SampleCounter(static_cast<int64_t>(count));
}

// The buffers' counts are bounded by their byte sizes, but a result must
// still fit the signed counter; counts the caller gives are checked against
// this before anything is written.
constexpr uint64_t kMaxCount = static_cast<uint64_t>(INT64_MAX);
} // namespace

// Works for any pairing of layouts and channel counts, because the kernel gets offset, samples per
// channel, channel count and layout for both sides. The buffer only grows here: samples it holds
// behind the copied range stay.
SampleCounter AudioBuffer::CopySamplesFrom(const AudioBuffer& source, SampleCounter dstOffset, SampleCounter srcOffset,
                                           SampleCounter count)
{
    PcmLayout own;
    PcmLayout src;
    uint64_t dstAt = 0;
    uint64_t srcAt = 0;
    uint64_t wanted = 0;
    // A buffer copied into itself would read what the growth has moved.
    if (&source == this || !GetPcmLayout(*this, own) || !GetPcmLayout(source, src) || source.GetData() == nullptr ||
        !ToCount(dstOffset, dstAt) || !ToCount(srcOffset, srcAt) || !ToCount(count, wanted))
        return 0;
    const uint64_t srcSamples = source.GetNumSamples();
    // This also rejects an empty source, and it keeps the subtraction below from wrapping around.
    if (srcAt >= srcSamples)
        return 0;
    // With 480 source samples and `srcOffset` 100, a `count` of 0 or 500 gives 380, and a `count`
    // of 200 gives 200.
    uint64_t n = srcSamples - srcAt;
    if (wanted != 0 && wanted < n)
        n = wanted;
    uint64_t needed = 0;
    uint64_t neededBytes = 0;
    if (!AddFits(dstAt, n, needed) || needed > kMaxCount || !MultiplyFits(own.frameBytes, needed, neededBytes))
        return 0;
    uint64_t total = GetNumSamples();
    // Growth goes through SetSizeBytes rather than the memory itself, because the samples already
    // held must survive and planar planes have to move apart.
    if (total < needed)
    {
        if (!SetSizeBytes(neededBytes, false))
            return 0;
        // Must be read again after growing: plane c starts at c × total, so the old value would
        // put every plane but the first in the wrong place.
        total = GetNumSamples();
    }
    // The layout arguments are 0 for planar and 1 for interleaved. The totals give the distance
    // between planes, while the offsets and `n` choose the range inside them.
    const uint64_t copied = dsp::ConvertLayoutByType(GetData(), own.bits, own.isFloat, dstAt, total, own.channels,
                                                     own.planar ? 0u : 1u, source.GetData(), src.bits, src.isFloat,
                                                     srcAt, srcSamples, src.channels, src.planar ? 0u : 1u, n);
    return ToResult(copied);
}

// Both sides have the same channel count and layout, so sample i of one corresponds to sample i of
// the other and one flat pass over all samples does the work. Stereo 16-bit with 480 samples per
// channel (1920 bytes) into 32-bit float sizes this buffer to 480 × 8 = 3840 bytes.
SampleCounter AudioBuffer::ConvertFrom(const AudioBuffer& source)
{
    PcmLayout own;
    PcmLayout src;
    // A source whose memory holds nothing (never allocated or emptied) is
    // converted like any other: the contents become empty.
    if (&source == this || !GetPcmLayout(*this, own) || !GetPcmLayout(source, src) || source.GetMemory() == nullptr ||
        own.channels != src.channels || IsPlanarBlock(own) != IsPlanarBlock(src))
        return 0;
    const uint64_t m = source.GetNumSamples();
    uint64_t bytes = 0;
    if (!MultiplyFits(m, own.frameBytes, bytes))
        return 0;
    // Every byte is rewritten, so the planes need no repacking.
    if (!EnsureMemory().SetSize(bytes))
        return 0;
    // Emptying the buffer succeeds but reports 0 like a failure, so a caller cannot tell the two
    // apart by the result. The size was set to 0 above.
    if (m == 0)
        return 0;
    if (!dsp::ConvertSamples(GetData(), own.bits, own.isFloat, source.GetData(), src.bits, src.isFloat, m,
                             own.channels))
        return 0;
    return ToResult(m);
}

// The mask refers to this buffer's channels. With six channels and mask 0b110000 the source must
// have two: its channel 0 goes to channel 4 and its channel 1 to channel 5.
SampleCounter AudioBuffer::ScatterChannelsFrom(const AudioBuffer& source, uint32_t mask)
{
    PcmLayout own;
    PcmLayout src;
    if (&source == this || mask == 0 || !GetPcmLayout(*this, own) || !GetPcmLayout(source, src) ||
        source.GetData() == nullptr)
        return 0;
    const uint64_t m = source.GetNumSamples();
    // The source must have exactly as many channels as the mask selects; with fewer or more, the
    // pairing of source channels and set bits would not come out even.
    if (m == 0 || src.channels != dsp::CountSelectedChannels(own.channels, mask))
        return 0;
    uint64_t bytes = 0;
    // The unselected channels keep their samples, so planes are repacked.
    if (!MultiplyFits(m, own.frameBytes, bytes) || !SetSizeBytes(bytes, false))
        return 0;
    const MaskKernel kernel = PickMaskKernel(kInsertKernels, IsPlanarBlock(own), IsPlanarBlock(src));
    // `own.channels` is passed because the kernel matches the mask bits against the destination
    // here. The sizing has already happened, so a false result leaves the buffer at the new
    // length.
    const bool done =
        kernel(GetData(), own.bits, own.isFloat, source.GetData(), m, own.channels, mask, src.bits, src.isFloat);
    return done ? ToResult(m) : SampleCounter(0);
}

// The mirror image of ScatterChannelsFrom: the mask refers to the source's channels. From a
// six-channel source, mask 0b001100 needs a stereo buffer here, whose channels 0 and 1 come from
// source channels 2 and 3.
SampleCounter AudioBuffer::GatherChannelsFrom(const AudioBuffer& source, uint32_t mask)
{
    PcmLayout own;
    PcmLayout src;
    if (&source == this || mask == 0 || !GetPcmLayout(*this, own) || !GetPcmLayout(source, src) ||
        source.GetData() == nullptr)
        return 0;
    const uint64_t m = source.GetNumSamples();
    if (m == 0 || own.channels != dsp::CountSelectedChannels(src.channels, mask))
        return 0;
    uint64_t bytes = 0;
    // Every byte is rewritten.
    if (!MultiplyFits(m, own.frameBytes, bytes) || !EnsureMemory().SetSize(bytes))
        return 0;
    const MaskKernel kernel = PickMaskKernel(kSelectKernels, IsPlanarBlock(own), IsPlanarBlock(src));
    // `src.channels` is passed, not `own.channels`: the mask bits index the source frame, and the
    // destination's channel count follows from the mask.
    const bool done =
        kernel(GetData(), own.bits, own.isFloat, source.GetData(), m, src.channels, mask, src.bits, src.isFloat);
    return done ? ToResult(m) : SampleCounter(0);
}

namespace
{
// The frames a mix or downmix handles: from `srcStart` of the source, up to
// `count` (0: all), written from `dstStart`. False when an offset or count
// is out of range.
bool MixSpan(const AudioBuffer& source, SampleCounter srcStart, SampleCounter dstStart, SampleCounter count,
             uint64_t& srcAt, uint64_t& dstAt, uint64_t& n)
{
    uint64_t wanted = 0;
    if (!ToCount(srcStart, srcAt) || !ToCount(dstStart, dstAt) || !ToCount(count, wanted))
        return false;
    // For 480 source samples, `srcStart` 100 and `count` 0 the span is 380 frames. A start at or
    // past the end fails, so `n` is at least 1 whenever the function gives true.
    const uint64_t m = source.GetNumSamples();
    if (srcAt >= m)
        return false;
    n = m - srcAt;
    if (wanted != 0 && wanted < n)
        n = wanted;
    uint64_t end = 0;
    // Because the end is checked here, both callers can compute dstAt + n without testing for
    // overflow again. They still have to check the multiplication into bytes.
    return AddFits(dstAt, n, end) && end <= kMaxCount;
}
} // namespace

SampleCounter AudioBuffer::MixFrom(const AudioBuffer& source, uint32_t mask, SampleCounter srcStart,
                                   SampleCounter dstStart, SampleCounter count, double dstGain, double srcGain)
{
    PcmLayout own;
    PcmLayout src;
    uint64_t srcAt = 0;
    uint64_t dstAt = 0;
    uint64_t n = 0;
    if (&source == this || !GetPcmLayout(*this, own) || !GetPcmLayout(source, src) || source.GetData() == nullptr ||
        src.channels > own.channels || !IsFloatType(own) || IsPlanarBlock(own) ||
        !MixSpan(source, srcStart, dstStart, count, srcAt, dstAt, n))
        return 0;
    // The source is read as interleaved frames of one sample per selected
    // channel: a planar source, or one whose channel count differs from the
    // selection, would be misread or read past its end.
    if (IsPlanarBlock(src) || src.channels != dsp::CountSelectedChannels(own.channels, mask))
        return 0;
    EnsureMemory();
    const uint64_t held = GetNumSamples();
    if (held < dstAt + n)
    {
        // Read before growing, as GetSizeBytes gives the new size afterwards. The added bytes must
        // be zeroed because the mix reads the destination as well: holding 100 frames and mixing
        // 50 at 150 grows to 200, and frames 150 to 199 become 0 × dstGain + source × srcGain. If
        // growing fails, only the frames already held are mixed.
        const uint64_t oldBytes = GetSizeBytes();
        uint64_t bytes = 0;
        if (MultiplyFits(dstAt + n, own.frameBytes, bytes) && SetSizeBytes(bytes, false))
            std::memset(GetData() + oldBytes, 0, static_cast<std::size_t>(bytes - oldBytes));
        else
            n = std::max(held, dstAt) - dstAt;
    }
    // Reached with 0 only when growing failed and `dstAt` lies at or past the held frames. Taking
    // the maximum first keeps the unsigned subtraction from wrapping: held 100 with `dstAt` 150
    // gives 150 - 150 = 0, and held 180 gives 30.
    if (n == 0)
        return 0;
    // Offsets in whole frames are valid addresses because planar blocks were refused on both
    // sides. Each side uses its own frame size, since the sample types and channel counts may
    // differ.
    if (!dsp::MixSelectedChannels(GetData() + dstAt * own.frameBytes, own.bits, own.isFloat,
                                  source.GetData() + srcAt * src.frameBytes, src.bits, src.isFloat, n, own.channels,
                                  mask, dstGain, srcGain))
        return 0;
    return ToResult(n);
}

SampleCounter AudioBuffer::MixDownToMonoFrom(const AudioBuffer& source, SampleCounter srcStart, SampleCounter dstStart,
                                             SampleCounter count)
{
    PcmLayout own;
    PcmLayout src;
    uint64_t srcAt = 0;
    uint64_t dstAt = 0;
    uint64_t n = 0;
    // The mean is taken over interleaved frames; a planar source of several
    // channels would be averaged across time instead.
    if (&source == this || !GetPcmLayout(*this, own) || !GetPcmLayout(source, src) || source.GetData() == nullptr ||
        own.channels != 1 || !IsFloatType(own) || IsPlanarBlock(src) ||
        !MixSpan(source, srcStart, dstStart, count, srcAt, dstAt, n))
        return 0;
    EnsureMemory();
    const uint64_t held = GetNumSamples();
    if (held < dstAt + n)
    {
        uint64_t bytes = 0;
        // When the buffer cannot grow, the span is cut to the frames it already holds, by the same
        // arithmetic as in MixFrom; 0 frames are left when the start lies beyond them.
        if (!MultiplyFits(dstAt + n, own.frameBytes, bytes) || !SetSizeBytes(bytes, false))
            n = std::max(held, dstAt) - dstAt;
    }
    if (n == 0)
        return 0;
    if (!dsp::DownmixToMono(GetData() + dstAt * own.frameBytes, own.bits, own.isFloat,
                            source.GetData() + srcAt * src.frameBytes, src.bits, src.isFloat, n, src.channels))
        return 0;
    return ToResult(n);
}

namespace
{
// The checks shared by the three assignments; sets `n` and the byte size.
bool AssignChecks(const AudioBuffer& buffer, const void* source, SampleCounter count, uint32_t channels, PcmLayout& own,
                  uint64_t& n, uint64_t& bytes)
{
    // The order matters: `own` is filled before its channel count and frame size are read, and `n`
    // before it is multiplied. A count of 0 is refused, so an assignment cannot be used to empty
    // the buffer.
    return source != nullptr && GetPcmLayout(buffer, own) && ToCount(count, n) && n != 0 && channels != 0 &&
           channels == own.channels && MultiplyFits(n, own.frameBytes, bytes);
}
} // namespace

SampleCounter AudioBuffer::AssignFromArray(const void* source, int bits, bool isFloat, SampleCounter count,
                                           uint32_t channels, bool sourcePlanar)
{
    PcmLayout own;
    uint64_t n = 0;
    uint64_t bytes = 0;
    // An unknown source type would leave the buffer sized but unwritten.
    if (!IsSupportedType(bits, isFloat) || !AssignChecks(*this, source, count, channels, own, n, bytes))
        return 0;
    // Every byte is rewritten, so the planes need no repacking.
    if (!EnsureMemory().SetSize(bytes))
        return 0;
    bool done = false;
    // One channel has the same layout either way, so the flag is ignored for mono, as
    // IsPlanarBlock does for this buffer. Otherwise planar mono input would needlessly count as a
    // layout change.
    const bool srcPlanar = sourcePlanar && channels > 1;
    if (srcPlanar == IsPlanarBlock(own))
        done = dsp::ConvertSamples(GetData(), own.bits, own.isFloat, source, bits, isFloat, n, channels);
    else if (srcPlanar)
        done = dsp::InterleaveSamples(GetData(), own.bits, own.isFloat, source, n, channels, bits, isFloat);
    else
        done = dsp::DeinterleaveSamples(GetData(), own.bits, own.isFloat, source, n, channels, bits, isFloat);
    // The old contents are gone even when this gives 0, because the size was set before the
    // conversion ran.
    return done ? ToResult(n) : SampleCounter(0);
}

// Follows the steps of AssignFromArray with kernels fixed to a float source, so there is no
// caller's sample type to check.
SampleCounter AudioBuffer::AssignFromFloat(const float* source, SampleCounter count, uint32_t channels,
                                           bool sourcePlanar)
{
    PcmLayout own;
    uint64_t n = 0;
    uint64_t bytes = 0;
    if (!AssignChecks(*this, source, count, channels, own, n, bytes))
        return 0;
    if (!EnsureMemory().SetSize(bytes))
        return 0;
    bool done = false;
    const bool srcPlanar = sourcePlanar && channels > 1;
    if (srcPlanar == IsPlanarBlock(own))
        done = dsp::ConvertBlockFromFloat(GetData(), own.bits, own.isFloat, source, n, channels);
    else if (srcPlanar)
        done = dsp::InterleaveFromFloat(GetData(), own.bits, own.isFloat, source, n, channels);
    else
        done = dsp::DeinterleaveFromFloat(GetData(), own.bits, own.isFloat, source, n, channels);
    return done ? ToResult(n) : SampleCounter(0);
}

SampleCounter AudioBuffer::AssignFromChannelArrays(const void* const* channelData, int bits, bool isFloat,
                                                   SampleCounter count, uint32_t channels)
{
    PcmLayout own;
    uint64_t n = 0;
    uint64_t bytes = 0;
    // The pointer table itself is passed as the source, so AssignChecks tests the table for null
    // but not its entries.
    if (!IsSupportedType(bits, isFloat) || !AssignChecks(*this, channelData, count, channels, own, n, bytes))
        return 0;
    if (!EnsureMemory().SetSize(bytes))
        return 0;
    // The two zeros are the start offsets in destination and source: the whole buffer is written,
    // from the first sample of every array.
    const bool done = IsPlanarBlock(own) ? dsp::PlanesToBlockByType(GetData(), own.bits, own.isFloat, 0, channelData,
                                                                    bits, isFloat, 0, n, channels)
                                         : dsp::PlanesToInterleavedByType(GetData(), own.bits, own.isFloat, 0,
                                                                          channelData, bits, isFloat, 0, n, channels);
    return done ? ToResult(n) : SampleCounter(0);
}

SampleCounter AudioBuffer::WriteSamples(SampleCounter dstOffset, const void* const* channelData, int bits, bool isFloat,
                                        SampleCounter srcOffset, SampleCounter count)
{
    PcmLayout own;
    uint64_t dstAt = 0;
    uint64_t srcAt = 0;
    uint64_t n = 0;
    uint64_t end = 0;
    // Everything the caller gives is checked before the buffer grows. The range of `srcOffset`
    // cannot be checked against the arrays, whose lengths are unknown here, so they must hold at
    // least srcOffset + count samples.
    if (channelData == nullptr || !IsSupportedType(bits, isFloat) || !GetPcmLayout(*this, own) ||
        !ToCount(dstOffset, dstAt) || !ToCount(srcOffset, srcAt) || !ToCount(count, n) || n == 0 ||
        !AddFits(dstAt, n, end) || end > kMaxCount)
        return 0;
    uint64_t held = GetNumSamples();
    if (held < end)
    {
        uint64_t bytes = 0;
        if (!MultiplyFits(own.frameBytes, end, bytes) || !SetSizeBytes(bytes, false))
        {
            if (m_memory == nullptr)
                return 0;
            // The buffer could not grow, so the write is cut to what fits: with 480 samples held,
            // `dstOffset` 400 and `count` 200, 80 samples are written and 80 is returned. Callers
            // must therefore look at the result and not assume `count`.
            held = GetNumSamples();
            if (dstAt >= held)
                return 0;
            n = held - dstAt;
        }
        else
            held = GetNumSamples();
    }
    if (!IsPlanarBlock(own))
        return dsp::PlanesToInterleavedByType(GetData(), own.bits, own.isFloat, dstAt, channelData, bits, isFloat,
                                              srcAt, n, own.channels)
                   ? ToResult(n)
                   : SampleCounter(0);
    // Plane c starts at sample c × held.
    for (uint32_t c = 0; c < own.channels; ++c)
    {
        if (channelData[c] == nullptr)
            continue;
        // One call per plane, each given a table of one entry (channelData + c) and a channel
        // count of 1, so that the start of the plane can be set through the destination offset.
        // For 480 samples held and `dstOffset` 100, channel 1 starts at sample 580. A failure part
        // way leaves the earlier planes written.
        if (!dsp::PlanesToBlockByType(GetData(), own.bits, own.isFloat, c * held + dstAt, channelData + c, bits,
                                      isFloat, srcAt, n, 1))
            return 0;
    }
    return ToResult(n);
}

SampleCounter AudioBuffer::WriteInterleaved(const void* source, int bits, bool isFloat, SampleCounter dstStart,
                                            SampleCounter count)
{
    PcmLayout own;
    uint64_t dstAt = 0;
    uint64_t n = 0;
    uint64_t end = 0;
    if (source == nullptr || !IsSupportedType(bits, isFloat) || !GetPcmLayout(*this, own) || IsPlanarBlock(own) ||
        !ToCount(dstStart, dstAt) || !ToCount(count, n) || n == 0 || !AddFits(dstAt, n, end) || end > kMaxCount)
        return 0;
    EnsureMemory();
    const uint64_t held = GetNumSamples();
    if (held < end)
    {
        uint64_t bytes = 0;
        if (!MultiplyFits(own.frameBytes, end, bytes) || !SetSizeBytes(bytes, false))
        {
            // As in WriteSamples, a buffer that cannot grow takes the part that fits. `held` from
            // before the attempt serves as the limit.
            if (dstAt >= held)
                return 0;
            n = held - dstAt;
        }
    }
    // A frame-based address and a flat run of n × channels samples are enough, since planar blocks
    // were turned away at the start.
    if (!dsp::ConvertSamples(GetData() + dstAt * own.frameBytes, own.bits, own.isFloat, source, bits, isFloat, n,
                             own.channels))
        return 0;
    return ToResult(n);
}

SampleCounter AudioBuffer::ReadToArray(void* destination, int bits, bool isFloat, uint32_t channels,
                                       bool destinationPlanar) const
{
    PcmLayout own;
    if (destination == nullptr || !IsSupportedType(bits, isFloat) || !GetPcmLayout(*this, own) ||
        GetData() == nullptr || channels != own.channels)
        return 0;
    // No destination size is passed in, so the caller must provide room for n × channels samples
    // of the requested type, with `n` taken from GetNumSamples beforehand.
    const uint64_t n = GetNumSamples();
    if (n == 0)
        return 0;
    bool done = false;
    const bool dstPlanar = destinationPlanar && channels > 1;
    // The same three-way choice as in AssignFromArray with the roles exchanged: equal layouts need
    // a type conversion only, and the other two cases also reorder the samples.
    if (dstPlanar == IsPlanarBlock(own))
        done = dsp::ConvertSamples(destination, bits, isFloat, GetData(), own.bits, own.isFloat, n, channels);
    else if (dstPlanar)
        done = dsp::DeinterleaveSamples(destination, bits, isFloat, GetData(), n, channels, own.bits, own.isFloat);
    else
        done = dsp::InterleaveSamples(destination, bits, isFloat, GetData(), n, channels, own.bits, own.isFloat);
    return done ? ToResult(n) : SampleCounter(0);
}

SampleCounter AudioBuffer::ReadToFloat(float* destination, uint32_t channels, bool destinationPlanar) const
{
    PcmLayout own;
    if (destination == nullptr || !GetPcmLayout(*this, own) || GetData() == nullptr || channels != own.channels)
        return 0;
    const uint64_t n = GetNumSamples();
    if (n == 0)
        return 0;
    bool done = false;
    const bool dstPlanar = destinationPlanar && channels > 1;
    if (dstPlanar == IsPlanarBlock(own))
        done = dsp::ConvertBlockBySource<dsp::F32>(destination, GetData(), n, channels, own.bits, own.isFloat);
    else if (dstPlanar)
        done = dsp::DeinterleaveToFloat(destination, GetData(), n, channels, own.bits, own.isFloat);
    else
        done = dsp::InterleaveToFloat(destination, GetData(), n, channels, own.bits, own.isFloat);
    return done ? ToResult(n) : SampleCounter(0);
}

SampleCounter AudioBuffer::ReadToFloatChannels(float* const* channelData, uint32_t channels) const
{
    PcmLayout own;
    if (channelData == nullptr || !GetPcmLayout(*this, own) || GetData() == nullptr || channels != own.channels)
        return 0;
    const uint64_t n = GetNumSamples();
    if (n == 0)
        return 0;
    // The kernels take untyped channel pointers.
    const std::vector<void*> pointers(channelData, channelData + channels);
    const bool done =
        IsPlanarBlock(own)
            ? dsp::BlockToPlanesBySource<dsp::F32>(pointers.data(), 0, GetData(), own.bits, own.isFloat, 0, n, channels)
            : dsp::InterleavedToPlanesBySource<dsp::F32>(pointers.data(), 0, GetData(), own.bits, own.isFloat, 0, n,
                                                         channels);
    return done ? ToResult(n) : SampleCounter(0);
}

SampleCounter AudioBuffer::ReadChannelsToFloat(float* destination, uint32_t count, uint32_t mask,
                                               bool destinationPlanar) const
{
    PcmLayout own;
    if (destination == nullptr || !GetPcmLayout(*this, own) || GetData() == nullptr || count == 0 ||
        count != dsp::CountSelectedChannels(own.channels, mask))
        return 0;
    // There is no early exit for an empty buffer; the result is then simply 0. The destination
    // needs room for n × count floats, where `count` is the number of selected channels and not
    // the buffer's.
    const uint64_t n = GetNumSamples();
    if (!IsPlanarBlock(own))
    {
        if (destinationPlanar)
            dsp::GatherInterleavedToPlanarFloat(destination, GetData(), n, own.channels, mask, own.bits, own.isFloat);
        else
            dsp::GatherInterleavedToFloat(destination, GetData(), n, own.channels, mask, own.bits, own.isFloat);
    }
    else if (destinationPlanar)
        dsp::GatherChannels<dsp::F32>(destination, GetData(), n, own.channels, mask, own.bits, own.isFloat);
    else
        dsp::GatherPlanarToInterleavedFloat(destination, GetData(), n, own.channels, mask, own.bits, own.isFloat);
    return ToResult(n);
}

SampleCounter AudioBuffer::ReadToChannelArrays(void* const* channelData, int bits, bool isFloat,
                                               SampleCounter dstOffset, SampleCounter maxCount,
                                               SampleCounter srcOffset) const
{
    PcmLayout own;
    uint64_t dstAt = 0;
    uint64_t srcAt = 0;
    uint64_t wanted = 0;
    if (channelData == nullptr || !IsSupportedType(bits, isFloat) || !GetPcmLayout(*this, own) ||
        GetData() == nullptr || !ToCount(dstOffset, dstAt) || !ToCount(maxCount, wanted) || !ToCount(srcOffset, srcAt))
        return 0;
    const uint64_t held = GetNumSamples();
    if (srcAt >= held)
        return 0;
    // `maxCount` is a plain upper limit: 0 reads nothing here, unlike in CopySamplesFrom, where it
    // means everything. With 480 samples held, `srcOffset` 400 and `maxCount` 200 the result is
    // 80.
    const uint64_t n = std::min(wanted, held - srcAt);
    if (n == 0)
        return 0;
    if (!IsPlanarBlock(own))
        return dsp::InterleavedToPlanesByType(channelData, bits, isFloat, dstAt, GetData(), own.bits, own.isFloat,
                                              srcAt, n, own.channels)
                   ? ToResult(n)
                   : SampleCounter(0);
    // Plane c starts at sample c × held.
    for (uint32_t c = 0; c < own.channels; ++c)
    {
        if (channelData[c] == nullptr)
            continue;
        // Each plane is read on its own, with the source offset moved to its start, as
        // WriteSamples does in the other direction. The destination offset is the same for every
        // array and needs no plane term.
        if (!dsp::BlockToPlanesByType(channelData + c, bits, isFloat, dstAt, GetData(), own.bits, own.isFloat,
                                      c * held + srcAt, n, 1))
            return 0;
    }
    return ToResult(n);
}

void AudioBuffer::ZeroChannels(uint32_t mask)
{
    PcmLayout own;
    if (!GetPcmLayout(*this, own) || GetData() == nullptr || GetSizeBytes() == 0)
        return;
    const uint64_t n = GetNumSamples();
    // Only the low `channels` bits count; the whole mask with 32 channels
    // or more (channels from the 33rd on are never cleared).
    const uint32_t full = own.channels >= 32 ? UINT32_MAX : (uint32_t{1} << own.channels) - 1u;
    const uint32_t effective = mask & full;
    if (effective == 0)
        return;
    // More than 32 channels must not take the shortcut, because the mask cannot name them all and
    // the fill would also wipe the unnamed ones.
    const bool all = own.channels <= 32 && effective == full;
    if (all)
    {
        std::memset(GetData(), 0, static_cast<std::size_t>(GetSizeBytes()));
        return;
    }
    if (IsPlanarBlock(own))
        dsp::ZeroChannelsPlanar(GetData(), own.bits, own.isFloat, n, own.channels, effective);
    else
        dsp::ZeroChannelsInterleaved(GetData(), own.bits, own.isFloat, n, own.channels, effective);
}

void AudioBuffer::ZeroRange(SampleCounter start, SampleCounter count)
{
    PcmLayout own;
    uint64_t first = 0;
    uint64_t n = 0;
    if (!GetPcmLayout(*this, own) || GetData() == nullptr || GetSizeBytes() == 0 || !ToCount(start, first) ||
        !ToCount(count, n))
        return;
    const uint64_t held = GetNumSamples();
    if (first >= held)
        return;
    // Clips the range to the samples held: with 480 held, start 400 and count 200, samples 400 to
    // 479 are cleared. This operation does not grow the buffer.
    n = std::min(n, held - first);
    if (first == 0 && n == held)
    {
        // Clearing everything covers the whole capacity, so it also reaches the bytes behind the
        // current size. The partial case below stays inside the held samples.
        std::memset(GetData(), 0, static_cast<std::size_t>(GetCapacityBytes()));
        return;
    }
    // `held` goes along with the range because the planar kernel needs the plane length to find
    // where each channel starts.
    if (IsPlanarBlock(own))
        dsp::ZeroPlanes(GetData(), own.bits, own.isFloat, first, n, held, own.channels);
    else
        dsp::ZeroFramesInterleaved(GetData(), own.bits, own.isFloat, first, n, held, own.channels);
}
} // namespace media

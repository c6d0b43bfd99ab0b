/*
 * Takes PCM audio in, keeps it as interleaved floats in one ring, and hands it out again in the
 * layout the consumer asks for. The push paths go through CheckPush, which refuses, re-primes or
 * trims before anything is written; the pull paths go through PullLocked, which takes all the
 * frames asked for or none. An underflow empties the ring on the pull side, and the next push
 * finds it empty and primes it, so recovery spans both sides. The ring counts samples over all
 * channels while callers count frames, so crossing between them multiplies or divides by
 * m_channels.
 */
#include "stretch_buf/BypassStretchBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "buffers/AudioBuffer.h"
#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "formats/CodecType.h"
#include "metrics/CustomFamily.h"
#include "metrics/MetricDescriptors.h"
#include "metrics/Registry.h"
#include "metrics/ValueStat.h"

namespace media
{
namespace
{
// A negative delay stored in an unsigned field lands above 2147483647: -1 reads as 4294967295 and
// becomes 0 here, instead of asking for a gigantic ring.
std::uint32_t CheckedDelay(std::uint32_t ms)
{
    return ms > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ? 0 : ms;
}
} // namespace

BypassStretchBuffer::BypassStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels,
                                         const BypassStretchBufferParams& params)
    : m_log(GetProcessDebugLog()),
      m_prefix(params.name + L".Bypass"),
      m_logEnabled(params.logEnabled),
      m_frequency(params.frequency),
      m_channels(params.channels == 0 ? 1 : params.channels)
{
    const std::uint32_t sizeMs = CheckedDelay(params.bufferSizeMs);
    const std::uint32_t targetMs = std::min(CheckedDelay(params.targetDelayMs), sizeMs);
    // The cast widens the product to 64 bits before the division, so long delays at high rates do
    // not wrap. At 48000 Hz, 100 ms gives 4800 frames. A target of 200 ms with a size of 100 ms
    // has already been cut to 100 ms above.
    m_targetFrames = static_cast<std::uint64_t>(targetMs) * m_frequency / 1000;
    m_sizeFrames = static_cast<std::uint64_t>(sizeMs) * m_frequency / 1000;

    // A registry that refuses the family leaves the buffer without its
    // statistic; the audio path does not depend on it.
    try
    {
        auto& family =
            registry.Add<metrics::ValueStat<double>>("buffer_size", "Stretch buffer size statistics (ms)", labels);
        m_size = &family.Add({metrics::ParamBufferSize});
    }
    catch (const std::exception& e)
    {
        Log(m_prefix + L": no size statistic: " + Utf8ToWide(e.what()), 0);
    }
    if (m_logEnabled)
        Log(m_prefix + L": Creating BP stretch buffer ", 5);

    try
    {
        m_ring.Reserve(m_channels * m_sizeFrames);
    }
    catch (const std::exception&)
    {
        // Zero levels keep the Prime call below from writing into a ring that could not be
        // allocated.
        m_ring.Clear();
        m_targetFrames = 0;
        m_sizeFrames = 0;
    }
    Prime();
}

BypassStretchBuffer::~BypassStretchBuffer() = default;

void BypassStretchBuffer::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

// Tops the ring up to the target rather than adding a whole target, so a ring that already holds
// enough is left alone. Takes no lock: the constructor runs before the buffer is shared, and
// CheckPush is called with the mutex held.
void BypassStretchBuffer::Prime()
{
    const std::uint64_t want = m_channels * m_targetFrames;
    const std::uint64_t have = m_ring.GetCount();
    if (have < want)
        m_ring.WriteWith([](float* part, std::uint64_t length, std::uint64_t) { std::fill_n(part, length, 0.0f); },
                         want - have);
}

// The return value says whether the caller may write; `verdict` is what the caller then reports.
// They differ after an underflow or overflow: the new audio is still written, but the push gives
// false to signal the break.
bool BypassStretchBuffer::CheckPush(std::uint64_t frames, bool& verdict)
{
    verdict = true;
    const std::uint64_t capacityFrames = m_ring.GetCapacity() / m_channels;
    if (frames > capacityFrames)
    {
        // The counts are clamped because %d takes an int.
        Log(FormatWString(L"%ls: Trying to push %d samples with max capacity of %d samples.", m_prefix.c_str(),
                          static_cast<int>(std::min<std::uint64_t>(frames, std::numeric_limits<int>::max())),
                          static_cast<int>(std::min<std::uint64_t>(capacityFrames, std::numeric_limits<int>::max()))),
            0);
        verdict = false;
        return false;
    }
    // An empty ring means the consumer has run dry. The silence goes in ahead of the new audio, so
    // the delay is rebuilt before that audio is played.
    if (m_ring.GetCount() == 0)
    {
        Prime();
        verdict = false;
    }
    const std::uint64_t samples = frames * m_channels;
    if (m_ring.GetCapacity() - m_ring.GetCount() >= samples)
        return true;
    // The oldest audio is dropped, down to the target and not just enough to fit, so that the next
    // pushes do not overflow again at once. For stereo with a capacity of 9600 samples and a
    // target of 1920 frames, keep is 3840: with 9000 samples held, a push of 480 frames needs 960
    // but finds 600 free, so 5160 are dropped and the push ends at 4800.
    const std::uint64_t keep = m_channels * m_targetFrames;
    if (m_ring.GetCount() > keep)
        m_ring.DropFront(m_ring.GetCount() - keep);
    verdict = false;
    if (m_logEnabled)
        Log(m_prefix + L": Total overflow", 0);
    return true;
}

bool BypassStretchBuffer::Push(const AudioBuffer& buffer)
{
    if (!buffer.IsValid() || !buffer.IsPcm() || buffer.GetNumChans() != m_channels)
        return false;
    const std::uint64_t frames = buffer.GetNumSamples();
    std::lock_guard lock(m_mutex);
    bool verdict = true;
    if (!CheckPush(frames, verdict))
        return verdict;
    const CodecType type = buffer.GetCodecType();
    // Interleaved float is the ring's own layout, and with a single channel planar float is
    // identical to it, so both are copied without conversion.
    if (type == CodecType::PCM32Float || (type == CodecType::PCM32FloatP && m_channels == 1))
    {
        m_ring.Write(reinterpret_cast<const float*>(buffer.GetData()), frames * m_channels);
        return verdict;
    }
    m_pushWork.resize(frames * m_channels);
    // CheckPush has already run, so a conversion that fails here leaves any priming or trimming in
    // place.
    if (buffer.ReadToFloat(m_pushWork.data(), m_channels, false).Get() != static_cast<std::int64_t>(frames))
        return false;
    m_ring.Write(m_pushWork.data(), frames * m_channels);
    return verdict;
}

// The writer fills the ring's storage directly, which saves a copy. It must not call back into
// this buffer: the mutex is held and is not recursive.
bool BypassStretchBuffer::PushWith(const StretchBufferWriter& writer, std::size_t* count)
{
    if (count == nullptr || !writer)
        return false;
    std::lock_guard lock(m_mutex);
    bool verdict = true;
    if (!CheckPush(*count, verdict))
        return verdict;
    const std::uint32_t channels = m_channels;
    m_ring.WriteWith(
        [&writer, channels](float* part, std::uint64_t length, std::uint64_t offset) {
            // The ring speaks in samples and the writer in frames, hence the divisions.
            writer(part, SampleCounter(static_cast<std::int64_t>(length / channels)),
                   SampleCounter(static_cast<std::int64_t>(offset / channels)), AudioChannelPlacement::Interleaved,
                   std::nullopt);
        },
        *count * m_channels);
    return verdict;
}

bool BypassStretchBuffer::PushSamples(const float* planar, std::size_t* count)
{
    if (count == nullptr || (planar == nullptr && *count != 0))
        return false;
    const std::size_t frames = *count;
    std::lock_guard lock(m_mutex);
    bool verdict = true;
    if (!CheckPush(frames, verdict))
        return verdict;
    m_pushWork.resize(frames * m_channels);
    // Interleaves the planes: with 2 channels and 3 frames, frame 2 of channel 1 moves from
    // planar[5], which is 1 * 3 + 2, to m_pushWork[5], and frame 1 of channel 0 from planar[1] to
    // m_pushWork[2].
    for (std::size_t c = 0; c < m_channels; ++c)
        for (std::size_t i = 0; i < frames; ++i)
            m_pushWork[i * m_channels + c] = planar[c * frames + i];
    m_ring.Write(m_pushWork.data(), frames * m_channels);
    return verdict;
}

// On false `dst` has not been written, so the callers supply the silence themselves. A request
// beyond the capacity leaves the buffered audio in place, unlike an underflow.
bool BypassStretchBuffer::PullLocked(float* dst, std::uint64_t frames)
{
    const std::uint64_t n = frames * m_channels;
    if (n > m_ring.GetCapacity())
    {
        Log(FormatWString(L"%ls: Trying to pull %d samples with max capacity of %d samples.", m_prefix.c_str(),
                          static_cast<int>(std::min<std::uint64_t>(frames, std::numeric_limits<int>::max())),
                          static_cast<int>(std::min<std::uint64_t>(m_ring.GetCapacity() / m_channels,
                                                                   std::numeric_limits<int>::max()))),
            0);
        return false;
    }
    if (m_ring.GetCount() < n)
    {
        // The remainder is thrown away so that the next push sees an empty ring and primes it.
        // Were 300 of 480 wanted frames kept, that push would skip the priming and the buffer
        // would go on running near empty.
        m_ring.DropFront(m_ring.GetCount());
        return false;
    }
    m_ring.Take(dst, n);
    AddStatistic(frames);
    return true;
}

void BypassStretchBuffer::AddStatistic(std::uint64_t frames)
{
    // In ms of audio without an integer division by frequency / 1000, which
    // is 0 below 1 kHz.
    if (m_frequency != 0)
        m_elapsedMs += static_cast<double>(frames) * 1000.0 / m_frequency;
    // The reset comes before the Add below, so the current level opens the new period. With pulls
    // of 480 frames at 48000 Hz each adds 10 ms: the 100th reaches exactly 1000 and does not
    // reset, the 101st does.
    if (m_elapsedMs > 1000.0)
    {
        m_elapsedMs = 0.0;
        if (m_size)
            m_size->Reset();
    }
    // The level is the one left after the pull, in frames.
    if (m_size)
        m_size->Add(static_cast<double>(m_ring.GetCount() / m_channels));
}

bool BypassStretchBuffer::Pull(AudioBuffer& buffer)
{
    if (!buffer.IsValid() || !buffer.IsPcm() || buffer.GetNumChans() != m_channels)
        return false;
    const std::uint64_t frames = buffer.GetNumSamples();
    const CodecType type = buffer.GetCodecType();
    const bool direct = type == CodecType::PCM32Float || (type == CodecType::PCM32FloatP && m_channels == 1);
    std::lock_guard lock(m_mutex);
    float* target = reinterpret_cast<float*>(buffer.GetData());
    // Other sample types are pulled into scratch memory first and converted afterwards; the
    // scratch is shared, so it is touched only under the mutex.
    if (!direct)
    {
        m_pullWork.resize(frames * m_channels);
        target = m_pullWork.data();
    }
    if (!PullLocked(target, frames))
    {
        // The caller plays the buffer whatever the result, so a failed pull must not leave old
        // samples in it.
        buffer.ZeroRange(0, static_cast<std::int64_t>(frames));
        return false;
    }
    // The frames have already left the ring, so a failed conversion loses them.
    if (!direct && frames != 0 &&
        buffer.AssignFromFloat(m_pullWork.data(), static_cast<std::int64_t>(frames), m_channels, false).Get() !=
            static_cast<std::int64_t>(frames))
        return false;
    return true;
}

bool BypassStretchBuffer::PullSamples(float* planar, std::size_t* count)
{
    if (count == nullptr || (planar == nullptr && *count != 0))
        return false;
    const std::size_t frames = *count;
    std::lock_guard lock(m_mutex);
    m_pullWork.assign(frames * m_channels, 0.0f);
    const bool ok = PullLocked(m_pullWork.data(), frames);
    // The planes below are written on failure too, so the caller gets silence.
    if (!ok)
        std::fill(m_pullWork.begin(), m_pullWork.end(), 0.0f);
    for (std::size_t c = 0; c < m_channels; ++c)
        for (std::size_t i = 0; i < frames; ++i)
            planar[c * frames + i] = m_pullWork[i * m_channels + c];
    if (!ok && m_logEnabled)
        Log(m_prefix + L": Total underflow", 0);
    return ok;
}

std::size_t* BypassStretchBuffer::GetSize(std::size_t* out)
{
    std::lock_guard lock(m_mutex);
    if (out != nullptr)
        *out = static_cast<std::size_t>(m_ring.GetCount() / m_channels);
    return out;
}

void BypassStretchBuffer::SetCallback(std::function<void()> callback)
{
    std::lock_guard lock(m_mutex);
    m_callback = std::move(callback);
}

void BypassStretchBuffer::SetMessageCallback(std::function<void(const std::wstring&)> callback)
{
    std::lock_guard lock(m_mutex);
    m_messageCallback = std::move(callback);
}
} // namespace media

/*
 * Resamples each push on the producer's thread and stores the result in the ring; a pull only
 * copies from it. DoPushWith lets the writer fill m_scratch and then goes through DoPush. The
 * resampler runs with the mutex released, and m_output and m_scratch are used by the producer
 * alone. A pull that finds too little sets the error state and leaves Reinit to the next push,
 * because Reinit changes the ratio of a resampler that may be running just then.
 */
#include "stretch_buf/SoxrStretchBufferOnPush.h"

#include <algorithm>

#include "rtp/RtpPerfTime.h"
#include "stretch_buf/RtpSoxrStretchBufferMetrics.h"

namespace media
{
SoxrStretchBufferOnPush::SoxrStretchBufferOnPush(metrics::Registry& registry, metrics::Labels labels,
                                                 std::wstring name)
    : SoxrStretchBuffer(registry, std::move(labels), std::move(name))
{
}

SoxrStretchBufferOnPush::~SoxrStretchBufferOnPush() = default;

bool SoxrStretchBufferOnPush::DoPush(const float* data, std::size_t* count)
{
    const std::size_t frames = *count;
    std::unique_lock lock(m_mutex);
    if (!CountersRunning())
        return true; // start-up: dropped
    if (MeterRunning())
        m_meter->AddNumerator(static_cast<std::uint32_t>(frames));
    lock.unlock();

    // Room for twice the input: the ratio stays within a few percent of 1.
    if (m_output.size() < 2 * m_channels * frames)
        m_output.resize(2 * m_channels * frames);
    // Without a resampler the input goes into the ring as it is, hence these starting values.
    std::uint64_t produced = frames;
    const float* out = data;
    if (m_resampler)
    {
        const long long start = static_cast<long long>(Network::GetPerfTimeUs());
        std::uint64_t consumed = 0;
        if (!m_resampler->Process(data, frames, consumed, m_output.data(), m_output.size() / m_channels, produced))
            produced = 0;
        if (m_metrics)
            m_metrics->AddResamplingTime(start);
        out = m_output.data();
    }

    lock.lock();
    // With nothing to store while running, the ring, state and ratio stay as they are and the push
    // counts as done.
    if (produced == 0 && m_state == kRunning)
    {
        LogIf(m_prefix + L": Zero output done. Probably this should never happen", 0);
        return true;
    }
    // Picks up an error set by DoPull or OnSyncError, perhaps while the mutex was released.
    UpdateState();
    bool ok = true;
    if (RingFreeSamples() < m_channels * frames)
    {
        const int before = m_state;
        m_state = kFilling;
        (void)Reinit();
        if (before != kFilling)
            LogIf(m_prefix + L": Total overflow", 0);
        ok = false;
    }
    HandleRatio(produced);
    m_ring.Write(out, produced * m_channels);
    return ok;
}

bool SoxrStretchBufferOnPush::DoPushWith(const StretchBufferWriter& writer, std::size_t* count)
{
    const std::size_t frames = *count;
    if (m_scratch.size() < m_channels * frames)
        m_scratch.resize(m_channels * frames);
    // Runs ahead of the start-up test in DoPush, so the writer is called even for a block that is
    // then dropped.
    writer(m_scratch.data(), SampleCounter(static_cast<std::int64_t>(frames)), SampleCounter(0),
           AudioChannelPlacement::Interleaved, std::nullopt);
    return DoPush(m_scratch.data(), count);
}

bool SoxrStretchBufferOnPush::DoPull(float* dst, std::size_t* count)
{
    const std::size_t n = *count * m_channels;
    std::lock_guard lock(m_mutex);
    if (!CountersRunning())
    {
        std::fill_n(dst, n, 0.0f);
        return true;
    }
    if (MeterRunning() && m_meter->AddDenominator(static_cast<std::uint32_t>(*count)))
        m_meterFilter.Push(m_meter->Ratio());
    if (m_state == kRunning)
    {
        // All or nothing: a ring with 700 samples is left untouched by a request for 960, and the
        // pull gets silence.
        if (m_ring.GetCount() >= n)
        {
            m_ring.Take(dst, n);
            return true;
        }
        m_state = kError;
        LogIf(m_prefix + L": Total underflow", 0);
        std::fill_n(dst, n, 0.0f);
        return false;
    }
    std::fill_n(dst, n, 0.0f);
    return m_state == kError;
}
} // namespace media

/*
 * Collects pushed samples in m_swap and resamples them during the next pull, on the consumer's
 * thread. DoPull has three steps: under the mutex it takes the collected half, with the mutex
 * released it resamples into m_output, and under the mutex again it writes the ring and serves the
 * request. A push therefore does not wait for Process. An overflow on the push side only sets the
 * error state and leaves Reinit to the pull side, since Reinit also touches the resampler.
 */
#include "stretch_buf/SoxrStretchBufferOnPull.h"

#include <algorithm>
#include <cstring>

#include "stretch_buf/RtpSoxrStretchBufferMetrics.h"
#include "rtp/RtpPerfTime.h"

namespace media
{
SoxrStretchBufferOnPull::SoxrStretchBufferOnPull(metrics::Registry& registry, metrics::Labels labels,
                                                 std::wstring name)
    : SoxrStretchBuffer(registry, std::move(labels), std::move(name))
{
}

SoxrStretchBufferOnPull::~SoxrStretchBufferOnPull() = default;

// On false, result is what the push returns: true at start-up, where the drop is not an error, and
// false in the error state, which lasts until a pull reinitialises.
bool SoxrStretchBufferOnPull::PreparePush(std::size_t frames, bool& result)
{
    result = true;
    // Start-up: input before the consumer's first pull is dropped.
    if (!CountersRunning())
        return false;
    if (MeterRunning())
        m_meter->AddNumerator(static_cast<std::uint32_t>(frames));
    if (m_state == kError)
    {
        result = false;
        return false;
    }
    if (m_swap.GetCapacity() < m_ringCapacity)
        m_swap.Configure(m_channels, m_ringCapacity / m_channels);
    return true;
}

bool SoxrStretchBufferOnPull::PushOverflow()
{
    m_swap.Reset();
    const bool wasError = m_state == kError;
    m_state = kError;
    if (!wasError)
        LogIf(m_prefix + L": Total overflow (push)", 0);
    return false;
}

bool SoxrStretchBufferOnPull::DoPush(const float* interleaved, std::size_t* count)
{
    std::lock_guard lock(m_mutex);
    bool result = true;
    if (!PreparePush(*count, result))
        return result;
    if (!m_swap.Write(interleaved, *count))
        return PushOverflow();
    return true;
}

bool SoxrStretchBufferOnPull::DoPushWith(const StretchBufferWriter& writer, std::size_t* count)
{
    std::lock_guard lock(m_mutex);
    bool result = true;
    if (!PreparePush(*count, result))
        return result;
    // The writer is handed over with the mutex held, so it must not call methods of this buffer
    // that lock it.
    if (!m_swap.WriteWith(writer, *count))
        return PushOverflow();
    return true;
}

bool SoxrStretchBufferOnPull::DoPull(float* dst, std::size_t* count)
{
    const std::size_t n = *count * m_channels;
    std::unique_lock lock(m_mutex);
    if (!CountersRunning())
    {
        std::fill_n(dst, n, 0.0f);
        return true;
    }
    if (MeterRunning() && m_meter->AddDenominator(static_cast<std::uint32_t>(*count)))
        m_meterFilter.Push(m_meter->Ratio());
    bool ok = true;
    if (m_state == kError)
    {
        m_swap.Reset();
        ok = false;
    }
    UpdateState();
    const auto [data, frames] = m_swap.TakeFilled();
    // The output area belongs to this side; room for twice what the
    // collected input could hold.
    if (m_output.size() < 2 * m_ringCapacity)
        m_output.resize(2 * m_ringCapacity);
    lock.unlock();

    // The collected half belongs to this side until the next TakeFilled;
    // the producer writes into the other half meanwhile.
    std::uint64_t produced = 0;
    if (m_resampler && frames > 0)
    {
        const long long start = static_cast<long long>(Network::GetPerfTimeUs());
        // At most twice the input plus 256 frames: 480 frames in allow 1216 out. A result of
        // exactly this size is logged below, as more output may have been waiting.
        const std::uint64_t outFrames = std::min<std::uint64_t>(m_output.size() / m_channels, 2 * frames + 256);
        std::uint64_t consumed = 0;
        if (!m_resampler->Process(data, frames, consumed, m_output.data(), outFrames, produced))
            produced = 0;
        if (m_metrics)
            m_metrics->AddResamplingTime(start);
        if (consumed != frames)
            Log(m_prefix + L": Resampler processed not the whole given buffer. This should never happen.", 0);
        if (produced == outFrames)
            Log(m_prefix + L": Resampler filled the whole given buffer. This should never happen.", 0);
    }

    lock.lock();
    // The state is read again because a push overflow or OnSyncError can set the error while the
    // mutex is released. The output just made is then dropped with the collected input.
    if (m_state == kError)
    {
        m_swap.Reset();
        produced = 0;
        ok = false;
    }
    UpdateState();
    if (produced > 0)
    {
        if (RingFreeSamples() < produced * m_channels)
        {
            m_swap.Reset();
            const int before = m_state;
            m_state = kFilling;
            (void)Reinit();
            if (before != kFilling)
                LogIf(m_prefix + L": Total overflow (pull)", 0);
            ok = false;
        }
        m_ring.Write(m_output.data(), produced * m_channels);
    }
    if (m_state == kFilling)
    {
        std::fill_n(dst, n, 0.0f);
        return ok;
    }
    if (m_ring.GetCount() >= n)
    {
        m_ring.Take(dst, n);
        HandleRatio(*count);
        return ok;
    }
    // A request is not served in part: all of it becomes silence, and what the ring holds, up to
    // the target, stays for the next filling.
    m_state = kFilling;
    (void)Reinit();
    LogIf(m_prefix + L": Total underflow", 0);
    std::fill_n(dst, n, 0.0f);
    return false;
}
} // namespace media

/*
 * Collects interleaved samples in one of two vectors and hands that vector out whole. Both write
 * paths reserve room through Acquire, which moves the fill forward before any sample is stored,
 * and TakeFilled then switches the halves. A pointer from TakeFilled stays good until its half is
 * active again and written to, or until Configure.
 */
#include "stretch_buf/SwapAudioBuffer.h"

#include <algorithm>
#include <cstring>

namespace media
{
void SwapAudioBuffer::Configure(std::uint32_t channels, std::uint64_t frames)
{
    m_channels = channels;
    m_capacity = static_cast<std::uint64_t>(channels) * frames;
    m_halves[0].clear();
    m_halves[1].clear();
    Reset();
}

void SwapAudioBuffer::Reset()
{
    m_fill[0] = 0;
    m_fill[1] = 0;
}

SwapAudioBuffer::Grant SwapAudioBuffer::Acquire(std::uint64_t frames)
{
    Grant grant;
    if (m_channels == 0)
    {
        grant.truncated = true;
        return grant;
    }
    // With 2 channels, a capacity of 960 and a fill of 900, a request for 50 frames wants 1000, is
    // cut to 960 and gets 30 frames with truncated set.
    std::vector<float>& half = m_halves[m_active];
    std::uint64_t& fill = m_fill[m_active];
    std::uint64_t want = fill + frames * m_channels;
    if (m_capacity != 0 && want > m_capacity)
    {
        want = m_capacity;
        grant.truncated = true;
    }
    if (want <= fill)
        return grant;
    if (half.size() < want)
        half.resize(want, 0.0f);
    grant.frames = (want - fill) / m_channels;
    // Taken after the resize, which may move the storage.
    grant.data = half.data() + fill;
    fill += grant.frames * m_channels;
    return grant;
}

bool SwapAudioBuffer::Write(const float* samples, std::uint64_t frames)
{
    const Grant grant = Acquire(frames);
    if (grant.frames != 0 && samples != nullptr)
        std::memcpy(grant.data, samples, grant.frames * m_channels * sizeof(float));
    return !grant.truncated;
}

bool SwapAudioBuffer::WriteWith(const StretchBufferWriter& writer, std::uint64_t frames)
{
    const Grant grant = Acquire(frames);
    if (grant.frames != 0 && writer)
        writer(grant.data, SampleCounter(static_cast<std::int64_t>(grant.frames)), SampleCounter(0),
               AudioChannelPlacement::Interleaved, std::nullopt);
    return !grant.truncated;
}

std::pair<const float*, std::uint64_t> SwapAudioBuffer::TakeFilled()
{
    if (m_channels == 0)
        return {nullptr, 0};
    const int taken = m_active;
    const std::pair<const float*, std::uint64_t> result{m_halves[taken].data(), m_fill[taken] / m_channels};
    m_active = 1 - m_active;
    // Clears the fills, so the result must be computed before it.
    Reset();
    return result;
}
} // namespace media

/*
 * Keeps the pending bytes at the front of one vector and counts them with m_used; Deliver resets
 * only the count, so later Reserve calls reuse the storage.
 */
#include "codecs/Mpeg1EncoderOutput.h"

#include <cstring>

#include "codecs/Mpeg1Encoder.h"

namespace MPEG::impl
{
std::uint8_t* EncoderOutput::Reserve(std::size_t n)
{
    if (m_bytes.size() < m_used + n)
        m_bytes.resize(m_used + n);
    return m_bytes.data() + m_used;
}

std::uint32_t EncoderOutput::Deliver(std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    written = 0;
    // Nothing pending counts as success, even with a null output.
    if (m_used == 0)
        return kEncOk;
    if (output == nullptr || m_used > capacity)
        return kEncOutputTooSmall;
    std::memcpy(output, m_bytes.data(), m_used);
    written = static_cast<std::uint32_t>(m_used);
    m_used = 0;
    return kEncOk;
}
} // namespace MPEG::impl

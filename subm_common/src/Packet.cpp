#include "Packet.h"

namespace Network
{
Packet::Packet(size_t reserve)
{
    m_bytes.reserve(reserve);
}

std::unique_ptr<Packet> Packet::Create(size_t reserve)
{
    return std::make_unique<Packet>(reserve);
}

void Packet::Reserve(size_t n)
{
    m_bytes.reserve(n);
}

void Packet::Resize(size_t n)
{
    m_bytes.resize(n, 0);
}

void Packet::Append(const void* data, size_t length)
{
    if (!data || length == 0)
        return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint8_t* begin = m_bytes.data();
    if (begin && bytes >= begin && bytes < begin + m_bytes.size())
    {
        // Appending a part of the packet to itself: growing may move the
        // bytes being read, so take a copy first.
        const std::vector<uint8_t> copy(bytes, bytes + length);
        m_bytes.insert(m_bytes.end(), copy.begin(), copy.end());
        return;
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

void Packet::RemoveFront(size_t n)
{
    // Compared in full width: a count beyond the size empties the packet
    // rather than being taken as a negative number.
    if (n >= m_bytes.size())
    {
        m_bytes.clear();
        return;
    }
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(n));
}
} // namespace Network

#include "net/Packet.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace Network
{
namespace
{
// The largest buffer a packet may hold (what std::vector<uint8_t> allowed).
constexpr size_t kMaxBytes = static_cast<size_t>(std::numeric_limits<std::ptrdiff_t>::max());
} // namespace

Packet::Packet(size_t reserve)
{
    Reserve(reserve);
}

Packet::Packet(const Packet& other)
{
    Reserve(other.m_size);
    if (other.m_size != 0)
        std::memcpy(m_data.get(), other.m_data.get(), other.m_size);
    m_size = other.m_size;
}

Packet& Packet::operator=(const Packet& other)
{
    if (this != &other)
    {
        m_size = 0;
        Reserve(other.m_size);
        if (other.m_size != 0)
            std::memcpy(m_data.get(), other.m_data.get(), other.m_size);
        m_size = other.m_size;
    }
    return *this;
}

Packet::Packet(Packet&& other) noexcept
    : m_data(std::move(other.m_data)), m_size(other.m_size), m_capacity(other.m_capacity)
{
    other.m_size = 0;
    other.m_capacity = 0;
}

Packet& Packet::operator=(Packet&& other) noexcept
{
    if (this != &other)
    {
        m_data = std::move(other.m_data);
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_size = 0;
        other.m_capacity = 0;
    }
    return *this;
}

std::unique_ptr<Packet> Packet::Create(size_t reserve)
{
    return std::make_unique<Packet>(reserve);
}

void Packet::Grow(size_t n, bool exact)
{
    if (n <= m_capacity)
        return;
    if (n > kMaxBytes)
        throw std::length_error("Network::Packet: size beyond the addressable range");
    size_t capacity = n;
    if (!exact && m_capacity > n / 2)
        capacity = m_capacity <= kMaxBytes / 2 ? m_capacity * 2 : kMaxBytes;
    std::unique_ptr<uint8_t[]> data(new uint8_t[capacity]);
    if (m_size != 0)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

void Packet::Reserve(size_t n)
{
    Grow(n, true);
}

void Packet::Resize(size_t n)
{
    if (n > m_size)
    {
        Grow(n, false);
        std::memset(m_data.get() + m_size, 0, n - m_size);
    }
    m_size = n;
}

void Packet::ResizeForOverwrite(size_t n)
{
    if (n > m_size)
        Grow(n, false);
    m_size = n;
}

void Packet::Append(const void* data, size_t length)
{
    if (!data || length == 0)
        return;
    if (length > kMaxBytes - m_size)
        throw std::length_error("Network::Packet: size beyond the addressable range");
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint8_t* begin = m_data.get();
    if (begin && bytes >= begin && bytes < begin + m_size && m_size + length > m_capacity)
    {
        // Appending a part of the packet to itself: growing moves the bytes
        // being read, so read them from where they land.
        const size_t offset = static_cast<size_t>(bytes - begin);
        Grow(m_size + length, false);
        bytes = m_data.get() + offset;
    }
    else
    {
        Grow(m_size + length, false);
    }
    // memmove: a self-append may overlap the bytes it appends after.
    std::memmove(m_data.get() + m_size, bytes, length);
    m_size += length;
}

void Packet::RemoveFront(size_t n)
{
    // Compared in full width: a count beyond the size empties the packet
    // rather than being taken as a negative number.
    if (n >= m_size)
    {
        m_size = 0;
        return;
    }
    std::memmove(m_data.get(), m_data.get() + n, m_size - n);
    m_size -= n;
}
} // namespace Network

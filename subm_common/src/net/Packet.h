#pragma once
// An owned, growable byte buffer: what sockets receive into, hand to their
// owners and queue for sending, and what packet pipes pass along. It carries
// no addresses; the socket layers keep those beside it.
//
// Packets live on the heap and travel as an owning pointer
// (std::unique_ptr<Packet>), or as a shared pointer where several parties
// hold one. No lock: one thread uses a packet at a time.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Network
{
class Packet
{
public:
    // An empty packet with at least `reserve` bytes of capacity. A request
    // beyond the addressable size throws std::length_error.
    explicit Packet(size_t reserve = 0);
    virtual ~Packet() = default;

    Packet(const Packet& other);
    Packet& operator=(const Packet& other);
    Packet(Packet&& other) noexcept;
    Packet& operator=(Packet&& other) noexcept;

    static std::unique_ptr<Packet> Create(size_t reserve);

    size_t GetSize() const { return m_size; }
    size_t GetCapacity() const { return m_capacity; }
    // Start of the bytes; null while nothing was ever reserved.
    uint8_t* GetData() { return m_data.get(); }
    const uint8_t* GetData() const { return m_data.get(); }

    // Grows the capacity to at least `n`; never shrinks.
    void Reserve(size_t n);
    // Sets the size; new bytes are zero; shrinking keeps the capacity.
    void Resize(size_t n);
    // Sets the size for a caller that writes every new byte itself (a
    // receive into the packet): new bytes are left as they are, not zeroed.
    void ResizeForOverwrite(size_t n);
    // Appends `length` bytes; nothing when `data` is null or `length` is 0.
    void Append(const void* data, size_t length);
    // Removes the first `n` bytes, keeping the rest in order; `n` at or above
    // the size empties the packet.
    void RemoveFront(size_t n);

private:
    // Makes room for `n` bytes: exactly `n` when asked for (Reserve),
    // else at least twice the current capacity, so that appending piece by
    // piece stays linear.
    void Grow(size_t n, bool exact);

    // A plain buffer rather than a vector: a receive fills the packet right
    // after sizing it, and zero-filling it first would cost a pass over
    // every received byte.
    std::unique_ptr<uint8_t[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
} // namespace Network

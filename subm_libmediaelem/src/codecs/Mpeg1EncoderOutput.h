#pragma once
// The encoded bytes an MPEG encoder has produced but not yet handed out.
// The libraries write into room reserved here, sized so that they never run
// short (a short buffer makes TwoLAME truncate the frame and LAME leave its
// state inconsistent); the bytes then go to the caller when they fit as a
// whole, or wait for the next call.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MPEG::impl
{
class EncoderOutput
{
public:
    // Room for n more bytes after the kept ones; valid until the next call.
    std::uint8_t* Reserve(std::size_t n);
    // Keeps n of the reserved bytes.
    void Commit(std::size_t n) { m_used += n; }
    // All kept bytes into output when they fit (kEncOk, written = their
    // count); otherwise kEncOutputTooSmall, nothing written, bytes kept.
    std::uint32_t Deliver(std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written);
    std::size_t Size() const { return m_used; }
    void Clear() { m_used = 0; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_used = 0;
};
} // namespace MPEG::impl

/*
 * Feeds PCM through a library object and hands the encoded bytes to the caller by way of the
 * buffer m_out. Init opens the library and must succeed before anything can be encoded or flushed.
 * The typed entry points wrap their pointers and meet in Run, which lets the library write into
 * m_out and then delivers from there. Because library output goes to m_out first, a caller's short
 * buffer does not limit what the library may write.
 */
#include "codecs/Mpeg1EncoderLayer.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace MPEG::impl
{
namespace
{
// Counts beyond this would not fit the library's int arguments (interleaved
// stereo passes twice as many values).
constexpr std::uint32_t kMaxCount = INT_MAX / 2;
} // namespace

// Opens nothing; encode calls fail until Init succeeds. The library must not be null, since even
// the destructor calls through it.
EncoderLayer::EncoderLayer(const EncoderSettings& settings, std::shared_ptr<IMpeg1EncoderLibrary> library)
    : m_settings(settings), m_library(std::move(library))
{
}

// Inside a destructor the call resolves to this class's own Close, not to an override in a derived
// class.
EncoderLayer::~EncoderLayer() { Close(); }

// Encoded bytes not yet delivered are discarded here, so collect them before closing or calling
// Init again.
void EncoderLayer::Close()
{
    m_library->Close();
    m_opened = false;
    m_channels = 0;
    m_out.Clear();
}

std::uint32_t EncoderLayer::Init()
{
    // Starting from the closed state keeps bytes of an earlier stream out of the new one and
    // leaves m_channels at 0 for Open.
    Close();
    const std::uint32_t result = m_library->Open(m_settings, m_channels);
    // After a failed Open the encoder stays unusable, but Init may be tried again.
    m_opened = result == kEncOk;
    return result;
}

// Bytes still waiting in m_out count too, because the next call delivers them first. A total above
// 32 bits is capped: 4,294,967,300 gives 4,294,967,295, where a plain cast would give 4.
std::uint32_t EncoderLayer::GetMaxOutputBytes(std::uint32_t samplesPerChannel) const
{
    const std::uint64_t total = m_library->MaxOutputBytes(m_settings, samplesPerChannel) + m_out.Size();
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
}

std::uint32_t EncoderLayer::Run(std::uint32_t count, bool inputOk, const CallSamples& samples, std::uint8_t* output,
                                std::uint32_t capacity, std::uint32_t& written)
{
    written = 0;
    // A null input is accepted when count is 0. The limit of 1,073,741,823 keeps a doubled count
    // at 2,147,483,646, which still fits an int.
    if (!m_opened || count > kMaxCount || (count != 0 && !inputOk))
        return kEncFailed;
    // With a count of 0 the library is not called, and the call only hands out bytes kept from
    // before.
    if (count != 0)
    {
        const std::uint64_t room = m_library->CallRoom(m_settings, count);
        // The room is passed on as an int, so a larger value is refused before any input is
        // consumed.
        if (room > INT_MAX)
            return kEncFailed;
        const int r = m_library->Encode(samples, count, m_channels, static_cast<int>(count), m_out.Reserve(room),
                                        static_cast<int>(room));
        // A negative result is an error code, not a size. Returning before Commit adds nothing to
        // m_out, and bytes kept earlier are not delivered by this call.
        if (r < 0)
            return m_library->Failure(r);
        m_out.Commit(static_cast<std::size_t>(r));
    }
    return m_out.Deliver(output, capacity, written);
}

template <class T>
std::uint32_t EncoderLayer::RunInterleaved(const T* samples, std::uint32_t count, std::uint8_t* output,
                                           std::uint32_t capacity, std::uint32_t& written)
{
    return Run(count, samples != nullptr, InterleavedSamples<T>{samples}, output, capacity, written);
}

// The right pointer is forwarded unchanged, so for a single channel it may still be null when it
// reaches the library object.
template <class T>
std::uint32_t EncoderLayer::RunBlocks(const T* left, const T* right, std::uint32_t count, std::uint8_t* output,
                                      std::uint32_t capacity, std::uint32_t& written)
{
    return Run(count, HasChannelBlocks(left, right, m_channels), ChannelBlocks<T>{left, right}, output, capacity,
               written);
}

// This and the seven entry points after it differ only in sample type and layout; checks and error
// handling belong in Run.
std::uint32_t EncoderLayer::EncodeInterleavedDouble(const double* samples, std::uint32_t count, std::uint8_t* output,
                                                    std::uint32_t capacity, std::uint32_t& written)
{
    return RunInterleaved(samples, count, output, capacity, written);
}

std::uint32_t EncoderLayer::EncodeInterleavedFloat(const float* samples, std::uint32_t count, std::uint8_t* output,
                                                   std::uint32_t capacity, std::uint32_t& written)
{
    return RunInterleaved(samples, count, output, capacity, written);
}

std::uint32_t EncoderLayer::EncodeInterleavedInt32(const std::int32_t* samples, std::uint32_t count,
                                                   std::uint8_t* output, std::uint32_t capacity,
                                                   std::uint32_t& written)
{
    return RunInterleaved(samples, count, output, capacity, written);
}

std::uint32_t EncoderLayer::EncodeInterleavedInt16(const std::int16_t* samples, std::uint32_t count,
                                                   std::uint8_t* output, std::uint32_t capacity,
                                                   std::uint32_t& written)
{
    return RunInterleaved(samples, count, output, capacity, written);
}

std::uint32_t EncoderLayer::EncodeDouble(const double* left, const double* right, std::uint32_t count,
                                         std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return RunBlocks(left, right, count, output, capacity, written);
}

std::uint32_t EncoderLayer::EncodeFloat(const float* left, const float* right, std::uint32_t count,
                                        std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return RunBlocks(left, right, count, output, capacity, written);
}

std::uint32_t EncoderLayer::EncodeInt32(const std::int32_t* left, const std::int32_t* right, std::uint32_t count,
                                        std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return RunBlocks(left, right, count, output, capacity, written);
}

std::uint32_t EncoderLayer::EncodeInt16(const std::int16_t* left, const std::int16_t* right, std::uint32_t count,
                                        std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return RunBlocks(left, right, count, output, capacity, written);
}

// If the result is kEncOutputTooSmall, fetch the bytes with an encode call of count 0, which does
// not flush the library a second time. The encoder stays open afterwards.
std::uint32_t EncoderLayer::Flush(std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    written = 0;
    if (!m_opened)
        return kEncFailed;
    const std::size_t room = m_library->FlushRoom(m_settings);
    const int r = m_library->Flush(m_out.Reserve(room), static_cast<int>(room));
    if (r < 0)
        return m_library->Failure(r);
    m_out.Commit(static_cast<std::size_t>(r));
    return m_out.Deliver(output, capacity, written);
}
} // namespace MPEG::impl

#pragma once
// libsoxr driven directly, as the reference that the wrappers must match:
// the same creation settings and the same input calls, with ample output
// room, so every frame libsoxr can give for a call is taken at once.

#include <soxr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace soxrtest
{
class DirectSoxr
{
public:
    DirectSoxr(double inRate, double outRate, unsigned channels, soxr_datatype_t inType, soxr_datatype_t outType,
               unsigned long recipe, unsigned long flags, std::size_t inBytes, std::size_t outBytes)
        : m_channels(channels), m_inBytes(inBytes), m_outFrameBytes(outBytes * channels),
          m_inPlanar((inType & SOXR_SPLIT) != 0), m_outPlanar((outType & SOXR_SPLIT) != 0)
    {
        const soxr_io_spec_t io = soxr_io_spec(inType, outType);
        const soxr_quality_spec_t quality = soxr_quality_spec(recipe, flags);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        m_handle = soxr_create(inRate, outRate, channels, &error, &io, &quality, &runtime);
    }
    ~DirectSoxr()
    {
        if (m_handle != nullptr)
            soxr_delete(m_handle);
    }
    DirectSoxr(const DirectSoxr&) = delete;
    DirectSoxr& operator=(const DirectSoxr&) = delete;

    soxr_t Handle() const { return m_handle; }

    // Feeds one block (a planar one holds its planes one after another) and
    // returns the frames produced for it; the output is appended to
    // Output(). `room(n)` is the output room offered for n input frames
    // still to come: at first for the whole block, and again whenever the
    // room is used up before libsoxr has taken all input. Without it the
    // room is ample.
    std::size_t Feed(const void* data, std::size_t frames, const std::function<std::size_t(std::size_t)>& room = {})
    {
        const auto* in = static_cast<const std::uint8_t*>(data);
        std::size_t consumed = 0;
        std::size_t produced = 0;
        std::size_t roomLeft = 0;
        std::vector<const void*> planes(m_channels);
        while (consumed < frames)
        {
            if (roomLeft == 0)
                roomLeft = room ? room(frames - consumed) : (frames - consumed) * 16 + 4096;
            const std::size_t held = m_output.size();
            m_output.resize(held + roomLeft * m_outFrameBytes);
            const void* source = in + consumed * m_inBytes * m_channels;
            if (m_inPlanar)
            {
                for (unsigned c = 0; c < m_channels; ++c)
                    planes[c] = in + (c * frames + consumed) * m_inBytes;
                source = planes.data();
            }
            void* target = m_output.data() + held;
            void* outPlanes[1] = {target};
            std::size_t inDone = 0;
            std::size_t outDone = 0;
            m_error = soxr_process(m_handle, source, frames - consumed, &inDone, m_outPlanar ? outPlanes : target,
                                   roomLeft, &outDone);
            m_output.resize(held + outDone * m_outFrameBytes);
            if (m_error != nullptr || (inDone == 0 && outDone == 0))
                break;
            consumed += inDone;
            produced += outDone;
            roomLeft -= outDone;
        }
        return produced;
    }

    // Drains up to `frames` frames after the end of the input.
    std::size_t Flush(std::size_t frames)
    {
        const std::size_t held = m_output.size();
        m_output.resize(held + frames * m_outFrameBytes);
        std::size_t outDone = 0;
        m_error = soxr_process(m_handle, nullptr, 0, nullptr, m_output.data() + held, frames, &outDone);
        m_output.resize(held + outDone * m_outFrameBytes);
        return outDone;
    }

    const std::vector<std::uint8_t>& Output() const { return m_output; }
    soxr_error_t Error() const { return m_error; }

private:
    soxr_t m_handle = nullptr;
    unsigned m_channels;
    std::size_t m_inBytes;
    std::size_t m_outFrameBytes;
    bool m_inPlanar;
    // A planar output is used for one channel only, where it is laid out
    // as the interleaved form.
    bool m_outPlanar;
    std::vector<std::uint8_t> m_output;
    soxr_error_t m_error = nullptr;
};

// A deterministic test signal of `samples` samples: two tones plus noise,
// at about -6 dBFS, in the given sample format.
inline std::vector<std::uint8_t> MakeSignal(std::size_t samples, unsigned bits, bool isFloat, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> noise(-0.05, 0.05);
    std::vector<std::uint8_t> block(samples * bits / 8);
    for (std::size_t i = 0; i < samples; ++i)
    {
        const double v = 0.3 * std::sin(0.031 * static_cast<double>(i)) +
                         0.15 * std::sin(0.47 * static_cast<double>(i)) + noise(rng);
        if (isFloat && bits == 32)
        {
            const float f = static_cast<float>(v);
            std::memcpy(&block[i * 4], &f, 4);
        }
        else if (isFloat)
        {
            std::memcpy(&block[i * 8], &v, 8);
        }
        else if (bits == 16)
        {
            const auto s = static_cast<std::int16_t>(v * 32767.0);
            std::memcpy(&block[i * 2], &s, 2);
        }
        else
        {
            const auto s = static_cast<std::int32_t>(v * 2147483647.0);
            std::memcpy(&block[i * 4], &s, 4);
        }
    }
    return block;
}
} // namespace soxrtest

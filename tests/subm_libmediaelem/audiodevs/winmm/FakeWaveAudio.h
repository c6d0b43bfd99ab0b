#pragma once
// Test helpers of the Platform devices: an ALSA configuration of null and
// file devices written per test, and a wave-audio layer that passes every
// call to the ALSA layer while injecting failures and counting streams.

#include "audiodevs/winmm/AlsaWaveAudio.h"
#include "audiodevs/winmm/WaveAudio.h"

#include "TestTempDir.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace wavetest
{
// "default" plays into `out` and records from `in` over a null device;
// "nul" is the bare null device.
inline std::string FileConfig(const std::filesystem::path& out, const std::filesystem::path& in)
{
    return "pcm.nul { type null }\n"
           "pcm.default { type file slave.pcm \"nul\" file \"" +
           out.string() + "\" infile \"" + in.string() + "\" format \"raw\" }\n";
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Faults
{
    // The next this many calls fail with the given code.
    std::atomic<int> readFailures{0};
    std::atomic<int> readCode{-EPIPE};
    std::atomic<int> prepareFailures{0};
    std::atomic<int> startFailures{0};
    std::atomic<int> resetFailures{0};
    std::atomic<int> writeFailures{0};
    std::atomic<int> writeCode{-EPIPE};
    std::atomic<int> openCode{0};
    // Drain never finishes (a stream whose clock stands still).
    std::atomic<bool> drainStalls{false};
    // Room the stream reports at most (frames; negative: no limit).
    std::atomic<int64_t> availLimit{-1};
    // Streams open now, and calls seen.
    std::atomic<int> openStreams{0};
    // Successful writes, the frames they took, the most one write took.
    std::atomic<int> writes{0};
    std::atomic<int64_t> framesWritten{0};
    std::atomic<int64_t> largestWrite{0};
    std::atomic<int> prepares{0};
    std::atomic<int> starts{0};
    std::atomic<int> resets{0};
};

inline bool Take(std::atomic<int>& counter)
{
    int value = counter.load();
    while (value > 0)
        if (counter.compare_exchange_weak(value, value - 1))
            return true;
    return false;
}

class FakeWaveStream final : public media::IWaveStream
{
public:
    FakeWaveStream(std::unique_ptr<media::IWaveStream> inner, std::shared_ptr<Faults> faults)
        : m_inner(std::move(inner)), m_faults(std::move(faults))
    {
        ++m_faults->openStreams;
    }
    ~FakeWaveStream() override { --m_faults->openStreams; }

    int Prepare() override
    {
        ++m_faults->prepares;
        return Take(m_faults->prepareFailures) ? -EIO : m_inner->Prepare();
    }
    int Start() override
    {
        ++m_faults->starts;
        return Take(m_faults->startFailures) ? -EIO : m_inner->Start();
    }
    int Reset() override
    {
        ++m_faults->resets;
        return Take(m_faults->resetFailures) ? -EIO : m_inner->Reset();
    }
    int64_t Read(void* data, uint32_t frames) override
    {
        return Take(m_faults->readFailures) ? m_faults->readCode.load() : m_inner->Read(data, frames);
    }
    int64_t Write(const void* data, uint32_t frames) override
    {
        if (Take(m_faults->writeFailures))
            return m_faults->writeCode.load();
        const int64_t n = m_inner->Write(data, frames);
        if (n > 0)
        {
            ++m_faults->writes;
            m_faults->framesWritten += n;
            if (n > m_faults->largestWrite)
                m_faults->largestWrite = n;
        }
        return n;
    }
    int Drain() override { return m_faults->drainStalls ? 0 : m_inner->Drain(); }
    int64_t Delay() override { return m_inner->Delay(); }
    int64_t Avail() override
    {
        const int64_t limit = m_faults->availLimit;
        const int64_t room = m_inner->Avail();
        return limit >= 0 && room > limit ? limit : room;
    }
    void Wait(int timeoutMs) override { m_inner->Wait(timeoutMs); }
    void Wake() override { m_inner->Wake(); }

private:
    std::unique_ptr<media::IWaveStream> m_inner;
    std::shared_ptr<Faults> m_faults;
};

class FakeWaveAudio final : public media::IWaveAudio
{
public:
    explicit FakeWaveAudio(std::shared_ptr<media::IWaveAudio> inner) : m_inner(std::move(inner)) {}

    uint32_t GetNumDevs(media::WaveDirection direction) override { return m_inner->GetNumDevs(direction); }
    int GetDevCaps(media::WaveDirection direction, uint32_t number, std::wstring& name) override
    {
        return m_inner->GetDevCaps(direction, number, name);
    }
    int Open(media::WaveDirection direction, int32_t number, const media::WaveFormat& format, uint32_t periodFrames,
             uint32_t periods, std::unique_ptr<media::IWaveStream>& stream) override
    {
        if (const int code = faults->openCode.load(); code != 0)
            return code;
        std::unique_ptr<media::IWaveStream> inner;
        const int code = m_inner->Open(direction, number, format, periodFrames, periods, inner);
        if (code == 0)
            stream = std::make_unique<FakeWaveStream>(std::move(inner), faults);
        return code;
    }
    std::wstring GetErrorText(int code) override { return m_inner->GetErrorText(code); }

    const std::shared_ptr<Faults> faults = std::make_shared<Faults>();

private:
    std::shared_ptr<media::IWaveAudio> m_inner;
};

// Installs a fake over the ALSA layer of `configText` for the span of a
// test and puts the previous layer back.
class ScopedFakeWaveAudio
{
public:
    explicit ScopedFakeWaveAudio(const std::string& configText)
    {
        std::wstring error;
        std::shared_ptr<media::IWaveAudio> alsa = media::CreateAlsaWaveAudio(configText, error);
        fake = std::make_shared<FakeWaveAudio>(alsa);
        m_previous = media::SetWaveAudio(fake);
    }
    ~ScopedFakeWaveAudio() { media::SetWaveAudio(std::move(m_previous)); }
    ScopedFakeWaveAudio(const ScopedFakeWaveAudio&) = delete;
    ScopedFakeWaveAudio& operator=(const ScopedFakeWaveAudio&) = delete;

    Faults& F() { return *fake->faults; }

    std::shared_ptr<FakeWaveAudio> fake;

private:
    std::shared_ptr<media::IWaveAudio> m_previous;
};
} // namespace wavetest

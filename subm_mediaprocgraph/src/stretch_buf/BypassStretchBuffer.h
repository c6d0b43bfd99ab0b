#pragma once
// The stretch buffer without resampling: a ring of interleaved float
// samples, primed with silence up to the target when new and after an
// underflow, trimmed back to the target on overflow. It keeps a statistic of
// its size (frames, restarted every second of pulled audio) in the
// "buffer_size" family.
//
// One producer and one consumer; every ring access is under the mutex (the
// writer of PushWith runs under it).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "metrics/Labels.h"
#include "stretch_buf/ISyncStretchBuffer.h"
#include "stretch_buf/SampleRingBuffer.h"

class IDebugLog;

namespace metrics
{
class Registry;
template <class T>
class ValueStat;
} // namespace metrics

namespace media
{
struct BypassStretchBufferParams
{
    std::wstring name;
    std::uint32_t frequency = 0;
    std::uint32_t channels = 0;
    // Priming and trim level, ms.
    std::uint32_t targetDelayMs = 0;
    // Ring capacity, ms.
    std::uint32_t bufferSizeMs = 0;
    bool logEnabled = false;
    bool statisticsEnabled = false;
    bool ratioTraceEnabled = false;
};

class BypassStretchBuffer final : public ISyncStretchBuffer
{
public:
    // A channel count of 0 is taken as 1. A delay above the largest signed
    // 32-bit value (a negative delay of the server's) is taken as 0, and a
    // target above the size as the size. A ring that cannot be allocated
    // leaves a buffer of size 0, which refuses every push and pull.
    BypassStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels,
                        const BypassStretchBufferParams& params);
    ~BypassStretchBuffer() override;

    bool Push(const AudioBuffer& buffer) override;
    bool PushWith(const StretchBufferWriter& writer, std::size_t* count) override;
    bool PushSamples(const float* planar, std::size_t* count) override;
    bool PullSamples(float* planar, std::size_t* count) override;
    bool Pull(AudioBuffer& buffer) override;
    std::size_t* GetSize(std::size_t* out) override;
    void SetCallback(std::function<void()> callback) override;
    void SetMessageCallback(std::function<void(const std::wstring&)> callback) override;
    double GetRatio() override { return 1.0; }
    void SetRatio(const double&) override {}
    void OnSyncError() override {}
    void PrintStatistics(std::wostream&) override {}

    std::uint64_t GetTargetFrames() const { return m_targetFrames; }
    std::uint64_t GetSizeFrames() const { return m_sizeFrames; }

private:
    // Whether to write f frames, and the verdict. Mutex held.
    bool CheckPush(std::uint64_t frames, bool& verdict);
    void Prime();
    // Reads f frames into `dst` (interleaved float) or gives false. Mutex
    // held.
    bool PullLocked(float* dst, std::uint64_t frames);
    void AddStatistic(std::uint64_t frames);
    void Log(const std::wstring& text, int level) const;

    std::shared_ptr<IDebugLog> m_log;
    std::wstring m_prefix;
    bool m_logEnabled = false;
    std::uint32_t m_frequency = 0;
    std::uint32_t m_channels = 1;
    std::uint64_t m_targetFrames = 0;
    std::uint64_t m_sizeFrames = 0;
    double m_elapsedMs = 0.0;
    metrics::ValueStat<double>* m_size = nullptr;
    SampleRingBuffer m_ring;
    std::vector<float> m_pushWork;
    std::vector<float> m_pullWork;
    std::function<void()> m_callback;
    std::function<void(const std::wstring&)> m_messageCallback;
    mutable std::mutex m_mutex;
};
} // namespace media

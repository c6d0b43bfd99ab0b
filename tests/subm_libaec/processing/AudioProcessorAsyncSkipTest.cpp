#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "events/BackgroundWorker.h"
#include "processing/AudioProcessorAsync.h"
#include "processing/AudioProcessorEngineImpl.h"

namespace os
{
// Reads the worker's error counts that its statistics line would report.
class BackgroundWorkerTestAccess
{
public:
    static uint32_t ErrorCount(BackgroundWorker& worker, const std::wstring& name)
    {
        std::lock_guard lock(worker.m_errorCountsLock);
        const auto found = worker.m_errorCounts.find(name);
        return found == worker.m_errorCounts.end() ? 0 : found->second;
    }
};
} // namespace os

namespace Media::AudioProcessing
{
namespace
{
constexpr uint32_t kSkipRate = 48000;
constexpr size_t kSkipFrames = kSkipRate / 100;

// An engine that holds its first block until the test opens the gate, then
// writes a marker so processed blocks can be told from passed-through ones.
class GateEngine : public AudioProcessorEngineImpl
{
public:
    explicit GateEngine(const AudioProcessorSettings& s) : AudioProcessorEngineImpl(s, L"Gate") {}
    using AudioProcessorEngineImpl::Process;
    void Process(const float* const*, size_t, const float* const*, size_t, float* const* output,
                 size_t outputCount) override
    {
        std::unique_lock lock(m_gateMutex);
        m_entered = true;
        m_gateCondition.notify_all();
        m_gateCondition.wait(lock, [this] { return m_open; });
        for (size_t c = 0; c < outputCount; ++c)
            std::fill_n(output[c], kSkipFrames, 9.f);
    }
    bool WaitEntered()
    {
        std::unique_lock lock(m_gateMutex);
        return m_gateCondition.wait_for(lock, std::chrono::seconds(10), [this] { return m_entered; });
    }
    void Open()
    {
        std::lock_guard lock(m_gateMutex);
        m_open = true;
        m_gateCondition.notify_all();
    }

private:
    std::mutex m_gateMutex;
    std::condition_variable m_gateCondition;
    bool m_entered = false;
    bool m_open = false;
};

TEST(AudioProcessorAsync, ABusyEngineMakesLaterBlocksPassThroughAndCountsThem)
{
    auto worker = std::make_shared<os::BackgroundWorker>(L"Test.Skip");
    worker->Start(1);
    AudioProcessorSettings s;
    s.CaptureFormat = media::AudioFormat(media::CodecType::PCM32FloatP, kSkipRate, 1);
    s.RenderFormat = s.CaptureFormat;
    s.OutputFormat = s.CaptureFormat;
    s.Worker = worker;
    s.SkipWhenBusy = true;
    auto engine = std::make_unique<GateEngine>(s);
    GateEngine* gate = engine.get();
    AudioProcessorAsync p(s, std::move(engine));

    std::vector<float> far(kSkipFrames, 0.f), out(kSkipFrames);
    const auto push = [&](float value) {
        std::vector<float> in(kSkipFrames, value);
        const float* c[1] = {in.data()};
        const float* r[1] = {far.data()};
        float* o[1] = {out.data()};
        EXPECT_EQ(p.PushAudio(c, 1, r, 1, o, 1, 10), 10u);
    };
    push(1.f); // goes to the engine, which holds it
    ASSERT_TRUE(gate->WaitEntered());
    push(2.f); // engine busy: passed through
    push(3.f); // reads block 2 as it came in; block 3 passed through too
    EXPECT_EQ(out[0], 2.f);
    push(4.f);
    EXPECT_EQ(out[0], 3.f);
    EXPECT_EQ(os::BackgroundWorkerTestAccess::ErrorCount(*worker, L"BufferProcessingTimeout"), 3u);
    gate->Open();
    p.Stop();
    // The engine is free again; waiting for each job keeps every block
    // processed.
    push(5.f);
    p.Stop();
    push(6.f); // reads block 1, processed at last
    EXPECT_EQ(out[0], 9.f);
    p.Stop();
    push(7.f); // double-buffered: block 5's processed output
    EXPECT_EQ(out[0], 9.f);
    EXPECT_EQ(os::BackgroundWorkerTestAccess::ErrorCount(*worker, L"BufferProcessingTimeout"), 3u);
    p.Stop();
    worker->Stop();
}
} // namespace
} // namespace Media::AudioProcessing

#include "rest_client/RequestPipeline.h"

#include "EnvTestDebugLog.h"
#include "WaitFor.h"
#include "core/StringConvert.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
class ClientLog : public envtest::RecordingDebugLog
{
public:
    explicit ClientLog(bool enabled) : m_enabled(enabled) { SetLoggingLevel(9); }
    bool IsLogEnabled(const std::wstring& id) const override { return m_enabled && id == L"RestClient"; }
    // UTF-8 lines are kept as their text.
    using envtest::RecordingDebugLog::Log;
    void Log(std::string_view utf8Text, int level) override { Log(Utf8ToWide(utf8Text), level); }

    bool Has(const std::wstring& text, int level) const
    {
        for (const auto& record : Records())
            if (record.text == text && record.level == level)
                return true;
        return false;
    }

private:
    bool m_enabled;
};

// Holds request bodies until the test opens it.
class Gate
{
public:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    int Waiting()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_waiting;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

struct Failure
{
    int id;
    int type;
};

class RequestPipelineTest : public ::testing::Test
{
protected:
    std::shared_ptr<ClientLog> m_log = std::make_shared<ClientLog>(true);
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    std::mutex m_failuresLock;
    std::vector<Failure> m_failures;
    RestApi::RequestPipeline m_pipeline{4, [this](int id, int type) {
                                            std::lock_guard<std::mutex> lock(m_failuresLock);
                                            m_failures.push_back({id, type});
                                        }};
};

TEST_F(RequestPipelineTest, BusyTypeRefusesWithoutDrawingAnIdAndAcceptsAgainWhenDone)
{
    Gate gate;
    EXPECT_EQ(m_pipeline.StartRequestTask(5, [&](int) { gate.Wait(); }, true), 1) << "ids start at 1";
    EXPECT_EQ(m_pipeline.StartRequestTask(5, [](int) {}, true), -1);
    EXPECT_TRUE(m_log->Has(L"RestClient: Request type: DeviceListRequest, ID: -1: previous request is not done yet, "
                           L"returning",
                           5));
    // Another type runs at once although type 5 is held.
    std::atomic<bool> otherRan{false};
    EXPECT_EQ(m_pipeline.StartRequestTask(18, [&](int) { otherRan = true; }, true), 2);
    ASSERT_TRUE(testsupport::WaitFor([&] { return otherRan.load(); }));
    gate.Open();
    m_pipeline.WaitForAll();
    EXPECT_EQ(m_pipeline.StartRequestTask(5, [](int) {}, true), 3);
    m_pipeline.WaitForAll();
    EXPECT_TRUE(m_log->Has(L"RestClient: Request type: DeviceListRequest, ID: 1: about to create a task", 5));
    EXPECT_TRUE(m_log->Has(L"RestClient: Request type: DeviceListRequest, ID: 1: about to start executing task", 5));
    EXPECT_TRUE(m_log->Has(L"RestClient: Request type: DeviceListRequest, ID: 1: task completed", 5));
}

TEST_F(RequestPipelineTest, SameTypeQueuesInOrderAndNeverRunsTwiceAtOnce)
{
    Gate gate;
    std::mutex lock;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    const auto body = [&](int id) {
        if (running.fetch_add(1) != 0)
            overlapped = true;
        if (id == 1)
            gate.Wait();
        {
            std::lock_guard<std::mutex> guard(lock);
            order.push_back(id);
        }
        running.fetch_sub(1);
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_pipeline.StartRequestTask(18, body, false), i + 1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return gate.Waiting() == 1; }));
    gate.Open();
    m_pipeline.WaitForAll();
    EXPECT_FALSE(overlapped.load());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RequestPipelineTest, RequestsInARowStayOnOneWorkerAndABurstSpreadsOverAll)
{
    // One request after the other: each goes to the worker that ran the last.
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_pipeline.IdleWorkers() == 4; }));
    std::mutex lock;
    std::set<std::thread::id> threads;
    const auto record = [&](int) {
        std::lock_guard<std::mutex> guard(lock);
        threads.insert(std::this_thread::get_id());
    };
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_NE(m_pipeline.StartRequestTask(18 + i % 2, record, false), -1);
        m_pipeline.WaitForAll();
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_pipeline.IdleWorkers() == 4; }));
    }
    EXPECT_EQ(threads.size(), 1u);

    // As many requests of different types as there are workers, all at once:
    // each wakes a worker of its own, none is left waiting for another.
    Gate gate;
    threads.clear();
    for (int type = 1; type <= 4; ++type)
        ASSERT_NE(m_pipeline.StartRequestTask(type, [&](int id) { record(id); gate.Wait(); }, false), -1);
    EXPECT_TRUE(testsupport::WaitFor([&] { return gate.Waiting() == 4; }));
    gate.Open();
    m_pipeline.WaitForAll();
    EXPECT_EQ(threads.size(), 4u);
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_pipeline.IdleWorkers() == 4; }));
}

TEST_F(RequestPipelineTest, ThrowingBodyIsLoggedReportedAndTheTypeGoesOn)
{
    EXPECT_EQ(m_pipeline.StartRequestTask(6, [](int) { throw std::runtime_error("x"); }, false), 1);
    EXPECT_EQ(m_pipeline.StartRequestTask(6, [](int) { throw 7; }, false), 2);
    std::atomic<bool> ran{false};
    EXPECT_EQ(m_pipeline.StartRequestTask(6, [&](int) { ran = true; }, false), 3);
    m_pipeline.WaitForAll();
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(m_log->Has(L"RestClient: Request type enum value (should be added to string converter): 6, ID: 1: "
                           L"unprocessed exception: x",
                           0));
    EXPECT_TRUE(m_log->Has(L"RestClient: Request type enum value (should be added to string converter): 6, ID: 2: "
                           L"uncaught exception",
                           0));
    std::lock_guard<std::mutex> lock(m_failuresLock);
    ASSERT_EQ(m_failures.size(), 2u);
    EXPECT_EQ(m_failures[0].id, 1);
    EXPECT_EQ(m_failures[0].type, 6);
    EXPECT_EQ(m_failures[1].id, 2);
}

TEST_F(RequestPipelineTest, TypesOutsideTheRangeAndGivenIds)
{
    EXPECT_EQ(m_pipeline.StartRequestTask(0, [](int) {}, false), -1);
    EXPECT_EQ(m_pipeline.StartRequestTask(96, [](int) {}, false), -1);
    EXPECT_EQ(m_pipeline.DrawRequestId(), 1);
    std::atomic<int> seen{-5};
    EXPECT_EQ(m_pipeline.StartRequestTask(1, [&](int id) { seen = id; }, true, 0), 0);
    m_pipeline.WaitForAll();
    EXPECT_EQ(seen.load(), 0);
    EXPECT_EQ(m_pipeline.StartRequestTask(3, [](int) {}, true), 2);
    m_pipeline.WaitForAll();
}

TEST_F(RequestPipelineTest, ResetDropsWaitingRequestsCancelsRunningOnesAndStartsAfresh)
{
    // Running bodies hold until their token is cancelled, as an exchange in
    // flight does.
    std::atomic<int> running{0};
    const auto untilCancelled = [&](int) {
        Gate gate;
        const RestApi::CancelToken* token = RestApi::RequestPipeline::CurrentToken();
        ASSERT_NE(token, nullptr);
        const auto registration = token->Register([&] { gate.Open(); });
        running.fetch_add(1);
        gate.Wait();
    };
    std::atomic<bool> queuedRan{false};
    EXPECT_EQ(m_pipeline.StartRequestTask(18, untilCancelled, false), 1);
    EXPECT_EQ(m_pipeline.StartRequestTask(18, [&](int) { queuedRan = true; }, false), 2);
    EXPECT_EQ(m_pipeline.StartRequestTask(5, untilCancelled, true), 3);
    ASSERT_TRUE(testsupport::WaitFor([&] { return running.load() == 2; }));
    EXPECT_EQ(m_pipeline.StartRequestTask(5, [](int) {}, true), -1);

    m_pipeline.ResetWorkTasks(); // returns once both running bodies have ended
    m_pipeline.WaitForAll();
    EXPECT_FALSE(queuedRan.load());
    EXPECT_FALSE(m_log->Has(L"RestClient: Request type: DeviceChangeRequest, ID: 2: about to start executing task", 5));

    // The busy type starts at once, under a token that is not cancelled, and
    // the ids go on.
    std::atomic<int> cancelledAfter{-1};
    EXPECT_EQ(m_pipeline.StartRequestTask(5,
                                          [&](int) {
                                              cancelledAfter =
                                                  RestApi::RequestPipeline::CurrentToken()->IsCancelled() ? 1 : 0;
                                          },
                                          true),
              4);
    m_pipeline.WaitForAll();
    EXPECT_EQ(cancelledAfter.load(), 0);
    std::lock_guard<std::mutex> lock(m_failuresLock);
    EXPECT_TRUE(m_failures.empty()) << "dropped requests post nothing";
}

TEST_F(RequestPipelineTest, ResetFromInsideARequestBodyDoesNotWaitForItself)
{
    std::atomic<bool> ended{false};
    EXPECT_EQ(m_pipeline.StartRequestTask(20,
                                          [&](int) {
                                              m_pipeline.ResetWorkTasks();
                                              ended = RestApi::RequestPipeline::CurrentToken()->IsCancelled();
                                          },
                                          false),
              1);
    m_pipeline.WaitForAll();
    EXPECT_TRUE(ended.load());
    EXPECT_EQ(RestApi::RequestPipeline::CurrentToken(), nullptr) << "no token outside a body";
}

TEST(CancelToken, CallbacksRunOnceAndNotAfterTheirRegistrationEnded)
{
    RestApi::CancelToken token;
    int first = 0;
    int ended = 0;
    const auto keep = token.Register([&] { ++first; });
    {
        const auto gone = token.Register([&] { ++ended; });
    }
    token.Cancel();
    token.Cancel();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(ended, 0);
    int late = 0;
    const auto afterwards = token.Register([&] { ++late; });
    EXPECT_EQ(late, 1) << "registered after the cancellation: runs at once";
    EXPECT_TRUE(token.IsCancelled());
}

TEST(RequestPipelineLog, NarrowLinesAndRequestTextsInUtf8)
{
    for (const bool enabled : {true, false})
    {
        auto log = std::make_shared<ClientLog>(enabled);
        envtest::ScopedProcessDebugLog scoped(log);
        RestApi::RequestPipeline pipeline(1, nullptr);
        pipeline.LogNarrow(0, "InternalResetWorkTasks exception: \xc3\xa9t\xc3\xa9");
        pipeline.LogNarrow(5, "detail");
        EXPECT_TRUE(log->Has(L"RestClient: InternalResetWorkTasks exception: \u00e9t\u00e9", 0));
        EXPECT_EQ(log->Has(L"RestClient: detail", 5), enabled);
    }
    EXPECT_EQ(RestApi::RequestPipeline::RequestTextUtf8(3, 6),
              "Request type enum value (should be added to string converter): 6, ID: 3");
    EXPECT_EQ(RestApi::RequestPipeline::RequestTextUtf8(-1, 86), "Request type: StartMonitorDeviceRequest , ID: -1");
}

TEST(RequestPipelineLog, OnlyFailuresWhenTheLogIdIsOff)
{
    auto log = std::make_shared<ClientLog>(false);
    envtest::ScopedProcessDebugLog scoped(log);
    RestApi::RequestPipeline pipeline(2, nullptr);
    EXPECT_EQ(pipeline.StartRequestTask(5, [](int) { throw std::runtime_error("boom"); }, true), 1);
    pipeline.WaitForAll();
    const auto records = log->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, 0);
    EXPECT_EQ(records[0].text, L"RestClient: Request type: DeviceListRequest, ID: 1: unprocessed exception: boom");
}

TEST(RequestPipelineShutdown, DestructionWaitsForQueuedAndRunningBodies)
{
    std::atomic<int> done{0};
    {
        RestApi::RequestPipeline pipeline(2, nullptr);
        for (int type = 1; type <= 20; ++type)
            for (int i = 0; i < 3; ++i)
                (void)pipeline.StartRequestTask(type, [&](int) { done.fetch_add(1); }, false);
    }
    EXPECT_EQ(done.load(), 60);
}
} // namespace

/*
 * Runs a key storage behind a proxy and checks that calls from other threads end up on one event
 * thread. A proxy call hands a function to the executor's DoVoidFuncSync; TestBrainExecutor runs
 * it on its own thread while the caller waits, so results, notifications and exceptions have
 * arrived when the call returns. GivingUpExecutor returns without running it, which shows the
 * proxy's default results. The KeyStorageSelfCheck storage writes to the debug log when a call
 * comes from a thread other than the one set with SetQueueThreadId.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EnvTestDebugLog.h"
#include "storage/KeyStorageProxy.h"
#include "core/OsUtils.h"
#include "storage/StorageTestValues.h"
#include "WaitFor.h"
#include "storage/KeyStorageSelfCheck.h"

using namespace storagetest;
using Storage::NotifyStruct;

namespace
{
// Stands in for the brain: one event thread running posted functions in
// order; DoVoidFuncSync waits for its function (directly on the thread
// itself), and passes the function's exception to the caller.
class TestBrainExecutor : public Storage::IKeyStorageExecutor
{
public:
    TestBrainExecutor()
    {
        m_thread = std::thread([this] { Run(); });
        std::unique_lock<std::mutex> lock(m_lock);
        // Waits until the new thread has stored its id, so that ThreadId() is valid as soon as the
        // object exists and DoVoidFuncSync can compare against it.
        m_changed.wait(lock, [this] { return m_threadId != 0; });
    }

    ~TestBrainExecutor() override
    {
        {
            // Setting the flag under the lock keeps the thread from missing it between testing its
            // condition and going to sleep. The lock must be free again before join, because Run
            // needs it to finish.
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    uint32_t ThreadId()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threadId;
    }

    void DoVoidFuncSync(const std::function<void()>& func) override
    {
        // Queueing from the brain thread would make it wait for a function that only it can run.
        // This branch lets a subscriber or another queued function call the proxy again.
        if (os::GetCurrentThreadId() == ThreadId())
        {
            func();
            return;
        }
        struct Completion
        {
            bool done = false;
            std::exception_ptr error;
        };
        // Shared by the caller and the queued function, so it lives until both are done with it.
        auto completion = std::make_shared<Completion>();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_queue.push_back([this, func, completion] {
                std::exception_ptr error;
                try
                {
                    func();
                }
                catch (...)
                {
                    // An exception that leaves a thread's function ends the program, so it is kept
                    // here and thrown again in the caller.
                    error = std::current_exception();
                }
                std::lock_guard<std::mutex> doneLock(m_lock);
                completion->done = true;
                completion->error = error;
                m_changed.notify_all();
            });
        }
        m_changed.notify_all();
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [&] { return completion->done; });
        if (completion->error)
            std::rethrow_exception(completion->error);
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_threadId = os::GetCurrentThreadId();
        m_changed.notify_all();
        for (;;)
        {
            m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // The wait also ends for queued work after m_stop is set, so functions already in the
            // queue still run; the thread leaves once the queue is empty.
            if (m_queue.empty())
                return;
            std::function<void()> func = std::move(m_queue.front());
            m_queue.pop_front();
            // func may call ThreadId() and takes m_lock itself to record its completion. If the
            // lock were still held here, the thread would block on itself.
            lock.unlock();
            func();
            lock.lock();
        }
    }

    std::mutex m_lock;
    // Serves three waits: for the thread's start, for work or stop, and for a finished call. Hence
    // notify_all, as notify_one could wake a thread whose condition is still false.
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    bool m_stop = false;
    // 0 until the thread has started.
    uint32_t m_threadId = 0;
    std::thread m_thread;
};

// A brain whose wait always gives up: the functions are kept and may be run
// later, after the proxy's call has returned.
class GivingUpExecutor : public Storage::IKeyStorageExecutor
{
public:
    // Returns without running anything. It keeps a copy, because the caller's function object may
    // be gone when RunLate gets to it.
    void DoVoidFuncSync(const std::function<void()>& func) override { m_pending.push_back(func); }

    void RunLate()
    {
        for (const auto& func : m_pending)
            func();
        m_pending.clear();
    }

    std::vector<std::function<void()>> m_pending;
};

class KeyStorageProxyTest : public ::testing::Test
{
protected:
    // Runs `func` on the brain thread, as the brain's own code would.
    void OnBrain(const std::function<void()>& func) { m_brain.DoVoidFuncSync(func); }

    // Declared first and so destroyed last, since the proxy is given a plain pointer to it.
    TestBrainExecutor m_brain;
    std::shared_ptr<Storage::KeyStorageSelfCheck> m_selfCheck = Storage::CreateKeyStorageSelfCheck();
    std::shared_ptr<Storage::KeyStorageProxy> m_proxy = Storage::CreateKeyStorageProxy(m_selfCheck, &m_brain);
};
} // namespace

TEST_F(KeyStorageProxyTest, CallsRunOnTheBrainThread)
{
    // From here on the storage reports calls that come from any other thread.
    m_selfCheck->SetQueueThreadId(m_brain.ThreadId());
    const auto value = MakeConfig(L"from brain");
    OnBrain([&] { m_selfCheck->SetValue(L"k", value, nullptr); });
    EXPECT_EQ(m_proxy->GetValue(L"k"), value);

    std::atomic<uint32_t> subscriberThread{0};
    std::atomic<int> calls{0};
    const Storage::SubscriptionId id = m_proxy->SubscribeKey(L"k", [&](const std::vector<NotifyStruct>& records) {
        subscriberThread = os::GetCurrentThreadId();
        EXPECT_EQ(records.size(), 1u);
        // A subscriber on the brain thread calls the proxy straight through.
        EXPECT_EQ(m_proxy->GetCount(), 1u);
        ++calls;
    });
    EXPECT_EQ(id, 3u);
    // Returns after the subscriber has run on the brain thread, so calls is already 1 on the next
    // line.
    m_proxy->SetValue(L"k", MakeConfig(L"from caller"), Storage::MakeOperationInfo());
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(subscriberThread.load(), m_brain.ThreadId());
    EXPECT_NE(subscriberThread.load(), os::GetCurrentThreadId());

    EXPECT_TRUE(m_proxy->Unsubscribe(id));
    EXPECT_FALSE(m_proxy->Unsubscribe(id));
    EXPECT_FALSE(m_proxy->IsEmpty());
    m_selfCheck->SetQueueThreadId(0);
}

TEST_F(KeyStorageProxyTest, ForwardsEveryOperation)
{
    m_proxy->SetValues({{L"c1", MakeConfig(L"1")}, {L"n1", MakeConnection(L"h")}, {L"c2", MakeConfig(L"2")}},
                       nullptr);
    m_proxy->LoadValue(L"c3", MakeConfig(L"3"));
    EXPECT_EQ(m_proxy->GetCount(), 4u);

    // Matches are appended to what the list holds: the first entry plus c1, c2 and c3 make 4.
    std::vector<std::shared_ptr<Storage::ValueBase>> values{MakeConfig(L"pre")};
    EXPECT_TRUE(m_proxy->GetValuesByType(L"StorageTestConfig", values));
    EXPECT_EQ(values.size(), 4u);
    EXPECT_FALSE(m_proxy->GetValuesByType(L"None", values));

    Storage::KeyValuePairs pairs;
    EXPECT_TRUE(m_proxy->GetKeyValuesByType(L"StorageTestConnection", pairs));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, L"n1");
    // No match, yet true: the result tells whether the list holds anything, and n1 is still in it.
    // After clear() the same call gives false. GetValuesByType above differs: it gave false with
    // four entries in the list.
    EXPECT_TRUE(m_proxy->GetKeyValuesByType(L"None", pairs));
    pairs.clear();
    EXPECT_FALSE(m_proxy->GetKeyValuesByType(L"None", pairs));

    std::vector<std::wstring> visited;
    m_proxy->ForEachValue([&](const std::wstring& key, std::shared_ptr<const Storage::ValueBase>) {
        visited.push_back(key);
        return true;
    });
    EXPECT_EQ(visited, (std::vector<std::wstring>{L"c1", L"n1", L"c2", L"c3"}));
    visited.clear();
    m_proxy->ForEachValueOfType(L"StorageTestConfig", [&](const std::wstring& key, auto) {
        visited.push_back(key);
        // Returning false ends the visit after the second match, so c3 is not reached.
        return visited.size() < 2;
    });
    EXPECT_EQ(visited, (std::vector<std::wstring>{L"c1", L"c2"}));

    EXPECT_EQ(m_proxy->GetValueAs<ConnectionValue>(L"n1")->Payload().address, L"h");
    // In a new storage the first type subscription gets 1 and the first one for everything gets 0;
    // in CallsRunOnTheBrainThread the first key subscription gets 3.
    EXPECT_EQ(m_proxy->SubscribeType(L"StorageTestConfig", [](const auto&) {}), 1u);
    EXPECT_EQ(m_proxy->SubscribeAll([](const auto&) {}), 0u);

    m_proxy->Clear();
    EXPECT_TRUE(m_proxy->IsEmpty());
    // Id 0 was the SubscribeAll above; Clear has dropped it along with the values.
    EXPECT_FALSE(m_proxy->Unsubscribe(0));
}

TEST_F(KeyStorageProxyTest, OperationContextStaysLocal)
{
    const auto targetOperation = Storage::MakeOperationInfo();
    OnBrain([&] { ASSERT_TRUE(m_selfCheck->SetOperationInfo(targetOperation)); });
    {
        // The storage has an operation at this point, but the proxy neither shows nor changes it:
        // the guard owns nothing, and setting and resetting have no effect. The block ends the
        // guard's life before the storage is looked at again.
        Storage::OperationGuard guard = m_proxy->StartOperation(Storage::MakeOperationInfo());
        EXPECT_FALSE(guard.OwnsOperation());
        EXPECT_EQ(m_proxy->GetOperationInfo(), nullptr);
        EXPECT_FALSE(m_proxy->SetOperationInfo(Storage::MakeOperationInfo()));
        m_proxy->ResetOperationInfo();
    }
    std::shared_ptr<Storage::OperationInfo> current;
    OnBrain([&] { current = m_selfCheck->GetOperationInfo(); });
    EXPECT_EQ(current, targetOperation);
    // With the storage's own operation gone, the info seen below can come only from the argument
    // of SetValue.
    OnBrain([&] { m_selfCheck->ResetOperationInfo(); });

    // Through the proxy an operation is given with the change itself.
    std::shared_ptr<Storage::OperationInfo> seen;
    m_proxy->SubscribeAll([&](const std::vector<NotifyStruct>& records) { seen = records[0].operationInfo; });
    const auto info = Storage::MakeOperationInfo();
    m_proxy->SetValue(L"k", MakeConfig(L"v"), info);
    EXPECT_EQ(seen, info);
}

TEST_F(KeyStorageProxyTest, DeleteAllValuesNotifiesEveryRemoval)
{
    m_proxy->SetValues({{L"a", MakeConfig(L"a")}, {L"b", MakeConnection(L"b")}}, nullptr);
    std::vector<std::wstring> removed;
    m_proxy->SubscribeAll([&](const std::vector<NotifyStruct>& records) {
        for (const NotifyStruct& record : records)
        {
            // A null newValue marks a removal. The records come in the order in which the keys
            // were added.
            EXPECT_EQ(record.newValue, nullptr);
            removed.push_back(record.storageKey);
        }
    });
    m_proxy->DeleteAllValues();
    EXPECT_EQ(removed, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(m_proxy->GetCount(), 0u);
}

TEST_F(KeyStorageProxyTest, ExceptionOnTheBrainThreadReachesTheCaller)
{
    m_proxy->SubscribeKey(L"k", [](const auto&) { throw std::runtime_error("subscriber failed"); });
    EXPECT_THROW(m_proxy->SetValue(L"k", MakeConfig(L"v"), nullptr), std::runtime_error);
    // The value is stored before the subscribers are called, so the call that threw has still
    // changed the storage. The read also shows that the brain thread goes on after the exception.
    EXPECT_NE(m_proxy->GetValue(L"k"), nullptr);
}

TEST_F(KeyStorageProxyTest, ManyThreadsAtOnce)
{
    m_selfCheck->SetQueueThreadId(m_brain.ThreadId());
    envtest::ScopedProcessDebugLog logGuard(std::make_shared<envtest::RecordingDebugLog>());
    // Gets the attached log back as its recording type; the cast holds because the line above
    // attached one.
    auto log = std::static_pointer_cast<envtest::RecordingDebugLog>(GetProcessDebugLog());
    std::atomic<int> notified{0};
    m_proxy->SubscribeAll([&](const auto& records) { notified += static_cast<int>(records.size()); });

    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kPerThread; ++i)
            {
                // The key contains the thread's number, so no two threads write the same one and 4
                // * 50 = 200 values must remain.
                const std::wstring key = L"t" + std::to_wstring(t) + L"-" + std::to_wstring(i);
                m_proxy->SetValue(key, MakeConfig(key, i), nullptr);
                EXPECT_NE(m_proxy->GetValue(key), nullptr);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(m_proxy->GetCount(), static_cast<uint64_t>(kThreads * kPerThread));
    EXPECT_EQ(notified.load(), kThreads * kPerThread);
    // Everything reached the storage on its own thread.
    EXPECT_TRUE(log->Records().empty());
    m_selfCheck->SetQueueThreadId(0);
}

TEST(KeyStorageProxyGiveUpTest, DefaultsWhenTheCallDidNotRun)
{
    GivingUpExecutor brain;
    auto storage = Storage::CreateKeyStorage();
    storage->SetValue(L"k", MakeConfig(L"v"), nullptr);
    auto proxy = Storage::CreateKeyStorageProxy(storage, &brain);

    std::vector<std::shared_ptr<Storage::ValueBase>> values;
    Storage::KeyValuePairs pairs{{L"pre", MakeConfig(L"pre")}};
    // The storage does hold this key, but the read was not run, so the proxy answers with its
    // default: null here, then false, 0 and, for IsEmpty, true.
    EXPECT_EQ(proxy->GetValue(L"k"), nullptr);
    EXPECT_FALSE(proxy->GetValuesByType(L"StorageTestConfig", values));
    EXPECT_FALSE(proxy->GetKeyValuesByType(L"StorageTestConfig", pairs));
    EXPECT_EQ(proxy->SubscribeKey(L"k", [](const auto&) {}), 0u);
    EXPECT_EQ(proxy->SubscribeType(L"t", [](const auto&) {}), 0u);
    EXPECT_EQ(proxy->SubscribeAll([](const auto&) {}), 0u);
    EXPECT_FALSE(proxy->Unsubscribe(0));
    EXPECT_EQ(proxy->GetCount(), 0u);
    EXPECT_TRUE(proxy->IsEmpty());
    proxy->SetValue(L"late", MakeConfig(L"late"), nullptr);
    EXPECT_EQ(storage->GetValue(L"late"), nullptr);

    // The functions run after their callers gave up: they must touch only what
    // they own (the caller's output vectors stay as the call left them).
    proxy.reset();
    // The proxy is gone by now, so the functions must keep the storage reachable themselves.
    // Giving up did not cancel them: the late SetValue takes effect here.
    brain.RunLate();
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(pairs.size(), 1u);
    EXPECT_NE(storage->GetValue(L"late"), nullptr);
}

namespace
{
class KeyStorageSelfCheckTest : public ::testing::Test
{
protected:
    // Must stay declared before m_logGuard, which is built from it.
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_logGuard{m_log};
    std::shared_ptr<Storage::KeyStorageSelfCheck> m_selfCheck = Storage::CreateKeyStorageSelfCheck();
};
} // namespace

TEST_F(KeyStorageSelfCheckTest, UncheckedBeforeTheBrainThreadStarts)
{
    // No thread id has been set yet, so a call from any thread passes without a report.
    m_selfCheck->SetValue(L"k", MakeConfig(L"v"), Storage::MakeOperationInfo());
    EXPECT_NE(m_selfCheck->GetValue(L"k"), nullptr);
    Storage::KeyValuePairs pairs;
    EXPECT_TRUE(m_selfCheck->GetKeyValuesByType(L"StorageTestConfig", pairs));
    EXPECT_TRUE(m_log->Records().empty());
}

TEST_F(KeyStorageSelfCheckTest, ReportsEachCallFromAnotherThread)
{
    TestBrainExecutor brain;
    const auto value = MakeConfig(L"v");
    // Done before the id is set, so it leaves no record although it comes from this thread.
    m_selfCheck->SetValue(L"k", value, nullptr);
    m_selfCheck->SetQueueThreadId(brain.ThreadId());

    // On the allowed thread: nothing is written.
    brain.DoVoidFuncSync([&] {
        EXPECT_EQ(m_selfCheck->GetValue(L"k"), value);
        EXPECT_EQ(m_selfCheck->GetCount(), 1u);
    });
    EXPECT_TRUE(m_log->Records().empty());

    // From here (another thread): one line per call, and the call still works.
    EXPECT_EQ(m_selfCheck->GetValue(L"k"), value);
    std::vector<envtest::RecordingDebugLog::Record> records = m_log->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, 0);
    const std::wstring prefix =
        L"ASSERT(_storageQueueThreadId == cur_thread_id) Method=Storage::KeyStorageSelfCheck::SelfCheck File='";
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(records[0].text.rfind(prefix, 0), 0u) << records[0].text;
    // The number after "Line=" is left out of the comparison, so moving code in that source does
    // not break the test.
    EXPECT_NE(records[0].text.find(L"storage/KeyStorageSelfCheck.cpp' Line="), std::wstring::npos)
        << records[0].text;

    // The typed-pairs read visits through the self-check, so it is checked too.
    Storage::KeyValuePairs pairs;
    EXPECT_TRUE(m_selfCheck->GetKeyValuesByType(L"StorageTestConfig", pairs));
    // The whole read adds a single record, 1 + 1 = 2.
    EXPECT_EQ(m_log->Records().size(), 2u);

    // 0 switches the check off: the GetCount that follows comes from the same foreign thread and
    // adds no record.
    m_selfCheck->SetQueueThreadId(0);
    m_selfCheck->GetCount();
    EXPECT_EQ(m_log->Records().size(), 2u);
}

TEST_F(KeyStorageSelfCheckTest, NoDebugLogNoReport)
{
    // The check is active below and the calls come from a foreign thread, but there is no log to
    // write to; the storage has to work all the same.
    envtest::ScopedProcessDebugLog noLog(nullptr);
    TestBrainExecutor brain;
    m_selfCheck->SetQueueThreadId(brain.ThreadId());
    m_selfCheck->SetValue(L"k", MakeConfig(L"v"), nullptr);
    EXPECT_EQ(m_selfCheck->GetCount(), 1u);
    m_selfCheck->SetQueueThreadId(0);
    EXPECT_TRUE(m_log->Records().empty());
}

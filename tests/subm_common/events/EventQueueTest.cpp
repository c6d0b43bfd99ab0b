#include "events/EventQueue.h"
#include "events/EventData.h"
#include "core/OsUtils.h"
#include "events/SyncEvent.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Recorded for an idle event that was set without an object.
constexpr int32_t kEmptyEvent = -1;

// What every listener of a test saw, in one sequence: (listener name, id).
class Journal
{
public:
    void Add(char listener, int32_t id)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_entries.emplace_back(listener, id);
    }
    std::vector<std::pair<char, int32_t>> Entries() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_entries;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<char, int32_t>> m_entries;
};

class RecordingListener : public Sync::IEventListener
{
public:
    using Action = std::function<void(const std::shared_ptr<Sync::Event>&)>;

    explicit RecordingListener(char name = 'L', Journal* journal = nullptr) : m_name(name), m_journal(journal) {}

    void OnEvent(const std::shared_ptr<Sync::Event>& event) override
    {
        const int32_t id = event ? event->GetEventId() : kEmptyEvent;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_ids.push_back(id);
            m_threads.push_back(os::GetCurrentThreadId());
        }
        if (m_journal)
            m_journal->Add(m_name, id);
        if (m_action)
            m_action(event);
    }

    std::vector<int32_t> Ids() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_ids;
    }
    std::vector<uint32_t> Threads() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threads;
    }
    size_t Count(int32_t id) const
    {
        const std::vector<int32_t> ids = Ids();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
    }
    bool WaitForId(int32_t id) const
    {
        return testsupport::WaitFor([&] { return Count(id) > 0; });
    }

    // Runs after the event was recorded; set before the queue starts.
    Action m_action;

private:
    const char m_name;
    Journal* const m_journal;
    mutable std::mutex m_lock;
    std::vector<int32_t> m_ids;
    std::vector<uint32_t> m_threads;
};

std::shared_ptr<Sync::Event> MakeEvent(int32_t id)
{
    return std::make_shared<Sync::Event>(id);
}

// Posts a new event that only the queue holds; the result tells when the
// queue has released it.
std::weak_ptr<Sync::Event> PostWatched(Sync::EventQueue& queue, int32_t id)
{
    std::shared_ptr<Sync::Event> event = MakeEvent(id);
    queue.OnEvent(event);
    return event;
}

// ---------------------------------------------------------------------------
// Delivery order

TEST(EventsQueue, DeliversInArrivalOrderToEveryListenerInAdditionOrder)
{
    Journal journal;
    RecordingListener first('A', &journal);
    RecordingListener second('B', &journal);
    Sync::EventQueue queue;
    ASSERT_TRUE(queue.AddListener(&first).IsOk());
    ASSERT_TRUE(queue.AddListener(&second).IsOk());

    // Half of the events wait for Start, half arrive while it runs.
    for (int32_t id = 1; id <= 20; ++id)
        queue.OnEvent(MakeEvent(id));
    ASSERT_TRUE(queue.Start().IsOk());
    const uint32_t dispatchThread = queue.GetThreadId();
    for (int32_t id = 21; id <= 40; ++id)
        queue.OnEvent(MakeEvent(id));
    ASSERT_TRUE(second.WaitForId(40));

    std::vector<std::pair<char, int32_t>> expected;
    for (int32_t id = 1; id <= 40; ++id)
    {
        expected.emplace_back('A', id);
        expected.emplace_back('B', id);
    }
    EXPECT_EQ(journal.Entries(), expected);
    for (uint32_t thread : first.Threads())
        EXPECT_EQ(thread, dispatchThread);
    EXPECT_NE(dispatchThread, os::GetCurrentThreadId());
    EXPECT_TRUE(queue.Stop(false).IsOk());
}

using QueuedPayload = std::pair<int, int>; // producer, sequence number
using ProducerEvent = Sync::EventData<7, QueuedPayload>;

class PayloadListener : public Sync::IEventListener
{
public:
    void OnEvent(const std::shared_ptr<Sync::Event>& event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_payloads.push_back(static_cast<const ProducerEvent&>(*event).m_data);
    }
    std::vector<QueuedPayload> Payloads() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_payloads;
    }

private:
    mutable std::mutex m_lock;
    std::vector<QueuedPayload> m_payloads;
};

TEST(EventsQueue, EveryListenerSeesOneOrderThatKeepsEachProducersOrder)
{
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 500;
    PayloadListener first;
    PayloadListener second;
    Sync::EventQueue queue;
    queue.AddListener(&first);
    queue.AddListener(&second);
    ASSERT_TRUE(queue.Start().IsOk());

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
    {
        producers.emplace_back(
            [&queue, p]
            {
                for (int i = 0; i < kPerProducer; ++i)
                    queue.OnEvent(std::make_shared<ProducerEvent>(QueuedPayload(p, i)));
            });
    }
    for (auto& producer : producers)
        producer.join();
    ASSERT_TRUE(testsupport::WaitFor([&] { return second.Payloads().size() == kProducers * kPerProducer; }));

    const std::vector<QueuedPayload> seen = first.Payloads();
    EXPECT_EQ(seen, second.Payloads());
    std::vector<int> next(kProducers, 0);
    for (const QueuedPayload& payload : seen)
    {
        ASSERT_EQ(payload.second, next[payload.first]) << "producer " << payload.first;
        ++next[payload.first];
    }
}

// ---------------------------------------------------------------------------
// Start and Stop

struct RestartCase
{
    const char* name;
    bool close;
    // Whether the event posted between Stop and Start is delivered.
    bool deliveredAfterStart;
};

class EventsQueueRestart : public testing::TestWithParam<RestartCase>
{
};

TEST_P(EventsQueueRestart, EventPostedWhileStoppedIsKeptUnlessClosed)
{
    const RestartCase& c = GetParam();
    RecordingListener listener;
    Sync::EventQueue queue;
    queue.AddListener(&listener);

    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(1));
    ASSERT_TRUE(listener.WaitForId(1));
    ASSERT_TRUE(queue.Stop(c.close).IsOk());

    queue.OnEvent(MakeEvent(2));
    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(3));
    ASSERT_TRUE(listener.WaitForId(3));

    const std::vector<int32_t> expected =
        c.deliveredAfterStart ? std::vector<int32_t>{1, 2, 3} : std::vector<int32_t>{1, 3};
    EXPECT_EQ(listener.Ids(), expected);
}

INSTANTIATE_TEST_SUITE_P(EventsQueue, EventsQueueRestart,
                         testing::Values(RestartCase{"KeepOpen", false, true}, RestartCase{"Close", true, false}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

TEST(EventsQueue, SecondStartFailsAndStopIsHarmlessWhenNotStarted)
{
    RecordingListener listener;
    Sync::EventQueue queue;
    queue.AddListener(&listener);
    EXPECT_TRUE(queue.Stop(false).IsOk());

    ASSERT_TRUE(queue.Start().IsOk());
    const uint32_t thread = queue.GetThreadId();
    const ErrInfo again = queue.Start();
    EXPECT_FALSE(again.IsOk());
    EXPECT_EQ(again.GetText(), L"EventQueue already started");
    EXPECT_TRUE(again.IsHandled());
    EXPECT_NE(again.ToString().find(L"Sync::EventQueue::Start"), std::wstring::npos);
    EXPECT_EQ(queue.GetThreadId(), thread);

    // The running thread was left alone.
    queue.OnEvent(MakeEvent(5));
    EXPECT_TRUE(listener.WaitForId(5));

    EXPECT_TRUE(queue.Stop(false).IsOk());
    EXPECT_TRUE(queue.Stop(true).IsOk());
}

TEST(EventsQueue, ThreadIdIsPublishedBeforeTheStartHookAndClearedByStop)
{
    RecordingListener listener;
    Sync::EventQueue queue;
    queue.AddListener(&listener);
    EXPECT_EQ(queue.GetThreadId(), 0u);

    std::atomic<int> hookCalls{0};
    std::atomic<uint32_t> idSeenByHook{0};
    std::atomic<uint32_t> hookThread{0};
    queue.SetThreadStartHook(
        [&]
        {
            ++hookCalls;
            idSeenByHook = queue.GetThreadId();
            hookThread = os::GetCurrentThreadId();
        });

    ASSERT_TRUE(queue.Start().IsOk());
    const uint32_t running = queue.GetThreadId();
    EXPECT_NE(running, 0u);
    queue.OnEvent(MakeEvent(1));
    ASSERT_TRUE(listener.WaitForId(1));
    EXPECT_EQ(listener.Threads().front(), running);
    EXPECT_EQ(hookCalls.load(), 1);
    EXPECT_EQ(idSeenByHook.load(), running);
    EXPECT_EQ(hookThread.load(), running);

    // A new hook takes effect at the next Start, and runs once there.
    std::atomic<int> newHookCalls{0};
    queue.SetThreadStartHook([&] { ++newHookCalls; });
    EXPECT_EQ(newHookCalls.load(), 0);
    ASSERT_TRUE(queue.Stop(false).IsOk());
    EXPECT_EQ(queue.GetThreadId(), 0u);

    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(2));
    ASSERT_TRUE(listener.WaitForId(2));
    EXPECT_EQ(hookCalls.load(), 1);
    EXPECT_EQ(newHookCalls.load(), 1);
    ASSERT_TRUE(queue.Stop(false).IsOk());
    EXPECT_EQ(queue.GetThreadId(), 0u);
}

// Events waiting behind a busy listener when Stop is called: the dispatch
// thread hands out what it finds queued before it sees the stop, and nothing
// reaches the listeners once Stop has returned.
TEST(EventsQueue, StopWhileEventsArePendingDeliversTheBacklogThenNothing)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> blocked{false};
    RecordingListener listener;
    listener.m_action = [&](const std::shared_ptr<Sync::Event>& event)
    {
        if (event->GetEventId() == 1)
        {
            blocked = true;
            released.wait();
        }
    };
    Sync::EventQueue queue;
    queue.AddListener(&listener);
    ASSERT_TRUE(queue.Start().IsOk());

    queue.OnEvent(MakeEvent(1));
    ASSERT_TRUE(testsupport::WaitFor([&] { return blocked.load(); }));
    queue.OnEvent(MakeEvent(2));
    queue.OnEvent(MakeEvent(3));

    std::atomic<bool> stopCalled{false};
    auto stopped = std::async(std::launch::async,
                              [&]
                              {
                                  stopCalled = true;
                                  return queue.Stop(false).IsOk();
                              });
    ASSERT_TRUE(testsupport::WaitFor([&] { return stopCalled.load(); }));
    release.set_value();
    ASSERT_TRUE(stopped.get());

    EXPECT_EQ(listener.Ids(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(queue.GetThreadId(), 0u);

    // Posted after Stop: kept (not closed) for the next Start.
    queue.OnEvent(MakeEvent(4));
    EXPECT_EQ(listener.Ids(), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_TRUE(queue.Start().IsOk());
    EXPECT_TRUE(listener.WaitForId(4));
}

TEST(EventsQueue, StopAndStartFromAListenerFailInsteadOfWaitingForThemselves)
{
    std::promise<std::pair<ErrInfo, ErrInfo>> results;
    RecordingListener listener;
    Sync::EventQueue queue;
    listener.m_action = [&](const std::shared_ptr<Sync::Event>& event)
    {
        if (event->GetEventId() == 1)
            results.set_value({queue.Stop(true), queue.Start()});
    };
    queue.AddListener(&listener);
    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(1));

    auto future = results.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [stop, start] = future.get();
    EXPECT_FALSE(stop.IsOk());
    EXPECT_TRUE(stop.IsHandled());
    EXPECT_EQ(start.GetText(), L"EventQueue already started");

    // The queue still runs and was not closed.
    queue.OnEvent(MakeEvent(2));
    EXPECT_TRUE(listener.WaitForId(2));
}

// ---------------------------------------------------------------------------
// Listener list

TEST(EventsQueue, DelListenerOfAnUnknownListenerFailsAndKeepsTheList)
{
    RecordingListener listener;
    RecordingListener stranger;
    Sync::EventQueue queue;
    queue.AddListener(&listener);

    const ErrInfo err = queue.DelListener(&stranger);
    EXPECT_FALSE(err.IsOk());
    EXPECT_EQ(err.GetText(), L"Can`t find listener for delete");
    EXPECT_NE(err.ToString().find(L"Sync::EventQueue::DelListener"), std::wstring::npos);

    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(1));
    EXPECT_TRUE(listener.WaitForId(1));
}

TEST(EventsQueue, ListenerAddedTwiceHearsTwiceUntilRemovedOnce)
{
    RecordingListener listener;
    Sync::EventQueue queue;
    queue.AddListener(&listener);
    queue.AddListener(&listener);
    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(1));
    ASSERT_TRUE(testsupport::WaitFor([&] { return listener.Count(1) == 2; }));

    EXPECT_TRUE(queue.DelListener(&listener).IsOk());
    queue.OnEvent(MakeEvent(2));
    ASSERT_TRUE(listener.WaitForId(2));
    EXPECT_EQ(listener.Ids(), (std::vector<int32_t>{1, 1, 2}));

    EXPECT_TRUE(queue.DelListener(&listener).IsOk());
    EXPECT_FALSE(queue.DelListener(&listener).IsOk());
}

// A listener changes the listener list while the queue delivers event 1 to
// it; events 1 and 2 are then delivered.
struct ListChangeCase
{
    const char* name;
    // Done by listener `actor` ('A' or 'B') on event 1.
    char actor;
    std::function<void(Sync::EventQueue&, RecordingListener& a, RecordingListener& b, RecordingListener& c)> change;
    std::vector<int32_t> a, b, c;
};

class EventsQueueListChange : public testing::TestWithParam<ListChangeCase>
{
};

TEST_P(EventsQueueListChange, AppliesToTheDeliveryInProgress)
{
    const ListChangeCase& c = GetParam();
    Sync::EventQueue queue;
    RecordingListener a('A');
    RecordingListener b('B');
    RecordingListener extra('C');
    std::atomic<bool> changed{false};
    RecordingListener& actor = c.actor == 'A' ? a : b;
    actor.m_action = [&](const std::shared_ptr<Sync::Event>& event)
    {
        if (event->GetEventId() == 1)
        {
            c.change(queue, a, b, extra);
            changed = true;
        }
    };
    queue.AddListener(&a);
    queue.AddListener(&b);
    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(1));
    queue.OnEvent(MakeEvent(2));
    queue.OnEvent(MakeEvent(3)); // the end marker, for a listener that stays
    ASSERT_TRUE(testsupport::WaitFor([&] { return changed.load(); }));
    ASSERT_TRUE(queue.Stop(false).IsOk()); // delivers what is queued

    const auto strip = [](std::vector<int32_t> ids)
    {
        ids.erase(std::remove(ids.begin(), ids.end(), 3), ids.end());
        return ids;
    };
    EXPECT_EQ(strip(a.Ids()), c.a);
    EXPECT_EQ(strip(b.Ids()), c.b);
    EXPECT_EQ(strip(extra.Ids()), c.c);
}

INSTANTIATE_TEST_SUITE_P(
    EventsQueue, EventsQueueListChange,
    testing::Values(ListChangeCase{"RemovesItself",
                                   'A',
                                   [](Sync::EventQueue& q, RecordingListener& a, RecordingListener&, RecordingListener&)
                                   { EXPECT_TRUE(q.DelListener(&a).IsOk()); },
                                   {1},
                                   {1, 2},
                                   {}},
                    ListChangeCase{"RemovesALaterListener",
                                   'A',
                                   [](Sync::EventQueue& q, RecordingListener&, RecordingListener& b, RecordingListener&)
                                   { EXPECT_TRUE(q.DelListener(&b).IsOk()); },
                                   {1, 2},
                                   {},
                                   {}},
                    ListChangeCase{"RemovesAnEarlierListener",
                                   'B',
                                   [](Sync::EventQueue& q, RecordingListener& a, RecordingListener&, RecordingListener&)
                                   { EXPECT_TRUE(q.DelListener(&a).IsOk()); },
                                   {1},
                                   {1, 2},
                                   {}},
                    ListChangeCase{"AddsAListener",
                                   'A',
                                   [](Sync::EventQueue& q, RecordingListener&, RecordingListener&, RecordingListener& c)
                                   { EXPECT_TRUE(q.AddListener(&c).IsOk()); },
                                   {1, 2},
                                   {1, 2},
                                   {1, 2}},
                    ListChangeCase{"RemovesAnUnknownListener",
                                   'A',
                                   [](Sync::EventQueue& q, RecordingListener&, RecordingListener&, RecordingListener& c)
                                   { EXPECT_EQ(q.DelListener(&c).GetText(), L"Can`t find listener for delete"); },
                                   {1, 2},
                                   {1, 2},
                                   {}}),
    [](const testing::TestParamInfo<ListChangeCase>& info) { return std::string(info.param.name); });

// Once DelListener has returned on another thread, the listener is not
// running any more, so its owner may free it.
TEST(EventsQueue, DelListenerReturnsOnlyAfterTheRunningListenerReturned)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> inside{false};
    RecordingListener listener;
    listener.m_action = [&](const std::shared_ptr<Sync::Event>&)
    {
        inside = true;
        released.wait();
        inside = false;
    };
    Sync::EventQueue queue;
    queue.AddListener(&listener);
    ASSERT_TRUE(queue.Start().IsOk());
    queue.OnEvent(MakeEvent(1));
    ASSERT_TRUE(testsupport::WaitFor([&] { return inside.load(); }));

    std::atomic<bool> removing{false};
    auto removal = std::async(std::launch::async,
                              [&]
                              {
                                  removing = true;
                                  const bool ok = queue.DelListener(&listener).IsOk();
                                  return std::make_pair(ok, inside.load());
                              });
    ASSERT_TRUE(testsupport::WaitFor([&] { return removing.load(); }));
    release.set_value();
    const auto [removed, stillInside] = removal.get();
    EXPECT_TRUE(removed);
    EXPECT_FALSE(stillInside);

    queue.OnEvent(MakeEvent(2));
    ASSERT_TRUE(queue.Stop(false).IsOk());
    EXPECT_EQ(listener.Count(2), 0u);
}

// ---------------------------------------------------------------------------
// Idle event

struct IdleCase
{
    const char* name;
    int32_t timeoutMs;
};

class EventsQueueIdle : public testing::TestWithParam<IdleCase>
{
};

TEST_P(EventsQueueIdle, IdleEventRecursWhileTheQueueStaysQuiet)
{
    constexpr int32_t kIdleId = 99;
    RecordingListener first('A');
    RecordingListener second('B');
    Sync::EventQueue queue;
    queue.AddListener(&first);
    queue.AddListener(&second);
    queue.SetIdleTimeout(GetParam().timeoutMs, MakeEvent(kIdleId));
    ASSERT_TRUE(queue.Start().IsOk());

    EXPECT_TRUE(testsupport::WaitFor([&] { return second.Count(kIdleId) >= 3; }));
    // Ordinary events still get through between idle events.
    queue.OnEvent(MakeEvent(1));
    EXPECT_TRUE(second.WaitForId(1));
    ASSERT_TRUE(queue.Stop(false).IsOk());
    EXPECT_EQ(first.Ids(), second.Ids());
}

INSTANTIATE_TEST_SUITE_P(EventsQueue, EventsQueueIdle,
                         testing::Values(IdleCase{"Negative", -1}, IdleCase{"OneMillisecond", 1}),
                         [](const testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

TEST(EventsQueue, IdleEventNeedsAWholeQuietPeriodAndNeverComesWithTimeoutZero)
{
    constexpr int32_t kIdleId = 99;
    RecordingListener listener;
    Sync::EventQueue queue;
    queue.AddListener(&listener);
    // A period no test outlives: every event restarts it, so it never ends.
    queue.SetIdleTimeout(24 * 3600 * 1000, MakeEvent(kIdleId));
    ASSERT_TRUE(queue.Start().IsOk());
    for (int32_t id = 1; id <= 5; ++id)
        queue.OnEvent(MakeEvent(id));
    ASSERT_TRUE(listener.WaitForId(5));
    EXPECT_EQ(listener.Count(kIdleId), 0u);

    queue.SetIdleTimeout(1, MakeEvent(kIdleId));
    ASSERT_TRUE(testsupport::WaitFor([&] { return listener.Count(kIdleId) >= 1; }));

    // From the first event after the switch to 0 on, no idle event comes.
    queue.SetIdleTimeout(0, MakeEvent(kIdleId));
    queue.OnEvent(MakeEvent(6));
    ASSERT_TRUE(listener.WaitForId(6));
    const size_t idleSoFar = listener.Count(kIdleId);
    for (int32_t id = 7; id <= 20; ++id)
        queue.OnEvent(MakeEvent(id));
    ASSERT_TRUE(listener.WaitForId(20));
    EXPECT_EQ(listener.Count(kIdleId), idleSoFar);
}

TEST(EventsQueue, IdleEventWithoutAnObjectIsDeliveredAsAnEmptyPointer)
{
    RecordingListener listener;
    Sync::EventQueue queue;
    queue.AddListener(&listener);
    queue.SetIdleTimeout(-1, nullptr);
    ASSERT_TRUE(queue.Start().IsOk());
    EXPECT_TRUE(listener.WaitForId(kEmptyEvent));
}

// ---------------------------------------------------------------------------
// Ownership of events

TEST(EventsQueue, ReleasesEventsAfterDeliveryAndAtStopAndDestruction)
{
    RecordingListener listener;
    auto queue = std::make_unique<Sync::EventQueue>();
    queue->AddListener(&listener);

    ASSERT_TRUE(queue->Start().IsOk());
    const std::weak_ptr<Sync::Event> delivered = PostWatched(*queue, 1);
    EXPECT_TRUE(testsupport::WaitFor([&] { return delivered.expired(); }));
    ASSERT_TRUE(queue->Stop(false).IsOk());

    // Kept while stopped, delivered after the next Start.
    const std::weak_ptr<Sync::Event> waiting = PostWatched(*queue, 2);
    EXPECT_FALSE(waiting.expired());
    ASSERT_TRUE(queue->Start().IsOk());
    ASSERT_TRUE(listener.WaitForId(2));

    // Dropped at once because the queue is closed.
    ASSERT_TRUE(queue->Stop(true).IsOk());
    const std::weak_ptr<Sync::Event> dropped = PostWatched(*queue, 3);
    EXPECT_TRUE(dropped.expired());

    // A running queue destroyed with an idle event set: its thread ends and
    // the idle event is released.
    auto idle = MakeEvent(4);
    const std::weak_ptr<Sync::Event> idleWatch = idle;
    queue->SetIdleTimeout(24 * 3600 * 1000, std::move(idle));
    ASSERT_TRUE(queue->Start().IsOk());
    queue.reset();
    EXPECT_TRUE(idleWatch.expired());
    EXPECT_EQ(listener.Count(4), 0u);
}
} // namespace

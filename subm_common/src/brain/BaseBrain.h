#pragma once
// The base of an application core. It owns the event queue and with it the
// brain thread, on which all application logic runs, driven by events; the
// settings storage stack (storage behind its self-check, the proxy handed to
// other threads, the filer, the operation logger); the brain configuration;
// the watchdog; the clock that posts an event at every new second, minute
// and hour; the built-in statistics; and the application's controllers.
//
// The owner calls Init, Start, Stop and Deinit in this order on its own
// thread; a derived brain calls the base operation first. A brain runs once.
// Before Start and after Stop, SendEvent, Subscribe, Unsubscribe and
// DoVoidFuncSync run directly on the calling thread.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brain/BaseBrainConfig.h"
#include "brain/BaseController.h"
#include "stats/DurationStatistic.h"
#include "core/ErrInfo.h"
#include "events/EventQueue.h"
#include "events/IEventListener.h"
#include "events/IEventSender.h"
#include "events/IEventSubscribe.h"
#include "storage/IKeyStorage.h"
#include "storage/IKeyStorageExecutor.h"
#include "events/SimpleTimerCb.h"
#include "brain/WatchDog.h"
#include "storage/StorageValueBase.h"
#include "metrics/IHardwareComputation.h"
#include "metrics/Registry.h"
#include "metrics/StatisticCollector.h"

class IDebugLog;

namespace Storage
{
class IKeyStorageFiler;
class KeyStorageLogger;
} // namespace Storage

namespace Core
{
struct BaseBrainParams
{
    BaseBrainConfigDefaults configDefaults;
    // Root of the brain's folders; empty: the environment's base folder.
    std::wstring baseFolder;
    std::wstring storageFolderName = L"storage";
    std::wstring importFolderName = L"storage-edit";
    bool suppressClockEvents = false;
    bool deleteAllValuesAtInit = false;
    Storage::KeyValuePairs initialValues;
};

// Event ids of the brain.
constexpr int32_t kBrainStartedEventId = 110002;
constexpr int32_t kBrainStoppingEventId = 110003;

class BaseBrain : public Sync::IEventListener,
                  public Sync::IEventSubscribe,
                  public Sync::IEventSender,
                  public Storage::IKeyStorageExecutor
{
public:
    explicit BaseBrain(const BaseBrainParams& params);
    ~BaseBrain() override;
    BaseBrain(const BaseBrain&) = delete;
    BaseBrain& operator=(const BaseBrain&) = delete;

    // Brain thread: one event from the queue.
    void OnEvent(const std::shared_ptr<Sync::Event>& event) override;

    virtual ErrInfo Init();
    virtual void Deinit();
    virtual ErrInfo Start();
    // Never on the brain thread.
    virtual void Stop();

    Sync::SubscriptionHandle Subscribe(int32_t eventId, std::function<void(const Sync::Event&)> callback) override;
    bool Unsubscribe(const Sync::SubscriptionHandle& handle) override;
    void SendEvent(const std::shared_ptr<Sync::Event>& event) override;
    void PostEvent(const std::shared_ptr<Sync::Event>& event) override;
    void PostEvent(int32_t eventId);

    // Runs `func` later on the brain thread; it must not throw.
    void DoVoidFunc(const std::function<void()>& func);
    // Runs `func` on the brain thread and waits; directly when called there
    // or when no brain thread runs. The exception of `func` reaches the
    // caller. After 1000 s without completion "Reply timeout" is logged and
    // the call returns.
    void DoVoidFuncSync(const std::function<void()>& func) override;

    // One clock step at `utcMs` (milliseconds since 1970 UTC): posts the
    // events of a new second, minute and hour (none on the first step) and
    // returns the delay until the next step, just after the next whole
    // second and at least 10 ms. The tick timer calls it with the system
    // clock.
    uint32_t ClockTick(int64_t utcMs);

    // The storage for the brain thread, and the proxy for any thread.
    const std::shared_ptr<Storage::IKeyStorage>& GetStorage() const { return m_storage; }
    const std::shared_ptr<Storage::IKeyStorage>& GetStorageProxy() const { return m_storageProxy; }
    const std::wstring& GetBaseFolder() const { return m_baseFolder; }
    const std::wstring& GetStorageFolder() const { return m_storageFolder; }
    uint32_t GetBrainThreadId() const { return m_eventQueue->GetThreadId(); }
    metrics::Registry& GetRegistry() { return m_registry; }
    StatisticCollector& GetStatisticCollector() { return *m_statisticCollector; }
    // The effective configuration of the last Init; null before.
    std::shared_ptr<BaseBrainConfig> GetConfig() const { return m_config; }
    WatchDog* GetWatchDog() const { return m_watchDog.get(); }
    // The storage type names of the brain's own values, copied at
    // construction (BrainStorageTypeNames.h).
    const std::set<std::wstring, std::less<>>& GetOwnStorageTypeNames() const { return m_ownStorageTypeNames; }

    // Registers the titles of the built-in statistics.
    static void RegisterStatisticTitles(StatisticCollector& collector);

protected:
    // Minute statistics of the brain thread's events and of the process.
    void OnMinuteEventStatistics();
    void OnMinuteHardwareStatistics();

    metrics::Registry m_registry;
    std::shared_ptr<IDebugLog> m_debugLog;
    std::wstring m_baseFolder;
    std::unique_ptr<Sync::EventQueue> m_eventQueue;
    std::unique_ptr<DurationStatistic> m_eventStatistic;
    std::shared_ptr<IHardwareComputation> m_hardware;
    std::shared_ptr<StatisticCollector> m_statisticCollector;
    std::unique_ptr<WatchDog> m_watchDog;
    cmn::SimpleTimerCb m_tickTimer;
    bool m_firstTickDone = false;
    int64_t m_lastSecond = 0;
    int64_t m_lastMinute = 0;
    int64_t m_lastHour = 0;
    std::wstring m_storageFolder;
    std::shared_ptr<Storage::IKeyStorage> m_storage;
    std::shared_ptr<Storage::IKeyStorage> m_storageProxy;
    std::shared_ptr<Storage::IKeyStorageFiler> m_filer;
    int64_t m_filerHandle = -1;
    std::shared_ptr<Storage::KeyStorageLogger> m_operationLogger;
    std::shared_ptr<BaseBrainConfig> m_config;
    std::map<int32_t, std::unique_ptr<BaseController>> m_controllers;
    BaseBrainParams m_params;
    std::set<std::wstring, std::less<>> m_ownStorageTypeNames;

private:
    using Callback = std::shared_ptr<std::function<void(const Sync::Event&)>>;
    struct Subscription
    {
        int64_t number = 0; // 0 once retired
        Callback callback;
    };

    void DeleteControllers();

    // Brain thread only while it runs.
    int64_t m_subscriptionCounter = 0;
    std::map<uint32_t, std::list<Subscription>> m_subscriptions;
    std::vector<Callback> m_retiredCallbacks;
    // Nesting of SendEvent walks; entries are erased by the outermost walk
    // only, so a nested dispatch never invalidates the walk around it.
    int m_dispatchDepth = 0;
};
} // namespace Core

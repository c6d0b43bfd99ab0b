/*
 * Runs an application core on one event thread: queued events reach OnEvent, and SendEvent hands
 * each to the subscriptions of its event id. Functions travel the same way, wrapped in a
 * DoVoidFuncEvent that a subscription made in Init executes. Init prepares storage, configuration,
 * watchdog and operation log, Start launches queue, clock and watchdog, and Stop ends them before
 * Deinit drops subscriptions, controllers and storage. A self-renewing timer drives ClockTick,
 * whose second and minute events mark the watchdog and publish statistics. The subscription lists
 * carry no lock, because Subscribe, Unsubscribe and SendEvent move to the brain thread while it
 * runs.
 */
#include "brain/BaseBrain.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "brain/BrainStorageTypeNames.h"
#include "events/DoVoidFuncEvent.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/IEnvironment.h"
#include "storage/KeyStorageProxy.h"
#include "events/NewHourEvent.h"
#include "events/NewMinuteEvent.h"
#include "events/NewSecondEvent.h"
#include "core/OsUtils.h"
#include "core/PathUtils.h"
#include "core/PerfCounter.h"
#include "storage/StorageValueRegistry.h"
#include "core/Utf8Locale.h"
#include "fs/FileSystem.h"
#include "fs/IFS.h"
#include "metrics/HardwareComputation.h"
#include "storage/IKeyStorageFiler.h"
#include "storage/KeyStorageLogger.h"
#include "storage/KeyStorageSelfCheck.h"

namespace Core
{
namespace
{
constexpr auto kSyncReplyTimeout = std::chrono::seconds(1000);
constexpr uint32_t kMinTickDelayMs = 10;
// Floor for a nonzero configured timeout. Activity is marked from the second event, about once a
// second, so a timeout of 1 or 2 s would leave almost no slack for a long-running event.
constexpr uint32_t kMinWatchDogTimeoutSec = 10;

struct StatisticTitle
{
    const wchar_t* path;
    const wchar_t* title;
};

// Paths name nodes of the statistics tree, and an entry such as "Core/CPU" titles the group above
// its values. The minute handlers below write to the Core value paths by the same strings, so a
// path renamed here must be renamed there too.
constexpr StatisticTitle kStatisticTitles[] = {
    {L"Core", L"Общая статистика"},
    {L"Core/CPU", L"Загрузка процессора"},
    {L"Core/CPU/min", L"Минимальная (%)"},
    {L"Core/CPU/avg", L"Средняя (%)"},
    {L"Core/CPU/max", L"Максимальная (%)"},
    {L"Core/Memory", L"Память"},
    {L"Core/Memory/shared", L"Разделяемая (kB)"},
    {L"Core/Memory/private", L"Приватная (kB)"},
    {L"Core/Memory/total", L"Общая (kB)"},
    {L"Core/EventProcessingTime", L"Очередь событий"},
    {L"Core/EventProcessingTime/steps", L"Количество событий"},
    {L"Core/EventProcessingTime/max", L"Максимальная длительность обработки события (мс)"},
    {L"Core/EventProcessingTime/avg", L"Средняя длительность обработки события (мс)"},
    {L"Core/EventProcessingTime/min", L"Минимальная длительность обработки события (мс)"},
    {L"Core/EventProcessingTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer", L"Статистика микшера"},
    {L"RtpMixer/TotalTime", L"Общее время работы"},
    {L"RtpMixer/TotalTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/TotalTime/max", L"Максимальная длительность обработки (мкс)"},
    {L"RtpMixer/TotalTime/avg", L"Средняя длительность обработки (мкс)"},
    {L"RtpMixer/TotalTime/min", L"Минимальная длительность обработки (мкс)"},
    {L"RtpMixer/TotalTime/sum", L"Общее время работы (мкс)"},
    {L"RtpMixer/TotalTime/whole", L"Общее время измерения (мкс)"},
    {L"RtpMixer/TotalTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer/RtpXchgTime", L"Прием-передача с обработкой аудио"},
    {L"RtpMixer/RtpXchgTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/RtpXchgTime/max", L"Максимальная длительность обработки (мкс)"},
    {L"RtpMixer/RtpXchgTime/avg", L"Средняя длительность обработки (мкс)"},
    {L"RtpMixer/RtpXchgTime/min", L"Минимальная длительность обработки (мкс)"},
    {L"RtpMixer/RtpXchgTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer/MixingTime", L"Время микширования"},
    {L"RtpMixer/MixingTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/MixingTime/max", L"Максимальная длительность обработки (мкс)"},
    {L"RtpMixer/MixingTime/avg", L"Средняя длительность обработки (мкс)"},
    {L"RtpMixer/MixingTime/min", L"Минимальная длительность обработки (мкс)"},
    {L"RtpMixer/MixingTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer/WaitTime", L"Время ожидания"},
    {L"RtpMixer/WaitTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/WaitTime/max", L"Максимальная длительность ожидания (мкс)"},
    {L"RtpMixer/WaitTime/avg", L"Средняя длительность ожидания (мкс)"},
    {L"RtpMixer/WaitTime/min", L"Минимальная длительность ожидания (мкс)"},
    {L"RtpMixer/WaitTime/ratio", L"Загрузка (%)"},
};

// Shared by the waiting caller and the posted work, so either may outlive
// the other when the wait gives up.
struct SyncCompletion
{
    std::mutex lock;
    std::condition_variable done;
    // Tells a real completion from a spurious wakeup of the condition variable.
    bool finished = false;
    std::exception_ptr error;
};

// The type comparison is what makes the static_cast valid. release() then passes ownership to the
// shared_ptr.
std::shared_ptr<BaseBrainConfig> NewConfigValue()
{
    std::unique_ptr<Storage::ValueBase> value = Storage::CreateValue(BaseBrainConfig::TypeName());
    if (value && value->GetType() == BaseBrainConfig::TypeName())
        return std::shared_ptr<BaseBrainConfig>(static_cast<BaseBrainConfig*>(value.release()));
    // The type is registered by this library; fall back for a process that
    // unregistered it.
    return std::make_shared<BaseBrainConfig>();
}

// Walks the path node by node at each '/' and stores the number under "val" of the last node, so
// "Core/CPU/min" ends up in the "min" node below "CPU".
void SetStatValue(StatisticCollector& collector, const wchar_t* path, JSON::Value value)
{
    collector.GetValues().ItemByPath(path, L'/').Item(L"val") = std::move(value);
    collector.SetModified(true);
}

// The setter fills an empty JSON value, which lets each caller choose the number type while path
// handling stays in SetStatValue.
template <typename Setter>
void SetStat(StatisticCollector& collector, const wchar_t* path, Setter setter)
{
    JSON::Value value;
    setter(value);
    SetStatValue(collector, path, std::move(value));
}
} // namespace

// Members are initialised in the order the class declares them, not in the order written here. The
// proxy is built from m_storage, so m_storage must stay declared before it. The proxy also
// receives this brain, whose DoVoidFuncSync can carry work to the brain thread.
BaseBrain::BaseBrain(const BaseBrainParams& params)
    : m_debugLog(GetProcessDebugLog()),
      m_eventQueue(std::make_unique<Sync::EventQueue>()),
      m_eventStatistic(std::make_unique<DurationStatistic>(L"STATISTICS: BrainEvents (ms)")),
      m_hardware(std::make_shared<HardwareComputation>()),
      m_statisticCollector(std::make_shared<StatisticCollector>()),
      m_storage(Storage::CreateKeyStorageSelfCheck()),
      m_storageProxy(Storage::CreateKeyStorageProxy(m_storage, this)),
      m_filer(Storage::CreateKeyStorageFiler()),
      m_operationLogger(std::make_shared<Storage::KeyStorageLogger>()),
      m_params(params), m_ownStorageTypeNames(BrainStorageTypeNames())
{
    if (m_params.baseFolder.empty())
    {
        EnvironmentRef envRef;
        m_baseFolder = GetEnvironment()->GetBaseFolder();
    }
    else
    {
        m_baseFolder = m_params.baseFolder;
    }
    NormalizePath(m_baseFolder);
    // Derived from the normalised base folder, then normalised itself, since the configured folder
    // name may bring its own separators.
    m_storageFolder = JoinPath(m_baseFolder, m_params.storageFolderName);
    NormalizePath(m_storageFolder);
}

// The order follows who uses whom: the tick callback posts into the queue, so the timer is shut
// down before the queue goes, and OnEvent uses the statistic, so the statistic goes after the
// queue.
BaseBrain::~BaseBrain()
{
    m_watchDog.reset();
    m_tickTimer.Shutdown();
    m_eventQueue.reset();
    m_eventStatistic.reset();
    if (m_debugLog)
        m_debugLog->Log(std::wstring_view(L"BaseBrain object deleted"), 1);
}

// Begin and End enclose the whole dispatch, so the measured time covers all subscribers of the
// event plus any nested SendEvent they make. A null event is measured but dispatches nothing.
void BaseBrain::OnEvent(const std::shared_ptr<Sync::Event>& event)
{
    m_eventStatistic->Begin(static_cast<int64_t>(GetPerfCounter()));
    if (event)
        SendEvent(event);
    // Callbacks unsubscribed during this event are released only here, after the walk, so a
    // callback's captured objects are not destroyed in the middle of its own run.
    m_retiredCallbacks.clear();
    m_eventStatistic->End(static_cast<int64_t>(GetPerfCounter()));
}

void BaseBrain::RegisterStatisticTitles(StatisticCollector& collector)
{
    for (const StatisticTitle& entry : kStatisticTitles)
        (void)collector.SetNodeName(entry.path, std::wstring(entry.title)); // fixed, valid paths
}

// Runs before the queue thread exists, so storage and subscriptions are used directly on the
// calling thread. The steps depend on each other: the storage must be read before the
// configuration can be merged, and watchdog, operation log and read-failure handling all need the
// merged configuration.
ErrInfo BaseBrain::Init()
{
    ErrInfo err(ERR_HERE);

    // The callback restarts its own timer with the delay ClockTick returns. Computing the delay
    // afresh from the system clock keeps the ticks aligned to whole seconds instead of adding up
    // lateness.
    m_tickTimer.SetFunction([this] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // False only after shutdown, when no further tick is wanted.
        (void)m_tickTimer.Start(ClockTick(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    });

    const uint64_t frequency = GetPerfFrequency();
    // The factor is milliseconds per counter step: a frequency of 10,000,000 per second gives
    // 0.0001. A frequency of 0 would divide by zero, so 1.0 is used instead.
    m_eventStatistic->Reset(1, frequency != 0 ? 1000.0 / static_cast<double>(frequency) : 1.0);

    std::string localeReport;
    (void)InitUtf8Locale(&localeReport); // the report says whether one was found
    if (m_debugLog)
        m_debugLog->Log(std::string_view(localeReport));

    RegisterStatisticTitles(*m_statisticCollector);

    (void)m_eventQueue->AddListener(this);

    // The hook must be set before Start. It gives the storage self-check the id of the brain
    // thread.
    m_eventQueue->SetThreadStartHook([this] {
        if (auto selfCheck = std::dynamic_pointer_cast<Storage::KeyStorageSelfCheck>(m_storage))
            selfCheck->SetQueueThreadId(m_eventQueue->GetThreadId());
    });

    const std::wstring backupFolder = JoinPath(m_storageFolder, L"backup");
    const std::wstring importFolder = JoinPath(m_baseFolder, m_params.importFolderName);

    {
        fs::FileSystemRef fsRef;
        // Existing folders are fine; the filer refuses a storage folder it
        // cannot create or write.
        (void)fs::GetFileSystem()->CreateDir(m_storageFolder);
        (void)fs::GetFileSystem()->CreateDir(backupFolder);
    }

    m_filerHandle = m_filer->AddStorage(m_storage, m_storageFolder.c_str(), backupFolder.c_str(),
                                        importFolder.c_str(), m_storageProxy);
    if (m_filerHandle < 0)
    {
        // A folder that cannot be created or written would lose every setting
        // without a word, whatever the read-failure setting says.
        m_subscriptions.clear();
        DeleteControllers();
        return err.SetError(L"CANNOT USE STORAGE FOLDER " + m_storageFolder);
    }
    const bool readOk = m_filer->ReadStorage(m_filerHandle);

    // The stored payload is copied whole, which also overwrites the defaults. The application's
    // defaults therefore have to be assigned after it, leaving only the overrides to come from
    // storage.
    std::shared_ptr<BaseBrainConfig> config = NewConfigValue();
    if (std::shared_ptr<BaseBrainConfig> stored = m_storage->GetValueAs<BaseBrainConfig>(BaseBrainConfig::TypeName()))
        config->Payload() = stored->Payload();
    config->Payload().defaults = m_params.configDefaults;
    const BaseBrainConfigData& cfg = config->Payload();

    // Decided only now, because the setting that tolerates a failed read is itself part of the
    // configuration. If the stored one could not be loaded, the application's default decides.
    if (!readOk && !cfg.IgnoreStorageReadFailure())
    {
        m_subscriptions.clear();
        DeleteControllers();
        m_filer->RemoveStorage(m_filerHandle);
        // Marks the storage as already removed, so a later Deinit does not remove it twice.
        m_filerHandle = -1;
        return err.SetError(L"CANNOT READ STORAGE - JSON FILE(S) CORRUPTED");
    }

    m_config = config;
    // Puts the merged configuration into storage, so what is kept there shows the effective values
    // instead of just the overrides.
    m_storage->SetValue(BaseBrainConfig::TypeName(), config, nullptr);

    const uint32_t watchDogSec = cfg.WatchDogTimeoutSec();
    if (watchDogSec != 0)
    {
        // Destroys an earlier watchdog before the new one is built; the assignment alone would let
        // both exist for a moment. A configured 3 s becomes 10 s here, while 0 creates no watchdog
        // at all.
        m_watchDog.reset();
        m_watchDog = std::make_unique<WatchDog>(std::max(watchDogSec, kMinWatchDogTimeoutSec));
    }
    else if (m_debugLog)
    {
        m_debugLog->Log(std::wstring_view(L"CoreWatchDog: Disabled"), 1);
    }

    if (cfg.OperationLogEnabled())
    {
        std::wstring logFolder = m_baseFolder + L"/operation_log";
        NormalizePath(logFolder);
        {
            fs::FileSystemRef fsRef;
            (void)fs::GetFileSystem()->CreateDir(logFolder); // an existing one is fine
        }
        Storage::OperationLogSettings settings;
        settings.folder = logFolder;
        settings.name = L"operation_log";
        settings.retentionDays = cfg.OperationLogRetentionDays();
        settings.totalBytesLimit = static_cast<uint64_t>(cfg.OperationLogTotalBytesLimit());
        m_operationLogger->Start(m_storage, settings);
    }

    // Deletion has to come before the initial values, or it would take them away again. m_config
    // keeps its own reference to the configuration either way.
    if (m_params.deleteAllValuesAtInit)
        m_storage->DeleteAllValues();
    if (!m_params.initialValues.empty())
        m_storage->SetValues(m_params.initialValues, nullptr);

    // DoVoidFunc and DoVoidFuncSync depend on this subscription once the brain thread runs:
    // without it their functions would be queued and never executed. The cast relies on this event
    // id being used for DoVoidFuncEvent objects alone.
    Subscribe(Sync::DoVoidFuncEvent::kEventId, [](const Sync::Event& event) {
        const auto& funcEvent = static_cast<const Sync::DoVoidFuncEvent&>(event);
        funcEvent.m_func();
    });
    // The mark is made on the brain thread, so it proves that the queue is still being worked off.
    // A handler that blocks holds back the second events and with them the mark.
    Subscribe(Sync::NewSecondEvent::kEventId, [this](const Sync::Event&) {
        if (m_watchDog)
            m_watchDog->MarkActivity();
    });
    Subscribe(Sync::NewMinuteEvent::kEventId, [this](const Sync::Event&) { OnMinuteEventStatistics(); });
    // Subscribers of one id run in the order they subscribed, so each second the watchdog is
    // marked before the CPU is sampled.
    Subscribe(Sync::NewSecondEvent::kEventId, [this](const Sync::Event&) { m_hardware->SampleCpu(); });
    Subscribe(Sync::NewMinuteEvent::kEventId, [this](const Sync::Event&) { OnMinuteHardwareStatistics(); });
    return err;
}

void BaseBrain::DeleteControllers()
{
    m_controllers.clear();
}

// Subscriptions go first, so no callback remains that could reach a deleted controller. The
// storage is removed last and stays attached to the filer while the controllers are destroyed. The
// handle check makes a second call harmless.
void BaseBrain::Deinit()
{
    m_subscriptions.clear();
    DeleteControllers();
    if (m_filerHandle >= 0)
    {
        m_filer->RemoveStorage(m_filerHandle);
        m_filerHandle = -1;
    }
}

// The started event is queued before the timer runs, so it precedes every clock event. The
// ClockTick call made here is the first step: it only records the current time and yields the
// delay to the next second.
ErrInfo BaseBrain::Start()
{
    ErrInfo err(ERR_HERE);
    (void)m_eventQueue->Start();
    PostEvent(kBrainStartedEventId);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    (void)m_tickTimer.Start(ClockTick(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    if (m_watchDog)
        m_watchDog->Start();
    return err;
}

// The watchdog stops first, since the clock that keeps it marked is about to end. The stopping
// event is sent after the queue has stopped, so its subscribers run on the calling thread and may
// not count on posted events being handled.
void BaseBrain::Stop()
{
    if (m_watchDog)
        m_watchDog->Stop();
    m_tickTimer.Shutdown();
    (void)m_eventQueue->Stop(true);
    if (auto selfCheck = std::dynamic_pointer_cast<Storage::KeyStorageSelfCheck>(m_storage))
        selfCheck->SetQueueThreadId(0);
    SendEvent(std::make_shared<Sync::Event>(kBrainStoppingEventId));
}

Sync::SubscriptionHandle BaseBrain::Subscribe(int32_t eventId, std::function<void(const Sync::Event&)> callback)
{
    Sync::SubscriptionHandle handle;
    DoVoidFuncSync([&] {
        // Numbers start at 1, which leaves 0 free to mark retired entries and empty handles. The
        // increment needs no lock, as it runs on the brain thread or while none exists.
        const int64_t number = ++m_subscriptionCounter;
        m_subscriptions[static_cast<uint32_t>(eventId)].push_back(
            Subscription{number, std::make_shared<std::function<void(const Sync::Event&)>>(std::move(callback))});
        handle = Sync::SubscriptionHandle{eventId, number};
    });
    return handle;
}

bool BaseBrain::Unsubscribe(const Sync::SubscriptionHandle& handle)
{
    bool found = false;
    DoVoidFuncSync([&] {
        auto list = m_subscriptions.find(static_cast<uint32_t>(handle.eventId));
        // Number 0 has to be refused, because it would match the first retired entry still in the
        // list.
        if (list == m_subscriptions.end() || handle.subscriptionNumber == 0)
            return;
        for (Subscription& entry : list->second)
        {
            if (entry.number == handle.subscriptionNumber)
            {
                // The entry is only marked, not erased, because a SendEvent walk may be standing
                // on it. A second Unsubscribe with the same handle finds no match and returns
                // false.
                entry.number = 0;
                m_retiredCallbacks.push_back(std::move(entry.callback));
                found = true;
                return;
            }
        }
    });
    return found;
}

void BaseBrain::SendEvent(const std::shared_ptr<Sync::Event>& event)
{
    const uint32_t brainThread = m_eventQueue->GetThreadId();
    if (brainThread != 0 && brainThread != os::GetCurrentThreadId())
    {
        // The caller waits until all subscribers have run, and an exception from one of them is
        // rethrown here. The nested call runs inside the dispatch of the DoVoidFuncEvent, so its
        // walk has depth 2 and leaves retired entries for a later outermost walk.
        DoVoidFuncSync([this, event] { SendEvent(event); });
        return;
    }
    auto list = m_subscriptions.find(static_cast<uint32_t>(event->GetEventId()));
    if (list == m_subscriptions.end())
        return;
    ++m_dispatchDepth;
    // Lowers the depth even when a callback throws; otherwise the count would stay above 1 and
    // retired entries would never be erased again.
    struct DepthGuard
    {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{m_dispatchDepth};
    // A std::list keeps its iterators valid when a callback subscribes during the walk. An entry
    // added that way for the same event id is appended and still called in this walk.
    std::list<Subscription>& entries = list->second;
    for (auto it = entries.begin(); it != entries.end();)
    {
        if (it->number == 0)
        {
            if (m_dispatchDepth == 1)
                it = entries.erase(it);
            else
                ++it;
            continue;
        }
        // Keeps the callback alive while it runs, even if it unsubscribes
        // itself.
        Callback callback = it->callback;
        if (!callback || !*callback)
            throw std::bad_function_call();
        (*callback)(*event);
        // Advanced only after the callback, so entries it appended are seen.
        ++it;
    }
}

void BaseBrain::PostEvent(const std::shared_ptr<Sync::Event>& event)
{
    m_eventQueue->OnEvent(event);
}

void BaseBrain::PostEvent(int32_t eventId)
{
    PostEvent(std::make_shared<Sync::Event>(eventId));
}

void BaseBrain::DoVoidFunc(const std::function<void()>& func)
{
    PostEvent(std::make_shared<Sync::DoVoidFuncEvent>(func));
}

void BaseBrain::DoVoidFuncSync(const std::function<void()>& func)
{
    const uint32_t brainThread = m_eventQueue->GetThreadId();
    if (brainThread == 0 || brainThread == os::GetCurrentThreadId())
    {
        func();
        return;
    }
    auto completion = std::make_shared<SyncCompletion>();
    // Locked before posting and released by the wait, so the brain thread cannot report completion
    // until the caller is waiting.
    std::unique_lock<std::mutex> lock(completion->lock);
    // Both captures are copies, so the function object and the completion stay valid if the caller
    // gives up first. Catching here keeps the exception away from the brain's event loop and
    // carries it to the waiting thread.
    PostEvent(std::make_shared<Sync::DoVoidFuncEvent>([completion, func] {
        try
        {
            func();
        }
        catch (...)
        {
            completion->error = std::current_exception();
        }
        std::lock_guard<std::mutex> doneLock(completion->lock);
        completion->finished = true;
        completion->done.notify_all();
    }));
    const bool finished =
        completion->done.wait_for(lock, kSyncReplyTimeout, [&completion] { return completion->finished; });
    if (completion->error)
        std::rethrow_exception(completion->error);
    if (!finished)
    {
        ErrInfo err(ERR_HERE);
        err.SetError(L"Reply timeout");
    }
}

// Compares the UTC clock fields with those of the last step. At 3,599,990 ms the time is 00:59:59
// and the delay 10 ms; at 3,600,000 ms all three fields differ, so second 0, minute 0 and hour 1
// are posted in that order and the delay is 1000 ms. The test is for a difference, not a step of
// one, so a clock jump over several seconds posts a single second event.
uint32_t BaseBrain::ClockTick(int64_t utcMs)
{
    // Very near the end of a second the wait is stretched: 995 ms into it, 5 ms remain but 10 are
    // returned, so the step lands 5 ms into the next second.
    const uint32_t delay = std::max<uint32_t>(static_cast<uint32_t>(1000 - (utcMs % 1000)), kMinTickDelayMs);
    const int64_t second = (utcMs / 1000) % 60;
    const int64_t minute = (utcMs / 60000) % 60;
    const int64_t hour = (utcMs / 3600000) % 24;
    if (!m_firstTickDone)
    {
        m_lastSecond = second;
        m_lastMinute = minute;
        m_lastHour = hour;
        m_firstTickDone = true;
        return delay;
    }
    // When events are suppressed the remembered fields still advance, but no subscriber is called
    // by the clock.
    const bool post = !m_params.suppressClockEvents;
    if (second != m_lastSecond)
    {
        m_lastSecond = second;
        if (post)
            PostEvent(std::make_shared<Sync::NewSecondEvent>(static_cast<int32_t>(minute), static_cast<int32_t>(second)));
    }
    if (minute != m_lastMinute)
    {
        m_lastMinute = minute;
        if (post)
            PostEvent(std::make_shared<Sync::NewMinuteEvent>(static_cast<int32_t>(minute)));
    }
    if (hour != m_lastHour)
    {
        m_lastHour = hour;
        if (post)
            PostEvent(std::make_shared<Sync::NewHourEvent>(static_cast<int32_t>(hour)));
    }
    return delay;
}

// All five figures come from one snapshot and so describe the same set of events. The minute event
// being handled ends its own measurement only after this method returns.
void BaseBrain::OnMinuteEventStatistics()
{
    const DurationSnapshot snapshot = m_eventStatistic->Snapshot(true);
    StatisticCollector& c = *m_statisticCollector;
    SetStat(c, L"Core/EventProcessingTime/steps", [&](JSON::Value& v) { v.SetInt32(snapshot.count); });
    SetStat(c, L"Core/EventProcessingTime/max", [&](JSON::Value& v) { v.SetInt64(snapshot.max); });
    SetStat(c, L"Core/EventProcessingTime/avg", [&](JSON::Value& v) { v.SetInt64(snapshot.avg); });
    SetStat(c, L"Core/EventProcessingTime/min", [&](JSON::Value& v) { v.SetInt64(snapshot.min); });
    // The ratio is a fraction published as a whole percentage: 0.257 becomes 25.
    SetStat(c, L"Core/EventProcessingTime/ratio",
            [&](JSON::Value& v) { v.SetUInt32(static_cast<uint32_t>(snapshot.ratio * 100.0)); });
    snapshot.Log();
}

// CPU figures gather from the per-second samples, so they are logged and published before the
// reset starts the next minute. Memory and handles are sampled once, here, and therefore before
// their texts are logged. Handle counts go to the log alone.
void BaseBrain::OnMinuteHardwareStatistics()
{
    StatisticCollector& c = *m_statisticCollector;
    if (m_debugLog)
        m_debugLog->Log(m_hardware->GetCpuStatisticsText());
    SetStat(c, L"Core/CPU/min", [&](JSON::Value& v) { v.SetUInt32(static_cast<uint32_t>(m_hardware->GetCpuLoadMin())); });
    SetStat(c, L"Core/CPU/avg", [&](JSON::Value& v) { v.SetUInt32(static_cast<uint32_t>(m_hardware->GetCpuLoadAvg())); });
    SetStat(c, L"Core/CPU/max", [&](JSON::Value& v) { v.SetUInt32(static_cast<uint32_t>(m_hardware->GetCpuLoadMax())); });
    m_hardware->ResetCpuStatistics();
    m_hardware->SampleMemory();
    m_hardware->SampleHandles();
    if (m_debugLog)
    {
        m_debugLog->Log(m_hardware->GetMemoryStatisticsText());
        m_debugLog->Log(m_hardware->GetHandlesStatisticsText());
    }
    SetStat(c, L"Core/Memory/shared", [&](JSON::Value& v) { v.SetUInt32(m_hardware->GetMemorySharedKb()); });
    SetStat(c, L"Core/Memory/private", [&](JSON::Value& v) { v.SetUInt32(m_hardware->GetMemoryPrivateKb()); });
    SetStat(c, L"Core/Memory/total", [&](JSON::Value& v) { v.SetUInt32(m_hardware->GetMemoryTotalKb()); });
}
} // namespace Core

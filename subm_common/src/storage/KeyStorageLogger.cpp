#include "storage/KeyStorageLogger.h"

#include "debuglog/DebugLogFactory.h"
#include "debuglog/DebugLogParams.h"
#include "core/FormatWString.h"
#include "core/TimeUtils.h"
#include "fs/FileSystem.h"

#include <chrono>
#include <utility>

namespace Storage
{
namespace
{
constexpr int64_t kTicksPerSecond = 10000000;
constexpr uint64_t kSegmentSize = 50 * DebugLogParams::kDefaultSegmentSize;
} // namespace

KeyStorageLogger::KeyStorageLogger() : KeyStorageLogger(TickClock(&GetTimeTicks)) {}

KeyStorageLogger::KeyStorageLogger(TickClock clock) : m_clock(std::move(clock)) {}

KeyStorageLogger::~KeyStorageLogger()
{
    if (m_started.exchange(false))
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_wakeRequested = true;
        }
        m_wakeUp.notify_all();
        if (m_loggerThread.joinable())
            m_loggerThread.join();
    }
    // The storage may outlive the logger: it must not call a destroyed one.
    if (m_storage && m_subscriptionId != ~SubscriptionId{0})
        m_storage->Unsubscribe(m_subscriptionId);
    m_operationLog.reset();
    m_storage.reset();
}

void KeyStorageLogger::Start(std::shared_ptr<IKeyStorage> storage, const OperationLogSettings& settings)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_started || m_storage)
            return;
        m_storage = storage;

        DebugLogParams params;
        params.logFolder = settings.folder;
        params.debugLogName = settings.name;
        params.segmentSize = kSegmentSize;
        params.totalBytesLimit = settings.totalBytesLimit;
        params.maxDaysKeepAlive = settings.retentionDays;
        params.timeLogging = false;
        params.threadIdLogging = false;
        params.useFilesFilter = false;
        {
            // The log takes its folder as it is and does not create it.
            fs::FileSystemRef fileSystemRef;
            (void)fs::GetFileSystem()->CreateDir(settings.folder); // an existing one is fine
        }
        try
        {
            m_operationLog = CreateDebugLog(params, nullptr);
        }
        catch (...)
        {
            m_storage.reset();
            throw;
        }
    }
    // Subscribed without the lock: the change handler takes it.
    if (storage)
        m_subscriptionId =
            storage->SubscribeAll([this](const std::vector<NotifyStruct>& changes) { OnStorageChanged(changes); });
    m_started = true;
    m_loggerThread = std::thread([this] { LoggerThread(); });
}

std::wstring KeyStorageLogger::FormatRecord(const UnpackedValue& startTime, const OperationInfo& info)
{
    wchar_t timeText[32] = {};
    startTime.FormatDateTime(timeText, L'/', L':', L' ');
    return FormatWString(L"%ls @ %ls @ %ls @ %ls", timeText, info.initiatorName.c_str(), info.sourceName.c_str(),
                         info.commentText.c_str());
}

void KeyStorageLogger::OnStorageChanged(const std::vector<NotifyStruct>& changes)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const NotifyStruct& change : changes)
        {
            if (!change.operationInfo)
                continue;
            auto found = m_pending.find(change.operationInfo->operationId);
            if (found == m_pending.end())
            {
                PendingOperation operation;
                operation.startTime.SetLocalNow();
                operation.startTicks = m_clock();
                found = m_pending.emplace(change.operationInfo->operationId, std::move(operation)).first;
            }
            found->second.changes.push_back(change);
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_wakeRequested = true;
    }
    m_wakeUp.notify_one();
}

void KeyStorageLogger::LoggerThread()
{
    while (m_started)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_wakeUp.wait_for(lock, std::chrono::seconds(1), [this] { return m_wakeRequested; });
        m_wakeRequested = false;
        if (m_pending.empty() || !m_started)
            continue;
        const int64_t now = m_clock();
        for (auto it = m_pending.begin(); it != m_pending.end();)
        {
            const PendingOperation& operation = it->second;
            if (now - operation.startTicks < kTicksPerSecond)
            {
                ++it;
                continue;
            }
            if (!operation.changes.empty() && operation.changes.front().operationInfo && m_operationLog)
                m_operationLog->Log(FormatRecord(operation.startTime, *operation.changes.front().operationInfo));
            it = m_pending.erase(it);
        }
    }
}
} // namespace Storage

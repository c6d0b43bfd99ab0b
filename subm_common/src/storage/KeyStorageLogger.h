#pragma once
// The storage operation log: one record per storage operation, written to a
// private debug log of its own (own folder, name, retention and size limit),
// so that the history of settings changes outlives the diagnostic log.
//
// A record is "<local start time> @ <initiator> @ <source> @ <comment>",
// written once between one and about two seconds after the operation's first
// change, when all its changes have arrived. Changes without an operation
// description are not logged.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/IDebugLog.h"
#include "storage/IKeyStorage.h"
#include "core/UnpackedValue.h"

namespace Storage
{
struct OperationLogSettings
{
    std::wstring folder;
    std::wstring name;
    uint32_t retentionDays = 0;   // 0: no age limit
    uint64_t totalBytesLimit = 0; // 0: no size limit
};

class KeyStorageLogger
{
public:
    // The system time in 100-nanosecond ticks.
    using TickClock = std::function<int64_t()>;

    KeyStorageLogger();
    // For tests: the clock that stamps an operation's first change and tells
    // when it is due.
    explicit KeyStorageLogger(TickClock clock);
    // Stops the thread (operations still pending are not written) and ends
    // the storage subscription.
    ~KeyStorageLogger();
    KeyStorageLogger(const KeyStorageLogger&) = delete;
    KeyStorageLogger& operator=(const KeyStorageLogger&) = delete;

    // Creates the private log, subscribes to every change of `storage` and
    // starts the logging thread. A second call does nothing. An exception of
    // the log's construction passes on.
    void Start(std::shared_ptr<IKeyStorage> storage, const OperationLogSettings& settings);

    // The record text of an operation that started at `startTime`.
    static std::wstring FormatRecord(const UnpackedValue& startTime, const OperationInfo& info);

private:
    struct PendingOperation
    {
        UnpackedValue startTime;
        int64_t startTicks = 0;
        std::vector<NotifyStruct> changes;
    };

    void OnStorageChanged(const std::vector<NotifyStruct>& changes);
    void LoggerThread();

    TickClock m_clock;
    std::shared_ptr<IKeyStorage> m_storage;
    SubscriptionId m_subscriptionId = ~SubscriptionId{0};
    std::shared_ptr<IDebugLog> m_operationLog;
    std::mutex m_lock;
    std::condition_variable m_wakeUp;
    std::map<std::wstring, PendingOperation> m_pending;
    std::atomic<bool> m_started{false};
    bool m_wakeRequested = false;
    std::thread m_loggerThread;
};
} // namespace Storage

#include "storage/KeyStorageFilerStatistics.h"

#include "core/IDebugLog.h"
#include "core/PerfCounter.h"

namespace Storage
{
namespace
{
// Stream state "named and off".
constexpr int kStreamOff = 1;
} // namespace

KeyStorageFilerStatistics::KeyStorageFilerStatistics(const IDebugLog* debugLog)
    : m_on(debugLog == nullptr || debugLog->GetLogStreamState(L"KvsFilerStatistics") != kStreamOff), m_trigger(1),
      m_queueLength(L"STATISTICS: KvsFiler: WriteQueueLen   ", 1.0, 0),
      m_writeTotal(L"STATISTICS: KvsFiler: WriteTotal (mks)"), m_serialize(L"STATISTICS: KvsFiler: Serialize (mks) "),
      m_writeFile(L"STATISTICS: KvsFiler: WriteFile (mks) "), m_deleteFile(L"STATISTICS: KvsFiler: DelFile (mks)   ")
{
    const uint64_t frequency = GetPerfFrequency();
    const double scale = frequency == 0 ? 0.0 : 1000000.0 / static_cast<double>(frequency);
    m_writeTotal.Reset(1, scale);
    m_serialize.Reset(1, scale);
    m_writeFile.Reset(1, scale);
    m_deleteFile.Reset(1, scale);
}

void KeyStorageFilerStatistics::LogIfDue(IDebugLog* debugLog)
{
    LogIfDue(debugLog, PeriodicTrigger::NowMinutes());
}

void KeyStorageFilerStatistics::LogIfDue(IDebugLog* debugLog, int64_t nowMinutes)
{
    if (!m_on || !m_trigger.IsDue(nowMinutes))
        return;
    const bool counted = m_writeTotal.GetCount() > 0 || m_queueLength.GetCount() > 0 || m_serialize.GetCount() > 0 ||
                         m_writeFile.GetCount() > 0 || m_deleteFile.GetCount() > 0;
    if (!counted)
    {
        m_writeTotal.Clear();
        m_queueLength.ClearCount();
        m_serialize.Clear();
        m_writeFile.Clear();
        m_deleteFile.Clear();
        if (debugLog)
            debugLog->Log(std::wstring(L"STATISTICS: KvsFiler: No events"));
        return;
    }
    const std::wstring lineBreak = debugLog ? debugLog->m_lineBreak : std::wstring(L"\r\n");
    std::wstring record = m_writeTotal.Snapshot(true).ToString();
    record += lineBreak;
    record += m_queueLength.Snapshot(true).ToString();
    record += lineBreak;
    record += m_serialize.Snapshot(true).ToString();
    record += lineBreak;
    record += m_writeFile.Snapshot(true).ToString();
    record += lineBreak;
    record += m_deleteFile.Snapshot(true).ToString();
    if (debugLog)
        debugLog->Log(std::move(record));
}
} // namespace Storage

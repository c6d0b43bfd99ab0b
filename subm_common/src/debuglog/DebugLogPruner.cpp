#include "debuglog/DebugLogPruner.h"

#include "debuglog/DebugLogConfig.h"
#include "core/OsUtils.h"
#include "core/UnpackedValue.h"
#include "fs/FileSystem.h"
#include "fs/FileInfoList.h"
#include "fs/PatternFileInfoList.h"

#include <stdexcept>

namespace cmn
{
namespace
{
// Segment names end in "YYYY-MM-DD HH_MM_SS.mmm.log": the date starts 27
// characters before the end.
constexpr size_t kDateOffsetFromEnd = 27;
constexpr size_t kDateLength = 10;
} // namespace

DebugLogPruner::DebugLogPruner(const DebugLogConfig& config, const std::atomic<bool>& stopping)
    : m_config(config), m_stopping(stopping)
{
}

void DebugLogPruner::Start()
{
    if (!m_config.writeToDisk)
        return;
    bool expected = false;
    if (!m_running.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
        return;
    if (!os::QueueLongWorkItem(&DebugLogPruner::PassEntry, this))
        m_running.store(false, std::memory_order_release);
}

void DebugLogPruner::WaitIdle() const
{
    while (IsRunning())
        os::Sleep(10);
}

void DebugLogPruner::PassEntry(void* context)
{
    DebugLogPruner* pruner = static_cast<DebugLogPruner*>(context);
    if (!pruner->m_stopping.load(std::memory_order_acquire))
        pruner->Pass();
    // The owner may be destroyed as soon as this is seen: nothing after it.
    pruner->m_running.store(false, std::memory_order_release);
}

void DebugLogPruner::RunPass()
{
    if (m_stopping.load(std::memory_order_acquire))
        return;
    bool expected = false;
    if (!m_running.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
        return;
    Pass();
    m_running.store(false, std::memory_order_release);
}

std::wstring DebugLogPruner::SegmentPattern(const std::wstring& logName)
{
    static const std::wstring kSpecial = L".^$|()[]{}*+?\\/";
    std::wstring pattern = L"^";
    for (wchar_t c : logName)
    {
        if (kSpecial.find(c) != std::wstring::npos)
            pattern += L'\\';
        pattern += c;
    }
    pattern += L"(-[0-9]+)+ ([0-9]{2}_)+[0-9]{2}\\.[0-9]{3}\\.log$";
    return pattern;
}

DebugLogPruner::FileList DebugLogPruner::ListFiles() const
{
    std::shared_ptr<fs::FileInfoMap> entries;
    if (m_config.useFilesFilter)
        entries = fs::PatternFileInfoList(m_config.logFolder, SegmentPattern(m_config.debugLogName), fs::kListFiles)
                      .GetEntries();
    else
        entries = fs::FileInfoList(m_config.logFolder, fs::kListFiles).GetEntries();
    FileList files;
    if (entries)
    {
        files.reserve(entries->size());
        for (const auto& [path, info] : *entries)
            files.emplace_back(path, info.size);
    }
    return files;
}

bool DebugLogPruner::DeleteFirst(FileList& files, uint64_t* total)
{
    {
        fs::FileSystemRef fileSystemRef;
        // A file that cannot be deleted stays; it is taken off the list all
        // the same, so the pass goes on with the next one.
        (void)fs::GetFileSystem()->Delete(files.front().first);
    }
    if (total)
        *total -= files.front().second;
    files.erase(files.begin());
    os::Sleep(kDeletePauseMs);
    return !m_stopping.load(std::memory_order_acquire);
}

void DebugLogPruner::Pass()
{
    // The list is ordered by full path, and segment names sort by their time:
    // the first entry is the oldest. The last entry (with the files filter the
    // newest segment) is never deleted.
    FileList files = ListFiles();

    if (m_config.totalBytesLimit != 0)
    {
        uint64_t total = 0;
        for (const auto& file : files)
            total += file.second;
        while (!m_stopping.load(std::memory_order_acquire) && files.size() > 1 && total > m_config.totalBytesLimit)
        {
            if (!DeleteFirst(files, &total))
                break;
        }
    }

    if (m_config.maxDaysKeepAlive != 0)
    {
        UnpackedValue today;
        today.SetLocalNow();
        const int64_t oldestKept = int64_t(today.GetDateAsInteger()) - int64_t(m_config.maxDaysKeepAlive);
        while (!m_stopping.load(std::memory_order_acquire) && files.size() > 1)
        {
            const std::wstring& path = files.front().first;
            if (path.size() < kDateOffsetFromEnd)
                break;
            UnpackedValue date;
            if (!date.ParseDate(std::wstring_view(path).substr(path.size() - kDateOffsetFromEnd, kDateLength), L'-'))
                break;
            int64_t day = 0;
            try
            {
                day = date.GetDateAsInteger();
            }
            catch (const std::invalid_argument&)
            {
                // A date before 1970 or with an impossible month is no segment
                // date: the pass ends rather than delete on a guess.
                break;
            }
            if (day >= oldestKept)
                break;
            if (!DeleteFirst(files, nullptr))
                break;
        }
    }
}
} // namespace cmn

/*
 * Takes log records from any thread, stamps them with time and thread id, and either writes them
 * at once (synchronous mode) or queues them for a writer thread. WriteRecord hands each record to
 * the sniffers, then appends the line to the current segment file and checks whether to rotate. A
 * rotation closes the segment, opens the next with a new banner and starts a prune pass.
 * m_queueMutex guards the queue, the minute budget and the stop flag; streams, sniffers, callbacks
 * and the file name have their own mutexes. The destructor lets the writer empty the queue before
 * the object goes.
 */
#include "debuglog/CDebugLog.h"

#include "core/FormatWString.h"
#include "core/IDebugLogCallbackSniffer.h"
#include "core/IDebugLogSniffer.h"
#include "core/OsUtils.h"
#include "core/PathUtils.h"
#include "core/StringConvert.h"
#include "core/TimeUtils.h"

#include <chrono>
#include <ctime>

namespace
{
// Record times count 100-nanosecond units.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr size_t kMaxParameterLine = 511;

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif
// The source revision of the build, when the build system provides one.
#ifndef ORV_SOURCE_REVISION
#define ORV_SOURCE_REVISION "0000000000000000000000000000000000000000"
#endif

#if defined(__x86_64__)
constexpr wchar_t kPlatformTag[] = L"linux-x64";
#elif defined(__aarch64__)
constexpr wchar_t kPlatformTag[] = L"linux-arm64";
#elif defined(__i386__)
constexpr wchar_t kPlatformTag[] = L"linux-x86";
#else
constexpr wchar_t kPlatformTag[] = L"linux";
#endif

// Pads with zeros on the left: 7 at width 3 gives "007". A value wider than the width loses its
// leading digits, and the width must not exceed the 10 places of the buffer.
void AppendDigits(std::wstring& out, unsigned value, int width)
{
    wchar_t digits[10];
    for (int i = width - 1; i >= 0; --i)
    {
        digits[i] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<size_t>(width));
}

std::wstring ParameterLine(const wchar_t* label, const std::wstring& value)
{
    std::wstring line = label + value;
    // The limit covers label and value together, so a very long path is cut at its end.
    if (line.size() > kMaxParameterLine)
        line.resize(kMaxParameterLine);
    return line;
}

std::wstring ParameterLine(const wchar_t* label, uint64_t value)
{
    return ParameterLine(label, std::to_wstring(value));
}
} // namespace

CDebugLog::CDebugLog(const wchar_t* logName, const wchar_t* appFolder)
{
    m_config.ConfigureFromSettingsFile(appFolder, logName);
    Setup();
}

CDebugLog::CDebugLog(const DebugLogParams& params, const wchar_t* appFolder)
{
    m_config.ConfigureFromParams(params, appFolder);
    Setup();
}

// Both constructors end here, after m_config is filled. Values that may change at run time are
// copied from the configuration into members of their own.
void CDebugLog::Setup()
{
    m_lineBreak = L"\r\n" + std::wstring(kPrefixWidth, L' ');
    m_loggingLevel.store(m_config.loggingLevel);
    m_entriesPerMinute.store(m_config.entriesPerMinute);
    // Moved out, so that from here on the list under m_callbacksMutex is the one in use.
    m_segmentCallbacks = std::move(m_config.segmentCallbacks);
    m_config.segmentCallbacks.clear();
    // The window ends at the next full clock minute: at 90 seconds since 1970 the current minute
    // is 1 and the window ends at 2.
    m_windowEnd = static_cast<uint64_t>(Now() / kTicksPerSecond / 60) + 1;
    for (const LogStatesData& entry : m_config.streamSettings)
    {
        // Entries without an id are skipped; for a repeated id the last entry wins.
        if (!entry.id.empty())
            m_streamStates[entry.id] = entry.state;
    }

    // Read before the first record can be written.
    if (!m_config.settingsRefusal.empty())
        Log(L"Debug log settings file \"" + m_config.settingsFilePath + L"\" not written: " + m_config.settingsRefusal,
            0);

    if (m_config.synchronousMode)
    {
        // Without a writer thread, the first segment is opened on the constructing thread, and its
        // begin text and callbacks run there too.
        if (m_config.writeToDisk)
            OpenSegment();
        return;
    }
    // Set before the thread starts, so that a destructor running at once
    // still waits for it.
    m_writerRunning = true;
    m_writer = std::thread(&CDebugLog::WriterThread, this);
}

CDebugLog::~CDebugLog()
{
    // A running prune pass stops between deletions.
    m_stopping.store(true, std::memory_order_release);
    if (m_writer.joinable())
    {
        {
            // The flag is set under the lock, so the writer cannot miss it between testing its
            // wait condition and going to sleep. The join returns once the queue is written and
            // the segment closed.
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_stopRequest = true;
        }
        m_queueCondition.notify_all();
        m_writer.join();
    }
    else if (m_config.writeToDisk)
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        CloseSegment();
    }
    // Synchronous logs start prune passes too (on rotation); no pass may
    // outlive the object it reads.
    m_pruner.WaitIdle();
}

// ---- settings ----

int32_t CDebugLog::SetLoggingLevel(int32_t level)
{
    return m_loggingLevel.exchange(level);
}

int32_t CDebugLog::GetLoggingLevel() const
{
    return m_loggingLevel.load();
}

uint32_t CDebugLog::SetEntriesPerMinute(uint32_t entriesPerMinute)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    const uint32_t previous = m_entriesPerMinute.exchange(entriesPerMinute);
    // A new limit starts with a full budget for the current minute. Zero switches the limit off,
    // so there is no window to reset.
    if (entriesPerMinute != 0)
    {
        m_windowCount = 0;
        m_windowEnd = static_cast<uint64_t>(Now() / kTicksPerSecond / 60) + 1;
    }
    return previous;
}

uint32_t CDebugLog::GetEntriesPerMinute() const
{
    return m_entriesPerMinute.load();
}

uint32_t CDebugLog::GetMaxDaysKeepAlive() const
{
    return m_config.maxDaysKeepAlive;
}

bool CDebugLog::GetStackDumpInDebug() const
{
    return m_config.stackDumpInDebug;
}

std::wstring CDebugLog::GetSettingsFilePath() const
{
    return m_config.settingsFilePath;
}

void CDebugLog::SetTimeSource(TimeSource source)
{
    m_timeSource.store(source);
}

// A replacement source must count in the same units as GetTimeTicks, because the budget window and
// the printed time are both derived from this value.
int64_t CDebugLog::Now() const
{
    const TimeSource source = m_timeSource.load();
    return source ? source() : GetTimeTicks();
}

// ---- log streams ----

void CDebugLog::LogStreamCheck(std::wstring&& text) const
{
    // Logging does not change the stream tables; every unlevelled record goes
    // through the one operation that takes the text over.
    const_cast<CDebugLog*>(this)->Log(std::move(text));
}

bool CDebugLog::IsLogEnabled(const std::wstring& streamId) const
{
    bool enabled = false;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m_streamsMutex);
        const auto it = m_streamStates.find(streamId);
        enabled = it != m_streamStates.end() && it->second;
        // insert reports true the first time an id is seen. GetLogStreamState uses the same set,
        // so an id is announced once, whichever of the two is asked first.
        first = m_knownIds.insert(streamId).second;
    }
    // Logged after the streams lock is released, so m_streamsMutex is never held while the queue
    // lock is taken.
    if (first)
        LogStreamCheck(L"IsLogEnabled() check for log-id = \"" + streamId + L"\"; logging is " +
                       (enabled ? L"ON" : L"OFF"));
    return enabled;
}

// Returns 0 for an unknown stream, 1 for one switched off and 2 for one switched on.
int CDebugLog::GetLogStreamState(const std::wstring& streamId) const
{
    int state = 0;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m_streamsMutex);
        const auto it = m_streamStates.find(streamId);
        if (it != m_streamStates.end())
            state = it->second ? 2 : 1;
        first = m_knownIds.insert(streamId).second;
    }
    if (first)
    {
        std::wstring text = L"GetLogStreamState() check for log-id = \"" + streamId + L"\"";
        if (state == 0)
            text += L"; not found in log_settings; logging is not set";
        else
            text += std::wstring(L"; found in log_settings; logging is ") + (state == 2 ? L"ON" : L"OFF");
        LogStreamCheck(std::move(text));
    }
    return state;
}

void CDebugLog::ForEachLogStream(const std::function<void(const std::wstring&)>& func) const
{
    // The ids are copied first, so that the function may check streams
    // itself (which takes the same lock).
    std::set<std::wstring> ids;
    {
        std::lock_guard<std::mutex> lock(m_streamsMutex);
        ids = m_knownIds;
    }
    for (const std::wstring& id : ids)
        func(id);
}

// Returns the previous state, and false for a stream that was unknown; a caller cannot tell that
// from one that was off.
bool CDebugLog::SetLogStreamState(const std::wstring& streamId, bool state)
{
    std::lock_guard<std::mutex> lock(m_streamsMutex);
    auto [it, inserted] = m_streamStates.try_emplace(streamId, state);
    if (inserted)
        return false;
    const bool previous = it->second;
    it->second = state;
    return previous;
}

// ---- records ----

void CDebugLog::Log(std::wstring&& text, int level)
{
    if (LevelPasses(level))
        Accept(std::move(text), level);
}

void CDebugLog::Log(std::wstring_view text, int level)
{
    if (LevelPasses(level))
        Accept(std::wstring(text), level);
}

void CDebugLog::Log(std::string_view utf8Text, int level)
{
    // The level is tested before the conversion, so a filtered record costs neither a conversion
    // nor a copy.
    if (LevelPasses(level))
        Accept(Utf8ToWide(utf8Text), level);
}

void CDebugLog::Log(const wchar_t* id, const wchar_t* subId, const wchar_t* msg)
{
    Log(FormatWString(L"ID=%ls SUB_ID=%ls MSG=%ls", id, subId, msg));
}

void CDebugLog::Log(std::wstring&& text)
{
    // Level -1 marks a record without a level. It skips the level test but still counts against
    // the minute budget.
    Accept(std::move(text), -1);
}

void CDebugLog::Log(std::wstring_view text)
{
    Log(std::wstring(text));
}

void CDebugLog::Log(std::string_view utf8Text)
{
    Log(Utf8ToWide(utf8Text));
}

// Runs on the logging thread, so time and thread id belong to the moment and the caller of the log
// call, not to the later write.
CDebugLog::LogItem CDebugLog::MakeItem(std::wstring&& text, int32_t level) const
{
    LogItem item;
    item.time = Now();
    item.threadId = os::GetCurrentThreadId();
    item.text = std::move(text);
    item.level = level;
    return item;
}

void CDebugLog::Accept(std::wstring&& text, int32_t level)
{
    LogItem item = MakeItem(std::move(text), level);

    // A synchronous log keeps this lock through WriteRecord, so records are written one at a time.
    // A sniffer or segment callback run from there must not log to the same object, as the thread
    // would wait for a lock it already holds.
    std::unique_lock<std::mutex> lock(m_queueMutex);
    const uint32_t limit = m_entriesPerMinute.load();
    if (limit != 0)
    {
        const uint64_t minute = static_cast<uint64_t>(item.time / kTicksPerSecond / 60);
        // Records are stamped before the lock is taken and may arrive slightly out of order. One
        // from an earlier minute does not reopen the window; it is charged to the current one.
        if (minute >= m_windowEnd)
        {
            m_windowEnd = minute + 1;
            m_windowCount = 0;
        }
        if (m_windowCount >= limit)
            return; // over the budget: dropped without trace
    }
    if (m_config.synchronousMode)
    {
        // The budget is checked but never spent: it does not stop a
        // synchronous log.
        WriteRecord(item);
        return;
    }
    // With a limit of 3, the third record raises the count to 3 and is queued together with the
    // marker; the fourth finds 3 >= 3 above and is dropped. The marker itself is not counted.
    if (limit != 0 && ++m_windowCount == limit)
    {
        // The record that exhausts the budget is followed by an empty one,
        // which marks where records were dropped.
        LogItem marker;
        marker.time = item.time;
        marker.threadId = item.threadId;
        marker.level = item.level;
        m_queue.push_back(std::move(item));
        m_queue.push_back(std::move(marker));
    }
    else
    {
        m_queue.push_back(std::move(item));
    }
    // Unlocked before notifying, so the woken writer does not run straight into a held lock.
    lock.unlock();
    m_queueCondition.notify_one();
}

// Builds one finished line, such as "2024/05/01 12:00:00.007 @ 0000002a @ text" for thread 42 with
// both prefixes on. The time is local time.
std::wstring CDebugLog::FormatRecordLine(const LogItem& item, bool timeLogging, bool threadIdLogging)
{
    std::wstring line;
    line.reserve(kPrefixWidth + item.text.size() + 2);
    if (timeLogging)
    {
        const int64_t seconds = item.time / kTicksPerSecond;
        // A time within the first second of 1970 prints no date, but the separator still follows.
        if (seconds != 0)
        {
            const std::time_t t = static_cast<std::time_t>(seconds);
            std::tm local{};
            localtime_r(&t, &local);
            AppendDigits(line, static_cast<unsigned>(local.tm_year + 1900), 4);
            line += L'/';
            AppendDigits(line, static_cast<unsigned>(local.tm_mon + 1), 2);
            line += L'/';
            AppendDigits(line, static_cast<unsigned>(local.tm_mday), 2);
            line += L' ';
            AppendDigits(line, static_cast<unsigned>(local.tm_hour), 2);
            line += L':';
            AppendDigits(line, static_cast<unsigned>(local.tm_min), 2);
            line += L':';
            AppendDigits(line, static_cast<unsigned>(local.tm_sec), 2);
            line += L'.';
            // 10000 units make a millisecond. For times before 1970 the remainder is negative, and
            // its sign must go before the unsigned conversion.
            int64_t ms = (item.time / 10000) % 1000;
            if (ms < 0)
                ms = -ms;
            AppendDigits(line, static_cast<unsigned>(ms), 3);
        }
        line += L" @ ";
    }
    if (threadIdLogging)
    {
        static const wchar_t kDigits[] = L"0123456789abcdef";
        // Eight hex digits from the highest to the lowest, so the thread column keeps its width.
        for (int shift = 28; shift >= 0; shift -= 4)
            line += kDigits[(item.threadId >> shift) & 0xF];
        line += L" @ ";
    }
    line += item.text;
    line += L"\r\n";
    return line;
}

// ---- direct lines ----

void CDebugLog::LogDirect(const std::string& utf8Text)
{
    LogDirect(Utf8ToWide(utf8Text));
}

void CDebugLog::LogDirect(const char* utf8Text)
{
    LogDirect(Utf8ToWide(utf8Text ? std::string_view(utf8Text) : std::string_view()));
}

void CDebugLog::LogDirect(const char8_t* utf8Text)
{
    LogDirect(reinterpret_cast<const char*>(utf8Text));
}

void CDebugLog::LogDirect(const std::wstring& text)
{
    LogDirect(text.c_str(), text.size());
}

void CDebugLog::LogDirect(const wchar_t* /*text*/, size_t /*length*/)
{
    // Intentionally writes nothing: the whole LogDirect family is inert, and
    // direct output goes through WriteDirect.
}

void CDebugLog::LogDirect(const wchar_t* text)
{
    LogDirect(std::wstring(text ? text : L""));
}

void CDebugLog::WriteDirect(const char* data, size_t length)
{
    // Goes straight to the segment on the calling thread, past the level test, the budget, the
    // queue and the sniffers. The line can therefore land ahead of records still queued. Null data
    // counts as empty text.
    m_segment.WriteDirectLine(std::string_view(data, data ? length : 0), m_config.timeLogging,
                              m_config.threadIdLogging);
}

void CDebugLog::WriteDirect(const char* text)
{
    if (text)
        WriteDirect(text, std::char_traits<char>::length(text));
}

// ---- sniffers ----

void CDebugLog::SetLineSniffer(IDebugLogSniffer* sniffer)
{
    // SniffRecord holds this lock while it calls the sniffers. Once this returns, the former
    // sniffer is no longer being called; for the same reason, a sniffer must not set, add or
    // remove sniffers from inside its own call.
    std::lock_guard<std::mutex> lock(m_snifferMutex);
    m_lineSniffer = sniffer;
}

IDebugLogSniffer* CDebugLog::GetLineSniffer() const
{
    std::lock_guard<std::mutex> lock(m_snifferMutex);
    return m_lineSniffer;
}

uint64_t CDebugLog::AddSniffer(IDebugLogCallbackSniffer* sniffer)
{
    std::lock_guard<std::mutex> lock(m_snifferMutex);
    // Handles count upwards and are not given out again after a removal, so a stale handle finds
    // nothing.
    const uint64_t handle = m_nextHandle++;
    m_sniffers.emplace_back(handle, sniffer);
    return handle;
}

IDebugLogCallbackSniffer* CDebugLog::GetSniffer(uint64_t handle) const
{
    std::lock_guard<std::mutex> lock(m_snifferMutex);
    for (const auto& entry : m_sniffers)
    {
        if (entry.first == handle)
            return entry.second;
    }
    return nullptr;
}

void CDebugLog::RemoveSniffer(uint64_t handle)
{
    // Waits for a running sniffer call to end, so the caller may destroy the sniffer afterwards.
    // The log does not own it. An unknown handle changes nothing.
    std::lock_guard<std::mutex> lock(m_snifferMutex);
    for (auto it = m_sniffers.begin(); it != m_sniffers.end(); ++it)
    {
        if (it->first == handle)
        {
            m_sniffers.erase(it);
            return;
        }
    }
}

// ---- segments ----

void CDebugLog::AddSegmentCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_callbacksMutex);
    m_segmentCallbacks.push_back(std::move(callback));
}

std::wstring CDebugLog::RequestNewSegment()
{
    // Read before the request is raised, so the caller gets the name of the segment about to be
    // closed rather than its successor.
    const std::wstring name = GetCurrentLogFileName();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Requests made before the rotation is done merge into one.
        if (!m_newSegmentRequest.load())
        {
            m_newSegmentRequest.store(true);
            m_queueCondition.notify_all();
        }
    }
    return name;
}

std::wstring CDebugLog::GetCurrentLogFileName() const
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    return m_currentFileName;
}

void CDebugLog::SetCurrentFileName(std::wstring name)
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    m_currentFileName = std::move(name);
}

// Writes past the queue, so banner, begin and end lines do not reach the sniffers or use up the
// budget.
void CDebugLog::DirectWide(const std::wstring& text)
{
    m_segment.WriteDirectLine(WideToUtf8(text), m_config.timeLogging, m_config.threadIdLogging);
}

void CDebugLog::WriteBanner()
{
    const std::wstring buildLine = GetModulePath(false, false) + L" v" + Utf8ToWide(ORV_VERSION) + L" " +
                                   Utf8ToWide(__DATE__) + L" " + Utf8ToWide(__TIME__) + L" " + kPlatformTag;
    DirectWide(L"------------------------<<< BUILD VER >>>------------------------");
    DirectWide(buildLine);
    DirectWide(L"-----------------------<<< COMMIT HASH >>>-----------------------");
    DirectWide(Utf8ToWide(ORV_SOURCE_REVISION));
    DirectWide(L"----------------------<<< LOG PARAMETERS >>>---------------------");
    DirectWide(ParameterLine(L"App Folder Path : ", m_config.appFolder));
    DirectWide(ParameterLine(L"Log Folder Path : ", m_config.logFolder));
    DirectWide(ParameterLine(L"Debug Log Name  : ", m_config.debugLogName));
    // The level and the records per minute are read from the live values, so each segment shows
    // what applied when it was opened.
    DirectWide(ParameterLine(L"Logger severity level      : ", static_cast<uint32_t>(m_loggingLevel.load())));
    DirectWide(ParameterLine(L"Max days to keep files     : ", m_config.maxDaysKeepAlive));
    DirectWide(ParameterLine(L"Max total bytes in files   : ", m_config.totalBytesLimit));
    DirectWide(ParameterLine(L"Max bytes per log file     : ", m_config.segmentSize));
    DirectWide(ParameterLine(L"Max log records per minute : ", m_entriesPerMinute.load()));
    DirectWide(L"------------------------<<< BEGIN LOG >>>------------------------");
}

void CDebugLog::OpenSegment()
{
    std::wstring path = m_segment.FormPath(m_config.logFolder, m_config.debugLogName, m_config.segmenting);
    // Set before opening, so the begin text and the callbacks can already ask for the name. It
    // stays set when the file cannot be opened.
    SetCurrentFileName(path);
    // Without segmenting, the path may belong to a file that CloseSegment marked for compression
    // earlier; that is switched off before writing goes on.
    if (!m_config.segmenting)
        cmn::DebugLogSegmentFile::SetFileCompression(path, false);
    std::wstring refusal;
    if (!m_segment.Open(path, m_config.segmenting, refusal))
    {
        if (!refusal.empty())
            ReportRefusal(L"Debug log file \"" + path + L"\" not written: " + refusal);
        return;
    }
    WriteBanner();
    if (m_config.beginText)
    {
        const std::wstring text = m_config.beginText();
        if (!text.empty())
            DirectWide(text);
    }
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard<std::mutex> lock(m_callbacksMutex);
        // Called from a copy, so a callback may add another without locking m_callbacksMutex
        // twice. The added one first runs with the next segment.
        callbacks = m_segmentCallbacks;
    }
    for (const auto& callback : callbacks)
    {
        if (callback)
            callback();
    }
}

void CDebugLog::ReportRefusal(std::wstring text)
{
    // The writer thread opens segments without the queue lock: the text
    // becomes a record like any other.
    if (!m_config.synchronousMode)
    {
        Log(std::move(text), 0);
        return;
    }
    // A synchronous log may rotate under its queue lock: straight to the
    // sniffers (the file is not open).
    SniffRecord(MakeItem(std::move(text), 0)); // only the sniffers hear of it
}

void CDebugLog::CloseSegment()
{
    // Nothing to end when opening failed, so neither end text nor end line is written.
    if (!m_segment.IsOpen())
        return;
    if (m_config.endText)
        DirectWide(m_config.endText());
    DirectWide(L"-------------------------<<< END LOG >>>-------------------------");
    m_segment.Close();
    // The order matters: the file is closed before compression is switched on, and the name is
    // cleared last because it is still needed here.
    cmn::DebugLogSegmentFile::SetFileCompression(GetCurrentLogFileName(), true);
    SetCurrentFileName({});
}

void CDebugLog::Rotate()
{
    // While this is set, RotationCheck returns at once, so a rotation cannot start another.
    m_rotating.store(true);
    if (m_config.writeToDisk)
    {
        CloseSegment();
        OpenSegment();
        m_pruner.Start();
    }
    // Cleared even without disk output, as the writer thread would otherwise serve the same
    // request over and over. A request raised during the rotation is met by the segment just
    // opened.
    m_newSegmentRequest.store(false);
    m_rotating.store(false);
}

void CDebugLog::RotationCheck()
{
    if (m_rotating.load())
        return;
    // The writer thread serves requests itself once its queue is empty; a
    // synchronous log serves them at the next record.
    const bool requested = m_config.synchronousMode && m_newSegmentRequest.load();
    if ((m_config.segmenting && m_segment.GetByteCount() > m_config.segmentSize) || requested)
        Rotate();
}

// Formats the record once, for the line sniffer and for the file; the other sniffers get the
// unformatted item. The sniffers run under m_snifferMutex, so a slow one holds up the writing.
std::wstring CDebugLog::SniffRecord(const LogItem& item)
{
    std::wstring line = FormatRecordLine(item, m_config.timeLogging, m_config.threadIdLogging);
    std::lock_guard<std::mutex> lock(m_snifferMutex);
    if (m_lineSniffer)
        m_lineSniffer->OnLine(line);
    for (const auto& entry : m_sniffers)
        entry.second->OnLogItem(item);
    return line;
}

void CDebugLog::WriteRecord(const LogItem& item)
{
    const std::wstring line = SniffRecord(item);
    if (!m_config.writeToDisk)
        return;
    // With a limit of 1000 bytes and 990 written, a 50-byte record makes 1040. Checking afterwards
    // rotates at once; checking first leaves the segment open until the next record, which then
    // starts the new one.
    const bool checkAfter = !m_config.synchronousMode || m_config.sizeCheckAfterWrite;
    if (!checkAfter)
        RotationCheck();
    m_segment.Append(WideToUtf8(line));
    if (checkAfter)
        RotationCheck();
}

void CDebugLog::WriterThread()
{
    // The first segment is opened on this thread, so the constructor does not wait for the file.
    if (m_config.writeToDisk)
    {
        OpenSegment();
        m_pruner.Start();
    }
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;)
    {
        while (!m_queue.empty())
        {
            LogItem item = std::move(m_queue.front());
            m_queue.pop_front();
            // The lock is released for the write, so callers can go on queueing while the disk is
            // busy.
            lock.unlock();
            WriteRecord(item);
            lock.lock();
        }
        // Served with the queue empty, so that every record logged before the
        // request still goes to the segment it closes. Rotated outside the
        // queue lock: segment callbacks and the begin and end texts may log.
        if (m_newSegmentRequest.load() && !m_rotating.load())
        {
            lock.unlock();
            Rotate();
            lock.lock();
            // Back to the queue first, as the rotation may have logged records of its own.
            continue;
        }
        // Reached with the queue empty, so records logged before the stop are written and a
        // pending request is served before the thread ends.
        if (m_stopRequest)
        {
            if (m_queue.empty())
                break;
            continue;
        }
        // At most a second at a time, so that requests are served even
        // without records.
        m_queueCondition.wait_for(lock, std::chrono::seconds(1), [this] {
            return m_stopRequest || !m_queue.empty() || m_newSegmentRequest.load();
        });
    }
    lock.unlock();
    // Closed without the queue lock, because the end text is the caller's code and may log, which
    // takes that lock.
    if (m_config.writeToDisk)
        CloseSegment();
    lock.lock();
    m_writerRunning = false;
}

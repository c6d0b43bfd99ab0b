/*
 * Implements a named lock and the scoped guard that times it. The guard reads the counter before
 * and after locking and again around the unlock, and its destructor turns the four readings into a
 * log line if the span is long enough. Formatting is kept apart from the guard's state, so it
 * works from plain readings. The helpers in between shorten the compiler's function text and the
 * file path for that line.
 */
#include "os/NamedMutex.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/PerfCounter.h"
#include "core/StringConvert.h"

#include <string_view>
#include <utility>

std::atomic<bool> LockDiagnostics::s_on{true};

NamedMutex::NamedMutex(std::wstring name, Kind kind) : m_kind(kind), m_name(std::move(name)) {}

void NamedMutex::lock()
{
    // The kind is const, so lock and unlock of one object pick the same member.
    if (m_kind == Kind::Recursive)
        m_recursive.lock();
    else
        m_plain.lock();
}

void NamedMutex::unlock()
{
    if (m_kind == Kind::Recursive)
        m_recursive.unlock();
    else
        m_plain.unlock();
}

bool NamedMutex::try_lock()
{
    return m_kind == Kind::Recursive ? m_recursive.try_lock() : m_plain.try_lock();
}

namespace
{
// A lock site passes its pretty function text ("void Network::NetManager::
// AddSocketToService(Network::BaseSock*)"); the line shows the qualified
// name alone. Template argument lists of a "[with ...]" suffix, the
// parameters and the return type go.
std::string_view QualifiedMethodName(std::string_view text)
{
    if (!text.empty() && text.back() == ']')
    {
        const size_t with = text.rfind(" [with ");
        if (with != std::string_view::npos)
            text = text.substr(0, with);
    }
    // The parameter list: from the first '(' outside template brackets.
    int angle = 0;
    // Depth counting keeps a '(' inside template arguments, as in A<void(int)>::f(int), from
    // ending the name early. A '>' at depth 0, as in operator->, is ignored so that the depth
    // cannot go negative.
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (c == '(' && angle == 0)
        {
            text = text.substr(0, i);
            break;
        }
    }
    // The return type ends at the last blank outside template brackets.
    angle = 0;
    // Scans backwards, so '>' opens a bracket and '<' closes it. "void A<int, long>::f" skips the
    // blank after the comma and gives "A<int, long>::f". A constructor has no return type and no
    // such blank, so its text comes back whole.
    for (size_t i = text.size(); i-- > 0;)
    {
        const char c = text[i];
        if (c == '>')
            ++angle;
        else if (c == '<')
            --angle;
        else if (c == ' ' && angle == 0)
            return text.substr(i + 1);
    }
    return text;
}

std::string_view FileLastComponent(std::string_view file)
{
    const size_t separator = file.find_last_of('/');
    return separator == std::string_view::npos ? file : file.substr(separator + 1);
}

int32_t TicksToWholeMs(uint64_t ticks, uint64_t frequency)
{
    return static_cast<int32_t>(statdetail::TicksToUnits(ticks, 1000, frequency));
}
} // namespace

// m_requestTick is initialized by calling m_counter, so m_counter must stay declared before it in
// the class.
NamedMutexLock::NamedMutexLock(NamedMutex& mutex, uint32_t thresholdMs, const wchar_t* label, const char* method,
                               const char* file, int line, PerfCounterReader counter)
    : m_mutex(mutex), m_counter(counter), m_requestTick(m_counter()), m_thresholdMs(thresholdMs), m_label(label),
      m_method(method), m_file(file), m_line(line)
{
    // If this throws, the guard was never constructed and its destructor does not run, so no
    // unlock follows a failed lock.
    m_mutex.lock();
    m_acquiredTick = m_counter();
}

NamedMutexLock::~NamedMutexLock()
{
    Ticks ticks;
    ticks.request = m_requestTick;
    ticks.acquired = m_acquiredTick;
    ticks.releaseStart = m_counter();
    m_mutex.unlock();
    ticks.releaseEnd = m_counter();

    const uint64_t frequency = GetPerfFrequency();
    // The cheap test first: below the threshold nothing else happens.
    if (ticks.releaseEnd - ticks.request < statdetail::MsToTicks(m_thresholdMs, frequency) || !LockDiagnostics::IsOn())
        return;
    // Exceptions must not leave a destructor: it is noexcept by default and the program would
    // terminate.
    try
    {
        std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
        if (!log)
            return;
        // The name is read after the unlock, so the mutex object must outlive this destructor, not
        // just the release.
        std::optional<std::wstring> text =
            FormatLine(m_mutex.GetName(), m_label, ticks, frequency, m_thresholdMs, m_method, m_file, m_line);
        if (text)
            log->Log(std::move(*text));
    }
    catch (...)
    {
        // A release never throws; a diagnostics line that cannot be written
        // (no memory, environment under construction) is dropped.
    }
}

std::optional<std::wstring> NamedMutexLock::FormatLine(const std::wstring& mutexName, const wchar_t* label,
                                                       const Ticks& ticks, uint64_t frequency, uint32_t thresholdMs,
                                                       const char* method, const char* file, int line)
{
    // With 1000000 counts per second and readings 0, 4000, 6000 and 7000, a 5 ms threshold is
    // passed and the line shows Total=7 Waiting=4 Owning=2 Release=1. A span equal to the
    // threshold is written too.
    const uint64_t total = ticks.releaseEnd - ticks.request;
    if (total < statdetail::MsToTicks(thresholdMs, frequency))
        return std::nullopt;

    std::wstring text = FormatWString(std::wstring(L"LOCK: %ls %ls: Total=%d Waiting=%d Owning=%d Release=%d"),
                                      mutexName.c_str(), label ? label : L"", TicksToWholeMs(total, frequency),
                                      TicksToWholeMs(ticks.acquired - ticks.request, frequency),
                                      TicksToWholeMs(ticks.releaseStart - ticks.acquired, frequency),
                                      TicksToWholeMs(ticks.releaseEnd - ticks.releaseStart, frequency));
    // The location is printed whole or not at all: a null method or file, or a line of 0, drops
    // all three fields.
    if (method && file && line > 0)
    {
        text += FormatWString(std::wstring(L" Method=%ls File=%ls Line=%d"),
                              Utf8ToWide(QualifiedMethodName(method)).c_str(),
                              Utf8ToWide(FileLastComponent(file)).c_str(), line);
    }
    return text;
}

#include "net/BaseSock.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/INetManagerImpl.h"
#include "core/IUsageCounterManager.h"
#include "core/UsageCounterSlot.h"

#include <sys/select.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

namespace Network
{

namespace
{
// The "BaseSock" usage counter: registered by the first socket of the
// process, counted up and down by every socket.
constinit cmn::UsageCounterSlot g_usageCounter("BaseSock");
} // namespace

BaseSock::BaseSock(INetManagerImpl* manager, const std::wstring& kindName)
    : m_mutex(kindName + L"::_SockMutex", NamedMutex::Kind::Recursive),
      m_log(GetProcessDebugLog()),
      m_manager(manager),
      m_managerName(manager != nullptr ? manager->GetName() : std::wstring()),
      m_loggingEnabled(manager != nullptr && manager->IsSocketLogging()),
      m_usageCounters(cmn::GetProcessUsageCounters())
{
    g_usageCounter.Increment(m_usageCounters.get());
}

BaseSock::~BaseSock()
{
    if (m_loggingEnabled && m_log)
        m_log->Log(FormatWString(L"%ls: destroy basic socket object %d (%08X)", m_managerName.c_str(), GetHandle(),
                                 GetObjectId()),
                   2);
    g_usageCounter.Decrement(m_usageCounters.get());
}

uint32_t BaseSock::GetObjectId() const
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
}

bool BaseSock::CloseHandle()
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"Close", NAMED_LOCK_HERE);
    const SockHandle handle = GetHandle();
    if (handle == kInvalidSocket)
        return false;
    if (m_manager != nullptr)
        m_manager->UninstallSocketEventHandling(*this);
    if (m_loggingEnabled && m_log)
        m_log->Log(FormatWString(L"%ls: socket %d (%08X): close socket handle", m_managerName.c_str(), handle,
                                 GetObjectId()),
                   2);
    const uint32_t type = GetSockType();
    if (type == kSockTypeTcp || type == kSockTypeTls)
        ::shutdown(handle, SHUT_RDWR);
    ::close(handle);
    SetHandle(kInvalidSocket);
    return true;
}

void BaseSock::NotifyErrorLocked(const ErrInfo& err)
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    NotifyError(err);
}

void BaseSock::NotifyCloseLocked(const ErrInfo& err)
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    NotifyClose(err);
}

void BaseSock::LogSocketText(const wchar_t* text)
{
    if (m_loggingEnabled && m_log)
        m_log->Log(FormatWString(L"%ls: socket %d (%08X): %ls", m_managerName.c_str(), GetHandle(), GetObjectId(),
                                 text != nullptr ? text : L""),
                   2);
}

std::wstring BaseSock::EventsToText(SockEvent events)
{
    static const struct
    {
        SockEvent bit;
        const wchar_t* text;
    } kNames[] = {
        {SockEvent::Idle, L"IDLE "},       {SockEvent::Accept, L"FD_ACCEPT "},
        {SockEvent::Read, L"FD_READ "},    {SockEvent::Write, L"FD_WRITE "},
        {SockEvent::Connect, L"FD_CONNECT "}, {SockEvent::Close, L"FD_CLOSE "},
        {SockEvent::Oob, L"FD_OOB "},      {SockEvent::SockErr, L"SOCK_ERR "},
    };
    std::wstring text;
    for (const auto& name : kNames)
        if (HasAny(events, name.bit))
            text += name.text;
    return text;
}

void BaseSock::LogSocketEvents(const wchar_t* kindText, SockEvent events)
{
    if (!m_loggingEnabled || !m_log)
        return;
    m_log->Log(FormatWString(L"%ls: %ls socket %d (%08X): handle events = %ls", m_managerName.c_str(),
                             kindText != nullptr ? kindText : L"", GetHandle(), GetObjectId(),
                             EventsToText(events).c_str()));
}

SleepTimeout SplitSleepMicroseconds(uint64_t microseconds)
{
    SleepTimeout timeout;
    timeout.seconds = static_cast<int64_t>(microseconds / 1000000);
    timeout.microseconds = static_cast<int64_t>(microseconds % 1000000);
    return timeout;
}

void SleepMicroseconds(uint64_t microseconds)
{
    // select needs a socket to wait on; one process-wide socket serves every
    // caller and stays open until the process ends.
    static const SockHandle waitSocket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const SleepTimeout split = SplitSleepMicroseconds(microseconds);
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(split.seconds);
    timeout.tv_usec = static_cast<suseconds_t>(split.microseconds);
    if (waitSocket >= 0 && waitSocket < FD_SETSIZE)
    {
        fd_set exceptSet;
        FD_ZERO(&exceptSet);
        FD_SET(waitSocket, &exceptSet);
        ::select(waitSocket + 1, nullptr, nullptr, &exceptSet, &timeout);
    }
    else
    {
        ::select(0, nullptr, nullptr, nullptr, &timeout);
    }
}

} // namespace Network

#include "qtsupport/UiDebugLogSniffer.h"

#include "core/Environment.h"

#include <utility>

namespace QtCommon
{
UiDebugLogSniffer::UiDebugLogSniffer()
{
    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
    {
        m_handle = log->AddSniffer(this);
        m_registered = true;
    }
}

UiDebugLogSniffer::~UiDebugLogSniffer()
{
    // Removing waits for a delivery in progress (the log's sniffer lock), so
    // nothing calls in once this returns.
    if (m_registered)
    {
        if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
            log->RemoveSniffer(m_handle);
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_callback = nullptr;
    m_buffer.clear();
}

void UiDebugLogSniffer::OnLogItem(const IDebugLog::LogItem& item)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_buffering)
    {
        if (m_buffer.size() >= kMaxBufferedItems)
            m_buffer.pop_front();
        m_buffer.push_back(item);
    }
    if (m_callback)
        m_callback(item);
}

void UiDebugLogSniffer::SetBuffering(bool buffering)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_buffering = buffering;
}

std::deque<IDebugLog::LogItem> UiDebugLogSniffer::TakeBufferAndForward(Callback callback)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_buffering = false;
    m_callback = std::move(callback);
    return std::exchange(m_buffer, {});
}

void UiDebugLogSniffer::StopForwarding()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_callback = nullptr;
}
} // namespace QtCommon

#include "rest_client/CancelToken.h"

namespace RestApi
{
void CancelToken::Cancel()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_cancelled)
        return;
    m_cancelled = true;
    // Under the lock, so that an ending registration never sees its callback
    // half run.
    for (auto& [id, callback] : m_callbacks)
        callback();
    m_callbacks.clear();
}

bool CancelToken::IsCancelled() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_cancelled;
}

CancelToken::Registration CancelToken::Register(std::function<void()> callback) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_cancelled)
    {
        callback();
        return {};
    }
    const std::uint64_t id = m_nextId++;
    m_callbacks.emplace(id, std::move(callback));
    return Registration(this, id);
}

CancelToken::Registration::Registration(Registration&& other) noexcept : m_token(other.m_token), m_id(other.m_id)
{
    other.m_token = nullptr;
}

CancelToken::Registration::~Registration()
{
    if (!m_token)
        return;
    std::lock_guard<std::mutex> lock(m_token->m_lock);
    m_token->m_callbacks.erase(m_id);
}
} // namespace RestApi

/*
 * Events from any thread are appended to one vector under a mutex, and the readers hand out
 * copies, so a test can look at them while others are still being posted. SendEvent forwards to
 * PostEvent, so both routes end in the same list, in order of arrival.
 */
#pragma once
// An event sender that records the client events for the REST client tests.

#include "events/IEventSender.h"
#include "rest_client/ClientEvents.h"

#include <memory>
#include <mutex>
#include <vector>

namespace resttest
{
class RecordingEvents : public Sync::IEventSender
{
public:
    virtual ~RecordingEvents() = default;
    void SendEvent(const std::shared_ptr<Sync::Event>& event) override { PostEvent(event); }
    void PostEvent(const std::shared_ptr<Sync::Event>& event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(event);
    }
    std::vector<std::shared_ptr<Sync::Event>> Events() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events;
    }
    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events.size();
    }
    template <class E> std::vector<std::shared_ptr<E>> OfType() const
    {
        std::vector<std::shared_ptr<E>> out;
        // Events() locks and returns a copy. Holding m_lock here as well would deadlock, as
        // std::mutex is not recursive.
        for (const auto& event : Events())
            if (event->GetEventId() == E::kEventId)
                out.push_back(std::static_pointer_cast<E>(event));
        return out;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<Sync::Event>> m_events;
};
} // namespace resttest

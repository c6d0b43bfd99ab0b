#pragma once
// Carries a function for the brain thread to run.

#include "events/SyncEvent.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Sync
{
class DoVoidFuncEvent : public Event
{
public:
    static constexpr int32_t kEventId = 110001;

    explicit DoVoidFuncEvent(std::function<void()> func) : Event(kEventId), m_func(std::move(func)) {}

    std::function<void()> m_func;
};
} // namespace Sync

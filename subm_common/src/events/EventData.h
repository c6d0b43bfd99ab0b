#pragma once
// An event of a fixed id carrying one payload value.

#include "events/EventBase.h"

#include <cstdint>
#include <utility>

namespace Sync
{
template <int32_t N, typename T> class EventData : public EventBase<N>
{
public:
    EventData() = default;
    explicit EventData(T data) : m_data(std::move(data)) {}

    T m_data{};
};
} // namespace Sync

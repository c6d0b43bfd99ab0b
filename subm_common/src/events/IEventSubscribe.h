#pragma once
// Subscription to events by id. Implemented by the brain, which calls the
// subscribers on its own thread.

#include "events/SyncEvent.h"

#include <cstdint>
#include <functional>

namespace Sync
{
struct SubscriptionHandle
{
    int32_t eventId = 0;
    int64_t subscriptionNumber = 0;
};

class IEventSubscribe
{
public:
    virtual SubscriptionHandle Subscribe(int32_t eventId, std::function<void(const Event&)> callback) = 0;
    // True when the subscription was found.
    virtual bool Unsubscribe(const SubscriptionHandle& handle) = 0;

protected:
    // Not deleted through this interface.
    ~IEventSubscribe() = default;
};
} // namespace Sync

#pragma once
// Base of the application's controllers: the objects that run the
// application's logic on the brain thread. The brain owns each controller
// under its id (for the administrator client: GUI 1, REST 2, JSON-TCP 3) and
// deletes it through this base at its Deinit.

#include "core/NoCopyable.h"

#include <cstdint>

namespace Core
{
class BaseController : public NoCopyable
{
public:
    explicit BaseController(int32_t controllerId);
    virtual ~BaseController();

    // The key under which the brain keeps this controller.
    int32_t GetControllerId() const { return m_controllerId; }

private:
    const int32_t m_controllerId;
};
} // namespace Core

#pragma once
// What a clock calls at each tick.

#include <cstdint>

namespace Network
{
class ISyncSource;

class ISyncTarget
{
public:
    virtual ~ISyncTarget() = default;

    // One tick of `source`: `position` counts clock units (1/`rate` seconds)
    // since the clock was last reset.
    virtual void OnSync(ISyncSource* source, int64_t position, uint32_t rate) = 0;
};
} // namespace Network

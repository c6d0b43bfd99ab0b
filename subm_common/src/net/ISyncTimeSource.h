#pragma once
// An external time base for a clock: a counter and its frequency.

#include <cstdint>

namespace Network
{
class ISyncTimeSource
{
public:
    virtual ~ISyncTimeSource() = default;

    // The current counter; it only moves forward.
    virtual uint64_t GetCounter() = 0;
    // Counts per second; a source that answers 0 is treated as absent.
    virtual uint32_t GetFrequency() = 0;
};
} // namespace Network

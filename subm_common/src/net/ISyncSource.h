#pragma once
// A clock that ticks registered targets.

#include "core/ErrInfo.h"

namespace Network
{
class ISyncTarget;

class ISyncSource
{
public:
    virtual ~ISyncSource() = default;

    virtual void AddTarget(ISyncTarget* target) = 0;
    virtual ErrInfo DelTarget(ISyncTarget* target) = 0;
};
} // namespace Network

#pragma once
// Creates the socket manager of a component.

#include "net/INetManager.h"

#include <cstdint>

namespace Network
{

// A new manager owned by the caller (destroy it through INetManager): with
// more than one instance a multi-instance manager (MultiNetManager.h) that
// places each new socket on its least-loaded instance, else a plain
// NetManager. `start` starts it at once; `postProcessing` runs receive
// callbacks on a post-processing thread of each instance.
INetManager* CreateNetManager(const wchar_t* name, bool start, uint32_t instances, bool postProcessing);

} // namespace Network

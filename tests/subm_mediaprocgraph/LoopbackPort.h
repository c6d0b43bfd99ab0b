#pragma once
// Loopback UDP ports for the tests that open sockets of their own.

#include "LoopbackPorts.h"

namespace mediatest
{
using testsupport::FreeUdpPort;
using testsupport::FreeUdpPorts;
} // namespace mediatest

#pragma once
// Factories of the RTP audio manager and the media clock, and the
// multiply-divide helpers of the clock conversions.

#include "net/ISyncManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Network
{
class INetManager;
class RtpAudioManager;

// A new RTP audio manager on `netManager` (which must outlive it).
std::unique_ptr<RtpAudioManager> CreateRtpAudioManager(const std::wstring& name, INetManager& netManager);
// A new media clock (most callers pass 1 for `statistics`).
std::unique_ptr<ISyncManager> CreateSyncManager(const std::wstring& name, int statistics);

// value x multiplier / divisor in double precision, truncated toward zero;
// held at the 64-bit limits when it does not fit, and 0 for a zero divisor.
std::int64_t MulDivDouble(std::int64_t value, std::int64_t multiplier, std::int64_t divisor);
// The same exactly, rounded toward zero. Every value works, the smallest
// 64-bit one included; a result beyond 64 bits is held at the limit, and a
// zero divisor gives 0.
std::int64_t MulDivExact(std::int64_t value, std::uint32_t multiplier, std::uint32_t divisor);
} // namespace Network

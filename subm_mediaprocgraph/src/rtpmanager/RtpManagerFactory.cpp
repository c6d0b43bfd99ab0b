#include "rtpmanager/RtpManagerFactory.h"

#include "net/SyncManager.h"
#include "rtpmanager/RtpAudioManager.h"

#include <cmath>
#include <limits>

namespace Network
{
namespace
{
__extension__ typedef unsigned __int128 Wide;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
} // namespace

std::unique_ptr<RtpAudioManager> CreateRtpAudioManager(const std::wstring& name, INetManager& netManager)
{
    return std::make_unique<RtpAudioManager>(name, netManager);
}

std::unique_ptr<ISyncManager> CreateSyncManager(const std::wstring& name, int statistics)
{
    return std::make_unique<SyncManager>(name, statistics != 0);
}

std::int64_t MulDivDouble(std::int64_t value, std::int64_t multiplier, std::int64_t divisor)
{
    if (divisor == 0)
        return 0;
    const double result =
        std::trunc(static_cast<double>(value) * static_cast<double>(multiplier) / static_cast<double>(divisor));
    // Converting a double outside the 64-bit range is undefined; hold it at
    // the limit instead (2^63 itself is out of range).
    if (result >= 9223372036854775808.0)
        return kMax;
    if (result <= -9223372036854775808.0)
        return kMin;
    return static_cast<std::int64_t>(result);
}

std::int64_t MulDivExact(std::int64_t value, std::uint32_t multiplier, std::uint32_t divisor)
{
    if (value == 0 || divisor == 0)
        return 0;
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, which also holds 2^63.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // 64 x 32 bits fit in 96; the quotient is exact.
    const Wide quotient = static_cast<Wide>(magnitude) * multiplier / divisor;
    if (negative)
        return quotient > static_cast<Wide>(kMax) + 1 ? kMin : static_cast<std::int64_t>(Wide{0} - quotient);
    return quotient > static_cast<Wide>(kMax) ? kMax : static_cast<std::int64_t>(quotient);
}
} // namespace Network

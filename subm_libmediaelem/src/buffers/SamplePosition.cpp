#include "buffers/SamplePosition.h"

#include "audiodevs/TimeBaseRescale.h"
#include "buffers/MediaTimestamp.h"
#include "buffers/TimeValueConvert.h"

#include <limits>

namespace media
{
namespace
{
int64_t SamplesToUnits(const SamplePosition& position, uint32_t unitsPerSecond)
{
    if (position.sampleFreq == 0)
        return 0;
    // The media file asks this of every block it queues. Counts whose
    // product with the units fits in 63 bits (positions up to 106 days at
    // 1 MHz in microseconds) take one 64-bit division, rounded up as below;
    // the exact 128-bit rescaling would cost two wide divisions and a
    // greatest common divisor each time.
    const int64_t count = position.count.Get();
    const int64_t limit = std::numeric_limits<int64_t>::max() / unitsPerSecond;
    if (count >= -limit && count <= limit)
    {
        const int64_t product = count * static_cast<int64_t>(unitsPerSecond);
        const int64_t freq = position.sampleFreq;
        // Division truncates toward zero: that is upward for a negative
        // quotient, and a positive one goes up by a remainder.
        return product / freq + (product > 0 && product % freq != 0 ? 1 : 0);
    }
    int64_t result = 0;
    if (!RescaleByRatio(position.count.Get(), Fraction{1, position.sampleFreq}, Fraction{1, unitsPerSecond}, result,
                        RescaleRounding::Up))
        return 0;
    return result;
}
} // namespace

int64_t SamplePosition::ToMicroseconds() const
{
    return SamplesToUnits(*this, 1000000);
}

int64_t SamplePosition::ToMilliseconds() const
{
    return SamplesToUnits(*this, 1000);
}

double SamplePosition::ToSeconds() const
{
    if (sampleFreq == 0)
        return 0.0;
    return static_cast<double>(count.Get()) / static_cast<double>(sampleFreq);
}

bool SamplePosition::AssignRescaled(const SamplePosition& other)
{
    if (sampleFreq == 0 || other.sampleFreq == 0)
        return false;
    if (sampleFreq == other.sampleFreq)
    {
        count = other.count;
        return true;
    }
    int64_t result = 0;
    if (!RescaleByRatio(other.count.Get(), Fraction{1, other.sampleFreq}, Fraction{1, sampleFreq}, result,
                        RescaleRounding::Down))
        return false;
    count = result;
    return true;
}

bool SamplePosition::AssignFromTimestamp(const MediaTimestamp& timestamp)
{
    if (sampleFreq == 0)
        return false;
    int64_t result = 0;
    if (!RescaleByRatio(timestamp.ticks, timestamp.timeBase, Fraction{1, sampleFreq}, result, RescaleRounding::Down))
        return false;
    count = result;
    return true;
}

bool SamplePosition::SetSeconds(double seconds)
{
    if (sampleFreq == 0)
        return false;
    int64_t result = 0;
    if (!impl::TruncateToInt64(static_cast<double>(sampleFreq) * seconds, result))
        return false;
    count = result;
    return true;
}
} // namespace media

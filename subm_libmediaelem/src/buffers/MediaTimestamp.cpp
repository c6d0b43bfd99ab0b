/*
 * Converts tick counts between time bases, sample positions and seconds. Integer conversions go
 * through the exact rescaling, those with seconds through double. The assigning methods work in a
 * local result and write the ticks last, so a failed conversion leaves the timestamp as it was.
 */
#include "buffers/MediaTimestamp.h"

#include "audiodevs/TimeBaseRescale.h"
#include "buffers/SamplePosition.h"
#include "buffers/TimeValueConvert.h"

namespace media
{
namespace
{
bool IsSet(const Fraction& timeBase)
{
    return timeBase.numerator != 0 && timeBase.denominator != 0;
}
} // namespace

int64_t MediaTimestamp::ToMicroseconds() const
{
    int64_t result = 0;
    // One tick of 1/48000 s is 20.83 microseconds and gives 21; minus one tick gives -20.
    if (!RescaleByRatio(ticks, timeBase, Fraction{1, 1000000}, result, RescaleRounding::Up))
        return 0;
    return result;
}

double MediaTimestamp::ToSeconds() const
{
    if (!IsSet(timeBase))
        return 0.0;
    return static_cast<double>(ticks) * ToDouble(timeBase);
}

bool MediaTimestamp::AssignRescaled(const MediaTimestamp& other)
{
    if (!IsSet(timeBase) || !IsSet(other.timeBase))
        return false;
    if (IsSameRatio(timeBase, other.timeBase))
    {
        ticks = other.ticks;
        return true;
    }
    int64_t result = 0;
    // 100 ticks of 1/48000 taken into 1/1000 are 2.08 and give 2; -100 ticks give -3.
    if (!RescaleByRatio(other.ticks, other.timeBase, timeBase, result, RescaleRounding::Down))
        return false;
    ticks = result;
    return true;
}

bool MediaTimestamp::AssignFromSamplePosition(const SamplePosition& position)
{
    int64_t result = 0;
    // A sample lasts 1/sampleFreq seconds, so the count serves as ticks of that time base.
    if (!RescaleByRatio(position.count.Get(), Fraction{1, position.sampleFreq}, timeBase, result,
                        RescaleRounding::Down))
        return false;
    ticks = result;
    return true;
}

bool MediaTimestamp::SetSeconds(double seconds)
{
    if (!IsSet(timeBase))
        return false;
    int64_t result = 0;
    // Unlike the rescaling above, negative values go toward zero: at 1/1000, -1.2345 s gives
    // -1234, not -1235.
    if (!impl::TruncateToInt64(seconds / ToDouble(timeBase), result))
        return false;
    ticks = result;
    return true;
}
} // namespace media

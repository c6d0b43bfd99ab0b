#include "dsp/IoRatioMeter.h"

namespace dsp
{
void IoRatioMeter::Setup(std::uint64_t rateIn, std::uint64_t windowIn, std::uint64_t minChunkIn)
{
    rate = rateIn;
    window = windowIn;
    minChunk = minChunkIn;
    // A minimum chunk of 0 would leave the ring size undefined; every
    // committed chunk still holds at least one denominator frame, so a
    // divisor of 1 keeps the ring from ever filling.
    const std::uint64_t divisor = minChunk == 0 ? 1 : minChunk;
    capacity = window == 0 ? 0 : window / divisor + 10;
    chunks.assign(capacity, Chunk{});
    Clear();
}

bool IoRatioMeter::AddNumerator(std::uint32_t frames)
{
    if (frames > 0 && pendingDenominator > 0)
        pendingNumerator += frames;
    return false;
}

bool IoRatioMeter::AddDenominator(std::uint32_t frames)
{
    if (frames == 0)
        return false;
    if (pendingDenominator == 0)
    {
        pendingDenominator = frames;
        return false;
    }
    if (pendingNumerator == 0 || pendingDenominator < minChunk)
    {
        pendingDenominator += frames;
        return false;
    }

    numeratorSum += pendingNumerator;
    denominatorSum += pendingDenominator;
    if (capacity != 0)
    {
        chunks[(head + count) % capacity] = Chunk{pendingNumerator, pendingDenominator};
        ++count;
        // Drop the oldest chunks while the rest still cover the window.
        while (denominatorSum > window && count > 0)
        {
            const Chunk& oldest = chunks[head];
            if (denominatorSum - oldest.denominator < window)
                break;
            numeratorSum -= oldest.numerator;
            denominatorSum -= oldest.denominator;
            head = (head + 1) % capacity;
            --count;
        }
    }
    pendingNumerator = 0;
    pendingDenominator = frames;
    return true;
}

double IoRatioMeter::Ratio() const
{
    if (denominatorSum == 0)
        return 1.0;
    return static_cast<double>(numeratorSum) / static_cast<double>(denominatorSum);
}

void IoRatioMeter::Clear()
{
    head = 0;
    count = 0;
    numeratorSum = 0;
    denominatorSum = 0;
    pendingNumerator = 0;
    pendingDenominator = 0;
}
} // namespace dsp

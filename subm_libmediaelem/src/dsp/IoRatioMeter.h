#pragma once
// Measures the ratio of the frames that two sides of a stream move, each side
// on its own clock, over a long sliding window.
//
// The owner calls AddDenominator with the frame count of every call on one
// side and AddNumerator with that of every call on the other. Counts are
// gathered into chunks of at least `minChunk` denominator frames; a chunk is
// committed by the first denominator call after it is complete (that call's
// frames start the next chunk), so numerator and denominator of a chunk
// span the same stretch of time. The window is a ring of committed chunks
// whose denominators add up to at least `window` frames once that many have
// come; the oldest chunks drop out as new ones arrive.
//
// A plain structure without locks; its owner serialises the calls.

#include <cstdint>
#include <vector>

namespace dsp
{
struct IoRatioMeter
{
    struct Chunk
    {
        std::uint32_t numerator = 0;
        std::uint32_t denominator = 0;
    };

    std::vector<Chunk> chunks;
    std::uint64_t capacity = 0;
    std::uint64_t head = 0;
    std::uint64_t count = 0;
    std::uint64_t numeratorSum = 0;
    std::uint64_t denominatorSum = 0;
    std::uint64_t rate = 0;
    std::uint64_t window = 0;
    std::uint64_t minChunk = 0;
    std::uint32_t pendingNumerator = 0;
    std::uint32_t pendingDenominator = 0;

    // Stores the settings, sizes the ring (window / minChunk + 10 entries,
    // none for a window of 0) and empties it.
    void Setup(std::uint64_t rate, std::uint64_t window, std::uint64_t minChunk);
    // Adds numerator frames to the chunk being gathered; frames that come
    // before the first denominator call are not counted. Always false.
    bool AddNumerator(std::uint32_t frames);
    // Adds denominator frames, or commits the chunk being gathered; true when
    // a chunk was committed.
    bool AddDenominator(std::uint32_t frames);
    // numeratorSum / denominatorSum; 1.0 while nothing has been committed.
    double Ratio() const;
    // Empties the ring and the pending chunk; keeps settings and storage.
    void Clear();
};
} // namespace dsp

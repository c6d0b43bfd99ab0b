/*
 * Moves samples between one block and a list of separate channel arrays when both sample types are
 * known only at run time. Each function hands its two pairs of bits and float flag to
 * DispatchSamplePair, destination first, and the lambda runs the layout kernel for the tag types
 * it receives. Nothing is kept between calls.
 */
#include "dsp/ChannelTransfer.h"

#include "dsp/LayoutKernels.h"

namespace dsp
{
bool WriteSamplesInterleaved(void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                             const void* const* channels, int channelBits, bool channelFloat,
                             std::uint64_t channelOffset, std::uint64_t count, std::uint32_t C)
{
    // The tags serve only for their types, which select the kernel instance. Testing for
    // BadDestination alone folds an unsupported source type into true, so true does not prove that
    // samples were written.
    return DispatchSamplePair(blockBits, blockFloat, channelBits, channelFloat, [&](auto d, auto s) {
               WriteSamplesInterleavedKernel<decltype(d), decltype(s)>(block, blockOffset, channels, channelOffset,
                                                                       count, C);
           }) != PairDispatch::BadDestination;
}

bool WriteSamplesPlanar(void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                        const void* const* channels, int channelBits, bool channelFloat, std::uint64_t channelOffset,
                        std::uint64_t count, std::uint32_t C)
{
    return DispatchSamplePair(blockBits, blockFloat, channelBits, channelFloat, [&](auto d, auto s) {
               // With blockOffset 10, count 100 and C = 2, the planes start at elements 10 and
               // 110.
               PlanesToBlock<decltype(d), decltype(s)>(block, blockOffset, channels, channelOffset, count, C);
           }) != PairDispatch::BadDestination;
}

bool ReadSamplesInterleaved(void* const* channels, int channelBits, bool channelFloat, std::uint64_t channelOffset,
                            const void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                            std::uint64_t count, std::uint32_t C)
{
    // Reading swaps the roles: the channel type goes first because the channel arrays are written,
    // so it alone can make the result false.
    return DispatchSamplePair(channelBits, channelFloat, blockBits, blockFloat, [&](auto d, auto s) {
               ReadSamplesInterleavedKernel<decltype(d), decltype(s)>(channels, channelOffset, block, blockOffset,
                                                                      count, C);
           }) != PairDispatch::BadDestination;
}

bool ReadSamplesPlanar(void* const* channels, int channelBits, bool channelFloat, std::uint64_t channelOffset,
                       const void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                       std::uint64_t count, std::uint32_t C)
{
    return DispatchSamplePair(channelBits, channelFloat, blockBits, blockFloat, [&](auto d, auto s) {
               BlockToPlanes<decltype(d), decltype(s)>(channels, channelOffset, block, blockOffset, count, C);
           }) != PairDispatch::BadDestination;
}
} // namespace dsp

/*
 * Chooses which device channels carry a stream and stores them as a 32-bit mask.
 */
#include "audiodevs/vantlink/VantlinkStreamFormat.h"

namespace media
{
bool VantlinkStreamFormat::BuildChannelMask(std::uint32_t deviceChannels, const std::vector<AudioChannelRange>& ranges)
{
    if (NumChans == 0 || NumChans > deviceChannels || NumChans > 32)
        return false;
    if (ranges.empty())
    {
        // Two channels give 0b11; 32 is handled apart because shifting a 32-bit value by 32 is
        // undefined.
        ChannelMask = NumChans == 32 ? 0xFFFFFFFFu : (1u << NumChans) - 1u;
        return true;
    }
    ChannelMask = 0;
    std::uint32_t counted = 0;
    for (const AudioChannelRange& range : ranges)
    {
        for (std::uint64_t i = range.First; i <= range.Last; ++i)
        {
            if (i >= deviceChannels || i >= 32)
                return false;
            const std::uint32_t bit = 1u << i;
            // Overlaps count once: ranges 0-1 and 1-2 give mask 0b111 and a count of 3.
            if ((ChannelMask & bit) == 0)
            {
                ChannelMask |= bit;
                ++counted;
            }
        }
    }
    return counted == NumChans;
}
} // namespace media

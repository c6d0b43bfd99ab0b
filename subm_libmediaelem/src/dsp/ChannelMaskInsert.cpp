#include "dsp/ChannelMaskInsert.h"

#include "dsp/ChannelMaskKernels.h"

namespace dsp
{
// Insertion: the source is the packed block, the destination the one of N channels.
DSP_DEFINE_CHANNEL_MASK_FUNCTIONS(Insert)
} // namespace dsp

#include "dsp/ChannelMaskSelect.h"

#include "dsp/ChannelMaskKernels.h"

namespace dsp
{
// Selection: the source is the block of N channels, the destination the packed one.
DSP_DEFINE_CHANNEL_MASK_FUNCTIONS(Select)
} // namespace dsp

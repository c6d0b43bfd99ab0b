#include "codecs/G726Stream.h"

#include <memory>

#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/G726Names.h"

namespace media::impl
{
const std::vector<CodecType>& G726PcmTypes()
{
    // Built on first use: codecs may be made during other units' start-up.
    static const std::vector<CodecType> types{CodecType::PCM32Float, CodecType::PCM16Fixed, CodecType::PCM24Fixed,
                                              CodecType::PCM32Fixed, CodecType::Undefined};
    return types;
}

bool IsG726StreamFormat(const AudioFormat& format)
{
    return format.IsValid() && format.GetCodecType() == CodecType::G726 && format.GetSampleFreq() == kG726SampleRate &&
           format.GetNumChans() == 1;
}

const G726AudioCodecParameters* G726ParametersOf(const AudioFormat& format)
{
    const std::shared_ptr<CodecParameters> parameters = format.GetCodecParameters();
    return parameters ? parameters->AsG726() : nullptr;
}
} // namespace media::impl

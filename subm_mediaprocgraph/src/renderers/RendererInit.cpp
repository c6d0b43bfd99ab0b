/*
 * Checks the format first and the callback second, records the first failure in the caller's error
 * object, and stores the callback only when both pass.
 */
#include "renderers/RendererInit.h"

#include "core/FormatWString.h"
#include "formats/AudioFormat.h"
#include "rtp/RtpTransportContext.h"

namespace Network::detail
{
void InitRendererCallback(ErrInfo& err, const RtpTransportContext& context, RtpRenderedPacketCallback callback,
                          RtpRenderedPacketCallback& target)
{
    if (!context.AudioFormat.IsValid() || !media::IsCompressedAudioFormat(context.AudioFormat))
    {
        err.SetError(FormatWString(L"RtpFragmentedPacketRenderer: Can't initialize - invalid audio format (%ls)",
                                   context.AudioFormat.ToString().c_str()))
            .SetHandled();
        return;
    }
    if (!callback)
    {
        err.SetError(L"RtpFragmentedPacketRenderer: Can't initialize - callback is not set").SetHandled();
        return;
    }
    // Reached only after both checks, so a refused set-up leaves the target as it was; a renderer
    // whose callback is still empty answers packets with its not-initialized error.
    target = std::move(callback);
}
} // namespace Network::detail

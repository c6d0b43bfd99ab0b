#pragma once
// The set-up both packet renderers share: a compressed stream format and a
// callback are required.

#include "core/ErrInfo.h"
#include "renderers/IRtpAudioPacketRenderer.h"

namespace Network
{
class RtpTransportContext;

namespace detail
{
// Moves `callback` into `target` when the context's format is valid and
// compressed and the callback is set; otherwise the error (in `err`).
void InitRendererCallback(ErrInfo& err, const RtpTransportContext& context, RtpRenderedPacketCallback callback,
                          RtpRenderedPacketCallback& target);
} // namespace detail
} // namespace Network

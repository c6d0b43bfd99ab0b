/*
 * Carries the pair as texts on the wire and as plain numbers in the struct, so the resampler is
 * cast to its enum and back.
 */
#include "json/RtpIoSyncJson.h"

#include "dsp/ResamplerType.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "rtp/RtpStreamParams.h"

namespace OrvanelCommon
{
void RtpIoSyncToJson(const RtpIoSyncParams& params, JSON::Value& value)
{
    value.Item(L"Scheme").SetString(Network::SyncSchemeToString(params.Scheme));
    value.Item(L"ResamplerType")
        .SetString(dsp::ResamplerTypeToString(static_cast<dsp::ResamplerType>(params.ResamplerType)));
}

bool RtpIoSyncFromJson(const JSON::Value& value, RtpIoSyncParams& params)
{
    // A missing key goes through the same lookup as a received text, and both members are
    // overwritten whatever they held.
    params.Scheme = Network::SyncSchemeFromString(JSON::GetWStringOr(value, L"Scheme", L"NoSync"));
    params.ResamplerType =
        static_cast<std::int32_t>(dsp::ResamplerTypeFromString(JSON::GetWStringOr(value, L"ResamplerType", L"None")));
    return true;
}
} // namespace OrvanelCommon

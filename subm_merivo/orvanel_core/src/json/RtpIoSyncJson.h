#pragma once
// The synchronisation of a device's RTP input and output as it travels in
// the core protocol and in the client's records: {"Scheme": scheme text,
// "ResamplerType": resampler text}.

#include <cstdint>

namespace JSON
{
class Value;
}

namespace OrvanelCommon
{
// The synchronisation scheme (RtpIoSyncScheme numbers) and the resampler
// type (dsp::ResamplerType numbers) of a device's RTP input and output.
struct RtpIoSyncParams
{
    std::int32_t Scheme = 0;
    std::int32_t ResamplerType = -1;

    bool operator==(const RtpIoSyncParams&) const = default;
};

// Writes both texts of the pair as it stands (a number without a text gives
// the empty text); callers that must not send "None" normalise first.
void RtpIoSyncToJson(const RtpIoSyncParams& params, JSON::Value& value);
// "Scheme" (default "NoSync") and "ResamplerType" (default "None"); a text
// without a row gives 0, a value that is not an object both defaults.
// Always true.
bool RtpIoSyncFromJson(const JSON::Value& value, RtpIoSyncParams& params);
} // namespace OrvanelCommon

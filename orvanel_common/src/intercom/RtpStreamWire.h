#pragma once
// How a device's RTP audio travels, as the client's records name it: the
// stretch-buffer type and transport texts (the media graph's tables), the
// synchronisation of a device's RTP input and output, and the predicates
// the device objects use to offer page names and synchronisation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtp/RtpStreamParams.h"

namespace JSON
{
class Value;
}

namespace OrvanelCommon
{
using StretchBufferType = Orvanel::Core::StretchBufferType;
using StreamingProtocol = Orvanel::Core::StreamingProtocol;

// Value to text: the empty text for a value without a row.
const std::wstring& StretchBufferTypeToStr(StretchBufferType type);
// Default for a text without a row.
StretchBufferType StrToStretchBufferType(std::wstring_view text);
// No value for an absent text or a text without a row.
std::optional<StretchBufferType> StretchBufferTypeFromOptStr(const std::optional<std::wstring>& text);
const std::wstring& StreamingProtocolToStr(StreamingProtocol protocol);
std::optional<StreamingProtocol> StreamingProtocolFromOptStr(const std::optional<std::wstring>& text);

// The synchronisation scheme (RtpIoSyncScheme numbers) and the resampler
// type (dsp::ResamplerType numbers) of a device's RTP input and output.
struct RtpIoSyncParams
{
    std::int32_t Scheme = 0;
    std::int32_t ResamplerType = -1;

    bool operator==(const RtpIoSyncParams&) const = default;
};

// {"Scheme", "ResamplerType"} as texts, the pair as it is (no normalisation);
// the empty text for a number without a name.
void RtpIoSyncToJson(const RtpIoSyncParams& params, JSON::Value& value);
// "Scheme" (default "NoSync") and "ResamplerType" (default "None"); a text
// without a row reads as NoSync, and as the media library reads it for the
// resampler. Never throws.
RtpIoSyncParams RtpIoSyncFromJson(const JSON::Value& value);

// The synchronisation a new device of the type starts with.
RtpIoSyncParams DefaultRtpIoSyncForDeviceType(std::int32_t deviceType);
// The synchronisation a device has from its settings.
RtpIoSyncParams RtpIoSyncForDevice(std::int32_t deviceType, bool ptpEnabled, bool ptpOn, std::int32_t resamplerType,
                                   std::int32_t mediaServiceType);
// A resampler only where the scheme resamples (above Channels) and one is
// chosen; Bez6 otherwise.
RtpIoSyncParams NormalizeRtpIoSync(const RtpIoSyncParams& params);

// VX608, VX612, VX616, VX620, VX624, VX640 and VX640T carry page names.
bool CanSetPageNames(std::int32_t deviceType);
// Logging synchronises its input only, a generator its output only; every
// other service both.
bool IsSyncApplicable(std::int32_t mediaServiceType, bool flag);
bool IsReverseSyncApplicable(std::int32_t mediaServiceType, bool flag);
} // namespace OrvanelCommon

#pragma once
// How a device's RTP audio travels, as the client's records name it: the
// stretch-buffer type and transport texts (the media graph's tables), the
// synchronisation of a device's RTP input and output, and the predicates
// the device objects use to offer page names and synchronisation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/RtpIoSyncJson.h"
#include "rtp/RtpStreamParams.h"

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

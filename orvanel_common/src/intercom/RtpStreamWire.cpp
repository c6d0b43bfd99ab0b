#include "intercom/RtpStreamWire.h"

#include "dsp/ResamplerType.h"
#include "intercom/DeviceCapabilities.h"
#include "intercom/DeviceType.h"
#include "intercom/MediaServiceType.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
using Scheme = Orvanel::Core::RtpIoSyncScheme;

constexpr std::int32_t kNoResampler = -1;
constexpr std::int32_t kBez6 = 5;

RtpIoSyncParams Sync(Scheme scheme, std::int32_t resampler)
{
    return {static_cast<std::int32_t>(scheme), resampler};
}

// The VX603 synchronises like a gateway; the other panels use their own
// PTP-off scheme.
RtpIoSyncParams PanelSync(std::int32_t deviceType)
{
    return Sync(deviceType == static_cast<std::int32_t>(DeviceType::VX603) ? Scheme::PtpOff : Scheme::PtpOff_VX6XX,
                kBez6);
}
} // namespace

const std::wstring& StretchBufferTypeToStr(StretchBufferType type)
{
    return Orvanel::Core::StretchBufferTypeToStr(type);
}

StretchBufferType StrToStretchBufferType(std::wstring_view text)
{
    return Orvanel::Core::StrToStretchBufferType(text);
}

std::optional<StretchBufferType> StretchBufferTypeFromOptStr(const std::optional<std::wstring>& text)
{
    return text.has_value() ? Orvanel::Core::FindStretchBufferType(*text) : std::nullopt;
}

const std::wstring& StreamingProtocolToStr(StreamingProtocol protocol)
{
    return Orvanel::Core::StreamingProtocolToStr(protocol);
}

std::optional<StreamingProtocol> StreamingProtocolFromOptStr(const std::optional<std::wstring>& text)
{
    return text.has_value() ? Orvanel::Core::FindStreamingProtocol(*text) : std::nullopt;
}

void RtpIoSyncToJson(const RtpIoSyncParams& params, JSON::Value& value)
{
    value.Item(L"Scheme").SetString(Network::SyncSchemeToString(params.Scheme));
    value.Item(L"ResamplerType")
        .SetString(dsp::ResamplerTypeToString(static_cast<dsp::ResamplerType>(params.ResamplerType)));
}

RtpIoSyncParams RtpIoSyncFromJson(const JSON::Value& value)
{
    RtpIoSyncParams params;
    params.Scheme = Network::SyncSchemeFromString(JSON::GetWStringOr(value, L"Scheme", L"NoSync"));
    params.ResamplerType =
        static_cast<std::int32_t>(dsp::ResamplerTypeFromString(JSON::GetWStringOr(value, L"ResamplerType", L"None")));
    return params;
}

RtpIoSyncParams DefaultRtpIoSyncForDeviceType(std::int32_t deviceType)
{
    if (IsDeviceTypeVx6xx(deviceType))
        return PanelSync(deviceType);
    switch (static_cast<DeviceType>(deviceType))
    {
    case DeviceType::VX604:
    case DeviceType::VX607:
    case DeviceType::Desktop:
    case DeviceType::Trunk:
    case DeviceType::Ingest:
        return Sync(Scheme::PtpOff, kBez6);
    case DeviceType::SipProxy:
        return Sync(Scheme::Channels, kNoResampler);
    default:
        return Sync(Scheme::NoSync, kNoResampler);
    }
}

RtpIoSyncParams RtpIoSyncForDevice(std::int32_t deviceType, bool ptpEnabled, bool ptpOn, std::int32_t resamplerType,
                                   std::int32_t mediaServiceType)
{
    if (deviceType == static_cast<std::int32_t>(DeviceType::SipProxy))
        return Sync(Scheme::Channels, kNoResampler);
    if (IsServiceDevice(deviceType, mediaServiceType))
        return Sync(Scheme::NoSync, kNoResampler);
    if (IsDeviceTypeVx6xx(deviceType))
        return PanelSync(deviceType);
    if (ptpEnabled)
        return Sync(ptpOn ? Scheme::PtpOn : Scheme::PtpOff, resamplerType == kNoResampler ? kBez6 : resamplerType);
    return Sync(Scheme::NoSync, kNoResampler);
}

RtpIoSyncParams NormalizeRtpIoSync(const RtpIoSyncParams& params)
{
    const bool resamples = params.Scheme > 1 && params.ResamplerType != kNoResampler;
    return {params.Scheme, resamples ? params.ResamplerType : kBez6};
}

bool CanSetPageNames(std::int32_t deviceType)
{
    switch (static_cast<DeviceType>(deviceType))
    {
    case DeviceType::VX608:
    case DeviceType::VX612:
    case DeviceType::VX616:
    case DeviceType::VX620:
    case DeviceType::VX624:
    case DeviceType::VX640:
    case DeviceType::VX640T:
        return true;
    default:
        return false;
    }
}

bool IsSyncApplicable(std::int32_t mediaServiceType, bool flag)
{
    switch (static_cast<MediaServiceType>(mediaServiceType))
    {
    case MediaServiceType::Logging:
        return !flag;
    case MediaServiceType::Generator:
        return flag;
    default:
        return true;
    }
}

bool IsReverseSyncApplicable(std::int32_t mediaServiceType, bool flag)
{
    switch (static_cast<MediaServiceType>(mediaServiceType))
    {
    case MediaServiceType::Logging:
        return flag;
    case MediaServiceType::Generator:
        return !flag;
    default:
        return true;
    }
}
} // namespace OrvanelCommon

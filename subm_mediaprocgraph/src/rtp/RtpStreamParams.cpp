/*
 * Maps stream parameters to and from their texts and picks the stretch-buffer kind for a
 * synchronisation scheme. Each enumeration has one table, held as a static inside its function,
 * and the conversion functions are thin lookups on it that differ in how they treat a missing row.
 * The functions in Network take the scheme as a plain integer and cast it to the enumeration, so
 * numbers without a name can reach them.
 */
#include "rtp/RtpStreamParams.h"

#include "metrics/MediaGraphNames.h"

namespace Orvanel::Core
{
const EnumStringMap<StretchBufferType>& StretchBufferTypeNames()
{
    // A static local is initialised once, even when several threads call at the same time, and is
    // ready for callers that run during start-up in other source files.
    static const EnumStringMap<StretchBufferType> table{
        {StretchBufferType::Default, L"Default"}, {StretchBufferType::DD, L"DD"},
        {StretchBufferType::Soxr, L"Soxr"},       {StretchBufferType::Bypass, L"Bypass"},
        {StretchBufferType::Channels, L"Channels"},
    };
    return table;
}

const EnumStringMap<StreamingProtocol>& StreamingProtocolNames()
{
    static const EnumStringMap<StreamingProtocol> table{
        {StreamingProtocol::RtpOverUdp, L"RtpOverUdp"},
        {StreamingProtocol::RtpOverTcp, L"RtpOverTcp"},
    };
    return table;
}

const EnumStringMap<RtpIoSyncScheme>& RtpIoSyncSchemeNames()
{
    // The scheme values have gaps (0, 1, 2, 6, 10), so rows pair a value with its text and do not
    // depend on position.
    static const EnumStringMap<RtpIoSyncScheme> table{
        {RtpIoSyncScheme::NoSync, L"NoSync"}, {RtpIoSyncScheme::Channels, L"Channels"},
        {RtpIoSyncScheme::PtpOff, L"PtpOff"}, {RtpIoSyncScheme::PtpOn, L"PtpOn"},
        {RtpIoSyncScheme::PtpOff_VX6XX, L"PtpOff_VX6XX"},
    };
    return table;
}

const EnumStringMap<RtpSyncProtocolVersion>& RtpSyncProtocolVersionNames()
{
    // The rows of the second names come after and are dropped: their
    // values already have a text.
    static const EnumStringMap<RtpSyncProtocolVersion> table{
        {RtpSyncProtocolVersion::Legacy, L"Legacy"},
        {RtpSyncProtocolVersion::Ver1, L"Ver1"},
        {RtpSyncProtocolVersion::MinVersion, L"MinVersion"},
        {RtpSyncProtocolVersion::MaxVersion, L"MaxVersion"},
    };
    return table;
}

namespace
{
// Built before the program entry runs, like the other start-up tables, so
// the first lookup on a media thread does not pay for it.
[[maybe_unused]] const bool g_tablesBuilt = (StretchBufferTypeNames().Size() + StreamingProtocolNames().Size() +
                                             RtpIoSyncSchemeNames().Size() + RtpSyncProtocolVersionNames().Size()) !=
                                            0;
} // namespace

const std::wstring& StretchBufferTypeToStr(StretchBufferType type)
{
    return StretchBufferTypeNames().ToStr(type);
}

const std::wstring& StreamingProtocolToStr(StreamingProtocol protocol)
{
    return StreamingProtocolNames().ToStr(protocol);
}

StretchBufferType StrToStretchBufferType(std::wstring_view text)
{
    // The result cannot tell the text "Default" from an unknown one: "soxr" in lower case also
    // gives Default. Use FindStretchBufferType where the difference matters.
    return FindStretchBufferType(text).value_or(StretchBufferType::Default);
}

StretchBufferType StrToStretchBufferTypeOpt(const std::optional<std::wstring>& text)
{
    return text ? StrToStretchBufferType(std::wstring_view(*text)) : StretchBufferType::Default;
}

std::optional<StretchBufferType> FindStretchBufferType(std::wstring_view text)
{
    return StretchBufferTypeNames().FindEnum(text);
}

std::optional<StreamingProtocol> FindStreamingProtocol(std::wstring_view text)
{
    return StreamingProtocolNames().FindEnum(text);
}
} // namespace Orvanel::Core

namespace Network
{
using Orvanel::Core::RtpIoSyncScheme;

const std::wstring& SyncSchemeToString(std::int32_t scheme)
{
    // The enumeration has a fixed underlying type, so casting an arbitrary integer is well
    // defined; 3, for example, simply has no row.
    return Orvanel::Core::RtpIoSyncSchemeNames().ToStr(static_cast<RtpIoSyncScheme>(scheme));
}

std::int32_t SyncSchemeFromString(std::wstring_view text)
{
    // "PtpOn" gives 6, while a misspelt text gives 0, the same as "NoSync".
    return static_cast<std::int32_t>(
        Orvanel::Core::RtpIoSyncSchemeNames().FindEnum(text).value_or(RtpIoSyncScheme::NoSync));
}

std::int32_t GetStretchKind(std::int32_t scheme)
{
    // Differs from GetStretchKindAlternative for two schemes: Channels has its own buffer here,
    // and PtpOff_VX6XX falls to the default and gets the bypass buffer. A new scheme also lands in
    // the default until it is given a case.
    switch (static_cast<RtpIoSyncScheme>(scheme))
    {
    case RtpIoSyncScheme::Channels:
        return metrics::kStretchBufferKindChannels;
    case RtpIoSyncScheme::PtpOff:
    case RtpIoSyncScheme::PtpOn:
        return metrics::kStretchBufferKindSoxr;
    default:
        return metrics::kStretchBufferKindBypass;
    }
}

std::int32_t GetStretchKindAlternative(std::int32_t scheme)
{
    // PtpOff_VX6XX joins the soxr group here, while Channels takes the default with NoSync and the
    // unnamed values.
    switch (static_cast<RtpIoSyncScheme>(scheme))
    {
    case RtpIoSyncScheme::PtpOff:
    case RtpIoSyncScheme::PtpOn:
    case RtpIoSyncScheme::PtpOff_VX6XX:
        return metrics::kStretchBufferKindSoxr;
    default:
        return metrics::kStretchBufferKindBypass;
    }
}
} // namespace Network

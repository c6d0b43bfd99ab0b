#pragma once
// The parameters of an RTP stream as they travel in the server's messages and
// records, with their texts: the stretch-buffer type, the transport, the
// synchronisation scheme and the synchronisation protocol version; and the
// stretch-buffer kind the media graph builds for a synchronisation scheme.
//
// Texts compare exactly (case-sensitive). The tables are built on first use
// and never change afterwards, so any thread may read them without a lock.
// The resampler type's table lives beside its enumeration (dsp/ResamplerType.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumStringMap.h"

namespace Orvanel::Core
{
// The user-interface twin numbers these differently (Channels 2, Soxr 3,
// Bypass 4).
enum class StretchBufferType : std::int32_t
{
    Default = 0,
    DD = 1,
    Soxr = 2,
    Bypass = 3,
    Channels = 4,
};

enum class StreamingProtocol : std::int32_t
{
    RtpOverUdp = 0,
    RtpOverTcp = 1,
};

// Values 3, 4, 5, 7, 8 and 9 have no name.
enum class RtpIoSyncScheme : std::int32_t
{
    NoSync = 0,
    Channels = 1,
    PtpOff = 2,
    PtpOn = 6,
    PtpOff_VX6XX = 10,
};

// Travels as a plain integer; its table is never consulted.
enum class RtpSyncProtocolVersion : std::int32_t
{
    Legacy = 0,
    Ver1 = 1,
    MinVersion = Legacy,
    MaxVersion = Ver1,
};

// 0 "Default", 1 "DD", 2 "Soxr", 3 "Bypass", 4 "Channels".
const EnumStringMap<StretchBufferType>& StretchBufferTypeNames();
// 0 "RtpOverUdp", 1 "RtpOverTcp".
const EnumStringMap<StreamingProtocol>& StreamingProtocolNames();
// 0 "NoSync", 1 "Channels", 2 "PtpOff", 6 "PtpOn", 10 "PtpOff_VX6XX".
const EnumStringMap<RtpIoSyncScheme>& RtpIoSyncSchemeNames();
// 0 "Legacy", 1 "Ver1"; the second names MinVersion and MaxVersion have no
// text of their own.
const EnumStringMap<RtpSyncProtocolVersion>& RtpSyncProtocolVersionNames();

// Value to text: the empty text for a value without a row.
const std::wstring& StretchBufferTypeToStr(StretchBufferType type);
const std::wstring& StreamingProtocolToStr(StreamingProtocol protocol);

// A stretch-buffer text without a row reads as Default, and so does an
// absent text; the optional form gives no value for a text without a row.
StretchBufferType StrToStretchBufferType(std::wstring_view text);
StretchBufferType StrToStretchBufferTypeOpt(const std::optional<std::wstring>& text);
std::optional<StretchBufferType> FindStretchBufferType(std::wstring_view text);
// No value for a transport text without a row.
std::optional<StreamingProtocol> FindStreamingProtocol(std::wstring_view text);
} // namespace Orvanel::Core

namespace Network
{
// The synchronisation scheme's text; empty for a value without one.
const std::wstring& SyncSchemeToString(std::int32_t scheme);
// The scheme of a text; 0 (NoSync) for a text without a row.
std::int32_t SyncSchemeFromString(std::wstring_view text);

// The stretch-buffer kind (metrics::kStretchBufferKind...) for a scheme:
// Channels gives the channels buffer, PtpOff and PtpOn the soxr buffer,
// every other scheme the bypass buffer.
std::int32_t GetStretchKind(std::int32_t scheme);
// The alternative mapping: PtpOff, PtpOn and PtpOff_VX6XX give the soxr
// buffer, every other scheme the bypass buffer.
std::int32_t GetStretchKindAlternative(std::int32_t scheme);
} // namespace Network

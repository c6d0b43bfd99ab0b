#pragma once
// One SIP transport of a SIP proxy device: the element of its
// "SipTransportList".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
// The IPv6 transports are their IPv4 counterparts plus 128; the transports
// without a text here are never written by the server.
enum class SipTransportType : std::int32_t
{
    UNSPECIFIED = 0,
    UDP = 1,
    TCP = 2,
    TLS = 3,
    UDP6 = 129,
    TCP6 = 130,
    TLS6 = 131,
};

// The value's text; the empty text for a value without a row.
const std::wstring& SipTransportTypeToStr(SipTransportType type);
// The value of a text (exact, case-sensitive); UNSPECIFIED (0) for a text
// without a row.
SipTransportType StrToSipTransportType(std::wstring_view text);

struct SipTransportInfo
{
    std::wstring InternalKey;
    std::int32_t InternalId = -1;
    std::wstring UserName;
    std::int32_t Port = 5060;
    std::int32_t PortRange = 4000;
    std::wstring BindAddress;
    std::wstring PublicAddress;
    SipTransportType Type = SipTransportType::UDP;
    std::wstring InternalInfo;

    // Writes all nine keys ("PortRange", never "PortRangeStart").
    void ToJson(JSON::Value& value) const;
    // Every key with its default when missing or of another JSON type. The
    // port range is taken from "PortRangeStart" when that key exists (a
    // non-integer there throws JSON::Exception), else from "PortRange".
    // Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipTransportInfo& other) const;

    static const RestApi::RecordFields& Fields();

    // The element reader and writer of "SipTransportList".
    static SipTransportInfo ReadElement(const JSON::Value& element);
    static void WriteElement(JSON::Value& element, const SipTransportInfo& info);
};
} // namespace OrvanelCommon

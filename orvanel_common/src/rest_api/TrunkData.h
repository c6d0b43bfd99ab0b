#pragma once
// A trunk: the link between this intercom system and a partner system. A
// common part (id, title, channel count, operation mode) and the two ends:
// side X is this system, side Y the partner, each with the addresses and TCP
// ports of the servers A and B at that end; side X also names this system's
// trunk endpoint addresses.

#include <cstdint>
#include <optional>
#include <string>

#include "intercom/TrunkTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct TrunkData
{
    // The servers of one end. All members optional.
    struct Side
    {
        std::optional<std::wstring> aServerIpAddr0;
        std::optional<std::wstring> aServerIpAddr1;
        std::optional<std::uint16_t> aServerTcpPort;
        std::optional<std::wstring> bServerIpAddr0;
        std::optional<std::wstring> bServerIpAddr1;
        std::optional<std::uint16_t> bServerTcpPort;
        // The connection to that end's servers uses TLS.
        std::optional<bool> serverSecureTcp;

        // Unset when missing or unreadable (a port above 65535 included).
        // Never throws. Returns true.
        bool FromJson(const JSON::Value& value);
        // Starts from {} (whatever `value` held) and adds the set members.
        void ToJson(JSON::Value& value) const;
        bool operator==(const Side& other) const;
        static const RecordFields& Fields();
    };

    // This system's end: its servers and its trunk endpoint addresses.
    struct SideX : Side
    {
        std::optional<std::wstring> trunkIpAddrA0;
        std::optional<std::wstring> trunkIpAddrA1;
        std::optional<std::wstring> trunkIpAddrB0;
        std::optional<std::wstring> trunkIpAddrB1;

        bool FromJson(const JSON::Value& value);
        void ToJson(JSON::Value& value) const;
        bool operator==(const SideX& other) const;
        static const RecordFields& Fields();
    };

    std::wstring uniqueId;
    std::optional<std::wstring> title;
    std::optional<std::wstring> comment;
    // A new trunk proposes 8 channels, disabled; reading replaces both.
    std::optional<std::uint32_t> numOfChannels = 8u;
    SideX x;
    Side y;
    std::optional<bool> enabled = false;
    std::optional<OrvanelCommon::TrunkOperationMode> operationMode;

    // "UniqueId" (missing: empty), the optional members (unset when missing
    // or unreadable), then "X" and "Y" when present (a side that is missing
    // keeps its values; one that is not an object reads as all unset), then
    // "OperationMode" (a text without a row leaves it unset). Throws
    // JSON::Exception ("access object{} item for non-object object") when
    // `value` is not an object, after the members before "X" took their
    // defaults. Returns true.
    bool FromJson(const JSON::Value& value);
    // Starts from {} (whatever `value` held): "UniqueId", the set members,
    // "X" and "Y" always ({} for a side with nothing set).
    void ToJson(JSON::Value& value) const;

    bool operator==(const TrunkData& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi

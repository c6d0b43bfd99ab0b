#pragma once
// The subtype data of an intercom connection ("SubtypeData"): one of five
// alternatives chosen by the connection subtype. A connection without
// subtype data holds an empty optional.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "intercom/ConversationTypes.h"
#include "intercom/TrunkProxyAbonentInfo.h"
#include "records/WritePurpose.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
class MemberSink;
}

namespace OrvanelCommon
{
struct SubtypeNone
{
    bool operator==(const SubtypeNone&) const = default;
};

struct SubtypeMultiabonent
{
    bool operator==(const SubtypeMultiabonent&) const = default;
};

struct SubtypeMultiabonentReferenced
{
    std::wstring ReferenceConnectionId;
    bool operator==(const SubtypeMultiabonentReferenced&) const = default;
};

struct SubtypeSelector
{
    bool operator==(const SubtypeSelector&) const = default;
};

struct SubtypeProxy
{
    // The abonents behind the proxy, by identifier.
    std::map<std::wstring, std::vector<TrunkProxyAbonentInfo>> Abonents;
    bool operator==(const SubtypeProxy&) const = default;
};

struct ConnectionSubtypeData
{
    // In subtype order.
    std::variant<SubtypeNone, SubtypeMultiabonent, SubtypeMultiabonentReferenced, SubtypeSelector, SubtypeProxy> Data;

    // The held alternative's subtype; std::bad_variant_access when it holds
    // none.
    ConnectionSubtype GetSubtype() const;

    // Makes `value` an object with "Type" and the alternative's members.
    void ToJson(JSON::Value& value) const;
    // Writes "Type" and the alternative's members, in key order, into the
    // object `out` is writing; ToJson writes through it too, so the value
    // and the text of a connection hold the same members.
    void WriteMembers(RestApi::MemberSink& out, RestApi::WritePurpose purpose) const;
    // Reads the subtype data of `value` into `data`: an absent or empty
    // "Type" gives None; an unknown type, and a referenced multiabonent
    // without "ReferenceConnectionId", give no data. A proxy reads each
    // "Abonents" member that is an array under a non-empty key. A present
    // "ReferenceConnectionId" that is no text, or "Abonents" that is no
    // object, throw JSON::Exception.
    static void FromJson(const JSON::Value& value, std::optional<ConnectionSubtypeData>& data);

    bool operator==(const ConnectionSubtypeData&) const = default;
};
} // namespace OrvanelCommon

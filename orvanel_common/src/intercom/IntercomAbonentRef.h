#pragma once
// A reference to an intercom object (an abonent or a group) by its id on the
// server, travelling as {"Type": type text, "Id": id}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
enum class AbonentType : std::int32_t
{
    Abonent = 0,
    Group = 1,
};

// The value's text: "Abonent" or "Group"; the empty text for a value without
// a row.
const std::wstring& AbonentTypeToStr(AbonentType type);
// The value of a text (exact, case-sensitive). "GatewayChannel" is an older
// name of an abonent and reads as Abonent. Empty for a text without a row.
std::optional<AbonentType> AbonentTypeFromStr(std::wstring_view text);

struct IntercomAbonentRef
{
    AbonentType Type = AbonentType::Abonent;
    std::wstring Id;

    // Back to an abonent with an empty id.
    void Clear();

    // Replaces `value` with {"Type", "Id"}.
    void ToJson(JSON::Value& value) const;
    // "Type" (default "Abonent"; an unknown text gives Abonent) and "Id"
    // (default empty); a member that is not a text counts as missing. Never
    // throws; a value that is not an object gives the cleared reference.
    // Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const IntercomAbonentRef& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon

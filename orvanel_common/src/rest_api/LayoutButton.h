#pragma once
// One button of an operator's matrix layout: the abonent it stands for and,
// optionally, which of the abonent's channel slots it uses.

#include <optional>
#include <string>

#include "intercom/SlotAssignment.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct LayoutButton
{
    // Empty for a free button.
    std::wstring abonentId;
    std::optional<OrvanelCommon::SlotAssignment> slot;

    // "AbonentId" leniently (empty when missing or not a text). "Slot":
    // missing, the slot is unset; present, a new assignment (Permanent, no
    // numbers) reads itself from it, and when that fails (kind Slot without
    // "Slots") the button keeps no slot and the reader returns false.
    // "Slot" is looked up directly, so a value that is not an object throws
    // JSON::Exception: inside a list that ends the list (see
    // metrics::ReadJsonArray), as it should for a broken button field.
    bool FromJson(const JSON::Value& json);
    // "AbonentId" always, "Slot" when set.
    void ToJson(JSON::Value& json) const;

    bool operator==(const LayoutButton& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi

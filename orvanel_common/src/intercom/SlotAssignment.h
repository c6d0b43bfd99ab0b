#pragma once
// How an abonent of a connection occupies channel slots: either the explicit
// slot numbers, or a free channel slot of a kind. Travels as
// {"SlotType": kind text, "Slots": [numbers]}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
enum class SlotAssignmentKind : std::int32_t
{
    Slot = 0, // the numbers in Slots
    Temporary = 1,
    Permanent = 2,
    Invisible = 3,
};

// "Slot", "Temporary", "Permanent", "Invisible"; the empty text for a value
// without a row.
const std::wstring& SlotAssignmentKindToStr(SlotAssignmentKind kind);
// The kind of a text (exact, case-sensitive); empty for a text without a row.
std::optional<SlotAssignmentKind> SlotAssignmentKindFromStr(std::wstring_view text);

struct SlotAssignment
{
    SlotAssignmentKind Kind = SlotAssignmentKind::Permanent;
    // Meaningful for kind Slot; kept but not interpreted for the other kinds.
    std::vector<std::uint32_t> Slots;

    // "Slots" (an array, also when empty) and "SlotType" (the empty text for
    // a kind without a row).
    void ToJson(JSON::Value& value) const;
    // "SlotType" as text with the default "Permanent"; a text without a row
    // also gives Permanent, so that a kind sent by a newer server never
    // passes for explicit numbers. For kind Slot, "Slots" must be present
    // (false otherwise, the numbers untouched): the numbers are replaced by
    // the unsigned 32-bit integers of the array up to the first element that
    // is not one (none when it is not an array). Other kinds leave the
    // numbers as they were. Never throws.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SlotAssignment& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon

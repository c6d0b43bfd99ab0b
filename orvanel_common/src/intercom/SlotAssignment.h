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

// The kind of a free channel slot, as the layout buttons name it.
enum class FreeChannelSlotType : std::int32_t
{
    Temporary = 0,
    Permanent = 1,
    Invisible = 2,
};

// "Temporary", "Permanent", "Invisible"; the empty text for a value without
// a row. Text to value is exact; empty for a text without a row.
const std::wstring& FreeChannelSlotTypeToStr(FreeChannelSlotType type);
std::optional<FreeChannelSlotType> FreeChannelSlotTypeFromStr(std::wstring_view text);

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

    // Kind Slot with the one number, or with a copy of the numbers.
    static SlotAssignment FromSlotNumber(std::uint32_t slot);
    static SlotAssignment FromSlotList(const std::vector<std::uint32_t>& slots);
    // A free slot of that type; a value without a kind gives Permanent.
    static SlotAssignment FromFreeSlotType(FreeChannelSlotType type);
    // The free slot type of the kind; none for kind Slot.
    std::optional<FreeChannelSlotType> GetFreeSlotType() const;
    // Appends the number unless it is there already (false then).
    bool AddSlot(std::uint32_t slot);
    // Removes the number's first occurrence, keeping the order of the rest;
    // false when it is not there.
    bool RemoveSlot(std::uint32_t slot);
    // Back to Permanent without numbers.
    void Reset();

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon

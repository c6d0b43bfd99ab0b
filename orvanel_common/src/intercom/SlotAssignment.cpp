#include "intercom/SlotAssignment.h"

#include <algorithm>
#include <exception>

#include "core/EnumStringMap.h"
#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<SlotAssignmentKind>& SlotAssignmentKindTexts()
{
    static const EnumStringMap<SlotAssignmentKind> table{
        {SlotAssignmentKind::Slot, L"Slot"},
        {SlotAssignmentKind::Temporary, L"Temporary"},
        {SlotAssignmentKind::Permanent, L"Permanent"},
        {SlotAssignmentKind::Invisible, L"Invisible"},
    };
    return table;
}
} // namespace

const std::wstring& SlotAssignmentKindToStr(SlotAssignmentKind kind)
{
    return SlotAssignmentKindTexts().ToStr(kind);
}

std::optional<SlotAssignmentKind> SlotAssignmentKindFromStr(std::wstring_view text)
{
    return SlotAssignmentKindTexts().FindEnum(text);
}

namespace
{
// The numbers mean something for kind Slot only: other kinds leave them as
// they were. For kind Slot "Slots" must be present (false otherwise, the
// numbers untouched); they are then replaced by the unsigned 32-bit integers
// of the array up to the first element that is not one.
bool ReadSlots(const JSON::Value& value, SlotAssignment& assignment)
{
    if (assignment.Kind != SlotAssignmentKind::Slot)
        return true;
    const JSON::Value* slots = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Slots") : nullptr;
    if (slots == nullptr)
        return false;
    assignment.Slots.clear();
    if (slots->GetType() != JSON::Value::kArray)
        return true;
    const std::size_t n = slots->GetArraySize();
    try
    {
        for (std::size_t i = 0; i < n; ++i)
            assignment.Slots.push_back(slots->GetElement(i).GetUInt32());
    }
    catch (const std::exception&)
    {
        // The numbers before the first unreadable element stay.
    }
    return true;
}

using KindTexts = RestApi::EnumTexts<&SlotAssignmentKindToStr, &SlotAssignmentKindFromStr>;
} // namespace

const RestApi::RecordFields& SlotAssignment::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SlotAssignment>;
    static constexpr FieldDesc kFields[] = {
        // A kind sent by a newer server never passes for explicit numbers.
        F::Enum<&SlotAssignment::Kind, KindTexts>(L"SlotType", SlotAssignmentKind::Permanent),
        F::Custom<&SlotAssignment::Slots, &ReadSlots, nullptr>(L"Slots"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SlotAssignment::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SlotAssignment::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SlotAssignment::operator==(const SlotAssignment& other) const
{
    return RestApi::RecordsEqual(*this, other);
}

SlotAssignment SlotAssignment::FromSlotNumber(std::uint32_t slot)
{
    return FromSlotList({slot});
}

SlotAssignment SlotAssignment::FromSlotList(const std::vector<std::uint32_t>& slots)
{
    SlotAssignment assignment;
    assignment.Kind = SlotAssignmentKind::Slot;
    assignment.Slots = slots;
    return assignment;
}

SlotAssignment SlotAssignment::FromFreeSlotType(FreeChannelSlotType type)
{
    SlotAssignment assignment;
    if (type == FreeChannelSlotType::Temporary)
        assignment.Kind = SlotAssignmentKind::Temporary;
    else if (type == FreeChannelSlotType::Invisible)
        assignment.Kind = SlotAssignmentKind::Invisible;
    return assignment;
}

std::optional<FreeChannelSlotType> SlotAssignment::GetFreeSlotType() const
{
    switch (Kind)
    {
    case SlotAssignmentKind::Temporary:
        return FreeChannelSlotType::Temporary;
    case SlotAssignmentKind::Permanent:
        return FreeChannelSlotType::Permanent;
    case SlotAssignmentKind::Invisible:
        return FreeChannelSlotType::Invisible;
    default:
        return std::nullopt;
    }
}

bool SlotAssignment::AddSlot(std::uint32_t slot)
{
    if (std::find(Slots.begin(), Slots.end(), slot) != Slots.end())
        return false;
    Slots.push_back(slot);
    return true;
}

bool SlotAssignment::RemoveSlot(std::uint32_t slot)
{
    const auto found = std::find(Slots.begin(), Slots.end(), slot);
    if (found == Slots.end())
        return false;
    Slots.erase(found);
    return true;
}

void SlotAssignment::Reset()
{
    Kind = SlotAssignmentKind::Permanent;
    Slots.clear();
}
namespace
{
const EnumStringMap<FreeChannelSlotType>& FreeChannelSlotTypeTexts()
{
    static const EnumStringMap<FreeChannelSlotType> table{
        {FreeChannelSlotType::Temporary, L"Temporary"},
        {FreeChannelSlotType::Permanent, L"Permanent"},
        {FreeChannelSlotType::Invisible, L"Invisible"},
    };
    return table;
}
} // namespace

const std::wstring& FreeChannelSlotTypeToStr(FreeChannelSlotType type)
{
    return FreeChannelSlotTypeTexts().ToStr(type);
}

std::optional<FreeChannelSlotType> FreeChannelSlotTypeFromStr(std::wstring_view text)
{
    return FreeChannelSlotTypeTexts().FindEnum(text);
}
} // namespace OrvanelCommon

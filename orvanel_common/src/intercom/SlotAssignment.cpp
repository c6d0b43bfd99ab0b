#include "intercom/SlotAssignment.h"

#include <exception>

#include "core/EnumStringMap.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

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

void SlotAssignment::ToJson(JSON::Value& value) const
{
    JSON::Value& slots = value.Item(L"Slots");
    slots.MakeArray();
    slots.ResizeArray(Slots.size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < Slots.size(); ++i)
        slots.Element(i).SetUInt32(Slots[i]);
    value.Item(L"SlotType").SetString(SlotAssignmentKindToStr(Kind));
}

bool SlotAssignment::FromJson(const JSON::Value& value)
{
    const std::wstring text = JSON::GetWStringOr(value, L"SlotType", L"Permanent");
    Kind = SlotAssignmentKindFromStr(text).value_or(SlotAssignmentKind::Permanent);
    if (Kind != SlotAssignmentKind::Slot)
        return true;
    const JSON::Value* slots = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Slots") : nullptr;
    if (slots == nullptr)
        return false;
    Slots.clear();
    if (slots->GetType() != JSON::Value::kArray)
        return true;
    const std::size_t n = slots->GetArraySize();
    try
    {
        for (std::size_t i = 0; i < n; ++i)
            Slots.push_back(slots->GetElement(i).GetUInt32());
    }
    catch (const std::exception&)
    {
        // The numbers before the first unreadable element stay.
    }
    return true;
}
} // namespace OrvanelCommon

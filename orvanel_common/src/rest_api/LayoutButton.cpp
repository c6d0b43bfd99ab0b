#include "rest_api/LayoutButton.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
bool LayoutButton::FromJson(const JSON::Value& json)
{
    abonentId = ReadText(json, L"AbonentId");
    const JSON::Value* member = json.FindItem(L"Slot");
    if (member == nullptr)
    {
        slot.reset();
        return true;
    }
    OrvanelCommon::SlotAssignment assignment;
    if (!assignment.FromJson(*member))
    {
        slot.reset();
        return false;
    }
    slot = std::move(assignment);
    return true;
}

void LayoutButton::ToJson(JSON::Value& json) const
{
    WriteText(json, L"AbonentId", abonentId);
    WriteOptNested(json, L"Slot", slot);
}
} // namespace RestApi

#include "intercom/CommutatorAbonentsRowState.h"

#include "json/JsonMembers.h"

namespace OrvanelCommon
{
void CommutatorAbonentsRowState::ToJson(JSON::Value& value) const
{
    value.Item(L"SlotType").SetString(SelectorSlotTypeToStr(SlotType));
    if (SelectedPageNumber.has_value())
        value.Item(L"SelectedPageNumber").SetUInt32(*SelectedPageNumber);
    if (Pages.has_value())
        JSON::SetArray<Vx6xxPageInfo>(value, L"Pages", *Pages,
                                      [](JSON::Value& element, const Vx6xxPageInfo& page) { page.ToJson(element); });
}

bool CommutatorAbonentsRowState::FromJson(const JSON::Value& value)
{
    SlotType =
        SelectorSlotTypeFromStr(JSON::GetWStringOr(value, L"SlotType", L"Source")).value_or(SelectorSlotType::Source);
    SelectedPageNumber = JSON::GetOptional<std::uint32_t>(value, L"SelectedPageNumber");
    Pages.reset();
    const JSON::Value* pages = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Pages") : nullptr;
    if (pages != nullptr)
    {
        Pages.emplace();
        JSON::ReadArrayWith<Vx6xxPageInfo>(*pages, *Pages,
                                           [](const JSON::Value& element)
                                           {
                                               Vx6xxPageInfo page;
                                               page.FromJson(element);
                                               return page;
                                           });
    }
    return true;
}
} // namespace OrvanelCommon

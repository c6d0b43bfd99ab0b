#include "intercom/Vx604MicBoardSpecific.h"

#include "json/JsonException.h"
#include "json/JsonMembers.h"

namespace OrvanelCommon
{
void Vx604MicBoardSpecific::ToJson(JSON::Value& value) const
{
    value.Clear();
    value.MakeObject();
    value.Item(L"Name").SetString(L"Vx604MicBoardSpecific");
    value.Item(L"Gain").SetInt32(Gain);
    value.Item(L"GainAdjustingMode").SetString(GainAdjustingModeToStr(GainAdjustingMode));
    JSON::Value& list = value.Item(L"GpoList");
    list.MakeArray();
    list.ResizeArray(GpoList.size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < GpoList.size(); ++i)
        list.Element(i).SetUInt32(GpoList[i]);
}

bool Vx604MicBoardSpecific::FromJson(const JSON::Value& value)
{
    Gain = JSON::GetInt32Or(value, L"Gain", 5);
    GainAdjustingMode =
        GainAdjustingModeFromStr(JSON::GetWStringOr(value, L"GainAdjustingMode", L"ImmediateGainUpdate"));
    GpoList.clear();
    const JSON::Value* list = value.GetType() == JSON::Value::kObject ? value.FindItem(L"GpoList") : nullptr;
    if (list == nullptr || list->GetType() != JSON::Value::kArray)
        return true;
    const std::size_t n = list->GetArraySize();
    try
    {
        for (std::size_t i = 0; i < n; ++i)
            GpoList.push_back(list->GetElement(i).GetUInt32());
    }
    catch (const JSON::Exception&)
    {
        // Not an unsigned 32-bit integer: the list ends before it.
    }
    return true;
}
} // namespace OrvanelCommon

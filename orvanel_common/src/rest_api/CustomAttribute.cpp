#include "rest_api/CustomAttribute.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace OrvanelCommon
{
namespace
{
bool ReadTitles(const JSON::Value& value, CustomAttribute& attribute)
{
    attribute.titles.clear();
    if (!RestApi::HasMember(value, L"Titles"))
        return true;
    const JSON::Value& titles = *value.FindItem(L"Titles");
    if (titles.GetType() != JSON::Value::kObject)
        return true;
    titles.ForEachItem(
        [&attribute](const std::wstring& key, const JSON::Value& title)
        {
            if (title.GetType() != JSON::Value::kString)
                return;
            if (const std::optional<UiLanguage> language = UiLanguageFromOptStr(key))
                attribute.titles.emplace(*language, title.GetString());
        });
    return true;
}

// Always an object, {} without titles, so a request never carries a
// member without content.
void WriteTitles(JSON::Value& value, const CustomAttribute& attribute, RestApi::WritePurpose)
{
    JSON::Value& titles = value.Item(L"Titles");
    titles.MakeObject();
    for (const auto& [language, title] : attribute.titles)
        titles.Item(UiLanguageToStr(language)).SetString(title);
}
} // namespace

const RestApi::RecordFields& CustomAttribute::Fields()
{
    using F = RestApi::FieldsOf<CustomAttribute>;
    static constexpr RestApi::FieldDesc kFields[] = {
        F::Field<&CustomAttribute::id>(L"Id"),
        F::Field<&CustomAttribute::enableFilter>(L"EnableFilter"),
        F::Field<&CustomAttribute::enableForDevices>(L"EnableForDevices"),
        F::Field<&CustomAttribute::enableForAbonents>(L"EnableForAbonents"),
        F::Field<&CustomAttribute::enableForGroups>(L"EnableForGroups"),
        F::Custom<&CustomAttribute::titles, &ReadTitles, &WriteTitles>(L"Titles"),
    };
    static constexpr RestApi::RecordFields kRecord(kFields);
    return kRecord;
}

bool CustomAttribute::FromJson(const JSON::Value& value)
{
    RestApi::ReadRecord(*this, value);
    return true;
}

void CustomAttribute::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool CustomAttribute::operator==(const CustomAttribute& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon

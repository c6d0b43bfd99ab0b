#include "intercom/SpecialAbilityMenus.h"

#include <algorithm>
#include <cstddef>

#include "json/JsonValue.h"
#include "records/MemberSink.h"

namespace OrvanelCommon
{
void ReadSpecialAbilityMenus(const JSON::Value& member, SpecialAbilityMenus& menus)
{
    if (member.GetType() != JSON::Value::kArray)
        return;
    const std::size_t count = std::min<std::size_t>(member.GetArraySize(), menus.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const JSON::Value& texts = member.GetElement(i);
        if (texts.GetType() != JSON::Value::kArray)
            continue;
        for (std::size_t j = 0; j < texts.GetArraySize(); ++j)
        {
            const JSON::Value& text = texts.GetElement(j);
            if (text.GetType() != JSON::Value::kString)
                continue;
            const auto ability = ConnectionSpecialAbilityFromStr(text.GetStringView());
            // The empty text stands for an empty menu (it names no ability).
            if (ability.has_value() && *ability != EConnectionSpecialAbility::None)
                menus[i].insert(*ability);
        }
    }
}

void WriteSpecialAbilityMenus(RestApi::MemberSink& out, const SpecialAbilityMenus& menus)
{
    out.BeginArray();
    for (const SpecialAbilitySet& abilities : menus)
    {
        out.BeginArray();
        if (abilities.empty())
            out.String(L"");
        for (const EConnectionSpecialAbility ability : abilities)
            out.String(ConnectionSpecialAbilityToStr(ability));
        out.EndArray();
    }
    out.EndArray();
}
} // namespace OrvanelCommon

#include "intercom/TrunkTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<TrunkRole>& TrunkRoleTexts()
{
    static const EnumStringMap<TrunkRole> table{
        {TrunkRole::Master, L"Master"},
        {TrunkRole::Partner, L"Partner"},
        {TrunkRole::Unknown, L"Unknown"},
    };
    return table;
}

const EnumStringMap<TrunkOperationMode>& TrunkOperationModeTexts()
{
    static const EnumStringMap<TrunkOperationMode> table{
        {TrunkOperationMode::Conference, L"Conference"},
        {TrunkOperationMode::Proxy, L"Proxy"},
    };
    return table;
}
} // namespace

const std::wstring& TrunkRoleToStr(TrunkRole role)
{
    return TrunkRoleTexts().ToStr(role);
}

const std::wstring& TrunkOperationModeToStr(TrunkOperationMode mode)
{
    return TrunkOperationModeTexts().ToStr(mode);
}

std::optional<TrunkRole> TrunkRoleFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return TrunkRoleTexts().FindEnum(*text);
}

std::optional<TrunkOperationMode> TrunkOperationModeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return TrunkOperationModeTexts().FindEnum(*text);
}
TrunkRole StrToTrunkRole(std::wstring_view text)
{
    return TrunkRoleFromOptStr(std::wstring(text)).value_or(TrunkRole::Master);
}
} // namespace OrvanelCommon

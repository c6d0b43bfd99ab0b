#include "intercom/AuditActionType.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon::IcomEventLogging
{
namespace
{
const EnumStringMap<AuditActionType>& Texts()
{
    using A = AuditActionType;
    static const EnumStringMap<AuditActionType> table{
        {A::Authorization, L"Authorization"},
        {A::Logout, L"Logout"},
        {A::CreateUser, L"CreateUser"},
        {A::DeleteUser, L"DeleteUser"},
        {A::ChangeUserRole, L"ChangeUserRole"},
        {A::ChangeUserName, L"ChangeUserName"},
        {A::ChangeUserPassword, L"ChangeUserPassword"},
        {A::ResetUserPassword, L"ResetUserPassword"},
        {A::AbonentEnableDBLogging, L"AbonentEnableDBLogging"},
        {A::LoginDoppelgangerVx6xx, L"LoginDoppelgangerVx6xx"},
        {A::NotAuditEvent, L"NotAuditEvent"},
    };
    return table;
}
} // namespace

const std::wstring& AuditActionTypeToStr(AuditActionType type)
{
    return Texts().ToStr(type);
}

std::optional<AuditActionType> AuditActionTypeFromStr(std::wstring_view text)
{
    return Texts().FindEnum(text);
}
} // namespace OrvanelCommon::IcomEventLogging

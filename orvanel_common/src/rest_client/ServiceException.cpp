/*
 * Converts the server's JSON error body to a ServiceException and back, under the same member
 * names both ways. Reading overwrites every field, so one object can be filled repeatedly without
 * keeping anything from an earlier answer.
 */
#include "rest_client/ServiceException.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "rest_api/RestJson.h"

namespace RestApi
{
void ServiceException::FromJson(const JSON::Value& value)
{
    Title = JSON::GetWStringOr(value, L"Title", L"");
    Status = JSON::GetInt32Or(value, L"Status", 0);
    Detail = JSON::GetWStringOr(value, L"Detail", L"");
    passwordExpiration.reset();
    // FindItem is reached only for an object; the reset above has already dropped an earlier
    // expiration.
    if (value.GetType() != JSON::Value::kObject)
        return;
    if (const JSON::Value* info = value.FindItem(L"PasswordExpirationInfo"))
    {
        PasswordExpirationInfo expiration;
        expiration.userLogin = JSON::GetWStringOr(*info, L"UsrLogin", L"");
        expiration.needChange = ReadBool(*info, L"NeedChange", false);
        passwordExpiration = std::move(expiration);
    }
}

void ServiceException::ToJson(JSON::Value& value) const
{
    WriteText(value, L"Title", Title);
    WriteInt32(value, L"Status", Status);
    WriteText(value, L"Detail", Detail);
    // Written only when present, so that reading it back keeps "no expiration" apart from one with
    // default values.
    if (passwordExpiration)
    {
        JSON::Value& info = value.Item(L"PasswordExpirationInfo");
        WriteText(info, L"UsrLogin", passwordExpiration->userLogin);
        WriteBool(info, L"NeedChange", passwordExpiration->needChange);
    }
}
} // namespace RestApi

#include "rest_api/MailServerNotify.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
MailServerNotify::MailServerNotify(const wchar_t* typeName) : Notify(typeName) {}

void MailServerNotify::ToJson(JSON::Value& value) const
{
    Notify::ToJson(value);
    WriteNested(value, L"MailServer", mailServer);
}

bool MailServerNotify::FromJson(const JSON::Value& value)
{
    Notify::FromJson(value);
    ReadNested(value, L"MailServer", mailServer);
    return true;
}

MailServerCreateNotify::MailServerCreateNotify() : MailServerNotify(L"MailServerCreateNotify") {}

MailServerChangeNotify::MailServerChangeNotify() : MailServerNotify(L"MailServerChangeNotify") {}
} // namespace RestApi

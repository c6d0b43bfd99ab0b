#include "rest_api/MailServerData.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
bool MailServerData::FromJson(const JSON::Value& value)
{
    id = ReadText(value, L"Id");
    userAssignedName = ReadOptText(value, L"UserAssignedName");
    mailServerAddress = ReadOptText(value, L"MailServerAddress");
    port = ReadOptUInt32(value, L"Port");
    username = ReadOptText(value, L"Username");
    password = ReadOptText(value, L"Password");
    withTls = ReadOptBool(value, L"WithTLS");
    sslTlsVersion = ReadOptText(value, L"SslTlsVersion");
    return true;
}

void MailServerData::ToJson(JSON::Value& value) const
{
    WriteText(value, L"Id", id);
    WriteOptText(value, L"UserAssignedName", userAssignedName);
    WriteOptText(value, L"MailServerAddress", mailServerAddress);
    WriteOptUInt32(value, L"Port", port);
    WriteOptText(value, L"Username", username);
    WriteOptText(value, L"Password", password);
    WriteOptBool(value, L"WithTLS", withTls);
    WriteOptText(value, L"SslTlsVersion", sslTlsVersion);
}
} // namespace RestApi

#pragma once
// A mail server was created or changed: {"Type": ..., "MailServer": {...}};
// or removed: {"Type": ..., "Id": id}.

#include <string>

#include "rest_api/MailServerData.h"
#include "rest_api/Notify.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct MailServerNotify : Notify
{
    explicit MailServerNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // A missing "MailServer" reads as a record with all reading defaults.
    bool FromJson(const JSON::Value& value) override;

    MailServerData mailServer;

    static const RecordFields& Fields();
};

struct MailServerCreateNotify : MailServerNotify
{
    MailServerCreateNotify();
};

struct MailServerChangeNotify : MailServerNotify
{
    MailServerChangeNotify();
};

struct MailServerDeleteNotify : Notify
{
    MailServerDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "Id" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring id;

    static const RecordFields& Fields();
};
} // namespace RestApi

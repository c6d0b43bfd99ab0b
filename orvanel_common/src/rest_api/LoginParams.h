#pragma once
// The body of a login: the workstation, the user's login and password, and
// the language of the user interface.
//
// "Password" travels exactly as the server expects it; nothing may log it or
// put it into an error text: the record's log form (LogText) shows "***" in
// its place.

#include <optional>
#include <string>

#include "rest_api/UiLanguage.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct LoginParams
{
    virtual ~LoginParams() = default;

    // Identification of the client workstation, made by the caller.
    std::wstring workstationId;
    std::wstring login;
    std::wstring password;
    std::optional<OrvanelCommon::UiLanguage> language;

    // Starts from {} (whatever `value` held): "Login", "Password",
    // "WorkstationId" always, "Language" when set.
    virtual void ToJson(JSON::Value& value) const;
    // Texts: missing or not a text gives the empty text; "Language": a text
    // without a row leaves it unset. Never throws. Returns true.
    virtual bool FromJson(const JSON::Value& value);

    bool operator==(const LoginParams& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi

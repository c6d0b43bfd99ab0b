#pragma once
// One mail server the server sends its mails through.
//
// "Password" is carried exactly as the server expects it: in the scrambled
// form the mail-server editor produced. This record never converts it, and
// nothing may log it or put it into an error text: the record's log form
// (LogText) shows "***" in its place.

#include <cstdint>
#include <optional>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct MailServerData
{
    std::wstring id;
    std::optional<std::wstring> userAssignedName;
    std::optional<std::wstring> mailServerAddress;
    // A new record proposes the standard mail port and TLS; reading replaces
    // both (a missing key leaves them unset).
    std::optional<std::uint32_t> port = 25u;
    std::optional<std::wstring> username;
    std::optional<std::wstring> password;
    std::optional<bool> withTls = true;
    // Name of the SSL/TLS method, free text.
    std::optional<std::wstring> sslTlsVersion;

    // Reads every key; missing or unreadable values give an empty text for
    // "Id" and unset members otherwise. Never throws (a value that is not an
    // object reads as all defaults). Returns true.
    bool FromJson(const JSON::Value& value);
    // "Id" always, every other member when set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const MailServerData& other) const;

    // Keys, reading rules and flags of the members ("Password" is secret).
    static const RecordFields& Fields();
};
} // namespace RestApi

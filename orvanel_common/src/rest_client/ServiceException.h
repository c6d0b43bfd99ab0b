#pragma once
// The JSON error body that the server sends with error answers:
// {"Title","Status","Detail"} and, for logins with an expired password,
// "PasswordExpirationInfo" {"UsrLogin","NeedChange"}.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct PasswordExpirationInfo
{
    std::wstring userLogin;
    bool needChange = false;
};

class ServiceException : public std::exception
{
public:
    std::wstring Title;
    std::int32_t Status = 0;
    std::wstring Detail;
    std::optional<PasswordExpirationInfo> passwordExpiration;

    const char* what() const noexcept override { return ""; }

    // Lenient: a missing or mistyped member reads as its default, and a value
    // that is not an object (an empty or garbled error body) leaves every
    // field at its default. Never throws.
    void FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;
    bool IsEmpty() const { return Title.empty() && Status == 0 && Detail.empty() && !passwordExpiration; }
};
} // namespace RestApi

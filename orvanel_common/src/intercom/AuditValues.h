#pragma once
// The value texts of the server's audit records: a small JSON object whose
// keys depend on the record's action. The audit view parses each record's
// text with the class of its action and builds its display text from the
// fields.

#include <string>

#include "intercom/UserRoleTexts.h"

namespace OrvanelCommon::IcomEventLogging
{
// A role field that no text has set yet; it prints as the empty text.
inline constexpr UserRole kUnsetUserRole = static_cast<UserRole>(-1);

// The records are used by value; the destructor is virtual only because a
// class with virtual operations must have one here.
class IAuditValues
{
public:
    virtual ~IAuditValues() = default;

    // The record as a JSON object text, its members in key order, a role as
    // its text.
    virtual void ToJsonText(std::wstring& out) const = 0;
    // Reads the fields in the record's order, each stored as soon as it is
    // read. False when the text is exactly "{}" (nothing changes), does not
    // parse, or misses a key or holds it with another type (the fields read
    // before it keep their new values, the later ones stay as they were).
    [[nodiscard]] virtual bool FromJsonText(const std::wstring& text) = 0;

protected:
    IAuditValues() = default;
    IAuditValues(const IAuditValues&) = default;
    IAuditValues& operator=(const IAuditValues&) = default;
};

// Action AbonentEnableDBLogging: "AbonentId", "Enable".
struct AbonentEnableDBLoggingValues : IAuditValues
{
    std::wstring AbonentId;
    bool Enable = false;

    void ToJsonText(std::wstring& out) const override;
    [[nodiscard]] bool FromJsonText(const std::wstring& text) override;
};

// Action ChangeUserName: "OldName", "NewName".
struct ChangeUserNameValues : IAuditValues
{
    std::wstring OldName;
    std::wstring NewName;

    void ToJsonText(std::wstring& out) const override;
    [[nodiscard]] bool FromJsonText(const std::wstring& text) override;
};

// Action ChangeUserRole: "OldRole", "NewRole" (texts; an unknown text reads
// as Operator).
struct ChangeUserRoleValues : IAuditValues
{
    UserRole OldRole = kUnsetUserRole;
    UserRole NewRole = kUnsetUserRole;

    void ToJsonText(std::wstring& out) const override;
    [[nodiscard]] bool FromJsonText(const std::wstring& text) override;
};

// Action CreateUser: "Login", "Role".
struct CreateUserValues : IAuditValues
{
    std::wstring Login;
    UserRole Role = kUnsetUserRole;

    void ToJsonText(std::wstring& out) const override;
    [[nodiscard]] bool FromJsonText(const std::wstring& text) override;
};

// Action LoginDoppelgangerVx6xx (a device logged in with an id another
// device already has): "DeviceId".
struct LoginDoppelgangerVx6xxValues : IAuditValues
{
    std::wstring DeviceId;

    void ToJsonText(std::wstring& out) const override;
    [[nodiscard]] bool FromJsonText(const std::wstring& text) override;
};
} // namespace OrvanelCommon::IcomEventLogging

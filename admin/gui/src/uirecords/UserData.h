#pragma once
// A server user as its entry and the users view hold it. The password is
// never taken; the password history is kept as the record carries it (the
// server's digests), for the password policy checks.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace RestApi
{
struct User;
}

namespace OrvAdmin::Ui
{
struct UserData
{
    UserData() = default;
    explicit UserData(const RestApi::User& record);

    QString id;
    QString name;
    OrvanelCommon::Ui::UserRole role = OrvanelCommon::Ui::UserRole::Operator;
    std::vector<int> permissions;
    bool blocked = false;
    QString blockReason;
    // Milliseconds since 1970-01-01 UTC; 0 when the server sent none.
    std::int64_t passwordExpirationTime = 0;
    std::deque<std::wstring> passwordHistory;
};
} // namespace OrvAdmin::Ui

#include "rest_api/MailServerPasswordKey.h"

#include <cstddef>

namespace OrvAdmin::Ui
{
namespace
{
// The one place the key is written down: 32 characters and the closing NUL
// (33 bytes). It must match the server's key.
constexpr char kKeyTable[33] = "Orv4n3l-M41l-K3y-9c2e7a1f5b8d04e";
static_assert(kKeyTable[32] == '\0', "the key is 32 characters");
} // namespace

const std::string& MailServerPasswordKey()
{
    static const std::string key(kKeyTable, sizeof(kKeyTable) - 1);
    return key;
}
} // namespace OrvAdmin::Ui

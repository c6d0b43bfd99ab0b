/*
 * Writes and reads a device's four version texts by walking one table of keys and member pointers,
 * so both directions cover the same fields.
 */
#include "json/DeviceVersion.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace Orvanel::Core
{
namespace
{
struct TextField
{
    const wchar_t* key;
    std::wstring DeviceVersion::*member;
};

// A new text member needs a row here; without it the member is compared by operator== but neither
// written nor read.
constexpr TextField kFields[] = {
    {L"BuildVersion", &DeviceVersion::BuildVersion},
    {L"BuildDate", &DeviceVersion::BuildDate},
    {L"HwFirmware", &DeviceVersion::HwFirmware},
    {L"FpFirmware", &DeviceVersion::FpFirmware},
};
} // namespace

void DeviceVersion::ToJson(JSON::Value& value) const
{
    for (const TextField& field : kFields)
        value.Item(field.key).SetString(this->*field.member);
}

bool DeviceVersion::FromJson(const JSON::Value& value)
{
    for (const TextField& field : kFields)
        this->*field.member = JSON::GetWStringOr(value, field.key, L"");
    return true;
}
} // namespace Orvanel::Core

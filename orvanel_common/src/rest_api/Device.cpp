#include "rest_api/Device.h"

namespace RestApi
{
bool Device::FromJson(const JSON::Value& value)
{
    ReadDeviceSpecificSection(value, specific);
    return true;
}

void Device::ToJson(JSON::Value& value) const
{
    WriteDeviceSpecificSection(value, specific);
}
} // namespace RestApi

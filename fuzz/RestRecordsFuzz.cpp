// Fuzzes the readers of the REST records the server sends for devices and
// abonents: the first byte chooses the record (device with its kind section,
// device state, abonent, custom attribute, device monitoring notification,
// DECT configuration, device description with its change request body),
// the rest is taken as UTF-8 JSON text. The readers may only raise
// JSON::Exception for the structural faults they name; anything else (a
// crash, another exception, a sanitizer report) is a fault. Whatever was
// read must be writable again; the one refusal a writer names is an abonent
// trunk section without its linked reference.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/Abonent.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/DectConfig.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/DeviceState.h"
#include "rest_api/MonitorDeviceChangeNotify.h"

namespace
{
template <class R> void ReadAndWrite(const JSON::Value& value)
{
    R record{};
    try
    {
        (void)record.FromJson(value);
    }
    catch (const JSON::Exception&)
    {
        return;
    }
    // Callers write a record into an object member or list element.
    JSON::Value written;
    written.MakeObject();
    record.ToJson(written);
    R again{};
    (void)again.FromJson(written);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    JSON::Value value;
    if (!JSON::ParseUtf8Text(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), value))
        return 0;
    switch (data[0] % 7)
    {
    case 0:
        ReadAndWrite<RestApi::Device>(value);
        break;
    case 1:
        ReadAndWrite<RestApi::DeviceState>(value);
        break;
    case 2:
        try
        {
            ReadAndWrite<RestApi::Abonent>(value);
        }
        catch (const std::bad_optional_access&)
        {
        }
        break;
    case 3:
        ReadAndWrite<OrvanelCommon::CustomAttribute>(value);
        break;
    case 4:
        ReadAndWrite<RestApi::MonitorDeviceChangeNotify>(value);
        break;
    case 5:
    {
        RestApi::DectConfig config;
        (void)config.FromJson(value);
        break;
    }
    default:
    {
        // A device description as the notifications carry it, sent back as
        // the body of a change: the body must always become text (members
        // without content are written as {}).
        RestApi::DeviceInfo info;
        try
        {
            (void)info.FromJson(value);
        }
        catch (const JSON::Exception&)
        {
            break;
        }
        RestApi::DeviceChangeRequest request;
        static_cast<RestApi::DeviceConfig&>(request) = info;
        JSON::Value body;
        request.ToJson(body);
        (void)body.ToString();
        RestApi::DeviceInfo again;
        (void)again.FromJson(body);
        break;
    }
    }
    return 0;
}

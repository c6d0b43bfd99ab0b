// Fuzzes the readers of the REST records the server sends for devices and
// abonents: the first byte chooses the record (device with its kind section,
// device state, abonent, custom attribute, device monitoring notification,
// DECT settings; the device audio tests' configuration, state and state
// notification, matrix group, layout, matrix list notification, PFL, the
// sine detector's settings, abonent state and notifications; a device
// description with its change request body), the rest is taken as UTF-8 JSON
// text. The readers may only raise
// JSON::Exception for the structural faults they name; anything else (a
// crash, another exception, a sanitizer report) is a fault. Whatever was
// read must be writable again; the one refusal a writer names is an abonent
// trunk section without its linked reference.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "RecordFuzz.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/Abonent.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/DectConfig.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/DeviceState.h"
#include "rest_api/MonitorDeviceChangeNotify.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MatrixConfigChangeNotify.h"
#include "rest_api/PflParams.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_api/SinusDetectorNotify.h"

namespace
{
// The readers may refuse a value with the JSON::Exception their record names.
template <class R> bool Read(R& record, const JSON::Value& value)
{
    return fuzzrecords::Read(record, value, fuzzrecords::Throws::Allowed);
}

template <class R> void ReadAndWrite(const JSON::Value& value)
{
    R record{};
    if (!Read(record, value))
        return;
    // Callers write a record into an object member or list element.
    JSON::Value written;
    written.MakeObject();
    record.ToJson(written);
    R again{};
    (void)again.FromJson(written);
}

// As ReadAndWrite, and what was written always has a text form: no member is
// left without content. (A float read from a number beyond its range is
// infinite and has none; that is the one refusal.)
template <class R> void ReadWriteAndText(const JSON::Value& value)
{
    R record{};
    if (!Read(record, value))
        return;
    JSON::Value written;
    record.ToJson(written);
    try
    {
        (void)written.ToString();
    }
    catch (const JSON::Exception& error)
    {
        if (std::strstr(error.what(), "not a finite number") == nullptr)
            __builtin_trap();
        return;
    }
    R again{};
    if (!again.FromJson(written) || !(again == record))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSON::Value value;
    if (!fuzzrecords::ParseAfterChooser(data, size, value))
        return 0;
    switch (data[0] % 17)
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
    case 6:
        ReadWriteAndText<RestApi::DeviceDiagnosticTestsConfig>(value);
        break;
    case 7:
        ReadWriteAndText<RestApi::DeviceDiagnosticTestsState>(value);
        break;
    case 8:
        ReadAndWrite<RestApi::DeviceDiagnosticTestsStateChangeNotify>(value);
        break;
    case 9:
        ReadWriteAndText<RestApi::Group>(value);
        break;
    case 10:
        ReadWriteAndText<RestApi::Layout>(value);
        break;
    case 11:
        ReadAndWrite<RestApi::MatrixConfigChangeNotify>(value);
        break;
    case 12:
        ReadWriteAndText<RestApi::PflParams>(value);
        break;
    case 13:
        ReadWriteAndText<RestApi::SinusDetectorCommonConfig>(value);
        break;
    case 14:
        ReadWriteAndText<RestApi::SinusDetectorAbonentState>(value);
        break;
    case 15:
        ReadAndWrite<RestApi::SinusDetectorAbonentStateChangeNotify>(value);
        ReadAndWrite<RestApi::SinusDetectorAbonentStateDeletedNotify>(value);
        break;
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

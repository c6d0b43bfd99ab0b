// The device operations of the client: the device list and states, device
// changes, replacement, restart, identification, firmware, metrics, the DECT
// configuration, general-purpose inputs and outputs, and monitoring.

#include "rest_api/DectConfig.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceAudioIoLayout.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceCreateRequest.h"
#include "rest_api/DeviceGpioData.h"
#include "rest_api/DeviceMetrics.h"
#include "rest_api/DeviceState.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/PanelIdentificationRequest.h"
#include "rest_api/ReplaceDeviceRequest.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/RequestBodies.h"
#include "rest_client/RestLists.h"

#include "core/StringConvert.h"

namespace RestApi
{
using detail::Missing;

namespace
{
// Starts the device operations, each as a callable that receives the request id, and returns -1
// without starting anything when a required argument is refused. List reads fetch first and
// deliver only on success; changes build a request and pass it to detail::Change with the line to
// log. Ids and records are copied or moved into the callable, because the arguments may be gone
// when it runs, while the client is only referred to and has to outlive it. The input and output
// operations share two templates, and starting and stopping of monitoring share one function.
constexpr int kDeviceList = 5;
constexpr int kDeviceStates = 6;

// The inputs or outputs of one device: read with the list rules, delivered
// with the device id as it was asked for.
template <class Item, class Payload>
void ReadGpio(RestClient& client, int requestId, int type, const wchar_t* prefix, const std::wstring& deviceId,
              const wchar_t* logLine)
{
    auto read = detail::FetchList<Item>(client, requestId, type, detail::ItemPath(prefix, deviceId));
    if (!read.HasValue())
        return;
    // The list is wrapped together with the device id, so that a receiver can tell which device
    // the items belong to.
    auto payload = std::make_shared<Payload>();
    payload->deviceId = deviceId;
    // Takes the items out of the fetched result without a copy; the result must not be read after
    // this.
    payload->data = std::move(*read.GetValue());
    detail::Deliver(client, requestId, type, payload, false, logLine);
}

template <class Item>
int ChangeGpio(RestClient& client, int type, const wchar_t* prefix, const std::wstring& deviceId,
               SharedRecordList<Item> list, const wchar_t* logLine)
{
    // The list is moved in and the device id copied, but the prefix and log line are bare
    // pointers, so they have to be literals or live as long as the operation.
    return client.StartOperation(
        type,
        [&client, type, prefix, deviceId, list = std::move(list), logLine](int requestId)
        {
            // Made without a body, since the list is written as text by the next statement and set
            // directly.
            Web::HttpRequest request = detail::MakeRequest(L"PUT", detail::ItemPath(prefix, deviceId));
            // The JSON text is UTF-8 while the request holds its body as wide text, hence the
            // conversion; HttpClient::Send turns it back into UTF-8 for the wire.
            request.body = Utf8ToWide(ListToJsonText<Item>(*list,
                                                           [](const Item& item)
                                                           {
                                                               JSON::Value value;
                                                               item.ToJson(value);
                                                               return value;
                                                           }));
            (void)detail::Change(client, requestId, type, std::move(request), logLine + deviceId);
        });
}

int Monitor(RestClient& client, int type, const wchar_t* action, const std::wstring& deviceId,
            SharedRecord<MonitorDeviceInfo> info, const wchar_t* logLine, const wchar_t* failLine)
{
    // Both log texts are kept as pointers until the operation has ended, so callers pass literals.
    return client.StartOperation(
        type,
        [&client, type, action, deviceId, info = std::move(info), logLine, failLine](int requestId)
        {
            // The action is the last part of the path: device 12 with "/start" is sent to
            // "/api/device_monitored/12/start".
            const RestErrInfo result = detail::Change(
                client, requestId, type,
                detail::MakeRequest(L"PUT", detail::ItemPath(L"/api/device_monitored/", deviceId, action), *info),
                logLine + deviceId);
            // The line given to Change is the one for success, so the failure gets a line of its
            // own here that names the device.
            if (!result.IsOk())
                client.Log(0, failLine + deviceId);
        });
}
} // namespace

// Hands the list to Deliver and then returns the same result as the typed half of the pair. A
// failed read skips the delivery but is still returned.
RestClient::Started<RestClient::Fetched<std::vector<Device>>> RestClient::GetDevicesPair()
{
    return detail::StartTyped<Fetched<std::vector<Device>>>(
        *this, kDeviceList, true,
        [this](int requestId)
        {
            auto read = detail::FetchList<Device>(*this, requestId, kDeviceList, L"/api/devices");
            if (read.HasValue())
                detail::Deliver(*this, requestId, kDeviceList, read.GetValue(), true, L"Devices received");
            return read;
        });
}

RestClient::Started<RestClient::Fetched<std::vector<DeviceState>>> RestClient::GetDeviceStatesPair()
{
    return detail::StartTyped<Fetched<std::vector<DeviceState>>>(
        *this, kDeviceStates, true,
        [this](int requestId)
        {
            // The type number has to be the same in the start, the fetch and the delivery, which
            // is why it is a named constant.
            auto read = detail::FetchList<DeviceState>(*this, requestId, kDeviceStates, L"/api/device_states");
            if (read.HasValue())
                detail::Deliver(*this, requestId, kDeviceStates, read.GetValue(), true, L"Device states received");
            return read;
        });
}

int RestClient::GetDevices()
{
    // Gives up the typed result; the devices still arrive through Deliver.
    return GetDevicesPair().first;
}
int RestClient::GetDeviceStates()
{
    return GetDeviceStatesPair().first;
}

int RestClient::ChangeDevice(SharedRecord<DeviceChangeRequest> request)
{
    if (Missing(request))
        return -1;
    // The record is kept by the callable because it is needed twice when it runs, for the body and
    // for the id in the log line.
    return StartOperation(18,
                          [this, request = std::move(request)](int requestId)
                          {
                              (void)detail::Change(*this, requestId, 18,
                                                   detail::MakeRequest(L"PUT", L"/api/device", *request),
                                                   L"Device changed: " + request->id);
                          });
}

int RestClient::CreateDevice(SharedRecord<DeviceCreateRequest> request)
{
    if (Missing(request))
        return -1;
    // Uses the same path as ChangeDevice; POST instead of PUT makes it a creation.
    return StartOperation(19,
                          [this, request = std::move(request)](int requestId)
                          {
                              (void)detail::Change(*this, requestId, 19,
                                                   detail::MakeRequest(L"POST", L"/api/device", *request),
                                                   L"Device created: " + request->id);
                          });
}

int RestClient::DeleteDevice(const std::wstring& deviceId)
{
    if (Missing(deviceId))
        return -1;
    return detail::SendToItem(*this, 20, L"DELETE", L"/api/device/", deviceId, L"", L"Device removed: ");
}

int RestClient::ChangeDeviceAudioIoLayout(const std::wstring& deviceId, SharedRecord<DeviceAudioIoLayout> layout)
{
    // Both are needed: the id goes into the path and the layout alone forms the body.
    if (Missing(deviceId) || Missing(layout))
        return -1;
    return StartOperation(
        23,
        [this, deviceId, layout = std::move(layout)](int requestId)
        {
            (void)detail::Change(
                *this, requestId, 23,
                detail::MakeRequest(L"PUT", detail::ItemPath(L"/api/device/", deviceId, L"/abonents_audio_io_layout"),
                                    *layout),
                L"Device audio I/O layout changed: " + deviceId);
        });
}

int RestClient::RestartDevices(const std::vector<std::wstring>& deviceIds)
{
    if (Missing(deviceIds))
        return -1;
    // The vector arrives by reference and is copied for the callable. All ids go out in one
    // request, so there is one outcome for the whole set and not one per device.
    return StartOperation(24,
                          [this, deviceIds](int requestId)
                          {
                              (void)detail::Change(
                                  *this, requestId, 24,
                                  detail::MakeRequest(L"PUT", L"/api/restart_devices", detail::TextArray(deviceIds)),
                                  L"Restart Vx6xx request");
                          });
}

int RestClient::UpdateDeviceFirmware(const std::wstring& deviceId)
{
    if (Missing(deviceId))
        return -1;
    // The operation is expressed by the path alone; no record is passed along.
    return detail::SendToItem(*this, 25, L"PUT", L"/api/device/", deviceId, L"/update_firmware",
                              L"Device firmware updated: ");
}

// The order of the two tests matters: the second reads through the pointer, so it may run only
// after Missing has let the record pass.
int RestClient::IdentifyDevice(SharedRecord<PanelIdentificationRequest> request)
{
    // A request without a device id would address "/api/device//identify".
    if (Missing(request) || request->id.empty())
        return -1;
    // The id is used in the path and the whole record, with the same id in it, is sent as the
    // body.
    return StartOperation(
        21,
        [this, request = std::move(request)](int requestId)
        {
            (void)detail::Change(
                *this, requestId, 21,
                detail::MakeRequest(L"PUT", detail::ItemPath(L"/api/device/", request->id, L"/identify"), *request),
                L"Identify: " + request->id);
        });
}

int RestClient::GetDeviceMetrics(const std::wstring& deviceId)
{
    if (Missing(deviceId))
        return -1;
    // The id is copied because both the path and the log line are put together only when the
    // callable runs.
    return StartOperation(26,
                          [this, deviceId](int requestId)
                          {
                              detail::ReadRecord<DeviceMetrics>(
                                  *this, requestId, 26, detail::ItemPath(L"/api/device/", deviceId, L"/metrics"), false,
                                  L"Device " + deviceId + L" metrics Received");
                          });
}

int RestClient::ReplaceDevice(const std::wstring& oldDeviceId, const std::wstring& newDeviceId)
{
    // Without both ids the server cannot tell which device takes whose place.
    if (Missing(oldDeviceId) || Missing(newDeviceId))
        return -1;
    return StartOperation(22,
                          [this, oldDeviceId, newDeviceId](int requestId)
                          {
                              ReplaceDeviceRequest body;
                              // The two ids are easy to swap, which would reverse the replacement.
                              // For old "12" and new "15", 12 is the device to replace, 15 the
                              // substitute, and the log line reads "Replace 12 with 15".
                              body.deviceIdToReplace = oldDeviceId;
                              body.substituteDeviceId = newDeviceId;
                              (void)detail::Change(*this, requestId, 22,
                                                   detail::MakeRequest(L"POST", L"/api/replace_device", body),
                                                   L"Replace " + oldDeviceId + L" with " + newDeviceId);
                          });
}

int RestClient::GetDectConfig()
{
    // There is no argument to check, so this goes straight to the shared record read.
    return detail::StartRecordRead<DectConfig>(*this, 67, L"/api/dect_config", true, L"Dect config received");
}

int RestClient::GetGpi(const std::wstring& deviceId)
{
    if (Missing(deviceId))
        return -1;
    // The item type, payload type, number and path belong together; GetGpo differs from this
    // function in just these and the log text.
    return StartOperation(
        46, [this, deviceId](int requestId)
        { ReadGpio<GPIData, DeviceGPIData>(*this, requestId, 46, L"/api/gpi/", deviceId, L"GPI received"); });
}

int RestClient::GetGpo(const std::wstring& deviceId)
{
    if (Missing(deviceId))
        return -1;
    return StartOperation(
        47, [this, deviceId](int requestId)
        { ReadGpio<GPOData, DeviceGPOData>(*this, requestId, 47, L"/api/gpo/", deviceId, L"GPO received"); });
}

int RestClient::ChangeGpi(const std::wstring& deviceId, SharedRecordList<GPIData> inputs)
{
    if (Missing(deviceId) || !inputs) // an empty list is sent as []
        return -1;
    // The list may be empty here, unlike the lists given to the connection changes, which are
    // checked with Missing.
    return ChangeGpio<GPIData>(*this, 48, L"/api/gpi/", deviceId, std::move(inputs), L"GPI changed: ");
}

int RestClient::ChangeGpo(const std::wstring& deviceId, SharedRecordList<GPOData> outputs)
{
    // Tests only for a null list, by the same rule as ChangeGpi, so an empty list of outputs is
    // sent as well.
    if (Missing(deviceId) || !outputs)
        return -1;
    return ChangeGpio<GPOData>(*this, 49, L"/api/gpo/", deviceId, std::move(outputs), L"GPO changed: ");
}

int RestClient::StartMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info)
{
    // The record is checked here because Monitor dereferences it without a test of its own.
    if (Missing(deviceId) || Missing(info))
        return -1;
    return Monitor(*this, 86, L"/start", deviceId, std::move(info), L"Starting of managed device: ",
                   L"Cannot starting of managed device: ");
}

int RestClient::StopMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info)
{
    // Stopping needs the record as much as starting does, since it is sent as the body in both
    // cases.
    if (Missing(deviceId) || Missing(info))
        return -1;
    return Monitor(*this, 87, L"/stop", deviceId, std::move(info), L"Stopping of managed device: ",
                   L"Cannot stopping of managed device: ");
}
} // namespace RestApi

#pragma once
// The events in which the REST client reports what its requests achieved.
// They are posted to the brain's event queue; a subscriber casts the
// received Sync::Event to the class that its id names. The records that the
// data-received event carries are only declared here, so a change of a
// record rebuilds only its own users.

#include "events/EventData.h"
#include "events/SyncEvent.h"
#include "rest_client/RestPollState.h"
#include "rest_client/ServiceException.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace RestApi
{
struct Notify;
struct Device;
struct DeviceState;
struct DeviceMetrics;
struct User;
struct OrvIntercomConnection;
struct ServerConfig;
struct DectConfig;
struct ReduParams;
struct Group;
struct Layout;
struct PflParams;
struct MixerConfig;
struct ServerIntercomConfig;
struct TrunkState;
struct EventLogQueryServiceConfig;
struct MailConfigData;
struct AutomationStateMachine;
struct InterchannelEchoCancellerConfig;
struct DeviceDiagnosticTestsConfig;
struct DeviceDiagnosticTestsState;
struct DeviceGPIData;
struct DeviceGPOData;
struct SessionInfo;
struct SinusDetectorCommonConfig;
struct SinusDetectorAbonentState;
struct PasswordPolicyConfig;
struct UserFilters;
} // namespace RestApi

namespace OrvanelCommon
{
struct CustomAttribute;
namespace Automation
{
struct AutomationCapabilities;
}
} // namespace OrvanelCommon

namespace OrvanelCommon::Event
{
template <class T> using Shared = std::shared_ptr<T>;
template <class T> using SharedList = std::shared_ptr<std::vector<T>>;

// What a fetch delivered; the first alternative is the empty state.
using RestData = std::variant<std::monostate, SharedList<RestApi::Device>, SharedList<RestApi::DeviceState>,
                              Shared<RestApi::DeviceMetrics>, SharedList<RestApi::User>, Shared<RestApi::User>,
                              SharedList<RestApi::OrvIntercomConnection>, Shared<RestApi::ServerConfig>,
                              Shared<RestApi::DectConfig>, Shared<RestApi::ReduParams>,
                              SharedList<OrvanelCommon::CustomAttribute>, SharedList<RestApi::Group>,
                              SharedList<RestApi::Layout>, std::wstring, Shared<RestApi::PflParams>,
                              Shared<RestApi::MixerConfig>, Shared<RestApi::ServerIntercomConfig>,
                              SharedList<RestApi::TrunkState>, SharedList<RestApi::EventLogQueryServiceConfig>,
                              Shared<RestApi::MailConfigData>, SharedList<RestApi::AutomationStateMachine>,
                              Shared<OrvanelCommon::Automation::AutomationCapabilities>,
                              Shared<RestApi::InterchannelEchoCancellerConfig>,
                              Shared<RestApi::DeviceDiagnosticTestsConfig>, Shared<RestApi::DeviceDiagnosticTestsState>,
                              Shared<RestApi::DeviceGPIData>, Shared<RestApi::DeviceGPOData>,
                              SharedList<RestApi::SessionInfo>, Shared<RestApi::SinusDetectorCommonConfig>,
                              SharedList<RestApi::SinusDetectorAbonentState>, Shared<RestApi::PasswordPolicyConfig>,
                              Shared<RestApi::UserFilters>>;

using NotifyList = std::vector<std::unique_ptr<RestApi::Notify>>;

// The redundancy poller's new picture of the server pair.
using RestPollStateEvent = Sync::EventData<9, OrvanelCommon::RestPollState>;

class RestClientRequestError : public Sync::Event
{
public:
    static constexpr int32_t kEventId = 10;
    RestClientRequestError(int32_t requestId, int32_t requestType)
        : Sync::Event(kEventId), RequestId(requestId), RequestType(requestType)
    {
    }
    RestClientRequestError(int32_t requestId, int32_t requestType, const RestApi::ServiceException& error)
        : Sync::Event(kEventId), RequestId(requestId), RequestType(requestType), Error(error)
    {
    }
    int32_t RequestId = -1;
    int32_t RequestType = 0;
    RestApi::ServiceException Error;
};

// 0 the login or loading failed (with the failed type), 1 all loaded, 2 an
// older session of the user exists, 3 kicked out, 4 slow (with the type
// waited for), 5 too slow and given up, 6 stopped, 7 a loading step began
// (with its type).
class RestClientLoadingStatus : public Sync::Event
{
public:
    static constexpr int32_t kEventId = 11;
    RestClientLoadingStatus(int32_t status, std::optional<int32_t> requestType)
        : Sync::Event(kEventId), Status(status), RequestType(requestType)
    {
    }
    int32_t Status = 0;
    std::optional<int32_t> RequestType;
};

class RestClientRequestSuccess : public Sync::Event
{
public:
    static constexpr int32_t kEventId = 12;
    RestClientRequestSuccess(int32_t requestId, int32_t requestType)
        : Sync::Event(kEventId), RequestId(requestId), RequestType(requestType)
    {
    }
    int32_t RequestId = -1;
    int32_t RequestType = 0;
};

class RestClientLoggedIn : public Sync::Event
{
public:
    static constexpr int32_t kEventId = 13;
    RestClientLoggedIn(std::wstring&& login, std::wstring&& sessionId)
        : Sync::Event(kEventId), Login(std::move(login)), SessionId(std::move(sessionId))
    {
        login.clear();
        sessionId.clear();
    }
    std::wstring Login;
    std::wstring SessionId;
};

class RestClientDataReceived : public Sync::Event
{
public:
    static constexpr int32_t kEventId = 16;
    // Takes the data over: a text answer (the server statistics) may be
    // megabytes, and is not copied on its way to the event.
    RestClientDataReceived(int32_t requestType, RestData data, int32_t requestId)
        : Sync::Event(kEventId), RequestType(requestType), Data(std::move(data)), RequestId(requestId)
    {
    }
    int32_t RequestType = 0;
    RestData Data;
    int32_t RequestId = -1;
};

class RestClientNotificationsReceived : public Sync::Event
{
public:
    static constexpr int32_t kEventId = 17;
    explicit RestClientNotificationsReceived(std::shared_ptr<NotifyList>& notifications)
        : Sync::Event(kEventId), Notifications(std::move(notifications))
    {
    }
    std::shared_ptr<NotifyList> Notifications;
};
} // namespace OrvanelCommon::Event

/*
 * Turns brain events and storage notifications into Init, Start and Stop calls on the REST client.
 * The constructor wires up the handlers; after that the controller acts only when one of them is
 * called. The selected connection is read from storage when it is needed and not cached, so there
 * is no second copy to keep in step. A login name is written back into the stored connection, and
 * since the endpoint comparison ignores that field, the write does not restart the client.
 */
#include "brain/RestController.h"

#include "brain/AdminBrain.h"
#include "brain/ControllerId.h"
#include "brain/SelectedConnection.h"
#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/IRestClient.h"
#include "rest_client/RestClientConfig.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin
{
// The client pointer is fetched once and is not owned. It can be null, so the handlers test it
// before each use.
RestController::RestController(AdminBrain& brain, int32_t controllerId)
    : Core::BaseController(controllerId), m_brain(brain), m_client(brain.GetRestClient())
{
    // The brain drops the event subscriptions before it destroys its
    // controllers; the storage ones are this controller's to cancel.
    (void)m_brain.Subscribe(Core::kBrainStartedEventId, [this](const Sync::Event&) { OnBrainStarted(); });
    (void)m_brain.Subscribe(Core::kBrainStoppingEventId, [this](const Sync::Event&) {
        if (m_client)
            m_client->Stop();
    });
    (void)m_brain.Subscribe(OrvanelCommon::Event::RestClientLoggedIn::kEventId, [this](const Sync::Event& event) {
        // The cast relies on the event id: what is published under it must be a
        // RestClientLoggedIn.
        OnLoggedIn(static_cast<const OrvanelCommon::Event::RestClientLoggedIn&>(event).Login);
    });
    (void)m_brain.Subscribe(kNotificationsReadyEventId, [this](const Sync::Event&) {
        if (m_client)
            m_client->FetchNotifications();
    });
    // The handlers capture this, so the subscriptions must end with the controller; the owning
    // pointer sees to that.
    m_subscriptions = std::make_unique<SelectionSubscriptions>(
        m_brain.GetStorage(),
        [this](const std::vector<Storage::NotifyStruct>& changes) { OnAdminConfigChanged(changes); },
        [this](const std::vector<Storage::NotifyStruct>& changes) { OnServerConnectionsChanged(changes); });
}

RestController::~RestController() = default;

RestApi::RestClientConfig RestController::ClientConfig(const ServerConnection& connection)
{
    RestApi::RestClientConfig config;
    config.useHttps = true;
    config.addressA1 = connection.ServerIpAddrA1;
    config.addressA2 = connection.ServerIpAddrA2;
    config.portA = connection.ServerRestPortA;
    config.addressB1 = connection.ServerIpAddrB1;
    config.addressB2 = connection.ServerIpAddrB2;
    config.portB = connection.ServerRestPortB;
    // Notifications are fetched by the handler of kNotificationsReadyEventId instead, which calls
    // FetchNotifications.
    config.notificationsOnSync = false;
    return config;
}

std::shared_ptr<const ServerConnection> RestController::SelectedConnection() const
{
    Storage::IKeyStorage& storage = *m_brain.GetStorage();
    const auto config = Storage::GetTypedValue<AdminConfigValue>(storage, kAdminConfigKey);
    if (!config || config->Payload().ServerConnectionId.empty())
        return {};
    const auto connection =
        Storage::GetTypedValue<ServerConnectionValue>(storage, config->Payload().ServerConnectionId);
    if (!connection)
        return {};
    // The aliasing constructor makes the result point at the payload while sharing ownership of
    // the whole stored value, so the payload stays alive as long as the caller holds the pointer.
    return std::shared_ptr<const ServerConnection>(connection, &connection->Payload());
}

void RestController::OnBrainStarted()
{
    const std::shared_ptr<const ServerConnection> connection = SelectedConnection();
    // Without a selection the client is left untouched here; a connection selected later reaches
    // it through RestartClient.
    if (!connection || !m_client)
        return;
    // Failures report themselves to the debug log.
    ErrInfo init = m_client->Init(ClientConfig(*connection));
    ErrInfo start = m_client->Start();
}

void RestController::OnLoggedIn(const std::wstring& login)
{
    Storage::IKeyStorage& storage = *m_brain.GetStorage();
    const auto config = Storage::GetTypedValue<AdminConfigValue>(storage, kAdminConfigKey);
    if (!config || config->Payload().ServerConnectionId.empty())
        return;
    const auto connection =
        Storage::GetTypedValue<ServerConnectionValue>(storage, config->Payload().ServerConnectionId);
    if (!connection)
        return;
    // The stored value is const and may be shared with other readers, so the login goes into a
    // clone, which then replaces the record under the same Id.
    std::shared_ptr<ServerConnectionValue> copy = Storage::CloneValue(*connection);
    copy->Payload().Login = login;
    Storage::StoreValue(storage, copy->Payload().Id, copy, nullptr);
}

void RestController::RestartClient(const ServerConnection* connection)
{
    if (!m_client)
        return;
    // Stop comes first so that Init does not change the endpoints of a running client.
    m_client->Stop();
    // A default ServerConnection has empty addresses and ports 0, so the endpoints of the former
    // selection do not linger in the client.
    ErrInfo init = m_client->Init(connection ? ClientConfig(*connection) : ClientConfig(ServerConnection()));
    if (connection)
        ErrInfo start = m_client->Start(); // reports itself
}

void RestController::OnServerConnectionsChanged(const std::vector<Storage::NotifyStruct>& changes)
{
    // Title, login, the JSON-over-TCP ports and the rest do not concern the
    // REST client.
    OnSelectedConnectionChanged(
        *m_brain.GetStorage(), changes,
        [](const ServerConnection& before, const ServerConnection& after) { return before.RestEndpointsDiffer(after); },
        [this](const ServerConnection* connection, const AdminConfig&) { RestartClient(connection); });
}

void RestController::OnAdminConfigChanged(const std::vector<Storage::NotifyStruct>& changes)
{
    // Only another ServerConnectionId leads to a restart; a change of language or audio settings
    // leaves the client running.
    OnSelectionChanged(*m_brain.GetStorage(), changes,
                       [this](const ServerConnection* connection, const AdminConfig&) { RestartClient(connection); });
}
} // namespace OrvAdmin

#pragma once
// Drives the brain's REST client from brain events and from changes of the
// stored configuration, so that the client always talks to the REST
// endpoints of the selected saved connection: started with the brain,
// restarted when the selection or the selected connection's REST endpoints
// change, stopped with the brain. It keeps the login name of the last
// successful login in that connection, and asks the client for the server's
// notifications when the server announces them.
//
// Every handler runs on the brain thread.

#include <memory>
#include <vector>

#include "brain/BaseController.h"
#include "brain/SelectedConnection.h"
#include "storage/IKeyStorage.h"

namespace RestApi
{
class IRestClient;
struct RestClientConfig;
} // namespace RestApi

namespace OrvAdmin
{
class AdminBrain;
struct ServerConnection;

class RestController final : public Core::BaseController
{
public:
    RestController(AdminBrain& brain, int32_t controllerId);
    ~RestController() override;

    // The client's configuration for a connection: HTTPS, the A and B
    // addresses and REST ports, notifications only on request.
    static RestApi::RestClientConfig ClientConfig(const ServerConnection& connection);

private:
    void OnBrainStarted();
    void OnLoggedIn(const std::wstring& login);
    void OnAdminConfigChanged(const std::vector<Storage::NotifyStruct>& changes);
    void OnServerConnectionsChanged(const std::vector<Storage::NotifyStruct>& changes);
    // Stop, then Init (and Start, with a connection) for `connection`;
    // without one the client is left initialised with no endpoints.
    void RestartClient(const ServerConnection* connection);
    // The selected connection of the stored "AdminConfig", or null.
    std::shared_ptr<const ServerConnection> SelectedConnection() const;

    AdminBrain& m_brain;
    RestApi::IRestClient* m_client;
    // Last: dropped first, before the client it reaches.
    std::unique_ptr<SelectionSubscriptions> m_subscriptions;
};
} // namespace OrvAdmin

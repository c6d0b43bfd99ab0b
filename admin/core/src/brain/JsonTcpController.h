#pragma once
// Connects the binary JSON-over-TCP client to the rest of the program: it
// starts the client with the brain, feeds it the selected server
// connection, the REST session id and the redundancy choice, turns what the
// server sends into brain events (VU levels 18, announcements 19, screen
// regions 23), the client's link reports into event 24 and the stored
// "ClientRtpParams", and sends the front-panel actions of event 22 as "btn".
//
// Handlers run on the brain thread; the client's callbacks on its engine
// thread, where they only decode, copy and post.

#include <memory>
#include <vector>

#include "brain/BaseController.h"
#include "brain/SelectedConnection.h"
#include "storage/IKeyStorage.h"
#include "tcp_client/JsonTcpBinaryClient.h"

namespace OrvAdmin
{
class AdminBrain;
struct AdminConfig;
struct ServerConnection;

class JsonTcpController final : public Core::BaseController
{
public:
    // `timings` shortens the client's waits in tests.
    JsonTcpController(AdminBrain& brain, int32_t controllerId,
                      OrvanelCommon::JsonTcpBinaryClientTimings timings = {});
    ~JsonTcpController() override;

    // The client's parameters for a connection: its A and B addresses and
    // JSON-over-TCP ports, TLS, the overridden delays when both are set, the
    // configuration's channel count.
    static OrvanelCommon::JsonTcpBinaryClientParams ClientParams(const ServerConnection& connection,
                                                                 const AdminConfig& config);

private:
    void OnBrainStarted();
    void OnAdminConfigChanged(const std::vector<Storage::NotifyStruct>& changes);
    void OnServerConnectionsChanged(const std::vector<Storage::NotifyStruct>& changes);
    // The client's parameters for the connection, or cleared without one.
    void ApplyConnection(const ServerConnection* connection, const AdminConfig& config);

    AdminBrain& m_brain;
    std::shared_ptr<OrvanelCommon::JsonTcpBinaryClient> m_client;
    // Last: dropped first, before the client it reaches.
    std::unique_ptr<SelectionSubscriptions> m_subscriptions;
};
} // namespace OrvAdmin

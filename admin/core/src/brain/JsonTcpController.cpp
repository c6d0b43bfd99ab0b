#include "brain/JsonTcpController.h"

#include "brain/AdminBrain.h"
#include "brain/AdminEvents.h"
#include "brain/ControllerId.h"
#include "brain/SelectedConnection.h"
#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "json/FrontPanelMsgs.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/RestPollState.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin
{
namespace
{
// The fields of a connection that reach the client.
bool ClientFieldsDiffer(const ServerConnection& a, const ServerConnection& b)
{
    return a.ServerIpAddrA1 != b.ServerIpAddrA1 || a.ServerIpAddrA2 != b.ServerIpAddrA2 ||
           a.ServerJsonTcpPortA != b.ServerJsonTcpPortA || a.ServerIpAddrB1 != b.ServerIpAddrB1 ||
           a.ServerIpAddrB2 != b.ServerIpAddrB2 || a.ServerJsonTcpPortB != b.ServerJsonTcpPortB ||
           a.OverrideServerRecvDelay != b.OverrideServerRecvDelay || a.OverriddenRecvDelay != b.OverriddenRecvDelay ||
           a.OverriddenRecvDelayMax != b.OverriddenRecvDelayMax;
}
} // namespace

JsonTcpController::JsonTcpController(AdminBrain& brain, int32_t controllerId,
                                     OrvanelCommon::JsonTcpBinaryClientTimings timings)
    : Core::BaseController(controllerId), m_brain(brain),
      m_client(OrvanelCommon::JsonTcpBinaryClient::Create(&brain, std::move(timings)))
{
    // The brain drops the event subscriptions before it destroys its
    // controllers; the storage ones are this controller's to cancel.
    (void)m_brain.Subscribe(Core::kBrainStartedEventId, [this](const Sync::Event&) { OnBrainStarted(); });
    (void)m_brain.Subscribe(OrvanelCommon::Event::RestClientLoggedIn::kEventId, [this](const Sync::Event& event) {
        m_client->SetSessionId(static_cast<const OrvanelCommon::Event::RestClientLoggedIn&>(event).SessionId);
    });
    (void)m_brain.Subscribe(14, [this](const Sync::Event&) { m_client->SetSessionId(std::wstring()); });
    (void)m_brain.Subscribe(OrvanelCommon::Event::RestPollStateEvent::kEventId, [this](const Sync::Event& event) {
        m_client->SetRedundancyState(
            static_cast<const OrvanelCommon::Event::RestPollStateEvent&>(event).m_data.ToClientRedundancyState());
    });
    (void)m_brain.Subscribe(DeviceButtonEvent::kEventId, [this](const Sync::Event& event) {
        const DeviceButtonData& data = static_cast<const DeviceButtonEvent&>(event).m_data;
        Network::Orvanel::JsonMsgButtonEvent btn;
        btn.BtnId = data.ButtonId;
        btn.DirectionId = data.Direction;
        btn.Action = data.Action;
        btn.DeviceId = data.DeviceId; // present even when empty
        m_client->SendButtonEvent(btn);
    });
    m_subscriptions = std::make_unique<SelectionSubscriptions>(
        m_brain.GetStorage(),
        [this](const std::vector<Storage::NotifyStruct>& changes) { OnAdminConfigChanged(changes); },
        [this](const std::vector<Storage::NotifyStruct>& changes) { OnServerConnectionsChanged(changes); });
}

JsonTcpController::~JsonTcpController() = default;

OrvanelCommon::JsonTcpBinaryClientParams JsonTcpController::ClientParams(const ServerConnection& connection,
                                                                         const AdminConfig& config)
{
    OrvanelCommon::JsonTcpBinaryClientParams params;
    params.ServerIpAddrA1 = connection.ServerIpAddrA1;
    params.ServerIpAddrA2 = connection.ServerIpAddrA2;
    params.ServerIpAddrB1 = connection.ServerIpAddrB1;
    params.ServerIpAddrB2 = connection.ServerIpAddrB2;
    params.JsonTcpPortA = connection.ServerJsonTcpPortA;
    params.JsonTcpPortB = connection.ServerJsonTcpPortB;
    params.Secure = true;
    if (connection.OverrideServerRecvDelay && connection.OverriddenRecvDelay != 0 &&
        connection.OverriddenRecvDelayMax != 0)
    {
        params.OverriddenRecvDelay = connection.OverriddenRecvDelay;
        params.OverriddenRecvDelayMax = connection.OverriddenRecvDelayMax;
    }
    params.Channels = static_cast<std::int32_t>(config.RtpAudioFormat.GetNumChans());
    return params;
}

void JsonTcpController::OnBrainStarted()
{
    AdminBrain* brain = &m_brain;
    OrvanelCommon::JsonTcpBinaryClientInitParams init;
    init.PacketPipeManager = m_brain.GetPacketPipeManager();
    init.AudioSetup = [brain](const OrvanelCommon::ClientRtpParamsValuePtr& value)
    {
        // An empty pointer removes the stored value: the audio stops.
        brain->DoVoidFunc([brain, value] { brain->StoreClientRtpParams(value, nullptr); });
    };
    init.Vu = [brain](std::unique_ptr<Network::Packet>& packet)
    {
        std::vector<OrvanelCommon::RtpMixerChanVolumeInfo> records;
        (void)OrvanelCommon::JsonTcpBinaryClient::ParseRtpMixerChanVolumeInfo(*packet, records); // whole records
        packet.reset();
        brain->PostEvent(std::make_shared<MixerChannelVolumesEvent>(std::move(records)));
    };
    init.Screen = [brain](Network::Orvanel::JsonMsgScreen& screen)
    {
        // The message belongs to the engine: the copy travels.
        DeviceScreenData data;
        data.DeviceId = screen.DeviceId.value_or(std::wstring());
        data.ScreenId = screen.ScreenId;
        data.X = screen.X;
        data.Y = screen.Y;
        data.Width = screen.Width;
        data.Height = screen.Height;
        data.AttachmentSize = static_cast<std::int64_t>(screen.GetAtt());
        data.Data = screen.GetAttachment();
        brain->DoVoidFunc([brain, data = std::move(data)]() mutable {
            brain->SendEvent(std::make_shared<DeviceScreenEvent>(std::move(data)));
        });
    };
    init.NotificationsReady = [brain](Network::Orvanel::JsonMsgRestNotificationsReady&)
    { brain->PostEvent(kNotificationsReadyEventId); };
    init.LinkReport = [brain](const OrvanelCommon::JsonTcpLinkReport& report)
    { brain->PostEvent(std::make_shared<JsonTcpLinkEvent>(report)); };
    ErrInfo err = m_client->Init(init); // a failure reports itself

    Storage::IKeyStorage& storage = *m_brain.GetStorage();
    const auto config = Storage::GetTypedValue<AdminConfigValue>(storage, kAdminConfigKey);
    if (!config)
        return;
    const auto connection = Storage::GetTypedValue<ServerConnectionValue>(storage, config->Payload().ServerConnectionId);
    if (connection)
        m_client->SetConnectionParams(ClientParams(connection->Payload(), config->Payload()));
}

void JsonTcpController::ApplyConnection(const ServerConnection* connection, const AdminConfig& config)
{
    m_client->SetConnectionParams(connection ? ClientParams(*connection, config)
                                             : OrvanelCommon::JsonTcpBinaryClientParams());
}

void JsonTcpController::OnAdminConfigChanged(const std::vector<Storage::NotifyStruct>& changes)
{
    OnSelectionChanged(*m_brain.GetStorage(), changes,
                       [this](const ServerConnection* connection, const AdminConfig& config)
                       { ApplyConnection(connection, config); });
}

void JsonTcpController::OnServerConnectionsChanged(const std::vector<Storage::NotifyStruct>& changes)
{
    OnSelectedConnectionChanged(*m_brain.GetStorage(), changes, &ClientFieldsDiffer,
                                [this](const ServerConnection* connection, const AdminConfig& config)
                                { ApplyConnection(connection, config); });
}
} // namespace OrvAdmin

#include "json/JsonMsgFactory.h"

#include <array>

#include "json/AudioMsgs.h"
#include "json/ConversationMsgs.h"
#include "json/CoreStateMsgs.h"
#include "json/DectMsgs.h"
#include "json/FrontPanelMsgs.h"
#include "json/GuiActionMsgs.h"
#include "json/JsonMsgRestNotificationsReady.h"
#include "json/ServiceMsgs.h"
#include "json/SessionMsgs.h"
#include "json/SipMsgs.h"
#include "json/TrunkMsgs.h"

namespace Network::Orvanel
{
namespace
{
template <class Msg> std::unique_ptr<Network::JsonMsg> Make()
{
    return std::make_unique<Msg>();
}

struct MsgMaker
{
    const wchar_t* name;
    std::unique_ptr<Network::JsonMsg> (*make)();
};

// The protocol's table, in its order.
constexpr std::array<MsgMaker, 58> kMakers{{
    {L"login", &Make<JsonMsgLogin>},
    {L"server_mode", &Make<Core::JsonMsgServerMode>},
    {L"connections_state", &Make<Core::JsonMsgConnectState>},
    {L"connect", &Make<JsonMsgConnect>},
    {L"setup", &Make<JsonMsgSetup>},
    {L"set-rtp-endpoint", &Make<JsonMsgSetRtpEndpoint>},
    {L"delete-all-registration", &Make<JsonMsgDeleteAllRegistrations>},
    {L"delete-registration-by-id", &Make<JsonMsgDeleteRegistrationById>},
    {L"req-conversations-list", &Make<JsonMsgReqConversationsList>},
    {L"conversations-list", &Make<JsonMsgConversationsList>},
    {L"conversations-list-update", &Make<JsonMsgConversationsListUpdate>},
    {L"intercom-gui-action", &Make<JsonMsgIntercomGuiAction>},
    {L"intercom-gui-actions", &Make<JsonMsgIntercomGuiActions>},
    {L"aggr-partner-info-list", &Make<JsonMsgAggrPartnerInfoList>},
    {L"req-aggr-partner-info-list", &Make<JsonMsgReqAggrPartnerInfoList>},
    {L"req-make-sip-call", &Make<JsonMsgReqMakeSipCall>},
    {L"sip-ari-connection", &Make<JsonMsgSipAriConnectionState>},
    {L"sip-assistant-call", &Make<JsonMsgSipAssistantCall>},
    {L"sip-status-list", &Make<JsonMsgSipStatusList>},
    {L"sip-session-info-list", &Make<JsonMsgSipSessionInfoList>},
    {L"abonent-sip-session-info", &Make<JsonMsgAbonentSipSessionInfo>},
    {L"make-sip-call", &Make<JsonMsgMakeSipCall>},
    {L"send-dtmf-req", &Make<JsonMsgSendDTMF>},
    {L"hangup-sip-calls", &Make<JsonMsgSipAbonentHangup>},
    {L"sip-error", &Make<JsonMsgSipError>},
    {L"req-abonent-sip-session-info", &Make<JsonMsgReqAbonentSipSessionInfo>},
    {L"req-hangup-sip-calls", &Make<JsonMsgReqSipAbonentHangup>},
    {JsonMsgAudioLogin::kMsgName, &Make<JsonMsgAudioLogin>},
    {JsonMsgVuLogin::kMsgName, &Make<JsonMsgVuLogin>},
    {JsonMsgAudioConnect::kMsgName, &Make<JsonMsgAudioConnect>},
    {JsonMsgButtonEvent::kMsgName, &Make<JsonMsgButtonEvent>},
    {JsonMsgScreen::kMsgName, &Make<JsonMsgScreen>},
    {JsonMsgLed::kMsgName, &Make<JsonMsgLed>},
    {L"partner-info-list", &Make<JsonMsgPartnerInfoList>},
    {L"statistics", &Make<JsonMsgStatistics>},
    {L"dect-unit-presence", &Make<JsonMsgDectUnitPresence>},
    {L"dect-registration-mode-change", &Make<JsonMsgDectRegistrationMode>},
    {L"dect-unit-call-state", &Make<JsonMsgDectUnitButtonEvent>},
    {L"dect-partner-info-list", &Make<JsonMsgDectPartnerInfoList>},
    {L"dect-abonent-own-name", &Make<JsonMsgDectAbonentOwnName>},
    {L"dect-abonent-roaming-parameters", &Make<JsonMsgDectAbonentRoamingParam>},
    {L"reset", &Make<JsonMsgReset>},
    {L"bootloader", &Make<JsonMsgBootloader>},
    {L"sip-hybrid-on-air-state", &Make<JsonMsgSipHybridOnAirState>},
    {L"dect-unregistration", &Make<JsonMsgDectUnregistration>},
    {L"commutator-action", &Make<JsonMsgCommutatorAction>},
    {L"req-trunk-prx-connections", &Make<JsonMsgReqTrunkProxyConnections>},
    {L"trunk-prx-connections", &Make<JsonMsgTrunkProxyConnections>},
    {L"trunk-prx-connections-update", &Make<JsonMsgTrunkProxyConnectionsUpdate>},
    {L"req-trunk-config", &Make<JsonMsgReqTrunkConfig>},
    {L"trunk-config", &Make<JsonMsgTrunkConfig>},
    {L"create-icom-connection", &Make<JsonMsgCreateIntercomConnection>},
    {L"remove-icom-connection", &Make<JsonMsgRemoveIntercomConnection>},
    {L"intercom-device-settings", &Make<JsonMsgIntercomDeviceSettings>},
    {L"user-authorization", &Make<JsonMsgUserAuthorization>},
    {L"off-partner-request", &Make<JsonMsgOffPartnerRequest>},
    {L"off-partners-request", &Make<JsonMsgOffPartnersRequest>},
    {JsonMsgRestNotificationsReady::kMsgName, &Make<JsonMsgRestNotificationsReady>},
}};

constexpr std::array<const wchar_t*, kMakers.size()> MakeNames()
{
    std::array<const wchar_t*, kMakers.size()> names{};
    for (std::size_t i = 0; i < kMakers.size(); ++i)
        names[i] = kMakers[i].name;
    return names;
}

constexpr std::array<const wchar_t*, kMakers.size()> kNames = MakeNames();
} // namespace

std::unique_ptr<Network::JsonMsg> JsonMsgFactory::Create(const std::wstring& name)
{
    for (const MsgMaker& maker : kMakers)
    {
        if (name == maker.name)
            return maker.make();
    }
    return nullptr;
}

std::span<const wchar_t* const> JsonMsgFactory::TypeNames()
{
    return kNames;
}

JsonMsgFactory& JsonMsgFactory::Instance()
{
    // Constant-initialised: a connection set up during another unit's static
    // initialisation finds it ready.
    static constinit JsonMsgFactory factory;
    return factory;
}
} // namespace Network::Orvanel

#include "json/JsonMsgFactory.h"

#include <array>

#include "json/AudioMsgs.h"
#include "json/FrontPanelMsgs.h"
#include "json/JsonMsgRestNotificationsReady.h"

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
    // Null for a name whose class is not part of this program yet: the
    // message is then not created, as for an unknown name.
    std::unique_ptr<Network::JsonMsg> (*make)();
};

// The protocol's table, in its order. Pending rows: the session and set-up
// messages ("login", "connect", "setup", "set-rtp-endpoint",
// "user-authorization", "bootloader", "reset", "statistics"), the two core
// protocol messages ("server_mode", "connections_state"), and the intercom
// GUI action, conversation, partner, SIP, DECT and trunk families.
constexpr std::array<MsgMaker, 58> kMakers{{
    {L"login", nullptr},                                     // pending: session messages
    {L"server_mode", nullptr},                               // pending: core protocol
    {L"connections_state", nullptr},                         // pending: core protocol
    {L"connect", nullptr},                                   // pending: session messages
    {L"setup", nullptr},                                     // pending: session messages
    {L"set-rtp-endpoint", nullptr},                          // pending: session messages
    {L"delete-all-registration", nullptr},                   // pending: DECT
    {L"delete-registration-by-id", nullptr},                 // pending: DECT
    {L"req-conversations-list", nullptr},                    // pending: conversations
    {L"conversations-list", nullptr},                        // pending: conversations
    {L"conversations-list-update", nullptr},                 // pending: conversations
    {L"intercom-gui-action", nullptr},                       // pending: intercom GUI actions
    {L"intercom-gui-actions", nullptr},                      // pending: intercom GUI actions
    {L"aggr-partner-info-list", nullptr},                    // pending: partners
    {L"req-aggr-partner-info-list", nullptr},                // pending: partners
    {L"req-make-sip-call", nullptr},                         // pending: SIP
    {L"sip-ari-connection", nullptr},                        // pending: SIP
    {L"sip-assistant-call", nullptr},                        // pending: SIP
    {L"sip-status-list", nullptr},                           // pending: SIP
    {L"sip-session-info-list", nullptr},                     // pending: SIP
    {L"abonent-sip-session-info", nullptr},                  // pending: SIP
    {L"make-sip-call", nullptr},                             // pending: SIP
    {L"send-dtmf-req", nullptr},                             // pending: SIP
    {L"hangup-sip-calls", nullptr},                          // pending: SIP
    {L"sip-error", nullptr},                                 // pending: SIP
    {L"req-abonent-sip-session-info", nullptr},              // pending: SIP
    {L"req-hangup-sip-calls", nullptr},                      // pending: SIP
    {JsonMsgAudioLogin::kMsgName, &Make<JsonMsgAudioLogin>},
    {JsonMsgVuLogin::kMsgName, &Make<JsonMsgVuLogin>},
    {JsonMsgAudioConnect::kMsgName, &Make<JsonMsgAudioConnect>},
    {JsonMsgButtonEvent::kMsgName, &Make<JsonMsgButtonEvent>},
    {JsonMsgScreen::kMsgName, &Make<JsonMsgScreen>},
    {JsonMsgLed::kMsgName, &Make<JsonMsgLed>},
    {L"partner-info-list", nullptr},                         // pending: partners
    {L"statistics", nullptr},                                // pending: session messages
    {L"dect-unit-presence", nullptr},                        // pending: DECT
    {L"dect-registration-mode-change", nullptr},             // pending: DECT
    {L"dect-unit-call-state", nullptr},                      // pending: DECT
    {L"dect-partner-info-list", nullptr},                    // pending: DECT
    {L"dect-abonent-own-name", nullptr},                     // pending: DECT
    {L"dect-abonent-roaming-parameters", nullptr},           // pending: DECT
    {L"reset", nullptr},                                     // pending: session messages
    {L"bootloader", nullptr},                                // pending: session messages
    {L"sip-hybrid-on-air-state", nullptr},                   // pending: SIP
    {L"dect-unregistration", nullptr},                       // pending: DECT
    {L"commutator-action", nullptr},                         // pending: intercom GUI actions
    {L"req-trunk-prx-connections", nullptr},                 // pending: trunks
    {L"trunk-prx-connections", nullptr},                     // pending: trunks
    {L"trunk-prx-connections-update", nullptr},              // pending: trunks
    {L"req-trunk-config", nullptr},                          // pending: trunks
    {L"trunk-config", nullptr},                              // pending: trunks
    {L"create-icom-connection", nullptr},                    // pending: connections
    {L"remove-icom-connection", nullptr},                    // pending: connections
    {L"intercom-device-settings", nullptr},                  // pending: intercom device settings
    {L"user-authorization", nullptr},                        // pending: session messages
    {L"off-partner-request", nullptr},                       // pending: partners
    {L"off-partners-request", nullptr},                      // pending: partners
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
            return maker.make != nullptr ? maker.make() : nullptr;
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

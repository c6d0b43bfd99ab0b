/*
 * Keeps one table that pairs each periphery message's type name with a function that makes a
 * default message of that class. A caller walks the rows PeripheryMsgs returns, matches or prints
 * the name, and calls the second element to get a fresh object typed as the common base. The rows
 * live in one static vector shared by all callers and read-only to them. ProtocolMsgTable.h
 * declares MsgCreator in the same namespace with a different type, so a translation unit can
 * include one of the two headers, not both.
 */
#pragma once
// The periphery messages by type name, for the tests and the fuzz target
// that run every one of them until the protocol factory creates them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "json/ConversationMsgs.h"
#include "json/DectMsgs.h"
#include "json/GuiActionMsgs.h"
#include "json/SipMsgs.h"
#include "json/TrunkMsgs.h"

namespace periphery_test
{
using MsgCreator = std::unique_ptr<Network::JsonMsg> (*)();

// Gives each message class a function of one identical signature, so that its address fits the
// plain function pointer MsgCreator. M must be default-constructible and its pointer must convert
// to a JsonMsg pointer; a class that fails either stops the build at its row in the table.
template <class M> std::unique_ptr<Network::JsonMsg> Create()
{
    // The unique_ptr to M converts to one to the base on return; each call makes a new object that
    // the caller owns.
    return std::make_unique<M>();
}

// A new message class needs its header included above and a row here; nothing registers itself.
inline const std::vector<std::pair<std::wstring, MsgCreator>>& PeripheryMsgs()
{
    using namespace Network::Orvanel;
    // Built on the first call and kept until the program ends. Name and creator of a row both come
    // from the same class, so renaming a message through its kMsgName needs no change here. The
    // vector keeps the written order and would accept a repeated name as a second row.
    static const std::vector<std::pair<std::wstring, MsgCreator>> table = {
        {JsonMsgDeleteAllRegistrations::kMsgName, Create<JsonMsgDeleteAllRegistrations>},
        {JsonMsgDeleteRegistrationById::kMsgName, Create<JsonMsgDeleteRegistrationById>},
        {JsonMsgReqConversationsList::kMsgName, Create<JsonMsgReqConversationsList>},
        {JsonMsgConversationsList::kMsgName, Create<JsonMsgConversationsList>},
        {JsonMsgConversationsListUpdate::kMsgName, Create<JsonMsgConversationsListUpdate>},
        {JsonMsgIntercomGuiAction::kMsgName, Create<JsonMsgIntercomGuiAction>},
        {JsonMsgIntercomGuiActions::kMsgName, Create<JsonMsgIntercomGuiActions>},
        {JsonMsgAggrPartnerInfoList::kMsgName, Create<JsonMsgAggrPartnerInfoList>},
        {JsonMsgReqAggrPartnerInfoList::kMsgName, Create<JsonMsgReqAggrPartnerInfoList>},
        {JsonMsgReqMakeSipCall::kMsgName, Create<JsonMsgReqMakeSipCall>},
        {JsonMsgSipAriConnectionState::kMsgName, Create<JsonMsgSipAriConnectionState>},
        {JsonMsgSipAssistantCall::kMsgName, Create<JsonMsgSipAssistantCall>},
        {JsonMsgSipStatusList::kMsgName, Create<JsonMsgSipStatusList>},
        {JsonMsgSipSessionInfoList::kMsgName, Create<JsonMsgSipSessionInfoList>},
        {JsonMsgAbonentSipSessionInfo::kMsgName, Create<JsonMsgAbonentSipSessionInfo>},
        {JsonMsgMakeSipCall::kMsgName, Create<JsonMsgMakeSipCall>},
        {JsonMsgSendDTMF::kMsgName, Create<JsonMsgSendDTMF>},
        {JsonMsgSipAbonentHangup::kMsgName, Create<JsonMsgSipAbonentHangup>},
        {JsonMsgSipError::kMsgName, Create<JsonMsgSipError>},
        {JsonMsgReqAbonentSipSessionInfo::kMsgName, Create<JsonMsgReqAbonentSipSessionInfo>},
        {JsonMsgReqSipAbonentHangup::kMsgName, Create<JsonMsgReqSipAbonentHangup>},
        {JsonMsgDectUnitPresence::kMsgName, Create<JsonMsgDectUnitPresence>},
        {JsonMsgDectRegistrationMode::kMsgName, Create<JsonMsgDectRegistrationMode>},
        {JsonMsgDectUnitButtonEvent::kMsgName, Create<JsonMsgDectUnitButtonEvent>},
        {JsonMsgDectPartnerInfoList::kMsgName, Create<JsonMsgDectPartnerInfoList>},
        {JsonMsgDectAbonentOwnName::kMsgName, Create<JsonMsgDectAbonentOwnName>},
        {JsonMsgDectAbonentRoamingParam::kMsgName, Create<JsonMsgDectAbonentRoamingParam>},
        {JsonMsgSipHybridOnAirState::kMsgName, Create<JsonMsgSipHybridOnAirState>},
        {JsonMsgDectUnregistration::kMsgName, Create<JsonMsgDectUnregistration>},
        {JsonMsgCommutatorAction::kMsgName, Create<JsonMsgCommutatorAction>},
        {JsonMsgReqTrunkProxyConnections::kMsgName, Create<JsonMsgReqTrunkProxyConnections>},
        {JsonMsgTrunkProxyConnections::kMsgName, Create<JsonMsgTrunkProxyConnections>},
        {JsonMsgTrunkProxyConnectionsUpdate::kMsgName, Create<JsonMsgTrunkProxyConnectionsUpdate>},
        {JsonMsgReqTrunkConfig::kMsgName, Create<JsonMsgReqTrunkConfig>},
        {JsonMsgTrunkConfig::kMsgName, Create<JsonMsgTrunkConfig>},
        {JsonMsgCreateIntercomConnection::kMsgName, Create<JsonMsgCreateIntercomConnection>},
        {JsonMsgRemoveIntercomConnection::kMsgName, Create<JsonMsgRemoveIntercomConnection>},
        {JsonMsgIntercomDeviceSettings::kMsgName, Create<JsonMsgIntercomDeviceSettings>},
        {JsonMsgOffPartnerRequest::kMsgName, Create<JsonMsgOffPartnerRequest>},
        {JsonMsgOffPartnersRequest::kMsgName, Create<JsonMsgOffPartnersRequest>},
        {JsonMsgPartnerInfoList::kMsgName, Create<JsonMsgPartnerInfoList>},
    };
    // Returned by reference to the static, so callers may keep references to single rows.
    return table;
}
} // namespace periphery_test

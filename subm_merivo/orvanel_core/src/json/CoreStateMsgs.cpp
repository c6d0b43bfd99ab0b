/*
 * Carries the server's mode and the four link states between message members and JSON. In both
 * classes the base message does its part first, and its error ends the call before any member of
 * the class is written or read. After that nothing here can fail, since missing numbers are
 * replaced by 0.
 */
#include "json/CoreStateMsgs.h"

#include "json/JsonMembers.h"

namespace Network::Orvanel::Core
{
JsonMsgServerMode::JsonMsgServerMode() : Network::JsonMsg(kMsgName) {}

JsonMsgServerMode::~JsonMsgServerMode() = default;

ErrInfo JsonMsgServerMode::Serialize(JSON::Value& value) const
{
    ErrInfo base = Network::JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"Mode").SetUInt32(Mode);
    value.Item(L"RedundancyRole").SetUInt32(RedundancyRole);
    return err;
}

ErrInfo JsonMsgServerMode::Deserialize(const JSON::Value& value)
{
    ErrInfo base = Network::JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    // A missing key overwrites the member with 0, so a message object that is read into twice
    // keeps nothing from the first reading.
    Mode = JSON::GetUInt32Or(value, L"Mode", 0);
    RedundancyRole = JSON::GetUInt32Or(value, L"RedundancyRole", 0);
    return err;
}

JsonMsgConnectState::JsonMsgConnectState() : Network::JsonMsg(kMsgName) {}

JsonMsgConnectState::~JsonMsgConnectState() = default;

ErrInfo JsonMsgConnectState::Serialize(JSON::Value& value) const
{
    ErrInfo base = Network::JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"ConnectionStateA1").SetInt32(ConnectionStateA1);
    value.Item(L"ConnectionStateA2").SetInt32(ConnectionStateA2);
    value.Item(L"ConnectionStateB1").SetInt32(ConnectionStateB1);
    value.Item(L"ConnectionStateB2").SetInt32(ConnectionStateB2);
    return err;
}

ErrInfo JsonMsgConnectState::Deserialize(const JSON::Value& value)
{
    ErrInfo base = Network::JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    // The four states are read independently. From a message holding only "ConnectionStateA1": 1
    // the members become 1, 0, 0 and 0; the initial 2 does not survive reading.
    ConnectionStateA1 = JSON::GetInt32Or(value, L"ConnectionStateA1", 0);
    ConnectionStateA2 = JSON::GetInt32Or(value, L"ConnectionStateA2", 0);
    ConnectionStateB1 = JSON::GetInt32Or(value, L"ConnectionStateB1", 0);
    ConnectionStateB2 = JSON::GetInt32Or(value, L"ConnectionStateB2", 0);
    return err;
}
} // namespace Network::Orvanel::Core

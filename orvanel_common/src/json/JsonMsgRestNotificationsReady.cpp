#include "json/JsonMsgRestNotificationsReady.h"

namespace Network::Orvanel
{
JsonMsgRestNotificationsReady::JsonMsgRestNotificationsReady() : Network::JsonMsg(kMsgName) {}
JsonMsgRestNotificationsReady::~JsonMsgRestNotificationsReady() = default;

ErrInfo JsonMsgRestNotificationsReady::Serialize(JSON::Value& value) const
{
    ErrInfo err = Network::JsonMsg::Serialize(value);
    if (!err.IsOk())
        return err;
    return ErrInfo(ERR_HERE);
}

ErrInfo JsonMsgRestNotificationsReady::Deserialize(const JSON::Value& value)
{
    ErrInfo err = Network::JsonMsg::Deserialize(value);
    if (!err.IsOk())
        return err;
    return ErrInfo(ERR_HERE);
}
} // namespace Network::Orvanel

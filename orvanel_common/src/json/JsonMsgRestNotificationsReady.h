#pragma once
// "rest-notifications-ready": the server announces that REST notifications
// are waiting for this client's session. Only the common keys.

#include "jsonmsg/JsonMsg.h"

namespace Network::Orvanel
{
class JsonMsgRestNotificationsReady : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"rest-notifications-ready";
    JsonMsgRestNotificationsReady();
    ~JsonMsgRestNotificationsReady() override;
    JsonMsgRestNotificationsReady(const JsonMsgRestNotificationsReady&) = default;
    JsonMsgRestNotificationsReady& operator=(const JsonMsgRestNotificationsReady&) = default;

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;
};
} // namespace Network::Orvanel

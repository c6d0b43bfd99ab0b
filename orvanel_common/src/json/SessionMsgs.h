#pragma once
// The session messages of the server control protocol: "login", "connect"
// and "setup". Each is its core connection protocol message plus the
// device-specific set-up data, all keys at the top level of one object;
// "login" adds the trunk operation mode, the trunk role and the device class.
//
// "max-chans" is written by both halves; the larger count stands, and on
// reading both halves size their lists from the one value. The log forms
// show "***" for the login's "password" and every SIP password.

#include <optional>

#include "intercom/PanelSettingsTypes.h"
#include "intercom/TrunkTypes.h"
#include "json/DeviceSpecificSetupData.h"
#include "json/JsonMsgBasicConnect.h"
#include "json/JsonMsgBasicLogin.h"
#include "json/JsonMsgBasicSetup.h"

namespace Network::Orvanel
{
class JsonMsgLogin : public Core::JsonMsgBasicLogin, public DeviceSpecificSetupData
{
public:
    JsonMsgLogin();
    ~JsonMsgLogin() override;
    JsonMsgLogin(const JsonMsgLogin&) = default;
    JsonMsgLogin& operator=(const JsonMsgLogin&) = default;

    // The core part, the device-specific part, then "trunk-operation-mode",
    // "trunk-role" and "device-6xx-class" when they hold values (a value
    // without a text as the empty text).
    ErrInfo Serialize(JSON::Value& value) const override;
    // The core part, the device-specific part (either's error ends the
    // reading), then the trunk texts (a missing, mistyped or unknown text
    // leaves them empty) and the device class, which always ends up set:
    // Hardware unless the key holds a known text.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::optional<OrvanelCommon::TrunkOperationMode> TrunkOperationMode;
    std::optional<OrvanelCommon::TrunkRole> TrunkRole;
    std::optional<OrvanelCommon::DeviceClass> DeviceClass;

protected:
    bool IsSecretKey(std::wstring_view key) const override;
};

class JsonMsgConnect : public Core::JsonMsgBasicConnect, public DeviceSpecificSetupData
{
public:
    JsonMsgConnect();
    ~JsonMsgConnect() override;
    JsonMsgConnect(const JsonMsgConnect&) = default;
    JsonMsgConnect& operator=(const JsonMsgConnect&) = default;

    // The core part, then the device-specific part; either's error ends the
    // operation.
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

protected:
    bool IsSecretKey(std::wstring_view key) const override;
};

class JsonMsgSetup : public Core::JsonMsgBasicSetup, public DeviceSpecificSetupData
{
public:
    JsonMsgSetup();
    ~JsonMsgSetup() override;
    JsonMsgSetup(const JsonMsgSetup&) = default;
    JsonMsgSetup& operator=(const JsonMsgSetup&) = default;

    // The core part, then the device-specific part; either's error ends the
    // operation.
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

protected:
    bool IsSecretKey(std::wstring_view key) const override;
};
} // namespace Network::Orvanel

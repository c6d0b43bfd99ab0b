#include "json/SessionMsgs.h"

#include "json/CoreMsgMembers.h"

namespace Network::Orvanel
{
namespace
{
// Both halves write into and read from the one message object: the core
// half first, then the device-specific half. The first error ends the
// operation; otherwise `done`, made by the message's own operation, is the
// result.
template <class CoreHalf, class Msg>
ErrInfo SerializeHalves(const Msg& msg, JSON::Value& value, ErrInfo done)
{
    ErrInfo core = msg.CoreHalf::Serialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = msg.DeviceSpecificSetupData::Serialize(value);
    if (!device.IsOk())
        return device;
    return done;
}

template <class CoreHalf, class Msg>
ErrInfo DeserializeHalves(Msg& msg, const JSON::Value& value, ErrInfo done)
{
    ErrInfo core = msg.CoreHalf::Deserialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = msg.DeviceSpecificSetupData::Deserialize(value);
    if (!device.IsOk())
        return device;
    return done;
}
} // namespace
// ------------------------------------------------------------------ login

JsonMsgLogin::JsonMsgLogin() = default;

JsonMsgLogin::~JsonMsgLogin() = default;

bool JsonMsgLogin::IsSecretKey(std::wstring_view key) const
{
    return Core::JsonMsgBasicLogin::IsSecretKey(key) || IsSecretSetupKey(key);
}

ErrInfo JsonMsgLogin::Serialize(JSON::Value& value) const
{
    ErrInfo err = SerializeHalves<Core::JsonMsgBasicLogin>(*this, value, ErrInfo(ERR_HERE));
    if (!err.IsOk())
        return err;
    if (TrunkOperationMode)
        value.Item(L"trunk-operation-mode").SetString(OrvanelCommon::TrunkOperationModeToStr(*TrunkOperationMode));
    if (TrunkRole)
        value.Item(L"trunk-role").SetString(OrvanelCommon::TrunkRoleToStr(*TrunkRole));
    if (DeviceClass)
        value.Item(L"device-6xx-class").SetString(OrvanelCommon::DeviceClassToStr(*DeviceClass));
    return err;
}

ErrInfo JsonMsgLogin::Deserialize(const JSON::Value& value)
{
    ErrInfo err = DeserializeHalves<Core::JsonMsgBasicLogin>(*this, value, ErrInfo(ERR_HERE));
    if (!err.IsOk())
        return err;
    TrunkOperationMode =
        OrvanelCommon::TrunkOperationModeFromOptStr(Core::OptionalText(value, L"trunk-operation-mode"));
    TrunkRole = OrvanelCommon::TrunkRoleFromOptStr(Core::OptionalText(value, L"trunk-role"));
    DeviceClass = OrvanelCommon::DeviceClass::Hardware;
    if (const auto text = Core::OptionalText(value, L"device-6xx-class"))
        DeviceClass = OrvanelCommon::DeviceClassFromStr(*text).value_or(OrvanelCommon::DeviceClass::Hardware);
    return err;
}

// ---------------------------------------------------------------- connect

JsonMsgConnect::JsonMsgConnect() = default;

JsonMsgConnect::~JsonMsgConnect() = default;

bool JsonMsgConnect::IsSecretKey(std::wstring_view key) const
{
    return IsSecretSetupKey(key);
}

ErrInfo JsonMsgConnect::Serialize(JSON::Value& value) const
{
    return SerializeHalves<Core::JsonMsgBasicConnect>(*this, value, ErrInfo(ERR_HERE));
}

ErrInfo JsonMsgConnect::Deserialize(const JSON::Value& value)
{
    return DeserializeHalves<Core::JsonMsgBasicConnect>(*this, value, ErrInfo(ERR_HERE));
}

// ------------------------------------------------------------------ setup

JsonMsgSetup::JsonMsgSetup() = default;

JsonMsgSetup::~JsonMsgSetup() = default;

bool JsonMsgSetup::IsSecretKey(std::wstring_view key) const
{
    return IsSecretSetupKey(key);
}

ErrInfo JsonMsgSetup::Serialize(JSON::Value& value) const
{
    return SerializeHalves<Core::JsonMsgBasicSetup>(*this, value, ErrInfo(ERR_HERE));
}

ErrInfo JsonMsgSetup::Deserialize(const JSON::Value& value)
{
    return DeserializeHalves<Core::JsonMsgBasicSetup>(*this, value, ErrInfo(ERR_HERE));
}
} // namespace Network::Orvanel

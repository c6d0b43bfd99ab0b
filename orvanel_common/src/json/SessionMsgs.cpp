#include "json/SessionMsgs.h"

#include "json/CoreMsgMembers.h"

namespace Network::Orvanel
{
// ------------------------------------------------------------------ login

JsonMsgLogin::JsonMsgLogin() = default;

JsonMsgLogin::~JsonMsgLogin() = default;

bool JsonMsgLogin::IsSecretKey(std::wstring_view key) const
{
    return Core::JsonMsgBasicLogin::IsSecretKey(key) || IsSecretSetupKey(key);
}

ErrInfo JsonMsgLogin::Serialize(JSON::Value& value) const
{
    ErrInfo core = Core::JsonMsgBasicLogin::Serialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = DeviceSpecificSetupData::Serialize(value);
    if (!device.IsOk())
        return device;
    ErrInfo err(ERR_HERE);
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
    ErrInfo core = Core::JsonMsgBasicLogin::Deserialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = DeviceSpecificSetupData::Deserialize(value);
    if (!device.IsOk())
        return device;
    ErrInfo err(ERR_HERE);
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
    ErrInfo core = Core::JsonMsgBasicConnect::Serialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = DeviceSpecificSetupData::Serialize(value);
    if (!device.IsOk())
        return device;
    ErrInfo err(ERR_HERE);
    return err;
}

ErrInfo JsonMsgConnect::Deserialize(const JSON::Value& value)
{
    ErrInfo core = Core::JsonMsgBasicConnect::Deserialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = DeviceSpecificSetupData::Deserialize(value);
    if (!device.IsOk())
        return device;
    ErrInfo err(ERR_HERE);
    return err;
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
    ErrInfo core = Core::JsonMsgBasicSetup::Serialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = DeviceSpecificSetupData::Serialize(value);
    if (!device.IsOk())
        return device;
    ErrInfo err(ERR_HERE);
    return err;
}

ErrInfo JsonMsgSetup::Deserialize(const JSON::Value& value)
{
    ErrInfo core = Core::JsonMsgBasicSetup::Deserialize(value);
    if (!core.IsOk())
        return core;
    ErrInfo device = DeviceSpecificSetupData::Deserialize(value);
    if (!device.IsOk())
        return device;
    ErrInfo err(ERR_HERE);
    return err;
}
} // namespace Network::Orvanel

#include "json/FrontPanelMsgs.h"

#include "json/JsonMembers.h"

namespace Network::Orvanel
{
namespace
{
constexpr const wchar_t* kDeviceIdKey = L"device_id";

void WriteDeviceId(JSON::Value& value, const std::optional<std::wstring>& deviceId)
{
    if (deviceId.has_value())
        value.Item(kDeviceIdKey).SetString(*deviceId);
}
} // namespace

// ---- "screen"

JsonMsgScreen::JsonMsgScreen()
    : EasySerializableMsgBase(kMsgName, {{L"screen_id", ScreenId},
                                         {L"x", X},
                                         {L"y", Y},
                                         {L"width", Width},
                                         {L"height", Height}})
{
}

JsonMsgScreen::~JsonMsgScreen() = default;
// The registry holds distances, not addresses: the defaults copy it right.
JsonMsgScreen::JsonMsgScreen(const JsonMsgScreen& other) = default;
JsonMsgScreen& JsonMsgScreen::operator=(const JsonMsgScreen& other) = default;

ErrInfo JsonMsgScreen::Serialize(JSON::Value& value) const
{
    ErrInfo err = EasySerializableMsgBase::Serialize(value);
    if (!err.IsOk())
        return err;
    WriteDeviceId(value, DeviceId);
    return ErrInfo(ERR_HERE);
}

ErrInfo JsonMsgScreen::Deserialize(const JSON::Value& value)
{
    ErrInfo err = EasySerializableMsgBase::Deserialize(value);
    if (!err.IsOk())
        return err;
    DeviceId = JSON::GetOptional<std::wstring>(value, kDeviceIdKey);
    return ErrInfo(ERR_HERE);
}

// ---- "btn"

namespace
{
constexpr const wchar_t* kBtnIdKey = L"btn_id";
constexpr const wchar_t* kDirectionIdKey = L"direction_id";
constexpr const wchar_t* kActionKey = L"action";
} // namespace

JsonMsgButtonEvent::JsonMsgButtonEvent()
    : EasySerializableMsgBase(kMsgName, {{kBtnIdKey, BtnId}, {kDirectionIdKey, DirectionId}, {kActionKey, Action}})
{
}

JsonMsgButtonEvent::~JsonMsgButtonEvent() = default;
JsonMsgButtonEvent::JsonMsgButtonEvent(const JsonMsgButtonEvent& other) = default;
JsonMsgButtonEvent& JsonMsgButtonEvent::operator=(const JsonMsgButtonEvent& other) = default;

ErrInfo JsonMsgButtonEvent::Serialize(JSON::Value& value) const
{
    ErrInfo err = EasySerializableMsgBase::Serialize(value);
    if (!err.IsOk())
        return err;
    value.Item(kBtnIdKey).SetUInt32(static_cast<std::uint32_t>(BtnId));
    value.Item(kDirectionIdKey).SetUInt32(static_cast<std::uint32_t>(DirectionId));
    value.Item(kActionKey).SetUInt32(static_cast<std::uint32_t>(Action));
    WriteDeviceId(value, DeviceId);
    return ErrInfo(ERR_HERE);
}

ErrInfo JsonMsgButtonEvent::Deserialize(const JSON::Value& value)
{
    ErrInfo err = EasySerializableMsgBase::Deserialize(value);
    if (!err.IsOk())
        return err;
    BtnId = JSON::GetInt32Or(value, kBtnIdKey, 0);
    DirectionId = JSON::GetInt32Or(value, kDirectionIdKey, 0);
    Action = JSON::GetInt32Or(value, kActionKey, 0);
    DeviceId = JSON::GetOptional<std::wstring>(value, kDeviceIdKey);
    return ErrInfo(ERR_HERE);
}

// ---- "led"

JsonMsgLed::JsonMsgLed()
    : EasySerializableMsgBase(kMsgName, {{L"led_id", LedId}, {L"red", Red}, {L"green", Green}, {L"blue", Blue}})
{
}

JsonMsgLed::~JsonMsgLed() = default;
JsonMsgLed::JsonMsgLed(const JsonMsgLed& other) = default;
JsonMsgLed& JsonMsgLed::operator=(const JsonMsgLed& other) = default;
} // namespace Network::Orvanel

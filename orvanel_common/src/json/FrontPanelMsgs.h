#pragma once
// The remote front panel of an intercom device: "screen" (the server sends
// one region of a device display, its contents as the binary attachment),
// "btn" (the client sends a button or joystick action) and "led" (the
// server sends an LED colour; nothing acts on it here).
//
// The numbers travel as the registry of EasySerializableMsgBase writes them:
// the 32-bit pattern as an unsigned number. "btn" reads its three numbers a
// second time as signed numbers, so a negative id written by a sender
// (4294967295 for -1) reads back as 0; peers rely on that wire form.

#include <cstdint>
#include <optional>
#include <string>

#include "json/EasySerializableMsgBase.h"

namespace Network::Orvanel
{
class JsonMsgScreen : public EasySerializableMsgBase
{
public:
    static constexpr const wchar_t* kMsgName = L"screen";
    JsonMsgScreen();
    ~JsonMsgScreen() override;
    JsonMsgScreen(const JsonMsgScreen& other);
    JsonMsgScreen& operator=(const JsonMsgScreen& other);

    // The registry, then "device_id" when DeviceId holds a value.
    ErrInfo Serialize(JSON::Value& value) const override;
    // The registry, then "device_id": empty when missing or not a string.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::int32_t ScreenId = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::optional<std::wstring> DeviceId;
};

class JsonMsgButtonEvent : public EasySerializableMsgBase
{
public:
    static constexpr const wchar_t* kMsgName = L"btn";
    JsonMsgButtonEvent();
    ~JsonMsgButtonEvent() override;
    JsonMsgButtonEvent(const JsonMsgButtonEvent& other);
    JsonMsgButtonEvent& operator=(const JsonMsgButtonEvent& other);

    // The registry, the three numbers again (the same patterns) and
    // "device_id" when DeviceId holds a value.
    ErrInfo Serialize(JSON::Value& value) const override;
    // The registry, then the three numbers again as signed 32-bit numbers
    // (0 when missing, not an integer or out of that range), which replace
    // the registry's; then "device_id".
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::int32_t BtnId = 0;
    std::int32_t DirectionId = 0;
    std::int32_t Action = 0;
    std::optional<std::wstring> DeviceId;
};

class JsonMsgLed : public EasySerializableMsgBase
{
public:
    static constexpr const wchar_t* kMsgName = L"led";
    JsonMsgLed();
    ~JsonMsgLed() override;
    JsonMsgLed(const JsonMsgLed& other);
    JsonMsgLed& operator=(const JsonMsgLed& other);

    std::int32_t LedId = 0;
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};
} // namespace Network::Orvanel

#pragma once
// The service messages of the server control protocol: the RTP end point
// ("set-rtp-endpoint"), user authorization ("user-authorization"), the boot
// loader ("bootloader"), a device reset ("reset") and RTP buffer statistics
// ("statistics"). Optional members are written only when they hold a value.
//
// "user-authorization" carries a user's passwords ("Password",
// "NewPassword"); its log form shows "***" for them.

#include <cstdint>
#include <optional>
#include <string>

#include "jsonmsg/JsonMsg.h"

namespace Network::Orvanel
{
class JsonMsgSetRtpEndpoint : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"set-rtp-endpoint";

    JsonMsgSetRtpEndpoint();
    ~JsonMsgSetRtpEndpoint() override;
    JsonMsgSetRtpEndpoint(const JsonMsgSetRtpEndpoint&) = default;
    JsonMsgSetRtpEndpoint& operator=(const JsonMsgSetRtpEndpoint&) = default;

    // "rtp-addr0", "rtp-addr1" and "rtp-port" (its 32-bit pattern as an
    // unsigned number) always; "sampling-rate" when present.
    ErrInfo Serialize(JSON::Value& value) const override;
    // Texts empty and the port 0 when missing or mistyped; "sampling-rate"
    // only from a JSON integer, which outside the unsigned 32-bit range
    // raises JSON::Exception.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring RtpAddr0;
    std::wstring RtpAddr1;
    std::int32_t RtpPort = 0;
    std::optional<std::uint32_t> SamplingRate;
};

class JsonMsgUserAuthorization : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"user-authorization";

    JsonMsgUserAuthorization();
    ~JsonMsgUserAuthorization() override;
    JsonMsgUserAuthorization(const JsonMsgUserAuthorization&) = default;
    JsonMsgUserAuthorization& operator=(const JsonMsgUserAuthorization&) = default;

    // Every member under its key when it holds a value; a missing or
    // mistyped key leaves the member empty.
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::optional<std::wstring> Login;
    std::optional<std::wstring> Password;
    std::optional<std::wstring> NewPassword;
    std::optional<bool> NeedAuthorize;
    std::optional<bool> NeedChangePassword;
    std::optional<bool> AuthorizationalResult;
    std::optional<std::wstring> Error;
    std::optional<bool> ShowLastLiteral;
    std::optional<bool> HideLiterals;

protected:
    // "Password" and "NewPassword".
    bool IsSecretKey(std::wstring_view key) const override;
};

class JsonMsgBootloader : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"bootloader";

    JsonMsgBootloader();
    ~JsonMsgBootloader() override;
    JsonMsgBootloader(const JsonMsgBootloader&) = default;
    JsonMsgBootloader& operator=(const JsonMsgBootloader&) = default;

    // "DeviceReady", "FlashAddr" and "FlashPort" when they hold values.
    ErrInfo Serialize(JSON::Value& value) const override;
    // All three start empty. A present "DeviceReady" that is a text, object
    // or array, and a "FlashPort" integer outside the unsigned 32-bit range,
    // raise JSON::Exception; other types leave the member empty.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::optional<bool> DeviceReady;
    std::optional<std::wstring> FlashAddr;
    std::optional<std::uint32_t> FlashPort;
};

// Resets the device; only the common keys.
class JsonMsgReset : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"reset";

    JsonMsgReset();
    ~JsonMsgReset() override;
    JsonMsgReset(const JsonMsgReset&) = default;
    JsonMsgReset& operator=(const JsonMsgReset&) = default;
};

class JsonMsgStatistics : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"statistics";

    JsonMsgStatistics();
    ~JsonMsgStatistics() override;
    JsonMsgStatistics(const JsonMsgStatistics&) = default;
    JsonMsgStatistics& operator=(const JsonMsgStatistics&) = default;

    // The three fullness values when they hold one: minimum and maximum as
    // 64-bit integers, the average as a floating-point number.
    ErrInfo Serialize(JSON::Value& value) const override;
    // The three values first (missing or mistyped: empty), then the common
    // keys, whose result it returns.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::optional<std::uint64_t> MinRtpBufferFullness;
    std::optional<float> AvgRtpBufferFullness;
    std::optional<std::uint64_t> MaxRtpBufferFullness;
};
} // namespace Network::Orvanel

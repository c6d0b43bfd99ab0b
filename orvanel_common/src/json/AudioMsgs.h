#pragma once
// The messages of the client's two peers on the JSON-over-TCP connection:
// "audio-login" and "vu-login" (the client logs its audio and VU peers in
// with the REST session id as "StreamId") and "audio-connect" (the server's
// answer to the audio login: the audio set-up).
//
// "StreamId" is the user's REST session: the log form of both logins shows
// "***" in its place.

#include <cstdint>
#include <string>
#include <string_view>

#include "jsonmsg/JsonMsg.h"
#include "rest_api/StretchBufferParams.h"

namespace Network::Orvanel
{
class JsonMsgAudioLogin : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"audio-login";
    JsonMsgAudioLogin();
    ~JsonMsgAudioLogin() override;
    JsonMsgAudioLogin(const JsonMsgAudioLogin&) = default;
    JsonMsgAudioLogin& operator=(const JsonMsgAudioLogin&) = default;

    // Every key, always; the signed numbers as their unsigned 32-bit pattern.
    ErrInfo Serialize(JSON::Value& value) const override;
    // "StreamId" empty when missing or not a string; "Channels" keeps its
    // value when missing, not an integer or out of the unsigned 32-bit range;
    // the two delays 0 when missing or outside the signed 32-bit range.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring StreamId;
    std::uint32_t Channels = 1;
    std::int32_t OverriddenRecvDelay = 0;
    std::int32_t OverriddenRecvDelayMax = 0;

protected:
    bool IsSecretKey(std::wstring_view key) const override;
};

class JsonMsgVuLogin : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"vu-login";
    JsonMsgVuLogin();
    ~JsonMsgVuLogin() override;
    JsonMsgVuLogin(const JsonMsgVuLogin&) = default;
    JsonMsgVuLogin& operator=(const JsonMsgVuLogin&) = default;

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring StreamId;

protected:
    bool IsSecretKey(std::wstring_view key) const override;
};

class JsonMsgAudioConnect : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"audio-connect";
    JsonMsgAudioConnect();
    ~JsonMsgAudioConnect() override;
    JsonMsgAudioConnect(const JsonMsgAudioConnect&) = default;
    JsonMsgAudioConnect& operator=(const JsonMsgAudioConnect&) = default;

    // Every key, always; "StretchBufParams" as an object.
    ErrInfo Serialize(JSON::Value& value) const override;
    // The delays and the rate 0, the packet length 10 when missing, not an
    // integer or outside the signed 32-bit range; "Channels" keeps its value
    // when unusable; "StretchBufParams" back to the default when missing.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::int32_t RecvDelayMax = 0;
    std::int32_t RecvDelay = 0;
    std::int32_t SamplingRate = 0;
    // One channel until the server says otherwise: a message without
    // "Channels" must not carry an undefined count into the audio set-up.
    std::uint32_t Channels = 1;
    std::int32_t RtpAudioPacketLengthMs = 10;
    ::Orvanel::Core::StretchBufferParams StretchBufParams;
};
} // namespace Network::Orvanel

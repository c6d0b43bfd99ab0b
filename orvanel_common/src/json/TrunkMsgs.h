#pragma once
// The trunk messages of the server control protocol: a trunk peer asks for a
// trunk's configuration and receives it, and asks for the trunk's proxy
// connections and receives them in full or as a change. Every message
// carries "TrunkId" and "Role" (a missing role reads Unknown, a text without
// a row Master).

#include <cstdint>
#include <string>
#include <vector>

#include "formats/AudioFormat.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/RtpStreamWire.h"
#include "intercom/TrunkProxyAbonentInfo.h"
#include "intercom/TrunkTypes.h"
#include "jsonmsg/JsonMsg.h"

namespace Network::Orvanel
{
// "req-trunk-config": "TrunkId", "Role".
class JsonMsgReqTrunkConfig : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"req-trunk-config";
    JsonMsgReqTrunkConfig();
    ~JsonMsgReqTrunkConfig() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring TrunkId;
    OrvanelCommon::TrunkRole Role = OrvanelCommon::TrunkRole::Unknown;
};

// "trunk-config": the trunk's title, audio format, transport, RTP data
// length and synchronisation, and its abonents.
class JsonMsgTrunkConfig : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"trunk-config";

    // One audio channel of the trunk and the local object it is linked to.
    struct AbonentConfig
    {
        std::uint32_t AudioIoNum = 0;
        std::wstring Title;
        OrvanelCommon::IntercomAbonentRef LinkedAboRef;

        void ToJson(JSON::Value& value) const;
        // "AudioIoNum" (0), "Title" (empty), "LinkedAboRef" (cleared when
        // missing). Returns true.
        bool FromJson(const JSON::Value& value);
        bool operator==(const AbonentConfig& other) const = default;
    };

    JsonMsgTrunkConfig();
    ~JsonMsgTrunkConfig() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    // Without "RtpAudioFormat" the format is built from "AudioIoCount"
    // channels and the "RtpAudioCodecType" text ("PCM16Fixed") at frequency
    // 0; without "RtpIoSyncParams" and "RtpAudioDataLength" the trunk
    // device's defaults apply.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring TrunkId;
    OrvanelCommon::TrunkRole Role = OrvanelCommon::TrunkRole::Unknown;
    std::wstring Title;
    media::AudioFormat RtpAudioFormat;
    OrvanelCommon::StreamingProtocol StreamingProtocol = OrvanelCommon::StreamingProtocol::RtpOverUdp;
    std::uint32_t RtpAudioDataLength = 1;
    OrvanelCommon::RtpIoSyncParams RtpIoSyncParams{0, 5};
    std::vector<AbonentConfig> Abonents;
};

// "req-trunk-prx-connections": "TrunkId", "Role".
class JsonMsgReqTrunkProxyConnections : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"req-trunk-prx-connections";
    JsonMsgReqTrunkProxyConnections();
    ~JsonMsgReqTrunkProxyConnections() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring TrunkId;
    OrvanelCommon::TrunkRole Role = OrvanelCommon::TrunkRole::Unknown;
};

// "trunk-prx-connections": "TrunkId", "Role", "Connections".
class JsonMsgTrunkProxyConnections : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"trunk-prx-connections";

    // One proxy connection: the trunk abonent's channel, the abonent on the
    // far side and the partners of the connection (under their own key
    // "PartnerRefs", beside "ProxyAbonentInfo").
    struct ConnectionInfo
    {
        std::uint32_t TrunkAboIoNum = 0;
        OrvanelCommon::TrunkProxyAbonentInfo ProxyAbonentInfo;
        std::vector<OrvanelCommon::IntercomAbonentRef> PartnerRefs;

        void ToJson(JSON::Value& value) const;
        // "ProxyAbonentInfo" only when present (the record's construction
        // state otherwise); a "PartnerRefs" that is not an array raises
        // JSON::Exception. Returns true.
        bool FromJson(const JSON::Value& value);
        bool operator==(const ConnectionInfo& other) const = default;
    };

    JsonMsgTrunkProxyConnections();
    ~JsonMsgTrunkProxyConnections() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring TrunkId;
    OrvanelCommon::TrunkRole Role = OrvanelCommon::TrunkRole::Unknown;
    std::vector<ConnectionInfo> Connections;

protected:
    explicit JsonMsgTrunkProxyConnections(std::wstring name);
};

// "trunk-prx-connections-update": the keys of "trunk-prx-connections" and
// "DeletedConnections".
class JsonMsgTrunkProxyConnectionsUpdate : public JsonMsgTrunkProxyConnections
{
public:
    static constexpr const wchar_t* kMsgName = L"trunk-prx-connections-update";

    struct DeletedConnectionInfo
    {
        std::uint32_t TrunkAboIoNum = 0;
        OrvanelCommon::IntercomAbonentRef ProxyAbonentRef;
        std::vector<OrvanelCommon::IntercomAbonentRef> PartnerRefs;

        void ToJson(JSON::Value& value) const;
        // "ProxyAbonentRef" cleared when missing; a "PartnerRefs" that is not
        // an array raises JSON::Exception. Returns true.
        bool FromJson(const JSON::Value& value);
        bool operator==(const DeletedConnectionInfo& other) const = default;
    };

    JsonMsgTrunkProxyConnectionsUpdate();
    ~JsonMsgTrunkProxyConnectionsUpdate() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<DeletedConnectionInfo> DeletedConnections;
};
} // namespace Network::Orvanel

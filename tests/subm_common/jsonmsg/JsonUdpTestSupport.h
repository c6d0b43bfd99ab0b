#pragma once
// Owners, raw peers and helpers for the JSON-over-UDP tests: a receiver that
// records every callback, loopback addresses, datagram building and reading.

#include "core/ErrInfo.h"
#include "net/Packet.h"
#include "net/SockAddr.h"
#include "net/NetUdpTestPeers.h"
#include "jsonmsg/IJsonUdpManager.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace judptest
{
// Records what a JSON-over-UDP layer reports to its owner.
class RecordingJsonUdpReceiver : public Network::IJsonUdpReceiver
{
public:
    struct Received
    {
        std::shared_ptr<Network::JsonMsg> msg;
        Network::SockAddr from;
    };

    void OnMsgSent(Network::IJsonUdpManager* /*source*/, const std::shared_ptr<Network::JsonMsg>& msg) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.push_back(msg);
    }
    void OnMsgReceived(Network::IJsonUdpManager* /*source*/, const std::shared_ptr<Network::JsonMsg>& msg,
                       const Network::SockAddr& from) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back({msg, from});
    }
    void OnError(Network::IJsonUdpManager* /*source*/, ErrInfo err) override
    {
        err.SetHandled();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back(err.GetText());
    }

    std::vector<std::shared_ptr<Network::JsonMsg>> Sent() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }
    std::vector<Received> ReceivedMsgs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    std::vector<std::wstring> Errors() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }
    size_t SentCount() const { return Sent().size(); }
    size_t ReceivedCount() const { return ReceivedMsgs().size(); }
    size_t ErrorCount() const { return Errors().size(); }

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Network::JsonMsg>> m_sent;
    std::vector<Received> m_received;
    std::vector<std::wstring> m_errors;
};

inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 1)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

// A datagram: `json` as it stands, a NUL, then `attachment`.
inline std::string Datagram(const std::string& json, const std::string& attachment = std::string())
{
    return json + std::string(1, '\0') + attachment;
}

// The message a raw peer received (null when the bytes hold none).
inline std::unique_ptr<Network::JsonMsg> ReadDatagram(const std::string& bytes)
{
    Network::Packet packet(bytes.size());
    packet.Append(bytes.data(), bytes.size());
    return Network::JsonMsg::FromPacket(packet, nullptr, nullptr);
}

// The bytes of `msg` as the manager writes them.
inline std::string WriteDatagram(const Network::JsonMsg& msg)
{
    Network::Packet packet;
    ErrInfo err = msg.ToPacket(packet, false);
    err.SetHandled();
    return std::string(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
}

} // namespace judptest

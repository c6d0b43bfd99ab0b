// Fuzzes the receiving side of the JSON-over-UDP layer with arbitrary
// datagrams: the manager reads each datagram and hands what it reads to an
// acknowledged connection, which checks for repeats and puts attachments
// together from "attach" segments. The input is a sequence of datagrams,
// each a 16-bit little-endian length followed by that many bytes (the last
// one takes what is left). Neither side is started, so no socket is touched:
// the connection's acks fail with "Bad socket" and go to its owner.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/ComponentInfo.h"
#include "core/ErrInfo.h"
#include "net/NetManagerFactory.h"
#include "net/Packet.h"
#include "net/SockAddr.h"
#include "jsonmsg/IJsonUdpManager.h"
#include "jsonmsg/JsonUdpConnect.h"
#include "jsonmsg/JsonUdpManager.h"

namespace
{
class QuietOwner : public Network::IJsonUdpReceiver
{
public:
    void OnMsgSent(Network::IJsonUdpManager*, const std::shared_ptr<Network::JsonMsg>&) override {}
    void OnMsgReceived(Network::IJsonUdpManager*, const std::shared_ptr<Network::JsonMsg>&,
                       const Network::SockAddr&) override
    {
    }
    void OnError(Network::IJsonUdpManager*, ErrInfo err) override { err.SetHandled(); }
};

Network::INetManager& NetManager()
{
    // Never started: it only has to exist for the objects made on it.
    static std::unique_ptr<Network::INetManager> manager(Network::CreateNetManager(L"JsonUdpFuzz", false, 1, false));
    return *manager;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietOwner owner;
    auto connect = Network::JsonUdpConnect::Create(ComponentInfo{L"Fuzz"}, NetManager());
    Network::JsonUdpConnectParams connectParams;
    connectParams.Receiver = &owner;
    connect->Init(connectParams).SetHandled();

    auto manager = Network::JsonUdpManager::Create(ComponentInfo{L"Fuzz"}, NetManager());
    Network::JsonUdpManagerParams params;
    params.Receiver = connect.get();
    manager->Init(params).SetHandled();

    const Network::SockAddr from(L"127.0.0.1", 15001);
    size_t pos = 0;
    while (pos < size)
    {
        size_t length = size - pos;
        if (length >= 2)
        {
            const size_t declared = static_cast<size_t>(data[pos]) | (static_cast<size_t>(data[pos + 1]) << 8);
            pos += 2;
            length = declared < size - pos ? declared : size - pos;
        }
        else
        {
            pos += length;
            length = 0;
        }
        auto packet = std::make_unique<Network::Packet>(length);
        packet->Append(data + pos, length);
        pos += length;
        manager->OnDatagramReceived(nullptr, packet, from);
    }
    return 0;
}

// Fuzzes what the audio-interface units send: discovery answers and unit
// messages ("dev_info", "state", "inputs", "bypass", the FM answers) read
// from datagrams and handed to the broadcast receiver and to the three
// device models, and raw datagrams into the RTP manager's sequence sync and
// its float conversion.
//
// The input is a sequence of records: a kind byte, a 16-bit little-endian
// length and that many bytes (the last record takes what is left). Kind 0:
// a control datagram; kind 1: an RTP datagram for receive channel 0, kind 2
// for channel 1; kind 3: one audio period is pulled; kind 4: the VX305 takes
// its tuner lists from the last description it accepted, as it does when it
// connects. Nothing is started, so no socket is touched.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audiounits/BroadcastReceiver.h"
#include "audiounits/VantlinkDeviceVx3.h"
#include "audiounits/VantlinkDeviceVx305.h"
#include "audiounits/VantlinkDeviceVx922.h"
#include "jsonmsg/AsioDriverJsonMsgFactory.h"
#include "jsonmsg/JsonMsg.h"
#include "net/NetManagerFactory.h"
#include "net/Packet.h"
#include "rtpmanager/RtpAudioManager.h"
#include "rtpmanager/RtpManager.h"

namespace
{
Network::INetManager& NetManager()
{
    // Never started: it only has to exist for the objects made on it.
    static std::unique_ptr<Network::INetManager> manager(
        Network::CreateNetManager(L"VantlinkUnitFuzz", false, 1, false));
    return *manager;
}

// Connects its tuners the way Init would, without a link.
class TunerVx305 : public Vantlink::DeviceVx305
{
public:
    using DeviceVx305::DeviceVx305;
    void Connect()
    {
        if (GetInputs() <= Vantlink::kMaxUnitStreams)
            OnConnected();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Network::SockAddr unit(L"127.0.0.2", 5000);
    Vantlink::BroadcastReceiver receiver(Network::SockAddr(L"127.0.0.1", 15001), Network::SockAddr(L"127.0.0.3", 15001));
    Vantlink::DeviceVx922 vx922(NetManager(), NetManager());
    TunerVx305 vx305(NetManager(), NetManager());
    Vantlink::DeviceVx3 vx3(NetManager(), NetManager());

    Network::RtpAudioManager rtp(L"Fuzz", NetManager());
    Network::RtpManagerInfo info;
    info.SampleFreq = 48000;
    info.PacketSmplSize = 192;
    info.RecvChans.resize(2);
    info.RecvChans[1].PayloadType = 101;
    rtp.Init(info).SetHandled();
    std::vector<float> memory(4 * 192);
    const std::vector<float*> buffers{memory.data(), memory.data() + 192, memory.data() + 384, memory.data() + 576};

    size_t pos = 0;
    while (pos < size)
    {
        const uint8_t kind = data[pos++] % 5;
        size_t length = size - pos;
        if (length >= 2)
        {
            const size_t declared = static_cast<size_t>(data[pos]) | (static_cast<size_t>(data[pos + 1]) << 8);
            pos += 2;
            length = declared < size - pos ? declared : size - pos;
        }
        auto packet = std::make_unique<Network::Packet>(length);
        packet->Append(data + pos, length);
        pos += length;

        if (kind == 0)
        {
            std::shared_ptr<Network::JsonMsg> msg(
                Network::JsonMsg::FromPacket(*packet, &Network::AsioDriverJsonMsgFactory::Instance(), &unit));
            if (!msg)
                continue;
            receiver.OnMsgReceived(nullptr, msg, unit);
            vx922.OnMsgReceived(nullptr, msg, unit);
            vx305.OnMsgReceived(nullptr, msg, unit);
            vx3.OnMsgReceived(nullptr, msg, unit);
        }
        else if (kind == 1 || kind == 2)
        {
            Network::RtpManager& manager = rtp.GetManager();
            manager.OnRtpPacket(manager.GetRecvChan(kind - 1u).get(), std::move(packet));
        }
        else if (kind == 3)
            rtp.RecvAudio(buffers, 192);
        else
            vx305.Connect();
    }
    return 0;
}

#pragma once
// The unit's RTP audio as a device object drives it: receive channels that
// realign the unit's streams and tick the device once per packet period,
// send channels towards the unit, and float buffers in and out.
//
// The RTP manager that does the work lives in the media graph library, above
// this one; the program (or a test) registers its factory once with
// SetRtpAudioLinkFactory, and device objects create their link through
// CreateRtpAudioLink. Without a registered factory no link is created and a
// device's Start fails with "Can not create objects".

#include "core/ErrInfo.h"
#include "net/ISyncSource.h"
#include "net/SockAddr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Network
{
class INetManager;
} // namespace Network

namespace Vantlink
{
struct RtpAudioLinkChannel
{
    // Receive: the local address to listen on; send: the unit's address.
    Network::SockAddr Address;
    std::uint8_t PayloadType = 0; // send channels only
};

struct RtpAudioLinkInfo
{
    std::uint32_t SampleFreq = 0;
    std::uint32_t PacketSmplSize = 0;
    std::uint32_t BufferSize = 9;  // receive window in packets
    std::uint32_t BufferDelay = 5; // start position after a sync lock
    std::vector<RtpAudioLinkChannel> RecvChans;
    std::vector<RtpAudioLinkChannel> SendChans;
};

// Ticks its targets (Network::ISyncTarget::OnSync) on the receiving thread:
// with the highest received timestamp once per new packet period, with -1
// when the receive streams lose their sync.
class IRtpAudioLink : public Network::ISyncSource
{
public:
    [[nodiscard]] virtual ErrInfo Init(const RtpAudioLinkInfo& info) = 0;
    [[nodiscard]] virtual ErrInfo Start() = 0;
    // Closes the channels. Returns only when no tick is running any more on
    // another thread, and no tick starts afterwards, so the caller may free
    // what its ticks use.
    virtual void Stop() = 0;
    // One period of every receive channel into `buffers` (two per stereo
    // stream); a missing packet gives zeros.
    virtual void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) = 0;
    // One period of `buffers` out through every send channel; a null buffer
    // sends silence.
    virtual void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) = 0;
};

using RtpAudioLinkFactory =
    std::function<std::unique_ptr<IRtpAudioLink>(const std::wstring& name, Network::INetManager& netManager)>;

// Replaces the process-wide factory (an empty one removes it).
void SetRtpAudioLinkFactory(RtpAudioLinkFactory factory);
// A new link from the registered factory; null when none is registered or it
// made none.
std::unique_ptr<IRtpAudioLink> CreateRtpAudioLink(const std::wstring& name, Network::INetManager& netManager);
} // namespace Vantlink

#pragma once
// How a client exchanges RTP audio with the server, as the server hands it
// over and as the settings storage keeps it ("ClientRtpParams"): the
// server's and the client's addresses, whether RTP goes through audio pipes
// of the JSON-over-TCP connection instead of UDP and which pipes, the audio
// format, the receive delays and the clock synchronisation.
//
// The exchange itself (receive delays, TCP flag, format, synchronisation)
// is the transport context; the send transport holds the server's
// addresses and the send pipe, the receive transport the client's addresses
// and the receive pipe. A plain value without locking.

#include "transceiver/RtpIoInfo.h"

namespace JSON
{
class Value;
}

namespace Orvanel::Core
{
class ClientRtpParams : public Network::RtpIoInfo
{
public:
    ClientRtpParams() = default;
    ClientRtpParams(const ClientRtpParams&) = default;
    ClientRtpParams& operator=(const ClientRtpParams&) = default;
    virtual ~ClientRtpParams() = default;

    // Without TCP, true when the receive or the send transport has no
    // address; with TCP never.
    virtual bool IsEmpty() const;

    // Every key; "RtpAudioDataLength" only when present.
    void ToJson(JSON::Value& value) const;
    // Lenient for every key but two: a missing "RtpFormat", or an
    // "RtpAudioDataLength" that is no unsigned 32-bit number, throws
    // JSON::Exception, leaving the values read before it. Returns what the
    // format's reader answers.
    bool FromJson(const JSON::Value& value);

    // The transport context and both transports.
    bool operator==(const ClientRtpParams& other) const;
    bool operator!=(const ClientRtpParams& other) const { return !(*this == other); }
};
} // namespace Orvanel::Core

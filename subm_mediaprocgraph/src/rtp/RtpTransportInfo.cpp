/*
 * Switches a stream's endpoint between UDP addresses and a TCP pipe, and checks and compares it;
 * UseTcp selects which set of fields IsValid examines.
 */
#include "rtp/RtpTransportInfo.h"

namespace Network
{
namespace
{
void SetAddress(SockAddr& address, const std::wstring& text, int port)
{
    // An empty text clears the slot, so a stream with a single address leaves the other one unset.
    if (text.empty())
        address.Reset();
    else
        (void)address.Set(text, port); // a failure is logged there and leaves it unset
}
} // namespace

void RtpTransportInfo::SetUdp(const std::wstring& address1, const std::wstring& address2, int port)
{
    SetAddress(Address1, address1, port);
    SetAddress(Address2, address2, port);
    PipeManager = nullptr;
    UseTcp = false;
}

void RtpTransportInfo::SetTcp(PacketPipeManager* pipeManager, const std::wstring& pipeId)
{
    // Equality compares the addresses whatever the transport, so old UDP values must not remain.
    Address1.Reset();
    Address2.Reset();
    UseTcp = true;
    PipeManager = pipeManager;
    PipeId = pipeId;
}

bool RtpTransportInfo::IsValid() const
{
    if (UseTcp)
        return PipeManager != nullptr && !PipeId.empty();
    // One address is enough for UDP.
    return Address1.IsSet() || Address2.IsSet();
}

bool RtpTransportInfo::operator==(const RtpTransportInfo& other) const
{
    // Pipe managers are compared as pointers, so only the same object counts as equal.
    return Address1 == other.Address1 && Address2 == other.Address2 && RecvDelay == other.RecvDelay &&
           RecvDelayMax == other.RecvDelayMax && UseTcp == other.UseTcp && PipeId == other.PipeId &&
           PipeManager == other.PipeManager;
}
} // namespace Network

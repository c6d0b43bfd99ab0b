#include "json/ClientRtpParams.h"

#include "dsp/ResamplerType.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "json/RtpIoSyncJson.h"
#include "rtp/RtpStreamParams.h"

namespace Orvanel::Core
{
namespace
{
constexpr std::int32_t kNoResampler = static_cast<std::int32_t>(dsp::ResamplerType::None);
constexpr std::int32_t kBez6 = static_cast<std::int32_t>(dsp::ResamplerType::Bez6);
// The queue delays a record without them starts from.
constexpr std::uint32_t kDefaultRecvDelayMax = 30;
constexpr std::uint32_t kDefaultRecvDelay = 15;

// "" for an unset address, "a.b.c.d" without a port, "a.b.c.d:port".
std::wstring AddressText(const Network::SockAddr& address)
{
    return address.IsSet() ? address.ToString() : std::wstring();
}

// An empty text, or one that does not parse or resolve, leaves the address
// unset.
void ReadAddress(const JSON::Value& object, std::wstring_view key, Network::SockAddr& address)
{
    const std::wstring text = JSON::GetWStringOr(object, key, L"");
    address.Reset();
    if (!text.empty())
        (void)address.SetHostPort(text); // a failure leaves it unset, which is the answer
}

// The synchronisation as it is written: a resampler only where the scheme
// resamples (above Channels) and one is chosen, Bez6 otherwise.
std::int32_t WrittenResampler(std::int32_t scheme, std::int32_t resampler)
{
    return scheme > 1 && resampler != kNoResampler ? resampler : kBez6;
}
} // namespace

bool ClientRtpParams::IsEmpty() const
{
    if (UseTcp)
        return false;
    return !recvTransport.IsValid() || !sendTransport.IsValid();
}

void ClientRtpParams::ToJson(JSON::Value& value) const
{
    value.Item(L"ServerIpAddress1").SetString(AddressText(sendTransport.Address1));
    value.Item(L"ServerIpAddress2").SetString(AddressText(sendTransport.Address2));
    value.Item(L"ClientIpAddress1").SetString(AddressText(recvTransport.Address1));
    value.Item(L"ClientIpAddress2").SetString(AddressText(recvTransport.Address2));

    JSON::Value& queue = value.Item(L"RtpQueueParams");
    queue.Item(L"RecvDelayMax").SetUInt32(static_cast<std::uint32_t>(RecvDelayMax));
    queue.Item(L"RecvDelay").SetUInt32(static_cast<std::uint32_t>(RecvDelay));
    // The client's queue has no stretch-buffer choice of its own.
    JSON::Value& stretch = queue.Item(L"StretchBufferParams");
    stretch.Item(L"Type").SetString(StretchBufferTypeToStr(StretchBufferType::Default));
    stretch.Item(L"Args").SetString(L"");

    JSON::Value& format = value.Item(L"RtpFormat");
    format.MakeObject();
    AudioFormat.ToJson(format);
    if (FrameLengthMs)
        value.Item(L"RtpAudioDataLength").SetUInt32(*FrameLengthMs);

    value.Item(L"UseTcp").SetBool(UseTcp);
    value.Item(L"TcpAudioSendPipeId").SetString(sendTransport.PipeId);
    value.Item(L"TcpAudioRecvPipeId").SetString(recvTransport.PipeId);

    OrvanelCommon::RtpIoSyncToJson({SyncScheme, WrittenResampler(SyncScheme, ResamplerType)},
                                   value.Item(L"RtpIoSyncParams"));
    value.Item(L"RtpSyncProtocolVersion").SetInt32(SyncProtocolVersion);
}

bool ClientRtpParams::FromJson(const JSON::Value& value)
{
    ReadAddress(value, L"ServerIpAddress1", sendTransport.Address1);
    ReadAddress(value, L"ServerIpAddress2", sendTransport.Address2);
    ReadAddress(value, L"ClientIpAddress1", recvTransport.Address1);
    ReadAddress(value, L"ClientIpAddress2", recvTransport.Address2);

    UseTcp = JSON::GetBoolOr(value, L"UseTcp", false);
    sendTransport.PipeId = JSON::GetWStringOr(value, L"TcpAudioSendPipeId", L"");
    recvTransport.PipeId = JSON::GetWStringOr(value, L"TcpAudioRecvPipeId", L"");

    // The stretch-buffer part of the queue is the server's concern only.
    const JSON::Value queue = JSON::GetMemberOr(value, L"RtpQueueParams", JSON::Value());
    RecvDelayMax = static_cast<std::int32_t>(JSON::GetUInt32Or(queue, L"RecvDelayMax", kDefaultRecvDelayMax));
    RecvDelay = static_cast<std::int32_t>(JSON::GetUInt32Or(queue, L"RecvDelay", kDefaultRecvDelay));

    OrvanelCommon::RtpIoSyncParams sync;
    OrvanelCommon::RtpIoSyncFromJson(JSON::GetMemberOr(value, L"RtpIoSyncParams", JSON::Value()), sync);
    SyncScheme = sync.Scheme;
    ResamplerType = sync.ResamplerType;

    // Required: a record without a format cannot carry audio.
    const bool formatRead = AudioFormat.FromJson(value.GetItem(L"RtpFormat"));

    if (value.FindItem(L"RtpAudioDataLength") != nullptr)
        FrameLengthMs = value.GetItem(L"RtpAudioDataLength").GetUInt32();
    else
        FrameLengthMs.reset();

    SyncProtocolVersion = JSON::GetInt32Or(value, L"RtpSyncProtocolVersion", 0);
    return formatRead;
}

bool ClientRtpParams::operator==(const ClientRtpParams& other) const
{
    return Network::RtpTransportContext::operator==(other) && recvTransport == other.recvTransport &&
           sendTransport == other.sendTransport;
}
} // namespace Orvanel::Core

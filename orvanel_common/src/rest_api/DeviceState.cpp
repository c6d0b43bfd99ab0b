#include "rest_api/DeviceState.h"

#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace RestApi
{
namespace
{
// Only "Connected" and "Disconnected" are taken back; "NotConfigured" is
// written for a state that is not known and reads as Disconnected.
using LinkTexts = EnumTexts<&OrvanelCommon::DeviceConnectionStateToStr,
                            &OrvanelCommon::DeviceConnectionStateFromOptStr>;

// A port the server leaves out (or sends in another form) is not news: the
// record keeps the one it knows.
bool ReadServerRtpPort(const JSON::Value& object, DeviceState& state)
{
    if (const std::optional<std::uint32_t> port = ReadOptUInt32(object, L"ServerRtpPort"))
        state.serverRtpPort = *port;
    return true;
}

bool ReadRtpStreamState(const JSON::Value& object, DeviceState& state)
{
    const JSON::Value* streams = MemberOrNull(object, L"RtpStreamState");
    if (streams == nullptr)
        return true;
    state.rtpStreamStateClientSide = ReadInt32(*streams, L"ClientSide");
    state.rtpStreamStateServerSide = ReadInt32(*streams, L"ServerSide");
    return true;
}

// Always an object, {} when neither side is known, so the member never
// lacks content.
void WriteRtpStreamState(MemberSink& out, const DeviceState& state, WritePurpose)
{
    out.Key(L"RtpStreamState");
    out.BeginObject();
    if (state.rtpStreamStateClientSide.has_value())
    {
        out.Key(L"ClientSide");
        out.Int32(*state.rtpStreamStateClientSide);
    }
    if (state.rtpStreamStateServerSide.has_value())
    {
        out.Key(L"ServerSide");
        out.Int32(*state.rtpStreamStateServerSide);
    }
    out.EndObject();
}
} // namespace

const RecordFields& DeviceState::Fields()
{
    using F = FieldsOf<DeviceState>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&DeviceState::state, LinkTexts>(L"State", LinkState::Disconnected),
        F::Field<&DeviceState::ipAddr>(L"IpAddr"),
        F::Field<&DeviceState::ipAddr2>(L"IpAddr2"),
        F::Field<&DeviceState::clientRtpAddr>(L"ClientRtpAddr"),
        F::Field<&DeviceState::clientRtpAddr2>(L"ClientRtpAddr2"),
        F::Custom<&DeviceState::serverRtpPort, &ReadServerRtpPort, nullptr>(L"ServerRtpPort"),
        F::Enum<&DeviceState::connectionStateA1, LinkTexts>(L"ConnectionStateA1", LinkState::Disconnected),
        F::Enum<&DeviceState::connectionStateA2, LinkTexts>(L"ConnectionStateA2", LinkState::Disconnected),
        F::Enum<&DeviceState::connectionStateB1, LinkTexts>(L"ConnectionStateB1", LinkState::Disconnected),
        F::Enum<&DeviceState::connectionStateB2, LinkTexts>(L"ConnectionStateB2", LinkState::Disconnected),
        F::Field<&DeviceState::macAddr>(L"MacAddr"),
        F::Field<&DeviceState::macAddr2>(L"MacAddr2"),
        F::Field<&DeviceState::deviceId>(L"DeviceId"),
        F::Field<&DeviceState::deviceConnectionTime>(L"DeviceConnectionTime"),
        F::Field<&DeviceState::deviceDisconnectTime>(L"DeviceDisconnectTime"),
        F::Field<&DeviceState::gpi>(L"GPI"),
        F::Field<&DeviceState::errorMsg>(L"ErrorMsg"),
        // Both sides in one member, read last.
        F::Custom<&DeviceState::rtpStreamStateClientSide, &ReadRtpStreamState, &WriteRtpStreamState>(
            L"RtpStreamState"),
        F::Local<&DeviceState::rtpStreamStateServerSide>(),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers, /*readNeedsObject=*/true);
    return kRecord;
}

bool DeviceState::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void DeviceState::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceState::operator==(const DeviceState& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi

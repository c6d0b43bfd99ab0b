#include "rest_api/ClientRedundancyState.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
using RestApi::WritePurpose;
using State = ClientRedundancyState;

bool ReadCurrentServer(const JSON::Value& value, State& state)
{
    state.currentServer = Redundancy::ServerRoleFromString(RestApi::ReadText(value, L"CurrentServer"));
    return true;
}

void WriteCurrentServer(JSON::Value& value, const State& state, WritePurpose)
{
    value.Item(L"CurrentServer").SetString(Redundancy::ServerRoleToString(state.currentServer));
}

bool ReadServerState(const JSON::Value& value, State& state)
{
    state.serverState = Redundancy::OperationStateFromString(RestApi::ReadText(value, L"ServerState", L"Inactive"));
    return true;
}

void WriteServerState(JSON::Value& value, const State& state, WritePurpose)
{
    value.Item(L"ServerState").SetString(Redundancy::OperationStateToString(state.serverState));
}

// Read as an unsigned 32-bit number, held and written as 64 bits.
bool ReadNetworkIdx(const JSON::Value& value, State& state)
{
    state.networkIdx = RestApi::ReadUInt32(value, L"NetworkIdx");
    return true;
}
} // namespace

const RestApi::RecordFields& ClientRedundancyState::Fields()
{
    using F = RestApi::FieldsOf<State>;
    static constexpr RestApi::FieldDesc kFields[] = {
        F::Custom<&State::currentServer, &ReadCurrentServer, &WriteCurrentServer>(L"CurrentServer"),
        F::Custom<&State::serverState, &ReadServerState, &WriteServerState>(L"ServerState"),
        F::Custom<&State::networkIdx, &ReadNetworkIdx, nullptr>(L"NetworkIdx"),
    };
    static constexpr RestApi::RecordFields kRecord(kFields);
    return kRecord;
}

bool ClientRedundancyState::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void ClientRedundancyState::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool ClientRedundancyState::operator==(const ClientRedundancyState& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon

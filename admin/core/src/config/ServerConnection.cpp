/*
 * Gives a saved connection its start values, its JSON form and the comparisons that tell
 * controllers which edits concern them. Reading does not build on the record's earlier content for
 * the single fields: each takes the stored value or a fixed fallback. The panel list differs, as
 * it keeps its content when the JSON has no array for it. The free functions WriteJson and
 * ReadJson only forward to the members.
 */
#include "config/ServerConnection.h"

#include "core/Guid.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "storage/StorageValueRegistry.h"

namespace OrvAdmin
{
const wchar_t* const ServerConnectionTypeId = L"ServerConnection";

namespace
{
const Storage::ValueTypeRegistration<ServerConnectionValue> s_serverConnection;

constexpr std::int32_t kDefaultJsonTcpPort = 15352;
// Used only for the starting connection. A record read without a REST port gets 0, whereas one
// without a JSON-over-TCP port gets 15352.
constexpr std::int32_t kDefaultRestPort = 9999;
// These two repeat the member initialisers of the struct, so that a record read without delays
// matches a cleared one; change them together.
constexpr std::int32_t kDefaultRecvDelay = 15;
constexpr std::int32_t kDefaultRecvDelayMax = 30;

bool AddressesDiffer(const ServerConnection& a, const ServerConnection& b)
{
    // The addresses are compared as text, so two spellings of one address count as different. Both
    // endpoint comparisons use this, so an address edit concerns the REST and the JSON-over-TCP
    // side alike.
    return a.ServerIpAddrA1 != b.ServerIpAddrA1 || a.ServerIpAddrA2 != b.ServerIpAddrA2 ||
           a.ServerIpAddrB1 != b.ServerIpAddrB1 || a.ServerIpAddrB2 != b.ServerIpAddrB2;
}

void SetNumber(JSON::Value& object, const wchar_t* key, std::int32_t number)
{
    // Numbers are written as unsigned, so -1 would be stored as 4294967295.
    object.Item(key).SetUInt32(static_cast<std::uint32_t>(number));
}
} // namespace

// Assigning a new object returns every field to its initialiser, so a field added later is covered
// without a change here.
void ServerConnection::Clear()
{
    *this = ServerConnection();
}

void ServerConnection::SetDefaults()
{
    // This empties Id too, so an identifier has to be assigned after SetDefaults, not before it.
    Clear();
    Title = L"localhost";
    Login = L"admin";
    ServerIpAddrA1 = L"127.0.0.1";
    ServerRestPortA = kDefaultRestPort;
    ServerJsonTcpPortA = kDefaultJsonTcpPort;
    ServerIpAddrB1 = L"127.0.0.2";
    ServerRestPortB = kDefaultRestPort;
    ServerJsonTcpPortB = kDefaultJsonTcpPort;
    ControlAreaCells.assign(1, std::wstring());
}

bool ServerConnection::RestEndpointsDiffer(const ServerConnection& other) const
{
    // RestController restarts its client when this is true. A further field that goes into the
    // client's configuration must also be compared here, or editing it would have no effect until
    // the next restart.
    return AddressesDiffer(*this, other) || ServerRestPortA != other.ServerRestPortA ||
           ServerRestPortB != other.ServerRestPortB;
}

bool ServerConnection::JsonTcpEndpointsDiffer(const ServerConnection& other) const
{
    // The delays count even while the override is off: changing OverriddenRecvDelay from 15 to 20
    // is a difference in either case.
    return AddressesDiffer(*this, other) || ServerJsonTcpPortA != other.ServerJsonTcpPortA ||
           ServerJsonTcpPortB != other.ServerJsonTcpPortB ||
           OverrideServerRecvDelay != other.OverrideServerRecvDelay ||
           OverriddenRecvDelay != other.OverriddenRecvDelay || OverriddenRecvDelayMax != other.OverriddenRecvDelayMax;
}

void ServerConnection::ToJson(JSON::Value& value) const
{
    // The names written here are the stored format and must match those in FromJson; with a
    // renamed key, existing records would silently read as the fallback.
    value.Item(L"Id").SetString(Id);
    value.Item(L"Title").SetString(Title);
    value.Item(L"Login").SetString(Login);
    value.Item(L"ServerIpAddrA1").SetString(ServerIpAddrA1);
    value.Item(L"ServerIpAddrA2").SetString(ServerIpAddrA2);
    SetNumber(value, L"ServerRestPortA", ServerRestPortA);
    SetNumber(value, L"ServerJsonTcpPortA", ServerJsonTcpPortA);
    value.Item(L"ServerIpAddrB1").SetString(ServerIpAddrB1);
    value.Item(L"ServerIpAddrB2").SetString(ServerIpAddrB2);
    SetNumber(value, L"ServerRestPortB", ServerRestPortB);
    SetNumber(value, L"ServerJsonTcpPortB", ServerJsonTcpPortB);
    value.Item(L"OverrideServerRecvDelay").SetBool(OverrideServerRecvDelay);
    SetNumber(value, L"OverriddenRecvDelay", OverriddenRecvDelay);
    SetNumber(value, L"OverriddenRecvDelayMax", OverriddenRecvDelayMax);
    JSON::Value::SetArray<std::wstring>(value, L"ControlAreaCells", ControlAreaCells,
                                        [](JSON::Value& element, const std::wstring& cell) { element.SetString(cell); });
    // Each panel becomes an object of its own, with the two member names that FromJson looks up in
    // the elements.
    JSON::Value::SetArray<RemoteVx6xxPanel>(value, L"RemoteVx6xxPanels", RemoteVx6xxPanels,
                                            [](JSON::Value& element, const RemoteVx6xxPanel& panel)
                                            {
                                                element.Item(L"DeviceId").SetString(panel.DeviceId);
                                                element.Item(L"Detached").SetBool(panel.Detached);
                                            });
    value.Item(L"ControllerModeEnabled").SetBool(ControllerModeEnabled);
    value.Item(L"ControllerModeDeviceId").SetString(ControllerModeDeviceId);
}

bool ServerConnection::FromJson(const JSON::Value& value)
{
    Id = JSON::GetWStringOr(value, L"Id", L"");
    Title = JSON::GetWStringOr(value, L"Title", L"");
    Login = JSON::GetWStringOr(value, L"Login", L"");
    ServerIpAddrA1 = JSON::GetWStringOr(value, L"ServerIpAddrA1", L"");
    ServerIpAddrA2 = JSON::GetWStringOr(value, L"ServerIpAddrA2", L"");
    ServerRestPortA = JSON::GetInt32Or(value, L"ServerRestPortA", 0);
    // Read as unsigned, the way SetNumber writes it, and cast back, so 4294967295 becomes -1
    // again.
    ServerJsonTcpPortA = static_cast<std::int32_t>(JSON::GetUInt32Or(value, L"ServerJsonTcpPortA", kDefaultJsonTcpPort));
    ServerIpAddrB1 = JSON::GetWStringOr(value, L"ServerIpAddrB1", L"");
    ServerIpAddrB2 = JSON::GetWStringOr(value, L"ServerIpAddrB2", L"");
    ServerRestPortB = JSON::GetInt32Or(value, L"ServerRestPortB", 0);
    ServerJsonTcpPortB = static_cast<std::int32_t>(JSON::GetUInt32Or(value, L"ServerJsonTcpPortB", kDefaultJsonTcpPort));
    OverrideServerRecvDelay = JSON::GetBoolOr(value, L"OverrideServerRecvDelay", false);
    OverriddenRecvDelay = JSON::GetInt32Or(value, L"OverriddenRecvDelay", kDefaultRecvDelay);
    OverriddenRecvDelayMax = JSON::GetInt32Or(value, L"OverriddenRecvDelayMax", kDefaultRecvDelayMax);
    // Missing, or ended by an element that is no text: what was read stays.
    (void)JSON::ReadWStringArrayMember(value, L"ControlAreaCells", ControlAreaCells);

    // The type is tested before the lookup, so JSON that is no object gives null here and leaves
    // the panels as they were.
    const JSON::Value* panels = value.GetType() == JSON::Value::kObject ? value.FindItem(L"RemoteVx6xxPanels") : nullptr;
    if (panels != nullptr && panels->GetType() == JSON::Value::kArray)
    {
        // Cleared only once an array is known to be there: an empty array empties the list, a
        // missing one keeps it.
        RemoteVx6xxPanels.clear();
        for (std::size_t i = 0; i < panels->GetArraySize(); ++i)
        {
            const JSON::Value& element = panels->GetElement(i);
            // An object without these members still adds a panel, with an empty DeviceId and not
            // detached, so the panels keep the positions they have in the array.
            RemoteVx6xxPanels.push_back(
                {JSON::GetWStringOr(element, L"DeviceId", L""), JSON::GetBoolOr(element, L"Detached", false)});
        }
    }
    ControllerModeEnabled = JSON::GetBoolOr(value, L"ControllerModeEnabled", false);
    ControllerModeDeviceId = JSON::GetWStringOr(value, L"ControllerModeDeviceId", L"");
    return true;
}

void NewConnectionId(std::wstring& id)
{
    // Id is also the storage key, so a connection stored after this call becomes a separate record
    // and does not replace the one under its former Id.
    id = NewShortId();
}

void WriteJson(const ServerConnection& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, ServerConnection& payload)
{
    // FromJson returns true whatever members are missing, so the result does not show whether the
    // record was complete.
    return payload.FromJson(json);
}
} // namespace OrvAdmin

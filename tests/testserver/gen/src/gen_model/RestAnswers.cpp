/*
 * Assembles answer bodies from the stored collections without changing them: each function copies
 * the records it needs and adds to the copy. Devices are the involved case, as their settings,
 * state and abonents lie in three collections joined by the device's id; ListAnswer joins them for
 * all devices at once, DeviceWithStateAndAbonents for one, and the two must give the same result.
 * The notification builders use these functions too, so a change of shape here also changes what
 * is announced.
 */
#include "gen_model/RestAnswers.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
// State members go in beside the device's own and replace one of the same name.
void MergeState(json& device, const json& state)
{
    for (const auto& [key, value] : state.items())
        device[key] = value;
}
} // namespace

// Must list each member a state can have: DeviceInfoPart filters with it, and a state key missing
// here would pass into the "Info" of a device change when the device holds it. The comparison is
// exact and case-sensitive.
bool IsDeviceStateKey(std::string_view key)
{
    static constexpr std::array<std::string_view, 18> kKeys = {
        "State", "IpAddr", "IpAddr2", "ClientRtpAddr", "ClientRtpAddr2", "ServerRtpPort", "ConnectionStateA1",
        "ConnectionStateA2", "ConnectionStateB1", "ConnectionStateB2", "MacAddr", "MacAddr2", "DeviceId",
        "DeviceConnectionTime", "DeviceDisconnectTime", "GPI", "ErrorMsg", "RtpStreamState"};
    for (std::string_view known : kKeys)
        if (known == key)
            return true;
    return false;
}

// Scans all abonents for the one device, which suits a single item; ListAnswer uses maps to avoid
// repeating that scan. A device without a state keeps just its settings, and "Abonents" is set
// even when empty, replacing any such member of the record.
json DeviceWithStateAndAbonents(const Configuration& config, const json& device)
{
    json full = device;
    const std::string id = device.value("Id", std::string());
    if (const Collection* states = config.Find(names::kDeviceStates))
        if (const json* state = states->FindRecord(id))
            MergeState(full, *state);
    json abonents = json::array();
    if (const Collection* all = config.Find(names::kAbonents); all != nullptr && all->records.is_array())
        for (const json& abonent : all->records)
            if (abonent.is_object() && abonent.value("DeviceId", std::string()) == id)
                abonents.push_back(abonent);
    full["Abonents"] = std::move(abonents);
    return full;
}

json ListAnswer(const Configuration& config, const Collection& collection)
{
    if (collection.name == names::kDevices)
    {
        // One pass over the states and abonents, not one per device: the
        // largest configuration has 2,000 devices and 20,000 abonents.
        std::map<std::string, const json*> states;
        // The map holds pointers into the configuration, which stays unchanged during the call, so
        // no state is copied before it is needed. If two states name the same device, emplace
        // keeps the first.
        if (const Collection* all = config.Find(names::kDeviceStates); all != nullptr && all->records.is_array())
            for (const json& state : all->records)
                if (state.is_object())
                    states.emplace(state.value("DeviceId", std::string()), &state);
        std::map<std::string, std::vector<const json*>> abonents;
        // Abonents are grouped in their stored order, so each device lists them as
        // DeviceWithStateAndAbonents would.
        if (const Collection* all = config.Find(names::kAbonents); all != nullptr && all->records.is_array())
            for (const json& abonent : all->records)
                if (abonent.is_object())
                    abonents[abonent.value("DeviceId", std::string())].push_back(&abonent);
        json answer = json::array();
        for (const json& device : collection.records)
        {
            json full = device;
            const std::string id = device.value("Id", std::string());
            if (const auto state = states.find(id); state != states.end())
                MergeState(full, *state->second);
            json list = json::array();
            if (const auto found = abonents.find(id); found != abonents.end())
                for (const json* abonent : found->second)
                    list.push_back(*abonent);
            full["Abonents"] = std::move(list);
            answer.push_back(std::move(full));
        }
        return answer;
    }
    if (collection.name == names::kLayouts)
    {
        json answer = json::array();
        // Only the "Info" part of a layout is listed; a layout without one still takes its place
        // as {}, which keeps the count equal to the number of layouts.
        for (const json& layout : collection.records)
            answer.push_back(layout.value("Info", json::object()));
        return answer;
    }
    if (collection.name == names::kMailConfig)
    {
        // A copy, so that adding "MailServers" does not alter the stored document.
        json answer = collection.records;
        const Collection* servers = config.Find(names::kMailServers);
        answer["MailServers"] = servers != nullptr ? servers->records : json::array();
        return answer;
    }
    if (collection.name == names::kSharedConfig)
        return collection.records.value("PasswordPolicy", json::object());
    return collection.records;
}

// Only devices are assembled here. A layout comes back as the full record, not as the "Info" part
// shown in the list.
std::optional<json> ItemAnswer(const Configuration& config, const Collection& collection, std::string_view id)
{
    const json* record = collection.FindRecord(id);
    if (record == nullptr)
        return std::nullopt;
    if (collection.name == names::kDevices)
        return DeviceWithStateAndAbonents(config, *record);
    return *record;
}

json SessionInfo(const std::string& sessionId, const json& user, uint64_t createdMs, uint64_t lastRequestMs,
                 bool forDeletion, bool audioConnected)
{
    json session = json::object();
    session["Id"] = sessionId;
    session["UserInfo"] = user;
    session["CreatedTime"] = createdMs;
    session["LastChangeDataRequestTime"] = lastRequestMs;
    session["ForDeletion"] = forDeletion;
    session["JsonTcpAudioConnected"] = audioConnected;
    return session;
}

// The device list decides whether the device exists, not the states: an unknown id gives an empty
// optional even if a state bears it, while a known device without a state, or with a state lacking
// "GPI", gives an empty array.
std::optional<json> GpiAnswer(const Configuration& config, std::string_view deviceId)
{
    const Collection* devices = config.Find(names::kDevices);
    const Collection* states = config.Find(names::kDeviceStates);
    if (devices == nullptr || devices->FindRecord(deviceId) == nullptr)
        return std::nullopt;
    const json* state = states != nullptr ? states->FindRecord(deviceId) : nullptr;
    return state != nullptr ? state->value("GPI", json::array()) : json::array();
}

// Needs no state, as outputs are stored in the device record; a device without "GPO" gives an
// empty array.
std::optional<json> GpoAnswer(const Configuration& config, std::string_view deviceId)
{
    const Collection* devices = config.Find(names::kDevices);
    const json* device = devices != nullptr ? devices->FindRecord(deviceId) : nullptr;
    if (device == nullptr)
        return std::nullopt;
    return device->value("GPO", json::array());
}
} // namespace testserver::gen

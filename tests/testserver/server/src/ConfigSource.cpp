/*
 * Builds a small fixed configuration and the JSON notifications that go with it. Only the device
 * and connection counts of the sizes are read, so equal counts give equal records. The collections
 * and the change notifications meet in ServedCollection, whose idKey decides whether a deletion
 * can be told by its id alone.
 */
#include "ConfigSource.h"

namespace testserver
{
namespace
{
using nlohmann::json;

// Ids with the characters that paths must carry percent-encoded.
const char* const kAwkwardIds[] = {"dev 1/a?b#c%d", "dev-2"};

std::vector<ServedCollection> FixedCollections(const ConfigSizes& sizes)
{
    ServedCollection devices{"devices", "/api/devices", "/api/device/", "Id", json::array()};
    for (std::size_t i = 0; i < sizes.devices; ++i)
    {
        // The first two devices take the awkward ids and the rest count from one, so i = 2 gives
        // "dev-3" and no id repeats.
        const std::string id = i < 2 ? kAwkwardIds[i] : "dev-" + std::to_string(i + 1);
        devices.records.push_back({{"Id", id}, {"Name", "Gerät " + std::to_string(i + 1)}, {"Abonents", json::array()}});
    }
    ServedCollection groups{"groups", "/api/groups", "/api/group/", "Id",
                            json::array({{{"Id", "grp 1"}, {"Name", "Группа"}, {"Color", "#ff0000"}}})};
    ServedCollection connections{"connections", "/api/orv_intercom/connections", "/api/orv_intercom/connection/",
                                 "Id", json::array()};
    for (std::size_t i = 0; i < sizes.connections; ++i)
        connections.records.push_back({{"Id", "con-" + std::to_string(i + 1)}});
    // One document rather than a list of records, so it has no path for an item and no id key.
    ServedCollection mixer{"mixer_config", "/api/mixer_config", "", "", {{"Sine1Freq", 1000}}};
    return {devices, groups, connections, mixer};
}
} // namespace

std::vector<ServedCollection> GenerateCollections(const ConfigSizes& sizes)
{
    return FixedCollections(sizes);
}

json MakeChangeNotification(const ServedCollection& collection, RecordChange change, const json& record)
{
    const char* verb = change == RecordChange::Created ? "Create" : change == RecordChange::Changed ? "Change" : "Delete";
    json n = {{"Type", collection.name + verb + "Notify"}};
    // A deletion carries just the id, as in {"Type": "devicesDeleteNotify", "Id": "dev-2"}.
    // Without an id key the whole record goes out under "Info".
    if (change == RecordChange::Deleted && !collection.idKey.empty())
        n["Id"] = record.value(collection.idKey, json());
    else
        n["Info"] = record;
    return n;
}

bool MakeNotificationsOfKinds(const json& kinds, const ConfigSizes&, json& out, std::string& error)
{
    if (!kinds.is_array())
    {
        error = "\"kinds\" is an array of notification type names";
        return false;
    }
    // Filled as the loop goes, so after a false return it may hold the kinds before the bad one.
    out = json::array();
    for (const json& kind : kinds)
    {
        if (!kind.is_string())
        {
            error = "a kind is a string";
            return false;
        }
        out.push_back({{"Type", kind}});
    }
    return true;
}
} // namespace testserver

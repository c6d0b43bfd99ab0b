/*
 * Turns a set of options and a seed into a complete configuration. Generate first validates the
 * options, then fixes ids, device types, abonent counts and slot counts in a RecordPlan, and only
 * then makes the records, which refer to each other through that plan. Devices and abonents come
 * before connections because the reachable channel slots are read from their finished records.
 * Each list draws from its own fork of the root generator, while the single documents share one.
 * The installation form is applied last, on top of the finished records.
 */
#include "gen_model/Generator.h"

#include "gen_base/SplitMix64.h"
#include "gen_base/Texts.h"
#include "gen_records/AccountRecords.h"
#include "gen_records/AutomationRecords.h"
#include "gen_records/ConnectionRecords.h"
#include "gen_records/DeviceKinds.h"
#include "gen_records/DeviceRecords.h"
#include "gen_records/OperatorRecords.h"
#include "gen_records/RecordPlan.h"
#include "gen_records/ServiceRecords.h"
#include "gen_records/SlotReach.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
// The lower bound wins: 16 abonents / 20 gives 0, which Clamp(0, 3, 500) raises to 3.
size_t Clamp(size_t value, size_t low, size_t high)
{
    return std::max(low, std::min(value, high));
}

// Throws std::invalid_argument before anything is built, so MakePlan can rely on these relations
// between the counts. A value equal to its limit still passes.
void Check(const GeneratorOptions& o)
{
    const auto tooLarge = [](const char* what, size_t value, size_t limit) {
        if (value > limit)
            throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " exceeds the maximum " +
                                        std::to_string(limit));
    };
    tooLarge("devices", o.devices, kMaxDevices);
    tooLarge("abonents", o.abonents, kMaxAbonents);
    tooLarge("slots", o.slotCount, kMaxSlots);
    tooLarge("connections", o.connections, kMaxConnections);
    // An unset size counts as 0 here and passes; MakePlan picks its default later.
    for (const auto& other : {o.groups, o.layouts, o.matrices, o.users, o.trunks, o.mailServers, o.customAttributes,
                              o.stateMachines})
        tooLarge("list size", other.value_or(0), kMaxOtherList);
    // Without a device, abonents would have ids in the plan but no entry in abonentDevice.
    if (o.abonents > 0 && o.devices == 0)
        throw std::invalid_argument("abonents need at least one device");
    if (o.connections > 0 && o.abonents < 2)
        throw std::invalid_argument("connections need at least two abonents");
    // Slots are dealt out per connection, so without one they would silently vanish from the
    // result.
    if (o.slotCount > 0 && o.connections == 0)
        throw std::invalid_argument("slots need at least one connection");
    if (o.layouts.value_or(0) > 0 && o.abonents == 0)
        throw std::invalid_argument("layouts need abonents");
    if (o.stateMachines.value_or(0) > 0 && o.devices == 0)
        throw std::invalid_argument("state machines need devices");
}

// The position in the list is the index given to the id maker, so in the non-plain form entries 1
// to 7 carry the special characters.
std::vector<std::string> Ids(std::string_view prefix, size_t count, bool plain)
{
    std::vector<std::string> ids;
    ids.reserve(count);
    for (size_t i = 0; i < count; ++i)
        ids.push_back(plain ? MakePlainId(prefix, i) : MakeId(prefix, i));
    return ids;
}

// The panels and the desktop: a client shows such a device as its one
// abonent.
bool AlwaysOneAbonent(int type)
{
    return type == 3 || (type >= 4 && type <= 8) || (type >= 12 && type <= 21);
}

// Abonents per device: spread evenly; in the installation form the panels
// hold one each and the other devices share the rest evenly (all evenly
// when there are no other devices).
std::vector<size_t> AbonentCounts(const GeneratorOptions& o, const std::vector<int>& types)
{
    std::vector<size_t> counts(o.devices, 0);
    std::vector<size_t> sharing;
    size_t left = o.abonents;
    if (o.installationLike)
        for (size_t d = 0; d < o.devices; ++d)
            if (!AlwaysOneAbonent(types[d]))
                sharing.push_back(d);
    // Empty in two cases: the installation form is off, or each device is a one-abonent type. Both
    // fall back to sharing among all devices, so no abonent is left over.
    if (sharing.empty())
    {
        for (size_t d = 0; d < o.devices; ++d)
            sharing.push_back(d);
    }
    else
    {
        // One-abonent devices are served first, in device order. If the abonents run out here, the
        // later ones keep 0 and so do the sharing devices.
        for (size_t d = 0; d < o.devices && left > 0; ++d)
            if (AlwaysOneAbonent(types[d]))
            {
                counts[d] = 1;
                --left;
            }
    }
    // The remainder goes to the first sharers, so the counts add up to the requested total: 10
    // abonents over 4 devices give 3, 3, 2, 2. In the installation form with two one-abonent
    // devices among those four, 8 are left and the other two get 4 each.
    for (size_t i = 0; i < sharing.size(); ++i)
        counts[sharing[i]] = left / sharing.size() + (i < left % sharing.size() ? 1 : 0);
    return counts;
}

// Fixes everything that records need to know about each other before any record exists. The
// generator is taken by value and is used only for device types, so the other choices here follow
// from the options alone.
RecordPlan MakePlan(const GeneratorOptions& o, SplitMix64 rng)
{
    RecordPlan plan;
    const bool plain = o.installationLike;
    plan.deviceIds = Ids("dev", o.devices, plain);
    // The first devices take every listed type in turn; after them the types
    // that installations have most of are drawn more often.
    static constexpr std::array<int, 16> kCommon = {14, 14, 15, 15, 17, 12, 18, 19, 3, 3, 1, 22, 26, 25, 16, 21};
    // A number is drawn only once the listed types are used up. Repeated entries in kCommon act as
    // weights: 14 stands there twice, so it comes up about twice as often as 17.
    for (size_t d = 0; d < o.devices; ++d)
        plan.deviceTypes.push_back(d < kDeviceTypeCount ? kListedDeviceTypes[d] : kCommon[rng.Below(kCommon.size())]);

    // Abonents spread evenly over the devices, in device order.
    plan.abonentIds = Ids("abo", o.abonents, plain);
    const std::vector<size_t> counts = AbonentCounts(o, plan.deviceTypes);
    // Abonents of one device are consecutive, so a start and a count describe them. Counts 3, 3,
    // 2, 2 give starts 0, 3, 6, 8, and abonentDevice maps back as 0, 0, 0, 1, 1, 1, 2, 2, 3, 3. A
    // device without abonents still gets an entry, which keeps these vectors parallel to
    // deviceIds.
    for (size_t d = 0, next = 0; d < o.devices; ++d)
    {
        const size_t count = counts[d];
        plan.firstAbonent.push_back(next);
        plan.abonentCount.push_back(count);
        for (size_t a = 0; a < count; ++a)
            plan.abonentDevice.push_back(d);
        next += count;
    }

    // Defaults for unset sizes grow with the installation: 4000 abonents give 200 groups. An
    // explicit 0 is kept, since value_or replaces only an unset option.
    plan.groupIds = Ids("group", o.groups.value_or(Clamp(o.abonents / 20, 3, 500)), plain);
    // The default drops to 0 without abonents, in line with the rule Check applies to an explicit
    // layout count.
    plan.layoutIds = Ids("layout", o.layouts.value_or(o.abonents == 0 ? 0 : Clamp(o.devices / 10, 3, 200)), plain);
    plan.matrixIds = Ids("matrix", o.matrices.value_or(3 + o.devices / 200), plain);
    plan.userIds = Ids("user", o.users.value_or(Clamp(o.devices / 20, 4, 100)), plain);
    // The first two users get fixed names whatever the id form, so a user list of sufficient size
    // has them under any seed. The size checks cover requests for no user or a single one.
    if (!plan.userIds.empty())
        plan.userIds[0] = "admin";
    if (plan.userIds.size() > 1)
        plan.userIds[1] = "operator";
    plan.trunkIds = Ids("trunk", o.trunks.value_or(Clamp(o.devices / 100, 2, 20)), plain);
    plan.mailServerIds = Ids("mail", o.mailServers.value_or(3), plain);
    plan.attributeIds = Ids("attr", o.customAttributes.value_or(6), plain);
    static constexpr std::array<uint8_t, 6> kUses = {kForDevices, kForAbonents, kForGroups, kForDevices | kForAbonents,
                                                     kForAbonents | kForGroups, kForDevices | kForAbonents | kForGroups};
    // Uses repeat in a cycle of six: attribute 6 is for devices again, like attribute 0. The six
    // default attributes cover each combination once.
    for (size_t i = 0; i < plan.attributeIds.size(); ++i)
        plan.attributeUse.push_back(kUses[i % kUses.size()]);
    plan.stateMachineIds =
        Ids("sm", o.stateMachines.value_or(o.devices == 0 ? 0 : Clamp(o.devices / 20, 3, 100)), plain);
    plan.connectionIds = Ids("conn", o.connections, plain);
    // Same split as for abonents: 32 slots over 8 connections give 4 each, 10 over 4 give 3, 3, 2,
    // 2. The division is not reached when there are no connections.
    for (size_t c = 0; c < o.connections; ++c)
        plan.connectionSlots.push_back(o.slotCount / o.connections + (c < o.slotCount % o.connections ? 1 : 0));
    return plan;
}

Collection List(std::string_view name, std::string listPath, std::string itemPath, std::string idKey,
                std::string idPointer, std::string writePath)
{
    Collection collection;
    collection.name = std::string(name);
    collection.listPath = std::move(listPath);
    collection.itemPath = std::move(itemPath);
    collection.idKey = std::move(idKey);
    collection.idPointer = std::move(idPointer);
    collection.writePath = std::move(writePath);
    // Must be an array even while empty, because Fill takes a reference to the array type, which
    // throws on a null value.
    collection.records = json::array();
    return collection;
}

// A document; `writable` when the client changes it with a PUT to its path.
Collection Document(std::string_view name, std::string path, bool writable, json document)
{
    // idKey stays empty, which is what makes IsDocument() true and keeps the record lookups away
    // from the document's content.
    Collection collection;
    collection.name = std::string(name);
    // Copied here and not moved, because a writable document uses the same path again below.
    collection.listPath = path;
    if (writable)
        collection.writePath = std::move(path);
    collection.records = std::move(document);
    return collection;
}

// Fills `collection` with `count` records made by `make(index, rng)`.
template <class Make>
Collection Fill(Collection collection, size_t count, const SplitMix64& root, Make make)
{
    // The fork is salted with the collection's name, so renaming a collection changes its random
    // content. Within a list the records share this generator, so what record 5 draws depends on
    // how much records 0 to 4 have drawn.
    SplitMix64 rng = root.Fork(collection.name);
    json& records = collection.records;
    records.get_ref<json::array_t&>().reserve(count);
    for (size_t i = 0; i < count; ++i)
        records.push_back(make(i, rng));
    return collection;
}

// Every text of `value` with the place names that need other fonts written
// in Latin letters.
void PlacesInLatin(json& value)
{
    // Walks arrays and objects recursively and edits strings in place. Object keys are left alone,
    // and numbers, booleans and null fall through unchanged. "東京 7" becomes "Tokio 7".
    if (value.is_string())
    {
        std::string& text = value.get_ref<std::string&>();
        // The search resumes behind the inserted name, so replaced text is not scanned again and
        // several places in one string are all found.
        for (const auto& [place, latin] : kPlacesInLatin)
            for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + latin.size()))
                text.replace(at, place.size(), latin);
    }
    else if (value.is_structured())
        for (json& item : value)
            PlacesInLatin(item);
}

// What the installation form changes in a generated configuration beside
// its ids and abonent counts: names, test modes and meters, devices and
// abonents switched on, layout keys and device states.
void InstallationForm(Configuration& config)
{
    // Needs the complete configuration: the results of Find below are dereferenced without a null
    // check, so the device, abonent, connection, layout and state lists must already be there.
    for (Collection& collection : config.collections)
        PlacesInLatin(collection.records);
    for (json& device : config.Find(names::kDevices)->records)
        device["Enabled"] = true;
    for (json& abonent : config.Find(names::kAbonents)->records)
    {
        // Switched off or unavailable (a client takes a flag left out for
        // false), an abonent is drawn as one that is not connected.
        abonent["Enabled"] = true;
        abonent["Available"] = true;
        // Looked up first because operator[] would add the key to an abonent that has no such
        // field.
        if (abonent.contains("TestMode"))
            abonent["TestMode"] = "Off";
        // No test runs at rest: no tone, no quality meter and no input
        // stream test (a meter left on would report beside the one a test
        // switches on, and the test would judge that abonent's values).
        if (abonent.contains("DiagnosticsState"))
        {
            json& diagnostics = abonent["DiagnosticsState"];
            diagnostics["DiagnosticsTestMode"] = "Off";
            diagnostics["EnableQualityMeter"] = false;
            diagnostics["InputRtpStreamTest"] = false;
        }
        if (abonent.contains("SinDetectorConfig"))
            abonent["SinDetectorConfig"]["GeneratorMode"] = "Off";
    }
    // A layout's key follows its abonent's place in a connection: an
    // abonent in two connections would point the key at two places, which
    // a client reports as a fault of the data. Such keys are left free.
    std::map<std::string, size_t> memberships;
    // Counted over all connections before any layout is touched, since a button can be judged only
    // with the final totals. Two entries in the same connection count as two as well.
    for (const json& connection : config.Find(names::kConnections)->records)
        for (const json& member : connection.at("Abonents"))
            ++memberships[member.value("AbonentId", "")];
    // A count of 1 keeps the button; from 2 on the whole object is replaced, so its other fields
    // go too.
    for (json& layout : config.Find(names::kLayouts)->records)
        for (json& button : layout.at("Buttons"))
            if (memberships[button.value("AbonentId", "")] > 1)
                button = json{{"AbonentId", ""}};
    json& states = config.Find(names::kDeviceStates)->records;
    for (size_t d = 0; d < states.size(); ++d)
    {
        // Every tenth device is shown as disconnected: indices 9, 19 and 29 of 30. With fewer than
        // ten devices all are connected.
        const char* link = d % 10 == 9 ? "Disconnected" : "Connected";
        for (const char* key : {"State", "ConnectionStateA1", "ConnectionStateA2", "ConnectionStateB1",
                                "ConnectionStateB2"})
            states[d][key] = link;
        // Erasing by key does nothing when the state has no such entry.
        states[d].erase("ErrorMsg");
    }
}
} // namespace

// Sets only the four main sizes. The optional list sizes keep whatever GeneratorOptions starts
// with, and the result still passes Check because a value may equal its maximum.
GeneratorOptions LargestOptions(uint64_t seed)
{
    GeneratorOptions options;
    options.seed = seed;
    options.devices = kMaxDevices;
    options.abonents = kMaxAbonents;
    options.slotCount = kMaxSlots;
    options.connections = kMaxConnections;
    return options;
}

Configuration Generate(const GeneratorOptions& options)
{
    Check(options);
    // Stays const: Fork does not advance it, so each part starts from the same state and the order
    // of the lists below does not affect their random content.
    const SplitMix64 root(options.seed);
    const RecordPlan plan = MakePlan(options, root.Fork("plan"));
    const size_t devices = plan.deviceIds.size();
    const size_t abonents = plan.abonentIds.size();
    using namespace names;

    Configuration config;
    // Each push_back may move the collections, so no reference from Find may be kept across one.
    // That is why the lists are looked up anew below.
    auto& out = config.collections;
    out.push_back(Fill(List(kDevices, "/api/devices", "/api/device/", "Id", "/Id", "/api/device"), devices, root,
                       [&](size_t i, SplitMix64& rng) { return MakeDevice(plan, i, rng); }));
    out.push_back(Fill(List(kDeviceStates, "/api/device_states", "", "DeviceId", "/DeviceId", ""), devices, root,
                       [&](size_t i, SplitMix64& rng) { return MakeDeviceState(plan, i, rng); }));
    out.push_back(Fill(List(kAbonents, "", "/api/abonent/", "Id", "/Id", "/api/abonent"), abonents, root,
                       [&](size_t i, SplitMix64& rng) { return MakeAbonent(plan, i, rng); }));
    // Runs once both lists exist, and before MakeSlotReach reads the same records.
    PlaceAudioChannels(plan, config.Find(kDevices)->records, config.Find(kAbonents)->records);
    // Members name only channel slots their abonents reach, which the
    // device and abonent records just made tell.
    const SlotReach reach = MakeSlotReach(plan, config.Find(kDevices)->records, config.Find(kAbonents)->records);
    // Check cannot catch this case: whether an abonent has channel slots is known only from the
    // records made above.
    if (options.slotCount > 0 && reach.widestFirst.empty())
        throw std::invalid_argument("slots need abonents with channel slots");
    out.push_back(Fill(List(kConnections, "/api/orv_intercom/connections", "", "Id", "/Id",
                            "/api/orv_intercom/connections"),
                       plan.connectionIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeConnection(plan, reach, i, rng); }));
    out.push_back(Fill(List(kGroups, "/api/groups", "/api/group/", "Id", "/Id", "/api/group"), plan.groupIds.size(),
                       root, [&](size_t i, SplitMix64& rng) { return MakeGroup(plan, i, rng); }));
    // Here the id sits one level down, so idPointer differs from idKey; trunks do the same under
    // "/Config".
    out.push_back(Fill(List(kLayouts, "/api/layouts", "/api/layout/", "Id", "/Info/Id", "/api/layout"),
                       plan.layoutIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeLayout(plan, i, rng); }));
    // Without any path this list is still found by name and included in the dump.
    out.push_back(Fill(List(kMatrices, "", "", "ID", "/ID", ""), plan.matrixIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeMatrix(plan, i, rng); }));
    out.push_back(Fill(List(kCustomAttributes, "/api/custom_attributes", "/api/custom_attribute/", "Id", "/Id",
                            "/api/custom_attribute"),
                       plan.attributeIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeCustomAttribute(plan, i, rng); }));
    out.push_back(Fill(List(kUsers, "/api/users", "/api/user/", "Id", "/Id", "/api/user"), plan.userIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeUser(plan, i, rng); }));
    out.push_back(Fill(List(kTrunks, "/api/trunks", "/api/trunk/", "UniqueId", "/Config/UniqueId", "/api/trunk"),
                       plan.trunkIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeTrunk(plan, i, rng); }));
    out.push_back(Fill(List(kMailServers, "", "/api/mail_server/", "Id", "/Id", "/api/mail_server"),
                       plan.mailServerIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeMailServer(plan, i, rng); }));
    out.push_back(Fill(List(kStateMachines, "/api/automation/state_machines", "/api/automation/state_machine/", "Id",
                            "/Id", "/api/automation/state_machine"),
                       plan.stateMachineIds.size(), root,
                       [&](size_t i, SplitMix64& rng) { return MakeStateMachine(plan, i, rng); }));
    out.push_back(Fill(List(kEventLogServices, "/api/event_log_query_services", "", "Url", "/Url", ""), 2, root,
                       [&](size_t i, SplitMix64& rng) { return MakeEventLogService(i, rng); }));
    // The cap takes the smaller number, so the index stays within the plan's abonents: 16 abonents
    // give 16 states, 400 give 20.
    out.push_back(Fill(List(kSinusStates, "/api/sinus_detector/abonent_states", "", "AbonentId", "/AbonentId", ""),
                       std::min<size_t>(abonents, 20), root,
                       [&](size_t i, SplitMix64& rng) { return MakeSinusState(plan, i, rng); }));
    out.push_back(Fill(List(kMonitoredDevices, "", "/api/device_monitored/", "DeviceId", "/DeviceId", ""),
                       std::min<size_t>(devices, 5), root,
                       [&](size_t i, SplitMix64& rng) { return MakeMonitoredDevice(plan, i, rng); }));
    out.push_back(Fill(List(kMediaServices, "", "", "ServiceType", "/ServiceType", ""), 11, root,
                       [&](size_t i, SplitMix64& rng) { return MakeMediaServiceCounters(i, rng); }));

    // The documents share this generator and draw in the order of the lines below. Moving a call
    // that draws, or adding one in between, changes the documents after it but none of the lists.
    SplitMix64 rng = root.Fork("documents");
    // Both servers answer on the same path, so path alone does not identify the document; the
    // collection name tells A from B.
    out.push_back(Document(kServerConfigA, "/api/server/config", false, MakeServerConfig(0, rng)));
    out.push_back(Document(kServerConfigB, "/api/server/config", false, MakeServerConfig(1, rng)));
    out.push_back(Document(kRedundancyStateA, "/api/server/redundancy/state", true, MakeRedundancyState(0)));
    out.push_back(Document(kRedundancyStateB, "/api/server/redundancy/state", true, MakeRedundancyState(1)));
    out.push_back(Document(kMixerConfig, "/api/mixer_config", true, MakeMixerConfig(rng)));
    out.push_back(Document(kIntercomConfig, "/api/server_intercom_config", true, MakeIntercomConfig(rng)));
    out.push_back(Document(kEchoCancellerConfig, "/api/echo_canceller_config", true, MakeEchoCancellerConfig(plan, rng)));
    out.push_back(Document(kMailConfig, "/api/mail_config", true, MakeMailConfig(plan)));
    out.push_back(Document(kDectConfig, "/api/dect_config", false, MakeDectConfig(rng)));
    out.push_back(Document(kPfl, "/api/pfl", true, MakePflParams(plan, rng)));
    out.push_back(Document(kSinusConfig, "/api/sinus_detector/common_config", true, MakeSinusCommonConfig(rng)));
    out.push_back(Document(kDiagnosticTestsConfig, "/api/diagnostic_ui/tests_config", true, MakeDiagnosticTestsConfig(rng)));
    out.push_back(Document(kDiagnosticTestsState, "/api/diagnostic_ui/tests_state", false, MakeDiagnosticTestsState(plan, rng)));
    out.push_back(Document(kAutomationCapabilities, "/api/automation/capabilities", false, MakeAutomationCapabilities()));
    out.push_back(Document(kSharedConfig, "/api/server/shared_config/password_policy", false, MakeSharedConfig(rng)));
    out.push_back(Document(kUserFilters, "/api/ui_filters", true, MakeUserFilters(plan, rng)));
    // Comes after the last draw and edits finished records, so it takes no random numbers itself.
    if (options.installationLike)
        InstallationForm(config);
    return config;
}
} // namespace testserver::gen

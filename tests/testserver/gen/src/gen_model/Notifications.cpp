/*
 * Turns a changed record into the JSON object that announces it, and can also produce a sample of
 * each kind by name from a configuration. A change goes through MakeNotification, which tries the
 * table of record families first, then the device, device state and abonent cases, and last the
 * collections sent whole; the overload taking a Configuration handles the cases that need a second
 * collection and passes the rest on. MakeNotificationOfKind works the other way: it maps a kind's
 * text to a collection and a ChangeKind, picks a record by variant and calls the same builders, so
 * samples and real announcements share one shape. Kinds that do not follow from one record and one
 * change are built in Special.
 */
#include "gen_model/Notifications.h"

#include "gen_model/RestAnswers.h"
#include "gen_records/ConnectionRecords.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
json Typed(std::string_view type)
{
    json notification = json::object();
    notification["Type"] = std::string(type);
    return notification;
}

// Builds on the one-argument form, so a notification made here has "Type" and one payload member;
// callers that need more members add them to the returned object.
json Typed(std::string_view type, const char* key, json payload)
{
    json notification = Typed(type);
    notification[key] = std::move(payload);
    return notification;
}

// Records announced one by one: the create, change and delete kinds, the
// key of the record and the key of the removed id.
struct Family
{
    // Compared with Collection::name; each row needs a different collection, because the lookup
    // returns at the first match.
    std::string_view collection;
    std::string_view created;
    std::string_view changed;
    std::string_view deleted;
    // Key under which the whole record stands in the created and changed notifications; a deletion
    // does not use it.
    const char* payloadKey;
    // Key under which a deletion carries only the record's id.
    const char* removedKey;
};

// A removed group, for example, gives {"Type": "GroupDeleteNotify", "GroupId": id}, while a
// changed one gives {"Type": "GroupChangeNotify", "Info": record}. A new row takes effect in
// MakeNotification at once, but its kinds must also be entered in NotificationKinds and
// kByCollection to be produced by name.
constexpr std::array<Family, 8> kFamilies = {{
    {names::kConnections, "OrvIntercomConnectionCreateNotify", "OrvIntercomConnectionChangeNotify",
     "OrvIntercomConnectionDeleteNotify", "Connection", "ConnectionId"},
    {names::kGroups, "GroupCreateNotify", "GroupChangeNotify", "GroupDeleteNotify", "Info", "GroupId"},
    {names::kUsers, "UserCreateNotify", "UserChangeNotify", "UserDeleteNotify", "Info", "UserId"},
    {names::kLayouts, "LayoutCreateNotify", "LayoutChangeNotify", "LayoutDeleteNotify", "Info", "LayoutId"},
    {names::kTrunks, "TrunkCreateNotify", "TrunkChangeNotify", "TrunkDeleteNotify", "Info", "UniqueId"},
    {names::kMailServers, "MailServerCreateNotify", "MailServerChangeNotify", "MailServerDeleteNotify", "MailServer",
     "Id"},
    {names::kStateMachines, "AutomationStateMachineCreateNotify", "AutomationStateMachineChangeNotify",
     "AutomationStateMachineDeleteNotify", "StateMachine", "StateMachineId"},
    {names::kSinusStates, "SinusDetectorAbonentStateCreateNotify", "SinusDetectorAbonentStateChangeNotify",
     "SinusDetectorAbonentStateDeletedNotify", "Info", "AbonentId"},
}};

// Documents and lists announced as a whole: the kind and how the payload
// stands in the notification.
json WholeNotification(const Collection& collection, const json& record)
{
    using namespace names;
    // Two sorts of branch follow: those that send collection.records ignore the record argument,
    // so they show whatever the collection holds at the time of the call, and those that send
    // record trust the caller to pass the current document.
    const std::string& name = collection.name;
    if (name == kCustomAttributes)
        return Typed("CustomAttributesConfigChangeNotify", "Attributes", collection.records);
    // The nested braces make an object with one member, {"Infos": [...]}, not an array; the custom
    // attributes above are sent without such a wrapper.
    if (name == kMatrices)
        return Typed("MatrixConfigChangeNotify", "Config", json{{"Infos", collection.records}});
    if (name == kMonitoredDevices)
        return Typed("MonitorDeviceChangeNotify", "Config", json{{"Info", collection.records}});
    if (name == kEventLogServices)
        return Typed("EventLogQueryServicesChangeNotify", "Info", json{{"EventLogQueryServices", collection.records}});
    if (name == kMediaServices)
        return Typed("MediaServicesChangeNotify", "Counters", collection.records);
    if (name == kMixerConfig)
        return Typed("MixerConfigChangeNotify", "Info", record);
    if (name == kIntercomConfig)
        return Typed("ServerIntercomConfigChangeNotify", "Info", record);
    if (name == kEchoCancellerConfig)
        return Typed("InterchannelEchoCancellerConfigChangeNotify", "Info", record);
    if (name == kDectConfig)
        return Typed("DectConfigChangeNotify", "Info", record);
    if (name == kMailConfig)
        return Typed("MailConfigChangeNotify", "MailConfig", record);
    // "SessionDataNotify" is a general envelope, so the document is put one level deeper, under
    // "PflPars" in "Info".
    if (name == kPfl)
        return Typed("SessionDataNotify", "Info", json{{"PflPars", record}});
    if (name == kSharedConfig)
        return Typed("ServerSharedConfigChangedNotify", "Info", record);
    if (name == kUserFilters)
    {
        // The filters document is the administrator's, the first account.
        json notification = Typed("UserFiltersChangeNotify", "Info", record);
        notification["User"] = "admin";
        return notification;
    }
    if (name == kDiagnosticTestsState)
        return Typed("DeviceDiagnosticTestsStateChangeNotify", "State", record);
    // Reached for any collection without a branch above; a newly added collection therefore fails
    // loudly here until it gets a notification.
    throw std::invalid_argument("no notification announces a change of " + name);
}

// Strips the state members and the abonents, so that a device change carries settings only, even
// when the caller passes a device already merged with its state. What counts as state is decided
// by IsDeviceStateKey alone.
json DeviceInfoPart(const json& device)
{
    json info = json::object();
    for (const auto& [key, value] : device.items())
        if (key != "Abonents" && !IsDeviceStateKey(key))
            info[key] = value;
    return info;
}

// The two lists differ in content: the callers put whole abonent records into added, but only id
// strings into removed. Both members are present even when empty.
json DeviceChange(const json& device, json added, json removed)
{
    json notification = Typed("DeviceChangeNotify", "Info", DeviceInfoPart(device));
    notification["AddedAbonents"] = std::move(added);
    notification["RemovedAbonents"] = std::move(removed);
    return notification;
}

// Gives an empty string for a non-object record or a missing key. A member that exists with
// another type is not defaulted: nlohmann's value() throws a type error for it.
std::string Text(const json& record, const char* key)
{
    return record.is_object() ? record.value(key, std::string()) : std::string();
}
} // namespace

// Works from the collection and record alone. The order of the checks does not matter for
// correctness, as each compares the name with a different collection, but WholeNotification has to
// stay last because it throws for names it does not know.
json MakeNotification(const Collection& collection, ChangeKind kind, const json& record)
{
    for (const Family& family : kFamilies)
    {
        if (collection.name != family.collection)
            continue;
        switch (kind)
        {
        case ChangeKind::Created: return Typed(family.created, family.payloadKey, record);
        case ChangeKind::Changed: return Typed(family.changed, family.payloadKey, record);
        // The id comes from the collection's own IdOf, since the member that holds it need not be
        // called "Id" in every family.
        case ChangeKind::Deleted: return Typed(family.deleted, family.removedKey, collection.IdOf(record));
        }
    }
    if (collection.name == names::kDevices)
    {
        switch (kind)
        {
        case ChangeKind::Created:
        {
            json info = record;
            // A device passed without abonents still gets an empty "Abonents" array, so the member
            // is present in the notification either way. The copy keeps the caller's record
            // unchanged.
            if (!info.contains("Abonents"))
                info["Abonents"] = json::array();
            return Typed("DeviceCreateNotify", "Info", std::move(info));
        }
        // A change of the device itself moves no abonents, hence the two empty arrays.
        case ChangeKind::Changed: return DeviceChange(record, json::array(), json::array());
        case ChangeKind::Deleted: return Typed("DeviceDeletedNotify", "DeviceId", Text(record, "Id"));
        }
    }
    if (collection.name == names::kDeviceStates)
    {
        if (kind == ChangeKind::Deleted)
            throw std::invalid_argument("a device state is removed with its device");
        // Created and Changed give the same notification. The device's id is taken from the
        // state's "DeviceId" and repeated as "Id" beside "State".
        json notification = Typed("DeviceStateNotify", "State", record);
        notification["Id"] = Text(record, "DeviceId");
        return notification;
    }
    if (collection.name == names::kAbonents)
    {
        if (kind != ChangeKind::Changed)
            throw std::invalid_argument("a created or deleted abonent is announced as a change of its device");
        return Typed("AbonentNotify", "Info", record);
    }
    // The kind is not passed on: for a collection sent whole, a created, changed or deleted record
    // all yield the one change notification.
    return WholeNotification(collection, record);
}

json MakeNotification(const Configuration& config, const Collection& collection, ChangeKind kind, const json& record)
{
    // Must come before the hand-over at the end, because the simpler overload would announce the
    // device without its state and with the abonents only if the record already had them.
    if (collection.name == names::kDevices && kind == ChangeKind::Created)
        return Typed("DeviceCreateNotify", "Info", DeviceWithStateAndAbonents(config, record));
    if (collection.name == names::kAbonents && kind != ChangeKind::Changed)
    {
        // The abonent itself is not looked up, so a deleted one may already be gone from its
        // collection, but its device must still be there. When a device is removed together with
        // its abonents, their notifications have to be made before the device leaves the
        // configuration.
        const Collection* devices = config.Find(names::kDevices);
        const json* device = devices != nullptr ? devices->FindRecord(Text(record, "DeviceId")) : nullptr;
        if (device == nullptr)
            throw std::invalid_argument("the abonent's device is not in the configuration");
        if (kind == ChangeKind::Created)
            return DeviceChange(*device, json::array({record}), json::array());
        // The removed abonent is named by its id only, for example "RemovedAbonents": ["7"] for a
        // record whose "Id" is "7".
        return DeviceChange(*device, json::array(), json::array({Text(record, "Id")}));
    }
    // Built from the collection and not from record, so the new mail configuration must already be
    // stored there. ListAnswer adds the mail servers, which are a collection of their own.
    if (collection.name == names::kMailConfig)
        return Typed("MailConfigChangeNotify", "MailConfig", ListAnswer(config, collection));
    return MakeNotification(collection, kind, record);
}

json MakeGpioNotification(bool inputs, ChangeKind kind, std::string_view deviceId, const json& list)
{
    static constexpr std::array<std::string_view, 3> kInputs = {"GPICreateNotify", "GPIChangeNotify", "GPIDeleteNotify"};
    static constexpr std::array<std::string_view, 3> kOutputs = {"GPOCreateNotify", "GPOChangeNotify", "GPODeleteNotify"};
    // The enumerator's value is the index into both arrays: Created is 0, Changed 1 and Deleted 2,
    // so inputs with Deleted give "GPIDeleteNotify". Reordering ChangeKind or adding to it means
    // changing both arrays as well.
    const auto index = static_cast<size_t>(kind);
    json notification = Typed(inputs ? kInputs[index] : kOutputs[index]);
    notification["DeviceId"] = std::string(deviceId);
    notification[inputs ? "GPI" : "GPO"] = list;
    return notification;
}

const std::vector<std::string>& NotificationKinds()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. The order here is the order of AllNotificationKinds. A kind listed
    // here but not handled by MakeNotificationOfKind is silently left out of that list.
    static const std::vector<std::string> kKinds = {
        "SessionDataNotify", "AbonentNotify", "GPICreateNotify", "GPIChangeNotify", "GPIDeleteNotify",
        "GPOCreateNotify", "GPOChangeNotify", "GPODeleteNotify", "DeviceCreateNotify", "DeviceChangeNotify",
        "DeviceDeletedNotify", "DeviceStateNotify", "ConnectionCreateNotify", "ConnectionChangeNotify",
        "ConnectionDeleteNotify", "ErrorNotify", "GroupCreateNotify", "GroupChangeNotify", "GroupDeleteNotify",
        "UserCreateNotify", "UserChangeNotify", "UserDeleteNotify", "LayoutCreateNotify", "LayoutChangeNotify",
        "LayoutDeleteNotify", "MixerConfigChangeNotify", "DectConfigChangeNotify", "OrvIntercomConnectionCreateNotify",
        "OrvIntercomConnectionChangeNotify", "OrvIntercomConnectionDeleteNotify", "AutomationStateMachineCreateNotify",
        "AutomationStateMachineChangeNotify", "AutomationStateMachineDeleteNotify", "ServerIntercomConfigChangeNotify",
        "TrunkCreateNotify", "TrunkChangeNotify", "TrunkDeleteNotify", "MailConfigChangeNotify",
        "MailServerCreateNotify", "MailServerChangeNotify", "MailServerDeleteNotify", "ShowModalWindowNotify",
        "EventLogQueryServicesChangeNotify", "MatrixConfigChangeNotify", "InterchannelEchoCancellerConfigChangeNotify",
        "CustomAttributesConfigChangeNotify", "DeviceDiagnosticTestsStateChangeNotify",
        "SinusDetectorAbonentStateCreateNotify", "SinusDetectorAbonentStateChangeNotify",
        "SinusDetectorAbonentStateDeletedNotify", "MonitorDeviceChangeNotify", "MediaServicesChangeNotify",
        "ServerSharedConfigChangedNotify", "UserFiltersChangeNotify"};
    return kKinds;
}

namespace
{
// Picks the record a sample is about and returns a pointer into the configuration, valid as long
// as the collection is not changed. A document is its own single record, whatever the variant; for
// a list the variant wraps round, so with 3 records variant 4 picks the second.
const json* Nth(const Configuration& config, std::string_view name, uint64_t variant)
{
    const Collection* collection = config.Find(name);
    if (collection == nullptr)
        return nullptr;
    if (collection->IsDocument())
        return &collection->records;
    // Also keeps the modulo below from dividing by zero.
    if (!collection->records.is_array() || collection->records.empty())
        return nullptr;
    return &collection->records[static_cast<size_t>(variant % collection->records.size())];
}

// Joins the choice of a record to the configuration-aware MakeNotification. For a list sent whole,
// the chosen record only proves that the list is not empty: an empty one gives no notification
// instead of one with an empty array.
std::optional<json> Of(const Configuration& config, std::string_view name, ChangeKind kind, uint64_t variant)
{
    const json* record = Nth(config, name, variant);
    if (record == nullptr)
        return std::nullopt;
    // Find cannot return null here, since Nth has just found a record in the same collection.
    return MakeNotification(config, *config.Find(name), kind, *record);
}

// The device `variant` among those with general-purpose inputs or outputs.
std::optional<json> Gpio(const Configuration& config, bool inputs, ChangeKind kind, uint64_t variant)
{
    const Collection* devices = config.Find(names::kDevices);
    if (devices == nullptr)
        return std::nullopt;
    // Devices without entries are dropped first, so that each variant lands on a device that has
    // something to announce; the modulo runs over these candidates and not over all devices.
    std::vector<std::pair<std::string, json>> candidates;
    for (const json& device : devices->records)
    {
        const std::string id = Text(device, "Id");
        // Inputs are part of the device's state and outputs part of its settings, so the two are
        // read from different collections. The list is a copy, which lets it be moved into
        // candidates.
        json list = inputs ? GpiAnswer(config, id).value_or(json::array()) : device.value("GPO", json::array());
        if (!list.empty())
            candidates.emplace_back(id, std::move(list));
    }
    if (candidates.empty())
        return std::nullopt;
    auto& [id, list] = candidates[static_cast<size_t>(variant % candidates.size())];
    if (kind == ChangeKind::Deleted)
    {
        // A deletion lists bare numbers in place of the full entries: inputs with "Index" 1 and 2
        // become [1, 2]. An entry without "Index" counts as 0.
        json numbers = json::array();
        for (const json& gpio : list)
            numbers.push_back(gpio.value("Index", 0));
        return MakeGpioNotification(inputs, kind, id, numbers);
    }
    return MakeGpioNotification(inputs, kind, id, list);
}

// Handles the kinds that a pair of collection and ChangeKind cannot express: a payload of another
// shape, extra members, or no record behind them at all. An unknown kind falls through to the
// empty result at the end.
std::optional<json> Special(const Configuration& config, std::string_view kind, uint64_t variant)
{
    using namespace names;
    // Sends the reduced form made by ConnectionInfoOf under "Info", whereas the
    // "OrvIntercomConnection..." kinds send the full record of the same collection under
    // "Connection".
    const auto connectionInfo = [&](std::string_view type) -> std::optional<json> {
        const json* connection = Nth(config, kConnections, variant);
        if (connection == nullptr)
            return std::nullopt;
        return Typed(type, "Info", ConnectionInfoOf(*connection));
    };
    if (kind == "GPICreateNotify") return Gpio(config, true, ChangeKind::Created, variant);
    if (kind == "GPIChangeNotify") return Gpio(config, true, ChangeKind::Changed, variant);
    if (kind == "GPIDeleteNotify") return Gpio(config, true, ChangeKind::Deleted, variant);
    if (kind == "GPOCreateNotify") return Gpio(config, false, ChangeKind::Created, variant);
    if (kind == "GPOChangeNotify") return Gpio(config, false, ChangeKind::Changed, variant);
    if (kind == "GPODeleteNotify") return Gpio(config, false, ChangeKind::Deleted, variant);
    if (kind == "DeviceChangeNotify")
    {
        const json* device = Nth(config, kDevices, variant);
        if (device == nullptr)
            return std::nullopt;
        // Kept in a local because abonents below is a reference into it. The const lookup needs
        // the key to exist, which DeviceWithStateAndAbonents ensures by setting "Abonents" every
        // time.
        const json full = DeviceWithStateAndAbonents(config, *device);
        const json& abonents = full["Abonents"];
        // Announces the device's last abonent as if it had just been added; a device without
        // abonents gives an empty list.
        return DeviceChange(*device, abonents.empty() ? json::array() : json::array({abonents.back()}), json::array());
    }
    if (kind == "ConnectionCreateNotify") return connectionInfo(kind);
    if (kind == "ConnectionChangeNotify") return connectionInfo(kind);
    if (kind == "ConnectionDeleteNotify")
    {
        const json* connection = Nth(config, kConnections, variant);
        if (connection == nullptr)
            return std::nullopt;
        return Typed(kind, "ConnectionId", Text(*connection, "Id"));
    }
    if (kind == "DeviceStateNotify")
    {
        // The server announces a state with the members it always sends and
        // the optional ones only when they changed: queued from the stored
        // state, none of them did.
        const json* state = Nth(config, kDeviceStates, variant);
        if (state == nullptr)
            return std::nullopt;
        json notification = MakeNotification(*config.Find(kDeviceStates), ChangeKind::Changed, *state);
        // Erasing a key the state does not have does nothing, so no check is needed first.
        for (const char* optional :
             {"MacAddr", "MacAddr2", "DeviceConnectionTime", "DeviceDisconnectTime", "GPI", "ErrorMsg"})
            notification["State"].erase(optional);
        return notification;
    }
    if (kind == "ErrorNotify")
    {
        // The variant cycles through the severities: 0 gives "Error", 4 gives "Warning" (4 % 3 =
        // 1). This kind needs no record, so it is available even from an empty configuration.
        static constexpr std::array<std::string_view, 3> kSeverities = {"Error", "Warning", "Info"};
        json notification = Typed(kind, "Severity", std::string(kSeverities[variant % kSeverities.size()]));
        notification["Description"] = "Device link lost: Küche " + std::to_string(variant);
        notification["DescriptionRus"] = "Потеряна связь с устройством: Приёмная " + std::to_string(variant);
        return notification;
    }
    if (kind == "ShowModalWindowNotify")
    {
        // The window is announced even without a state machine, then with an empty name.
        const json* machine = Nth(config, kStateMachines, variant);
        json notification = Typed(kind, "StateMachineName", machine != nullptr ? Text(*machine, "UserName") : "");
        notification["Message"] = "Bitte Tür schließen – 東京 " + std::to_string(variant);
        // Odd variants carry a "UserId" and even ones do not, so both forms of the notification
        // can be produced.
        if (variant % 2 == 1)
            notification["UserId"] = "admin";
        return notification;
    }
    return std::nullopt;
}
} // namespace

// Looks in the table first, then at three more collection kinds, and leaves the rest to Special.
// The configuration is only read.
std::optional<json> MakeNotificationOfKind(const Configuration& config, std::string_view kind, uint64_t variant)
{
    using namespace names;
    struct ByCollection
    {
        std::string_view kind;
        std::string_view collection;
        ChangeKind change;
    };
    // Each pair must be one that MakeNotification accepts, otherwise its std::invalid_argument
    // would escape from here instead of an empty result. "DeviceChangeNotify" and
    // "DeviceStateNotify" are absent on purpose of their content: Special adds an abonent to the
    // first and trims the second.
    static constexpr std::array<ByCollection, 38> kByCollection = {{
        {"SessionDataNotify", kPfl, ChangeKind::Changed},
        {"AbonentNotify", kAbonents, ChangeKind::Changed},
        {"DeviceCreateNotify", kDevices, ChangeKind::Created},
        {"DeviceDeletedNotify", kDevices, ChangeKind::Deleted},
        {"GroupCreateNotify", kGroups, ChangeKind::Created},
        {"GroupChangeNotify", kGroups, ChangeKind::Changed},
        {"GroupDeleteNotify", kGroups, ChangeKind::Deleted},
        {"UserCreateNotify", kUsers, ChangeKind::Created},
        {"UserChangeNotify", kUsers, ChangeKind::Changed},
        {"UserDeleteNotify", kUsers, ChangeKind::Deleted},
        {"LayoutCreateNotify", kLayouts, ChangeKind::Created},
        {"LayoutChangeNotify", kLayouts, ChangeKind::Changed},
        {"LayoutDeleteNotify", kLayouts, ChangeKind::Deleted},
        {"MixerConfigChangeNotify", kMixerConfig, ChangeKind::Changed},
        {"DectConfigChangeNotify", kDectConfig, ChangeKind::Changed},
        {"OrvIntercomConnectionCreateNotify", kConnections, ChangeKind::Created},
        {"OrvIntercomConnectionChangeNotify", kConnections, ChangeKind::Changed},
        {"OrvIntercomConnectionDeleteNotify", kConnections, ChangeKind::Deleted},
        {"AutomationStateMachineCreateNotify", kStateMachines, ChangeKind::Created},
        {"AutomationStateMachineChangeNotify", kStateMachines, ChangeKind::Changed},
        {"AutomationStateMachineDeleteNotify", kStateMachines, ChangeKind::Deleted},
        {"ServerIntercomConfigChangeNotify", kIntercomConfig, ChangeKind::Changed},
        {"TrunkCreateNotify", kTrunks, ChangeKind::Created},
        {"TrunkChangeNotify", kTrunks, ChangeKind::Changed},
        {"TrunkDeleteNotify", kTrunks, ChangeKind::Deleted},
        {"MailConfigChangeNotify", kMailConfig, ChangeKind::Changed},
        {"MailServerCreateNotify", kMailServers, ChangeKind::Created},
        {"MailServerChangeNotify", kMailServers, ChangeKind::Changed},
        {"MailServerDeleteNotify", kMailServers, ChangeKind::Deleted},
        {"EventLogQueryServicesChangeNotify", kEventLogServices, ChangeKind::Changed},
        {"MatrixConfigChangeNotify", kMatrices, ChangeKind::Changed},
        {"InterchannelEchoCancellerConfigChangeNotify", kEchoCancellerConfig, ChangeKind::Changed},
        {"CustomAttributesConfigChangeNotify", kCustomAttributes, ChangeKind::Changed},
        {"DeviceDiagnosticTestsStateChangeNotify", kDiagnosticTestsState, ChangeKind::Changed},
        {"SinusDetectorAbonentStateCreateNotify", kSinusStates, ChangeKind::Created},
        {"SinusDetectorAbonentStateChangeNotify", kSinusStates, ChangeKind::Changed},
        {"SinusDetectorAbonentStateDeletedNotify", kSinusStates, ChangeKind::Deleted},
        {"MonitorDeviceChangeNotify", kMonitoredDevices, ChangeKind::Changed},
    }};
    for (const ByCollection& entry : kByCollection)
        if (entry.kind == kind)
            return Of(config, entry.collection, entry.change, variant);
    if (kind == "MediaServicesChangeNotify")
        return Of(config, kMediaServices, ChangeKind::Changed, variant);
    if (kind == "ServerSharedConfigChangedNotify")
        return Of(config, kSharedConfig, ChangeKind::Changed, variant);
    if (kind == "UserFiltersChangeNotify")
        return Of(config, kUserFilters, ChangeKind::Changed, variant);
    return Special(config, kind, variant);
}

// Uses variant 0 throughout, thus the first record of each list. With a configuration that has no
// collections, only "ErrorNotify" and "ShowModalWindowNotify" remain.
json AllNotificationKinds(const Configuration& config)
{
    std::vector<json> all;
    for (const std::string& kind : NotificationKinds())
        if (auto notification = MakeNotificationOfKind(config, kind, 0))
            all.push_back(std::move(*notification));
    return NotificationList(std::move(all));
}

json NotificationList(std::vector<json> notifications)
{
    // Starting from an explicit array makes an empty input serialise as [] and not as null. The
    // vector is taken by value so that its elements can be moved out.
    json list = json::array();
    for (json& notification : notifications)
        list.push_back(std::move(notification));
    return list;
}
} // namespace testserver::gen

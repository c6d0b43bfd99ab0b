#pragma once
// Turns a whole configuration, given as JSON text, into linked entries the
// way the data manager does: the text is parsed, read with the REST record
// readers, converted to UI records and to entries, and linked (a member's
// channel record shared by the member and the slot nodes it uses, places in
// connections on both sides with channel pages grown as members need them,
// free slots for members without slot numbers, selector layouts of VX-616S
// slots, group members, button assignments, trunk pairs).
//
// The text is one JSON object whose members are the server's answers:
// "devices" (the device list, each device with its state and "Abonents"),
// "connections", "groups", "layouts" (whole layouts), "users",
// "state_machines", "echo_canceller_config" (the document), "gpi" and
// "gpo" (objects: device id to that device's list), and "custom_attributes"
// (the attribute definitions; read only, the entries are built without
// them: the data manager numbers them when it loads). A missing or malformed
// member leaves its part empty and is named in `problems`.
//
// Shared by the entry tests and the entries benchmark; the three steps are
// separate so that each can be measured.

#include "entries/AbonentEntry.h"
#include "entries/AutomationStateMachineEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/EchoCancellerItemEntry.h"
#include "entries/GPIOInfoEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/UserEntry.h"
#include "json/JsonValue.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/Device.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/User.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <boost/container/stable_vector.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace entrytest
{
using namespace OrvAdmin::Ui;

// What the readers made of the text.
struct ConfigRecords
{
    std::vector<RestApi::Device> devices;
    std::vector<RestApi::OrvIntercomConnection> connections;
    std::vector<RestApi::Group> groups;
    std::vector<RestApi::Layout> layouts;
    std::vector<RestApi::User> users;
    std::vector<RestApi::AutomationStateMachine> stateMachines;
    RestApi::InterchannelEchoCancellerConfig echoCanceller;
    std::map<std::wstring, std::vector<RestApi::GPIData>> gpi;
    std::map<std::wstring, std::vector<RestApi::GPOData>> gpo;
    std::vector<OrvanelCommon::CustomAttribute> customAttributes;
    std::vector<std::string> problems;
};

// The entries of a configuration, held as the data manager and the models
// hold them (ordered maps by id, stable lists); each container may be
// cleared on its own, in any order.
// Abonent ids to abonents, for linking members, layouts and trunk pairs.
// One open-addressed table of slots probed in turn, each slot one cache
// line: the link, the id's hash and, for an id of up to kInlineUnits UTF-16
// units (every id a configuration names in practice), the id's units
// themselves. A lookup reads one slot and compares there, then the link's
// cell; only a longer id is kept as a QString beside the table and compared
// through it. Slots of (hash, QString id, link) cost a miss more a lookup
// (the id's text on the heap), a node-based hash map two more (bucket,
// node): each of them a good part of building a slot in a large
// configuration.
class AbonentIndex
{
public:
    // Ids of up to this many UTF-16 units are held in their slot.
    static constexpr std::size_t kInlineUnits = 21;

    // An id to look up with its hash, worked out once for all the steps of
    // its lookup (the hints and the find). A library id is looked up as the
    // text `QtCommon::ToQString` makes of it without being converted: unit
    // by unit when each unit is one UTF-16 unit (the Basic Multilingual
    // Plane outside the surrogates, no NUL); any other is converted first.
    // A key made from a text refers to it: the text must outlive the key.
    class Key
    {
    public:
        explicit Key(QStringView id);
        explicit Key(const std::wstring& id);

    private:
        friend class AbonentIndex;
        // Only for a library id converted first.
        QString m_converted;
        // The id's units: UTF-16, or a library id's (one each).
        const char16_t* m_utf16 = nullptr;
        const wchar_t* m_wide = nullptr;
        std::size_t m_size = 0;
        std::uint32_t m_hash = 0;
    };

    // Room for `count` ids without growing.
    void reserve(std::size_t count);
    // Adds `id` with `link` unless the id is there; false when it was.
    bool TryAdd(QStringView id, EntryLink<AbonentEntry> link);
    // Null for an id that is not there or whose abonent is gone.
    AbonentEntry* Find(QStringView id) const { return Find(Key(id)); }
    AbonentEntry* Find(const Key& id) const;
    // Hints ahead of a Find of `id`: the slot of `id`, and (once that has
    // arrived) the link's cell. Several lookups' hints given in turn overlap
    // their cache misses; a hint changes nothing.
    void PrefetchSlot(const Key& id) const;
    void PrefetchCell(const Key& id) const;
    std::size_t size() const { return m_count; }

private:
    // The size of a slot whose id is kept in m_longIds; its units then hold
    // the id's index there.
    static constexpr std::uint16_t kLongId = 0xFFFF;
    struct alignas(64) Slot
    {
        // Null in a free slot.
        EntryLink<AbonentEntry> link;
        std::uint32_t hash = 0;
        // The id's length in units, or kLongId.
        std::uint16_t size = 0;
        char16_t units[kInlineUnits] = {};
    };
    static_assert(sizeof(Slot) == 64, "a slot is one cache line");

    bool Holds(const Slot& slot, const Key& id) const;
    // The slot of `id`, or the free slot where it would go.
    const Slot& Probe(const Key& id) const;
    // The free slot for a slot's content when the table grows: the ids are
    // known to be distinct.
    Slot& FreeSlot(std::uint32_t hash);
    void Grow(std::size_t room);

    std::vector<Slot> m_slots;
    std::vector<QString> m_longIds;
    std::size_t m_count = 0;
};

struct ConfigEntries
{
    ConfigEntries() = default;
    ConfigEntries(const ConfigEntries&) = delete;
    ConfigEntries& operator=(const ConfigEntries&) = delete;

    std::map<QString, DeviceEntry> devices;
    std::map<QString, IcomConnectionEntry> connections;
    std::map<QString, MatrixGroupEntry> groups;
    // Layout id to the layout's buttons, in the layout's order.
    std::map<QString, boost::container::stable_vector<MatrixButtonEntry>> buttons;
    std::map<QString, GPIOInfoEntry> gpio;
    boost::container::stable_vector<UserEntry> users;
    std::map<QString, AutomationStateMachineEntry> stateMachines;
    boost::container::stable_vector<EchoCancellerItemEntry> echoCancellerItems;
    // Abonent id to the abonent (the first one of that id); links read as
    // missing once the abonent is gone.
    AbonentIndex abonents;
    // What could not be linked: a reference to a missing record, a slot the
    // abonent cannot have.
    std::vector<std::string> problems;

    AbonentEntry* FindAbonent(const QString& id) const;
    std::size_t CountAbonents() const;
};

// Step 1. False for text that is not JSON.
[[nodiscard]] bool ParseConfigText(std::string_view utf8, JSON::Value& value);
// Step 2. A value that is not an object gives empty records and a problem.
ConfigRecords ReadConfigRecords(const JSON::Value& value);
// Step 3, in the data manager's order: devices with their abonents, then
// the connections with their members, then groups, layouts and the rest.
void BuildDevices(const ConfigRecords& records, ConfigEntries& entries);
void BuildConnections(const ConfigRecords& records, ConfigEntries& entries);
void BuildOthers(const ConfigRecords& records, ConfigEntries& entries);
void BuildConfigEntries(const ConfigRecords& records, ConfigEntries& entries);

// All three steps; null when the text is not JSON.
std::unique_ptr<ConfigEntries> LoadConfigEntries(std::string_view utf8);
} // namespace entrytest

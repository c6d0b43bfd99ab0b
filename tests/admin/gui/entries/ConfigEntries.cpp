#include "ConfigEntries.h"

#include "core/StringConvert.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "uirecords/AbonentData.h"
#include "uirecords/DeviceData.h"
#include "uirecords/IcomAbonentData.h"
#include "uirecords/IcomConnectionData.h"
#include "uirecords/MatrixGroupData.h"
#include "uirecords/MatrixLayoutData.h"
#include "uirecords/UserData.h"

#include <QtCore/QHash>

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <utility>
#include <variant>

namespace entrytest
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

// `text` in UTF-8 at the end of `out`.
void AppendUtf8(std::string& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string Utf8(const QString& text)
{
    std::string out;
    AppendUtf8(out, text);
    return out;
}

// The elements of `list`, which must be an array; an element whose reader
// throws is skipped and named.
template <class T>
void ReadList(const JSON::Value& list, const std::string& name, std::vector<T>& out,
              std::vector<std::string>& problems)
{
    if (list.GetType() != JSON::Value::kArray)
    {
        problems.push_back(name + " is not an array");
        return;
    }
    out.reserve(list.GetArraySize());
    for (std::size_t i = 0; i < list.GetArraySize(); ++i)
    {
        try
        {
            T record{};
            (void)record.FromJson(list.GetElement(i)); // the readers are lenient; only a throw is a failure
            out.push_back(std::move(record));
        }
        catch (const std::exception& e)
        {
            problems.push_back(name + " element " + std::to_string(i) + ": " + e.what());
        }
    }
}

// The array `key`; a missing key gives nothing.
template <class T>
void ReadArray(const JSON::Value& config, const wchar_t* key, std::vector<T>& out, std::vector<std::string>& problems)
{
    if (const JSON::Value* list = config.FindItem(key))
        ReadList(*list, WideToUtf8(key), out, problems);
}

// Device id to the device's list, for "gpi" and "gpo".
template <class T>
void ReadDeviceLists(const JSON::Value& config, const wchar_t* key, std::map<std::wstring, std::vector<T>>& out,
                     std::vector<std::string>& problems)
{
    const JSON::Value* lists = config.FindItem(key);
    if (lists == nullptr)
        return;
    if (lists->GetType() != JSON::Value::kObject)
    {
        problems.push_back(WideToUtf8(key) + " is not an object");
        return;
    }
    lists->ForEachItem([&](const std::wstring& deviceId, const JSON::Value& list)
                       { ReadList(list, WideToUtf8(key) + " of " + WideToUtf8(deviceId), out[deviceId], problems); });
}

QString TitleOrId(const AbonentEntry& abonent)
{
    return abonent.data.title.isEmpty() ? abonent.data.abonentId : abonent.data.title;
}

// The channel slot `number` of the abonent; a paged abonent grows so that a
// whole page follows the slot's own (a VX-602 never grows). Null when the
// abonent cannot have that slot.
SlotEntry* GetChannelSlot(AbonentEntry& abonent, std::uint64_t number)
{
    if (!abonent.hasChannelSlots)
        return nullptr;
    if (abonent.CanAddChannelSlotsPage() && abonent.device->data.deviceType != UiEnums::DeviceType::VX602)
    {
        const std::uint64_t perPage = abonent.slotsPerPage;
        const std::uint64_t pages = abonent.channelSlots.size() / perPage;
        const std::uint64_t page = number / perPage;
        for (std::uint64_t added = pages; added < page + 2; ++added)
        {
            if (!abonent.CanAddChannelSlotsPage())
                return nullptr;
            abonent.AddChannelSlotsPage();
        }
    }
    return number < abonent.channelSlots.size() ? &abonent.channelSlots[number] : nullptr;
}

void PlaceOnNode(SlotIoNodeEntry& node, IcomAbonentEntry& member)
{
    node.channelLink = member.channelLink;
    SlotInConnectionEntry& place = node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), member);
    member.slotsInConnection.push_back(place.GetSelfRef());
}

// A member joins its connection and takes its places: a new free slot when
// it names no slot numbers, else each numbered channel slot, sharing the
// channel record that a slot's node of its I/O mode already holds.
// `abonent` is the one the member's id names (null for a group member or an
// id of no abonent).
void AddMember(ConfigEntries& entries, IcomConnectionEntry& connection,
               const RestApi::OrvIntercomConnection::AbonentInfo& record, IcomAbonentData memberData,
               AbonentEntry* abonent)
{
    IcomChannelData channelData(record);
    const UiEnums::IntercomIoMode mode = channelData.ioMode;

    // A member names a few slots: kept without an allocation.
    boost::container::small_vector<SlotEntry*, 8> channelSlots;
    std::shared_ptr<IcomChannelRecord> channel;
    if (abonent != nullptr && !memberData.slotNumbers.empty())
    {
        for (const int number : memberData.slotNumbers)
        {
            SlotEntry* slot = number >= 0 ? GetChannelSlot(*abonent, static_cast<std::uint64_t>(number)) : nullptr;
            if (slot == nullptr)
            {
                // A generated configuration names thousands of these: the text
                // is made in one piece of memory.
                std::string problem;
                problem.reserve(64 + static_cast<std::size_t>(abonent->data.abonentId.size()));
                problem += "abonent ";
                AppendUtf8(problem, abonent->data.abonentId);
                problem += " has no channel slot ";
                problem += std::to_string(number);
                entries.problems.push_back(std::move(problem));
                continue;
            }
            channelSlots.push_back(slot);
            if (const auto& held = slot->GetIoNode(mode).channelLink)
                channel = held;
        }
    }
    if (!channel)
    {
        channel = std::make_shared<IcomChannelRecord>();
        if (abonent != nullptr)
            channel->abonent = abonent->GetSelfRef();
        channel->data = std::move(channelData);
    }

    IcomAbonentEntry& member =
        connection.members.emplace_back(connection, std::move(memberData), connection.members.size());
    member.channelLink = std::move(channel);
    if (member.data.abonentType == UiEnums::AbonentType::Group)
        return; // a group stands in the connection as a whole, on no slot
    if (abonent == nullptr)
    {
        entries.problems.push_back("member " + Utf8(member.id) + " names no abonent of the list");
        return;
    }
    if (member.data.slotNumbers.empty())
    {
        SlotEntry& slot = abonent->freeSlots.emplace_back(*abonent, SlotType::Free, abonent->freeSlots.size());
        PlaceOnNode(slot.GetIoNode(mode), member);
        return;
    }
    member.slotsInConnection.reserve(member.slotsInConnection.size() + channelSlots.size());
    for (SlotEntry* slot : channelSlots)
        PlaceOnNode(slot->GetIoNode(mode), member);
}

// The selector-layout places of a VX-616S abonent for one connection: the
// device's layout named after the connection puts members (or, for an
// abonent not in the connection, its title) on channel slots.
void UpdateSelectorLayouts(ConfigEntries& entries, AbonentEntry& abonent, const IcomConnectionEntry& connection)
{
    const auto* vx616s = std::get_if<Vx616SData>(&abonent.device->data.specific);
    if (vx616s == nullptr)
        return;
    const auto layout = vx616s->layouts.find(connection.data.connectionId);
    if (layout == vx616s->layouts.end())
        return;
    for (const auto& [number, abonentId] : layout->second)
    {
        SlotEntry* slot = number >= 0 ? GetChannelSlot(abonent, static_cast<std::uint64_t>(number)) : nullptr;
        if (slot == nullptr)
            continue;
        const IcomAbonentEntry* member = nullptr;
        for (const IcomAbonentEntry& candidate : connection.members)
            if (candidate.data.abonentId == abonentId)
            {
                member = &candidate;
                break;
            }
        if (member != nullptr)
        {
            if (!slot->selectorLayout)
            {
                const AbonentEntry* shown = member->GetAbonentEntry();
                slot->selectorLayout = std::make_unique<SelectorLayoutEntry>(
                    *slot, shown != nullptr ? TitleOrId(*shown) : abonentId, connection.data.connectionId);
            }
            slot->selectorLayout->link = member->GetSelfRef();
        }
        else if (!slot->selectorLayout)
        {
            const AbonentEntry* named = entries.FindAbonent(abonentId);
            slot->selectorLayout =
                std::make_unique<SelectorLayoutEntry>(*slot, named != nullptr ? TitleOrId(*named) : abonentId, QString());
        }
    }
}
} // namespace

void AbonentIndex::reserve(std::size_t count)
{
    std::size_t room = 16;
    while (room < 2 * count)
        room *= 2;
    if (room > m_slots.size())
        Grow(room);
}

namespace
{
// FNV-1a over the UTF-16 units, folded to 32 bits: the same for a text and
// for a library id whose units are the text's one by one. Qt's hash of a
// view cost a call and over a hundred instructions an id.
template <class Unit> std::uint32_t AbonentIdHash(const Unit* units, std::size_t size)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<std::uint16_t>(units[i])) * 0x100000001b3u;
    return static_cast<std::uint32_t>(hash ^ (hash >> 29));
}

// Whether the `size` units at `a` and `b` are the same.
bool SameIdUnits(const char16_t* a, const char16_t* b, std::size_t size)
{
    return std::memcmp(a, b, size * sizeof(char16_t)) == 0;
}

bool SameIdUnits(const char16_t* a, const wchar_t* b, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != static_cast<char16_t>(b[i]))
            return false;
    return true;
}

// Whether each unit of `id` is one UTF-16 unit of the text ToQString makes.
bool IsPlainIdText(const std::wstring& id)
{
    for (const wchar_t unit : id)
    {
        const auto value = static_cast<std::uint32_t>(unit);
        if (value == 0 || (value >= 0xD800 && (value < 0xE000 || value > 0xFFFF)))
            return false;
    }
    return true;
}
} // namespace

AbonentIndex::Key::Key(QStringView id)
    : m_utf16(id.utf16()),
      m_size(static_cast<std::size_t>(id.size())),
      m_hash(AbonentIdHash(m_utf16, m_size))
{
}

AbonentIndex::Key::Key(const std::wstring& id)
{
    if (IsPlainIdText(id))
    {
        m_wide = id.data();
        m_size = id.size();
        m_hash = AbonentIdHash(m_wide, m_size);
        return;
    }
    m_converted = QtCommon::ToQString(id);
    m_utf16 = QStringView(m_converted).utf16();
    m_size = static_cast<std::size_t>(m_converted.size());
    m_hash = AbonentIdHash(m_utf16, m_size);
}

bool AbonentIndex::Holds(const Slot& slot, const Key& id) const
{
    const char16_t* units = slot.units;
    if (slot.size == kLongId)
    {
        std::uint32_t at = 0;
        std::memcpy(&at, slot.units, sizeof at);
        const QString& longId = m_longIds[at];
        if (static_cast<std::size_t>(longId.size()) != id.m_size)
            return false;
        units = QStringView(longId).utf16();
    }
    else if (slot.size != id.m_size)
        return false;
    return id.m_wide != nullptr ? SameIdUnits(units, id.m_wide, id.m_size) : SameIdUnits(units, id.m_utf16, id.m_size);
}

const AbonentIndex::Slot& AbonentIndex::Probe(const Key& id) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = id.m_hash & mask;; at = (at + 1) & mask)
    {
        const Slot& slot = m_slots[at];
        if (!slot.link || (slot.hash == id.m_hash && Holds(slot, id)))
            return slot;
    }
}

AbonentIndex::Slot& AbonentIndex::FreeSlot(std::uint32_t hash)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
        if (!m_slots[at].link)
            return m_slots[at];
}

void AbonentIndex::Grow(std::size_t room)
{
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(room));
    for (Slot& slot : old)
        if (slot.link)
            FreeSlot(slot.hash) = std::move(slot);
}

bool AbonentIndex::TryAdd(QStringView id, EntryLink<AbonentEntry> link)
{
    // At most half full, so that a probe ends soon on a free slot.
    if (2 * (m_count + 1) > m_slots.size())
        Grow(m_slots.empty() ? 16 : 2 * m_slots.size());
    const Key key(id);
    auto& slot = const_cast<Slot&>(Probe(key));
    if (slot.link)
        return false;
    slot.link = std::move(link);
    slot.hash = key.m_hash;
    if (static_cast<std::size_t>(id.size()) <= kInlineUnits)
    {
        slot.size = static_cast<std::uint16_t>(id.size());
        std::copy(id.utf16(), id.utf16() + id.size(), slot.units);
    }
    else
    {
        const auto at = static_cast<std::uint32_t>(m_longIds.size());
        m_longIds.push_back(id.toString());
        slot.size = kLongId;
        std::memcpy(slot.units, &at, sizeof at);
    }
    ++m_count;
    return true;
}

AbonentEntry* AbonentIndex::Find(const Key& id) const
{
    if (m_slots.empty())
        return nullptr;
    return LinkedEntry(Probe(id).link);
}

void AbonentIndex::PrefetchSlot(const Key& id) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[id.m_hash & (m_slots.size() - 1)]);
}

void AbonentIndex::PrefetchCell(const Key& id) const
{
    if (m_slots.empty())
        return;
    if (const Slot& slot = Probe(id); slot.link)
        __builtin_prefetch(slot.link.get());
}

AbonentEntry* ConfigEntries::FindAbonent(const QString& id) const { return abonents.Find(id); }

std::size_t ConfigEntries::CountAbonents() const
{
    std::size_t count = 0;
    for (const auto& [id, device] : devices)
        count += device.abonents.size();
    return count;
}

bool ParseConfigText(std::string_view utf8, JSON::Value& value) { return JSON::ParseUtf8Text(utf8, value); }

ConfigRecords ReadConfigRecords(const JSON::Value& value)
{
    ConfigRecords records;
    if (value.GetType() != JSON::Value::kObject)
    {
        records.problems.emplace_back("the configuration is not an object");
        return records;
    }
    ReadArray(value, L"devices", records.devices, records.problems);
    ReadArray(value, L"connections", records.connections, records.problems);
    ReadArray(value, L"groups", records.groups, records.problems);
    ReadArray(value, L"layouts", records.layouts, records.problems);
    ReadArray(value, L"users", records.users, records.problems);
    ReadArray(value, L"state_machines", records.stateMachines, records.problems);
    if (const JSON::Value* echo = value.FindItem(L"echo_canceller_config"))
    {
        try
        {
            (void)records.echoCanceller.FromJson(*echo);
        }
        catch (const std::exception& e)
        {
            records.problems.push_back(std::string("echo_canceller_config: ") + e.what());
        }
    }
    ReadDeviceLists(value, L"gpi", records.gpi, records.problems);
    ReadDeviceLists(value, L"gpo", records.gpo, records.problems);
    ReadArray(value, L"custom_attributes", records.customAttributes, records.problems);
    return records;
}

void BuildDevices(const ConfigRecords& records, ConfigEntries& entries)
{
    std::size_t abonents = entries.abonents.size();
    for (const RestApi::Device& record : records.devices)
        abonents += record.abonents.size();
    entries.abonents.reserve(abonents);
    AbonentEntry* waiting = nullptr;
    for (const RestApi::Device& record : records.devices)
    {
        DeviceData data(record);
        QString id = data.deviceId;
        const auto [at, added] = entries.devices.try_emplace(std::move(id), std::move(data),
                                                             DeviceStateData(record), entries.devices.size());
        if (!added)
        {
            entries.problems.push_back("device " + Utf8(at->first) + " is listed twice");
            continue;
        }
        DeviceEntry& device = at->second;
        for (const RestApi::Abonent& abonentRecord : record.abonents)
        {
            // The abonents name their own device, whose id text is shared.
            AbonentEntry& abonent = device.AppendAbonent(abonentRecord, record.id);
            // An abonent joins the index once the next one is built: its slot,
            // asked for now, has arrived by then (ids are added in order, so
            // the first of an id still wins).
            entries.abonents.PrefetchSlot(AbonentIndex::Key(abonent.data.abonentId));
            if (waiting != nullptr)
                (void)entries.abonents.TryAdd(waiting->data.abonentId, waiting->GetSelfRef());
            waiting = &abonent;
        }
    }
    if (waiting != nullptr)
        (void)entries.abonents.TryAdd(waiting->data.abonentId, waiting->GetSelfRef());
    // Trunk pairs, once every abonent is known.
    for (auto& [id, device] : entries.devices)
        for (AbonentEntry& abonent : device.abonents)
        {
            const auto* linkedId = abonent.data.specific.index() == kAbonentLinkedAbonentId
                                       ? &std::get<kAbonentLinkedAbonentId>(abonent.data.specific)
                                       : nullptr;
            if (linkedId == nullptr || linkedId->isEmpty())
                continue;
            abonent.ClearLinkedAbonent();
            AbonentEntry* partner = entries.FindAbonent(*linkedId);
            if (partner == nullptr)
            {
                entries.problems.push_back("Abonent ID " + Utf8(*linkedId) +
                                           " linked by trunk abonent ID " +
                                           Utf8(abonent.data.abonentId) + " not found");
                continue;
            }
            partner->ClearLinkedAbonent();
            abonent.linkedAbonent = partner->GetSelfRef();
            partner->linkedAbonent = abonent.GetSelfRef();
        }
}

// The members of a connection converted ahead of their linking, so that
// their abonents' lookups can start early, and the abonents found for them
// (null for a group member or an unknown id); linking changes no abonent,
// so what was found one connection ahead still holds.
struct PendingMembers
{
    const RestApi::OrvIntercomConnection* record = nullptr;
    // The members' abonent ids, looked up unconverted: a member whose
    // abonent is found shares that abonent's id text.
    boost::container::small_vector<AbonentIndex::Key, 8> keys;
    boost::container::small_vector<IcomAbonentData, 8> members;
    boost::container::small_vector<AbonentEntry*, 8> abonents;
};

bool LooksUp(const IcomAbonentData& member) { return member.abonentType != UiEnums::AbonentType::Group; }

// The lookups of a connection's members are cache misses one after another
// (the index's slot, the link's cell, the abonent), and members name random
// abonents. The connections are therefore linked in a pipeline: a
// connection's members are converted and their slots asked for three
// connections ahead, their cells two ahead, their abonents one ahead, so
// that each step finds in the cache what the one before asked for while
// other connections were linked.
constexpr std::size_t kMembersAhead = 3;

void PrefetchAbonent(const AbonentEntry* abonent)
{
    if (abonent == nullptr)
        return;
    // What linking a member reads first: the slot counts, the slot lists.
    __builtin_prefetch(&abonent->hasChannelSlots);
    __builtin_prefetch(&abonent->channelSlots);
}

void BuildConnections(const ConfigRecords& records, ConfigEntries& entries)
{
    const std::size_t total = records.connections.size();
    std::array<PendingMembers, kMembersAhead + 1> ring;
    const auto pending = [&ring](std::size_t k) -> PendingMembers& { return ring[k % ring.size()]; };
    const auto prepare = [&](std::size_t k)
    {
        PendingMembers& next = pending(k);
        next.record = &records.connections[k];
        next.keys.clear();
        for (const auto& member : next.record->abonents)
            entries.abonents.PrefetchSlot(next.keys.emplace_back(member.abonentId));
    };
    // Every member's id is looked up (a group member's too, whose result is
    // dropped): the member's type is known only once it is converted, and
    // its conversion shares the id text of the abonent found.
    const auto find = [&](std::size_t k)
    {
        PendingMembers& next = pending(k);
        next.members.clear();
        next.abonents.clear();
        for (std::size_t i = 0; i < next.keys.size(); ++i)
        {
            const auto& record = next.record->abonents[i];
            AbonentEntry* abonent = entries.abonents.Find(next.keys[i]);
            const IcomAbonentData& data = abonent != nullptr
                                              ? next.members.emplace_back(record, abonent->data.abonentId)
                                              : next.members.emplace_back(record);
            if (!LooksUp(data))
                abonent = nullptr;
            PrefetchAbonent(abonent);
            next.abonents.push_back(abonent);
        }
    };
    for (std::size_t k = 0; k < std::min(total, kMembersAhead); ++k)
        prepare(k);
    if (total != 0)
        find(0);
    for (std::size_t k = 0; k < total; ++k)
    {
        if (k + kMembersAhead < total)
            prepare(k + kMembersAhead);
        if (k + 2 < total)
            for (const AbonentIndex::Key& key : pending(k + 2).keys)
                entries.abonents.PrefetchCell(key);
        if (k + 1 < total)
            find(k + 1);

        PendingMembers& current = pending(k);
        const RestApi::OrvIntercomConnection& record = *current.record;
        const auto [at, added] =
            entries.connections.try_emplace(QtCommon::ToQString(record.id), IcomConnectionData(record));
        if (!added)
        {
            entries.problems.push_back("connection " + WideToUtf8(record.id) + " is listed twice");
            continue;
        }
        IcomConnectionEntry& connection = at->second;
        connection.members.reserve(record.abonents.size());
        for (std::size_t i = 0; i < record.abonents.size(); ++i)
            AddMember(entries, connection, record.abonents[i], std::move(current.members[i]), current.abonents[i]);
        // Each abonent once, in the members' order; a connection has a few
        // members, so a search of the ones before costs less than a set.
        boost::container::small_vector<AbonentEntry*, 8> updated;
        for (const IcomAbonentEntry& member : connection.members)
            if (AbonentEntry* abonent = member.GetAbonentEntry();
                abonent != nullptr && std::find(updated.begin(), updated.end(), abonent) == updated.end())
            {
                updated.push_back(abonent);
                UpdateSelectorLayouts(entries, *abonent, connection);
            }
    }
}

void BuildOthers(const ConfigRecords& records, ConfigEntries& entries)
{
    for (const RestApi::Group& record : records.groups)
    {
        MatrixGroupData data(record);
        QString id = data.id;
        (void)entries.groups.try_emplace(std::move(id), std::move(data), entries.groups.size());
    }
    for (auto& [id, device] : entries.devices)
        for (AbonentEntry& abonent : device.abonents)
        {
            if (abonent.data.matrixGroupId.isEmpty())
                continue;
            const auto group = entries.groups.find(abonent.data.matrixGroupId);
            if (group == entries.groups.end())
                entries.problems.push_back("abonent " + Utf8(abonent.data.abonentId) +
                                           " names a missing group");
            else
                group->second.AddMember(abonent);
        }
    for (const RestApi::Layout& layout : records.layouts)
    {
        auto& buttons = entries.buttons[QtCommon::ToQString(layout.Info.Id)];
        for (const RestApi::LayoutButton& record : layout.Buttons)
        {
            MatrixButtonEntry& button = buttons.emplace_back(layout.Info.Id, MatrixButtonData(record));
            if (button.data.abonentId.isEmpty())
                continue;
            if (AbonentEntry* abonent = entries.FindAbonent(button.data.abonentId))
                button.SetAbonent(*abonent);
            else
                entries.problems.push_back("a button of layout " + WideToUtf8(layout.Info.Id) +
                                           " names a missing abonent");
        }
    }
    for (const auto& [id, device] : entries.devices)
    {
        const std::wstring deviceId = QtCommon::ToStdWString(id);
        const auto gpi = records.gpi.find(deviceId);
        const auto gpo = records.gpo.find(deviceId);
        const auto* inputs = gpi != records.gpi.end() && !gpi->second.empty() ? &gpi->second : nullptr;
        const auto* outputs = gpo != records.gpo.end() && !gpo->second.empty() ? &gpo->second : nullptr;
        if (inputs != nullptr || outputs != nullptr)
            (void)entries.gpio.try_emplace(id, entries.gpio.size(), device.data, inputs, outputs);
    }
    for (const RestApi::User& record : records.users)
        entries.users.emplace_back(UserData(record), entries.users.size());
    for (const RestApi::AutomationStateMachine& record : records.stateMachines)
        (void)entries.stateMachines.try_emplace(QtCommon::ToQString(record.id.value_or(std::wstring())), record,
                                                entries.stateMachines.size());
    for (const auto& item : records.echoCanceller.echoCancellerItems)
        entries.echoCancellerItems.emplace_back(item, &entries);
}

void BuildConfigEntries(const ConfigRecords& records, ConfigEntries& entries)
{
    BuildDevices(records, entries);
    BuildConnections(records, entries);
    BuildOthers(records, entries);
}

std::unique_ptr<ConfigEntries> LoadConfigEntries(std::string_view utf8)
{
    JSON::Value value;
    if (!ParseConfigText(utf8, value))
        return nullptr;
    const ConfigRecords records = ReadConfigRecords(value);
    auto entries = std::make_unique<ConfigEntries>();
    entries->problems = records.problems;
    BuildConfigEntries(records, *entries);
    return entries;
}
} // namespace entrytest

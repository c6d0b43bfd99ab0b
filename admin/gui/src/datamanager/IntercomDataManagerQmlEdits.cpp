// The edits of several entries at once that the views ask for: making,
// copying and dissolving groups, taking abonents or single slots out of their
// connections, a new replication master, a panel page's name, the key
// layouts of a VX-616S panel, a device's audio I/O layout, every test mode
// off, and the pre-fade listening switches. Each builds fresh records and
// hands them to the REST client; the entries follow the server's
// notifications. A refusal sends nothing.

#include "datamanager/IntercomDataManager.h"

#include "bridge/QmlBridge.h"
#include "entries/EntryCasts.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceAudioIoLayout.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceSpecific.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/PflParams.h"
#include "rest_client/IRestClient.h"
#include "uirecords/DeviceSpecificData.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
using UiEnums::IntercomConnectionSubtype;
using UiEnums::IntercomConnectionType;
using UiEnums::PflType;
using ConnectionList = std::vector<RestApi::OrvIntercomConnection>;

constexpr std::uint64_t kMaxUnsigned32 = std::numeric_limits<std::uint32_t>::max();

// The group connection an entry stands for: a group itself, or the group of
// a member; none for anything else.
IcomConnectionEntry* GroupConnectionOf(quint64 address)
{
    EntryBase* entry = EntryFromAddress(address);
    if (entry == nullptr)
        return nullptr;
    IcomConnectionEntry* connection = nullptr;
    if (entry->type == EntryType::IcomConnection)
        connection = static_cast<IcomConnectionEntry*>(entry);
    else if (entry->type == EntryType::IcomAbonent)
        connection = static_cast<IcomAbonentEntry*>(entry)->connection;
    return connection != nullptr && connection->data.connectionType == IntercomConnectionType::GroupConnection
               ? connection
               : nullptr;
}

// What one call takes out of one connection: members that go entirely, and
// the slot numbers taken from the others.
struct ConnectionRemoval
{
    IcomConnectionEntry* connection = nullptr;
    std::set<const IcomAbonentEntry*> whole;
    std::map<const IcomAbonentEntry*, std::vector<const SlotEntry*>> slots;
};

ConnectionRemoval& RemovalOf(std::vector<ConnectionRemoval>& removals, IcomConnectionEntry* connection)
{
    const auto at = std::find_if(removals.begin(), removals.end(),
                                 [connection](const ConnectionRemoval& r) { return r.connection == connection; });
    if (at != removals.end())
        return *at;
    return removals.emplace_back(ConnectionRemoval{connection, {}, {}});
}

// The member's slots without the ones taken away; none when the member goes
// entirely (it has no slot numbers, a free slot is taken, or no number is
// left).
std::optional<OrvanelCommon::SlotAssignment> RemainingSlots(const IcomAbonentEntry& member,
                                                            const std::vector<const SlotEntry*>& taken)
{
    if (member.data.slotNumbers.empty())
        return std::nullopt;
    OrvanelCommon::SlotAssignment remaining;
    FillRestSlot(member.data, remaining);
    for (const SlotEntry* slot : taken)
    {
        if (slot->slotType == SlotType::Free)
            return std::nullopt;
        if (slot->number <= kMaxUnsigned32)
            (void)remaining.RemoveSlot(static_cast<std::uint32_t>(slot->number)); // one not listed stays away
    }
    if (remaining.Slots.empty())
        return std::nullopt;
    return remaining;
}

// The VX-616S key layouts of the slot's device, when the slot shows one of
// them and the device keeps layouts.
const Vx616SData* SelectorDataOf(const SlotEntry& slot)
{
    if (!slot.selectorLayout || slot.abonent == nullptr || slot.abonent->device == nullptr ||
        !slot.abonent->device->isVx616S)
        return nullptr;
    return std::get_if<Vx616SData>(&slot.abonent->device->data.specific);
}

// A key whose layout names an abonent that is no member of the layout's
// connection: its layout is the connection's (`text2`), and no member is
// linked.
bool UnassignedLayoutKey(const SlotEntry& slot) { return slot.selectorLayout && !slot.selectorLayout->link; }

// The device's layouts as the editor sends them.
UiDataEditor::SelectorLayouts WorkingLayouts(const Vx616SData& data)
{
    UiDataEditor::SelectorLayouts layouts;
    for (const auto& [name, slots] : data.layouts)
    {
        auto& copy = layouts[QtCommon::ToStdWString(name)];
        for (const auto& [number, abonentId] : slots)
            copy.emplace(number, QtCommon::ToStdWString(abonentId));
    }
    return layouts;
}

// The slot's number as a layout keys it; none beyond the keys' range.
std::optional<int> LayoutKey(const SlotEntry& slot)
{
    if (slot.number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(slot.number);
}

// A whole number that is not negative and fits 32 bits, from what QML put
// in a map: an integer, an integral finite number or a decimal text. None
// for anything else (a fraction, a flag, an object, a text of no number).
std::optional<std::uint32_t> UnsignedFromQml(const QVariant& value)
{
    qint64 number = -1;
    switch (value.typeId())
    {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    {
        bool ok = false;
        number = value.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
    {
        const double real = value.toDouble();
        if (!std::isfinite(real) || std::trunc(real) != real || real < 0.0 || real > double(kMaxUnsigned32))
            return std::nullopt;
        number = static_cast<qint64>(real);
        break;
    }
    case QMetaType::QString:
    {
        bool ok = false;
        number = value.toString().toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    if (number < 0 || static_cast<std::uint64_t>(number) > kMaxUnsigned32)
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

// The new PFL type of each toggle, by the current type (Off to MixSpeak);
// none: nothing is sent.
using PflToggle = std::array<std::optional<PflType>, 10>;
constexpr PflToggle kServerListenToggle{PflType::ServerListen, PflType::AbonentListen, PflType::MixDialog,
                                        PflType::Listen,       PflType::Off,           PflType::Off,
                                        PflType::Dialog,       PflType::ServerListen,  PflType::ServerListen,
                                        PflType::ServerListen};
constexpr PflToggle kAbonentListenToggle{PflType::AbonentListen, PflType::ServerListen, PflType::Off,
                                         PflType::Off,           PflType::Listen,       PflType::MixDialog,
                                         PflType::ServerDialog,  PflType::Off,          PflType::Off,
                                         PflType::Off};
constexpr PflToggle kSpeakToggle{std::nullopt,     PflType::MixDialog, PflType::AbonentListen, PflType::Dialog,
                                 PflType::ServerDialog, PflType::ServerListen, PflType::Listen, PflType::Off,
                                 PflType::Off,     PflType::Off};

void ApplyPflToggle(IntercomDataManager& manager, const QString& abonentId, const PflToggle& toggle)
{
    const AbonentEntry* abonent = manager.FindAbonent(abonentId);
    if (abonent == nullptr)
        return;
    const auto current = static_cast<std::size_t>(abonent->data.pflType);
    if (current < toggle.size() && toggle[current])
        manager.setPflType(abonentId, *toggle[current]);
}
} // namespace

// ---------------------------------------------------------------------------
// Groups

void IntercomDataManager::createGroup(const QString& name, bool multiabonent, const QList<quint64>& inital_entries)
{
    auto request = std::make_shared<ConnectionList>(1);
    RestApi::OrvIntercomConnection& record = request->front();
    record.name = QtCommon::ToStdWString(name);
    record.connectionType = OrvanelCommon::IntercomConnectionType::GroupConnection;
    if (multiabonent)
        record.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
    record.abonents.reserve(static_cast<std::size_t>(inital_entries.size()));
    for (const quint64 address : inital_entries)
    {
        // Every entry joins, or the group is not made at all.
        const EntryBase* entry = EntryFromAddress(address);
        if (ToIntercomBaseEntry(entry) == nullptr ||
            !FillIcomAbonentInfo(*entry, &record.abonents.emplace_back(), false, std::nullopt))
            return;
    }
    (void)m_restClient.CreateOrvIntercomConnections(std::move(request)); // the group arrives as a notification
}

void IntercomDataManager::copyGroup(qulonglong source, const QString& name)
{
    const IcomConnectionEntry* group = GroupConnectionOf(source);
    if (group == nullptr)
        return;
    auto request = std::make_shared<ConnectionList>(1, StoredConnectionRecord(*group));
    RestApi::OrvIntercomConnection& record = request->front();
    // A new connection: the server names it, as it names every group made
    // here. The original's id would be refused as taken.
    record.id.clear();
    record.name = QtCommon::ToStdWString(name);
    record.connectionType = OrvanelCommon::IntercomConnectionType::GroupConnection;
    (void)m_restClient.CreateOrvIntercomConnections(std::move(request)); // the copy arrives as a notification
}

void IntercomDataManager::removeGroupConnections(const QList<quint64>& entries)
{
    auto ids = std::make_shared<std::vector<std::wstring>>();
    for (const quint64 address : entries)
        if (const IcomConnectionEntry* group = GroupConnectionOf(address))
            ids->push_back(QtCommon::ToStdWString(group->data.connectionId));
    if (!ids->empty())
        (void)m_restClient.DeleteOrvIntercomConnections(std::move(ids)); // the removals arrive as notifications
}

void IntercomDataManager::replaceRM(qulonglong multi_abo_ref_entry_ptr, qulonglong new_rm_entry_ptr)
{
    const IcomConnectionEntry* group = GroupConnectionOf(multi_abo_ref_entry_ptr);
    const AbonentEntry* abonent = ToAbonentEntry(EntryFromAddress(new_rm_entry_ptr), true);
    if (group == nullptr || abonent == nullptr)
        return;
    auto request = std::make_shared<ConnectionList>(1, StoredConnectionRecord(*group));
    std::vector<RestApi::OrvIntercomConnection::AbonentInfo>& members = request->front().abonents;
    const auto master = std::find_if(members.begin(), members.end(), [](const auto& member) {
        return member.role == OrvanelCommon::IntercomRole::ReplicationMaster;
    });
    if (master == members.end())
        return;
    // The new master takes the place with nothing of the old one's.
    RestApi::OrvIntercomConnection::AbonentInfo replacement;
    replacement.abonentId = QtCommon::ToStdWString(abonent->data.abonentId);
    replacement.role = OrvanelCommon::IntercomRole::ReplicationMaster;
    *master = std::move(replacement);
    (void)m_restClient.ChangeOrvIntercomConnections(std::move(request)); // the change arrives as a notification
}

// ---------------------------------------------------------------------------
// Members and slots out of their connections

void IntercomDataManager::removeAbonentsFromConnections(const QList<quint64>& entries)
{
    std::vector<ConnectionRemoval> removals;
    for (const quint64 address : entries)
    {
        const EntryBase* entry = EntryFromAddress(address);
        const IcomAbonentEntry* member = ToIcomAbonentEntry(entry, true);
        if (member == nullptr)
            continue;
        ConnectionRemoval& removal = RemovalOf(removals, member->connection);
        // A place of the member takes one slot away; a place of another
        // member (a VX-616S key shows a member of someone else) cannot.
        const SlotInConnectionEntry* place = ToSlotInConnectionEntry(entry, true);
        if (place != nullptr && place->GetIcomAbonentEntry() == member)
            removal.slots[member].push_back(place->ioNode->GetSlot());
        else
            removal.whole.insert(member);
    }

    auto changes = std::make_shared<ConnectionList>();
    auto deletes = std::make_shared<std::vector<std::wstring>>();
    for (ConnectionRemoval& removal : removals)
    {
        const IcomConnectionEntry& connection = *removal.connection;
        std::map<const IcomAbonentEntry*, OrvanelCommon::SlotAssignment> reduced;
        for (const auto& [member, taken] : removal.slots)
        {
            if (removal.whole.contains(member))
                continue;
            if (std::optional<OrvanelCommon::SlotAssignment> remaining = RemainingSlots(*member, taken))
                reduced.emplace(member, std::move(*remaining));
            else
                removal.whole.insert(member);
        }

        if (!removal.whole.empty())
        {
            // A partner connection without one of its ends is none; a
            // referenced group stands or falls with its replication master,
            // and its ordinary members are the reference's to change.
            if (connection.data.connectionType == IntercomConnectionType::PartnerConnection)
            {
                deletes->push_back(QtCommon::ToStdWString(connection.data.connectionId));
                continue;
            }
            if (connection.data.subtype == IntercomConnectionSubtype::MultiabonentReferenced)
            {
                if (std::any_of(removal.whole.begin(), removal.whole.end(), [](const IcomAbonentEntry* member) {
                        return member->data.role == UiEnums::IntercomRole::ReplicationMaster;
                    }))
                    deletes->push_back(QtCommon::ToStdWString(connection.data.connectionId));
                continue;
            }
        }

        RestApi::OrvIntercomConnection& record = changes->emplace_back();
        connection.FillRestConnectionIds(record);
        // The entry wrote one element per member, in member order.
        std::vector<RestApi::OrvIntercomConnection::AbonentInfo> kept;
        kept.reserve(record.abonents.size());
        std::size_t position = 0;
        for (const IcomAbonentEntry& member : connection.members)
        {
            if (position >= record.abonents.size())
                break;
            RestApi::OrvIntercomConnection::AbonentInfo& element = record.abonents[position++];
            if (removal.whole.contains(&member))
                continue;
            if (const auto at = reduced.find(&member); at != reduced.end())
                element.slot = at->second;
            kept.push_back(std::move(element));
        }
        record.abonents = std::move(kept);
    }
    if (!changes->empty())
        (void)m_restClient.ChangeOrvIntercomConnections(std::move(changes)); // the outcome is notified
    if (!deletes->empty())
        (void)m_restClient.DeleteOrvIntercomConnections(std::move(deletes)); // the outcome is notified
}

// ---------------------------------------------------------------------------
// Devices: page names, key layouts, audio I/O layout

void IntercomDataManager::changePageName(const QString& device_id, const QString& page_name, qulonglong page_number)
{
    const DeviceEntry* device = FindDevice(device_id);
    if (device == nullptr)
        return;
    // A page number is unsigned 32-bit on the panel: another would name a
    // page that is not there, or a wrong one once cut.
    if (page_number > kMaxUnsigned32)
    {
        const QString title = QCoreApplication::translate("QmlBridge", "Invalid value");
        const QString detail = QCoreApplication::translate("QmlBridge", "%1 must be from %2 to %3, not %4")
                                   .arg(QStringLiteral("page_number"))
                                   .arg(0)
                                   .arg(kMaxUnsigned32)
                                   .arg(page_number);
        LogWarning(title + QStringLiteral(": ") + detail);
        m_qmlBridge.EmitRequestFailed(-1, title, detail);
        return;
    }
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = QtCommon::ToStdWString(device_id);
    if (!FillRestDeviceSpecific(device->data.specific, device->data.deviceType, *request))
        return;
    RestApi::DeviceVx6xxSpecific* board = RestApi::GetBoardSpecificData(request->specific);
    if (board == nullptr)
        return;
    std::vector<OrvanelCommon::Vx6xxPageInfo>& pages = board->pagesInfo ? *board->pagesInfo : board->pagesInfo.emplace();
    const auto page = std::find_if(pages.begin(), pages.end(), [page_number](const OrvanelCommon::Vx6xxPageInfo& p) {
        return p.Number == page_number;
    });
    const std::wstring name = QtCommon::ToStdWString(page_name);
    if (!page_name.isEmpty())
    {
        if (page == pages.end())
            pages.push_back({static_cast<std::uint32_t>(page_number), name});
        else if (page->Name != name)
            page->Name = name;
        else
            return;
    }
    else if (page != pages.end())
        pages.erase(page);
    else
        return;
    (void)m_restClient.ChangeDevice(std::move(request)); // the device's notification shows the name
}

void IntercomDataManager::manageSelectorLayout(qulonglong entry_src_ptr, qulonglong entry_dst_ptr)
{
    const SlotEntry* source = ToSlotEntry(EntryFromAddress(entry_src_ptr), true);
    const SlotEntry* target = ToSlotEntry(EntryFromAddress(entry_dst_ptr), true);
    if (source == nullptr || target == nullptr || source == target)
        return;
    const Vx616SData* data = SelectorDataOf(*source);
    if (data == nullptr || target->abonent == nullptr ||
        target->abonent->data.abonentId != source->abonent->data.abonentId)
        return;
    const QString& layoutName = source->selectorLayout->text2;
    if (!data->layouts.contains(layoutName))
        return;
    UiDataEditor::SelectorLayouts layouts = WorkingLayouts(*data);
    std::map<int, std::wstring>& layout = layouts[QtCommon::ToStdWString(layoutName)];
    const std::optional<int> sourceKey = LayoutKey(*source);
    const std::optional<int> targetKey = LayoutKey(*target);
    const auto from = sourceKey ? layout.find(*sourceKey) : layout.end();
    if (from == layout.end() || !targetKey)
        return;
    if (target->selectorLayout)
    {
        // Both keys show the layout: they exchange their abonents.
        const auto to = layout.find(*targetKey);
        if (to == layout.end())
            return;
        std::swap(from->second, to->second);
    }
    else
    {
        std::wstring abonentId = std::move(from->second);
        layout.erase(from);
        layout[*targetKey] = std::move(abonentId);
    }
    (void)SendSelectorLayouts(layouts, QtCommon::ToStdWString(source->abonent->device->data.deviceId));
}

void IntercomDataManager::deleteSelectorLayouts(const QList<quint64>& entries)
{
    // The first leftover key of a layout the device keeps chooses the
    // layout; the call takes that layout's leftover keys of the same device.
    const SlotEntry* first = nullptr;
    const Vx616SData* data = nullptr;
    for (const quint64 address : entries)
    {
        const SlotEntry* slot = ToSlotEntry(EntryFromAddress(address), true);
        const Vx616SData* candidate = slot != nullptr ? SelectorDataOf(*slot) : nullptr;
        if (candidate != nullptr && UnassignedLayoutKey(*slot) &&
            candidate->layouts.contains(slot->selectorLayout->text2))
        {
            first = slot;
            data = candidate;
            break;
        }
    }
    if (first == nullptr)
        return;
    const QString& layoutName = first->selectorLayout->text2;
    const DeviceEntry* device = first->abonent->device;
    UiDataEditor::SelectorLayouts layouts = WorkingLayouts(*data);
    std::map<int, std::wstring>& layout = layouts[QtCommon::ToStdWString(layoutName)];
    bool removed = false;
    for (const quint64 address : entries)
    {
        const SlotEntry* slot = ToSlotEntry(EntryFromAddress(address), true);
        if (slot == nullptr || !UnassignedLayoutKey(*slot) || slot->abonent->device != device ||
            slot->selectorLayout->text2 != layoutName)
            continue;
        if (const std::optional<int> key = LayoutKey(*slot))
            removed = layout.erase(*key) > 0 || removed;
    }
    if (removed)
        (void)SendSelectorLayouts(layouts, QtCommon::ToStdWString(device->data.deviceId));
}

int IntercomDataManager::applyAudioIoLayout(const QString& device_id, const QVariantList& layout)
{
    if (FindDevice(device_id) == nullptr)
        return -1;
    auto request = std::make_shared<RestApi::DeviceAudioIoLayout>();
    request->audioIoLayout.reserve(static_cast<std::size_t>(layout.size()));
    for (const QVariant& element : layout)
    {
        // Each element names one I/O by number and mode, both whole numbers
        // from 0: anything else would go out as 0.
        const QVariantMap map = element.toMap();
        const std::optional<std::uint32_t> number = UnsignedFromQml(map.value(QStringLiteral("ioNum")));
        const std::optional<std::uint32_t> mode = UnsignedFromQml(map.value(QStringLiteral("ioMode")));
        if (!number || !mode || *mode > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            break;
        RestApi::AbonentAudioIoConfig& io = request->audioIoLayout.emplace_back();
        io.audioIoNum = *number;
        io.audioIoMode = UiEnums::AudioIoModeTable().Find(static_cast<UiEnums::AudioIoMode>(*mode));
    }
    if (request->audioIoLayout.size() != static_cast<std::size_t>(layout.size()))
    {
        LogError(tr("Ignoring device %1 wrong I/O layout").arg(device_id));
        return -1;
    }
    return m_restClient.ChangeDeviceAudioIoLayout(QtCommon::ToStdWString(device_id), std::move(request));
}

// ---------------------------------------------------------------------------
// Test modes and pre-fade listening

void IntercomDataManager::resetAbonentTestModes()
{
    m_testModesResetPending = true;
    // An id no abonent has any more can never be confirmed: it is dropped,
    // so that the reset still ends.
    std::map<QString, int> waiting = m_testToneAbonents;
    const std::size_t unanswered = m_testModeResetRequests.size();
    for (auto at = waiting.begin(); at != waiting.end();)
    {
        const AbonentEntry* abonent = FindAbonent(at->first);
        if (abonent == nullptr)
        {
            at = waiting.erase(at);
            continue;
        }
        std::shared_ptr<RestApi::Abonent> request = abonent->FillRestAbonent();
        request->testMode = UiEnums::TestModeTable().Find(UiEnums::ETestMode::Off);
        // The abonent's notification confirms it; the answer tells whoever
        // waits for the reset (a logout) that the server is done with it.
        if (const int id = m_restClient.ChangeAbonent(std::move(request)); id != -1)
            m_testModeResetRequests.insert(id);
        ++at;
    }
    if (m_testModeResetRequests.size() != unanswered)
        Q_EMIT unansweredTestModeResetsChanged();
    if (waiting.size() != m_testToneAbonents.size())
        SetTestToneAbonents(std::move(waiting));
    if (m_testToneAbonents.empty())
        Q_EMIT testModesReseted();
}

void IntercomDataManager::setPflType(const QString& abonent_id, PflType type)
{
    auto request = std::make_shared<RestApi::PflParams>();
    request->AbonentId = QtCommon::ToStdWString(abonent_id);
    request->PflType = UiEnums::PflTypeTable().Find(type);
    (void)m_restClient.SetPflParams(std::move(request)); // the session's notification shows the new state
}

void IntercomDataManager::toggleAndApplyServerListen(const QString& abonent_id)
{
    ApplyPflToggle(*this, abonent_id, kServerListenToggle);
}

void IntercomDataManager::toggleAndApplyAbonentListen(const QString& abonent_id)
{
    ApplyPflToggle(*this, abonent_id, kAbonentListenToggle);
}

void IntercomDataManager::toggleAndApplySpeak(const QString& abonent_id)
{
    ApplyPflToggle(*this, abonent_id, kSpeakToggle);
}

void IntercomDataManager::toggleAndApplyServerDialog(const QString& abonent_id, PflType type)
{
    const AbonentEntry* abonent = FindAbonent(abonent_id);
    if (abonent == nullptr)
        return;
    const PflType current = abonent->data.pflType;
    PflType next = type;
    switch (current)
    {
    case PflType::ServerListen:
        next = type == PflType::ServerSpeak ? PflType::ServerDialog : PflType::Off;
        break;
    case PflType::ServerDialog:
        next = type == PflType::ServerSpeak ? PflType::ServerListen : PflType::ServerSpeak;
        break;
    case PflType::ServerSpeak:
        next = type == PflType::ServerListen ? PflType::ServerDialog : PflType::Off;
        break;
    default:
        if (type == current)
            return;
        break;
    }
    setPflType(abonent_id, next);
}
} // namespace OrvAdmin::Ui

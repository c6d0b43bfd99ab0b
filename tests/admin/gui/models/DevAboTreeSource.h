/*
 * Holds a small device tree in memory and changes it in step with the item model that shows it.
 * The source owns the entries and answers the model's lookups; the driver wraps each change of
 * them in the model's matching begin and end calls, so the model sees the old state at the begin
 * and the new one at the end. The random changes pick entries from the source, let the driver
 * alter them and append a description to a string owned by the caller. The message note reads that
 * same string when Qt reports a fatal message. The source must outlive the model and the driver,
 * which work on its entries by reference and address.
 */
#pragma once
// The device tree's tests' stand-in for the data manager: a device data
// source over entries the test holds, the columns and role names the data
// manager installs, and the changes it makes to the entries with the
// model's row operations around each (devices, abonents, channel pages,
// free slots, places joining and leaving nodes, the show-only-occupied
// flag), renumbering the stored rows behind an erased element as the list
// owner does.

#include "entries/EntryHarness.h"

#include "entries/SelectorLayoutEntry.h"
#include "models/DevAboSlotTreeModel.h"
#include "objects/IDeviceDataSource.h"
#include "uirecords/CustomAttributeItem.h"

#include <QtCore/QList>
#include <QtCore/QtGlobal>
#include <QtCore/QString>

#include <boost/container/stable_vector.hpp>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace devabotest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

// The device tree's columns as the data manager installs them: the role, the
// header text and the compact header text, then one column per custom
// attribute titled by the attribute.
inline ColumnDescriptors DevAboTreeColumns(const std::vector<QString>& customTitles = {})
{
    struct Column
    {
        Role role;
        const char* text;
        const char* shortText;
    };
    // The position in this table is the column number: `TreeTitleOrId` is column 0 and
    // `SlotGroupDescription` column 53. Tests refer to columns by number, so inserting a line in
    // the middle shifts all the later ones.
    static const Column kColumns[] = {
        {Role::TreeTitleOrId, "Title", "Title"},
        {Role::TreeId, "Identifier", "ID"},
        {Role::TreeType, "Type", "Type"},
        {Role::VuIndicator, "Volume indicator", "Vol"},
        {Role::Status, "Status", "Status"},
        {Role::RtpState, "RTP", "RTP"},
        {Role::Comment, "Comment", "Comment"},
        {Role::Enabled, "Enabled", "Enabled"},
        {Role::IcomSelfRole, "Role", "Role"},
        {Role::IcomSelfOperationMode, "Mode", "Mode"},
        {Role::IcomSelfConnectState, "Abonent state", "State"},
        {Role::IcomOppositeConnectState, "Partner state", "Partner"},
        {Role::IcomSelfSpeakControlMode, "Speak", "Speak"},
        {Role::IcomSelfStateControlMode, "Switch state", "Switch state"},
        {Role::IcomSelfTapMode, "Tap", "Tap"},
        {Role::IcomSelfVoxMode, "VOX", "VOX"},
        {Role::SlotName, "Slot name", "Slot name"},
        {Role::ChannelInGain, "Connection In Lvl", "Conn. In Lvl"},
        {Role::ChannelOutGain, "Connection Out Lvl", "Conn. Out Lvl"},
        {Role::DeviceId, "Identifier", "ID"},
        {Role::DeviceAbonentsCount, "Abonents count", "Abonents"},
        {Role::DeviceEnabled, "Device enabled", "Enabled"},
        {Role::DeviceConnectionState, "Connection state", "Connection"},
        {Role::DeviceConnectionStateA1, "Connection A1", "A1"},
        {Role::DeviceConnectionStateA2, "Connection A2", "A2"},
        {Role::DeviceConnectionStateB1, "Connection B1", "B1"},
        {Role::DeviceConnectionStateB2, "Connection B2", "B2"},
        {Role::DeviceUseOwnRtpQueueParams, "Custom buffer", "Buffer"},
        {Role::DeviceVx6xxUseScreensaver, "Screensaver", "Screensaver"},
        {Role::DeviceVx6xxCurrentPage, "Active page", "Page"},
        {Role::DeviceVx612UseHeadset, "Headset", "Headset"},
        {Role::DeviceVx612SpeakerVolume, "Speaker volume", "Speaker volume"},
        {Role::DeviceVx612MicVolume, "Microphone sensitivity", "Microphone sensitivity"},
        {Role::DeviceVx612HideMissedCallTime, "Missed call", "Missed call"},
        {Role::DeviceVx612AllowChangeIoDevice, "Allow headset switch", "Allow headset switch"},
        {Role::AbonentId, "Identifier", "ID"},
        {Role::AbonentTitle, "Title", "Title"},
        {Role::AbonentMatrixGroupName, "Matrix group", "MTX group"},
        {Role::AbonentGlobalAutoMuteEnabled, "Auto mute", "Auto mute"},
        {Role::AbonentInGain, "In", "In"},
        {Role::AbonentOutGain, "Out", "Out"},
        {Role::DeviceError, "Error", "Error"},
        {Role::DeviceLAN1, "LAN1", "LAN1"},
        {Role::DeviceLAN2, "LAN2", "LAN2"},
        {Role::DeviceServerRtpPort, "RTP Port", "RTP Port"},
        {Role::DeviceSoftVersion, "Software ver.", "Software ver."},
        {Role::DeviceVersion, "Firmware ver.", "Firmware ver."},
        {Role::DeviceFPVersion, "Front panel ver.", "FP ver."},
        {Role::DeviceMacAddr, "MAC-address (Net 1)", "MAC-address (Net 1)"},
        {Role::DeviceMacAddr2, "MAC-address (Net 2)", "MAC-address (Net 2)"},
        {Role::NoiseGateEnabled, "Noise Gate Enabled", "Noise Gate Enabled"},
        {Role::NoiseGateThresholdDb, "Noise Gate Threshold", "Noise Gate Threshold"},
        {Role::FreeSlotType, "Free slot type", "Free slot type"},
        {Role::SlotGroupDescription, "Group Description", "Group Description"},
    };
    ColumnDescriptors columns;
    for (const Column& column : kColumns)
        columns.push_back({static_cast<int>(column.role), QString::fromUtf8(column.text),
                           QString::fromUtf8(column.shortText)});
    // A custom column's role is `FirstCustom` plus its position among the titles, and that offset
    // is also the position in the source's attribute list. With three titles, columns 54, 55 and
    // 56 get offsets 0, 1 and 2, so the titles must be given in the order in which the attributes
    // were added.
    for (std::size_t i = 0; i < customTitles.size(); ++i)
        columns.push_back({static_cast<int>(Role::FirstCustom) + static_cast<int>(i), customTitles[i],
                           customTitles[i]});
    return columns;
}

// Every predefined role from the entry's address to the diagnostic state.
inline QList<int> DevAboTreeRoleList()
{
    // Walks the enum's integer values from the first role to the last, so a role added between the
    // two is picked up without a change here.
    QList<int> roles;
    for (int role = static_cast<int>(Role::EntryPtr); role <= static_cast<int>(Role::DeviceDiagTestState); ++role)
        roles.append(role);
    return roles;
}

// Keeps two views of the devices: `m_owned` holds the objects, and `m_rows` points to them in row
// order. Each device also stores its row in `index`. All three must agree after every append and
// erase, since the tests compare the model's rows with this list.
class DevAboTreeSource final : public IDeviceDataSource
{
public:
    // Gives the live list, not a snapshot: a reference kept across an append or erase shows the
    // new state, and an iterator into it may no longer be valid.
    const Devices& GetDevices() const override { return m_rows; }
    DeviceEntry* FindDevice(const QString& id) const override
    {
        for (DeviceEntry* device : m_rows)
            if (device->data.deviceId == id)
                return device;
        return nullptr;
    }
    // Searches the devices in row order and each one's abonents in turn, so of two equal
    // identifiers the one nearer the top wins. The result points into the device's own list and is
    // null when nothing matches.
    AbonentEntry* FindAbonent(const QString& id) const override
    {
        for (DeviceEntry* device : m_rows)
            for (AbonentEntry& abonent : device->abonents)
                if (abonent.data.abonentId == id)
                    return &abonent;
        return nullptr;
    }
    // Columns and filters share one attribute list, which is why `AddAttribute` gives an item the
    // same index for both.
    const CustomAttributes& GetDevAboColumnCustomAttributes() const override { return m_attributes; }
    const CustomAttributes& GetDevAboFilterCustomAttributes() const override { return m_attributes; }
    // The connection rule is the test's: `connectRule` when set (it sees
    // the entries at the addresses), else nothing may be connected.
    bool checkConnect(const QList<quint64>& sources, quint64 dest, bool rearrangeSameAbonentSlots, bool checkOnly,
                      bool copySlot) const override
    {
        // The call is recorded before the rule is asked, so refused calls are listed too. The
        // three flags are only recorded; the rule decides from the sources and the destination
        // alone. The list is mutable because the interface makes this method const.
        checkConnectCalls.push_back({sources, dest, rearrangeSameAbonentSlots, checkOnly, copySlot});
        return connectRule && connectRule(sources, dest);
    }

    // A device at the end of the list; the caller tells the model.
    DeviceEntry& AppendDevice(DeviceData data)
    {
        // The row number is the list's size before the device is added to it: with two devices
        // present, the new one gets index 2.
        DeviceEntry& device = m_owned.emplace_back(std::move(data), DeviceStateData{}, m_rows.size());
        m_rows.push_back(&device);
        return device;
    }
    // `row` must be an existing row. The devices behind it move up by one and get their new
    // numbers: erasing row 1 of four leaves the former rows 2 and 3 with indexes 1 and 2. The
    // pointer leaves `m_rows` before the object is destroyed, so the list never holds a dangling
    // one.
    void EraseDevice(std::size_t row)
    {
        DeviceEntry* device = m_rows[row];
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
        for (std::size_t i = row; i < m_rows.size(); ++i)
            m_rows[i]->index = i;
        // The object is found by its address. The loop must stop right after the erase, because
        // `at` is no longer valid then.
        for (auto at = m_owned.begin(); at != m_owned.end(); ++at)
            if (&*at == device)
            {
                m_owned.erase(at);
                break;
            }
    }
    void EraseAllDevices()
    {
        // The pointers go first, then the objects they point to. The caller puts this inside a
        // model reset, as no row removal is announced here.
        m_rows.clear();
        m_owned.clear();
    }

    // An attribute at the next column, with its positions in a device's and
    // an abonent's values (-1: the kind has none).
    void AddAttribute(int deviceIndex, int abonentIndex)
    {
        // Both indexes take the list's size before the item is added, so they equal its position
        // there. `m_attributes` keeps a plain pointer while `m_items` owns the object; moving the
        // `unique_ptr` leaves the object where it is, so the pointer stays valid.
        auto item = std::make_unique<CustomAttributeItem>();
        item->devAboIndex = static_cast<int>(m_attributes.size());
        item->devAboFilterIndex = item->devAboIndex;
        item->deviceIndex = deviceIndex;
        item->abonentIndex = abonentIndex;
        m_attributes.push_back(item.get());
        m_items.push_back(std::move(item));
    }

    // A connection of two members of `abonent` for a place of `node`: the
    // member placed on the node and its partner.
    IcomAbonentEntry& NewMember(AbonentEntry& abonent, UiEnums::IntercomIoMode mode)
    {
        // The name is built from the size before the new connection is added, giving C0, C1 and so
        // on. Connections are not removed here, so the names do not repeat. Both members belong to
        // the same abonent and have the same mode; the first one made is returned for placing on
        // the node.
        IcomConnectionEntry& connection = connections.emplace_back(entrytest::MakeConnection(
            QStringLiteral("C%1").arg(connections.size()), UiEnums::IntercomConnectionType::PartnerConnection));
        IcomAbonentEntry& member = entrytest::AddMember(connection, abonent, mode);
        entrytest::AddMember(connection, abonent, mode);
        return member;
    }

    std::function<bool(const QList<quint64>& sources, quint64 dest)> connectRule;
    struct ConnectCheck
    {
        QList<quint64> sources;
        quint64 dest;
        bool rearrangeSameAbonentSlots;
        bool checkOnly;
        bool copySlot;
    };
    mutable std::vector<ConnectCheck> checkConnectCalls;

    // Connections outlive the devices: places hold their members by link.
    boost::container::stable_vector<IcomConnectionEntry> connections;

private:
    std::vector<std::unique_ptr<CustomAttributeItem>> m_items;
    CustomAttributes m_attributes;
    // A `stable_vector` keeps its elements at their addresses when others are added or erased.
    // `m_rows`, the model's indexes and the addresses handed to QML depend on that; a plain vector
    // would move the devices as it grows. Because it is declared after `connections`, it is
    // destroyed before it, so the places are gone before the members they link to.
    boost::container::stable_vector<DeviceEntry> m_owned;
    Devices m_rows;
};

// Each change as the data manager makes it: the model's begin, the entries'
// change, the end, and the refreshes the model asks for.
class DevAboTreeDriver
{
public:
    DevAboTreeDriver(DevAboTreeSource& source, DevAboSlotTreeModel& model) : m_source(source), m_model(model) {}

    // A device at the end, with what `fill` gives it (its abonents) before
    // its row is in.
    DeviceEntry& AddDevice(DeviceData data, const std::function<void(DeviceEntry&)>& fill = {})
    {
        // The row is taken before the append and announced while the list still has its old
        // length. `fill` runs before the end call, so anyone reacting to the inserted row finds
        // the device with its abonents. They need no row signals of their own, as their parent's
        // row is not in yet.
        const int row = static_cast<int>(m_source.GetDevices().size());
        m_model.beginInsertRows({}, row, row);
        DeviceEntry& device = m_source.AppendDevice(std::move(data));
        if (fill)
            fill(device);
        m_model.endInsertRows();
        return device;
    }
    void RemoveDevice(std::size_t row)
    {
        m_model.beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
        m_source.EraseDevice(row);
        m_model.endRemoveRows();
    }
    AbonentEntry& AddAbonent(DeviceEntry& device, AbonentData data)
    {
        // The last argument is how many abonents are added, not the last row, unlike the channel
        // slot calls below. The new abonent's index is the list's size before it is added.
        m_model.BeginInsertAbonents(device, static_cast<int>(device.abonents.size()), 1);
        AbonentEntry& abonent = device.abonents.emplace_back(device, std::move(data), device.abonents.size());
        m_model.endInsertRows();
        return abonent;
    }
    void RemoveAbonent(DeviceEntry& device, std::size_t row)
    {
        // The device's later abonents are renumbered before the end call, so whoever reads the
        // tree on that signal finds each stored index equal to its row. Removing row 0 of three
        // turns indexes 1 and 2 into 0 and 1.
        m_model.BeginRemoveAbonent(device, static_cast<int>(row));
        device.abonents.erase(device.abonents.begin() + static_cast<std::ptrdiff_t>(row));
        for (std::size_t i = row; i < device.abonents.size(); ++i)
            device.abonents[i].index = i;
        m_model.endRemoveRows();
    }
    void AddChannelPage(AbonentEntry& abonent)
    {
        // The announced range must cover exactly the slots the page adds. With 8 slots and 4 per
        // page it is 8 to 11. `slotsPerPage` must not be 0, which would put the last row before
        // the first. The numbers count within `channelSlots` and leave out the free slots, whose
        // rows stand above them.
        const int first = static_cast<int>(abonent.channelSlots.size());
        m_model.BeginInsertChannelSlots(abonent, first, first + static_cast<int>(abonent.slotsPerPage) - 1);
        abonent.AddChannelSlotsPage();
        m_model.endInsertRows();
    }
    void RemoveChannelPage(AbonentEntry& abonent)
    {
        // Takes the last full page: with 12 slots and 4 per page, rows 8 to 11. There must be at
        // least one page. The slots leave from the end, so the remaining ones keep their numbers.
        const int last = static_cast<int>(abonent.channelSlots.size()) - 1;
        m_model.BeginRemoveChannelSlots(abonent, last + 1 - static_cast<int>(abonent.slotsPerPage), last);
        for (std::uint64_t i = 0; i < abonent.slotsPerPage; ++i)
            abonent.channelSlots.pop_back();
        m_model.endRemoveRows();
    }
    SlotEntry& AddFreeSlot(AbonentEntry& abonent)
    {
        m_model.BeginInsertFreeSlot(abonent, static_cast<int>(abonent.freeSlots.size()));
        SlotEntry& slot = entrytest::AddFreeSlot(abonent);
        m_model.endInsertRows();
        return slot;
    }
    void RemoveFreeSlot(AbonentEntry& abonent, std::size_t position)
    {
        // The model is given the slot while it still exists. After the erase that reference must
        // not be used, and the slots behind take their new numbers: removing position 1 of three
        // makes the former 2 a 1.
        m_model.BeginRemoveSlot(abonent.freeSlots[position]);
        abonent.freeSlots.erase(abonent.freeSlots.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < abonent.freeSlots.size(); ++i)
            abonent.freeSlots[i].number = i;
        m_model.endRemoveRows();
    }
    SlotInConnectionEntry& AddPlace(SlotIoNodeEntry& node)
    {
        // The member is made before the model's begin call, so the place itself is the only thing
        // that changes between begin and end.
        SlotEntry& slot = *node.GetSlot();
        IcomAbonentEntry& member = m_source.NewMember(*slot.abonent, node.direction);
        // One place does not mean one row. A node's single place is shown in the row of its node
        // or slot, so the first place adds no place row, while the second brings rows for both. In
        // a slot that shows only occupied nodes, a first place can also make the node appear. The
        // model works this out at the begin call, from the state before the change, and its answer
        // tells whether the rows that stay must be refreshed.
        const bool refresh = m_model.BeginInsertSlotInConnection(node);
        SlotInConnectionEntry& place = entrytest::Place(node, member);
        m_model.EndInsertSlotInConnection();
        if (refresh)
            Refresh(node);
        return place;
    }
    void RemovePlace(SlotIoNodeEntry& node, std::size_t position)
    {
        // The reverse of joining: when one of two places leaves, both place rows go and the one
        // left is shown in the row above. The begin call needs the place still in its node, and
        // the numbers behind it are corrected before the end call.
        const bool refresh = m_model.BeginRemoveSlotInConnection(node.slotsInConnection[position]);
        node.slotsInConnection.erase(std::next(node.slotsInConnection.begin(), static_cast<std::ptrdiff_t>(position)));
        for (std::size_t i = position; i < node.slotsInConnection.size(); ++i)
            node.slotsInConnection[i].number = i;
        m_model.EndRemoveSlotInConnection();
        if (refresh)
            Refresh(node);
    }
    void SetShowOnlyOccupied(SlotEntry& slot, bool value)
    {
        // Without a change there is nothing to rebuild, so the slot's row and the views' state on
        // it are left alone.
        if (slot.collapsed == value)
            return;
        // The flag decides which nodes have rows, so the whole slot row is taken out under the old
        // value and put back under the new one. For example, with only the input node occupied,
        // all three nodes have rows while the flag is off; with it on, the input node is shown in
        // the slot's own row. Setting the flag before the removal would leave the model's old rows
        // out of step with the entries.
        m_model.RemoveSlotRow(slot);
        slot.collapsed = value;
        m_model.InsertSlotRow(slot);
    }

private:
    void Refresh(SlotIoNodeEntry& node)
    {
        // All roles are reported, because a change in folding can change which entry answers for
        // the row, and with it any of its cells. This runs after the end call, when the rows are
        // in their final places.
        const QList<int> roles = DevAboTreeRoleList();
        m_model.OnSlotEntryChanged(*node.GetSlot(), roles);
        m_model.OnSlotIoNodeEntryChanged(node, roles);
    }

    DevAboTreeSource& m_source;
    DevAboSlotTreeModel& m_model;
};

// The runs' tree: three attributes (for devices and abonents, devices
// only, abonents only), every column and role name.
inline void SetUpRunTree(DevAboTreeSource& source, DevAboSlotTreeModel& model)
{
    // The positions match the two values `GiveValues` fills in: A0 reads value 0 of devices and
    // abonents, A1 value 1 of devices only, and A2 value 1 of abonents only. The order of these
    // calls must match the order of the titles below.
    source.AddAttribute(0, 0);
    source.AddAttribute(1, -1);
    source.AddAttribute(-1, 1);
    model.SetColumns(DevAboTreeColumns({QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2")}));
    model.SetRoleNames(DevAboTreeRoleList());
}

// While it lives, a fatal message (how the model tester reports a fault)
// is preceded by `what` and the current `step`.
class LiveStepNote
{
public:
    // Qt takes a plain function as its message handler, so the text, the step and the previous
    // handler are kept in static members, and one note may live at a time. `step` is kept by
    // address: later changes to the string are seen, and it must outlive the note.
    LiveStepNote(const char* what, const std::string& step)
    {
        s_what = what;
        s_step = &step;
        s_previous = qInstallMessageHandler(&Note);
    }
    ~LiveStepNote()
    {
        // The former handler is put back before the step pointer is cleared, so later messages no
        // longer pass through `Note`.
        qInstallMessageHandler(s_previous);
        s_step = nullptr;
    }
    LiveStepNote(const LiveStepNote&) = delete;
    LiveStepNote& operator=(const LiveStepNote&) = delete;

private:
    static void Note(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The note is printed before the message is passed on, since the program ends on a fatal
        // message and nothing after it could be relied on to run. Other messages go on unchanged.
        if (type == QtFatalMsg && s_step != nullptr)
            std::fprintf(stderr, "%s, at %s\n", s_what, s_step->c_str());
        if (s_previous != nullptr)
            s_previous(type, context, message);
    }

    static inline const char* s_what = "";
    static inline const std::string* s_step = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// Seeded random changes of the tree as the data manager makes them:
// devices, abonents, channel pages and free slots come and go (renumbered
// behind an erased one), places join and leave nodes, the
// show-only-occupied flag is switched, an abonent's children are rebuilt,
// values are reported changed, the model is reset. `step` names each change.
class DevAboRandomChanges
{
public:
    DevAboRandomChanges(DevAboTreeSource& source, DevAboSlotTreeModel& model, std::string& step)
        : source(source),
          model(model),
          driver(source, model),
          step(step)
    {
    }

    // Given the data of each new device and abonent before its row is in
    // (the filters' tests vary states, flags and numbers); nothing when
    // unset.
    std::function<void(DeviceData&)> varyDevice;
    // Called last in `NewAbonentData`, so it can override anything set there, including the
    // identifier.
    std::function<void(AbonentData&)> varyAbonent;

    // The range includes both ends: `Random(3)` gives 0, 1 or 2. `below` must be at least 1, so
    // `Below` and `Pick` need a non-empty list, and the callers check for that first.
    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }
    std::size_t Below(std::size_t count) { return static_cast<std::size_t>(Random(static_cast<int>(count))); }
    template <class T> T& Pick(const std::vector<T*>& from) { return *from[Below(from.size())]; }

    // The pointers are collected anew for each change, as an earlier change may have destroyed
    // some of the entries. With `pagedOnly`, abonents without pages are left out, so the caller
    // can divide by `slotsPerPage`.
    std::vector<AbonentEntry*> Abonents(bool pagedOnly = false)
    {
        std::vector<AbonentEntry*> abonents;
        for (DeviceEntry* device : source.GetDevices())
            for (AbonentEntry& abonent : device->abonents)
                if (!pagedOnly || abonent.slotsPerPage != 0)
                    abonents.push_back(&abonent);
        return abonents;
    }
    // Lists slots in a fixed order, by device, abonent, then free before channel slots, so equal
    // random numbers pick equal slots in equal trees.
    std::vector<SlotEntry*> Slots()
    {
        std::vector<SlotEntry*> slots;
        for (AbonentEntry* abonent : Abonents())
        {
            for (SlotEntry& slot : abonent->freeSlots)
                slots.push_back(&slot);
            for (SlotEntry& slot : abonent->channelSlots)
                slots.push_back(&slot);
        }
        return slots;
    }

    AbonentData NewAbonentData(UiEnums::DeviceType type)
    {
        AbonentData data = entrytest::MakeAbonent(QStringLiteral("A%1").arg(++made),
                                                  static_cast<UiEnums::AudioIoMode>(Random(4)));
        // A DECT abonent needs its unit type in the part of the data specific to its kind; the
        // others are left with what `MakeAbonent` gives.
        if (type == UiEnums::DeviceType::DECT)
        {
            AbonentDectSpecificData dect;
            dect.dectUnitType = UiEnums::DectCtrlType::DECT_606M;
            data.specific = dect;
        }
        data.abonentId = QStringLiteral("A%1").arg(made);
        if (varyAbonent)
            varyAbonent(data);
        return data;
    }

    void GiveValues(QList<QString>& values)
    {
        // Two values, as the run's attributes use positions 0 and 1. About one in three is empty
        // on purpose: an abonent shown in its device's row then shows the device's value instead,
        // and the run should meet both cases.
        values.clear();
        for (int i = 0; i < 2; ++i)
            values.append(Random(3) == 0 ? QString() : QStringLiteral("v%1").arg(Random(100)));
    }

    void AddDevice()
    {
        static const UiEnums::DeviceType kTypes[] = {UiEnums::DeviceType::VX612, UiEnums::DeviceType::VX601,
                                                     UiEnums::DeviceType::VX616S, UiEnums::DeviceType::Desktop,
                                                     UiEnums::DeviceType::Trunk, UiEnums::DeviceType::DECT};
        const UiEnums::DeviceType type = kTypes[Random(6)];
        DeviceData data = type == UiEnums::DeviceType::Desktop
                              ? entrytest::MakeDesktop(QStringLiteral("D%1").arg(++made), 2, 2)
                              : entrytest::MakeDevice(QStringLiteral("D%1").arg(++made), type);
        // The type is added to the step before the row goes in, so a fatal message raised during
        // the insertion already names it.
        step += " (type " + std::to_string(static_cast<int>(type)) + ")";
        if (varyDevice)
            varyDevice(data);
        driver.AddDevice(std::move(data), [this, type](DeviceEntry& device) {
            // This runs between the model's begin and end calls, so values, abonents and selector
            // layouts are all in place when the row appears.
            GiveValues(device.customAttributeValues);
            // A panel comes with its one abonent (and now and then without).
            const int abonents = device.alwaysOneAbonent ? (Random(6) == 0 ? 0 : 1) : Random(3);
            for (int i = 0; i < abonents; ++i)
            {
                AbonentEntry& abonent =
                    device.abonents.emplace_back(device, NewAbonentData(type), device.abonents.size());
                GiveValues(abonent.customAttributeValues);
                FitSelectorLayouts(abonent);
            }
        });
    }

    void FitSelectorLayouts(AbonentEntry& abonent)
    {
        if (!abonent.device->isVx616S)
            return;
        // Only even-numbered slots get a layout, so a device of this kind has rows answered by a
        // layout next to rows answered by the slot's nodes. Slots that already have one keep it,
        // so a second call after a page is added fills in just the new slots.
        for (SlotEntry& slot : abonent.channelSlots)
            if (!slot.selectorLayout && slot.number % 2 == 0)
                slot.selectorLayout =
                    std::make_unique<SelectorLayoutEntry>(slot, QStringLiteral("L%1").arg(slot.number), QString());
    }

    // One random change; false when it found nothing to change.
    bool Change()
    {
        // Both picks are drawn before the kind of change is chosen, whether or not that change
        // uses them. Cases that share a branch are more likely: of 16 draws, three lead to places
        // and one to the reset.
        const std::vector<AbonentEntry*> abonents = Abonents();
        const std::vector<SlotEntry*> slots = Slots();
        const auto& devices = source.GetDevices();
        // The abonent and the slot a change of one of them is made on.
        AbonentEntry* const abonent = abonents.empty() ? nullptr : &Pick(abonents);
        SlotEntry* const slot = slots.empty() ? nullptr : &Pick(slots);
        switch (Random(16))
        {
        case 0:
            if (devices.size() >= 6)
                return false;
            step += "add a device";
            AddDevice();
            return true;
        case 1:
        {
            if (devices.empty())
                return false;
            const std::size_t row = Below(devices.size());
            step += "remove device row " + std::to_string(row);
            driver.RemoveDevice(row);
            return true;
        }
        case 2:
        {
            // Devices that always have one abonent are left out, since that abonent is shown in
            // the device's row and has no row to insert. The limit of four keeps the tree small
            // enough to compare after every step.
            std::vector<DeviceEntry*> plain;
            for (DeviceEntry* device : devices)
                if (!device->alwaysOneAbonent && device->abonents.size() < 4)
                    plain.push_back(device);
            if (plain.empty())
                return false;
            DeviceEntry& device = Pick(plain);
            step += "add an abonent to device row " + std::to_string(device.index);
            AbonentEntry& abonent = driver.AddAbonent(device, NewAbonentData(device.data.deviceType));
            GiveValues(abonent.customAttributeValues);
            return true;
        }
        case 3:
        {
            std::vector<DeviceEntry*> plain;
            for (DeviceEntry* device : devices)
                if (!device->alwaysOneAbonent && !device->abonents.empty())
                    plain.push_back(device);
            if (plain.empty())
                return false;
            DeviceEntry& device = Pick(plain);
            const std::size_t row = Below(device.abonents.size());
            step += "remove abonent row " + std::to_string(row) + " of device row " + std::to_string(device.index);
            driver.RemoveAbonent(device, row);
            return true;
        }
        case 4:
        case 5:
        {
            const std::vector<AbonentEntry*> paged = Abonents(true);
            if (paged.empty())
                return false;
            AbonentEntry& owner = Pick(paged);
            const std::size_t pages = owner.channelSlots.size() / owner.slotsPerPage;
            // The coin is drawn first. If it says remove, or the limit of three pages or the
            // abonent itself forbids another, the step goes on to remove a page, and reports no
            // change when there is none.
            if (Random(2) == 0 && pages < 3 && owner.CanAddChannelSlotsPage())
            {
                step += "add a channel page to " + owner.data.abonentId.toStdString();
                driver.AddChannelPage(owner);
                FitSelectorLayouts(owner);
                return true;
            }
            if (pages == 0)
                return false;
            step += "remove the last channel page of " + owner.data.abonentId.toStdString();
            driver.RemoveChannelPage(owner);
            return true;
        }
        case 6:
        case 7:
        {
            // A free slot added at the end, or one leaving from anywhere.
            if (abonent == nullptr)
                return false;
            // An empty list always gets a slot, so `Below` is never asked for a position among
            // none, and a list of five always loses one. In between, the coin decides.
            if (abonent->freeSlots.size() < 5 && (abonent->freeSlots.empty() || Random(2) == 0))
            {
                step += "add a free slot to " + abonent->data.abonentId.toStdString();
                driver.AddFreeSlot(*abonent);
                return true;
            }
            const std::size_t at = Below(abonent->freeSlots.size());
            step += "remove free slot " + std::to_string(at) + " of " + abonent->data.abonentId.toStdString();
            driver.RemoveFreeSlot(*abonent, at);
            return true;
        }
        case 8:
        case 9:
        case 10:
        {
            if (slot == nullptr)
                return false;
            SlotIoNodeEntry* nodes[] = {&slot->inNode, &slot->outNode, &slot->ioNode};
            SlotIoNodeEntry& node = *nodes[Random(3)];
            const std::size_t places = node.slotsInConnection.size();
            // The direction, number of places and flag are written down before the change, because
            // together they decide how the slot is folded at that moment.
            step += "slot " + slot->GetId().toStdString() + " node " +
                    std::to_string(static_cast<int>(node.direction)) + " with " + std::to_string(places) +
                    " places, show-only-occupied " + std::to_string(slot->collapsed) + ": ";
            // With no places one must join, and with four one must leave; from one to three the
            // coin decides. This keeps the count moving across the steps from 0 to 1 and from 1 to
            // 2, where the folding changes.
            if (places < 4 && (places == 0 || Random(2) == 0))
            {
                step += "a place joins";
                driver.AddPlace(node);
            }
            else
            {
                const std::size_t at = Below(places);
                step += "place " + std::to_string(at) + " leaves";
                driver.RemovePlace(node, at);
            }
            return true;
        }
        case 11:
        case 12:
        {
            if (slot == nullptr)
                return false;
            step += "switch show-only-occupied of slot " + slot->GetId().toStdString();
            // Passing the opposite of the current value means the driver always takes the row out
            // and puts it back here.
            driver.SetShowOnlyOccupied(*slot, !slot->collapsed);
            return true;
        }
        case 13:
        {
            if (abonent == nullptr)
                return false;
            step += "rebuild the children of " + abonent->data.abonentId.toStdString();
            // The entries stay as they are, so the rows after the rebuild must equal those before
            // it.
            model.ResetAbonentChildren(*abonent);
            return true;
        }
        case 14:
        {
            // Values change: every row kind of one abonent reports its
            // changed roles.
            if (abonent == nullptr)
                return false;
            step += "values of " + abonent->data.abonentId.toStdString() + " change";
            // The values themselves are not altered, only reported. Nodes and places are reported
            // even when they have no row of their own, so the model must find the row that shows
            // them.
            const QList<int> roles{static_cast<int>(Role::TreeTitleOrId), static_cast<int>(Role::SlotName)};
            model.OnDeviceEntryChanged(*abonent->device, roles);
            model.OnAbonentEntryChanged(*abonent, roles);
            model.RefreshAbonentRow(*abonent);
            for (auto* list : {&abonent->freeSlots, &abonent->channelSlots})
                for (SlotEntry& each : *list)
                {
                    model.OnSlotEntryChanged(each, roles);
                    model.RefreshSlotRow(each);
                    for (SlotIoNodeEntry* node : {&each.inNode, &each.outNode, &each.ioNode})
                    {
                        model.OnSlotIoNodeEntryChanged(*node, roles);
                        for (SlotInConnectionEntry& place : node->slotsInConnection)
                            model.OnSlotInConnectionEntryChanged(place, roles);
                    }
                }
            return true;
        }
        default:
        {
            // A reload: the columns and names installed again inside the
            // reset, now and then every device dropped.
            step += "reset";
            // The `InReset` calls are used because a reset is already open here. Dropping the
            // devices must also happen before the end call, after which the views read the tree
            // again. The attributes stay in the source, so the same three titles still fit.
            model.beginResetModel();
            model.SetColumnsInReset(
                DevAboTreeColumns({QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2")}));
            model.SetRoleNamesInReset(DevAboTreeRoleList());
            if (Random(3) == 0)
                source.EraseAllDevices();
            model.endResetModel();
            return true;
        }
        }
    }

    std::mt19937 rng;
    // Numbers devices and abonents from one counter, such as D1, then A2. Seeding `rng` again does
    // not set it back, so identifiers stay distinct when one run follows another on the same tree.
    int made = 0;

private:
    DevAboTreeSource& source;
    DevAboSlotTreeModel& model;
    DevAboTreeDriver driver;
    // The caller's string. Changes only append to it, so the caller must start it afresh before
    // each one.
    std::string& step;
};
} // namespace devabotest

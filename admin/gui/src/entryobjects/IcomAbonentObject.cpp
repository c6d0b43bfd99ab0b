/*
 * Lets a view edit one member of an intercom connection through two buffers: the member's own data
 * and its channel settings. The setters change a buffer, notify, and recompute the modified flag
 * against the live entry; fillChangeRequest later turns the remaining differences into request
 * fields. The refresh methods run the other way and copy entry values over the buffers, while the
 * setApply methods skip the buffers and send one value at once. The lists of allowed modes and
 * states are derived data: they must be rebuilt when the operation mode, the channel direction or
 * the abonents' audio kinds change. Live data is reached through Entry(), which gives null once
 * the object is no longer valid.
 */
#include "entryobjects/IcomAbonentObject.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceObject.h"
#include "entryobjects/DeviceObjects.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/IcomConnectionObjects.h"
#include "entryobjects/SlotObject.h"
#include "entryobjects/SlotObjects.h"
#include "intercom/AudioIoMode.h"
#include "intercom/ConnectStateRules.h"
#include "objects/IUiDataEditor.h"
#include "objects/PropertySetter.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumHelpers.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
using UiEnums::IntercomOperationMode;

// Server operation modes of a member that only speaks (its channel only
// captures) and of one that only listens or taps.
constexpr int kSpeakOnlyModes[] = {1, 8, 11, 14};
// Mode 11 stands in both sets, so it passes the speak-only and the listen-only filter alike;
// UpdateAllowedOperationModes depends on that when a member falls under both.
constexpr int kListenOnlyModes[] = {2, 7, 10, 11, 12, 13};
// The server's VOX modes that speak from the Off state.
constexpr int kOffVoxMode = 0x0200;

// The array goes in by reference so that its length is deduced; the sets may grow without a change
// here.
template <std::size_t N> bool Contains(const int (&set)[N], int value)
{
    return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

// Without a device the result is 0, which lies outside the ranges of HasControlModes and
// HasPanelMenus, so both answer false and their callers need no null check of their own.
int ServerDeviceType(const DeviceEntry* device)
{
    if (device == nullptr)
        return 0;
    return static_cast<int>(UiEnums::DeviceTypeTable().Find(device->data.deviceType));
}

// The mode sets above hold server numbers, so a mode of the UI enumeration has to go through this
// conversion before it is looked up in them.
int ServerOperationMode(IntercomOperationMode mode)
{
    return static_cast<int>(UiEnums::IntercomOperationModeTable().Find(mode));
}

// The panels whose speak and state control the member may set: the
// server's VX-603 to VX-632 but the VX-605.
bool HasControlModes(int serverDeviceType)
{
    // 8 is a hole in the range: 7 and 9 pass, 8 does not. 5 fails as well, although HasPanelMenus
    // accepts it, so the two tests can't stand in for each other.
    return serverDeviceType >= 6 && serverDeviceType <= 21 && serverDeviceType != 8;
}

// The panels with connection-key menus: VX-602, VX-603BP and VX-608 to
// VX-632.
bool HasPanelMenus(int serverDeviceType)
{
    // 6 and 8 to 11 have no menus; of these, 6 and 9 to 11 still pass HasControlModes.
    return serverDeviceType == 5 || serverDeviceType == 7 || (serverDeviceType >= 12 && serverDeviceType <= 21);
}

// Null when the abonent holds another kind of block. The pointer leads into the entry's variant,
// so it must not outlive a replacement of that block.
const AbonentDectSpecificData* DectBlockOf(const AbonentEntry& abonent)
{
    return std::get_if<AbonentDectSpecificData>(&abonent.data.specific);
}

// A null abonent and one without a DECT block both count as "not a router", so a lookup result may
// be passed in unchecked.
bool IsDectRouter(const AbonentEntry* abonent)
{
    if (abonent == nullptr)
        return false;
    const AbonentDectSpecificData* dect = DectBlockOf(*abonent);
    return dect != nullptr && dect->dectAbonentType == UiEnums::DectAbonentType::Router;
}

// The device's "allowing off partner" setting; off for devices without the
// VX-612 panel block.
bool AllowsOffPartner(const DeviceEntry& device)
{
    return std::visit(
        [](const auto& block) {
            // The choice is made at compile time because the other block types need not have the
            // field at all. The test accepts types derived from Vx612Data too, and decay_t is
            // needed since a reference type would never match. std::visit wants one return type
            // for all blocks, so the field must stay a bool.
            if constexpr (std::is_base_of_v<Vx612Data, std::decay_t<decltype(block)>>)
                return block.allowingOffPartner;
            else
                return false;
        },
        device.data.specific);
}

// Works only for enumerations known to the meta-object system. The values come in the order of the
// keys, not of the numbers, and a second key for the same number would give that value twice.
template <class E> QList<E> AllValues()
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    QList<E> values;
    for (int i = 0; i < meta.keyCount(); ++i)
        values.push_back(static_cast<E>(meta.value(i)));
    return values;
}

// An ability that a menu list may name: a value of the enumeration other
// than the empty ability.
std::optional<UiEnums::EConnectionSpecialAbility> AbilityOf(const QVariant& value)
{
    bool ok = false;
    // A number may arrive from QML as an int or a double. 3.0 survives the round trip through int
    // and is taken; 2.5 becomes 2, compares unequal and is refused.
    const double number = value.toDouble(&ok);
    if (!ok || number != static_cast<double>(static_cast<int>(number)))
        return std::nullopt;
    const int ability = static_cast<int>(number);
    // valueToKey gives null for a number without a key, so the cast below can't produce a value
    // outside the enumeration.
    if (ability <= 0 || QMetaEnum::fromType<UiEnums::EConnectionSpecialAbility>().valueToKey(ability) == nullptr)
        return std::nullopt;
    return static_cast<UiEnums::EConnectionSpecialAbility>(ability);
}
} // namespace

// The entry must already belong to a connection, since the connection type is read through that
// pointer in the initializer list. The object keeps a pointer to the entry and works on copies of
// its data.
IcomAbonentObject::IcomAbonentObject(IUiDataEditor& editor, IcomAbonentEntry& entry)
    : OrvEditableObject(editor),
      m_entry(&entry),
      m_member(entry.data),
      m_connectionType(entry.connection->data.connectionType)
{
    // The channel has to be copied before the calls below, because the allowed connection states
    // follow from the buffered operation mode. An entry without a channel link leaves the channel
    // at its default values.
    if (entry.channelLink)
        m_channel = entry.channelLink->data;
    UpdateAllowedOperationModes();
    UpdateAllowedConnectionStates();
    UpdateAllowedVoxModes();
    refreshMenuValues();
    // Both "can change" properties are computed from the operation mode on each read and have no
    // setter that could announce them. Passing the mode's signal on makes the views read them
    // again, whether an edit or a refresh changed the mode.
    connect(this, &IcomAbonentObject::operationModeChanged, this, &IcomAbonentObject::canChangeSpeakControlModeChanged);
    connect(this, &IcomAbonentObject::operationModeChanged, this, &IcomAbonentObject::canChangeStateControlModeChanged);
}

// The gate to the live entry. A non-null result of StoredChannel() or Abonent() also proves that
// this one was non-null, and several methods below then use m_entry directly on that ground.
IcomAbonentEntry* IcomAbonentObject::Entry() const { return valid() ? m_entry : nullptr; }

// Null has two causes: the object is no longer valid, or the entry has no channel link. In both
// cases checkModified and the channel refreshes do nothing and fillChangeRequest reports no
// change.
const IcomChannelData* IcomAbonentObject::StoredChannel() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr && entry->channelLink ? &entry->channelLink->data : nullptr;
}

AbonentEntry* IcomAbonentObject::Abonent() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? entry->GetAbonentEntry() : nullptr;
}

// Null as soon as one link of the chain is missing: no valid entry, no abonent behind it, or an
// abonent without a device.
DeviceEntry* IcomAbonentObject::Device() const
{
    const AbonentEntry* abonent = Abonent();
    return abonent != nullptr ? abonent->device : nullptr;
}

QString IcomAbonentObject::getTitle() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? entry->GetDisplayTitle() : QString();
}

QString IcomAbonentObject::getId() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? entry->data.abonentId : QString();
}

EntryBase* IcomAbonentObject::getEntryPtr() const { return Entry(); }

// The address serves as a plain number here; 0 stands for an object that is no longer valid.
quint64 IcomAbonentObject::parentIcomConnectionEntryPtr() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? reinterpret_cast<quint64>(entry->connection) : 0;
}

QString IcomAbonentObject::connectionId() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? entry->connection->data.connectionId : QString();
}

QString IcomAbonentObject::abonentId() const { return getId(); }

// An invalid object answers Abonent, just as a real one of that type does, so the result can't be
// used to test validity.
UiEnums::AbonentType IcomAbonentObject::abonentType() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? entry->data.abonentType : UiEnums::AbonentType::Abonent;
}

UiEnums::DeviceType IcomAbonentObject::deviceType() const
{
    const DeviceEntry* device = Device();
    return device != nullptr ? device->data.deviceType : UiEnums::DeviceType::None;
}

UiEnums::IntercomConnectionSubtype IcomAbonentObject::connectionSubtype() const
{
    const IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? entry->connection->data.subtype : UiEnums::IntercomConnectionSubtype::None;
}

// The effective type, not the raw buffer field: as soon as the member has slot numbers it reads as
// Permanent, whatever the field holds.
UiEnums::EFreeChannelSlotType IcomAbonentObject::freeChannelSlotType() const
{
    return m_member.slotNumbers.empty() ? m_member.freeChannelSlotType : UiEnums::EFreeChannelSlotType::Permanent;
}

bool IcomAbonentObject::canChangeSpeakControlMode() const
{
    if (Abonent() == nullptr || !HasControlModes(ServerDeviceType(Device())))
        return false;
    // The mode is the buffered one, so the answer follows an edit that has not been applied yet,
    // while the abonent and the device come from the live entry.
    return OrvanelCommon::CanChangeSpeakControlMode(UiEnums::IntercomOperationModeTable().Find(m_channel.operationMode));
}

bool IcomAbonentObject::canChangeStateControlMode() const
{
    const AbonentEntry* abonent = Abonent();
    if (abonent == nullptr)
        return false;
    const int deviceType = ServerDeviceType(abonent->device);
    if (!HasControlModes(deviceType))
    {
        // A DECT member qualifies unless its abonent is a router; the type is
        // the abonent's stored one, whether or not QML made its object.
        constexpr int kDect = 26;
        // The block is looked up only for the DECT device type. A device of that type whose
        // abonent carries no DECT block therefore ends in the refusal below, as does any other
        // device.
        const AbonentDectSpecificData* dect = deviceType == kDect ? DectBlockOf(*abonent) : nullptr;
        if (dect == nullptr || dect->dectAbonentType == UiEnums::DectAbonentType::Router)
            return false;
    }
    const OrvanelCommon::IntercomOperationMode mode =
        UiEnums::IntercomOperationModeTable().Find(m_channel.operationMode);
    // Mode 1 is refused whatever its connect states are. A mode with a single connect state is
    // refused because there is no second state to control.
    return static_cast<int>(mode) != 1 && !OrvanelCommon::HasSingleConnectState(mode);
}

void IcomAbonentObject::checkModified()
{
    const IcomChannelData* stored = StoredChannel();
    if (stored == nullptr)
        return;
    setModified(m_channel != *stored || m_member != m_entry->data);
}

// The common path of the plain channel setters. Setting the value the buffer already holds ends
// here: no signal, and the modified flag stays as it is.
template <class T>
void IcomAbonentObject::SetChannel(T IcomChannelData::*member, const T& value, void (IcomAbonentObject::*changed)())
{
    if (detail::SetAndNotify(*this, m_channel.*member, value, changed))
        checkModified();
}

// Overwrites an unapplied edit of that field with the entry's value. It leaves the modified flag
// alone, so a caller that needs the flag to follow has to see to it.
template <class T>
void IcomAbonentObject::RefreshChannel(T IcomChannelData::*member, void (IcomAbonentObject::*changed)())
{
    if (const IcomChannelData* stored = StoredChannel())
        detail::SetAndNotify(*this, m_channel.*member, stored->*member, changed);
}

void IcomAbonentObject::setConnectionState(UiEnums::IntercomConnectionState state)
{
    SetChannel(&IcomChannelData::connectState, state, &IcomAbonentObject::connectionStateChanged);
}

void IcomAbonentObject::setInGain(float gain)
{
    SetChannel(&IcomChannelData::inGain, gain, &IcomAbonentObject::inGainChanged);
}

void IcomAbonentObject::setOutGain(float gain)
{
    SetChannel(&IcomChannelData::outGain, gain, &IcomAbonentObject::outGainChanged);
}

// Changes the mode and whatever depends on it. The list of allowed states is rebuilt before the
// state itself may change, so a view that reacts to the new state already finds it in the new
// list.
void IcomAbonentObject::setOperationMode(IntercomOperationMode mode)
{
    if (!detail::SetAndNotify(*this, m_channel.operationMode, mode, &IcomAbonentObject::operationModeChanged))
        return;
    UpdateAllowedConnectionStates();
    if (valid())
    {
        const OrvanelCommon::IntercomOperationMode serverMode = UiEnums::IntercomOperationModeTable().Find(mode);
        // A state that the new mode allows is kept. One that it forbids is replaced by the mode's
        // default state, and since that lands in the same buffer, mode and state go out together
        // in one change request.
        if (!OrvanelCommon::IsConnectStateAllowed(
                serverMode, UiEnums::IntercomConnectionStateTable().Find(m_channel.connectState)))
        {
            const UiEnums::IntercomConnectionState fallback =
                UiEnums::IntercomConnectionStateTable().Convert(OrvanelCommon::DefaultConnectState(serverMode));
            if (detail::SetAndNotify(*this, m_channel.connectState, fallback,
                                     &IcomAbonentObject::connectionStateChanged))
                checkModified();
        }
    }
    checkModified();
}

// The role belongs to the member data, not to the channel, so SetChannel can't be used for it.
void IcomAbonentObject::setRole(UiEnums::IntercomRole role)
{
    if (detail::SetAndNotify(*this, m_member.role, role, &IcomAbonentObject::roleChanged))
        checkModified();
}

void IcomAbonentObject::setTapMode(UiEnums::IntercomTapMode mode)
{
    SetChannel(&IcomChannelData::tapMode, mode, &IcomAbonentObject::tapModeChanged);
}

void IcomAbonentObject::setVoxMode(UiEnums::IntercomVoxMode mode)
{
    SetChannel(&IcomChannelData::voxMode, mode, &IcomAbonentObject::voxModeChanged);
}

void IcomAbonentObject::setSpeakControlMode(UiEnums::IntercomSpeakControlMode mode)
{
    SetChannel(&IcomChannelData::speakControlMode, mode, &IcomAbonentObject::speakControlModeChanged);
}

void IcomAbonentObject::setStateControlMode(UiEnums::IntercomStateControlMode mode)
{
    SetChannel(&IcomChannelData::stateControlMode, mode, &IcomAbonentObject::stateControlModeChanged);
}

void IcomAbonentObject::setFreeChannelSlotType(UiEnums::EFreeChannelSlotType type)
{
    // A member bound to slots has no free-slot type to choose.
    if (!m_member.slotNumbers.empty())
        return;
    // The signal is sent without comparing values, so it also comes for the type already set.
    // checkModified still compares with the entry and finds no difference then.
    m_member.freeChannelSlotType = type;
    Q_EMIT freeChannelSlotTypeChanged();
    checkModified();
}

void IcomAbonentObject::setMissedCallIndicationEnabled(bool enabled)
{
    SetChannel(&IcomChannelData::missedCallIndicationEnabled, enabled,
               &IcomAbonentObject::missedCallIndicationEnabledChanged);
}

void IcomAbonentObject::setIncomingCallIndicationEnabled(bool enabled)
{
    SetChannel(&IcomChannelData::incomingCallIndicationEnabled, enabled,
               &IcomAbonentObject::incomingCallIndicationEnabledChanged);
}

void IcomAbonentObject::setActiveConnectionIndicationEnabled(bool enabled)
{
    SetChannel(&IcomChannelData::activeConnectionIndicationEnabled, enabled,
               &IcomAbonentObject::activeConnectionIndicationEnabledChanged);
}

void IcomAbonentObject::setPartnerSignalDependentStateIndication(bool enabled)
{
    SetChannel(&IcomChannelData::partnerSignalDependentStateIndication, enabled,
               &IcomAbonentObject::partnerSignalDependentStateIndicationChanged);
}

void IcomAbonentObject::setLeftMenuValues(const QVariantList& values) { SetMenuValues(0, values); }

void IcomAbonentObject::setRightMenuValues(const QVariantList& values) { SetMenuValues(1, values); }

// Menu 0 is the left one and 1 the right one, in the ability sets and in the value lists alike.
// The list is applied on top of the current set: an ability it doesn't name keeps its state. With
// X in the set and a list that only checks Y, the result holds both.
void IcomAbonentObject::SetMenuValues(std::size_t menu, const QVariantList& values)
{
    IcomAbilitySet abilities = m_channel.specialAbilities[menu];
    for (const QVariant& element : values)
    {
        const QVariantMap item = element.toMap();
        const std::optional<UiEnums::EConnectionSpecialAbility> ability = AbilityOf(item.value(QStringLiteral("value")));
        if (!ability)
            continue;
        // An item without this key reads as unchecked and so removes its ability.
        if (item.value(QStringLiteral("checkedAbility")).toBool())
            abilities.insert(*ability);
        else
            abilities.erase(*ability);
    }
    // If the set comes out the same, the given list is dropped too: the old value list stays and
    // no signal is sent.
    if (abilities == m_channel.specialAbilities[menu])
        return;
    m_channel.specialAbilities[menu] = std::move(abilities);
    // The caller's list is kept as it came, not rebuilt from the set. The next refreshMenuValues
    // replaces it.
    m_menuValues[menu] = values;
    Q_EMIT(menu == 0 ? leftMenuValuesChanged() : rightMenuValuesChanged());
    // Any change of a menu counts as an edit, even one that restores the
    // entry's set.
    setModified(true);
}

// Sets the modified flag outright instead of comparing. Typing the entry's name back in leaves the
// object modified until another setter runs checkModified, though fillChangeRequest finds no name
// to send by then.
void IcomAbonentObject::setSlotName(const QString& name)
{
    if (m_channel.slotName == name)
        return;
    m_channel.slotName = name;
    Q_EMIT slotNameChanged();
    setModified(true);
}

// Hands the editor the entry alone and none of the buffered values; fillChangeRequest is the step
// that turns the buffers into request fields.
int IcomAbonentObject::applyChanges(bool resetOnFailure)
{
    return ApplyThrough(resetOnFailure, [this] { return editor().ApplyIcomAbonent(*m_entry); });
}

// Goes through the refresh methods and not the setters, because setOperationMode could replace the
// connection state just restored. The refreshes copy each field on its own, so their order doesn't
// affect the values. The allowed operation and VOX modes are left out: they follow from the entry,
// not from the buffers being reset.
void IcomAbonentObject::resetChanges()
{
    if (!BeginReset())
        return;
    refreshConnectionState();
    refreshInGain();
    refreshOutGain();
    refreshOperationMode();
    refreshRole();
    refreshTapMode();
    refreshVoxMode();
    refreshSpeakControlMode();
    refreshStateControlMode();
    refreshMenuValues();
    refreshFreeChannelSlotType();
    refreshMissedCallIndicationEnabled();
    refreshIncomingCallIndicationEnabled();
    refreshActiveConnectionIndicationEnabled();
    refreshPartnerSignalDependentStateIndication();
    refreshSlotName();
}

// Writes only the fields that differ from the entry and leaves the others of the request
// untouched. The result is false when nothing differs or no channel is there to compare with, and
// the request then stays as it was passed in.
bool IcomAbonentObject::fillChangeRequest(RestMember& member)
{
    const IcomChannelData* stored = StoredChannel();
    if (stored == nullptr)
        return false;
    bool changed = false;
    // Ties the two steps together, so that a field can't be written without the request counting
    // as changed.
    auto write = [&changed](auto& field, const auto& value) {
        field = value;
        changed = true;
    };
    // A NaN gain counts as changed, so it never hides behind the entry's.
    if (m_channel.inGain != stored->inGain)
        write(member.inGain, m_channel.inGain);
    if (m_channel.outGain != stored->outGain)
        write(member.outGain, m_channel.outGain);
    if (m_channel.operationMode != stored->operationMode)
        write(member.operationMode, UiEnums::IntercomOperationModeTable().Find(m_channel.operationMode));
    if (m_channel.tapMode != stored->tapMode)
        write(member.tapMode, UiEnums::IntercomTapModeTable().Find(m_channel.tapMode));
    if (m_channel.voxMode != stored->voxMode)
        write(member.voxMode, UiEnums::IntercomVoxModeTable().Find(m_channel.voxMode));
    if (m_channel.speakControlMode != stored->speakControlMode)
        write(member.speakControlMode, UiEnums::IntercomSpeakControlModeTable().Find(m_channel.speakControlMode));
    if (m_channel.stateControlMode != stored->stateControlMode)
        write(member.stateControlMode, UiEnums::IntercomStateControlModeTable().Find(m_channel.stateControlMode));
    // The server takes both menus or none.
    if (m_channel.specialAbilities != stored->specialAbilities)
        write(member.specialAbilities, SpecialAbilitiesToRest(m_channel.specialAbilities));
    if (m_channel.connectState != stored->connectState)
        write(member.connectionState, UiEnums::IntercomConnectionStateTable().Find(m_channel.connectState));
    if (m_channel.slotName != stored->slotName)
        write(member.slotName, QtCommon::ToStdWString(m_channel.slotName));
    // The non-null channel checked at the top also proves the entry valid, so it is read directly
    // here and below.
    if (m_member.role != m_entry->data.role)
        write(member.role, UiEnums::IntercomRoleTable().Find(m_member.role));
    // Slot numbers and the free-slot type travel as one block, so a difference in either sends
    // both. The block is created first and then filled in place, which is why the flag is set by
    // hand and not through the helper.
    if (!SlotBlockEquals(m_member, m_entry->data))
    {
        FillRestSlot(m_member, member.slot.emplace());
        changed = true;
    }
    if (m_channel.missedCallIndicationEnabled != stored->missedCallIndicationEnabled)
        write(member.missedCallIndicationEnabled, m_channel.missedCallIndicationEnabled);
    if (m_channel.incomingCallIndicationEnabled != stored->incomingCallIndicationEnabled)
        write(member.incomingCallIndicationEnabled, m_channel.incomingCallIndicationEnabled);
    if (m_channel.activeConnectionIndicationEnabled != stored->activeConnectionIndicationEnabled)
        write(member.activeConnectionIndicationEnabled, m_channel.activeConnectionIndicationEnabled);
    if (m_channel.partnerSignalDependentStateIndication != stored->partnerSignalDependentStateIndication)
        write(member.partnerSignalDependentStateIndication, m_channel.partnerSignalDependentStateIndication);
    return changed;
}

IcomConnectionObject* IcomAbonentObject::getIcomConnectionObject()
{
    IcomAbonentEntry* entry = Entry();
    return entry != nullptr ? GetIcomConnectionObject(editor(), *entry->connection) : nullptr;
}

SlotObject* IcomAbonentObject::getSelfSlotObject()
{
    const IcomAbonentEntry* entry = Entry();
    if (entry == nullptr || Abonent() == nullptr)
        return nullptr;
    SlotEntry* slot = nullptr;
    // The callback answers true at once, to stop at the first place. If the node of that place has
    // no slot, the result is null.
    entry->EnumerateSlotsInConnectionsUntil([&slot](const SlotInConnectionEntry& place) {
        slot = place.ioNode->GetSlot();
        return true;
    });
    return slot != nullptr ? GetSlotObject(editor(), *slot) : nullptr;
}

AbonentObject* IcomAbonentObject::getSelfAbonentObject()
{
    AbonentEntry* abonent = Abonent();
    return abonent != nullptr ? GetAbonentObject(editor(), *abonent) : nullptr;
}

// Has a result only in a partner connection. The type is read from the live connection, not from
// the copy taken at construction.
IcomAbonentObject* IcomAbonentObject::getPartnerIcomAbonentObject()
{
    const IcomAbonentEntry* entry = Entry();
    if (entry == nullptr ||
        entry->connection->data.connectionType != UiEnums::IntercomConnectionType::PartnerConnection)
        return nullptr;
    IcomAbonentEntry* partner = entry->GetPartner();
    return partner != nullptr ? GetIcomAbonentObject(editor(), *partner) : nullptr;
}

DeviceObject* IcomAbonentObject::getSelfDeviceObject()
{
    DeviceEntry* device = Device();
    if (device == nullptr)
        return nullptr;
    // The lambda gives GetObject the means to make the device object. The cast yields null if the
    // object found is of another class.
    return qobject_cast<DeviceObject*>(device->GetObject([this, device] { return MakeDeviceObject(editor(), *device); }));
}

// Sends one channel field without touching the buffer. The value comes in two forms: the UI one is
// compared with the entry, the server one goes into the request. Because the comparison is with
// the entry, an unapplied edit of the same field plays no part.
template <class T, class R>
int IcomAbonentObject::ApplyChannel(T IcomChannelData::*member, const T& value, std::optional<R> RestMember::*field,
                                    const R& rest)
{
    const IcomChannelData* stored = StoredChannel();
    if (stored == nullptr)
        return -1;
    // The field pointer and the server value are captured by copy, so the inner lambda doesn't
    // depend on this method's reference parameters.
    return ApplyImmediately(stored->*member == value, [this, field, rest] {
        return editor().ApplyIcomAbonentChange(*m_entry, [field, rest](RestMember& request) { request.*field = rest; });
    });
}

int IcomAbonentObject::setApplyConnectionState(UiEnums::IntercomConnectionState state)
{
    return ApplyChannel(&IcomChannelData::connectState, state, &RestMember::connectionState,
                        UiEnums::IntercomConnectionStateTable().Find(state));
}

int IcomAbonentObject::setApplyOperationMode(IntercomOperationMode mode)
{
    return ApplyChannel(&IcomChannelData::operationMode, mode, &RestMember::operationMode,
                        UiEnums::IntercomOperationModeTable().Find(mode));
}

int IcomAbonentObject::setApplyRole(UiEnums::IntercomRole role)
{
    const IcomAbonentEntry* entry = Entry();
    // The role has no place in the channel data, so ApplyChannel can't serve it. A missing entry
    // is passed on like an equal role, not answered with -1 as ApplyChannel does.
    return ApplyImmediately(entry == nullptr || entry->data.role == role, [this, role] {
        const OrvanelCommon::IntercomRole rest = UiEnums::IntercomRoleTable().Find(role);
        return editor().ApplyIcomAbonentChange(*m_entry, [rest](RestMember& request) { request.role = rest; });
    });
}

int IcomAbonentObject::setApplyTapMode(UiEnums::IntercomTapMode mode)
{
    return ApplyChannel(&IcomChannelData::tapMode, mode, &RestMember::tapMode,
                        UiEnums::IntercomTapModeTable().Find(mode));
}

int IcomAbonentObject::setApplyVoxMode(UiEnums::IntercomVoxMode mode)
{
    return ApplyChannel(&IcomChannelData::voxMode, mode, &RestMember::voxMode,
                        UiEnums::IntercomVoxModeTable().Find(mode));
}

int IcomAbonentObject::setApplySpeakControlMode(UiEnums::IntercomSpeakControlMode mode)
{
    return ApplyChannel(&IcomChannelData::speakControlMode, mode, &RestMember::speakControlMode,
                        UiEnums::IntercomSpeakControlModeTable().Find(mode));
}

int IcomAbonentObject::setApplyStateControlMode(UiEnums::IntercomStateControlMode mode)
{
    return ApplyChannel(&IcomChannelData::stateControlMode, mode, &RestMember::stateControlMode,
                        UiEnums::IntercomStateControlModeTable().Find(mode));
}

int IcomAbonentObject::setApplyMissedCallIndicationEnabled(bool enabled)
{
    return ApplyChannel(&IcomChannelData::missedCallIndicationEnabled, enabled,
                        &RestMember::missedCallIndicationEnabled, enabled);
}

int IcomAbonentObject::setApplyIncomingCallIndicationEnabled(bool enabled)
{
    return ApplyChannel(&IcomChannelData::incomingCallIndicationEnabled, enabled,
                        &RestMember::incomingCallIndicationEnabled, enabled);
}

int IcomAbonentObject::setApplyActiveConnectionIndicationEnabled(bool enabled)
{
    return ApplyChannel(&IcomChannelData::activeConnectionIndicationEnabled, enabled,
                        &RestMember::activeConnectionIndicationEnabled, enabled);
}

int IcomAbonentObject::setApplyPartnerSignalDependentStateIndication(bool enabled)
{
    return ApplyChannel(&IcomChannelData::partnerSignalDependentStateIndication, enabled,
                        &RestMember::partnerSignalDependentStateIndication, enabled);
}

// A member bound to slots is refused with -1, in line with setFreeChannelSlotType. There is no
// comparison with the entry's type, so the same type is sent again. The request gets a whole slot
// assignment made from the type.
int IcomAbonentObject::setApplyFreeChannelSlotType(UiEnums::EFreeChannelSlotType type)
{
    const IcomAbonentEntry* entry = Entry();
    if (entry == nullptr || !entry->data.slotNumbers.empty())
        return -1;
    const OrvanelCommon::FreeChannelSlotType rest = UiEnums::FreeChannelSlotTypeTable().Find(type);
    return editor().ApplyIcomAbonentChange(*m_entry, [rest](RestMember& request) {
        request.slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(rest);
    });
}

// Depends on the whole connection, not just on this member: one DECT router or one service device
// among the members is enough for a refusal.
bool IcomAbonentObject::canBeDisconnected() const
{
    const IcomAbonentEntry* entry = Entry();
    const AbonentEntry* abonent = Abonent();
    if (abonent == nullptr || IsDectRouter(abonent))
        return false;
    const IcomConnectionEntry& connection = *entry->connection;
    // In a connection of this subtype only the replication master may be disconnected. The role is
    // the buffered one, so an unapplied change of role counts here.
    if (connection.data.subtype == UiEnums::IntercomConnectionSubtype::MultiabonentReferenced &&
        m_member.role != UiEnums::IntercomRole::ReplicationMaster)
        return false;
    for (const IcomAbonentEntry& member : connection.members)
    {
        // A member whose abonent can't be found has no say and doesn't block the disconnection.
        // This object's own member is part of the loop, so its device is tested here as well.
        const AbonentEntry* other = member.GetAbonentEntry();
        if (other == nullptr)
            continue;
        if (IsDectRouter(other) || (other->device != nullptr && other->device->IsServiceDevice()))
            return false;
    }
    return true;
}

void IcomAbonentObject::refreshConnectionState()
{
    RefreshChannel(&IcomChannelData::connectState, &IcomAbonentObject::connectionStateChanged);
}

void IcomAbonentObject::refreshInGain() { RefreshChannel(&IcomChannelData::inGain, &IcomAbonentObject::inGainChanged); }

void IcomAbonentObject::refreshOutGain()
{
    RefreshChannel(&IcomChannelData::outGain, &IcomAbonentObject::outGainChanged);
}

// Unlike setOperationMode this never replaces the connection state, since the entry's own state
// arrives through refreshConnectionState. The allowed states are rebuilt even when the mode stayed
// the same.
void IcomAbonentObject::refreshOperationMode()
{
    if (StoredChannel() == nullptr)
        return;
    RefreshChannel(&IcomChannelData::operationMode, &IcomAbonentObject::operationModeChanged);
    UpdateAllowedConnectionStates();
}

// Needs only a valid entry, so the role follows it even for a member without a channel.
void IcomAbonentObject::refreshRole()
{
    if (const IcomAbonentEntry* entry = Entry())
        detail::SetAndNotify(*this, m_member.role, entry->data.role, &IcomAbonentObject::roleChanged);
}

void IcomAbonentObject::refreshTapMode()
{
    RefreshChannel(&IcomChannelData::tapMode, &IcomAbonentObject::tapModeChanged);
}

void IcomAbonentObject::refreshVoxMode()
{
    RefreshChannel(&IcomChannelData::voxMode, &IcomAbonentObject::voxModeChanged);
}

void IcomAbonentObject::refreshSpeakControlMode()
{
    RefreshChannel(&IcomChannelData::speakControlMode, &IcomAbonentObject::speakControlModeChanged);
}

void IcomAbonentObject::refreshStateControlMode()
{
    RefreshChannel(&IcomChannelData::stateControlMode, &IcomAbonentObject::stateControlModeChanged);
}

void IcomAbonentObject::refreshFreeChannelSlotType()
{
    if (StoredChannel() == nullptr)
        return;
    // Taken through the getter before the slot numbers change, so that effective types are
    // compared. Going from slot 3 to slot 4 is Permanent both times and sends nothing; a free
    // member of another type that gets slot 3 turns Permanent and sends the signal.
    const UiEnums::EFreeChannelSlotType before = freeChannelSlotType();
    // The whole slot block follows the entry: a buffer that kept old slot
    // numbers would count as edited for good.
    m_member.slotNumbers = m_entry->data.slotNumbers;
    m_member.freeChannelSlotType = m_entry->data.freeChannelSlotType;
    if (freeChannelSlotType() != before)
        Q_EMIT freeChannelSlotTypeChanged();
}

void IcomAbonentObject::refreshMissedCallIndicationEnabled()
{
    RefreshChannel(&IcomChannelData::missedCallIndicationEnabled,
                   &IcomAbonentObject::missedCallIndicationEnabledChanged);
}

void IcomAbonentObject::refreshIncomingCallIndicationEnabled()
{
    RefreshChannel(&IcomChannelData::incomingCallIndicationEnabled,
                   &IcomAbonentObject::incomingCallIndicationEnabledChanged);
}

void IcomAbonentObject::refreshActiveConnectionIndicationEnabled()
{
    RefreshChannel(&IcomChannelData::activeConnectionIndicationEnabled,
                   &IcomAbonentObject::activeConnectionIndicationEnabledChanged);
}

void IcomAbonentObject::refreshPartnerSignalDependentStateIndication()
{
    RefreshChannel(&IcomChannelData::partnerSignalDependentStateIndication,
                   &IcomAbonentObject::partnerSignalDependentStateIndicationChanged);
}

void IcomAbonentObject::refreshSlotName()
{
    RefreshChannel(&IcomChannelData::slotName, &IcomAbonentObject::slotNameChanged);
}

void IcomAbonentObject::refreshAllowedOperationModes() { UpdateAllowedOperationModes(); }

// A change of the channel's direction touches both lists. A change of an abonent's audio kind
// touches the operation modes alone, for which refreshAllowedOperationModes is enough.
void IcomAbonentObject::refreshAllowedOperationAndVoxModes()
{
    UpdateAllowedOperationModes();
    UpdateAllowedVoxModes();
}

// Rebuilds both menus from the entry and drops unapplied menu edits. A menu list comes out empty
// without a channel, without a device or for a device that has no panel menus.
void IcomAbonentObject::refreshMenuValues()
{
    const IcomChannelData* stored = StoredChannel();
    const AbonentEntry* abonent = Abonent();
    const DeviceEntry* device = abonent != nullptr ? abonent->device : nullptr;
    for (std::size_t menu = 0; menu < 2; ++menu)
    {
        QVariantList values;
        if (stored != nullptr && device != nullptr && HasPanelMenus(ServerDeviceType(device)))
        {
            for (UiEnums::EConnectionSpecialAbility ability : AllValues<UiEnums::EConnectionSpecialAbility>())
            {
                using A = UiEnums::EConnectionSpecialAbility;
                bool offered = true;
                // Abilities are offered unless a case below rules them out, so a value added to
                // the enumeration shows up in the menus without a change here.
                switch (ability)
                {
                case A::NoAbility:
                    offered = false;
                    break;
                case A::OnAir:
                case A::OffAir:
                    // Switching on and off air by hand makes sense only where the connection's
                    // telephone hybrid is set to manual switching.
                    offered = m_entry->connection->data.telHybridAirSwitchMode ==
                              UiEnums::TelephoneHybridAirSwitchMode::Manual;
                    break;
                case A::CallAnyNumber:
                case A::DialAdditionalNumber:
                    offered = device->data.deviceType == UiEnums::DeviceType::VX640T;
                    break;
                case A::AllowingOffPartner:
                    offered = AllowsOffPartner(*device);
                    break;
                default:
                    break;
                }
                if (!offered)
                    continue;
                // SetMenuValues reads the keys "value" and "checkedAbility" back from these maps,
                // so the names must stay the same in both places. The check mark comes from the
                // entry's set, not from the buffer.
                values.push_back(QVariantMap{
                    {QStringLiteral("displayText"), UiEnums::EnumConvert::ConnectionSpecialAbilityToStr(ability)},
                    {QStringLiteral("value"), static_cast<int>(ability)},
                    {QStringLiteral("checkedAbility"), stored->specialAbilities[menu].count(ability) != 0},
                });
            }
        }
        // Done even when no menu is offered. Otherwise the buffer could differ from the entry and
        // fillChangeRequest would send abilities that no view shows.
        if (stored != nullptr)
            m_channel.specialAbilities[menu] = stored->specialAbilities[menu];
        m_menuValues[menu] = values;
        // Sent on each refresh without a comparison, unlike the other refresh methods.
        Q_EMIT(menu == 0 ? leftMenuValuesChanged() : rightMenuValuesChanged());
    }
}

// Works from the buffered mode, so the list suits a mode that is chosen but not yet applied. An
// invalid object keeps its last list.
void IcomAbonentObject::UpdateAllowedConnectionStates()
{
    if (!valid())
        return;
    QList<UiEnums::IntercomConnectionState> allowed;
    for (UiEnums::IntercomConnectionState state : UiEnums::GetAllowedConnectionStates(m_channel.operationMode))
        allowed.push_back(state);
    detail::SetAndNotify(*this, m_allowedConnectionStates, allowed, &IcomAbonentObject::allowedConnectionStatesChanged);
}

// 1 for a channel that only captures, 2 for one that only plays out, 0 for no restriction. A
// missing channel also gives 0, so callers that must tell the two apart have to check for it
// themselves.
int IcomAbonentObject::MemberDirection() const
{
    const IcomChannelData* stored = StoredChannel();
    if (stored == nullptr)
        return 0;
    switch (stored->ioMode)
    {
    case UiEnums::IntercomIoMode::In:
        return 1;
    case UiEnums::IntercomIoMode::Out:
        return 2;
    default:
        return 0;
    }
}

// Starts from all modes and drops those that the channel's direction, the abonent's own audio kind
// or the partner's kind rules out. When the needed data is missing it returns early and the former
// list stays.
void IcomAbonentObject::UpdateAllowedOperationModes()
{
    const AbonentEntry* abonent = Abonent();
    if (abonent == nullptr || StoredChannel() == nullptr)
        return;
    const OrvanelCommon::AudioIoMode kind = UiEnums::AudioIoModeTable().Find(abonent->data.audioIoMode);
    const int direction = MemberDirection();
    // Stays empty in a connection without a partner, and the two partner filters below are then
    // skipped.
    std::optional<OrvanelCommon::AudioIoMode> partnerKind;
    if (const IcomAbonentEntry* partner = m_entry->GetPartner())
    {
        const AbonentEntry* partnerAbonent = partner->GetAbonentEntry();
        // Without the partner's abonent nothing is known of its side.
        if (partnerAbonent == nullptr)
            return;
        partnerKind = UiEnums::AudioIoModeTable().Find(partnerAbonent->data.audioIoMode);
    }

    QList<IntercomOperationMode> allowed;
    // A SIP proxy gets this single mode; the direction and the audio kinds are not looked at.
    if (abonent->device != nullptr && abonent->device->data.deviceType == UiEnums::DeviceType::SipProxy)
        allowed.push_back(IntercomOperationMode::OffDialog);
    else
    {
        for (IntercomOperationMode mode : AllValues<IntercomOperationMode>())
        {
            // Any itself and the values below it are left out. The comparison is unsigned, so a
            // value with the top bit set ranks as large, not as negative.
            if (static_cast<std::uint32_t>(mode) <= static_cast<std::uint32_t>(IntercomOperationMode::Any))
                continue;
            const int t = ServerOperationMode(mode);
            const bool speaksOnly = Contains(kSpeakOnlyModes, t);
            const bool listensOnly = Contains(kListenOnlyModes, t);
            // For a capturing channel mode 8 stays and mode 2 goes. Mode 0 passes both direction
            // filters but none of the four kind filters below, as it is in neither set.
            if (direction == 1 && t != 0 && !speaksOnly)
                continue;
            if (direction == 2 && t != 0 && !listensOnly)
                continue;
            // The abonent's own kind decides directly: an input can only speak, an output can only
            // listen.
            if (OrvanelCommon::IsInputSlotType(kind) && !speaksOnly)
                continue;
            if (OrvanelCommon::IsOutputSlotType(kind) && !listensOnly)
                continue;
            // The partner's kind works the other way round: if the partner only plays out, this
            // member must speak, and if it only captures, this member must listen. With inputs on
            // both sides a mode has to be in both sets, which leaves just 11.
            if (partnerKind && OrvanelCommon::IsOutputSlotType(*partnerKind) && !speaksOnly)
                continue;
            if (partnerKind && OrvanelCommon::IsInputSlotType(*partnerKind) && !listensOnly)
                continue;
            allowed.push_back(mode);
        }
        // Puts the list in the order of the enumeration's numbers, whatever the order of its keys.
        std::sort(allowed.begin(), allowed.end());
    }
    detail::SetAndNotify(*this, m_allowedOperationModes, allowed, &IcomAbonentObject::allowedOperationModesChanged);
}

void IcomAbonentObject::UpdateAllowedVoxModes()
{
    if (!valid())
        return;
    const int direction = MemberDirection();
    QList<UiEnums::IntercomVoxMode> allowed;
    // A capturing channel keeps only the modes whose server number is 0x0200. For direction 0 or 2
    // the first test is already true and each mode is kept.
    for (UiEnums::IntercomVoxMode mode : AllValues<UiEnums::IntercomVoxMode>())
        if (direction != 1 || static_cast<int>(UiEnums::IntercomVoxModeTable().Find(mode)) == kOffVoxMode)
            allowed.push_back(mode);
    detail::SetAndNotify(*this, m_allowedVoxModes, allowed, &IcomAbonentObject::allowedVoxModesChanged);
}
} // namespace OrvAdmin::Ui

// The meta-object code here, where every class its invokables name is
// complete.
#include "moc_IcomAbonentObject.cpp"

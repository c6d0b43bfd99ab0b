/*
 * Keeps an editable copy of one intercom connection's settings beside the stored entry and turns
 * the differences between the two into change requests. QML setters write the copy through
 * SetBuffered and recompute the modified flag; an apply goes through the editor, and
 * fillChangeRequest is where the differing values are written out. Refreshes run the other way:
 * they copy stored values over the buffer and emit the change signals, and resetChanges is built
 * from them. The pointer to the entry outlives the entry, which is why reads of it are guarded by
 * valid() or Stored().
 */
#include "entryobjects/IcomConnectionObject.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "objects/CustomAttributeRows.h"
#include "objects/IUiDataEditor.h"
#include "objects/PropertySetter.h"
#include "objects/SipNumbersObject.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "uirecords/AbonentData.h"

#include <QtCore/QStringListModel>
#include <QtQml/QJSEngine>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
using Self = IcomConnectionObject;

// The change signals of the role mutes, in the order of `IcomRoleMutes`.
struct RoleMuteSignals
{
    void (Self::*enabled)();
    void (Self::*level)();
};
// Row i has to describe the same mute as row i of IcomRoleMutes() and as RoleMuteIndex value i,
// because the three are joined by position alone. The compiler rejects too many rows but not too
// few: a missing one would leave null signal pointers at the end of the array.
constexpr std::array<RoleMuteSignals, kIcomRoleMuteCount> kRoleMuteSignals = {{
    {&Self::enableMasterRoleMuteChanged, &Self::masterRoleMuteValueDbChanged},
    {&Self::enableReplicationMasterRoleMuteChanged, &Self::replicationMasterRoleMuteValueDbChanged},
    {&Self::enableProgramRoleMuteChanged, &Self::programRoleMuteValueDbChanged},
    {&Self::enableIgsRoleMuteChanged, &Self::igsRoleMuteValueDbChanged},
    {&Self::enableIgoRoleMuteChanged, &Self::igoRoleMuteValueDbChanged},
    {&Self::enableIgeRoleMuteChanged, &Self::igeRoleMuteValueDbChanged},
    {&Self::enableIgdRoleMuteChanged, &Self::igdRoleMuteValueDbChanged},
    {&Self::enableThRoleMuteChanged, &Self::thRoleMuteValueDbChanged},
}};
// Names the table rows for the per-role setters and refreshes below. The enum is unscoped, so a
// value converts to std::size_t by itself and can index both tables: kIgs is 3 and selects the row
// with igsRoleMuteValueDbChanged. Inserting a name in the middle shifts the later ones, so both
// tables have to shift with it.
enum RoleMuteIndex : std::size_t
{
    kMaster,
    kReplicationMaster,
    kProgram,
    kIgs,
    kIgo,
    kIge,
    kIgd,
    kTh
};

// The callers pass the entry's data and not the buffer, as the connection type is not something
// this object edits.
bool IsGroup(const IcomConnectionData& data)
{
    return data.connectionType == UiEnums::IntercomConnectionType::GroupConnection;
}

// The parts of the record that only the server changes (the subtype's
// reference and proxy abonents) follow the entry: no edit of this object
// touches them, and a stale copy would keep the object modified.
void TakeServerParts(IcomConnectionBaseData& buffer, const IcomConnectionBaseData& stored)
{
    buffer.referenceConnectionId = stored.referenceConnectionId;
    buffer.subtypeAbonents = stored.subtypeAbonents;
}
} // namespace

// The buffer starts as a copy of the entry's record and the attribute rows as a copy of its
// values, so a new object begins equal to its entry. The first lambda of the SIP numbers object
// points into m_buffer, so its edits land where checkModified and fillChangeRequest look.
IcomConnectionObject::IcomConnectionObject(IUiDataEditor& editor, IcomConnectionEntry& entry)
    : OrvEditableObject(editor),
      m_entry(&entry),
      m_buffer(entry.data),
      // Owned by the object, never by a parent or the JavaScript engine.
      m_customAttributesModel(new QStringListModel()),
      m_customAttributeKeys(CustomAttributeKeys(editor.GetGroupValueCustomAttributes())),
      m_sipNumbers(new SipNumbersObject([this]() -> SipNumbersObject::List* { return &m_buffer.sipNumbers; },
                                        [this]() -> const SipNumbersObject::List* {
                                            // Looked up at each call, so the list to compare with
                                            // is the entry's present one, and null once the entry
                                            // is gone.
                                            const IcomConnectionData* stored = Stored();
                                            return stored != nullptr ? &stored->sipNumbers : nullptr;
                                        },
                                        true, this))
{
    // Both objects are handed to QML as pointers. If the engine took one over and collected it,
    // the member here would dangle and the destructor would delete it a second time.
    QJSEngine::setObjectOwnership(m_customAttributesModel, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(m_sipNumbers, QJSEngine::CppOwnership);
    // Filled before the signal is connected, so loading the stored values cannot count as an edit.
    m_customAttributesModel->setStringList(entry.customAttributeValues);
    // An edit of a value in QML arrives as the model's data change.
    connect(m_customAttributesModel, &QAbstractItemModel::dataChanged, this, [this] { checkModified(); });
    connect(m_sipNumbers, &SipNumbersObject::setModified, this, &Self::setModifiedSlot);
    m_sipNumbers->resetSipValues();
}

IcomConnectionObject::~IcomConnectionObject()
{
    // Deleted in the destructor body, while m_buffer and m_entry still exist, since the lambdas
    // held by the SIP numbers object reach into both.
    delete m_sipNumbers;
    delete m_customAttributesModel;
}

// Returns a pointer into the entry, not a copy, so a caller sees what was stored last. Test the
// result for null at each use and do not keep it beyond the call, since the entry can go away.
const IcomConnectionData* IcomConnectionObject::Stored() const { return valid() ? &m_entry->data : nullptr; }

QString IcomConnectionObject::getTitle() const { return m_buffer.name; }

EntryBase* IcomConnectionObject::getEntryPtr() const { return valid() ? m_entry : nullptr; }

QString IcomConnectionObject::getId() const { return valid() ? m_entry->data.connectionId : QString(); }

// Values read from the entry.

bool IcomConnectionObject::isServiceConnection() const { return valid() && m_entry->IsServiceConnection(); }

QString IcomConnectionObject::userCreated() const { return valid() ? m_entry->data.userCreated : QString(); }

QString IcomConnectionObject::dateCreated() const { return valid() ? m_entry->data.dateCreated : QString(); }

UiEnums::IntercomConnectionType IcomConnectionObject::connectionType() const
{
    // With the entry gone the object reports a partner connection, so code that asks for the type
    // does not take it for a group.
    return valid() ? m_entry->data.connectionType : UiEnums::IntercomConnectionType::PartnerConnection;
}

UiEnums::IntercomCommutationType IcomConnectionObject::commutationType() const
{
    return valid() ? m_entry->data.commutationType : UiEnums::IntercomCommutationType::Intercom;
}

UiEnums::IntercomConnectionSubtype IcomConnectionObject::subtype() const
{
    return valid() ? m_entry->data.subtype : UiEnums::IntercomConnectionSubtype::None;
}

bool IcomConnectionObject::isDynamic() const { return valid() && m_entry->data.isDynamic; }

QString IcomConnectionObject::dynamicConnectionCreatorAbonentId() const
{
    return valid() ? m_entry->data.dynamicConnectionCreatorAbonentId.value_or(QString()) : QString();
}

QObject* IcomConnectionObject::sipNumbersObj() const { return m_sipNumbers; }

QStringListModel* IcomConnectionObject::customAttributesModel() const
{
    // The model exists for a two-party connection too, but is withheld from QML there;
    // fillChangeRequest skips its rows by the same group test.
    return valid() && IsGroup(m_entry->data) ? m_customAttributesModel : nullptr;
}

// Invokables over the members.

int IcomConnectionObject::abonentsCount() const { return valid() ? static_cast<int>(m_entry->members.size()) : 0; }

QSet<QString> IcomConnectionObject::getAbonentIds() const
{
    QSet<QString> ids;
    if (valid())
        for (const IcomAbonentEntry& member : m_entry->members)
            ids.insert(member.data.abonentId);
    return ids;
}

QList<IcomAbonentObject*> IcomConnectionObject::getAllIcomAbonentObjects() const
{
    QList<IcomAbonentObject*> objects;
    // The method is const but the loop takes non-const members, because GetIcomAbonentObject may
    // have to make the object of a member that has none yet. That compiles since m_entry points to
    // a non-const entry.
    if (valid())
        for (IcomAbonentEntry& member : m_entry->members)
            objects.push_back(GetIcomAbonentObject(editor(), member));
    return objects;
}

bool IcomConnectionObject::isTelHybridGroup() const
{
    if (!valid() || !IsGroup(m_entry->data))
        return false;
    // The two roles are searched for separately, so member order does not matter. A member has one
    // role, so it takes at least two members: TelephoneHybridAir with Reporter gives true, while
    // two TelephoneHybridAir members or an empty group give false.
    auto hasRole = [this](UiEnums::IntercomRole role) {
        return std::any_of(m_entry->members.begin(), m_entry->members.end(),
                           [role](const IcomAbonentEntry& member) { return member.data.role == role; });
    };
    return hasRole(UiEnums::IntercomRole::TelephoneHybridAir) && hasRole(UiEnums::IntercomRole::Reporter);
}

bool IcomConnectionObject::containSipAbonent() const
{
    if (!valid())
        return false;
    return std::any_of(m_entry->members.begin(), m_entry->members.end(), [](const IcomAbonentEntry& member) {
        const AbonentEntry* abonent = member.GetAbonentEntry();
        return abonent != nullptr && abonent->device->data.deviceType == UiEnums::DeviceType::SipProxy;
    });
}

// Requests.

int IcomConnectionObject::applyChanges(bool resetOnFailure)
{
    return ApplyThrough(resetOnFailure, [this] { return editor().ApplyConnection(*m_entry, false); });
}

int IcomConnectionObject::applyConnectionAndAbonentsChanges(bool resetOnFailure)
{
    if (!valid())
        return -1;
    // One request carries the connection and its members, so a single id stands for them all. With
    // -1 there is no id to follow, and no roll-back may be armed.
    const int id = editor().ApplyConnection(*m_entry, true);
    if (id == -1 || !resetOnFailure)
        return id;
    // Only the objects whose edits went out in it roll back.
    if (EditsSentIn(id))
        ArmRollBack(id);
    // A member whose object does not exist has no edits to take back: the cast of its null pointer
    // gives null and it is skipped. A member object that had nothing in this request is not armed,
    // so a failure leaves its edits alone.
    for (IcomAbonentEntry& member : m_entry->members)
        if (auto* object = dynamic_cast<OrvEditableObject*>(member.object); object != nullptr && object->EditsSentIn(id))
            object->ArmRollBack(id);
    return id;
}

void IcomConnectionObject::removeConnection()
{
    if (valid())
        (void)editor().RemoveConnection(*m_entry);
}

int IcomConnectionObject::setApplyBlocked(bool blocked)
{
    // The first argument says whether there is nothing to do. It compares with the entry and not
    // with the buffer: with the entry at false and an unsent true in the buffer,
    // setApplyBlocked(true) still sends. Testing valid() first keeps the entry from being read
    // once it is gone.
    return ApplyImmediately(valid() && m_entry->data.blocked == blocked, [this, blocked] {
        return editor().ApplyIcomConnectionChange(
            *m_entry, [blocked](RestApi::OrvIntercomConnection& request) { request.blocked = blocked; });
    });
}

int IcomConnectionObject::setApplyAutoMuteEnabled(bool enabled)
{
    return ApplyImmediately(valid() && m_entry->data.autoMuteEnabled == enabled, [this, enabled] {
        return editor().ApplyIcomConnectionChange(
            *m_entry, [enabled](RestApi::OrvIntercomConnection& request) { request.autoMuteEnabled = enabled; });
    });
}

// The edit protocol.

void IcomConnectionObject::checkModified()
{
    const IcomConnectionData* stored = Stored();
    if (stored == nullptr)
        return;
    // Has to run before the comparison. The flag is computed afresh from the whole buffer, so
    // undoing an edit by hand clears it: a name changed from A to B and back to A compares equal
    // again. The attribute rows live outside the buffer and are compared on their own.
    TakeServerParts(m_buffer, *stored);
    setModified(m_buffer != *stored || m_customAttributesModel->stringList() != m_entry->customAttributeValues);
}

void IcomConnectionObject::setModifiedSlot(bool modified) { (void)setModified(modified); }

bool IcomConnectionObject::fillChangeRequest(RestApi::OrvIntercomConnection& request)
{
    const IcomConnectionData* stored = Stored();
    if (stored == nullptr)
        return false;
    bool written = false;
    auto put = [&written](auto& target, auto value) {
        target = std::move(value);
        written = true;
    };
    // A cleared text is still a difference: a description going from x to empty is written as an
    // empty string instead of being left out.
    auto putText = [&put](std::optional<std::wstring>& target, const QString& edit, const QString& entry) {
        if (edit != entry)
            put(target, QtCommon::ToStdWString(edit));
    };
    auto putValue = [&put](auto& target, const auto& edit, const auto& entry) {
        if (edit != entry)
            put(target, edit);
    };
    // Compares the UI enum values but writes what the table finds for the new one, so the request
    // gets the table's form and not the UI enum itself.
    auto putEnum = [&put](auto& target, const auto& table, auto edit, auto entry) {
        if (edit != entry)
            put(target, table.Find(edit));
    };

    putText(request.name, m_buffer.name, stored->name);
    putText(request.description, m_buffer.description, stored->description);
    putValue(request.blocked, m_buffer.blocked, stored->blocked);
    putValue(request.autoMuteEnabled, m_buffer.autoMuteEnabled, stored->autoMuteEnabled);
    // Numbers left without text are dropped first; what remains goes out
    // when it still differs.
    if (m_sipNumbers->removeEmptySipValues())
    {
        // The SIP list goes out whole, not as a difference: changing one of three numbers puts all
        // three in the request, in buffer order and with their checked flags.
        std::vector<OrvanelCommon::SipNumberInfo> numbers;
        numbers.reserve(m_buffer.sipNumbers.size());
        for (const SipNumberData& number : m_buffer.sipNumbers)
            numbers.push_back({QtCommon::ToStdWString(number.number), number.checked});
        put(request.sipNumbers, std::move(numbers));
    }
    putText(request.automationId, m_buffer.automationId, stored->automationId);
    putEnum(request.sourceTransmissionMode, UiEnums::SourceTransmissionModeTable(), m_buffer.sourceTransmissionMode,
            stored->sourceTransmissionMode);
    putEnum(request.telephoneHybridConferenceMode, UiEnums::TelHybridConferenceModeTable(),
            m_buffer.telHybridConferenceMode, stored->telHybridConferenceMode);
    putEnum(request.telephoneHybridCallAutoHangup, UiEnums::TelephoneHybridCallAutoHangupTable(),
            m_buffer.telHybridCallAutoHangup, stored->telHybridCallAutoHangup);
    putEnum(request.telHybridAirSwitchMode, UiEnums::AirSwitchModeTable(), m_buffer.telHybridAirSwitchMode,
            stored->telHybridAirSwitchMode);
    putEnum(request.igsDefaultMode, UiEnums::IntercomOperationModeTable(), m_buffer.igsDefaultMode,
            stored->igsDefaultMode);
    putValue(request.matrices, m_buffer.matrices, stored->matrices);
    for (const IcomRoleMute& mute : IcomRoleMutes())
    {
        // The dot binds tighter than .*, so this reads as request.*(mute.restEnabled). Switch and
        // level are compared separately: moving the level of a mute that stays off from -10 to -20
        // writes the level alone.
        putValue(request.*mute.restEnabled, m_buffer.*mute.enabled, stored->*mute.enabled);
        putValue(request.*mute.restLevel, m_buffer.*mute.level, stored->*mute.level);
    }
    putValue(request.doShowLastActiveAbonentInGroup, m_buffer.showLastActiveAbonentInGroup,
             stored->showLastActiveAbonentInGroup);
    putValue(request.ignoreIgsAsLastActiveEnabled, m_buffer.ignoreIgsAsLastActiveEnabled,
             stored->ignoreIgsAsLastActiveEnabled);
    // Both key lists are passed because the rows follow the keys they were filled for, while the
    // editor's current list may have changed since. The group test comes first, so for a two-party
    // connection the attribute values in the request are not touched.
    if (IsGroup(*stored) &&
        WriteChangedCustomAttributes(m_customAttributeKeys,
                                     CustomAttributeKeys(editor().GetGroupValueCustomAttributes()),
                                     m_customAttributesModel->stringList(), m_entry->customAttributeValues,
                                     request.customAttributeValues))
        written = true;
    return written;
}

void IcomConnectionObject::resetChanges()
{
    if (!BeginReset())
        return;
    // Each refresh copies stored data over the buffer and signals a difference, so bound views
    // follow the reset. A new buffered setting needs a line here too, or a reset would leave its
    // edit behind.
    refreshName();
    refreshDescription();
    refreshBlocked();
    refreshAutoMuteEnabled();
    refreshSipNumbers();
    refreshAutomationId();
    refreshSourceTransmissionMode();
    refreshTelHybridConferenceMode();
    refreshTelHybridCallAutoHangup();
    refreshTelHybridAirSwitchMode();
    refreshIgsDefaultMode();
    refreshIsIfbDestination();
    for (std::size_t role = 0; role < kIcomRoleMuteCount; ++role)
    {
        RefreshMember(IcomRoleMutes()[role].enabled, kRoleMuteSignals[role].enabled);
        RefreshMember(IcomRoleMutes()[role].level, kRoleMuteSignals[role].level);
    }
    refreshShowLastActiveAbonentInGroup();
    refreshIgnoreIgsAsLastActiveEnabled();
    refreshCustomAttributes();
}

void IcomConnectionObject::resetConnectionAndAbonentsChanges()
{
    if (!valid())
        return;
    resetChanges();
    for (IcomAbonentEntry& member : m_entry->members)
        if (auto* object = dynamic_cast<OrvEditableObject*>(member.object))
            object->resetChanges();
}

void IcomConnectionObject::resetSpecialAbilities()
{
    if (!valid())
        return;
    // Each existing member object once: the members of this connection and
    // every other place of their abonents, whose panels show the same menus.
    std::vector<IcomAbonentObject*> objects;
    // Takes a member only if its object exists and is not yet in the list. The search is needed
    // because the enumeration of an abonent's connections can come back to a member that was
    // already added.
    auto add = [&objects](const IcomAbonentEntry& member) {
        auto* object = qobject_cast<IcomAbonentObject*>(member.object);
        if (object != nullptr && std::find(objects.begin(), objects.end(), object) == objects.end())
            objects.push_back(object);
    };
    for (const IcomAbonentEntry& member : m_entry->members)
    {
        add(member);
        if (const AbonentEntry* abonent = member.GetAbonentEntry())
            abonent->EnumerateConnections(add);
    }
    for (IcomAbonentObject* object : objects)
        object->refreshMenuValues();
}

// Buffered setters.

template <class T> void IcomConnectionObject::SetBuffered(T IcomConnectionBaseData::*member, const T& value, Signal changed)
{
    // T is deduced from the field and from the value, so both must have exactly the same type.
    // checkModified runs only when SetAndNotify reports a change, so setting the same value again
    // triggers no comparison.
    if (detail::SetAndNotify(*this, m_buffer.*member, value, changed))
        checkModified();
}

void IcomConnectionObject::setName(const QString& name) { SetBuffered(&IcomConnectionBaseData::name, name, &Self::nameChanged); }

void IcomConnectionObject::setDescription(const QString& description)
{
    SetBuffered(&IcomConnectionBaseData::description, description, &Self::descriptionChanged);
}

void IcomConnectionObject::setBlocked(bool blocked)
{
    SetBuffered(&IcomConnectionBaseData::blocked, blocked, &Self::blockedChanged);
}

void IcomConnectionObject::setAutoMuteEnabled(bool enabled)
{
    SetBuffered(&IcomConnectionBaseData::autoMuteEnabled, enabled, &Self::autoMuteEnabledChanged);
}

void IcomConnectionObject::setAutomationId(const QString& automationId)
{
    SetBuffered(&IcomConnectionBaseData::automationId, automationId, &Self::automationIdChanged);
}

void IcomConnectionObject::setSourceTransmissionMode(UiEnums::SourceTransmissionMode mode)
{
    SetBuffered(&IcomConnectionBaseData::sourceTransmissionMode, mode, &Self::sourceTransmissionModeChanged);
}

void IcomConnectionObject::setIgsDefaultMode(UiEnums::IntercomOperationMode mode)
{
    SetBuffered(&IcomConnectionBaseData::igsDefaultMode, mode, &Self::igsDefaultModeChanged);
}

void IcomConnectionObject::setTelHybridConferenceMode(UiEnums::TelHybridConferenceMode mode)
{
    // Buffers the mode only; the panel menus of the members are recomputed in
    // refreshTelHybridConferenceMode, when the stored value comes in.
    SetBuffered(&IcomConnectionBaseData::telHybridConferenceMode, mode, &Self::telHybridConferenceModeChanged);
}

void IcomConnectionObject::setTelHybridCallAutoHangup(UiEnums::TelephoneHybridCallAutoHangup mode)
{
    SetBuffered(&IcomConnectionBaseData::telHybridCallAutoHangup, mode, &Self::telHybridCallAutoHangupChanged);
}

void IcomConnectionObject::setTelHybridAirSwitchMode(UiEnums::TelephoneHybridAirSwitchMode mode)
{
    SetBuffered(&IcomConnectionBaseData::telHybridAirSwitchMode, mode, &Self::telHybridAirSwitchModeChanged);
}

void IcomConnectionObject::setIsIfbDestination(bool destination)
{
    if (m_buffer.IfbDestination() == destination)
        return;
    // Starts from a copy of the present roles so that the source role survives. With a buffered
    // entry of source only, true gives source and destination, and false then goes back to source
    // only; with destination only, false removes the entry. Removing it matters to checkModified,
    // because a leftover entry with both roles off would differ from a stored map that has none.
    const auto found = m_buffer.matrices.find(AbonentSettingsData::kIfbMatrix);
    OrvanelCommon::MatrixRoles roles = found != m_buffer.matrices.end() ? found->second : OrvanelCommon::MatrixRoles{};
    roles.IsDestination = destination;
    // An entry with neither role says nothing: it goes, and the other
    // matrices travel unchanged with the whole map.
    if (roles.IsSource || roles.IsDestination)
        m_buffer.matrices[AbonentSettingsData::kIfbMatrix] = roles;
    else
        m_buffer.matrices.erase(AbonentSettingsData::kIfbMatrix);
    // The flag has no field of its own for SetBuffered to point at, so the signal and the check
    // are made by hand.
    Q_EMIT isIfbDestinationChanged();
    checkModified();
}

void IcomConnectionObject::SetRoleMuteEnabled(std::size_t role, bool enable)
{
    SetBuffered(IcomRoleMutes()[role].enabled, enable, kRoleMuteSignals[role].enabled);
}

void IcomConnectionObject::SetRoleMuteValue(std::size_t role, int valueDb)
{
    SetBuffered(IcomRoleMutes()[role].level, valueDb, kRoleMuteSignals[role].level);
}

// A QML property needs a named write function, so these setters only pick the row. For example
// setIgsRoleMuteValueDb(-12) calls SetRoleMuteValue(3, -12), which puts -12 into the level field
// of row 3 and signals igsRoleMuteValueDbChanged.
void IcomConnectionObject::setEnableMasterRoleMute(bool enable) { SetRoleMuteEnabled(kMaster, enable); }
void IcomConnectionObject::setMasterRoleMuteValueDb(int valueDb) { SetRoleMuteValue(kMaster, valueDb); }
void IcomConnectionObject::setEnableReplicationMasterRoleMute(bool enable)
{
    SetRoleMuteEnabled(kReplicationMaster, enable);
}
void IcomConnectionObject::setReplicationMasterRoleMuteValueDb(int valueDb)
{
    SetRoleMuteValue(kReplicationMaster, valueDb);
}
void IcomConnectionObject::setEnableProgramRoleMute(bool enable) { SetRoleMuteEnabled(kProgram, enable); }
void IcomConnectionObject::setProgramRoleMuteValueDb(int valueDb) { SetRoleMuteValue(kProgram, valueDb); }
void IcomConnectionObject::setEnableIgsRoleMute(bool enable) { SetRoleMuteEnabled(kIgs, enable); }
void IcomConnectionObject::setIgsRoleMuteValueDb(int valueDb) { SetRoleMuteValue(kIgs, valueDb); }
void IcomConnectionObject::setEnableIgoRoleMute(bool enable) { SetRoleMuteEnabled(kIgo, enable); }
void IcomConnectionObject::setIgoRoleMuteValueDb(int valueDb) { SetRoleMuteValue(kIgo, valueDb); }
void IcomConnectionObject::setEnableIgeRoleMute(bool enable) { SetRoleMuteEnabled(kIge, enable); }
void IcomConnectionObject::setIgeRoleMuteValueDb(int valueDb) { SetRoleMuteValue(kIge, valueDb); }
void IcomConnectionObject::setEnableIgdRoleMute(bool enable) { SetRoleMuteEnabled(kIgd, enable); }
void IcomConnectionObject::setIgdRoleMuteValueDb(int valueDb) { SetRoleMuteValue(kIgd, valueDb); }
void IcomConnectionObject::setEnableThRoleMute(bool enable) { SetRoleMuteEnabled(kTh, enable); }
void IcomConnectionObject::setThRoleMuteValueDb(int valueDb) { SetRoleMuteValue(kTh, valueDb); }

void IcomConnectionObject::setShowLastActiveAbonentInGroup(bool show)
{
    SetBuffered(&IcomConnectionBaseData::showLastActiveAbonentInGroup, show, &Self::showLastActiveAbonentInGroupChanged);
}

void IcomConnectionObject::setIgnoreIgsAsLastActiveEnabled(bool ignore)
{
    SetBuffered(&IcomConnectionBaseData::ignoreIgsAsLastActiveEnabled, ignore,
                &Self::ignoreIgsAsLastActiveEnabledChanged);
}

// Entry refreshes.

template <class T> void IcomConnectionObject::RefreshMember(T IcomConnectionBaseData::*member, Signal changed)
{
    // Unlike SetBuffered this leaves the modified flag alone: when several values arrive together,
    // a check in the middle would compare a half-refreshed buffer with a complete entry.
    if (const IcomConnectionData* stored = Stored())
        detail::SetAndNotify(*this, m_buffer.*member, stored->*member, changed);
}

void IcomConnectionObject::refreshName() { RefreshMember(&IcomConnectionBaseData::name, &Self::nameChanged); }

void IcomConnectionObject::refreshDescription()
{
    RefreshMember(&IcomConnectionBaseData::description, &Self::descriptionChanged);
}

void IcomConnectionObject::refreshBlocked() { RefreshMember(&IcomConnectionBaseData::blocked, &Self::blockedChanged); }

void IcomConnectionObject::refreshAutoMuteEnabled()
{
    RefreshMember(&IcomConnectionBaseData::autoMuteEnabled, &Self::autoMuteEnabledChanged);
}

void IcomConnectionObject::refreshAutomationId()
{
    RefreshMember(&IcomConnectionBaseData::automationId, &Self::automationIdChanged);
}

void IcomConnectionObject::refreshSourceTransmissionMode()
{
    RefreshMember(&IcomConnectionBaseData::sourceTransmissionMode, &Self::sourceTransmissionModeChanged);
}

void IcomConnectionObject::refreshIgsDefaultMode()
{
    RefreshMember(&IcomConnectionBaseData::igsDefaultMode, &Self::igsDefaultModeChanged);
}

void IcomConnectionObject::refreshTelHybridConferenceMode()
{
    if (!valid())
        return;
    RefreshMember(&IcomConnectionBaseData::telHybridConferenceMode, &Self::telHybridConferenceModeChanged);
    // Runs whether or not the buffer changed. A mode edited here and then stored already equals
    // the buffer, so RefreshMember finds no difference, yet the setter did not recompute the
    // member menus for it.
    resetSpecialAbilities();
}

void IcomConnectionObject::refreshTelHybridCallAutoHangup()
{
    if (!valid())
        return;
    RefreshMember(&IcomConnectionBaseData::telHybridCallAutoHangup, &Self::telHybridCallAutoHangupChanged);
    resetSpecialAbilities();
}

void IcomConnectionObject::refreshTelHybridAirSwitchMode()
{
    if (!valid())
        return;
    RefreshMember(&IcomConnectionBaseData::telHybridAirSwitchMode, &Self::telHybridAirSwitchModeChanged);
    resetSpecialAbilities();
}

void IcomConnectionObject::refreshIsIfbDestination()
{
    const IcomConnectionData* stored = Stored();
    if (stored == nullptr)
        return;
    // Remembered before the map is replaced, as the flag is derived from it. A change in another
    // matrix alone replaces the map but sends no signal.
    const bool before = m_buffer.IfbDestination();
    // The whole map comes back: the other matrices are the entry's too.
    m_buffer.matrices = stored->matrices;
    if (before != m_buffer.IfbDestination())
        Q_EMIT isIfbDestinationChanged();
}

void IcomConnectionObject::refreshEnableMasterRoleMute()
{
    // The row constant selects field and signal, as in the setters. resetChanges does not call
    // these per-role refreshes but walks the same tables by index, so a mute missing here would
    // still be reset and only miss its updates from the entry.
    RefreshMember(IcomRoleMutes()[kMaster].enabled, kRoleMuteSignals[kMaster].enabled);
}
void IcomConnectionObject::refreshMasterRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kMaster].level, kRoleMuteSignals[kMaster].level);
}
void IcomConnectionObject::refreshEnableReplicationMasterRoleMute()
{
    RefreshMember(IcomRoleMutes()[kReplicationMaster].enabled, kRoleMuteSignals[kReplicationMaster].enabled);
}
void IcomConnectionObject::refreshReplicationMasterRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kReplicationMaster].level, kRoleMuteSignals[kReplicationMaster].level);
}
void IcomConnectionObject::refreshEnableProgramRoleMute()
{
    RefreshMember(IcomRoleMutes()[kProgram].enabled, kRoleMuteSignals[kProgram].enabled);
}
void IcomConnectionObject::refreshProgramRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kProgram].level, kRoleMuteSignals[kProgram].level);
}
void IcomConnectionObject::refreshEnableIgsRoleMute()
{
    RefreshMember(IcomRoleMutes()[kIgs].enabled, kRoleMuteSignals[kIgs].enabled);
}
void IcomConnectionObject::refreshIgsRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kIgs].level, kRoleMuteSignals[kIgs].level);
}
void IcomConnectionObject::refreshEnableIgoRoleMute()
{
    RefreshMember(IcomRoleMutes()[kIgo].enabled, kRoleMuteSignals[kIgo].enabled);
}
void IcomConnectionObject::refreshIgoRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kIgo].level, kRoleMuteSignals[kIgo].level);
}
void IcomConnectionObject::refreshEnableIgeRoleMute()
{
    RefreshMember(IcomRoleMutes()[kIge].enabled, kRoleMuteSignals[kIge].enabled);
}
void IcomConnectionObject::refreshIgeRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kIge].level, kRoleMuteSignals[kIge].level);
}
void IcomConnectionObject::refreshEnableIgdRoleMute()
{
    RefreshMember(IcomRoleMutes()[kIgd].enabled, kRoleMuteSignals[kIgd].enabled);
}
void IcomConnectionObject::refreshIgdRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kIgd].level, kRoleMuteSignals[kIgd].level);
}
void IcomConnectionObject::refreshEnableThRoleMute()
{
    RefreshMember(IcomRoleMutes()[kTh].enabled, kRoleMuteSignals[kTh].enabled);
}
void IcomConnectionObject::refreshThRoleMuteValueDb()
{
    RefreshMember(IcomRoleMutes()[kTh].level, kRoleMuteSignals[kTh].level);
}

void IcomConnectionObject::refreshShowLastActiveAbonentInGroup()
{
    RefreshMember(&IcomConnectionBaseData::showLastActiveAbonentInGroup, &Self::showLastActiveAbonentInGroupChanged);
}

void IcomConnectionObject::refreshIgnoreIgsAsLastActiveEnabled()
{
    RefreshMember(&IcomConnectionBaseData::ignoreIgsAsLastActiveEnabled, &Self::ignoreIgsAsLastActiveEnabledChanged);
}

void IcomConnectionObject::refreshSipNumbers()
{
    // The SIP numbers object reads the stored list through its own lambda, so nothing is passed;
    // no signal of this class tells of the change.
    if (valid())
        m_sipNumbers->resetSipValues();
}

void IcomConnectionObject::refreshCustomAttributes()
{
    if (!valid())
        return;
    // Read anew from the editor, because group attributes may have come or gone since the rows
    // were filled. The old keys tell which row belonged to which attribute.
    const QStringList current = CustomAttributeKeys(editor().GetGroupValueCustomAttributes());
    // The rows count in checkModified, so when this call reports true the flag is computed again
    // right away, which RefreshMember leaves to its caller.
    if (RefreshCustomAttributeRows(m_customAttributeKeys, current, *m_customAttributesModel,
                                   m_entry->customAttributeValues))
        checkModified();
}
} // namespace OrvAdmin::Ui

#include "moc_IcomConnectionObject.cpp"

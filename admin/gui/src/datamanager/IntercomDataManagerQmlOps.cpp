// What the views ask of the manager beyond its lists: the QML objects of
// entries, look-ups by id, and the requests that create, remove or replace
// one thing (devices, abonents, custom attributes, connections, layouts) or
// act on a device or a SIP abonent. Requests go out as fresh records holding
// only the fields named here; the entries change when the server's
// notifications arrive.

#include "datamanager/IntercomDataManager.h"

#include "bridge/QmlBridge.h"
#include "entries/AutomationStateMachineEntry.h"
#include "entries/EntryCasts.h"
#include "entries/TrunkStateEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "entryobjects/DeviceObjects.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/IcomConnectionObjects.h"
#include "entryobjects/MatrixGroupObject.h"
#include "entryobjects/SlotInConnectionObject.h"
#include "entryobjects/SlotIoNodeObject.h"
#include "entryobjects/SlotObject.h"
#include "entryobjects/SlotObjects.h"
#include "entryobjects/TrunkStateObject.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/AbonentCreateRequest.h"
#include "rest_api/AbonentDeleteRequest.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/DeviceCreateRequest.h"
#include "rest_api/PanelIdentificationRequest.h"
#include "rest_client/IRestClient.h"
#include "uirecords/CustomAttributeData.h"

#include <QtCore/QJsonValue>
#include <QtQml/QJSEngine>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

// The QML objects a view may hold for good: owned by the engine that gets
// them, never by the manager.
template <class O> O* HandedToEngine(O* object)
{
    // Null passes straight through, so the caller gets back exactly the pointer it gave. Ownership
    // is set before the object is returned, so the engine's garbage collector decides when it is
    // deleted and no one on the C++ side may keep or delete it.
    if (object != nullptr)
        QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
    return object;
}

// A custom attribute definition from the form's map: only a non-empty
// "id" is required. The titles by language and the four flags are taken as
// given; the server judges the rest, and the views show the id for a
// missing title.
std::optional<CustomAttributeData> CustomAttributeFromMap(const QVariantMap& map)
{
    // What the map leaves out keeps the default of CustomAttributeData: the definition starts from
    // a default-built record, not from an attribute that already exists.
    CustomAttributeData attribute;
    attribute.id = map.value(QStringLiteral("id")).toString();
    // A missing key reads as an invalid QVariant, whose text is empty, so an absent id and an
    // empty one are refused alike. An id of blanks is not empty and goes on to the server.
    if (attribute.id.isEmpty())
        return std::nullopt;
    // An empty text leaves no element in the titles at all, rather than an empty title. With
    // "titleEn" set to "Door" and "titleRu" to "", the attribute holds one title, under the number
    // of en_US.
    const auto title = [&](const char* key, UiEnums::UiLanguage language) {
        const QString text = map.value(QString::fromLatin1(key)).toString();
        if (!text.isEmpty())
            attribute.titles[static_cast<int>(language)] = text;
    };
    title("titleEn", UiEnums::UiLanguage::en_US);
    title("titleRu", UiEnums::UiLanguage::ru_RU);
    // The key's presence is tested apart from its value, so a flag set to false is told from one
    // not given. A text converts by QVariant's rules: "", "0" and "false" in either case give
    // false, any other text true.
    const auto flag = [&map](const char* key, bool& value) {
        const auto at = map.constFind(QString::fromLatin1(key));
        if (at != map.constEnd())
            value = at->toBool();
    };
    flag("enableFilter", attribute.enableFilter);
    flag("enableForDevices", attribute.enableForDevices);
    flag("enableForAbonents", attribute.enableForAbonents);
    flag("enableForGroups", attribute.enableForGroups);
    return attribute;
}

// Each call builds a new record, so a request shares nothing with the attribute it was made from.
std::shared_ptr<OrvanelCommon::CustomAttribute> CustomAttributeRecord(const CustomAttributeData& attribute)
{
    auto record = std::make_shared<OrvanelCommon::CustomAttribute>();
    attribute.ToRest(*record);
    return record;
}
} // namespace

// ---------------------------------------------------------------------------
// Objects

OrvBaseObject* IntercomDataManager::getObject(qulonglong entry_base_ptr)
{
    // The choice sits in a lambda that is called at once, so that each of its returns still
    // reaches the step below that records the engine. A return placed directly in the method would
    // skip that step.
    OrvBaseObject* const object = [this, entry_base_ptr]() -> OrvBaseObject* {
        EntryBase* entry = EntryFromAddress(entry_base_ptr);
        if (entry == nullptr)
            return nullptr;
        // The tag alone justifies the static_casts, which check nothing at run time: each case
        // must cast to the very class its tag stands for. A new entry type yields no object until
        // it gets a case here.
        switch (entry->type)
        {
        case EntryType::Device:
        {
            auto& device = static_cast<DeviceEntry&>(*entry);
            // The entry receives a way to make its object instead of a finished one;
            // MakeDeviceObject then picks what suits this device.
            return device.GetObject([this, &device] { return MakeDeviceObject(*this, device); });
        }
        case EntryType::Abonent:
            return GetAbonentObject(*this, static_cast<AbonentEntry&>(*entry));
        case EntryType::Slot:
            return GetSlotObject(*this, static_cast<SlotEntry&>(*entry));
        case EntryType::SlotIoNode:
            return GetSlotIoNodeObject(*this, static_cast<SlotIoNodeEntry&>(*entry));
        case EntryType::SlotInConnection:
            return GetSlotInConnectionObject(*this, static_cast<SlotInConnectionEntry&>(*entry));
        case EntryType::SlotSelectorLayout:
        {
            // The object of the member the layout key shows.
            IcomAbonentEntry* shown = LinkedEntry(static_cast<SelectorLayoutEntry&>(*entry).link);
            // A key can show an abonent that is no member of the layout's connection. Its link is
            // then empty, and the view gets no object.
            return shown != nullptr ? GetIcomAbonentObject(*this, *shown) : nullptr;
        }
        case EntryType::IcomAbonent:
            return GetIcomAbonentObject(*this, static_cast<IcomAbonentEntry&>(*entry));
        case EntryType::IcomConnection:
            return GetIcomConnectionObject(*this, static_cast<IcomConnectionEntry&>(*entry));
        case EntryType::MatrixGroup:
            return MatrixGroupObject::ObjectOf(*this, static_cast<MatrixGroupEntry&>(*entry));
        case EntryType::AutomationStateMachine:
            return AutomationStateMachineObject::ObjectOf(*this, static_cast<AutomationStateMachineEntry&>(*entry));
        case EntryType::TrunkState:
            return TrunkStateObject::ObjectOf(*this, static_cast<TrunkStateEntry&>(*entry));
        default:
            return nullptr;
        }
    }();
    // Asked from QML, which may only read the object: the engine must be
    // known for the entry to tell a condemned object from a live one.
    if (object != nullptr)
        object->RememberEngine(qjsEngine(this));
    return object;
}

IcomConnectionObject* IntercomDataManager::getIcomConnectionObjectById(const QString& connection_id)
{
    if (connection_id.isEmpty())
        return nullptr;
    // find leaves the map as it is for an unknown id; indexing with [] would add an entry for a
    // connection that does not exist.
    const auto at = m_connections.find(connection_id);
    return at != m_connections.end() ? GetIcomConnectionObject(*this, at->second) : nullptr;
}

AbonentObject* IntercomDataManager::getAbonentObjectFromEntryPtr(qulonglong entry_base_ptr)
{
    // Unlike getObject, which takes entries of many types, this answers null for whatever
    // ToAbonentEntry cannot turn into an abonent. For an abonent's own entry both end in
    // GetAbonentObject.
    AbonentEntry* abonent = ToAbonentEntry(EntryFromAddress(entry_base_ptr), true);
    return abonent != nullptr ? GetAbonentObject(*this, *abonent) : nullptr;
}

OrvBaseObject* IntercomDataManager::getEmptyAutomationStateMachineObject()
{
    // The null stands in for the entry: the object belongs to no state machine of the manager.
    // Each call makes another one, so two forms never share their input.
    return HandedToEngine(new AutomationStateMachineObject(*this, nullptr));
}

OrvBaseObject* IntercomDataManager::getEmptyMatrixGroupObject()
{
    // Made like the empty state machine object: no entry behind it, a new one per call, deleted by
    // the engine.
    return HandedToEngine(new MatrixGroupObject(*this, nullptr));
}

// ---------------------------------------------------------------------------
// Look-ups and helpers

bool IntercomDataManager::deviceIdExists(const QString& device_id) const { return m_devices.contains(device_id); }

bool IntercomDataManager::abonentIdExists(const QString& abonent_id) const { return m_abonents.contains(abonent_id); }

qulonglong IntercomDataManager::getDeviceEntryPtrById(const QString& device_id) const
{
    // The address is the form in which the views hand an entry back, for example to getObject. An
    // empty id answers 0 without a look-up.
    return device_id.isEmpty() ? 0 : EntryAddress(FindDevice(device_id));
}

qulonglong IntercomDataManager::getAbonentEntryPtrById(const QString& abonent_id) const
{
    return abonent_id.isEmpty() ? 0 : EntryAddress(FindAbonent(abonent_id));
}

bool IntercomDataManager::groupNameTaken(const QString& name) const
{
    return std::any_of(m_connectionList.begin(), m_connectionList.end(), [&name](const IcomConnectionEntry* c) {
        // A partner connection with the same name does not count, as only groups are compared. The
        // match is exact: with a group "Stage" present, "stage" and "Stage " are still free.
        return c->data.connectionType == UiEnums::IntercomConnectionType::GroupConnection && c->data.name == name;
    });
}

bool IntercomDataManager::hasDeviceSpecialAbilitiesMenu(UiEnums::DeviceType device_type) const
{
    // The panels whose menus offer the connections' special abilities, by
    // the server's device numbers: VX-608, VX-612, VX-616, VX-620, VX-624,
    // VX-640, VX-640T and VX-632 (not the VX-610, nor the VX-616S).
    switch (static_cast<int>(UiEnums::DeviceTypeTable().Find(device_type)))
    {
    case 12:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return true;
    // The gaps in the list, 13 and 16, land here together with every number below 12 or above 21.
    // A new panel type has no such menu until its number is added above.
    default:
        return false;
    }
}

QRegularExpression IntercomDataManager::regexIdPattern() const
{
    // Ё and ё lie outside the two Cyrillic ranges and are refused.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-zА-Яа-я0-9_\\-#\\.]+$"));
    // The expression is built once, on the first call, and later calls return copies of it. The
    // anchors make the whole id count and the plus sign refuses an empty one: "Studio-1" and
    // "Room_1#2" match, "Studio 1" fails on its space. The escaped hyphen is a plain character,
    // not a range.
    return pattern;
}

QString IntercomDataManager::getJsonStringFromVariant(const QVariant& var) const
{
    // QJsonValue::toString converts nothing, so text comes back just where the variant maps to a
    // JSON string. A number such as 5, a flag, a list or a map gives an empty string.
    return QJsonValue::fromVariant(var).toString();
}

QVariantList IntercomDataManager::getAbonentsThatCanManageDynamicConnections() const
{
    // Pointers are gathered and sorted first, so that no entry is copied; they point into the
    // devices' own abonent lists and are used within this call alone.
    std::vector<const AbonentEntry*> found;
    for (const DeviceEntry* device : m_deviceList)
        for (const AbonentEntry& abonent : device->abonents)
            if (abonent.data.canManageDynamicConnections)
                found.push_back(&abonent);
    // The stable sort keeps abonents of equal title in the order of the device list, and within a
    // device in the order of its abonents, so the list does not shuffle between calls.
    std::stable_sort(found.begin(), found.end(), [](const AbonentEntry* a, const AbonentEntry* b) {
        // QString compares code units, not by the rules of a language: "Zoe" comes before "anna",
        // and Latin letters come before Cyrillic ones.
        return a->data.title < b->data.title;
    });
    QVariantList list;
    list.reserve(static_cast<qsizetype>(found.size()));
    for (const AbonentEntry* abonent : found)
        list.append(QVariantMap{{QStringLiteral("title"), abonent->data.title},
                                {QStringLiteral("id"), abonent->data.abonentId}});
    return list;
}

void IntercomDataManager::updateAbonentsTitleFormatting()
{
    // Both settings are read once, before the loop, so all panels are titled by the same pair of
    // values.
    const bool showDevice = m_qmlBridge.treeViewShowDeviceName();
    const bool showAbonent = m_qmlBridge.treeViewShowAbonentName();
    bool any = false;
    for (DeviceEntry* device : m_deviceList)
    {
        // A panel's own title mode applies where the device has exactly one abonent. The size test
        // also protects the front() below, which must not be called on an empty list.
        if (!device->isVx6xx || device->abonents.size() != 1)
            continue;
        device->abonents.front().SetPanelTitleMode(showDevice, showAbonent);
        // This records that a panel was reached, not that its title came out different.
        any = true;
    }
    // Every title of the tree may have changed: the views read them anew.
    if (any)
    {
        // A reset makes the attached views drop their indexes and read everything again, so it is
        // sent once after the loop, and not at all when no device qualified.
        m_devAboSlotTreeModel.beginResetModel();
        m_devAboSlotTreeModel.endResetModel();
    }
}

QString IntercomDataManager::GetMatrixGroupColor(const QString& group_id) const
{
    // An unknown group gives an empty string, which a caller cannot tell from a group whose colour
    // is empty.
    const auto at = m_matrixGroups.find(group_id);
    return at != m_matrixGroups.end() ? at->second.data.color : QString();
}

// ---------------------------------------------------------------------------
// Devices and abonents

int IntercomDataManager::createDevice(const QString& id, UiEnums::DeviceType type, const QString& title,
                                      int abonents_cnt)
{
    // The count goes out unsigned: a negative one is no count.
    if (abonents_cnt < 0)
    {
        const QString detail = tr("abonents_cnt must be from 0 to %1, not %2")
                                   .arg(std::numeric_limits<std::uint32_t>::max())
                                   .arg(abonents_cnt);
        // The refusal is both logged and shown to the views. The failure signal carries -1 because
        // no request was made that could have an id, and the method returns the same value.
        LogWarning(tr("Invalid value") + QStringLiteral(": ") + detail);
        m_qmlBridge.EmitRequestFailed(-1, tr("Invalid value"), detail);
        return -1;
    }
    auto request = std::make_shared<RestApi::DeviceCreateRequest>();
    request->type = UiEnums::DeviceTypeTable().Find(type);
    request->id = QtCommon::ToStdWString(id);
    request->title = QtCommon::ToStdWString(title);
    // The number of abonents travels as the number of audio I/Os. The test above keeps this cast
    // exact: -1 would become 4294967295. Zero is accepted.
    request->audioIoCount = static_cast<std::uint32_t>(abonents_cnt);
    return m_restClient.CreateDevice(std::move(request));
}

int IntercomDataManager::removeDevice(const QString& id)
{
    // Nothing is looked up first: an id without an entry here is sent as well, and the server
    // decides.
    return m_restClient.DeleteDevice(QtCommon::ToStdWString(id));
}

int IntercomDataManager::removeDevices(const QStringList& ids)
{
    // Each id gets its own request, in list order, and the result of the last one is returned: for
    // 7, 8 and 9 the caller sees 9. An empty list sends nothing and returns 0.
    int last = 0;
    for (const QString& id : ids)
        last = removeDevice(id);
    return last;
}

int IntercomDataManager::replaceDevice(const QString& replacee_id, const QString& substitute_id)
{
    // The device to be replaced goes first, its substitute second. Both are plain texts, so the
    // compiler would not notice an exchange.
    return m_restClient.ReplaceDevice(QtCommon::ToStdWString(replacee_id), QtCommon::ToStdWString(substitute_id));
}

int IntercomDataManager::createAbonent(const QString& device_id, const QString& abonent_id, const QString& title,
                                       UiEnums::DectCtrlType dect_ctrl_type)
{
    // DectSpecific stays unset unless device_id names a DECT device the manager knows; for any
    // other device, dect_ctrl_type is ignored.
    auto request = std::make_shared<RestApi::AbonentCreateRequest>();
    request->Id = QtCommon::ToStdWString(abonent_id);
    request->Title = QtCommon::ToStdWString(title);
    request->DeviceId = QtCommon::ToStdWString(device_id);
    // A DECT base station's handsets say which control unit they are.
    if (const DeviceEntry* device = FindDevice(device_id);
        device != nullptr && device->data.deviceType == UiEnums::DeviceType::DECT)
        request->DectSpecific.emplace().DectUnitType = UiEnums::DectCtrlTypeTable().Find(dect_ctrl_type);
    return m_restClient.CreateAbonent(std::move(request));
}

int IntercomDataManager::removeAbonent(const QString& device_id, const QString& id)
{
    // The abonent is named together with its device, and neither id is checked against the
    // entries.
    auto request = std::make_shared<RestApi::AbonentDeleteRequest>();
    request->Id = QtCommon::ToStdWString(id);
    request->DeviceId = QtCommon::ToStdWString(device_id);
    return m_restClient.DeleteAbonent(std::move(request));
}

void IntercomDataManager::panelIdentification(const QString& device_id)
{
    auto request = std::make_shared<RestApi::PanelIdentificationRequest>();
    request->id = QtCommon::ToStdWString(device_id);
    (void)m_restClient.IdentifyDevice(std::move(request)); // the views wait for no answer
}

void IntercomDataManager::flashVx6xxDevice(const QString& device_id)
{
    (void)m_restClient.UpdateDeviceFirmware(QtCommon::ToStdWString(device_id)); // the views wait for no answer
}

// All ids travel in one request, unlike removeDevices, which sends one per device.
void IntercomDataManager::restartVx6xxDevices(const QStringList& deviceIds)
{
    (void)m_restClient.RestartDevices(QtCommon::ToStdWStringVector(deviceIds)); // the views wait for no answer
}

void IntercomDataManager::requestMakeSipCall(const QString& abonent_id, const QString& dest_sip_addr)
{
    // Both ends are needed for a call. If either is empty, nothing is sent and the view is not
    // told.
    if (abonent_id.isEmpty() || dest_sip_addr.isEmpty())
        return;
    (void)m_restClient.MakeSipCall(QtCommon::ToStdWString(abonent_id), QtCommon::ToStdWString(dest_sip_addr));
}

void IntercomDataManager::requestSipAbonentHangup(const QString& abonentId)
{
    if (!abonentId.isEmpty())
        (void)m_restClient.SipHangup(QtCommon::ToStdWString(abonentId)); // the abonent's state tells the outcome
}

// ---------------------------------------------------------------------------
// Custom attributes, connections and layouts

int IntercomDataManager::createCustomAttribute(const QVariantMap& attr_qvm)
{
    const std::optional<CustomAttributeData> attribute = CustomAttributeFromMap(attr_qvm);
    // A map without an id ends as -1, the value that also stands for a request not sent in
    // resetAbonentTestModes.
    return attribute ? m_restClient.CreateCustomAttribute(CustomAttributeRecord(*attribute)) : -1;
}

int IntercomDataManager::changeCustomAttribute(const QVariantMap& attr_qvm)
{
    const std::optional<CustomAttributeData> attribute = CustomAttributeFromMap(attr_qvm);
    // The present definition is not consulted: the record comes from the map alone. A form that
    // changes one title must therefore also pass the other title and all four flags, or the flags
    // left out fall back to their defaults.
    return attribute ? m_restClient.ChangeCustomAttribute(CustomAttributeRecord(*attribute)) : -1;
}

int IntercomDataManager::removeCustomAttribute(const QString& id)
{
    // An empty id is stopped here with -1, before it can reach the server.
    return id.isEmpty() ? -1 : m_restClient.DeleteCustomAttribute(QtCommon::ToStdWString(id));
}

int IntercomDataManager::removeConnection(const QString& id)
{
    // The client deletes connections by list, so the id is wrapped in a list of one. The type is
    // not tested, so partner connections can be removed this way too, whereas
    // removeGroupConnections takes groups alone.
    return m_restClient.DeleteOrvIntercomConnections(
        std::make_shared<std::vector<std::wstring>>(1, QtCommon::ToStdWString(id)));
}

int IntercomDataManager::removeMatrixLayout(const QString& layout_id)
{
    // Follows the rule of removeCustomAttribute: an empty id gives -1 and no request.
    return layout_id.isEmpty() ? -1 : m_restClient.DeleteMatrixLayout(QtCommon::ToStdWString(layout_id));
}
} // namespace OrvAdmin::Ui

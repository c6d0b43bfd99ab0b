// Custom attribute definitions, their numbering per kind of entry, the
// values the entries keep in that numbering, and the columns of both trees.

#include "datamanager/IntercomDataManager.h"

#include "bridge/QmlBridge.h"
#include "entries/RoleTitles.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/DeviceObject.h"
#include "entryobjects/IcomConnectionObject.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"
#include "rest_api/CustomAttribute.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
// Turns custom attribute definitions into dense indexes per kind of entry, and uses those indexes
// to place attribute values in entries and attribute columns in the trees. An entry keeps its
// values as a plain string list, so a value has meaning only together with the definitions that
// numbered it. ApplyCustomAttributes assigns the numbers, GetCustomAttributeValuesMap turns a list
// back into texts by id, and UpdateCustomAttributes writes texts by id into a list. When
// definitions change, the values have to be read with the old numbering before they are stored in
// the new one. Titles are cached separately, and the column descriptors are built from that cache.
constexpr int kEnglish = static_cast<int>(OrvanelCommon::Ui::UiLanguage::en_US);
constexpr int kRussian = static_cast<int>(OrvanelCommon::Ui::UiLanguage::ru_RU);

// Gives the title exactly as stored, or an empty string when the language has none. The fallback
// to another language is left to CustomAttributeTitle.
QString StoredTitle(const CustomAttributeItem& attribute, int language)
{
    const auto at = attribute.titles.find(language);
    return at != attribute.titles.end() ? at->second : QString();
}

// Maps an attribute's column index to its model role: index 0 is FirstCustom, index 2 is
// FirstCustom + 2. The argument has to be a column index (devAboIndex or groupIndex), not the
// position of a value in an entry.
int CustomRole(int column)
{
    return static_cast<int>(Role::FirstCustom) + column;
}

// Puts the predefined columns first and the custom ones after them. The title at position i gets
// role CustomRole(i), so customTitles must be in the order of the column indexes. A custom title
// serves as both the full and the short one.
ColumnDescriptors TreeColumns(const QList<int>& roles, const QStringList& customTitles)
{
    ColumnDescriptors columns;
    columns.reserve(static_cast<std::size_t>(roles.size() + customTitles.size()));
    for (const int role : roles)
        columns.push_back({role, RoleTitle(role), RoleShortTitle(role)});
    for (qsizetype i = 0; i < customTitles.size(); ++i)
        columns.push_back({CustomRole(static_cast<int>(i)), customTitles[i], customTitles[i]});
    return columns;
}

// Every predefined role from the entry address to the diagnostic state.
const QList<int>& DevAboSlotTreeNamedRoles()
{
    // Built on the first call and shared afterwards. The loop counts through the enum's integer
    // values, so a role placed between the two bounds is included without a change here.
    static const QList<int> roles = []
    {
        QList<int> all;
        for (int role = static_cast<int>(Role::EntryPtr); role <= static_cast<int>(Role::DeviceDiagTestState); ++role)
            all.append(role);
        return all;
    }();
    return roles;
}
} // namespace

int IntercomDataManager::UiLanguage() const
{
    return static_cast<int>(m_qmlBridge.uiLanguage());
}

// Tries the requested language, then English, then the id, so an attribute without a usable title
// is still shown by its id. With only an English title, a Russian interface shows the English one;
// with only a Russian title, an English interface shows the id.
QString IntercomDataManager::CustomAttributeTitle(const CustomAttributeItem& attribute, int language)
{
    QString title = StoredTitle(attribute, language);
    if (title.isEmpty() && language != kEnglish)
        title = StoredTitle(attribute, kEnglish);
    return title.isEmpty() ? attribute.id : title;
}

// ---------------------------------------------------------------------------
// Definitions

void IntercomDataManager::ApplyCustomAttributes(const std::vector<OrvanelCommon::CustomAttribute>& attributes,
                                                bool updateColumns)
{
    // The vectors cleared below hold pointers to elements of this map, so they must be emptied
    // together with it and filled again only once the map is complete.
    m_customAttributes.clear();
    m_customAttributesList.clear();
    m_devAboCustomAttributes.clear();
    m_groupCustomAttributes.clear();
    m_devAboFilterCustomAttributes.clear();
    m_groupFilterCustomAttributes.clear();
    m_deviceCustomAttributes.clear();
    m_abonentCustomAttributes.clear();
    m_groupValueCustomAttributes.clear();
    const int language = UiLanguage();

    for (const OrvanelCommon::CustomAttribute& record : attributes)
    {
        // Records are gathered in the map before anything is numbered. Numbering therefore follows
        // the order of the ids, not that of the records, and a repeated id takes one index only.
        CustomAttributeItem item;
        if (!item.fromRest(record))
            continue;
        // A later record of an id replaces the earlier one.
        m_customAttributes[item.id] = item;
    }

    // Each counter numbers one list without gaps. Say a is for devices, b for groups and c for
    // abonents: a gets deviceIndex 0 and devAboIndex 0, b gets groupValueIndex 0 and groupIndex 0,
    // c gets abonentIndex 0 and devAboIndex 1. So the first value of an abonent belongs in the
    // second custom column of the tree.
    int devAbo = 0;
    int group = 0;
    int devAboFilter = 0;
    int groupFilter = 0;
    int device = 0;
    int abonent = 0;
    int groupValue = 0;
    // Iterates by reference because the indexes are written into the map's own elements and their
    // addresses are kept. Elements of a std::map stay where they are until erased, so the pointers
    // hold until the next clear.
    for (auto& [id, item] : m_customAttributes)
    {
        // The title entry goes through the fallback, while titleEn and titleRu are the stored
        // texts and stay empty where a language has none.
        m_customAttributesList.append(QVariantMap{
            {QStringLiteral("title"), CustomAttributeTitle(item, language)},
            {QStringLiteral("id"), item.id},
            {QStringLiteral("titleEn"), StoredTitle(item, kEnglish)},
            {QStringLiteral("titleRu"), StoredTitle(item, kRussian)},
            {QStringLiteral("enableFilter"), item.enableFilter},
            {QStringLiteral("enableForDevices"), item.enableForDevices},
            {QStringLiteral("enableForAbonents"), item.enableForAbonents},
            {QStringLiteral("enableForGroups"), item.enableForGroups},
        });
        const bool devicesOrAbonents = item.enableForDevices || item.enableForAbonents;
        if (item.enableForDevices)
        {
            item.deviceIndex = device++;
            m_deviceCustomAttributes.push_back(&item);
        }
        if (item.enableForAbonents)
        {
            item.abonentIndex = abonent++;
            m_abonentCustomAttributes.push_back(&item);
        }
        if (item.enableForGroups)
        {
            item.groupValueIndex = groupValue++;
            m_groupValueCustomAttributes.push_back(&item);
        }
        if (item.enableFilter && devicesOrAbonents)
        {
            item.devAboFilterIndex = devAboFilter++;
            m_devAboFilterCustomAttributes.push_back(&item);
        }
        if (item.enableFilter && item.enableForGroups)
        {
            item.groupFilterIndex = groupFilter++;
            m_groupFilterCustomAttributes.push_back(&item);
        }
        // Devices and abonents share one tree, so an attribute enabled for both takes a single
        // column here, although it has a separate value index for each.
        if (devicesOrAbonents)
        {
            item.devAboIndex = devAbo++;
            m_devAboCustomAttributes.push_back(&item);
        }
        if (item.enableForGroups)
        {
            item.groupIndex = group++;
            m_groupCustomAttributes.push_back(&item);
        }
    }

    UpdateCustomAttributeTitles(updateColumns);
    Q_EMIT customAttributesListChanged();
}

QStringList IntercomDataManager::CustomAttributeTitles(const ColumnAttributes& attributes) const
{
    const int language = UiLanguage();
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(attributes.size()));
    for (const CustomAttributeItem* attribute : attributes)
        titles.append(CustomAttributeTitle(*attribute, language));
    return titles;
}

QStringList IntercomDataManager::CustomAttributeTitles(const ValueAttributes& attributes) const
{
    const int language = UiLanguage();
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(attributes.size()));
    // The pointers were taken from CustomAttributeItem elements in ApplyCustomAttributes, which is
    // what makes this downcast valid.
    for (const CustomAttributeData* attribute : attributes)
        titles.append(CustomAttributeTitle(static_cast<const CustomAttributeItem&>(*attribute), language));
    return titles;
}

// The column argument names the member holding the tree column index, because a filter has to
// address the column's role. If the only filterable attribute has devAboIndex 1, its filter index
// is 0 but its role is FirstCustom + 1.
QVariantList IntercomDataManager::FilterDescriptions(const ColumnAttributes& attributes,
                                                     CustomAttributeIndex column) const
{
    const int language = UiLanguage();
    QVariantList descriptions;
    descriptions.reserve(static_cast<qsizetype>(attributes.size()));
    for (const CustomAttributeItem* attribute : attributes)
        descriptions.append(QVariantMap{{QStringLiteral("role"), CustomRole(attribute->*column)},
                                        {QStringLiteral("title"), CustomAttributeTitle(*attribute, language)}});
    return descriptions;
}

// Compares freshly built titles and filter descriptions with the cached ones and emits a signal
// only for those that differ. With updateColumns false the cache is still refreshed, and the
// caller has to bring the columns up to date itself.
void IntercomDataManager::UpdateCustomAttributeTitles(bool updateColumns)
{
    bool columnsChanged = false;
    QStringList devAboTitles = CustomAttributeTitles(m_devAboCustomAttributes);
    if (devAboTitles != m_devAboColumnTitles)
    {
        m_devAboColumnTitles = std::move(devAboTitles);
        columnsChanged = true;
    }
    QStringList groupTitles = CustomAttributeTitles(m_groupCustomAttributes);
    if (groupTitles != m_groupColumnTitles)
    {
        m_groupColumnTitles = std::move(groupTitles);
        columnsChanged = true;
    }
    if (columnsChanged && updateColumns)
        UpdateColumns();

    // Returns whether the list changed. The new list is stored before the caller emits, so a slot
    // that reads the property gets the new titles.
    const auto store = [](QStringList& stored, QStringList titles)
    {
        if (titles == stored)
            return false;
        stored = std::move(titles);
        return true;
    };
    if (store(m_deviceCustomAttributesTitles, CustomAttributeTitles(m_deviceCustomAttributes)))
        Q_EMIT deviceCustomAttributesTitlesChanged();
    if (store(m_abonentCustomAttributesTitles, CustomAttributeTitles(m_abonentCustomAttributes)))
        Q_EMIT abonentCustomAttributesTitlesChanged();
    if (store(m_groupCustomAttributesTitles, CustomAttributeTitles(m_groupValueCustomAttributes)))
        Q_EMIT groupCustomAttributesTitlesChanged();

    QVariantList devAboFilters = FilterDescriptions(m_devAboFilterCustomAttributes, &CustomAttributeItem::devAboIndex);
    if (devAboFilters != m_devAboFilterCustomAttributesDescriptions)
    {
        m_devAboFilterCustomAttributesDescriptions = std::move(devAboFilters);
        Q_EMIT devAboFilterCustomAttributesDescriptionsChanged();
    }
    QVariantList groupFilters = FilterDescriptions(m_groupFilterCustomAttributes, &CustomAttributeItem::groupIndex);
    if (groupFilters != m_groupFilterCustomAttributesDescriptions)
    {
        m_groupFilterCustomAttributesDescriptions = std::move(groupFilters);
        Q_EMIT groupFilterCustomAttributesDescriptionsChanged();
    }
}

void IntercomDataManager::OnUiLanguageChanged()
{
    // Has to come before RetitleColumns, which builds its descriptors from the title lists cached
    // here.
    UpdateCustomAttributeTitles(false);
    // Only the titles change: a reset would have every view drop the rows
    // the user chose.
    RetitleColumns();
    // The offered tap modes are texts of the new language now: a view that
    // shows an abonent's reads them again.
    for (const auto& [id, abonent] : m_abonents)
        if (auto* object = qobject_cast<AbonentObject*>(abonent->object))
            Q_EMIT object->availableLogServiceTapModesChanged();
}

void IntercomDataManager::OnCustomAttributesChanged(const std::vector<OrvanelCommon::CustomAttribute>& attributes)
{
    // One reset per tree around everything: the definitions, the values
    // renumbered in the entries and the new columns.
    m_devAboSlotTreeModel.beginResetModel();
    m_icomConnectionsTreeModel.beginResetModel();
    // A copy, because ApplyCustomAttributes clears the map. The old indexes in it are the only key
    // to the values the entries still hold.
    const std::map<QString, CustomAttributeItem> before = m_customAttributes;
    // Passes false because both models are already in a reset, and UpdateColumns would begin a
    // second one inside it.
    ApplyCustomAttributes(attributes, false);
    RenumberCustomAttributeValues(before);
    InstallColumnsInReset();
    m_devAboSlotTreeModel.endResetModel();
    m_icomConnectionsTreeModel.endResetModel();
    // Emitted after both resets have ended, so receivers find the new columns and values in place.
    Q_EMIT m_devAboSlotTreeModel.customAttributesReset();
    Q_EMIT m_icomConnectionsTreeModel.customAttributesReset();
}

void IntercomDataManager::RenumberCustomAttributeValues(const std::map<QString, CustomAttributeItem>& before)
{
    // Reads the list by the old indexes, empties it and writes it back by the new ones. If b and c
    // held x and y at 0 and 1 and a new attribute a sorts before them, the list becomes empty, x,
    // y. Emptying it first keeps old texts out of slots that now belong to another attribute.
    // Values of removed attributes, or of ones no longer enabled for this kind, are dropped.
    const auto renumber = [&](QStringList& values, CustomAttributeIndex index, std::size_t count, bool groupColumns)
    {
        const CustomAttributeValues byId = GetCustomAttributeValuesMap(before, values, index);
        values.clear();
        values.resize(static_cast<qsizetype>(count));
        (void)UpdateCustomAttributes(values, byId, index, groupColumns);
    };
    for (DeviceEntry* device : m_deviceList)
    {
        renumber(device->customAttributeValues, &CustomAttributeItem::deviceIndex, m_deviceCustomAttributes.size(),
                 false);
        if (auto* object = qobject_cast<DeviceObject*>(device->object))
            object->refreshCustomAttributes();
        for (AbonentEntry& abonent : device->abonents)
        {
            renumber(abonent.customAttributeValues, &CustomAttributeItem::abonentIndex,
                     m_abonentCustomAttributes.size(), false);
            if (auto* object = qobject_cast<AbonentObject*>(abonent.object))
                object->refreshCustomAttributes();
        }
    }
    for (IcomConnectionEntry* connection : m_connectionList)
    {
        const CustomAttributeValues byId = GetCustomAttributeValuesMap(before, connection->customAttributeValues,
                                                                       &CustomAttributeItem::groupValueIndex);
        connection->customAttributeValues.clear();
        // Only group connections carry attribute values; for other types the list is left empty.
        // That is why the lambda above, which sizes every list to the attribute count, is not used
        // here.
        if (connection->data.connectionType == OrvanelCommon::Ui::IntercomConnectionType::GroupConnection)
        {
            connection->customAttributeValues.resize(static_cast<qsizetype>(m_groupValueCustomAttributes.size()));
            (void)UpdateCustomAttributes(connection->customAttributeValues, byId, &CustomAttributeItem::groupValueIndex,
                                         true);
        }
        if (auto* object = qobject_cast<IcomConnectionObject*>(connection->object))
            object->refreshCustomAttributes();
    }
}

// ---------------------------------------------------------------------------
// Values

IntercomDataManager::CustomAttributeValues
IntercomDataManager::GetCustomAttributeValuesMap(const std::map<QString, CustomAttributeItem>& attributes,
                                                 const QStringList& values, CustomAttributeIndex index)
{
    CustomAttributeValues byId;
    for (const auto& [id, item] : attributes)
    {
        const int at = item.*index;
        if (at >= 0 && at < values.size())
            byId.emplace(QtCommon::ToStdWString(id), QtCommon::ToStdWString(values[at]));
    }
    return byId;
}

IntercomDataManager::CustomAttributeValues
IntercomDataManager::GetDeviceCustomAttributeValuesMap(const DeviceEntry& device) const
{
    return GetCustomAttributeValuesMap(m_customAttributes, device.customAttributeValues,
                                       &CustomAttributeItem::deviceIndex);
}

IntercomDataManager::CustomAttributeValues
IntercomDataManager::GetAbonentCustomAttributeValuesMap(const AbonentEntry& abonent) const
{
    return GetCustomAttributeValuesMap(m_customAttributes, abonent.customAttributeValues,
                                       &CustomAttributeItem::abonentIndex);
}

IntercomDataManager::CustomAttributeValues
IntercomDataManager::GetGroupCustomAttributeValuesMap(const IcomConnectionEntry& connection) const
{
    return GetCustomAttributeValuesMap(m_customAttributes, connection.customAttributeValues,
                                       &CustomAttributeItem::groupValueIndex);
}

// Sizes the list to the current definitions, keeping the texts already there, and returns the tree
// roles whose text changed.
QList<int> IntercomDataManager::UpdateDeviceCustomAttributes(DeviceEntry& device,
                                                             const CustomAttributeValues& values) const
{
    device.customAttributeValues.resize(static_cast<qsizetype>(m_deviceCustomAttributes.size()));
    return UpdateCustomAttributes(device.customAttributeValues, values, &CustomAttributeItem::deviceIndex, false);
}

QList<int> IntercomDataManager::UpdateAbonentCustomAttributes(AbonentEntry& abonent,
                                                              const CustomAttributeValues& values) const
{
    abonent.customAttributeValues.resize(static_cast<qsizetype>(m_abonentCustomAttributes.size()));
    return UpdateCustomAttributes(abonent.customAttributeValues, values, &CustomAttributeItem::abonentIndex, false);
}

QList<int> IntercomDataManager::UpdateGroupCustomAttributes(IcomConnectionEntry& connection,
                                                            const CustomAttributeValues& values) const
{
    connection.customAttributeValues.resize(static_cast<qsizetype>(m_groupValueCustomAttributes.size()));
    return UpdateCustomAttributes(connection.customAttributeValues, values, &CustomAttributeItem::groupValueIndex,
                                  true);
}

// Merges texts by id into a positional list. An attribute that recordValues does not mention keeps
// its text, so clearing one takes an entry with an empty text. The result holds the roles of the
// columns whose text changed and is empty when nothing did.
QList<int> IntercomDataManager::UpdateCustomAttributes(QStringList& values, const CustomAttributeValues& recordValues,
                                                       CustomAttributeIndex index, bool groupColumns) const
{
    QList<int> roles;
    for (const auto& [id, value] : recordValues)
    {
        const auto at = m_customAttributes.find(QtCommon::ToQString(id));
        // Ids without a current definition are ignored, which is also how values of deleted
        // attributes disappear during renumbering.
        if (at == m_customAttributes.end())
            continue;
        const CustomAttributeItem& item = at->second;
        const int i = item.*index;
        // The attribute exists but is not enabled for this kind of entry, so it has no slot in the
        // list.
        if (i < 0)
            continue;
        if (i >= values.size())
            values.resize(i + 1);
        QString text = QtCommon::ToQString(value);
        // A null and an empty QString compare equal, so writing an empty text into a fresh slot
        // does not count as a change.
        if (text == values[i])
            continue;
        values[i] = std::move(text);
        // The value was stored by its value index, but the role comes from the column index. For
        // an abonent attribute with abonentIndex 0 and devAboIndex 1, slot 0 is written and
        // FirstCustom + 1 is reported. Both indexes are assigned under the same enable flags, so
        // one that has a slot here also has a column.
        roles.append(CustomRole(groupColumns ? item.groupIndex : item.devAboIndex));
    }
    return roles;
}

// ---------------------------------------------------------------------------
// Columns

void IntercomDataManager::UpdateColumns()
{
    // Both models are reset together because InstallColumnsInReset replaces the columns of both.
    m_devAboSlotTreeModel.beginResetModel();
    m_icomConnectionsTreeModel.beginResetModel();
    InstallColumnsInReset();
    m_devAboSlotTreeModel.endResetModel();
    m_icomConnectionsTreeModel.endResetModel();
}

// Replaces the titles in place and falls back to a full reset of both trees if either model
// returns false. The first result is kept in a variable so that both models are called whatever
// the other returns.
void IntercomDataManager::RetitleColumns()
{
    const bool devAboRetitled = m_devAboSlotTreeModel.RetitleColumns(DevAboSlotTreeColumns());
    if (!m_icomConnectionsTreeModel.RetitleColumns(IcomConnectionsTreeColumns()) || !devAboRetitled)
        UpdateColumns();
}

ColumnDescriptors IntercomDataManager::DevAboSlotTreeColumns() const
{
    QList<int> roles = DevAboSlotTreeColumnRoles();
    // The diagnostic column goes after the predefined ones and before the custom ones. It moves
    // the custom columns by one position but leaves their roles alone, since those are computed
    // from the attribute index.
    if (m_devicesDiagnosticMode)
        roles.append(static_cast<int>(Role::DeviceDiagTestState));
    return TreeColumns(roles, m_devAboColumnTitles);
}

ColumnDescriptors IntercomDataManager::IcomConnectionsTreeColumns() const
{
    return TreeColumns(IcomConnectionsTreeColumnRoles(), m_groupColumnTitles);
}

// Must run between beginResetModel and endResetModel of both models, as it starts no reset itself.
// The cached titles have to be current by then, because the descriptors are built from them.
void IntercomDataManager::InstallColumnsInReset()
{
    m_icomAbonentRoles = IcomAbonentRowRoles();

    m_devAboSlotTreeModel.SetColumnsInReset(DevAboSlotTreeColumns());
    m_devAboSlotTreeModel.SetRoleNamesInReset(DevAboSlotTreeNamedRoles());

    m_icomConnectionsTreeModel.SetColumnsInReset(IcomConnectionsTreeColumns());
    m_icomConnectionsTreeModel.SetRoleNamesInReset(IcomAbonentRowRoles() + IcomConnectionsTreeNamedRoles());
}
} // namespace OrvAdmin::Ui

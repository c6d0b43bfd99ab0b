/*
 * Decides which rows of the connections tree show, by connection type, subtype, commutation type,
 * a group condition and chosen values of custom attributes. A member is judged by its connection,
 * so both pass or fail these tests together. The setters store a choice and refilter, and the row
 * test reads the stored choices against the tree's entries. Attribute filters are keyed by the
 * attribute's position among the group columns, which is why a reload of the attributes clears
 * them.
 */
#include "models/IcomConnectionsSortFilterModel.h"

#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "uirecords/CustomAttributeItem.h"

#include <QtCore/QVariantMap>

#include <algorithm>
#include <set>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
// The attribute at position p has the role `kFirstCustomRole + p`; position 2 is thus the third
// role from here.
constexpr int kFirstCustomRole = static_cast<int>(Role::FirstCustom);

// The tree keeps the entry of a row in its indexes.
const EntryBase* EntryAt(const QModelIndex& treeIndex)
{
    // Holds only for indexes made by the tree itself. The internal pointer of a proxy's index is
    // something else, so callers map to the tree first.
    return treeIndex.isValid() ? static_cast<const EntryBase*>(treeIndex.internalPointer()) : nullptr;
}

// The connection a row is tested with: its own, or a member's.
const IcomConnectionEntry* ConnectionOfRow(const EntryBase* entry)
{
    if (entry == nullptr)
        return nullptr;
    if (entry->type == EntryType::IcomConnection)
        return static_cast<const IcomConnectionEntry*>(static_cast<const IntercomBaseEntry*>(entry));
    if (entry->type == EntryType::IcomAbonent)
        return static_cast<const IcomAbonentEntry*>(static_cast<const IntercomBaseEntry*>(entry))->connection;
    // Rows of other types have no connection, and the connection filters leave them alone.
    return nullptr;
}

const QString kValueKey = QStringLiteral("value");
const QString kIncludedKey = QStringLiteral("included");
} // namespace

IcomConnectionsSortFilterModel::IcomConnectionsSortFilterModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

IcomConnectionsSortFilterModel::~IcomConnectionsSortFilterModel() = default;

void IcomConnectionsSortFilterModel::setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree)
{
    if (tree == nullptr)
        return;
    if (m_tree != nullptr)
        disconnect(m_resetConnection);
    m_tree = tree;
    setSourceBaseItemModel(tree);
    // The reload may renumber the attributes: no filter survives it.
    m_resetConnection = connect(tree, &EntryTreeModel::customAttributesReset, this, [this] {
        m_attributeFilters.clear();
        invalidateFilter();
    });
    Q_EMIT sourceIcomConnectionsTreeModelChanged();
}

void IcomConnectionsSortFilterModel::Refilter()
{
    // Before a source is set there is nothing to refilter; the choice is stored already and the
    // row test reads it later.
    if (sourceBaseItemModel() != nullptr)
        invalidateFilter();
}

void IcomConnectionsSortFilterModel::setConnectionTypeFilter(const ConnectionTypes& types)
{
    if (types == m_connectionTypes)
        return;
    m_connectionTypes = types;
    Q_EMIT connectionTypeFilterChanged();
    Refilter();
}

void IcomConnectionsSortFilterModel::setSubtypeFilter(const Subtypes& subtypes)
{
    if (subtypes == m_subtypes)
        return;
    m_subtypes = subtypes;
    Q_EMIT subtypeFilterChanged();
    Refilter();
}

void IcomConnectionsSortFilterModel::setCommutationTypeFilter(const CommutationTypes& types)
{
    if (types == m_commutationTypes)
        return;
    m_commutationTypes = types;
    Q_EMIT commutationTypeFilterChanged();
    Refilter();
}

void IcomConnectionsSortFilterModel::setConditionFilter(ConditionFilter condition)
{
    if (condition == m_condition)
        return;
    m_condition = condition;
    Q_EMIT conditionFilterChanged();
    Refilter();
}

bool IcomConnectionsSortFilterModel::ConnectionPasses(const IcomConnectionEntry& connection) const
{
    // Within one set a single match is enough, but each non-empty set must match. With two types
    // and one subtype chosen, a connection needs either of the types and that subtype.
    const IcomConnectionData& data = connection.data;
    if (!m_connectionTypes.isEmpty() && !m_connectionTypes.contains(data.connectionType))
        return false;
    if (!m_subtypes.isEmpty() && !m_subtypes.contains(data.subtype))
        return false;
    if (!m_commutationTypes.isEmpty() && !m_commutationTypes.contains(data.commutationType))
        return false;
    const bool group = data.connectionType == UiEnums::IntercomConnectionType::GroupConnection;
    // A group passes with either the referenced subtype or the admin commutation type. A
    // connection that is no group fails here, even when its commutation type is admin.
    if (m_condition == IncludeOnlyAutoGroupsOrAdminGroups)
    {
        if (!group || (data.subtype != UiEnums::IntercomConnectionSubtype::MultiabonentReferenced &&
                       data.commutationType != UiEnums::IntercomCommutationType::Admin))
            return false;
    }
    else if (!group)
        // The attribute filters are about groups only.
        return true;
    const IIcomConnDataSource::CustomAttributes& attributes = m_tree->DataSource().GetGroupColumnCustomAttributes();
    for (const auto& [position, values] : m_attributeFilters)
    {
        // An entry without values, or whose position or attribute cannot be used, restricts
        // nothing; the remaining filters still count.
        if (values.isEmpty() || position < 0 || static_cast<std::size_t>(position) >= attributes.size())
            continue;
        const CustomAttributeItem* attribute = attributes[static_cast<std::size_t>(position)];
        if (attribute == nullptr || attribute->groupValueIndex < 0)
            continue;
        // Values are compared as text. An invalid value fails the connection, while an empty text
        // passes if the chosen values include the empty one.
        const QVariant value = m_tree->CustomAttributeValue(position, &connection);
        if (!value.isValid() || !values.contains(value.toString()))
            return false;
    }
    return true;
}

bool IcomConnectionsSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (m_tree == nullptr)
        return false;
    // The column layer may show the tree's columns in any order; the tree's
    // own parents sit in column 0.
    const QModelIndex treeParent =
        source_parent.isValid() ? columnLayer().mapToSource(source_parent).siblingAtColumn(0) : QModelIndex();
    // The entry is reached through an index of the tree, since the source row and parent given
    // here belong to the column layer.
    const QModelIndex treeIndex = m_tree->index(source_row, 0, treeParent);
    const EntryBase* entry = EntryAt(treeIndex);
    if (entry == nullptr)
        return false;
    if (const IcomConnectionEntry* connection = ConnectionOfRow(entry))
        if (!ConnectionPasses(*connection))
            return false;
    // A row that passes here must also be accepted by the base class.
    return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}

bool IcomConnectionsSortFilterModel::RowTestsIgnore(const QList<int>& roles) const
{
    return LiveStateRolesOnly(roles);
}

bool IcomConnectionsSortFilterModel::checkIndexReachable(const QPersistentModelIndex& proxy_idx) const
{
    // Mapping works only on this proxy's own indexes, so one of another model is refused
    // beforehand.
    if (!proxy_idx.isValid() || proxy_idx.model() != this)
        return false;
    const QModelIndex treeIndex = mapToSourceDataModel(proxy_idx);
    const EntryBase* entry = EntryAt(treeIndex);
    if (entry == nullptr)
        return false;
    if (entry->type != EntryType::IcomAbonent)
        return true;
    const QModelIndex connection = treeIndex.parent();
    if (!connection.isValid())
        return false;
    // In the member's column, which this proxy shows.
    const QModelIndex shown = mapFromSourceDataModel(connection.siblingAtColumn(treeIndex.column()));
    // A member counts as reachable only while its connection maps back to a row shown here.
    return shown.isValid() && checkIndex(shown);
}

int IcomConnectionsSortFilterModel::FilterAttributePosition(int role) const
{
    if (m_tree == nullptr || role < kFirstCustomRole)
        return -1;
    const IIcomConnDataSource::CustomAttributes& attributes = m_tree->DataSource().GetGroupColumnCustomAttributes();
    const std::size_t position = static_cast<std::size_t>(role - kFirstCustomRole);
    // The role must name an existing attribute that is also offered as a filter; a negative
    // `groupFilterIndex` marks one that is not.
    if (position >= attributes.size() || attributes[position] == nullptr || attributes[position]->groupFilterIndex < 0)
        return -1;
    return static_cast<int>(position);
}

void IcomConnectionsSortFilterModel::setCustomAttributeIncludedValues(int filter_attr_role,
                                                                     const std::vector<QString>& included_values)
{
    const int position = FilterAttributePosition(filter_attr_role);
    if (position < 0)
        return;
    QSet<QString> values(included_values.cbegin(), included_values.cend());
    // `values` goes in as an lvalue and is copied, so it is still whole for the comparison and the
    // move below. Handing in the stored values again causes no refilter.
    const auto [at, inserted] = m_attributeFilters.try_emplace(position, values);
    if (!inserted)
    {
        if (at->second == values)
            return;
        at->second = std::move(values);
    }
    Refilter();
}

void IcomConnectionsSortFilterModel::setCustomAttributeIncludeAll(int filter_attr_role)
{
    const int position = FilterAttributePosition(filter_attr_role);
    // Having no entry in the map means that all values are included, so erasing it is enough; the
    // rows are tested again only if there was one.
    if (position >= 0 && m_attributeFilters.erase(position) > 0)
        Refilter();
}

// The index counts the attributes offered as filters, not roles or column positions. The values
// are gathered from the groups in the source's whole list, so those hidden by the current filters
// still appear as choices.
QVariantList IcomConnectionsSortFilterModel::getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const
{
    if (m_tree == nullptr || filter_attr_idx < 0)
        return {};
    const IIcomConnDataSource& source = m_tree->DataSource();
    const IIcomConnDataSource::CustomAttributes& filters = source.GetGroupFilterCustomAttributes();
    if (static_cast<std::size_t>(filter_attr_idx) >= filters.size() ||
        filters[static_cast<std::size_t>(filter_attr_idx)] == nullptr)
        return {};
    const CustomAttributeItem& attribute = *filters[static_cast<std::size_t>(filter_attr_idx)];
    const int at = attribute.groupValueIndex;
    bool blank = false;
    std::set<QString> distinct;
    for (const IcomConnectionEntry* connection : source.GetIcomConnectionsList())
    {
        // A connection may hold fewer values than there are attributes: with `at` 3 and three
        // values it is skipped, and adds no blank either.
        if (connection == nullptr ||
            connection->data.connectionType != UiEnums::IntercomConnectionType::GroupConnection || at < 0 ||
            at >= connection->customAttributeValues.size())
            continue;
        const QString& value = connection->customAttributeValues[at];
        if (value.isEmpty())
            blank = true;
        else
            distinct.insert(value);
    }
    // The setter stores filters by column position, so `groupIndex` has to be that position for
    // the lookup to find them.
    const auto filter = m_attributeFilters.find(attribute.groupIndex);
    const auto included = [&](const QString& value) {
        return filter == m_attributeFilters.end() || filter->second.contains(value);
    };
    QVariantList list;
    if (blank)
        list.append(QVariantMap{{kValueKey, QString()}, {kIncludedKey, included(QString())}});
    for (const QString& value : distinct)
        list.append(QVariantMap{{kValueKey, value}, {kIncludedKey, included(value)}});
    // The set orders by case, giving "Beta", "Zeta", "alpha"; this sort makes it "alpha", "Beta",
    // "Zeta". Being stable, it keeps "Alpha" before "alpha", and the blank value stays first.
    std::stable_sort(list.begin(), list.end(), [](const QVariant& left, const QVariant& right) {
        return left.toMap().value(kValueKey).toString().toLower() < right.toMap().value(kValueKey).toString().toLower();
    });
    return list;
}
} // namespace OrvAdmin::Ui

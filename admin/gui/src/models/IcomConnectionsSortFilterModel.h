#pragma once
// The connections tree filtered and sorted for one view (the groups tree,
// the auto-groups tree, the selector list): on top of the base's text
// filter, columns and sorting, a connection shows only when its type,
// subtype and commutation type are among the chosen ones (an empty choice
// takes all), when it meets the condition filter, and, for a group, when
// its values of the filtered custom attributes are among the chosen values.
// A member row follows its connection. GUI thread only.

#include "models/BaseSortFilterProxyModel.h"
#include "models/IcomConnectionsTreeModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <type_traits>
#include <vector>

namespace OrvanelCommon::Ui
{
// Qt 6.4 hashes no enumeration by itself; the connection filters are sets
// of these.
template <class E>
    requires std::is_same_v<E, IntercomConnectionType> || std::is_same_v<E, IntercomConnectionSubtype> ||
             std::is_same_v<E, IntercomCommutationType>
inline size_t qHash(E value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<std::underlying_type_t<E>>(value), seed);
}
} // namespace OrvanelCommon::Ui

namespace OrvAdmin::Ui
{
class IcomConnectionsSortFilterModel : public OrvAdmin::Ui::BaseSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel READ
                   sourceIcomConnectionsTreeModel WRITE setSourceIcomConnectionsTreeModel NOTIFY
                       sourceIcomConnectionsTreeModelChanged REQUIRED)
    Q_PROPERTY(QSet<OrvanelCommon::Ui::IntercomConnectionType> connectionTypeFilter READ connectionTypeFilter WRITE
                   setConnectionTypeFilter NOTIFY connectionTypeFilterChanged)
    Q_PROPERTY(QSet<OrvanelCommon::Ui::IntercomConnectionSubtype> subtypeFilter READ subtypeFilter WRITE
                   setSubtypeFilter NOTIFY subtypeFilterChanged)
    Q_PROPERTY(QSet<OrvanelCommon::Ui::IntercomCommutationType> commutationTypeFilter READ commutationTypeFilter
                   WRITE setCommutationTypeFilter NOTIFY commutationTypeFilterChanged)
    Q_PROPERTY(ConditionFilter conditionFilter READ conditionFilter WRITE setConditionFilter NOTIFY
                   conditionFilterChanged)

public:
    // QML names the keys through the class:
    // IcomConnectionsSortFilterModel.IncludeOnlyAutoGroupsOrAdminGroups.
    enum ConditionFilter
    {
        None = 0,
        // Only groups that are referenced multi-abonent groups or admin
        // groups.
        IncludeOnlyAutoGroupsOrAdminGroups = 1,
    };
    Q_ENUM(ConditionFilter)

    using ConnectionTypes = QSet<OrvanelCommon::Ui::IntercomConnectionType>;
    using Subtypes = QSet<OrvanelCommon::Ui::IntercomConnectionSubtype>;
    using CommutationTypes = QSet<OrvanelCommon::Ui::IntercomCommutationType>;

    explicit IcomConnectionsSortFilterModel(QObject* parent = nullptr);
    ~IcomConnectionsSortFilterModel() override;

    IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel() const { return m_tree; }
    // A null tree is refused (the proxy stays on the tree it has).
    void setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree);
    const ConnectionTypes& connectionTypeFilter() const { return m_connectionTypes; }
    void setConnectionTypeFilter(const ConnectionTypes& types);
    const Subtypes& subtypeFilter() const { return m_subtypes; }
    void setSubtypeFilter(const Subtypes& subtypes);
    const CommutationTypes& commutationTypeFilter() const { return m_commutationTypes; }
    void setCommutationTypeFilter(const CommutationTypes& types);
    ConditionFilter conditionFilter() const { return m_condition; }
    void setConditionFilter(ConditionFilter condition);

    // Whether the object at a row of this proxy shows in the view: a member
    // only while its connection's row does.
    Q_INVOKABLE bool checkIndexReachable(const QPersistentModelIndex& proxy_idx) const;
    // The values the groups hold for group filter attribute `filter_attr_idx`
    // (a position in the filter attributes): {"value", "included"} per
    // distinct value, a blank one first, by lower-cased value.
    Q_INVOKABLE QVariantList getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const;
    // Shows only groups whose value of the attribute of custom role
    // `filter_attr_role` is one of `included_values` (none: no filter).
    Q_INVOKABLE void setCustomAttributeIncludedValues(int filter_attr_role, const std::vector<QString>& included_values);
    // Removes the filter of that attribute.
    Q_INVOKABLE void setCustomAttributeIncludeAll(int filter_attr_role);

Q_SIGNALS:
    void sourceIcomConnectionsTreeModelChanged();
    void connectionTypeFilterChanged();
    void subtypeFilterChanged();
    void commutationTypeFilterChanged();
    void conditionFilterChanged();

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    // Levels and states alone: the tests read the connections' kinds and
    // attributes.
    bool RowTestsIgnore(const QList<int>& roles) const override;

private:
    bool ConnectionPasses(const IcomConnectionEntry& connection) const;
    // The position in the column attributes of a group filter attribute's
    // custom role; -1 for any other role or without a tree.
    int FilterAttributePosition(int role) const;
    void Refilter();

    IcomConnectionsTreeModel* m_tree = nullptr;
    ConnectionTypes m_connectionTypes;
    Subtypes m_subtypes;
    CommutationTypes m_commutationTypes;
    ConditionFilter m_condition = None;
    QMetaObject::Connection m_resetConnection;
    // Position in the column attributes -> the values shown.
    std::map<int, QSet<QString>> m_attributeFilters;
};
} // namespace OrvAdmin::Ui

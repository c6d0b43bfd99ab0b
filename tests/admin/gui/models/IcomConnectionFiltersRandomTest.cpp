// The connections filter and the members table, each under Qt's model
// tester, while a seeded random run changes a generated configuration's
// connections as the data manager does, with the filters, the text filter,
// the column order, the column filter and the sort changing in between.
// After every step the rows equal those the entries give by the filters'
// rules, in the sort's order. A fault the tester finds aborts the program;
// the step is printed first.

#include "ConnectionTreeSource.h"
#include "ListModelsSource.h"

#include "entries/IcomAbonentEntry.h"
#include "models/IcomConnectionAbonentsTableModel.h"
#include "models/IcomConnectionsSortFilterModel.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace connfiltersrandomtest
{
using namespace conntreetest;
namespace UiEnums = OrvanelCommon::Ui;
using Proxy = IcomConnectionsSortFilterModel;
constexpr int kTitleRole = static_cast<int>(Role::TreeTitleOrId);
constexpr int kFirstCustomRole = static_cast<int>(Role::FirstCustom);

// The text filters the run sets: plain words, alternatives with leading,
// trailing and doubled separators.
const char* const kTexts[] = {"", "new", "named", "; renamed", "g;;p", "1 2", "x;", "value"};

// One view's filter settings, drawn at random.
struct Settings
{
    Proxy::ConnectionTypes types;
    Proxy::Subtypes subtypes;
    Proxy::CommutationTypes commutations;
    Proxy::ConditionFilter condition = Proxy::None;
    // Per filter attribute (column position 0 and 1): the values shown, or
    // no entry.
    std::map<int, QSet<QString>> attributes;
    QString text;
    bool allHidden = false;
};

template <class Pick>
Settings DrawSettings(Pick& pick)
{
    Settings s;
    if (pick(3) == 0)
        s.types.insert(pick(2) ? UiEnums::IntercomConnectionType::GroupConnection
                               : UiEnums::IntercomConnectionType::PartnerConnection);
    if (pick(4) == 0)
        for (int v = 0; v <= 4; ++v)
            if (pick(2) == 0)
                s.subtypes.insert(static_cast<UiEnums::IntercomConnectionSubtype>(v));
    if (pick(4) == 0)
        s.commutations.insert(pick(2) ? UiEnums::IntercomCommutationType::Admin
                                      : UiEnums::IntercomCommutationType::Intercom);
    s.condition = pick(4) == 0 ? Proxy::IncludeOnlyAutoGroupsOrAdminGroups : Proxy::None;
    for (int position = 0; position < 2; ++position)
        if (pick(3) == 0)
        {
            QSet<QString> values;
            for (std::size_t i = pick(4); i > 0; --i)
                values.insert(pick(5) == 0 ? QString() : QStringLiteral("value %1").arg(pick(100)));
            s.attributes[position] = values;
        }
    s.text = QString::fromUtf8(kTexts[pick(std::size(kTexts))]);
    s.allHidden = pick(12) == 0;
    return s;
}

// Whether any alternative of the text shows in a cell of the row.
bool TextMatches(const QString& text, const QAbstractItemModel& tree, const QModelIndex& row)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return true;
    for (int c = 0; c < tree.columnCount(row.parent()); ++c)
    {
        const QString cell = row.siblingAtColumn(c).data().toString();
        for (const QString& part : parts)
            if (cell.contains(part, Qt::CaseInsensitive))
                return true;
    }
    return false;
}

// The connection rules, from the entries.
bool ConnectionPasses(const Settings& s, const IcomConnectionEntry& connection, const ConnectionTreeSource& source)
{
    const IcomConnectionData& d = connection.data;
    if (!s.types.isEmpty() && !s.types.contains(d.connectionType))
        return false;
    if (!s.subtypes.isEmpty() && !s.subtypes.contains(d.subtype))
        return false;
    if (!s.commutations.isEmpty() && !s.commutations.contains(d.commutationType))
        return false;
    const bool group = d.connectionType == UiEnums::IntercomConnectionType::GroupConnection;
    if (s.condition == Proxy::IncludeOnlyAutoGroupsOrAdminGroups &&
        (!group || (d.subtype != UiEnums::IntercomConnectionSubtype::MultiabonentReferenced &&
                    d.commutationType != UiEnums::IntercomCommutationType::Admin)))
        return false;
    if (!group)
        return true;
    for (const auto& [position, values] : s.attributes)
    {
        const int at = source.GetGroupColumnCustomAttributes()[static_cast<std::size_t>(position)]->groupValueIndex;
        if (values.isEmpty())
            continue;
        if (at >= connection.customAttributeValues.size() ||
            !values.contains(connection.customAttributeValues[at]))
            return false;
    }
    return true;
}

void Apply(const Settings& s, Proxy& proxy)
{
    proxy.setConnectionTypeFilter(s.types);
    proxy.setSubtypeFilter(s.subtypes);
    proxy.setCommutationTypeFilter(s.commutations);
    proxy.setConditionFilter(s.condition);
    for (int position = 0; position < 2; ++position)
    {
        const auto at = s.attributes.find(position);
        if (at == s.attributes.end())
            proxy.setCustomAttributeIncludeAll(kFirstCustomRole + position);
        else
            proxy.setCustomAttributeIncludedValues(kFirstCustomRole + position,
                                                   std::vector<QString>(at->second.cbegin(), at->second.cend()));
    }
    proxy.setFilterText(s.text);
    proxy.setAllRowsHidden(s.allHidden);
}

// The column order, column filter and sort of a base proxy, drawn at random.
template <class Pick>
void ChangeColumns(Pick& pick, BaseSortFilterProxyModel& proxy, const ColumnDescriptors& columns)
{
    switch (pick(4))
    {
    case 0:
    {
        QList<int> order = proxy.columnsOrder();
        for (std::size_t i = pick(4); i > 0 && order.size() > 1; --i)
            order.swapItemsAt(static_cast<qsizetype>(pick(static_cast<std::size_t>(order.size()))),
                              static_cast<qsizetype>(pick(static_cast<std::size_t>(order.size()))));
        proxy.setColumnsOrder(order);
        break;
    }
    case 1:
    {
        QSet<int> shown;
        if (pick(2) == 0)
            for (const ColumnDescriptor& column : columns)
                if (pick(2) == 0)
                    shown.insert(column.role);
        proxy.setColumnsFilter(shown);
        break;
    }
    case 2:
        if (proxy.columnCount() > 1)
            proxy.moveRootColumn(static_cast<int>(pick(static_cast<std::size_t>(proxy.columnCount()))),
                                 static_cast<int>(pick(static_cast<std::size_t>(proxy.columnCount()) + 1)));
        break;
    default:
        proxy.setSortParams(kTitleRole, pick(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
        break;
    }
}

// The rows' titles of a parent in the view, and the reference's rows in
// the order the view's sort gives.
QStringList ViewTitles(const QAbstractItemModel& view, const QModelIndex& parent)
{
    QStringList titles;
    for (int r = 0; r < view.rowCount(parent); ++r)
        titles.append(view.index(r, 0, parent).data(kTitleRole).toString());
    return titles;
}

QStringList Ordered(const BaseSortFilterProxyModel& proxy, QStringList titles, const std::string& step)
{
    if (proxy.sortColumn() < 0)
        return titles;
    // The sort column shows the sort role.
    EXPECT_EQ(proxy.getColumnRole(proxy.sortColumn()), proxy.roleForSortColumn()) << step;
    // Empty titles last in either order.
    std::stable_sort(titles.begin(), titles.end(), [&proxy](const QString& a, const QString& b) {
        if (a.isEmpty() != b.isEmpty())
            return b.isEmpty();
        return proxy.sortOrder() == Qt::AscendingOrder ? QString::compare(a, b) < 0 : QString::compare(a, b) > 0;
    });
    return titles;
}

class ConnFiltersRun
{
public:
    explicit ConnFiltersRun(unsigned seed) : m_random(seed), m_ground(seed, m_random)
    {
        m_proxy.setSourceIcomConnectionsTreeModel(m_tree);
        m_proxyTester = std::make_unique<QAbstractItemModelTester>(
            &m_proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_table.setSourceIcomConnectionsTreeModel(m_tree);
        m_tableTester = std::make_unique<QAbstractItemModelTester>(
            &m_table, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_tableProxy.setSourceBaseItemModel(&m_table);
        m_tableProxyTester = std::make_unique<QAbstractItemModelTester>(
            &m_tableProxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    void Step(std::string& step)
    {
        const auto pick = [this](std::size_t n) { return Pick(n); };
        switch (Pick(4))
        {
        case 0:
            m_settings = DrawSettings(pick);
            Apply(m_settings, m_proxy);
            step += ", filters changed";
            break;
        case 1:
            ChangeColumns(pick, m_proxy, m_tree->getColumnDescriptors());
            ChangeColumns(pick, m_tableProxy, m_table.getColumnDescriptors());
            step += ", columns or sort changed";
            break;
        case 2:
            if (!m_source->List().empty())
            {
                const std::size_t row = Pick(m_source->List().size());
                m_table.setRootIndex(m_tree->index(static_cast<int>(row), 0));
                m_tableProxy.setFilterText(QString::fromUtf8(kTexts[Pick(std::size(kTexts))]));
                step += ", table root row " + std::to_string(row);
            }
            break;
        default:
            m_changes->Step(step);
            break;
        }
        // The reload drops the attribute filters: so does the reference.
        if (step.find("reload ") != std::string::npos && step.find("attribute values") != std::string::npos)
            m_settings.attributes.clear();
    }

    void Check(const std::string& step)
    {
        const auto& list = m_source->List();
        // The filter: connections that pass, each with its members that
        // match the text.
        QStringList connections;
        std::map<const void*, QStringList> members;
        for (std::size_t r = 0; r < list.size(); ++r)
        {
            const QModelIndex row = m_tree->index(static_cast<int>(r), 0);
            if (m_settings.allHidden || !ConnectionPasses(m_settings, *list[r], *m_source) ||
                !TextMatches(m_settings.text, *m_tree, row))
                continue;
            connections.append(row.data(kTitleRole).toString());
            QStringList& shown = members[row.internalPointer()];
            for (int m = 0; m < m_tree->rowCount(row); ++m)
                if (TextMatches(m_settings.text, *m_tree, m_tree->index(m, 0, row)))
                    shown.append(m_tree->index(m, 0, row).data(kTitleRole).toString());
        }
        ASSERT_EQ(ViewTitles(m_proxy, {}), Ordered(m_proxy, connections, step)) << step;
        for (int r = 0; r < m_proxy.rowCount(); ++r)
        {
            const QModelIndex row = m_proxy.index(r, 0);
            ASSERT_EQ(ViewTitles(m_proxy, row), Ordered(m_proxy, members[m_proxy.mapToSourceDataModel(row).internalPointer()], step))
                << step << ", row " << r;
            ASSERT_TRUE(m_proxy.checkIndexReachable(QPersistentModelIndex(row))) << step;
            if (m_proxy.rowCount(row) > 0)
            {
                ASSERT_TRUE(m_proxy.checkIndexReachable(QPersistentModelIndex(m_proxy.index(0, 0, row)))) << step;
            }
        }
        // The table: the root connection's members that match its text.
        const QModelIndex root = m_table.rootIndex();
        QStringList tableRows;
        if (root.isValid())
        {
            const auto* connection = static_cast<const IcomConnectionEntry*>(
                static_cast<const IntercomBaseEntry*>(static_cast<EntryBase*>(root.internalPointer())));
            ASSERT_EQ(m_table.rowCount(), static_cast<int>(connection->members.size())) << step;
            for (const IcomAbonentEntry& member : connection->members)
            {
                const QModelIndex at = m_tree->index(static_cast<int>(member.index), 0, root);
                ASSERT_EQ(m_table.persistentIndexOfEntry(&member), QPersistentModelIndex(m_table.index(
                                                                       static_cast<int>(member.index), 0)))
                    << step;
                if (TextMatches(m_tableProxy.filterText(), *m_tree, at))
                    tableRows.append(at.data(kTitleRole).toString());
            }
        }
        else
        {
            // Without a root connection the table lists nothing.
            ASSERT_EQ(m_table.rowCount(), 0) << step;
            ASSERT_EQ(m_tableProxy.rowCount(), 0) << step;
        }
        if (root.isValid())
        {
            ASSERT_EQ(ViewTitles(m_tableProxy, {}), Ordered(m_tableProxy, tableRows, step)) << step;
        }
        ASSERT_EQ(m_table.getColumnDescriptors(), m_tree->getColumnDescriptors()) << step;
    }

private:
    std::mt19937 m_random;
    GeneratedConnectionsRun m_ground;
    ConnectionTreeSource* const m_source = m_ground.source.get();
    DrivenConnectionsTree* const m_tree = m_ground.tree.get();
    ConnectionTreeChanges* const m_changes = m_ground.changes.get();
    Settings m_settings;
    Proxy m_proxy;
    IcomConnectionAbonentsTableModel m_table;
    BaseSortFilterProxyModel m_tableProxy;
    std::unique_ptr<QAbstractItemModelTester> m_proxyTester;
    std::unique_ptr<QAbstractItemModelTester> m_tableTester;
    std::unique_ptr<QAbstractItemModelTester> m_tableProxyTester;
};

TEST(IcomConnectionFiltersRandomTest, RowsFollowTheEntriesAndTheSettings)
{
    listmodelstest::FatalStepNote note;
    for (const unsigned seed : {2u, 5u, 17u})
    {
        ConnFiltersRun run(seed);
        std::string step = "seed " + std::to_string(seed) + ", initial";
        note.Step(step);
        run.Check(step);
        for (int i = 0; i < 120; ++i)
        {
            step = "seed " + std::to_string(seed) + ", step " + std::to_string(i);
            note.Step(step);
            run.Step(step);
            note.Step(step);
            run.Check(step);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}
} // namespace connfiltersrandomtest

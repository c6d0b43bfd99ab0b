// The connections filter over a small hand-made tree: the type, subtype,
// commutation, condition and custom attribute filters as a table of
// settings against the rows that stay, the values a filter attribute
// offers, the reach of a member's row, the filters' reset with the
// attributes, and a null tree refused.

#include "ConnectionTreeSource.h"

#include "entries/DeviceEntry.h"
#include "models/IcomConnectionsSortFilterModel.h"

#include <QtCore/QVariantMap>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace connfiltertest
{
using namespace conntreetest;
namespace UiEnums = OrvanelCommon::Ui;
using Proxy = IcomConnectionsSortFilterModel;
using Ct = UiEnums::IntercomConnectionType;
using St = UiEnums::IntercomConnectionSubtype;
using Mt = UiEnums::IntercomCommutationType;

constexpr int kColourRole = static_cast<int>(Role::FirstCustom);
constexpr int kSizeRole = static_cast<int>(Role::FirstCustom) + 1;
constexpr int kNoteRole = static_cast<int>(Role::FirstCustom) + 2;

class ConnFilterTest : public ::testing::Test, protected HandMadeConnections
{
protected:
    ConnFilterTest() : HandMadeConnections({"ab1", "ab2", "ab3", "ab4"}) {}

    void SetUp() override
    {
        connSource.AddAttribute(QStringLiteral("Colour"), 0, true);
        connSource.AddAttribute(QStringLiteral("Size"), 1, true);
        connSource.AddAttribute(QStringLiteral("Note"), 2);
        connSource.InstallColumns(connTree);
        Add("p1", "A pair", Ct::PartnerConnection, St::None, Mt::Intercom, {});
        Add("g1", "B none intercom", Ct::GroupConnection, St::None, Mt::Intercom, {"red", "big"});
        Add("g2", "C referenced", Ct::GroupConnection, St::MultiabonentReferenced, Mt::Intercom, {"blue"});
        Add("g3", "D none admin", Ct::GroupConnection, St::None, Mt::Admin, {"Red", "small"});
        Add("g4", "E selector", Ct::GroupConnection, St::Selector, Mt::Intercom, {"", "big"});
        m_proxy.setSourceIcomConnectionsTreeModel(&connTree);
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_proxy,
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    IcomConnectionEntry& Add(const char* id, const char* name, Ct type, St subtype, Mt commutation,
                             const QList<QString>& values)
    {
        IcomConnectionEntry& connection = connSource.MakeConnection(QString::fromUtf8(id), type);
        connection.data.name = QString::fromUtf8(name);
        connection.data.subtype = subtype;
        connection.data.commutationType = commutation;
        connection.customAttributeValues = values;
        connSource.AppendConnection(connTree, connection);
        connSource.AppendMembers(connTree, connection, {connAbonents[0], connAbonents[1]});
        return connection;
    }

    // The titles of the top rows in view order, each followed by its
    // number of member rows.
    std::vector<std::pair<QString, int>> Rows() const
    {
        std::vector<std::pair<QString, int>> rows;
        for (int r = 0; r < m_proxy.rowCount(); ++r)
        {
            const QModelIndex row = m_proxy.index(r, 0);
            rows.emplace_back(row.data(static_cast<int>(Role::TreeTitleOrId)).toString(), m_proxy.rowCount(row));
        }
        return rows;
    }

    Proxy m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(ConnFilterTest, SettingsLeaveTheRowsTheRulesGive)
{
    struct Case
    {
        const char* name;
        std::function<void(Proxy&)> set;
        std::vector<const char*> shown; // top rows, by title
    };
    const std::vector<Case> cases{
        {"no filter", [](Proxy&) {}, {"A pair", "B none intercom", "C referenced", "D none admin", "E selector"}},
        {"groups", [](Proxy& p) { p.setConnectionTypeFilter({Ct::GroupConnection}); },
         {"B none intercom", "C referenced", "D none admin", "E selector"}},
        {"two-party", [](Proxy& p) { p.setConnectionTypeFilter({Ct::PartnerConnection}); }, {"A pair"}},
        {"both types", [](Proxy& p) { p.setConnectionTypeFilter({Ct::PartnerConnection, Ct::GroupConnection}); },
         {"A pair", "B none intercom", "C referenced", "D none admin", "E selector"}},
        {"subtypes", [](Proxy& p) { p.setSubtypeFilter({St::MultiabonentReferenced, St::Selector}); },
         {"C referenced", "E selector"}},
        {"admin commutation", [](Proxy& p) { p.setCommutationTypeFilter({Mt::Admin}); }, {"D none admin"}},
        {"auto or admin groups", [](Proxy& p) { p.setConditionFilter(Proxy::IncludeOnlyAutoGroupsOrAdminGroups); },
         {"C referenced", "D none admin"}},
        // Two-party connections pass the attribute filters; the values are
        // compared exactly.
        {"colour red", [](Proxy& p) { p.setCustomAttributeIncludedValues(kColourRole, {QStringLiteral("red")}); },
         {"A pair", "B none intercom"}},
        // A value list too short for the attribute hides the group.
        {"size big", [](Proxy& p) { p.setCustomAttributeIncludedValues(kSizeRole, {QStringLiteral("big")}); },
         {"A pair", "B none intercom", "E selector"}},
        {"blank colour", [](Proxy& p) { p.setCustomAttributeIncludedValues(kColourRole, {QString()}); },
         {"A pair", "E selector"}},
        {"empty value set", [](Proxy& p) { p.setCustomAttributeIncludedValues(kColourRole, {}); },
         {"A pair", "B none intercom", "C referenced", "D none admin", "E selector"}},
        {"two attributes",
         [](Proxy& p) {
             p.setCustomAttributeIncludedValues(kColourRole, {QStringLiteral("red"), QStringLiteral("Red")});
             p.setCustomAttributeIncludedValues(kSizeRole, {QStringLiteral("small")});
         },
         {"A pair", "D none admin"}},
        {"filter then include all",
         [](Proxy& p) {
             p.setCustomAttributeIncludedValues(kColourRole, {QStringLiteral("blue")});
             p.setCustomAttributeIncludeAll(kColourRole);
         },
         {"A pair", "B none intercom", "C referenced", "D none admin", "E selector"}},
        // Not a filter attribute, below the custom roles, past the list.
        {"ignored roles",
         [](Proxy& p) {
             p.setCustomAttributeIncludedValues(kNoteRole, {QStringLiteral("x")});
             p.setCustomAttributeIncludedValues(kColourRole - 1, {QStringLiteral("x")});
             p.setCustomAttributeIncludedValues(kColourRole + 3, {QStringLiteral("x")});
         },
         {"A pair", "B none intercom", "C referenced", "D none admin", "E selector"}},
        {"condition and colour",
         [](Proxy& p) {
             p.setConditionFilter(Proxy::IncludeOnlyAutoGroupsOrAdminGroups);
             p.setCustomAttributeIncludedValues(kColourRole, {QStringLiteral("Red")});
         },
         {"D none admin"}},
        {"text", [](Proxy& p) { p.setFilterText(QStringLiteral("PAIR")); }, {"A pair"}},
        {"text alternatives", [](Proxy& p) { p.setFilterText(QStringLiteral(";pair  referenced;")); },
         {"A pair", "C referenced"}},
        {"groups and text", [](Proxy& p) {
             p.setConnectionTypeFilter({Ct::GroupConnection});
             p.setFilterText(QStringLiteral("pair;selector"));
         }, {"E selector"}},
        {"all rows hidden", [](Proxy& p) { p.setAllRowsHidden(true); }, {}},
    };
    for (const Case& c : cases)
    {
        Proxy proxy;
        proxy.setSourceIcomConnectionsTreeModel(&connTree);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        c.set(proxy);
        std::vector<QString> titles;
        for (int r = 0; r < proxy.rowCount(); ++r)
        {
            const QModelIndex row = proxy.index(r, 0);
            titles.push_back(row.data(static_cast<int>(Role::TreeTitleOrId)).toString());
            // Without a text filter a shown connection shows its members.
            if (proxy.filterText().isEmpty())
            {
                EXPECT_EQ(proxy.rowCount(row), 2) << c.name;
            }
        }
        std::vector<QString> expected;
        for (const char* title : c.shown)
            expected.emplace_back(QString::fromUtf8(title));
        EXPECT_EQ(titles, expected) << c.name;
    }
}

TEST_F(ConnFilterTest, FilterSettersSignalOnlyAChange)
{
    QSignalSpy types(&m_proxy, &Proxy::connectionTypeFilterChanged);
    QSignalSpy subtypes(&m_proxy, &Proxy::subtypeFilterChanged);
    QSignalSpy commutation(&m_proxy, &Proxy::commutationTypeFilterChanged);
    QSignalSpy condition(&m_proxy, &Proxy::conditionFilterChanged);
    for (int i = 0; i < 2; ++i)
    {
        m_proxy.setConnectionTypeFilter({Ct::GroupConnection});
        m_proxy.setSubtypeFilter({St::Selector});
        m_proxy.setCommutationTypeFilter({Mt::Admin});
        m_proxy.setConditionFilter(Proxy::IncludeOnlyAutoGroupsOrAdminGroups);
    }
    for (const QSignalSpy* spy : {&types, &subtypes, &commutation, &condition})
        EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(m_proxy.rowCount(), 0);
}

TEST_F(ConnFilterTest, AFilterAttributeOffersItsDistinctValuesBlankFirst)
{
    // Four groups whose colours are b, blank, A and b.
    ConnectionTreeSource source;
    source.AddAttribute(QStringLiteral("Colour"), 0, true);
    DrivenConnectionsTree tree(source);
    source.InstallColumns(tree);
    int n = 0;
    for (const QString& value : {QStringLiteral("b"), QString(), QStringLiteral("A"), QStringLiteral("b")})
    {
        IcomConnectionEntry& group = source.MakeConnection(QStringLiteral("g%1").arg(n++), Ct::GroupConnection);
        group.customAttributeValues = {value};
        source.AppendConnection(tree, group);
    }
    Proxy proxy;
    proxy.setSourceIcomConnectionsTreeModel(&tree);
    const auto values = [&proxy](int index) {
        QStringList texts;
        for (const QVariant& entry : proxy.getCustomAttributeFilterValuesByIdx(index))
        {
            const QVariantMap map = entry.toMap();
            texts.append(map.value(QStringLiteral("value")).toString() + QLatin1Char('=') +
                         (map.value(QStringLiteral("included")).toBool() ? QLatin1Char('1') : QLatin1Char('0')));
        }
        return texts;
    };
    EXPECT_EQ(values(0), (QStringList{"=1", "A=1", "b=1"}));
    proxy.setCustomAttributeIncludedValues(kColourRole, {QStringLiteral("b")});
    EXPECT_EQ(values(0), (QStringList{"=0", "A=0", "b=1"}));
    EXPECT_EQ(proxy.rowCount(), 2);
    EXPECT_TRUE(values(1).isEmpty());
    EXPECT_TRUE(values(-1).isEmpty());
    EXPECT_TRUE(Proxy().getCustomAttributeFilterValuesByIdx(0).isEmpty());
}

TEST_F(ConnFilterTest, ReloadedAttributesDropEveryAttributeFilter)
{
    m_proxy.setCustomAttributeIncludedValues(kColourRole, {QStringLiteral("blue")});
    ASSERT_EQ(m_proxy.rowCount(), 2);
    connSource.ReloadAttributeValues(connTree, *connSource.List()[0], {});
    EXPECT_EQ(m_proxy.rowCount(), 5);
}

TEST_F(ConnFilterTest, AMemberIsReachableWhileItsConnectionShows)
{
    m_proxy.setConnectionTypeFilter({Ct::GroupConnection});
    const QModelIndex group = m_proxy.index(0, 0);
    const QPersistentModelIndex member(m_proxy.index(1, 0, group));
    EXPECT_TRUE(m_proxy.checkIndexReachable(QPersistentModelIndex(group)));
    EXPECT_TRUE(m_proxy.checkIndexReachable(member));
    // The same in another column, with the title column moved away.
    m_proxy.setColumnsOrder({static_cast<int>(Role::TreeId)});
    EXPECT_TRUE(m_proxy.checkIndexReachable(QPersistentModelIndex(m_proxy.index(1, 2, m_proxy.index(0, 0)))));
    EXPECT_FALSE(m_proxy.checkIndexReachable(QPersistentModelIndex()));
    // An index of the tree itself is not one of this view.
    EXPECT_FALSE(m_proxy.checkIndexReachable(QPersistentModelIndex(connTree.index(0, 0))));
    // A row that no longer maps to the tree.
    QPersistentModelIndex gone(m_proxy.index(0, 0, m_proxy.index(0, 0)));
    connSource.RemoveMember(connTree, *connSource.List()[1], 0);
    EXPECT_FALSE(m_proxy.checkIndexReachable(gone));
}

TEST_F(ConnFilterTest, ANullTreeIsRefused)
{
    QSignalSpy changed(&m_proxy, &Proxy::sourceIcomConnectionsTreeModelChanged);
    m_proxy.setSourceIcomConnectionsTreeModel(nullptr);
    EXPECT_EQ(m_proxy.sourceIcomConnectionsTreeModel(), &connTree);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_proxy.rowCount(), 5);
    m_proxy.setConnectionTypeFilter({Ct::PartnerConnection});
    EXPECT_EQ(m_proxy.rowCount(), 1);
}
} // namespace connfiltertest

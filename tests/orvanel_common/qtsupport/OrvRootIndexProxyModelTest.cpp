// The identity and root-index proxies: a seeded random run of structural
// changes under Qt's model tester (fatal), the proxy compared with the
// source subtree after every step; then the notification cases one by one.

#include "qtsupport/OrvRootIndexProxyModel.h"
#include "TestTreeModel.h"

#include <QtCore/QItemSelection>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using QtCommon::OrvBaseIdentityProxyModel;
using QtCommon::OrvRootIndexProxyModel;
using qttest::SameTree;
using qttest::TestTreeModel;

// The base as such: a test may make one to see what it forwards.
class BareIdentityProxy : public OrvBaseIdentityProxyModel
{
};

// True when the proxy under `proxyParent` is the source under
// `sourceParent`, cell by cell and level by level, with mappings both ways.
bool SameSubtree(const OrvRootIndexProxyModel& proxy, const QModelIndex& proxyParent, const QAbstractItemModel& source,
                 const QModelIndex& sourceParent, std::string& why)
{
    const int rows = source.rowCount(sourceParent);
    const int columns = source.columnCount(sourceParent);
    if (proxy.rowCount(proxyParent) != rows || proxy.columnCount(proxyParent) != columns)
    {
        why = "counts differ under " + sourceParent.data().toString().toStdString();
        return false;
    }
    if (proxy.hasChildren(proxyParent) != source.hasChildren(sourceParent))
    {
        why = "hasChildren differs under " + sourceParent.data().toString().toStdString();
        return false;
    }
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            const QModelIndex p = proxy.index(r, c, proxyParent);
            const QModelIndex s = source.index(r, c, sourceParent);
            if (!p.isValid() || p.data() != s.data() || proxy.mapToSource(p) != s || proxy.mapFromSource(s) != p ||
                proxy.parent(p) != proxyParent || proxy.mapFromSource(proxy.mapToSource(p)) != p)
            {
                why = "cell differs: " + s.data().toString().toStdString();
                return false;
            }
            if (c == 0 && !SameSubtree(proxy, p, source, s, why))
                return false;
        }
    }
    return true;
}

// The subtree below the root; without a root nothing at all, and no source
// row has a proxy form.
void ExpectShowsSubtree(const OrvRootIndexProxyModel& proxy, const QAbstractItemModel& source, const std::string& step)
{
    std::string why;
    if (!proxy.rootIndex().isValid())
    {
        EXPECT_TRUE(qttest::ShowsRootSubtree(proxy, source, QModelIndex(), why)) << step << ": " << why;
        for (int r = 0; r < source.rowCount(); ++r)
            EXPECT_FALSE(proxy.mapFromSource(source.index(r, 0)).isValid()) << step << " row " << r;
        return;
    }
    EXPECT_TRUE(SameSubtree(proxy, QModelIndex(), source, proxy.rootIndex(), why)) << step << ": " << why;
    // The root itself and everything outside the subtree have no proxy form.
    EXPECT_FALSE(proxy.mapFromSource(proxy.rootIndex()).isValid()) << step;
}

// Every index of column 0 (and some of other columns) below `parent`.
void Collect(const QAbstractItemModel& model, const QModelIndex& parent, int depth, int maxDepth,
             std::vector<QPersistentModelIndex>& out)
{
    for (int r = 0; r < model.rowCount(parent); ++r)
    {
        const QModelIndex index = model.index(r, 0, parent);
        out.emplace_back(index);
        if (depth < maxDepth)
            Collect(model, index, depth + 1, maxDepth, out);
    }
}

// The random run over one source model; `other` is a second model the proxy
// is switched to now and then.
void RandomRun(QAbstractItemModel& model, QAbstractItemModel& other, const std::function<void()>& resetSource,
               unsigned seed, int steps)
{
    OrvRootIndexProxyModel proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A model that knows the proxy only from its notifications, as a view
    // does: a change the proxy does not announce leaves it behind.
    QSortFilterProxyModel mirror;
    mirror.setSourceModel(&proxy);
    QSignalSpy rootChanged(&proxy, &OrvRootIndexProxyModel::rootIndexChanged);
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto anyParent = [&](int maxDepth) {
        std::vector<QPersistentModelIndex> all;
        Collect(model, QModelIndex(), 0, maxDepth, all);
        const int choice = pick(static_cast<int>(all.size()) + 1);
        return choice == 0 ? QModelIndex() : QModelIndex(all[static_cast<std::size_t>(choice - 1)]);
    };
    int counter = 0;
    int rootRemovals = 0;
    int movesSeen = 0;
    QSignalSpy sourceMoves(&model, &QAbstractItemModel::rowsMoved);
    for (int step = 0; step < steps; ++step)
    {
        const QPersistentModelIndex rootBefore(proxy.rootIndex());
        const bool hadRoot = rootBefore.isValid();
        const qsizetype signalsBefore = rootChanged.count();
        bool rootSetByTest = false;
        const int op = pick(100);
        std::string what;
        if (op < 24)
        {
            what = "insert rows";
            const QModelIndex parent = pick(3) == 0 ? proxy.rootIndex() : anyParent(1);
            model.insertRows(pick(model.rowCount(parent) + 1), 1 + pick(2), parent);
        }
        else if (op < 36)
        {
            what = "remove rows";
            const QModelIndex parent = anyParent(1);
            const int rows = model.rowCount(parent);
            if (rows > 0)
            {
                const int first = pick(rows);
                model.removeRows(first, 1 + pick(std::min(2, rows - first)), parent);
            }
        }
        else if (op < 58)
        {
            what = "move rows";
            // Half of the moves start or end at the root, so that moves into,
            // out of and within the subtree come often.
            const QModelIndex from = pick(3) == 0 ? proxy.rootIndex() : anyParent(1);
            const QModelIndex to = pick(3) == 0 ? proxy.rootIndex() : anyParent(1);
            const int rows = model.rowCount(from);
            if (rows > 0)
            {
                const int first = pick(rows);
                model.moveRows(from, first, 1 + pick(std::min(2, rows - first)), to, pick(model.rowCount(to) + 1));
            }
        }
        else if (op < 68)
        {
            what = "set data";
            const QModelIndex parent = anyParent(2);
            const int rows = model.rowCount(parent);
            const int columns = model.columnCount(parent);
            if (rows > 0 && columns > 0)
                model.setData(model.index(pick(rows), pick(columns), parent), QStringLiteral("d%1").arg(counter++));
        }
        else if (op < 72)
        {
            what = "sort";
            model.sort(pick(2), pick(2) == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        }
        else if (op < 76)
        {
            what = "columns";
            const QModelIndex parent = anyParent(1);
            const int columns = model.columnCount(parent);
            switch (pick(3))
            {
            case 0:
                model.insertColumns(1 + pick(std::max(columns, 1)), 1, parent);
                break;
            case 1:
                if (columns > 2)
                    model.removeColumns(1 + pick(columns - 1), 1, parent);
                break;
            default:
                if (columns > 2)
                    model.moveColumns(parent, 1, 1, parent, columns);
                break;
            }
        }
        else if (op < 94)
        {
            what = "set root";
            std::vector<QPersistentModelIndex> all;
            Collect(model, QModelIndex(), 0, 2, all);
            const int choice = pick(static_cast<int>(all.size()) + 2);
            const QModelIndex root =
                choice >= static_cast<int>(all.size()) ? QModelIndex() : QModelIndex(all[static_cast<std::size_t>(choice)]);
            proxy.setRootIndex(root);
            EXPECT_EQ(proxy.rootIndex(), root);
            EXPECT_EQ(rootChanged.count() - signalsBefore, root == QModelIndex(rootBefore) ? 0 : 1) << step;
            rootSetByTest = true;
        }
        else if (op < 97)
        {
            what = "reset source";
            resetSource();
        }
        else
        {
            what = "change source";
            proxy.setSourceModel(&other);
            EXPECT_FALSE(proxy.rootIndex().isValid());
            EXPECT_EQ(rootChanged.count() - signalsBefore, hadRoot ? 1 : 0) << step;
            ExpectShowsSubtree(proxy, other, "other source");
            proxy.setSourceModel(&model);
            EXPECT_EQ(rootChanged.count() - signalsBefore, hadRoot ? 1 : 0) << step;
            rootSetByTest = true;
        }
        if (!rootSetByTest)
        {
            // The proxy's root follows the source as an index held by the
            // test does; it is told each time it is lost.
            EXPECT_EQ(proxy.rootIndex(), QModelIndex(rootBefore)) << step << " " << what;
            const bool lost = hadRoot && !rootBefore.isValid();
            rootRemovals += lost ? 1 : 0;
            EXPECT_EQ(rootChanged.count() - signalsBefore, lost ? 1 : 0) << step << " " << what;
        }
        ExpectShowsSubtree(proxy, model, "step " + std::to_string(step) + " " + what);
        std::string why;
        EXPECT_TRUE(qttest::ShowsRootSubtree(mirror, model, proxy.rootIndex(), why))
            << "step " << step << " " << what << ": " << why;
        if (::testing::Test::HasFailure())
            return;
        // Keep the tree from running dry.
        if (model.rowCount() < 2)
            model.insertRows(0, 3);
    }
    movesSeen = static_cast<int>(sourceMoves.count());
    // The run met what it is meant to meet.
    EXPECT_GT(rootRemovals, 0);
    if (std::string(model.metaObject()->className()).find("TestTreeModel") != std::string::npos)
    {
        EXPECT_GT(movesSeen, steps / 20);
    }
}

QStandardItemModel* FillStandard(QStandardItemModel& model)
{
    model.clear();
    model.setColumnCount(2);
    for (int a = 0; a < 3; ++a)
    {
        QList<QStandardItem*> top = {new QStandardItem(QStringLiteral("a%1").arg(a)), new QStandardItem("x")};
        for (int b = 0; b < 3; ++b)
        {
            QList<QStandardItem*> child = {new QStandardItem(QStringLiteral("a%1b%2").arg(a).arg(b)), new QStandardItem("y")};
            for (int c = 0; c < 2; ++c)
                child[0]->appendRow({new QStandardItem(QStringLiteral("a%1b%2c%3").arg(a).arg(b).arg(c)), new QStandardItem("z")});
            top[0]->appendRow(child);
        }
        model.appendRow(top);
    }
    return &model;
}
} // namespace

TEST(OrvRootIndexProxyModel, RandomRunOverAStandardItemModelKeepsTheSubtree)
{
    QStandardItemModel model;
    FillStandard(model);
    QStandardItemModel other;
    other.appendRow(new QStandardItem("other"));
    RandomRun(model, other, [&] { FillStandard(model); }, 7, 600);
}

TEST(OrvRootIndexProxyModel, RandomRunWithMovesKeepsTheSubtree)
{
    TestTreeModel model(3, 3, 2, 2);
    TestTreeModel other(2, 1, 0, 3);
    RandomRun(model, other, [&] { model.Rebuild(3, 3, 2, 2); }, 20261214, 1500);
}

namespace
{
// Counts every notification the proxy sends.
class ProxySignals
{
public:
    explicit ProxySignals(QAbstractItemModel& proxy)
        : m_resets(&proxy, &QAbstractItemModel::modelReset),
          m_inserted(&proxy, &QAbstractItemModel::rowsInserted),
          m_aboutToInsert(&proxy, &QAbstractItemModel::rowsAboutToBeInserted),
          m_removed(&proxy, &QAbstractItemModel::rowsRemoved),
          m_moved(&proxy, &QAbstractItemModel::rowsMoved),
          m_columnsRemoved(&proxy, &QAbstractItemModel::columnsRemoved),
          m_dataChanged(&proxy, &QAbstractItemModel::dataChanged),
          m_layout(&proxy, &QAbstractItemModel::layoutChanged)
    {
    }

    std::string Summary() const
    {
        std::string out;
        auto add = [&out](const char* name, const QSignalSpy& spy) {
            if (spy.count() > 0)
                out += std::string(out.empty() ? "" : " ") + name + "=" + std::to_string(spy.count());
        };
        add("reset", m_resets);
        add("inserted", m_inserted);
        add("removed", m_removed);
        add("moved", m_moved);
        add("columnsRemoved", m_columnsRemoved);
        add("dataChanged", m_dataChanged);
        add("layout", m_layout);
        return out;
    }

    QSignalSpy m_resets;
    QSignalSpy m_inserted;
    QSignalSpy m_aboutToInsert;
    QSignalSpy m_removed;
    QSignalSpy m_moved;
    QSignalSpy m_columnsRemoved;
    QSignalSpy m_dataChanged;
    QSignalSpy m_layout;
};

class RootProxyTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        FillStandard(m_model);
        m_proxy.setSourceModel(&m_model);
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    QModelIndex At(std::initializer_list<int> rows) const
    {
        QModelIndex index;
        for (const int row : rows)
            index = m_model.index(row, 0, index);
        return index;
    }

    QStandardItemModel m_model;
    OrvRootIndexProxyModel m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
} // namespace

TEST_F(RootProxyTest, InsertionsUnderTheRootAreTopLevelRowsAndOthersAreSilent)
{
    m_proxy.setRootIndex(At({1}));
    ProxySignals proxySignals(m_proxy);
    m_model.itemFromIndex(At({1}))->appendRow(new QStandardItem("new"));
    ASSERT_EQ(proxySignals.m_inserted.count(), 1);
    EXPECT_FALSE(proxySignals.m_inserted[0][0].value<QModelIndex>().isValid());
    EXPECT_EQ(proxySignals.m_inserted[0][1].toInt(), 3);
    EXPECT_EQ(m_proxy.index(3, 0).data().toString(), "new");
    EXPECT_FALSE(m_proxy.parent(m_proxy.index(3, 0)).isValid());

    proxySignals.m_inserted.clear();
    m_model.itemFromIndex(At({2}))->appendRow(new QStandardItem("beside"));
    m_model.appendRow(new QStandardItem("top"));
    m_model.removeRows(0, 1); // above the root, without it
    EXPECT_EQ(proxySignals.Summary(), "");
    ExpectShowsSubtree(m_proxy, m_model, "after silent changes");
}

TEST_F(RootProxyTest, RemovingTheRootOrAnAncestorResetsOnceAndShowsNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(RootProxyTest&)> remove;
    };
    const Case cases[] = {
        {"root row", [](RootProxyTest& t) { t.m_model.removeRows(1, 1, t.At({2})); }},
        {"ancestor row", [](RootProxyTest& t) { t.m_model.removeRows(1, 2); }},
        {"root column", [](RootProxyTest& t) { t.m_model.removeColumns(0, 1, t.At({2})); }},
        {"ancestor column", [](RootProxyTest& t) { t.m_model.removeColumns(0, 1); }},
    };
    for (const Case& c : cases)
    {
        FillStandard(m_model);
        m_proxy.setRootIndex(At({2, 1}));
        ASSERT_TRUE(m_proxy.rootIndex().isValid()) << c.name;
        ProxySignals proxySignals(m_proxy);
        QSignalSpy rootChanged(&m_proxy, &OrvRootIndexProxyModel::rootIndexChanged);
        c.remove(*this);
        EXPECT_EQ(proxySignals.Summary(), "reset=1") << c.name;
        EXPECT_EQ(rootChanged.count(), 1) << c.name;
        EXPECT_FALSE(m_proxy.rootIndex().isValid()) << c.name;
        ExpectShowsSubtree(m_proxy, m_model, c.name);
    }
}

// Without a root the proxy shows nothing, however the root went: no rows,
// no columns, no source row mapped, none of the source's changes told, and
// a write through it refused instead of made at the source's top level.
TEST_F(RootProxyTest, WithoutARootItShowsNothingHoweverTheRootWent)
{
    QStandardItemModel second;
    struct Case
    {
        const char* name;
        // Takes the root away; the model the proxy shows afterwards.
        std::function<QStandardItemModel&(RootProxyTest&)> loseRoot;
    };
    const Case cases[] = {
        {"cleared", [](RootProxyTest& t) -> QStandardItemModel& {
             t.m_proxy.setRootIndex(QModelIndex());
             return t.m_model;
         }},
        {"its row removed", [](RootProxyTest& t) -> QStandardItemModel& {
             t.m_model.removeRows(1, 1);
             return t.m_model;
         }},
        {"a reset of the source", [](RootProxyTest& t) -> QStandardItemModel& { return *FillStandard(t.m_model); }},
        {"another source", [&second](RootProxyTest& t) -> QStandardItemModel& {
             t.m_proxy.setSourceModel(FillStandard(second));
             return second;
         }},
    };
    for (const Case& c : cases)
    {
        m_proxy.setSourceModel(FillStandard(m_model));
        m_proxy.setRootIndex(At({1}));
        ASSERT_EQ(m_proxy.rowCount(), 3) << c.name;
        QStandardItemModel& source = c.loseRoot(*this);
        ASSERT_FALSE(m_proxy.rootIndex().isValid()) << c.name;
        ExpectShowsSubtree(m_proxy, source, c.name);

        ProxySignals proxySignals(m_proxy);
        source.appendRow({new QStandardItem("late"), new QStandardItem("l")});
        source.setData(source.index(0, 0), "renamed");
        source.itemFromIndex(source.index(0, 0))->appendRow(new QStandardItem("child"));
        source.removeRows(1, 1);
        EXPECT_EQ(proxySignals.Summary(), "") << c.name;
        EXPECT_EQ(proxySignals.m_aboutToInsert.count(), 0) << c.name;
        const int topRows = source.rowCount();
        EXPECT_FALSE(m_proxy.insertRows(0, 1)) << c.name;
        EXPECT_FALSE(m_proxy.removeRows(0, 1)) << c.name;
        EXPECT_EQ(source.rowCount(), topRows) << c.name;
        ExpectShowsSubtree(m_proxy, source, std::string(c.name) + ", after the source changed");
    }
}

TEST_F(RootProxyTest, RootChangesAreToldOnceAndForeignIndexesRefused)
{
    QSignalSpy rootChanged(&m_proxy, &OrvRootIndexProxyModel::rootIndexChanged);
    ProxySignals proxySignals(m_proxy);
    m_proxy.setRootIndex(At({0}));
    EXPECT_EQ(rootChanged.count(), 1);
    EXPECT_EQ(proxySignals.m_resets.count(), 1);
    m_proxy.setRootIndex(At({0})); // the current root: nothing
    EXPECT_EQ(rootChanged.count(), 1);
    EXPECT_EQ(proxySignals.m_resets.count(), 1);

    // An index of another model (a sort proxy's, say) is refused.
    QStandardItemModel foreign;
    foreign.appendRow(new QStandardItem("f"));
    m_proxy.setRootIndex(foreign.index(0, 0));
    EXPECT_EQ(m_proxy.rootIndex(), At({0}));
    EXPECT_EQ(rootChanged.count(), 1);
    EXPECT_EQ(proxySignals.m_resets.count(), 1);

    // A reset of the source clears the root and says so.
    m_model.clear();
    FillStandard(m_model);
    EXPECT_FALSE(m_proxy.rootIndex().isValid());
    EXPECT_GE(rootChanged.count(), 2);
    const qsizetype afterReset = rootChanged.count();
    ExpectShowsSubtree(m_proxy, m_model, "after reset");

    // So does a change of source.
    m_proxy.setRootIndex(At({1}));
    ASSERT_EQ(rootChanged.count(), afterReset + 1);
    QStandardItemModel second;
    FillStandard(second);
    m_proxy.setSourceModel(&second);
    EXPECT_FALSE(m_proxy.rootIndex().isValid());
    EXPECT_EQ(rootChanged.count(), afterReset + 2);
    ExpectShowsSubtree(m_proxy, second, "second source");
    m_proxy.setSourceModel(&m_model);
    EXPECT_EQ(rootChanged.count(), afterReset + 2);
}

TEST_F(RootProxyTest, DataChangesOfTheRootAreDroppedAndOfItsChildrenMapped)
{
    m_proxy.setRootIndex(At({1}));
    QSignalSpy changed(&m_proxy, &QAbstractItemModel::dataChanged);
    m_model.setData(At({1}), "root renamed");
    m_model.setData(At({0, 1}), "outside");
    EXPECT_EQ(changed.count(), 0);
    m_model.setData(At({1, 2}), "child renamed");
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex topLeft = changed[0][0].value<QModelIndex>();
    EXPECT_EQ(topLeft, m_proxy.index(2, 0));
    EXPECT_EQ(topLeft.data().toString(), "child renamed");
}

TEST(RootProxyMoves, MovesAcrossTheSubtreeBorderAreInsertionsAndRemovals)
{
    struct Case
    {
        const char* name;
        std::vector<int> from; // source parent path
        int first;
        std::vector<int> to;
        int dest;
        const char* expected;
    };
    // The root is row 1 under top row 0.
    const Case cases[] = {
        {"within the subtree", {0, 1}, 0, {0, 1, 1}, 0, "moved=1"},
        {"from an ancestor into the root", {0}, 2, {0, 1}, 1, "inserted=1"},
        {"out to the root's parent", {0, 1}, 0, {0}, 0, "removed=1"},
        {"out to a branch beside the root", {0, 1}, 1, {2}, 0, "removed=1"},
        {"in from a branch beside the root", {2, 0}, 0, {0, 1, 0}, 0, "inserted=1"},
        {"beside the root only", {2}, 0, {1}, 0, ""},
        {"the root itself to another parent", {0}, 1, {2}, 1, ""},
    };
    auto at = [](const QAbstractItemModel& model, const std::vector<int>& rows) {
        QModelIndex index;
        for (const int row : rows)
            index = model.index(row, 0, index);
        return index;
    };
    for (const Case& c : cases)
    {
        TestTreeModel model(3, 3, 2, 2);
        OrvRootIndexProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.setRootIndex(at(model, {0, 1}));
        ProxySignals proxySignals(proxy);
        ASSERT_TRUE(model.moveRows(at(model, c.from), c.first, 1, at(model, c.to), c.dest)) << c.name;
        EXPECT_EQ(proxySignals.Summary(), c.expected) << c.name;
        EXPECT_TRUE(proxy.rootIndex().isValid()) << c.name;
        ExpectShowsSubtree(proxy, model, c.name);
    }

    // Without a root a move among the top-level rows is nothing the proxy
    // shows.
    TestTreeModel model(3, 1, 0, 2);
    OrvRootIndexProxyModel proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ProxySignals proxySignals(proxy);
    ASSERT_TRUE(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    EXPECT_EQ(proxySignals.Summary(), "");
    ExpectShowsSubtree(proxy, model, "top-level move");
}

TEST(RootProxyMoves, SelectionsMapBothWaysInsideTheSubtreeOnly)
{
    TestTreeModel model(3, 3, 2, 2);
    OrvRootIndexProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setRootIndex(model.index(1, 0));
    const QModelIndex inside = model.index(0, 0, model.index(1, 0));
    const QItemSelection source({QItemSelectionRange(inside, model.index(2, 1, model.index(1, 0))),
                                 QItemSelectionRange(model.index(0, 0), model.index(0, 1))});
    const QItemSelection mapped = proxy.mapSelectionFromSource(source);
    ASSERT_EQ(mapped.size(), 1);
    EXPECT_EQ(mapped[0].topLeft(), proxy.index(0, 0));
    EXPECT_EQ(mapped[0].bottomRight(), proxy.index(2, 1));
    const QItemSelection back = proxy.mapSelectionToSource(mapped);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].topLeft(), inside);
    const QModelIndexList hits = proxy.match(proxy.index(0, 0), Qt::DisplayRole, inside.data(), 1, Qt::MatchExactly);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0], proxy.index(0, 0));
}

TEST(OrvBaseIdentityProxyModel, ForwardsOnlyResetsAndHeaders)
{
    BareIdentityProxy proxy;
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_FALSE(proxy.index(0, 0).isValid());
    EXPECT_FALSE(proxy.headerData(0, Qt::Horizontal).isValid());
    EXPECT_FALSE(proxy.insertRows(0, 1));
    EXPECT_TRUE(proxy.mapSelectionToSource(QItemSelection()).isEmpty());

    QStandardItemModel model;
    FillStandard(model);
    proxy.setSourceModel(&model);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy headers(&proxy, &QAbstractItemModel::headerDataChanged);
    model.appendRow(new QStandardItem("late"));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(proxy.rowCount(), 4);
    model.setHeaderData(1, Qt::Horizontal, "second");
    ASSERT_EQ(headers.count(), 1);
    EXPECT_EQ(headers[0][0].value<Qt::Orientation>(), Qt::Horizontal);
    EXPECT_EQ(headers[0][1].toInt(), 1);
    EXPECT_EQ(headers[0][2].toInt(), 1);
    EXPECT_EQ(proxy.headerData(1, Qt::Horizontal).toString(), "second");
    model.clear();
    EXPECT_EQ(resets.count(), 1);
    FillStandard(model);
    for (int r = 0; r < proxy.rowCount(); ++r)
    {
        const QModelIndex index = proxy.index(r, 1);
        EXPECT_EQ(proxy.mapFromSource(proxy.mapToSource(index)), index);
        EXPECT_EQ(index.data(), model.index(r, 1).data());
    }
}

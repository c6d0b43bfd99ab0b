// The intercom connections tree under Qt's model tester while a seeded
// random run changes a generated configuration's connections as the data
// manager does: connections appended and removed, members appended and
// removed from anywhere, attribute values reloaded, the whole list reloaded
// in another order, columns reinstalled, values changed. After every step
// the tree equals the rows the entries give (connections in list order,
// each with its members in order) and the cells of sampled rows answer as
// the entries do. A fault the tester finds aborts the program; the seed and
// step are printed first.

#include "ConnectionTreeSource.h"

#include "entries/EntryBase.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace conntreetest;
namespace UiEnums = OrvanelCommon::Ui;

// The step in progress, printed before a fatal message of the tester.
std::string g_icomTreeStep;
QtMessageHandler g_icomTreePreviousHandler = nullptr;

void IcomTreeStepHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "connections tree random run, failing step: %s\n", g_icomTreeStep.c_str());
    if (g_icomTreePreviousHandler)
        g_icomTreePreviousHandler(type, context, message);
}

class IcomTreeStepLog
{
public:
    IcomTreeStepLog() { g_icomTreePreviousHandler = qInstallMessageHandler(IcomTreeStepHandler); }
    ~IcomTreeStepLog() { qInstallMessageHandler(g_icomTreePreviousHandler); }
    IcomTreeStepLog(const IcomTreeStepLog&) = delete;
    IcomTreeStepLog& operator=(const IcomTreeStepLog&) = delete;
};

QVariant IcomTreeRandomAddress(const EntryBase* entry)
{
    return QVariant::fromValue<qulonglong>(entry ? static_cast<qulonglong>(EntryAddress(entry)) : 0);
}

// The reference cells, from the entries by the tree's rules.
class IcomTreeReference
{
public:
    explicit IcomTreeReference(const ConnectionTreeSource& source) : m_source(source) {}

    // A custom attribute's value: a group's value at the attribute's place.
    QVariant Custom(int n, const EntryBase& entry) const
    {
        const auto& attributes = m_source.GetGroupColumnCustomAttributes();
        if (entry.type != EntryType::IcomConnection || n < 0 || static_cast<std::size_t>(n) >= attributes.size())
            return QString();
        const auto& connection = static_cast<const IcomConnectionEntry&>(static_cast<const IntercomBaseEntry&>(entry));
        const int at = attributes[static_cast<std::size_t>(n)]->groupValueIndex;
        if (connection.data.connectionType != UiEnums::IntercomConnectionType::GroupConnection || at < 0 ||
            at >= connection.customAttributeValues.size())
            return QString();
        return connection.customAttributeValues[at];
    }
    QVariant Value(const IntercomBaseEntry& entry, int role, unsigned int levelsUp, bool asText) const
    {
        if (role >= static_cast<int>(Role::FirstCustom))
            return Custom(role - static_cast<int>(Role::FirstCustom), entry);
        return entry.GetData(static_cast<unsigned int>(role), levelsUp, asText);
    }
    // The cell of a column: its role at depth 0; "" for nothing.
    QVariant Cell(const IntercomBaseEntry& entry, int columnRole, bool display) const
    {
        const QVariant value = Value(entry, columnRole, 0, display);
        return value.isValid() ? value : QVariant(QString());
    }

private:
    const ConnectionTreeSource& m_source;
};

class IcomTreeRandomRun
{
public:
    explicit IcomTreeRandomRun(std::uint64_t seed) : m_random(static_cast<std::mt19937::result_type>(seed))
    {
        m_source = GeneratedConnectionSource(seed, m_abonents);
        m_source->AddAttribute(QStringLiteral("First"), 0);
        m_source->AddAttribute(QStringLiteral("Third"), 2);
        m_model = std::make_unique<DrivenConnectionsTree>(*m_source);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_source->InstallColumns(*m_model);
        m_changes = std::make_unique<ConnectionTreeChanges>(*m_source, *m_model, m_abonents, m_random);
    }

    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }

    // One change of the connections, named in `step`.
    void Step(std::string& step) { m_changes->Step(step); }

    // The tree against the entries' rows; the cells of some rows.
    void Check(const std::string& step)
    {
        const auto& list = m_source->List();
        const IcomTreeReference reference(*m_source);
        ASSERT_EQ(m_model->rowCount(), static_cast<int>(list.size())) << step;
        for (std::size_t r = 0; r < list.size(); ++r)
        {
            const IcomConnectionEntry& connection = *list[r];
            const QModelIndex row = m_model->index(static_cast<int>(r), 0);
            ASSERT_EQ(row.internalPointer(), static_cast<const void*>(static_cast<const EntryBase*>(&connection)))
                << step << ", row " << r;
            ASSERT_FALSE(m_model->parent(row).isValid()) << step;
            ASSERT_EQ(m_model->rowCount(row), static_cast<int>(connection.members.size())) << step << ", row " << r;
            if (Pick(3) == 0)
                CheckCells(reference, row, connection, step);
            for (std::size_t m = 0; m < connection.members.size(); ++m)
            {
                const IcomAbonentEntry& member = connection.members[m];
                const QModelIndex child = m_model->index(static_cast<int>(m), 0, row);
                ASSERT_EQ(child.internalPointer(), static_cast<const void*>(static_cast<const EntryBase*>(&member)))
                    << step << ", row " << r << " member " << m;
                ASSERT_EQ(m_model->parent(child), row) << step;
                ASSERT_EQ(m_model->getPersistentModelIndex(EntryAddress(&member)), QPersistentModelIndex(child))
                    << step;
                if (Pick(5) == 0)
                    CheckCells(reference, child, member, step);
            }
            ASSERT_EQ(m_model->getPersistentModelIndex(EntryAddress(&connection)), QPersistentModelIndex(row)) << step;
        }
    }

    void CheckCells(const IcomTreeReference& reference, const QModelIndex& row, const IntercomBaseEntry& entry,
                    const std::string& step)
    {
        for (int column = 0; column < m_model->columnCount(); ++column)
        {
            const QModelIndex cell = m_model->index(row.row(), column, row.parent());
            const int role = m_model->getColumnRole(column);
            const std::string where = step + ", row " + std::to_string(row.row()) + " column " + std::to_string(column);
            EXPECT_EQ(m_model->data(cell, Qt::DisplayRole), reference.Cell(entry, role, true)) << where;
            EXPECT_EQ(m_model->data(cell, Qt::EditRole), reference.Cell(entry, role, false)) << where;
            // By name, the role is asked through every owner.
            const QVariant named = reference.Value(entry, role, std::numeric_limits<unsigned int>::max(), false);
            if (role != static_cast<int>(Role::AbonentEntryPtr))
            {
                EXPECT_EQ(m_model->data(cell, role), named) << where;
            }
            EXPECT_EQ(m_model->data(cell, static_cast<int>(Role::VisualType)), QVariant::fromValue(VisualType::Text))
                << where;
            const QVariant selector = m_model->data(cell, static_cast<int>(Role::SelectorVisualType));
            EXPECT_EQ(selector, ConnectionTreeSelectorKind(role)) << where;
            EXPECT_EQ(selector.metaType(), ConnectionTreeSelectorKind(role).metaType()) << where;
        }
        EXPECT_EQ(m_model->data(row, static_cast<int>(Role::EntryPtr)), IcomTreeRandomAddress(&entry)) << step;
    }

    ConnectionTreeSource& Source() { return *m_source; }

private:
    std::mt19937 m_random;
    std::vector<AbonentEntry*> m_abonents;
    std::unique_ptr<ConnectionTreeSource> m_source;
    std::unique_ptr<DrivenConnectionsTree> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<ConnectionTreeChanges> m_changes;
};

TEST(IcomConnectionsTreeRandomTest, TreeFollowsTheEntriesUnderTheModelTester)
{
    const IcomTreeStepLog log;
    for (const std::uint64_t seed : {1u, 7u, 42u})
    {
        g_icomTreeStep = "seed " + std::to_string(seed) + ", set-up";
        IcomTreeRandomRun run(seed);
        ASSERT_FALSE(run.Source().List().empty()) << "seed " << seed;
        g_icomTreeStep = "seed " + std::to_string(seed) + ", initial";
        run.Check(g_icomTreeStep);
        for (int step = 0; step < 150; ++step)
        {
            g_icomTreeStep = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            run.Step(g_icomTreeStep);
            run.Check(g_icomTreeStep);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}
} // namespace

// The matrix group list, its sort by name and the matrix layout list over a
// stand-in source: rows that follow the data manager's inserts, removals,
// changes and resets under Qt's model tester, the values of each role, the
// lookups by id, the requests sent, the switch to a created group, a
// generated configuration, and the lists as QML delegates read them.

#include "ListModelsSource.h"

#include "../entries/ConfigEntries.h"
#include "../entries/GeneratedConfig.h"
#include "../objects/EditTestSupport.h"
#include "support/QmlViewHarness.h"

#include "entries/EntryBase.h"
#include "entryobjects/MatrixGroupObject.h"
#include "models/MatrixGroupListModel.h"
#include "models/MatrixGroupListSortModel.h"
#include "models/MatrixLayoutsListModel.h"

#include <QtCore/QStringListModel>
#include <QtQuick/QQuickItem>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace listmodelstest;
using GroupRole = MatrixGroupListModel::MatrixGroupRole;
using LayoutRole = MatrixLayoutsListModel::MatrixLayoutRole;
using Tester = QAbstractItemModelTester;

QString MatrixQ(const char* text)
{
    return QString::fromUtf8(text);
}

// The three models over one source, each under Qt's model tester.
struct MatrixModels
{
    // Members are built in this order and destroyed in reverse: the source comes first because the
    // models hold on to it, the sort model needs `groups`, and the testers go last, so none of
    // them outlives what it watches.
    ListModelsSource source;
    MatrixGroupListModel groups{source};
    MatrixGroupListSortModel sorted{groups};
    MatrixLayoutsListModel layouts{source};
    // In Fatal mode a broken model contract ends the process through qFatal instead of failing one
    // expectation, so a mistake in the order of signals stops the run at the step that made it.
    Tester groupsTester{&groups, Tester::FailureReportingMode::Fatal};
    Tester sortedTester{&sorted, Tester::FailureReportingMode::Fatal};
    Tester layoutsTester{&layouts, Tester::FailureReportingMode::Fatal};

    // The returned entry is the one in the source's list, not a copy. Tests rename it in place or
    // compare its address with what the model answers, also after further rows were added.
    MatrixGroupEntry& AddGroup(const char* id, const char* name, const char* color = "#00ff00")
    {
        return AppendRow(groups, source.groups, MakeGroupEntry(MatrixQ(id), MatrixQ(name), MatrixQ(color)));
    }
    MatrixLayoutEntry& AddLayout(const char* id, const char* title, std::uint64_t rows = 2,
                                 std::uint64_t columns = 3)
    {
        return AppendRow(layouts, source.layouts, MakeLayoutEntry(MatrixQ(id), MatrixQ(title), rows, columns));
    }
};

// Every row of each model equals its entry, and the sort model lists the
// same groups ordered by name.
void ExpectMatrixRowsMatch(const MatrixModels& m)
{
    // The counts must agree before the loop, which uses the model's row to index the source's
    // list. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(m.groups.rowCount(), static_cast<int>(m.source.groups.rows.size()));
    QStringList names;
    for (int row = 0; row < m.groups.rowCount(); ++row)
    {
        const MatrixGroupEntry& entry = *m.source.groups.rows[static_cast<std::size_t>(row)];
        const QModelIndex cell = m.groups.index(row, 0);
        EXPECT_EQ(m.groups.data(cell, GroupRole::EntryPtrRole).toULongLong(), EntryAddress(&entry)) << row;
        EXPECT_EQ(m.groups.data(cell, GroupRole::IdRole).toString(), entry.data.id) << row;
        EXPECT_EQ(m.groups.data(cell, GroupRole::NameRole).toString(), entry.data.name) << row;
        EXPECT_EQ(m.groups.data(cell, GroupRole::ColorRole).toString(), entry.data.color) << row;
        names.append(entry.data.name);
    }
    // QString's `<` compares by character code, so upper case comes before lower case: "",
    // "Alpha", "Gamma", "Omega", "beta", "delta". The sort model has to order names the same way.
    std::sort(names.begin(), names.end());
    QStringList sortedNames;
    for (int row = 0; row < m.sorted.rowCount(); ++row)
        sortedNames.append(m.sorted.data(m.sorted.index(row, 0), GroupRole::NameRole).toString());
    // Comparing the whole lists also catches a missing or doubled row in the sort model. Only
    // names are compared, so groups with equal names may stand in either order.
    EXPECT_EQ(sortedNames, names);

    ASSERT_EQ(m.layouts.rowCount(), static_cast<int>(m.source.layouts.rows.size()));
    for (int row = 0; row < m.layouts.rowCount(); ++row)
    {
        const MatrixLayoutEntry& entry = *m.source.layouts.rows[static_cast<std::size_t>(row)];
        // The complete map is compared, so an extra or missing key fails as well as a wrong value.
        // The 64-bit counts of the entry are expected as int.
        const QVariantMap expected{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("name"), entry.title},
            {QStringLiteral("buttonFieldRows"), static_cast<int>(entry.btnFieldRows)},
            {QStringLiteral("buttonFieldColumns"), static_cast<int>(entry.btnFieldColumns)},
        };
        EXPECT_EQ(m.layouts.get(row), expected) << row;
        EXPECT_EQ(m.layouts.data(m.layouts.index(row, 0), LayoutRole::IdRole).toString(), entry.id) << row;
    }
}

TEST(MatrixListModelsTest, RowsFollowSeededInsertsRemovalsChangesAndResets)
{
    // Takes the same step text as SCOPED_TRACE below. The trace is printed only with a gtest
    // failure, which a tester's qFatal is not.
    FatalStepNote note;
    // Few names, so that renames and resets meet equal names too.
    static const char* const kNames[] = {"Alpha", "beta", "Gamma", "delta", "Alpha", "Omega", ""};
    // Each seed starts with empty models and runs 80 steps, so early removals and changes also
    // meet empty lists.
    for (const unsigned seed : {1U, 2U, 3U, 4U})
    {
        SCOPED_TRACE(seed);
        MatrixModels m;
        SeededPick pick(seed);
        // One counter serves both lambdas, so no id repeats within a seed. If the first step
        // appends, the group becomes "G1" and the layout "L2".
        int made = 0;
        const auto newGroup = [&] {
            const std::string id = "G" + std::to_string(++made);
            return MakeGroupEntry(QString::fromStdString(id), MatrixQ(kNames[pick(std::size(kNames))]),
                                  QStringLiteral("#0000ff"));
        };
        // Both sizes are drawn from 0 to 4, so layouts without any rows or columns occur too.
        const auto newLayout = [&] {
            const std::string id = "L" + std::to_string(++made);
            return MakeLayoutEntry(QString::fromStdString(id), MatrixQ(kNames[pick(std::size(kNames))]), pick(5),
                                   pick(5));
        };
        for (int step = 0; step < 80; ++step)
        {
            // Draws 0 to 5: 0 appends, 1 removes, 2 and 3 change an entry, 4 and 5 reset. Each
            // operation acts on both the groups and the layouts.
            const std::size_t op = pick(6);
            note.Step("seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " + std::to_string(op));
            SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
            switch (op)
            {
            case 0:
                AppendRow(m.groups, m.source.groups, newGroup());
                AppendRow(m.layouts, m.source.layouts, newLayout());
                break;
            case 1:
                // An empty list has no row to pick, and lists are empty at the start and after a
                // reset to no rows.
                if (!m.source.groups.rows.empty())
                    RemoveRow(m.groups, m.source.groups, pick(m.source.groups.rows.size()));
                if (!m.source.layouts.rows.empty())
                    RemoveRow(m.layouts, m.source.layouts, pick(m.source.layouts.rows.size()));
                break;
            case 2:
            case 3:
                // A rename moves the group in the sort model.
                if (!m.source.groups.rows.empty())
                {
                    MatrixGroupEntry& group = *m.source.groups.rows[pick(m.source.groups.rows.size())];
                    // The entry is changed before the model is told, because the views and the
                    // sort model read the new value while the change signal is handled. The draw
                    // may hit the old name again, which makes a signal without a real change.
                    group.data.name = MatrixQ(kNames[pick(std::size(kNames))]);
                    m.groups.OnGroupEntryChanged(group, {GroupRole::NameRole});
                }
                if (!m.source.layouts.rows.empty())
                {
                    MatrixLayoutEntry& layout = *m.source.layouts.rows[pick(m.source.layouts.rows.size())];
                    // Reaches 8, beyond the 4 a new layout can have, so most draws differ visibly
                    // from the value set at creation.
                    layout.btnFieldRows = pick(9);
                    m.layouts.OnLayoutEntryChanged(layout, {LayoutRole::ButtonFieldRowsRole});
                }
                break;
            default: {
                std::vector<std::unique_ptr<MatrixGroupEntry>> groups;
                std::vector<std::unique_ptr<MatrixLayoutEntry>> layouts;
                // The count is drawn once, when the loop starts. It runs from 0 to 6, so a reset
                // can also leave both lists empty.
                for (std::size_t n = pick(7); n > 0; --n)
                {
                    groups.push_back(newGroup());
                    layouts.push_back(newLayout());
                }
                ResetRows(m.groups, m.source.groups, std::move(groups));
                ResetRows(m.layouts, m.source.layouts, std::move(layouts));
                break;
            }
            }
            // Checked after every step rather than at the end of the seed, so a failure points at
            // the operation that caused it.
            ExpectMatrixRowsMatch(m);
        }
    }
}

// Indexes of any row, also rows the models under test do not have (their
// own `index` answers an invalid index there).
QModelIndex MatrixProbeIndex(int row)
{
    // Static, because the returned index keeps a pointer to its model. Rows 0 to 15 give valid
    // indexes; -1 and anything above 15 give an invalid one whose row is -1.
    static QStringListModel probe(QStringList(16, QString()));
    return probe.index(row, 0);
}

// A default QVariant as the expected value stands for no answer at all, which differs from an
// empty string or a zero.
struct MatrixRoleCase
{
    int row;
    int role;
    QVariant expected;
};

void ExpectMatrixRoles(const QAbstractItemModel& model, const std::vector<MatrixRoleCase>& cases)
{
    for (const MatrixRoleCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.role));
        // The index belongs to the probe model, so the model under test must judge the row by
        // itself and cannot rely on its own `index` having refused it.
        const QVariant value = model.data(MatrixProbeIndex(c.row), c.role);
        EXPECT_EQ(value, c.expected);
        // Validity is compared separately, so that an empty but valid value cannot pass for no
        // answer, whatever QVariant's equality makes of the pair.
        EXPECT_EQ(value.isValid(), c.expected.isValid());
    }
}

TEST(MatrixListModelsTest, GroupRolesAnswerTheirValuesAndNothingElse)
{
    // A bare model without sort model or testers, since the null row below is pushed straight into
    // the source without the insert signals those depend on.
    ListModelsSource source;
    MatrixGroupListModel groups(source);
    const MatrixGroupEntry& group =
        AppendRow(groups, source.groups, MakeGroupEntry(MatrixQ("G1"), MatrixQ("Studio"), MatrixQ("#112233")));
    // A null element in the list answers nothing, whatever the role.
    source.groups.rows.push_back(nullptr);
    // Roles are written as numbers to pin their values: 256 is Qt::UserRole and answers nothing,
    // the four roles follow from 257, and 261 is one past the last. Of the rows, 0 is the group, 1
    // the null element, 2 lies past the end and -1 is an invalid index.
    ExpectMatrixRoles(groups, {
                                  {0, 257, QVariant::fromValue<qulonglong>(EntryAddress(&group))},
                                  {0, 258, MatrixQ("G1")},
                                  {0, 259, MatrixQ("Studio")},
                                  {0, 260, MatrixQ("#112233")},
                                  {0, 261, QVariant()},
                                  {0, 256, QVariant()},
                                  {0, Qt::DisplayRole, QVariant()},
                                  {-1, 258, QVariant()},
                                  {2, 258, QVariant()},
                                  {1, 257, QVariant()},
                                  {1, 258, QVariant()},
                                  {1, 259, QVariant()},
                                  {1, 260, QVariant()},
                              });
    // The null element goes first, so that the count below covers the real group alone.
    source.groups.rows.pop_back();
    // A row has no rows under it.
    EXPECT_EQ(groups.rowCount(), 1);
    EXPECT_EQ(groups.rowCount(groups.index(0, 0)), 0);
}

TEST(MatrixListModelsTest, LayoutRolesStartAtZeroAndAnswerTheirValuesOnly)
{
    MatrixModels m;
    m.AddLayout("L1", "Main", 4, 8);
    // These roles share numbers with Qt's built-in ones: role 0 is also Qt::DisplayRole, so asking
    // for the display text yields the id. Role 4 is one past the last and must answer nothing.
    ExpectMatrixRoles(m.layouts, {
                                     {0, 0, MatrixQ("L1")},
                                     {0, 1, MatrixQ("Main")},
                                     {0, 2, 4},
                                     {0, 3, 8},
                                     {0, 4, QVariant()},
                                     {0, Qt::UserRole, QVariant()},
                                     {1, 0, QVariant()},
                                     {-1, 0, QVariant()},
                                 });
    // Naming role 0 "id" means that QML finds no `display` property on a row, which the delegate
    // test below relies on.
    EXPECT_EQ(m.layouts.roleNames().value(0), "id");
    EXPECT_EQ(m.layouts.rowCount(), 1);
    EXPECT_EQ(m.layouts.rowCount(m.layouts.index(0, 0)), 0);
}

TEST(MatrixListModelsTest, LookupsByIdTakeTheFirstInListOrder)
{
    MatrixModels m;
    // A group with an empty id sits in row 0 and pushes the two "G1" groups to rows 1 and 2.
    const MatrixGroupEntry& unnamed = m.AddGroup("", "No id");
    const MatrixGroupEntry& first = m.AddGroup("G1", "First");
    m.AddGroup("G1", "Second");
    m.AddLayout("L1", "First");
    m.AddLayout("L1", "Second");
    m.AddLayout("L2", "Third");
    // Gives the 0 expected for the empty id its meaning: the entry has a real address, so a 0
    // shows that the lookup refused the id.
    ASSERT_NE(EntryAddress(&unnamed), 0U);

    // An `entryPtr` of 0 means no entry, a row of -1 means no such row.
    struct Case
    {
        const char* id;
        qulonglong entryPtr;
        int groupRow;
        int layoutRow;
    };
    // The empty id is treated differently by the two group lookups: no entry pointer, yet an index
    // for row 0. "G1" gives row 1, not its duplicate in row 2; "L2" gives row 2, after both "L1"
    // layouts. "g1" finds nothing, as ids are case sensitive.
    const Case cases[] = {
        {"", 0, 0, -1},
        {"G1", EntryAddress(&first), 1, -1},
        {"L1", 0, -1, 0},
        {"L2", 0, -1, 2},
        {"g1", 0, -1, -1},
        {"unknown", 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m.groups.getEntryPtrById(MatrixQ(c.id)), c.entryPtr);
        const QPersistentModelIndex index = m.groups.getPersistentModelIndexById(MatrixQ(c.id));
        EXPECT_EQ(index.isValid() ? index.row() : -1, c.groupRow);
        EXPECT_EQ(m.layouts.findRowById(MatrixQ(c.id)), c.layoutRow);
    }
}

TEST(MatrixListModelsTest, GetAnswersAnEmptyMapOutsideTheRows)
{
    MatrixModels m;
    m.AddLayout("L1", "Main", 1, 2);
    // With a single layout, 1 is the first row past the end and -1 what a failed `findRowById`
    // returns, so its result can be passed on to `get` unchecked.
    for (const int row : {-1, 1, 100})
        EXPECT_TRUE(m.layouts.get(row).isEmpty()) << row;
    // QVariantMap keeps its keys sorted, hence the alphabetical order here instead of the order of
    // the roles.
    EXPECT_EQ(m.layouts.get(0).keys(),
              (QStringList{"buttonFieldColumns", "buttonFieldRows", "id", "name"}));
}

TEST(MatrixListModelsTest, ARenameResortsAndOtherChangesSignalTheirRoles)
{
    MatrixModels m;
    MatrixGroupEntry& zulu = m.AddGroup("G1", "Zulu");
    m.AddGroup("G2", "Mike");
    MatrixLayoutEntry& layout = m.AddLayout("L1", "Main");
    // The spies start after the rows are added, so the counts below cover the changes alone.
    QSignalSpy groupChanges(&m.groups, &QAbstractItemModel::dataChanged);
    QSignalSpy layoutChanges(&m.layouts, &QAbstractItemModel::dataChanged);
    const auto sortedIds = [&m] {
        QStringList ids;
        for (int row = 0; row < m.sorted.rowCount(); ++row)
            ids.append(m.sorted.data(m.sorted.index(row, 0), GroupRole::IdRole).toString());
        return ids;
    };
    // "Mike" sorts before "Zulu", so the group added second is listed first.
    EXPECT_EQ(sortedIds(), (QStringList{"G2", "G1"}));

    zulu.data.name = QStringLiteral("Alpha");
    // The sort model moves the row in response to the source model's signal; nothing asks it to
    // sort again.
    m.groups.OnGroupEntryChanged(zulu, {GroupRole::NameRole});
    EXPECT_EQ(sortedIds(), (QStringList{"G1", "G2"}));
    ASSERT_EQ(groupChanges.size(), 1);
    // Argument 0 of dataChanged is the first changed cell and argument 2 the list of roles. The
    // row is still 0, since a rename moves the group in the sort model only.
    EXPECT_EQ(groupChanges[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(groupChanges[0][2].value<QList<int>>(), QList<int>{GroupRole::NameRole});

    layout.title = QStringLiteral("Renamed");
    m.layouts.OnLayoutEntryChanged(layout, {LayoutRole::NameRole});
    ASSERT_EQ(layoutChanges.size(), 1);
    EXPECT_EQ(layoutChanges[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(layoutChanges[0][2].value<QList<int>>(), QList<int>{LayoutRole::NameRole});
}

TEST(MatrixListModelsTest, TheSwitchToCreatedIndexIsTheCreatedGroupsSortedRow)
{
    MatrixModels m;
    m.AddGroup("G1", "Mike");
    m.AddGroup("G2", "Zulu");
    // No id has been set yet, so there is nothing to look up.
    EXPECT_FALSE(m.sorted.getSwitchToCreatedPersistentModelIndex().isValid());
    EXPECT_EQ(m.groups.getSwitchToCreatedId(), QString());

    // As the data manager handles the server's announcement of a new group.
    m.groups.SetSwitchToCreatedId(QStringLiteral("G3"));
    // The id is set before the row exists. Until the group arrives, the index must stay invalid
    // and not point at some other row.
    EXPECT_FALSE(m.sorted.getSwitchToCreatedPersistentModelIndex().isValid());
    m.AddGroup("G3", "Alpha");
    // Adding the group does not use up the stored id; it can still be read afterwards.
    EXPECT_EQ(m.groups.getSwitchToCreatedId(), QStringLiteral("G3"));
    const QPersistentModelIndex created = m.sorted.getSwitchToCreatedPersistentModelIndex();
    ASSERT_TRUE(created.isValid());
    // The index must belong to the sort model, because a view on that model cannot use an index of
    // `groups`. "Alpha" sorts before "Mike" and "Zulu", so the row is 0 here while it is 2 in
    // `groups`.
    EXPECT_EQ(created.model(), &m.sorted);
    EXPECT_EQ(created.row(), 0);
    EXPECT_EQ(m.sorted.data(created, GroupRole::IdRole).toString(), QStringLiteral("G3"));

    // Row 2 is where G3 sits in `groups`, as the third group added. Once it is gone, the lookup
    // finds nothing again.
    RemoveRow(m.groups, m.source.groups, 2);
    EXPECT_FALSE(m.sorted.getSwitchToCreatedPersistentModelIndex().isValid());
}

TEST(MatrixListModelsTest, CreateAndDeleteReachTheSource)
{
    edittest::TestEditor editor;
    MatrixModels m;
    struct Case
    {
        const char* name;
        const char* color;   // null: no object at all
        const char* sent;    // null: nothing sent
    };
    // The colour is sent as a number: "#0000ff" is 0x0000ff, so 255. An empty name is still sent,
    // while the colour word "blue" stops the request, as does a null object.
    const Case cases[] = {
        {"Studio", "#0000ff", "CreateMatrixGroup(Studio,255)"},
        {"", "#000000", "CreateMatrixGroup(,0)"},
        {"Bad", "blue", nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Calls pile up in the source, so each case starts from an empty record.
        m.source.calls.clear();
        if (c.color == nullptr)
            m.groups.createMatrixGroup(nullptr);
        else
        {
            MatrixGroupObject object(editor, nullptr);
            object.setName(MatrixQ(c.name));
            object.setColor(MatrixQ(c.color));
            m.groups.createMatrixGroup(&object);
        }
        EXPECT_EQ(m.source.calls, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        // Only the server's announcement adds the group.
        EXPECT_EQ(m.groups.rowCount(), 0);
    }
    m.source.calls.clear();
    // No group is in the list at this point: the id is passed on without first being looked up.
    m.groups.deleteMatrixGroup(QStringLiteral("G7"));
    EXPECT_EQ(m.source.calls, std::vector<std::string>{"DeleteMatrixGroup(G7)"});
}

TEST(MatrixListModelsTest, AGeneratedConfigurationIsListedInRowOrder)
{
    const nlohmann::json config = entrytest::GeneratedConfigJson(testserver::gen::GeneratorOptions{});
    const std::string text = config.dump();
    JSON::Value value;
    ASSERT_TRUE(entrytest::ParseConfigText(text, value));
    const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
    entrytest::ConfigEntries entries;
    entrytest::BuildConfigEntries(records, entries);
    // With empty lists the comparisons below would pass without checking anything.
    ASSERT_FALSE(entries.groups.empty());
    ASSERT_FALSE(records.layouts.empty());

    MatrixModels m;
    // Sized in advance so that each group can be put at its own index, whatever order the loop
    // walks them in. The indexes must fill 0 to size - 1 without gaps or repeats, or a null slot
    // would remain and ExpectMatrixRowsMatch would dereference it.
    std::vector<std::unique_ptr<MatrixGroupEntry>> groups(entries.groups.size());
    for (const auto& [id, group] : entries.groups)
        groups[group.index] = MakeGroupEntry(group.data.id, group.data.name, group.data.color);
    std::vector<std::unique_ptr<MatrixLayoutEntry>> layouts;
    // Layouts take their position in the configuration as index, so row i of the model must show
    // record i.
    for (std::size_t i = 0; i < records.layouts.size(); ++i)
        layouts.push_back(std::make_unique<MatrixLayoutEntry>(nullptr, records.layouts[i], i));
    ResetRows(m.groups, m.source.groups, std::move(groups));
    ResetRows(m.layouts, m.source.layouts, std::move(layouts));

    ExpectMatrixRowsMatch(m);
    for (std::size_t i = 0; i < records.layouts.size(); ++i)
    {
        const QVariantMap row = m.layouts.get(static_cast<int>(i));
        EXPECT_EQ(row.value(QStringLiteral("id")).toString(), QtCommon::ToQString(records.layouts[i].Info.Id));
        // Holds only while the layout ids are distinct, since `findRowById` returns the first
        // match.
        EXPECT_EQ(m.layouts.findRowById(row.value(QStringLiteral("id")).toString()), static_cast<int>(i));
    }
}

TEST(MatrixListModelsTest, QmlDelegatesReadTheRolesByName)
{
    MatrixModels m;
    m.AddGroup("G1", "Zulu", "#ff0000");
    m.AddGroup("G2", "Alpha", "#00ff00");
    m.AddLayout("L1", "Main", 2, 5);
    // Declared after the models, so the QML items that use them are destroyed first.
    guitest::QmlViewHarness harness;
    // The context properties are set before Load, because the Repeaters resolve these names as
    // soon as the QML is created.
    harness.SetContextProperty(QStringLiteral("_matrix_group_model"), &m.groups);
    harness.SetContextProperty(QStringLiteral("_matrix_group_sort_model"), &m.sorted);
    harness.SetContextProperty(QStringLiteral("_matrix_layouts_model"), &m.layouts);
    // The two delegates cover both ways to read a role: required properties, which the view fills
    // from roles of the same name, and the `model` object. The layout text ends in "true" when the
    // row has no `display` property.
    QQuickItem* root = harness.Load(QStringLiteral(R"(
import QtQuick
Item {
    // The delegates' texts in row order, "|" between.
    function texts(repeater) {
        let all = [];
        for (let i = 0; i < repeater.count; ++i)
            all.push(repeater.itemAt(i).text);
        return all.join("|");
    }
    Repeater {
        id: groups
        model: _matrix_group_sort_model
        delegate: Item {
            required property string name
            required property string color
            property string text: name + " " + color
        }
    }
    Repeater {
        id: layouts
        model: _matrix_layouts_model
        delegate: Item {
            required property var model
            property string text: model.id + " " + model.name + " " + model.buttonFieldRows + "x"
                                  + model.buttonFieldColumns + " " + (model.display === undefined)
        }
    }
}
)"));
    ASSERT_NE(root, nullptr);
    // The groups were added as Zulu, Alpha; the reversed order shows that the Repeater follows the
    // sort model.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("texts(groups)")).toString(),
              QStringLiteral("Alpha #00ff00|Zulu #ff0000"));
    EXPECT_EQ(harness.Eval(root, QStringLiteral("texts(layouts)")).toString(), QStringLiteral("L1 Main 2x5 true"));

    // The calls the views make.
    m.groups.SetSwitchToCreatedId(QStringLiteral("G1"));
    struct Call
    {
        std::string expression;
        QVariant expected;
    };
    // In `groups` G2 is row 1; in the sort model G1, named "Zulu", is row 1 behind "Alpha". The
    // entry address is compared inside the expression, so both sides are JavaScript numbers.
    for (const Call& c : {
             Call{"_matrix_group_model.getPersistentModelIndexById('G2').row", 1},
             Call{"_matrix_group_sort_model.getSwitchToCreatedPersistentModelIndex().row", 1},
             Call{"_matrix_group_model.getSwitchToCreatedId()", MatrixQ("G1")},
             Call{"_matrix_group_model.getEntryPtrById('G2') == " +
                      QString::number(EntryAddress(m.source.groups.rows[1])).toStdString(),
                  true},
             Call{"_matrix_layouts_model.get(0).buttonFieldColumns", 5},
             Call{"_matrix_layouts_model.findRowById('L1')", 0},
         })
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(harness.Eval(root, QString::fromStdString(c.expression)), c.expected);
    }
    harness.Eval(root, QStringLiteral("_matrix_group_model.deleteMatrixGroup('G2')"));
    // The whole record is compared, so this also shows that none of the lookups above sent a
    // request.
    EXPECT_EQ(m.source.calls, std::vector<std::string>{"DeleteMatrixGroup(G2)"});
}
} // namespace

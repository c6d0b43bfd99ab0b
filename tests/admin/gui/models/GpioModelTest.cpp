// The GPIO table over a stand-in source: rows that follow the data
// manager's inserts, removals, resets and change notifications under Qt's
// model tester, the cells and their lists (a VX607 hides its first four),
// header data, flags and columns, the local edit and the send of an input
// or output, the apply operations, the automation device filter, the
// device list and its signal, and the table as QML reads it.

#include "ListModelsSource.h"

#include "support/QmlViewHarness.h"

#include "entries/EntryBase.h"
#include "models/GPIOModel.h"
#include "qtsupport/EnumConvert.h"

#include <QtGui/QStandardItemModel>
#include <QtQuick/QQuickItem>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace listmodelstest;
using Tester = QAbstractItemModelTester;
using UiEnums::DeviceType;
using UiEnums::UserValue;

// The model answers roles as plain int, so the enum values are converted once here and compared as
// int in the tests.
constexpr int kGpioVisualTypeRole = static_cast<int>(GpioRole::VisualType);
constexpr int kGpioTypeRole = static_cast<int>(GpioRole::Type);
constexpr int kGpioNameRole = static_cast<int>(GpioRole::Name);
constexpr int kGpioIdRole = static_cast<int>(GpioRole::Id);
constexpr int kGpiRole = static_cast<int>(GpioRole::GPI);
// The cell test uses the number after this one as a role the model doesn't answer, so a role added
// behind GPO would need that case changed too.
constexpr int kGpoRole = static_cast<int>(GpioRole::GPO);

// An empty literal gives an empty string, which the tests use for a device without a title.
QString GpioQ(const char* text)
{
    return QString::fromUtf8(text);
}

// A cell's list as "index name value userValue" per item, ";" between.
std::string GpioListText(const QVariant& cell)
{
    // The last number is the forced value: 0 undefined, 1 false, 2 true. The item {1, "In1", true,
    // UserValue::False} becomes "1 In1 1 1", and {2, "In2", false, UserValue::True} becomes "2 In2
    // 0 2".
    std::string text;
    // A cell that holds no list converts to an empty one, so its text is "" just as for a list
    // without items. A caller that must tell the two apart has to check the variant's type as
    // well.
    for (const QVariant& element : cell.toList())
    {
        const QVariantMap map = element.toMap();
        // A missing key would read as 0 or an empty name below and could pass for real data, and
        // an extra key would not show at all. The count catches both. It is an EXPECT because
        // ASSERT can't be used in a function that returns a value.
        EXPECT_EQ(map.size(), 4);
        if (!text.empty())
            text += ";";
        text += std::to_string(map.value(QStringLiteral("gpioIndex")).toInt()) + " " +
                ListU8(map.value(QStringLiteral("gpioName")).toString()) + " " +
                (map.value(QStringLiteral("gpioValue")).toBool() ? "1" : "0") + " " +
                std::to_string(map.value(QStringLiteral("gpioUserValue")).toInt());
    }
    return text;
}

// The same text of an entry's items, the VX607's first four left out.
std::string GpioItemsText(const GPIOInfoData& device, const std::vector<GpioValueItem>& items)
{
    std::string text;
    for (const GpioValueItem& item : items)
    {
        // The rule goes by the item's number, not by its place in the list: once item 0 is
        // deleted, 1 to 3 are still left out and 4 is still the first one shown.
        if (device.deviceType == DeviceType::VX607 && item.index < 4)
            continue;
        if (!text.empty())
            text += ";";
        text += std::to_string(item.index) + " " + ListU8(item.name) + " " + (item.value ? "1" : "0") + " " +
                std::to_string(static_cast<int>(item.userValue));
    }
    return text;
}

// Members are built in this order and destroyed in reverse: the model refers to the source, and
// the tester watches the model, so neither may outlive what it uses.
struct GpioFixture
{
    ListModelsSource source;
    GPIOModel model{source};
    // The tester listens to the model's signals and ends the program at the first broken rule of
    // the item model contract. Each test that changes rows through this fixture therefore checks
    // the begin and end calls as well, without asserting them.
    Tester tester{&model, Tester::FailureReportingMode::Fatal};

    // Appends the row through the model, so the insert is announced like one from the data
    // manager. The returned entry belongs to the source; tests hold on to it across later inserts
    // and removals and change its data in place.
    GPIOInfoEntry& Add(const char* id, DeviceType type, const char* title, const std::vector<GpioSpec>& gpi,
                       const std::vector<GpioSpec>& gpo = {})
    {
        return AppendGpioRow(model, source.gpio, MakeGpioEntry(GpioQ(id), type, GpioQ(title), gpi, gpo));
    }
    std::string Cell(int row, int column, int role = Qt::DisplayRole) const
    {
        // The index comes from the model itself, so this is for cells inside the table; outside it
        // the index would be invalid and the text empty.
        return GpioListText(model.data(model.index(row, column), role));
    }
};

// One item for each forced value. In1 and In2 are forced against their own value, so a mix-up of
// the two fields shows in the text "0 In0 0 0;1 In1 1 1;2 In2 0 2". Tests use the same set for
// outputs.
const std::vector<GpioSpec> kGpioThreeInputs{
    {0, "In0", false, UserValue::Undefined},
    {1, "In1", true, UserValue::False},
    {2, "In2", false, UserValue::True},
};

// Every row shows its entry's values and lists, and the device list is the
// entries'.
void ExpectGpioRowsMatch(const GpioFixture& f)
{
    // Stops here on a mismatch, since the loop indexes the source's rows by the model's count.
    // ASSERT leaves just this function; the calling test goes on.
    ASSERT_EQ(f.model.rowCount(), static_cast<int>(f.source.gpio.rows.size()));
    QVariantList devices;
    for (int row = 0; row < f.model.rowCount(); ++row)
    {
        SCOPED_TRACE(row);
        const GPIOInfoData& device = f.source.gpio.rows[static_cast<std::size_t>(row)]->data;
        EXPECT_EQ(f.model.data(f.model.index(row, 0), Qt::DisplayRole).toString(),
                  OrvanelCommon::Ui::EnumConvert::DeviceTypeToStr(device.deviceType));
        EXPECT_EQ(f.model.data(f.model.index(row, 1), Qt::DisplayRole).toString(), device.deviceTitle);
        EXPECT_EQ(f.model.data(f.model.index(row, 2), Qt::DisplayRole).toString(), device.deviceId);
        // The cells come from the model's own copy and the expected text from the source's entry,
        // so this holds while no local edit by setGpioValue is pending.
        EXPECT_EQ(f.Cell(row, 3), GpioItemsText(device, device.gpi));
        EXPECT_EQ(f.Cell(row, 4), GpioItemsText(device, device.gpo));
        // The device list falls back to the id where the title is empty, while column 1 above
        // shows the raw title. An untitled D2 is listed with title "D2" and has an empty name
        // cell.
        devices.append(QVariantMap{
            {QStringLiteral("title"), device.deviceTitle.isEmpty() ? device.deviceId : device.deviceTitle},
            {QStringLiteral("id"), device.deviceId}});
    }
    // The property's getter and the method must give the same list, in row order.
    EXPECT_EQ(f.model.allDevices(), devices);
    EXPECT_EQ(f.model.getAllDevices(), devices);
}

TEST(GpioModelTest, RowsFollowSeededInsertsRemovalsResetsAndNotifications)
{
    // SCOPED_TRACE text is printed with a failed assertion, which doesn't happen when the tester
    // ends the program. The note is given the same seed and step for that case.
    FatalStepNote note;
    // VX607 is among the types so that the random rows also go through the rule that hides items 0
    // to 3.
    static const DeviceType kTypes[] = {DeviceType::VX607, DeviceType::VX604, DeviceType::VX612,
                                        DeviceType::Desktop};
    for (const unsigned seed : {1U, 2U, 3U, 4U})
    {
        SCOPED_TRACE(seed);
        GpioFixture f;
        // pick(n) yields a number below n, so it can index an array of n elements but must not be
        // called with 0.
        SeededPick pick(seed);
        int made = 0;
        const auto newDevice = [&] {
            // The counter isn't reset when rows go, so ids stay unique within a seed, also across
            // removals and resets.
            ++made;
            std::vector<GpioSpec> gpi;
            std::vector<GpioSpec> gpo;
            // Up to six items, numbered 0 to 5: a VX607 may thus end up with an empty cell, or
            // with 4 and 5 shown. The count is drawn once in the loop's initializer; in the
            // condition it would be drawn anew on each pass.
            for (std::uint32_t i = 0, n = static_cast<std::uint32_t>(pick(7)); i < n; ++i)
                gpi.push_back({i, "in", pick(2) == 1, static_cast<UserValue>(pick(3))});
            for (std::uint32_t i = 0, n = static_cast<std::uint32_t>(pick(7)); i < n; ++i)
                gpo.push_back({i, "out", pick(2) == 1, static_cast<UserValue>(pick(3))});
            return MakeGpioEntry(QString::fromStdString("D" + std::to_string(made)), kTypes[pick(std::size(kTypes))],
                                 pick(2) == 1 ? QStringLiteral("Title") : QString(), gpi, gpo);
        };
        for (int step = 0; step < 80; ++step)
        {
            // 0 and 1 insert, 2 removes, 3 resets, 4 changes items, 5 creates and 6 deletes one.
            // Inserting has two of the seven numbers so that the table tends to have rows for the
            // other operations.
            const std::size_t op = pick(7);
            note.Step("seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " + std::to_string(op));
            SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
            auto& rows = f.source.gpio.rows;
            switch (op)
            {
            case 0:
            case 1:
                AppendGpioRow(f.model, f.source.gpio, newDevice());
                break;
            case 2:
                // Removing from an empty table has no row to pick, so the step does nothing and
                // the comparison below still runs.
                if (!rows.empty())
                    RemoveGpioRow(f.model, f.source.gpio, pick(rows.size()));
                break;
            case 3: {
                std::vector<std::unique_ptr<GPIOInfoEntry>> devices;
                // Up to five new rows; zero makes it a reset to an empty table.
                for (std::size_t n = pick(6); n > 0; --n)
                    devices.push_back(newDevice());
                ResetGpioRows(f.model, f.source.gpio, std::move(devices));
                break;
            }
            default: {
                // A change notification: the entry first, then the copy.
                if (rows.empty())
                    break;
                GPIOInfoEntry& entry = *rows[pick(rows.size())];
                const bool inputs = pick(2) == 0;
                std::vector<GpioValueItem>& items = inputs ? entry.data.gpi : entry.data.gpo;
                // Numbers run to 7 while new devices have at most 0 to 5, so some notifications
                // name an item the entry doesn't have. The table must stay equal to the entry then
                // too.
                const std::uint64_t number = pick(8);
                const GPIOModel::GpioIndices indices{number};
                // Finds the first item of that number. Created steps can add a number twice, and
                // the table must then show the change or the removal on the same one of the two.
                const auto found = std::find_if(items.begin(), items.end(),
                                                [number](const GpioValueItem& item) { return item.index == number; });
                if (op == 4)
                {
                    if (found != items.end())
                    {
                        // Flipping the value makes sure that the item really differs from the
                        // model's copy, even when an earlier step already renamed it.
                        found->value = !found->value;
                        found->name = QStringLiteral("changed");
                    }
                    inputs ? f.model.ApplyGpiChanged(entry, indices) : f.model.ApplyGpoChanged(entry, indices);
                }
                else if (op == 5)
                {
                    // Appended without looking whether the number is taken, which is how
                    // duplicates get into the lists.
                    items.emplace_back(static_cast<std::uint32_t>(number), QStringLiteral("new"), true,
                                       UserValue::True);
                    inputs ? f.model.ApplyGpiCreated(entry, indices) : f.model.ApplyGpoCreated(entry, indices);
                }
                else
                {
                    // Without a match the entry stays as it is, but the notification is sent all
                    // the same.
                    if (found != items.end())
                        items.erase(found);
                    inputs ? f.model.ApplyGpiDeleted(entry, indices) : f.model.ApplyGpoDeleted(entry, indices);
                }
                break;
            }
            }
            // Compares the whole table after each step, also one that changed nothing, so a
            // failure points at the step that caused it.
            ExpectGpioRowsMatch(f);
        }
    }
}

TEST(GpioModelTest, CellsAnswerByColumnAndRole)
{
    GpioFixture f;
    f.Add("D1", DeviceType::VX604, "Desk", kGpioThreeInputs, {{0, "Out0", true, UserValue::True}});
    // A second row without title or items, for the cases where a cell is empty but still present.
    f.Add("D2", DeviceType::VX612, "", {});
    const std::string inputs = "0 In0 0 0;1 In1 1 1;2 In2 0 2";
    const std::string outputs = "0 Out0 1 2";
    struct Case
    {
        int row;
        int column;
        int role;
        QVariant expected;  // for the lists, a text of GpioListText
        bool list;
    };
    // The visual type is 0 in the text columns and 1 in the list columns. Unlike the other named
    // roles it depends on the column, so column 5 has no answer for it. The last cases leave the
    // table by one row or column, or ask for a role the model doesn't answer.
    const Case cases[] = {
        {0, 0, Qt::DisplayRole, OrvanelCommon::Ui::EnumConvert::DeviceTypeToStr(DeviceType::VX604), false},
        {0, 1, Qt::DisplayRole, GpioQ("Desk"), false},
        {0, 2, Qt::DisplayRole, GpioQ("D1"), false},
        {0, 3, Qt::DisplayRole, QString::fromStdString(inputs), true},
        {0, 4, Qt::DisplayRole, QString::fromStdString(outputs), true},
        {0, 0, kGpioVisualTypeRole, 0, false},
        {0, 2, kGpioVisualTypeRole, 0, false},
        {0, 3, kGpioVisualTypeRole, 1, false},
        {0, 4, kGpioVisualTypeRole, 1, false},
        // The named roles read the row whatever the column.
        {0, 4, kGpioTypeRole, OrvanelCommon::Ui::EnumConvert::DeviceTypeToStr(DeviceType::VX604), false},
        {0, 3, kGpioNameRole, GpioQ("Desk"), false},
        {0, 0, kGpioIdRole, GpioQ("D1"), false},
        {0, 0, kGpiRole, QString::fromStdString(inputs), true},
        {0, 1, kGpoRole, QString::fromStdString(outputs), true},
        // The raw title, not the id in its place.
        {1, 1, Qt::DisplayRole, QString(), false},
        {1, 3, Qt::DisplayRole, QString(), true},
        {0, 0, Qt::EditRole, QVariant(), false},
        {0, 0, kGpoRole + 1, QVariant(), false},
        {2, 2, Qt::DisplayRole, QVariant(), false},
        {-1, 2, Qt::DisplayRole, QVariant(), false},
        {0, 5, Qt::DisplayRole, QVariant(), false},
        {0, 5, kGpioVisualTypeRole, QVariant(), false},
    };
    // Indexes of any cell, also outside the table: `data` reads the row and
    // the column only.
    QStandardItemModel probe(8, 8);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + "/" + std::to_string(c.role));
        // The model's own index() would turn (2, 2) into an invalid index, and the bounds check in
        // data would not see the row. The probe has 8 by 8 cells, so it delivers (2, 2) and (0, 5)
        // as they are. For row -1 it gives an invalid index, whose row and column are both -1.
        const QVariant value = f.model.data(probe.index(c.row, c.column), c.role);
        if (c.list)
        {
            // An empty list and no answer give the same text, so the type is checked too: cell (1,
            // 3) must be a list without items, not an invalid value.
            EXPECT_EQ(value.typeId(), QMetaType::QVariantList);
            EXPECT_EQ(GpioListText(value), c.expected.toString().toStdString());
        }
        else
        {
            EXPECT_EQ(value, c.expected);
            // Separates an empty title, which is a valid value, from a cell that doesn't exist.
            EXPECT_EQ(value.isValid(), c.expected.isValid());
        }
    }
}

TEST(GpioModelTest, AVx607HidesItsFirstFourInputsAndOutputs)
{
    // Six items put one on each side of the limit: 3 is the last one hidden and 4 the first one
    // shown. The forced value of "f" makes sure that hiding doesn't shift values between items.
    const std::vector<GpioSpec> six{{0, "a", false, UserValue::Undefined}, {1, "b", false, UserValue::Undefined},
                                    {2, "c", false, UserValue::Undefined}, {3, "d", false, UserValue::Undefined},
                                    {4, "e", true, UserValue::Undefined},  {5, "f", false, UserValue::True}};
    struct Case
    {
        DeviceType type;
        const char* shown;
    };
    // The other two types show all six, so the hiding is tied to VX607 and not applied to an
    // unknown type either.
    for (const Case& c : {Case{DeviceType::VX607, "4 e 1 0;5 f 0 2"},
                          Case{DeviceType::VX604, "0 a 0 0;1 b 0 0;2 c 0 0;3 d 0 0;4 e 1 0;5 f 0 2"},
                          Case{DeviceType::None, "0 a 0 0;1 b 0 0;2 c 0 0;3 d 0 0;4 e 1 0;5 f 0 2"}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        GpioFixture f;
        f.Add("D1", c.type, "", six, six);
        EXPECT_EQ(f.Cell(0, 3), c.shown);
        EXPECT_EQ(f.Cell(0, 4), c.shown);
        // The data manager's list is whole.
        EXPECT_EQ(f.model.GetDeviceGpiItems(QStringLiteral("D1")).size(), 6U);
    }
}

TEST(GpioModelTest, HeaderColumnsAndFlags)
{
    GpioFixture f;
    f.Add("D1", DeviceType::VX604, "", kGpioThreeInputs);
    struct Column
    {
        const char* text;
        int role;
        bool editable;
    };
    // In column order: the loop takes the position here as the column number. The two list columns
    // are the editable ones.
    const Column columns[] = {{"Type", kGpioTypeRole, false},
                              {"Name", kGpioNameRole, false},
                              {"Id", kGpioIdRole, false},
                              {"GPI", kGpiRole, true},
                              {"GPO", kGpoRole, true}};
    // The loop below indexes the descriptors with 0 to 4, so a wrong count has to stop the test
    // first.
    ASSERT_EQ(f.model.columnCount(), 5);
    QVariantList available;
    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE(k);
        const Column& c = columns[k];
        // The display role of a header is a map, not a plain string, so a view gets the column's
        // role and position along with its text. Long and short text are the same for these
        // columns.
        const QVariantMap expected{{QStringLiteral("text"), GpioQ(c.text)},
                                   {QStringLiteral("shortText"), GpioQ(c.text)},
                                   {QStringLiteral("value"), c.role},
                                   {QStringLiteral("index"), QVariant::fromValue<qulonglong>(k)}};
        EXPECT_EQ(f.model.headerData(k, Qt::Horizontal, Qt::DisplayRole), QVariant(expected));
        EXPECT_EQ(f.model.getColumnRole(k), c.role);
        EXPECT_EQ(f.model.getColumnDescriptors()[static_cast<std::size_t>(k)],
                  (ColumnDescriptor{c.role, GpioQ(c.text), GpioQ(c.text)}));
        EXPECT_EQ(f.model.flags(f.model.index(0, k)).testFlag(Qt::ItemIsEditable), c.editable);
        EXPECT_TRUE(f.model.flags(f.model.index(0, k)).testFlag(Qt::ItemIsEnabled));
        available.append(QVariantMap{{QStringLiteral("name"), GpioQ(c.text)}, {QStringLiteral("role"), c.role}});
    }
    EXPECT_EQ(f.model.bindableAvailableColumns().value(), available);
    EXPECT_EQ(f.model.getItemModel(), &f.model);

    struct Invalid
    {
        int section;
        Qt::Orientation orientation;
        int role;
    };
    // Each case breaks a single condition: the orientation, the role, or the section, which is
    // once just before the first and once just after the last column.
    for (const Invalid& c : {Invalid{0, Qt::Vertical, Qt::DisplayRole}, Invalid{0, Qt::Horizontal, Qt::EditRole},
                             Invalid{-1, Qt::Horizontal, Qt::DisplayRole},
                             Invalid{5, Qt::Horizontal, Qt::DisplayRole}})
    {
        SCOPED_TRACE(c.section);
        EXPECT_FALSE(f.model.headerData(c.section, c.orientation, c.role).isValid());
    }
    EXPECT_EQ(f.model.getColumnRole(-1), -1);
    EXPECT_EQ(f.model.getColumnRole(5), -1);
    EXPECT_EQ(f.model.flags(QModelIndex()), Qt::NoItemFlags);
    // A cell has no rows or columns under it.
    EXPECT_EQ(f.model.rowCount(), 1);
    // In Qt's table models a valid parent has no children. If the counts ignored the parent, a
    // view or the tester would take each cell for the root of another table.
    EXPECT_EQ(f.model.rowCount(f.model.index(0, 3)), 0);
    EXPECT_EQ(f.model.columnCount(f.model.index(0, 3)), 0);
}

TEST(GpioModelTest, PersistentIndexesOfEntries)
{
    GpioFixture f;
    f.Add("D1", DeviceType::VX604, "", kGpioThreeInputs);
    // The second row is the one looked up, so an answer that is fixed to row 0 would be noticed.
    const GPIOInfoEntry& second = f.Add("D2", DeviceType::VX604, "", kGpioThreeInputs);
    // An entry of another kind that exists but isn't in this table; the lookups must answer it
    // with an invalid index, the same as null.
    const auto group = MakeGroupEntry(GpioQ("G1"), GpioQ("Group"), GpioQ("#000000"));
    EXPECT_EQ(f.model.persistentIndexOfEntry(&second), QPersistentModelIndex(f.model.index(1, 0)));
    EXPECT_FALSE(f.model.persistentIndexOfEntry(group.get()).isValid());
    EXPECT_FALSE(f.model.persistentIndexOfEntry(nullptr).isValid());
    // The same lookup with the entry's address as a number, where 0 stands for no entry. Both
    // lookups give column 0 of the entry's row.
    EXPECT_EQ(f.model.getPersistentModelIndex(EntryAddress(&second)), QPersistentModelIndex(f.model.index(1, 0)));
    EXPECT_FALSE(f.model.getPersistentModelIndex(0).isValid());
    EXPECT_FALSE(f.model.getPersistentModelIndex(EntryAddress(group.get())).isValid());
    // Proxies find the interface through the meta-object system.
    QObject* object = &f.model;
    // qobject_cast finds an interface only if the class names it in Q_INTERFACES. Without that the
    // code still compiles and the cast gives null.
    EXPECT_EQ(qobject_cast<IBaseItemModel*>(object), static_cast<IBaseItemModel*>(&f.model));
}

// A cell's list as a view hands it back, with one element's forced value
// (and name) changed.
QVariantList GpioEdited(const GpioFixture& f, int column, int gpioIndex, int userValue, const char* name)
{
    // Reads row 0, so the device under test has to be the first one added.
    QVariantList list = f.model.data(f.model.index(0, column), Qt::DisplayRole).toList();
    for (QVariant& element : list)
    {
        QVariantMap map = element.toMap();
        // Elements with other numbers go back unchanged; if none matches, the list returns as it
        // was read.
        if (map.value(QStringLiteral("gpioIndex")).toInt() != gpioIndex)
            continue;
        map[QStringLiteral("gpioUserValue")] = userValue;
        map[QStringLiteral("gpioName")] = GpioQ(name);
        // toMap gave a copy, so the edited map has to be stored back into the list.
        element = map;
    }
    return list;
}

// Leaves out gpioValue on purpose: an edit carries the name and the forced value, while the item's
// own value is taken from the model.
QVariantMap GpioMap(int index, const char* name, int userValue)
{
    return {{QStringLiteral("gpioIndex"), index},
            {QStringLiteral("gpioName"), GpioQ(name)},
            {QStringLiteral("gpioUserValue"), userValue}};
}

TEST(GpioModelTest, SendGpioValueSendsTheStoredItemWithTheEditedNameAndValue)
{
    GpioFixture f;
    f.Add("D1", DeviceType::VX604, "", kGpioThreeInputs, {{0, "Out0", true, UserValue::Undefined}});
    // Three maps, each short of one key. All three keys are needed for an element to count.
    QVariantMap noName = GpioMap(1, "x", 2);
    noName.remove(QStringLiteral("gpioName"));
    QVariantMap noUserValue = GpioMap(1, "x", 2);
    noUserValue.remove(QStringLiteral("gpioUserValue"));
    QVariantMap noIndex = GpioMap(1, "x", 2);
    noIndex.remove(QStringLiteral("gpioIndex"));
    struct Case
    {
        const char* name;
        int column;
        const char* device;
        QVariant list;
        int gpioIndex;
        const char* sent;  // null: nothing
    };
    // A sent call reads device, number, name, value, forced value. For input 1 the list gives
    // "Renamed" and 2, and the stored In1 adds its value 1, hence "SendGpi(D1,1,Renamed,1,2)".
    // Column 3 sends an input, column 4 an output, other columns nothing. Number -1 is there
    // because item numbers are unsigned, and a converted -1 would be a huge one.
    const Case cases[] = {
        {"input 1", 3, "D1", GpioEdited(f, 3, 1, 2, "Renamed"), 1, "SendGpi(D1,1,Renamed,1,2)"},
        {"output 0", 4, "D1", GpioEdited(f, 4, 0, 1, "Out0"), 0, "SendGpo(D1,0,Out0,1,1)"},
        {"the first matching element", 3, "D1", QVariantList{GpioMap(1, "first", 1), GpioMap(1, "second", 2)}, 1,
         "SendGpi(D1,1,first,1,1)"},
        {"an unreadable element skipped", 3, "D1", QVariantList{noName, GpioMap(1, "good", 2)}, 1,
         "SendGpi(D1,1,good,1,2)"},
        {"not a list", 3, "D1", QVariant(GpioMap(1, "x", 2)), 1, nullptr},
        {"column 2", 2, "D1", GpioEdited(f, 3, 1, 2, "x"), 1, nullptr},
        {"column 5", 5, "D1", GpioEdited(f, 3, 1, 2, "x"), 1, nullptr},
        {"an empty list", 3, "D1", QVariantList{}, 1, nullptr},
        {"no gpioName", 3, "D1", QVariantList{noName}, 1, nullptr},
        {"no gpioUserValue", 3, "D1", QVariantList{noUserValue}, 1, nullptr},
        {"no gpioIndex", 3, "D1", QVariantList{noIndex}, 1, nullptr},
        {"an empty map", 3, "D1", QVariantList{QVariantMap()}, 1, nullptr},
        {"another index", 3, "D1", QVariantList{GpioMap(2, "x", 2)}, 1, nullptr},
        {"no such input", 3, "D1", QVariantList{GpioMap(7, "x", 2)}, 7, nullptr},
        {"a negative index", 3, "D1", QVariantList{GpioMap(-1, "x", 2)}, -1, nullptr},
        {"an unknown device", 3, "D9", GpioEdited(f, 3, 1, 2, "x"), 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the recorded calls are emptied before each. Sending
        // leaves the model as it was, so no case depends on the ones before it.
        f.source.calls.clear();
        QSignalSpy changes(&f.model, &QAbstractItemModel::dataChanged);
        f.model.sendGpioValue(c.column, GpioQ(c.device), c.list, c.gpioIndex);
        // Compares the whole list of calls, so a second call or one of the wrong kind fails as
        // well.
        EXPECT_EQ(f.source.calls, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        // The new state comes back as a notification.
        EXPECT_EQ(changes.size(), 0);
        EXPECT_EQ(f.Cell(0, 3), "0 In0 0 0;1 In1 1 1;2 In2 0 2");
    }
}

TEST(GpioModelTest, SetGpioValueIsALocalSilentEditUntilTheNextCopy)
{
    struct Case
    {
        const char* name;
        int column;
        const char* device;
        int gpioIndex;
        const char* inputs;   // the input cell after the edit
        const char* outputs;  // the output cell after the edit
    };
    // An edit replaces the name and the forced value and keeps the item's value: "1 In1 1 1"
    // becomes "1 Local 1 2". A wrong column, device or number leaves both cells as they were.
    const Case cases[] = {
        {"input 1", 3, "D1", 1, "0 In0 0 0;1 Local 1 2;2 In2 0 2", "0 Out0 1 0"},
        {"output 0", 4, "D1", 0, "0 In0 0 0;1 In1 1 1;2 In2 0 2", "0 Local 1 2"},
        {"column 2", 2, "D1", 1, "0 In0 0 0;1 In1 1 1;2 In2 0 2", "0 Out0 1 0"},
        {"an unknown device", 3, "D9", 1, "0 In0 0 0;1 In1 1 1;2 In2 0 2", "0 Out0 1 0"},
        {"no such input", 3, "D1", 5, "0 In0 0 0;1 In1 1 1;2 In2 0 2", "0 Out0 1 0"},
    };
    // What ends the local edit: a change notification of the item, a row
    // inserted, a row removed.
    enum class Refresh
    {
        Changed,
        Inserted,
        Removed,
    };
    for (const Case& c : cases)
        for (const Refresh refresh : {Refresh::Changed, Refresh::Inserted, Refresh::Removed})
        {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(refresh)));
            // A new fixture for each pair of edit and refresh, since an edit left over from one
            // pair would show in the next.
            GpioFixture f;
            GPIOInfoEntry& entry =
                f.Add("D1", DeviceType::VX604, "", kGpioThreeInputs, {{0, "Out0", true, UserValue::Undefined}});
            // A second device, so that a row other than the edited one can be removed. The edit of
            // D1 must end even though its own row isn't touched.
            f.Add("D2", DeviceType::VX604, "", kGpioThreeInputs);
            const QVariantList edit{GpioMap(c.gpioIndex, "Local", 2)};
            QSignalSpy changes(&f.model, &QAbstractItemModel::dataChanged);
            f.model.setGpioValue(c.column, GpioQ(c.device), edit, c.gpioIndex);
            EXPECT_EQ(f.Cell(0, 3), c.inputs);
            EXPECT_EQ(f.Cell(0, 4), c.outputs);
            // No signal is sent, so a view isn't told to read the cell again; the edited value is
            // there when something else makes it read.
            EXPECT_EQ(changes.size(), 0);
            EXPECT_TRUE(f.source.calls.empty());
            // The data manager's values stay and come back.
            EXPECT_EQ(GpioItemsText(entry.data, entry.data.gpi), "0 In0 0 0;1 In1 1 1;2 In2 0 2");
            switch (refresh)
            {
            case Refresh::Changed:
                // Names all items of both lists, so the edited one is copied again whichever case
                // ran.
                f.model.ApplyGpiChanged(entry, {0, 1, 2});
                f.model.ApplyGpoChanged(entry, {0});
                break;
            case Refresh::Inserted:
                f.Add("D3", DeviceType::VX604, "", {});
                break;
            case Refresh::Removed:
                RemoveGpioRow(f.model, f.source.gpio, 1);
                break;
            }
            EXPECT_EQ(f.Cell(0, 3), "0 In0 0 0;1 In1 1 1;2 In2 0 2");
            EXPECT_EQ(f.Cell(0, 4), "0 Out0 1 0");
        }
}

TEST(GpioModelTest, ApplyOperationsCopyTheNamedItemsAndSignalTheCellOnce)
{
    struct Case
    {
        const char* name;
        bool outputs;
        // Also the position in the two tables of member functions below, so their order must match
        // these numbers.
        int op;  // 0 changed, 1 created, 2 deleted
        std::vector<GpioSpec> entryItems;  // the data manager's items after the notification
        GPIOModel::GpioIndices indices;
        const char* shown;  // the cell afterwards
    };
    // Items 1 and 2 both differ from the model's copy, but the first case names just 1. In2 must
    // then keep its old text, which shows that the named items are copied and not the whole list.
    const std::vector<GpioSpec> changed{{0, "In0", false, UserValue::Undefined},
                                        {1, "New1", false, UserValue::True},
                                        {2, "New2", true, UserValue::False}};
    // Holds two items numbered 1 and a new 9. Announcing 9 must not bring in "Twin"; announcing 1
    // appends the last item of that number, so both "1 In1" and "1 Twin" are shown.
    const std::vector<GpioSpec> created{{0, "In0", false, UserValue::Undefined},
                                        {1, "In1", true, UserValue::False},
                                        {2, "In2", false, UserValue::True},
                                        {1, "Twin", false, UserValue::True},
                                        {9, "Nine", true, UserValue::Undefined}};
    // The deleted cases leave the entry without items: the model removes the named numbers from
    // its copy and doesn't take over the entry's list, so "deleted 1" still shows 0 and 2. Unknown
    // numbers and an empty set change nothing.
    const Case cases[] = {
        {"changed 1", false, 0, changed, {1}, "0 In0 0 0;1 New1 0 2;2 In2 0 2"},
        {"changed 2 and 1", false, 0, changed, {2, 1}, "0 In0 0 0;1 New1 0 2;2 New2 1 1"},
        {"changed, unknown", false, 0, changed, {7}, "0 In0 0 0;1 In1 1 1;2 In2 0 2"},
        {"changed, none", false, 0, changed, {}, "0 In0 0 0;1 In1 1 1;2 In2 0 2"},
        {"created 9", false, 1, created, {9}, "0 In0 0 0;1 In1 1 1;2 In2 0 2;9 Nine 1 0"},
        {"created, the last of a number", false, 1, created, {1}, "0 In0 0 0;1 In1 1 1;2 In2 0 2;1 Twin 0 2"},
        {"created, unknown", false, 1, created, {7}, "0 In0 0 0;1 In1 1 1;2 In2 0 2"},
        {"deleted 1", false, 2, {}, {1}, "0 In0 0 0;2 In2 0 2"},
        {"deleted 0 and 2", false, 2, {}, {0, 2}, "1 In1 1 1"},
        {"deleted, unknown", false, 2, {}, {7}, "0 In0 0 0;1 In1 1 1;2 In2 0 2"},
        {"output changed 1", true, 0, changed, {1}, "0 In0 0 0;1 New1 0 2;2 In2 0 2"},
        {"output created 9", true, 1, created, {9}, "0 In0 0 0;1 In1 1 1;2 In2 0 2;9 Nine 1 0"},
        {"output deleted 1", true, 2, {}, {1}, "0 In0 0 0;2 In2 0 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GpioFixture f;
        // An empty device in front puts D1 in row 1, so a signal or a change for row 0 would be
        // noticed.
        f.Add("D0", DeviceType::VX604, "", {});
        // The model copied the three items when the row was added. Replacing the entry's list
        // afterwards doesn't reach that copy, so what the cell shows next is the work of the one
        // apply call.
        GPIOInfoEntry& entry = f.Add("D1", DeviceType::VX604, "", kGpioThreeInputs, kGpioThreeInputs);
        (c.outputs ? entry.data.gpo : entry.data.gpi) = MakeGpioItems(c.entryItems);
        QSignalSpy changes(&f.model, &QAbstractItemModel::dataChanged);
        using Apply = void (GPIOModel::*)(const GPIOInfoEntry&, const GPIOModel::GpioIndices&);
        static const Apply kInputs[] = {&GPIOModel::ApplyGpiChanged, &GPIOModel::ApplyGpiCreated,
                                        &GPIOModel::ApplyGpiDeleted};
        static const Apply kOutputs[] = {&GPIOModel::ApplyGpoChanged, &GPIOModel::ApplyGpoCreated,
                                         &GPIOModel::ApplyGpoDeleted};
        (f.model.*(c.outputs ? kOutputs : kInputs)[c.op])(entry, c.indices);
        const int column = c.outputs ? 4 : 3;
        EXPECT_EQ(f.Cell(1, column), c.shown);
        // The other list and row are untouched.
        EXPECT_EQ(f.Cell(1, c.outputs ? 3 : 4), "0 In0 0 0;1 In1 1 1;2 In2 0 2");
        EXPECT_EQ(f.Cell(0, column), "");
        // One signal for the cell in each case, whether the set names two items, an unknown one or
        // none.
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes[0][0].toModelIndex(), f.model.index(1, column));
        EXPECT_EQ(changes[0][1].toModelIndex(), f.model.index(1, column));
        EXPECT_EQ(changes[0][2].value<QList<int>>(), QList<int>{Qt::DisplayRole});
    }
}

TEST(GpioModelTest, TheAutomationDeviceFilterKeepsKnownDevicesAndSendsOnlyChanges)
{
    GpioFixture f;
    f.Add("D1", DeviceType::VX604, "", {});
    f.Add("D2", DeviceType::VX604, "", {});
    f.Add("D3", DeviceType::VX604, "", {});
    IGpioModelCalls& calls = f.model;
    // Counts the signal that announces the filter as the table sees it, which is the server's
    // filter cut down to devices with a row.
    QSignalSpy received(&f.model, &GPIOModel::automationDevicesFilterReceived);
    struct Receive
    {
        std::vector<std::wstring> ids;
        QSet<QString> kept;
    };
    // X has no row and drops out, and a device named twice counts once. The second and third case
    // both keep nothing, and the signal still comes: an answer of the server is announced even if
    // the visible filter stays the same.
    for (const Receive& c : {Receive{{L"D1", L"X", L"D3"}, {"D1", "D3"}}, Receive{{}, {}},
                             Receive{{L"X"}, {}}, Receive{{L"D2", L"D2"}, {"D2"}},
                             Receive{{L"D1", L"D2", L"D3"}, {"D1", "D2", "D3"}}})
    {
        SCOPED_TRACE(c.ids.size());
        received.clear();
        calls.ApplyAutomationDevicesFilter(c.ids);
        EXPECT_EQ(f.model.GetAutomationDevicesFilter(), c.kept);
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0][0].value<QSet<QString>>(), c.kept);
    }
    EXPECT_EQ(f.model.GetAllDeviceIds(), (QSet<QString>{"D1", "D2", "D3"}));

    // The starting point of the cases below: the server's filter shows two of three devices, so
    // choosing all of them is a real change.
    calls.ApplyAutomationDevicesFilter({L"D1", L"D2"});
    struct Store
    {
        QSet<QString> selected;
        const char* sent;  // null: nothing
    };
    // All devices and none both go out as an empty filter, which stands for no filtering. D1 and
    // D2 equal the held filter and aren't sent. An id without a row, X, is sent along with the
    // others and not dropped as it is on receipt.
    for (const Store& c : {Store{{"D1", "D2", "D3"}, "ChangeUserFilters()"}, Store{{}, "ChangeUserFilters()"},
                           Store{{"D1", "D2"}, nullptr}, Store{{"D2"}, "ChangeUserFilters(D2)"},
                           Store{{"D3", "X"}, "ChangeUserFilters(D3,X)"}})
    {
        SCOPED_TRACE(c.selected.size());
        f.source.calls.clear();
        f.model.StoreAutomationDevicesFilter(c.selected);
        EXPECT_EQ(f.source.calls, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        // Kept until the server's answer comes back.
        EXPECT_EQ(f.model.GetAutomationDevicesFilter(), (QSet<QString>{"D1", "D2"}));
    }

    // A choice of every device while the server's filter shows every device
    // already (none, or all of them) is not sent again.
    for (const std::vector<std::wstring>& held : {std::vector<std::wstring>{}, {L"D1", L"D2", L"D3"}})
        for (const QSet<QString>& selected : {QSet<QString>{}, QSet<QString>{"D1", "D2", "D3"}})
        {
            SCOPED_TRACE(std::to_string(held.size()) + " held, " + std::to_string(selected.size()) + " selected");
            // Held and selected are written in two ways each, but all four pairs mean that every
            // device is shown.
            calls.ApplyAutomationDevicesFilter(held);
            f.source.calls.clear();
            f.model.StoreAutomationDevicesFilter(selected);
            EXPECT_TRUE(f.source.calls.empty());
        }
}

// The server's filter is kept whole: the devices it names count from when
// their rows come, and rows gone or a reset of the list neither lose it nor
// send anything.
TEST(GpioModelTest, TheAutomationDeviceFilterFollowsTheDeviceList)
{
    GpioFixture f;
    f.Add("D1", DeviceType::VX604, "", {});
    f.Add("D2", DeviceType::VX604, "", {});
    IGpioModelCalls& calls = f.model;
    QSignalSpy received(&f.model, &GPIOModel::automationDevicesFilterReceived);
    // D3 has no row yet. It is missing from the visible filter but has to be remembered for the
    // first step below.
    calls.ApplyAutomationDevicesFilter({L"D1", L"D3"});
    EXPECT_EQ(f.model.GetAutomationDevicesFilter(), QSet<QString>{"D1"});
    struct Step
    {
        const char* name;
        std::function<void()> change;
        QSet<QString> kept;
        bool signalled;
    };
    // The steps build on each other and must run in this order. Removing row 0 takes D1 away and
    // leaves D3; the empty reset leaves nothing; when D1, D2 and D3 return, the filter is D1 and
    // D3 again, with no new answer from the server.
    const Step steps[] = {
        {"a device of the filter comes", [&] { f.Add("D3", DeviceType::VX604, "", {}); }, {"D1", "D3"}, true},
        {"another device comes", [&] { f.Add("D4", DeviceType::VX604, "", {}); }, {"D1", "D3"}, false},
        {"a device of the filter goes", [&] { RemoveGpioRow(f.model, f.source.gpio, 0); }, {"D3"}, true},
        {"every row gone", [&] { ResetGpioRows(f.model, f.source.gpio, {}); }, {}, true},
        {"the rows back",
         [&] {
             std::vector<std::unique_ptr<GPIOInfoEntry>> rows;
             for (const char* id : {"D1", "D2", "D3"})
                 rows.push_back(MakeGpioEntry(GpioQ(id), DeviceType::VX604, QString(), {}, {}));
             ResetGpioRows(f.model, f.source.gpio, std::move(rows));
         },
         {"D1", "D3"},
         true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        received.clear();
        step.change();
        EXPECT_EQ(f.model.GetAutomationDevicesFilter(), step.kept);
        // Here the signal comes only when the visible filter changes: D4 isn't in the filter, so
        // its row is silent. A reset signals once, however many rows of the filter it brings back.
        ASSERT_EQ(received.size(), step.signalled ? 1 : 0);
        if (step.signalled)
        {
            EXPECT_EQ(received[0][0].value<QSet<QString>>(), step.kept);
        }
        EXPECT_TRUE(f.source.calls.empty());
    }
}

TEST(GpioModelTest, TheDeviceListIsSignalledOncePerRowChangeAndOncePerReset)
{
    GpioFixture f;
    QSignalSpy devices(&f.model, &GPIOModel::allDevicesChanged);
    struct Step
    {
        const char* name;
        std::function<void()> change;
        int signals;
    };
    const auto device = [](const char* id, const char* title) {
        return MakeGpioEntry(GpioQ(id), DeviceType::VX604, GpioQ(title), kGpioThreeInputs, {});
    };
    // Replaces the table with the given number of untitled devices, R0 onwards; 0 leaves it empty.
    const auto reset = [&](int count) {
        std::vector<std::unique_ptr<GPIOInfoEntry>> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(device(("R" + std::to_string(i)).c_str(), ""));
        ResetGpioRows(f.model, f.source.gpio, std::move(entries));
    };
    // Run in order: the removal of row 0 takes D1, and the resets replace whatever is left.
    // Reading the list must not signal, or a binding that reads it on the signal would start
    // itself again.
    const Step steps[] = {
        // Once as the entry joins the copy, once as the row is announced.
        {"insert", [&] { AppendGpioRow(f.model, f.source.gpio, device("D1", "One")); }, 2},
        {"insert untitled", [&] { AppendGpioRow(f.model, f.source.gpio, device("D2", "")); }, 2},
        {"remove", [&] { RemoveGpioRow(f.model, f.source.gpio, 0); }, 1},
        // One copy and one signal at the end of a reset, whatever its size.
        {"reset of 5", [&] { reset(5); }, 1},
        {"reset of 1", [&] { reset(1); }, 1},
        {"reset to none", [&] { reset(0); }, 1},
        {"refresh", [&] { f.model.RefreshAllDevices(); }, 1},
        {"sync", [&] { f.model.SyncEntries(); }, 1},
        {"read", [&] { (void)f.model.getAllDevices(); }, 0},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        // Drops the signals of the step before, so each count belongs to one change.
        devices.clear();
        s.change();
        EXPECT_EQ(devices.size(), s.signals);
        ExpectGpioRowsMatch(f);
    }
    // The last reset left the table empty, so D7 is the sole device. It has no title and is listed
    // under its id.
    AppendGpioRow(f.model, f.source.gpio, device("D7", ""));
    EXPECT_EQ(f.model.allDevices(),
              (QVariantList{QVariantMap{{QStringLiteral("title"), GpioQ("D7")}, {QStringLiteral("id"), GpioQ("D7")}}}));
}

TEST(GpioModelTest, TheDevicesInputsAreTheDataManagers)
{
    GpioFixture f;
    GPIOInfoEntry& entry = f.Add("D1", DeviceType::VX604, "", kGpioThreeInputs);
    // The local edit changes the model's copy. The item list asked for next must not contain
    // "Local", as it is read from the data manager's entry.
    f.model.setGpioValue(3, QStringLiteral("D1"), QVariantList{GpioMap(1, "Local", 2)}, 1);
    EXPECT_EQ(f.model.GetDeviceGpiItems(QStringLiteral("D1")), entry.data.gpi);
    EXPECT_TRUE(f.model.GetDeviceGpiItems(QStringLiteral("D9")).empty());
}

TEST(GpioModelTest, QmlReadsTheListsByRoleNameAndAsksForColumnRoles)
{
    GpioFixture f;
    // Input 3 is hidden on a VX607, so the list that QML sees has one element and gpi[0] is input
    // 4. Position and number differ here, which would uncover code that mixes them.
    f.Add("D1", DeviceType::VX607, "Panel", {{3, "Hidden", true, UserValue::Undefined},
                                             {4, "Door", true, UserValue::True}});
    // Declared after the fixture and so destroyed before it: the view must be gone before the
    // model it shows.
    guitest::QmlViewHarness harness;
    // Set before loading, so the name is known when the Repeater's binding is first evaluated.
    harness.SetContextProperty(QStringLiteral("_gpio_model"), &f.model);
    QQuickItem* root = harness.Load(QStringLiteral(R"(
import QtQuick
Item {
    Repeater {
        id: devices
        model: _gpio_model
        delegate: Item {
            required property var gpi
            required property string name
            property string text: name + " " + gpi.length + " " + gpi[0].gpioIndex + " " + gpi[0].gpioName
                                  + " " + gpi[0].gpioValue + " " + gpi[0].gpioUserValue
        }
    }
}
)"));
    ASSERT_NE(root, nullptr);
    // In order: the name, the list's length, then number, name, value and forced value of its one
    // element. The required properties are filled by role name, so this also checks the names gpi
    // and name.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("devices.itemAt(0).text")).toString(),
              QStringLiteral("Panel 1 4 Door true 2"));
    // Includes -1 and 5, one past either end, where QML must get the same -1 as C++.
    for (int column = -1; column <= 5; ++column)
        EXPECT_EQ(harness.Eval(root, QStringLiteral("_gpio_model.getColumnRole(%1)").arg(column)).toInt(),
                  f.model.getColumnRole(column))
            << column;
    EXPECT_EQ(harness.Eval(root, QStringLiteral("_gpio_model.getColumnRole(3)")).toInt(), kGpiRole);
    EXPECT_EQ(harness.Eval(root, QStringLiteral("_gpio_model.allDevices[0].title")).toString(),
              QStringLiteral("Panel"));

    // A view hands back the cell's list with one forced value changed.
    harness.Eval(root, QStringLiteral("(function() { let list = devices.itemAt(0).gpi;"
                                      " list[0].gpioUserValue = 1; list[0].gpioName = 'Gate';"
                                      " _gpio_model.sendGpioValue(3, 'D1', list, 4); })()"));
    // The call has number 4 from the argument, "Gate" and 1 from the changed list, and value 1
    // from the stored "Door". The array made in QML arrives as a list the model can read.
    EXPECT_EQ(f.source.calls, std::vector<std::string>{"SendGpi(D1,4,Gate,1,1)"});
    harness.Eval(root, QStringLiteral("_gpio_model.setGpioValue(3, 'D1',"
                                      " [{gpioIndex: 4, gpioName: 'Local', gpioUserValue: 0}], 4)"));
    // The local edit set the name and forced value 0 and left value 1. "Gate" was sent but not
    // stored, so it doesn't show up here. The cell is read directly because the edit sends no
    // signal to the delegate.
    EXPECT_EQ(f.Cell(0, 3), "4 Local 1 0");
}
} // namespace

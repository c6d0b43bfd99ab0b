// The interface the table proxies reach every column model through: the
// header cells all such models share, the column helpers, the row of an
// entry by the address QML holds (the model asked only for a live entry),
// and QML handing an implementing model to a property of the interface type.

#include "entries/EntryHarness.h"
#include "support/QmlViewHarness.h"

#include "models/IBaseItemModel.h"
#include "models/ItemModelRoles.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariantMap>
#include <QtQuick/QQuickItem>
#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ibaseitemmodeltest
{
using namespace entrytest;

// A list of entries, one per row, that counts how often it is asked for the
// row of an entry.
class BaseModelStub final : public QAbstractListModel, public IBaseItemModel
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)

public:
    // The body reads m_columns because the parameter has already been moved from by then. Nothing
    // in the class changes the descriptors later, so the list computed once here keeps matching
    // them.
    explicit BaseModelStub(ColumnDescriptors columns) : m_columns(std::move(columns))
    {
        m_available = AvailableColumnsOf(m_columns);
    }

    // A valid parent has no rows, which keeps the model a flat table.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(m_columns.size()); }
    // hasIndex checks row and column against the counts. An index under a valid parent is refused
    // because rowCount is 0 there, although columnCount ignores its parent.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return index.isValid() && role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
    // The choice of keys is left at its default, which the header test below expects to include
    // the index key.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return ColumnHeaderData(m_columns, section, orientation, role);
    }

    const ColumnDescriptors& getColumnDescriptors() const override { return m_columns; }
    // The bindable points at the member itself, so it must not be used after the model is gone.
    QBindable<QVariantList> bindableAvailableColumns() override { return &m_available; }
    QAbstractItemModel* getItemModel() override { return this; }
    // Compares pointers only and never reads through the entry. The call is counted before the
    // search, so a search that finds nothing counts too; the result is then an invalid index,
    // otherwise column 0 of the matching row.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override
    {
        ++asked;
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row] == entry)
                return QPersistentModelIndex(index(static_cast<int>(row), 0));
        return {};
    }

    // Not owned: the test keeps the entries alive while it looks them up.
    std::vector<const EntryBase*> rows;
    // Mutable because the look-up that counts is const.
    mutable int asked = 0;

private:
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_available;
};

// What QML hands a model to: a property of the interface type, as the
// table proxies have.
class BaseModelHolder final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(OrvAdmin::Ui::IBaseItemModel* source READ source WRITE setSource NOTIFY sourceChanged)

public:
    IBaseItemModel* source() const { return m_source; }
    // The pointer is stored without ownership. Setting the same source again returns early, so the
    // signal stands for a real change.
    void setSource(IBaseItemModel* source)
    {
        if (source == m_source)
            return;
        m_source = source;
        Q_EMIT sourceChanged();
    }

Q_SIGNALS:
    void sourceChanged();

private:
    IBaseItemModel* m_source = nullptr;
};

// Each descriptor gives role, name and short title, in that order. The roles are 277, 326 and 271,
// neither ascending nor equal to the column positions, so mixing up a role and a position shows in
// the tests.
ColumnDescriptors ThreeColumns()
{
    return {
        {static_cast<int>(Role::TreeTitleOrId), QStringLiteral("Title"), QStringLiteral("T")},
        {static_cast<int>(Role::AbonentInGain), QStringLiteral("Input gain"), QStringLiteral("In")},
        {static_cast<int>(Role::Comment), QStringLiteral("Comment"), QStringLiteral("C")},
    };
}

// A QVariantMap is sorted by key, so the joined string has a fixed order whatever order the keys
// were inserted in. A header that holds no map gives an empty string.
std::string KeysOf(const QVariant& header)
{
    return header.toMap().keys().join(u',').toStdString();
}

TEST(IBaseItemModelTest, HeaderCellsOutsideTheColumnsOrTheDisplayRoleAreInvalid)
{
    BaseModelStub model(ThreeColumns());
    // Exercises the stub's own counts, indexes and data as soon as it is constructed; a broken
    // model rule ends the process in this mode.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Each case breaks one condition and leaves the others valid, so a failure points to the check
    // concerned. With three columns the last two sections are 3, the first one past the end, and
    // 10.
    const struct
    {
        const char* what;
        int section;
        Qt::Orientation orientation;
        int role;
    } cases[] = {
        {"vertical", 0, Qt::Vertical, Qt::DisplayRole},
        {"edit role", 0, Qt::Horizontal, Qt::EditRole},
        {"a role of the model", 0, Qt::Horizontal, static_cast<int>(Role::TreeTitleOrId)},
        {"before the first column", -1, Qt::Horizontal, Qt::DisplayRole},
        {"far below", -1000, Qt::Horizontal, Qt::DisplayRole},
        {"the column count", model.columnCount(), Qt::Horizontal, Qt::DisplayRole},
        {"beyond the column count", model.columnCount() + 7, Qt::Horizontal, Qt::DisplayRole},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(model.headerData(c.section, c.orientation, c.role).isValid()) << c.what;
        // The free function is asked directly as well, since the model's headerData covers only
        // the default set of keys.
        for (const HeaderKeys keys : {HeaderKeys::TextAndRole, HeaderKeys::TextRoleAndIndex})
            EXPECT_FALSE(ColumnHeaderData(ThreeColumns(), c.section, c.orientation, c.role, keys).isValid())
                << c.what;
    }
    // No columns: no cell.
    EXPECT_FALSE(ColumnHeaderData({}, 0, Qt::Horizontal, Qt::DisplayRole).isValid());
}

TEST(IBaseItemModelTest, AHeaderCellCarriesTheColumnsTextsRoleAndIndex)
{
    BaseModelStub model(ThreeColumns());
    const ColumnDescriptors columns = ThreeColumns();
    // For column 1 the cell is index 1, value 326, text "Input gain" and shortText "In".
    for (int k = 0; k < model.columnCount(); ++k)
    {
        SCOPED_TRACE(k);
        const QVariant header = model.headerData(k, Qt::Horizontal, Qt::DisplayRole);
        ASSERT_EQ(header.typeId(), QMetaType::QVariantMap);
        EXPECT_EQ(KeysOf(header), "index,shortText,text,value");
        const QVariantMap cell = header.toMap();
        // The type is checked apart from the value, because toULongLong would convert an int just
        // as well.
        EXPECT_EQ(cell.value(QStringLiteral("index")).typeId(), QMetaType::ULongLong);
        EXPECT_EQ(cell.value(QStringLiteral("index")).toULongLong(), static_cast<qulonglong>(k));
        EXPECT_EQ(cell.value(QStringLiteral("value")).typeId(), QMetaType::Int);
        EXPECT_EQ(cell.value(QStringLiteral("value")).toInt(), ColumnRoleAt(model.getColumnDescriptors(), k));
        EXPECT_EQ(cell.value(QStringLiteral("value")).toInt(), columns[static_cast<std::size_t>(k)].role);
        EXPECT_EQ(cell.value(QStringLiteral("text")).typeId(), QMetaType::QString);
        EXPECT_EQ(cell.value(QStringLiteral("text")).toString(), columns[static_cast<std::size_t>(k)].name);
        EXPECT_EQ(cell.value(QStringLiteral("shortText")).typeId(), QMetaType::QString);
        EXPECT_EQ(cell.value(QStringLiteral("shortText")).toString(), columns[static_cast<std::size_t>(k)].title);

        // The trees' cells carry no index.
        const QVariant tree = ColumnHeaderData(columns, k, Qt::Horizontal, Qt::DisplayRole, HeaderKeys::TextAndRole);
        EXPECT_EQ(KeysOf(tree), "shortText,text,value");
        // Taking the index out of the full cell and comparing whole maps shows that the two key
        // sets differ in that key alone, with the same values elsewhere.
        QVariantMap withoutIndex = cell;
        withoutIndex.remove(QStringLiteral("index"));
        EXPECT_EQ(tree.toMap(), withoutIndex);
    }
}

TEST(IBaseItemModelTest, ColumnRolesAndAvailableColumns)
{
    const ColumnDescriptors columns = ThreeColumns();
    // -1 is the answer for no column. Column 3 is the first past the end; the far values on both
    // sides must give the same answer.
    const struct
    {
        int column;
        int role;
    } cases[] = {
        {-1, -1}, {0, 277}, {1, 326}, {2, 271}, {3, -1}, {-100, -1}, {1000, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnRoleAt(columns, c.column), c.role) << c.column;
    EXPECT_EQ(ColumnRoleAt({}, 0), -1);

    const QVariantList available = AvailableColumnsOf(columns);
    // Stops the test on a wrong size, since the loop below indexes the list by descriptor
    // position.
    ASSERT_EQ(available.size(), 3);
    for (std::size_t k = 0; k < columns.size(); ++k)
    {
        SCOPED_TRACE(k);
        const QVariantMap column = available[static_cast<qsizetype>(k)].toMap();
        EXPECT_EQ(column.value(QStringLiteral("name")).toString(), columns[k].name);
        EXPECT_EQ(column.value(QStringLiteral("role")).typeId(), QMetaType::Int);
        EXPECT_EQ(column.value(QStringLiteral("role")).toInt(), columns[k].role);
    }
    EXPECT_TRUE(AvailableColumnsOf({}).isEmpty());
    // What the model publishes for the proxies.
    BaseModelStub model(columns);
    EXPECT_EQ(model.bindableAvailableColumns().value(), available);
}

TEST(IBaseItemModelTest, TheRowOfAnEntryAddressAsksTheModelOnlyForALiveEntry)
{
    BaseModelStub model(ThreeColumns());
    auto first = std::make_unique<DeviceEntry>(MakeDevice(QStringLiteral("first"), UiEnums::DeviceType::VX612),
                                               DeviceStateData{}, 0);
    auto second = std::make_unique<DeviceEntry>(MakeDevice(QStringLiteral("second"), UiEnums::DeviceType::VX612),
                                                DeviceStateData{}, 1);
    auto gone = std::make_unique<DeviceEntry>(MakeDevice(QStringLiteral("gone"), UiEnums::DeviceType::VX612),
                                              DeviceStateData{}, 2);
    // The rows are assigned without any model signals, so this has to come before a proxy, a
    // tester or a persistent index uses the model. The entry about to be destroyed is left out.
    model.rows = {first.get(), second.get()};
    // Taken while the entry still exists, as the pointer is null after the reset. No entry is
    // created afterwards, so no live entry can take over the freed address.
    const std::uint64_t goneAddress = EntryAddress(gone.get());
    gone.reset();
    // Supplies an address of real memory that holds no entry.
    int notAnEntry = 0;

    // `asked` is the expected number of calls to persistentIndexOfEntry: 0 means the address was
    // turned down before the model was consulted, 1 that it was consulted exactly once.
    const struct
    {
        const char* what;
        std::uint64_t address;
        int row; // -1: invalid
        int asked;
    } cases[] = {
        {"no entry", 0, -1, 0},
        {"an entry that is gone", goneAddress, -1, 0},
        {"not an entry", static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&notAnEntry)), -1, 0},
        {"the second row", EntryAddress(second.get()), 1, 1},
        {"the first row", EntryAddress(first.get()), 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reset for each case, otherwise the counts would add up: the last case would see 2
        // instead of 1.
        model.asked = 0;
        const QPersistentModelIndex index = model.getPersistentModelIndex(c.address);
        EXPECT_EQ(model.asked, c.asked);
        // The checks below need a valid index, so a mismatch ends the test here.
        ASSERT_EQ(index.isValid(), c.row >= 0);
        if (c.row < 0)
            continue;
        EXPECT_EQ(index.row(), c.row);
        EXPECT_EQ(index.column(), 0);
        EXPECT_FALSE(index.parent().isValid());
        EXPECT_EQ(index.model(), &model);
    }
}

TEST(IBaseItemModelTest, TheInterfaceIsFoundByItsIdAndQmlHandsAModelToIt)
{
    const std::string iid = qobject_interface_iid<IBaseItemModel*>();
    const std::string suffix = "admin.IBaseItemModel";
    // Without this check a shorter id would make the unsigned subtraction below wrap, and substr
    // would throw instead of reporting a failure.
    ASSERT_GE(iid.size(), suffix.size());
    EXPECT_EQ(iid.substr(iid.size() - suffix.size()), suffix);

    BaseModelStub model(ThreeColumns());
    QObject* asObject = &model;
    // The interface is a second base of the stub, so the expected pointer comes from a static_cast
    // to that base and not from the QObject address.
    EXPECT_EQ(qobject_cast<IBaseItemModel*>(asObject), static_cast<IBaseItemModel*>(&model));
    QObject plain;
    EXPECT_EQ(qobject_cast<IBaseItemModel*>(&plain), nullptr);

    // QML passes the model to a property of the interface type, and the
    // property gets the model's interface.
    BaseModelHolder holder;
    // Declared after the holder and the model, so it is destroyed first and its QML never outlives
    // the objects it refers to.
    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("holder"), &holder);
    harness.SetContextProperty(QStringLiteral("columnModel"), &model);
    // An empty item is enough: it only provides the root on which the assignment below is
    // evaluated.
    QQuickItem* root = harness.Load(QStringLiteral("import QtQuick\nimport admin.gui\nItem {}\n"));
    ASSERT_NE(root, nullptr);
    (void)harness.Eval(root, QStringLiteral("holder.source = columnModel"));
    EXPECT_EQ(holder.source(), static_cast<IBaseItemModel*>(&model));
    // getItemModel leads from the interface back to the full item model.
    EXPECT_EQ(holder.source()->getItemModel(), &model);
}
} // namespace ibaseitemmodeltest

#include "IBaseItemModelTest.moc"

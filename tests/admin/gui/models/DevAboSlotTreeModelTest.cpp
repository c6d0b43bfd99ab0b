// The device tree over small hand-made entries: its rows where levels fold
// (a panel's one abonent, a slot's one node, a node's one place), the row
// changes a place joining or leaving makes, what its cells show, its
// headers, flags, edits, change signals, role tables and columns.

#include "models/DevAboTreeSource.h"

#include "entries/RoleNames.h"
#include "models/IBaseItemModel.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariantMap>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace devabotest;

constexpr int DevAboRole(Role role) { return static_cast<int>(role); }

const EntryBase* DevAboTableEntryOf(const QModelIndex& index)
{
    return static_cast<const EntryBase*>(index.internalPointer());
}

// Every row change the model announces, with the parent's row count at the
// moment of the announcement.
struct DevAboRowEvent
{
    std::string kind;
    const EntryBase* parent;
    int first;
    int last;
    int countThen;

    bool operator==(const DevAboRowEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DevAboRowEvent& event)
{
    return out << event.kind << " " << event.first << ".." << event.last << " (count " << event.countThen << ")";
}

class DevAboSlotTreeModelTest : public ::testing::Test
{
protected:
    DevAboSlotTreeModelTest()
    {
        source.AddAttribute(0, 0);
        source.AddAttribute(1, -1);
        model.SetColumns(DevAboTreeColumns({QStringLiteral("A0"), QStringLiteral("A1")}));
        model.SetRoleNames(DevAboTreeRoleList());
        // A trunk with two abonents, a panel with its one abonent.
        trunk = &driver.AddDevice(entrytest::MakeDevice(QStringLiteral("T"), UiEnums::DeviceType::Trunk));
        first = &driver.AddAbonent(*trunk, entrytest::MakeAbonent(QStringLiteral("T1")));
        second = &driver.AddAbonent(*trunk, entrytest::MakeAbonent(QStringLiteral("T2")));
        panel = &driver.AddDevice(entrytest::MakeDevice(QStringLiteral("P"), UiEnums::DeviceType::VX601),
                                  [](DeviceEntry& device) { entrytest::AddAbonent(device, QStringLiteral("P1")); });
        panelAbonent = &panel->abonents.front();
        freeSlot = &driver.AddFreeSlot(*first);
        for (const char* signal : {"rowsAboutToBeRemoved", "rowsRemoved", "rowsAboutToBeInserted", "rowsInserted"})
            Record(signal);
    }

    void Record(const char* kind)
    {
        const auto note = [this, kind](const QModelIndex& parent, int from, int to) {
            events.push_back({kind, DevAboTableEntryOf(parent), from, to, model.rowCount(parent)});
        };
        const std::string name = kind;
        if (name == "rowsAboutToBeRemoved")
            QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, note);
        else if (name == "rowsRemoved")
            QObject::connect(&model, &QAbstractItemModel::rowsRemoved, note);
        else if (name == "rowsAboutToBeInserted")
            QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, note);
        else
            QObject::connect(&model, &QAbstractItemModel::rowsInserted, note);
    }

    int Column(Role role) const
    {
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.getColumnRole(c) == DevAboRole(role))
                return c;
        return -1;
    }
    QModelIndex Cell(const EntryBase* entry, Role role) const
    {
        const QModelIndex row = model.IndexOfEntry(entry);
        return model.index(row.row(), Column(role), row.parent());
    }

    DevAboTreeSource source;
    DevAboSlotTreeModel model{source};
    DevAboTreeDriver driver{source, model};
    DeviceEntry* trunk = nullptr;
    AbonentEntry* first = nullptr;
    AbonentEntry* second = nullptr;
    DeviceEntry* panel = nullptr;
    AbonentEntry* panelAbonent = nullptr;
    SlotEntry* freeSlot = nullptr;
    std::vector<DevAboRowEvent> events;
};

// A panel's one abonent has no row: the panel's children are the abonent's
// slots, the abonent's address gives the panel's row, and the panel's row
// shows the abonent's values in abonent columns and the panel's own in
// device columns.
TEST_F(DevAboSlotTreeModelTest, APanelShowsItsOneAbonentInItsOwnRow)
{
    panel->data.title = QStringLiteral("Panel title");
    panelAbonent->data.title = QStringLiteral("Abonent title");
    const QModelIndex row = model.IndexOfEntry(panel);
    ASSERT_EQ(row.row(), 1);
    EXPECT_EQ(model.rowCount(row), static_cast<int>(panelAbonent->GetSlotsCount()));
    EXPECT_GT(model.rowCount(row), 0);
    EXPECT_EQ(model.getPersistentModelIndex(EntryAddress(panelAbonent)), QPersistentModelIndex(row));
    EXPECT_EQ(model.GetAbonentPersistentModelIndex(QStringLiteral("P1")), QPersistentModelIndex(row));
    EXPECT_EQ(model.parent(model.index(0, 0, row)), row);
    EXPECT_EQ(model.data(Cell(panel, Role::AbonentTitle)).toString(), QStringLiteral("Abonent title"));
    EXPECT_EQ(model.data(Cell(panel, Role::DeviceTitle)).toString(), QString());
    EXPECT_EQ(model.data(Cell(panel, Role::DeviceId)).toString(), QStringLiteral("P"));
    EXPECT_EQ(model.data(Cell(panel, Role::AbonentId)).toString(), QStringLiteral("P1"));
    // A trunk's abonents are rows of their own.
    EXPECT_EQ(model.rowCount(model.IndexOfEntry(trunk)), 2);
    EXPECT_EQ(model.GetAbonentPersistentModelIndex(QStringLiteral("T2")).row(), 1);
    EXPECT_FALSE(model.GetAbonentPersistentModelIndex(QStringLiteral("none")).isValid());
}

// A panel that holds no abonent has no children (not the children of an
// abonent it does not have).
TEST_F(DevAboSlotTreeModelTest, APanelWithoutAbonentHasNoChildren)
{
    DeviceEntry& bare = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("B"), UiEnums::DeviceType::VX612));
    const QModelIndex row = model.IndexOfEntry(&bare);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(model.rowCount(row), 0);
    EXPECT_FALSE(model.hasChildren(row));
    EXPECT_FALSE(model.index(0, 0, row).isValid());
}

// Free slots come first, then channel slots; channel slot rows and the rows
// a channel page takes follow the free slots.
TEST_F(DevAboSlotTreeModelTest, ChannelSlotsFollowTheFreeSlots)
{
    DeviceEntry& dect = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("D"), UiEnums::DeviceType::DECT));
    AbonentData data = entrytest::MakeAbonent(QStringLiteral("D1"));
    AbonentDectSpecificData unit;
    unit.dectUnitType = UiEnums::DectCtrlType::DECT_606M;
    data.specific = unit;
    AbonentEntry& abonent = driver.AddAbonent(dect, data);
    ASSERT_EQ(abonent.channelSlots.size(), 4u);
    driver.AddFreeSlot(abonent);
    driver.AddFreeSlot(abonent);
    EXPECT_EQ(model.IndexOfEntry(&abonent.channelSlots[0]).row(), 2);
    EXPECT_EQ(model.IndexOfEntry(&abonent.freeSlots[1]).row(), 1);
    events.clear();
    driver.AddChannelPage(abonent);
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events.front(), (DevAboRowEvent{"rowsAboutToBeInserted", &abonent, 6, 9, 6}));
    EXPECT_EQ(model.IndexOfEntry(&abonent.channelSlots[7]).row(), 9);
    // A free slot leaves from the middle: the ones behind move up.
    driver.RemoveFreeSlot(abonent, 0);
    EXPECT_EQ(model.IndexOfEntry(&abonent.freeSlots[0]).row(), 0);
    EXPECT_EQ(model.IndexOfEntry(&abonent.channelSlots[0]).row(), 1);
}

// The nodes a slot shows and the rows a place joining or leaving makes, as
// the slot folds and unfolds. Each case starts from places put on the free
// slot's nodes (In, Out, Io counts), with or without the
// show-only-occupied flag, then one place joins (a node) or leaves (a node
// and position); it gives the slot's children before and after (entries
// named: "I", "O", "X" for the nodes, "Ik" ... for place k of a node),
// the row events and Begin's answer.
struct DevAboPlaceCase
{
    const char* name;
    bool showOnlyOccupied;
    int in;
    int out;
    int io;
    char node;    // 'I', 'O' or 'X'
    int leaving;  // -1: a place joins
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::vector<std::tuple<std::string, std::string, int, int>> events; // kind, parent, first, last
    bool refresh;
};

TEST_F(DevAboSlotTreeModelTest, PlacesJoiningAndLeavingFoldAndUnfoldTheSlot)
{
    const std::vector<DevAboPlaceCase> cases = {
        {"all shown, first place", false, 0, 0, 0, 'I', -1, {"I", "O", "X"}, {"I", "O", "X"}, {}, true},
        {"all shown, second place", false, 1, 0, 0, 'I', -1, {"I", "O", "X"}, {"I", "O", "X"},
         {{"+", "I", 0, 1}}, true},
        {"all shown, third place", false, 2, 0, 0, 'I', -1, {"I", "O", "X"}, {"I", "O", "X"},
         {{"+", "I", 2, 2}}, false},
        {"occupied only, nothing yet", true, 0, 0, 0, 'O', -1, {}, {}, {}, true},
        {"occupied only, Out gets a second place", true, 0, 1, 0, 'O', -1, {}, {"O0", "O1"},
         {{"+", "S", 0, 1}}, true},
        {"occupied only, Out with two gets a third", true, 0, 2, 0, 'O', -1, {"O0", "O1"}, {"O0", "O1", "O2"},
         {{"+", "S", 2, 2}}, false},
        {"occupied only, In joins Out", true, 0, 1, 0, 'I', -1, {}, {"I", "O"}, {{"+", "S", 0, 1}}, true},
        {"occupied only, In joins Out with two", true, 0, 2, 0, 'I', -1, {"O0", "O1"}, {"I", "O"},
         {{"-", "S", 0, 1}, {"+", "S", 0, 1}}, true},
        {"occupied only, Io joins In and Out", true, 1, 1, 0, 'X', -1, {"I", "O"}, {"I", "O", "X"},
         {{"+", "S", 2, 2}}, false},
        {"occupied only, Out joins In and Io", true, 1, 0, 1, 'O', -1, {"I", "X"}, {"I", "O", "X"},
         {{"+", "S", 1, 1}}, false},
        {"occupied only, In joins Out and Io", true, 0, 1, 1, 'I', -1, {"O", "X"}, {"I", "O", "X"},
         {{"+", "S", 0, 0}}, false},
        {"occupied only, second place on one of two nodes", true, 1, 1, 0, 'O', -1, {"I", "O"}, {"I", "O"},
         {{"+", "O", 0, 1}}, true},
        {"all shown, last place leaves", false, 1, 0, 0, 'I', 0, {"I", "O", "X"}, {"I", "O", "X"}, {}, true},
        {"all shown, one of two leaves", false, 2, 0, 0, 'I', 1, {"I", "O", "X"}, {"I", "O", "X"},
         {{"-", "I", 0, 1}}, true},
        {"all shown, one of three leaves", false, 3, 0, 0, 'I', 1, {"I", "O", "X"}, {"I", "O", "X"},
         {{"-", "I", 1, 1}}, false},
        {"occupied only, the only place leaves", true, 0, 1, 0, 'O', 0, {}, {}, {}, true},
        {"occupied only, one of two on the only node", true, 0, 2, 0, 'O', 0, {"O0", "O1"}, {}, {{"-", "S", 0, 1}},
         true},
        {"occupied only, one of three on the only node", true, 0, 3, 0, 'O', 2, {"O0", "O1", "O2"}, {"O0", "O1"},
         {{"-", "S", 2, 2}}, false},
        {"occupied only, In leaves Out with one", true, 1, 1, 0, 'I', 0, {"I", "O"}, {}, {{"-", "S", 0, 1}}, false},
        {"occupied only, In leaves Out with two", true, 1, 2, 0, 'I', 0, {"I", "O"}, {"O0", "O1"},
         {{"-", "S", 0, 1}, {"+", "S", 0, 1}}, false},
        {"occupied only, Out leaves In and Io", true, 1, 1, 1, 'O', 0, {"I", "O", "X"}, {"I", "X"},
         {{"-", "S", 1, 1}}, true},
        {"occupied only, one of two on one of two nodes", true, 2, 1, 0, 'I', 0, {"I", "O"}, {"I", "O"},
         {{"-", "I", 0, 1}}, true},
    };
    for (const DevAboPlaceCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        SlotEntry& slot = driver.AddFreeSlot(*second);
        driver.SetShowOnlyOccupied(slot, test.showOnlyOccupied);
        SlotIoNodeEntry* nodes[] = {&slot.inNode, &slot.outNode, &slot.ioNode};
        const int counts[] = {test.in, test.out, test.io};
        for (int n = 0; n < 3; ++n)
            for (int k = 0; k < counts[n]; ++k)
                driver.AddPlace(*nodes[n]);
        const auto name = [&](const EntryBase* entry) -> std::string {
            if (entry == &slot)
                return "S";
            for (int n = 0; n < 3; ++n)
            {
                const std::string letter(1, "IOX"[n]);
                if (entry == nodes[n])
                    return letter;
                for (std::size_t k = 0; k < nodes[n]->slotsInConnection.size(); ++k)
                    if (entry == &nodes[n]->slotsInConnection[k])
                        return letter + std::to_string(k);
            }
            return "?";
        };
        const auto children = [&] {
            std::vector<std::string> names;
            const QModelIndex row = model.IndexOfEntry(&slot);
            for (int r = 0; r < model.rowCount(row); ++r)
                names.push_back(name(DevAboTableEntryOf(model.index(r, 0, row))));
            return names;
        };
        EXPECT_EQ(children(), test.before);
        SlotIoNodeEntry& node = *nodes[std::string("IOX").find(test.node)];
        events.clear();
        // Names taken when announced: a place that leaves is gone after.
        std::vector<std::tuple<std::string, std::string, int, int>> seen;
        const auto announced = [&](const char* kind) {
            return [&, kind](const QModelIndex& parent, int from, int to) {
                seen.emplace_back(kind, name(DevAboTableEntryOf(parent)), from, to);
            };
        };
        const QMetaObject::Connection removing =
            QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, announced("-"));
        const QMetaObject::Connection inserting =
            QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, announced("+"));
        bool refresh = false;
        if (test.leaving < 0)
        {
            refresh = model.BeginInsertSlotInConnection(node);
            entrytest::Place(node, source.NewMember(*second, node.direction));
            model.EndInsertSlotInConnection();
        }
        else
        {
            refresh = model.BeginRemoveSlotInConnection(node.slotsInConnection[static_cast<std::size_t>(test.leaving)]);
            node.slotsInConnection.erase(
                std::next(node.slotsInConnection.begin(), static_cast<std::ptrdiff_t>(test.leaving)));
            for (std::size_t k = 0; k < node.slotsInConnection.size(); ++k)
                node.slotsInConnection[k].number = k;
            model.EndRemoveSlotInConnection();
        }
        QObject::disconnect(removing);
        QObject::disconnect(inserting);
        EXPECT_EQ(seen, test.events);
        EXPECT_EQ(refresh, test.refresh);
        EXPECT_EQ(children(), test.after);
        // Every announced change left the counts it announced.
        for (std::size_t i = 0; i + 1 < events.size(); i += 2)
        {
            const DevAboRowEvent& begun = events[i];
            const DevAboRowEvent& ended = events[i + 1];
            const int rows = begun.last - begun.first + 1;
            EXPECT_EQ(ended.countThen, begun.countThen + (begun.kind == "rowsAboutToBeInserted" ? rows : -rows))
                << begun << " / " << ended;
        }
    }
}

// A row that shows its node's one place has no child rows, and no row 0
// below it either; the place's own index is that row.
TEST_F(DevAboSlotTreeModelTest, ARowShowingItsOnePlaceHasNoRowBelowIt)
{
    driver.SetShowOnlyOccupied(*freeSlot, false);
    SlotInConnectionEntry& place = driver.AddPlace(freeSlot->outNode);
    const QModelIndex node = model.IndexOfEntry(&freeSlot->outNode);
    ASSERT_EQ(node.row(), 1);
    EXPECT_EQ(model.rowCount(node), 0);
    for (int column : {0, 3})
        EXPECT_FALSE(model.index(0, column, node).isValid()) << column;
    EXPECT_EQ(model.IndexOfEntry(&place), node);

    driver.SetShowOnlyOccupied(*freeSlot, true);
    const QModelIndex slot = model.IndexOfEntry(freeSlot);
    EXPECT_EQ(model.rowCount(slot), 0);
    EXPECT_FALSE(model.index(0, 0, slot).isValid());
    EXPECT_EQ(model.IndexOfEntry(&place), slot);
    EXPECT_EQ(model.IndexOfEntry(&freeSlot->outNode), slot);
    EXPECT_FALSE(model.IndexOfEntry(&freeSlot->inNode).isValid()) << "a node the tree does not show";
}

// Row changes that take a row's children away and bring them back leave,
// at each announcement, the counts announced: the show-only-occupied switch
// (the slot's own row stays) and rebuilding an abonent's children.
TEST_F(DevAboSlotTreeModelTest, ChildrenTakenAwayAndBroughtBackKeepTheCountsAnnounced)
{
    driver.AddPlace(freeSlot->outNode);
    driver.AddPlace(freeSlot->outNode);
    driver.AddFreeSlot(*first);
    const QPersistentModelIndex slotRow(model.IndexOfEntry(freeSlot));
    ASSERT_EQ(model.rowCount(slotRow), 2);

    events.clear();
    driver.SetShowOnlyOccupied(*freeSlot, false);
    const std::vector<DevAboRowEvent> toAll = {
        {"rowsAboutToBeRemoved", freeSlot, 0, 1, 2}, {"rowsRemoved", freeSlot, 0, 1, 0},
        {"rowsAboutToBeInserted", freeSlot, 0, 2, 0}, {"rowsInserted", freeSlot, 0, 2, 3}};
    EXPECT_EQ(events, toAll);
    EXPECT_TRUE(slotRow.isValid()) << "the slot's row stays";
    EXPECT_EQ(model.rowCount(slotRow), 3);

    events.clear();
    model.ResetAbonentChildren(*first);
    const std::vector<DevAboRowEvent> rebuilt = {
        {"rowsAboutToBeRemoved", first, 0, 1, 2}, {"rowsRemoved", first, 0, 1, 0},
        {"rowsAboutToBeInserted", first, 0, 1, 0}, {"rowsInserted", first, 0, 1, 2}};
    EXPECT_EQ(events, rebuilt);

    events.clear();
    model.ResetAbonentChildren(*panelAbonent);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].parent, panel) << "a panel's abonent's children hang under the panel";
    EXPECT_EQ(events[1].countThen, 0);
    EXPECT_EQ(events[3].countThen, events[0].countThen);
}

// What cells show: the display role of an empty cell is "", the edit role
// an invalid value; the cell kind by the column's role on any row; the
// row's entry and its partner; custom columns as text, a panel's own value
// where its abonent has none.
TEST_F(DevAboSlotTreeModelTest, CellsShowTheirRowsValues)
{
    // An abonent has no slot name.
    const QModelIndex empty = Cell(first, Role::SlotName);
    EXPECT_EQ(model.data(empty, Qt::DisplayRole), QVariant(QString()));
    EXPECT_EQ(model.data(empty, Qt::DisplayRole).typeId(), QMetaType::QString);
    EXPECT_FALSE(model.data(empty, Qt::EditRole).isValid());

    struct VisualCase
    {
        Role column;
        VisualType visual;
    };
    const VisualCase visuals[] = {{Role::DeviceConnectionStateA1, VisualType::ConnectionState},
                                  {Role::DeviceConnectionStateB2, VisualType::ConnectionState},
                                  {Role::VuIndicator, VisualType::VuIndicator},
                                  {Role::Status, VisualType::StatusIcons},
                                  {Role::RtpState, VisualType::RtpState},
                                  {Role::TreeTitleOrId, VisualType::Text},
                                  {Role::FirstCustom, VisualType::Text}};
    for (const VisualCase& visual : visuals)
        for (const EntryBase* row : {static_cast<const EntryBase*>(trunk), static_cast<const EntryBase*>(first),
                                     static_cast<const EntryBase*>(freeSlot), static_cast<const EntryBase*>(panel)})
            EXPECT_EQ(model.data(Cell(row, visual.column), DevAboRole(Role::VisualType)),
                      QVariant(static_cast<int>(visual.visual)))
                << DevAboRole(visual.column);
    EXPECT_EQ(model.data(Cell(freeSlot, Role::TreeId), DevAboRole(Role::EntryPtr)),
              QVariant::fromValue<qulonglong>(EntryAddress(freeSlot)));

    SlotInConnectionEntry& place = driver.AddPlace(freeSlot->ioNode);
    const IcomAbonentEntry* partner = place.GetIcomAbonentEntry()->GetPartner();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(model.data(model.IndexOfEntry(freeSlot), DevAboRole(Role::IcomPartnerEntryPtr)),
              QVariant::fromValue<qulonglong>(EntryAddress(partner)));
    EXPECT_EQ(model.data(model.IndexOfEntry(first), DevAboRole(Role::IcomPartnerEntryPtr)),
              QVariant::fromValue<qulonglong>(0));
    // The slot's row shows its one place: the place's title.
    EXPECT_EQ(model.data(model.IndexOfEntry(freeSlot)), place.GetData(DevAboRole(Role::TreeTitleOrId), 2, true));

    // Custom attribute 0: devices' value 0 and abonents' value 0; attribute
    // 1: devices' value 1 only.
    panel->customAttributeValues = {QStringLiteral("panel0"), QStringLiteral("panel1")};
    panelAbonent->customAttributeValues = {QStringLiteral("")};
    first->customAttributeValues = {QString()};
    trunk->customAttributeValues = {QStringLiteral("trunk0"), QStringLiteral("trunk1")};
    struct CustomCase
    {
        const EntryBase* row;
        int attribute;
        const char* display;
    };
    const CustomCase customs[] = {
        {panel, 0, "panel0"},  // the abonent's is empty: the panel's
        {panel, 1, "panel1"},  // abonents have none: the panel's
        {first, 0, ""},        // a plain abonent shows its own or nothing
        {first, 1, ""},
        {trunk, 0, "trunk0"},
        {trunk, 1, "trunk1"},
        {freeSlot, 0, ""},
    };
    for (const CustomCase& custom : customs)
    {
        const QModelIndex cell = Cell(custom.row, static_cast<Role>(DevAboRole(Role::FirstCustom) + custom.attribute));
        for (const int role : {static_cast<int>(Qt::DisplayRole), static_cast<int>(Qt::EditRole)})
        {
            const QVariant value = model.data(cell, role);
            EXPECT_EQ(value.typeId(), QMetaType::QString) << custom.attribute;
            EXPECT_EQ(value.toString(), QString::fromUtf8(custom.display)) << custom.attribute;
        }
    }
    panelAbonent->customAttributeValues = {QStringLiteral("own")};
    EXPECT_EQ(model.data(Cell(panel, Role::FirstCustom)).toString(), QStringLiteral("own"));
    EXPECT_EQ(model.CustomAttributeValue(0, panelAbonent).toString(), QStringLiteral("own"));
    EXPECT_FALSE(model.CustomAttributeValue(2, panelAbonent).isValid());
    EXPECT_FALSE(model.CustomAttributeValue(-1, trunk).isValid());
    EXPECT_FALSE(model.CustomAttributeValue(1, first).isValid()) << "abonents have no value of attribute 1";
}

TEST_F(DevAboSlotTreeModelTest, HeaderCellsCarryTextShortTextAndRole)
{
    const int count = model.columnCount();
    ASSERT_EQ(count, 56);
    struct HeaderCase
    {
        int section;
        Qt::Orientation orientation;
        int role;
        const char* text;
        const char* shortText;
        int value;
    };
    const HeaderCase cases[] = {
        {0, Qt::Horizontal, Qt::DisplayRole, "Title", "Title", DevAboRole(Role::TreeTitleOrId)},
        {17, Qt::Horizontal, Qt::DisplayRole, "Connection In Lvl", "Conn. In Lvl", DevAboRole(Role::ChannelInGain)},
        {54, Qt::Horizontal, Qt::DisplayRole, "A0", "A0", DevAboRole(Role::FirstCustom)},
        {count, Qt::Horizontal, Qt::DisplayRole, nullptr, nullptr, 0},
        {-1, Qt::Horizontal, Qt::DisplayRole, nullptr, nullptr, 0},
        {0, Qt::Vertical, Qt::DisplayRole, nullptr, nullptr, 0},
        {0, Qt::Horizontal, Qt::EditRole, nullptr, nullptr, 0},
    };
    for (const HeaderCase& test : cases)
    {
        const QVariant header = model.headerData(test.section, test.orientation, test.role);
        if (test.text == nullptr)
        {
            EXPECT_FALSE(header.isValid()) << test.section;
            continue;
        }
        const QVariantMap expected{{QStringLiteral("text"), QString::fromUtf8(test.text)},
                                   {QStringLiteral("shortText"), QString::fromUtf8(test.shortText)},
                                   {QStringLiteral("value"), test.value}};
        EXPECT_EQ(header.toMap(), expected) << test.section;
    }
    EXPECT_EQ(model.getColumnRole(0), DevAboRole(Role::TreeTitleOrId));
    EXPECT_EQ(model.getColumnRole(-1), -1);
    EXPECT_EQ(model.getColumnRole(count), -1);
    EXPECT_FALSE(model.getPersistentModelIndex(0).isValid());
    EXPECT_FALSE(model.getDevicePersistentModelIndex(QString()).isValid());
    EXPECT_EQ(model.getDevicePersistentModelIndex(QStringLiteral("P")).row(), 1);
}

// Titles are editable on their own rows only: a device's (a panel's too) at
// its title column, an abonent's at its title column.
TEST_F(DevAboSlotTreeModelTest, OnlyTitlesOfTheirOwnRowsAreEditable)
{
    struct FlagCase
    {
        const EntryBase* row;
        Role column;
        bool editable;
    };
    const FlagCase cases[] = {
        {trunk, Role::DeviceTitle, true},    {panel, Role::DeviceTitle, true},
        {first, Role::AbonentTitle, true},   {trunk, Role::AbonentTitle, false},
        {panel, Role::AbonentTitle, false},  {first, Role::DeviceTitle, false},
        {freeSlot, Role::SlotName, false},   {freeSlot, Role::AbonentTitle, false},
        {trunk, Role::TreeTitleOrId, false},
    };
    // The title columns are not among the installed ones: add them.
    ColumnDescriptors columns = DevAboTreeColumns();
    columns.push_back({DevAboRole(Role::DeviceTitle), QStringLiteral("Device"), QStringLiteral("Device")});
    model.SetColumns(columns);
    for (const FlagCase& test : cases)
    {
        const QModelIndex cell = Cell(test.row, test.column);
        ASSERT_TRUE(cell.isValid());
        EXPECT_EQ(model.flags(cell).testFlag(Qt::ItemIsEditable), test.editable) << DevAboRole(test.column);
        EXPECT_TRUE(model.flags(cell).testFlag(Qt::ItemIsSelectable));
        EXPECT_EQ(model.data(cell, DevAboRole(Role::Editable)), QVariant(test.editable));
    }
}

// An edit goes to the edit handler with the row's entry and the column's
// role (for the display and edit roles) or the role given; the answer says
// whether the handler sent it: a request id, not -1 nor an id of a change
// the editor refused.
TEST_F(DevAboSlotTreeModelTest, EditsGoToTheHandlerWithTheRowsEntry)
{
    struct Call
    {
        EntryBase* entry;
        QVariant value;
        int role;
    };
    std::vector<Call> calls;
    int answer = 7;
    struct EditCase
    {
        const char* name;
        const EntryBase* row;
        Role column;
        int role;
        int handlerAnswer;
        bool handler;
        bool result;
        int roleSent;
    };
    const EditCase cases[] = {
        {"slot name by role", freeSlot, Role::TreeTitleOrId, DevAboRole(Role::SlotName), 7, true, true,
         DevAboRole(Role::SlotName)},
        {"nothing sent", freeSlot, Role::TreeTitleOrId, DevAboRole(Role::SlotName), -1, true, false,
         DevAboRole(Role::SlotName)},
        // The editor's ids below -1 stand for a change it refused.
        {"refused by the editor", first, Role::AbonentTitle, Qt::EditRole, -2, true, false,
         DevAboRole(Role::AbonentTitle)},
        {"refused, the last such id", panel, Role::AbonentTitle, Qt::DisplayRole, std::numeric_limits<int>::min(), true,
         false, DevAboRole(Role::AbonentTitle)},
        {"display role gives the column's", first, Role::AbonentTitle, Qt::DisplayRole, 3, true, true,
         DevAboRole(Role::AbonentTitle)},
        {"edit role gives the column's", panel, Role::AbonentTitle, Qt::EditRole, 0, true, true,
         DevAboRole(Role::AbonentTitle)},
        {"no handler", first, Role::AbonentTitle, Qt::EditRole, 0, false, false, -1},
    };
    for (const EditCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        calls.clear();
        answer = test.handlerAnswer;
        model.SetEditHandler(test.handler ? DevAboSlotTreeModel::EditHandler(
                                                [&](EntryBase& entry, const QVariant& value, int role) {
                                                    calls.push_back({&entry, value, role});
                                                    return answer;
                                                })
                                          : DevAboSlotTreeModel::EditHandler());
        EXPECT_EQ(model.setData(Cell(test.row, test.column), QStringLiteral("x"), test.role), test.result);
        if (!test.handler)
        {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].entry, test.row) << "the row's own entry";
        EXPECT_EQ(calls[0].value, QVariant(QStringLiteral("x")));
        EXPECT_EQ(calls[0].role, test.roleSent);
    }
    model.SetEditHandler([&](EntryBase&, const QVariant&, int) { return 1; });
    EXPECT_FALSE(model.setData(QModelIndex(), QStringLiteral("x"), Qt::EditRole));
}

// A changed row reports every column: a column that shows a changed role
// first for the display and edit roles, then every column for the roles.
// A panel's abonent reports the panel's row and the device signal; a
// place's changed title also refreshes its slot's and node's titles.
// One signal a row: the roles over the whole row, with the display and edit
// roles when a column shows one of them.
TEST_F(DevAboSlotTreeModelTest, AChangeReportsItsRolesOverTheWholeRowOnce)
{
    const QList<int> twoRoles{DevAboRole(Role::TreeTitleOrId), DevAboRole(Role::Comment)};
    model.SetColumns({{DevAboRole(Role::TreeTitleOrId), QStringLiteral("Title"), QStringLiteral("Title")},
                      {DevAboRole(Role::TreeId), QStringLiteral("Id"), QStringLiteral("Id")}});
    struct Change
    {
        const EntryBase* entry;
        int row;
        int first; // column
        int last;
        QList<int> roles;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                         EXPECT_EQ(from.parent(), to.parent());
                         EXPECT_EQ(from.row(), to.row());
                         EXPECT_EQ(from.internalPointer(), to.internalPointer());
                         changes.push_back({DevAboTableEntryOf(from), from.row(), from.column(), to.column(), roles});
                     });
    std::vector<std::pair<const DeviceEntry*, QList<int>>> devices;
    QObject::connect(&model, &DevAboSlotTreeModel::deviceChanged,
                     [&](DeviceEntry* device, const QList<int>& roles) { devices.emplace_back(device, roles); });
    // The roles, then the display and edit roles when a column shows one.
    const auto shown = [](QList<int> roles) { return roles << Qt::DisplayRole << Qt::EditRole; };

    model.OnDeviceEntryChanged(*trunk, twoRoles);
    EXPECT_EQ(changes, (std::vector<Change>{{trunk, 0, 0, 1, shown(twoRoles)}}));
    EXPECT_EQ(devices, (std::vector<std::pair<const DeviceEntry*, QList<int>>>{{trunk, twoRoles}}));

    changes.clear();
    devices.clear();
    model.OnAbonentEntryChanged(*panelAbonent, {DevAboRole(Role::TreeId)});
    EXPECT_EQ(changes,
              (std::vector<Change>{{panel, 1, 0, 1, shown({DevAboRole(Role::TreeId)})}}));
    EXPECT_EQ(devices.size(), 1u);

    changes.clear();
    model.OnAbonentEntryChanged(*second, {DevAboRole(Role::Comment)});
    EXPECT_EQ(changes, (std::vector<Change>{{second, 1, 0, 1, {DevAboRole(Role::Comment)}}}));

    // A place among two on the Out node of a slot that shows all nodes.
    driver.SetShowOnlyOccupied(*freeSlot, false);
    driver.AddPlace(freeSlot->outNode);
    SlotInConnectionEntry& place = driver.AddPlace(freeSlot->outNode);
    const QList<int> title{DevAboRole(Role::TreeTitleOrId)};
    changes.clear();
    model.OnSlotInConnectionEntryChanged(place, title);
    EXPECT_EQ(changes, (std::vector<Change>{{freeSlot, 0, 0, 1, shown(title)},
                                            {&freeSlot->outNode, 1, 0, 1, shown(title)},
                                            {&place, 1, 0, 1, shown(title)}}));
    // A node's one place reports the node's row.
    driver.RemovePlace(freeSlot->outNode, 0);
    changes.clear();
    model.OnSlotInConnectionEntryChanged(freeSlot->outNode.slotsInConnection.front(), {DevAboRole(Role::TreeId)});
    EXPECT_EQ(changes, (std::vector<Change>{{&freeSlot->outNode, 1, 0, 1, shown({DevAboRole(Role::TreeId)})}}));
    // The refreshes after a button assignment: the display role of column 0.
    changes.clear();
    model.RefreshAbonentRow(*panelAbonent);
    model.RefreshSlotRow(*freeSlot);
    EXPECT_EQ(changes,
              (std::vector<Change>{{panel, 1, 0, 0, {Qt::DisplayRole}}, {freeSlot, 0, 0, 0, {Qt::DisplayRole}}}));
}

// A change every slot of an abonent shares goes out as one range over the
// abonent's slot rows (free slots, then channel slots), with the signal a
// single row gets; each end of the range is the model's own index.
TEST_F(DevAboSlotTreeModelTest, AChangeOfAllOfAnAbonentsSlotsIsOneRangeOverItsSlotRows)
{
    model.SetColumns({{DevAboRole(Role::TreeTitleOrId), QStringLiteral("Title"), QStringLiteral("Title")},
                      {DevAboRole(Role::TreeId), QStringLiteral("Id"), QStringLiteral("Id")}});
    SlotEntry& panelFree = driver.AddFreeSlot(*panelAbonent);
    ASSERT_FALSE(panelAbonent->channelSlots.empty()) << "a panel's abonent has a page of channel slots";
    struct Range
    {
        const EntryBase* parent;
        const EntryBase* firstEntry;
        const EntryBase* lastEntry;
        int firstRow;
        int lastRow;
        int firstColumn;
        int lastColumn;
        QList<int> roles;
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> changes;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                         EXPECT_EQ(from.parent(), to.parent());
                         EXPECT_EQ(model.index(from.row(), from.column(), from.parent()), from);
                         EXPECT_EQ(model.index(to.row(), to.column(), to.parent()), to);
                         changes.push_back({DevAboTableEntryOf(from.parent()), DevAboTableEntryOf(from),
                                            DevAboTableEntryOf(to), from.row(), to.row(), from.column(), to.column(),
                                            roles});
                     });
    const QList<int> id{DevAboRole(Role::TreeId)};
    const QList<int> idShown{DevAboRole(Role::TreeId), Qt::DisplayRole, Qt::EditRole};
    const QList<int> unshown{DevAboRole(Role::Comment)};

    // The merged panel: its slots are the device row's children.
    const int last = static_cast<int>(panelAbonent->channelSlots.size());
    ASSERT_EQ(model.rowCount(model.IndexOfEntry(panel)), last + 1);
    const SlotEntry* lastSlot = &panelAbonent->channelSlots.back();
    model.OnAbonentSlotsChanged(*panelAbonent, id);
    EXPECT_EQ(changes, (std::vector<Range>{{panel, &panelFree, lastSlot, 0, last, 0, 1, idShown}}));

    // Roles no column shows: without the display and edit roles.
    changes.clear();
    model.OnAbonentSlotsChanged(*panelAbonent, unshown);
    EXPECT_EQ(changes, (std::vector<Range>{{panel, &panelFree, lastSlot, 0, last, 0, 1, unshown}}));

    // An abonent of free slots only, and one without slots.
    changes.clear();
    model.OnAbonentSlotsChanged(*first, id);
    model.OnAbonentSlotsChanged(*second, id);
    EXPECT_EQ(changes, (std::vector<Range>{{first, freeSlot, freeSlot, 0, 0, 0, 1, idShown}}));
}

// Which views offer a role, and which sort by it.
TEST_F(DevAboSlotTreeModelTest, RoleTablesTellWhichViewsOfferARole)
{
    struct RoleCase
    {
        int role;
        bool tree;
        bool devices;
        bool abonents;
        bool sorting;
    };
    const int custom = DevAboRole(Role::FirstCustom);
    const RoleCase cases[] = {
        {DevAboRole(Role::TreeTitleOrId), true, true, true, true},
        {DevAboRole(Role::TreeId), true, false, false, true},
        {DevAboRole(Role::DeviceId), false, true, false, true},
        {DevAboRole(Role::DeviceEnabled), false, true, false, true},
        {DevAboRole(Role::AbonentId), false, false, true, true},
        {DevAboRole(Role::AbonentTitle), false, false, false, true},
        {DevAboRole(Role::DeviceDiagTestState), false, true, false, false},
        {DevAboRole(Role::Enabled), true, false, true, true},
        {DevAboRole(Role::DeviceConnectionState), true, true, false, false},
        {DevAboRole(Role::DeviceConnectionStateA1), true, true, false, true},
        {DevAboRole(Role::DeviceServerRtpPort), true, true, false, true},
        {DevAboRole(Role::DeviceMacAddr), true, true, false, false},
        {DevAboRole(Role::DeviceMacAddr2), true, true, false, false},
        {DevAboRole(Role::DeviceVx612SpeakerVolume), true, false, false, false},
        {DevAboRole(Role::AbonentInGain), true, false, true, false},
        {DevAboRole(Role::SlotName), true, false, false, true},
        {DevAboRole(Role::IcomConnectionAutoMuteEnabled), true, false, false, true},
        {DevAboRole(Role::Id), true, false, false, true},
        {custom, true, true, true, true},       // devices and abonents
        {custom + 1, true, true, false, true},  // devices only
        {custom + 2, true, false, false, true}, // not defined
    };
    for (const RoleCase& test : cases)
    {
        EXPECT_EQ(model.roleIsUsedInDevAboSlotTree(test.role), test.tree) << test.role;
        EXPECT_EQ(model.roleIsUsedInDevicesTable(test.role), test.devices) << test.role;
        EXPECT_EQ(model.roleIsUsedInAbonentsTable(test.role), test.abonents) << test.role;
        EXPECT_EQ(model.sortingEnabledForRole(test.role), test.sorting) << test.role;
    }
    // The same flags in the column list.
    const QVariantList columns = model.allColumns();
    ASSERT_EQ(columns.size(), model.columnCount());
    const QVariantMap deviceId = columns[19].toMap();
    EXPECT_EQ(deviceId, (QVariantMap{{QStringLiteral("name"), QStringLiteral("Identifier")},
                                     {QStringLiteral("role"), DevAboRole(Role::DeviceId)},
                                     {QStringLiteral("usedInDevAboSlotTree"), false},
                                     {QStringLiteral("usedInDevicesTable"), true},
                                     {QStringLiteral("usedInAbonentsTable"), false},
                                     {QStringLiteral("sortingEnabled"), true}}));
}

// The same columns installed twice change the column list once, though
// each install resets the model; the role names are the fixed ones and
// every installed role's.
TEST_F(DevAboSlotTreeModelTest, ColumnsAndRoleNamesAreInstalled)
{
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    int changes = 0;
    const QPropertyNotifier notifier = model.bindableAllColumns().addNotifier([&] { ++changes; });
    const ColumnDescriptors columns = DevAboTreeColumns();
    model.SetColumns(columns);
    model.SetColumns(columns);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.allColumns().size(), 54);

    const QHash<int, QByteArray> names = model.roleNames();
    EXPECT_EQ(names.value(Qt::DisplayRole), QByteArray("display"));
    EXPECT_EQ(names.value(Qt::EditRole), QByteArray("edit"));
    EXPECT_EQ(names.value(Qt::DecorationRole), QByteArray("decoration"));
    EXPECT_EQ(names.value(DevAboRole(Role::TreeTitleOrId)), QByteArray("treeTitleOrId"));
    EXPECT_EQ(names.value(DevAboRole(Role::VisualType)), RoleToName(DevAboRole(Role::VisualType)).toLocal8Bit());
    EXPECT_EQ(names.value(DevAboRole(Role::DeviceDiagTestState)),
              RoleToName(DevAboRole(Role::DeviceDiagTestState)).toLocal8Bit());
}

// The model casts to the item-model interface by the interface's class
// name, not by its interface id.
TEST_F(DevAboSlotTreeModelTest, CastsToTheInterfaceByName)
{
    // The base's name as its class declaration writes it, and not its id.
    void* byName = model.qt_metacast("IBaseItemModel");
    EXPECT_EQ(byName, static_cast<void*>(static_cast<IBaseItemModel*>(&model)));
    EXPECT_EQ(model.qt_metacast(OrvAdmin_Ui_IBaseItemModel_iid), nullptr);
    EXPECT_EQ(qobject_cast<IBaseItemModel*>(&model), nullptr);
}

// An address that is no live entry gives no row.
TEST_F(DevAboSlotTreeModelTest, ADeadAddressGivesNoRow)
{
    const std::uint64_t address = EntryAddress(freeSlot);
    EXPECT_TRUE(model.getPersistentModelIndex(address).isValid());
    driver.RemoveFreeSlot(*first, 0);
    EXPECT_FALSE(model.getPersistentModelIndex(address).isValid());
}
} // namespace

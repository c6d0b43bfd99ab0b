// The intercom connections tree over a small hand-made configuration: the
// cells' values per row kind and column (display, edit, the roles asked by
// name with their delegation depths, custom attributes as strings, the
// delegate kinds), header cells, where an edit goes and what the model
// answers, the change signals of a row, the columns' flags in
// `allColumns`, the role names, the interface casts and the edge cases of
// rows, columns and entry addresses.

#include "ConnectionTreeSource.h"

#include "entries/EntryBase.h"
#include "models/ItemModelRoles.h"

#include <QtCore/QProperty>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace conntreetest;
namespace UiEnums = OrvanelCommon::Ui;

// Attribute n answers to the role FirstCustom + n, in the order the attributes were added, so with
// the fixture's three attributes +0 is "Colour", +1 "Floor" and +2 "Owner", while +3 and above
// belong to no attribute.
constexpr int kIcomTreeFirstCustom = static_cast<int>(Role::FirstCustom);

int IcomTreeRole(Role role)
{
    return static_cast<int>(role);
}

QVariant IcomTreeAddress(const EntryBase* entry)
{
    // A null entry gives a valid variant holding 0, not an invalid one. The address cases need the
    // difference: a role that answers "no entry" returns 0, while a role that is not answered at
    // all returns an invalid variant.
    return QVariant::fromValue<qulonglong>(entry ? static_cast<qulonglong>(EntryAddress(entry)) : 0);
}

// Writes a value with its type name, such as "double:8" or "QString:". QVariant's own comparison
// converts between number types, so an int 8 would equal a double 8.0; comparing these texts tells
// them apart, and also gives a readable failure message.
std::string IcomTreeShow(const QVariant& value)
{
    // An invalid variant has no type name, and std::string must not be built from a null pointer,
    // so it is dealt with first. It also stays distinct from an empty string, which is shown as
    // "QString:".
    if (!value.isValid())
        return "<invalid>";
    return std::string(value.metaType().name()) + ":" + value.toString().toStdString();
}

// Two abonents on one device; a two-party connection "p1" (named "Pair")
// and a group "g1" (no name), each with a member for both abonents; three
// group attributes whose values sit at 1, nowhere and beyond the list.
class IcomTreeFixture : public ::testing::Test
{
protected:
    // Columns are installed before the rows, and a connection is appended before its members.
    // Afterwards the pair is row 0 and the group row 1, and under both of them member 0 belongs to
    // alpha and member 1 to beta; the tests use these numbers directly.
    IcomTreeFixture()
        : device(entrytest::MakeDevice(QStringLiteral("dev1"), UiEnums::DeviceType::VX604), DeviceStateData{}, 0)
    {
        // The tests hold on to alpha and beta while more abonents are added to the device, so the
        // device has to keep its abonents at fixed addresses.
        alpha = &entrytest::AddAbonent(device, QStringLiteral("A1"));
        alpha->data.title = QStringLiteral("Alpha");
        alpha->data.inGain = 3.5f;
        beta = &entrytest::AddAbonent(device, QStringLiteral("A2"));

        // The number is the attribute's place in a group's customAttributeValues. With the two
        // values "v0" and "v1" below, place 1 reads "v1", place -1 reads nothing and place 5 is
        // past the end; both of the latter must show as "".
        source.AddAttribute(QStringLiteral("Colour"), 1);
        source.AddAttribute(QStringLiteral("Floor"), -1);
        source.AddAttribute(QStringLiteral("Owner"), 5);

        pair = &source.MakeConnection(QStringLiteral("p1"), UiEnums::IntercomConnectionType::PartnerConnection);
        pair->data.name = QStringLiteral("Pair");
        pair->data.description = QStringLiteral("About pair");
        pair->data.blocked = true;
        // The pair gets values although it is not a group. Its attribute cells must still be
        // empty, so a tree that looked only at the list and not at the connection type would show
        // "x1" here and fail.
        pair->customAttributeValues = {QStringLiteral("x0"), QStringLiteral("x1")};
        group = &source.MakeConnection(QStringLiteral("g1"), UiEnums::IntercomConnectionType::GroupConnection);
        group->customAttributeValues = {QStringLiteral("v0"), QStringLiteral("v1")};
        source.InstallColumns(model);
        source.AppendConnection(model, *pair);
        source.AppendConnection(model, *group);
        source.AppendMembers(model, *pair, {alpha, beta});
        source.AppendMembers(model, *group, {alpha, beta});
    }

    // Gives the cell of a connection's row, or of one of its members when `member` is set. The row
    // comes from the entry's own index, so the connection has to be in the list.
    QModelIndex Cell(const IcomConnectionEntry& connection, int column, std::optional<int> member = std::nullopt)
    {
        // For a member the parent has to be the cell in column 0, because a connection's other
        // columns have no children; the wanted column is then used one level down.
        const QModelIndex row = model.index(static_cast<int>(connection.index), member ? 0 : column);
        return member ? model.index(*member, column, row) : row;
    }
    // Finds a column by the role it shows, so the cases need not know its position. It returns -1
    // when no column has the role, which the callers check before they build an index.
    int ColumnOf(int role) const
    {
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.getColumnRole(column) == role)
                return column;
        return -1;
    }

    DeviceEntry device;
    AbonentEntry* alpha = nullptr;
    AbonentEntry* beta = nullptr;
    // The model is constructed from the source, so the source has to be declared first; members
    // are destroyed in reverse order, which also lets the model go before the source.
    ConnectionTreeSource source;
    DrivenConnectionsTree model{source};
    IcomConnectionEntry* pair = nullptr;
    IcomConnectionEntry* group = nullptr;
};

// Names the row a data case looks at. Both member kinds stand for member 0, which is alpha's, so
// the pair's and the group's member differ only in the connection that owns them.
enum class IcomTreeRow
{
    Pair,
    Group,
    PairMember0,
    GroupMember0,
};

struct IcomTreeDataCase
{
    const char* what;
    IcomTreeRow row;
    int column; // the column's role; -1 for the cell of column 0
    int role;   // the role asked of the cell
    // The type matters as much as the value: the test compares the type name too, so a float gain
    // must be expected as 3.5f and a selector number as a double.
    QVariant expected;
};

// Each case asks one cell for one role. Asking a column for its display or edit value reads the
// row's own entry and turns "no value" into "", while asking for a role by name can reach the
// owners and leaves an unanswered role invalid.
TEST_F(IcomTreeFixture, CellsAnswerByRowKindColumnAndRole)
{
    const int display = Qt::DisplayRole;
    const int edit = Qt::EditRole;
    const auto title = IcomTreeRole(Role::TreeTitleOrId);
    const auto text = [](const char* value) { return QVariant(QString::fromUtf8(value)); };
    // The member's description shows both ways: in the description column the pair's member
    // answers "", but asked by name from column 0 it answers "About pair", taken from its
    // connection. Custom roles differ from other unanswered roles: even FirstCustom + 7, which no
    // attribute has, answers "" and not an invalid variant.
    const std::vector<IcomTreeDataCase> cases{
        {"connection title", IcomTreeRow::Pair, title, display, text("Pair")},
        {"connection title, edit", IcomTreeRow::Pair, title, edit, text("Pair")},
        {"group without name shows its id", IcomTreeRow::Group, title, display, text("g1")},
        {"connection id column is empty", IcomTreeRow::Pair, IcomTreeRole(Role::TreeId), display, text("")},
        {"description", IcomTreeRow::Pair, IcomTreeRole(Role::IcomConnectionDescription), display, text("About pair")},
        {"blocked, edit", IcomTreeRow::Pair, IcomTreeRole(Role::IcomConnectionBlocked), edit, QVariant(true)},
        {"type, edit is the typed value", IcomTreeRow::Pair, IcomTreeRole(Role::TreeType), edit,
         QVariant::fromValue(UiEnums::IntercomConnectionType::PartnerConnection)},
        {"a value the connection lacks displays empty", IcomTreeRow::Pair, IcomTreeRole(Role::AbonentInGain), display,
         text("")},
        {"member title", IcomTreeRow::PairMember0, title, display, text("Alpha")},
        {"member id", IcomTreeRow::PairMember0, IcomTreeRole(Role::TreeId), display, text("A1")},
        {"member shows its abonent's gain", IcomTreeRow::PairMember0, IcomTreeRole(Role::AbonentInGain), display,
         QVariant(3.5f)},
        // Depth 0 for the columns: a member does not show its connection's
        // values; by name the role is asked through the owners.
        {"member's description column is empty", IcomTreeRow::PairMember0,
         IcomTreeRole(Role::IcomConnectionDescription), display, text("")},
        {"member's blocked column is empty", IcomTreeRow::PairMember0, IcomTreeRole(Role::IcomConnectionBlocked), edit,
         text("")},
        {"member's description by name", IcomTreeRow::PairMember0, -1, IcomTreeRole(Role::IcomConnectionDescription),
         text("About pair")},
        {"member's blocked by name", IcomTreeRow::PairMember0, -1, IcomTreeRole(Role::IcomConnectionBlocked),
         QVariant(true)},
        {"member's gain by name", IcomTreeRow::PairMember0, -1, IcomTreeRole(Role::AbonentInGain), QVariant(3.5f)},
        {"a role nobody answers", IcomTreeRow::PairMember0, -1, IcomTreeRole(Role::DeviceMacAddr), QVariant()},
        // Custom attributes: a group's value at the attribute's place, ""
        // otherwise, in the column and by name.
        {"group attribute at place 1", IcomTreeRow::Group, kIcomTreeFirstCustom, display, text("v1")},
        {"group attribute at place 1, edit", IcomTreeRow::Group, kIcomTreeFirstCustom, edit, text("v1")},
        {"group attribute without place", IcomTreeRow::Group, kIcomTreeFirstCustom + 1, display, text("")},
        {"group attribute beyond the values", IcomTreeRow::Group, kIcomTreeFirstCustom + 2, display, text("")},
        {"two-party connection has no attributes", IcomTreeRow::Pair, kIcomTreeFirstCustom, display, text("")},
        {"group attribute by name", IcomTreeRow::Group, -1, kIcomTreeFirstCustom, text("v1")},
        {"attribute without place by name", IcomTreeRow::Group, -1, kIcomTreeFirstCustom + 1, text("")},
        {"attribute beyond the list by name", IcomTreeRow::Group, -1, kIcomTreeFirstCustom + 7, text("")},
        {"member has no attributes", IcomTreeRow::GroupMember0, kIcomTreeFirstCustom, display, text("")},
        {"member has no attributes by name", IcomTreeRow::GroupMember0, -1, kIcomTreeFirstCustom, text("")},
        // Delegate kinds.
        {"visual type", IcomTreeRow::PairMember0, IcomTreeRole(Role::AbonentInGain), IcomTreeRole(Role::VisualType),
         QVariant::fromValue(VisualType::Text)},
        {"selector of the gain column is the number 8", IcomTreeRow::Pair, IcomTreeRole(Role::AbonentInGain),
         IcomTreeRole(Role::SelectorVisualType), QVariant(8.0)},
        {"selector of the status column", IcomTreeRow::PairMember0, IcomTreeRole(Role::Status),
         IcomTreeRole(Role::SelectorVisualType), QVariant::fromValue(VisualType::StatusIcons)},
        {"selector of an attribute column", IcomTreeRow::Group, kIcomTreeFirstCustom,
         IcomTreeRole(Role::SelectorVisualType), QVariant::fromValue(VisualType::Text)},
    };
    for (const IcomTreeDataCase& c : cases)
    {
        IcomConnectionEntry& connection =
            (c.row == IcomTreeRow::Pair || c.row == IcomTreeRow::PairMember0) ? *pair : *group;
        const bool member = c.row == IcomTreeRow::PairMember0 || c.row == IcomTreeRow::GroupMember0;
        // A case with column -1 asks by role name, where the column plays no part in the expected
        // answer, so column 0 stands in.
        const int column = c.column < 0 ? 0 : ColumnOf(c.column);
        ASSERT_GE(column, 0) << c.what;
        const QModelIndex cell = Cell(connection, column, member ? std::optional<int>(0) : std::nullopt);
        // An invalid index answers an invalid variant, which is just what the case of the
        // unanswered role expects. Without this check that case could pass without having asked a
        // real cell.
        ASSERT_TRUE(cell.isValid()) << c.what;
        const QVariant actual = model.data(cell, c.role);
        EXPECT_EQ(IcomTreeShow(actual), IcomTreeShow(c.expected)) << c.what;
        // The text comparison catches a wrong type, this one a wrong value. Both are needed,
        // because a type without a conversion to text shows only its name.
        EXPECT_EQ(actual, c.expected) << c.what;
    }
}

// The selector kind depends on the column alone, so a connection's cell and a member's cell in the
// same column must give the same answer. The visual type stays Text for all of them.
TEST_F(IcomTreeFixture, EveryCellHasTheTextKindAndItsColumnsSelectorKind)
{
    for (int column = 0; column < model.columnCount(); ++column)
    {
        const QVariant expected = ConnectionTreeSelectorKind(model.getColumnRole(column));
        for (const QModelIndex& cell : {Cell(*pair, column), Cell(*group, column, 1)})
        {
            EXPECT_EQ(model.data(cell, IcomTreeRole(Role::VisualType)), QVariant::fromValue(VisualType::Text));
            const QVariant selector = model.data(cell, IcomTreeRole(Role::SelectorVisualType));
            // Compared as text with the type, because some columns answer with a VisualType and
            // others with a plain number such as 8.0.
            EXPECT_EQ(IcomTreeShow(selector), IcomTreeShow(expected)) << "column " << column;
        }
    }
}

TEST_F(IcomTreeFixture, EntryAddressesOfRows)
{
    // The abonent becomes number 2 of the device, after alpha and beta, which is the place erased
    // below. Its member entry stays in the group as row 2, and `lone` must not be used after the
    // erase.
    AbonentEntry* lone = &entrytest::AddAbonent(device, QStringLiteral("A3"));
    source.AppendMembers(model, *group, {lone});
    // The third member's abonent goes away: its link reads as none.
    device.abonents.erase(device.abonents.begin() + 2);

    // The indexes, here and in the table, are taken after the last change to the rows. A plain
    // QModelIndex is not updated when the model changes, so they would have to be fetched again if
    // a case altered the tree.
    const QModelIndex pairRow = Cell(*pair, 0);
    const QModelIndex groupRow = Cell(*group, 0);
    const int entryPtr = IcomTreeRole(Role::EntryPtr);
    const int abonentPtr = IcomTreeRole(Role::AbonentEntryPtr);
    const int partnerPtr = IcomTreeRole(Role::IcomPartnerEntryPtr);
    struct Case
    {
        const char* what;
        QModelIndex cell;
        int role;
        QVariant expected;
    };
    // A partner is the other member entry of a two-party connection, not that member's abonent:
    // member 0 gives the address of members[1], and the reverse. A group member and a connection
    // answer 0. The connection's abonent role is the one case here that gives an invalid variant.
    const std::vector<Case> cases{
        {"connection", pairRow, entryPtr, IcomTreeAddress(pair)},
        {"member", model.index(1, 0, pairRow), entryPtr, IcomTreeAddress(&pair->members[1])},
        {"member's abonent", model.index(1, 0, pairRow), abonentPtr, IcomTreeAddress(beta)},
        {"member without abonent", model.index(2, 0, groupRow), abonentPtr, IcomTreeAddress(nullptr)},
        // A connection answers the role itself: it has no abonent.
        {"connection's abonent", pairRow, abonentPtr, QVariant()},
        {"two-party partner", model.index(0, 0, pairRow), partnerPtr, IcomTreeAddress(&pair->members[1])},
        {"partner of the other end", model.index(1, 0, pairRow), partnerPtr, IcomTreeAddress(&pair->members[0])},
        {"group member has no partner", model.index(0, 0, groupRow), partnerPtr, IcomTreeAddress(nullptr)},
        {"connection has no partner", pairRow, partnerPtr, IcomTreeAddress(nullptr)},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.cell.isValid()) << c.what;
        EXPECT_EQ(IcomTreeShow(model.data(c.cell, c.role)), IcomTreeShow(c.expected)) << c.what;
    }
}

// A header cell answers with a map of the long title, the short title and the column's role. Only
// the display role of a horizontal section inside the columns gets an answer.
TEST_F(IcomTreeFixture, HeaderCellsOfTheColumns)
{
    struct Case
    {
        int section;
        Qt::Orientation orientation;
        int role;
        const char* text; // null: no answer
        const char* shortText;
        int value;
    };
    const std::vector<Case> cases{
        {0, Qt::Horizontal, Qt::DisplayRole, "Title", "Title", IcomTreeRole(Role::TreeTitleOrId)},
        {5, Qt::Horizontal, Qt::DisplayRole, "Abonent state", "State", IcomTreeRole(Role::IcomSelfConnectState)},
        {10, Qt::Horizontal, Qt::DisplayRole, "Connection In Lvl", "Conn. In Lvl", IcomTreeRole(Role::ChannelInGain)},
        {20, Qt::Horizontal, Qt::DisplayRole, "In", "In", IcomTreeRole(Role::AbonentInGain)},
        {21, Qt::Horizontal, Qt::DisplayRole, "Colour", "Colour", kIcomTreeFirstCustom},
        {23, Qt::Horizontal, Qt::DisplayRole, "Owner", "Owner", kIcomTreeFirstCustom + 2},
        {24, Qt::Horizontal, Qt::DisplayRole, nullptr, nullptr, 0},
        {-1, Qt::Horizontal, Qt::DisplayRole, nullptr, nullptr, 0},
        {0, Qt::Vertical, Qt::DisplayRole, nullptr, nullptr, 0},
        {0, Qt::Horizontal, Qt::EditRole, nullptr, nullptr, 0},
    };
    // There are 21 fixed columns followed by the three attributes, so the attributes take sections
    // 21 to 23 and section 24 is the first one outside. The section numbers in the table rest on
    // this count.
    ASSERT_EQ(model.columnCount(), 24);
    for (const Case& c : cases)
    {
        const QVariant header = model.headerData(c.section, c.orientation, c.role);
        const std::string what = "section " + std::to_string(c.section);
        if (c.text == nullptr)
        {
            EXPECT_FALSE(header.isValid()) << what;
            continue;
        }
        // An attribute has just one title, so its text and short text are the same, while a fixed
        // column may have a shorter form, as section 10 does.
        const QVariantMap expected{{QStringLiteral("text"), QString::fromUtf8(c.text)},
                                   {QStringLiteral("shortText"), QString::fromUtf8(c.shortText)},
                                   {QStringLiteral("value"), c.value}};
        EXPECT_EQ(header.toMap(), expected) << what;
    }
}

// What the edit handler received.
struct IcomTreeEdit
{
    const EntryBase* entry = nullptr;
    QVariant value;
    int role = -1;
};

// One call of setData and what should come of it. `handlerAnswer` is what the installed handler
// returns; `expectedAnswer` is what setData must make of it, true for 0 and above and false for
// negative numbers.
struct IcomTreeEditCase
{
    const char* what;
    bool member;    // a member row of the pair, else the pair's row
    int columnRole; // the column written
    int role;       // the role passed to setData
    int handlerAnswer;
    bool expectedAnswer;
    int expectedTarget; // 0 the row's entry, 1 the member's abonent, -1 nothing sent
    int expectedRole;
};

// An edit passes through two choices. The display and edit roles are first replaced by the
// column's own role, while another role is kept; then the role decides whether the member or its
// abonent receives the value. The handler's number is finally reduced to sent or not sent.
TEST_F(IcomTreeFixture, EditsGoToTheRowOrItsAbonentAndAnswerWhetherSent)
{
    const int gain = IcomTreeRole(Role::AbonentInGain);
    const int title = IcomTreeRole(Role::TreeTitleOrId);
    const int selfRole = IcomTreeRole(Role::IcomSelfRole);
    // The member rows here are members[1] of the pair, so the abonent expected as target is beta.
    // For "gain column, edit role" the handler must see beta and the role AbonentInGain, not
    // Qt::EditRole. The member's title uses the answer 0 to show that 0 counts as sent.
    const std::vector<IcomTreeEditCase> cases{
        // The abonent's own value on a member row goes to the abonent,
        // through the column as well as by name.
        {"gain by name", true, title, gain, 7, true, 1, gain},
        {"gain column, edit role", true, gain, Qt::EditRole, 7, true, 1, gain},
        {"gain column, display role", true, gain, Qt::DisplayRole, 7, true, 1, gain},
        {"noise gate by name", true, title, IcomTreeRole(Role::NoiseGateEnabled), 7, true, 1,
         IcomTreeRole(Role::NoiseGateEnabled)},
        {"member's own value", true, selfRole, Qt::EditRole, 7, true, 0, selfRole},
        {"member's title", true, title, Qt::EditRole, 0, true, 0, title},
        {"connection's gain column stays with the connection", false, gain, Qt::EditRole, 7, true, 0, gain},
        {"connection's title", false, title, Qt::DisplayRole, 7, true, 0, title},
        {"attribute column", false, kIcomTreeFirstCustom, Qt::EditRole, 7, true, 0, kIcomTreeFirstCustom},
        // Nothing sent: the handler's -1.
        {"handler sent nothing", true, selfRole, Qt::EditRole, -1, false, 0, selfRole},
        {"handler sent nothing for the abonent", true, gain, Qt::EditRole, -1, false, 1, gain},
        // Refused by the editor: an id below -1 is no request either.
        {"editor refused the member's value", true, selfRole, Qt::EditRole, -2, false, 0, selfRole},
        {"editor refused the abonent's value", true, gain, Qt::EditRole, std::numeric_limits<int>::min(), false, 1,
         gain},
        {"editor refused the connection's title", false, title, Qt::EditRole, -9, false, 0, title},
    };
    for (const IcomTreeEditCase& c : cases)
    {
        std::vector<IcomTreeEdit> edits;
        // The handler refers to this turn's `edits` and `c`, so it is installed anew on each turn
        // and must not be called once the turn has ended.
        model.SetEditHandler(
            [&edits, &c](EntryBase& entry, const QVariant& value, int role)
            {
                edits.push_back({&entry, value, role});
                return c.handlerAnswer;
            });
        const int column = ColumnOf(c.columnRole);
        ASSERT_GE(column, 0) << c.what;
        const QModelIndex cell = c.member ? Cell(*pair, column, 1) : Cell(*pair, column);
        // Even when the answer is false the handler has been called, so the checks below still
        // expect exactly one edit. A refusal is the handler's decision and not a reason to skip
        // it.
        EXPECT_EQ(model.setData(cell, QVariant(2.5), c.role), c.expectedAnswer) << c.what;
        if (c.expectedTarget < 0)
        {
            EXPECT_TRUE(edits.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(edits.size(), 1u) << c.what;
        // Both branches need a common type, and entries are compared as EntryBase pointers because
        // that is the form in which the handler receives them.
        const EntryBase* rowEntry = c.member ? static_cast<const EntryBase*>(&pair->members[1]) : pair;
        EXPECT_EQ(edits[0].entry, c.expectedTarget == 1 ? static_cast<const EntryBase*>(beta) : rowEntry) << c.what;
        EXPECT_EQ(edits[0].value, QVariant(2.5)) << c.what;
        EXPECT_EQ(edits[0].role, c.expectedRole) << c.what;
    }
}

// Covers the edits that are dropped before the handler: no handler set, an invalid index, a member
// without abonent, and a column that has been removed.
TEST_F(IcomTreeFixture, EditsThatReachNoHandlerAnswerFalse)
{
    const int gainColumn = ColumnOf(IcomTreeRole(Role::AbonentInGain));
    const QModelIndex gainCell = Cell(*pair, gainColumn, 0);
    // Taken while the three attribute columns exist, column 23 being the last. The index is kept
    // on purpose past the later SetColumns, which leaves only columns 0 to 20.
    const QModelIndex oldColumn = Cell(*pair, 23);
    // Without a handler.
    EXPECT_FALSE(model.setData(Cell(*pair, 0), QVariant(1)));

    int calls = 0;
    // The handler would answer 1 or more, which counts as sent. A call that got through by mistake
    // would therefore turn setData's answer to true as well as raise the count.
    model.SetEditHandler([&calls](EntryBase&, const QVariant&, int) { return ++calls; });
    EXPECT_FALSE(model.setData(QModelIndex(), QVariant(1)));
    // The member has no abonent: nothing to send the gain to.
    pair->members[0].channelLink.reset();
    // The gain belongs to the abonent, so once the link is reset there is no target. The edit must
    // not fall back to the member entry itself.
    EXPECT_FALSE(model.setData(gainCell, QVariant(1)));
    // A cell of a column that is no longer there.
    model.SetColumns(ConnectionTreeColumns());
    // The edit role has to be translated to the column's role, and column 23 no longer has one, so
    // nothing can be sent.
    EXPECT_FALSE(model.setData(oldColumn, QVariant(1), Qt::EditRole));
    EXPECT_EQ(calls, 0);
}

// One dataChanged signal reduced to plain values, so that a whole list of signals can be compared
// at once. The order of the roles counts, since QList compares element by element.
struct IcomTreeChange
{
    int row;
    int first; // column
    int last;
    QList<int> roles;
    bool operator==(const IcomTreeChange&) const = default;
};

// One signal a row: the roles over the whole row, with the display and edit
// roles when a column shows one of them.
TEST_F(IcomTreeFixture, AChangeSignalsItsRolesOverTheWholeRowOnce)
{
    std::vector<IcomTreeChange> changes;
    std::vector<const void*> entries;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles)
                     {
                         // A signal may cover a range of rows. Here both ends must be the same row
                         // and the same entry, as only the columns are meant to span a range.
                         EXPECT_EQ(from.row(), to.row());
                         EXPECT_EQ(from.internalPointer(), to.internalPointer());
                         changes.push_back({from.row(), from.column(), to.column(), roles});
                         entries.push_back(from.internalPointer());
                     });
    const QList<int> status{IcomTreeRole(Role::Status)};
    const QList<int> both{IcomTreeRole(Role::Status), IcomTreeRole(Role::IcomConnectionBlocked)};
    // The expected signals add the display and edit roles only because columns show these two
    // roles. If a column were dropped, the cases below would no longer test that, so it is checked
    // first.
    ASSERT_GE(ColumnOf(IcomTreeRole(Role::Status)), 0);
    ASSERT_GE(ColumnOf(IcomTreeRole(Role::IcomConnectionBlocked)), 0);

    struct Case
    {
        const char* what;
        bool member;
        QList<int> roles;
        QList<int> signalled;
    };
    // The given roles come first, then display and edit. With two shown roles the pair is still
    // added only once, and SlotName, which no column shows, is passed on alone.
    const std::vector<Case> cases{
        {"member's status", true, status, {IcomTreeRole(Role::Status), Qt::DisplayRole, Qt::EditRole}},
        {"connection's status and blocked", false, both,
         {IcomTreeRole(Role::Status), IcomTreeRole(Role::IcomConnectionBlocked), Qt::DisplayRole, Qt::EditRole}},
        {"a role no column shows", true, {IcomTreeRole(Role::SlotName)}, {IcomTreeRole(Role::SlotName)}},
    };
    for (const Case& c : cases)
    {
        changes.clear();
        entries.clear();
        const void* entry = nullptr;
        int row = 0;
        if (c.member)
        {
            model.OnIcomAbonentEntryChanged(group->members[1], c.roles);
            // In both cases the row number is 1: the group is the second connection and this is
            // its second member. Only the entry pointer tells the two signals apart. It is
            // converted to EntryBase first, because that is the address the indexes carry.
            entry = static_cast<const EntryBase*>(&group->members[1]);
            row = 1;
        }
        else
        {
            model.OnConnectionEntryChanged(*group, c.roles);
            entry = static_cast<const EntryBase*>(group);
            row = 1;
        }
        // Exactly one signal is expected, from column 0 to the last one, which is 23 with the
        // fixture's columns.
        const std::vector<IcomTreeChange> expected{{row, 0, model.columnCount() - 1, c.signalled}};
        EXPECT_TRUE(changes == expected) << c.what << ": " << changes.size() << " signals";
        for (const void* signalled : entries)
            EXPECT_EQ(signalled, entry) << c.what;
    }
}

TEST_F(IcomTreeFixture, AllColumnsFlagEachColumnForTheTreeAndTheSelector)
{
    // Per column in order: "T" shown by the tree, "S" by the abonent
    // selector, "-" not. The attributes' columns are in both.
    const std::vector<const char*> flags{
        "TS", "TS", "T-", "TS", "TS", "TS", "T-", "T-", "T-", "T-", "T-", "T-",
        "T-", "T-", "T-", "T-", "T-", "-S", "-S", "-S", "-S", "TS", "TS", "TS",
    };
    // Name and role are taken from the column list, while the two flags are written out above by
    // hand, so a changed flag or a moved column has to be changed in the table as well.
    const ColumnDescriptors columns = ConnectionTreeColumns(source.AttributeTitles());
    const QVariantList all = model.allColumns();
    // The sizes are asserted before the loop, which indexes all three lists by the same number.
    ASSERT_EQ(columns.size(), flags.size());
    ASSERT_EQ(all.size(), static_cast<qsizetype>(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const QVariantMap expected{
            {QStringLiteral("name"), columns[i].name},
            {QStringLiteral("role"), columns[i].role},
            {QStringLiteral("usedInIcomConnectionsTree"), flags[i][0] == 'T'},
            {QStringLiteral("usedInIcomAbonentsSelectorTable"), flags[i][1] == 'S'},
        };
        EXPECT_EQ(all[static_cast<qsizetype>(i)].toMap(), expected) << "column " << i;
    }
}

// The property allColumns notifies only when its value changes, but SetColumns resets the model on
// each call, even with equal columns. Both counts are followed through a third reset.
TEST_F(IcomTreeFixture, SameColumnsTwiceChangeAllColumnsOnceAndResetTwice)
{
    int notified = 0;
    // The notifier object has to be kept in a variable: when it is destroyed, the callback is
    // removed and `notified` would stay 0.
    const QPropertyNotifier notifier = model.bindableAllColumns().addNotifier([&notified] { ++notified; });
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const ColumnDescriptors fewer = ConnectionTreeColumns();
    model.SetColumns(fewer);
    model.SetColumns(fewer);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.allColumns().size(), 21);
    // Observers see the new columns only once the reset has ended.
    QVariantList seenInReset;
    // Connected after the two SetColumns calls, so it records only the reset of the reload below.
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] { seenInReset = model.allColumns(); });
    // The reload brings the attribute columns back: the property goes from 21 to 24 columns,
    // giving the second notification and the third reset. While the reset is being announced it
    // must still hold 21.
    source.ReloadAttributeValues(model, *group, {QStringLiteral("w0"), QStringLiteral("w1")});
    EXPECT_EQ(seenInReset.size(), 21);
    EXPECT_EQ(model.allColumns().size(), 24);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(resets.count(), 3);
    // Column 21 is "Colour" with place 1, so of the new values "w0" and "w1" it shows the second.
    EXPECT_EQ(model.data(Cell(*group, 21), Qt::DisplayRole), QVariant(QStringLiteral("w1")));
}

TEST_F(IcomTreeFixture, RoleNamesAreTheFixedOnesAndTheInstalledOnes)
{
    const QHash<int, QByteArray> names = model.roleNames();
    const std::vector<std::pair<int, const char*>> expected{
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {IcomTreeRole(Role::VisualType), "visualType"},
        {IcomTreeRole(Role::SelectorVisualType), "selectorVisualType"},
        {IcomTreeRole(Role::AbonentInGain), "abonentInGain"},
        {IcomTreeRole(Role::IcomSelfUsedInAutomation), "icomSelfUsedInAutomation"},
        {IcomTreeRole(Role::TreeTitleOrId), "treeTitleOrId"},
        {IcomTreeRole(Role::EntryPtr), "entryPtr"},
        {IcomTreeRole(Role::IcomPartnerEntryPtr), "icomPartnerEntryPtr"},
        {kIcomTreeFirstCustom + 2, "custom2"},
    };
    for (const auto& [role, name] : expected)
        EXPECT_EQ(names.value(role).toStdString(), name) << role;
    // Roles neither fixed nor installed have no name.
    EXPECT_FALSE(names.contains(IcomTreeRole(Role::DeviceMacAddr)));
    // The three installed attributes are named custom0 to custom2, so +3 is the first custom role
    // without a name.
    EXPECT_FALSE(names.contains(kIcomTreeFirstCustom + 3));
    // The forwarding roles come from their own list, so a role added there also needs a name in
    // the model.
    for (const int role : IcomAbonentForwardingRoles())
        EXPECT_TRUE(names.contains(role)) << role;
}

// qt_metacast returns an untyped pointer, and the interface part of the object need not start at
// the same address as its QObject part. The results must therefore agree with each other, and the
// call through the interface at the end shows that the pointer is usable.
TEST_F(IcomTreeFixture, CastsFindTheInterfaceByNameAndById)
{
    QObject* object = &model;
    // The name as the tree's base class lists it.
    IBaseItemModel* byName = static_cast<IBaseItemModel*>(object->qt_metacast("IBaseItemModel"));
    IBaseItemModel* byId = static_cast<IBaseItemModel*>(object->qt_metacast(OrvAdmin_Ui_IBaseItemModel_iid));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, byId);
    EXPECT_EQ(qobject_cast<IBaseItemModel*>(object), byName);
    EXPECT_EQ(byName->getItemModel(), &model);
}

// The tree has two levels, and children hang only from column 0. The limits tested are the first
// values outside: row 2 with two connections or two members, and the column equal to the column
// count.
TEST_F(IcomTreeFixture, RowsAndColumnsOutsideTheTreeGiveNothing)
{
    const QModelIndex pairRow = Cell(*pair, 0);
    const QModelIndex member = model.index(0, 0, pairRow);
    struct Case
    {
        const char* what;
        QModelIndex index;
    };
    const std::vector<Case> invalid{
        {"row beyond the connections", model.index(2, 0)},
        {"negative row", model.index(-1, 0)},
        {"negative column", model.index(0, -1)},
        {"column beyond the columns", model.index(0, model.columnCount())},
        {"row beyond the members", model.index(2, 0, pairRow)},
        {"below a member", model.index(0, 0, member)},
        {"below a connection's other column", model.index(0, 0, Cell(*pair, 3))},
    };
    for (const Case& c : invalid)
        EXPECT_FALSE(c.index.isValid()) << c.what;
    EXPECT_EQ(model.rowCount(member), 0);
    EXPECT_EQ(model.rowCount(Cell(*pair, 3)), 0);
    EXPECT_EQ(model.rowCount(pairRow), 2);
    EXPECT_EQ(model.parent(member), pairRow);
    EXPECT_FALSE(model.parent(pairRow).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    // The role -1 stands for "no such column", on both sides of the range.
    EXPECT_EQ(model.getColumnRole(-1), -1);
    EXPECT_EQ(model.getColumnRole(model.columnCount()), -1);
    EXPECT_EQ(model.getColumnRole(0), IcomTreeRole(Role::TreeTitleOrId));
}

// Rows are counted even when no columns are installed, but no cell can be addressed: index() needs
// a valid column, and a persistent index is made for column 0, which does not exist here.
TEST(IcomTreeNoColumnsTest, NoColumnsNoIndexesAndNoHeaders)
{
    DeviceEntry device(entrytest::MakeDevice(QStringLiteral("dev1"), UiEnums::DeviceType::VX604), DeviceStateData{}, 0);
    AbonentEntry& abonent = entrytest::AddAbonent(device, QStringLiteral("A1"));
    ConnectionTreeSource source;
    DrivenConnectionsTree model(source);
    IcomConnectionEntry& connection =
        source.MakeConnection(QStringLiteral("c"), UiEnums::IntercomConnectionType::PartnerConnection);
    source.AppendConnection(model, connection);
    source.AppendMembers(model, connection, {&abonent});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.index(0, 0).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal).isValid());
    EXPECT_TRUE(model.allColumns().isEmpty());
    EXPECT_FALSE(model.getPersistentModelIndex(EntryAddress(&connection)).isValid());
}

// An entry's address leads to its present row, wherever earlier removals have moved it, and only
// for entries that are in the tree.
TEST_F(IcomTreeFixture, PersistentIndexOfAnEntryFollowsItsStoredRow)
{
    IcomConnectionEntry& third =
        source.MakeConnection(QStringLiteral("t1"), UiEnums::IntercomConnectionType::GroupConnection);
    source.AppendConnection(model, third);
    source.AppendMembers(model, third, {alpha, beta, alpha});
    // Taken before the removals and used after them, so removing an earlier member must leave the
    // others at their addresses. Alpha appears twice in this group, yet each member is an entry of
    // its own with its own row.
    const IcomAbonentEntry* last = &third.members[2];
    // Made but never appended: no row shows it or its member.
    IcomConnectionEntry& unlisted =
        source.MakeConnection(QStringLiteral("u1"), UiEnums::IntercomConnectionType::GroupConnection);
    entrytest::AddMember(unlisted, *alpha);
    // Kept as a number, because the entry itself is gone after RemoveMember and its address can no
    // longer be asked for.
    const std::uint64_t firstMemberAddress = EntryAddress(&third.members[0]);
    // Removing the first connection and the first member moves both up.
    source.RemoveConnection(model, 0);
    // With the pair removed the group is row 0 and the third connection row 1. With its first
    // member removed, `last` moves from row 2 to row 1.
    source.RemoveMember(model, third, 0);

    struct Case
    {
        const char* what;
        std::uint64_t address;
        int row; // -1: invalid
        const EntryBase* parent;
    };
    // An address is just a number that may belong to no living entry, as for the erased member or
    // alpha's address plus 1. The lookup therefore has to match it against the entries it knows
    // and must not read through it.
    const std::vector<Case> cases{
        {"connection", EntryAddress(&third), 1, nullptr},
        {"member moved up", EntryAddress(last), 1, &third},
        {"group", EntryAddress(group), 0, nullptr},
        {"address 0", 0, -1, nullptr},
        {"erased member", firstMemberAddress, -1, nullptr},
        {"an abonent is no row", EntryAddress(alpha), -1, nullptr},
        {"a device is no row", EntryAddress(&device), -1, nullptr},
        {"connection not in the list", EntryAddress(&unlisted), -1, nullptr},
        {"member of a connection not in the list", EntryAddress(&unlisted.members[0]), -1, nullptr},
        {"no entry at all", EntryAddress(alpha) + 1, -1, nullptr},
    };
    for (const Case& c : cases)
    {
        const QPersistentModelIndex index = model.getPersistentModelIndex(c.address);
        if (c.row < 0)
        {
            EXPECT_FALSE(index.isValid()) << c.what;
            continue;
        }
        ASSERT_TRUE(index.isValid()) << c.what;
        EXPECT_EQ(index.row(), c.row) << c.what;
        EXPECT_EQ(index.column(), 0) << c.what;
        EXPECT_EQ(index.internalPointer(), static_cast<const void*>(EntryFromAddress(c.address))) << c.what;
        // A connection's parent is an invalid index, whose internal pointer is null, so the null
        // parent in the table covers the top level without a separate case.
        EXPECT_EQ(index.parent().internalPointer(), static_cast<const void*>(c.parent)) << c.what;
    }
}

// An insertion of no rows would have a last row below its first, which the insert signals cannot
// express, so an empty append must emit none.
TEST_F(IcomTreeFixture, NoMembersInsertedSignalsNothing)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    source.AppendMembers(model, *pair, {});
    EXPECT_EQ(inserted.count(), 0);
    source.AppendMembers(model, *pair, {alpha});
    ASSERT_EQ(inserted.count(), 1);
    // The signal's arguments are parent, first and last. The pair already had members 0 and 1, so
    // the single new one is row 2 at both ends.
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(model.rowCount(Cell(*pair, 0)), 3);
}
} // namespace

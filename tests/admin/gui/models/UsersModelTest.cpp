// The users table: its rows and cells as the server reports the accounts,
// the change reports of a user notification, the removal and add rules, the
// coordinator's tabs, the requests of the page's calls as the server gets
// them, and the row of an entry after rows before it went.

#include "ParsedJson.h"
#include "SettingsRequestTexts.h"
#include "RecordingRequestClient.h"

#include "entries/UserEntry.h"
#include "models/UsersModel.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/User.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariantMap>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using UsersR = UsersModelRole;

constexpr int UsersRoleOf(UsersR role) { return static_cast<int>(role); }

// A record that does not parse fails the running test but still returns a user. Fields the JSON
// leaves out stay unset in the record, and the change tests below rely on that.
RestApi::User UsersRecord(const char* json)
{
    RestApi::User user;
    EXPECT_NO_THROW(user.FromJson(testsupport::ParsedJson(std::string_view(json))));
    return user;
}

class UsersModelTest : public ::testing::Test
{
protected:
    // The ids are out of step with the rows on purpose: u-2 is row 0, u-0 is row 1 and u-1 is row
    // 2. Carol's record has no Blocked field, which has to read as "unblocked". The tester is
    // already attached while these rows are added.
    UsersModelTest()
    {
        for (const char* json : {
                 R"({"Id":"u-2","Name":"alice","Role":"Admin","Blocked":false})",
                 R"({"Id":"u-0","Name":"bob","Role":"Coordinator","Permissions":["Connections","Devices"],
                     "Blocked":true,"BlockReason":"too many attempts","PasswordExpirationTime":1700000000000})",
                 R"({"Id":"u-1","Name":"carol","Role":"Operator"})",
             })
            model.AddUser(UsersRecord(json));
    }

    // The requests the client took, each as its name and its JSON text.
    std::vector<std::wstring> Sent() { return settingsmodeltest::TakeRequests(client); }

    QVariant Cell(int row, int column, int role = Qt::DisplayRole) { return model.data(model.index(row, column), role); }

    // The model keeps using this client, and the tester the model, so they must be declared in
    // this order.
    RestApi::testdouble::RecordingRequestClient client;
    UsersModel model{client};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(UsersModelTest, RowsShowTheAccountsInTheServersOrderColumnByColumn)
{
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 5);
    // The expected text is made with the same conversion to local time, so it holds in any time
    // zone the test runs in. Accounts without an expiration time show "-" instead.
    const QString expires = QDateTime::fromMSecsSinceEpoch(1700000000000).toString(Qt::TextDate);
    const struct
    {
        int row;
        QStringList cells;
    } rows[] = {
        {0, {"alice", "Administrator", "unblocked", "", "-"}},
        {1, {"bob", "Coordinator", "blocked", "too many attempts", expires}},
        {2, {"carol", "Operator", "unblocked", "", "-"}},
    };
    for (const auto& r : rows)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(Cell(r.row, column).toString(), r.cells[column]) << r.row << "," << column;
    const char* const titles[] = {"Name", "Role", "Blocked", "Block reason", "Password expiration time"};
    for (int column = 0; column < 5; ++column)
    {
        const QVariantMap header = model.headerData(column, Qt::Horizontal).toMap();
        EXPECT_EQ(header.value("text").toString(), QString::fromLatin1(titles[column]));
        // The header carries the column's role number next to its title, so a view can ask for a
        // column's role without a table of its own.
        EXPECT_EQ(header.value("value").toInt(), model.getColumnRole(column));
    }
    EXPECT_EQ(Cell(1, 0, UsersRoleOf(UsersR::Id)).toString(), "u-0");
    EXPECT_FALSE(Cell(1, 0, UsersRoleOf(UsersR::UserPermissions)).isValid()) << "the permissions go as tabs";
    EXPECT_FALSE(Cell(0, 5).isValid());
    // An unknown role on a real row gives an invalid QVariant, not empty text.
    EXPECT_FALSE(Cell(0, 0, 999).isValid());
    // Only a coordinator has tabs.
    EXPECT_TRUE(Cell(0, 0, UsersRoleOf(UsersR::UserVisibleTabs)).toMap().isEmpty());
    const QVariantMap tabs = Cell(1, 0, UsersRoleOf(UsersR::UserVisibleTabs)).toMap();
    // The map lists all 26 areas, granted or not: bob's two permissions read true and the rest,
    // such as Trunks, are present as false. "Users" is not an area, so it has no key at all.
    EXPECT_EQ(tabs.size(), 26);
    EXPECT_TRUE(tabs.value("Connections").toBool());
    EXPECT_TRUE(tabs.value("Devices").toBool());
    EXPECT_FALSE(tabs.value("Trunks").toBool());
    EXPECT_FALSE(tabs.contains("Users"));
}

TEST_F(UsersModelTest, GetMapsEveryNamedRoleAndNothingOutsideTheRows)
{
    EXPECT_TRUE(model.get(-1).isEmpty());
    EXPECT_TRUE(model.get(3).isEmpty());
    const QVariantMap row = model.get(1);
    const QStringList keys{"display",          "id",        "usrName",       "usrRole", "usrVisibleTabs",
                           "usrBloked",        "usrBlockReason", "usrPasswordExpirationTime"};
    // Equal size together with every key being present means exactly these eight names, with none
    // added.
    EXPECT_EQ(row.size(), keys.size());
    for (const QString& key : keys)
        EXPECT_TRUE(row.contains(key)) << key.toStdString();
    // The display key exists but its value is invalid, because display text belongs to a column
    // and get is asked for a whole row.
    EXPECT_FALSE(row.value("display").isValid());
    EXPECT_EQ(row.value("usrName").toString(), "bob");
    EXPECT_EQ(row.value("usrBloked").toString(), "blocked");
    EXPECT_EQ(model.findRowByName("carol"), 2);
    // Names are matched with case, so "Carol" does not find carol.
    EXPECT_EQ(model.findRowByName("Carol"), -1);
    EXPECT_EQ(model.getUserRole("bob").value<OrvanelCommon::Ui::UserRole>(), OrvanelCommon::Ui::UserRole::Coordinator);
    EXPECT_FALSE(model.getUserRole("nobody").isValid());
    EXPECT_EQ(model.getPersistentModelIndexById("u-1").row(), 2);
    EXPECT_FALSE(model.getPersistentModelIndexById("u-9").isValid());
}

TEST_F(UsersModelTest, ACreateOfAKnownIdChangesItsRowAndAChangeReportsOnlyWhatChanged)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The record has no role, and the account keeps "Operator": adding a known id merges like a
    // change and inserts no row. The later record with the same role, which reports nothing,
    // depends on this.
    model.AddUser(UsersRecord(R"({"Id":"u-1","Name":"carol2"})"));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(Cell(2, 0).toString(), "carol2");
    // The rename above was itself reported, so the spy is emptied before the counts that follow.
    changed.clear();

    // Only the id: nothing changes.
    model.OnUserChanged(UsersRecord(R"({"Id":"u-1"})"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(Cell(2, 0).toString(), "carol2");
    // The same values: nothing either.
    model.OnUserChanged(UsersRecord(R"({"Id":"u-1","Name":"carol2","Role":"Operator"})"));
    EXPECT_EQ(changed.count(), 0);

    // Only the blocked flag: column 2 with the display role, then every
    // column with the flag's role.
    model.OnUserChanged(UsersRecord(R"({"Id":"u-1","Blocked":true})"));
    const QList<int> blocked{UsersRoleOf(UsersR::UserBloked)};
    const QList<int> display{Qt::DisplayRole};
    // One signal for the changed cell and one for each of the five columns: 1 + 5 = 6.
    ASSERT_EQ(changed.count(), 6);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(2, 2));
    EXPECT_EQ(changed[0][2].value<QList<int>>(), display);
    for (int column = 0; column < 5; ++column)
    {
        EXPECT_EQ(changed[1 + column][0].toModelIndex(), model.index(2, column));
        // Top left and bottom right are the same cell, so every signal covers a single column and
        // not the whole row at once.
        EXPECT_EQ(changed[1 + column][1].toModelIndex(), model.index(2, column));
        EXPECT_EQ(changed[1 + column][2].value<QList<int>>(), blocked);
    }
    EXPECT_EQ(Cell(2, 2).toString(), "blocked");

    // An unknown id changes nothing.
    changed.clear();
    model.OnUserChanged(UsersRecord(R"({"Id":"u-9","Name":"x"})"));
    model.OnUserDeleted(L"u-9");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(UsersModelTest, EachChangedFieldReportsItsRole)
{
    // All cases change the same account in turn, so their order matters. The last one sets the
    // expiration time to 0, which counts as a change because the case before it set 5.
    const struct
    {
        const char* record;
        QList<int> roles;
    } cases[] = {
        {R"({"Id":"u-1","Name":"caroline"})", {UsersRoleOf(UsersR::UserName)}},
        {R"({"Id":"u-1","Role":"Coordinator"})", {UsersRoleOf(UsersR::UserRole)}},
        {R"({"Id":"u-1","Permissions":["Trunks"]})", {UsersRoleOf(UsersR::UserVisibleTabs)}},
        {R"({"Id":"u-1","BlockReason":"why"})", {UsersRoleOf(UsersR::UserBlockReason)}},
        {R"({"Id":"u-1","PasswordExpirationTime":5})", {UsersRoleOf(UsersR::UserPasswordExpirationTime)}},
        {R"({"Id":"u-1","Name":"c","Blocked":true,"PasswordExpirationTime":0})",
         {UsersRoleOf(UsersR::UserName), UsersRoleOf(UsersR::UserBloked),
          UsersRoleOf(UsersR::UserPasswordExpirationTime)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.OnUserChanged(UsersRecord(c.record));
        ASSERT_FALSE(changed.isEmpty());
        // The signal for the single cell comes first, so the last signal is the one that carries
        // the complete list of changed roles.
        EXPECT_EQ(changed.back()[2].value<QList<int>>(), c.roles);
    }
    // This needs two of the cases together: one made carol a coordinator, another gave her the
    // Trunks permission. Without the role the map would be empty.
    EXPECT_TRUE(Cell(2, 0, UsersRoleOf(UsersR::UserVisibleTabs)).toMap().value("Trunks").toBool());
}

TEST_F(UsersModelTest, RemovingARowKeepsEveryLaterEntryFoundAtItsNewRow)
{
    // The ids end in numbers that name other rows: the entry's own row
    // counts, never a number read from its id.
    std::vector<const UserEntry*> entries;
    for (const auto& entry : model.Rows())
        entries.push_back(entry.get());
    // This loop is what tells the stored row from a number in the id: alice is u-2 at row 0. After
    // the removal below, u-0 is at row 0 and u-1 at row 1, so there the two would agree by chance.
    for (std::size_t row = 0; row < entries.size(); ++row)
        EXPECT_EQ(model.persistentIndexOfEntry(entries[row]).row(), static_cast<int>(row));

    model.OnUserDeleted(L"u-2");
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Cell(0, 0).toString(), "bob");
    // entries[0] belonged to the removed account and must not be used from here on. The other two
    // pointers stay good, as their entries keep their address.
    EXPECT_EQ(model.persistentIndexOfEntry(entries[1]).row(), 0);
    EXPECT_EQ(model.persistentIndexOfEntry(entries[2]).row(), 1);
    EXPECT_EQ(model.getPersistentModelIndex(reinterpret_cast<std::uintptr_t>(entries[2])).row(), 1);
    EXPECT_EQ(model.persistentIndexOfEntry(entries[2]), QPersistentModelIndex(model.index(1, 0)));

    // An entry of another model is none of this one's.
    UsersModel other{client};
    // The other model's account has bob's id and name, so a lookup that matched by either would
    // wrongly find a row here. Only the entry's identity counts.
    other.AddUser(UsersRecord(R"({"Id":"u-0","Name":"bob"})"));
    EXPECT_FALSE(model.persistentIndexOfEntry(other.Rows().front().get()).isValid());
    EXPECT_FALSE(model.persistentIndexOfEntry(nullptr).isValid());

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(UsersModelTest, OnlyTheLastAdministratorIsKeptAndNamesAddOnlyWhenUnused)
{
    EXPECT_FALSE(model.canBeRemoved(0)) << "the only administrator";
    EXPECT_TRUE(model.canBeRemoved(1));
    EXPECT_TRUE(model.canBeRemoved(2));
    EXPECT_FALSE(model.canBeRemoved(-1));
    EXPECT_FALSE(model.canBeRemoved(3));
    // With a second administrator present, neither is the last one any more, so alice at row 0 and
    // dave at row 3 may both go. Eve at row 4 is no administrator and does not affect the rule.
    model.AddUser(UsersRecord(R"({"Id":"u-3","Name":"dave","Role":"Admin"})"));
    model.AddUser(UsersRecord(R"({"Id":"u-4","Name":"eve","Role":"Abonent"})"));
    EXPECT_TRUE(model.canBeRemoved(0));
    EXPECT_TRUE(model.canBeRemoved(3));
    EXPECT_TRUE(model.canBeRemoved(4));

    EXPECT_FALSE(model.canBeAdded("alice"));
    // The comparison is exact, so a name differing only in case counts as unused. The empty name
    // passes as well, since no account has it: this call checks for duplicates and nothing else.
    EXPECT_TRUE(model.canBeAdded("Alice"));
    EXPECT_TRUE(model.canBeAdded(""));
}

TEST_F(UsersModelTest, TheCoordinatorsTabsAreTheTwentySixAreasAllTrue)
{
    // 2 is the coordinator's role number, as in the createUser calls below, where 1 is an operator
    // and 3 an administrator.
    const QVariantMap tabs = model.getAllUserVisibleTabs(2);
    EXPECT_EQ(tabs.size(), 26);
    for (const char* area : {"Connections", "ConnectionsFreeAssigment", "Trunks", "SettingsCustomAttributes"})
        EXPECT_TRUE(tabs.value(QString::fromLatin1(area)).toBool()) << area;
    // Iterating a QVariantMap yields its values, so this covers all 26 areas, not just the four
    // named above.
    for (const QVariant& granted : tabs)
        EXPECT_TRUE(granted.toBool());
    for (const int role : {-1, 0, 1, 3, 4})
        EXPECT_TRUE(model.getAllUserVisibleTabs(role).isEmpty()) << role;
}

TEST_F(UsersModelTest, EveryRequestCarriesWhatTheServerExpects)
{
    // One tab of each kind: granted, refused and unknown. Only the granted known one reaches the
    // server, so these three become "Permissions":["Connections"].
    const QVariantMap tabs{{"Connections", true}, {"Devices", false}, {"NoSuchArea", true}};
    // An empty password is left out of the request entirely, not sent as an empty text. The
    // permissions list is always present in create and change requests, though, and is empty for a
    // role without tabs or when no tabs are passed.
    const struct
    {
        const char* what;
        std::function<void(UsersModel&)> call;
        std::vector<std::wstring> sent;
    } cases[] = {
        {"an administrator has no tab permissions",
         [&](UsersModel& m) { m.createUser("new", 3, "secret", tabs); },
         {LR"(CreateUser {"Id":"","Name":"new","Password":"secret","Role":"Admin","Permissions":[]})"}},
        {"a coordinator's tabs, no password",
         [&](UsersModel& m) { m.createUser("co", 2, "", tabs); },
         {LR"(CreateUser {"Id":"","Name":"co","Role":"Coordinator","Permissions":["Connections"]})"}},
        {"the short form has no tabs",
         [](UsersModel& m) { m.createUser("co", 2, "pw"); },
         {LR"(CreateUser {"Id":"","Name":"co","Password":"pw","Role":"Coordinator","Permissions":[]})"}},
        {"a change names the account",
         [&](UsersModel& m) { m.changeUser("u-0", "bob", 2, "", tabs); },
         {LR"(ChangeUser {"Id":"u-0","Name":"bob","Role":"Coordinator","Permissions":["Connections"]})"}},
        {"a change in the short form",
         [](UsersModel& m) { m.changeUser("u-1", "carol", 1, "pw2"); },
         {LR"(ChangeUser {"Id":"u-1","Name":"carol","Password":"pw2","Role":"Operator","Permissions":[]})"}},
        {"delete", [](UsersModel& m) { m.deleteUser("u-1"); }, {LR"(DeleteUser u-1)"}},
        {"unlocking a blocked account carries only the id and the flag",
         [](UsersModel& m) { m.unlockUser("u-0"); },
         {LR"(ChangeUser {"Id":"u-0","Blocked":false})"}},
        {"unlocking an account that is not blocked sends nothing", [](UsersModel& m) { m.unlockUser("u-1"); }, {}},
        {"unlocking an unknown account sends nothing", [](UsersModel& m) { m.unlockUser("u-9"); }, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        c.call(model);
        // Taking the requests also clears them, so a case that should send nothing is compared
        // with an empty list and is not disturbed by the case before.
        EXPECT_EQ(Sent(), settingsmodeltest::CanonicalRequests(c.sent));
        // Nothing in the model moves until a notification arrives. Even after the unlock request
        // bob's row still says "blocked".
        EXPECT_EQ(changed.count(), 0) << "the rows wait for the server";
    }
    EXPECT_EQ(model.rowCount(), 3);
}
} // namespace

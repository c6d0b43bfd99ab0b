// The matrix groups, matrix layouts, GPI/GPO and media-service handling of
// the data manager over a generated configuration: loads, the server's
// create, change and delete notifications with the rows and signals each
// gives (the abonents of a created or deleted group hear it as a renamed
// group's do), the refusals (unknown ids, duplicates, rows out of range),
// and the shortage warnings of the media services.

#include "DataManagerFixture.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/MatrixGroupObject.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/DeviceState.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "uirecords/MatrixLayoutData.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace datamanagertest
{
namespace
{
// The dataChanged signal carries its roles as a list of int, so an expected list needs the
// enumerator cast before the two can be compared.
int GroupsRole(Role role) { return static_cast<int>(role); }

// The order counts, because this list is compared with what GroupsRowRecorder::Of returns by plain
// equality: the name role has to come first. It is what an abonent's row hears when its whole
// group appears or goes, as opposed to a change of one field.
const QList<int> kGroupsBothAbonentRoles{GroupsRole(Role::AbonentMatrixGroupName),
                                         GroupsRole(Role::AbonentMatrixGroupColor)};

// The loading takes an immutable list with shared ownership. The vector comes in by value and is
// moved on, so a test can pass a braced list or a copy of the generated records and the shared
// generated records stay untouched.
SharedRecords<RestApi::Group> GroupsShared(std::vector<RestApi::Group> groups)
{
    return std::make_shared<const std::vector<RestApi::Group>>(std::move(groups));
}

// The colour is the packed number the server sends, not its text: 255 stands for full blue and
// reads back as "#0000ff" once the manager has stored it. Fields that are not named here keep the
// defaults of the record.
RestApi::Group GroupsRecord(const std::wstring& id, const std::wstring& name, std::int32_t color)
{
    RestApi::Group record;
    record.Id = id;
    record.Name = name;
    record.Color = color;
    return record;
}

// The roles each entry's column-0 cell of a model heard, in order.
class GroupsRowRecorder
{
public:
    // The recorder listens from here until it is destroyed, so a test creates it right before the
    // step it wants to watch; whatever the model signalled earlier is not in the record. The
    // lambda holds `this`, which is why the class can be neither copied nor assigned.
    explicit GroupsRowRecorder(QAbstractItemModel& model)
    {
        m_connection = QObject::connect(&model, &QAbstractItemModel::dataChanged,
                                        [this](const QModelIndex& topLeft, const QModelIndex&, const QList<int>& roles) {
                                            // A change is filed under the address of the entry
                                            // behind the row, so a test can ask with the address
                                            // of an abonent or a slot without knowing its row
                                            // number. A signal whose first column is not 0 is left
                                            // out, so a row heard over several columns is not
                                            // recorded for the later ones.
                                            if (topLeft.column() == 0)
                                                heard[topLeft.internalPointer()].push_back(NamedRowRoles(roles));
                                        });
    }
    // The tree outlives a recorder, since one test opens a recorder in an inner block and goes on
    // using the tree after it. Without the disconnect the lambda would write into a map that no
    // longer exists.
    ~GroupsRowRecorder() { QObject::disconnect(m_connection); }
    GroupsRowRecorder(const GroupsRowRecorder&) = delete;
    GroupsRowRecorder& operator=(const GroupsRowRecorder&) = delete;

    // Every role the entry's row heard.
    QList<int> Of(const void* entry) const
    {
        // The lists of separate signals are joined in the order they came. One signal with name
        // and colour therefore gives the same result as a signal for the name followed by one for
        // the colour, and a signal sent twice shows up as doubled roles. An entry that heard
        // nothing gives an empty list.
        QList<int> all;
        if (const auto found = heard.find(entry); found != heard.end())
            for (const QList<int>& roles : found->second)
                all.append(roles);
        return all;
    }

    // Open to the tests so that they can check that it is empty, which says more than asking Of
    // for one entry: no row of the tree heard anything in column 0.
    std::map<const void*, std::vector<QList<int>>> heard;

private:
    QMetaObject::Connection m_connection;
};

class GroupsTest : public DataManagerFixture
{
protected:
    // The order matters. The columns come first so that the rows have cells, and the devices are
    // loaded before the groups so that the abonents exist when the groups are linked to them. The
    // testers are attached to models that are already filled. The errors are cleared last, so that
    // a test counts from zero whatever the loads have logged.
    void SetUp() override
    {
        InstallTreeColumns();
        LoadGenerated();
        manager->LoadMatrixGroups(GroupsShared(GeneratedRecords().groups));
        AttachTesters();
        errors.clear();
    }

    void TearDown() override
    {
        // This runs before the fixture's destructor drops the manager, so the objects go while the
        // manager they were made with is still there. One object can be listed twice, when a test
        // asks for it twice: the first delete empties the other QPointer, and deleting a null
        // pointer does nothing.
        for (const QPointer<QObject>& object : m_objects)
            delete object.data();
    }

    // A row is the position in the manager's own list, and at() throws for a row beyond its end.
    // The entry is returned writable, because one test misplaces its index on purpose.
    MatrixGroupEntry& Group(std::size_t row) { return *manager->GetMatrixGroups().at(row); }

    // Whether the abonent's device shows it in a row of its own.
    bool HasOwnRow(const AbonentEntry& abonent) const
    {
        // Two conditions: the device is not of the kind that stands for its one abonent, and the
        // lookup by id leads to this very entry. The addresses are compared, so an entry whose id
        // resolves to a different entry does not count.
        return !abonent.device->alwaysOneAbonent && manager->FindAbonent(abonent.data.abonentId) == &abonent;
    }

    // The group with the fewest abonents among those whose first abonent
    // has a row of its own.
    MatrixGroupEntry& GroupWithMembers()
    {
        // The strict comparison keeps the earlier group on a tie: with member counts 4, 2 and 2
        // the second group is chosen. A small group keeps the checks over its members short, and
        // an own row for the first abonent lets a test look for that row's signals.
        MatrixGroupEntry* chosen = nullptr;
        for (MatrixGroupEntry* group : manager->GetMatrixGroups())
        {
            // A group without members, or one whose first link leads to no entry, yields null here
            // and is passed over by the check below. Calling front() on an empty list would be
            // undefined.
            const AbonentEntry* first = group->members.empty() ? nullptr : LinkedEntry(group->members.front());
            if (first != nullptr && HasOwnRow(*first) &&
                (chosen == nullptr || group->members.size() < chosen->members.size()))
                chosen = group;
        }
        if (chosen == nullptr)
        {
            // ADD_FAILURE marks the test as failed but does not leave the function, and a
            // reference has to be returned. The first group serves for that, so the caller goes on
            // with a real entry in a test that has already failed.
            ADD_FAILURE() << "no group has an abonent with a row of its own";
            return Group(0);
        }
        return *chosen;
    }

    static AbonentEntry& FirstMember(const MatrixGroupEntry& group)
    {
        // The group must have at least one member, which a group chosen by GroupWithMembers has.
        // For such a group this is also an abonent with a row of its own.
        AbonentEntry* abonent = LinkedEntry(group.members.front());
        EXPECT_NE(abonent, nullptr);
        return *abonent;
    }

    AbonentObject& AbonentObjectOf(AbonentEntry& abonent)
    {
        // The object is noted for deletion in TearDown, so callers hold a plain reference and do
        // not own it. Asking again for the same abonent is allowed, as the notes are QPointers.
        AbonentObject* object = GetAbonentObject(*manager, abonent);
        m_objects.emplace_back(object);
        return *object;
    }

    MatrixGroupObject& GroupObjectOf(MatrixGroupEntry& group)
    {
        // Noted for TearDown in the same way as the abonent objects, so that the group object does
        // not outlive the manager.
        MatrixGroupObject* object = MatrixGroupObject::ObjectOf(*manager, group);
        m_objects.emplace_back(object);
        return *object;
    }

    // The abonents that name the group, in the abonent index's order.
    std::vector<AbonentEntry*> AbonentsNaming(const QString& groupId) const
    {
        // The expected members are worked out from the abonents' own group ids and not from the
        // links the group holds. That makes the comparison with Members a real check of the
        // linking, with an independent result on either side.
        std::vector<AbonentEntry*> abonents;
        for (const DeviceEntry* device : manager->GetDevices())
            for (const AbonentEntry& abonent : device->abonents)
                if (abonent.data.matrixGroupId == groupId)
                    abonents.push_back(const_cast<AbonentEntry*>(&abonent));
        // The scan goes device by device, which need not be the order of the ids. The group's
        // member list is compared with this one as a whole vector, so without the sort equal sets
        // could fail for their order alone.
        std::sort(abonents.begin(), abonents.end(), [](const AbonentEntry* a, const AbonentEntry* b) {
            return a->data.abonentId < b->data.abonentId;
        });
        return abonents;
    }

    static std::vector<AbonentEntry*> Members(const MatrixGroupEntry& group)
    {
        // The links are resolved into plain pointers in the group's order, so that the result can
        // be compared directly. A link that leads to no entry stays in the list as null and makes
        // such a comparison fail instead of being skipped silently.
        std::vector<AbonentEntry*> abonents;
        for (const auto& link : group.members)
            abonents.push_back(LinkedEntry(link));
        return abonents;
    }

    // The text of the last line of the error list, and its count.
    QString LastError() const { return errors.isEmpty() ? QString() : errors.last().at(1).toString(); }

    // The spy belongs to the derived class, so it is built after the base's bridge and destroyed
    // before it. In a recorded error argument 1 is the text and argument 2 the kind, such as a
    // warning.
    QSignalSpy errors{&bridge, &QmlBridge::newErrorAdded};
    std::vector<QPointer<QObject>> m_objects;
};

// ---------------------------------------------------------------------------
// Matrix groups

TEST_F(GroupsTest, TheLoadKeepsTheGroupsInOrderWithTheAbonentsThatNameThem)
{
    const std::vector<RestApi::Group>& records = GeneratedRecords().groups;
    ASSERT_EQ(manager->GetMatrixGroups().size(), records.size());
    ASSERT_EQ(manager->MatrixGroups().rowCount(), static_cast<int>(records.size()));
    // The member comparison also holds when both sides are empty. This flag makes sure that at
    // least one group has abonents, so that the test cannot pass on a configuration that links
    // nothing.
    bool anyMembers = false;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const MatrixGroupEntry& group = Group(i);
        EXPECT_EQ(group.index, i);
        EXPECT_EQ(group.data.id, QtCommon::ToQString(records[i].Id));
        EXPECT_EQ(group.data.name, QtCommon::ToQString(records[i].Name));
        // Both vectors hold addresses, so this asks for the same entries in the same order and not
        // just for equal ids.
        EXPECT_EQ(Members(group), AbonentsNaming(group.data.id)) << group.data.id.toStdString();
        for (const AbonentEntry* abonent : Members(group))
            EXPECT_EQ(abonent->GetMatrixGroupName(), group.data.name);
        anyMembers = anyMembers || !group.members.empty();
    }
    EXPECT_TRUE(anyMembers) << "the configuration puts no abonent into a group";
    // A load leaves the id of its last group as the one to switch to, just as a single created
    // group does with its own id.
    EXPECT_EQ(manager->MatrixGroups().getSwitchToCreatedId(), QtCommon::ToQString(records.back().Id));
}

TEST_F(GroupsTest, ALoadTellsTheRowsAndObjectsOfTheAbonentsThatGainOrLoseTheirGroup)
{
    MatrixGroupEntry& group = GroupWithMembers();
    const QString id = group.data.id;
    AbonentEntry& member = FirstMember(group);
    // The object is fetched once for each spy, and both calls are taken to concern the same
    // abonent. The spies stay attached over the two loads below and are not cleared, so their
    // counts add up.
    QSignalSpy nameSignals(&AbonentObjectOf(member), &AbonentObject::matrixGroupNameChanged);
    QSignalSpy colorSignals(&AbonentObjectOf(member), &AbonentObject::matrixGroupColorChanged);

    // Without the group the member shows none.
    std::vector<RestApi::Group> without;
    // The list is the generated one with a single group missing, so the abonents of the other
    // groups keep theirs and the member's loss comes from the missing record alone.
    for (const RestApi::Group& record : GeneratedRecords().groups)
        if (QtCommon::ToQString(record.Id) != id)
            without.push_back(record);
    {
        // The slot rows show the group too: the tree is read again.
        QSignalSpy treeResets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
        // The recorder is limited to this block, so the rows heard during the second load land in
        // a fresh one. The member's own row is expected to be signalled in addition to the reset
        // of the tree.
        GroupsRowRecorder rows(manager->DevAboSlotTree());
        manager->LoadMatrixGroups(GroupsShared(without));
        EXPECT_EQ(treeResets.count(), 1);
        EXPECT_EQ(member.GetMatrixGroupName(), QString());
        // The roles are looked for with contains and not compared as a list, so the load is free
        // to signal the row in one piece or several.
        EXPECT_TRUE(rows.Of(&member).contains(GroupsRole(Role::AbonentMatrixGroupName)));
        EXPECT_TRUE(rows.Of(&member).contains(GroupsRole(Role::AbonentMatrixGroupColor)));
    }
    // The name may be signalled more than once during a load, so a lower bound is enough here,
    // while the colour has to be signalled exactly once.
    EXPECT_GE(nameSignals.count(), 1);
    EXPECT_EQ(colorSignals.count(), 1);

    // With it again, it shows the group.
    GroupsRowRecorder rows(manager->DevAboSlotTree());
    manager->LoadMatrixGroups(GroupsShared(GeneratedRecords().groups));
    EXPECT_FALSE(member.GetMatrixGroupName().isEmpty());
    EXPECT_TRUE(rows.Of(&member).contains(GroupsRole(Role::AbonentMatrixGroupName)));
    // The count runs on from the first load: one signal when the group was lost and one when it
    // came back.
    EXPECT_EQ(colorSignals.count(), 2);
}

TEST_F(GroupsTest, ALoadedDuplicateIsLoggedAndTheFirstStays)
{
    // Three records with two ids. The second "g1" is dropped, and "Other" moves up to index 1
    // although it was third in the list, so a skipped record leaves no gap in the numbering. The
    // load replaces the generated groups, which is why exactly two remain.
    manager->LoadMatrixGroups(GroupsShared({GroupsRecord(L"g1", L"First", 1), GroupsRecord(L"g1", L"Second", 2),
                                            GroupsRecord(L"g2", L"Other", 3)}));
    ASSERT_EQ(manager->GetMatrixGroups().size(), 2u);
    EXPECT_EQ(Group(0).data.name, QStringLiteral("First"));
    EXPECT_EQ(Group(1).index, 1u);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(LastError(), QStringLiteral("Created matrix group already exists, ignoring: g1"));
}

struct GroupsColorCase
{
    // CaseName makes this the suffix of the test's name, so it has to be unique within the suite
    // and consist of letters and digits.
    std::string name;
    std::int32_t color;
    QString text;
};

class GroupsColorTest : public GroupsTest, public ::testing::WithParamInterface<GroupsColorCase>
{
};

TEST_P(GroupsColorTest, TheColourIsStoredAsItsText)
{
    const GroupsColorCase& c = GetParam();
    // The id is not one of the generated ones, so the group is new and is appended. That is why
    // the next line can take the last entry for it.
    manager->OnGroupCreated(GroupsRecord(L"colour", L"Colour", c.color), true);
    const MatrixGroupEntry& group = *manager->GetMatrixGroups().back();
    EXPECT_EQ(group.data.color, c.text);
    // The model has to hand out the same text as the entry holds, so both the conversion from the
    // number and the path to the list's view are covered.
    EXPECT_EQ(manager->MatrixGroups().data(manager->MatrixGroups().index(static_cast<int>(group.index), 0),
                                           MatrixGroupListModel::ColorRole),
              QVariant(c.text));
}

// The text has six hexadecimal digits, padded with zeros. 16744448 is 0xFF8000 and gives
// "#ff8000"; 255 has its digits in the last pair alone and 0 has none set, so a conversion without
// padding would fail on these two.
INSTANTIATE_TEST_SUITE_P(Colours, GroupsColorTest,
                         ::testing::Values(GroupsColorCase{"Blue", 255, QStringLiteral("#0000ff")},
                                           GroupsColorCase{"Black", 0, QStringLiteral("#000000")},
                                           GroupsColorCase{"Orange", 16744448, QStringLiteral("#ff8000")},
                                           GroupsColorCase{"White", 0xFFFFFF, QStringLiteral("#ffffff")}),
                         CaseName<GroupsColorCase>);

TEST_F(GroupsTest, ACreatedGroupIsOneInsertedRowAndItsAbonentsHearTheirGroup)
{
    // Abonents that name a group the server has not announced yet.
    MatrixGroupEntry& donor = GroupWithMembers();
    // The members and the id are copied before the deletion, because the donor's entry goes with
    // it and the reference to it must not be used afterwards. The abonents belong to their devices
    // and live on, so their addresses stay good.
    const std::vector<AbonentEntry*> abonents = Members(donor);
    const std::wstring donorId = QtCommon::ToStdWString(donor.data.id);
    // Deleting the group leaves its id in the abonents. That produces abonents which name an
    // unknown group, and creating a group with the same id has to find them again.
    manager->OnGroupDeleted(donorId);
    ASSERT_EQ(manager->FindAbonent(abonents.front()->data.abonentId)->GetMatrixGroupName(), QString());
    AbonentObject& object = AbonentObjectOf(*abonents.front());
    QSignalSpy nameSignals(&object, &AbonentObject::matrixGroupNameChanged);
    QSignalSpy colorSignals(&object, &AbonentObject::matrixGroupColorChanged);
    QSignalSpy inserted(&manager->MatrixGroups(), &QAbstractItemModel::rowsInserted);
    // The spies and the recorder are set up after the deletion, so they hear the creation alone.
    // The deletion would otherwise have added the same roles once more.
    GroupsRowRecorder rows(manager->DevAboSlotTree());
    const std::size_t before = manager->GetMatrixGroups().size();

    manager->OnGroupCreated(GroupsRecord(donorId, L"Reborn", 255), true);

    ASSERT_EQ(manager->GetMatrixGroups().size(), before + 1);
    ASSERT_EQ(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last. Both being the old count means one
    // row at the end: with 5 groups before, the new one is row 5.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), static_cast<int>(before));
    EXPECT_EQ(inserted.at(0).at(2).toInt(), static_cast<int>(before));
    const MatrixGroupEntry& created = *manager->GetMatrixGroups().back();
    EXPECT_EQ(created.index, before);
    EXPECT_EQ(created.data.color, QStringLiteral("#0000ff"));
    EXPECT_EQ(manager->MatrixGroups().getSwitchToCreatedId(), QtCommon::ToQString(donorId));
    // The abonents are linked in the same order as before the deletion, although the creation had
    // to collect them anew.
    EXPECT_EQ(Members(created), abonents);
    for (const AbonentEntry* abonent : abonents)
    {
        EXPECT_EQ(abonent->GetMatrixGroupName(), QStringLiteral("Reborn"));
        // An abonent without a row of its own has no abonent row to be heard in the tree, so for
        // it the group name alone is checked.
        if (HasOwnRow(*abonent))
        {
            EXPECT_EQ(rows.Of(abonent), kGroupsBothAbonentRoles) << abonent->data.abonentId.toStdString();
        }
    }
    EXPECT_EQ(nameSignals.count(), 1);
    EXPECT_EQ(colorSignals.count(), 1);
    EXPECT_EQ(errors.count(), 0);
}

// A creation announced for a group the client has is no error of the
// user's: the error list hears nothing of it (the debug log notes it).
TEST_F(GroupsTest, ACreatedGroupWithATakenIdChangesNothingAndStaysOutOfTheErrorList)
{
    MatrixGroupEntry& group = GroupWithMembers();
    const QString name = group.data.name;
    QSignalSpy inserted(&manager->MatrixGroups(), &QAbstractItemModel::rowsInserted);
    GroupsRowRecorder rows(manager->DevAboSlotTree());
    const std::size_t before = manager->GetMatrixGroups().size();

    // The name and the colour are chosen to be new, so an overwritten group would show in its name
    // and an appended one in the count and in the inserted rows.
    manager->OnGroupCreated(GroupsRecord(QtCommon::ToStdWString(group.data.id), L"Twice", 7), true);

    EXPECT_EQ(manager->GetMatrixGroups().size(), before);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(group.data.name, name);
    // The recorder has no entry at all, so neither the abonents nor their slots were told of a
    // group that did not change.
    EXPECT_TRUE(rows.heard.empty());
    EXPECT_EQ(errors.count(), 0) << LastError().toStdString();
}

struct GroupsChangeCase
{
    // The two flags give four cases. With both off the server sends a record equal to what the
    // client has, and the same test then expects silence throughout.
    std::string name;
    bool rename;
    bool recolour;
};

class GroupsChangeTest : public GroupsTest, public ::testing::WithParamInterface<GroupsChangeCase>
{
};

TEST_P(GroupsChangeTest, AChangedFieldGivesItsRolesAndSignalsAndAnEqualRecordNothing)
{
    const GroupsChangeCase& c = GetParam();
    MatrixGroupEntry& group = GroupWithMembers();
    AbonentEntry& member = FirstMember(group);
    AbonentObject& abonentObject = AbonentObjectOf(member);
    MatrixGroupObject& groupObject = GroupObjectOf(group);
    QSignalSpy abonentNames(&abonentObject, &AbonentObject::matrixGroupNameChanged);
    QSignalSpy abonentColours(&abonentObject, &AbonentObject::matrixGroupColorChanged);
    QSignalSpy groupNames(&groupObject, &MatrixGroupObject::nameChanged);
    QSignalSpy groupColours(&groupObject, &MatrixGroupObject::colorChanged);
    QSignalSpy groupRows(&manager->MatrixGroups(), &QAbstractItemModel::dataChanged);
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixAbonentDataChanged);
    GroupsRowRecorder rows(manager->DevAboSlotTree());

    // The entry keeps its colour as text while the record wants a number, so the text is read
    // back. The result is optional because a text may not be a colour, and the assertion stops the
    // test before an empty value is used.
    const std::optional<std::int32_t> colour = MatrixGroupData::ColorFromText(group.data.color);
    ASSERT_TRUE(colour.has_value());
    // The record starts out equal to the group, so the flags below decide alone what differs.
    RestApi::Group record = GroupsRecord(QtCommon::ToStdWString(group.data.id),
                                         QtCommon::ToStdWString(group.data.name), *colour);
    if (c.rename)
        record.Name += L" renamed";
    // Flipping the lowest eight bits changes the number whatever it was, so no generated colour
    // can turn this case into an unchanged one. 0xFF8000, for instance, becomes 0xFF80FF.
    if (c.recolour)
        record.Color = *colour ^ 0x0000FF;
    manager->OnGroupChanged(record);

    EXPECT_EQ(group.data.name, QtCommon::ToQString(record.Name));
    EXPECT_EQ(group.data.color, MatrixGroupData::ColorToText(record.Color));
    // The expected roles are built with the name before the colour, the order in which they are
    // compared below. One list is for the group's own row and the other for the rows of its
    // abonents, which use different roles for the same fields.
    QList<int> listRoles;
    QList<int> abonentRoles;
    if (c.rename)
    {
        listRoles.append(MatrixGroupListModel::NameRole);
        abonentRoles.append(GroupsRole(Role::AbonentMatrixGroupName));
    }
    if (c.recolour)
    {
        listRoles.append(MatrixGroupListModel::ColorRole);
        abonentRoles.append(GroupsRole(Role::AbonentMatrixGroupColor));
    }
    if (listRoles.isEmpty())
    {
        EXPECT_EQ(groupRows.count(), 0);
        EXPECT_TRUE(rows.heard.empty());
    }
    else
    {
        // With both fields changed this is still one signal carrying both roles, not one for each
        // field. The assertion also guards the access to the first signal.
        ASSERT_EQ(groupRows.count(), 1);
        EXPECT_EQ(groupRows.at(0).at(0).value<QModelIndex>().row(), static_cast<int>(group.index));
        EXPECT_EQ(groupRows.at(0).at(2).value<QList<int>>(), listRoles);
        for (const AbonentEntry* abonent : Members(group))
            if (HasOwnRow(*abonent))
            {
                EXPECT_EQ(rows.Of(abonent), abonentRoles) << abonent->data.abonentId.toStdString();
            }
        // The member's slot rows show the group too.
        bool slotHeard = false;
        // The recorder files slot rows under the slot's address, so the slots can be asked for in
        // the same way as the abonent. One slot that heard something is enough.
        member.EnumerateSlots([&](const SlotEntry& slot) { slotHeard = slotHeard || !rows.Of(&slot).isEmpty(); });
        // A member with neither channel slots nor free slots has no slot row, and silence is then
        // the right result.
        EXPECT_EQ(slotHeard, !member.channelSlots.empty() || !member.freeSlots.empty());
    }
    EXPECT_EQ(abonentNames.count(), c.rename ? 1 : 0);
    EXPECT_EQ(abonentColours.count(), c.recolour ? 1 : 0);
    EXPECT_EQ(groupNames.count(), c.rename ? 1 : 0);
    EXPECT_EQ(groupColours.count(), c.recolour ? 1 : 0);
    // The change comes from the server and not from a user's edit, so the object takes it over
    // without counting as modified.
    EXPECT_FALSE(groupObject.modified());
    // The buttons of every member on a layout hear it.
    std::set<QString> withButtons;
    // Without a changed field the expected set stays empty, so the comparison at the end also
    // proves that no button was told. Members without buttons are left out because there is
    // nothing to redraw for them.
    if (!listRoles.isEmpty())
        for (const AbonentEntry* abonent : Members(group))
            if (!abonent->matrixButtons.empty())
                withButtons.insert(abonent->data.abonentId);
    // The first argument is the abonent's id. A set is used because an abonent may be signalled
    // more than once, and what matters is who was heard and not how often.
    std::set<QString> buttonsHeard;
    for (const QList<QVariant>& signal : buttons)
        buttonsHeard.insert(signal.at(0).toString());
    EXPECT_EQ(buttonsHeard, withButtons);
}

INSTANTIATE_TEST_SUITE_P(Fields, GroupsChangeTest,
                         ::testing::Values(GroupsChangeCase{"Name", true, false},
                                           GroupsChangeCase{"Colour", false, true},
                                           GroupsChangeCase{"Both", true, true},
                                           GroupsChangeCase{"Neither", false, false}),
                         CaseName<GroupsChangeCase>);

TEST_F(GroupsTest, ADeletedGroupIsOneRemovedRowAndItsAbonentsHearTheyLostIt)
{
    // A second group is needed so that the loop over the remaining groups has something to check
    // after the deletion.
    ASSERT_GE(manager->GetMatrixGroups().size(), 2u);
    MatrixGroupEntry& group = GroupWithMembers();
    // Row, id and members are copied while the group exists; the deletion ends its entry, and
    // everything below works with these copies.
    const std::size_t row = group.index;
    const QString id = group.data.id;
    const std::vector<AbonentEntry*> abonents = Members(group);
    AbonentObject& object = AbonentObjectOf(*abonents.front());
    QSignalSpy nameSignals(&object, &AbonentObject::matrixGroupNameChanged);
    QSignalSpy colorSignals(&object, &AbonentObject::matrixGroupColorChanged);
    QSignalSpy removed(&manager->MatrixGroups(), &QAbstractItemModel::rowsRemoved);
    GroupsRowRecorder rows(manager->DevAboSlotTree());
    const std::size_t before = manager->GetMatrixGroups().size();

    manager->OnGroupDeleted(QtCommon::ToStdWString(id));

    ASSERT_EQ(manager->GetMatrixGroups().size(), before - 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), static_cast<int>(row));
    for (std::size_t i = 0; i < manager->GetMatrixGroups().size(); ++i)
    {
        // The groups behind the removed one move up by one. With 5 groups and row 2 removed, the
        // old indices 3 and 4 become 2 and 3, and a stale index would later point a change at the
        // wrong row.
        EXPECT_EQ(Group(i).index, i);
        EXPECT_NE(Group(i).data.id, id);
    }
    for (const AbonentEntry* abonent : abonents)
    {
        // An abonent whose group is unknown shows an empty name, even though it still carries the
        // group's id. This is what lets a later creation with that id link it again.
        EXPECT_EQ(abonent->GetMatrixGroupName(), QString());
        EXPECT_EQ(abonent->data.matrixGroupId, id) << "the abonent still names the group";
        if (HasOwnRow(*abonent))
        {
            EXPECT_EQ(rows.Of(abonent), kGroupsBothAbonentRoles) << abonent->data.abonentId.toStdString();
        }
    }
    // As with a load, the name is allowed to be signalled repeatedly on the way, while the colour
    // is signalled once.
    EXPECT_GE(nameSignals.count(), 1);
    EXPECT_EQ(colorSignals.count(), 1);
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(GroupsTest, UnknownGroupsAreLoggedAndARowOutOfRangeAsksForAReload)
{
    const std::size_t before = manager->GetMatrixGroups().size();
    // An unknown id is a harmless mismatch: it is logged and the lists stay as they are. It must
    // not trigger a reload, which is what the empty list of requests below checks.
    manager->OnGroupChanged(GroupsRecord(L"no-such-group", L"X", 1));
    EXPECT_EQ(LastError(), QStringLiteral("Unknown matrix group changed, ignoring: no-such-group"));
    manager->OnGroupDeleted(L"no-such-group");
    EXPECT_EQ(LastError(), QStringLiteral("Unknown matrix group deleted, ignoring: no-such-group"));
    EXPECT_EQ(manager->GetMatrixGroups().size(), before);
    EXPECT_TRUE(client.Requests(L"ReloadData").empty());

    MatrixGroupEntry& group = Group(0);
    // The index is set to the number of groups, the first value out of range: with 3 groups the
    // rows are 0 to 2 and this makes it 3. The id is still found, so the deletion gets as far as
    // the row before it is refused.
    group.index = before;
    manager->OnGroupDeleted(QtCommon::ToStdWString(group.data.id));
    EXPECT_EQ(manager->GetMatrixGroups().size(), before);
    EXPECT_EQ(LastError(), QStringLiteral("Data inconsistency detected: Internal model error: matrix group %1 index "
                                          "is greater than groups count. Data model reconstruction initiated.")
                               .arg(group.data.id));
    // The client no longer relies on its own lists and asks the server for everything once. The
    // group itself is not removed, as the unchanged count shows.
    EXPECT_EQ(client.Requests(L"ReloadData").size(), 1u);
    // The entry is still in the list, so it gets its true row back before the fixture is taken
    // down.
    group.index = 0;
}

// ---------------------------------------------------------------------------
// Matrix layouts

class LayoutsTest : public GroupsTest
{
protected:
    // A generated layout record whose buttons show abonents, under a new id.
    static RestApi::Layout LayoutRecord(const std::wstring& id)
    {
        // The search takes the first fitting record and returns a copy, so the shared generated
        // records are not altered by a test. Two calls with the same id give equal records, which
        // the change tests use to get a second, editable version of a layout they have already
        // created.
        for (const RestApi::Layout& record : GeneratedRecords().layouts)
            if (std::any_of(record.Buttons.begin(), record.Buttons.end(),
                            [](const RestApi::LayoutButton& button) { return !button.abonentId.empty(); }))
            {
                RestApi::Layout copy = record;
                copy.Info.Id = id;
                return copy;
            }
        ADD_FAILURE() << "no generated layout shows an abonent";
        return {};
    }

    // Each button as the record gives it, linked to its abonent when the
    // manager knows that abonent.
    void ExpectButtonsOf(const MatrixLayoutEntry& layout, const RestApi::Layout& record) const
    {
        // This assertion leaves the helper and not the calling test. It keeps the loop from
        // reading past the end of the shorter list.
        ASSERT_EQ(layout.buttons.size(), record.Buttons.size());
        for (std::size_t i = 0; i < record.Buttons.size(); ++i)
        {
            const MatrixButtonEntry& button = layout.buttons[i];
            EXPECT_EQ(button.index, i);
            // The expected values are read through the same button type the manager's entries
            // hold, so text conversions do not get in the way of the comparison.
            const MatrixButtonData expected(record.Buttons[i]);
            EXPECT_EQ(button.data.abonentId, expected.abonentId);
            // A button without an abonent id is a free one and is not looked up. For it and for an
            // unknown id the link has to be empty, and both cases end in the same comparison with
            // null.
            AbonentEntry* known = expected.abonentId.isEmpty() ? nullptr : manager->FindAbonent(expected.abonentId);
            EXPECT_EQ(LinkedEntry(button.abonent), known) << "button " << i;
        }
    }

    std::vector<QString> ErrorsContaining(const QString& part) const
    {
        // The texts are filtered because creating or loading a layout can also log buttons with
        // unknown abonents, which would disturb a count of one particular message.
        std::vector<QString> found;
        for (const QList<QVariant>& error : errors)
            if (error.at(1).toString().contains(part))
                found.push_back(error.at(1).toString());
        return found;
    }

    static std::size_t AssignedButtons(const MatrixLayoutEntry& layout)
    {
        // This counts the buttons with a resolved link, not those that merely carry an abonent id.
        return static_cast<std::size_t>(std::count_if(layout.buttons.begin(), layout.buttons.end(),
                                                      [](const MatrixButtonEntry& button) {
                                                          return LinkedEntry(button.abonent) != nullptr;
                                                      }));
    }
};

TEST_F(LayoutsTest, ACreatedLayoutIsOneInsertedRowWithItsButtonsAndIsAnnouncedOnce)
{
    const RestApi::Layout record = LayoutRecord(L"created-layout");
    const int before = manager->MatrixLayouts().rowCount();
    QSignalSpy inserted(&manager->MatrixLayouts(), &QAbstractItemModel::rowsInserted);
    std::vector<int> rowsSeen;
    // The row is looked up while the signal is being delivered. A listener has to find the layout
    // in the list at that moment; an announcement ahead of the insertion would record -1, the
    // answer for an id that has no row.
    QObject::connect(manager.get(), &IntercomDataManager::matrixLayoutCreated, [&](const QString& id) {
        EXPECT_EQ(id, QStringLiteral("created-layout"));
        rowsSeen.push_back(manager->MatrixLayouts().findRowById(id));
    });

    manager->OnLayoutCreated(record, true);

    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), before);
    // One comparison covers two things: the signal came once, and the layout was already at the
    // end of the list when it did.
    EXPECT_EQ(rowsSeen, std::vector<int>{before});
    MatrixLayoutEntry* layout = manager->FindMatrixLayout(QStringLiteral("created-layout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->index, static_cast<std::uint64_t>(before));
    ExpectButtonsOf(*layout, record);
    // Without a linked button the check of the buttons would pass without having tested a single
    // link, so at least one is required.
    EXPECT_GT(AssignedButtons(*layout), 0u);

    // The same id again: logged, nothing else.
    manager->OnLayoutCreated(record, true);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(rowsSeen.size(), 1u);
    EXPECT_EQ(LastError(), QStringLiteral("Ignored duplicate layout ID: created-layout"));
}

TEST_F(LayoutsTest, AButtonOfAnUnknownAbonentIsKeptWithoutAbonentAndLogged)
{
    RestApi::Layout record = LayoutRecord(L"unknown-abonent");
    // The first button is the one changed, so its message is the first that the creation logs,
    // whatever the other buttons add.
    record.Buttons.front().abonentId = L"no-such-abonent";
    manager->OnLayoutCreated(record, true);
    const MatrixLayoutEntry* layout = manager->FindMatrixLayout(QStringLiteral("unknown-abonent"));
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->buttons.size(), record.Buttons.size());
    // The button keeps its place and the id the server gave it, and only the link stays empty.
    // Dropping it would shift the buttons behind it to other positions of the layout.
    EXPECT_EQ(LinkedEntry(layout->buttons.front().abonent), nullptr);
    EXPECT_EQ(layout->buttons.front().data.abonentId, QStringLiteral("no-such-abonent"));
    ASSERT_GE(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(1).toString(),
              QStringLiteral("Cannot find abonent for matrix layout button: no-such-abonent"));
}

TEST_F(LayoutsTest, LoadingTwoLayoutsOfOneIdKeepsTheFirstLogsOnceAndAnnouncesOnce)
{
    RestApi::Layout first = LayoutRecord(L"twin");
    first.Info.Title = L"First";
    // The two records differ in the title alone, which is how the test can tell which of them was
    // kept.
    RestApi::Layout second = first;
    second.Info.Title = L"Second";
    QSignalSpy created(manager.get(), &IntercomDataManager::matrixLayoutCreated);

    // The load replaces the generated layouts, so one remains from the two records. It announces
    // created layouts as the single notification does, and the rejected twin must not add a second
    // announcement.
    manager->LoadMatrixLayouts(SharedLayouts({first, second}));

    ASSERT_EQ(manager->GetMatrixLayouts().size(), 1u);
    EXPECT_EQ(manager->GetMatrixLayouts().front()->title, QStringLiteral("First"));
    EXPECT_EQ(created.count(), 1);
    EXPECT_EQ(ErrorsContaining(QStringLiteral("duplicate")),
              std::vector<QString>{QStringLiteral("Ignored duplicate layout ID: twin")});
}

struct LayoutsChangeCase
{
    std::string name;
    // The edit is applied to a record equal to the layout as created, so it describes the whole
    // difference. Empty roles mean that the layout's row must not be signalled, although the
    // layout itself may well have changed.
    std::function<void(RestApi::Layout&)> edit;
    QList<int> roles;
};

class LayoutsChangeTest : public LayoutsTest, public ::testing::WithParamInterface<LayoutsChangeCase>
{
};

TEST_P(LayoutsChangeTest, AChangeSignalsItsRowRolesRebuildsTheButtonsAndIsAnnounced)
{
    const LayoutsChangeCase& c = GetParam();
    manager->OnLayoutCreated(LayoutRecord(L"changed-layout"), true);
    MatrixLayoutEntry& layout = *manager->FindMatrixLayout(QStringLiteral("changed-layout"));
    // A second record with the same content as the one just created. Without an edit the change is
    // therefore one that changes nothing.
    RestApi::Layout record = LayoutRecord(L"changed-layout");
    c.edit(record);
    QSignalSpy rows(&manager->MatrixLayouts(), &QAbstractItemModel::dataChanged);
    QSignalSpy changed(manager.get(), &IntercomDataManager::matrixLayoutChanged);
    // A stale value in a button: a rebuilt button does not keep it.
    layout.buttons.front().data.abonentId = QStringLiteral("stale");

    manager->OnLayoutChanged(record);

    if (c.roles.isEmpty())
    {
        EXPECT_EQ(rows.count(), 0);
    }
    else
    {
        // Several changed fields are told in one signal with their roles together, in the order
        // name, rows, columns.
        ASSERT_EQ(rows.count(), 1);
        EXPECT_EQ(rows.at(0).at(0).value<QModelIndex>().row(), static_cast<int>(layout.index));
        EXPECT_EQ(rows.at(0).at(2).value<QList<int>>(), c.roles);
    }
    // The announcement does not depend on the roles: it comes once in each case, also when the
    // record is equal or differs in fields that no row shows. Listeners need it then, because the
    // buttons have been replaced.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("changed-layout"));
    // Every field as a fresh load of the record reads it.
    const MatrixLayoutEntry fresh(nullptr, record, layout.index);
    // The layout is compared with an entry built directly from the record, so a change has to end
    // in the same state as a fresh load would. A field that the change handling forgets would show
    // up here.
    EXPECT_EQ(layout.title, fresh.title);
    EXPECT_EQ(layout.btnFieldRows, fresh.btnFieldRows);
    EXPECT_EQ(layout.btnFieldColumns, fresh.btnFieldColumns);
    EXPECT_EQ(layout.vuAbonentIds, fresh.vuAbonentIds);
    EXPECT_EQ(layout.vuFieldTotal, fresh.vuFieldTotal);
    EXPECT_EQ(layout.enableControlField, fresh.enableControlField);
    EXPECT_EQ(layout.controlFieldName, fresh.controlFieldName);
    ExpectButtonsOf(layout, record);
    // The buttons are built anew, even when nothing changed.
    EXPECT_EQ(layout.buttons.front().data.abonentId, QtCommon::ToQString(record.Buttons.front().abonentId));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutsChangeTest,
    ::testing::Values(
        LayoutsChangeCase{"Nothing", [](RestApi::Layout&) {}, {}},
        LayoutsChangeCase{"Title", [](RestApi::Layout& r) { r.Info.Title += L" renamed"; },
                          {MatrixLayoutsListModel::NameRole}},
        LayoutsChangeCase{"Rows", [](RestApi::Layout& r) { r.BtnFieldRows += 1; },
                          {MatrixLayoutsListModel::ButtonFieldRowsRole}},
        LayoutsChangeCase{"Columns", [](RestApi::Layout& r) { r.BtnFieldColumns += 1; },
                          {MatrixLayoutsListModel::ButtonFieldColumnsRole}},
        LayoutsChangeCase{"AllThree",
                          [](RestApi::Layout& r) {
                              // Three fields at once, to show that they share one signal. The
                              // expected roles stand in the order in which the row names them.
                              r.Info.Title += L" renamed";
                              r.BtnFieldRows += 2;
                              r.BtnFieldColumns += 2;
                          },
                          {MatrixLayoutsListModel::NameRole, MatrixLayoutsListModel::ButtonFieldRowsRole,
                           MatrixLayoutsListModel::ButtonFieldColumnsRole}},
        LayoutsChangeCase{"ButtonsOnly",
                          [](RestApi::Layout& r) {
                              // Reversing moves the buttons to other positions, so their order and
                              // links are checked as well. The default button added behind them
                              // has no abonent id and makes the list one longer, so a change that
                              // kept the old number of buttons would fail.
                              std::reverse(r.Buttons.begin(), r.Buttons.end());
                              r.Buttons.push_back({});
                          },
                          {}},
        // Fields no row shows: kept as the server has them, for a later
        // edit writes the whole layout back.
        LayoutsChangeCase{"LevelAndControlFields",
                          [](RestApi::Layout& r) {
                              r.VuAbonentIds = {L"vu-a", L"vu-b"};
                              r.VuFieldTotal += 5;
                              // Flipping the switch and adding to the total make sure that these
                              // values differ from the created layout, whatever the generated
                              // record holds.
                              r.EnableControlField = !r.EnableControlField;
                              r.ControlFieldName = L"Changed control field";
                          },
                          {}}),
    CaseName<LayoutsChangeCase>);

TEST_F(LayoutsTest, ADeletedLayoutIsOneRemovedRowAnnouncedOnceItIsGone)
{
    manager->OnLayoutCreated(LayoutRecord(L"doomed"), true);
    // A layout behind the deleted one is needed to show that the rows close up: "behind" has to
    // end on the row that "doomed" leaves.
    manager->OnLayoutCreated(LayoutRecord(L"behind"), true);
    const std::size_t row = manager->FindMatrixLayout(QStringLiteral("doomed"))->index;
    const std::size_t count = manager->GetMatrixLayouts().size();
    QSignalSpy removed(&manager->MatrixLayouts(), &QAbstractItemModel::rowsRemoved);
    std::vector<int> rowsSeen;
    // The counterpart of the creation: the row is looked up during the signal, and by then the
    // layout must be gone. The -1 below is the answer for an id that is no longer in the list.
    QObject::connect(manager.get(), &IntercomDataManager::matrixLayoutDeleted, [&](const QString& id) {
        EXPECT_EQ(id, QStringLiteral("doomed"));
        rowsSeen.push_back(manager->MatrixLayouts().findRowById(id));
    });

    manager->OnLayoutDeleted(L"doomed");

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), static_cast<int>(row));
    EXPECT_EQ(rowsSeen, std::vector<int>{-1});
    EXPECT_EQ(manager->FindMatrixLayout(QStringLiteral("doomed")), nullptr);
    ASSERT_EQ(manager->GetMatrixLayouts().size(), count - 1);
    // Each remaining layout has to know its new position, since changes and deletions find the row
    // through this index.
    for (std::size_t i = 0; i < manager->GetMatrixLayouts().size(); ++i)
        EXPECT_EQ(manager->GetMatrixLayouts()[i]->index, i);
    EXPECT_EQ(manager->FindMatrixLayout(QStringLiteral("behind"))->index, row);
}

TEST_F(LayoutsTest, UnknownLayoutsAreLoggedAndARowOutOfRangeAsksForAReload)
{
    QSignalSpy changed(manager.get(), &IntercomDataManager::matrixLayoutChanged);
    QSignalSpy deleted(manager.get(), &IntercomDataManager::matrixLayoutDeleted);
    // The record is complete and valid apart from its unknown id. Neither a change nor a deletion
    // of such a layout may be announced, because listeners would look for it in vain.
    manager->OnLayoutChanged(LayoutRecord(L"no-such-layout"));
    EXPECT_EQ(LastError(), QStringLiteral("Unknown layout changed, ignoring: no-such-layout"));
    manager->OnLayoutDeleted(L"no-such-layout");
    EXPECT_EQ(LastError(), QStringLiteral("Unknown matrix layout deleted, ignoring: no-such-layout"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(deleted.count(), 0);

    manager->OnLayoutCreated(LayoutRecord(L"misplaced"), true);
    MatrixLayoutEntry& layout = *manager->FindMatrixLayout(QStringLiteral("misplaced"));
    const std::size_t row = layout.index;
    // The index is put one past the last valid row. The lookup by id still succeeds, so it is the
    // row check that has to stop the deletion.
    layout.index = manager->GetMatrixLayouts().size();
    manager->OnLayoutDeleted(L"misplaced");
    // The refusal happens before anything is removed or announced. The manager logs the
    // inconsistency and asks once for a reload instead.
    EXPECT_NE(manager->FindMatrixLayout(QStringLiteral("misplaced")), nullptr);
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(LastError(), QStringLiteral("Data inconsistency detected: Internal model error: matrix layout misplaced "
                                          "index is greater than layouts count. Data model reconstruction initiated."));
    EXPECT_EQ(client.Requests(L"ReloadData").size(), 1u);
    // The layout is still in the list, so its proper row is restored before the testers and the
    // manager are destroyed.
    layout.index = row;
}

// ---------------------------------------------------------------------------
// GPI and GPO

RestApi::GPIData GpioRecord(std::uint64_t index, const std::wstring& name, bool value)
{
    RestApi::GPIData record;
    record.index = index;
    record.name = name;
    record.value = value;
    // This differs from the Undefined user value that the test gives its starting items. The
    // comparisons below use number and name alone.
    record.userValue = OrvanelCommon::UserValue::True;
    return record;
}

// The numbers and names a list holds, as "index:name".
std::vector<std::string> GpioItems(const std::vector<GpioValueItem>& items)
{
    std::vector<std::string> shown;
    for (const GpioValueItem& item : items)
        shown.push_back(std::to_string(item.index) + ":" + item.name.toStdString());
    return shown;
}

// This brings the cell's list of maps into the same "index:name" form that GpioItems gives, so the
// shown value and the stored items can be compared directly. A missing key would read as 0 or as
// an empty text and make the comparison fail.
std::vector<std::string> GpioShown(const QVariant& cell)
{
    std::vector<std::string> shown;
    for (const QVariant& element : cell.toList())
    {
        const QVariantMap item = element.toMap();
        shown.push_back(std::to_string(item.value(QStringLiteral("gpioIndex")).toInt()) + ":" +
                        item.value(QStringLiteral("gpioName")).toString().toStdString());
    }
    return shown;
}

enum class GpioOp
{
    Changed,
    Created,
    Deleted,
};

struct GpioCase
{
    // The same three operations run for inputs and outputs. The `outputs` flag picks the list, the
    // cell and the handler, and `unknownText` is the log text up to the device id, which the test
    // appends.
    std::string name;
    bool outputs;
    GpioOp op;
    std::vector<std::string> expected;
    QString unknownText;
};

class GpioTest : public GroupsTest, public ::testing::WithParamInterface<GpioCase>
{
protected:
    void Apply(const GpioCase& c, const QString& deviceId)
    {
        // Numbers 10, 11 and 12, then 11 again for the deletion of the first
        // alone; 99 exists nowhere.
        const std::vector<RestApi::GPIData> changes{GpioRecord(11, L"eleven*", true), GpioRecord(99, L"none", true),
                                                     GpioRecord(12, L"twelve*", false)};
        // One number is new and one is taken. A creation appends without looking for an equal
        // number, so 11 ends up in the list a further time.
        const std::vector<RestApi::GPIData> created{GpioRecord(13, L"thirteen", true), GpioRecord(11, L"again", true)};
        // The numbers are neither sorted nor in the order of the list, and one is unknown. Each
        // takes out the first item with its number, so the second 11 survives.
        const std::vector<std::uint32_t> deleted{11, 99, 10};
        // Inputs and outputs use separate record types, and an output can be built from an input.
        // The test data is therefore written once and converted for the output handlers.
        const auto asOutputs = [](const std::vector<RestApi::GPIData>& inputs) {
            std::vector<RestApi::GPOData> outputs;
            for (const RestApi::GPIData& input : inputs)
                outputs.push_back(RestApi::GPOData{input});
            return outputs;
        };
        switch (c.op)
        {
        case GpioOp::Changed:
            c.outputs ? manager->OnGpoChanged(deviceId, asOutputs(changes)) : manager->OnGpiChanged(deviceId, changes);
            break;
        case GpioOp::Created:
            c.outputs ? manager->OnGpoCreated(deviceId, asOutputs(created)) : manager->OnGpiCreated(deviceId, created);
            break;
        case GpioOp::Deleted:
            c.outputs ? manager->OnGpoDeleted(deviceId, deleted) : manager->OnGpiDeleted(deviceId, deleted);
            break;
        }
    }
};

TEST_P(GpioTest, TheNotificationChangesTheDevicesListAndItsCellAndAnUnknownDeviceIsLogged)
{
    const GpioCase& c = GetParam();
    // A device with a GPIO row; one the device list gave none gets one
    // from a state with inputs.
    if (manager->GetGPIOInfoEntries().empty())
        for (const DeviceEntry* device : manager->GetDevices())
        {
            // This is the fallback when the loaded devices came without inputs or outputs. A state
            // with one input is given to the devices in turn until a row appears, since not every
            // device has to get one.
            RestApi::DeviceState state;
            state.gpi = std::vector<RestApi::GPIData>{GpioRecord(1, L"one", false)};
            manager->OnDeviceState(QtCommon::ToStdWString(device->data.deviceId), state);
            if (!manager->GetGPIOInfoEntries().empty())
                break;
        }
    ASSERT_FALSE(manager->GetGPIOInfoEntries().empty());
    GPIOInfoEntry* entry = manager->GetGPIOInfoEntries().front();
    const QString deviceId = entry->data.deviceId;
    // This is a reference into the manager's entry, not a copy, so after the notification it shows
    // the changed list without being fetched again.
    std::vector<GpioValueItem>& items = c.outputs ? entry->data.gpo : entry->data.gpi;
    items.clear();
    // The starting list is set by hand so that the result does not depend on the generated device.
    // Number 11 is there twice, which tells apart handlers that treat the first match and those
    // that would treat both.
    for (const auto& [number, name] : {std::pair{10u, "ten"}, std::pair{11u, "eleven"}, std::pair{12u, "twelve"},
                                       std::pair{11u, "eleven b"}})
        items.emplace_back(number, QString::fromLatin1(name), false, OrvanelCommon::Ui::UserValue::Undefined);
    // The items were edited behind the model's back, so it has to take them over first. The
    // comparison two lines below confirms that the cell shows them before the notification is
    // applied.
    manager->Gpio().SyncEntries();
    // Column 4 shows the outputs and column 3 the inputs, so a handler that changed the wrong list
    // would signal the wrong cell.
    const QModelIndex cell = manager->Gpio().index(static_cast<int>(entry->index), c.outputs ? 4 : 3);
    ASSERT_EQ(GpioShown(manager->Gpio().data(cell, Qt::DisplayRole)), GpioItems(items));
    QSignalSpy cells(&manager->Gpio(), &QAbstractItemModel::dataChanged);

    Apply(c, deviceId);

    EXPECT_EQ(GpioItems(items), c.expected);
    EXPECT_EQ(GpioShown(manager->Gpio().data(cell, Qt::DisplayRole)), c.expected);
    // A notification with several numbers gives one signal for the one cell, not one for each
    // number.
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).value<QModelIndex>(), cell);
    // The unknown number 99 is passed over without an error when the device itself is known.
    EXPECT_EQ(errors.count(), 0);

    // The same for a device without inputs or outputs: a warning alone.
    Apply(c, QStringLiteral("no-such-device"));
    // The count is still the one from before, so no cell was signalled for the unknown device.
    EXPECT_EQ(cells.count(), 1);
    EXPECT_EQ(LastError(), c.unknownText + QStringLiteral("no-such-device"));
}

// A retitled device retitles its GPIO row and its element of the device
// list, and nothing else of the list.
TEST_F(GroupsTest, ARetitledDeviceRetitlesItsGpioRowAndItsElementOfTheDeviceList)
{
    // With two rows or more there is an element besides the retitled one, which the loop below
    // needs to show that the others stay as they were.
    ASSERT_GE(manager->GetGPIOInfoEntries().size(), 2u) << "the generated devices have inputs or outputs";
    const GPIOInfoEntry& entry = *manager->GetGPIOInfoEntries().back();
    const RestApi::Device* record = nullptr;
    for (const RestApi::Device& device : GeneratedRecords().devices)
        if (QtCommon::ToQString(device.id) == entry.data.deviceId)
            record = &device;
    ASSERT_NE(record, nullptr);
    const QVariantList before = manager->Gpio().property("allDevices").toList();
    QSignalSpy rows(&manager->Gpio(), &QAbstractItemModel::dataChanged);
    QSignalSpy list(&manager->Gpio(), SIGNAL(allDevicesChanged()));

    // The copy keeps the shared generated record unchanged and differs from it in the title alone.
    RestApi::Device retitled = *record;
    retitled.title = L"Retitled device";
    manager->OnDeviceChanged(retitled);

    EXPECT_EQ(entry.data.deviceTitle, QStringLiteral("Retitled device"));
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).value<QModelIndex>().row(), static_cast<int>(entry.index));
    EXPECT_EQ(list.count(), 1);
    const QVariantList after = manager->Gpio().property("allDevices").toList();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i)
    {
        const QVariantMap element = after[i].toMap();
        // The element of the device list sits at the row of its GPIO entry, so the entry's index
        // finds it. The other elements are compared as whole maps, so a changed field other than
        // the title would show too.
        if (i == static_cast<qsizetype>(entry.index))
        {
            EXPECT_EQ(element.value(QStringLiteral("title")).toString(), QStringLiteral("Retitled device"));
            EXPECT_EQ(element.value(QStringLiteral("id")).toString(), entry.data.deviceId);
        }
        else
            EXPECT_EQ(element, before[i].toMap()) << i;
    }
    const QModelIndex row = manager->Gpio().index(static_cast<int>(entry.index), 0);
    EXPECT_EQ(manager->Gpio().data(row, static_cast<int>(OrvAdmin::Ui::GpioRole::Name)).toString(),
              QStringLiteral("Retitled device"));

    // The same title again changes nothing.
    manager->OnDeviceChanged(retitled);
    // The counts stay at one because the second record brings nothing new; without that check each
    // repeated notification would make the views read their lists again.
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(list.count(), 1);
}

// Traced from 10, 11, 12, 11: the change of 11 reaches the first item with that number and leaves
// "eleven b", 99 finds nothing, and 12 gets its new name. The order stays as it was.
const std::vector<std::string> kGpioChanged{"10:ten", "11:eleven*", "12:twelve*", "11:eleven b"};
// The four items stay and the two new ones follow in the order they were sent, the repeated 11
// included.
const std::vector<std::string> kGpioCreated{"10:ten", "11:eleven", "12:twelve", "11:eleven b", "13:thirteen",
                                            "11:again"};
// Deleting 11 removes "eleven", 99 removes nothing and 10 removes "ten", which leaves 12 and the
// second 11.
const std::vector<std::string> kGpioDeleted{"12:twelve", "11:eleven b"};

INSTANTIATE_TEST_SUITE_P(
    Handlers, GpioTest,
    ::testing::Values(
        GpioCase{"GpiChanged", false, GpioOp::Changed, kGpioChanged, QStringLiteral("Unknown device gpi changed, ignoring: ")},
        GpioCase{"GpiCreated", false, GpioOp::Created, kGpioCreated, QStringLiteral("Unknown device gpi created, ignoring: ")},
        GpioCase{"GpiDeleted", false, GpioOp::Deleted, kGpioDeleted, QStringLiteral("Unknown device gpi deleted, ignoring: ")},
        GpioCase{"GpoChanged", true, GpioOp::Changed, kGpioChanged, QStringLiteral("Unknown device gpo changed, ignoring: ")},
        GpioCase{"GpoCreated", true, GpioOp::Created, kGpioCreated, QStringLiteral("Unknown device gpo created, ignoring: ")},
        GpioCase{"GpoDeleted", true, GpioOp::Deleted, kGpioDeleted, QStringLiteral("Unknown device gpo deleted, ignoring: ")}),
    CaseName<GpioCase>);

// ---------------------------------------------------------------------------
// Media services

struct MediaCase
{
    std::string name;
    std::vector<RestApi::MediaServiceCounters> counters;
    // The warnings are listed in the order of the counters that cause them; counters without a
    // shortage have no counterpart here.
    std::vector<QString> warnings;
};

RestApi::MediaServiceCounters MediaCounters(OrvanelCommon::MediaServiceType type, std::int64_t pending)
{
    // The type and the pending requests vary, while the other numbers are fixed and differ from
    // one another, so that two swapped values would show in the text.
    RestApi::MediaServiceCounters counters;
    counters.ServiceType = type;
    counters.ActiveDevices = 3;
    counters.AssignedProviders = 2;
    counters.TotalProviders = 5;
    counters.PendingRequests = pending;
    counters.TotalRequests = 17;
    return counters;
}

QString MediaWarning(const QString& type, std::int64_t pending)
{
    // The numbers 3, 2, 5 and 17 repeat those set in MediaCounters; the two functions have to be
    // changed together.
    return QStringLiteral("Lack of free services with type: %1; active devices: 3; assigned providers: 2; total "
                          "providers: 5; pending requests: %2; total requests: 17;")
        .arg(type)
        .arg(pending);
}

class MediaTest : public GroupsTest, public ::testing::WithParamInterface<MediaCase>
{
};

TEST_P(MediaTest, OnlyServicesWithPendingRequestsAreWarnedOf)
{
    const MediaCase& c = GetParam();
    manager->OnMediaServicesChanged(c.counters);
    // This is an assertion and not an expectation because the loop below reads the errors by
    // position and needs as many of them as there are warnings.
    ASSERT_EQ(static_cast<std::size_t>(errors.count()), c.warnings.size());
    // The expected texts use the same conversion of the type as the manager's messages may, so an
    // empty type text could match on both sides. This check looks at the expected text itself to
    // rule that out.
    for (const QString& warning : c.warnings)
        EXPECT_FALSE(warning.contains(QStringLiteral("type: ;"))) << "the type has no text";
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
    {
        EXPECT_EQ(errors.at(static_cast<qsizetype>(i)).at(1).toString(), c.warnings[i]);
        EXPECT_EQ(errors.at(static_cast<qsizetype>(i)).at(2).toInt(), static_cast<int>(ErrorType::Warning));
    }
}

using MediaType = OrvanelCommon::MediaServiceType;
// Nothing pending gives no warning, even with services in the list. In the last case 4 and -1 are
// both reported and the 0 between them is skipped, so a count other than zero is what matters, not
// a positive one.
INSTANTIATE_TEST_SUITE_P(
    Lists, MediaTest,
    ::testing::Values(
        MediaCase{"Empty", {}, {}},
        MediaCase{"NonePending", {MediaCounters(MediaType::Logging, 0), MediaCounters(MediaType::Generator, 0)}, {}},
        MediaCase{"SomePending",
                  {MediaCounters(MediaType::Logging, 4), MediaCounters(MediaType::Generator, 0),
                   MediaCounters(MediaType::RtpProxy, -1)},
                  {MediaWarning(OrvanelCommon::Ui::EnumConvert::MerivoServiceTypeToStr(
                                    OrvanelCommon::Ui::MerivoServiceType::Logging),
                                4),
                   MediaWarning(OrvanelCommon::Ui::EnumConvert::MerivoServiceTypeToStr(
                                    OrvanelCommon::Ui::MerivoServiceType::RtpProxy),
                                -1)}}),
    CaseName<MediaCase>);
} // namespace
} // namespace datamanagertest

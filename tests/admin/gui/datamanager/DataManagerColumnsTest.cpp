// Custom attribute definitions in the data manager: their numbering per
// kind, titles and filter descriptions, the values entries keep in that
// numbering, the fixed and custom columns of both trees, and a definitions
// change (one reset per tree; values and unapplied edits follow their
// attribute by id).

#include "DataManagerFixture.h"

#include "entries/RoleNames.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceObjects.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"
#include "rest_api/CustomAttribute.h"
#include "json/JsonText.h"

#include <QtCore/QStringListModel>
#include <QtTest/QSignalSpy>

#include <map>
#include <set>

namespace datamanagertest
{
namespace
{
using CustomAttributeRecord = OrvanelCommon::CustomAttribute;
using AttributeRecords = std::vector<CustomAttributeRecord>;

enum ColumnsKind : unsigned
{
    kColumnsDevices = 1,
    kColumnsAbonents = 2,
    kColumnsGroups = 4,
    kColumnsFilter = 8,
};

// Builds one definition as the loading would deliver it. `russian` may be left out, since most
// cases need one title only.
CustomAttributeRecord ColumnsAttribute(const std::wstring& id, unsigned kinds, const std::wstring& english,
                                       const std::wstring& russian = {})
{
    CustomAttributeRecord record;
    record.id = id;
    record.enableForDevices = (kinds & kColumnsDevices) != 0;
    record.enableForAbonents = (kinds & kColumnsAbonents) != 0;
    record.enableForGroups = (kinds & kColumnsGroups) != 0;
    record.enableFilter = (kinds & kColumnsFilter) != 0;
    // An empty text adds no entry to the map, so "no title in this language" is tested as an
    // absent key and not as an empty title. With both texts empty the record has no title at all,
    // which the numbering cases use as a record that is skipped.
    if (!english.empty())
        record.titles[OrvanelCommon::UiLanguage::En] = english;
    if (!russian.empty())
        record.titles[OrvanelCommon::UiLanguage::Ru] = russian;
    return record;
}

// Takes the records by value and moves them into the shared vector, so a braced list at the call
// is not copied a second time here. The vector is const: after this nobody can change the
// definitions through the pointer.
SharedRecords<CustomAttributeRecord> ColumnsShared(AttributeRecords records)
{
    return std::make_shared<const AttributeRecords>(std::move(records));
}

// Reduces the columns to their role numbers, in column order, so a whole layout can be compared
// with one list.
QList<int> ColumnsRoles(const ColumnDescriptors& columns)
{
    QList<int> roles;
    for (const ColumnDescriptor& column : columns)
        roles.append(column.role);
    return roles;
}

// Works for each of the manager's per-kind lists, whatever their container, as long as the
// elements are non-null pointers to something with an `id`. The order is kept, because the order
// is what the numbering tests compare.
template <class List> QStringList ColumnsIds(const List& attributes)
{
    QStringList ids;
    for (const auto* attribute : attributes)
        ids.append(attribute->id);
    return ids;
}

// The custom attributes of the generated configuration, as the loading
// hands them over.
const AttributeRecords& GeneratedAttributes()
{
    // Generated and parsed once, on the first call, then shared by later callers in the process.
    // The checks inside are EXPECT and not ASSERT because ASSERT returns without a value, which a
    // lambda returning the records cannot do. A failure here is reported in the test that happens
    // to call first.
    static const AttributeRecords records = []
    {
        const testserver::gen::Configuration config = testserver::gen::Generate(testserver::gen::GeneratorOptions{});
        AttributeRecords read;
        const testserver::gen::Collection* attributes = config.Find(testserver::gen::names::kCustomAttributes);
        EXPECT_NE(attributes, nullptr);
        // Leaves before the pointer is used below. The caller then gets an empty list, which its
        // own check of the size turns into a failure.
        if (attributes == nullptr)
            return read;
        for (const nlohmann::json& record : attributes->records)
        {
            JSON::Value value;
            EXPECT_TRUE(entrytest::ParseConfigText(record.dump(), value));
            // The element is added before it is parsed, so a record that fails to parse still
            // takes a place in the list; the failed expectation is what shows it.
            EXPECT_TRUE(read.emplace_back().FromJson(value));
        }
        return read;
    }();
    return records;
}

// What an entry's values by id must be: every attribute of its kind, with
// the record's value or empty.
std::map<std::wstring, std::wstring> ColumnsExpectedValues(const AttributeRecords& attributes,
                                                           bool CustomAttributeRecord::*kind,
                                                           const std::map<std::wstring, std::wstring>& record)
{
    // Walks the definitions and not the record, so both directions are covered: an attribute
    // without a value appears as empty, and a value whose id is unknown or of another kind is left
    // out. With a for devices and c for abonents only, the record {c: 3, zz: 4} gives {a: ""} for
    // devices.
    std::map<std::wstring, std::wstring> values;
    for (const CustomAttributeRecord& attribute : attributes)
        if (attribute.*kind)
        {
            const auto at = record.find(attribute.id);
            values[attribute.id] = at != record.end() ? at->second : std::wstring();
        }
    return values;
}

class DataManagerColumnsTest : public DataManagerFixture
{
protected:
    // A destructor also runs after a failed ASSERT, so a test that stops while the interface is in
    // Russian does not change the titles the next test sees. It runs before the fixture's own
    // destructor, while the bridge can still be used.
    ~DataManagerColumnsTest() override
    {
        // Back to the source language: the translators are the application's.
        (void)bridge.doSetUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US, false);
    }
};

// A table's fixture, and its cases named by their `name`.
template <class Case>
class DataManagerColumnsCases : public DataManagerColumnsTest, public ::testing::WithParamInterface<Case>
{
};

// ---------------------------------------------------------------------------
// Fixed columns

TEST_F(DataManagerColumnsTest, AFreshManagerShowsTheFixedColumnsOfBothTrees)
{
    // No definitions are loaded in this test, so whatever column appears below is a fixed one.
    AttachTesters();
    EXPECT_EQ(manager->DevAboSlotTree().getColumnDescriptors(), devabotest::DevAboTreeColumns());

    // The connections tree, by role number and title.
    const ColumnDescriptors& connections = manager->IcomConnectionsTree().getColumnDescriptors();
    // Roles are written as numbers on purpose of the check: an enumerator inserted or moved in the
    // enum changes them and fails here. There are 21 fixed columns, so the first custom column of
    // this tree has index 21.
    EXPECT_EQ(ColumnsRoles(connections), (QList<int>{277, 276, 278, 360, 361, 358, 362, 363, 364, 365, 260,
                                                     261, 346, 347, 348, 349, 350, 283, 284, 337, 326}));
    // Local to this test; the TitleCase at namespace level further down is a separate type with
    // other fields.
    struct TitleCase
    {
        int column;
        const char* name;
        const char* title;
    };
    // A sample of the columns, picked by index into the role list above. Name and title are
    // checked apart because they can differ: column 1 is named "Identifier" but titled "ID".
    for (const TitleCase& c :
         {TitleCase{0, "Title", "Title"}, TitleCase{1, "Identifier", "ID"}, TitleCase{5, "Abonent state", "State"},
          TitleCase{9, "VOX", "VOX"}, TitleCase{10, "Connection In Lvl", "Conn. In Lvl"},
          TitleCase{15, "Blocked", "Blocked"}, TitleCase{19, "Input level", "Input level"}, TitleCase{20, "In", "In"}})
    {
        // Must be an ASSERT: with a shorter column list the next lines would read past its end.
        ASSERT_LT(static_cast<std::size_t>(c.column), connections.size());
        EXPECT_EQ(connections[static_cast<std::size_t>(c.column)].name, QString::fromUtf8(c.name)) << c.column;
        EXPECT_EQ(connections[static_cast<std::size_t>(c.column)].title, QString::fromUtf8(c.title)) << c.column;
    }

    // The order counts in this comparison, and it is not the column order: 276 comes before 277
    // here, while the tree shows 277 first. 351 to 357 and 359 are member roles without a fixed
    // column in the connections tree.
    const QList<int> memberRoles{276, 277, 278, 351, 352, 353, 354, 355, 356, 357, 358,
                                 359, 360, 361, 362, 363, 364, 365, 283, 284, 337};
    EXPECT_EQ(manager->IcomAbonentRoles(), memberRoles);

    // Role names: the device tree names every predefined role, the
    // connections tree the member roles and its further ones.
    const QHash<int, QByteArray> deviceNames = manager->DevAboSlotTree().roleNames();
    // Steps through the enum by number. Values without a name give an empty text and are passed
    // over, so gaps in the enum do no harm.
    for (int role = static_cast<int>(Role::EntryPtr); role <= static_cast<int>(Role::DeviceDiagTestState); ++role)
    {
        if (!RoleToName(role).isEmpty())
        {
            EXPECT_EQ(deviceNames.value(role), RoleToName(role).toLatin1()) << role;
        }
    }
    const QHash<int, QByteArray> connectionNames = manager->IcomConnectionsTree().roleNames();
    // 352 to 356 stand in both lists and are simply checked twice.
    for (const int role : memberRoles + QList<int>{257, 258, 259, 279, 345, 352, 353, 354, 355, 356})
        EXPECT_EQ(connectionNames.value(role), RoleToName(role).toLatin1()) << role;
    // Uses contains(), since value() gives an empty name for an absent role and would not tell
    // absent from unnamed.
    EXPECT_FALSE(connectionNames.contains(static_cast<int>(Role::DeviceId)));
}

// ---------------------------------------------------------------------------
// Numbering

struct NumberingCase
{
    // One set of records and the lists expected from it. Column lists and value lists are numbered
    // apart: a device/abonent column exists for an attribute enabled for either kind, while a
    // value place exists only in the kinds it is enabled for.
    const char* name;
    // Given in load order, which may differ from id order and may repeat an id.
    AttributeRecords records;
    // The attribute ids of each per-kind list, in order.
    QStringList all;
    // Attributes enabled for devices or abonents, as both share one tree and therefore one set of
    // columns.
    QStringList devAbo;
    QStringList group;
    // The part of devAbo that also has the filter flag, numbered from 0 on its own and not by
    // column.
    QStringList devAboFilter;
    QStringList groupFilter;
    QStringList device;
    QStringList abonent;
    // Holds the same ids as `group` in these cases, but is numbered through its own field,
    // groupValueIndex.
    QStringList groupValue;
};

using DataManagerNumberingTest = DataManagerColumnsCases<NumberingCase>;

// Checks two things that must agree: the order of each list, and the index each attribute stores
// for that list. Code that has only the attribute relies on the stored index to find the place.
TEST_P(DataManagerNumberingTest, EachAttributeIsNumberedPerKindInIdOrder)
{
    const NumberingCase& c = GetParam();
    manager->LoadCustomAttributes(ColumnsShared(c.records));

    // The list for the views holds maps, so the id is read by its key. An absent key would give an
    // empty text and fail the comparison.
    QStringList listed;
    for (const QVariant& item : manager->customAttributesList())
        listed.append(item.toMap().value(QStringLiteral("id")).toString());
    EXPECT_EQ(listed, c.all);

    // Takes the index field as a pointer to member, so one lambda serves all seven lists. In
    // MixedInIdOrder, d is at 2 in devAbo but at 1 in group, device, abonent and groupValue;
    // checking the wrong field for a list would show there.
    const auto check =
        [](const auto& attributes, const QStringList& ids, int CustomAttributeItem::*index, const char* what)
    {
        EXPECT_EQ(ColumnsIds(attributes), ids) << what;
        for (std::size_t i = 0; i < attributes.size(); ++i)
            EXPECT_EQ(static_cast<const CustomAttributeItem*>(attributes[i])->*index, static_cast<int>(i)) << what;
    };
    check(manager->GetDevAboColumnCustomAttributes(), c.devAbo, &CustomAttributeItem::devAboIndex, "devAbo");
    check(manager->GetGroupColumnCustomAttributes(), c.group, &CustomAttributeItem::groupIndex, "group");
    check(manager->GetDevAboFilterCustomAttributes(), c.devAboFilter, &CustomAttributeItem::devAboFilterIndex,
          "devAboFilter");
    check(manager->GetGroupFilterCustomAttributes(), c.groupFilter, &CustomAttributeItem::groupFilterIndex,
          "groupFilter");
    check(manager->GetDeviceValueCustomAttributes(), c.device, &CustomAttributeItem::deviceIndex, "device");
    check(manager->GetAbonentValueCustomAttributes(), c.abonent, &CustomAttributeItem::abonentIndex, "abonent");
    check(manager->GetGroupValueCustomAttributes(), c.groupValue, &CustomAttributeItem::groupValueIndex, "groupValue");
    // An attribute that is not in a list has -1 there.
    for (const CustomAttributeItem* attribute : manager->GetDevAboColumnCustomAttributes())
    {
        // Only the sign is tested, for attributes that have a device/abonent column. In
        // MixedInIdOrder, a must be negative for both, c is set for devices only, and d is set for
        // both.
        EXPECT_EQ(attribute->deviceIndex >= 0, c.device.contains(attribute->id));
        EXPECT_EQ(attribute->groupIndex >= 0, c.group.contains(attribute->id));
    }
}

// After the records, the lists stand in field order: all, devAbo, group, devAboFilter,
// groupFilter, device, abonent, groupValue. A repeated id replaces the whole record and does not
// merge the kinds: the second "a" is for groups only, so its device column and device value are
// gone. Skipped records take no number: with the empty id and the untitled x left out, y gets
// index 0.
INSTANTIATE_TEST_SUITE_P(
    Definitions, DataManagerNumberingTest,
    ::testing::Values(
        NumberingCase{
            "DevicesOnly", {ColumnsAttribute(L"b", kColumnsDevices, L"B")}, {"b"}, {"b"}, {}, {}, {}, {"b"}, {}, {}},
        NumberingCase{
            "EveryKindFiltered",
            {ColumnsAttribute(L"a", kColumnsDevices | kColumnsAbonents | kColumnsGroups | kColumnsFilter, L"A")},
            {"a"},
            {"a"},
            {"a"},
            {"a"},
            {"a"},
            {"a"},
            {"a"},
            {"a"}},
        NumberingCase{"MixedInIdOrder",
                      {ColumnsAttribute(L"c", kColumnsDevices, L"C"),
                       ColumnsAttribute(L"a", kColumnsAbonents | kColumnsFilter, L"A"),
                       ColumnsAttribute(L"b", kColumnsGroups | kColumnsFilter, L"B"),
                       ColumnsAttribute(L"d", kColumnsDevices | kColumnsAbonents | kColumnsGroups, L"D"),
                       ColumnsAttribute(L"e", 0, L"E")},
                      {"a", "b", "c", "d", "e"},
                      {"a", "c", "d"},
                      {"b", "d"},
                      {"a"},
                      {"b"},
                      {"c", "d"},
                      {"a", "d"},
                      {"b", "d"}},
        NumberingCase{
            "ALaterRecordOfAnIdReplacesTheEarlier",
            {ColumnsAttribute(L"a", kColumnsDevices, L"First"), ColumnsAttribute(L"a", kColumnsGroups, L"Second")},
            {"a"},
            {},
            {"a"},
            {},
            {},
            {},
            {},
            {"a"}},
        NumberingCase{"RecordsThatDoNotConvertAreSkipped",
                      {ColumnsAttribute(L"", kColumnsDevices, L"No id"), ColumnsAttribute(L"x", kColumnsDevices, L""),
                       ColumnsAttribute(L"y", kColumnsDevices, L"Y")},
                      {"y"},
                      {"y"},
                      {},
                      {},
                      {},
                      {"y"},
                      {},
                      {}}),
    datamanagertest::CaseName<NumberingCase>);

// ---------------------------------------------------------------------------
// Titles and descriptions

struct TitleCase
{
    // Both titles of one attribute, the interface language, and the title that must be shown. An
    // empty text stands for a language without a title.
    const char* name;
    std::wstring english;
    std::wstring russian;
    OrvanelCommon::Ui::UiLanguage language;
    const char* title;
};

using DataManagerTitleTest = DataManagerColumnsCases<TitleCase>;

TEST_P(DataManagerTitleTest, ATitleFallsBackToEnglishThenToTheId)
{
    // The language is set before the load because the titles in customAttributesList() are made by
    // the load; setting it afterwards would leave the old ones there.
    const TitleCase& c = GetParam();
    (void)bridge.doSetUiLanguage(c.language, false);
    // Enabled for devices and for groups, so that it is the last column of both trees; the calls
    // of back() below depend on that.
    manager->LoadCustomAttributes(ColumnsShared(
        {ColumnsAttribute(L"room", kColumnsDevices | kColumnsGroups | kColumnsFilter, c.english, c.russian)}));
    const QString title = QString::fromUtf8(c.title);
    EXPECT_EQ(manager->deviceCustomAttributesTitles(), QStringList{title});
    EXPECT_EQ(manager->groupCustomAttributesTitles(), QStringList{title});
    EXPECT_EQ(manager->DevAboSlotTree().getColumnDescriptors().back().name, title);
    EXPECT_EQ(manager->IcomConnectionsTree().getColumnDescriptors().back().title, title);
    // value(0) of an empty list gives an invalid variant and so an empty map. An attribute that
    // was not loaded therefore fails the comparisons and does not crash the test.
    const QVariantMap listed = manager->customAttributesList().value(0).toMap();
    EXPECT_EQ(listed.value(QStringLiteral("title")).toString(), title);
    // titleEn and titleRu carry the record's own texts without the fallback. For EnglishMissing
    // titleEn is empty although the shown title is "room".
    EXPECT_EQ(listed.value(QStringLiteral("titleEn")).toString(), QtCommon::ToQString(c.english));
    EXPECT_EQ(listed.value(QStringLiteral("titleRu")).toString(), QtCommon::ToQString(c.russian));
}

// EnglishMissing shows that the fallback does not go to Russian: a Russian title exists, yet the
// English interface shows the id. The id is "room" and the English title "Room", so the case of
// the first letter tells which of the two was used.
INSTANTIATE_TEST_SUITE_P(
    Languages, DataManagerTitleTest,
    ::testing::Values(TitleCase{"English", L"Room", L"Комната", OrvanelCommon::Ui::UiLanguage::en_US, "Room"},
                      TitleCase{"Russian", L"Room", L"Комната", OrvanelCommon::Ui::UiLanguage::ru_RU, "Комната"},
                      TitleCase{"RussianMissing", L"Room", L"", OrvanelCommon::Ui::UiLanguage::ru_RU, "Room"},
                      TitleCase{"EnglishMissing", L"", L"Комната", OrvanelCommon::Ui::UiLanguage::en_US, "room"}),
    datamanagertest::CaseName<TitleCase>);

// The records are given as d, a, c, b, so every expected order below is made by the manager and
// not taken over from the input.
TEST_F(DataManagerColumnsTest, ThePropertiesDescribeTheDefinitionsForTheViews)
{
    AttachTesters();
    // The spies are set up before the load. Each signal must come once for the whole load, not
    // once per definition, although four are loaded.
    QSignalSpy listChanged(manager.get(), &IntercomDataManager::customAttributesListChanged);
    QSignalSpy devAboFiltersChanged(manager.get(),
                                    &IntercomDataManager::devAboFilterCustomAttributesDescriptionsChanged);
    QSignalSpy groupFiltersChanged(manager.get(), &IntercomDataManager::groupFilterCustomAttributesDescriptionsChanged);
    manager->LoadCustomAttributes(ColumnsShared({
        ColumnsAttribute(L"d", kColumnsDevices | kColumnsAbonents | kColumnsGroups | kColumnsFilter, L"Dee", L"Ди"),
        ColumnsAttribute(L"a", kColumnsAbonents, L"Ay"),
        ColumnsAttribute(L"c", kColumnsGroups | kColumnsFilter, L"Cee"),
        ColumnsAttribute(L"b", kColumnsDevices | kColumnsFilter, L"Bee"),
    }));
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_EQ(devAboFiltersChanged.count(), 1);
    EXPECT_EQ(groupFiltersChanged.count(), 1);

    // The maps are compared whole, so a key added to or dropped from the list for the views has to
    // be changed here too.
    const QVariantList expectedList{
        QVariantMap{{"title", "Ay"},
                    {"id", "a"},
                    {"titleEn", "Ay"},
                    {"titleRu", ""},
                    {"enableFilter", false},
                    {"enableForDevices", false},
                    {"enableForAbonents", true},
                    {"enableForGroups", false}},
        QVariantMap{{"title", "Bee"},
                    {"id", "b"},
                    {"titleEn", "Bee"},
                    {"titleRu", ""},
                    {"enableFilter", true},
                    {"enableForDevices", true},
                    {"enableForAbonents", false},
                    {"enableForGroups", false}},
        QVariantMap{{"title", "Cee"},
                    {"id", "c"},
                    {"titleEn", "Cee"},
                    {"titleRu", ""},
                    {"enableFilter", true},
                    {"enableForDevices", false},
                    {"enableForAbonents", false},
                    {"enableForGroups", true}},
        QVariantMap{{"title", "Dee"},
                    {"id", "d"},
                    {"titleEn", "Dee"},
                    {"titleRu", "Ди"},
                    {"enableFilter", true},
                    {"enableForDevices", true},
                    {"enableForAbonents", true},
                    {"enableForGroups", true}},
    };
    EXPECT_EQ(manager->customAttributesList(), expectedList);
    EXPECT_EQ(manager->deviceCustomAttributesTitles(), (QStringList{"Bee", "Dee"}));
    EXPECT_EQ(manager->abonentCustomAttributesTitles(), (QStringList{"Ay", "Dee"}));
    EXPECT_EQ(manager->groupCustomAttributesTitles(), (QStringList{"Cee", "Dee"}));
    // Device/abonent columns a, b, d; connection columns c, d.
    EXPECT_EQ(
        manager->devAboFilterCustomAttributesDescriptions(),
        (QVariantList{QVariantMap{{"role", 1377}, {"title", "Bee"}}, QVariantMap{{"role", 1378}, {"title", "Dee"}}}));
    // A role is 1376 plus the index of the column, not the index in the filter list. Ay holds
    // column 0 without a filter, so Bee is 1377 and Dee 1378 and 1376 is absent. The connections
    // tree counts its own columns from the same base: there 1376 is Cee and 1377 is Dee, so a role
    // has a meaning only together with its tree.
    EXPECT_EQ(
        manager->groupFilterCustomAttributesDescriptions(),
        (QVariantList{QVariantMap{{"role", 1376}, {"title", "Cee"}}, QVariantMap{{"role", 1377}, {"title", "Dee"}}}));
    EXPECT_EQ(manager->DevAboSlotTree().getColumnDescriptors(), devabotest::DevAboTreeColumns({"Ay", "Bee", "Dee"}));
    const ColumnDescriptors& connections = manager->IcomConnectionsTree().getColumnDescriptors();
    // The 21 fixed columns and two custom ones. An ASSERT, because the next lines index the last
    // two places.
    ASSERT_EQ(connections.size(), 23u);
    EXPECT_EQ(connections[21], (ColumnDescriptor{1376, "Cee", "Cee"}));
    EXPECT_EQ(connections[22], (ColumnDescriptor{1377, "Dee", "Dee"}));
}

// A second load over a fixed first one, and how often each signal must come during that second
// load alone.
struct RetitleCase
{
    const char* name;
    AttributeRecords second;
    // Resets of each tree by the second load (its full reset is one).
    int resets;
    // How often the signal for each title list must come; 0 where the shown titles of that kind
    // stay equal.
    int deviceTitles;
    int abonentTitles;
    int groupTitles;
};

using DataManagerRetitleTest = DataManagerColumnsCases<RetitleCase>;

TEST_P(DataManagerRetitleTest, OnlyAChangedTitleListRebuildsTheColumnsAndIsSignalled)
{
    const RetitleCase& c = GetParam();
    AttachTesters();
    // Loaded before the spies exist, so the signals of the first load are not counted.
    manager->LoadCustomAttributes(ColumnsShared({ColumnsAttribute(L"a", kColumnsDevices | kColumnsGroups, L"Ay"),
                                                 ColumnsAttribute(L"b", kColumnsAbonents, L"Bee")}));
    QSignalSpy treeResets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
    QSignalSpy connectionResets(&manager->IcomConnectionsTree(), &QAbstractItemModel::modelReset);
    QSignalSpy deviceTitles(manager.get(), &IntercomDataManager::deviceCustomAttributesTitlesChanged);
    QSignalSpy abonentTitles(manager.get(), &IntercomDataManager::abonentCustomAttributesTitlesChanged);
    QSignalSpy groupTitles(manager.get(), &IntercomDataManager::groupCustomAttributesTitlesChanged);
    QSignalSpy listChanged(manager.get(), &IntercomDataManager::customAttributesListChanged);

    manager->LoadCustomAttributes(ColumnsShared(c.second));
    // One reset is for the load itself and a second for rebuilt columns. Both trees share the
    // expected count: in AbonentTitle no connection column has a new title, yet that tree is reset
    // twice as well.
    EXPECT_EQ(treeResets.count(), c.resets);
    EXPECT_EQ(connectionResets.count(), c.resets);
    EXPECT_EQ(deviceTitles.count(), c.deviceTitles);
    EXPECT_EQ(abonentTitles.count(), c.abonentTitles);
    EXPECT_EQ(groupTitles.count(), c.groupTitles);
    // Not bound to a change of titles: it comes once even when the same definitions are loaded
    // again.
    EXPECT_EQ(listChanged.count(), 1);
}

// Titles are compared as shown in the current language. In RussianTitleOnly the record does
// change, but the interface is English and still shows "Ay", so no title signal comes and the
// columns stay. In DeviceAndGroupTitle one attribute of two kinds sets off two signals, while the
// abonent titles are left alone.
INSTANTIATE_TEST_SUITE_P(
    Reloads, DataManagerRetitleTest,
    ::testing::Values(RetitleCase{"Unchanged",
                                  {ColumnsAttribute(L"a", kColumnsDevices | kColumnsGroups, L"Ay"),
                                   ColumnsAttribute(L"b", kColumnsAbonents, L"Bee")},
                                  1,
                                  0,
                                  0,
                                  0},
                      RetitleCase{"DeviceAndGroupTitle",
                                  {ColumnsAttribute(L"a", kColumnsDevices | kColumnsGroups, L"Aye"),
                                   ColumnsAttribute(L"b", kColumnsAbonents, L"Bee")},
                                  2,
                                  1,
                                  0,
                                  1},
                      RetitleCase{"AbonentTitle",
                                  {ColumnsAttribute(L"a", kColumnsDevices | kColumnsGroups, L"Ay"),
                                   ColumnsAttribute(L"b", kColumnsAbonents, L"Be")},
                                  2,
                                  0,
                                  1,
                                  0},
                      RetitleCase{"RussianTitleOnly",
                                  {ColumnsAttribute(L"a", kColumnsDevices | kColumnsGroups, L"Ay", L"Эй"),
                                   ColumnsAttribute(L"b", kColumnsAbonents, L"Bee")},
                                  1,
                                  0,
                                  0,
                                  0}),
    datamanagertest::CaseName<RetitleCase>);

// Covers the titles of fixed and custom columns after a change of language without a new load of
// the definitions.
TEST_F(DataManagerColumnsTest, ALanguageChangeRetitlesEveryColumn)
{
    AttachTesters();
    manager->LoadCustomAttributes(ColumnsShared(
        {ColumnsAttribute(L"a", kColumnsDevices | kColumnsGroups | kColumnsFilter, L"Room", L"Комната")}));
    QSignalSpy deviceTitles(manager.get(), &IntercomDataManager::deviceCustomAttributesTitlesChanged);
    QSignalSpy listChanged(manager.get(), &IntercomDataManager::customAttributesListChanged);

    ASSERT_TRUE(bridge.doSetUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU, false));
    EXPECT_EQ(deviceTitles.count(), 1);
    EXPECT_EQ(manager->deviceCustomAttributesTitles(), QStringList{"Комната"});
    // The role stays 1376: a change of language gives new titles but no new numbering.
    EXPECT_EQ(manager->devAboFilterCustomAttributesDescriptions(),
              (QVariantList{QVariantMap{{"role", 1376}, {"title", "Комната"}}}));
    const ColumnDescriptors& devices = manager->DevAboSlotTree().getColumnDescriptors();
    // A fixed column, so its text comes from the translation, while the custom one below takes it
    // from the definition's Russian title. In both, name and title change together.
    EXPECT_EQ(devices.front(), (ColumnDescriptor{277, "Название", "Название"}));
    EXPECT_EQ(devices.back(), (ColumnDescriptor{1376, "Комната", "Комната"}));
    EXPECT_EQ(manager->IcomConnectionsTree().getColumnDescriptors().back(),
              (ColumnDescriptor{1376, "Комната", "Комната"}));
    // The list keeps the titles of the language it was built in.
    EXPECT_EQ(listChanged.count(), 0);
    EXPECT_EQ(manager->customAttributesList().value(0).toMap().value("title").toString(), "Room");
}

// ---------------------------------------------------------------------------
// Values

struct ValuesCase
{
    // One call of UpdateCustomAttributes: the stored values, the record's values by id, and the
    // expected values and roles afterwards.
    const char* name;
    // Chooses the numbering of the stored list, as a pointer to the index field of the entry's
    // kind.
    IntercomDataManager::CustomAttributeIndex index;
    // True when the reported roles are to be counted in the connection columns, false for the
    // device/abonent columns. It has to fit `index`: group values go with true.
    bool groupColumns;
    QStringList before;
    std::map<std::wstring, std::wstring> record;
    QStringList after;
    // Roles of the values that really changed; empty when nothing did.
    QList<int> roles;
};

using DataManagerValuesTest = DataManagerColumnsCases<ValuesCase>;

// Two numberings meet here: the place of a value comes from the kind's index, the reported role
// from the column index. For abonents c is value 1 but column 2, so its value goes to place 1 and
// role 1378 is reported.
TEST_P(DataManagerValuesTest, ARecordsValuesAreStoredByAttributeIdAndTheirColumnsReported)
{
    const ValuesCase& c = GetParam();
    // By id: device values a b, abonent values a c, group values c d;
    // device/abonent columns a b c, connection columns c d.
    manager->LoadCustomAttributes(ColumnsShared({ColumnsAttribute(L"a", kColumnsDevices | kColumnsAbonents, L"A"),
                                                 ColumnsAttribute(L"b", kColumnsDevices, L"B"),
                                                 ColumnsAttribute(L"c", kColumnsAbonents | kColumnsGroups, L"C"),
                                                 ColumnsAttribute(L"d", kColumnsGroups, L"D")}));
    // A copy, because the call changes the list in place and the case is const.
    QStringList values = c.before;
    EXPECT_EQ(manager->UpdateCustomAttributes(values, c.record, c.index, c.groupColumns), c.roles);
    EXPECT_EQ(values, c.after);
}

// In OtherKindsAndUnknownIdsIgnored, c does have a column in the device tree, but it is no device
// attribute, so it must neither be stored nor reported. In AShortListGrows, b belongs at place 1
// of an empty list: place 0 is filled with an empty text, and only the role of b, 1377, is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Records, DataManagerValuesTest,
    ::testing::Values(
        ValuesCase{"DeviceValues",
                   &CustomAttributeItem::deviceIndex,
                   false,
                   {"", ""},
                   {{L"a", L"1"}, {L"b", L"2"}},
                   {"1", "2"},
                   {1376, 1377}},
        ValuesCase{"OtherKindsAndUnknownIdsIgnored",
                   &CustomAttributeItem::deviceIndex,
                   false,
                   {"", ""},
                   {{L"c", L"3"}, {L"zz", L"4"}},
                   {"", ""},
                   {}},
        ValuesCase{"AnEqualValueIsNoChange",
                   &CustomAttributeItem::deviceIndex,
                   false,
                   {"1", ""},
                   {{L"a", L"1"}},
                   {"1", ""},
                   {}},
        ValuesCase{"AShortListGrows", &CustomAttributeItem::deviceIndex, false, {}, {{L"b", L"2"}}, {"", "2"}, {1377}},
        ValuesCase{"UnmentionedValuesStay",
                   &CustomAttributeItem::deviceIndex,
                   false,
                   {"1", "2"},
                   {{L"b", L"9"}},
                   {"1", "9"},
                   {1377}},
        ValuesCase{"AbonentValues",
                   &CustomAttributeItem::abonentIndex,
                   false,
                   {"", ""},
                   {{L"b", L"2"}, {L"c", L"3"}},
                   {"", "3"},
                   {1378}},
        ValuesCase{"GroupValuesUseTheConnectionColumns",
                   &CustomAttributeItem::groupValueIndex,
                   true,
                   {"", ""},
                   {{L"a", L"1"}, {L"c", L"3"}, {L"d", L"4"}},
                   {"3", "4"},
                   {1376, 1377}}),
    datamanagertest::CaseName<ValuesCase>);

// Loads the generated devices, changes the definitions, and compares both states with the same
// untouched records. The second comparison thus shows that values were moved with their attribute
// and not left at their old index.
TEST_F(DataManagerColumnsTest, TheLoadedConfigurationKeepsItsValuesByAttributeIdThroughADefinitionsChange)
{
    const AttributeRecords& attributes = GeneratedAttributes();
    // The change below removes the first attribute and alters the second, so a third is needed for
    // one that merely moves.
    ASSERT_GE(attributes.size(), 3u);
    AttachTesters();
    manager->LoadCustomAttributes(ColumnsShared(attributes));
    manager->LoadDevices(SharedDevices(GeneratedRecords().devices));

    // `now` is the set of definitions in force, `when` marks the messages. An ASSERT in here ends
    // only this lambda, and the test goes on after the call.
    const auto checkValues = [this](const AttributeRecords& now, const char* when)
    {
        const std::vector<const RestApi::Device*>& known = KnownGeneratedDevices();
        ASSERT_EQ(manager->GetDevices().size(), known.size());
        // Counts the records that have values at all. Without it, a configuration with no values
        // would match everywhere as empty against empty and prove nothing.
        std::size_t withValues = 0;
        for (std::size_t i = 0; i < known.size(); ++i)
        {
            const DeviceEntry& device = *manager->GetDevices()[i];
            // The list has a place for each device attribute, also for those without a value,
            // since places are found by index.
            EXPECT_EQ(device.customAttributeValues.size(),
                      static_cast<qsizetype>(manager->GetDeviceValueCustomAttributes().size()));
            EXPECT_EQ(
                manager->GetDeviceCustomAttributeValuesMap(device),
                ColumnsExpectedValues(now, &CustomAttributeRecord::enableForDevices, known[i]->customAttributeValues))
                << when << " " << i;
            withValues += known[i]->customAttributeValues.empty() ? 0 : 1;
            // Abonents are paired with the record's by position, and use the abonent numbering,
            // which can differ from that of their device.
            for (std::size_t a = 0; a < device.abonents.size(); ++a)
                EXPECT_EQ(manager->GetAbonentCustomAttributeValuesMap(device.abonents[a]),
                          ColumnsExpectedValues(now, &CustomAttributeRecord::enableForAbonents,
                                                known[i]->abonents[a].customAttributeValues))
                    << when << " " << i << "/" << a;
        }
        EXPECT_GT(withValues, 0u) << "the configuration shows no value";
    };
    checkValues(attributes, "loaded");

    // An attribute goes, one comes first in id order (every index moves),
    // and one is no longer for devices.
    AttributeRecords changed(attributes.begin() + 1, attributes.end());
    // Added at the end of the records although it must be numbered first, so the order of the
    // records cannot be what decides. No record has a value for it, and each entry must show it as
    // empty.
    changed.push_back(ColumnsAttribute(L"0first", kColumnsDevices | kColumnsAbonents | kColumnsGroups, L"First"));
    // The front is the former second attribute, as the first was left out of the copy. It loses
    // its device values only; the abonents' values are expected as before if it is enabled for
    // them.
    changed.front().enableForDevices = false;

    // The depth goes up when a reset is announced and down when it is done, and `deepest` keeps
    // the highest level reached. Two resets in a row would give 1 there, a nested one 2, which a
    // plain count cannot tell apart.
    int treeDepth = 0;
    int deepest = 0;
    int treeResets = 0;
    QObject::connect(&manager->DevAboSlotTree(), &QAbstractItemModel::modelAboutToBeReset,
                     [&]
                     {
                         deepest = std::max(deepest, ++treeDepth);
                         ++treeResets;
                     });
    QObject::connect(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset, [&] { --treeDepth; });
    // Only counted; nesting is watched on the device tree alone.
    QSignalSpy connectionResets(&manager->IcomConnectionsTree(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy treeAttributesReset(&manager->DevAboSlotTree(), &EntryTreeModel::customAttributesReset);
    QSignalSpy connectionAttributesReset(&manager->IcomConnectionsTree(), &EntryTreeModel::customAttributesReset);

    // Unlike a repeated LoadCustomAttributes, which resets a tree twice when titles change, this
    // call must bring definitions, columns and values up to date within a single reset.
    manager->OnCustomAttributesChanged(changed);
    EXPECT_EQ(treeResets, 1);
    EXPECT_EQ(deepest, 1) << "a reset began inside another";
    EXPECT_EQ(treeDepth, 0);
    EXPECT_EQ(connectionResets.count(), 1);
    EXPECT_EQ(treeAttributesReset.count(), 1);
    EXPECT_EQ(connectionAttributesReset.count(), 1);
    // The fixed columns and one per device/abonent attribute: the columns must have been rebuilt
    // within that one reset.
    EXPECT_EQ(manager->DevAboSlotTree().getColumnDescriptors().size(),
              DevAboSlotTreeColumnRoles().size() + manager->GetDevAboColumnCustomAttributes().size());
    // The top level of the tree has a row for each device, and the reset must not lose or repeat
    // one.
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), static_cast<int>(manager->GetDevices().size()));
    checkValues(changed, "changed");
}

// ---------------------------------------------------------------------------
// Open objects through a definitions change

TEST_F(DataManagerColumnsTest, ADefinitionsChangeKeepsTheUnappliedEditsOfTheAttributesThatRemain)
{
    manager->LoadCustomAttributes(ColumnsShared({ColumnsAttribute(L"b", kColumnsDevices | kColumnsAbonents, L"B"),
                                                 ColumnsAttribute(L"c", kColumnsDevices | kColumnsAbonents, L"C"),
                                                 ColumnsAttribute(L"d", kColumnsDevices | kColumnsAbonents, L"D")}));
    // A copy of one generated device, so the values set below do not reach the records shared with
    // other tests.
    std::vector<RestApi::Device> records{*KnownGeneratedDevices().front()};
    // The texts name their owner: "b1" is the device's value and "b2" the abonent's, so a value
    // that ended up in the wrong entry can be seen.
    records.front().customAttributeValues = {{L"b", L"b1"}, {L"c", L"c1"}, {L"d", L"d1"}};
    ASSERT_FALSE(records.front().abonents.empty());
    records.front().abonents.front().customAttributeValues = {{L"b", L"b2"}, {L"c", L"c2"}, {L"d", L"d2"}};
    manager->LoadDevices(SharedDevices(records));
    ASSERT_EQ(manager->GetDevices().size(), 1u);
    // These references are used again after the definitions change, so the test also relies on the
    // entries staying where they are.
    DeviceEntry& device = *manager->GetDevices().front();
    AbonentEntry& abonent = device.abonents.front();

    // The test owns both objects through the unique_ptr. qobject_cast gives null for an object of
    // another class, which the ASSERT below catches before anything is dereferenced.
    std::unique_ptr<DeviceObject> deviceObject(
        qobject_cast<DeviceObject*>(device.GetObject([&] { return MakeDeviceObject(*manager, device); })));
    std::unique_ptr<AbonentObject> abonentObject(GetAbonentObject(*manager, abonent));
    ASSERT_NE(deviceObject, nullptr);
    ASSERT_NE(abonentObject, nullptr);

    // Lets the device and the abonent go through the same steps. It holds references only, so the
    // objects must outlive it; it is built anew for each loop.
    struct Opened
    {
        OrvEditableObject& object;
        QStringListModel& rows;
        const char* suffix;
    };
    for (const Opened& open : {Opened{*deviceObject, *deviceObject->customAttributesModel(), "1"},
                               Opened{*abonentObject, *abonentObject->customAttributesModel(), "2"}})
    {
        const QString suffix = QString::fromLatin1(open.suffix);
        // The rows follow the value numbering: b, c, d at 0, 1, 2. An ASSERT, because the edits
        // below address their attributes by row.
        ASSERT_EQ(open.rows.stringList(), (QStringList{"b" + suffix, "c" + suffix, "d" + suffix}));
        // Edits of "c" (which remains, at another place) and "d" (which goes).
        ASSERT_TRUE(open.rows.setData(open.rows.index(1), "edited c"));
        ASSERT_TRUE(open.rows.setData(open.rows.index(2), "edited d"));
        ASSERT_TRUE(open.object.modified());
    }

    // "a" comes first and "d" goes: c moves from place 1 to place 2.
    manager->OnCustomAttributesChanged({ColumnsAttribute(L"a", kColumnsDevices | kColumnsAbonents, L"A"),
                                        ColumnsAttribute(L"b", kColumnsDevices | kColumnsAbonents, L"B"),
                                        ColumnsAttribute(L"c", kColumnsDevices | kColumnsAbonents, L"C")});
    // The entry holds the values from the records, moved to their new places, and not the edits:
    // it has "c1" while the open object shows "edited c". The new attribute a is empty, and the
    // value of d is gone.
    EXPECT_EQ(device.customAttributeValues, (QStringList{"", "b1", "c1"}));
    EXPECT_EQ(abonent.customAttributeValues, (QStringList{"", "b2", "c2"}));
    for (const Opened& open : {Opened{*deviceObject, *deviceObject->customAttributesModel(), "1"},
                               Opened{*abonentObject, *abonentObject->customAttributesModel(), "2"}})
    {
        const QString suffix = QString::fromLatin1(open.suffix);
        // The rows join both sources: the entry's values for a and b, and the pending edit for c,
        // which moved along with its attribute. Row 2 formerly held "edited d", so an edit kept by
        // row would show here.
        EXPECT_EQ(open.rows.stringList(), (QStringList{"", "b" + suffix, "edited c"})) << open.suffix;
        // The edit of c is still pending, so losing the one of d must not clear the flag.
        EXPECT_TRUE(open.object.modified()) << open.suffix;
    }

    // The kept edit goes out under its own attribute.
    client.Clear();
    // The client's list was cleared just before, so the requests counted below come from these two
    // calls alone.
    ASSERT_NE(deviceObject->applyChanges(false), -1);
    ASSERT_NE(abonentObject->applyChanges(false), -1);
    const auto sent = client.Requests();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent)
    {
        ASSERT_EQ(request.args.size(), 1u);
        // The text searched for includes both braces, so it also proves that c is the only
        // attribute sent: neither the unchanged b nor the removed d may stand beside it.
        EXPECT_NE(request.args.front().find(LR"("CustomAttributeValues":{"c":"edited c"})"), std::wstring::npos)
            << QtCommon::ToQString(request.args.front()).toStdString();
    }

    // With only the edit of a removed attribute, nothing is left to apply.
    abonentObject->resetChanges();
    // Row 1 is b now that a has come in front of it; at the start of the test row 1 was c.
    ASSERT_TRUE(
        abonentObject->customAttributesModel()->setData(abonentObject->customAttributesModel()->index(1), "edited b"));
    manager->OnCustomAttributesChanged({ColumnsAttribute(L"a", kColumnsDevices | kColumnsAbonents, L"A")});
    // One attribute is left and it has no value. The edited text must not slip into the remaining
    // row.
    EXPECT_EQ(abonentObject->customAttributesModel()->stringList(), QStringList{""});
    // The flag has to be worked out again from the edits that remain; otherwise the object would
    // offer changes with nothing to send.
    EXPECT_FALSE(abonentObject->modified());
}
} // namespace
} // namespace datamanagertest

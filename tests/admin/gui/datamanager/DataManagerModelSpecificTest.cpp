// Model-specific device settings in change notifications: the panel's class
// and pages and the matrix panel's occupied slots and row states reach the
// entry and the object's copy like any other field (with their signals,
// keeping the object's other edits), and codec parameters are stored whether
// or not the device has an object.

#include "DataManagerDeviceRecords.h"
#include "DataManagerSlotAccess.h"

#include "entryobjects/DeviceVx612Object.h"
#include "formats/OpusCodecParameters.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceSpecificPanel.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

namespace datamanagertest
{
namespace
{
using ModelSpecificTest = DeviceRecordsFixture;

// The first generated device of the type.
const RestApi::Device* ModelSpecificFirstOf(OrvanelCommon::Ui::DeviceType type)
{
    for (const RestApi::Device* record : KnownGeneratedDevices())
        if (DeviceData(*record).deviceType == type)
            return record;
    return nullptr;
}

struct ModelSpecificCase
{
    const char* name;
    OrvanelCommon::Ui::DeviceType type;
    // Changes the record's field; the object's signal that must follow.
    std::function<void(RestApi::Device&)> change;
    const char* signal;
    // Whether the entry's block holds the record's value now.
    std::function<bool(const DeviceEntry&, const RestApi::Device&)> stored;
};

TEST_F(ModelSpecificTest, ServerFieldsReachTheEntryAndTheObjectLikeAnyFieldKeepingOtherEdits)
{
    using UiType = OrvanelCommon::Ui::DeviceType;
    const auto board = [](RestApi::Device& record) { return RestApi::GetBoardSpecificData(record.specific); };
    const auto matrix = [](RestApi::Device& record) { return &std::get<19>(record.specific); };
    const ModelSpecificCase cases[] = {
        {"device class", UiType::VX612,
         [&](RestApi::Device& r) {
             auto* b = board(r);
             b->deviceClass = b->deviceClass == OrvanelCommon::DeviceClass::Emulator ? OrvanelCommon::DeviceClass::Hardware
                                                                                     : OrvanelCommon::DeviceClass::Emulator;
         },
         "deviceClassChanged()",
         [](const DeviceEntry& d, const RestApi::Device& r) {
             return std::get<Vx612Data>(d.data.specific).deviceClass ==
                    std::get<Vx612Data>(DeviceData(r).specific).deviceClass;
         }},
        {"pages", UiType::VX612,
         [&](RestApi::Device& r) {
             auto* b = board(r);
             auto pages = b->pagesInfo.value_or(std::vector<OrvanelCommon::Vx6xxPageInfo>());
             OrvanelCommon::Vx6xxPageInfo page;
             page.Number = 7;
             page.Name = L"Added page";
             pages.push_back(page);
             b->pagesInfo = pages;
         },
         nullptr,
         [](const DeviceEntry& d, const RestApi::Device& r) {
             return std::get<Vx612Data>(d.data.specific).pagesInfo ==
                    std::get<Vx612Data>(DeviceData(r).specific).pagesInfo;
         }},
        {"occupied slots", UiType::VX632,
         [&](RestApi::Device& r) {
             auto slots = matrix(r)->occupiedSlots.value_or(std::map<std::wstring, RestApi::OccupiedSlotsEntry>());
             slots[L"added-key"].slotNumbers = {3, 4};
             matrix(r)->occupiedSlots = slots;
         },
         "occupiedSlotsChanged()",
         [](const DeviceEntry& d, const RestApi::Device& r) {
             return std::get<Vx632Data>(d.data.specific).occupiedSlots ==
                    std::get<Vx632Data>(DeviceData(r).specific).occupiedSlots;
         }},
        {"row states", UiType::VX632,
         [&](RestApi::Device& r) {
             auto rows = matrix(r)->abonentsRowStates.value_or(std::vector<OrvanelCommon::CommutatorAbonentsRowState>());
             OrvanelCommon::CommutatorAbonentsRowState row;
             row.SelectedPageNumber = 2;
             rows.push_back(row);
             matrix(r)->abonentsRowStates = rows;
         },
         "abonentsRowStatesChanged()",
         [](const DeviceEntry& d, const RestApi::Device& r) {
             return std::get<Vx632Data>(d.data.specific).abonentsRowStates ==
                    std::get<Vx632Data>(DeviceData(r).specific).abonentsRowStates;
         }},
    };
    for (const ModelSpecificCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        objects.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        LoadGenerated();
        const RestApi::Device* loaded = ModelSpecificFirstOf(c.type);
        ASSERT_NE(loaded, nullptr);
        const QString id = QtCommon::ToQString(loaded->id);
        DeviceObject& object = ObjectOf(id);
        ASSERT_TRUE(object.valid());
        ASSERT_TRUE(object.setProperty("comment", QStringLiteral("Edited comment")));
        ASSERT_TRUE(object.modified());
        std::unique_ptr<QSignalSpy> signal;
        if (c.signal != nullptr)
            signal = std::make_unique<QSignalSpy>(&object, (std::string("2") + c.signal).c_str());

        RestApi::Device changed = *loaded;
        c.change(changed);
        manager->OnDeviceChanged(changed);
        const DeviceEntry& device = *manager->FindDevice(id);
        EXPECT_TRUE(c.stored(device, changed)) << "the entry holds the server's value";
        if (signal)
        {
            EXPECT_EQ(signal->count(), 1);
        }
        EXPECT_EQ(object.property("comment").toString(), QStringLiteral("Edited comment"));
        EXPECT_TRUE(object.modified()) << "the other edit stays";
        // Resetting the edit leaves nothing modified: the object's copy of
        // the server's field equals the entry's.
        object.resetChanges();
        EXPECT_FALSE(object.modified());
    }
}

TEST_F(ModelSpecificTest, CodecParametersAreStoredWithOrWithoutAnObject)
{
    for (const bool withObject : {false, true})
    {
        SCOPED_TRACE(withObject ? "with an object" : "without an object");
        objects.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        LoadGenerated();
        const RestApi::Device* loaded = ModelSpecificFirstOf(OrvanelCommon::Ui::DeviceType::VX612);
        ASSERT_NE(loaded, nullptr);
        const QString id = QtCommon::ToQString(loaded->id);
        if (withObject)
            (void)ObjectOf(id);

        RestApi::Device changed = *loaded;
        changed.rtpAudioCodec = media::CodecType(27);
        auto opus = std::make_shared<media::OpusAudioCodecParameters>();
        opus->Complexity = 3;
        opus->PacketsLossPercents = 17;
        changed.rtpAudioCodecParams = opus;
        manager->OnDeviceChanged(changed);
        const DeviceEntry& device = *manager->FindDevice(id);
        EXPECT_EQ(device.data.audioCodecType, OrvanelCommon::Ui::AudioCodecType::OPUS);
        ASSERT_TRUE(std::holds_alternative<OpusCodecParamsData>(device.data.codecParameters));
        EXPECT_TRUE(device.data.codecParameters == MakeCodecParamsData(OrvanelCommon::Ui::AudioCodecType::OPUS, opus));
        // A device loaded with these parameters holds the same.
        EXPECT_TRUE(device.data.codecParameters == DeviceData(changed).codecParameters);
    }
}

TEST_F(ModelSpecificTest, AChangedGainGivesTheVolumeRoles)
{
    InstallTreeColumns();
    LoadGenerated();
    const RestApi::Device* loaded = ModelSpecificFirstOf(OrvanelCommon::Ui::DeviceType::VX612);
    ASSERT_NE(loaded, nullptr);
    const QString id = QtCommon::ToQString(loaded->id);
    DeviceObject& object = ObjectOf(id);
    QSignalSpy gain(&object, SIGNAL(deviceSpeakerGainChanged()));
    QSignalSpy rows(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);

    RestApi::Device changed = *loaded;
    auto* panel = RestApi::GetPanelSpecificData(changed.specific);
    ASSERT_NE(panel, nullptr);
    panel->deviceSpeakerGain = panel->deviceSpeakerGain.value_or(0.0f) + 3.0f;
    manager->OnDeviceChanged(changed);
    EXPECT_EQ(gain.count(), 1);
    const QModelIndex row = manager->DevAboSlotTree().persistentIndexOfEntry(manager->FindDevice(id));
    const QList<int> roles = RowRoles(rows, row);
    EXPECT_TRUE(roles.contains(static_cast<int>(Role::DeviceVx612SpeakerVolume)));
    EXPECT_TRUE(roles.contains(static_cast<int>(Role::DeviceVx612MicVolume)));
}

// ---------------------------------------------------------------------------
// Slot structure

std::string ModelSpecificMembers(const nlohmann::json& record)
{
    const std::string text = record.dump();
    return text.substr(1, text.size() - 2);
}

nlohmann::json ModelSpecificAbonents(std::initializer_list<const char*> ids, const char* device)
{
    nlohmann::json list = nlohmann::json::array();
    for (const char* id : ids)
        list.push_back({{"Id", id}, {"DeviceId", device}, {"Title", std::string("Abonent ") + id}});
    return list;
}

nlohmann::json ModelSpecificPages(std::initializer_list<std::pair<int, const char*>> pages)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [number, name] : pages)
        list.push_back({{"Number", number}, {"Name", name}});
    return list;
}

// The slots whose rows heard a change of `role` since the spy started.
std::set<int> ModelSpecificSlotRows(const QSignalSpy& spy, const QModelIndex& parent, int role)
{
    std::set<int> rows;
    for (const QList<QVariant>& call : spy)
    {
        const auto first = call.at(0).value<QModelIndex>();
        if (first.parent() == parent && call.at(2).value<QList<int>>().contains(role))
            rows.insert(first.row());
    }
    return rows;
}

struct ModelSpecificPagesCase
{
    const char* name;
    std::initializer_list<const char*> abonents;
    nlohmann::json pages;
    // The channel slots (of 24: two pages of 12) that take a new title, and
    // the page title the first of them shows then.
    std::vector<int> renamed;
    const char* title;
};

TEST_F(ModelSpecificTest, PageNamesRetitleTheSlotsOfAPanelShowingItsOneAbonent)
{
    const ModelSpecificPagesCase cases[] = {
        {"a renamed page", {"a1"}, ModelSpecificPages({{0, "Back"}, {1, "Side"}}),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Back"},
        {"a page added", {"a1"}, ModelSpecificPages({{0, "Front"}, {1, "Side"}, {2, "Top"}}), {}, nullptr},
        {"a second page renamed", {"a1"}, ModelSpecificPages({{0, "Front"}, {1, "Roof"}}),
         {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, "Roof"},
        {"a page no longer listed", {"a1"}, ModelSpecificPages({{1, "Side"}}),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, ""},
        {"no pages at all", {"a1"}, nlohmann::json::array(),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, ""},
        {"a panel with two abonents keeps its titles", {"a1", "a2"}, ModelSpecificPages({{0, "Back"}}), {}, nullptr},
    };
    for (const ModelSpecificPagesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        objects.clear();
        testers.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        InstallTreeColumns();
        nlohmann::json record = {{"Id", "p1"},
                                 {"Type", "VX612"},
                                 {"Title", "Panel"},
                                 {"Vx612Specific", {{"PagesInfo", ModelSpecificPages({{0, "Front"}, {1, "Side"}})}}},
                                 {"Abonents", ModelSpecificAbonents(c.abonents, "p1")}};
        LoadDevices({ModelSpecificMembers(record)});
        AttachTesters();
        AbonentEntry& abonent = *manager->FindAbonent(QStringLiteral("a1"));
        ASSERT_NE(SlotPlacementTestAccess(*manager).GetChannelSlot(abonent, 0), nullptr) << "two pages";
        ASSERT_EQ(abonent.channelSlots.size(), 24u);
        std::vector<QString> before;
        for (const SlotEntry& slot : abonent.channelSlots)
            before.push_back(slot.prefix);
        const QModelIndex device = manager->DevAboSlotTree().persistentIndexOfEntry(manager->FindDevice(QStringLiteral("p1")));
        const QModelIndex parent = c.abonents.size() == 1 ? device : manager->DevAboSlotTree().index(0, 0, device);
        QSignalSpy rows(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);

        record["Vx612Specific"]["PagesInfo"] = c.pages;
        manager->OnDeviceChanged(DeviceRecordFromJson(ModelSpecificMembers(record)));

        EXPECT_EQ(std::get<Vx612Data>(manager->FindDevice(QStringLiteral("p1"))->data.specific).pagesInfo.size(), c.pages.size())
            << "the device keeps the list in any case";
        const std::set<int> told = ModelSpecificSlotRows(rows, parent, static_cast<int>(Role::TreeTitleOrId));
        std::set<int> expected;
        for (const int number : c.renamed)
            expected.insert(number + static_cast<int>(abonent.freeSlots.size()));
        EXPECT_EQ(told, expected);
        for (int number = 0; number < 24; ++number)
        {
            const bool renamed = std::find(c.renamed.begin(), c.renamed.end(), number) != c.renamed.end();
            EXPECT_EQ(abonent.channelSlots[number].prefix != before[number], renamed) << number;
        }
        if (c.title != nullptr && !c.renamed.empty())
        {
            const SlotEntry& first = abonent.channelSlots[c.renamed.front()];
            EXPECT_EQ(first.groupDescription, QString::fromUtf8(c.title));
            if (*c.title != 0)
            {
                EXPECT_TRUE(first.prefix.contains(QString::fromUtf8(c.title))) << first.prefix.toStdString();
            }
        }
    }
}

TEST_F(ModelSpecificTest, ChangedSelectorLayoutsShowEveryConnectionOfThePanel)
{
    LoadDevices({
        ModelSpecificMembers({{"Id", "p1"}, {"Type", "VX612"}, {"Abonents", ModelSpecificAbonents({"a1"}, "p1")}}),
        ModelSpecificMembers({{"Id", "p2"}, {"Type", "VX612"}, {"Abonents", ModelSpecificAbonents({"a2"}, "p2")}}),
        ModelSpecificMembers({{"Id", "s1"}, {"Type", "VX616S"}, {"Abonents", ModelSpecificAbonents({"s"}, "s1")}}),
    });
    SlotPlacementTestAccess slots(*manager);
    AbonentEntry& selector = *manager->FindAbonent(QStringLiteral("s"));
    const auto member = [&](IcomConnectionEntry& connection, const char* id, std::uint32_t slot) -> IcomAbonentEntry& {
        return slots.Add(SlotPlacementTestAccess::MemberRecord(id, {slot}), connection,
                         *manager->FindAbonent(QString::fromLatin1(id)), false);
    };
    IcomConnectionEntry& first = slots.AddConnection(QStringLiteral("conn-a"));
    (void)member(first, "s", 1);
    IcomAbonentEntry& firstShown = member(first, "a1", 0);
    IcomConnectionEntry& second = slots.AddConnection(QStringLiteral("conn-b"));
    (void)member(second, "s", 2);
    IcomAbonentEntry& secondShown = member(second, "a2", 0);
    QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);

    // The first key names no connection; both others are connections of
    // the panel.
    const nlohmann::json layouts = {
        {"aaa-no-connection", nlohmann::json::array({{{"Slot", 3}, {"AbonentId", "a1"}}})},
        {"conn-a", nlohmann::json::array({{{"Slot", 4}, {"AbonentId", "a1"}}})},
        {"conn-b", nlohmann::json::array({{{"Slot", 5}, {"AbonentId", "a2"}}, {{"Slot", 6}, {"AbonentId", "p1"}}})},
    };
    manager->OnDeviceChanged(DeviceRecordFromJson(
        ModelSpecificMembers({{"Id", "s1"}, {"Type", "VX616S"}, {"Vx616SSpecific", {{"Layouts", layouts}}}})));

    EXPECT_EQ(std::get<Vx616SData>(manager->FindDevice(QStringLiteral("s1"))->data.specific).layouts.size(), 3u);
    ASSERT_GE(selector.channelSlots.size(), 7u);
    EXPECT_FALSE(selector.channelSlots[3].selectorLayout) << "no such connection";
    ASSERT_TRUE(selector.channelSlots[4].selectorLayout);
    EXPECT_EQ(LinkedEntry(selector.channelSlots[4].selectorLayout->link), &firstShown);
    ASSERT_TRUE(selector.channelSlots[5].selectorLayout) << "the second changed layout is shown too";
    EXPECT_EQ(LinkedEntry(selector.channelSlots[5].selectorLayout->link), &secondShown);
    ASSERT_TRUE(selector.channelSlots[6].selectorLayout);
    EXPECT_EQ(selector.channelSlots[6].selectorLayout->text, QStringLiteral("p1")) << "an id of no abonent";
    EXPECT_GE(resets.count(), 1) << "the panel's rows are shown afresh";

    // The same layouts again change nothing.
    resets.clear();
    manager->OnDeviceChanged(DeviceRecordFromJson(
        ModelSpecificMembers({{"Id", "s1"}, {"Type", "VX616S"}, {"Vx616SSpecific", {{"Layouts", layouts}}}})));
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(ModelSpecificTest, ADesktopClientsSlotRowsFollowItsLayout)
{
    InstallTreeColumns();
    const auto desktop = [](int columns, int rows) {
        return ModelSpecificMembers({{"Id", "d1"},
                                     {"Type", "Desktop"},
                                     {"DesktopSpecific", {{"LayoutColumns", columns}, {"LayoutRows", rows}}},
                                     {"Abonents", ModelSpecificAbonents({"c1"}, "d1")}});
    };
    LoadDevices({desktop(2, 2)});
    AttachTesters();
    const AbonentEntry& abonent = *manager->FindAbonent(QStringLiteral("c1"));
    ASSERT_EQ(abonent.channelSlots.size(), 4u);
    DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
    const QModelIndex row = tree.persistentIndexOfEntry(manager->FindDevice(QStringLiteral("d1")));
    const QModelIndex parent = manager->FindDevice(QStringLiteral("d1"))->alwaysOneAbonent ? row : tree.index(0, 0, row);
    // Each layout: the slots then, and the rows inserted or removed.
    const struct
    {
        int columns;
        std::size_t slots;
        const char* change;
        int first;
        int last;
    } steps[] = {{3, 6, "inserted", 4, 5}, {3, 6, nullptr, 0, 0}, {2, 4, "removed", 4, 5}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.columns);
        QSignalSpy inserted(&tree, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&tree, &QAbstractItemModel::rowsRemoved);
        manager->OnDeviceChanged(DeviceRecordFromJson(desktop(step.columns, 2)));
        ASSERT_EQ(abonent.channelSlots.size(), step.slots);
        EXPECT_EQ(tree.rowCount(parent), static_cast<int>(step.slots));
        const QSignalSpy* told = step.change == nullptr ? nullptr : std::string(step.change) == "inserted" ? &inserted : &removed;
        EXPECT_EQ(inserted.count() + removed.count(), told != nullptr ? 1 : 0);
        if (told != nullptr && told->count() == 1)
        {
            EXPECT_EQ(told->at(0).at(1).toInt(), step.first);
            EXPECT_EQ(told->at(0).at(2).toInt(), step.last);
        }
        for (std::size_t number = 0; number < abonent.channelSlots.size(); ++number)
            EXPECT_EQ(abonent.channelSlots[number].number, number);
    }
    // A grown slot is titled as a loaded one.
    manager->OnDeviceChanged(DeviceRecordFromJson(desktop(3, 2)));
    EXPECT_EQ(abonent.channelSlots[5].prefix, SlotEntry(const_cast<AbonentEntry&>(abonent), SlotType::Channel, 5).prefix);
}
} // namespace
} // namespace datamanagertest

// The data manager's life: an empty manager, a generated configuration read
// through the data sources its models use, the full reset (every list
// emptied inside a model reset, each removed layout announced once its list
// reads empty), the test-tone flag signalled when it flips, and the requests
// its data sources send.

#include "DataManagerFixture.h"

#include "qtsupport/QtText.h"

#include <QtTest/QSignalSpy>

#include <functional>
#include <iterator>
#include <set>

namespace datamanagertest
{
namespace
{
using DataManagerTest = DataManagerFixture;

// Looks the record up under the same id conversion everywhere, so a device record and the entry
// loaded from it can be compared as QString.
QString DataManagerIdOf(const RestApi::Device& record)
{
    return QtCommon::ToQString(record.id);
}

// Pins the starting values that the later tests count from: no rows, both flags false, and PFL off
// with no abonent.
TEST_F(DataManagerTest, AFreshManagerHoldsNothingAndItsModelsAreSound)
{
    AttachTesters();
    EXPECT_TRUE(manager->GetDevices().empty());
    EXPECT_TRUE(manager->GetIcomConnectionsList().empty());
    EXPECT_TRUE(manager->GetGPIOInfoEntries().empty());
    EXPECT_TRUE(manager->GetMatrixGroups().empty());
    EXPECT_TRUE(manager->GetMatrixLayouts().empty());
    EXPECT_TRUE(manager->GetAutomationEvents().empty());
    EXPECT_TRUE(manager->GetDevAboColumnCustomAttributes().empty());
    EXPECT_TRUE(manager->GetDeviceValueCustomAttributes().empty());
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), 0);
    EXPECT_EQ(manager->MatrixLayouts().rowCount(), 0);
    EXPECT_FALSE(manager->enabledTestTones());
    EXPECT_FALSE(manager->availabilityServiceDevices());
    EXPECT_EQ(manager->filterRole(), 0);
    // Fatal on null, because the next two lines read through the pointer.
    ASSERT_NE(manager->pflParams(), nullptr);
    EXPECT_TRUE(manager->pflParams()->abonentId().isEmpty());
    EXPECT_EQ(manager->pflParams()->pflType(), OrvanelCommon::Ui::PflType::Off);
    EXPECT_EQ(manager->SignalLevelFadePerSecond(), 0);
    // Addresses are compared, not values: the manager has to hand back the very client and bridge
    // that the fixture holds.
    EXPECT_EQ(&manager->GetRestClient(), &client);
    EXPECT_EQ(&manager->GetQmlBridge(), &bridge);
}

TEST_F(DataManagerTest, TheLoadedDevicesAndLayoutsAreReadThroughTheDataSources)
{
    const entrytest::ConfigRecords& records = GeneratedRecords();
    // Without these two checks an empty configuration would run the loops below zero times and the
    // test would pass having compared nothing.
    ASSERT_FALSE(records.devices.empty());
    ASSERT_FALSE(records.layouts.empty());
    InstallTreeColumns();
    // The testers go on before the load, so that they are already attached while the rows arrive.
    AttachTesters();
    LoadGenerated();

    // Devices in the list's order, each the row the tree shows; a server
    // lists only devices of types this client knows.
    const std::vector<const RestApi::Device*>& known = KnownGeneratedDevices();
    ASSERT_EQ(known.size(), records.devices.size());
    DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
    ASSERT_EQ(manager->GetDevices().size(), known.size());
    ASSERT_EQ(tree.rowCount(), static_cast<int>(known.size()));
    std::size_t abonents = 0;
    // One position i is checked four ways: as the place in the device list, the entry's own index,
    // the tree row found from the entry, and the tree row found from the id. A change to the
    // ordering has to keep all four in step.
    for (std::size_t i = 0; i < known.size(); ++i)
    {
        const QString id = DataManagerIdOf(*known[i]);
        DeviceEntry* device = manager->FindDevice(id);
        ASSERT_NE(device, nullptr) << id.toStdString();
        // Compares pointers: the look-up by id and the list must reach the same entry object, not
        // two equal ones.
        EXPECT_EQ(manager->GetDevices()[i], device);
        EXPECT_EQ(device->index, i);
        EXPECT_EQ(tree.persistentIndexOfEntry(device).row(), static_cast<int>(i));
        EXPECT_EQ(tree.getDevicePersistentModelIndex(id).row(), static_cast<int>(i));
        for (const RestApi::Abonent& record : known[i]->abonents)
        {
            AbonentEntry* abonent = manager->FindAbonent(QtCommon::ToQString(record.id));
            ASSERT_NE(abonent, nullptr);
            // Each abonent found by its id must point back to the device whose record listed it.
            EXPECT_EQ(abonent->device, device);
            ++abonents;
        }
    }
    // Devices without abonents would skip the inner loop, so at least one abonent must have been
    // checked in total.
    EXPECT_GT(abonents, 0u);
    for (const RestApi::Device& record : records.devices)
        if (DeviceData(record).deviceType == OrvanelCommon::Ui::DeviceType::None)
        {
            EXPECT_EQ(manager->FindDevice(DataManagerIdOf(record)), nullptr);
            for (const RestApi::Abonent& abonent : record.abonents)
                EXPECT_EQ(manager->FindAbonent(QtCommon::ToQString(abonent.id)), nullptr);
        }

    // Look-ups are exact.
    const QString firstDevice = DataManagerIdOf(*known.front());
    // Needs the last known device to have an abonent, since front() of an empty list is undefined.
    // With a space appended this id becomes a near miss below, which a look-up that trims its
    // input would wrongly find.
    const QString firstAbonent = QtCommon::ToQString(known.back()->abonents.front().id);
    for (const QString& absent : {QString(), QStringLiteral("no such id"), firstDevice.toLower() + QStringLiteral("X"),
                                  firstAbonent + QStringLiteral(" ")})
    {
        EXPECT_EQ(manager->FindDevice(absent), nullptr) << absent.toStdString();
        EXPECT_EQ(manager->FindAbonent(absent), nullptr) << absent.toStdString();
        EXPECT_EQ(manager->FindMatrixLayout(absent), nullptr) << absent.toStdString();
    }
    // Devices and abonents are looked up separately, so an id that exists on one side must not be
    // found on the other.
    EXPECT_EQ(manager->FindDevice(firstAbonent), nullptr) << "an abonent id names no device";

    // Layouts in the list's order, their buttons assigned to the abonents.
    MatrixLayoutsListModel& layouts = manager->MatrixLayouts();
    ASSERT_EQ(layouts.rowCount(), static_cast<int>(records.layouts.size()));
    std::size_t assigned = 0;
    for (std::size_t i = 0; i < records.layouts.size(); ++i)
    {
        const QString id = QtCommon::ToQString(records.layouts[i].Info.Id);
        MatrixLayoutEntry* layout = manager->FindMatrixLayout(id);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(manager->GetMatrixLayouts()[i], layout);
        EXPECT_EQ(layouts.get(static_cast<int>(i)).value(QStringLiteral("id")).toString(), id);
        // The reverse of the line above: get() goes from row to id, findRowById() from id to row,
        // and both must agree on i.
        EXPECT_EQ(layouts.findRowById(id), static_cast<int>(i));
        ASSERT_EQ(layout->buttons.size(), records.layouts[i].Buttons.size());
        for (const MatrixButtonEntry& button : layout->buttons)
            if (AbonentEntry* abonent = manager->FindAbonent(button.data.abonentId))
            {
                EXPECT_EQ(button.GetAbonentId(), button.data.abonentId);
                // The link is kept at both ends: the button names the abonent, and the abonent's
                // matrixButtons has one entry under the button's layout id. Code that assigns or
                // removes a button must update both.
                EXPECT_EQ(abonent->matrixButtons.count(button.layoutId), 1u);
                ++assigned;
            }
    }
    // Buttons whose abonent id finds nobody are passed over in the loop, so this makes sure that
    // some were really compared.
    EXPECT_GT(assigned, 0u);
}

// How the manager is emptied, and what comes back.
struct DataManagerResetCase
{
    const char* name;
    bool withDevices;
    // Decides the call by itself: when true, withDevices no longer chooses an argument but still
    // sets what is expected afterwards. A case through ClearAllData therefore needs withDevices
    // false, as in "Logout".
    bool throughClearAll;
};

class DataManagerResetTest : public DataManagerFixture, public ::testing::WithParamInterface<DataManagerResetCase>
{
};

// Watches the layout list from outside during one emptying, then checks the order of events and
// what is left. The same expectations hold for all three ways of emptying; only the devices found
// at the end differ.
TEST_P(DataManagerResetTest, TheListsGoInsideModelResetsAndEachLayoutIsAnnouncedOnceItsListIsEmpty)
{
    const DataManagerResetCase& c = GetParam();
    const entrytest::ConfigRecords& records = GeneratedRecords();
    InstallTreeColumns();
    AttachTesters();
    LoadGenerated();
    ASSERT_FALSE(manager->GetMatrixLayouts().empty());

    // What a view sees at each announcement.
    struct Seen
    {
        QString id;
        int rows;
        // True when as many layout resets have ended as have begun. An announcement sent in the
        // middle of the reset would see 1 begun and 0 ended, and record false.
        bool resetEnded;
    };
    std::vector<Seen> seen;
    int layoutResetsBegun = 0;
    int layoutResetsEnded = 0;
    MatrixLayoutsListModel& layouts = manager->MatrixLayouts();
    QObject::connect(&layouts, &QAbstractItemModel::modelAboutToBeReset, [&] { ++layoutResetsBegun; });
    QObject::connect(&layouts, &QAbstractItemModel::modelReset, [&] { ++layoutResetsEnded; });
    // The slot runs directly inside the signal, so the row count and the reset state are those of
    // that very moment. Reading them after the call would only show the final state and miss an
    // announcement sent too early.
    QObject::connect(manager.get(), &IntercomDataManager::matrixLayoutDeleted, [&](const QString& id) {
        seen.push_back({id, layouts.rowCount(), layoutResetsEnded == layoutResetsBegun});
    });
    // The spies are made after the load, so the resets that the load itself causes are not
    // counted.
    QSignalSpy treeResets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
    QSignalSpy connectionResets(&manager->IcomConnectionsTree(), &QAbstractItemModel::modelReset);
    QSignalSpy gpioResets(&manager->Gpio(), &QAbstractItemModel::modelReset);
    QSignalSpy groupResets(&manager->MatrixGroups(), &QAbstractItemModel::modelReset);

    // Three routes: "Logout" calls ClearAllData, "Reload" passes the records to ResetData, and
    // "Empty" passes null, which empties the lists and loads nothing.
    if (c.throughClearAll)
        manager->ClearAllData();
    else
        manager->ResetData(c.withDevices ? &records.devices : nullptr);

    // One reset covers the whole list, however many layouts it held, while the announcements below
    // come once per layout.
    EXPECT_EQ(layoutResetsBegun, 1);
    EXPECT_EQ(layoutResetsEnded, 1);
    ASSERT_EQ(seen.size(), records.layouts.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
        // The announcements follow the order in which the layouts were loaded.
        EXPECT_EQ(seen[i].id, QtCommon::ToQString(records.layouts[i].Info.Id));
        EXPECT_EQ(seen[i].rows, 0) << "the list still showed layouts";
        EXPECT_TRUE(seen[i].resetEnded);
        EXPECT_EQ(manager->FindMatrixLayout(seen[i].id), nullptr);
    }
    // Asking the emptied list for row 0 must give an empty value, as a view may still ask for a
    // row that has just gone.
    EXPECT_TRUE(layouts.get(0).isEmpty());
    // Also holds for "Reload", where the old devices go and the new ones come: a view sees a
    // single reset, not one for emptying and another for filling.
    EXPECT_EQ(treeResets.count(), 1);
    EXPECT_EQ(connectionResets.count(), 1);
    EXPECT_EQ(gpioResets.count(), 1);
    EXPECT_EQ(groupResets.count(), 0) << "the matrix groups stay";

    const std::vector<const RestApi::Device*>& known = KnownGeneratedDevices();
    const std::size_t devices = c.withDevices ? known.size() : 0;
    EXPECT_EQ(manager->GetDevices().size(), devices);
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), static_cast<int>(devices));
    const QString anAbonent = QtCommon::ToQString(known.back()->abonents.front().id);
    // Compares two booleans: the abonent must be found after a reload, and must not be found after
    // the other two routes.
    EXPECT_EQ(manager->FindAbonent(anAbonent) != nullptr, c.withDevices);
    if (c.withDevices)
    {
        EXPECT_EQ(manager->FindDevice(DataManagerIdOf(*known.front())), manager->GetDevices().front());
    }
}

INSTANTIATE_TEST_SUITE_P(Resets, DataManagerResetTest,
                         ::testing::Values(DataManagerResetCase{"Empty", false, false},
                                           DataManagerResetCase{"Reload", true, false},
                                           DataManagerResetCase{"Logout", false, true}),
                         [](const ::testing::TestParamInfo<DataManagerResetCase>& info) { return info.param.name; });

TEST_F(DataManagerTest, TheLogoutForgetsThePflParametersAndDestructionLeavesNoLayoutBehind)
{
    AttachTesters();
    LoadGenerated();
    manager->pflParams()->Set(QStringLiteral("A1"), OrvanelCommon::Ui::PflType::Listen);
    // Created after Set(), so the signal count starts at zero with the PFL parameters already
    // filled.
    QSignalSpy pfl(manager.get(), &IntercomDataManager::pflParamsChanged);
    manager->ClearAllData();
    EXPECT_TRUE(manager->pflParams()->abonentId().isEmpty());
    EXPECT_EQ(manager->pflParams()->pflType(), OrvanelCommon::Ui::PflType::Off);
    EXPECT_EQ(pfl.count(), 1) << "the views hear that the session's PFL went";
    // A second logout finds the parameters at their defaults, and the signal is sent only when
    // something changes.
    manager->ClearAllData();
    EXPECT_EQ(pfl.count(), 1) << "nothing more to forget";

    // Loaded again and destroyed whole: no layout is announced, no reset.
    LoadGenerated();
    int deleted = 0;
    QObject::connect(manager.get(), &IntercomDataManager::matrixLayoutDeleted, [&] { ++deleted; });
    // The testers watch models that belong to the manager, so they are released before it is
    // destroyed.
    testers.clear();
    manager.reset();
    EXPECT_EQ(deleted, 0);
}

// The test-tone record: (abonent id, mode) as the editor records it, then
// the flag and the number of signals so far.
struct DataManagerTestToneStep
{
    const char* abonentId;
    // 0 takes the abonent out of the record; the other values used here, 1, 2, 3 and 5, put it in
    // or replace its earlier mode.
    int mode;
    bool enabled;
    // A running total over all steps so far, not the signals of this step alone.
    int signalsSoFar;
};

TEST_F(DataManagerTest, EnabledTestTonesIsSignalledEachTimeItFlips)
{
    QSignalSpy flips(manager.get(), &IntercomDataManager::enabledTestTonesChanged);
    // The steps share one manager, so their order matters. A and B are recorded, and A's change to
    // 3 adds no second record. A's 0 leaves B, so the flag stays true. B's 0 empties the record
    // and gives signal 2. C's 0 changes nothing, and C's 5 gives signal 3.
    const DataManagerTestToneStep steps[] = {
        {"A", 0, false, 0}, // forgetting an abonent not recorded changes nothing
        {"A", 1, true, 1},  {"B", 2, true, 1}, {"A", 3, true, 1},
        {"A", 0, true, 1}, // B is still in a test mode
        {"B", 0, false, 2}, {"C", 0, false, 2}, {"C", 5, true, 3},
    };
    for (const DataManagerTestToneStep& step : steps)
    {
        manager->SetAbonentTestMode(QString::fromLatin1(step.abonentId), step.mode);
        EXPECT_EQ(manager->enabledTestTones(), step.enabled) << step.abonentId << " " << step.mode;
        EXPECT_EQ(flips.count(), step.signalsSoFar) << step.abonentId << " " << step.mode;
    }
}

TEST_F(DataManagerTest, TheAbonentsInATestModeByTheLoadedRecordsCountAsTestTonesUntilTheReset)
{
    // A copy, because the test modes are rewritten below and the generated records are shared with
    // other tests.
    std::vector<RestApi::Device> devices = GeneratedRecords().devices;
    RestApi::Abonent* inTestMode = nullptr;
    for (RestApi::Device& device : devices)
        for (RestApi::Abonent& abonent : device.abonents)
        {
            // Every abonent is switched off first, so that exactly one is in a test mode and a
            // single removal is enough to turn the flag off.
            abonent.testMode = OrvanelCommon::ETestMode::Off;
            if (inTestMode == nullptr)
                inTestMode = &abonent;
        }
    ASSERT_NE(inTestMode, nullptr);
    inTestMode->testMode = OrvanelCommon::ETestMode::Tone;

    QSignalSpy flips(manager.get(), &IntercomDataManager::enabledTestTonesChanged);
    manager->LoadDevices(SharedDevices(devices));
    EXPECT_TRUE(manager->enabledTestTones());
    EXPECT_EQ(flips.count(), 1);
    // Reloaded the same: still on, nothing signalled.
    manager->LoadDevices(SharedDevices(devices));
    EXPECT_TRUE(manager->enabledTestTones());
    EXPECT_EQ(flips.count(), 1);
    // The abonent's own record goes with the abonent.
    manager->SetAbonentTestMode(QtCommon::ToQString(inTestMode->id), 0);
    EXPECT_FALSE(manager->enabledTestTones());
    EXPECT_EQ(flips.count(), 2);
    manager->SetAbonentTestMode(QStringLiteral("other"), 1);
    manager->ClearAllData();
    EXPECT_FALSE(manager->enabledTestTones());
    // Two flips since the last count: recording "other" turns the flag on (3), and ClearAllData
    // turns it off (4), even though no loaded abonent has that id.
    EXPECT_EQ(flips.count(), 4);
}

// A request of a data source: what it is asked, then the operation the
// client records and the text of its last argument (empty: nothing sent).
struct DataManagerRequestCase
{
    const char* name;
    std::function<void(IntercomDataManager&)> call;
    std::wstring operation;
    // Left empty where it is not to be compared, as in the filter cases; the check below then
    // skips it.
    std::wstring firstArgument;
    std::wstring lastArgument;
};

TEST_F(DataManagerTest, TheDataSourcesSendTheirRequestsAsGiven)
{
    // The same item is sent once as an input and once as an output, so the two texts can be
    // compared after the loop. The lambdas hold it by reference, so it must outlive the table.
    const GpioValueItem input(3, QStringLiteral("door"), true, OrvanelCommon::Ui::UserValue::Undefined);
    const DataManagerRequestCase cases[] = {
        {"no filter", [](IntercomDataManager& m) { (void)m.ChangeUserFilters({}); }, L"SetUserFilters", L"",
         L"{\"AutomationDevicesFilter\":[]}"},
        {"one device", [](IntercomDataManager& m) { (void)m.ChangeUserFilters({QStringLiteral("D1")}); },
         L"SetUserFilters", L"", L"{\"AutomationDevicesFilter\":[\"D1\"]}"},
        {"no outputs", [](IntercomDataManager& m) { m.SendGpoList(QStringLiteral("D2"), {}); }, L"ChangeGpo", L"D2",
         L"[]"},
        {"one input", [&](IntercomDataManager& m) { m.SendGpi(QStringLiteral("D3"), input); }, L"ChangeGpi", L"D3",
         L""},
        {"one output", [&](IntercomDataManager& m) { m.SendGpo(QStringLiteral("D4"), input); }, L"ChangeGpo", L"D4",
         L""},
        {"no group", [](IntercomDataManager& m) { m.CreateMatrixGroup(nullptr); }, L"", L"", L""},
        {"delete group", [](IntercomDataManager& m) { m.DeleteMatrixGroup(QStringLiteral("G7")); },
         L"DeleteMatrixGroup", L"G7", L"G7"},
    };
    for (const DataManagerRequestCase& c : cases)
    {
        // The client keeps its requests across the cases, so each case is judged by the growth of
        // the list: one more, or none for a null group.
        const std::size_t before = client.Requests().size();
        c.call(*manager);
        const auto requests = client.Requests();
        if (c.operation.empty())
        {
            EXPECT_EQ(requests.size(), before) << c.name;
            continue;
        }
        // Fatal, because back() on the next line needs a request to read.
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        const auto& sent = requests.back();
        EXPECT_EQ(sent.name, c.operation) << c.name;
        ASSERT_FALSE(sent.args.empty()) << c.name;
        if (!c.firstArgument.empty())
        {
            EXPECT_EQ(sent.args.front(), c.firstArgument) << c.name;
        }
        if (!c.lastArgument.empty())
        {
            EXPECT_EQ(sent.args.back(), c.lastArgument) << c.name;
        }
    }
    // The items' texts: one element each, from the item.
    const auto inputs = client.Requests(L"ChangeGpi");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_NE(inputs.front().args.back().find(L"\"door\""), std::wstring::npos) << inputs.front().args.back();
    const auto outputs = client.Requests(L"ChangeGpo");
    // Two from the table: the empty list for D2, then the single item for D4. back() is therefore
    // the D4 request, whose text must equal that of the input.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs.back().args.back(), inputs.front().args.back());

    auto group = std::make_shared<RestApi::Group>();
    group->Id = L"G8";
    manager->CreateMatrixGroup(group);
    ASSERT_EQ(client.Requests(L"CreateMatrixGroup").size(), 1u);
    EXPECT_NE(client.Requests(L"CreateMatrixGroup").front().args.back().find(L"G8"), std::wstring::npos);
}
} // namespace
} // namespace datamanagertest

namespace datamanagertest
{
namespace
{
TEST_F(DataManagerTest, AvailabilityServiceDevicesFollowsTheDeviceListAndIsSignalledOnlyWhenItChanges)
{
    // The generated list without its media servers has no service device; a
    // media server without its section offers no service, and so is one.
    std::vector<RestApi::Device> withoutService;
    // A copy to work on: the loop below strips the section from its media servers, while the other
    // records also go into withoutService.
    std::vector<RestApi::Device> withService = GeneratedRecords().devices;
    // Loaded once only to sort the records, since the device type is read from the entry that the
    // manager makes of each one.
    manager->LoadDevices(SharedDevices(withService));
    std::size_t served = 0;
    for (RestApi::Device& record : withService)
        if (const DeviceEntry* device = manager->FindDevice(DataManagerIdOf(record));
            device != nullptr && device->data.deviceType == OrvanelCommon::Ui::DeviceType::Merivo)
        {
            record.specific = std::monostate();
            ++served;
        }
        else
            withoutService.push_back(record);
    ASSERT_GT(served, 0u);
    // Brings the manager back to having no devices before the spy is made, so the first step
    // starts from false with no signals counted.
    manager->ClearAllData();

    QSignalSpy changes(manager.get(), &IntercomDataManager::availabilityServiceDevicesChanged);
    // (devices to load, none for a reset with no list; the value; the
    // signals so far)
    struct Step
    {
        const std::vector<RestApi::Device>* devices;
        bool available;
        // Counted over all steps. Loading withService twice leaves it at 1: the value is compared
        // before and after the whole reset, so the moment without devices in between must not be
        // signalled. The second null reset likewise leaves it at 4.
        int signalsSoFar;
    };
    const Step steps[] = {
        {&withoutService, false, 0},
        {&withService, true, 1},
        {&withService, true, 1},
        {&withoutService, false, 2},
        {&withService, true, 3},
        {nullptr, false, 4},
        {nullptr, false, 4},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i)
    {
        manager->ResetData(steps[i].devices);
        EXPECT_EQ(manager->availabilityServiceDevices(), steps[i].available) << "step " << i;
        EXPECT_EQ(changes.count(), steps[i].signalsSoFar) << "step " << i;
    }
}

TEST_F(DataManagerTest, TheAbonentsOfMasterProxyTrunksAreLinkedBothWaysToTheAbonentsTheyName)
{
    // The generated trunks made masters of a proxy operation.
    std::vector<RestApi::Device> devices = GeneratedRecords().devices;
    std::size_t trunks = 0;
    for (RestApi::Device& record : devices)
        if (auto* trunk = std::get_if<RestApi::DeviceTrunkSpecific>(&record.specific))
        {
            // Both settings are made before the load, as the links checked below are expected on
            // devices for which IsMasterProxyTrunk() holds.
            trunk->role = OrvanelCommon::TrunkRole::Master;
            trunk->operationMode = OrvanelCommon::TrunkOperationMode::Proxy;
            ++trunks;
        }
    ASSERT_GT(trunks, 0u);
    manager->LoadDevices(SharedDevices(devices));
    std::size_t linked = 0;
    for (DeviceEntry* device : manager->GetDevices())
    {
        if (!device->IsMasterProxyTrunk())
            continue;
        for (AbonentEntry& abonent : device->abonents)
        {
            // The specific data is a variant, and std::get throws if another alternative is held,
            // so the index is checked first. Abonents with other data give null and are skipped.
            const auto* named = abonent.data.specific.index() == kAbonentLinkedAbonentId
                                    ? &std::get<kAbonentLinkedAbonentId>(abonent.data.specific)
                                    : nullptr;
            if (named == nullptr || named->isEmpty())
                continue;
            AbonentEntry* partner = manager->FindAbonent(*named);
            if (partner == nullptr)
                continue;
            EXPECT_EQ(LinkedEntry(abonent.linkedAbonent), partner);
            // The partner must point back to this same abonent. Two abonents naming one partner
            // could not both pass, so the links have to be one to one.
            EXPECT_EQ(LinkedEntry(partner->linkedAbonent), &abonent);
            ++linked;
        }
    }
    // Abonents that name nobody, or somebody not loaded, are skipped above, so at least one pair
    // must have been compared.
    EXPECT_GT(linked, 0u);
}
} // namespace
} // namespace datamanagertest

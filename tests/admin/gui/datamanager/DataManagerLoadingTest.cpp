// The data manager's loaded lists and session data: a custom attribute
// load starts a load, the automation capabilities with the client's own
// mail action, the session's pre-fade listening, and the controlled and
// remote-controlled flags the control cells and remote panels drive.

#include "DataManagerFixture.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceObjects.h"
#include "qtsupport/QtText.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/PflParams.h"

#include <QtTest/QSignalSpy>

#include <set>

namespace datamanagertest
{
namespace
{
using UiPfl = OrvanelCommon::Ui::PflType;

class DataManagerLoadingTest : public DataManagerFixture
{
protected:
    ~DataManagerLoadingTest() override
    {
        objects.clear();
        (void)bridge.doSetUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US, false);
    }

    // The generated devices loaded; the first two devices that show their
    // abonents (two at least) in rows of their own.
    void LoadTwoDevices()
    {
        InstallTreeColumns();
        AttachTesters();
        manager->LoadDevices(SharedDevices(GeneratedRecords().devices));
        for (DeviceEntry* device : manager->GetDevices())
            if (!device->alwaysOneAbonent && device->abonents.size() >= 2)
            {
                (first == nullptr ? first : second) = device;
                if (second != nullptr)
                    break;
            }
        ASSERT_NE(second, nullptr);
    }

    DeviceObject& ObjectOf(DeviceEntry& device)
    {
        auto* object =
            qobject_cast<DeviceObject*>(device.GetObject([&] { return MakeDeviceObject(*manager, device); }));
        objects.emplace_back(object);
        return *object;
    }
    AbonentObject& ObjectOf(AbonentEntry& abonent)
    {
        AbonentObject* object = GetAbonentObject(*manager, abonent);
        objects.emplace_back(object);
        return *object;
    }

    static std::wstring WideIdOf(const AbonentEntry& abonent) { return QtCommon::ToStdWString(abonent.data.abonentId); }
    static std::wstring WideIdOf(const DeviceEntry& device) { return QtCommon::ToStdWString(device.data.deviceId); }

    // Every device row change the tree reports, from now on.
    struct DeviceRows
    {
        explicit DeviceRows(DevAboSlotTreeModel& tree)
        {
            QObject::connect(&tree, &DevAboSlotTreeModel::deviceChanged, &context,
                             [this](DeviceEntry* device, const QList<int>& roles)
                             { seen.emplace_back(device, roles); });
        }
        // The reports of the device's row with the role.
        int Count(const DeviceEntry& device, Role role) const
        {
            int count = 0;
            for (const auto& [changed, roles] : seen)
                if (changed == &device && roles.contains(static_cast<int>(role)))
                    ++count;
            return count;
        }
        void clear() { seen.clear(); }

        QObject context;
        std::vector<std::pair<const DeviceEntry*, QList<int>>> seen;
    };

    // The abonents by place: 0 and 1 the first device's, 2 the second's;
    // the id of place -1 is no abonent's.
    AbonentEntry& AbonentAt(int place) const
    {
        return place < 2 ? first->abonents[static_cast<std::size_t>(place)] : second->abonents.front();
    }
    std::wstring AbonentIdAt(int place) const
    {
        return place < 0 ? std::wstring(L"no-such-abonent") : WideIdOf(AbonentAt(place));
    }

    DeviceEntry* first = nullptr;
    DeviceEntry* second = nullptr;
    std::vector<std::unique_ptr<QObject>> objects;
};

// A table's fixture, and its cases named by their `name`.
template <class Case>
class DataManagerLoadingCases : public DataManagerLoadingTest, public ::testing::WithParamInterface<Case>
{
};

// ---------------------------------------------------------------------------
// Custom attribute list

TEST_F(DataManagerLoadingTest, ACustomAttributeListStartsALoadByEmptyingTheDevicesAndLayouts)
{
    InstallTreeColumns();
    AttachTesters();
    LoadGenerated();
    ASSERT_FALSE(manager->GetDevices().empty());
    ASSERT_FALSE(manager->GetMatrixLayouts().empty());
    QSignalSpy layoutsDeleted(manager.get(), &IntercomDataManager::matrixLayoutDeleted);

    OrvanelCommon::CustomAttribute attribute;
    attribute.id = L"room";
    attribute.enableForDevices = true;
    attribute.titles[OrvanelCommon::UiLanguage::En] = L"Room";
    manager->LoadCustomAttributes(
        std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(std::vector{attribute}));

    EXPECT_TRUE(manager->GetDevices().empty());
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), 0);
    EXPECT_TRUE(manager->GetMatrixLayouts().empty());
    EXPECT_EQ(layoutsDeleted.count(), static_cast<int>(GeneratedRecords().layouts.size()));
    EXPECT_FALSE(manager->enabledTestTones());
    EXPECT_EQ(manager->deviceCustomAttributesTitles(), QStringList{"Room"});

    // The device list that follows is numbered by the new definitions.
    std::vector<RestApi::Device> devices{*KnownGeneratedDevices().front()};
    devices.front().customAttributeValues = {{L"room", L"12"}, {L"gone", L"x"}};
    manager->LoadDevices(SharedDevices(devices));
    ASSERT_EQ(manager->GetDevices().size(), 1u);
    EXPECT_EQ(manager->GetDevices().front()->customAttributeValues, QStringList{"12"});
    EXPECT_EQ(manager->DevAboSlotTree()
                  .data(manager->DevAboSlotTree().index(0, static_cast<int>(devabotest::DevAboTreeColumns().size())),
                        static_cast<int>(Role::FirstCustom))
                  .toString(),
              "12");
}

// ---------------------------------------------------------------------------
// Automation capabilities

OrvanelCommon::Automation::CapabilityDescriptor LoadingCapability(const std::wstring& id,
                                                                  std::vector<OrvanelCommon::AutomationParamType> types)
{
    OrvanelCommon::Automation::CapabilityDescriptor descriptor;
    descriptor.id = id;
    descriptor.userName = id + L" name";
    descriptor.description = id + L" text";
    descriptor.parameters = std::move(types);
    return descriptor;
}

struct CapabilitiesCase
{
    const char* name;
    std::size_t events;
    std::size_t actions;
    std::size_t variables;
    OrvanelCommon::Ui::UiLanguage language;
    const char* mailTitle;
};

using DataManagerCapabilitiesTest = DataManagerLoadingCases<CapabilitiesCase>;

TEST_P(DataManagerCapabilitiesTest, TheServersListsAreKeptInOrderAndTheActionsEndWithTheMailAction)
{
    const CapabilitiesCase& c = GetParam();
    (void)bridge.doSetUiLanguage(c.language, false);
    using Param = OrvanelCommon::AutomationParamType;
    const auto list = [](const wchar_t* prefix, std::size_t count)
    {
        std::vector<OrvanelCommon::Automation::CapabilityDescriptor> items;
        for (std::size_t i = 0; i < count; ++i)
            items.push_back(LoadingCapability(prefix + std::to_wstring(i), {Param::AbonentId}));
        return items;
    };
    auto capabilities = std::make_shared<OrvanelCommon::Automation::AutomationCapabilities>();
    capabilities->events = list(L"event", c.events);
    capabilities->actions = list(L"action", c.actions);
    capabilities->variables = list(L"variable", c.variables);
    // A list loaded earlier is replaced, not added to.
    manager->LoadAutomationCapabilities(capabilities);
    manager->LoadAutomationCapabilities(capabilities);

    const auto check =
        [](const IAutomationCapabilitiesDataSource::Capabilities& items, const wchar_t* prefix, std::size_t count)
    {
        ASSERT_GE(items.size(), count);
        for (std::size_t i = 0; i < count; ++i)
        {
            const QString id = QtCommon::ToQString(prefix + std::to_wstring(i));
            EXPECT_EQ(items[i].name, id);
            EXPECT_EQ(items[i].title, id + " name");
            EXPECT_EQ(items[i].description, id + " text");
            EXPECT_EQ(items[i].parameterTypes, (std::vector{OrvanelCommon::Ui::AutomationParameterType::UiDeviceId,
                                                            OrvanelCommon::Ui::AutomationParameterType::AbonentId}));
        }
    };
    check(manager->GetAutomationEvents(), L"event", c.events);
    check(manager->GetAutomationActions(), L"action", c.actions);
    check(manager->GetAutomationVariables(), L"variable", c.variables);
    EXPECT_EQ(manager->GetAutomationEvents().size(), c.events);
    EXPECT_EQ(manager->GetAutomationVariables().size(), c.variables);
    ASSERT_EQ(manager->GetAutomationActions().size(), c.actions + 1);
    const AutomationCapabilityItem& mail = manager->GetAutomationActions().back();
    EXPECT_EQ(mail.name, "SendMail");
    EXPECT_EQ(mail.title, QString::fromUtf8(c.mailTitle));
    EXPECT_TRUE(mail.description.isEmpty());
    EXPECT_TRUE(mail.parameterTypes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DataManagerCapabilitiesTest,
    ::testing::Values(CapabilitiesCase{"Some", 2, 3, 1, OrvanelCommon::Ui::UiLanguage::en_US, "Send mail"},
                      CapabilitiesCase{"NoActions", 1, 0, 2, OrvanelCommon::Ui::UiLanguage::en_US, "Send mail"},
                      CapabilitiesCase{"Empty", 0, 0, 0, OrvanelCommon::Ui::UiLanguage::en_US, "Send mail"},
                      CapabilitiesCase{"Russian", 1, 1, 1, OrvanelCommon::Ui::UiLanguage::ru_RU, "Отправить письмо"}),
    datamanagertest::CaseName<CapabilitiesCase>);

// ---------------------------------------------------------------------------
// Session data

struct SessionCase
{
    const char* name;
    // The abonents by place: 0 and 1 the first device's, 2 the second's,
    // -1 an id no abonent has.
    int before;
    OrvanelCommon::PflType beforeType;
    int after;
    OrvanelCommon::PflType afterType;
    // Each abonent's PFL type afterwards, and how often its object heard
    // of a change.
    UiPfl types[3];
    int objectSignals[3];
    // The device rows reported for the PFL type.
    int firstDeviceRows;
    int secondDeviceRows;
};

using DataManagerSessionTest = DataManagerLoadingCases<SessionCase>;

TEST_P(DataManagerSessionTest, APflChangeMovesTheTypeBetweenAbonentsAndAlwaysSignalsTheParameters)
{
    const SessionCase& c = GetParam();
    LoadTwoDevices();
    AbonentEntry* abonents[3] = {&AbonentAt(0), &AbonentAt(1), &AbonentAt(2)};
    manager->ApplySessionData(RestApi::PflParams{AbonentIdAt(c.before), c.beforeType});

    std::vector<std::unique_ptr<QSignalSpy>> objectSpies;
    for (AbonentEntry* abonent : abonents)
        objectSpies.push_back(std::make_unique<QSignalSpy>(&ObjectOf(*abonent), &AbonentObject::pflTypeChanged));
    DeviceRows rows(manager->DevAboSlotTree());
    QSignalSpy paramsChanged(manager.get(), &IntercomDataManager::pflParamsChanged);
    QSignalSpy aggregated(&ObjectOf(*first), &DeviceObject::pflTypeAboAggregatedChanged);

    manager->ApplySessionData(RestApi::PflParams{AbonentIdAt(c.after), c.afterType});

    EXPECT_EQ(paramsChanged.count(), 1);
    EXPECT_EQ(manager->pflParams()->abonentId(), QtCommon::ToQString(AbonentIdAt(c.after)));
    EXPECT_EQ(manager->pflParams()->pflType(), static_cast<UiPfl>(c.afterType));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(abonents[i]->data.pflType, c.types[i]) << i;
        EXPECT_EQ(objectSpies[static_cast<std::size_t>(i)]->count(), c.objectSignals[i]) << i;
    }
    EXPECT_EQ(rows.Count(*first, Role::PflType), c.firstDeviceRows);
    EXPECT_EQ(rows.Count(*second, Role::PflType), c.secondDeviceRows);
    EXPECT_EQ(aggregated.count(), c.firstDeviceRows);
    EXPECT_EQ(first->data.pflTypeAboAggregated, c.types[0] != UiPfl::Off ? c.types[0] : c.types[1]);
}

using Pfl = OrvanelCommon::PflType;
INSTANTIATE_TEST_SUITE_P(
    Changes, DataManagerSessionTest,
    ::testing::Values(
        SessionCase{"ToAnotherDevice",
                    0,
                    Pfl::Listen,
                    2,
                    Pfl::Dialog,
                    {UiPfl::Off, UiPfl::Off, UiPfl::Dialog},
                    {1, 0, 1},
                    1,
                    1},
        SessionCase{
            "WithinTheDevice", 0, Pfl::Listen, 1, Pfl::Speak, {UiPfl::Off, UiPfl::Speak, UiPfl::Off}, {1, 1, 0}, 2, 0},
        SessionCase{"SameAbonentNewType",
                    1,
                    Pfl::Listen,
                    1,
                    Pfl::MixSpeak,
                    {UiPfl::Off, UiPfl::MixSpeak, UiPfl::Off},
                    {0, 1, 0},
                    1,
                    0},
        SessionCase{
            "Repeated", 1, Pfl::Listen, 1, Pfl::Listen, {UiPfl::Off, UiPfl::Listen, UiPfl::Off}, {0, 0, 0}, 0, 0},
        SessionCase{"Ended", 2, Pfl::ServerDialog, 2, Pfl::Off, {UiPfl::Off, UiPfl::Off, UiPfl::Off}, {0, 0, 1}, 0, 1},
        SessionCase{"ToAnUnknownAbonent",
                    0,
                    Pfl::Listen,
                    -1,
                    Pfl::Listen,
                    {UiPfl::Off, UiPfl::Off, UiPfl::Off},
                    {1, 0, 0},
                    1,
                    0},
        SessionCase{"FromAnUnknownAbonent",
                    -1,
                    Pfl::Listen,
                    0,
                    Pfl::Dialog,
                    {UiPfl::Dialog, UiPfl::Off, UiPfl::Off},
                    {1, 0, 0},
                    1,
                    0}),
    datamanagertest::CaseName<SessionCase>);

// ---------------------------------------------------------------------------
// Controlled abonents

enum class ControlStep
{
    Assign,
    RemoveFromAll,
    Reset,
    DropFlagAndNotifyDevice,
};

struct ControlCase
{
    const char* name;
    // Abonents by place as above, -1 an unknown id.
    std::vector<std::pair<ControlStep, std::vector<int>>> steps;
    bool controlled[3];
    bool firstDevice;
    bool secondDevice;
    // How often the first abonent's object and the first device's row and
    // object heard of a change.
    int firstAbonentSignals;
    int firstDeviceRows;
};

using DataManagerControlTest = DataManagerLoadingCases<ControlCase>;

TEST_P(DataManagerControlTest, TheControlledFlagsFollowTheControlCells)
{
    const ControlCase& c = GetParam();
    LoadTwoDevices();
    AbonentEntry* abonents[3] = {&AbonentAt(0), &AbonentAt(1), &AbonentAt(2)};
    QSignalSpy abonentSignals(&ObjectOf(*abonents[0]), &AbonentObject::controlledChanged);
    QSignalSpy deviceSignals(&ObjectOf(*first), &DeviceObject::anyAbonentControlledChanged);
    DeviceRows rows(manager->DevAboSlotTree());

    for (const auto& [step, places] : c.steps)
    {
        switch (step)
        {
        case ControlStep::Assign:
            for (const int place : places)
                manager->OnAbonentAssignedToControlCell(AbonentIdAt(place));
            break;
        case ControlStep::RemoveFromAll:
            for (const int place : places)
                manager->OnAbonentRemovedFromAllControlCells(AbonentIdAt(place));
            break;
        case ControlStep::Reset:
        {
            std::set<std::wstring> ids;
            for (const int place : places)
                ids.insert(AbonentIdAt(place));
            manager->OnControlledAbonentsReset(ids);
            break;
        }
        case ControlStep::DropFlagAndNotifyDevice:
            // What is left after an abonent went away with its flag.
            for (const int place : places)
            {
                abonents[place]->data.controlled = false;
                manager->OnAbonentRemovedDeviceNotify(WideIdOf(*abonents[place]->device));
            }
            manager->OnAbonentRemovedDeviceNotify(L"no-such-device");
            break;
        }
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(abonents[i]->data.controlled, c.controlled[i]) << i;
    EXPECT_EQ(first->data.controlled, c.firstDevice);
    EXPECT_EQ(second->data.controlled, c.secondDevice);
    EXPECT_EQ(abonentSignals.count(), c.firstAbonentSignals);
    EXPECT_EQ(rows.Count(*first, Role::Controlled), c.firstDeviceRows);
    EXPECT_EQ(deviceSignals.count(), c.firstDeviceRows);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DataManagerControlTest,
    ::testing::Values(
        ControlCase{"AssignedTwice", {{ControlStep::Assign, {0, 0}}}, {true, false, false}, true, false, 1, 1},
        ControlCase{"UnknownIdsIgnored",
                    {{ControlStep::Assign, {-1}}, {ControlStep::RemoveFromAll, {-1, 1}}},
                    {false, false, false},
                    false,
                    false,
                    0,
                    0},
        ControlCase{"DeviceStaysWhileAnotherAbonentIs",
                    {{ControlStep::Assign, {0, 1}}, {ControlStep::RemoveFromAll, {0}}},
                    {false, true, false},
                    true,
                    false,
                    2,
                    1},
        ControlCase{"DeviceClearsWithItsLastAbonent",
                    {{ControlStep::Assign, {0, 1}}, {ControlStep::RemoveFromAll, {1, 0}}},
                    {false, false, false},
                    false,
                    false,
                    2,
                    2},
        ControlCase{"ResetReplacesEveryFlag",
                    {{ControlStep::Assign, {0, 2}}, {ControlStep::Reset, {1, -1}}},
                    {false, true, false},
                    true,
                    false,
                    2,
                    3},
        ControlCase{"ADeviceRecountsAfterAnAbonentWent",
                    {{ControlStep::Assign, {0}}, {ControlStep::DropFlagAndNotifyDevice, {0}}},
                    {false, false, false},
                    false,
                    false,
                    1,
                    2}),
    datamanagertest::CaseName<ControlCase>);

// ---------------------------------------------------------------------------
// Remote-controlled devices

TEST_F(DataManagerLoadingTest, ARemotePanelMarksItsDevicesAndAnnouncesEachCall)
{
    LoadTwoDevices();
    const QString firstId = first->data.deviceId;
    const QString secondId = second->data.deviceId;
    QSignalSpy announced(manager.get(), &IntercomDataManager::vx6xxRemoteControlledChanged);
    DeviceRows rows(manager->DevAboSlotTree());
    QSignalSpy objectSignals(&ObjectOf(*first), &DeviceObject::vx6xxRemoteControlledChanged);
    const auto announcements = [&announced]
    {
        QStringList seen;
        for (const QList<QVariant>& arguments : announced)
            seen.append(arguments.at(0).toString() + (arguments.at(1).toBool() ? "+" : "-"));
        announced.clear();
        return seen;
    };

    // The first call changes the flag and announces it twice, a repeated
    // call once more.
    manager->OnDeviceAssignedToRemote(WideIdOf(*first));
    manager->OnDeviceAssignedToRemote(WideIdOf(*first));
    EXPECT_TRUE(first->data.vx6xxRemoteControlled);
    EXPECT_EQ(announcements(), (QStringList{firstId + "+", firstId + "+", firstId + "+"}));
    EXPECT_EQ(rows.Count(*first, Role::DeviceVx6xxRemoteControlled), 1);
    EXPECT_EQ(objectSignals.count(), 1);

    // An unknown device is announced too, and changes nothing.
    manager->OnDeviceRemovedFromRemote(L"no-such-device");
    EXPECT_EQ(announcements(), QStringList{"no-such-device-"});

    // A reset tells every device row again and marks the listed devices;
    // the others keep their flag.
    rows.clear();
    manager->OnRemoteControlledDevicesReset({WideIdOf(*second), L"no-such-device"});
    EXPECT_TRUE(first->data.vx6xxRemoteControlled);
    EXPECT_TRUE(second->data.vx6xxRemoteControlled);
    EXPECT_EQ(announcements(), QStringList{secondId + "+"});
    EXPECT_EQ(rows.Count(*first, Role::DeviceVx6xxRemoteControlled), 1);
    EXPECT_EQ(rows.Count(*second, Role::DeviceVx6xxRemoteControlled), 2);
    int deviceRows = 0;
    for (const DeviceEntry* device : manager->GetDevices())
        deviceRows += rows.Count(*device, Role::DeviceVx6xxRemoteControlled) > 0 ? 1 : 0;
    EXPECT_EQ(deviceRows, static_cast<int>(manager->GetDevices().size()));

    manager->OnDeviceRemovedFromRemote(WideIdOf(*first));
    EXPECT_FALSE(first->data.vx6xxRemoteControlled);
    EXPECT_EQ(announcements(), (QStringList{firstId + "-", firstId + "-"}));
    EXPECT_EQ(objectSignals.count(), 3);
}
} // namespace
} // namespace datamanagertest

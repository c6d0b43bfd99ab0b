// The manager's stored test results and local test settings over a real key
// storage on a running brain thread: what storing a state changes in
// memory, on the device and in the storage; the results of each server
// connection; what the entry into the diagnostic mode reads and drops; and
// the test points, which outlive the manager.

#include "DiagnosticManagerFixture.h"

#include "config/AdminConfig.h"
#include "entries/DeviceEntry.h"
#include "storage/StorageOperationInfo.h"
#include "storage/TypedValueHelpers.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>

namespace diagnostictest
{
namespace
{
using S = ETestState;
using T = ETestType;

// The cases run the manager against three devices, connection C1 and a storage that is touched
// only inside a task on the brain thread. A case prepares the storage through Store or
// SelectConnection, enters the mode with EnterAndRead, acts on the manager, then compares two
// views: what the manager answers and what StoredResults or StoredSettings find in the storage.
// The connection has to be chosen before the mode is entered, because the stored results are
// looked up by a key made from its id.
class DiagnosticStoredResultsTest : public DiagnosticManagerFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT inside StartBrain only returns from StartBrain. The wrapper ends SetUp
        // as well, so the steps below do not run without a brain thread.
        ASSERT_NO_FATAL_FAILURE(StartBrain());
        SelectConnection(L"C1");
        // The number is the count of abonents, whose ids are numbered from zero, as in p616-a1.
        // The AES board gives the rack two tests on top of its four, hence the 6 used for it
        // further down.
        LoadDevices({DeviceMembers("p640", "VX640", 4), DeviceMembers("p616", "VX616", 4),
                     DeviceMembers("rack", "VX604", 4, {"AES"})});
    }

    // The brain thread's storage, for the test's own reads and writes.
    template <class Work> void OnBrain(Work work)
    {
        // The lambda refers to the caller's locals, so this has to be the call that waits: with
        // one that returns at once, the brain thread would use them after they are gone.
        brain->DoVoidFuncSync([&] { work(*brain->GetStorage()); });
    }
    void SelectConnection(const std::wstring& id)
    {
        // The whole settings value is replaced by a new one that has just the connection id set.
        // Cases that change the connection leave the mode first, so that the next entry reads
        // under the new key.
        OnBrain([&](Storage::IKeyStorage& storage) {
            auto config = std::make_shared<OrvAdmin::AdminConfigValue>();
            config->Payload().ServerConnectionId = id;
            storage.SetValue(OrvAdmin::kAdminConfigKey, config, Storage::MakeOperationInfo());
        });
    }
    std::optional<DiagnosticResults> StoredResults(const std::wstring& connection)
    {
        // The payload is put into a local while still on the brain thread, so the test thread
        // keeps no pointer to the stored value. The result stays empty when the key holds no value
        // of this type, which is different from a stored value with no results.
        std::optional<DiagnosticResults> stored;
        OnBrain([&](Storage::IKeyStorage& storage) {
            if (auto value = Storage::GetTypedValue<DiagnosticResultsValue>(storage, DiagnosticResultsKey(connection)))
                stored = value->Payload();
        });
        return stored;
    }
    std::optional<LocalTestSettings> StoredSettings()
    {
        std::optional<LocalTestSettings> stored;
        OnBrain([&](Storage::IKeyStorage& storage) {
            if (auto value = Storage::GetTypedValue<LocalTestSettingsValue>(storage, kLocalTestSettingsKey))
                stored = value->Payload();
        });
        return stored;
    }
    // The base type lets one helper take results, local settings and also null, which one case
    // uses to take the administrator settings away.
    void Store(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value)
    {
        OnBrain([&](Storage::IKeyStorage& storage) { storage.SetValue(key, value, Storage::MakeOperationInfo()); });
    }
    // Enters the mode and waits until what was stored is taken over: every
    // device then shows an overall state.
    void EnterAndRead()
    {
        // A state left from an earlier entry would satisfy the wait below at once, before the new
        // values are read. One case enters three times and depends on this.
        for (DeviceEntry* device : data->GetDevices())
            device->diagTestState.reset();
        SetMode(true);
        // The wait needs at least one loaded device, since all_of is true for an empty list. It
        // also needs the entry to give a device without results an overall state, as p640 gets
        // NotStarted when nothing is stored for it.
        ASSERT_TRUE(PumpUntil([&] {
            return std::all_of(data->GetDevices().begin(), data->GetDevices().end(),
                               [](const DeviceEntry* device) { return device->diagTestState.has_value(); });
        })) << "the stored values were never taken over";
    }
    // Gives -1 for a device that has no overall state yet. The name must be one of the loaded
    // devices, as the found entry is used without a check.
    int OverallOf(const char* device) { return data->FindDevice(QString::fromLatin1(device))->diagTestState.value_or(-1); }
};

TEST_F(DiagnosticStoredResultsTest, AStoredStateReplacesTheTestsEarlierOneInMemoryAndStorage)
{
    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    // A spy records only what is emitted after it is made, so both spies stand before the first
    // store.
    QSignalSpy changed(manager.get(), &DeviceDiagnosticManager::testStateChanged);
    QSignalSpy rows(&data->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    manager->StoreTestState(QStringLiteral("p640"), T::Vx6xxGpio, S::Passed);
    manager->StoreTestState(QStringLiteral("p640"), T::Vx6xxGpio, S::Error);
    // Replacing a result signals just like adding one: Passed and then Error for the same test
    // make two signals but leave one stored result.
    EXPECT_EQ(changed.size(), 2);
    EXPECT_FALSE(rows.isEmpty()) << "the device lists hear of the overall state";
    EXPECT_EQ(manager->GetTestState(QStringLiteral("p640"), T::Vx6xxGpio), S::Error);
    // A test without a result reads as NotStarted. The two lines change one part at a time, first
    // the test and then the device, so a result filed under too wide a key would show.
    EXPECT_EQ(manager->getTestStateForDevice(QStringLiteral("p640"), T::Vx6xxSpeaker), S::NotStarted);
    EXPECT_EQ(manager->getTestStateForDevice(QStringLiteral("p616"), T::Vx6xxGpio), S::NotStarted);
    // One failed test decides the overall state, although the other nine of the ten have not run.
    EXPECT_EQ(OverallOf("p640"), static_cast<int>(S::Error));

    const std::optional<DiagnosticResults> stored = StoredResults(L"C1");
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->results.size(), 1u);
    const DeviceTestsInfo& info = stored->results.front();
    EXPECT_EQ(info.deviceId, L"p640");
    // The inner parentheses keep the commas of the braced list from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(info.testResults, (std::vector<TestResult>{{T::Vx6xxGpio, S::Error}}));
    EXPECT_EQ(info.testsAmount, 10u) << "a VX-640 offers ten tests";
}

// One store comes before the mode was ever entered and one after it was left. They use different
// devices, so each dropped call is checked on its own.
TEST_F(DiagnosticStoredResultsTest, OutsideTheModeNothingIsStoredOrSignalled)
{
    QSignalSpy changed(manager.get(), &DeviceDiagnosticManager::testStateChanged);
    manager->StoreTestState(QStringLiteral("p640"), T::Vx6xxGpio, S::Passed);
    // This entry lies between the two stores: if the first had reached the storage, p640 would now
    // read Passed.
    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    SetMode(false);
    manager->StoreTestState(QStringLiteral("p616"), T::Vx6xxGpio, S::Passed);
    manager->UpdateDevicesDiagnosticState();
    // The checks below are about things that did not happen, so work still under way has to finish
    // before they mean anything.
    Settle();
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(manager->GetTestState(QStringLiteral("p640"), T::Vx6xxGpio), S::NotStarted);
    EXPECT_EQ(manager->GetTestState(QStringLiteral("p616"), T::Vx6xxGpio), S::NotStarted);
    EXPECT_FALSE(StoredResults(L"C1").has_value());
}

TEST_F(DiagnosticStoredResultsTest, WithoutAdministratorSettingsNothingIsStored)
{
    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    // The settings go after the entry, so the mode is on and the missing connection id is the only
    // reason left to refuse the state. The refusal covers the manager's memory and the signal too.
    Store(OrvAdmin::kAdminConfigKey, nullptr);
    QSignalSpy changed(manager.get(), &DeviceDiagnosticManager::testStateChanged);
    manager->StoreTestState(QStringLiteral("p640"), T::Vx6xxGpio, S::Passed);
    Settle();
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(manager->GetTestState(QStringLiteral("p640"), T::Vx6xxGpio), S::NotStarted);
}

TEST_F(DiagnosticStoredResultsTest, EachServerConnectionHasItsOwnResults)
{
    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    manager->StoreTestState(QStringLiteral("p616"), T::Vx6xxSpeaker, S::Passed);
    // Leaving the mode makes the next EnterAndRead a fresh entry, which reads the results of the
    // connection selected by then.
    SetMode(false);

    SelectConnection(L"C2");
    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    EXPECT_EQ(manager->GetTestState(QStringLiteral("p616"), T::Vx6xxSpeaker), S::NotStarted);
    EXPECT_EQ(OverallOf("p616"), static_cast<int>(S::NotStarted));
    // C1 holds a pass for p616 and C2 an error for rack. With different devices and states, a
    // result leaking in either direction is seen.
    manager->StoreTestState(QStringLiteral("rack"), T::Vx604Gpio, S::Error);
    SetMode(false);

    SelectConnection(L"C1");
    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    EXPECT_EQ(manager->GetTestState(QStringLiteral("p616"), T::Vx6xxSpeaker), S::Passed);
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), T::Vx604Gpio), S::NotStarted);
    EXPECT_EQ(OverallOf("p616"), static_cast<int>(S::InProgress)) << "one of eight tests passed";
    // The manager now shows C1, so the results of C2 are read straight from the storage, where
    // they stay while another connection is selected.
    ASSERT_TRUE(StoredResults(L"C2").has_value());
    EXPECT_EQ(StoredResults(L"C2")->StoredState(L"rack", T::Vx604Gpio), S::Error);
}

// Results of devices the server no longer has, and test points whose
// abonents are gone, are dropped at the entry, in the storage too.
TEST_F(DiagnosticStoredResultsTest, TheEntryDropsWhatNamesDeletedDevicesAndAbonents)
{
    // The unknown device stands between two loaded ones, so dropping it must also keep the order
    // of the rest: p616 first and rack second. The last argument is the device's number of tests,
    // 8 for the panel and 6 for the rack with its AES board.
    DiagnosticResults results;
    (void)results.StoreTestState(L"p616", T::Vx6xxGpio, S::Passed, 8);
    (void)results.StoreTestState(L"deleted", T::Vx6xxGpio, S::Error, 8);
    (void)results.StoreTestState(L"rack", T::Vx604Speaker, S::Error, 6);
    Store(DiagnosticResultsKey(L"C1"), std::make_shared<DiagnosticResultsValue>(results));
    LocalTestSettings settings;
    // The pause has nothing to do with abonents. It is set to show that clearing one test point
    // leaves the other settings as they were.
    settings.pauseBeforeStartingQualityMetersMs = 250;
    // The left point names one of the four abonents of p616, the right one an abonent that no
    // loaded device has.
    settings.vx6xxLineOutputLeftAbonentId = L"p616-a1";
    settings.vx6xxLineOutputRightAbonentId = L"gone-a1";
    Store(kLocalTestSettingsKey, std::make_shared<LocalTestSettingsValue>(settings));

    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    // EnterAndRead waits only for the overall states in memory. The reduced values still have to
    // reach the storage before they are read back below.
    Settle();
    EXPECT_EQ(manager->GetTestState(QStringLiteral("p616"), T::Vx6xxGpio), S::Passed);
    EXPECT_EQ(manager->GetTestState(QStringLiteral("deleted"), T::Vx6xxGpio), S::NotStarted);
    EXPECT_EQ(OverallOf("rack"), static_cast<int>(S::Error));
    EXPECT_EQ(OverallOf("p640"), static_cast<int>(S::NotStarted));
    EXPECT_EQ(manager->GetLocalTestSettings().pauseBeforeStartingQualityMetersMs, 250u);
    EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("Vx6xxLineOutputLeftAbonentId")), "p616-a1");
    EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("Vx6xxLineOutputRightAbonentId")), "");

    const std::optional<DiagnosticResults> stored = StoredResults(L"C1");
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->results.size(), 2u);
    EXPECT_EQ(stored->results[0].deviceId, L"p616");
    EXPECT_EQ(stored->results[1].deviceId, L"rack");
    const std::optional<LocalTestSettings> storedSettings = StoredSettings();
    ASSERT_TRUE(storedSettings.has_value());
    EXPECT_EQ(storedSettings->vx6xxLineOutputLeftAbonentId, L"p616-a1");
    EXPECT_EQ(storedSettings->vx6xxLineOutputRightAbonentId, L"");
    EXPECT_EQ(storedSettings->pauseBeforeStartingQualityMetersMs, 250u);
}

TEST_F(DiagnosticStoredResultsTest, ATestPointIsKeptAcrossManagersAndAnUnknownKeyChangesNothing)
{
    // This case stores without entering the mode: unlike test states, test points are kept outside
    // it too. The abonent given here exists, so the key is the only thing wrong with the call.
    manager->StoreLocalAbonentId(QStringLiteral("NotATestPoint"), QStringLiteral("p616-a0"));
    Settle();
    ASSERT_TRUE(StoredSettings().has_value()) << "the settings are written all the same";
    EXPECT_EQ(*StoredSettings(), LocalTestSettings());

    manager->StoreLocalAbonentId(QStringLiteral("Vx6xxLineOutputLeftAbonentId"), QStringLiteral("p616-a2"));
    // No wait stands before this check: the manager answers from its own memory and does not
    // depend on the write having finished.
    EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("Vx6xxLineOutputLeftAbonentId")), "p616-a2") << "at once";
    EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("NotATestPoint")), "");

    // The new manager starts with empty test points and takes the stored ones over at the entry,
    // not when it is made. That is why the same question is asked before and after EnterAndRead.
    MakeManager();
    EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("Vx6xxLineOutputLeftAbonentId")), "");
    ASSERT_NO_FATAL_FAILURE(EnterAndRead());
    EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("Vx6xxLineOutputLeftAbonentId")), "p616-a2");
}

// A manager that goes while the brain thread still reads for it is not
// called back.
TEST_F(DiagnosticStoredResultsTest, AManagerGoneBeforeTheReadEndsIsNotCalledBack)
{
    // With the states cleared, any value found at the end can only have come from a callback.
    for (DeviceEntry* device : data->GetDevices())
        device->diagTestState.reset();
    std::promise<void> release;
    // The waiting task gets its own copy of the shared future, so it does not depend on this
    // function's locals.
    std::shared_future<void> released = release.get_future().share();
    // This has to be the call that returns at once. The waiting one would never come back, as the
    // release happens further down on this same thread.
    brain->DoVoidFunc([released] { released.wait(); });
    SetMode(true);
    // The brain thread is still held here, so the destructor has to return without waiting for the
    // read. If it waited, the test would hang before reaching the release.
    manager.reset();
    release.set_value();
    Settle();
    // A callback handed over to this thread would be delivered here. The devices belong to the
    // data manager, which is still alive, so they can be looked at afterwards.
    QCoreApplication::processEvents();
    for (const DeviceEntry* device : data->GetDevices())
        EXPECT_FALSE(device->diagTestState.has_value()) << "the read reached the destroyed manager";
}
} // namespace
} // namespace diagnostictest

// Device notifications: one changed field gives its object signal and the
// device row's roles; an equal record signals nothing; an edit of a device
// object of every kind survives notifications of other fields; state
// records, creation, deletion and the server's error messages.

#include "DataManagerDeviceJson.h"
#include "DataManagerDeviceRecords.h"

#include "qtsupport/QtText.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/ServerConfig.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace datamanagertest
{
namespace
{
using nlohmann::json;
using DevicesTest = DeviceRecordsFixture;
using Role = OrvAdmin::Ui::Role;

// Feeds device records to the manager through its notification calls and compares what the device
// tree, the device object, the bridge and the debug log report afterwards. This panel is the
// common starting record: tests load it, copy it and change the copy, so a case names just the
// members that differ. In the two table tests on device changes each case gets a new manager, so
// rows and values of one case do not reach the next. Spies are attached after the load and before
// the notification, because a spy records only what is emitted after it is made.
const json kDevicesPanel = {{"Id", "p1"},
                            {"Type", "VX612"},
                            {"Title", "Panel"},
                            {"Comment", "first"},
                            {"Enabled", true},
                            {"UseOwnRtpQueueParams", false},
                            {"RtpAudioDataLength", 80},
                            {"BuildVersion", "1.0"},
                            {"HardwareFirmware", "hw1"},
                            {"FrontPanelFirmware", "fp1"},
                            {"Vx612Specific", {{"UseHeadset", false}, {"HideMissedCallTime", 5}, {"CurrentPage", 0}}}};

// One row of the field test: a change to the panel and what has to be heard for it.
struct DevicesFieldCase
{
    const char* name;
    // A JSON merge patch over kDevicesPanel, so a nested object replaces just the members it
    // names.
    json patch;
    // The object's signal, or none (the object follows without one).
    const char* signal;
    // The complete set of roles for the device row. An empty list also demands that the tree emits
    // no dataChanged at all.
    std::vector<Role> roles;
};

// Each case loads the unpatched panel, notifies the patched record and then notifies that same
// record again, so both the change and the silence after it are checked on one manager.
TEST_F(DevicesTest, OneChangedFieldGivesItsSignalAndTheDeviceRowsRoles)
{
    // One field may touch several roles: the headset case changes only UseHeadset, yet the row
    // must also name the speaker and microphone volume roles. Cases with an empty role list, such
    // as the data length going from 80 to 160, reach the object but no cell of the tree.
    const DevicesFieldCase cases[] = {
        {"title", {{"Title", "Renamed"}}, "titleChanged()", {Role::DeviceTitle, Role::TreeTitleOrId}},
        {"comment", {{"Comment", "second"}}, "commentChanged()", {Role::Comment}},
        {"enabled", {{"Enabled", false}}, "enabledOnServerChanged()", {Role::DeviceEnabled, Role::Enabled}},
        {"own queue", {{"UseOwnRtpQueueParams", true}}, "useOwnRtpQueueParamsChanged()",
         {Role::DeviceUseOwnRtpQueueParams}},
        {"data length", {{"RtpAudioDataLength", 160}}, "rtpAudioDataLengthChanged()", {}},
        {"build", {{"BuildVersion", "2.0"}}, "buildVersionChanged()", {Role::DeviceSoftVersion}},
        {"hardware", {{"HardwareFirmware", "hw2"}}, "hardwareFirmwareChanged()", {Role::DeviceVersion}},
        {"front panel", {{"FrontPanelFirmware", "fp2"}}, "frontPanelFirmwareChanged()", {Role::DeviceFPVersion}},
        {"headset", {{"Vx612Specific", {{"UseHeadset", true}}}}, "useHeadsetChanged()",
         {Role::DeviceVx612UseHeadset, Role::DeviceVx612SpeakerVolume, Role::DeviceVx612MicVolume}},
        {"missed call time", {{"Vx612Specific", {{"HideMissedCallTime", 9}}}}, "hideMissedCallTimeChanged()",
         {Role::DeviceVx612HideMissedCallTime}},
        {"current page", {{"Vx612Specific", {{"CurrentPage", 1}}}}, "currentPageChanged()",
         {Role::DeviceVx6xxCurrentPage}},
        {"receive delay of the default queue", {{"RtpQueueParams", {{"RecvDelay", 33}}}}, "recvDelayChanged()", {}},
        {"largest receive delay of the default queue", {{"RtpQueueParams", {{"RecvDelayMax", 177}}}}, "recvDelayMaxChanged()", {}},
        {"stretch buffer", {{"StretchBufferParams", {{"StretchBufferType", "Soxr"}}}}, "stretchBufferTypeChanged()",
         {}},
        {"sync protocol", {{"RtpSyncProtocolVersion", 3}}, "rtpSyncProtocolVersionChanged()", {}},
        {"deactivation count", {{"VoxThresholds", {{"SignalDeactivationCount", 17}}}},
         "signalDeactivationCountChanged()", {}},
        {"activation level", {{"VoxThresholds", {{"SignalActivationLevel", -33.5}}}}, "signalActivationLevelChanged()",
         {}},
        {"deactivation level", {{"VoxThresholds", {{"SignalDeactivationLevel", -44.25}}}},
         "signalDeactivationLevelChanged()", {}},
        {"streaming protocol", {{"StreamingProtocol", "RtpOverTcp"}}, "streamingProtocolChanged()", {}},
        {"protocol version", {{"RtpProtocolVersion", 4}}, "protocolVersionChanged()", {}},
        {"codec", {{"RtpAudioCodec", "PCM32Float"}}, "audioCodecTypeChanged()", {}},
        {"sync off", {{"SyncEnabled", false}}, "syncEnabledChanged()", {}},
        {"sync over PTP", {{"SyncEnabled", true}, {"SyncPtpEnabled", true}}, "syncPtpEnabledChanged()", {}},
        {"resampler", {{"SyncEnabled", true}, {"SyncResamplerType", "Bez3"}}, "syncResamplerTypeChanged()", {}},
        {"build date", {{"BuildDate", "2026-12-16"}}, "buildDateChanged()", {}},
        {"audio inputs and outputs", {{"AudioIoCount", 6}}, "audioIoCountChanged()", {}},
        {"diagnostics by another session", {{"InDiagnostics", true}, {"StartDiagnosticsSessionId", "another"}},
         "diagnosticStateChanged()", {}},
        {"GPIO logging", {{"EnableDBLoggingGpio", true}}, "enableDBLoggingGpioChanged()", {}},
        {"custom value", {{"CustomAttributeValues", {{WideToUtf8(kTableAttributeId), "changed"}}}}, nullptr,
         {static_cast<Role>(kTableAttributeRole)}},
        {"custom value of no attribute", {{"CustomAttributeValues", {{"no-such-attribute", "changed"}}}}, nullptr,
         {}},
    };
    for (const DevicesFieldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The objects of the previous case were made from its manager and one of its device
        // entries, so they go before that manager is replaced.
        objects.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        // Makes the table attribute known to the new manager, which is what separates the two
        // custom value cases: one patches this attribute, the other an id that was never loaded.
        LoadTableAttribute(*manager);
        InstallTreeColumns();
        LoadDevices({JsonMembers(kDevicesPanel)});
        DeviceObject& object = ObjectOf(QStringLiteral("p1"));
        // Stays empty for the cases without a signal, so the later checks have to ask for it
        // first.
        std::optional<QSignalSpy> signal;
        if (c.signal != nullptr)
        {
            // The leading "2" is the code Qt's SIGNAL macro puts before a signature, giving for
            // example "2titleChanged()".
            signal.emplace(&object, (std::string("2") + c.signal).c_str());
            // A misspelt signature would give a spy that never counts anything, so the test stops
            // here instead of failing later with a misleading count.
            ASSERT_TRUE(signal->isValid());
        }
        // Made after the load and the object, so their own refreshes of the tree are not counted.
        QSignalSpy rows(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);

        json changed = kDevicesPanel;
        // For the headset patch, Vx612Specific becomes UseHeadset true with HideMissedCallTime
        // still 5 and CurrentPage still 0. A plain assignment would drop those two and change more
        // than one field.
        changed.merge_patch(c.patch);
        const RestApi::Device record = DeviceRecordFromJson(JsonMembers(changed));
        manager->OnDeviceChanged(record);
        if (signal)
        {
            EXPECT_EQ(signal->count(), 1);
        }
        // The panel is the only device loaded, so its row is the first one.
        const QList<int> roles = RowRoles(rows, manager->DevAboSlotTree().index(0, 0));
        std::set<int> expected;
        for (const Role role : c.roles)
            expected.insert(static_cast<int>(role));
        // Compared as whole sets: a missing role and a surplus role both fail, while their order
        // does not matter.
        EXPECT_EQ(std::set<int>(roles.begin(), roles.end()), expected);
        // RowRoles leaves out the display and edit roles, so an unwanted refresh of shown cells
        // would pass the comparison above. This check on the unfiltered spy catches it.
        EXPECT_EQ(rows.isEmpty(), c.roles.empty());
        // The expected map has the loaded attribute as its one key, even when the record carries
        // no value for it. In the case of the unknown attribute the record does carry a value, and
        // the map must not gain a key from it.
        const auto notified = record.customAttributeValues.find(kTableAttributeId);
        EXPECT_EQ(manager->GetDeviceCustomAttributeValuesMap(*manager->FindDevice(QStringLiteral("p1"))),
                  (std::map<std::wstring, std::wstring>{
                      {kTableAttributeId, notified != record.customAttributeValues.end() ? notified->second : L""}}))
            << "the device holds the value of the attribute it knows";
        EXPECT_FALSE(object.modified()) << "the object follows the entry";

        // The same record again is no change.
        if (signal)
            signal->clear();
        // Both spies start again from zero, so anything they hold after the second call comes from
        // the repeated record.
        rows.clear();
        manager->OnDeviceChanged(record);
        EXPECT_TRUE(!signal || signal->isEmpty());
        EXPECT_TRUE(rows.isEmpty());
    }
    // All the managers of the loop share the fixture's client, so one check at the end covers
    // every case.
    EXPECT_TRUE(client.Requests().empty()) << "a notification sends nothing";
}

// Walks the generated devices and takes the first one of each type. Its object gets an unapplied
// title, then the server announces a new comment and build version.
TEST_F(DevicesTest, AnEditedFieldOfADeviceObjectOfEveryKindSurvivesAChangeOfAnotherField)
{
    LoadGenerated();
    std::set<OrvanelCommon::Ui::DeviceType> seen;
    for (const RestApi::Device* record : KnownGeneratedDevices())
    {
        const QString id = QtCommon::ToQString(record->id);
        const DeviceEntry* device = manager->FindDevice(id);
        ASSERT_NE(device, nullptr);
        // The insertion fails for a type already in the set, which skips further devices of that
        // type.
        if (!seen.insert(device->data.deviceType).second)
            continue;
        SCOPED_TRACE(id.toStdString() + " " + std::to_string(static_cast<int>(device->data.deviceType)));
        DeviceObject& object = ObjectOf(id);
        ASSERT_TRUE(object.valid());
        // The edit has to be pending before the notification, otherwise there would be nothing for
        // the notification to overwrite.
        ASSERT_TRUE(object.setProperty("title", QStringLiteral("Edited title")));
        ASSERT_TRUE(object.modified());

        // The copy keeps the server's old title, so a notification that refreshed the object
        // wholesale would put that title back over the edit.
        RestApi::Device changed = *record;
        changed.comment = L"A comment from the server";
        // Appending makes the version differ from the loaded one without knowing it: "1.0" would
        // become "1.0.1".
        changed.buildVersion += L".1";
        manager->OnDeviceChanged(changed);
        EXPECT_EQ(object.property("comment").toString(), QStringLiteral("A comment from the server"));
        EXPECT_EQ(object.property("buildVersion").toString(), QtCommon::ToQString(changed.buildVersion));
        EXPECT_EQ(object.property("title").toString(), QStringLiteral("Edited title"));
        EXPECT_TRUE(object.modified());
    }
    // Keeps the loop from passing on too few kinds: at least 16 different types must have been
    // met.
    EXPECT_GT(seen.size(), 15u);
}

// One row of the state test. Unlike the field cases, its roles are a minimum: the row may name
// others as well.
struct DevicesStateCase
{
    const char* name;
    // A merge patch over the test's base state, not over the panel.
    json state;
    std::vector<Role> roles;
    const char* signal; // the object's, or none
};

// Each case sends two states: first one equal to what was loaded, which must be silent, then the
// base with the patch applied.
TEST_F(DevicesTest, AStateRecordGivesTheRolesOfWhatChanged)
{
    // The state every case starts from. It is merged into the panel for the load and is also the
    // ground for the changed state, so that the patch is the only difference in state between the
    // two.
    const json base = {{"DeviceId", "p1"},
                       {"State", "Connected"},
                       {"IpAddr", "127.0.0.2"},
                       {"ServerRtpPort", 11000},
                       {"RtpStreamState", {{"ClientSide", 1}, {"ServerSide", 1}}}};
    // In a merge patch a null removes the member. The case with the null ClientSide turns
    // {ClientSide 1, ServerSide 1} into {ServerSide 1}, so the record arrives without a client
    // side and the role must still be named.
    const DevicesStateCase cases[] = {
        {"link",
         {{"State", "Disconnected"}},
         {Role::DeviceConnectionState, Role::WorkError, Role::WorkErrorDesc},
         "connectionStateChanged()"},
        {"link A1", {{"ConnectionStateA1", "Connected"}}, {Role::DeviceConnectionStateA1}, "connectionStateA1Changed()"},
        {"link A2", {{"ConnectionStateA2", "Connected"}}, {Role::DeviceConnectionStateA2}, "connectionStateA2Changed()"},
        {"link B1", {{"ConnectionStateB1", "Connected"}}, {Role::DeviceConnectionStateB1}, "connectionStateB1Changed()"},
        {"link B2", {{"ConnectionStateB2", "Connected"}}, {Role::DeviceConnectionStateB2}, "connectionStateB2Changed()"},
        {"address", {{"IpAddr", "127.0.0.3"}}, {Role::DeviceLAN1}, "ipAddrChanged()"},
        {"second address", {{"IpAddr2", "127.0.0.4"}}, {Role::DeviceLAN2}, "ipAddr2Changed()"},
        {"client RTP address", {{"ClientRtpAddr", "127.0.0.5"}}, {}, nullptr},
        {"port", {{"ServerRtpPort", 11002}}, {Role::DeviceServerRtpPort}, "serverRtpPortChanged()"},
        {"mac", {{"MacAddr", "00:11"}}, {Role::DeviceMacAddr}, "macAddrChanged()"},
        {"second mac", {{"MacAddr2", "00:12"}}, {Role::DeviceMacAddr2}, "macAddr2Changed()"},
        {"connected at", {{"DeviceConnectionTime", 1700000000000}}, {}, "deviceConnectionTimeChanged()"},
        {"disconnected at", {{"DeviceDisconnectTime", 1700000000000}}, {}, "deviceDisconnectTimeChanged()"},
        {"client side missing resets it",
         {{"RtpStreamState", {{"ClientSide", nullptr}}}},
         {Role::DeviceClientRtpStreamState},
         nullptr},
        {"server side", {{"RtpStreamState", {{"ServerSide", 2}}}}, {Role::DeviceServerRtpStreamState}, nullptr},
        {"error", {{"ErrorMsg", "Overheated"}}, {Role::DeviceError}, "errorMsgChanged()"},
    };
    for (const DevicesStateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        InstallTreeColumns();
        json loaded = kDevicesPanel;
        loaded.merge_patch(base);
        LoadDevices({JsonMembers(loaded)});
        // Read from the same JSON as the loaded device, so its state matches what the manager
        // already has.
        RestApi::Device same = DeviceRecordFromJson(JsonMembers(loaded));
        DeviceObject& object = ObjectOf(QStringLiteral("p1"));
        QSignalSpy rows(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
        std::optional<QSignalSpy> signal;
        if (c.signal != nullptr)
        {
            signal.emplace(&object, (std::string("2") + c.signal).c_str());
            ASSERT_TRUE(signal->isValid());
        }
        manager->OnDeviceState(L"p1", same);
        EXPECT_TRUE(rows.isEmpty()) << "an equal state signals nothing";
        EXPECT_TRUE(!signal || signal->isEmpty()) << "an equal state signals nothing";

        // This record carries no title, type or other panel members; the device is found by the id
        // passed beside it.
        json state = base;
        state.merge_patch(c.state);
        manager->OnDeviceState(L"p1", DeviceRecordFromJson(JsonMembers(state)));
        const QList<int> roles = RowRoles(rows, manager->DevAboSlotTree().index(0, 0));
        // Checks only that the expected roles are present.
        for (const Role role : c.roles)
            EXPECT_TRUE(roles.contains(static_cast<int>(role))) << static_cast<int>(role);
        EXPECT_EQ(rows.isEmpty(), c.roles.empty());
        if (signal)
        {
            // The spy was not cleared after the equal state, so this single signal counts for both
            // calls together.
            EXPECT_EQ(signal->count(), 1);
        }
    }
}

// Follows the row count and the entries' indexes through one creation, two creations that must be
// ignored, and a deletion.
TEST_F(DevicesTest, CreatedAndDeletedDevicesAreRowsOfTheTree)
{
    InstallTreeColumns();
    AttachTesters();
    LoadDevices({JsonMembers(kDevicesPanel)});
    QSignalSpy removed(manager.get(), &IntercomDataManager::deviceRemoved);

    json second = kDevicesPanel;
    second["Id"] = "p2";
    manager->OnDeviceCreated(DeviceRecordFromJson(JsonMembers(second)), false);
    ASSERT_EQ(manager->DevAboSlotTree().rowCount(), 2);
    // The new device goes behind the loaded one, and indexes count from zero.
    EXPECT_EQ(manager->GetDevices()[1]->index, 1u);

    // A second creation of an id and a type the client does not know
    // change nothing.
    const auto errors = [this](const std::wstring& text, int level) {
        // Matches the whole text and the level over the entire log, so an expected count of 1 also
        // means the line was not written earlier in the test.
        std::size_t count = 0;
        for (const auto& record : log->Records())
            count += record.text == text && record.level == level;
        return count;
    };
    // Taken before the repeated creation, so that lines the bridge already lists do not count
    // against it.
    const qsizetype listed = bridge.ErrorLines().size();
    manager->OnDeviceCreated(DeviceRecordFromJson(JsonMembers(second)), false);
    EXPECT_EQ(errors(L"IntercomDataManager: Created device already exists, ignoring: p2", 0), 1u);
    // An announced creation of a device the client has is none of the
    // user's business.
    EXPECT_EQ(bridge.ErrorLines().size(), listed) << bridge.ErrorLines().last().toStdString();
    json unknown = kDevicesPanel;
    unknown["Id"] = "p3";
    // The id is new, so the type alone is the reason for the refusal, logged at level 4 where the
    // duplicate was logged at level 0.
    unknown["Type"] = "VX606";
    manager->OnDeviceCreated(DeviceRecordFromJson(JsonMembers(unknown)), false);
    EXPECT_EQ(errors(L"IntercomDataManager: Ignoring device with unrecognized type: p3", 4), 1u);
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), 2);

    // Removes the first of two rows, so that p2 has to move from index 1 to index 0.
    manager->OnDeviceDeleted(L"p1");
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.front().front().toString(), QStringLiteral("p1"));
    ASSERT_EQ(manager->DevAboSlotTree().rowCount(), 1);
    EXPECT_EQ(manager->FindDevice(QStringLiteral("p1")), nullptr);
    EXPECT_EQ(manager->GetDevices().front()->index, 0u) << "the rows behind are renumbered";
}

// One row of the message test: the severity and UI language going in, the log line and level
// coming out.
struct DevicesErrorCase
{
    RestApi::ErrorSeverity severity;
    OrvanelCommon::Ui::UiLanguage language;
    const wchar_t* logged;
    int level;
};

// Every case sends the same two descriptions, so only the severity and the language can account
// for a different log line.
TEST_F(DevicesTest, TheServersMessagesAreLoggedByTheirSeverityInTheUiLanguage)
{
    using UiEnums = OrvanelCommon::Ui::UiLanguage;
    // Error is logged at level 0, while Warning and Info share level 4. The Russian case must pick
    // descriptionRus, the others description.
    const DevicesErrorCase cases[] = {
        {RestApi::ErrorSeverity::Error, UiEnums::en_US, L"IntercomDataManager: disk full", 0},
        {RestApi::ErrorSeverity::Warning, UiEnums::en_US, L"IntercomDataManager: disk full", 4},
        {RestApi::ErrorSeverity::Info, UiEnums::ru_RU, L"IntercomDataManager: диск полон", 4},
    };
    for (const DevicesErrorCase& c : cases)
    {
        bridge.setUiLanguage(c.language);
        RestApi::ErrorNotify error;
        error.severity = c.severity;
        error.description = L"disk full";
        error.descriptionRus = L"диск полон";
        // The log keeps the lines of earlier cases, so the test compares sizes: exactly one record
        // more, and that one is the last.
        const std::size_t before = log->Records().size();
        manager->OnServerError(error);
        const auto records = log->Records();
        ASSERT_EQ(records.size(), before + 1);
        EXPECT_EQ(records.back().text, c.logged);
        EXPECT_EQ(records.back().level, c.level);
    }
}

// Switches the mode on, repeats its change signal without a change, then switches it off, counting
// the resets of the trees along the way.
TEST_F(DevicesTest, TheDiagnosticColumnFollowsTheServersDiagnosticModeInOneResetOfEachTree)
{
    const auto diagnosticColumns = [this] {
        // Counts the columns instead of looking for one, so a column added twice would show up as
        // 2.
        int count = 0;
        for (const ColumnDescriptor& column : manager->DevAboSlotTree().getColumnDescriptors())
            count += column.role == static_cast<int>(Role::DeviceDiagTestState) ? 1 : 0;
        return count;
    };
    LoadDevices({JsonMembers(kDevicesPanel)});
    AttachTesters();
    ASSERT_EQ(diagnosticColumns(), 0);
    // Emitted once at the start of each model reset, which makes the count of these signals the
    // count of resets.
    QSignalSpy devicesReset(&manager->DevAboSlotTree(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy connectionsReset(&manager->IcomConnectionsTree(), &QAbstractItemModel::modelAboutToBeReset);
    // Changes the mode the way a server configuration does, through the bridge's IQmlBridgeCalls
    // interface, so the bridge itself has to pass the change on to the trees.
    const auto serverMode = [this](bool on) {
        auto record = std::make_shared<RestApi::ServerConfig>();
        record->devicesDiagnosticMode = on;
        static_cast<IQmlBridgeCalls&>(bridge).ApplyServerConfig(record, 0);
    };

    serverMode(true);
    ASSERT_TRUE(bridge.devicesDiagnosticMode());
    EXPECT_EQ(diagnosticColumns(), 1);
    EXPECT_EQ(devicesReset.count(), 1);
    EXPECT_EQ(connectionsReset.count(), 1);
    // The reset that adds the column must not cost the tree its loaded device.
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), 1) << "the devices stay";

    Q_EMIT bridge.devicesDiagnosticModeChanged(); // the mode is what the tree has
    // Still the one reset from switching on: a signal that brings no new mode must not rebuild the
    // tree.
    EXPECT_EQ(devicesReset.count(), 1);

    serverMode(false);
    EXPECT_EQ(diagnosticColumns(), 0);
    // The total over the whole test: one reset for switching on and one for switching off.
    EXPECT_EQ(devicesReset.count(), 2);
}
} // namespace
} // namespace datamanagertest

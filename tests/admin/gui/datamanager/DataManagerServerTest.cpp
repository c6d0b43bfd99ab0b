// End to end: devices, abonents, session data, custom attributes and the
// server's messages, batch by batch against the loopback test server (the
// set-up is DataManagerServerFixture.h's).

#include "DataManagerServerFixture.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "qtsupport/QtText.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/PflParams.h"
#include "rest_client/IRestClient.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using Ui::IntercomDataManager;
namespace UiEnums = OrvanelCommon::Ui;
using OrvAdmin::Ui::Role;

class DataManagerServerTest : public DataManagerServerFixture
{
};

// Values the edits write, found again in the fresh manager.
const QString kServerEditedDeviceTitle = QStringLiteral("Edited through the tree");
const QString kServerEditedAbonentTitle = QStringLiteral("Edited abonent");
constexpr float kServerEditedInGain = 4.5f;

// The device the edits change: the first with abonents other than a
// VX-616S; the same in both managers, whose lists have one order.
Ui::DeviceEntry* ServerEditedDevice(IntercomDataManager& manager)
{
    for (Ui::DeviceEntry* device : manager.GetDevices())
        if (!device->abonents.empty() && !device->isVx616S)
            return device;
    return nullptr;
}

Ui::DeviceEntry* ServerFirstVx616S(IntercomDataManager& manager)
{
    for (Ui::DeviceEntry* device : manager.GetDevices())
        if (device->isVx616S)
            return device;
    return nullptr;
}

// The batches, in order. Every kind of change joins as a row: edits through
// the editor, notification kinds queued at the server, or both.
std::vector<ServerBatch> ServerBatches()
{
    return {
        // The session's PFL parameters reach the manager as the server
        // announces them (a load leaves them to the notification).
        {"the load, then the session data the server announces",
         {},
         {"SessionDataNotify"},
         {},
         ServerFollow::Notifications},
        {"a device title and enabled flag as cell edits",
         [](IntercomDataManager& live, RestApi::IRestClient&) {
             Ui::DeviceEntry* device = ServerEditedDevice(live);
             if (device == nullptr)
                 return std::vector<int>{-1};
             return std::vector<int>{
                 live.ApplyEntryRoleEdit(*device, kServerEditedDeviceTitle, static_cast<int>(Role::DeviceTitle)),
                 live.ApplyEntryRoleEdit(*device, !device->data.enabled, static_cast<int>(Role::DeviceEnabled))};
         },
         {},
         [](IntercomDataManager& fresh) {
             Ui::DeviceEntry* device = ServerEditedDevice(fresh);
             ASSERT_NE(device, nullptr);
             EXPECT_EQ(device->data.title, kServerEditedDeviceTitle);
         },
         ServerFollow::Notifications},
        {"an abonent's title, in-gain and noise gate as cell edits",
         [](IntercomDataManager& live, RestApi::IRestClient&) {
             Ui::DeviceEntry* device = ServerEditedDevice(live);
             if (device == nullptr)
                 return std::vector<int>{-1};
             const Ui::AbonentEntry& abonent = device->abonents.front();
             return std::vector<int>{
                 live.ApplyEntryRoleEdit(abonent, kServerEditedAbonentTitle, static_cast<int>(Role::AbonentTitle)),
                 live.ApplyEntryRoleEdit(abonent, kServerEditedInGain, static_cast<int>(Role::AbonentInGain)),
                 live.ApplyEntryRoleEdit(abonent, !abonent.data.noiseGateEnabled,
                                         static_cast<int>(Role::NoiseGateEnabled))};
         },
         {},
         [](IntercomDataManager& fresh) {
             Ui::DeviceEntry* device = ServerEditedDevice(fresh);
             ASSERT_NE(device, nullptr);
             EXPECT_EQ(device->abonents.front().data.title, kServerEditedAbonentTitle);
             EXPECT_EQ(device->abonents.front().data.inGain, kServerEditedInGain);
         },
         ServerFollow::Notifications},
        {"the key layouts of a VX-616S device",
         [](IntercomDataManager& live, RestApi::IRestClient&) {
             const Ui::DeviceEntry* panel = ServerFirstVx616S(live);
             const Ui::DeviceEntry* other = ServerEditedDevice(live);
             if (panel == nullptr || other == nullptr)
                 return std::vector<int>{};
             const std::wstring abonent = QtCommon::ToStdWString(other->abonents.front().data.abonentId);
             return std::vector<int>{live.SendSelectorLayouts({{L"Edited layout", {{0, abonent}, {2, abonent}}}},
                                                              QtCommon::ToStdWString(panel->data.deviceId))};
         },
         {},
         {},
         ServerFollow::Notifications},
        {"the PFL parameters through the server, then announced unchanged",
         [](IntercomDataManager& live, RestApi::IRestClient& rest) {
             const Ui::DeviceEntry* device = ServerEditedDevice(live);
             if (device == nullptr)
                 return std::vector<int>{-1};
             auto params = std::make_shared<RestApi::PflParams>();
             params->AbonentId = QtCommon::ToStdWString(device->abonents.front().data.abonentId);
             params->PflType = OrvanelCommon::PflType::Listen;
             return std::vector<int>{rest.SetPflParams(std::move(params))};
         },
         {"SessionDataNotify"},
         [](IntercomDataManager& fresh) {
             const Ui::DeviceEntry* device = ServerEditedDevice(fresh);
             ASSERT_NE(device, nullptr);
             EXPECT_EQ(fresh.pflParams()->abonentId(), device->abonents.front().data.abonentId);
             EXPECT_EQ(fresh.pflParams()->pflType(), UiEnums::PflType::Listen);
         },
         ServerFollow::Notifications},
        {"custom attribute definitions through the server, then announced unchanged",
         [](IntercomDataManager& live, RestApi::IRestClient& rest) {
             const auto& attributes = live.GetDeviceValueCustomAttributes();
             if (attributes.empty() || attributes.front() == nullptr)
                 return std::vector<int>{-1};
             // One definition renamed and shown for abonents too, and one
             // new definition for devices.
             auto changed = std::make_shared<OrvanelCommon::CustomAttribute>();
             attributes.front()->ToRest(*changed);
             for (auto& [language, title] : changed->titles)
                 title += L" (renamed)";
             changed->enableForAbonents = !changed->enableForAbonents;
             auto created = std::make_shared<OrvanelCommon::CustomAttribute>(*changed);
             created->id = L"attr-added-by-the-test";
             created->enableForAbonents = false;
             created->enableForDevices = true;
             return std::vector<int>{rest.ChangeCustomAttribute(std::move(changed)),
                                     rest.CreateCustomAttribute(std::move(created))};
         },
         {"CustomAttributesConfigChangeNotify"},
         [](IntercomDataManager& fresh) {
             bool added = false;
             for (const Ui::CustomAttributeData* attribute : fresh.GetDeviceValueCustomAttributes())
                 added = added || attribute->id == QStringLiteral("attr-added-by-the-test");
             EXPECT_TRUE(added);
         },
         ServerFollow::Notifications},
        {"device states announced with what a state notification carries",
         {},
         {"DeviceStateNotify", "DeviceStateNotify", "DeviceStateNotify"},
         {},
         ServerFollow::Notifications},
        {"the server's messages",
         {},
         {"ErrorNotify", "ErrorNotify", "ErrorNotify"},
         {},
         ServerFollow::Notifications,
         {L"Device link lost: K\u00fcche 0", L"Device link lost: K\u00fcche 1", L"Device link lost: K\u00fcche 2"}},
    };
}

// The batches each run once after the load, in order, against one
// configuration of each size.
TEST_P(DataManagerServerTest, AfterEachBatchTheManagerEqualsOneThatLoadedTheServersConfigurationAfresh)
{
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
    ASSERT_FALSE(live->GetDevices().empty());
    // Unapplied edits survive every notification that changes other fields;
    // a load makes new entries, and their objects go with the old ones.
    ASSERT_NO_FATAL_FAILURE(EditObjectsOfEveryKind());
    for (const ServerBatch& batch : ServerBatches())
    {
        ASSERT_NO_FATAL_FAILURE(RunBatch(batch));
        if (batch.follow == ServerFollow::Reload)
            m_editedObjects.clear();
        ExpectTheEditsKept(batch.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerServerTest, ::testing::ValuesIn(ServerSizes()), ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble

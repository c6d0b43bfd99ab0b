// End to end: matrix groups, matrix layouts, the devices' general-purpose
// inputs and outputs and the media services' counters, batch by batch
// against the loopback test server (the set-up is
// DataManagerServerFixture.h's). Groups and layouts are created, changed
// and deleted through REST; a new layout's buttons show the slots of the
// operator connections the configuration holds. Inputs and outputs change
// through REST; their creation and deletion, and the media services'
// counters, come as the server announces them, beside the same change
// given to the server's configuration.

#include "DataManagerServerFixture.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/GPIOInfoEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "intercom/SlotAssignment.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_client/IRestClient.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
// The batches share these two ids: a batch creates the group or layout, a later one changes it and
// a last one deletes it. The deletion batches also compare against them, so that the second record
// they delete is a different one.
const std::wstring kMatrixServerGroup = L"e2e-group";
const std::wstring kMatrixServerLayout = L"e2e-layout";

// The members of operator (Admin) connections a layout's buttons show: one
// on a single channel slot and one on a free slot, where the configuration
// has them. A slot shows its member when the member is alone on it, on an
// abonent whose keys do not follow a selector layout (a VX-616S's do).
// Beside them a member on a single channel slot that does not show it that
// way: whether its button is linked is the fresh load's to say.
struct MatrixServerShown
{
    // Abonent id and slot number of the first fitting member. Each of the three stays empty when
    // no member fits, and the layout then has one button fewer.
    std::optional<std::pair<QString, std::uint32_t>> onSlot;
    std::optional<std::pair<QString, OrvanelCommon::FreeChannelSlotType>> onFreeSlot;
    std::optional<std::pair<QString, std::uint32_t>> onSharedSlot;
};

// Adds up the connection entries on the slot's in, out and in/out nodes and accepts a sum of
// exactly 1. One entry on the in/out node and none on the others passes; one on the in node and
// one on the out node make 2 and fail. A member without a single slot is refused before its slot
// is dereferenced, so false does not by itself mean that the slot is shared.
bool MatrixServerAloneOnItsSlot(const Ui::IcomAbonentEntry& member)
{
    const Ui::SlotEntry* slot = member.CheckGetOnlyOneSlot();
    if (slot == nullptr || slot->abonent->device->isVx616S)
        return false;
    std::size_t places = 0;
    for (const Ui::SlotIoNodeEntry* node : {&slot->inNode, &slot->outNode, &slot->ioNode})
        places += node->slotsInConnection.size();
    return places == 1;
}

// Walks the connections once and keeps the first member found for each of the three kinds, so the
// result follows the manager's list order. It reads the live manager, which must have its
// connections loaded by then.
MatrixServerShown FindShownMembers(Ui::IntercomDataManager& manager)
{
    MatrixServerShown shown;
    for (Ui::IcomConnectionEntry* connection : manager.GetIcomConnectionsList())
    {
        if (connection->data.commutationType != OrvanelCommon::Ui::IntercomCommutationType::Admin)
            continue;
        for (const Ui::IcomAbonentEntry& member : connection->members)
        {
            // A layout button refers to its member by abonent id, so members of another type are
            // passed over.
            if (member.data.abonentType != OrvanelCommon::Ui::AbonentType::Abonent)
                continue;
            // A member refused here can still serve as the shared one, but it must not fall
            // through to the two cases below, which promise a slot of its own.
            if (!MatrixServerAloneOnItsSlot(member))
            {
                // The slot is asked for again because the refusal may have come from a missing
                // slot. One slot number together with a resolved slot leaves the refusals for a
                // shared slot or for the device kind.
                if (member.data.slotNumbers.size() == 1 && member.CheckGetOnlyOneSlot() != nullptr &&
                    !shown.onSharedSlot)
                    shown.onSharedSlot.emplace(member.data.abonentId,
                                               static_cast<std::uint32_t>(member.data.slotNumbers[0]));
                continue;
            }
            // One slot number means a fixed slot, an empty list a free one. A member with two or
            // more numbers matches neither branch and is left out.
            if (member.data.slotNumbers.size() == 1 && !shown.onSlot)
                shown.onSlot.emplace(member.data.abonentId, static_cast<std::uint32_t>(member.data.slotNumbers[0]));
            else if (member.data.slotNumbers.empty() && !shown.onFreeSlot)
                shown.onFreeSlot.emplace(member.data.abonentId,
                                         OrvanelCommon::Ui::FreeChannelSlotTypeTable().Find(member.data.freeChannelSlotType));
        }
    }
    return shown;
}

// The layout of the batches: a button for each member found, a free button
// and a button naming an abonent there is not.
std::shared_ptr<RestApi::Layout> MatrixServerLayout(const MatrixServerShown& shown, const std::wstring& title,
                                                    std::int64_t rows, bool reversed)
{
    auto layout = std::make_shared<RestApi::Layout>();
    layout->Info.Id = kMatrixServerLayout;
    layout->Info.Title = title;
    // Three columns by the two rows of the first layout give 6 places, enough for the at most 5
    // buttons added below: three members, the free one and the unknown abonent.
    layout->BtnFieldColumns = 3;
    layout->BtnFieldRows = rows;
    // This button goes in first, so that in a layout that is not reversed it is buttons[0]. The
    // check in the creation batch relies on that position.
    if (shown.onSlot)
    {
        RestApi::LayoutButton& button = layout->Buttons.emplace_back();
        button.abonentId = QtCommon::ToStdWString(shown.onSlot->first);
        button.slot = OrvanelCommon::SlotAssignment::FromSlotList({shown.onSlot->second});
    }
    if (shown.onFreeSlot)
    {
        RestApi::LayoutButton& button = layout->Buttons.emplace_back();
        button.abonentId = QtCommon::ToStdWString(shown.onFreeSlot->first);
        button.slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(shown.onFreeSlot->second);
    }
    if (shown.onSharedSlot)
    {
        RestApi::LayoutButton& button = layout->Buttons.emplace_back();
        button.abonentId = QtCommon::ToStdWString(shown.onSharedSlot->first);
        button.slot = OrvanelCommon::SlotAssignment::FromSlotList({shown.onSharedSlot->second});
    }
    layout->Buttons.emplace_back();
    // No abonent has this id. The text expected by the creation batch names it, so the two must be
    // changed together.
    layout->Buttons.emplace_back().abonentId = L"e2e-nobody";
    // With all five buttons the order slot, free slot, shared slot, empty, unknown becomes
    // unknown, empty, shared slot, free slot, slot. The set of buttons is the same, so the change
    // lies in their positions.
    if (reversed)
        std::reverse(layout->Buttons.begin(), layout->Buttons.end());
    return layout;
}

// Gives the first device entry whose list of inputs (or outputs, when the flag is false) is not
// empty, or null when there is none. Callers must test for null, and inputs and outputs may come
// from different devices.
const Ui::GPIOInfoEntry* MatrixServerGpioDevice(Ui::IntercomDataManager& manager, bool inputs)
{
    for (const Ui::GPIOInfoEntry* entry : manager.GetGPIOInfoEntries())
        if (!(inputs ? entry->data.gpi : entry->data.gpo).empty())
            return entry;
    return nullptr;
}

class DataManagerMatrixServerTest : public DataManagerServerFixture
{
protected:
    // The batches read this through the captured this pointer when they run, not when the list is
    // built. The test fills it after the session has started and before the first batch.
    MatrixServerShown m_shown;
    // The abonent the test puts into its group.
    QString m_grouped;

    std::vector<ServerBatch> GroupAndLayoutBatches();
    std::vector<ServerBatch> GpioAndMediaBatches();
};

// The batches depend on their order: the abonent names the group, then the group is created,
// changed and deleted, and the layout goes through the same steps. Moving or dropping one changes
// what the later ones start from.
std::vector<ServerBatch> DataManagerMatrixServerTest::GroupAndLayoutBatches()
{
    using nlohmann::json;
    return {
        // The abonent names the group before there is one: the group's
        // creation gives it its name and colour.
        {"an abonent put into a group the server does not have yet",
         {},
         {},
         {},
         ServerFollow::Notifications,
         {},
         [this](json& configuration, Ui::IntercomDataManager&) {
             json notifications = json::array();
             json& abonents = ServerRecords(configuration, "abonents");
             // When no abonent was picked or its record is not found, the configuration stays
             // untouched and the batch announces nothing.
             if (json* abonent = ServerRecord(abonents, "Id", m_grouped.toStdString()))
             {
                 (*abonent)["GroupId"] = WideToUtf8(kMatrixServerGroup);
                 // The record is copied into the notification after GroupId is set, so the manager
                 // hears the same value that a fresh load reads from the configuration.
                 notifications.push_back({{"Type", "AbonentNotify"}, {"Info", *abonent}});
             }
             return notifications;
         }},
        {"a matrix group created through REST",
         [](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             auto group = std::make_shared<RestApi::Group>();
             group->Id = kMatrixServerGroup;
             group->Name = L"E2E group";
             group->Color = 255;
             return std::vector<int>{rest.CreateMatrixGroup(group)};
         },
         {},
         {},
         ServerFollow::Notifications},
        {"a matrix group renamed and recoloured through REST",
         [](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             auto group = std::make_shared<RestApi::Group>();
             group->Id = kMatrixServerGroup;
             group->Name = L"Renamed group";
             // The colour goes from 255 (0x0000ff) to 65280 (0x00ff00), and the name differs too,
             // so a change that did not arrive would show in both fields.
             group->Color = 0x00ff00;
             return std::vector<int>{rest.ChangeMatrixGroup(group)};
         },
         {},
         {},
         ServerFollow::Notifications},
        {"matrix groups deleted through REST",
         [](Ui::IntercomDataManager& manager, RestApi::IRestClient& rest) {
             std::vector<int> requests{rest.DeleteMatrixGroup(kMatrixServerGroup)};
             // And a group of the configuration, whose abonents lose it.
             for (const Ui::MatrixGroupEntry* group : manager.GetMatrixGroups())
                 if (group->data.id != QtCommon::ToQString(kMatrixServerGroup))
                 {
                     requests.push_back(rest.DeleteMatrixGroup(QtCommon::ToStdWString(group->data.id)));
                     // One further group is enough. In a configuration without another group, the
                     // request for the test's own group is the single one.
                     break;
                 }
             return requests;
         },
         {},
         {},
         ServerFollow::Notifications},
        // Made after the connections: its buttons show the slots of the
        // operator connections' members.
        {"a matrix layout created through REST",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             return std::vector<int>{rest.CreateMatrixLayout(MatrixServerLayout(m_shown, L"E2E layout", 2, false))};
         },
         {},
         [this](Ui::IntercomDataManager& fresh) {
             const Ui::MatrixLayoutEntry* layout = fresh.FindMatrixLayout(QtCommon::ToQString(kMatrixServerLayout));
             ASSERT_NE(layout, nullptr);
             // Without such a member buttons[0] is some other button, whose slot need not be
             // linked, so the check is made for this case alone.
             if (m_shown.onSlot)
             {
                 EXPECT_NE(Ui::LinkedEntry(layout->buttons[0].channelSlot), nullptr)
                     << "the button shows its member's slot";
             }
         },
         ServerFollow::Notifications,
         {L"Cannot find abonent for matrix layout button: e2e-nobody"}},
        {"a matrix layout renamed, resized and its buttons reordered through REST",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             return std::vector<int>{rest.ChangeMatrixLayout(MatrixServerLayout(m_shown, L"Renamed layout", 3, true))};
         },
         {},
         {},
         ServerFollow::Notifications},
        {"matrix layouts deleted through REST",
         [](Ui::IntercomDataManager& manager, RestApi::IRestClient& rest) {
             std::vector<int> requests{rest.DeleteMatrixLayout(kMatrixServerLayout)};
             for (const Ui::MatrixLayoutEntry* layout : manager.GetMatrixLayouts())
                 if (layout->id != QtCommon::ToQString(kMatrixServerLayout))
                 {
                     requests.push_back(rest.DeleteMatrixLayout(QtCommon::ToStdWString(layout->id)));
                     break;
                 }
             return requests;
         },
         {},
         {},
         ServerFollow::Notifications},
    };
}

// A record of an input or output as the server lists it.
nlohmann::json MatrixServerGpioItem(std::uint64_t index, const char* name, bool value)
{
    return {{"Index", index}, {"Name", name}, {"Value", value}, {"UserValue", "False"}};
}

std::vector<ServerBatch> DataManagerMatrixServerTest::GpioAndMediaBatches()
{
    using nlohmann::json;
    return {
        {"inputs and outputs changed through REST",
         [](Ui::IntercomDataManager& manager, RestApi::IRestClient& rest) {
             std::vector<int> requests;
             if (const Ui::GPIOInfoEntry* entry = MatrixServerGpioDevice(manager, true))
             {
                 // A list of one element: the request names a single input and leaves the device's
                 // others out. Its value is the opposite of the present one, so that the request
                 // is sure to change something.
                 auto inputs = std::make_shared<std::vector<RestApi::GPIData>>(1);
                 (*inputs)[0].index = entry->data.gpi.front().index;
                 (*inputs)[0].value = !entry->data.gpi.front().value;
                 (*inputs)[0].name = L"Changed input";
                 (*inputs)[0].userValue = OrvanelCommon::UserValue::True;
                 requests.push_back(rest.ChangeGpi(QtCommon::ToStdWString(entry->data.deviceId), inputs));
             }
             if (const Ui::GPIOInfoEntry* entry = MatrixServerGpioDevice(manager, false))
             {
                 // Takes the last output where the input case takes the first.
                 auto outputs = std::make_shared<std::vector<RestApi::GPOData>>(1);
                 (*outputs)[0].index = entry->data.gpo.back().index;
                 (*outputs)[0].value = !entry->data.gpo.back().value;
                 (*outputs)[0].name = L"Changed output";
                 requests.push_back(rest.ChangeGpo(QtCommon::ToStdWString(entry->data.deviceId), outputs));
             }
             return requests;
         },
         {},
         {},
         ServerFollow::Notifications},
        // The six kinds as the server announces them: an input and an
        // output created, changed (beside a number the device does not
        // have, which is ignored) and deleted.
        {"inputs and outputs created, changed and deleted as the server announces them",
         {},
         {},
         {},
         ServerFollow::Notifications,
         {},
         [](json& configuration, Ui::IntercomDataManager& manager) {
             json notifications = json::array();
             for (const bool inputs : {true, false})
             {
                 const Ui::GPIOInfoEntry* entry = MatrixServerGpioDevice(manager, inputs);
                 if (entry == nullptr)
                     continue;
                 const std::string id = entry->data.deviceId.toStdString();
                 // The configuration keeps the two lists in different places: inputs in the
                 // device's state record, found by DeviceId, and outputs in the device record
                 // itself, found by Id.
                 json* owner = inputs ? ServerRecord(ServerRecords(configuration, "device_states"), "DeviceId", id)
                                      : ServerRecord(ServerRecords(configuration, "devices"), "Id", id);
                 if (owner == nullptr)
                 {
                     ADD_FAILURE() << "no record of " << id;
                     continue;
                 }
                 json& stored = (*owner)[inputs ? "GPI" : "GPO"];
                 // Indexing a record that lacks the key adds a null value, which the array test
                 // catches. The list must also hold an item before the creation, because the
                 // deletion below takes the first one and must not hit the created one.
                 if (!stored.is_array() || stored.empty())
                 {
                     ADD_FAILURE() << "the record of " << id << " lists no inputs or outputs";
                     continue;
                 }
                 const char* key = inputs ? "GPI" : "GPO";
                 const std::string prefix = inputs ? "GPI" : "GPO";
                 // One above the highest index in use: items 0, 1 and 2 give 3. Counting the items
                 // instead could collide with an existing index when the numbers have gaps.
                 std::uint64_t next = 0;
                 for (const json& item : stored)
                     next = std::max<std::uint64_t>(next, item.value("Index", std::uint64_t{0}) + 1);
                 const json created = MatrixServerGpioItem(next, "Created by the server", true);
                 stored.push_back(created);
                 notifications.push_back(
                     {{"Type", prefix + "CreateNotify"}, {"DeviceId", id}, {key, json::array({created})}});
                 json changed = MatrixServerGpioItem(next, "Changed by the server", false);
                 // The last item is the one just appended, so this overwrites the created record
                 // under the same index. The configuration thus ends with the changed state, as
                 // the manager does after both notifications.
                 stored.back() = changed;
                 // With next at 3 the second item has index 103, which is above every stored one.
                 // It goes into the notification but not into the configuration.
                 notifications.push_back(
                     {{"Type", prefix + "ChangeNotify"},
                      {"DeviceId", id},
                      {key, json::array({changed, MatrixServerGpioItem(next + 100, "Nowhere", true)})}});
                 // The index is read before the item is erased. The deletion notification carries
                 // bare index numbers, unlike the other two, which carry whole items.
                 const json removed = stored.front().value("Index", json());
                 stored.erase(stored.begin());
                 notifications.push_back(
                     {{"Type", prefix + "DeleteNotify"}, {"DeviceId", id}, {key, json::array({removed})}});
             }
             return notifications;
         }},
        // Only a service with pending requests is logged; nothing is
        // stored.
        {"the media services' counters",
         {},
         {},
         {},
         ServerFollow::Notifications,
         {L"; pending requests: 7; total requests: 9;"},
         [](json& configuration, Ui::IntercomDataManager&) {
             json& counters = ServerRecords(configuration, "media_services");
             if (counters.size() < 2)
                 ADD_FAILURE() << "the configuration lists the media services";
             // Clearing every service first leaves the first one as the single service with
             // pending requests, whatever the generator gave the others.
             for (json& service : counters)
                 service["PendingRequests"] = 0;
             if (!counters.empty())
             {
                 // The values 7 and 9 are the ones in the batch's expected log text and must be
                 // changed with it.
                 counters[0]["PendingRequests"] = 7;
                 counters[0]["TotalRequests"] = 9;
             }
             return json::array({{{"Type", "MediaServicesChangeNotify"}, {"Counters", counters}}});
         }},
    };
}

// The batches build on one another, so the first fatal failure ends the test instead of running
// the rest from a wrong state.
TEST_P(DataManagerMatrixServerTest, AfterEachGroupAndLayoutBatchTheManagerEqualsAFreshLoad)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    m_shown = FindShownMembers(*live);
    // Keeps the first abonent of the first device that has any; the isEmpty test stops later
    // devices from replacing it.
    for (Ui::DeviceEntry* device : live->GetDevices())
        if (!device->abonents.empty() && m_grouped.isEmpty())
            m_grouped = device->abonents.front().data.abonentId;
    for (const ServerBatch& batch : GroupAndLayoutBatches())
        ASSERT_NO_FATAL_FAILURE(RunBatch(batch));
}

TEST_P(DataManagerMatrixServerTest, AfterEachGpioAndMediaServiceBatchTheManagerEqualsAFreshLoad)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    // Inputs are required here, since without them the batches would skip the input cases
    // unnoticed. Outputs are not checked: without them those cases are skipped.
    ASSERT_NE(MatrixServerGpioDevice(*live, true), nullptr) << "the configuration has devices with inputs";
    for (const ServerBatch& batch : GpioAndMediaBatches())
        ASSERT_NO_FATAL_FAILURE(RunBatch(batch));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerMatrixServerTest, ::testing::ValuesIn(ServerSizes()), ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble

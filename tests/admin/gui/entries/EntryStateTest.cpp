// Work errors of abonents and devices, the merge of the abonents' lines into
// the device's text, the seeds of abonent requests and the member test.

#include "rest_api/Abonent.h"
#include "rest_api/OperatorAbonentChangeRequest.h"

#include "EntryHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
using namespace entrytest;
using UiEnums::DeviceConnectionState;
using UiEnums::SipStatus;
using ServerState = DeviceEntry::ServerState;

constexpr DeviceConnectionState kStateNo = DeviceConnectionState::NotConfigured;
constexpr DeviceConnectionState kOff = DeviceConnectionState::Disconnected;
constexpr DeviceConnectionState kOn = DeviceConnectionState::Connected;

QString Lines(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list.join(QLatin1Char('\n'));
}

TEST(EntryStateTest, AbonentWorkError)
{
    struct Case
    {
        const char* what;
        UiEnums::DeviceType deviceType;
        const char* abonentId;
        std::optional<SipStatus> sipStatus; // a SIP block with this status
        bool flag;
        const char* text;
    };
    const Case cases[] = {
        {"registration error", UiEnums::DeviceType::SipProxy, "sip1", SipStatus::SipRegError, true,
         "Sip registration error"},
        {"a bad id replaces the SIP line", UiEnums::DeviceType::SipProxy, "sip 1", SipStatus::SipRegError, true,
         "Invalid id"},
        {"SIP online", UiEnums::DeviceType::SipProxy, "sip1", SipStatus::Online, false, ""},
        {"SIP proxy abonent without block", UiEnums::DeviceType::SipProxy, "sip1", std::nullopt, false, ""},
        {"SIP status on another device type", UiEnums::DeviceType::Trunk, "t1", SipStatus::SipRegError, false, ""},
        {"empty id", UiEnums::DeviceType::VX612, "", std::nullopt, true, "Invalid id"},
        {"id with a blank", UiEnums::DeviceType::Desktop, "a b", std::nullopt, true, "Invalid id"},
        {"valid id", UiEnums::DeviceType::DECT, "Пульт_1.a-#", std::nullopt, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DeviceEntry device(MakeDevice("D", c.deviceType), DeviceStateData{}, 0);
        AbonentEntry& abonent = AddAbonent(device, QString::fromUtf8(c.abonentId));
        if (c.sipStatus)
        {
            AbonentSipProxySpecificData sip;
            sip.sipStatus = *c.sipStatus;
            abonent.data.specific = sip;
        }
        EXPECT_EQ(abonent.UpdateWorkError(), c.flag); // starts false and empty
        EXPECT_EQ(abonent.data.workError, c.flag);
        EXPECT_EQ(abonent.data.workErrorDesc, QString::fromUtf8(c.text));
        EXPECT_FALSE(abonent.UpdateWorkError()) << "the same result again is no change";
    }
}

TEST(EntryStateTest, AbonentWorkErrorClears)
{
    DeviceEntry device(MakeDevice("D", UiEnums::DeviceType::SipProxy), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(device, "sip1");
    AbonentSipProxySpecificData sip;
    sip.sipStatus = SipStatus::SipRegError;
    abonent.data.specific = sip;
    ASSERT_TRUE(abonent.UpdateWorkError());
    std::get<kAbonentSipProxySpecific>(abonent.data.specific).sipStatus = SipStatus::Online;
    EXPECT_TRUE(abonent.UpdateWorkError());
    EXPECT_FALSE(abonent.data.workError);
    EXPECT_TRUE(abonent.data.workErrorDesc.isEmpty());
}

TEST(EntryStateTest, DeviceWorkError)
{
    struct Case
    {
        const char* what;
        const char* deviceId;
        DeviceConnectionState state, a1, a2, b1, b2;
        const char* rtpAddr;
        const char* rtpAddr2;
        ServerState server;
        QString text;
    };
    const QString lack = "Lack of a second server with configured redundancy";
    const QString second = "No connection on the second network";
    const Case cases[] = {
        {"all well", "D1", kOn, kOn, kOn, kOn, kOn, "10.0.0.1", "10.1.0.1", {2, 0}, ""},
        {"disconnected with a bad id: no redundancy line", "D 1", kOff, kOff, kOff, kOff, kOff, "10.0.0.1",
         "10.1.0.1", {2, 0}, Lines({"Invalid device id", "Not connected"})},
        {"bad id alone", "", kOn, kStateNo, kStateNo, kStateNo, kStateNo, "", "", {0, 0}, "Invalid device id"},
        {"on A, standby B1 down", "D1", kOn, kOn, kOn, kOff, kOn, "10.0.0.1", "", {2, 0}, lack},
        {"on A, standby B1 down, loop-back address", "D1", kOn, kOn, kOn, kOff, kOn, "127.0.0.1", "", {2, 0}, ""},
        {"on A, standby B2 down", "D1", kOn, kOn, kOn, kOn, kOff, "", "10.1.0.1", {2, 0}, lack},
        {"on A, standby B1 not configured", "D1", kOn, kOn, kOn, kStateNo, kStateNo, "10.0.0.1", "10.1.0.1", {2, 0}, ""},
        {"on B, standby A1 down", "D1", kOn, kOff, kOn, kOn, kOn, "10.0.0.1", "", {2, 1}, lack},
        {"on B, B1 down is not the standby", "D1", kOn, kOn, kOn, kOff, kOn, "10.0.0.1", "", {2, 1}, ""},
        {"no redundancy: standby down is fine", "D1", kOn, kOn, kOn, kOff, kOff, "10.0.0.1", "", {0, 0}, ""},
        {"redundancy, role unknown", "D1", kOn, kOff, kOff, kOff, kOff, "10.0.0.1", "10.1.0.1", {2, -1}, ""},
        {"on A, second network down", "D1", kOn, kOn, kOff, kOn, kOn, "", "10.1.0.1", {0, 0}, second},
        {"on A, second network down, loop-back", "D1", kOn, kOn, kOff, kOn, kOn, "", "127.1.0.1", {0, 0}, ""},
        {"on A, second network down, no address", "D1", kOn, kOn, kOff, kOn, kOn, "10.0.0.1", "", {0, 0}, ""},
        {"on B, second network down", "D1", kOn, kOn, kOn, kOn, kOff, "", "10.1.0.1", {1, 1}, second},
        {"on A, both lines", "D1", kOn, kOn, kOff, kOn, kOff, "", "10.1.0.1", {2, 0}, lack + "\n" + second},
        {"all three of the id, standby and second network", "D 1", kOn, kOn, kOff, kOff, kOn, "10.0.0.1",
         "10.1.0.1", {2, 0}, Lines({"Invalid device id"}) + "\n" + lack + "\n" + second},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DeviceStateData state;
        state.connectionState = c.state;
        state.connectionStateA1 = c.a1;
        state.connectionStateA2 = c.a2;
        state.connectionStateB1 = c.b1;
        state.connectionStateB2 = c.b2;
        state.clientRtpAddr = c.rtpAddr;
        state.clientRtpAddr2 = c.rtpAddr2;
        DeviceEntry device(MakeDevice(QString::fromUtf8(c.deviceId), UiEnums::DeviceType::VX612), state, 0);
        EXPECT_EQ(device.UpdateWorkError(c.server), !c.text.isEmpty());
        EXPECT_EQ(device.data.workError, !c.text.isEmpty());
        EXPECT_EQ(device.data.workErrorDesc, c.text);
        EXPECT_FALSE(device.UpdateWorkError(c.server)) << "the same result again is no change";
    }
}

// A device with a failing and a sound abonent, merged as the data manager
// does: abonent update, device update, merge.
class DeviceMergeTest : public ::testing::Test
{
protected:
    DeviceMergeTest()
    {
        device = std::make_unique<DeviceEntry>(MakeDevice("D 1", UiEnums::DeviceType::None), DeviceStateData{}, 0);
        bad = &AddAbonent(*device, "bad id");
        good = &AddAbonent(*device, "good");
    }

    bool Refresh(AbonentEntry& abonent)
    {
        const bool abonentChanged = abonent.UpdateWorkError();
        const bool deviceChanged = device->UpdateWorkError(server);
        const bool merged = device->MergeAbonentWorkErrors();
        return abonentChanged || deviceChanged || merged;
    }

    std::unique_ptr<DeviceEntry> device;
    AbonentEntry* bad;
    AbonentEntry* good;
    ServerState server{0, 0};
};

TEST_F(DeviceMergeTest, MergesRepeatWithoutRepeatingLines)
{
    const QString expected = Lines({"Invalid device id", "Abonent bad id : Invalid id"});
    EXPECT_TRUE(Refresh(*bad));
    EXPECT_EQ(device->data.workErrorDesc, expected);
    EXPECT_TRUE(device->data.workError);
    // Two more abonent changes in a row, then merges on their own.
    EXPECT_FALSE(Refresh(*good));
    EXPECT_FALSE(Refresh(*bad));
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(device->MergeAbonentWorkErrors());
    EXPECT_EQ(device->data.workErrorDesc, expected);
    EXPECT_EQ(device->data.workErrorDesc.count(QStringLiteral("Abonent ")), 1);
    // The device's own lines stay its own.
    EXPECT_TRUE(device->ownWorkError);
    EXPECT_EQ(device->ownWorkErrorDesc, "Invalid device id");
}

TEST_F(DeviceMergeTest, CombinedStates)
{
    struct Case
    {
        const char* what;
        const char* deviceId;
        const char* firstId;
        const char* secondId;
        bool flag;
        QString text;
    };
    const Case cases[] = {
        {"nothing wrong", "D1", "a", "b", false, ""},
        {"device only", "D 1", "a", "b", true, "Invalid device id"},
        {"abonent only", "D1", "a a", "b", true, "Abonent a a : Invalid id"},
        {"both abonents, in order", "D1", "a a", "", true, Lines({"Abonent a a : Invalid id", "Abonent  : Invalid id"})},
        {"device and abonent", "D 1", "a", "b b",  true, Lines({"Invalid device id", "Abonent b b : Invalid id"})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        device->data.deviceId = QString::fromUtf8(c.deviceId);
        bad->data.abonentId = QString::fromUtf8(c.firstId);
        good->data.abonentId = QString::fromUtf8(c.secondId);
        // Whether anything changed depends on the previous row.
        Refresh(*bad);
        Refresh(*good);
        EXPECT_EQ(device->data.workError, c.flag);
        EXPECT_EQ(device->data.workErrorDesc, c.text);
        EXPECT_FALSE(device->MergeAbonentWorkErrors());
    }
}

TEST_F(DeviceMergeTest, MergeFollowsAbonentChanges)
{
    device->data.deviceId = "D1";
    ASSERT_TRUE(Refresh(*bad));
    EXPECT_EQ(device->data.workErrorDesc, "Abonent bad id : Invalid id");
    // The abonent is mended: its line goes, and the device is sound again.
    bad->data.abonentId = "mended";
    EXPECT_TRUE(bad->UpdateWorkError());
    EXPECT_TRUE(device->MergeAbonentWorkErrors());
    EXPECT_FALSE(device->data.workError);
    EXPECT_TRUE(device->data.workErrorDesc.isEmpty());
    // The device loses its connection: its own line comes first.
    bad->data.abonentId = "bad again";
    device->networkState.connectionState = kOff;
    EXPECT_TRUE(Refresh(*bad));
    EXPECT_EQ(device->data.workErrorDesc, Lines({"Not connected", "Abonent bad again : Invalid id"}));
}

TEST(EntryStateTest, AbonentRequestSeeds)
{
    DeviceEntry device(MakeDevice("dev-7", UiEnums::DeviceType::VX612), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(device, "abo-3");
    abonent.data.title = "Title";
    abonent.data.enabled = true;
    abonent.data.inGain = 4.0f;

    const std::shared_ptr<RestApi::Abonent> change = abonent.FillRestAbonent();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->id, L"abo-3");
    EXPECT_EQ(change->deviceId, L"dev-7");
    EXPECT_FALSE(change->title.has_value());
    EXPECT_FALSE(change->enabled.has_value());
    EXPECT_FALSE(change->inGain.has_value());
    EXPECT_TRUE(change->customAttributeValues.empty());
    EXPECT_NE(abonent.FillRestAbonent(), change) << "every call makes a new record";

    const auto operatorData = abonent.MakeOperatorDataRequest();
    ASSERT_NE(operatorData, nullptr);
    EXPECT_EQ(operatorData->Id, L"abo-3");
    EXPECT_EQ(operatorData->DeviceId, L"dev-7");
    EXPECT_FALSE(operatorData->InGain.has_value());
    EXPECT_FALSE(operatorData->OutGain.has_value());
    EXPECT_FALSE(operatorData->Alias.has_value());
    EXPECT_FALSE(operatorData->Comment.has_value());
    EXPECT_FALSE(operatorData->TestMode.has_value());
}

TEST(EntryStateTest, ChannelRecordForAbonent)
{
    auto device = std::make_unique<DeviceEntry>(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(*device, "A");
    const IcomChannelRecord record(abonent);
    EXPECT_EQ(record.abonent, abonent.GetSelfRef()) << "a copy of the abonent's own cell";
    EXPECT_EQ(LinkedEntry(record.abonent), &abonent);
    EXPECT_EQ(record.data, IcomChannelData{});
    EXPECT_EQ(record.data.ioMode, UiEnums::IntercomIoMode::Io);
    EXPECT_TRUE(record.data.slotName.isEmpty());
    device.reset();
    EXPECT_NE(record.abonent, nullptr);
    EXPECT_EQ(LinkedEntry(record.abonent), nullptr) << "the abonent's death reads as missing";
}

TEST(EntryStateTest, HasMemberWithId)
{
    DeviceEntry device(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& a = AddAbonent(device, "Abo");
    AbonentEntry& b = AddAbonent(device, "b");
    IcomConnectionEntry empty(MakeConnection("e", UiEnums::IntercomConnectionType::PartnerConnection));
    IcomConnectionEntry connection(MakeConnection("c", UiEnums::IntercomConnectionType::GroupConnection));
    AddMember(connection, a);
    AddMember(connection, b);
    struct Case
    {
        const char* id;
        bool found;
    };
    const Case cases[] = {{"Abo", true}, {"b", true}, {"abo", false}, {"Abo ", false}, {"", false}, {"c", false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(connection.HasMemberWithId(c.id), c.found) << c.id;
        EXPECT_FALSE(empty.HasMemberWithId(c.id)) << c.id;
    }
}
} // namespace

// The device objects outside the panel family (desktop client, SIP proxy,
// VX-604, trunk, media server) driven through QML, and the device factory's
// choice of class: edits travel in the device's own block, read-only values
// follow only the server, and an object over another kind of device, or
// whose entry is gone, reads defaults and sends nothing.

#include "DeviceSpecificFixture.h"

#include "entryobjects/DeviceDesktopObject.h"
#include "entryobjects/DeviceMerivoObject.h"
#include "entryobjects/DeviceSipProxyObject.h"
#include "entryobjects/DeviceTrunkObject.h"
#include "entryobjects/DeviceVx604Object.h"
#include "entryobjects/DeviceVx612Object.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaProperty>
#include <QtTest/QSignalSpy>

namespace
{
using namespace devspectest;
using UiEnums::DeviceType;

// The leading comma is needed because DeviceRecordText appends these members straight after the
// type string. Each of the six block values differs from its counterpart in the second desktop
// record of the round-trip test, for example 600 against 45 for the timeout, so a property that
// fails to travel shows up there as a difference.
const std::wstring kDesktopMembers = LR"(,"Title":"Desk","DesktopSpecific":{"LayoutRows":2,"LayoutColumns":3,
    "AllowChannelWiseSpeakerGain":false,"AllowChannelWiseMicGain":true,"AllowOffPartner":false,
    "FreeChannelInactivityTimeoutSec":600})";
// The role stays Partner in the round-trip test's second record too. It has no QML setter, so a
// differing role could not be copied and the comparison would fail.
const std::wstring kTrunkMembers = LR"(,"TrunkSpecific":{"Role":"Partner","OperationMode":"Conference"})";
// Logging is also the first case of the media server test, which therefore starts with a refresh
// that changes nothing.
const std::wstring kMerivoMembers = LR"(,"MerivoSpecific":{"ServiceType":"Logging"})";
// The block names no extended boards. Tests that need boards push them into the parsed data before
// the entry is built, and the board counts they expect rely on the list starting empty.
const std::wstring kVx604Members = LR"(,"Vx604Specific":{"BoardInfo":"rack 1",
    "ScreensaverConfig":{"UseScreensaver":true,"ScreensaverOnTimeS":60,"ScreensaverText":"Hall",
                         "ForcedScreensaver":false}})";
// The shown text joins UserName and InternalInfo with a space, so the first transport reads "pbx
// udp 5060", and its InternalKey is shown as the number.
const std::wstring kSipProxyMembers = LR"(,"SipProxySpecific":{"SipTransportList":[
    {"InternalKey":"udp-1","InternalId":0,"UserName":"pbx","InternalInfo":"udp 5060"},
    {"InternalKey":"","InternalId":4,"UserName":"x","InternalInfo":"y"}]})";

using OtherDeviceObjectTest = SpecificDeviceFixture;

// The records carry no block at all, only id and type, so this also requires that reading a bare
// record still gives the data the matching class looks for. Otherwise the object would be made but
// report itself invalid.
TEST_F(OtherDeviceObjectTest, TheFactoryMakesTheClassOfTheDevicesBlock)
{
    struct Case
    {
        DeviceType type;
        // Compared with the run-time meta-object's class name, namespace included. A derived class
        // or the plain base object in place of the expected one therefore fails, although the cast
        // to DeviceObject accepts both.
        const char* className;
    };
    // Several models share a class: VX608 and VX616S get that of VX612, and VX607 that of VX604.
    // DECT gets the base class.
    const Case cases[] = {
        {DeviceType::VX601, "OrvAdmin::Ui::DeviceVx601Object"},
        {DeviceType::VX605, "OrvAdmin::Ui::DeviceVx6xxObject"},
        {DeviceType::VX612, "OrvAdmin::Ui::DeviceVx612Object"},
        {DeviceType::VX608, "OrvAdmin::Ui::DeviceVx612Object"},
        {DeviceType::VX616S, "OrvAdmin::Ui::DeviceVx612Object"},
        {DeviceType::VX632, "OrvAdmin::Ui::DeviceVx632Object"},
        {DeviceType::Desktop, "OrvAdmin::Ui::DeviceDesktopObject"},
        {DeviceType::SipProxy, "OrvAdmin::Ui::DeviceSipProxyObject"},
        {DeviceType::VX604, "OrvAdmin::Ui::DeviceVx604Object"},
        {DeviceType::VX607, "OrvAdmin::Ui::DeviceVx604Object"},
        {DeviceType::Trunk, "OrvAdmin::Ui::DeviceTrunkObject"},
        {DeviceType::Merivo, "OrvAdmin::Ui::DeviceMerivoObject"},
        {DeviceType::DECT, "OrvAdmin::Ui::DeviceObject"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // The counter gives each entry its own id, F1 to F13.
        DeviceEntry& entry = AddEntry(ReadDeviceData(QStringLiteral("F%1").arg(++n), c.type, L""));
        auto* object = ObjectOf<DeviceObject>(entry);
        // ObjectOf reports a failed cast with a non-fatal check and returns null, so the test has
        // to stop here before the pointer is used.
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->metaObject()->className(), c.className);
        EXPECT_TRUE(panel->property("shownValid").toBool()) << "each class finds its block";
        // The second factory returns null, so the call can give the same object back only if the
        // entry holds on to the first one and ignores the new factory's result.
        EXPECT_EQ(entry.GetObject([] { return nullptr; }), object) << "the entry keeps the object it made";
    }
}

// Changing one value sends all six members of the block, the untouched ones with their stored
// values. The first case edits only the column count from 3 to 4, and the record still carries
// rows 2 and timeout 600.
TEST_F(OtherDeviceObjectTest, DesktopEditsTravelInTheWholeDesktopBlock)
{
    struct Case
    {
        const char* expression;
        // The expected content of DesktopSpecific alone. The loop wraps it with the id, the empty
        // attribute values and the empty abonent list that the change record also holds.
        const wchar_t* record;
    };
    const Case cases[] = {
        {"layoutColumns = 4", LR"({"LayoutColumns":4,"LayoutRows":2,"AllowChannelWiseSpeakerGain":false,
            "AllowChannelWiseMicGain":true,"AllowOffPartner":false,"FreeChannelInactivityTimeoutSec":600})"},
        {"layoutRows = 5; allowOffPartner = true", LR"({"LayoutColumns":3,"LayoutRows":5,
            "AllowChannelWiseSpeakerGain":false,"AllowChannelWiseMicGain":true,"AllowOffPartner":true,
            "FreeChannelInactivityTimeoutSec":600})"},
        {"allowChannelWiseSpeakerGain = true; allowChannelWiseMicGain = false; "
         "freeChannelInactivityTimeoutSec = 30",
         LR"({"LayoutColumns":3,"LayoutRows":2,"AllowChannelWiseSpeakerGain":true,"AllowChannelWiseMicGain":false,
            "AllowOffPartner":false,"FreeChannelInactivityTimeoutSec":30})"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        const QString id = QStringLiteral("D%1").arg(++n);
        DeviceEntry& entry = AddEntry(ReadDeviceData(id, DeviceType::Desktop, kDesktopMembers));
        auto* object = ObjectOf<DeviceDesktopObject>(entry);
        Run(object, QString::fromLatin1(c.expression));
        // Read through the panel's binding, which QML evaluates again only on a change signal. A
        // flag that flips silently would pass a direct call to modified() but fails here.
        EXPECT_TRUE(panel->property("shownModified").toBool());
        // Apply empties the client's log first and expects exactly one device record, so nothing
        // from an earlier case can be counted.
        const JSON::Value record = Apply(object);
        EXPECT_EQ(record.ToString(), Canonical(L"{\"Id\":\"" + QtCommon::ToStdWString(id) +
                                               L"\",\"DesktopSpecific\":" + c.record +
                                               L",\"CustomAttributeValues\":{},\"Abonents\":[]}"));
    }

    // Back to the stored values: clean, nothing to send; a reset restores
    // each edited value with its signal.
    DeviceEntry& entry = AddEntry(ReadDeviceData(QStringLiteral("D9"), DeviceType::Desktop, kDesktopMembers));
    auto* object = ObjectOf<DeviceDesktopObject>(entry);
    // The flag comes from comparing with the stored values, not from a setter having run: 3 to 9
    // and back to 3 leaves no difference. The call to apply then returns -1, the result for
    // nothing sent.
    Run(object, QStringLiteral("layoutColumns = 9; layoutColumns = 3"));
    EXPECT_FALSE(object->modified());
    EXPECT_EQ(Run(object, QStringLiteral("applyChanges(false)")).toInt(), -1);
    Run(object, QStringLiteral("layoutRows = 7; allowOffPartner = true"));
    // The spies are created after the edits, so they count only what the reset emits: one signal
    // for rows going from 7 back to 2, none for columns, which already hold 3.
    QSignalSpy rowsChanged(object, &DeviceDesktopObject::layoutRowsChanged);
    QSignalSpy columnsChanged(object, &DeviceDesktopObject::layoutColumnsChanged);
    object->resetChanges();
    EXPECT_EQ(rowsChanged.count(), 1);
    EXPECT_EQ(columnsChanged.count(), 0);
    EXPECT_EQ(Shown("layoutRows").toUInt(), 2u);
    EXPECT_FALSE(Shown("allowOffPartner").toBool());
    EXPECT_FALSE(panel->property("shownModified").toBool());
}

// Two directions of data flow in one block: the operation mode is edited in QML and sent, while
// the role comes from the entry's data through a refresh. Neither may disturb the other.
TEST_F(OtherDeviceObjectTest, TheTrunkSendsItsOperationModeAndTakesItsRoleFromTheServer)
{
    DeviceEntry& entry = AddEntry(ReadDeviceData(QStringLiteral("T1"), DeviceType::Trunk, kTrunkMembers));
    auto* object = ObjectOf<DeviceTrunkObject>(entry);
    EXPECT_EQ(Shown("trunkRole").toInt(), static_cast<int>(UiEnums::TrunkRole::Partner));
    const QMetaObject* meta = object->metaObject();
    EXPECT_FALSE(meta->property(meta->indexOfProperty("trunkRole")).isWritable()) << "not from QML";

    // The script gets the enumerator as a plain number, so the property has to accept an integer
    // from QML.
    Run(object, QStringLiteral("trunkOperationMode = %1").arg(static_cast<int>(UiEnums::TrunkOperationMode::Proxy)));
    EXPECT_TRUE(panel->property("shownModified").toBool());
    // Unlike the desktop block, the trunk block holds only the editable member. The role is left
    // out of the record although the stored data has it.
    EXPECT_EQ(Apply(object).ToString(),
              Canonical(LR"({"Id":"T1","TrunkSpecific":{"OperationMode":"Proxy"},"CustomAttributeValues":{},
                             "Abonents":[]})"));

    // The server's notification: the role arrives through its refresh.
    QSignalSpy roleChanged(object, &DeviceTrunkObject::trunkRoleChanged);
    // Stands for the server's update: the entry's data is written directly and the object learns
    // of it only by the refresh. The second refresh finds the same role and must stay silent,
    // hence one signal for two calls.
    std::get<TrunkDeviceData>(entry.data.specific).trunkRole = UiEnums::TrunkRole::Master;
    object->refreshTrunkRole();
    object->refreshTrunkRole();
    EXPECT_EQ(roleChanged.count(), 1);
    EXPECT_EQ(Shown("trunkRole").toInt(), static_cast<int>(UiEnums::TrunkRole::Master));
    // Sending does not by itself end the edit. The entry's data still says Conference while the
    // object holds Proxy, so a fresh comparison keeps the flag set after the role has changed.
    object->checkModified();
    EXPECT_TRUE(object->modified()) << "the operation mode is still edited";
    object->resetChanges();
    EXPECT_EQ(object->trunkOperationMode(), UiEnums::TrunkOperationMode::Conference);
    EXPECT_FALSE(object->modified());
}

// The answer depends on the service type alone: Logging and Generator say no and the other listed
// types say yes, Undefined included.
TEST_F(OtherDeviceObjectTest, TheMediaServerTellsWhetherRtpSynchronizationApplies)
{
    using UiEnums::MerivoServiceType;
    struct Case
    {
        MerivoServiceType type;
        bool applicable;
    };
    // The order matters for the signal count. The first case equals the stored type and each later
    // one differs from the case before it, so seven refreshes give six signals.
    const Case cases[] = {
        {MerivoServiceType::Logging, false},   {MerivoServiceType::Generator, false},
        {MerivoServiceType::Undefined, true},  {MerivoServiceType::RtpProxy, true},
        {MerivoServiceType::AES67, true},      {MerivoServiceType::Orvanel, true},
        {MerivoServiceType::Meter, true},
    };
    DeviceEntry& entry = AddEntry(ReadDeviceData(QStringLiteral("S1"), DeviceType::Merivo, kMerivoMembers));
    auto* object = ObjectOf<DeviceMerivoObject>(entry);
    EXPECT_EQ(Shown("svcType").toInt(), static_cast<int>(MerivoServiceType::Logging));
    QSignalSpy svcChanged(object, &DeviceMerivoObject::svcTypeChanged);
    int expectedSignals = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Taken before the entry is written, while the object still shows the previous type. After
        // the write and the refresh the two would be equal and no signal would be expected.
        const bool changes = object->svcType() != c.type;
        std::get<MerivoDeviceData>(entry.data.specific).svcType = c.type;
        object->refreshSvcType();
        expectedSignals += changes ? 1 : 0;
        EXPECT_EQ(svcChanged.count(), expectedSignals);
        EXPECT_EQ(Run(object, QStringLiteral("isRtpSynchronizationApplicable()")).toBool(), c.applicable);
    }
    // Runs the comparison explicitly, so a false flag is the result of comparing and not just one
    // that nothing has updated.
    object->checkModified();
    EXPECT_FALSE(object->modified()) << "a server value is no edit";
}

// Boards are put into the parsed data by hand and the layout is read back as QML gets it, a list
// of maps. In the first case Analog takes slots 0 to 3, Dante takes eight from slot 4, the empty
// place gives no item, and AES starts at 12.
TEST_F(OtherDeviceObjectTest, Vx604BoardsAreLaidOutByTheirSlotCount)
{
    using UiEnums::Vx604BoardType;
    struct Case
    {
        const char* name;
        std::vector<Vx604BoardType> boards;
        std::vector<std::tuple<unsigned, unsigned, Vx604BoardType>> layout; // first, count, type
    };
    const Case cases[] = {
        {"wide board then an empty place",
         {Vx604BoardType::Analog, Vx604BoardType::Dante, Vx604BoardType::None, Vx604BoardType::AES},
         {{0, 4, Vx604BoardType::Analog}, {4, 8, Vx604BoardType::Dante}, {12, 4, Vx604BoardType::AES}}},
        {"a board after a wide one is its second half",
         {Vx604BoardType::Dante, Vx604BoardType::Analog, Vx604BoardType::MIC},
         {{0, 8, Vx604BoardType::Dante}, {4, 8, Vx604BoardType::MIC}}},
        {"empty places only", {Vx604BoardType::None, Vx604BoardType::None}, {}},
        {"no boards", {}, {}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceData data = ReadDeviceData(QStringLiteral("B%1").arg(++n), DeviceType::VX604, kVx604Members);
        for (Vx604BoardType type : c.boards)
        {
            DeviceBoardInfo board;
            board.type = type;
            std::get<Vx604DeviceData>(data.specific).boardInfoExtended.push_back(board);
        }
        // The boards have to be in the data before it is moved into the entry, because the object
        // is made over the entry's copy and no refresh follows here.
        auto* object = ObjectOf<DeviceVx604Object>(AddEntry(std::move(data)));
        const QVariantList layout = Run(object, QStringLiteral("getAudioIoBoardsLayout()")).toList();
        // A wrong size ends the test, since the loop below indexes the list by the expected count.
        ASSERT_EQ(static_cast<std::size_t>(layout.size()), c.layout.size());
        for (std::size_t i = 0; i < c.layout.size(); ++i)
        {
            const QVariantMap board = layout[static_cast<int>(i)].toMap();
            const auto& [first, count, type] = c.layout[i];
            EXPECT_EQ(board.value(QStringLiteral("boardFirstSlot")).toUInt(), first) << i;
            EXPECT_EQ(board.value(QStringLiteral("boardSlotsNum")).toUInt(), count) << i;
            EXPECT_EQ(board.value(QStringLiteral("boardType")).toInt(), static_cast<int>(type)) << i;
            EXPECT_FALSE(board.value(QStringLiteral("boardName")).toString().isEmpty()) << i;
        }
    }
}

// The screensaver values are reachable from two sides, the device's own properties and a separate
// screensaver object, and both must show the same state. The device object sends and resets them.
TEST_F(OtherDeviceObjectTest, Vx604ScreensaverEditsGoThroughItsObjectAndTravelInTheBoardBlock)
{
    DeviceData data = ReadDeviceData(QStringLiteral("V1"), DeviceType::VX604, kVx604Members);
    DeviceBoardInfo board;
    board.type = UiEnums::Vx604BoardType::Analog;
    std::get<Vx604DeviceData>(data.specific).boardInfoExtended.push_back(board);
    DeviceEntry& entry = AddEntry(std::move(data));
    auto* object = ObjectOf<DeviceVx604Object>(entry);
    DeviceScreensaverConfigObject* saver = object->getScreensaverObject();
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(Shown("boardInfo").toString(), QStringLiteral("rack 1"));
    EXPECT_EQ(Shown("screensaverText").toString(), QStringLiteral("Hall"));

    // Watches both sides of one edit. Each must signal exactly once, so a setter that emits itself
    // and also forwards the inner object's signal would be counted twice.
    QSignalSpy deviceSignal(object, &DeviceVx604Object::screensaverOnTimeSChanged);
    QSignalSpy saverSignal(saver, &DeviceScreensaverConfigObject::screensaverOnTimeSChanged);
    Run(object, QStringLiteral("screensaverOnTimeS = 90"));
    EXPECT_EQ(saver->screensaverOnTimeS(), 90u);
    EXPECT_EQ(deviceSignal.count(), 1);
    EXPECT_EQ(saverSignal.count(), 1);
    EXPECT_TRUE(panel->property("shownModified").toBool());
    // An edit through the screensaver object marks the device too.
    Run(saver, QStringLiteral("forcedScreensaver = true"));
    EXPECT_TRUE(Shown("forcedScreensaver").toBool());

    const JSON::Value record = Apply(object);
    // The lookup gives a null pointer when the block is missing, so the assertion must come before
    // the section is used, and it prints the record that was sent.
    const JSON::Value* section = record.FindItem(L"Vx604Specific");
    ASSERT_NE(section, nullptr) << Narrow(record.ToString());
    // The two edits arrive together with the two untouched values, and the board text and board
    // list go along unchanged in the same block.
    EXPECT_EQ(section->GetItem(L"ScreensaverConfig").ToString(),
              Canonical(LR"({"UseScreensaver":true,"ScreensaverOnTimeS":90,"ScreensaverText":"Hall",
                             "ForcedScreensaver":true})"));
    EXPECT_EQ(section->GetItem(L"BoardInfo").GetString(), L"rack 1");
    EXPECT_EQ(section->GetItem(L"BoardInfoExtended").GetArraySize(), 1u);

    // A changed board list arrives by refresh, once; a reset restores the
    // screensaver and leaves the object clean.
    QSignalSpy boardsChanged(object, &DeviceVx604Object::boardInfoExtendedChanged);
    // The stored list now has two boards. The first refresh takes them over and signals, and the
    // second sees no difference.
    std::get<Vx604DeviceData>(entry.data.specific).boardInfoExtended.push_back(board);
    object->refreshBoardInfoExtended();
    object->refreshBoardInfoExtended();
    EXPECT_EQ(boardsChanged.count(), 1);
    EXPECT_EQ(object->boardInfoExtended().size(), 2u);
    object->resetChanges();
    EXPECT_EQ(Shown("screensaverOnTimeS").toUInt(), 60u);
    EXPECT_FALSE(Shown("forcedScreensaver").toBool());
    // One signal for the edit from 60 to 90 and one for the reset back to 60. The added board does
    // not count as an edit, so the panel ends up unmodified.
    EXPECT_EQ(deviceSignal.count(), 2);
    EXPECT_FALSE(panel->property("shownModified").toBool());
}

// The transports are a child object that reports its own changes, so the device's flag has two
// sources: this report, which sets it directly, and the comparison that setters run.
TEST_F(OtherDeviceObjectTest, SipProxyTransportsMarkTheDeviceModifiedAndReloadOnReset)
{
    DeviceEntry& entry = AddEntry(ReadDeviceData(QStringLiteral("X1"), DeviceType::SipProxy, kSipProxyMembers));
    auto* object = ObjectOf<DeviceSipProxyObject>(entry);
    const QVariantList shown = Shown("sipTransportInfo").toList();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].toMap().value(QStringLiteral("string")).toString(), QStringLiteral("pbx udp 5060"));
    EXPECT_EQ(shown[0].toMap().value(QStringLiteral("number")).toString(), QStringLiteral("udp-1"));
    EXPECT_EQ(shown[1].toMap().value(QStringLiteral("number")).toString(), QString()) << "not initialized";

    auto* transports = object->findChild<SipTransportsObject*>();
    ASSERT_NE(transports, nullptr);
    // Emits the child's signal by hand. No transport value has changed, so a comparison of records
    // would leave the flag false, and only the connection to the device can raise it.
    Q_EMIT transports->setModified(true);
    EXPECT_TRUE(panel->property("shownModified").toBool()) << "without a record comparison";
    Run(object, QStringLiteral("title = 'Proxy'"));
    EXPECT_TRUE(object->modified());
    // Sets the flag directly and leaves the new title in the buffer. The later comment edit runs
    // the comparison, which raises the flag again.
    object->setModifiedSlot(false);
    EXPECT_FALSE(object->modified()) << "cleared even with another edit in the buffer";
    Run(object, QStringLiteral("comment = 'c'"));
    EXPECT_TRUE(object->modified()) << "the next setter compares again";

    QSignalSpy listChanged(object, &DeviceSipProxyObject::sipTransportInfoChanged);
    object->resetChanges();
    EXPECT_EQ(listChanged.count(), 1) << "announced even though the list did not change";
    EXPECT_FALSE(object->modified());
    // Shrinks the stored list from two transports to one. The refresh brings the spy to two, after
    // the one signal from the reset.
    std::get<std::vector<SipTransportInfoData>>(entry.data.specific).pop_back();
    object->refreshSipTransports();
    EXPECT_EQ(listChanged.count(), 2);
    EXPECT_EQ(Shown("sipTransportInfo").toList().size(), 1);
}

// Every writable property a class adds, set to a second record's value: the
// change record merged into the first record reads back as the second.
TEST_F(OtherDeviceObjectTest, EveryPropertyRoundTripsThroughTheChangeRecord)
{
    struct Case
    {
        DeviceType type;
        std::wstring first;
        std::wstring second;
        // How many writable properties the class adds beyond DeviceObject. A new writable property
        // makes the count fail until this number, and with it the case's records, are looked at
        // again.
        int writable;
    };
    const Case cases[] = {
        {DeviceType::Desktop, kDesktopMembers,
         LR"(,"Title":"Desk","DesktopSpecific":{"LayoutRows":4,"LayoutColumns":6,"AllowChannelWiseSpeakerGain":true,
            "AllowChannelWiseMicGain":false,"AllowOffPartner":true,"FreeChannelInactivityTimeoutSec":45})",
         6},
        {DeviceType::Trunk, kTrunkMembers, LR"(,"TrunkSpecific":{"Role":"Partner","OperationMode":"Proxy"})", 1},
        {DeviceType::VX604, kVx604Members, LR"(,"Vx604Specific":{"BoardInfo":"rack 1",
            "ScreensaverConfig":{"UseScreensaver":false,"ScreensaverOnTimeS":15,"ScreensaverText":"Night",
                                 "ForcedScreensaver":true}})",
         4},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        const QString id = QStringLiteral("R%1").arg(++n);
        // The reference stays valid when the next entry is added, because the vector holds
        // pointers and growing it does not move the entries themselves.
        DeviceEntry& first = AddEntry(ReadDeviceData(id, c.type, c.first));
        DeviceEntry& second = AddEntry(ReadDeviceData(id, c.type, c.second));
        auto* target = ObjectOf<DeviceObject>(first);
        // Binding the second object replaces the panel, so nothing in QML points at the first any
        // more. The engine's kept list is what protects it from collection.
        auto* source = ObjectOf<DeviceObject>(second);

        // Every writable property the class adds to the device object.
        EXPECT_EQ(CopyWritableProperties(target, source, DeviceObject::staticMetaObject.propertyCount()), c.writable);
        const JSON::Value sent = Apply(target);
        // Lays the sent members over the first record as the server would. The trunk record has no
        // role, so the merged block keeps the first record's Partner.
        const DeviceData readBack = ReadMerged(DeviceRecordText(id, c.type, c.first), sent);
        // Compares only the model-specific data. Title and the other common values are outside
        // this test.
        EXPECT_TRUE(readBack.specific == second.data.specific) << Narrow(sent.ToString());
    }
}

// Two ways for an object to lose its block: it never matched the entry's kind of device, or the
// entry is destroyed under it. In both, reading must give defaults and applying must return -1.
TEST_F(OtherDeviceObjectTest, OverAnotherKindOfDeviceOrWithoutItsEntryTheObjectsReadDefaultsAndSendNothing)
{
    // Each class over the block of another kind of device.
    DeviceEntry& dect = AddEntry(ReadDeviceData(QStringLiteral("N1"), DeviceType::DECT, L""));
    // The objects are made directly, since the factory would choose the base class for this
    // device. The two checks after the loop pick objects by position, so the order of insertion
    // matters.
    std::vector<std::unique_ptr<DeviceObject>> mismatched;
    mismatched.push_back(std::make_unique<DeviceDesktopObject>(editor, dect));
    mismatched.push_back(std::make_unique<DeviceSipProxyObject>(editor, dect));
    mismatched.push_back(std::make_unique<DeviceVx604Object>(editor, dect));
    mismatched.push_back(std::make_unique<DeviceTrunkObject>(editor, dect));
    mismatched.push_back(std::make_unique<DeviceMerivoObject>(editor, dect));
    for (const auto& object : mismatched)
    {
        SCOPED_TRACE(object->metaObject()->className());
        // The vector owns these objects. Without this, wrapping a parentless object for the engine
        // in Bind would hand it to the garbage collector, and it could be deleted twice.
        QJSEngine::setObjectOwnership(object.get(), QJSEngine::CppOwnership);
        Bind(object.get());
        EXPECT_FALSE(panel->property("shownValid").toBool());
        EXPECT_EQ(Run(object.get(), QStringLiteral("applyChanges(false)")).toInt(), -1);
    }
    EXPECT_EQ(static_cast<DeviceVx604Object*>(mismatched[2].get())->getScreensaverObject(), nullptr);
    EXPECT_TRUE(Run(mismatched[1].get(), QStringLiteral("sipTransportInfo")).toList().isEmpty());

    // Live objects whose entries go away while QML holds them.
    struct Case
    {
        DeviceType type;
        std::wstring members;
        // Media server and SIP proxy are edited through the common title, while the value read
        // back afterwards is one of their own.
        const char* edit;
        const char* readBack;
    };
    const Case cases[] = {
        {DeviceType::Desktop, kDesktopMembers, "layoutColumns = 8", "layoutColumns"},
        {DeviceType::Trunk, kTrunkMembers, "trunkOperationMode = 1", "trunkOperationMode"},
        {DeviceType::Merivo, kMerivoMembers, "title = 'M'", "svcType"},
        {DeviceType::VX604, kVx604Members, "screensaverOnTimeS = 5", "screensaverOnTimeS"},
        {DeviceType::SipProxy, kSipProxyMembers, "title = 'S'", "sipTransportInfo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edit);
        // Held here and not in the fixture's list, so that it can be destroyed in the middle of
        // the test while the object lives on.
        auto entry = std::make_unique<DeviceEntry>(ReadDeviceData(QStringLiteral("L"), c.type, c.members),
                                                   DeviceStateData{}, 0);
        auto* object = ObjectOf<DeviceObject>(*entry);
        Run(object, QString::fromLatin1(c.edit));
        // The edit must have registered first, or the unmodified state after the entry is gone
        // would prove nothing.
        ASSERT_TRUE(object->modified());
        QSignalSpy validChanged(object, &OrvBaseObject::validChanged);
        entry.reset();
        // State and signal are separate steps: validity and the modified flag are already false
        // here, but the change signal is delivered only when posted events are processed at the
        // end of the loop.
        EXPECT_FALSE(object->valid()) << "at once";
        EXPECT_FALSE(object->modified());
        EXPECT_EQ(validChanged.count(), 0);
        const QVariant value = Shown(c.readBack);
        // One check for both kinds of value: a number must read 0, and a transport list must be
        // empty.
        EXPECT_TRUE(value.toInt() == 0 && value.toList().isEmpty()) << value.toString().toStdString();
        editor.client.Clear();
        EXPECT_EQ(Run(object, QStringLiteral("applyChanges(true)")).toInt(), -1);
        object->resetChanges();
        // Covers the apply and the reset together. Neither may send a request once the entry is
        // gone.
        EXPECT_TRUE(editor.client.Requests().empty());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(validChanged.count(), 1);
    }
}
} // namespace

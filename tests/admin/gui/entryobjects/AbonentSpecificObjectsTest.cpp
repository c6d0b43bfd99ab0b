// The DECT, VX-604 (with and without a microphone board), trunk and virtual
// abonent objects driven from QML as their sub-panels drive them, the class
// the factory gives each block, a round trip of every editable value,
// objects whose block or entry is gone, and a trunk change refused before
// sending.

#include "AbonentSpecificFixture.h"

#include "entryobjects/AbonentDectSpecificObject.h"
#include "entryobjects/AbonentSipProxySpecificObject.h"
#include "entryobjects/AbonentTrunkObject.h"
#include "entryobjects/AbonentVirtualSpecificObject.h"
#include "entryobjects/AbonentVx604SpecificMicObject.h"
#include "entryobjects/AbonentVx604SpecificObject.h"
#include "entryobjects/DeviceObjects.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include <cstring>
#include <functional>
#include <optional>

namespace
{
using namespace abonspectest;

// Fills each value of the DECT block that the tests read back with a value of its own, so swapped
// ids would show in the joined text. The isolated mode is left at its default, which reads as
// false.
AbonentDectSpecificData Handset(UiEnums::DectAbonentType type = UiEnums::DectAbonentType::Unit)
{
    AbonentDectSpecificData dect;
    dect.dectUnitId = QStringLiteral("U1");
    dect.connectedDeviceChannelId = QStringLiteral("ch2");
    dect.dectAbonentType = type;
    dect.dectUnitType = UiEnums::DectCtrlType::DECT_606M;
    dect.connectedDeviceId = QStringLiteral("D9");
    dect.connectionState = UiEnums::DeviceConnectionState::Connected;
    return dect;
}

// Whether a list is given decides the board, not what the list holds: an engaged but empty vector
// still makes a MIC board with a microphone section, while nullopt makes an Analog board whose
// micBoard stays empty.
AbonentVx604SpecificData Board(std::optional<std::vector<std::uint32_t>> gpo)
{
    AbonentVx604SpecificData board;
    board.boardType = gpo ? UiEnums::Vx604BoardType::MIC : UiEnums::Vx604BoardType::Analog;
    if (gpo)
    {
        AbonentVx604MicBoardData& mic = board.micBoard.emplace();
        mic.gain = 12;
        mic.gpoList = *gpo;
    }
    return board;
}

// The linked and the mapped abonent id are both built from a QString, so the alternative is chosen
// by its index; the argument's type could not tell the two apart.
AbonentSpecificData Linked(const QString& id)
{
    return AbonentSpecificData(std::in_place_index<kAbonentLinkedAbonentId>, id);
}
AbonentSpecificData Mapped(const QString& id)
{
    return AbonentSpecificData(std::in_place_index<kAbonentMappedAbonentId>, id);
}

// Compares the class name of the meta object, which is that of the object really made, and not of
// the pointer's type. A cast would also accept a subclass and miss a microphone object made for a
// plain board.
TEST_F(AbonentSpecificTest, TheFactoryGivesEachBlockItsClass)
{
    struct Case
    {
        UiEnums::DeviceType deviceType;
        AbonentSpecificData specific;
        const char* className;
    };
    // The block decides beyond the device type: VX604 gives the microphone class when the board
    // has its microphone section and the plain board class when it has none. An empty mapped id
    // still counts as a mapping block, and a monostate gives the common class.
    const Case cases[] = {
        {UiEnums::DeviceType::SipProxy, AbonentSipProxySpecificData{}, "OrvAdmin::Ui::AbonentSipProxySpecificObject"},
        {UiEnums::DeviceType::DECT, Handset(), "OrvAdmin::Ui::AbonentDectSpecificObject"},
        {UiEnums::DeviceType::VX604, Board(std::vector<std::uint32_t>{0, 0, 0, 0}),
         "OrvAdmin::Ui::AbonentVx604SpecificMicObject"},
        {UiEnums::DeviceType::VX604, Board(std::nullopt), "OrvAdmin::Ui::AbonentVx604SpecificObject"},
        {UiEnums::DeviceType::VX607, Board(std::nullopt), "OrvAdmin::Ui::AbonentVx604SpecificObject"},
        {UiEnums::DeviceType::Trunk, Linked(QStringLiteral("far")), "OrvAdmin::Ui::AbonentTrunkObject"},
        {UiEnums::DeviceType::Virtual, Mapped(QString()), "OrvAdmin::Ui::AbonentVirtualSpecificObject"},
        {UiEnums::DeviceType::Desktop, std::monostate{}, "OrvAdmin::Ui::AbonentObject"},
        {UiEnums::DeviceType::VX612, std::monostate{}, "OrvAdmin::Ui::AbonentObject"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        MakeDevice(c.deviceType);
        // Calls the factory directly and owns the result, so the object is destroyed before the
        // next round's MakeDevice destroys the entry it was made for.
        std::unique_ptr<AbonentObject> object(MakeAbonentObject(editor, Add(QStringLiteral("A1"), c.specific)));
        EXPECT_STREQ(object->metaObject()->className(), c.className);
        EXPECT_EQ(object->getType(), EntryType::Abonent);
        object.reset();
    }
}

TEST_F(AbonentSpecificTest, DectHandsetShowsItsBlockAndEditsTheIsolatedMode)
{
    MakeDevice(UiEnums::DeviceType::DECT);
    AbonentEntry& entry = Add(QStringLiteral("A1"), Handset());
    auto& object = ObjectOf<AbonentDectSpecificObject>(entry);
    // Enum values reach QML as numbers, so the joined text holds 0 for Unit, 1 for DECT_606M and 2
    // for Connected.
    EXPECT_EQ(Run(&object, QStringLiteral("[dectUnitId, connectedDeviceChannelId, connectedDeviceId, dectAbonentType, "
                                          "dectUnitType, connectionState, isolatedChannelModeEnabled].join()"))
                  .toString(),
              QStringLiteral("U1,ch2,D9,0,1,2,false"));

    QSignalSpy isolated(&object, &AbonentDectSpecificObject::isolatedChannelModeEnabledChanged);
    Run(&object, QStringLiteral("isolatedChannelModeEnabled = true"));
    EXPECT_TRUE(Run(&object, QStringLiteral("isolatedChannelModeEnabled")).toBool());
    EXPECT_TRUE(object.modified());
    // The return value is the request's id; 1 is the first one the client hands out in this test,
    // and -1 would mean that nothing was sent.
    EXPECT_EQ(Run(&object, QStringLiteral("applyChanges(false)")).toInt(), 1);
    ASSERT_EQ(Sent().size(), 1u);
    // One changed value sends the whole DECT block, with the read-only ids and states beside it,
    // while the common settings that did not change, such as the title, stay out of the record.
    EXPECT_EQ(Sent()[0], Canonical(LR"({"Id":"A1","DeviceId":"D","CustomAttributeValues":{},
        "DectSpecific":{"DectUnitId":"U1","DectUnitType":"VX606M","DeviceId":"D9","DeviceChannelId":"ch2",
        "AbonentType":"Unit","ConnectionState":"Connected","IsolatedChannelModeEnabled":true}})"));

    // Applying has sent the request but not touched the entry, so the reset still finds false
    // there and takes the edit back. That is the second signal counted below; the first came from
    // the write.
    Run(&object, QStringLiteral("resetChanges()"));
    EXPECT_FALSE(object.isolatedChannelModeEnabled());
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(isolated.count(), 2);

    // The link state is the entry's; its refresh keeps the buffer equal.
    QSignalSpy state(&object, &AbonentDectSpecificObject::connectionStateChanged);
    std::get<kAbonentDectSpecific>(entry.data.specific).connectionState = UiEnums::DeviceConnectionState::Disconnected;
    // Read before any refresh, so the new state can come from nowhere but the entry itself; the
    // refresh is what tells bindings about it.
    EXPECT_EQ(Run(&object, QStringLiteral("connectionState")).toInt(),
              static_cast<int>(UiEnums::DeviceConnectionState::Disconnected));
    object.refreshConnectionState();
    object.refreshConnectionState();
    // Compares the buffer with the entry again. Had the refresh left Connected in the buffer, the
    // entry's Disconnected would now count as an edit by the user.
    object.checkModified();
    EXPECT_EQ(state.count(), 1);
    EXPECT_FALSE(object.modified());
}

// The two handsets carry the same block except for the abonent type, so the different answers can
// come from nothing else.
TEST_F(AbonentSpecificTest, OnlyADectRouterCannotBeRemoved)
{
    MakeDevice(UiEnums::DeviceType::DECT);
    auto& unit = ObjectOf<AbonentDectSpecificObject>(Add(QStringLiteral("A1"), Handset()));
    auto& router =
        ObjectOf<AbonentDectSpecificObject>(Add(QStringLiteral("A2"), Handset(UiEnums::DectAbonentType::Router)));
    EXPECT_TRUE(Run(&unit, QStringLiteral("canBeRemoved()")).toBool());
    EXPECT_FALSE(Run(&router, QStringLiteral("canBeRemoved()")).toBool());
}

TEST_F(AbonentSpecificTest, MicrophoneBoardEditsGainModeAndPhantomPower)
{
    MakeDevice(UiEnums::DeviceType::VX604);
    // The outputs are deliberately mixed: phantom power is the fourth one, and the other three
    // must come through an edit unchanged.
    AbonentEntry& entry =
        Add(QStringLiteral("A1"), Board(std::vector<std::uint32_t>{1, 0, 1, 0}), QStringLiteral("Mic"));
    auto& object = ObjectOf<AbonentVx604SpecificMicObject>(entry);
    // 6 is the MIC board type, and phantom power reads false because the fourth output of {1, 0,
    // 1, 0} is 0.
    EXPECT_EQ(Run(&object, QStringLiteral("[boardType, gain, gainAdjustingMode, phantomPower].join()")).toString(),
              QStringLiteral("6,12,0,false"));

    QSignalSpy phantom(&object, &AbonentVx604SpecificMicObject::phantomPowerChanged);
    // Mixes board values with the title, a common setting, so that one request has to carry both
    // kinds and one reset has to undo both.
    Run(&object, QStringLiteral("phantomPower = true; phantomPower = true; gain = 20; gainAdjustingMode = 1; "
                                "title = 'Stage'"));
    EXPECT_EQ(phantom.count(), 1) << "setting it again emits nothing";
    EXPECT_TRUE(object.phantomPower());
    EXPECT_TRUE(object.modified());
    EXPECT_EQ(Run(&object, QStringLiteral("applyChanges(false)")).toInt(), 1);
    ASSERT_EQ(Sent().size(), 1u);
    // Switching phantom power on turns the output list 1, 0, 1, 0 into 1, 0, 1, 1: the fourth
    // output changes and the first three are sent as they were.
    EXPECT_EQ(Sent()[0], Canonical(LR"({"Id":"A1","DeviceId":"D","Title":"Stage","CustomAttributeValues":{},
        "Vx604Specific":{"BoardType":"MIC","Vx604MicBoardSpecific":{"Name":"Vx604MicBoardSpecific","Gain":20,
        "GainAdjustingMode":"ZeroCrossingGainUpdate","GpoList":[1,0,1,1]}}})"));

    // The reset brings back the common settings as well as the board's.
    Run(&object, QStringLiteral("resetChanges()"));
    EXPECT_EQ(Run(&object, QStringLiteral("[title, gain, gainAdjustingMode, phantomPower].join()")).toString(),
              QStringLiteral("Mic,12,0,false"));
    // One signal for the write that switched it on and one for the reset that switched it off.
    EXPECT_EQ(phantom.count(), 2);
    EXPECT_FALSE(object.modified());

    // A non-zero output other than 1 reads on and is left as it is.
    std::get<kAbonentVx604Specific>(entry.data.specific).micBoard->gpoList = {0, 0, 0, 7};
    // The reset loads the list with the 7 into the buffer, so phantom power is already on when it
    // is written. If that write stored a 1 over the 7, the buffer would differ from the entry and
    // the object would count as modified.
    Run(&object, QStringLiteral("title = 'x'; resetChanges(); phantomPower = true"));
    EXPECT_TRUE(object.phantomPower());
    EXPECT_FALSE(object.modified());
}

TEST_F(AbonentSpecificTest, PhantomPowerOfAShortGpoListReadsOffAndIgnoresWrites)
{
    MakeDevice(UiEnums::DeviceType::VX604);
    // Phantom power needs a fourth output, so 3 is the longest list that is still too short, and 0
    // covers a board without outputs.
    for (std::size_t size : {0u, 1u, 3u})
    {
        SCOPED_TRACE(size);
        // Each output present is 1, so taking phantom power from a wrong index, such as the last
        // output, would read true for the sizes 1 and 3.
        AbonentEntry& entry = Add(QStringLiteral("A%1").arg(size), Board(std::vector<std::uint32_t>(size, 1u)));
        auto& object = ObjectOf<AbonentVx604SpecificMicObject>(entry);
        QSignalSpy phantom(&object, &AbonentVx604SpecificMicObject::phantomPowerChanged);
        EXPECT_FALSE(Run(&object, QStringLiteral("phantomPower")).toBool());
        Run(&object, QStringLiteral("phantomPower = true; phantomPower = false"));
        EXPECT_EQ(phantom.count(), 0);
        EXPECT_FALSE(object.modified());
        // A write must not lengthen the list to make room for the missing output.
        EXPECT_EQ(std::get<kAbonentVx604Specific>(entry.data.specific).micBoard->gpoList.size(), size);
        // -1 stands for nothing to send: the dropped writes left no difference between the buffer
        // and the entry.
        EXPECT_EQ(Run(&object, QStringLiteral("applyChanges(false)")).toInt(), -1);
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AbonentSpecificTest, GatewayBoardTypeFollowsTheEntry)
{
    MakeDevice(UiEnums::DeviceType::VX607);
    AbonentEntry& entry = Add(QStringLiteral("A1"), Board(std::nullopt), QStringLiteral("Line"));
    auto& object = ObjectOf<AbonentVx604SpecificObject>(entry);
    EXPECT_EQ(Run(&object, QStringLiteral("boardType")).toInt(), static_cast<int>(UiEnums::Vx604BoardType::Analog));
    QSignalSpy board(&object, &AbonentVx604SpecificObject::boardTypeChanged);
    std::get<kAbonentVx604Specific>(entry.data.specific).boardType = UiEnums::Vx604BoardType::AES;
    // The first refresh finds Analog replaced by AES and emits; the second finds no difference and
    // stays silent, so bindings are not evaluated again for nothing.
    object.refreshBoardType();
    object.refreshBoardType();
    EXPECT_EQ(board.count(), 1);
    EXPECT_EQ(Run(&object, QStringLiteral("boardType")).toInt(), static_cast<int>(UiEnums::Vx604BoardType::AES));

    Run(&object, QStringLiteral("title = 'Other'; resetChanges()"));
    EXPECT_EQ(object.title(), QStringLiteral("Line"));
    EXPECT_FALSE(object.modified());
    // The reset took the title back and the board type came from the entry, so neither leaves a
    // change to send.
    EXPECT_EQ(Run(&object, QStringLiteral("applyChanges(false)")).toInt(), -1);
}

TEST_F(AbonentSpecificTest, TrunkChannelShowsItsLinkAndTheDevicesRole)
{
    TrunkDeviceData trunk;
    trunk.trunkRole = UiEnums::TrunkRole::Partner;
    MakeDevice(UiEnums::DeviceType::Trunk, trunk);
    AbonentEntry& entry = Add(QStringLiteral("A1"), Linked(QStringLiteral("far")));
    auto& object = ObjectOf<AbonentTrunkObject>(entry);
    // The link is the abonent's own, while the role is read from the trunk data of its device;
    // Partner shows as 1.
    EXPECT_EQ(Run(&object, QStringLiteral("linkedAbonentId + ',' + trunkRole")).toString(), QStringLiteral("far,1"));

    QSignalSpy linked(&object, &AbonentTrunkObject::linkedAbonentIdChanged);
    std::get<kAbonentLinkedAbonentId>(entry.data.specific) = QStringLiteral("other");
    // The link is read from the entry at once, before the refresh that follows brings the buffer
    // in line and emits the signal.
    EXPECT_EQ(Run(&object, QStringLiteral("linkedAbonentId")).toString(), QStringLiteral("other"));
    object.refreshLinkedAbonentId();
    object.refreshLinkedAbonentId();
    object.checkModified();
    EXPECT_EQ(linked.count(), 1);
    EXPECT_FALSE(object.modified()) << "the buffer follows the entry's link";

    Run(&object, QStringLiteral("muteIn = true"));
    EXPECT_EQ(Run(&object, QStringLiteral("applyChanges(false)")).toInt(), 1);
    ASSERT_EQ(Sent().size(), 1u);
    // The buffer's link equals the entry's after the refresh, so the record holds no trunk section
    // and the mute setting goes out alone.
    EXPECT_EQ(Sent()[0], Canonical(LR"({"Id":"A1","DeviceId":"D","MuteIn":true,"CustomAttributeValues":{}})"));
    Run(&object, QStringLiteral("resetChanges()"));
    EXPECT_FALSE(object.muteIn());
    EXPECT_FALSE(object.modified());

    // A trunk device without trunk data has no role.
    MakeDevice(UiEnums::DeviceType::Trunk);
    // An empty link id still selects the trunk class, because the factory goes by the kind of
    // block and not by its content. Making the new device has destroyed the one before it, with
    // its entry A1.
    auto& bare = ObjectOf<AbonentTrunkObject>(Add(QStringLiteral("A2"), Linked(QString())));
    EXPECT_EQ(Run(&bare, QStringLiteral("trunkRole")).toInt(), static_cast<int>(UiEnums::TrunkRole::Unknown));
}

// The server linked the channel while the object still holds "no link": an
// edit applied now would carry a trunk section without its linked abonent,
// which the server cannot take. The editor refuses it before anything is
// sent, under an id of its own, and the failure reaches the object (which
// rolls back) and QML after the caller has the id; nothing is thrown.
TEST_F(AbonentSpecificTest, TrunkChannelEditWithoutLinkIsRefusedBeforeSending)
{
    TrunkDeviceData trunk;
    trunk.trunkRole = UiEnums::TrunkRole::Partner;
    MakeDevice(UiEnums::DeviceType::Trunk, trunk);
    AbonentEntry& entry = Add(QStringLiteral("A1"), Linked(QString()));
    // The object has to exist before the entry gets its link: it fills its buffer from the entry
    // when it is made, and this test needs the buffer to hold the empty id.
    auto& object = ObjectOf<AbonentTrunkObject>(entry);
    // Written into the entry without refreshLinkedAbonentId, so the entry says "far" while the
    // buffer still says no link. Calling the refresh here would remove the mismatch that causes
    // the refusal.
    std::get<kAbonentLinkedAbonentId>(entry.data.specific) = QStringLiteral("far");
    Run(&object, QStringLiteral("muteIn = true"));
    ASSERT_TRUE(object.modified());

    QSignalSpy failed(&editor.bridge, &QmlBridge::requestFailed);
    int id = -1;
    EXPECT_NO_THROW(id = object.applyChanges(true));
    // Client ids count up from 1 and -1 means nothing to send, so a refusal gets an id below -1
    // and cannot be taken for either of them.
    EXPECT_LT(id, -1) << "refused: neither a client id nor \"nothing sent\"";
    EXPECT_TRUE(editor.client.Requests().empty()) << "nothing reaches the client";
    EXPECT_EQ(failed.count(), 0) << "not before the caller has the id";

    // The failure is queued and arrives with the next turn of the event loop. A caller can thus
    // store the returned id first and match it with the signal.
    QCoreApplication::processEvents();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toInt(), id);
    EXPECT_TRUE(failed[0][2].toString().contains(QStringLiteral("A1"))) << failed[0][2].toString().toStdString();
    EXPECT_FALSE(object.muteIn()) << "the failure rolls the edit back";
    EXPECT_FALSE(object.modified());
    // The rollback reloads the buffer from the entry, so it drops the mute edit and also picks up
    // the link that the object had missed.
    EXPECT_EQ(object.linkedAbonentId(), QStringLiteral("far"));

    // The same edit through the device's change of its abonents: refused
    // too, under the next id of its own.
    std::get<kAbonentLinkedAbonentId>(entry.data.specific) = QString();
    // After the rollback the buffer holds "far", so the mismatch has to be built again: empty the
    // entry's link, refresh the buffer to match, then set the entry's link without a refresh.
    object.refreshLinkedAbonentId();
    std::get<kAbonentLinkedAbonentId>(entry.data.specific) = QStringLiteral("far");
    Run(&object, QStringLiteral("muteIn = true"));
    auto* deviceObject = device->GetObject([&] { return MakeDeviceObject(editor, *device); });
    (void)Run(deviceObject, QStringLiteral("valid"));
    int deviceId = -1;
    EXPECT_NO_THROW(deviceId = editor.ApplyDevice(*device, true));
    // Refusals count downwards, so the second one lies below the first and the two failures can be
    // told apart.
    EXPECT_LT(deviceId, id);
    EXPECT_TRUE(editor.client.Requests().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed[1][0].toInt(), deviceId);

    // With its link the same edit goes out.
    object.refreshLinkedAbonentId();
    // The mute edit is not written again: it is still in the buffer after the device's refusal,
    // and the refresh supplies the missing link. The id is 1, which shows that the two refusals
    // used up none of the client's ids.
    EXPECT_EQ(object.applyChanges(false), 1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], Canonical(LR"({"Id":"A1","DeviceId":"D","MuteIn":true,"CustomAttributeValues":{}})"));
}

TEST_F(AbonentSpecificTest, VirtualChannelMapsOntoAnotherAbonentOfItsDevice)
{
    MakeDevice(UiEnums::DeviceType::Virtual);
    // This reference is used after four more abonents have been added, so it relies on the
    // device's container keeping its elements in place when it grows.
    AbonentEntry& entry = Add(QStringLiteral("V1"), Mapped(QStringLiteral("V2")), QStringLiteral("First"));
    Add(QStringLiteral("V2"), Mapped(QString()));                                      // unmapped: offered, by its id
    Add(QStringLiteral("V3"), Mapped(QStringLiteral("V1")), QStringLiteral("Third"));  // mapped onto V1: offered
    Add(QStringLiteral("V4"), Mapped(QStringLiteral("V2")), QStringLiteral("Fourth")); // mapped elsewhere
    Add(QStringLiteral("X5"), std::monostate{}, QStringLiteral("Plain"));              // no mapping block
    auto& object = ObjectOf<AbonentVirtualSpecificObject>(entry);
    // The list leaves out V1 itself and offers abonents with a mapping block that is empty or
    // points to V1. V1's own mapping to V2 plays no part. An entry shows the title, or the id
    // where the title is empty, as for V2.
    EXPECT_EQ(Run(&object, QStringLiteral("JSON.stringify(otherAboIdForMapping)")).toString(),
              QStringLiteral(R"([{"abo_id":"V2","string":"V2"},{"abo_id":"V3","string":"Third"}])"));
    EXPECT_EQ(Run(&object, QStringLiteral("mappedAboId")).toString(), QStringLiteral("V2"));
    EXPECT_FALSE(Run(&object, QStringLiteral("forcedUnsavedChangesDialog()")).toBool());

    QSignalSpy mapped(&object, &AbonentVirtualSpecificObject::mappedAboIdChanged);
    // The first call turns "V2" into an empty id and emits; the second finds it empty already and
    // does nothing.
    Run(&object, QStringLiteral("deleteMappedAboId(); deleteMappedAboId()"));
    EXPECT_EQ(mapped.count(), 1) << "an empty mapping stays as it is";
    EXPECT_TRUE(object.modified());
    EXPECT_TRUE(Run(&object, QStringLiteral("forcedUnsavedChangesDialog()")).toBool());
    EXPECT_EQ(Run(&object, QStringLiteral("applyChanges(false)")).toInt(), 1);
    ASSERT_EQ(Sent().size(), 1u);
    // A removed mapping is sent as an empty string and not left out, since a missing section would
    // look the same as an unchanged mapping.
    EXPECT_EQ(Sent()[0], Canonical(LR"({"Id":"V1","DeviceId":"D","CustomAttributeValues":{},
        "AbonentVirtualSpecific":{"MappedAboId":""}})"));
    // Sending does not change the entry, which still maps onto V2, so the buffer's empty id
    // remains an unsaved change here.
    EXPECT_TRUE(Run(&object, QStringLiteral("forcedUnsavedChangesDialog()")).toBool()) << "until applied or reset";
    Run(&object, QStringLiteral("resetChanges()"));
    EXPECT_EQ(object.mappedAboId(), QStringLiteral("V2"));
    EXPECT_FALSE(Run(&object, QStringLiteral("forcedUnsavedChangesDialog()")).toBool());

    // The data manager rebuilds the candidates after the device's abonents
    // changed, and always says so.
    QSignalSpy candidates(&object, &AbonentVirtualSpecificObject::otherAboIdForMappingChanged);
    // Index 3 is V4, counted from V1 at 0. It was mapped onto V2 and so not offered; without a
    // mapping it joins V2 and V3, which gives the three candidates checked below.
    std::get<kAbonentMappedAbonentId>(device->abonents[3].data.specific) = QString();
    object.refreshOtherAboIdForMapping();
    object.refreshOtherAboIdForMapping();
    // Both calls emit although the second changes nothing, unlike the refreshes of single values,
    // which compare first.
    EXPECT_EQ(candidates.count(), 2);
    EXPECT_EQ(object.otherAboIdForMapping().size(), 3);
}

// A sub-panel's binding follows a QML write, the reset and the data
// manager's refresh of each kind's values.
TEST_F(AbonentSpecificTest, PanelBindingsFollowWritesResetsAndRefreshes)
{
    struct Case
    {
        const char* name;
        UiEnums::DeviceType deviceType;
        AbonentSpecificData specific;
        const char* property;
        QString shown;
        const char* write; // null: the value changes in the entry and is refreshed
        QString written;
    };
    // The expected texts are what String() makes of the property, so enum values appear as
    // numbers: 2 is the Analog board and 6 the MIC board.
    const Case cases[] = {
        {"SIP proxy", UiEnums::DeviceType::SipProxy, AbonentSipProxySpecificData{}, "domain", QString(),
         "domain = 'pbx.lan'", QStringLiteral("pbx.lan")},
        {"DECT", UiEnums::DeviceType::DECT, Handset(), "isolatedChannelModeEnabled", QStringLiteral("false"),
         "isolatedChannelModeEnabled = true", QStringLiteral("true")},
        {"microphone board", UiEnums::DeviceType::VX604, Board(std::vector<std::uint32_t>{0, 0, 0, 0}),
         "phantomPower", QStringLiteral("false"), "phantomPower = true", QStringLiteral("true")},
        {"virtual", UiEnums::DeviceType::Virtual, Mapped(QString()), "mappedAboId", QString(), "mappedAboId = 'V2'",
         QStringLiteral("V2")},
        {"gateway board", UiEnums::DeviceType::VX604, Board(std::nullopt), "boardType", QStringLiteral("2"), nullptr,
         QStringLiteral("6")},
        {"trunk", UiEnums::DeviceType::Trunk, Linked(QStringLiteral("far")), "linkedAbonentId", QStringLiteral("far"),
         nullptr, QStringLiteral("near")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeDevice(c.deviceType);
        AbonentEntry& entry = Add(QStringLiteral("A1"), c.specific);
        // Asking for the base class accepts whichever class the factory made, so one loop can
        // drive all the kinds.
        AbonentObject& object = ObjectOf<AbonentObject>(entry);
        // The binding is evaluated again when the property's change signal is emitted. A write,
        // reset or refresh that changed the value without the signal would leave the old text in
        // "shown".
        const auto panel = qttest::CreateFromQml(
            *engine, QStringLiteral("import QtQml\nQtObject { property QtObject target; "
                                    "readonly property string shown: target ? String(target.%1) : '' }")
                         .arg(QString::fromLatin1(c.property)));
        // The cast makes the variant hold a plain QObject pointer, the type the panel's property
        // is declared with.
        panel->setProperty("target", QVariant::fromValue(static_cast<QObject*>(&object)));
        EXPECT_EQ(panel->property("shown").toString(), c.shown);
        if (c.write != nullptr)
        {
            Run(&object, QString::fromLatin1(c.write));
            EXPECT_EQ(panel->property("shown").toString(), c.written);
            Run(&object, QStringLiteral("resetChanges()"));
            EXPECT_EQ(panel->property("shown").toString(), c.shown);
            continue;
        }
        // Two cases come here without a QML write, the gateway board and the trunk. The block held
        // by the entry tells which one it is and so which refresh to call.
        if (auto* board = std::get_if<kAbonentVx604Specific>(&entry.data.specific))
        {
            board->boardType = UiEnums::Vx604BoardType::MIC;
            // The object was made for an Analog board and keeps its class when the entry turns to
            // MIC; the refresh updates the value and does not make a microphone object.
            qobject_cast<AbonentVx604SpecificObject*>(&object)->refreshBoardType();
        }
        else
        {
            std::get<kAbonentLinkedAbonentId>(entry.data.specific) = QStringLiteral("near");
            qobject_cast<AbonentTrunkObject*>(&object)->refreshLinkedAbonentId();
        }
        EXPECT_EQ(panel->property("shown").toString(), c.written);
    }
}

// Every editable value set to a second record's: the change record merged
// into the first record reads back as the second.
TEST_F(AbonentSpecificTest, EveryEditableValueRoundTripsThroughTheChangeRecord)
{
    struct Case
    {
        const char* name;
        UiEnums::DeviceType deviceType;
        const wchar_t* first;  // the server's record
        const wchar_t* second; // the record the edits aim at
        const char* edits;     // QML: sets every editable value of the block to the second record's
    };
    // Within a case the two records differ in the values the edits set and agree in the read-only
    // ones, such as the unit ids and the states. In the microphone case the outputs go from 0, 1,
    // 0, 0 to 0, 1, 0, 1, and the gain goes below zero.
    const Case cases[] = {
        {"SIP proxy", UiEnums::DeviceType::SipProxy,
         LR"({"SipProxySpecific":{"Domain":"pbx.lan","Login":"alice","UserName":"alice","Password":"s1",
             "TransportKey":"udp1","Status":"Online","CallActionOnBusy":"Join","AssistNumbers":["100"],
             "AssistAbonentIds":["A7"],"ProxiesList":["p1","p2"]}})",
         LR"({"SipProxySpecific":{"Domain":"10.0.0.2","Login":"bob","UserName":"bob_u","Password":"s2",
             "TransportKey":"tls1","Status":"Online","CallActionOnBusy":"Reject","AssistNumbers":["200","201"],
             "AssistAbonentIds":[],"ProxiesList":["p3"]}})",
         "domain = '10.0.0.2'; login = 'bob'; userName = 'bob_u'; password = 's2'; transportKey = 'tls1';"
         "callActionOnBusy = 1;"
         "sipNumbersObj.sipValues = [{value: '200', defaultNumber: false}, {value: '201', defaultNumber: false}];"
         "assistAbonentIdsObj.sipValues = []; sipProxiesObj.sipValues = [{value: 'p3'}]"},
        {"DECT", UiEnums::DeviceType::DECT,
         LR"({"DectSpecific":{"DectUnitId":"U1","DeviceId":"D9","DeviceChannelId":"c1","AbonentType":"Unit",
             "DectUnitType":"VX606M2","ConnectionState":"Connected","IsolatedChannelModeEnabled":false}})",
         LR"({"DectSpecific":{"DectUnitId":"U1","DeviceId":"D9","DeviceChannelId":"c1","AbonentType":"Unit",
             "DectUnitType":"VX606M2","ConnectionState":"Connected","IsolatedChannelModeEnabled":true}})",
         "isolatedChannelModeEnabled = true"},
        {"microphone board", UiEnums::DeviceType::VX604,
         LR"({"Vx604Specific":{"BoardType":"MIC","Vx604MicBoardSpecific":{"Gain":3,
             "GainAdjustingMode":"ImmediateGainUpdate","GpoList":[0,1,0,0]}}})",
         LR"({"Vx604Specific":{"BoardType":"MIC","Vx604MicBoardSpecific":{"Gain":-4,
             "GainAdjustingMode":"ZeroCrossingGainUpdate","GpoList":[0,1,0,1]}}})",
         "gain = -4; gainAdjustingMode = 1; phantomPower = true"},
        {"virtual", UiEnums::DeviceType::Virtual, LR"({"AbonentVirtualSpecific":{"MappedAboId":""}})",
         LR"({"AbonentVirtualSpecific":{"MappedAboId":"V9"}})", "mappedAboId = 'V9'"},
    };
    // Gives both records the same id, device and title, so they differ in the block alone. The
    // check in the lambda is an EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    auto record = [](const wchar_t* specific)
    {
        JSON::Value value;
        EXPECT_TRUE(JSON::ParseString(specific, value));
        value.Item(L"Id").SetString(L"A1");
        value.Item(L"DeviceId").SetString(L"D");
        value.Item(L"Title").SetString(L"Line");
        return value;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The recorded requests would otherwise add up over the cases, and the check for exactly
        // one sent change would fail from the second case on.
        editor.client.Clear();
        MakeDevice(c.deviceType);
        const JSON::Value first = record(c.first);
        RestApi::Abonent firstRecord;
        ASSERT_TRUE(firstRecord.FromJson(first));
        RestApi::Abonent secondRecord;
        ASSERT_TRUE(secondRecord.FromJson(record(c.second)));
        const AbonentData second(secondRecord, c.deviceType);
        AbonentData data(firstRecord, c.deviceType);
        // Guards the case table: with two equal records the edits would change nothing and the
        // round trip would prove nothing.
        ASSERT_FALSE(data == second);
        // Added directly and not through the fixture's Add, because the data was read from a
        // server record and must not be put together by hand.
        AbonentEntry& entry = device->abonents.emplace_back(*device, std::move(data), 0);
        AbonentObject& object = ObjectOf<AbonentObject>(entry);

        Run(&object, QString::fromLatin1(c.edits));
        ASSERT_NE(Run(&object, QStringLiteral("applyChanges(false)")).toInt(), -1);
        ASSERT_EQ(Sent().size(), 1u);
        JSON::Value change;
        ASSERT_TRUE(JSON::ParseString(Sent()[0], change));
        JSON::Value merged = first;
        // Replaces whole top-level values, so the sent block takes the place of the first record's
        // block. A value that the sent block lacks is not filled in from the first record, while
        // the title, which is not sent, stays.
        change.ForEachItem([&merged](const std::wstring& key, const JSON::Value& value) { merged.Item(key) = value; });
        RestApi::Abonent mergedRecord;
        ASSERT_TRUE(mergedRecord.FromJson(merged));
        EXPECT_TRUE(AbonentData(mergedRecord, c.deviceType) == second) << "sent: " << Sent()[0];
        // Compares the block on its own as well, so the check still holds if the comparison of the
        // whole record did not cover it.
        EXPECT_TRUE(AbonentData(mergedRecord, c.deviceType).specific == second.specific);
    }
}
// An object whose record holds another block than its class's (the
// entry's data changed kind under it): the block reads as empty and writes
// into it are dropped, instead of failing on the variant.
TEST_F(AbonentSpecificTest, AMissingBlockReadsAsEmptyAndTakesNoWrites)
{
    struct Case
    {
        const char* name;
        // Constructs the class directly, because the factory would give an entry without a block
        // the common class and the mismatch could not be set up.
        std::function<AbonentObject*(IUiDataEditor&, AbonentEntry&)> make;
        const char* reads;
        const char* expected;
        const char* writes;
    };
    // In the SIP case the five texts join as empty strings, followed by 0 for the status, the busy
    // action and the two list lengths. A DECT object without its block can be removed, since
    // nothing marks it as a router, and the trunk's 2 is the Unknown role.
    const Case cases[] = {
        {"SIP proxy", [](IUiDataEditor& e, AbonentEntry& a) { return new AbonentSipProxySpecificObject(e, a); },
         "[domain, login, userName, password, transportKey, sipStatus, callActionOnBusy, "
         "sipNumbersObj.sipValues.length, sipProxiesObj.sipValues.length].join()",
         ",,,,,0,0,0,0",
         "domain = 'pbx.lan'; login = 'a'; userName = 'b'; password = 'c'; transportKey = 'd'; callActionOnBusy = 1;"
         "sipNumbersObj.addSipValue(); sipProxiesObj.sipValues = [{value: 'p'}]; assistAbonentIdsObj.addSipValue()"},
        {"DECT", [](IUiDataEditor& e, AbonentEntry& a) { return new AbonentDectSpecificObject(e, a); },
         "[dectUnitId, connectedDeviceId, connectionState, isolatedChannelModeEnabled, canBeRemoved()].join()",
         ",,0,false,true", "isolatedChannelModeEnabled = true"},
        {"microphone board", [](IUiDataEditor& e, AbonentEntry& a) { return new AbonentVx604SpecificMicObject(e, a); },
         "[boardType, gain, gainAdjustingMode, phantomPower].join()", "0,0,0,false",
         "gain = 5; gainAdjustingMode = 1; phantomPower = true"},
        {"trunk", [](IUiDataEditor& e, AbonentEntry& a) { return new AbonentTrunkObject(e, a); },
         "linkedAbonentId + ',' + trunkRole", ",2", "resetChanges()"},
        {"virtual", [](IUiDataEditor& e, AbonentEntry& a) { return new AbonentVirtualSpecificObject(e, a); },
         "[mappedAboId, otherAboIdForMapping.length, forcedUnsavedChangesDialog()].join()", ",0,false",
         "mappedAboId = 'V9'; deleteMappedAboId()"},
    };
    MakeDevice(UiEnums::DeviceType::Desktop);
    AbonentEntry& entry = Add(QStringLiteral("A1"), std::monostate{});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AbonentObject> object(c.make(editor, entry));
        // Watches for a change that is undone again, which the final modified() alone would not
        // show.
        QSignalSpy modified(object.get(), &OrvEditableObject::modifiedChanged);
        EXPECT_EQ(Run(object.get(), QString::fromLatin1(c.reads)).toString(), QString::fromLatin1(c.expected));
        Run(object.get(), QString::fromLatin1(c.writes));
        // The same reads must give the same text after the writes: no setter may create the
        // missing block or keep the value elsewhere.
        EXPECT_EQ(Run(object.get(), QString::fromLatin1(c.reads)).toString(), QString::fromLatin1(c.expected));
        EXPECT_FALSE(object->modified());
        EXPECT_EQ(modified.count(), 0);
        EXPECT_EQ(Run(object.get(), QStringLiteral("applyChanges(false)")).toInt(), -1);
    }
    EXPECT_TRUE(Sent().empty());
}

// The entry goes while QML still holds the objects: the values of the
// entry and the device read as defaults, nothing is sent and the refreshes
// do nothing (the dead entry is never touched).
TEST_F(AbonentSpecificTest, ObjectsOfARemovedEntryReadDefaultsAndSendNothing)
{
    TrunkDeviceData trunk;
    trunk.trunkRole = UiEnums::TrunkRole::Master;
    MakeDevice(UiEnums::DeviceType::Trunk, trunk);
    auto* trunkObject = &ObjectOf<AbonentTrunkObject>(Add(QStringLiteral("T1"), Linked(QStringLiteral("far"))));
    // Replaces the trunk device and so destroys it with its entry, while the trunk object lives on
    // in the engine. The pointer kept above stays usable for that reason.
    MakeDevice(UiEnums::DeviceType::DECT);
    auto* dect = &ObjectOf<AbonentDectSpecificObject>(Add(QStringLiteral("H1"), Handset()));
    // Released so that the next MakeDevice does not destroy it: the handset has to be edited while
    // its entry is alive. The test now owns the device and deletes it by hand below.
    auto* dectDevice = device.release();
    MakeDevice(UiEnums::DeviceType::Virtual);
    auto* mapped = &ObjectOf<AbonentVirtualSpecificObject>(Add(QStringLiteral("V1"), Mapped(QStringLiteral("V2"))));
    auto* virtualDevice = device.release();
    MakeDevice(UiEnums::DeviceType::SipProxy);
    auto* sip = &ObjectOf<AbonentSipProxySpecificObject>(Add(QStringLiteral("S1"), AbonentSipProxySpecificData{}));
    // The space is intended: the domain is read back and validated after the entry has gone.
    Run(sip, QStringLiteral("domain = 'pbx lan'"));
    Run(mapped, QStringLiteral("mappedAboId = 'V3'"));
    Run(dect, QStringLiteral("isolatedChannelModeEnabled = true"));

    device.reset();
    delete dectDevice;
    delete virtualDevice;
    // The trunk device went first, when the DECT device replaced it.
    EXPECT_FALSE(trunkObject->valid());
    // The role was Master, but it is read through the entry's device, so it falls back to 2,
    // Unknown, just as the link falls back to an empty id.
    EXPECT_EQ(Run(trunkObject, QStringLiteral("linkedAbonentId + ',' + trunkRole")).toString(), QStringLiteral(",2"));
    trunkObject->refreshLinkedAbonentId();

    // The state reads 0 instead of the 2 for Connected, and the pending edit no longer counts as
    // modified, so applying it returns -1.
    EXPECT_EQ(Run(dect, QStringLiteral("[connectionState, modified, applyChanges(true)].join()")).toString(),
              QStringLiteral("0,false,-1"));
    dect->refreshConnectionState();
    dect->refreshDectUnitId();
    // With the entry gone there is nothing to reload from, so the reset leaves the buffer alone
    // and the edited value stays readable.
    Run(dect, QStringLiteral("resetChanges()"));
    EXPECT_TRUE(dect->isolatedChannelModeEnabled()) << "the buffer keeps its last values";

    // The edit to "V3" was still unsaved when the entry went. It no longer asks for the dialog,
    // since it cannot be applied any more.
    EXPECT_EQ(Run(mapped, QStringLiteral("[forcedUnsavedChangesDialog(), applyChanges(false)].join()")).toString(),
              QStringLiteral("false,-1"));
    mapped->refreshMappedAboId();
    mapped->refreshOtherAboIdForMapping();
    EXPECT_EQ(mapped->mappedAboId(), QStringLiteral("V3"));

    // Validation works on the text it is given and needs no entry, so it still reports the space
    // in the buffered domain.
    EXPECT_EQ(Run(sip, QStringLiteral("[applyChanges(false), validateDomain(domain)].join()")).toString(),
              QStringLiteral("-1,No space allowed"));
    sip->refreshDomain();
    sip->refreshSipNumbers();
    EXPECT_EQ(sip->domain(), QStringLiteral("pbx lan"));
    // Checks the client's whole list of requests, not just the abonent changes, so a request of
    // another kind would show up too.
    EXPECT_TRUE(editor.client.Requests().empty());
}
} // namespace

// Model-specific device settings in change notifications: the panel's class
// and pages and the matrix panel's occupied slots and row states reach the
// entry and the object's copy like any other field (with their signals,
// keeping the object's other edits), and codec parameters are stored whether
// or not the device has an object.

#include "DataManagerDeviceRecords.h"

#include "entryobjects/DeviceVx612Object.h"
#include "formats/OpusCodecParameters.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceSpecificPanel.h"

#include <functional>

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
} // namespace
} // namespace datamanagertest

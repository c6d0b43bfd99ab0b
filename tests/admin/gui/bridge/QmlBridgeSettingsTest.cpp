// The client's own settings through the bridge: QML writes reach the stored
// "AdminConfig" on the brain thread in call order, each field alone; the
// stored record is the bridge's starting state; the reset keeps the selected
// connection and the language; a selected connection brings its controller
// mode; the audio device lists.

#include "BridgeFixture.h"

#include <mutex>
#include <string>
#include <utility>

#include "audiodevs/IAudioSystem.h"
#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "qtsupport/QtText.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin::testdouble
{
namespace
{
using UiLanguage = OrvanelCommon::Ui::UiLanguage;

class QmlBridgeSettingsTest : public BridgeFixture
{
protected:
    QmlBridgeSettingsTest() : BridgeFixture(true)
    {
        Brain().DoVoidFuncSync([this] {
            m_subscription = Brain().GetStorage()->SubscribeKey(
                kAdminConfigKey, [this](const std::vector<Storage::NotifyStruct>& changes) {
                    std::lock_guard<std::mutex> lock(m_lock);
                    for (const Storage::NotifyStruct& change : changes)
                        m_writes.push_back(WideToUtf8(change.operationInfo ? change.operationInfo->sourceName : L"?"));
                });
        });
        TakeSignals();
    }

    ~QmlBridgeSettingsTest() override
    {
        Brain().DoVoidFuncSync([this] { (void)Brain().GetStorage()->Unsubscribe(m_subscription); });
    }

    // The writes of "AdminConfig" so far, each as the name of its operation,
    // once the brain thread has run everything posted before; forgets them.
    Texts TakeWrites()
    {
        Brain().DoVoidFuncSync([] {});
        std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_writes, {});
    }

    // The stored record, once the posted writes have run; null when none.
    std::shared_ptr<const AdminConfigValue> Stored()
    {
        std::shared_ptr<const AdminConfigValue> value;
        Brain().DoVoidFuncSync(
            [&] { value = Storage::GetTypedValue<AdminConfigValue>(*Brain().GetStorage(), kAdminConfigKey); });
        return value;
    }

    void Store(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value)
    {
        Brain().DoVoidFuncSync([&] { Brain().GetStorage()->SetValue(key, value, nullptr); });
        TakeWrites();
    }

    static std::shared_ptr<ServerConnectionValue> Connection(const std::wstring& id, bool controllerMode,
                                                             const std::wstring& deviceId)
    {
        auto value = std::make_shared<ServerConnectionValue>();
        value->Payload().SetDefaults();
        value->Payload().Id = id;
        value->Payload().ControllerModeEnabled = controllerMode;
        value->Payload().ControllerModeDeviceId = deviceId;
        return value;
    }

private:
    std::mutex m_lock;
    Texts m_writes;
    Storage::SubscriptionId m_subscription = 0;
};

TEST_F(QmlBridgeSettingsTest, QmlWritesReachTheStoredRecordInCallOrderEachFieldAlone)
{
    const AdminConfig before = Stored()->Payload();
    struct Case
    {
        const char* property;
        const char* value;
        const char* caller;
    };
    const Case cases[] = {
        {"recordQueueSizeMs", "120", "QmlBridge::setRecordQueueSizeMs"},
        {"playbackQueueSizeMs", "90", "QmlBridge::setPlaybackQueueSizeMs"},
        {"inputDeviceName", "'Mic 2'", "QmlBridge::setInputDeviceName"},
        {"outputDeviceName", "'Speakers 2'", "QmlBridge::setOutputDeviceName"},
        {"treeViewShowDeviceName", "false", "QmlBridge::setTreeViewShowDeviceName"},
        {"treeViewShowAbonentName", "false", "QmlBridge::setTreeViewShowAbonentName"},
        {"uiLanguage", "1", "QmlBridge::setUiLanguage"},
        {"serverConnectionId", "'c-9'", "QmlBridge::setServerConnectionId"},
    };
    Texts callers;
    for (const Case& c : cases)
    {
        const QString assignment =
            QStringLiteral("_qml_bridge.%1 = %2").arg(QLatin1String(c.property), QLatin1String(c.value));
        Qml(assignment);
        Qml(assignment); // the current value: nothing is written
        callers.push_back(c.caller);
    }
    EXPECT_EQ(TakeWrites(), callers) << "one write per change, in call order";

    AdminConfig expected = before;
    expected.RecordQueueSizeMs = 120;
    expected.PlaybackQueueSizeMs = 90;
    expected.InputAudioDevice.Name = L"Mic 2"; // type and driver stay as stored
    expected.OutputAudioDevice.Name = L"Speakers 2";
    expected.TreeViewShowDeviceName = false;
    expected.TreeViewShowAbonentName = false;
    expected.Language = OrvanelCommon::UiLanguage::Ru;
    expected.ServerConnectionId = L"c-9";
    EXPECT_TRUE(Stored()->Payload() == expected) << "every change survived the ones after it";
    EXPECT_EQ(TakeSignals(),
              (Texts{"recordQueueSizeMsChanged()", "playbackQueueSizeMsChanged()", "inputDeviceNameChanged()",
                     "outputDeviceNameChanged()", "treeViewShowDeviceNameChanged()", "treeViewShowAbonentNameChanged()",
                     "uiLanguageChanged()", "localeChanged()", "serverConnectionIdChanged(c-9)", "controllerModeEnabledChanged()",
                     "controllerModeDeviceIdChanged()"}));
}

TEST_F(QmlBridgeSettingsTest, AnUnchangedRecordIsNotWrittenAndAnEmptyChangeIsRefusedAtTheCall)
{
    const AdminConfig before = Stored()->Payload();
    bridge->changeStorageSettings(L"Test::same", [](AdminConfig&) {});
    bridge->changeStorageSettings(L"Test::empty", {});
    bridge->changeStorageSettings(L"Test::changed", [](AdminConfig& config) { config.SignalLevelFadePerSecond = 3; });
    EXPECT_EQ(TakeWrites(), (Texts{"Test::changed"}));
    AdminConfig expected = before;
    expected.SignalLevelFadePerSecond = 3;
    EXPECT_TRUE(Stored()->Payload() == expected);
}

// A queue size goes to the audio client, which works only with sizes from
// 10 to 2000 ms (0 opens no device): one outside that QML writes (also a
// negative one, or one past 32 bits that an int property would have
// wrapped) is refused with the request-failure signal and stored nowhere,
// never as another number; the property keeps its value. The bounds are
// taken. A size read from the stored record is shown as it is.
TEST_F(QmlBridgeSettingsTest, AQueueSizeOutOfRangeIsRefusedAndNotStored)
{
    ASSERT_EQ(Ui::QmlBridge::kMinQueueSizeMs, 10);
    ASSERT_EQ(Ui::QmlBridge::kMaxQueueSizeMs, 2000);
    const AdminConfig before = Stored()->Payload();
    for (const char* property : {"recordQueueSizeMs", "playbackQueueSizeMs"})
        for (const auto& [written, shown] :
             {std::pair{"9", "9"}, std::pair{"0", "0"}, std::pair{"2001", "2001"}, std::pair{"10000000", "10000000"},
              std::pair{"-5", "-5"}, std::pair{"5e9", "5000000000"}, std::pair{"4294967296", "4294967296"}})
        {
            SCOPED_TRACE(std::string(property) + " = " + written);
            const QString name = QString::fromLatin1(property);
            const qlonglong kept = Qml(QStringLiteral("_qml_bridge.") + name).toLongLong();
            Qml(QStringLiteral("_qml_bridge.%1 = %2").arg(name, QLatin1String(written)));
            EXPECT_TRUE(TakeWrites().empty());
            EXPECT_EQ(TakeSignals(), (Texts{"requestFailed(-1,Invalid value," + std::string(property) +
                                            " must be from 10 to 2000, not " + shown + ")"}));
            EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.") + name).toLongLong(), kept);
        }
    EXPECT_TRUE(Stored()->Payload() == before);

    Qml(QStringLiteral("_qml_bridge.recordQueueSizeMs = 10"));
    Qml(QStringLiteral("_qml_bridge.playbackQueueSizeMs = 2000"));
    EXPECT_EQ(TakeWrites(), (Texts{"QmlBridge::setRecordQueueSizeMs", "QmlBridge::setPlaybackQueueSizeMs"}));
    EXPECT_EQ(Stored()->Payload().RecordQueueSizeMs, 10u);
    EXPECT_EQ(Stored()->Payload().PlaybackQueueSizeMs, 2000u);
    TakeSignals();

    // As at start: what the stored record holds is shown, nothing written.
    EXPECT_TRUE(bridge->doSetRecordQueueSizeMs(0, false));
    EXPECT_EQ(bridge->recordQueueSizeMs(), 0);
    EXPECT_EQ(TakeSignals(), (Texts{"recordQueueSizeMsChanged()"}));
    EXPECT_TRUE(TakeWrites().empty());
}

TEST_F(QmlBridgeSettingsTest, WithoutAStoredRecordAChangeStartsFromTheDefaults)
{
    Store(kAdminConfigKey, nullptr);
    ASSERT_EQ(Stored(), nullptr);
    Qml(QStringLiteral("_qml_bridge.recordQueueSizeMs = 77"));
    Qml(QStringLiteral("_qml_bridge.treeViewShowAbonentName = false"));
    EXPECT_EQ(TakeWrites(), (Texts{"QmlBridge::setRecordQueueSizeMs", "QmlBridge::setTreeViewShowAbonentName"}));
    AdminConfig expected;
    expected.RecordQueueSizeMs = 77;
    expected.TreeViewShowAbonentName = false;
    const auto stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->Payload() == expected);
}

TEST_F(QmlBridgeSettingsTest, TheResetKeepsConnectionAndLanguageAndWritesEachChangedFieldOnce)
{
    Store(L"c-4", Connection(L"c-4", false, L""));
    bridge->setServerConnectionId(QStringLiteral("c-4"));
    bridge->setUiLanguage(UiLanguage::ru_RU);
    bridge->setRecordQueueSizeMs(200);
    bridge->setInputDeviceName(QStringLiteral("Mic 3"));
    bridge->setTreeViewShowDeviceName(false);
    TakeWrites();
    TakeSignals();

    Qml(QStringLiteral("_qml_bridge.resetDefaultStorageSettings()"));
    const AdminConfig defaults;
    EXPECT_EQ(TakeSignals(), (Texts{"inputDeviceNameChanged()", "recordQueueSizeMsChanged()",
                                    "treeViewShowDeviceNameChanged()", "storageSettingsResetToDefault()"}));
    EXPECT_EQ(TakeWrites(), (Texts{"QmlBridge::setInputDeviceName", "QmlBridge::setRecordQueueSizeMs",
                                   "QmlBridge::setTreeViewShowDeviceName"}));
    EXPECT_EQ(bridge->serverConnectionId(), QStringLiteral("c-4"));
    EXPECT_EQ(bridge->uiLanguage(), UiLanguage::ru_RU);
    EXPECT_EQ(bridge->inputDeviceName(), QtCommon::ToQString(defaults.InputAudioDevice.Name));
    EXPECT_EQ(bridge->recordQueueSizeMs(), static_cast<int>(defaults.RecordQueueSizeMs));
    EXPECT_TRUE(bridge->treeViewShowDeviceName());

    const AdminConfig stored = Stored()->Payload();
    EXPECT_EQ(stored.ServerConnectionId, L"c-4");
    EXPECT_EQ(stored.Language, OrvanelCommon::UiLanguage::Ru);
    EXPECT_EQ(stored.InputAudioDevice.Name, defaults.InputAudioDevice.Name);
    EXPECT_EQ(stored.RecordQueueSizeMs, defaults.RecordQueueSizeMs);
    EXPECT_TRUE(stored.TreeViewShowDeviceName);

    bridge->resetDefaultStorageSettings();
    EXPECT_EQ(TakeSignals(), (Texts{"storageSettingsResetToDefault()"}));
    EXPECT_TRUE(TakeWrites().empty()) << "nothing differs from the defaults any more";
}

TEST_F(QmlBridgeSettingsTest, TheStoredRecordIsTheStartingStateAndIsNotWrittenBack)
{
    struct Case
    {
        OrvanelCommon::UiLanguage stored;
        UiLanguage shown;
    };
    const Case cases[] = {{OrvanelCommon::UiLanguage::Ru, UiLanguage::ru_RU},
                          {OrvanelCommon::UiLanguage::En, UiLanguage::en_US},
                          {static_cast<OrvanelCommon::UiLanguage>(7), UiLanguage::en_US}};
    Store(L"c-7", Connection(L"c-7", true, L"D3"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.stored));
        auto value = std::make_shared<AdminConfigValue>();
        AdminConfig& config = value->Payload();
        config.ServerConnectionId = L"c-7";
        config.Language = c.stored;
        config.InputAudioDevice.Name = L"Mic 7";
        config.OutputAudioDevice.Name = L"Speakers 7";
        config.RecordQueueSizeMs = 110;
        config.PlaybackQueueSizeMs = 130;
        config.TreeViewShowDeviceName = false;
        config.TreeViewShowAbonentName = false;
        Store(kAdminConfigKey, value);

        Ui::QmlBridge other(Brain());
        EXPECT_EQ(other.serverConnectionId(), QStringLiteral("c-7"));
        EXPECT_EQ(other.uiLanguage(), c.shown);
        EXPECT_EQ(other.inputDeviceName(), QStringLiteral("Mic 7"));
        EXPECT_EQ(other.outputDeviceName(), QStringLiteral("Speakers 7"));
        EXPECT_EQ(other.recordQueueSizeMs(), 110);
        EXPECT_EQ(other.playbackQueueSizeMs(), 130);
        EXPECT_FALSE(other.treeViewShowDeviceName());
        EXPECT_FALSE(other.treeViewShowAbonentName());
        EXPECT_TRUE(other.controllerModeEnabled());
        EXPECT_EQ(other.controllerModeDeviceId(), QStringLiteral("D3"));
        EXPECT_TRUE(TakeWrites().empty());
    }
}

TEST_F(QmlBridgeSettingsTest, SelectingAConnectionBringsItsControllerModeAndAnUnknownOneClearsIt)
{
    Store(L"c-1", Connection(L"c-1", true, L"D5"));
    Qml(QStringLiteral("_qml_bridge.serverConnectionId = 'c-1'"));
    EXPECT_TRUE(Qml(QStringLiteral("_qml_bridge.controllerModeEnabled")).toBool());
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.controllerModeDeviceId")).toString(), QStringLiteral("D5"));
    EXPECT_EQ(TakeSignals(), (Texts{"serverConnectionIdChanged(c-1)", "controllerModeEnabledChanged()",
                                    "controllerModeDeviceIdChanged()"}));

    Qml(QStringLiteral("_qml_bridge.serverConnectionId = 'c-none'"));
    EXPECT_FALSE(Qml(QStringLiteral("_qml_bridge.controllerModeEnabled")).toBool());
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.controllerModeDeviceId")).toString(), QString());
    EXPECT_EQ(TakeSignals(), (Texts{"serverConnectionIdChanged(c-none)", "controllerModeEnabledChanged()",
                                    "controllerModeDeviceIdChanged()"}));

    // Without storing, as the stored record is applied at start.
    EXPECT_TRUE(bridge->doSetServerConnectionId(QStringLiteral("c-1"), false));
    EXPECT_FALSE(bridge->doSetServerConnectionId(QStringLiteral("c-1"), false));
    EXPECT_TRUE(bridge->controllerModeEnabled());
    EXPECT_EQ(TakeWrites(), (Texts{"QmlBridge::setServerConnectionId", "QmlBridge::setServerConnectionId"}))
        << "only the two QML writes";
}

TEST_F(QmlBridgeSettingsTest, TheDeviceListsAreThePlatformDevicesByName)
{
    using media::AudioDriverType;
    std::vector<media::AudioDeviceRef> capture;
    std::vector<media::AudioDeviceRef> playback;
    media::IAudioSystem::GetInstance()->GetCaptureDevices(capture, {AudioDriverType::Platform}, true);
    media::IAudioSystem::GetInstance()->GetPlaybackDevices(playback, {AudioDriverType::Platform}, true);
    const auto names = [](const std::vector<media::AudioDeviceRef>& devices) {
        QVariantList list;
        for (const media::AudioDeviceRef& device : devices)
            list.append(QVariantMap{{QStringLiteral("string"), QtCommon::ToQString(device.Name)}});
        return list;
    };
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.getInputAudioDevices()")).toList(), names(capture));
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.getOutputAudioDevices()")).toList(), names(playback));
}
} // namespace
} // namespace OrvAdmin::testdouble

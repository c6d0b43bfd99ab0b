#pragma once
// The one facade object QML talks to (`_qml_bridge`): the session (login,
// logout, password, who is logged in with which role and rights), the
// outcomes of the requests QML started, the state of the redundant servers,
// the server-wide configuration values and the build texts. It lives on the
// GUI thread; the GUI controller hands it what arrives on the brain thread
// through the calls of IQmlBridgeCalls, on the GUI thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>

class QTranslator;

#include "config/AdminConfig.h"
#include "controller/IQmlBridgeCalls.h"
#include "objects/MixerConfig.h"
#include "objects/ServerIntercomConfig.h"
#include "objects/UiServersState.h"
#include "objects/UnsignedValueCheck.h"
#include "qtsupport/UiDebugLogger.h"
#include "qtsupport/UiEnums.h"

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin
{
class AdminBrain;
}

namespace OrvAdmin::Ui
{
class QmlBridge : public QObject, public IQmlBridgeCalls
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool dataLoaded READ dataLoaded WRITE setDataLoaded NOTIFY dataLoadedChanged)
    // What the loading under way is fetching ("Loading the devices"); empty
    // outside a load.
    Q_PROPERTY(QString loadingStep READ loadingStep NOTIFY loadingStepChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ServerRedundancyRole currentServer READ currentServer NOTIFY currentServerChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ServerRedundancyState currentServerState READ currentServerState NOTIFY
                   currentServerStateChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ServerRedundancyState serverStateA READ serverStateA NOTIFY serverStateAChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ServerRedundancyState partnerStateA READ partnerStateA NOTIFY partnerStateAChanged)
    Q_PROPERTY(
        OrvanelCommon::Ui::RedundancyConnectionState mainLinkStateA READ mainLinkStateA NOTIFY mainLinkStateAChanged)
    Q_PROPERTY(OrvanelCommon::Ui::RedundancyConnectionState reserveLinkStateA READ reserveLinkStateA NOTIFY
                   reserveLinkStateAChanged)
    Q_PROPERTY(bool serverStorageSyncStateA READ serverStorageSyncStateA NOTIFY serverStorageSyncStateAChanged)
    Q_PROPERTY(int serverNetIdxA READ serverNetIdxA NOTIFY serverNetIdxAChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ServerRedundancyState serverStateB READ serverStateB NOTIFY serverStateBChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ServerRedundancyState partnerStateB READ partnerStateB NOTIFY partnerStateBChanged)
    Q_PROPERTY(
        OrvanelCommon::Ui::RedundancyConnectionState mainLinkStateB READ mainLinkStateB NOTIFY mainLinkStateBChanged)
    Q_PROPERTY(OrvanelCommon::Ui::RedundancyConnectionState reserveLinkStateB READ reserveLinkStateB NOTIFY
                   reserveLinkStateBChanged)
    Q_PROPERTY(bool serverStorageSyncStateB READ serverStorageSyncStateB NOTIFY serverStorageSyncStateBChanged)
    Q_PROPERTY(int serverNetIdxB READ serverNetIdxB NOTIFY serverNetIdxBChanged)
    // Why the server's certificate was refused (the current server's, else
    // the other's), translated; empty while none is.
    Q_PROPERTY(QString serverCertificateRefusal READ serverCertificateRefusal NOTIFY serverCertificateRefusalChanged)
    Q_PROPERTY(bool devicesDiagnosticMode READ devicesDiagnosticMode NOTIFY devicesDiagnosticModeChanged)
    Q_PROPERTY(bool disableAutoGainControl READ disableAutoGainControl NOTIFY disableAutoGainControlChanged)
    Q_PROPERTY(QString loginUserName READ loginUserName WRITE setLoginUserName NOTIFY loginUserNameChanged)
    Q_PROPERTY(QString currentUserId READ currentUserId WRITE setCurrentUserId NOTIFY currentUserIdChanged)
    Q_PROPERTY(QString sessionId READ sessionId WRITE setSessionId NOTIFY sessionIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::UserRole currentUserRole READ currentUserRole NOTIFY currentUserRoleChanged)
    // Counts the changes of the current user's rights (the role or the
    // permission list), from 0: `isCurrentUserPermission` has no signal of
    // its own, so a binding that asks it uses this too (`revision >= 0 &&
    // ...`; a read whose value goes unused may be compiled away) and follows
    // every change.
    Q_PROPERTY(int userRightsRevision READ userRightsRevision NOTIFY userRightsRevisionChanged)
    Q_PROPERTY(OrvanelCommon::Ui::DectRegistrationMode dectRegistrationMode READ dectRegistrationMode NOTIFY
                   dectRegistrationModeChanged)
    Q_PROPERTY(QString buildRelease READ buildRelease NOTIFY buildReleaseChanged)
    Q_PROPERTY(QString buildDate READ buildDate NOTIFY buildDateChanged)
    Q_PROPERTY(QString buildFullInfo READ buildFullInfo NOTIFY buildFullInfoChanged)
    Q_PROPERTY(OrvAdmin::Ui::UiServersState* serversState READ serversState NOTIFY serversStateChanged)
    Q_PROPERTY(OrvAdmin::Ui::MixerConfig* mixerConfig READ mixerConfig NOTIFY mixerConfigChanged)
    Q_PROPERTY(OrvAdmin::Ui::ServerIntercomConfig* serverIntercomConfig READ serverIntercomConfig NOTIFY
                   serverIntercomConfigChanged)
    Q_PROPERTY(QtCommon::UiDebugLogger* debugLogger READ debugLogger CONSTANT)
    Q_PROPERTY(bool controllerModeEnabled READ controllerModeEnabled NOTIFY controllerModeEnabledChanged)
    Q_PROPERTY(QString controllerModeDeviceId READ controllerModeDeviceId NOTIFY controllerModeDeviceIdChanged)
    Q_PROPERTY(QVariantMap passwordPolicyConfig READ passwordPolicyConfig WRITE setPasswordPolicyConfig NOTIFY
                   passwordPolicyConfigChanged)
    // Client settings (QmlBridgeSettings.cpp).
    Q_PROPERTY(QString serverConnectionId READ serverConnectionId WRITE setServerConnectionId NOTIFY
                   serverConnectionIdChanged)
    Q_PROPERTY(QString outputDeviceName READ outputDeviceName WRITE setOutputDeviceName NOTIFY outputDeviceNameChanged)
    Q_PROPERTY(qint64 playbackQueueSizeMs READ playbackQueueSizeMs WRITE setPlaybackQueueSizeMs NOTIFY
                   playbackQueueSizeMsChanged)
    Q_PROPERTY(QString inputDeviceName READ inputDeviceName WRITE setInputDeviceName NOTIFY inputDeviceNameChanged)
    Q_PROPERTY(
        qint64 recordQueueSizeMs READ recordQueueSizeMs WRITE setRecordQueueSizeMs NOTIFY recordQueueSizeMsChanged)
    Q_PROPERTY(bool treeViewShowDeviceName READ treeViewShowDeviceName WRITE setTreeViewShowDeviceName NOTIFY
                   treeViewShowDeviceNameChanged)
    Q_PROPERTY(bool treeViewShowAbonentName READ treeViewShowAbonentName WRITE setTreeViewShowAbonentName NOTIFY
                   treeViewShowAbonentNameChanged)
    // Language (QmlBridgeLanguage.cpp).
    Q_PROPERTY(OrvanelCommon::Ui::UiLanguage uiLanguage READ uiLanguage WRITE setUiLanguage NOTIFY uiLanguageChanged)
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    // Keyboard and view helpers (QmlBridgeView.cpp).
    Q_PROPERTY(bool interceptSpace READ interceptSpace WRITE setInterceptSpace NOTIFY interceptSpaceChanged)

public:
    using UserRole = OrvanelCommon::Ui::UserRole;
    using ServerRole = OrvanelCommon::Ui::ServerRedundancyRole;
    using ServerState = OrvanelCommon::Ui::ServerRedundancyState;
    using LinkState = OrvanelCommon::Ui::RedundancyConnectionState;

    // The error list keeps the newest this many lines; older ones go first.
    static constexpr qsizetype kMaxErrorLines = 1000;

    // On the GUI thread, before the QML engine exists. The brain outlives
    // the bridge; its REST client may be absent (then nothing is sent and
    // the sending calls give -1). `buildText` is the program's build line,
    // "orvadmin <release> <date> <time> <platform tag>", from which the
    // build properties are cut.
    explicit QmlBridge(AdminBrain& brain, const std::string& buildText = {}, QObject* parent = nullptr);
    ~QmlBridge() override;

    // Properties.
    bool dataLoaded() const { return m_dataLoaded; }
    void setDataLoaded(bool loaded) override;
    QString loadingStep() const { return m_loadingStep; }
    ServerRole currentServer() const { return m_currentServer; }
    ServerState currentServerState() const;
    ServerState serverStateA() const { return m_serverA.state; }
    ServerState partnerStateA() const { return m_serverA.partnerState; }
    LinkState mainLinkStateA() const { return m_serverA.mainLink; }
    LinkState reserveLinkStateA() const { return m_serverA.reserveLink; }
    bool serverStorageSyncStateA() const { return m_serverA.storageSync; }
    int serverNetIdxA() const { return m_serverA.netIdx; }
    ServerState serverStateB() const { return m_serverB.state; }
    ServerState partnerStateB() const { return m_serverB.partnerState; }
    LinkState mainLinkStateB() const { return m_serverB.mainLink; }
    LinkState reserveLinkStateB() const { return m_serverB.reserveLink; }
    bool serverStorageSyncStateB() const { return m_serverB.storageSync; }
    int serverNetIdxB() const { return m_serverB.netIdx; }
    QString serverCertificateRefusal() const { return m_serverCertificateRefusal; }
    bool devicesDiagnosticMode() const;
    bool disableAutoGainControl() const;
    QString loginUserName() const override { return m_loginUserName; }
    void setLoginUserName(const QString& name) override;
    QString currentUserId() const override { return m_currentUserId; }
    void setCurrentUserId(const QString& id) override;
    QString sessionId() const { return m_sessionId; }
    void setSessionId(const QString& id) override;
    UserRole currentUserRole() const { return m_currentUserRole; }
    int userRightsRevision() const { return m_userRightsRevision; }
    OrvanelCommon::Ui::DectRegistrationMode dectRegistrationMode() const { return m_dectRegistrationMode; }
    QString buildRelease() const { return m_buildRelease; }
    QString buildDate() const { return m_buildDate; }
    QString buildFullInfo() const { return m_buildFullInfo; }
    UiServersState* serversState() { return &m_serversState; }
    MixerConfig* mixerConfig() { return &m_mixerConfig; }
    ServerIntercomConfig* serverIntercomConfig() { return &m_serverIntercomConfig; }
    QtCommon::UiDebugLogger* debugLogger() { return &m_debugLogger; }
    bool controllerModeEnabled() const override;
    QString controllerModeDeviceId() const override;
    QVariantMap passwordPolicyConfig() const { return m_passwordPolicyConfig; }
    void setPasswordPolicyConfig(const QVariantMap& config) override;

    // Session and requests. Each sending call gives the REST client's
    // request id, or -1 when nothing was sent.

    // `kickOut`: the user agreed to end an older session of the same login
    // (after tryKickOutOldSession). The flag is kept (kickOutOldSession) but
    // never sent: the server's login body has no member for it, and the
    // client never learns of an older session, so the body is the same
    // either way.
    Q_INVOKABLE int logIn(const QString& login, const QString& password, bool kickOut = false);
    // The kick-out answer of the last logIn; false before any.
    bool kickOutOldSession() const { return m_kickOutOldSession; }
    // Announces loggedOut first, then sends the logout.
    Q_INVOKABLE int logOut();
    // Gives up the login and loading under way (after loadingSlow); the
    // load ends with loadingInitialDataFailed.
    Q_INVOKABLE void stopLoading();
    // The login last used with that saved connection; empty when unknown.
    Q_INVOKABLE QString getLoginByServerConnectionId(const QString& connId) const;
    // The QML form of logError: type 0 notification, 1 warning, 2 error.
    Q_INVOKABLE void logError(const QString& err, int type = static_cast<int>(ErrorType::Warning));
    void logError(const QString& text, ErrorType type) override;
    // The error lines logged so far ("dd.MM.yyyy hh:mm:ss: text"), oldest
    // first, at most kMaxErrorLines.
    const QStringList& ErrorLines() const { return m_errorLines; }
    Q_INVOKABLE void setServerState(OrvanelCommon::Ui::ServerRedundancyRole role,
                                    OrvanelCommon::Ui::ServerRedundancyState new_state);
    Q_INVOKABLE void getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole role);
    // Send the values of mixerConfig, respectively serverIntercomConfig; an
    // operation mode left Undefined (the server's record had none) is not
    // sent, so the server keeps its own. A frequency, lifetime, retention or
    // alarm value that is no unsigned 32-bit number (QML wrote -5) sends
    // nothing: requestFailed(-1, ...) names it.
    Q_INVOKABLE void updateMixerConfig();
    Q_INVOKABLE void updateServerIntercomConfig();
    Q_INVOKABLE QString boolToString(bool value) const;
    // The answer arrives as sessionsInfoChanged.
    Q_INVOKABLE void requestSessionsInfo();
    Q_INVOKABLE void requestDeleteSession(const QString& ses_id);
    // False for a text that names no permission; true for every role but
    // Coordinator; a Coordinator holds only the listed permissions. The
    // answer changes with `userRightsRevision`.
    Q_INVOKABLE bool isCurrentUserPermission(const QString& permission_str) const;
    // The outcome arrives as changePassRequestCompleted or
    // changePassExceptReturned.
    Q_INVOKABLE void sendPasswordToServer(const QString& login, const QString& new_pass, const QString& old_pass);

    // What the GUI controller hands over (GUI thread).

    // 0 loading failed (with the request whose loading failed, when known),
    // 1 loaded, 2 the login found an older session of the user, 3 the
    // server ended this session; other statuses do nothing.
    void onLoadingStatus(std::int32_t status, std::optional<std::int32_t> failedRequestType);
    void setCurrentUserRole(UserRole role);
    void setCurrentUserRole(int role) override;
    // A different list counts as a change of the user's rights.
    void setCurrentUserPermissions(QList<int> permissions);
    // The other sessions of the server, least recently active first; the
    // own session is left out. A null list gives an empty one.
    void setSessionsInfo(const std::shared_ptr<const std::vector<RestApi::SessionInfo>>& sessions);
    void onAutomationMessage(const QString& name, const QString& message);
    void setRedundancyState(const OrvanelCommon::RestPollState& state);
    // A server's configuration record; null changes nothing.
    void setServerStateData(ServerRole role, const std::shared_ptr<const RestApi::ServerConfig>& record);
    // The record serversState holds for the current server.
    ServerConfigData getCurrentServerStateRecord() const;
    void setMixerConfig(const RestApi::MixerConfig& record);
    void setMixerConfig(const std::shared_ptr<const RestApi::MixerConfig>& record);
    void setServerIntercomConfig(const RestApi::ServerIntercomConfig& record);
    void setServerIntercomConfig(const std::shared_ptr<const RestApi::ServerIntercomConfig>& record);
    void setDectConfig(const std::shared_ptr<const RestApi::DectConfig>& record);
    void setServerConnectionLogins(ConnectionLogins logins);
    // The selected saved connection (null when there is none); refreshes
    // controllerModeEnabled and controllerModeDeviceId.
    void setServerConnection(std::shared_ptr<const ServerConnectionValue> connection);

    // Client settings: the administrator's own settings, kept in the stored
    // "AdminConfig" (QmlBridgeSettings.cpp). A QML write changes the
    // property at once and the stored record later, on the brain thread, in
    // call order; each doSet... gives false (and does nothing) for the
    // current value, and writes the storage only with `store`.
    QString serverConnectionId() const { return m_serverConnectionId; }
    void setServerConnectionId(const QString& id) { (void)doSetServerConnectionId(id, true); }
    // Also selects the saved connection stored under `id` (read through the
    // storage proxy, waiting for the brain thread), with or without `store`.
    bool doSetServerConnectionId(const QString& id, bool store);
    QString outputDeviceName() const { return m_outputDeviceName; }
    void setOutputDeviceName(const QString& name) { (void)doSetOutputDeviceName(name, true); }
    bool doSetOutputDeviceName(const QString& name, bool store);
    // The two queue sizes the audio client can work with: 0 stands for "not
    // set" there and opens no device, and each millisecond is a buffer of
    // samples the device allocates. The settings view bounds its fields
    // alike.
    static constexpr qint64 kMinQueueSizeMs = 10;
    static constexpr qint64 kMaxQueueSizeMs = 2000;
    // A queue size to be stored out of kMinQueueSizeMs..kMaxQueueSizeMs is
    // refused (requestFailed(-1, ...)), the property and the storage keep
    // theirs; one read from the stored record (without `store`) is shown as
    // it is. They are qint64 so that QML's number arrives as written.
    qint64 playbackQueueSizeMs() const { return m_playbackQueueSizeMs; }
    void setPlaybackQueueSizeMs(qint64 ms) { (void)doSetPlaybackQueueSizeMs(ms, true); }
    bool doSetPlaybackQueueSizeMs(qint64 ms, bool store);
    QString inputDeviceName() const { return m_inputDeviceName; }
    void setInputDeviceName(const QString& name) { (void)doSetInputDeviceName(name, true); }
    bool doSetInputDeviceName(const QString& name, bool store);
    qint64 recordQueueSizeMs() const { return m_recordQueueSizeMs; }
    void setRecordQueueSizeMs(qint64 ms) { (void)doSetRecordQueueSizeMs(ms, true); }
    bool doSetRecordQueueSizeMs(qint64 ms, bool store);
    bool treeViewShowDeviceName() const { return m_treeViewShowDeviceName; }
    void setTreeViewShowDeviceName(bool show) { (void)doSetTreeViewShowDeviceName(show, true); }
    bool doSetTreeViewShowDeviceName(bool show, bool store);
    bool treeViewShowAbonentName() const { return m_treeViewShowAbonentName; }
    void setTreeViewShowAbonentName(bool show) { (void)doSetTreeViewShowAbonentName(show, true); }
    bool doSetTreeViewShowAbonentName(bool show, bool store);
    // Every property back to the record's defaults, except the selected
    // connection and the language; storageSettingsResetToDefault follows.
    Q_INVOKABLE void resetDefaultStorageSettings();
    // The platform driver's capture, respectively playback, devices, listed
    // afresh: one map {"string": name} each, in the audio system's order.
    Q_INVOKABLE QVariantList getInputAudioDevices() const;
    Q_INVOKABLE QVariantList getOutputAudioDevices() const;
    // Runs `change` later on the brain thread on a copy of the stored
    // "AdminConfig" (the record's defaults when none is stored) and stores
    // the copy when it differs, as an operation named `caller`. Changes are
    // applied in call order, each to the record the one before left. An
    // empty `change` is refused here (logged), never on the brain thread.
    void changeStorageSettings(const wchar_t* caller, std::function<void(AdminConfig&)> change);
    // Every field of `config` to its property, through the doSet...
    // functions with `store`; null changes nothing.
    void applyAdminConfig(const std::shared_ptr<const AdminConfigValue>& config, bool store);
    // Posts `work` to the brain thread; it runs there in posting order with
    // the brain's events. It must not throw.
    void doInBrainThread(std::function<void()> work);

    // Language (QmlBridgeLanguage.cpp). A new language takes the bridge's
    // translators out of the application and installs those of the
    // language: the administrator's, the common and the common GUI module's
    // catalogues (a missing one is logged through logError) and the
    // framework's own (from the working folder's "translations", else from
    // the framework's installation; a missing one is silent). English is the
    // source language: it installs none. Texts are translated in the
    // context "QmlBridge".
    OrvanelCommon::Ui::UiLanguage uiLanguage() const { return m_uiLanguage; }
    void setUiLanguage(OrvanelCommon::Ui::UiLanguage language) { (void)doSetUiLanguage(language, true); }
    bool doSetUiLanguage(OrvanelCommon::Ui::UiLanguage language, bool store);
    // "ru_RU" for Russian, otherwise "en_DE" (English texts, German-style
    // dates and numbers).
    QString locale() const;
    // "compiled against: <build version>, run-time: <library version>".
    Q_INVOKABLE QString qtVersionDetails() const;
    // The library licence notice, read once at construction; empty when the
    // program carries none.
    Q_INVOKABLE QString thirdPartyLicenseLgplV3() const { return m_licenceNotice; }
    // The item-model role names ("custom<i>" for custom attribute i); an
    // unknown role gives the empty text, an unknown name -1.
    Q_INVOKABLE QString roleToStr(int role) const;
    Q_INVOKABLE int strToRole(const QString& str) const;
    // The wire name of a device type ("None" for an unknown value), and
    // back (None for an unknown name).
    Q_INVOKABLE QString deviceTypeToStr(OrvanelCommon::Ui::DeviceType dev_type) const;
    Q_INVOKABLE OrvanelCommon::Ui::DeviceType strToDeviceType(const QString& str) const;

    // Remote panels and local playback (QmlBridgePanels.cpp). QML emits the
    // action signals (screenJoystickAction, ...) on the bridge; each is
    // posted to the brain as a button action of the device (the screen id
    // is not carried), never waiting.

    // Starts, respectively stops, the front-panel monitoring of a device:
    // the request id, -1 when nothing was sent (the REST client refused, or
    // there is none), 0 when it was not asked for because the current
    // server is not Active or the user is an Operator.
    Q_INVOKABLE int startMonitorDevice(const QString& dev_id);
    Q_INVOKABLE int stopMonitorDevice(const QString& dev_id) override;
    // At most width x ceil(height / 8) bytes are passed on (one byte holds
    // eight pixels of a column), each as a number from -128 to 127.
    void setScreenRegionData(const QString& deviceId, int screenId, int x, int y, int width, int height,
                             const std::vector<std::uint8_t>& data) override;
    // Announce a region QML built itself, respectively a cleared screen (-1:
    // every screen of the device).
    Q_INVOKABLE void updateScreenRegion(const QString& device_id, int screen_id, int x, int y, int w, int h,
                                        const QVariantList& data);
    Q_INVOKABLE void clearScreen(const QString& device_id, int screen_id);
    // The client's own loudspeaker: mute, and one linear gain for its first
    // two playback channels. Nothing happens while the brain has no audio.
    Q_INVOKABLE void mutePlaybackAudio(bool muted);
    Q_INVOKABLE void setPlaybackGain(float gain);

    // Keyboard and view helpers (QmlBridgeView.cpp).

    // While true, the bridge (the application's event filter) takes Space
    // from every control: spacePressed on the first press, spaceReleased on
    // the release, the key's repeats swallowed.
    bool interceptSpace() const { return m_interceptSpace; }
    void setInterceptSpace(bool intercept);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key of the Russian layout (Cyrillic capitals 0x410 to 0x42F) as the
    // Latin key at its place; any other key unchanged.
    Q_INVOKABLE int convertFromRussianKey(int key) const;
    // The modifier keys alone and the unknown key.
    Q_INVOKABLE bool isKeyUnknown(int key) const;
    // The portable text of the key with the modifiers, "Ctrl+A"; a modifier
    // key alone gives its modifiers with an open end, "Ctrl+...".
    Q_INVOKABLE QString keyToString(int key, int modifiers) const;
    // Caps Lock as the GUI controller reports it; without one, the
    // system's indicator (false where there is none).
    Q_INVOKABLE bool checkCapsLock() const;
    // The keyboard's input language as the GUI controller reports it; empty
    // without one.
    Q_INVOKABLE QString getCurrentKeyboardLanguage() const;
    // Calls `callback` (when callable) once after `msec` on the GUI thread,
    // unless the bridge has gone.
    Q_INVOKABLE void singleShot(int msec, const QJSValue& callback);
    // Item-model role number (decimal text) to a default column width in
    // average character widths.
    Q_INVOKABLE QVariantMap getDefaultTableTextWidths() const;
    // The program's working folder as a local-file URL.
    Q_INVOKABLE QUrl getApplicationWorkingPath() const;

    // The one range check of the numbers QML writes that go out, or into
    // the stored settings, as unsigned 32-bit numbers (objects/
    // UnsignedValueCheck.h): false when every value fits 0 to 4294967295.
    // Otherwise nothing may go out or be taken: the refusal is announced as
    // requestFailed(-1, "Invalid value", what did not fit) and in the error
    // list, and the result is true.
    bool RefusedValues(std::initializer_list<UnsignedValue> values);
    // The same refusal for a queue size to be stored that the audio client
    // cannot work with: true when `ms` is out of kMinQueueSizeMs to
    // kMaxQueueSizeMs.
    bool RefusedQueueSize(const char* name, qint64 ms);

    // IQmlBridgeCalls: the GUI controller's names for the operations above.
    void ApplyPollState(const OrvanelCommon::RestPollState& state) override { setRedundancyState(state); }
    void ApplyLoadingStatus(std::int32_t status, std::optional<std::int32_t> failedRequestType) override
    {
        onLoadingStatus(status, failedRequestType);
    }
    void ApplyServerConfig(std::shared_ptr<const RestApi::ServerConfig> config, int serverIndex) override;
    void ApplyDectConfig(std::shared_ptr<const RestApi::DectConfig> config) override { setDectConfig(config); }
    void ApplyMixerConfig(std::shared_ptr<const RestApi::MixerConfig> config) override { setMixerConfig(config); }
    void ApplyServerIntercomConfig(std::shared_ptr<const RestApi::ServerIntercomConfig> config) override
    {
        setServerIntercomConfig(config);
    }
    void ApplySessionsInfo(std::shared_ptr<const std::vector<RestApi::SessionInfo>> sessions) override
    {
        setSessionsInfo(sessions);
    }
    void SetConnectionLogins(ConnectionLogins logins) override { setServerConnectionLogins(std::move(logins)); }
    void SetCurrentServerConnection(std::shared_ptr<const ServerConnectionValue> connection) override
    {
        setServerConnection(std::move(connection));
    }
    void SetUserPermissions(QList<int> permissions) override { setCurrentUserPermissions(std::move(permissions)); }
    void EmitRequestCompleted(int requestId) override { Q_EMIT requestCompleted(requestId); }
    void EmitChangePassRequestCompleted() override { Q_EMIT changePassRequestCompleted(); }
    void EmitRequestFailed(int requestId, const QString& title, const QString& detail) override
    {
        Q_EMIT requestFailed(requestId, title, detail);
    }
    void EmitChangePassExceptReturned(const QString& detail, const QString& title) override
    {
        Q_EMIT changePassExceptReturned(detail, title);
    }
    void EmitPasswordExpired(const QString& userLogin) override { Q_EMIT passwordExpired(userLogin); }
    void EmitManagementEnabled(const QString& deviceId, bool enabled) override
    {
        Q_EMIT managementEnabled(deviceId, enabled);
    }
    void EmitScreenCleared(const QString& deviceId, int screenId) override { Q_EMIT screenCleared(deviceId, screenId); }
    void EmitShowAutomationMessage(const QString& stateMachineName, const QString& message) override
    {
        onAutomationMessage(stateMachineName, message);
    }

Q_SIGNALS:
    void dataLoadedChanged(bool loaded);
    void currentServerChanged(OrvanelCommon::Ui::ServerRedundancyRole role);
    void currentServerStateChanged(OrvanelCommon::Ui::ServerRedundancyState state);
    void serverStateAChanged(OrvanelCommon::Ui::ServerRedundancyState state);
    void partnerStateAChanged(OrvanelCommon::Ui::ServerRedundancyState state);
    void mainLinkStateAChanged(OrvanelCommon::Ui::RedundancyConnectionState state);
    void reserveLinkStateAChanged(OrvanelCommon::Ui::RedundancyConnectionState state);
    void serverStorageSyncStateAChanged(bool synchronised);
    void serverNetIdxAChanged(int index);
    void serverStateBChanged(OrvanelCommon::Ui::ServerRedundancyState state);
    void partnerStateBChanged(OrvanelCommon::Ui::ServerRedundancyState state);
    void mainLinkStateBChanged(OrvanelCommon::Ui::RedundancyConnectionState state);
    void reserveLinkStateBChanged(OrvanelCommon::Ui::RedundancyConnectionState state);
    void serverStorageSyncStateBChanged(bool synchronised);
    void serverNetIdxBChanged(int index);
    void devicesDiagnosticModeChanged();
    void disableAutoGainControlChanged();
    void newErrorAdded(QString time, QString text, int type);
    void loginUserNameChanged();
    void currentUserIdChanged();
    void sessionIdChanged();
    void currentUserRoleChanged();
    void userRightsRevisionChanged();
    void dectRegistrationModeChanged();
    // The build texts never change; the signals exist for the bindings.
    void buildReleaseChanged();
    void buildDateChanged();
    void buildFullInfoChanged();
    void serversStateChanged();
    void serverIntercomConfigChanged();
    void mixerConfigChanged();
    // A request QML (or an object acting for it) started has succeeded or
    // failed; the id is the one the starting call returned.
    void requestCompleted(int requestId);
    void requestFailed(int requestId, QString title, QString detail);
    void loadingInitialDataFailed(QString text);
    // The login or the loading has waited long for the server's answer; the
    // user may stop it (stopLoading).
    void loadingSlow();
    void loadingStepChanged(QString step);
    void serverCertificateRefusalChanged();
    void sessionWasKickedOut();
    // The login found an older session of the user: QML asks whether to end
    // it and logs in again with the kick-out flag.
    void tryKickOutOldSession();
    void passwordExpired(QString usr_login);
    void changePassRequestCompleted();
    void changePassExceptReturned(QString detail, QString title);
    void serverWentIntoInactiveState(OrvanelCommon::Ui::ServerRedundancyRole role);
    // For the panel views; the client itself emits none of these three.
    void buttonLedUpdated(int button_idx, QColor color);
    void gpiChanged();
    void gpoChanged();
    void screenRegionUpdated(QString device_id, int screen_id, int x, int y, int w, int h, QVariantList data);
    void screenCleared(QString device_id, int screen_id);
    void managementEnabled(QString device_id, bool enabled);
    void sessionsInfoChanged(QVariantList sessions);
    void loggedOut();
    void showAutomationMessage(QString state_machine_name, QString message);
    // Emitted by QML: a remote panel's joystick, gain control or dialer key.
    void screenJoystickAction(QString device_id, int screen_id, int joystick_id, int btn_direction, int btn_action);
    void menuJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
    void gainJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
    void dialerButtonAction(QString device_id, int button_id, int btn_direction, int btn_action);
    void controllerModeEnabledChanged();
    void controllerModeDeviceIdChanged();
    void passwordPolicyConfigChanged();
    // Client settings.
    void serverConnectionIdChanged(QString id);
    void outputDeviceNameChanged();
    void playbackQueueSizeMsChanged();
    void inputDeviceNameChanged();
    void recordQueueSizeMsChanged();
    void treeViewShowDeviceNameChanged();
    void treeViewShowAbonentNameChanged();
    void storageSettingsResetToDefault();
    // Language.
    void uiLanguageChanged();
    void localeChanged();
    // Keyboard.
    void interceptSpaceChanged();
    void spacePressed();
    void spaceReleased();

private:
    // Announces the refusal of `texts` (joined) as RefusedValues does; false
    // for none.
    bool Refused(const QStringList& texts);
    // The role or the permission list changed: the revision moves on.
    void CountUserRightsChange();

    // What the poller reports of one server.
    struct ServerBlock
    {
        ServerState state = ServerState::Inactive;
        bool storageSync = false;
        ServerState partnerState = ServerState::Inactive;
        LinkState mainLink = LinkState::Disconnected;
        LinkState reserveLink = LinkState::Disconnected;
        int netIdx = 0;
    };
    // The change signals of one server's block.
    struct ServerSignals
    {
        void (QmlBridge::*state)(ServerState);
        void (QmlBridge::*partnerState)(ServerState);
        void (QmlBridge::*mainLink)(LinkState);
        void (QmlBridge::*reserveLink)(LinkState);
        void (QmlBridge::*storageSync)(bool);
        void (QmlBridge::*netIdx)(int);
    };

    void ApplyServerBlock(ServerRole role, ServerBlock& stored, const ServerBlock& polled,
                          const ServerSignals& changed);
    const ServerBlock& Block(ServerRole role) const { return role == ServerRole::B ? m_serverB : m_serverA; }
    // A settings property's doSet...: stores a different value, announces
    // it, and with `store` has `change` written into the stored record.
    template <class T>
    bool DoSetSetting(T& stored, const T& value, bool store, void (QmlBridge::*changed)(), const wchar_t* caller,
                      std::function<void(AdminConfig&)> change);
    // The action signals to their forwarding, at construction.
    void ConnectPanelActions();
    void sendScreenJoystickAction(const QString& device_id, int screen_id, int joystick_id, int btn_direction,
                                  int btn_action);
    void sendDeviceButtonAction(const QString& device_id, int button_id, int btn_direction, int btn_action);
    int RequestMonitoring(const QString& deviceId, bool start);
    // The licence notice the program carries as a resource, each line ended
    // by a line feed; empty without one.
    static QString ReadLicenceNotice();
    // Stores a different value and announces it with the value.
    template <class T> void SetAndAnnounce(T& stored, const T& value, void (QmlBridge::*changed)(T));

    // Outlives the bridge.
    AdminBrain& m_brain;
    RestApi::IRestClient* m_restClient = nullptr;
    bool m_dataLoaded = false;
    QString m_loadingStep;
    QString m_serverConnectionId;
    std::shared_ptr<const ServerConnectionValue> m_serverConnection;
    QString m_currentUserId;
    QString m_loginUserName;
    QList<int> m_currentUserPermissions;
    UserRole m_currentUserRole = UserRole::Operator;
    int m_userRightsRevision = 0;
    QString m_sessionId;
    bool m_kickOutOldSession = false;
    // The language of the user interface, which the login tells the server.
    OrvanelCommon::Ui::UiLanguage m_uiLanguage = OrvanelCommon::Ui::UiLanguage::en_US;
    QString m_outputDeviceName;
    qint64 m_playbackQueueSizeMs = 0;
    QString m_inputDeviceName;
    qint64 m_recordQueueSizeMs = 0;
    // Made on first use and kept; deleting one takes it out of the
    // application. Deleted in reverse order: common GUI, common,
    // administrator, framework.
    std::unique_ptr<QTranslator> m_frameworkTranslator;
    std::unique_ptr<QTranslator> m_adminTranslator;
    std::unique_ptr<QTranslator> m_commonTranslator;
    std::unique_ptr<QTranslator> m_commonGuiTranslator;
    ConnectionLogins m_connectionLogins;
    ServerRole m_currentServer = ServerRole::A;
    ServerBlock m_serverA;
    ServerBlock m_serverB;
    QString m_serverCertificateRefusal;
    QStringList m_errorLines;
    UiServersState m_serversState;
    MixerConfig m_mixerConfig;
    ServerIntercomConfig m_serverIntercomConfig;
    OrvanelCommon::Ui::DectRegistrationMode m_dectRegistrationMode = OrvanelCommon::Ui::DectRegistrationMode::Direct;
    QVariantMap m_passwordPolicyConfig;
    bool m_treeViewShowDeviceName = true;
    bool m_treeViewShowAbonentName = true;
    bool m_interceptSpace = false;
    QString m_buildRelease;
    QString m_buildDate;
    QString m_buildFullInfo;
    QString m_licenceNotice;
    QtCommon::UiDebugLogger m_debugLogger;
};
} // namespace OrvAdmin::Ui

#pragma once
// The QML face of one abonent: its settings in an edit buffer that the
// panels bind to and `applyChanges` sends as one abonent change request,
// the read-only values of the entry and of its device, the one-value edits
// that go to the server at once (gain sliders, noise gate, matrix group
// menu, dynamic partners, test modes, enable and disable, trunk unlink), and
// the custom attribute values as an editable list model.
//
// The device-specific abonent classes derive from it and keep their block
// in the same buffer; they reach it through the protected accessors below.

#include "entryobjects/DeviceObject.h"
#include "objects/IAbonentEdits.h"
#include "objects/OrvEditableObject.h"
#include "objects/PropertySetter.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/AbonentData.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <vector>

class QStringListModel;

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DeviceEntry;
class IcomAbonentObject;
class SlotObject;

class AbonentObject : public OrvAdmin::Ui::OrvEditableObject, public IAbonentEdits
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE(<QtCore/QStringListModel>)

    // The owning device: fixed for the object's life.
    Q_PROPERTY(quint64 parentDeviceEntryPtr READ parentDeviceEntryPtr CONSTANT)
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(QString deviceTitle READ deviceTitle CONSTANT)
    Q_PROPERTY(bool isVx612Like READ isVx612Like CONSTANT)
    Q_PROPERTY(bool isGatewayDevice READ isGatewayDevice CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
    Q_PROPERTY(QString abonentId READ abonentId CONSTANT)

    // Live values of the entry, signalled by the data manager.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(unsigned int audioIoNum READ audioIoNum NOTIFY audioIoNumChanged)
    Q_PROPERTY(OrvanelCommon::Ui::AudioIoMode audioIoMode READ audioIoMode NOTIFY audioIoModeChanged)

    // The edit buffer.
    Q_PROPERTY(float inGain READ inGain WRITE setInGain NOTIFY inGainChanged)
    Q_PROPERTY(float outGain READ outGain WRITE setOutGain NOTIFY outGainChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool enabledOnServer READ enabledOnServer NOTIFY enabledOnServerChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString alias READ alias WRITE setAlias NOTIFY aliasChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    Q_PROPERTY(QString matrixGroupName READ matrixGroupName NOTIFY matrixGroupNameChanged)
    Q_PROPERTY(QString matrixGroupId READ matrixGroupId WRITE setMatrixGroupId NOTIFY matrixGroupIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ETestMode testMode READ testMode WRITE setTestMode NOTIFY testModeChanged)
    Q_PROPERTY(bool showGroup READ showGroup WRITE setShowGroup NOTIFY showGroupChanged)
    Q_PROPERTY(bool showAlias READ showAlias WRITE setShowAlias NOTIFY showAliasChanged)
    Q_PROPERTY(bool enableLogging READ enableLogging WRITE setEnableLogging NOTIFY enableLoggingChanged)
    Q_PROPERTY(bool writeAudioLogsToRootFolder READ writeAudioLogsToRootFolder WRITE setWriteAudioLogsToRootFolder
                   NOTIFY writeAudioLogsToRootFolderChanged)
    Q_PROPERTY(QVariantList availableLogServiceTapModes READ availableLogServiceTapModes NOTIFY
                   availableLogServiceTapModesChanged)
    Q_PROPERTY(OrvanelCommon::Ui::ServiceTapMode logServiceTapMode READ logServiceTapMode WRITE setLogServiceTapMode
                   NOTIFY logServiceTapModeChanged)
    Q_PROPERTY(bool enableEchoCanceller READ enableEchoCanceller WRITE setEnableEchoCanceller NOTIFY
                   enableEchoCancellerChanged)
    Q_PROPERTY(bool enableNoiseSuppression READ enableNoiseSuppression WRITE setEnableNoiseSuppression NOTIFY
                   enableNoiseSuppressionChanged)
    Q_PROPERTY(OrvanelCommon::Ui::NoiseReductionLevel nsLevel READ nsLevel WRITE setNsLevel NOTIFY nsLevelChanged)
    Q_PROPERTY(bool enableNoiseEdit READ enableNoiseEdit CONSTANT)
    Q_PROPERTY(bool enableGainController READ enableGainController WRITE setEnableGainController NOTIFY
                   enableGainControllerChanged)
    Q_PROPERTY(bool enableTransientSuppression READ enableTransientSuppression WRITE setEnableTransientSuppression
                   NOTIFY enableTransientSuppressionChanged)
    Q_PROPERTY(int audioProcessorResetIntervalSeconds READ audioProcessorResetIntervalSeconds WRITE
                   setAudioProcessorResetIntervalSeconds NOTIFY audioProcessorResetIntervalSecondsChanged)
    Q_PROPERTY(bool muteIn READ muteIn WRITE setMuteIn NOTIFY muteInChanged)
    Q_PROPERTY(bool muteOut READ muteOut WRITE setMuteOut NOTIFY muteOutChanged)
    Q_PROPERTY(bool globalAutoMuteEnabled READ globalAutoMuteEnabled WRITE setGlobalAutoMuteEnabled NOTIFY
                   globalAutoMuteEnabledChanged)
    Q_PROPERTY(int globalAutoMuteLevelDb READ globalAutoMuteLevelDb WRITE setGlobalAutoMuteLevelDb NOTIFY
                   globalAutoMuteLevelDbChanged)
    Q_PROPERTY(bool isVx6xx READ isVx6xx CONSTANT)
    Q_PROPERTY(QString vuText READ vuText NOTIFY vuTextChanged)
    Q_PROPERTY(bool noiseGateEnabled READ noiseGateEnabled WRITE setNoiseGateEnabled NOTIFY noiseGateEnabledChanged)
    Q_PROPERTY(int noiseGateThresholdDb READ noiseGateThresholdDb WRITE setNoiseGateThresholdDb NOTIFY
                   noiseGateThresholdDbChanged)
    Q_PROPERTY(unsigned int noiseGateDelayMs READ noiseGateDelayMs WRITE setNoiseGateDelayMs NOTIFY
                   noiseGateDelayMsChanged)
    Q_PROPERTY(float inVu READ inVu NOTIFY inVuChanged)
    Q_PROPERTY(float outVu READ outVu NOTIFY outVuChanged)
    Q_PROPERTY(float inVuStereoSecond READ inVuStereoSecond NOTIFY inVuStereoSecondChanged)
    Q_PROPERTY(float outVuStereoSecond READ outVuStereoSecond NOTIFY outVuStereoSecondChanged)
    Q_PROPERTY(OrvanelCommon::Ui::PflType pflType READ pflType NOTIFY pflTypeChanged)
    Q_PROPERTY(bool controlled READ controlled NOTIFY controlledChanged)
    Q_PROPERTY(bool isIfbSource READ isIfbSource WRITE setIsIfbSource NOTIFY isIfbSourceChanged)
    Q_PROPERTY(bool isIfbDestination READ isIfbDestination WRITE setIsIfbDestination NOTIFY isIfbDestinationChanged)
    Q_PROPERTY(bool useOwnVoxThresholds READ useOwnVoxThresholds WRITE setUseOwnVoxThresholds NOTIFY
                   useOwnVoxThresholdsChanged)
    Q_PROPERTY(int signalDeactivationCount READ signalDeactivationCount WRITE setSignalDeactivationCount NOTIFY
                   signalDeactivationCountChanged)
    Q_PROPERTY(float signalActivationLevel READ signalActivationLevel WRITE setSignalActivationLevel NOTIFY
                   signalActivationLevelChanged)
    Q_PROPERTY(float signalDeactivationLevel READ signalDeactivationLevel WRITE setSignalDeactivationLevel NOTIFY
                   signalDeactivationLevelChanged)
    // The member objects of the abonent's connections (`getAllIcomAbonentObjects`),
    // kept between reads (`allIcomAbonents`).
    Q_PROPERTY(QList<OrvAdmin::Ui::IcomAbonentObject*> allIcomAbonents READ allIcomAbonents NOTIFY
                   allIcomAbonentsChanged)
    Q_PROPERTY(QStringListModel* customAttributesModel READ customAttributesModel CONSTANT)
    Q_PROPERTY(bool canManageDynamicConnections READ canManageDynamicConnections WRITE setCanManageDynamicConnections
                   NOTIFY canManageDynamicConnectionsChanged)
    Q_PROPERTY(QSet<QString> dynamicPartners READ dynamicPartners WRITE setDynamicPartners NOTIFY
                   dynamicPartnersChanged)
    Q_PROPERTY(bool enableDBLogging READ enableDBLogging WRITE setEnableDBLogging NOTIFY enableDBLoggingChanged)

    // Follow `testMode`: each is recomputed wherever the mode is stored.
    Q_PROPERTY(bool hasTone READ hasTone NOTIFY hasToneChanged)
    Q_PROPERTY(bool hasTone2 READ hasTone2 NOTIFY hasTone2Changed)
    Q_PROPERTY(bool hasToneServer READ hasToneServer NOTIFY hasToneServerChanged)
    Q_PROPERTY(bool hasTone2Server READ hasTone2Server NOTIFY hasTone2ServerChanged)
    Q_PROPERTY(bool hasLoop READ hasLoop NOTIFY hasLoopChanged)
    Q_PROPERTY(bool hasLoopBack READ hasLoopBack NOTIFY hasLoopBackChanged)

public:
    // `entry` outlives the object or, when it dies first, turns it not
    // valid before it goes; `editor` outlives both.
    AbonentObject(IUiDataEditor& editor, AbonentEntry& entry);
    ~AbonentObject() override;

    // The virtual operations, in their order.
    QString getTitle() const override;
    EntryBase* getEntryPtr() const override;
    QString getId() const override;
    EntryType getType() const override;
    int applyChanges(bool resetOnFailure) override;
    void resetChanges() override;
    // Writes every buffered value that differs from the entry; true when it
    // wrote anything.
    bool fillChangeRequest(RestApi::Abonent& request) override;
    Q_INVOKABLE virtual bool canBeRemoved() const;
    // Whether leaving the abonent's panel asks about unsaved edits even
    // when `modified` does not say so.
    Q_INVOKABLE virtual bool forcedUnsavedChangesDialog() const;
    // The buffer (and the custom attribute rows) against the entry.
    void checkModified() override;

    bool editedEnabled() const override { return m_buffer.enabled; }

    // The owning device (defaults while not valid).
    quint64 parentDeviceEntryPtr() const;
    QString deviceId() const;
    QString deviceTitle() const;
    bool isVx612Like() const;
    bool isGatewayDevice() const;
    OrvanelCommon::Ui::DeviceType deviceType() const;
    bool isVx6xx() const;
    bool enableNoiseEdit() const;
    QString abonentId() const { return getId(); }

    // The entry's live values (defaults while not valid).
    bool available() const;
    unsigned int audioIoNum() const;
    OrvanelCommon::Ui::AudioIoMode audioIoMode() const;
    bool enabledOnServer() const;
    QString matrixGroupName() const;
    QVariantList availableLogServiceTapModes() const;
    QString vuText() const;
    float inVu() const;
    float outVu() const;
    float inVuStereoSecond() const;
    float outVuStereoSecond() const;
    OrvanelCommon::Ui::PflType pflType() const;
    bool controlled() const;

    // The buffer.
    float inGain() const { return m_buffer.inGain; }
    float outGain() const { return m_buffer.outGain; }
    bool enabled() const { return m_buffer.enabled; }
    QString title() const { return m_buffer.title; }
    QString alias() const { return m_buffer.alias; }
    QString comment() const { return m_buffer.comment; }
    QString matrixGroupId() const { return m_buffer.matrixGroupId; }
    OrvanelCommon::Ui::ETestMode testMode() const { return m_buffer.testMode; }
    bool showGroup() const { return m_buffer.showGroup; }
    bool showAlias() const { return m_buffer.showAlias; }
    bool enableLogging() const { return m_buffer.enableLogging; }
    bool writeAudioLogsToRootFolder() const { return m_buffer.writeAudioLogsToRootFolder; }
    OrvanelCommon::Ui::ServiceTapMode logServiceTapMode() const { return m_buffer.logServiceTapMode; }
    bool enableEchoCanceller() const { return m_buffer.enableEchoCanceller; }
    bool enableNoiseSuppression() const { return m_buffer.enableNoiseSuppression; }
    OrvanelCommon::Ui::NoiseReductionLevel nsLevel() const { return m_buffer.nsLevel; }
    bool enableGainController() const { return m_buffer.enableGainController; }
    bool enableTransientSuppression() const { return m_buffer.enableTransientSuppression; }
    int audioProcessorResetIntervalSeconds() const { return m_buffer.audioProcessorResetIntervalSeconds; }
    bool muteIn() const { return m_buffer.muteIn; }
    bool muteOut() const { return m_buffer.muteOut; }
    bool globalAutoMuteEnabled() const { return m_buffer.globalAutoMuteEnabled; }
    // The buffer's level truncated toward zero.
    int globalAutoMuteLevelDb() const;
    bool noiseGateEnabled() const { return m_buffer.noiseGateEnabled; }
    int noiseGateThresholdDb() const;
    unsigned int noiseGateDelayMs() const;
    bool isIfbSource() const;
    bool isIfbDestination() const;
    bool useOwnVoxThresholds() const { return m_buffer.useOwnVoxThresholds; }
    int signalDeactivationCount() const { return m_buffer.signalDeactivationCount; }
    float signalActivationLevel() const { return m_buffer.signalActivationLevel; }
    float signalDeactivationLevel() const { return m_buffer.signalDeactivationLevel; }
    QStringListModel* customAttributesModel() const { return m_customAttributesModel; }
    bool canManageDynamicConnections() const { return m_buffer.canManageDynamicConnections; }
    QSet<QString> dynamicPartners() const { return m_buffer.dynamicPartners; }
    bool enableDBLogging() const { return m_buffer.enableDBLogging; }

    bool hasTone() const { return m_hasTone; }
    bool hasTone2() const { return m_hasTone2; }
    bool hasToneServer() const { return m_hasToneServer; }
    bool hasTone2Server() const { return m_hasTone2Server; }
    bool hasLoop() const { return m_hasLoop; }
    bool hasLoopBack() const { return m_hasLoopBack; }

    // One-value edits sent at once: the request id, or -1 when nothing was
    // sent (not valid, equal to the entry's value, refused).
    Q_INVOKABLE int setAndResolveTestMode(OrvanelCommon::Ui::ETestMode mode);
    Q_INVOKABLE int setAndApplyInGain(float gain);
    Q_INVOKABLE int setAndApplyOutGain(float gain);
    Q_INVOKABLE int setAndApplyNoiseGateEnabled(bool enabled);
    Q_INVOKABLE int setAndApplyNoiseGateThresholdDb(int threshold);
    Q_INVOKABLE int setAndApplyMatrixGroupId(const QString& matrixGroupId);
    Q_INVOKABLE int addDynamicPartners(const QStringList& addPartners);
    Q_INVOKABLE int removeDynamicPartners(const QStringList& remPartners);
    Q_INVOKABLE int enableAbonent();
    Q_INVOKABLE int disableAbonent();
    // Unlinks the proxy trunk this abonent (or its partner) is the master
    // of; QML asks for confirmation first.
    Q_INVOKABLE void unlinkTrunk();

    // Navigation.
    Q_INVOKABLE bool hasAnyConnections() const;
    Q_INVOKABLE AbonentObject* getAbonentObject() { return this; }
    Q_INVOKABLE QList<AbonentObject*> getAbonentObjects();
    // The device entry's object (made on first request, the entry's factory
    // choosing its class); null while not valid.
    Q_INVOKABLE OrvAdmin::Ui::DeviceObject* getParentDeviceObject();
    Q_INVOKABLE QString getTrunkLinkedAbonentId() const;
    // The object of every member that stands for the abonent in a
    // connection, each once, in the order the abonent's slots reach them;
    // empty while not valid.
    Q_INVOKABLE QList<OrvAdmin::Ui::IcomAbonentObject*> getAllIcomAbonentObjects();
    // The same list as the property gives it: the last walk's objects while
    // no `connectionsChanged` came since and every one of them is still
    // there and valid, else a new walk. Bindings read it often (every
    // properties panel), the connections change seldom.
    QList<IcomAbonentObject*> allIcomAbonents();
    // The channel slot a panel key stands for: `channel` is the key's index
    // on the panel's current page when the device's object is a panel
    // object, else the slot's index. Null while not valid and for a channel
    // outside the abonent's channel slots.
    Q_INVOKABLE OrvAdmin::Ui::SlotObject* getChannelSlot(int channel);
    // The first free slot whose member belongs to the connection
    // `connectionId`; null when there is none.
    Q_INVOKABLE OrvAdmin::Ui::SlotObject* getFreeChannelSlot(const QString& connectionId);

    // The mode a click on `requested` leaves when `current` is on: a second
    // click switches a mode off, and tones and the loop combine.
    static OrvanelCommon::Ui::ETestMode ResolveTestMode(OrvanelCommon::Ui::ETestMode current,
                                                        OrvanelCommon::Ui::ETestMode requested);

    // The data manager's refreshes after it stored a changed entry value:
    // each copies the entry's value into the buffer when it differs and
    // signals it (a local edit of that value is overwritten). Nothing while
    // not valid; the data manager runs `checkModified` afterwards.
    void refreshInGain();
    void refreshOutGain();
    // Also signals `enabledOnServerChanged` in any case.
    void refreshEnabled();
    void refreshTitle();
    void refreshAlias();
    void refreshComment();
    void refreshMatrixGroupId();
    void refreshTestMode();
    void refreshShowGroup();
    void refreshShowAlias();
    void refreshEnableLogging();
    void refreshWriteAudioLogsToRootFolder();
    void refreshLogServiceTapMode();
    void refreshEnableEchoCanceller();
    void refreshEnableNoiseSuppression();
    void refreshNsLevel();
    void refreshEnableGainController();
    void refreshEnableTransientSuppression();
    void refreshAudioProcessorResetIntervalSeconds();
    void refreshMuteIn();
    void refreshMuteOut();
    void refreshGlobalAutoMuteEnabled();
    // The three integer-presented values store the entry's value truncated
    // toward zero.
    void refreshGlobalAutoMuteLevelDb();
    void refreshNoiseGateEnabled();
    void refreshNoiseGateThresholdDb();
    void refreshNoiseGateDelayMs();
    void refreshIsIfbSource();
    void refreshIsIfbDestination();
    void refreshUseOwnVoxThresholds();
    void refreshSignalDeactivationCount();
    void refreshSignalActivationLevel();
    void refreshSignalDeactivationLevel();
    void refreshCanManageDynamicConnections();
    void refreshDynamicPartners();
    void refreshEnableDBLogging();
    // The rows become the entry's values, paired with the current keys.
    void refreshCustomAttributes();

public Q_SLOTS:
    void setInGain(float gain);
    void setOutGain(float gain);
    void setEnabled(bool enabled);
    // Title, alias and comment are kept on one line.
    void setTitle(const QString& title);
    void setAlias(const QString& alias);
    void setComment(const QString& comment);
    void setMatrixGroupId(const QString& matrixGroupId);
    // Buffer only, never sent: `setAndResolveTestMode` sends a mode.
    void setTestMode(OrvanelCommon::Ui::ETestMode mode);
    void setShowGroup(bool show);
    void setShowAlias(bool show);
    void setEnableLogging(bool enable);
    void setWriteAudioLogsToRootFolder(bool write);
    void setLogServiceTapMode(OrvanelCommon::Ui::ServiceTapMode mode);
    void setEnableEchoCanceller(bool enable);
    void setEnableNoiseSuppression(bool enable);
    void setNsLevel(OrvanelCommon::Ui::NoiseReductionLevel level);
    void setEnableGainController(bool enable);
    void setEnableTransientSuppression(bool enable);
    void setAudioProcessorResetIntervalSeconds(int seconds);
    void setMuteIn(bool mute);
    void setMuteOut(bool mute);
    void setGlobalAutoMuteEnabled(bool enable);
    void setGlobalAutoMuteLevelDb(int level);
    void setNoiseGateEnabled(bool enable);
    void setNoiseGateThresholdDb(int threshold);
    void setNoiseGateDelayMs(unsigned int delayMs);
    void setIsIfbSource(bool source);
    void setIsIfbDestination(bool destination);
    void setUseOwnVoxThresholds(bool use);
    void setSignalDeactivationCount(int count);
    void setSignalActivationLevel(float level);
    void setSignalDeactivationLevel(float level);
    void setCanManageDynamicConnections(bool can);
    void setDynamicPartners(const QSet<QString>& partners);
    void setEnableDBLogging(bool enable);

Q_SIGNALS:
    void availableChanged();
    void audioIoNumChanged();
    void audioIoModeChanged();
    void inGainChanged();
    void outGainChanged();
    void enabledChanged();
    void enabledOnServerChanged();
    void titleChanged();
    void aliasChanged();
    void commentChanged();
    void matrixGroupNameChanged();
    void matrixGroupIdChanged();
    void testModeChanged();
    void showGroupChanged();
    void showAliasChanged();
    void enableLoggingChanged();
    void writeAudioLogsToRootFolderChanged();
    void availableLogServiceTapModesChanged();
    void logServiceTapModeChanged();
    void enableEchoCancellerChanged();
    void enableNoiseSuppressionChanged();
    void nsLevelChanged();
    void enableGainControllerChanged();
    void enableTransientSuppressionChanged();
    void audioProcessorResetIntervalSecondsChanged();
    void muteInChanged();
    void muteOutChanged();
    void globalAutoMuteEnabledChanged();
    void globalAutoMuteLevelDbChanged();
    void vuTextChanged();
    void noiseGateEnabledChanged();
    void noiseGateThresholdDbChanged();
    void noiseGateDelayMsChanged();
    void inVuChanged();
    void outVuChanged();
    void inVuStereoSecondChanged();
    void outVuStereoSecondChanged();
    void pflTypeChanged();
    void controlledChanged();
    void isIfbSourceChanged();
    void isIfbDestinationChanged();
    void useOwnVoxThresholdsChanged();
    void signalDeactivationCountChanged();
    void signalActivationLevelChanged();
    void signalDeactivationLevelChanged();
    void canManageDynamicConnectionsChanged();
    void dynamicPartnersChanged();
    void enableDBLoggingChanged();
    void hasToneChanged();
    void hasTone2Changed();
    void hasToneServerChanged();
    void hasTone2ServerChanged();
    void hasLoopChanged();
    void hasLoopBackChanged();
    // From the data manager: the abonent's connections changed (also
    // announced as `allIcomAbonentsChanged`), the color of its matrix group
    // changed, a notification changed a gain of the entry.
    void connectionsChanged();
    void allIcomAbonentsChanged();
    void matrixGroupColorChanged();
    void gainApplied();

protected:
    // For the device-specific classes. The entry is reached only while the
    // object is valid.
    AbonentEntry& entry() const { return *m_entry; }
    const AbonentSettingsData& entryData() const;
    AbonentSettingsData& buffer() { return m_buffer; }
    const AbonentSettingsData& buffer() const { return m_buffer; }

    // The common part of `resetChanges`: false when there was nothing to
    // reset (not valid or not modified); a class resets its block after it.
    bool ResetSettings();

    // A buffered write: a different value is stored and signalled, then
    // `modified` is checked.
    template <class Object, class T> void SetBuffered(T& stored, const T& value, void (Object::*changed)())
    {
        if (detail::SetAndNotify(static_cast<Object&>(*this), stored, value, changed))
            checkModified();
    }
    // A refresh from the entry: nothing while not valid (`source`, which
    // reads the entry, runs only while valid); a different value is stored
    // and signalled.
    template <class Object, class T, class Source>
    void RefreshBuffered(T& stored, const Source& source, void (Object::*changed)())
    {
        if (valid())
            detail::SetAndNotify(static_cast<Object&>(*this), stored, static_cast<T>(source()), changed);
    }

private:
    // The custom attribute keys the editor lists now.
    QStringList CurrentCustomAttributeKeys() const;
    void ResetCustomAttributes();
    void SetIfbRole(bool source, bool value);
    // Stores one IFB flag in the buffer's matrices; whether it changed.
    bool SetIfbFlagQuietly(bool source, bool value);
    // The refresh of one buffer member from the entry's, as the buffer
    // holds it (whole numbers truncated).
    template <class T> void RefreshMember(T AbonentSettingsData::*member, void (AbonentObject::*changed)());
    void UpdateTestModeFlags();
    void OnModifiedChanged();
    int SetApplyDynamicPartners(const QSet<QString>& partners);
    // "NoiseGateParams" filled from the entry, then `edit` on it.
    template <class Edit> int ApplyNoiseGateChange(const Edit& edit);

    AbonentEntry* m_entry;
    AbonentSettingsData m_buffer;
    // The member objects of the last walk (`allIcomAbonents`); dropped at
    // `connectionsChanged`.
    std::vector<QPointer<IcomAbonentObject>> m_members;
    bool m_membersWalked = false;
    QStringListModel* m_customAttributesModel;
    // The keys the rows were filled for: rows are sent under them only
    // while the editor still lists the same keys.
    QStringList m_customAttributeKeys;
    bool m_hasTone = false;
    bool m_hasTone2 = false;
    bool m_hasToneServer = false;
    bool m_hasTone2Server = false;
    bool m_hasLoop = false;
    bool m_hasLoopBack = false;
};
} // namespace OrvAdmin::Ui

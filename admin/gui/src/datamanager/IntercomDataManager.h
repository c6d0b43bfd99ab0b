#pragma once
// The one in-memory model of the intercom system the administrator shows
// and edits: every device (with its abonents, slots and nodes), connection,
// matrix group, matrix layout and GPIO entry the server reported, the custom
// attribute definitions, and the item models that show them, held by value
// for the manager's whole life. The models and the entry objects read the
// manager through the data-source interfaces of `objects`; the entry
// objects send their edits through its editor (`UiDataEditor`). The GUI
// controller makes the one instance, feeds it the loaded lists and the
// server's notifications (`IDataManagerCalls`) and publishes it to the views
// as "_icom_data_manager".
//
// Every load starts with the full reset (`ResetData`): the containers are
// emptied inside model resets, so no view ever reads a freed entry. The
// entries' QML objects belong to the QML engine; the manager never deletes
// one. Everything runs on the GUI thread, except SetSignalLevelFade.

#include "controller/IDataManagerCalls.h"
#include "editor/UiDataEditor.h"
#include "entries/DeviceEntry.h"
#include "entries/GPIOInfoEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/GPIOModel.h"
#include "models/IcomConnectionsTreeModel.h"
#include "models/MatrixGroupListModel.h"
#include "models/MatrixLayoutsListModel.h"
#include "objects/IAutomationCapabilitiesDataSource.h"
#include "objects/IAutomationStateMachineEditDataSource.h"
#include "objects/IGPIOInfoSource.h"
#include "objects/IIcomConnDataSource.h"
#include "objects/IMatrixGroupSource.h"
#include "objects/IMatrixLayoutsSource.h"
#include "objects/PflParams.h"
#include "uirecords/CustomAttributeItem.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <boost/container/stable_vector.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class IDebugLog;

namespace OrvAdmin::Ui
{
class AbonentObject;
class IcomConnectionObject;

class IntercomDataManager : public QObject,
                            public UiDataEditor,
                            // The device, GPIO, connection and automation
                            // catalogue sources, all four.
                            public IAutomationStateMachineEditDataSource,
                            public IMatrixGroupSource,
                            public IMatrixLayoutsSource,
                            public IMatrixLayoutOwner,
                            public IDataManagerCalls
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("entryobjects/AbonentObject.h")
    Q_MOC_INCLUDE("entryobjects/IcomConnectionObject.h")
    Q_MOC_INCLUDE("objects/OrvBaseObject.h")
    Q_PROPERTY(QStringList deviceCustomAttributesTitles READ deviceCustomAttributesTitles NOTIFY
                   deviceCustomAttributesTitlesChanged)
    Q_PROPERTY(QStringList abonentCustomAttributesTitles READ abonentCustomAttributesTitles NOTIFY
                   abonentCustomAttributesTitlesChanged)
    Q_PROPERTY(QStringList groupCustomAttributesTitles READ groupCustomAttributesTitles NOTIFY
                   groupCustomAttributesTitlesChanged)
    Q_PROPERTY(QVariantList devAboFilterCustomAttributesDescriptions READ devAboFilterCustomAttributesDescriptions
                   NOTIFY devAboFilterCustomAttributesDescriptionsChanged)
    Q_PROPERTY(QVariantList groupFilterCustomAttributesDescriptions READ groupFilterCustomAttributesDescriptions
                   NOTIFY groupFilterCustomAttributesDescriptionsChanged)
    Q_PROPERTY(QVariantList customAttributesList READ customAttributesList NOTIFY customAttributesListChanged)
    Q_PROPERTY(bool enabledTestTones READ enabledTestTones NOTIFY enabledTestTonesChanged)
    // The requests of `resetAbonentTestModes` the server has not answered
    // yet (either way); each answer counts it down.
    Q_PROPERTY(int unansweredTestModeResets READ unansweredTestModeResets NOTIFY unansweredTestModeResetsChanged)
    Q_PROPERTY(OrvAdmin::Ui::PflParams* pflParams READ pflParams NOTIFY pflParamsChanged)
    // The roles (`Role` values) each table may offer as columns; the sets
    // the sort-filter models take as their column filters.
    Q_PROPERTY(QSet<int> abonentsAvailableColumns READ abonentsAvailableColumns WRITE setAbonentsAvailableColumns
                   NOTIFY abonentsAvailableColumnsChanged)
    Q_PROPERTY(QSet<int> devicesAvailableColumns READ devicesAvailableColumns WRITE setDevicesAvailableColumns NOTIFY
                   devicesAvailableColumnsChanged)
    Q_PROPERTY(QSet<int> selectorAvailableColumns READ selectorAvailableColumns WRITE setSelectorAvailableColumns
                   NOTIFY selectorAvailableColumnsChanged)
    Q_PROPERTY(QSet<int> selectorDevicesAvailableColumns READ selectorDevicesAvailableColumns WRITE
                   setSelectorDevicesAvailableColumns NOTIFY selectorDevicesAvailableColumnsChanged)
    // The filter role of the abonent search model.
    Q_PROPERTY(int filterRole READ filterRole CONSTANT)
    Q_PROPERTY(bool availabilityServiceDevices READ availabilityServiceDevices NOTIFY
                   availabilityServiceDevicesChanged)

public:
    // Both outlive the manager (the GUI controller makes it after them and
    // destroys it first).
    IntercomDataManager(RestApi::IRestClient& restClient, QmlBridge& qmlBridge);
    ~IntercomDataManager() override;

    IntercomDataManager(const IntercomDataManager&) = delete;
    IntercomDataManager& operator=(const IntercomDataManager&) = delete;

    // Told of every connection made (loaded, created, or replaced by a
    // change), once its members are placed, and of a connection changed in
    // place that a member joined or whose automation id changed; the
    // automation state machines give its members their names through it.
    using ConnectionMadeHandler = std::function<void(IcomConnectionEntry&)>;
    void SetConnectionMadeHandler(ConnectionMadeHandler handler) { m_connectionMade = std::move(handler); }

    // The models, published to the views by the GUI controller.
    DevAboSlotTreeModel& DevAboSlotTree() { return m_devAboSlotTreeModel; }
    IcomConnectionsTreeModel& IcomConnectionsTree() { return m_icomConnectionsTreeModel; }
    GPIOModel& Gpio() { return m_gpioModel; }
    MatrixGroupListModel& MatrixGroups() { return m_matrixGroupListModel; }
    MatrixLayoutsListModel& MatrixLayouts() { return m_matrixLayoutsListModel; }

    // The full reset every load starts with: connections, GPIO entries,
    // devices with their abonents, the test-tone record and the matrix
    // layouts go (each model reset around its containers, a
    // `matrixLayoutDeleted` per layout once its model has ended the reset);
    // with `devices`, the devices and their abonents are built again from
    // the list. Matrix groups and the automation lists stay.
    void ResetData(const std::vector<RestApi::Device>* devices);

    // Properties.
    QStringList deviceCustomAttributesTitles() const { return m_deviceCustomAttributesTitles; }
    QStringList abonentCustomAttributesTitles() const { return m_abonentCustomAttributesTitles; }
    QStringList groupCustomAttributesTitles() const { return m_groupCustomAttributesTitles; }
    QVariantList devAboFilterCustomAttributesDescriptions() const { return m_devAboFilterCustomAttributesDescriptions; }
    QVariantList groupFilterCustomAttributesDescriptions() const { return m_groupFilterCustomAttributesDescriptions; }
    QVariantList customAttributesList() const { return m_customAttributesList; }
    bool enabledTestTones() const { return !m_testToneAbonents.empty(); }
    int unansweredTestModeResets() const { return static_cast<int>(m_testModeResetRequests.size()); }
    PflParams* pflParams() { return &m_pflParams; }
    QSet<int> abonentsAvailableColumns() const { return m_abonentsAvailableColumns; }
    QSet<int> devicesAvailableColumns() const { return m_devicesAvailableColumns; }
    QSet<int> selectorAvailableColumns() const { return m_selectorAvailableColumns; }
    QSet<int> selectorDevicesAvailableColumns() const { return m_selectorDevicesAvailableColumns; }
    void setAbonentsAvailableColumns(const QSet<int>& roles);
    void setDevicesAvailableColumns(const QSet<int>& roles);
    void setSelectorAvailableColumns(const QSet<int>& roles);
    void setSelectorDevicesAvailableColumns(const QSet<int>& roles);
    int filterRole() const { return 0; }
    bool availabilityServiceDevices() const { return m_availabilityServiceDevices; }

    // The level meters' fall rate in dB per second, as last set.
    std::int32_t SignalLevelFadePerSecond() const { return m_signalLevelFadePerSecond.load(); }

    // IDeviceDataSource.
    const Devices& GetDevices() const override { return m_deviceList; }
    DeviceEntry* FindDevice(const QString& id) const override;
    AbonentEntry* FindAbonent(const QString& id) const override;
    const IDeviceDataSource::CustomAttributes& GetDevAboColumnCustomAttributes() const override
    {
        return m_devAboCustomAttributes;
    }
    const IDeviceDataSource::CustomAttributes& GetDevAboFilterCustomAttributes() const override
    {
        return m_devAboFilterCustomAttributes;
    }

    // Connection rules (IntercomDataManagerRules.cpp); the views' forms of
    // them are among their operations below.
    // The device diagnostics' test connection: `source` speaks to `other`,
    // which listens. False when the rules refuse it or nothing was sent.
    bool CreateDiagnosticPartnerConnection(const AbonentEntry& source, const AbonentEntry& other);
    // The member record of the entry's abonent (`record` may be null: only
    // the check): its id and type, and for a channel slot or node its slot
    // number (replacing the record's numbers with `replaceSlots`, appended
    // otherwise) and the node's I/O mode. `ioMode` picks the slot's node of
    // that mode. False when the entry has no abonent, speaks for a master
    // proxy trunk, or has no fitting node.
    bool FillIcomAbonentInfo(const EntryBase& entry, RestApi::OrvIntercomConnection::AbonentInfo* record,
                             bool replaceSlots, std::optional<OrvanelCommon::Ui::IntercomIoMode> ioMode) const;
    // One call's rule run: it reaches the slot pages and the warning log.
    friend class ConnectionRuleRun;

private:
    // The member record of a button's slot: its channel slot (its page made
    // when missing) or a free slot of its type, which must be free of
    // operator connections.
    bool ConnectMatrixButtonSlot(const MatrixButtonEntry& button, RestApi::OrvIntercomConnection::AbonentInfo* record,
                                 std::optional<OrvanelCommon::Ui::IntercomIoMode> ioMode);

public:

    // IIcomConnDataSource.
    const Connections& GetIcomConnectionsList() const override { return m_connectionList; }
    const IIcomConnDataSource::CustomAttributes& GetGroupColumnCustomAttributes() const override
    {
        return m_groupCustomAttributes;
    }
    const IIcomConnDataSource::CustomAttributes& GetGroupFilterCustomAttributes() const override
    {
        return m_groupFilterCustomAttributes;
    }

    // IUserFiltersDataSource, IGPIOInfoSource.
    int ChangeUserFilters(const QSet<QString>& filters) override;
    const Entries& GetGPIOInfoEntries() const override { return m_gpioInfoEntryList; }
    void SendGpi(const QString& deviceId, const GpioValueItem& item) override;
    void SendGpoList(const QString& deviceId, const std::vector<GpioValueItem>& items) override;
    void SendGpo(const QString& deviceId, const GpioValueItem& item) override;

    // IUiDataEditor: the state machine editor reads the manager's lists.
    const IAutomationStateMachineEditDataSource* GetAutomationEditDataSource() const override { return this; }

    // IAutomationCapabilitiesDataSource.
    const Capabilities& GetAutomationEvents() const override { return m_automationEvents; }
    const Capabilities& GetAutomationActions() const override { return m_automationActions; }
    const Capabilities& GetAutomationVariables() const override { return m_automationVariables; }

    // IMatrixGroupSource.
    const Groups& GetMatrixGroups() const override { return m_matrixGroupList; }
    void CreateMatrixGroup(std::shared_ptr<RestApi::Group> group) override;
    void DeleteMatrixGroup(const QString& id) override;

    // IMatrixLayoutsSource.
    const Layouts& GetMatrixLayouts() const override { return m_matrixLayoutList; }
    MatrixLayoutEntry* FindMatrixLayout(const QString& id) const override;

    // IMatrixLayoutOwner: a button assignment changed what the rows show.
    void AbonentRowChanged(const AbonentEntry& abonent) override;
    void SlotRowChanged(const SlotEntry& slot) override;

    // IUiDataEditor, beyond the request building of UiDataEditor.
    void SetSlotCollapsed(SlotEntry& slot, bool collapsed) override;
    int RemoveConnectionMember(const IcomAbonentEntry& member) override;
    const CustomAttributeList& GetDeviceValueCustomAttributes() const override { return m_deviceCustomAttributes; }
    const CustomAttributeList& GetAbonentValueCustomAttributes() const override { return m_abonentCustomAttributes; }
    const CustomAttributeList& GetGroupValueCustomAttributes() const override { return m_groupValueCustomAttributes; }
    // Records the abonent's test mode (0 forgets it); `enabledTestTones`
    // is signalled when it flips.
    void SetAbonentTestMode(const QString& abonentId, int testMode) override;
    RestApi::IRestClient& GetRestClient() override { return m_restClient; }
    QmlBridge& GetQmlBridge() override { return m_qmlBridge; }
    void ResetChannelSpeakerGain(const DeviceEntry& device) override;
    void ResetChannelMicGain(const DeviceEntry& device) override;

    // IDataManagerCalls.
    void LoadDevices(SharedRecords<RestApi::Device> devices) override;
    void LoadConnections(SharedRecords<RestApi::OrvIntercomConnection> connections) override;
    void LoadCustomAttributes(SharedRecords<OrvanelCommon::CustomAttribute> attributes) override;
    void LoadAutomationCapabilities(SharedRecord<OrvanelCommon::Automation::AutomationCapabilities> caps) override;
    void LoadMatrixGroups(SharedRecords<RestApi::Group> groups) override;
    void LoadMatrixLayouts(SharedRecords<RestApi::Layout> layouts) override;
    void ApplySessionData(const RestApi::PflParams& info) override;
    void OnDeviceCreated(const RestApi::Device& device, bool flag) override;
    void OnDeviceChanged(const RestApi::DeviceInfo& device) override;
    void OnDeviceDeleted(const std::wstring& deviceId) override;
    void OnDeviceState(const std::wstring& deviceId, const RestApi::DeviceState& state) override;
    void OnAbonentChanged(const RestApi::Abonent& abonent) override;
    void OnAbonentsAdded(const RestApi::DeviceInfo& device, const std::vector<RestApi::Abonent>& added) override;
    void OnAbonentsRemoved(const RestApi::DeviceInfo& device, const std::vector<std::wstring>& removed) override;
    void OnConnectionCreated(const RestApi::OrvIntercomConnection& connection, bool flag) override;
    void OnConnectionChanged(const RestApi::OrvIntercomConnection& connection) override;
    void OnConnectionDeleted(const std::wstring& connectionId) override;
    void OnGroupCreated(const RestApi::Group& group, bool insertRow) override;
    void OnGroupChanged(const RestApi::Group& group) override;
    void OnGroupDeleted(const std::wstring& groupId) override;
    void OnLayoutCreated(const RestApi::Layout& layout, bool flag) override;
    void OnLayoutChanged(const RestApi::Layout& layout) override;
    void OnLayoutDeleted(const std::wstring& layoutId) override;
    void OnGpiCreated(const QString& deviceId, const std::vector<RestApi::GPIData>& gpi) override;
    void OnGpiChanged(const QString& deviceId, const std::vector<RestApi::GPIData>& gpi) override;
    void OnGpiDeleted(const QString& deviceId, const std::vector<std::uint32_t>& gpi) override;
    void OnGpoCreated(const QString& deviceId, const std::vector<RestApi::GPOData>& gpo) override;
    void OnGpoChanged(const QString& deviceId, const std::vector<RestApi::GPOData>& gpo) override;
    void OnGpoDeleted(const QString& deviceId, const std::vector<std::uint32_t>& gpo) override;
    void OnCustomAttributesChanged(const std::vector<OrvanelCommon::CustomAttribute>& attributes) override;
    void OnMediaServicesChanged(const std::vector<RestApi::MediaServiceCounters>& counters) override;
    void OnServerError(const RestApi::ErrorNotify& error) override;
    void ApplyMixerChannelVolumes(const std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>& volumes) override;
    // Any thread.
    void SetSignalLevelFade(std::int32_t fadePerSecond) override;
    // The end of the session: everything emptied, and the PFL parameters
    // back to none, announced by `pflParamsChanged` when they held any.
    void ClearAllData() override;

    // Operations and edits the views ask for.
    // Entries travel as their addresses: an address that is no live entry's
    // gives null, false or 0 and sends nothing. A request's id is the REST
    // client's; -1 when nothing was sent. Nothing here changes an entry: the
    // server's notifications do (IntercomDataManagerQmlOps.cpp for objects,
    // look-ups and the simple requests, IntercomDataManagerQmlEdits.cpp for
    // the edits of several entries at once).
    // The entry's object, made on first request and kept by the entry while
    // an engine holds it; null for kinds without one.
    Q_INVOKABLE OrvAdmin::Ui::OrvBaseObject* getObject(qulonglong entry_base_ptr);
    Q_INVOKABLE OrvAdmin::Ui::IcomConnectionObject* getIcomConnectionObjectById(const QString& connection_id);
    // The object of the abonent the entry stands for (a device with exactly
    // one abonent, a slot, node or place gives its abonent).
    Q_INVOKABLE OrvAdmin::Ui::AbonentObject* getAbonentObjectFromEntryPtr(qulonglong entry_base_ptr);
    // The entry's abonent speaks for the master side of a proxy trunk.
    Q_INVOKABLE bool isMasterProxyTrunkAbonent(quint64 entryBasePtr) const;
    // The entry's slot belongs to a VX-616S abonent.
    Q_INVOKABLE bool isSelectorLayoutSlot(quint64 entryBasePtr) const;
    // Two different entries whose slots belong to one VX-616S abonent.
    Q_INVOKABLE bool checkCanSelectorLayoutManage(quint64 entrySrcPtr, quint64 entryDstPtr) const;
    Q_INVOKABLE bool deviceIdExists(const QString& device_id) const;
    Q_INVOKABLE bool abonentIdExists(const QString& abonent_id) const;
    Q_INVOKABLE int createDevice(const QString& id, OrvanelCommon::Ui::DeviceType type, const QString& title,
                                 int abonents_cnt = 0);
    Q_INVOKABLE int removeDevice(const QString& id);
    // The last request's id; 0 for no ids.
    Q_INVOKABLE int removeDevices(const QStringList& ids);
    Q_INVOKABLE int replaceDevice(const QString& replacee_id, const QString& substitute_id);
    Q_INVOKABLE int createAbonent(const QString& device_id, const QString& abonent_id, const QString& title,
                                  OrvanelCommon::Ui::DectCtrlType dect_ctrl_type = OrvanelCommon::Ui::DectCtrlType{});
    Q_INVOKABLE int removeAbonent(const QString& device_id, const QString& id);
    // Refused unless one I/O number and mode per element: nothing sent, the
    // refusal logged, -1.
    Q_INVOKABLE int applyAudioIoLayout(const QString& device_id, const QVariantList& layout);
    // A map needs a non-empty "id"; its titles may be missing ("titleEn",
    // "titleRu"), the views then show the id.
    Q_INVOKABLE int createCustomAttribute(const QVariantMap& attr_qvm);
    Q_INVOKABLE int changeCustomAttribute(const QVariantMap& attr_qvm);
    Q_INVOKABLE int removeCustomAttribute(const QString& id);
    // Connection rules: whether sources may join a destination, and the
    // requests that join them. A check alone never sends. Otherwise the
    // requests go only when every source passes (the change list before the
    // create list), and the answer is true only when the client took each
    // of them.
    // The rule of a drop of `sources` onto `dest`; also the device data
    // source's rule. The short form only checks.
    Q_INVOKABLE bool checkConnect(const QList<quint64>& sources, quint64 dest, bool rearrangeSameAbonentSlots = false,
                                  bool checkOnly = true, bool copySlot = false) const override;
    // Why the check of such a drop fails, in words the user can act on;
    // empty when it passes.
    Q_INVOKABLE QString connectRefusal(const QList<quint64>& sources, quint64 dest,
                                       bool rearrangeSameAbonentSlots = false, bool copySlot = false) const;
    Q_INVOKABLE bool canConnect(const QList<quint64>& sources, quint64 dest) const;
    Q_INVOKABLE bool connect(const QList<quint64>& sources, quint64 dest) const;
    Q_INVOKABLE bool canConnectOrRearrange(const QList<quint64>& sources, quint64 dest) const;
    Q_INVOKABLE bool connectOrRearrange(const QList<quint64>& sources, quint64 dest, bool copySlot = false) const;
    Q_INVOKABLE void createGroup(const QString& name, bool multiabonent, const QList<quint64>& inital_entries);
    Q_INVOKABLE void copyGroup(qulonglong source, const QString& name);
    Q_INVOKABLE bool hasDeviceSpecialAbilitiesMenu(OrvanelCommon::Ui::DeviceType device_type) const;
    Q_INVOKABLE bool groupNameTaken(const QString& name) const;
    Q_INVOKABLE void removeGroupConnections(const QList<quint64>& entries);
    Q_INVOKABLE int removeConnection(const QString& id);
    Q_INVOKABLE void changePageName(const QString& device_id, const QString& page_name, qulonglong page_number);
    Q_INVOKABLE void panelIdentification(const QString& device_id);
    Q_INVOKABLE void removeAbonentsFromConnections(const QList<quint64>& entries);
    Q_INVOKABLE int removeMatrixLayout(const QString& layout_id);
    // An operator connection of the buttons of a matrix layout: two buttons
    // as partners, or a group of buttons of distinct abonents, the one at
    // `masterIdx` (when not negative) its replication master. A button's
    // channel slot page may be made on the way.
    Q_INVOKABLE bool checkConnectMatrixButtons(OrvanelCommon::Ui::IntercomConnectionType connType,
                                               const QList<quint64>& buttons, int masterIdx = -1,
                                               bool checkOnly = true);
    // Links a master proxy trunk's unlinked abonent to the other entry's
    // abonent (an abonent change of the trunk abonent).
    Q_INVOKABLE bool checkLinkTrunkAbonent(quint64 trunkPtr, quint64 otherPtr, bool checkOnly = true);
    // Every abonent in a test mode back to Off; `testModesReseted` once none
    // is left. Each request sent counts in `unansweredTestModeResets` until
    // the server has answered it: a refusal is in the error list, and the
    // abonent stays in its test mode.
    Q_INVOKABLE void resetAbonentTestModes();
    Q_INVOKABLE void setPflType(const QString& abonent_id, OrvanelCommon::Ui::PflType type);
    Q_INVOKABLE void toggleAndApplyServerListen(const QString& abonent_id);
    Q_INVOKABLE void toggleAndApplyAbonentListen(const QString& abonent_id);
    Q_INVOKABLE void toggleAndApplyServerDialog(const QString& abonent_id, OrvanelCommon::Ui::PflType type);
    Q_INVOKABLE void toggleAndApplySpeak(const QString& abonent_id);
    Q_INVOKABLE OrvAdmin::Ui::OrvBaseObject* getEmptyAutomationStateMachineObject();
    Q_INVOKABLE OrvAdmin::Ui::OrvBaseObject* getEmptyMatrixGroupObject();
    Q_INVOKABLE QString getJsonStringFromVariant(const QVariant& var) const;
    // The identifier rule of device and abonent ids, compiled once.
    Q_INVOKABLE QRegularExpression regexIdPattern() const;
    Q_INVOKABLE qulonglong getDeviceEntryPtrById(const QString& device_id) const;
    Q_INVOKABLE qulonglong getAbonentEntryPtrById(const QString& abonent_id) const;
    Q_INVOKABLE void requestMakeSipCall(const QString& abonent_id, const QString& dest_sip_addr);
    Q_INVOKABLE void requestSipAbonentHangup(const QString& abonentId);
    Q_INVOKABLE void restartVx6xxDevices(const QStringList& deviceIds);
    Q_INVOKABLE void flashVx6xxDevice(const QString& device_id);
    Q_INVOKABLE void replaceRM(qulonglong multi_abo_ref_entry_ptr, qulonglong new_rm_entry_ptr);
    // {"title", "id"} per abonent that may manage dynamic connections, by
    // title.
    Q_INVOKABLE QVariantList getAbonentsThatCanManageDynamicConnections() const;
    Q_INVOKABLE void updateAbonentsTitleFormatting();
    Q_INVOKABLE void manageSelectorLayout(qulonglong entry_src_ptr, qulonglong entry_dst_ptr);
    Q_INVOKABLE void deleteSelectorLayouts(const QList<quint64>& entries);
    // The views' form of the full reset, when the window leaves a session.
    Q_INVOKABLE void clearAllData() { ResetData(nullptr); }

    // The colour text of the matrix group; empty for an unknown id.
    QString GetMatrixGroupColor(const QString& group_id) const;
    // Everything the connection entry and its members store, as the
    // server's record: a copy of a group and a replaced connection start
    // from it (IntercomDataManagerConnectionChange.cpp).
    RestApi::OrvIntercomConnection StoredConnectionRecord(const IcomConnectionEntry& connection) const;

public Q_SLOTS:
    // Follows the bridge's devices-diagnostic mode: the device tree's
    // diagnostic column comes and goes with it.
    void OnDevicesDiagnosticModeChanged();

Q_SIGNALS:
    void deviceCustomAttributesTitlesChanged();
    void abonentCustomAttributesTitlesChanged();
    void groupCustomAttributesTitlesChanged();
    void devAboFilterCustomAttributesDescriptionsChanged();
    void groupFilterCustomAttributesDescriptionsChanged();
    void customAttributesListChanged();
    void enabledTestTonesChanged();
    void testModesReseted();
    void unansweredTestModeResetsChanged();
    void showStatusColumn();
    void pflParamsChanged();
    void abonentsAvailableColumnsChanged();
    void devicesAvailableColumnsChanged();
    void selectorAvailableColumnsChanged();
    void selectorDevicesAvailableColumnsChanged();
    void matrixLayoutDeleted(const QString& id);
    void matrixLayoutCreated(const QString& id);
    void matrixLayoutChanged(const QString& id);
    void matrixAbonentDataChanged(const QString& abonent_id, const QList<int>& roles);
    void matrixButtonDataChanged(quint64 button_entry_ptr, const QList<int>& roles);
    void connectionCreated(const QString& id);
    void connectionRemoved(const QString& id);
    void vx6xxRemoteControlledChanged(const QString& dev_id, bool controlled);
    void resetVx6xxRemoteControlled(const QStringList& device_ids);
    void controlModelDataChanged(const QString& abonent_id, const QList<int>& roles);
    void deviceRemoved(const QString& dev_id);
    void availabilityServiceDevicesChanged();

private:
    using ValueAttributes = std::vector<const CustomAttributeData*>;
    using ColumnAttributes = std::vector<const CustomAttributeItem*>;

    // The bulk form of a device's creation: the entry with its abonents,
    // appended to the device list and the abonent index. A device of a type
    // the client does not know, or whose id is taken, is logged and left
    // out.
    void AddLoadedDevice(const RestApi::Device& record);
    // (Re)links a trunk abonent and the abonent it names, both ways.
    void LinkTrunkAbonent(AbonentEntry& abonent);
    // Device notifications, model-specific settings and inconsistency reports.
    // Logs the inconsistency and has the REST client load the initial data
    // again. One reload runs at a time and one more may wait for it (a
    // report during a load may concern what that load has already read); a
    // report while one waits is only logged.
    void ReportDataInconsistency(const QString& detail);
    // `entry` as a lookup found it. Null for the id of a notification the
    // manager does not know, which is logged as a warning with `unknown`
    // (an untranslated form taking the id, translated in this class's
    // context) and then ignored by the caller.
    template <class Entry> Entry* KnownOrWarn(Entry* entry, const QString& id, const char* unknown) const
    {
        if (entry == nullptr)
            LogWarning(tr(unknown).arg(id));
        return entry;
    }
    // The entry of `id` in `map`; null, with the warning, as KnownOrWarn.
    template <class Entry>
    Entry* FindEntryOrWarn(std::map<QString, Entry>& map, const QString& id, const char* unknown) const
    {
        const auto at = map.find(id);
        return KnownOrWarn(at == map.end() ? nullptr : &at->second, id, unknown);
    }
    // The entry of `id` that a deletion takes out, listed at its row of
    // `list`. The map's end for an unknown id (logged with `unknown`) or an
    // entry out of its row (reported as an inconsistency with `outOfRow`);
    // both texts are untranslated forms taking the id.
    template <class Entry>
    typename std::map<QString, Entry>::iterator FindEntryToDelete(std::map<QString, Entry>& map,
                                                                  const std::vector<Entry*>& list, const QString& id,
                                                                  const char* unknown, const char* outOfRow);
    // Takes the entry at `at` out of its list and its map between the
    // model's announcements of the removed row; `between` runs once it left
    // the list, while it is still in the map. Later entries move up a row.
    template <class Model, class Entry, class Between>
    void RemoveListedEntry(Model& model, std::vector<Entry*>& list, std::map<QString, Entry>& map,
                           typename std::map<QString, Entry>::iterator at, Between&& between);
    // The last list a load rebuilds the manager from has arrived: the
    // running reload has ended, and a waiting one starts.
    void EndOfLoadedLists();

public:
    // What one device notification changed: whether anything did, the
    // device row's roles and the roles of each slot row.
    struct DeviceChange
    {
        DeviceEntry& device;
        OrvBaseObject* object;
        bool changed = false;
        QList<int> roles;
        std::map<SlotEntry*, QList<int>> slotRoles;
    };

private:
    // The settings of the device's model: compared with the record's
    // alternative, the differences stored, refreshed on the object and
    // their roles collected.
    void ApplyDeviceSpecific(const RestApi::DeviceInfo& record, DeviceChange& change);
    // The codec parameters of the device's codec, stored whether or not the
    // device has an object.
    void ApplyCodecParameters(const RestApi::DeviceInfo& record, DeviceChange& change);
    // A GPIO entry for a device whose type has inputs or outputs, when one
    // of the lists is given and not empty.
    void AddDeviceGpioEntry(const DeviceEntry& device, bool notify, const std::vector<RestApi::GPOData>* gpo,
                            const std::vector<RestApi::GPIData>* gpi);
    void RemoveDeviceGpioEntry(const QString& deviceId);
    bool HasGpioEntry(const QString& deviceId) const;
    // The servers' redundancy as the devices' work errors read it.
    DeviceEntry::ServerState WorkErrorServerState() const;
    // The work error recomputed; its roles when it changed.
    void UpdateDeviceWorkError(DeviceChange& change);
    // True while any listed device is a service device.
    void UpdateAvailabilityServiceDevices();
    // The layout's buttons from the records, each assigned its abonent.
    void AssignLayoutButtons(MatrixLayoutEntry& layout, const RestApi::Layout& record);
    // Matrix groups, matrix layouts, GPIO and media-service notifications.
    // Appends the group built from the record to the list, as one inserted
    // row when `insertRow` (a duplicate id is logged and skipped); its
    // abonents join it when `collectMembers` (a load gathers them in one
    // walk afterwards).
    MatrixGroupEntry* AddMatrixGroup(const RestApi::Group& record, bool collectMembers, bool insertRow);
    // The abonents `keep` accepts, in the order of their ids.
    std::vector<AbonentEntry*> AbonentsById(const std::function<bool(const AbonentEntry&)>& keep) const;
    // The abonents whose group was linked or unlinked, or whose group's name
    // or colour changed: their objects and every row that shows them hear
    // the roles (their slot rows too when `withSlots`), and the layouts with
    // their buttons recount the same-group runs.
    void NotifyMatrixGroupMembers(const std::vector<AbonentEntry*>& abonents, const QList<int>& roles,
                                  bool withSlots);
    // The device's GPIO entry; null, with the warning (translated in this
    // class's context) logged, when the device has none.
    GPIOInfoEntry* FindGpioEntryOrWarn(const QString& deviceId, const char* unknownDeviceText);
    // The test-tone record rebuilt from the abonents' test modes.
    void CollectTestModes();
    void SetAvailabilityServiceDevices(bool available);
    void SetTestToneAbonents(std::map<QString, int> abonents);
    // The bridge's report of request `requestId`'s answer, whatever it was.
    void OnRequestAnswered(int requestId);
    // The reset requests forgotten, for a session that has ended.
    void ForgetTestModeResetRequests();
    void SetColumnSet(QSet<int>& stored, const QSet<int>& roles, void (IntercomDataManager::*changed)());
    // Custom attributes, the trees' columns, and the loaded lists and
    // session data behind them.
public:
    // The flags the control cells and the remote panels drive; ids of no
    // device or abonent are ignored.
    void OnControlledAbonentsReset(const std::set<std::wstring>& abonentIds);
    void OnAbonentAssignedToControlCell(const std::wstring& abonentId);
    void OnAbonentRemovedFromAllControlCells(const std::wstring& abonentId);
    void OnAbonentRemovedDeviceNotify(const std::wstring& deviceId);
    void OnRemoteControlledDevicesReset(const std::set<std::wstring>& deviceIds);
    void OnDeviceAssignedToRemote(const std::wstring& deviceId);
    void OnDeviceRemovedFromRemote(const std::wstring& deviceId);

    // The values of an entry by attribute id: value i goes under the
    // attribute whose `index` (a per-kind position of CustomAttributeItem)
    // is i; attributes without a value there are left out.
    using CustomAttributeIndex = int CustomAttributeItem::*;
    using CustomAttributeValues = std::map<std::wstring, std::wstring>;
    static CustomAttributeValues GetCustomAttributeValuesMap(
        const std::map<QString, CustomAttributeItem>& attributes, const QStringList& values,
        CustomAttributeIndex index);
    CustomAttributeValues GetDeviceCustomAttributeValuesMap(const DeviceEntry& device) const;
    CustomAttributeValues GetAbonentCustomAttributeValuesMap(const AbonentEntry& abonent) const;
    CustomAttributeValues GetGroupCustomAttributeValuesMap(const IcomConnectionEntry& connection) const;
    // Lays a record's values over the entry's: its list sized to the
    // attributes of its kind first, then each value of a known attribute
    // of that kind stored at its place. The roles of the changed columns.
    QList<int> UpdateDeviceCustomAttributes(DeviceEntry& device, const CustomAttributeValues& values) const;
    QList<int> UpdateAbonentCustomAttributes(AbonentEntry& abonent, const CustomAttributeValues& values) const;
    QList<int> UpdateGroupCustomAttributes(IcomConnectionEntry& connection, const CustomAttributeValues& values) const;
    QList<int> UpdateCustomAttributes(QStringList& values, const CustomAttributeValues& recordValues,
                                      CustomAttributeIndex index, bool groupColumns) const;
    // The columns and role names of both trees, each tree in one reset of
    // its own.
    void UpdateColumns();
    // The roles of a connection member's row that follow its abonent.
    const QList<int>& IcomAbonentRoles() const { return m_icomAbonentRoles; }

private:
    // The definitions rebuilt from the records (a later record of an id
    // replaces an earlier one, one that does not convert is skipped) and
    // numbered per kind; with `updateColumns`, the trees' columns follow a
    // changed title list.
    void ApplyCustomAttributes(const std::vector<OrvanelCommon::CustomAttribute>& attributes, bool updateColumns);
    void UpdateCustomAttributeTitles(bool updateColumns);
    // The columns and role names, for a caller that holds both trees' resets.
    void InstallColumnsInReset();
    // The columns of each tree as the titles and the diagnostic mode give them.
    ColumnDescriptors DevAboSlotTreeColumns() const;
    ColumnDescriptors IcomConnectionsTreeColumns() const;
    // The trees' columns renamed in place when they keep their roles, else
    // installed anew as UpdateColumns does.
    void RetitleColumns();
    void OnUiLanguageChanged();
    // The title in the language: its own, else the English one, else the id.
    static QString CustomAttributeTitle(const CustomAttributeItem& attribute, int language);
    QStringList CustomAttributeTitles(const ColumnAttributes& attributes) const;
    QStringList CustomAttributeTitles(const ValueAttributes& attributes) const;
    QVariantList FilterDescriptions(const ColumnAttributes& attributes, CustomAttributeIndex column) const;
    // An entry's values moved to the new numbering by attribute id; each
    // open object of the entry follows, keeping its unapplied rows.
    void RenumberCustomAttributeValues(const std::map<QString, CustomAttributeItem>& before);
    void SetAbonentPflType(const QString& abonentId, OrvanelCommon::Ui::PflType type);
    void SetAbonentControlled(const std::wstring& abonentId, bool controlled);
    void SetDeviceRemoteControlled(const std::wstring& deviceId, bool controlled);
    void NotifyAbonentControlledChanged(AbonentEntry& abonent);
    void NotifyDeviceAnyAbonentControlledChanged(DeviceEntry& device);
    void NotifyDeviceRemoteControlledChanged(DeviceEntry& device);
    // Whether an abonent of the device is controlled.
    static bool AnyAbonentControlled(const DeviceEntry& device);
    int UiLanguage() const;

    // The class's prefix and the text into the debug log (level 0 or 4), and
    // the text into the bridge's error list.
    void LogError(const QString& text) const;
    void LogWarning(const QString& text) const;
    // The prefix and the text into the debug log alone, at `level`: what
    // the user has nothing to do about (ids the automation cannot name, a
    // creation announced for what is already here) stays out of the error
    // list.
    void LogDebugOnly(const QString& text, int level) const;

    // Connections: created, deleted, loaded and changed by the server.
    // An error text when the member record cannot be placed (an unknown
    // abonent, a slot number its slots cannot reach); nothing is created
    // by the check. `abonent`, when given, receives the member's abonent.
    std::optional<QString> CheckIcomAbonentInfo(const RestApi::OrvIntercomConnection::AbonentInfo& record,
                                                AbonentEntry** abonent = nullptr);
    // Whether the abonent's channel slot of that number exists, or would be
    // made by paging it.
    bool ChannelSlotReachable(const AbonentEntry& abonent, std::uint64_t number) const;
    // Logs an automation id that breaks the identifier rule.
    void CheckAutomationId(const RestApi::OrvIntercomConnection& connection) const;
    using MatrixButtonSet = std::set<MatrixButtonEntry*>;
    // A button shows the slot from now on; one that showed another slot
    // (or, with `warnSameSlot`, any slot) is logged.
    void LinkMatrixButton(MatrixButtonEntry& button, SlotEntry& slot, MatrixButtonSet& refresh, bool warnSameSlot);
    static void UnlinkMatrixButton(MatrixButtonEntry& button, MatrixButtonSet& refresh);
    // The buttons that show the member's only slot, for an operator
    // connection: those that designate the slot for the member it shows
    // (the second form: for the member `shownOn` tells for the slot).
    void ForEachMemberButton(const IcomAbonentEntry& member,
                             const std::function<void(MatrixButtonEntry&, SlotEntry&)>& visit);
    void ForEachMemberButton(const IcomAbonentEntry& member,
                             const std::function<const IcomAbonentEntry*(const SlotEntry&)>& shownOn,
                             const std::function<void(MatrixButtonEntry&, SlotEntry&)>& visit);
    void EmitButtonsChanged(const MatrixButtonSet& buttons, const QList<int>& roles);
    // What one change notification stored and must signal.
    struct ConnectionChange;
    // The member part of a change: its fields laid over the member, the
    // members that leave and join.
    void ApplyMemberFields(IcomAbonentEntry& member, const RestApi::OrvIntercomConnection::AbonentInfo& record,
                           ConnectionChange& change);
    void DropConnectionMember(IcomAbonentEntry& member, ConnectionChange& change);
    void JoinConnectionMember(const RestApi::OrvIntercomConnection::AbonentInfo& record, ConnectionChange& change);
    void ApplyConnectionFields(const RestApi::OrvIntercomConnection& record, ConnectionChange& change);
    void SignalConnectionChange(ConnectionChange& change);
    // The connection deleted and made again from the record laid over the
    // stored one; kept as it is when a member of the result cannot be
    // placed.
    void ReplaceConnection(const IcomConnectionEntry& connection, const RestApi::OrvIntercomConnection& record);
public:
    // Links the layout's buttons to the slots of operator connections
    // exactly as a load of the same connections links them (a layout made
    // or changed after the connections): any other link its buttons hold
    // goes. Signals each button whose link was set or dropped.
    void LinkLayoutButtonsToConnections(MatrixLayoutEntry& layout);

private:

    // Abonent notifications and the signal level meters.
public:
    // The levels of one device's channels in dB, as the VU frames bring
    // them and as the meters hold them.
    struct ChannelLevel
    {
        float inDb = -100.0f;
        float outDb = -100.0f;
        std::uint64_t channel = 0;
    };
    struct DeviceSignalLevels
    {
        QString deviceId;
        std::vector<ChannelLevel> channels;
    };
    // The clock of the meters: milliseconds that never run backwards.
    using SignalLevelClock = std::function<std::uint64_t()>;

    // The changed roles of one abonent, told to every view that shows it:
    // its tree row, the rows of its connection members and of their
    // partners, the matrix buttons and control cells, and its slot rows
    // when `withSlots`. Each row hears once, with all its roles.
    void OnAbonentChanged(const AbonentEntry& abonent, const QList<int>& roles, bool withSlots);
    // The device's row, then (`withAbonents`) each of its abonents with the
    // same roles.
    void NotifyDeviceChanged(const DeviceEntry& device, const QList<int>& roles, bool withAbonents);
    // Appends the abonents of the records to the device and the abonent
    // index (an id already indexed keeps its first entry). `loading`: part
    // of a bulk load, whose trunk links are made once every device is in.
    void AddAbonentEntries(DeviceEntry& device, const std::vector<RestApi::Abonent>& abonents, bool loading);
    // The mapping candidates of every virtual abonent object of the device.
    void RefreshVirtualAbonentObjects(const DeviceEntry& device);

    // A batch of samples: the meters rise to them at once and fall by the
    // fade rate for the time since the last update.
    void OnSignalLevelsReceived(const std::vector<DeviceSignalLevels>& levels);
    // Keeps the meters falling while no samples come; re-arms its timer
    // (single-shot, 130 ms, object name "signalLevelTimer").
    void OnSignalLevelsTimer();
    // The meter engine: `elapsedMs` is the time since the last update.
    void UpdateSignalLevels(const std::vector<DeviceSignalLevels>& levels, std::uint64_t nowMs,
                            std::uint64_t elapsedMs);
    // Replaces the meters' clock (tests drive the meters by it); the last
    // update counts from the new clock's present.
    void SetSignalLevelClock(SignalLevelClock nowMs);
    const std::vector<DeviceSignalLevels>& SignalLevels() const { return m_signalLevels; }

private:
    // The part of the abonent record of the device's type: only the fields
    // the record carries are compared and stored. False when the handler
    // must stop (a state the model cannot hold was reported).
    struct AbonentChange;
    bool ApplyAbonentSpecific(AbonentEntry& abonent, const RestApi::Abonent& record, const AbonentData& incoming,
                              AbonentChange& change);
    // Sends the pre-fade listening off, for an abonent that goes away
    // while it holds it.
    void SendPflOff();
    // The time since the last meter update, as the engine takes it.
    std::uint64_t SignalLevelElapsed(std::uint64_t nowMs) const;
    // The meters' clock and timer, set up once by the constructor.
    void StartSignalLevelMeters();

    // Member slot placement (IntercomDataManagerSlots.cpp): members on the
    // channel and free slots of their abonents, the pages of channel slots
    // (one spare page after the highest slot in use), the VX-616S selector
    // layouts and the matrix buttons that show a slot.
    // The most pages of channel slots an abonent may have: beyond every
    // panel model's pages, and small enough that a slot number from a record
    // or a button never makes the GUI thread build a huge slot list. A slot
    // whose page and the spare page after it do not fit is invalid slot
    // structure: no page is made for it.
    static constexpr std::uint64_t kMaxChannelSlotPages = 256;
    // Makes the member of `record` in `connection` and places it on its free
    // slot (a new one) or its channel slots, sharing the channel record a
    // slot's node of its I/O mode holds; with `notify` each new place is
    // told to the tree, the slot's object and the buttons showing the slot.
    IcomAbonentEntry& OnIcomAbonentAdded(const RestApi::OrvIntercomConnection::AbonentInfo& record,
                                         IcomConnectionEntry& connection, AbonentEntry& abonent, bool notify);
    // The channel slot `number`; a paged abonent (other than a VX-602) first
    // grows so that a whole page follows the slot's own. Null when the
    // abonent cannot have that slot.
    SlotEntry* GetChannelSlot(AbonentEntry& abonent, std::uint64_t number);
    // Members whose shared channel record took other values when another
    // member left their node.
    using RefilledMembers = std::vector<EntryLink<IcomAbonentEntry>>;
    // Takes the leaving member off every node of its abonent: emptied free
    // slots go, and a paged abonent keeps one page after its highest slot in
    // use (a VX-616S panel also the pages of the selector layouts it still
    // shows). The members left on its nodes whose record changed are the
    // caller's to tell the connections tree of (`TellRefilledMembers`),
    // once it removes no row of that tree.
    RefilledMembers RemoveIcomAbonentSlots(IcomAbonentEntry& member);
    void TellRefilledMembers(const RefilledMembers& members);
    // The pages a load grows on the VX-616S abonent for the selector
    // layouts of the connections it shows, `leaving` no longer counted as
    // a member; 0 for any other abonent.
    std::uint64_t SelectorLayoutPages(const AbonentEntry& abonent, const IcomAbonentEntry& leaving) const;
    // The member's places under the node erased (each row removal told to
    // the tree); the node drops its channel record with its last place.
    // Whether anything was erased. The members left on the node share a
    // record with the first one's own values (`RefillSharedChannel`).
    bool RemoveIoNodeMembership(IcomAbonentEntry& member, SlotIoNodeEntry& node, RefilledMembers& refilled);
    // The node's record takes the own values of the member on its first
    // place; the members' objects and the slot tree's rows and the buttons
    // that show it hear a change, and the members join `refilled`.
    void RefillSharedChannel(SlotIoNodeEntry& node, RefilledMembers& refilled);
    void RemoveFreeSlot(SlotEntry& slot);
    // Channel slots `first` to `last` (clipped to the slots there are).
    void RemoveChannelSlotRange(AbonentEntry& abonent, std::uint64_t first, std::uint64_t last);
    // A VX-616S abonent's selector-layout entries deleted and its child rows
    // shown afresh.
    void ResetVx616SAbonentRows(AbonentEntry& abonent);
    // The VX-616S abonent's selector-layout entries of the device's layout
    // named after the connection.
    void UpdateSelectorLayouts(AbonentEntry* abonent, IcomConnectionEntry& connection, bool notify);
    // The member the slot shows: on a VX-616S the one its selector-layout
    // entry points at, elsewhere the only member on the slot; none when
    // there is no such member.
    static const IcomAbonentEntry* SlotShownMember(const SlotEntry& slot);
    // The buttons of the abonent's layouts that designate the slot for the
    // member it shows (the second form: for the member given, none visiting
    // nothing).
    void EnumerateSlotMatrixButtons(const SlotEntry& slot, const std::function<void(MatrixButtonEntry&)>& visit);
    void EnumerateSlotMatrixButtons(const SlotEntry& slot, const IcomAbonentEntry* member,
                                    const std::function<void(MatrixButtonEntry&)>& visit);
    // The VX-616S abonent's selector-layout entries built again from the
    // device's layouts as a load builds them (each connection of the
    // abonent in list order), and its rows shown afresh.
    void RebuildSelectorLayouts(AbonentEntry& abonent);
    // A desktop client's channel slots follow its button layout: new slots
    // at the end, or the ones past the layout removed. A layout past the
    // grid limits leaves the slots as they are, named in the log when the
    // record changed the grid.
    void ResizeDesktopSlots(AbonentEntry& abonent, const DesktopDeviceData& layout, bool gridChanged);
    // The placement tests drive these steps directly.
    friend class SlotPlacementTestAccess;

    std::shared_ptr<IDebugLog> m_debugLog;
    RestApi::IRestClient& m_restClient;
    QmlBridge& m_qmlBridge;

    // The containers come before the models, which take references to them
    // when they are made.
    std::map<QString, DeviceEntry> m_devices;
    std::vector<DeviceEntry*> m_deviceList;
    // By id, hashed: every connection member is looked up here, tens of
    // thousands in a load. Walks that need an order sort by id themselves.
    std::unordered_map<QString, AbonentEntry*> m_abonents;
    std::map<QString, IcomConnectionEntry> m_connections;
    std::vector<IcomConnectionEntry*> m_connectionList;
    boost::container::stable_vector<GPIOInfoEntry> m_gpioInfoEntries;
    std::vector<GPIOInfoEntry*> m_gpioInfoEntryList;
    // The same entries by device id: every input or output notification
    // looks its device up.
    QHash<QString, GPIOInfoEntry*> m_gpioByDevice;
    std::map<QString, MatrixGroupEntry> m_matrixGroups;
    std::vector<MatrixGroupEntry*> m_matrixGroupList;
    std::map<QString, MatrixLayoutEntry> m_matrixLayouts;
    std::vector<MatrixLayoutEntry*> m_matrixLayoutList;
    Capabilities m_automationEvents;
    Capabilities m_automationActions;
    Capabilities m_automationVariables;
    QList<int> m_icomAbonentRoles;
    std::map<QString, CustomAttributeItem> m_customAttributes;
    QVariantList m_customAttributesList;
    ColumnAttributes m_devAboCustomAttributes;
    ColumnAttributes m_groupCustomAttributes;
    ColumnAttributes m_devAboFilterCustomAttributes;
    ColumnAttributes m_groupFilterCustomAttributes;
    ValueAttributes m_deviceCustomAttributes;
    ValueAttributes m_abonentCustomAttributes;
    ValueAttributes m_groupValueCustomAttributes;
    QStringList m_devAboColumnTitles;
    QVariantList m_devAboFilterCustomAttributesDescriptions;
    QStringList m_groupColumnTitles;
    QVariantList m_groupFilterCustomAttributesDescriptions;
    QStringList m_deviceCustomAttributesTitles;
    QStringList m_abonentCustomAttributesTitles;
    QStringList m_groupCustomAttributesTitles;

    DevAboSlotTreeModel m_devAboSlotTreeModel;
    IcomConnectionsTreeModel m_icomConnectionsTreeModel;
    GPIOModel m_gpioModel;
    MatrixGroupListModel m_matrixGroupListModel;
    MatrixLayoutsListModel m_matrixLayoutsListModel;

    // Set by the GUI controller from the storage's thread.
    std::atomic<std::int32_t> m_signalLevelFadePerSecond{0};
    // Abonent notifications and the signal level meters.
    std::vector<DeviceSignalLevels> m_signalLevels;
    SignalLevelClock m_signalLevelClock;
    std::uint64_t m_lastSignalLevelsUpdateMs = 0;
    QTimer m_signalLevelTimer;
    // Abonent id to its test mode (never Off).
    std::map<QString, int> m_testToneAbonents;
    bool m_testModesResetPending = false;
    // Whether this load has said yet that a device id, or an abonent id,
    // cannot be named in automation: once of each is enough to tell a
    // configuration that has such ids.
    bool m_unnamedDeviceIdSaid = false;
    bool m_unnamedAbonentIdSaid = false;
    // The ids of the reset requests not answered yet; the session's end
    // forgets them (a request dropped with it is never answered).
    std::set<int> m_testModeResetRequests;
    PflParams m_pflParams;
    QSet<int> m_abonentsAvailableColumns;
    QSet<int> m_devicesAvailableColumns;
    QSet<int> m_selectorAvailableColumns;
    QSet<int> m_selectorDevicesAvailableColumns;
    bool m_devicesDiagnosticMode = false;
    bool m_availabilityServiceDevices = false;
    // Reloads asked for by inconsistency reports.
    enum class ReloadState
    {
        Idle,
        Running,
        RunningOneWaits,
    };
    ReloadState m_reloadState = ReloadState::Idle;
    ConnectionMadeHandler m_connectionMade;

    // The editor's part of the manager (IntercomDataManagerEditor.cpp).
    // Gives both trees the edit handler that sends a cell's edit.
    void InstallEditHandlers();
    // Resets one gain of every connection member the device's slots reach
    // that has a current value other than 0: the speaker (out) gain, or the
    // microphone (in) gain.
    void ResetChannelGain(const DeviceEntry& device, bool microphone);
};
} // namespace OrvAdmin::Ui

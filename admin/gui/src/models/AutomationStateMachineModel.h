#pragma once
// The table of the server's automation state machines (the columns state,
// name, type, comment, validation error, runtime error and trigger count),
// one row per machine. The model owns the machine entries, applies the
// server's create, change and delete notifications to them, sends the
// views' create and remove requests, and keeps the connection members the
// running machines name marked as used in automation.
//
// A machine names a member by an abonent id and the automation id of the
// member's connection. The marks are derived state: a member's names are
// those of every running machine (enabled, no error reported) that names
// it, worked out again for each member a change touches, so that the
// members always read as a fresh load would give them, whichever of the
// machines and the connections came first. Connections made after the
// machines reach the model through `OnConnectionMade`.
//
// The GUI controller makes the one instance over the data manager and
// publishes it as "_automation_state_machine_model". GUI thread only.

#include "controller/IStateMachineModelCalls.h"
#include "entries/AutomationStateMachineEntry.h"
#include "models/IBaseItemModel.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class IDebugLog;

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin::Ui
{
class AutomationStateMachineObject;
class DevAboSlotTreeModel;
class DeviceEntry;
class IcomAbonentEntry;
class IcomConnectionEntry;
class IcomConnectionsTreeModel;
class IDeviceDataSource;
class IIcomConnDataSource;
class IQmlBridgeCalls;

class AutomationStateMachineModel : public QAbstractTableModel,
                                    public IBaseItemModel,
                                    public IStateMachineModelCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)

public:
    // What the model reads and tells of the loaded configuration; all of it
    // outlives the model. `deviceChanged` tells every view of a device
    // (and its abonents) that the roles changed.
    struct Links
    {
        RestApi::IRestClient& restClient;
        IQmlBridgeCalls& bridge;
        const IIcomConnDataSource& connections;
        const IDeviceDataSource& devices;
        DevAboSlotTreeModel& deviceTree;
        IcomConnectionsTreeModel& connectionTree;
        std::function<void(const DeviceEntry&, const QList<int>&)> deviceChanged;
    };

    explicit AutomationStateMachineModel(Links links);
    ~AutomationStateMachineModel() override;

    // IStateMachineModelCalls. A load replaces every row in one reset; the
    // members the old and the new machines name are marked afresh.
    void LoadStateMachines(SharedRecords<RestApi::AutomationStateMachine> machines) override;
    // Without "Id", with a missing or unknown "Type", or for an id already
    // listed: logged and ignored. `notify`: announced as an inserted row.
    void OnStateMachineCreated(const RestApi::AutomationStateMachine& machine, bool notify) override;
    // The fields the record carries are compared and the differing ones
    // stored (an absent field is unchanged; an unknown "Type" reads as
    // Full); the references are worked out again from the seven id lists
    // the entry then holds.
    void OnStateMachineChanged(const RestApi::AutomationStateMachine& machine) override;
    void OnStateMachineDeleted(const std::wstring& machineId) override;

    // The data manager made the connection (loaded, created or replaced)
    // and placed its members: each member gets the names of the running
    // machines that name it. Calling it again for the same connection
    // changes nothing.
    void OnConnectionMade(IcomConnectionEntry& connection);

    // The entry of an id; null when none has it.
    AutomationStateMachineEntry* FindEntry(const QString& id);
    // The entries in row order.
    const std::vector<AutomationStateMachineEntry*>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role reads the column's role in its shown form; the other
    // roles give their values in every column.
    QVariant data(const QModelIndex& index, int role) const override;
    // Nothing is editable here: false, nothing changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // IBaseItemModel: the seven columns, fixed at construction; the row of
    // a state machine entry.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override;
    QAbstractItemModel* getItemModel() override;
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

    // The role of a column; -1 outside the table.
    Q_INVOKABLE int getColumnRole(int column) const;
    // Column 0 of the machine's row; invalid for an id no row has.
    Q_INVOKABLE QPersistentModelIndex getStateMachinePersistentModelIndex(const QString& state_machine_id) const;
    // After a createStateMachine: the address of the machine created last,
    // once (0 then, and 0 without a create since the last call).
    Q_INVOKABLE qulonglong getSwitchToCreatedIdPtr();
    // Sends the edited form as a new machine; the row comes with the
    // server's notification. A null form is ignored.
    Q_INVOKABLE void createStateMachine(OrvAdmin::Ui::AutomationStateMachineObject* obj);
    // Asks the server to remove the machine; the row goes with its
    // notification.
    Q_INVOKABLE void removeStateMachine(const QString& id);

private:
    // Abonent ids by the automation id of their connection.
    using Targets = std::map<QString, std::set<QString>>;
    // The ids of the running machines naming an abonent, by abonent id.
    using AbonentMachines = std::map<QString, std::set<QString>>;

    // The entry of a new machine, appended (announced as an inserted row
    // when `notify`) and indexed while it runs; null for a record that is
    // ignored (logged). Marks nothing.
    AutomationStateMachineEntry* Insert(const RestApi::AutomationStateMachine& machine, bool notify);

    // Adds the entry's references to the index while it runs.
    void IndexEntry(const AutomationStateMachineEntry& entry);
    void UnindexEntry(const AutomationStateMachineEntry& entry);
    static void AddTargets(Targets& targets, const AutomationStateMachineEntry& entry);
    // The names of the running machines that name the abonent, of those
    // that name abonents of one connection (none: null).
    std::set<QString> NamesOf(const AbonentMachines* machines, const QString& abonentId) const;
    // Marks every member the targets name afresh and tells the views of
    // the members, slots, abonents and devices whose marks changed.
    void RefreshTargets(const Targets& targets);
    // Marks the members of one connection; those of the abonents in
    // `only` (all when null). The members whose names changed are added.
    void RefreshConnection(IcomConnectionEntry& connection, const std::set<QString>* only,
                           std::vector<IcomAbonentEntry*>& changed);
    void NotifyMarked(const std::vector<IcomAbonentEntry*>& changed);

    // dataChanged for every column of the row: with the roles, and before
    // that with the display role where the column shows one of them.
    void EmitRowChanged(const AutomationStateMachineEntry& entry, const QList<int>& roles);
    void LogError(const QString& text) const;
    void LogWarning(const QString& text) const;

    Links m_links;
    std::shared_ptr<IDebugLog> m_debugLog;
    std::map<QString, AutomationStateMachineEntry> m_machines;
    std::vector<AutomationStateMachineEntry*> m_rows;
    // Automation id, abonent id, the ids of the running machines naming it.
    std::map<QString, AbonentMachines> m_index;
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_availableColumns;
    bool m_switchToCreated = false;
    QString m_lastCreatedId;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui

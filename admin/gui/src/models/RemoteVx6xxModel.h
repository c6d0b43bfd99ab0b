#pragma once
// The panels of the Manage area: each row is a panel place that is empty
// or shows one device for remote operation, with a managed mark (the
// device is being operated now). A device is on at most one panel. The
// panels are kept with the server connection through the GUI controller's
// panel storage and brought back once the configuration has loaded; the
// model watches the devices' connection state to start and stop their
// management, and tells the data manager which devices are on panels.
//
// The GUI controller makes the one instance and publishes it as
// "_remote_vx6xx_model"; the views filter it with RemoteVx6xxProxyModel.
// GUI thread only.

#include "controller/IRemotePanelModelCalls.h"
#include "models/IRemotePanelList.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
class DevAboSlotTreeModel;
class DeviceEntry;
class DeviceObject;
class IUiDataEditor;
class IVx6xxListStorage;

class RemoteVx6xxModel : public QAbstractListModel, public IRemotePanelList, public IRemotePanelModelCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IRemotePanelList)
    Q_MOC_INCLUDE("entryobjects/DeviceObject.h")
    // A tree index the views keep here for their connect checks; the model
    // never reads it.
    Q_PROPERTY(QPersistentModelIndex sourceModelIdxForCheckCanConnect READ sourceModelIdxForCheckCanConnect WRITE
                   setSourceModelIdxForCheckCanConnect NOTIFY sourceModelIdxForCheckCanConnectChanged)

public:
    // The device of a panel.
    struct Panel
    {
        QString deviceId;
        bool managed = false;
        // The last connection state seen for the device (0 on assignment).
        int connectionState = 0;
    };

    // All three outlive the model.
    RemoteVx6xxModel(DevAboSlotTreeModel& tree, IUiDataEditor& editor, IVx6xxListStorage& storage,
                     QObject* parent = nullptr);
    ~RemoteVx6xxModel() override;

    // IRemotePanelModelCalls: the stored panels of the loaded configuration.
    void ReloadPanels() override { RestorePanels(); }

    // Appends a panel for each stored device the tree holds (devices on a
    // panel already keep theirs), then stores the panels as the rows now
    // are, each with the detached flag it was stored with, and announces
    // the stored devices with their flags.
    void RestorePanels();
    // The data manager is about to remove the device: its panel goes.
    void OnDeviceRemoved(const QString& deviceId);
    // A device row of the tree changed: a new connection state starts or
    // stops the device's management.
    void OnDeviceChanged(const DeviceEntry& device);

    // The rows (an empty row has no panel).
    const std::vector<std::optional<Panel>>& Panels() const { return m_panels; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QPersistentModelIndex sourceModelIdxForCheckCanConnect() const { return m_sourceModelIdxForCheckCanConnect; }
    void setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& index);

    // Appends empty panels; the last of them is stored.
    Q_INVOKABLE void addPanels(int count);
    Q_INVOKABLE void deletePanel(int row);
    // Every panel of the device at the tree index, each announced as
    // stopping its management first.
    Q_INVOKABLE void deletePanel(const QPersistentModelIndex& idx);
    Q_INVOKABLE void deleteAllPanels(bool with_storage = true);
    // The message for a device already on a panel; empty otherwise.
    Q_INVOKABLE QString checkAlreadyAssigned(const QPersistentModelIndex& idx);
    // A device of the tree on no panel yet gets a new last panel.
    Q_INVOKABLE void assign(const QPersistentModelIndex& idx);
    // Every panel loses its device; the panels stay.
    Q_INVOKABLE void clearAllDevices(bool with_storage = true);
    // IRemotePanelList.
    Q_INVOKABLE OrvAdmin::Ui::DeviceObject* getDeviceObject(int row) const override;
    Q_INVOKABLE OrvAdmin::Ui::DeviceObject* getDeviceObject(const QString& device_id) const;
    // The panel row of the device; -1 when no live panel shows it.
    Q_INVOKABLE int getDeviceRow(const QString& device_id);
    Q_INVOKABLE bool getManaged(const QString& device_id) const;
    Q_INVOKABLE void setManaged(const QString& device_id, bool managed);

Q_SIGNALS:
    void sourceModelIdxForCheckCanConnectChanged();
    void remoteControlledDevicesReset(std::set<std::wstring> controlled_devices);
    void deviceAssignedToRemote(std::wstring device_id);
    void deviceRemovedFromRemote(std::wstring device_id);
    void remoteDevicesRestore(QVariantList devs);
    void deviceReset(QString device_id);
    void clearScreen(QString device_id, int screen_id);
    void stoppingRemoteManagement(QString device_id);
    void startingRemoteManagement(QString device_id);

private:
    // The device entry at a tree index; null for anything else.
    DeviceEntry* DeviceAt(const QPersistentModelIndex& idx) const;
    // The first row holding the device; -1 when none.
    int FirstRowOf(const QString& deviceId) const;
    // The first row holding the device whose tree row exists; -1 when none.
    int FirstLiveRowOf(const QString& deviceId) const;
    DeviceObject* DeviceObjectOf(const QString& deviceId) const;
    // Appends the device's panel; false when a panel shows it already.
    bool AppendDevice(const DeviceEntry& device, bool store);
    bool RemovePanelRow(int row, bool withStorage);
    void EmitRowChanged(int row, const QList<int>& roles);
    void CheckRemovedDevices();

    DevAboSlotTreeModel& m_tree;
    IUiDataEditor& m_editor;
    IVx6xxListStorage& m_storage;
    std::vector<std::optional<Panel>> m_panels;
    bool m_removalCheckPending = false;
    QPersistentModelIndex m_sourceModelIdxForCheckCanConnect;
};
} // namespace OrvAdmin::Ui

#pragma once
// The interchannel echo canceller's pairs as the audio processing page
// shows them: one row per pair of the server's configuration (the abonent
// whose signal is cleaned and its direction, the reference abonent and its
// direction, the echo delay, the enabled flag), in the server's order.
//
// Every edit changes the rows at once and sends the whole edited
// configuration; the server's notification of the configuration then
// rebuilds the rows and selects the row the edit concerned: the row that
// holds the edited pair in the new list, wherever the list put it (none
// after a removal). Only the first rebuild after an edit answers it; a
// later one (another session's change, a reload) selects nothing, and the
// views keep the pair they show. When the server refuses the last sent
// configuration, the rows return to the last configuration the server
// reported, so the table never shows a refused edit as saved.
//
// The GUI controller makes the one instance and publishes it as
// "_interchannel_echo_canceller_config_model". GUI thread only.

#include "controller/IEchoCancellerModelCalls.h"
#include "entries/EchoCancellerItemEntry.h"
#include "models/IBaseItemModel.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin::Ui
{
class IDeviceDataSource;

class InterchannelEchoCancellerConfigModel : public QAbstractTableModel,
                                             public IBaseItemModel,
                                             public IEchoCancellerModelCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)

public:
    // Both outlive the model; `devices` names the abonents.
    InterchannelEchoCancellerConfigModel(RestApi::IRestClient& restClient, const IDeviceDataSource& devices,
                                         QObject* parent = nullptr);
    ~InterchannelEchoCancellerConfigModel() override;

    // IEchoCancellerModelCalls. A load or notification replaces every row
    // in one reset; the first after an edit then selects the edited pair's
    // row.
    void LoadConfig(SharedRecord<RestApi::InterchannelEchoCancellerConfig> config) override;
    void Clear() override;

    // A request of the client failed. The last sent configuration's failure
    // brings back the server's last configuration.
    void OnRequestFailed(int requestId);

    // The pairs in row order.
    std::vector<EchoCancellerItemData> Items() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display and edit roles give the column's value as text ("In" or
    // "Out" for a direction); the model's roles give their values.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // IBaseItemModel: the eight columns; the table is shown without a
    // proxy, so no available columns; no entry has a row of its own.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override;
    QAbstractItemModel* getItemModel() override;
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

    // The role of a column; -1 outside the table.
    Q_INVOKABLE int getColumnRole(int column) const;
    // Every named role of the row by its name; empty outside the rows.
    Q_INVOKABLE QVariantMap get(int row) const;
    // Row -1 appends a pair; a row of the table takes the values when one
    // differs. Either then becomes the changed row and the configuration
    // is sent. Any other row: nothing.
    Q_INVOKABLE void set(int row, const QString& abonent_id, bool abonent_in, const QString& ref_abonent_id,
                         bool ref_abonent_in, int echo_delay_ms, bool echo_canceller_enabled);
    // Removes a row of the table and sends the configuration; nothing is
    // selected afterwards.
    Q_INVOKABLE void remove(int row);
    // The row the last edit concerned, until the rebuild after it: then the
    // row that holds the edited pair (-1 after a removal, or when the new
    // list lacks it), until the next rebuild: -1.
    Q_INVOKABLE int getChangedRow() const;
    // Sets the row's enabled flag and sends the configuration, also when
    // the flag had the value already.
    Q_INVOKABLE void activateEchoCanceller(int row, bool activate);

Q_SIGNALS:
    void columnsFilterChanged();
    // After the rebuild that answers an edit: the row the views select, -1
    // for none.
    void selectChangedRow(int row);

private:
    // The edit the next rebuild answers: the pair as sent, none after a
    // removal; and the row it concerned.
    struct AwaitedEdit
    {
        std::optional<EchoCancellerItemData> item;
        int row = -1;
    };

    void ResetFromItems(const std::vector<EchoCancellerItemData>& items);
    void AwaitRebuild(std::optional<EchoCancellerItemData> item, int row);
    // The row that holds `item`: `hint` while it does, else the first; -1.
    int RowOfItem(const EchoCancellerItemData& item, int hint) const;
    void SendConfig();
    void EmitRowChanged(int row);
    QVariant RoleValue(const EchoCancellerItemData& item, int role) const;
    QString TitleOf(const QString& abonentId) const;

    RestApi::IRestClient& m_restClient;
    const IDeviceDataSource& m_devices;
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_availableColumns;
    std::vector<std::unique_ptr<EchoCancellerItemEntry>> m_rows;
    int m_changedRow = -1;
    std::optional<AwaitedEdit> m_awaitedEdit;
    // What the server reported last, and the request whose failure brings
    // it back (-1: none outstanding).
    std::vector<EchoCancellerItemData> m_serverItems;
    int m_pendingRequest = -1;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui

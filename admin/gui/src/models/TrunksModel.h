#pragma once
// The trunks that link this system to partner systems, one row per trunk
// (activity, id, title, comment, channels, operation mode), with their link
// states in the entries. The model owns the trunk entries, applies the
// server's trunk notifications to them, hands the views the trunk objects
// to edit, and sends their create and delete requests; the rows change only
// with the notifications (and the loaded list).
//
// A change notification is laid over the entry: the fields it carries are
// stored, the row reports the roles that changed, and the trunk's object
// takes only the values that changed, so an edit of another value stays.
//
// The GUI controller makes the one instance and publishes it as
// "_trunks_model". GUI thread only.

#include "controller/ITrunksModelCalls.h"
#include "entries/TrunkStateEntry.h"
#include "models/IBaseItemModel.h"
#include "uirecords/TrunkData.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class IDebugLog;

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin::Ui
{
class IQmlBridgeCalls;
class IUiDataEditor;
class TrunkStateObject;

class TrunksModel : public QAbstractListModel, public IBaseItemModel, public ITrunksModelCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)

public:
    // All three outlive the model; `editor` edits the trunk objects.
    TrunksModel(RestApi::IRestClient& restClient, IQmlBridgeCalls& bridge, IUiDataEditor& editor,
                QObject* parent = nullptr);
    ~TrunksModel() override;

    // ITrunksModelCalls. A load replaces every row in one reset.
    void LoadTrunks(SharedRecords<RestApi::TrunkState> trunks) override;
    // A trunk whose id is listed already is logged and ignored.
    void OnTrunkCreated(const RestApi::TrunkState& trunk) override;
    // An unknown trunk is logged and ignored.
    void OnTrunkChanged(const RestApi::TrunkState& trunk) override;
    void OnTrunkDeleted(const std::wstring& uniqueId) override;

    // The entries in row order.
    const std::vector<TrunkStateEntry*>& Rows() const { return m_rows; }

    // Every index carries its row's entry.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display and edit roles read the column's role; the entry address
    // answers in every column; a table role without a value reads as empty
    // text.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // IBaseItemModel: the six columns, fixed at construction; the row of a
    // trunk entry of this model.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override;
    QAbstractItemModel* getItemModel() override;
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

    // The row's trunk object, made on first use; null outside the rows.
    Q_INVOKABLE OrvAdmin::Ui::TrunkStateObject* getTrunkObject(int row);
    // The object of a trunk entry of this model; null for 0 and for an
    // address that is no trunk of this model.
    Q_INVOKABLE OrvAdmin::Ui::TrunkStateObject* getObject(qulonglong entry_ptr);
    Q_INVOKABLE OrvAdmin::Ui::TrunkStateObject* getObject(const QString& id);
    // The create dialog's trunk: default values, in no row. The same object
    // while it lives, so the dialog's edits stay with it.
    Q_INVOKABLE OrvAdmin::Ui::TrunkStateObject* getEmptyTrunk();
    // The entry address of the trunk; 0 for an empty or unknown id.
    Q_INVOKABLE qulonglong getTrunkObjectPtrById(const QString& id) const;
    Q_INVOKABLE void createTrunk(OrvAdmin::Ui::TrunkData trunk_data) const;
    // The object's edited values, sides included; null: nothing.
    Q_INVOKABLE void createTrunk(OrvAdmin::Ui::TrunkStateObject* trunk_obj) const;
    Q_INVOKABLE void deleteTrunk(const QString& id) const;
    // The role of a column; -1 outside the table.
    Q_INVOKABLE int getColumnRole(int column) const;
    // The entry address of the trunk added last; 0 when none (or gone).
    Q_INVOKABLE qulonglong getSwitchToCreatedIdPtr() const;

private:
    TrunkStateEntry* Find(const std::wstring& id);
    QVariant RoleValue(const TrunkStateEntry& entry, int role) const;
    // dataChanged for every column of the row: with the display role where
    // the column shows one of the roles, then with the roles.
    void EmitRowChanged(TrunkStateEntry& entry, const QList<int>& roles);
    void Log(const QString& text, int level) const;

    RestApi::IRestClient& m_restClient;
    IQmlBridgeCalls& m_bridge;
    IUiDataEditor& m_editor;
    std::shared_ptr<IDebugLog> m_debugLog;
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_availableColumns;
    std::map<std::wstring, TrunkStateEntry> m_entries;
    // Row r is the r-th pointer; its entry's `row` is r.
    std::vector<TrunkStateEntry*> m_rows;
    std::unique_ptr<TrunkStateEntry> m_emptyTrunk;
    QString m_switchToCreatedId;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui

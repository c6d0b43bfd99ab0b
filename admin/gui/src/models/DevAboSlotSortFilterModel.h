#pragma once
// The proxy a device view reads the device tree through: the base proxy's
// columns, text filter and sorting, with a row test per entry type (device
// types and ids, connection states, devices or services, custom attribute
// values, DECT routers, unavailable abonents, channel pages, slots already
// on a matrix layout, abonents that could be connected to a target) and a
// fixed order for abonents (by audio I/O), slots (channel slots first) and
// I/O nodes (In, Out, Io) whatever the sort column.
//
// A device row can depend on its abonents (a device without a passing
// abonent, an abonent's text keeping its device), an abonent row on its
// device's text, a slot row on its abonent (its channel pages) and on its
// places. The item-model proxy re-tests only the row a change reports and
// ignores changes below a row it hides. So once the current event has been
// handled (one re-test for any number of changes), a change re-tests the
// changed rows, the rows above them and their children: rows inserted or
// removed re-test their parent's rows so, and a value change those of the
// changed rows when a row test reads the value. Changes of values no test
// reads (level meters, states shown only) re-test nothing.
//
// The connection rule answers for an abonent from the abonent, its device
// and the rows below it (its places and their partners), and from the
// target with its device and the rows below that device: while it decides,
// any change but of levels and states re-tests as a value a test reads,
// and one among the target device's rows re-tests every row. GUI thread
// only.
//
// Its exports write the rows it shows at the top level, in its order: the
// tree's text export with this proxy's columns, and the workbooks of the
// devices behind those rows.
//
// Made by QML, it takes its tree only once QML has set every property it is
// made with: a view that reads its rows meanwhile finds none, then the rows
// all its conditions leave, instead of every row filtered again (and
// delegates made and dropped) for each condition set after the tree.

#include "models/BaseSortFilterProxyModel.h"
#include "models/DevAboSlotTreeModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DeviceEntry;
class EntryBase;
class SlotEntry;
struct CustomAttributeItem;

class DevAboSlotSortFilterModel : public OrvAdmin::Ui::BaseSortFilterProxyModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The properties' enumerations of the module's namespace bring their
    // keys along: only through their enumeration's name, or keys such as
    // `Id` of the role enumerations clash. `DevConditionFilter` is a plain
    // enumeration, its keys reached on the class name.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(OrvAdmin::Ui::DevAboSlotTreeModel* sourceDevAboSlotTreeModel READ sourceDevAboSlotTreeModel WRITE
                   setSourceDevAboSlotTreeModel NOTIFY sourceDevAboSlotTreeModelChanged REQUIRED)
    Q_PROPERTY(OrvAdmin::Ui::ChannelSlotsFilterType channelSlotsFilter READ channelSlotsFilter WRITE
                   setChannelSlotsFilter NOTIFY channelSlotsFilterChanged)
    Q_PROPERTY(bool excludeDevicesWithoutAbonents READ excludeDevicesWithoutAbonents WRITE
                   setExcludeDevicesWithoutAbonents NOTIFY excludeDevicesWithoutAbonentsChanged)
    Q_PROPERTY(bool excludeDectRouterAbonents READ excludeDectRouterAbonents WRITE setExcludeDectRouterAbonents
                   NOTIFY excludeDectRouterAbonentsChanged)
    Q_PROPERTY(bool excludeUnavailableAbonents READ excludeUnavailableAbonents WRITE setExcludeUnavailableAbonents
                   NOTIFY excludeUnavailableAbonentsChanged)
    Q_PROPERTY(QSet<OrvanelCommon::Ui::DeviceType> includedDeviceTypes READ includedDeviceTypes WRITE
                   setIncludedDeviceTypes NOTIFY includedDeviceTypesChanged)
    Q_PROPERTY(QSet<OrvanelCommon::Ui::DeviceType> excludedDeviceTypes READ excludedDeviceTypes WRITE
                   setExcludedDeviceTypes NOTIFY excludedDeviceTypesChanged)
    Q_PROPERTY(QSet<OrvanelCommon::Ui::DeviceConnectionState> includedDeviceConnectionStates READ
                   includedDeviceConnectionStates WRITE setIncludedDeviceConnectionStates NOTIFY
                       includedDeviceConnectionStatesChanged)
    Q_PROPERTY(QPersistentModelIndex sourceModelIdxForCheckCanConnect READ sourceModelIdxForCheckCanConnect WRITE
                   setSourceModelIdxForCheckCanConnect NOTIFY sourceModelIdxForCheckCanConnectChanged)
    Q_PROPERTY(QSet<QString> excludedDeviceIds READ excludedDeviceIds WRITE setExcludedDeviceIds NOTIFY
                   excludedDeviceIdsChanged)
    Q_PROPERTY(QSet<QString> includedAbonentIds READ includedAbonentIds WRITE setIncludedAbonentIds NOTIFY
                   includedAbonentIdsChanged)
    Q_PROPERTY(QSet<QString> excludedAbonentIds READ excludedAbonentIds WRITE setExcludedAbonentIds NOTIFY
                   excludedAbonentIdsChanged)
    Q_PROPERTY(QString layoutIdForCheckAlreadyAssignedToButton READ layoutIdForCheckAlreadyAssignedToButton WRITE
                   setLayoutIdForCheckAlreadyAssignedToButton NOTIFY layoutIdForCheckAlreadyAssignedToButtonChanged)
    Q_PROPERTY(bool showSlots READ showSlots WRITE setShowSlots NOTIFY showSlotsChanged)
    Q_PROPERTY(DevConditionFilter conditionFilter READ conditionFilter WRITE setConditionFilter NOTIFY
                   conditionFilterChanged)
    Q_PROPERTY(bool selectorDeviceView READ selectorDeviceView WRITE setSelectorDeviceView NOTIFY
                   selectorDeviceViewChanged)

public:
    // Devices, services or both.
    enum DevConditionFilter
    {
        None = 0,
        IncludeOnlyDevices = 1,
        IncludeOnlyServices = 2,
    };
    Q_ENUM(DevConditionFilter)

    // Attribute (by its descriptor) to the values that pass; an attribute
    // absent is not filtered, one with an empty set restricts nothing.
    using CustomAttributeFilters = std::map<const CustomAttributeItem*, QSet<QString>>;

    explicit DevAboSlotSortFilterModel(QObject* parent = nullptr);
    ~DevAboSlotSortFilterModel() override;

    DevAboSlotTreeModel* sourceDevAboSlotTreeModel() const { return m_tree; }
    // A null tree is refused: the base proxy keeps its source.
    void setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree);

    ChannelSlotsFilterType channelSlotsFilter() const { return m_channelSlotsFilter; }
    void setChannelSlotsFilter(ChannelSlotsFilterType value);
    bool excludeDevicesWithoutAbonents() const { return m_excludeDevicesWithoutAbonents; }
    void setExcludeDevicesWithoutAbonents(bool value);
    bool excludeDectRouterAbonents() const { return m_excludeDectRouterAbonents; }
    void setExcludeDectRouterAbonents(bool value);
    bool excludeUnavailableAbonents() const { return m_excludeUnavailableAbonents; }
    void setExcludeUnavailableAbonents(bool value);
    const QSet<OrvanelCommon::Ui::DeviceType>& includedDeviceTypes() const { return m_includedDeviceTypes; }
    void setIncludedDeviceTypes(const QSet<OrvanelCommon::Ui::DeviceType>& value);
    const QSet<OrvanelCommon::Ui::DeviceType>& excludedDeviceTypes() const { return m_excludedDeviceTypes; }
    void setExcludedDeviceTypes(const QSet<OrvanelCommon::Ui::DeviceType>& value);
    const QSet<OrvanelCommon::Ui::DeviceConnectionState>& includedDeviceConnectionStates() const
    {
        return m_includedDeviceConnectionStates;
    }
    void setIncludedDeviceConnectionStates(const QSet<OrvanelCommon::Ui::DeviceConnectionState>& value);
    const QPersistentModelIndex& sourceModelIdxForCheckCanConnect() const { return m_checkCanConnectIndex; }
    void setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& value);
    const QSet<QString>& excludedDeviceIds() const { return m_excludedDeviceIds; }
    void setExcludedDeviceIds(const QSet<QString>& value);
    const QSet<QString>& includedAbonentIds() const { return m_includedAbonentIds; }
    void setIncludedAbonentIds(const QSet<QString>& value);
    const QSet<QString>& excludedAbonentIds() const { return m_excludedAbonentIds; }
    void setExcludedAbonentIds(const QSet<QString>& value);
    QString layoutIdForCheckAlreadyAssignedToButton() const;
    void setLayoutIdForCheckAlreadyAssignedToButton(const QString& value);
    bool showSlots() const { return m_showSlots; }
    void setShowSlots(bool value);
    DevConditionFilter conditionFilter() const { return m_conditionFilter; }
    void setConditionFilter(DevConditionFilter value);
    bool selectorDeviceView() const { return m_selectorDeviceView; }
    void setSelectorDeviceView(bool value);
    const CustomAttributeFilters& customAttributeFilters() const { return m_customAttributeFilters; }

    // Whether every ancestor of the row shows in this proxy.
    Q_INVOKABLE bool checkIndexReachable(const QPersistentModelIndex& proxy_idx) const;
    // The row of the device with that id; invalid without a tree, for an
    // unknown id or a row filtered out.
    Q_INVOKABLE QPersistentModelIndex getDevicePersistentModelIndex(const QString& device_id) const;
    // The values of a filterable attribute over all devices and abonents:
    // {"value", "included"} maps, the empty value first when there is one,
    // then by lower-cased value.
    Q_INVOKABLE QVariantList getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const;
    // The values of the attribute of custom role `filter_attr_role` that
    // pass (nothing for a role that is no filterable attribute).
    Q_INVOKABLE void setCustomAttributeIncludedValues(int filter_attr_role, std::vector<QString> included_values);
    // Every value of that attribute passes again.
    Q_INVOKABLE void setCustomAttributeIncludeAll(int filter_attr_role);
    // This proxy's top-level rows and columns as a text file (the tree's
    // text export); false for an empty name, which touches no file, and
    // without a tree.
    Q_INVOKABLE bool exportToCsv(const QString& url_file_name);
    // The address of the first abonent of the device at `entry_base_ptr`; 0
    // for any other address and for a device without abonents.
    Q_INVOKABLE qulonglong getFirstAbonentEntryPtrByDevice(qulonglong entry_base_ptr) const;
    // A workbook of the devices this proxy shows at its top level, in its
    // order: their own rows (`Device`), their abonents (`Abonent`), their
    // abonents' slots (`IcomAbonent`), or their slots' places in
    // connections and nodes (`Slot`). `url_file_name` is a `file:` URL or a
    // local path. False for an empty name and for any other entry type,
    // which touch no file, and when the file cannot be written.
    Q_INVOKABLE bool exportToXlsx(const QString& url_file_name, OrvAdmin::Ui::EntryType entry_type);

    // Held for writing while a workbook export reads this proxy's rows.
    QReadWriteLock& ExportLock() { return m_exportLock; }

    // QQmlParserStatus: QML starts making the proxy, and has set all it is
    // made with.
    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void sourceDevAboSlotTreeModelChanged();
    void channelSlotsFilterChanged();
    void excludeDevicesWithoutAbonentsChanged();
    void excludeDectRouterAbonentsChanged();
    void excludeUnavailableAbonentsChanged();
    void includedDeviceTypesChanged();
    void excludedDeviceTypesChanged();
    void includedDeviceConnectionStatesChanged();
    void sourceModelIdxForCheckCanConnectChanged();
    void excludedDeviceIdsChanged();
    void includedAbonentIdsChanged();
    void excludedAbonentIdsChanged();
    void layoutIdForCheckAlreadyAssignedToButtonChanged();
    void showSlotsChanged();
    void conditionFilterChanged();
    void selectorDeviceViewChanged();

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    // Levels and states alone, while no connection rule is asked.
    bool RowTestsIgnore(const QList<int>& roles) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Wires the base proxy and this one to the tree.
    void WireTree(DevAboSlotTreeModel* tree);
    // Stores a changed value, notifies and re-tests the rows.
    template <class T> void SetFilterValue(T& member, const T& value, void (DevAboSlotSortFilterModel::*changed)());
    // The entry of a row of the column layer; null without one.
    const EntryBase* EntryOf(const QModelIndex& layerIndex) const;
    bool AcceptsDevice(const DeviceEntry& device, int source_row, const QModelIndex& layerIndex) const;
    bool AcceptsSlot(const SlotEntry& slot) const;
    // The abonent test shared by abonent rows and by the device test.
    bool AbonentPasses(const AbonentEntry& abonent) const;
    bool AcceptsAbonentRow(const AbonentEntry& abonent, int source_row, const QModelIndex& source_parent) const;
    // The filterable attribute of a custom role; null for any other role.
    const CustomAttributeItem* FilterableAttribute(int role) const;
    // One re-test of every row after the current event, for any number of
    // calls before it.
    void ScheduleRowsRetest();
    // Whether a change of `roles` (none: any) can change a row test's answer.
    bool RowTestsRead(const QList<int>& roles) const;
    // Whether the connection rule decides and may read a change of `roles`.
    bool RuleReads(const QList<int>& roles) const;
    // Whether the connection rule decides and the tree row lies among the
    // rows of the target's device (a target outside the tree: any row).
    bool RuleTargetAmong(const QModelIndex& treeIndex) const;
    // The tree rows `first` ... `last` below `parent` go (or came): their
    // parent's rows are tested again, every row when the rule's target is
    // concerned.
    void ScheduleRowChangeRetest(const QModelIndex& parent, int first, int last, bool removing);
    // The re-test of the rows of a value change of the tree, with their
    // parents and children, after the current event.
    void ScheduleChangedRowsRetest(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void RunRetests();

    QPointer<DevAboSlotTreeModel> m_tree;
    QList<QMetaObject::Connection> m_treeConnections;
    QSet<OrvanelCommon::Ui::DeviceType> m_includedDeviceTypes;
    QSet<OrvanelCommon::Ui::DeviceType> m_excludedDeviceTypes;
    QSet<OrvanelCommon::Ui::DeviceConnectionState> m_includedDeviceConnectionStates;
    ChannelSlotsFilterType m_channelSlotsFilter = ChannelSlotsFilterType::All;
    CustomAttributeFilters m_customAttributeFilters;
    bool m_excludeDevicesWithoutAbonents = false;
    bool m_excludeDectRouterAbonents = true;
    bool m_excludeUnavailableAbonents = false;
    QSet<QString> m_excludedDeviceIds;
    QSet<QString> m_includedAbonentIds;
    QSet<QString> m_excludedAbonentIds;
    QPersistentModelIndex m_checkCanConnectIndex;
    std::wstring m_layoutIdForCheckAlreadyAssignedToButton;
    bool m_showSlots = true;
    bool m_selectorDeviceView = false;
    DevConditionFilter m_conditionFilter = None;
    // Between QML's start and end of making the proxy: the tree waits.
    bool m_making = false;
    bool m_retestPending = false;
    bool m_retestAll = false;
    // Tree rows (column 0) changed since the last re-test.
    QSet<QPersistentModelIndex> m_changedRows;
    QReadWriteLock m_exportLock;
};
} // namespace OrvAdmin::Ui

#pragma once
// The remote panels one view shows, out of the shared list of panels: the
// panels of the devices the view has taken, plus every panel without a
// device. The shared panel area and each detached panel window make one; a
// window takes its device with `set` and gives it back with `reset`, so the
// device leaves the shared area while the window is open. GUI thread only.

#include "models/IRemotePanelList.h"

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class RemoteVx6xxProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    // Stands in for the proxy's own source property: only a panel list (an
    // item model with the `IRemotePanelList` interface) is taken.
    Q_PROPERTY(QAbstractItemModel* sourceModel READ sourceRemoteVx6xxModel WRITE setSourceRemoteVx6xxModel NOTIFY
                   sourceRemoteVx6xxModelChanged REQUIRED)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY deviceIdChanged)

public:
    explicit RemoteVx6xxProxyModel(QObject* parent = nullptr);
    ~RemoteVx6xxProxyModel() override;

    QAbstractItemModel* sourceRemoteVx6xxModel() const { return m_source; }
    // Installs the panel list (null: none). A model without the interface
    // is refused and logged; the proxy keeps the list it has.
    void setSourceRemoteVx6xxModel(QAbstractItemModel* model);
    int count() const { return rowCount(); }
    // The first device taken that the view still holds; empty when none.
    QString deviceId() const { return m_accepted.isEmpty() ? QString() : m_accepted.first(); }

    // Takes the device's panels into the view (again: no change).
    Q_INVOKABLE void set(const QString& dev_id);
    // Gives the device's panels back (a device not taken: no change).
    Q_INVOKABLE void reset(const QString& dev_id);

    // Without a panel list: invalid.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void sourceRemoteVx6xxModelChanged();
    void countChanged();
    void deviceIdChanged();

protected:
    // A panel without a device shows in every view; a panel with one only
    // where its device was taken.
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    // Filters the rows again after a change of the devices taken, and
    // announces a new `deviceId`.
    void AcceptedChanged(const QString& deviceIdBefore);

    QPointer<QAbstractItemModel> m_source;
    // The interface of `m_source`; used only while `m_source` lives.
    const IRemotePanelList* m_panels = nullptr;
    // The devices taken, in the order they were taken (a view takes one or
    // a few, so a list serves the look-up per row too).
    QStringList m_accepted;
};
} // namespace OrvAdmin::Ui

#pragma once
// The GPIO table filtered by device: only the rows of the included devices
// show, all of them while none is chosen. The choice follows the device
// filter the server keeps for the user, and a choice made here is sent to
// the server through the GPIO model. GUI thread only.

#include "models/BaseSortFilterProxyModel.h"
#include "models/GPIOModel.h"

#include <QtCore/QMetaObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class GPIOSortFilterModel : public OrvAdmin::Ui::BaseSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::GPIOModel* sourceGPIOModel READ sourceGPIOModel WRITE setSourceGPIOModel NOTIFY
                   sourceGPIOModelChanged REQUIRED)
    Q_PROPERTY(QSet<QString> includedDeviceIds READ includedDeviceIds WRITE setIncludedDeviceIds NOTIFY
                   includedDeviceIdsChanged)
    Q_PROPERTY(QSet<QString> selectedDeviceIds READ selectedDeviceIds NOTIFY selectedDeviceIdsChanged)

public:
    explicit GPIOSortFilterModel(QObject* parent = nullptr);
    ~GPIOSortFilterModel() override;

    GPIOModel* sourceGPIOModel() const { return m_gpio; }
    // A null model is refused (the proxy stays on the model it has).
    void setSourceGPIOModel(GPIOModel* model);
    // Empty: every device, also those that come later.
    const QSet<QString>& includedDeviceIds() const { return m_included; }
    // Also hands the choice to the GPIO model as the user's new filter.
    void setIncludedDeviceIds(const QSet<QString>& ids);
    // The filter the GPIO model last received; empty without a model.
    QSet<QString> selectedDeviceIds() const;

Q_SIGNALS:
    void sourceGPIOModelChanged();
    void includedDeviceIdsChanged();
    void selectedDeviceIdsChanged();

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private Q_SLOTS:
    void OnAutomationDevicesFilterReceived(const QSet<QString>& automation_dev_filter);

private:
    GPIOModel* m_gpio = nullptr;
    QMetaObject::Connection m_filterConnection;
    QSet<QString> m_included;
};
} // namespace OrvAdmin::Ui

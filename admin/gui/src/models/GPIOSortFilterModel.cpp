/*
 * Filters the GPIO table by a set of device ids that goes round in a circle. A choice made through
 * the setter refilters the rows and is handed to the GPIO model; a filter that model reports comes
 * in through the slot and takes the set's place. The row test reads the set alone.
 */
#include "models/GPIOSortFilterModel.h"

#include "models/ItemModelRoles.h"

namespace OrvAdmin::Ui
{
GPIOSortFilterModel::GPIOSortFilterModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

GPIOSortFilterModel::~GPIOSortFilterModel() = default;

void GPIOSortFilterModel::setSourceGPIOModel(GPIOModel* model)
{
    if (model == nullptr)
        return;
    if (m_gpio != nullptr)
        disconnect(m_filterConnection);
    m_gpio = model;
    setSourceBaseItemModel(model);
    m_filterConnection = connect(model, &GPIOModel::automationDevicesFilterReceived, this,
                                 &GPIOSortFilterModel::OnAutomationDevicesFilterReceived);
    // The signal tells only of filters still to come, so the one the model already holds is taken
    // over here.
    OnAutomationDevicesFilterReceived(model->GetAutomationDevicesFilter());
    Q_EMIT sourceGPIOModelChanged();
}

QSet<QString> GPIOSortFilterModel::selectedDeviceIds() const
{
    return m_gpio != nullptr ? m_gpio->GetAutomationDevicesFilter() : QSet<QString>();
}

void GPIOSortFilterModel::setIncludedDeviceIds(const QSet<QString>& ids)
{
    // A set handed back unchanged stops here and is not passed to the GPIO model again.
    if (ids == m_included)
        return;
    m_included = ids;
    Q_EMIT includedDeviceIdsChanged();
    if (sourceBaseItemModel() != nullptr)
        invalidateFilter();
    if (m_gpio != nullptr)
        m_gpio->StoreAutomationDevicesFilter(m_included);
}

void GPIOSortFilterModel::OnAutomationDevicesFilterReceived(const QSet<QString>& automation_dev_filter)
{
    if (!automation_dev_filter.isEmpty() && automation_dev_filter == m_included)
        return;
    // The server's empty filter means every device, those added later too:
    // it stays empty rather than becoming the devices known now.
    m_included = automation_dev_filter;
    invalidateFilter();
    Q_EMIT selectedDeviceIdsChanged();
    Q_EMIT includedDeviceIdsChanged();
}

bool GPIOSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (m_included.isEmpty())
        return true;
    if (m_gpio == nullptr || source_parent.isValid())
        return false;
    // The row number is used on the GPIO model directly, so whatever stands between it and this
    // proxy must keep its row order.
    const QModelIndex row = m_gpio->index(source_row, 0);
    return m_included.contains(row.data(static_cast<int>(GpioRole::Id)).toString());
}
} // namespace OrvAdmin::Ui

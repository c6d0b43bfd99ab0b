#include "diagnostics/IcomConnectionCreator.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
IcomConnectionCreator::IcomConnectionCreator(DeviceDiagnosticManager& manager, QString deviceId, QString abonentId)
    : m_manager(manager), m_deviceId(std::move(deviceId)), m_abonentId(std::move(abonentId))
{
    connect(&manager, &DeviceDiagnosticManager::connectionCreated, this, &IcomConnectionCreator::onConnectionCreated);
}

IcomConnectionCreator::~IcomConnectionCreator()
{
    RemoveConnection();
}

void IcomConnectionCreator::RemoveConnection()
{
    // Without an id there is nothing to remove: the server would be asked
    // to remove a connection no one names.
    if (m_connectionId.isEmpty())
        return;
    (void)m_manager.RemoveConnection(m_connectionId); // the server's notification tells
    m_connectionId.clear();
}

void IcomConnectionCreator::TakeOver(IcomConnectionCreator& other)
{
    m_connectionId = std::exchange(other.m_connectionId, QString());
    m_awaiting = std::exchange(other.m_awaiting, false);
}

void IcomConnectionCreator::Forget()
{
    m_connectionId.clear();
    m_awaiting = false;
}

void IcomConnectionCreator::onConnectionCreated(const QString& connection_id)
{
    if (connection_id.isEmpty() || !m_awaiting)
        return;
    m_connectionId = connection_id;
    Q_EMIT connectionCreatedForAbonent(m_abonentId);
}
} // namespace OrvAdmin::Ui::Diagnostic

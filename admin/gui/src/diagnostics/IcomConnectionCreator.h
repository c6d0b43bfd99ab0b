#pragma once
// Keeps track of the intercom connection a commutation test asks for: the
// manager announces each partner connection that joins the pending test
// pair, and the creator takes its id while it awaits one and names the
// abonent it was made for. The connection goes with the creator.

#include <QtCore/QObject>
#include <QtCore/QString>

namespace OrvAdmin::Ui::Diagnostic
{
class DeviceDiagnosticManager;

class IcomConnectionCreator : public QObject
{
    Q_OBJECT

public:
    // The manager outlives the creator.
    IcomConnectionCreator(DeviceDiagnosticManager& manager, QString deviceId, QString abonentId);
    // Removes the connection it holds.
    ~IcomConnectionCreator() override;
    IcomConnectionCreator(const IcomConnectionCreator&) = delete;
    IcomConnectionCreator& operator=(const IcomConnectionCreator&) = delete;

    const QString& DeviceId() const { return m_deviceId; }
    const QString& AbonentId() const { return m_abonentId; }
    void SetAbonentId(const QString& abonentId) { m_abonentId = abonentId; }
    const QString& ConnectionId() const { return m_connectionId; }
    bool Awaiting() const { return m_awaiting; }
    void SetAwaiting() { m_awaiting = true; }
    // Asks the server to remove the connection held, if any, and forgets
    // it.
    void RemoveConnection();
    // Takes the connection `other` holds or awaits, which then goes with this
    // creator; `other` is left with nothing.
    void TakeOver(IcomConnectionCreator& other);
    // Drops the connection held without asking for its removal, and awaits
    // none.
    void Forget();

public Q_SLOTS:
    void onConnectionCreated(const QString& connection_id);

Q_SIGNALS:
    void connectionCreatedForAbonent(QString connection_abonent_id);

private:
    DeviceDiagnosticManager& m_manager;
    const QString m_deviceId;
    QString m_abonentId;
    QString m_connectionId;
    bool m_awaiting = false;
};
} // namespace OrvAdmin::Ui::Diagnostic

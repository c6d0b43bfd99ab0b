#pragma once
// The built-in microphone test: an intercom connection joins the device's
// first abonent to an output abonent the administrator picks, who listens
// and judges. The output abonent is a test point of this workstation.

#include "diagnostics/CommonTestObject.h"
#include "diagnostics/IcomConnectionCreator.h"

namespace OrvAdmin::Ui::Diagnostic
{
class CommutationInOutTestObject : public OrvAdmin::Ui::Diagnostic::CommonTestObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString outAbonentId READ outAbonentId WRITE setOutAbonentId NOTIFY outAbonentIdChanged)

public:
    // The output abonent is the test point stored under `outAbonentKey`.
    CommutationInOutTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                               const TestEntry* entry, QString outAbonentKey);
    // A running test removes its connection, takes the device out of
    // diagnostics and stores that it no longer runs.
    ~CommutationInOutTestObject() override;

    QString outAbonentId() const { return m_outAbonentId; }
    const IcomConnectionCreator& Creator() const { return m_connectionCreator; }

    // A stored verdict also removes the connection and takes the device out
    // of diagnostics.
    void setTestState(ETestState state, bool storage_write = true) override;
    // A running test takes `test_state` and removes its connection.
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

public Q_SLOTS:
    // A new output abonent; with `storage_write` it is stored as the test
    // point.
    void setOutAbonentId(const QString& abonent_id, bool storage_write = true);
    void onCommonPreparationFinished();
    void onConnectionCreatedForAbonent(const QString& connection_abonent_id);

Q_SIGNALS:
    void outAbonentIdChanged();

protected:
    // The connection asked for or held goes along.
    void TakeOverRunOf(CommonTestObject& from) override;

private:
    void Release();

    const QString m_outAbonentKey;
    QString m_outAbonentId;
    IcomConnectionCreator m_connectionCreator;
};
} // namespace OrvAdmin::Ui::Diagnostic

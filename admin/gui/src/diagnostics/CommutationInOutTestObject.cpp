/*
 * Runs a test whose set-up is one intercom connection to a chosen output abonent. The common start
 * leads to a connection request, and the creator's signal for that abonent moves the run on to
 * measurement. A stored verdict, a stop or the destruction of a running object ends in Release,
 * which undoes the set-up.
 */
#include "diagnostics/CommutationInOutTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
// Each initialiser reads the member before it, so the header must go on declaring the key, the id
// and the creator in this order.
CommutationInOutTestObject::CommutationInOutTestObject(DeviceDiagnosticManager& manager, QString deviceId,
                                                       ETestType type, const TestEntry* entry, QString outAbonentKey)
    : CommonTestObject(manager, std::move(deviceId), type, entry), m_outAbonentKey(std::move(outAbonentKey)),
      m_outAbonentId(manager.GetLocalAbonentId(m_outAbonentKey)),
      m_connectionCreator(manager, DeviceId(), m_outAbonentId)
{
    using C = CommutationInOutTestObject;
    connect(this, &CommonTestObject::commonPreparationFinished, this, &C::onCommonPreparationFinished);
    connect(&m_connectionCreator, &IcomConnectionCreator::connectionCreatedForAbonent, this,
            &C::onConnectionCreatedForAbonent);
}

CommutationInOutTestObject::~CommutationInOutTestObject()
{
    if (ManagerGoing())
    {
        m_connectionCreator.Forget();
        return;
    }
    if (!Running() || !UndoesSetUpOnDestruction())
        return;
    Release();
    StoreAbandonedRun();
}

void CommutationInOutTestObject::TakeOverRunOf(CommonTestObject& from)
{
    // The cast holds because a twin has the same test type, and each type is made as one class.
    m_connectionCreator.TakeOver(static_cast<CommutationInOutTestObject&>(from).m_connectionCreator);
}

void CommutationInOutTestObject::setOutAbonentId(const QString& abonent_id, bool storage_write)
{
    if (abonent_id == m_outAbonentId)
        return;
    m_outAbonentId = abonent_id;
    Q_EMIT outAbonentIdChanged();
    m_connectionCreator.SetAbonentId(abonent_id);
    if (storage_write)
        Manager().StoreLocalAbonentId(m_outAbonentKey, abonent_id);
}

void CommutationInOutTestObject::onCommonPreparationFinished()
{
    // Awaiting begins only once the request is accepted; a refusal ends the run through stopTest
    // with PreparationError.
    if (!Manager().CreateTestConnection(m_connectionCreator.DeviceId(), m_connectionCreator.AbonentId()))
        return FailPreparation();
    m_connectionCreator.SetAwaiting();
    SetStep(TestStep::AwaitingConnection);
}

void CommutationInOutTestObject::onConnectionCreatedForAbonent(const QString& connection_abonent_id)
{
    // A connection reported after the run was released finds the step Idle and is ignored.
    if (connection_abonent_id != m_outAbonentId || Step() != TestStep::AwaitingConnection)
        return;
    EnterMeasurement();
}

void CommutationInOutTestObject::setTestState(ETestState state, bool storage_write)
{
    CommonTestObject::setTestState(state, storage_write);
    // Without storage_write a state is only shown, as when getTestObject fills a new object, and
    // the device must not be touched.
    if (storage_write)
        Release();
}

void CommutationInOutTestObject::stopTest(ETestState test_state)
{
    if (state() != ETestState::Preparation && state() != ETestState::InProgress)
        return;
    // The base form, because this class's own setTestState would already call Release and the
    // set-up would be undone twice.
    CommonTestObject::setTestState(test_state, true);
    Release();
}

void CommutationInOutTestObject::Release()
{
    m_connectionCreator.RemoveConnection();
    SetStep(TestStep::Idle);
    (void)Manager().SetDeviceInDiagnostics(DeviceId(), false); // the device's row shows the outcome
}
} // namespace OrvAdmin::Ui::Diagnostic

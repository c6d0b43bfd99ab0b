/*
 * Each setter hands its own field and change signal to SetAndNotify, which compares, stores and
 * only then emits, so a binding that runs during the emission already reads the new value. An
 * equal value ends the call without a signal, which keeps a QML control bound in both directions
 * from looping. The setters share no state, so they may be called in any order.
 */
#include "objects/ServerIntercomConfig.h"

#include "objects/PropertySetter.h"

namespace OrvAdmin::Ui
{
using OrvanelCommon::Ui::EIncomingConnectionIndication;
using OrvanelCommon::Ui::IntercomOperationMode;

// The fields start from their initialisers in the header, and no signal is emitted for them.
ServerIntercomConfig::ServerIntercomConfig(QObject* parent) : QObject(parent) {}

void ServerIntercomConfig::setDefaultAbonentOperationMode(IntercomOperationMode value)
{
    detail::SetAndNotify(*this, m_defaultAbonentOperationMode, value,
                         &ServerIntercomConfig::defaultAbonentOperationModeChanged);
}

void ServerIntercomConfig::setDoShowOnAirInVx6xxThGroup(bool value)
{
    detail::SetAndNotify(*this, m_doShowOnAirInVx6xxThGroup, value,
                         &ServerIntercomConfig::doShowOnAirInVx6xxThGroupChanged);
}

void ServerIntercomConfig::setDoShowReplicationMasterNameInGroup(bool value)
{
    detail::SetAndNotify(*this, m_doShowReplicationMasterNameInGroup, value,
                         &ServerIntercomConfig::doShowReplicationMasterNameInGroupChanged);
}

void ServerIntercomConfig::setIncomingConnectionIndication(EIncomingConnectionIndication value)
{
    detail::SetAndNotify(*this, m_incomingConnectionIndication, value,
                         &ServerIntercomConfig::incomingConnectionIndicationChanged);
}

// With 1 stored, writing 5 stores 5 and emits once; writing 5 again does nothing. A negative
// number is kept as it is, since the type is signed.
void ServerIntercomConfig::setDynamicConnectionAliveTimeMin(qint64 value)
{
    detail::SetAndNotify(*this, m_dynamicConnectionAliveTimeMin, value,
                         &ServerIntercomConfig::dynamicConnectionAliveTimeMinChanged);
}

void ServerIntercomConfig::setDefaultIgsOperationMode(IntercomOperationMode value)
{
    detail::SetAndNotify(*this, m_defaultIgsOperationMode, value,
                         &ServerIntercomConfig::defaultIgsOperationModeChanged);
}

void ServerIntercomConfig::setStatisticsRecordsMaxDaysAlive(qint64 value)
{
    detail::SetAndNotify(*this, m_statisticsRecordsMaxDaysAlive, value,
                         &ServerIntercomConfig::statisticsRecordsMaxDaysAliveChanged);
}

void ServerIntercomConfig::setAuditRecordsMaxDaysAlive(qint64 value)
{
    detail::SetAndNotify(*this, m_auditRecordsMaxDaysAlive, value,
                         &ServerIntercomConfig::auditRecordsMaxDaysAliveChanged);
}

// Not compared with the critical value, so the two can be written in either order without one
// write being refused because of the other.
void ServerIntercomConfig::setPermissibleMixingTimeExceededAlarm(qint64 value)
{
    detail::SetAndNotify(*this, m_permissibleMixingTimeExceededAlarm, value,
                         &ServerIntercomConfig::permissibleMixingTimeExceededAlarmChanged);
}

void ServerIntercomConfig::setCriticalMixingTimeExceededAlarm(qint64 value)
{
    detail::SetAndNotify(*this, m_criticalMixingTimeExceededAlarm, value,
                         &ServerIntercomConfig::criticalMixingTimeExceededAlarmChanged);
}
} // namespace OrvAdmin::Ui

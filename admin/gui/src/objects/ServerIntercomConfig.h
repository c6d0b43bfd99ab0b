#pragma once
// The server-wide intercom settings as the settings view shows and edits
// them: default operation modes, group display switches, the incoming
// connection indication, dynamic connection life, record retention and the
// mixing time alarms. Only holds values; the bridge fills it from the
// server's record and reads it back when it sends one. Before any record
// arrives it holds the server's own defaults.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class ServerIntercomConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvanelCommon::Ui::IntercomOperationMode defaultAbonentOperationMode READ defaultAbonentOperationMode
                   WRITE setDefaultAbonentOperationMode NOTIFY defaultAbonentOperationModeChanged)
    Q_PROPERTY(bool doShowOnAirInVx6xxThGroup READ doShowOnAirInVx6xxThGroup WRITE setDoShowOnAirInVx6xxThGroup NOTIFY
                   doShowOnAirInVx6xxThGroupChanged)
    Q_PROPERTY(bool doShowReplicationMasterNameInGroup READ doShowReplicationMasterNameInGroup WRITE
                   setDoShowReplicationMasterNameInGroup NOTIFY doShowReplicationMasterNameInGroupChanged)
    Q_PROPERTY(OrvanelCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication READ
                   incomingConnectionIndication WRITE setIncomingConnectionIndication NOTIFY
                       incomingConnectionIndicationChanged)
    // The lifetime, retention and alarm values are unsigned on the wire;
    // QML's number is held whole (an unsigned property would wrap -5 into
    // 4294967291 before any check), and the bridge refuses what does not fit
    // before it sends.
    Q_PROPERTY(qint64 dynamicConnectionAliveTimeMin READ dynamicConnectionAliveTimeMin WRITE
                   setDynamicConnectionAliveTimeMin NOTIFY dynamicConnectionAliveTimeMinChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomOperationMode defaultIgsOperationMode READ defaultIgsOperationMode WRITE
                   setDefaultIgsOperationMode NOTIFY defaultIgsOperationModeChanged)
    Q_PROPERTY(qint64 statisticsRecordsMaxDaysAlive READ statisticsRecordsMaxDaysAlive WRITE
                   setStatisticsRecordsMaxDaysAlive NOTIFY statisticsRecordsMaxDaysAliveChanged)
    Q_PROPERTY(qint64 auditRecordsMaxDaysAlive READ auditRecordsMaxDaysAlive WRITE setAuditRecordsMaxDaysAlive
                   NOTIFY auditRecordsMaxDaysAliveChanged)
    Q_PROPERTY(qint64 permissibleMixingTimeExceededAlarm READ permissibleMixingTimeExceededAlarm WRITE
                   setPermissibleMixingTimeExceededAlarm NOTIFY permissibleMixingTimeExceededAlarmChanged)
    Q_PROPERTY(qint64 criticalMixingTimeExceededAlarm READ criticalMixingTimeExceededAlarm WRITE
                   setCriticalMixingTimeExceededAlarm NOTIFY criticalMixingTimeExceededAlarmChanged)

public:
    explicit ServerIntercomConfig(QObject* parent = nullptr);

    OrvanelCommon::Ui::IntercomOperationMode defaultAbonentOperationMode() const
    {
        return m_defaultAbonentOperationMode;
    }
    bool doShowOnAirInVx6xxThGroup() const { return m_doShowOnAirInVx6xxThGroup; }
    bool doShowReplicationMasterNameInGroup() const { return m_doShowReplicationMasterNameInGroup; }
    OrvanelCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication() const
    {
        return m_incomingConnectionIndication;
    }
    qint64 dynamicConnectionAliveTimeMin() const { return m_dynamicConnectionAliveTimeMin; }
    OrvanelCommon::Ui::IntercomOperationMode defaultIgsOperationMode() const { return m_defaultIgsOperationMode; }
    qint64 statisticsRecordsMaxDaysAlive() const { return m_statisticsRecordsMaxDaysAlive; }
    qint64 auditRecordsMaxDaysAlive() const { return m_auditRecordsMaxDaysAlive; }
    qint64 permissibleMixingTimeExceededAlarm() const { return m_permissibleMixingTimeExceededAlarm; }
    qint64 criticalMixingTimeExceededAlarm() const { return m_criticalMixingTimeExceededAlarm; }

    // Each stores a different value and signals it; an equal value does
    // nothing. No range is checked here: the bridge checks what it sends,
    // the server judges the rest.
    void setDefaultAbonentOperationMode(OrvanelCommon::Ui::IntercomOperationMode value);
    void setDoShowOnAirInVx6xxThGroup(bool value);
    void setDoShowReplicationMasterNameInGroup(bool value);
    void setIncomingConnectionIndication(OrvanelCommon::Ui::EIncomingConnectionIndication value);
    void setDynamicConnectionAliveTimeMin(qint64 value);
    void setDefaultIgsOperationMode(OrvanelCommon::Ui::IntercomOperationMode value);
    void setStatisticsRecordsMaxDaysAlive(qint64 value);
    void setAuditRecordsMaxDaysAlive(qint64 value);
    void setPermissibleMixingTimeExceededAlarm(qint64 value);
    void setCriticalMixingTimeExceededAlarm(qint64 value);

Q_SIGNALS:
    void defaultAbonentOperationModeChanged();
    void doShowOnAirInVx6xxThGroupChanged();
    void doShowReplicationMasterNameInGroupChanged();
    void incomingConnectionIndicationChanged();
    void dynamicConnectionAliveTimeMinChanged();
    void defaultIgsOperationModeChanged();
    void statisticsRecordsMaxDaysAliveChanged();
    void auditRecordsMaxDaysAliveChanged();
    void permissibleMixingTimeExceededAlarmChanged();
    void criticalMixingTimeExceededAlarmChanged();

private:
    OrvanelCommon::Ui::IntercomOperationMode m_defaultAbonentOperationMode =
        OrvanelCommon::Ui::IntercomOperationMode::ListenDialog;
    bool m_doShowOnAirInVx6xxThGroup = false;
    bool m_doShowReplicationMasterNameInGroup = false;
    OrvanelCommon::Ui::EIncomingConnectionIndication m_incomingConnectionIndication =
        OrvanelCommon::Ui::EIncomingConnectionIndication::FlashingScreen;
    qint64 m_dynamicConnectionAliveTimeMin = 1;
    OrvanelCommon::Ui::IntercomOperationMode m_defaultIgsOperationMode = OrvanelCommon::Ui::IntercomOperationMode::Vox;
    qint64 m_statisticsRecordsMaxDaysAlive = 30;
    qint64 m_auditRecordsMaxDaysAlive = 30;
    qint64 m_permissibleMixingTimeExceededAlarm = 300;
    qint64 m_criticalMixingTimeExceededAlarm = 800;
};
} // namespace OrvAdmin::Ui

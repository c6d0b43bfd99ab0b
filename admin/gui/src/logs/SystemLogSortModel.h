#pragma once
// The sort and filter proxy of one server's table of the system-log view,
// made in QML over "_system_log_model": the rows of one server (A or B) up
// to a level, with or without the lines that have none, sorted by a column
// and filtered by text (the base's). GUI thread only.

#include "logs/SystemLogModel.h"
#include "models/BaseSortFilterProxyModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class SystemLogSortModel : public OrvAdmin::Ui::BaseSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::SystemLogModel* sourceSystemLogModel READ sourceSystemLogModel WRITE
                   setSourceSystemLogModel NOTIFY sourceSystemLogModelChanged REQUIRED)
    Q_PROPERTY(QList<int> sortDisabledRoles READ sortDisabledRoles CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::ServerRedundancyRole serverRoleFilter READ serverRoleFilter WRITE setServerRoleFilter
                   NOTIFY serverRoleFilterChanged)
    Q_PROPERTY(OrvanelCommon::Ui::DbgLevel logLevelFilter READ logLevelFilter WRITE setLogLevelFilter NOTIFY
                   logLevelFilterChanged)
    Q_PROPERTY(bool showNoLevelFilter READ showNoLevelFilter WRITE setShowNoLevelFilter NOTIFY showNoLevelFilterChanged)

public:
    explicit SystemLogSortModel(QObject* parent = nullptr);
    ~SystemLogSortModel() override;

    SystemLogModel* sourceSystemLogModel() const { return m_source; }
    void setSourceSystemLogModel(SystemLogModel* model);
    // Empty while no source is set.
    QList<int> sortDisabledRoles() const;
    OrvanelCommon::Ui::ServerRedundancyRole serverRoleFilter() const { return m_serverRole; }
    // Each filter setter filters the rows again when a source is set.
    void setServerRoleFilter(OrvanelCommon::Ui::ServerRedundancyRole role);
    OrvanelCommon::Ui::DbgLevel logLevelFilter() const { return m_level; }
    void setLogLevelFilter(OrvanelCommon::Ui::DbgLevel level);
    bool showNoLevelFilter() const { return m_showNoLevel; }
    void setShowNoLevelFilter(bool show);

Q_SIGNALS:
    void sourceSystemLogModelChanged();
    void serverRoleFilterChanged();
    void logLevelFilterChanged();
    void showNoLevelFilterChanged();

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    void Refilter();

    SystemLogModel* m_source = nullptr;
    OrvanelCommon::Ui::ServerRedundancyRole m_serverRole = OrvanelCommon::Ui::ServerRedundancyRole::A;
    OrvanelCommon::Ui::DbgLevel m_level = OrvanelCommon::Ui::DbgLevel::Everything;
    bool m_showNoLevel = true;
};
} // namespace OrvAdmin::Ui

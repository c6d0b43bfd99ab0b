/*
 * Passes the audit model's unsortable roles to the base proxy and signals a new source only when
 * SetLogTable returns true.
 */
#include "logs/AuditSortModel.h"

namespace OrvAdmin::Ui
{
AuditSortModel::AuditSortModel(QObject* parent) : LogTableSortModel(AuditModel::getSortDisabledRoles(), parent) {}

AuditSortModel::~AuditSortModel() = default;

void AuditSortModel::setSourceAuditModel(AuditModel* model)
{
    if (SetLogTable(model))
        Q_EMIT sourceAuditModelChanged();
}
} // namespace OrvAdmin::Ui

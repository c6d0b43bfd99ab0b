#include "logs/AuditSortModel.h"

namespace OrvAdmin::Ui
{
AuditSortModel::AuditSortModel(QObject* parent) : LogTableSortModel(parent) {}

AuditSortModel::~AuditSortModel() = default;

void AuditSortModel::setSourceAuditModel(AuditModel* model)
{
    m_source = model;
    if (SetLogTable(model))
        Q_EMIT sourceAuditModelChanged();
}
} // namespace OrvAdmin::Ui

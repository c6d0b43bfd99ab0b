#pragma once
// The sort and filter proxy of the audit view, made in QML over
// "_audit_model".

#include "logs/AuditModel.h"
#include "logs/LogTableSortModel.h"

#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class AuditSortModel : public OrvAdmin::Ui::LogTableSortModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::AuditModel* sourceAuditModel READ sourceAuditModel WRITE setSourceAuditModel NOTIFY
                   sourceAuditModelChanged REQUIRED)
    Q_PROPERTY(QList<int> sortDisabledRoles READ sortDisabledRoles CONSTANT)

public:
    explicit AuditSortModel(QObject* parent = nullptr);
    ~AuditSortModel() override;

    AuditModel* sourceAuditModel() const { return m_source; }
    void setSourceAuditModel(AuditModel* model);
    QList<int> sortDisabledRoles() const { return AuditModel::getSortDisabledRoles(); }

Q_SIGNALS:
    void sourceAuditModelChanged();

private:
    AuditModel* m_source = nullptr;
};
} // namespace OrvAdmin::Ui

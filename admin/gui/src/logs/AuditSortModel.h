#pragma once
// The sort and filter proxy of the audit view, made in QML over
// "_audit_model".

#include "logs/AuditModel.h"
#include "logs/LogTableSortModel.h"

#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class AuditSortModel : public OrvAdmin::Ui::LogTableSortModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::AuditModel* sourceAuditModel READ sourceAuditModel WRITE setSourceAuditModel NOTIFY
                   sourceAuditModelChanged REQUIRED)

public:
    explicit AuditSortModel(QObject* parent = nullptr);
    ~AuditSortModel() override;

    AuditModel* sourceAuditModel() const { return LogTableAs<AuditModel>(); }
    void setSourceAuditModel(AuditModel* model);

Q_SIGNALS:
    void sourceAuditModelChanged();
};
} // namespace OrvAdmin::Ui

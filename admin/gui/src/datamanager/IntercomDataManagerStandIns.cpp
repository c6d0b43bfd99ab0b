// Minimal forms of operations whose real versions are built elsewhere: the
// abonent handlers call them.

#include "datamanager/IntercomDataManager.h"

namespace OrvAdmin::Ui
{
void IntercomDataManager::ReportDataInconsistency(const QString& detail)
{
    LogError(QStringLiteral("Data inconsistency detected: %1. Data model reconstruction initiated.").arg(detail));
}
} // namespace OrvAdmin::Ui

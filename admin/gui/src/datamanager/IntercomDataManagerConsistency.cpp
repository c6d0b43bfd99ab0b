// Inconsistency reports and the reloads they ask for, and the links between
// trunk abonents and the abonents they name.

#include "datamanager/IntercomDataManager.h"

#include "core/IDebugLog.h"
#include "rest_client/IRestClient.h"

#include <string>

namespace OrvAdmin::Ui
{
void IntercomDataManager::ReportDataInconsistency(const QString& detail)
{
    LogError(tr("Data inconsistency detected: %1. Data model reconstruction initiated.").arg(detail));
    switch (m_reloadState)
    {
    case ReloadState::Idle:
        m_reloadState = ReloadState::Running;
        m_restClient.ReloadData();
        break;
    case ReloadState::Running:
        // The running load may have read the server's lists before the
        // change this report is about: one more load follows it.
        m_reloadState = ReloadState::RunningOneWaits;
        break;
    case ReloadState::RunningOneWaits:
        // The waiting load reads everything this report could concern.
        if (m_debugLog)
            m_debugLog->Log(std::wstring(L"IntercomDataManager: a reload is already waiting; nothing more is asked"), 4);
        break;
    }
}

void IntercomDataManager::EndOfLoadedLists()
{
    switch (m_reloadState)
    {
    case ReloadState::Idle:
        break;
    case ReloadState::Running:
        m_reloadState = ReloadState::Idle;
        break;
    case ReloadState::RunningOneWaits:
        m_reloadState = ReloadState::Running;
        m_restClient.ReloadData();
        break;
    }
}

void IntercomDataManager::LinkTrunkAbonent(AbonentEntry& abonent)
{
    // Both sides of a former link.
    abonent.ClearLinkedAbonent();
    const auto* linkedId = abonent.data.specific.index() == kAbonentLinkedAbonentId
                               ? &std::get<kAbonentLinkedAbonentId>(abonent.data.specific)
                               : nullptr;
    if (linkedId == nullptr || linkedId->isEmpty())
        return;
    AbonentEntry* partner = FindAbonent(*linkedId);
    if (partner == nullptr)
    {
        LogWarning(tr("Abonent ID %1 linked by trunk abonent ID %2 not found").arg(*linkedId, abonent.data.abonentId));
        return;
    }
    // A partner linked elsewhere leaves that pair first, so every link
    // stays two-sided.
    partner->ClearLinkedAbonent();
    abonent.linkedAbonent = partner->GetSelfRef();
    partner->linkedAbonent = abonent.GetSelfRef();
}
} // namespace OrvAdmin::Ui

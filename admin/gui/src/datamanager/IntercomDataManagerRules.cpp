// Connection rules of the data manager: whether entries dropped onto
// others, or matrix buttons chosen together, may be connected, and the
// connection requests that connect them.

#include "datamanager/IntercomDataManager.h"

namespace OrvAdmin::Ui
{
// Not built yet: every rule refuses and nothing is sent.

bool IntercomDataManager::checkConnect(const QList<quint64>&, quint64, bool, bool, bool) const { return false; }

bool IntercomDataManager::canConnect(const QList<quint64>& sources, quint64 dest) const
{
    return checkConnect(sources, dest, false, true, false);
}

bool IntercomDataManager::connect(const QList<quint64>& sources, quint64 dest) const
{
    return checkConnect(sources, dest, false, false, false);
}

bool IntercomDataManager::canConnectOrRearrange(const QList<quint64>& sources, quint64 dest) const
{
    return checkConnect(sources, dest, true, true, false);
}

bool IntercomDataManager::connectOrRearrange(const QList<quint64>& sources, quint64 dest, bool copySlot) const
{
    return checkConnect(sources, dest, true, false, copySlot);
}

bool IntercomDataManager::checkConnectMatrixButtons(OrvanelCommon::Ui::IntercomConnectionType, const QList<quint64>&,
                                                    int, bool)
{
    return false;
}

bool IntercomDataManager::checkLinkTrunkAbonent(quint64, quint64, bool) { return false; }

bool IntercomDataManager::checkCanSelectorLayoutManage(quint64, quint64) const { return false; }

bool IntercomDataManager::isSelectorLayoutSlot(quint64) const { return false; }

bool IntercomDataManager::isMasterProxyTrunkAbonent(quint64) const { return false; }

bool IntercomDataManager::CreateDiagnosticPartnerConnection(const AbonentEntry&, const AbonentEntry&) { return false; }

bool IntercomDataManager::FillIcomAbonentInfo(const EntryBase&, RestApi::OrvIntercomConnection::AbonentInfo*, bool,
                                              std::optional<OrvanelCommon::Ui::IntercomIoMode>) const
{
    return false;
}
} // namespace OrvAdmin::Ui

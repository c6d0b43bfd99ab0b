#include "controller/ServerConnection.h"

#include "config/ServerConnection.h"
#include "qtsupport/QtText.h"

namespace OrvAdmin::Ui
{
void ServerConnection::FillStored(OrvAdmin::ServerConnection& stored) const
{
    using QtCommon::ToStdWString;
    stored.Id = ToStdWString(id);
    stored.Title = ToStdWString(title);
    stored.ServerIpAddrA1 = ToStdWString(serverIpAddrA1);
    stored.ServerIpAddrA2 = ToStdWString(serverIpAddrA2);
    stored.ServerRestPortA = serverRestPortA;
    stored.ServerJsonTcpPortA = serverJsonTcpPortA;
    stored.ServerIpAddrB1 = ToStdWString(serverIpAddrB1);
    stored.ServerIpAddrB2 = ToStdWString(serverIpAddrB2);
    stored.ServerRestPortB = serverRestPortB;
    stored.ServerJsonTcpPortB = serverJsonTcpPortB;
    stored.OverrideServerRecvDelay = overrideServerRecvDelay;
    stored.OverriddenRecvDelay = overriddenRecvDelay;
    stored.OverriddenRecvDelayMax = overriddenRecvDelayMax;
    stored.ControllerModeEnabled = controllerModeEnabled;
    stored.ControllerModeDeviceId = ToStdWString(controllerModeDeviceId);
}
} // namespace OrvAdmin::Ui

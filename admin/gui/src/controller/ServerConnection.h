#pragma once
// One saved server connection as the connection list edits it: the fields a
// user can change. It has no login and no cell or panel lists; saving it
// keeps those of the stored connection.

#include <map>

#include <QtCore/QString>

namespace OrvAdmin
{
struct ServerConnection;
}

namespace OrvAdmin::Ui
{
struct ServerConnection
{
    QString id;
    QString title;
    QString serverIpAddrA1;
    QString serverIpAddrA2;
    int serverRestPortA = 0;
    int serverJsonTcpPortA = 0;
    QString serverIpAddrB1;
    QString serverIpAddrB2;
    int serverRestPortB = 0;
    int serverJsonTcpPortB = 0;
    bool overrideServerRecvDelay = false;
    int overriddenRecvDelay = 15;
    int overriddenRecvDelayMax = 30;
    bool controllerModeEnabled = false;
    QString controllerModeDeviceId;

    // The edited fields of `stored`, the other way round from FillStored.
    static ServerConnection FromStored(const OrvAdmin::ServerConnection& stored);
    // Writes the edited fields into `stored`; "Login", "ControlAreaCells"
    // and "RemoteVx6xxPanels" keep their values.
    void FillStored(OrvAdmin::ServerConnection& stored) const;
};

// Saved connection id to its last login, ordered by QString comparison.
using ConnectionLogins = std::map<QString, QString>;
} // namespace OrvAdmin::Ui

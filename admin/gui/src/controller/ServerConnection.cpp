/*
 * Copies a saved connection between the stored record, which uses wide strings, and the like-named
 * record the connection list edits, which uses QString. FromStored reads the stored record into a
 * fresh profile, and FillStored writes the edited profile back over an existing stored record.
 * Both list the same fields by hand, so a field added to one has to be added to the other.
 */
#include "controller/ServerConnection.h"

#include "config/ServerConnection.h"
#include "qtsupport/QtText.h"

namespace OrvAdmin::Ui
{
ServerConnection ServerConnection::FromStored(const OrvAdmin::ServerConnection& stored)
{
    using QtCommon::ToQString;
    // The struct's defaults, such as the delays 15 and 30, do not survive: every field is assigned
    // below. A field left out here would show its default and FillStored would then save that over
    // the stored value.
    ServerConnection profile;
    profile.id = ToQString(stored.Id);
    profile.title = ToQString(stored.Title);
    profile.serverIpAddrA1 = ToQString(stored.ServerIpAddrA1);
    profile.serverIpAddrA2 = ToQString(stored.ServerIpAddrA2);
    profile.serverRestPortA = stored.ServerRestPortA;
    profile.serverJsonTcpPortA = stored.ServerJsonTcpPortA;
    profile.serverIpAddrB1 = ToQString(stored.ServerIpAddrB1);
    profile.serverIpAddrB2 = ToQString(stored.ServerIpAddrB2);
    profile.serverRestPortB = stored.ServerRestPortB;
    profile.serverJsonTcpPortB = stored.ServerJsonTcpPortB;
    profile.overrideServerRecvDelay = stored.OverrideServerRecvDelay;
    profile.overriddenRecvDelay = stored.OverriddenRecvDelay;
    profile.overriddenRecvDelayMax = stored.OverriddenRecvDelayMax;
    profile.controllerModeEnabled = stored.ControllerModeEnabled;
    profile.controllerModeDeviceId = ToQString(stored.ControllerModeDeviceId);
    return profile;
}

// Assigns field by field into the caller's record instead of building a new one, which is how the
// fields not edited here survive. Ports and delays are copied without a range check.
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

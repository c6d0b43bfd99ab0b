#pragma once
// Questions about single values of the common enumerations: which
// connection states an operation mode admits, in which order and with which
// comment the operation modes are offered, the name of an automation
// parameter type, the subtype of a connection record, and what the audio I/O
// modes, automation parameter types and audio test modes stand for.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace OrvanelCommon
{
struct ConnectionSubtypeData;
}

namespace OrvanelCommon::Ui
{
// The connection states an abonent may take under `mode`, in declaration
// order, by the server's connection rules; never `Undefined`. A mode the
// server does not know (`Undefined`, numbers outside) answers as `Any`.
std::vector<IntercomConnectionState> GetAllowedConnectionStates(IntercomOperationMode mode);

// The server's name of the parameter type ("DeviceId", "Message", ...);
// types the server does not know (`UiDeviceId`, numbers outside) are
// "Undefined".
QString AutomationParameterTypeName(AutomationParameterType type);

// The interface's subtype number of a connection record's subtype data; 0
// (`None`) when the record has none.
int MapOptionalEnumValue(const std::optional<OrvanelCommon::ConnectionSubtypeData>& subtype);

// The comment that qualifies an operation mode in menus; `None` for modes
// without one and for numbers outside the enumeration.
IntercomOperationModeComment OperationModeComment(IntercomOperationMode mode);

// The position at which a mode is offered, smaller first. Modes without a
// place of their own (`Undefined`, `Any`, numbers outside) follow all others
// by their number; the key is 64 bits wide so that no number wraps onto a
// listed place.
std::uint64_t OperationModeSortKey(IntercomOperationMode mode);

// Sorts ascending by OperationModeSortKey. Stable: repeated modes keep their
// relative order.
void SortOperationModes(std::span<IntercomOperationMode> modes);

bool IsStereoIoMode(AudioIoMode mode);
bool IsUiDeviceIdParameter(AutomationParameterType type);

bool TestModeHasTone(ETestMode mode);
bool TestModeHasTone2(ETestMode mode);
bool TestModeHasToneServer(ETestMode mode);
bool TestModeHasTone2Server(ETestMode mode);
bool TestModeHasLoop(ETestMode mode);
bool TestModeHasLoopBack(ETestMode mode);
} // namespace OrvanelCommon::Ui

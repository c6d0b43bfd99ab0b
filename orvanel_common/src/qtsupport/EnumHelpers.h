#pragma once
// Questions about single values of the common enumerations that hold no
// table: in which order and with which comment the operation modes are
// offered, and what the audio I/O modes, automation parameter types and
// audio test modes stand for.

#include "qtsupport/UiEnums.h"

#include <cstdint>
#include <span>

namespace OrvanelCommon::Ui
{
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

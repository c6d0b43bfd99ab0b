#pragma once
// The identifier rule of devices and abonents for texts coming from QML.

#include <QtCore/QString>

namespace OrvanelCommon::Ui
{
// True when the whole name (past any NUL character too) is a non-empty run of
// Latin letters, А to Я and а to я, digits, "_", "-", "#" and ".".
bool IsValidName(const QString& name);
} // namespace OrvanelCommon::Ui

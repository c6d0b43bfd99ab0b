#pragma once
// The forms in which entries hand values to the item models' roles: typed
// (delegates, sorting, filters) or as the text the views show (export, text
// filters). Enumerations turn into their display texts, flags into the
// bridge's "Yes"/"No".

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace OrvAdmin::Ui
{
// Display texts of the enumerations that roles carry; an unknown value gives
// an empty text.
QString EnumText(OrvanelCommon::Ui::DeviceType value);
QString EnumText(OrvanelCommon::Ui::DeviceConnectionState value);
QString EnumText(OrvanelCommon::Ui::AbonentType value);
QString EnumText(OrvanelCommon::Ui::IntercomConnectionType value);
QString EnumText(OrvanelCommon::Ui::IntercomConnectionSubtype value);
QString EnumText(OrvanelCommon::Ui::IntercomConnectionState value);
QString EnumText(OrvanelCommon::Ui::IntercomRole value);
QString EnumText(OrvanelCommon::Ui::IntercomOperationMode value);
QString EnumText(OrvanelCommon::Ui::IntercomSpeakControlMode value);
QString EnumText(OrvanelCommon::Ui::IntercomStateControlMode value);
QString EnumText(OrvanelCommon::Ui::IntercomTapMode value);
QString EnumText(OrvanelCommon::Ui::IntercomVoxMode value);
QString EnumText(OrvanelCommon::Ui::EFreeChannelSlotType value);
QString EnumText(OrvanelCommon::Ui::DectCtrlType value);
QString EnumText(OrvanelCommon::Ui::AutomatonType value);

// An enumeration as a value of its meta type, or as its display text.
template <class E> QVariant EnumValue(E value, bool asText)
{
    return asText ? QVariant(EnumText(value)) : QVariant::fromValue(value);
}

// A flag as a bool, or as "Yes"/"No". With `blankWhenFalse` a false flag
// asked as text gives an empty value instead of "No".
QVariant FlagValue(bool value, bool asText, bool blankWhenFalse = false);
} // namespace OrvAdmin::Ui

#include "entries/EntryValues.h"

#include "bridge/QmlBridge.h"
#include "qtsupport/EnumConvert.h"

namespace OrvAdmin::Ui
{
namespace Common = OrvanelCommon::Ui;
using Common::EnumConvert;

QString EnumText(Common::DeviceType value) { return EnumConvert::DeviceTypeToStr(value); }
QString EnumText(Common::DeviceConnectionState value) { return EnumConvert::DeviceConnectionStateToStr(value); }
QString EnumText(Common::AbonentType value) { return EnumConvert::AbonentTypeToStr(value); }
QString EnumText(Common::IntercomConnectionType value) { return EnumConvert::IntercomConnectionTypeToStr(value); }
QString EnumText(Common::IntercomConnectionSubtype value) { return EnumConvert::IntercomConnectionSubtypeToStr(value); }
QString EnumText(Common::IntercomConnectionState value) { return EnumConvert::IntercomConnectionStateToStr(value); }
QString EnumText(Common::IntercomRole value) { return EnumConvert::IntercomRoleToStr(value); }
QString EnumText(Common::IntercomOperationMode value) { return EnumConvert::IntercomOperationModeToStr(value); }
QString EnumText(Common::IntercomSpeakControlMode value) { return EnumConvert::IntercomSpeakControlModeToStr(value); }
QString EnumText(Common::IntercomStateControlMode value) { return EnumConvert::IntercomStateControlModeToStr(value); }
QString EnumText(Common::IntercomTapMode value) { return EnumConvert::IntercomTapModeToStr(value); }
QString EnumText(Common::IntercomVoxMode value) { return EnumConvert::IntercomVoxModeToStr(value); }
QString EnumText(Common::EFreeChannelSlotType value) { return EnumConvert::EFreeChannelTypeToStr(value); }
QString EnumText(Common::DectCtrlType value) { return EnumConvert::DectCtrlTypeToStr(value); }
QString EnumText(Common::AutomatonType value) { return EnumConvert::AutomatonTypeToStr(value); }

QVariant FlagValue(bool value, bool asText, bool blankWhenFalse)
{
    if (!asText)
        return QVariant(value);
    if (!value && blankWhenFalse)
        return {};
    return QVariant(QmlBridge::BoolText(value));
}
} // namespace OrvAdmin::Ui

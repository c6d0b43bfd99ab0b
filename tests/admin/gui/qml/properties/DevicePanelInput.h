#pragma once
// What the device page tests share: a property of a shown item as text,
// a field retyped as the user does, and a device type's stored codec
// defaults.

#include "../aggregate/AggregateRig.h"

#include "formats/CodecType.h"
#include "intercom/DeviceAudioDefaults.h"
#include "qtsupport/UiEnumTables.h"
#include "uirecords/CodecParamsData.h"
#include "uirecords/DeviceData.h"

#include <QtQuick/QQuickItem>

#include <cstdint>
#include <string>

namespace devicepaneltest
{
inline std::string Prop(QQuickItem* item, const char* property)
{
    return item ? item->property(property).toString().toStdString() : std::string("<no item>");
}

// Types `text` over the field's whole text and finishes editing with Return.
inline void Retype(aggregatetest::AggregateRig& rig, QQuickItem* field, const QString& text)
{
    rig.harness.Eval(field, QStringLiteral("forceActiveFocus()"));
    rig.harness.Key(Qt::Key_A, Qt::ControlModifier);
    rig.harness.Key(Qt::Key_Delete);
    rig.harness.Type(text);
    rig.harness.Key(Qt::Key_Return);
    rig.harness.Settle();
}

// The stored defaults of `codec` for the device's type and protocol.
inline OrvAdmin::Ui::CodecParamsData Defaults(const OrvAdmin::Ui::DeviceData& data,
                                              OrvanelCommon::Ui::AudioCodecType codec)
{
    const auto wireType = OrvanelCommon::Ui::DeviceTypeTable().Find(data.deviceType);
    return OrvAdmin::Ui::MakeCodecParamsData(
        codec, OrvanelCommon::MakeDefaultCodecParameters(static_cast<std::int32_t>(wireType),
                                                         static_cast<media::CodecType>(codec), data.audioIoCount,
                                                         static_cast<std::int32_t>(data.protocolVersion), 0, false));
}
} // namespace devicepaneltest

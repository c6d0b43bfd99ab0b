#pragma once
// What the device page tests share: a property of a shown item as text,
// and a field retyped as the user does.

#include "../aggregate/AggregateRig.h"

#include <QtQuick/QQuickItem>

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
} // namespace devicepaneltest

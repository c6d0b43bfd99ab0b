#pragma once
// Types of other libraries that the module "admin.gui" registers for QML:
// the administrator's two enumeration namespaces, whose meta-objects live with
// the common enumerations (one meta-object per namespace), and the item-model
// base that the proxy models' properties pass around. Only moc and the
// module's generated registration read this header.
//
// The namespace `Enums` has the same QML name as the enumerations of
// "orvanel_common.gui": a QML file that imports both modules imports one of
// them with a qualifier, or one set of values reads undefined.

#include "qtsupport/UiEnums.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QObject>
#include <QtQml/qqml.h>

namespace OrvAdmin::Ui::detail
{
// `Enums.EntryType.Device`, `Enums.Role.Id`, ...: scoped only, as the
// enumerations' own meta-object asks.
namespace AdminEnumsForeign
{
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(OrvAdmin::Ui)
QML_NAMED_ELEMENT(Enums)
} // namespace AdminEnumsForeign

// `DiagnosticEnums.ETestState.Passed`, ...
namespace DiagnosticEnumsForeign
{
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(OrvAdmin::Ui::Diagnostic)
QML_NAMED_ELEMENT(DiagnosticEnums)
} // namespace DiagnosticEnumsForeign

// Models travel through properties and calls without a QML name.
struct ItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};
} // namespace OrvAdmin::Ui::detail

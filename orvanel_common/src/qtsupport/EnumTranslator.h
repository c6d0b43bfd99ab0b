#pragma once
// The QML singleton `EnumTranslator`: value lists for the filters of the
// log, statistics and audit views, whose entries carry beside "number" and
// "string" the "role" under which the server's records and filters name the
// value; and, for the log view model, the way back from a logged name to a
// variable type or to the display text of the value it names.
//
// Native callers share one instance, made on first use (which must come after
// the application exists) and kept to the end of the process; every QML
// engine makes one of its own. The two fixed lists are built again after a
// language change. As with `EnumConvert`, the methods QML calls take
// `Qt.uiLanguage` as their last argument, unused but for the binding's
// dependency on the language.

#include "qtsupport/UiEnums.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace OrvanelCommon::Ui
{
class FixedValueLists;

class EnumTranslator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    ~EnumTranslator() override;

    static EnumTranslator& Instance();
    // The QML engine's singleton factory: a new instance the engine owns.
    static EnumTranslator* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    Q_INVOKABLE QVariantList getAllIntercomCommutationType(const QString& language = QString()) const;
    // Every variable type with a name of its own, in declaration order.
    Q_INVOKABLE QVariantList getAllCombinedVariableType(const QString& language = QString());
    // Every audit action but NotAuditEvent.
    Q_INVOKABLE QVariantList getAllAuditActionsType(const QString& language = QString());
    Q_INVOKABLE QVariantList getFreeChannelSlotTypesExcept(QList<OrvanelCommon::Ui::EFreeChannelSlotType> exclude_types,
                                                           const QString& language = QString()) const;
    // In text order.
    Q_INVOKABLE QVariantList getDeviceTypesSortedExcept(QList<OrvanelCommon::Ui::DeviceType> exclude_devices,
                                                        const QString& language = QString()) const;
    Q_INVOKABLE QVariantList getDeviceTypesSortedExcept() const;

    // The variable type whose role is `role` (exact, case-sensitive), or
    // `Unknown` (30).
    static int combinedVariableTypeFromRole(const QString& role);

    // The display text of the value whose server name is `name` (exact,
    // case-sensitive); `name` itself when no value has that name.
    static QString translateDeviceConnectionState(const QString& name);
    static QString translateDeviceType(const QString& name);
    static QString translateIntercomCommutationType(const QString& name);
    static QString translateIntercomConnectionState(const QString& name);
    static QString translateIntercomOperationMode(const QString& name);
    static QString translateIntercomRole(const QString& name);

private:
    EnumTranslator();

    const QVariantList& FixedList(std::size_t list);

    // Deletes where the type is complete, so this header need not include it.
    struct FixedListsDeleter
    {
        void operator()(FixedValueLists* lists) const;
    };
    std::unique_ptr<FixedValueLists, FixedListsDeleter> m_fixedLists;
};
} // namespace OrvanelCommon::Ui

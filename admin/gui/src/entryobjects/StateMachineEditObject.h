#pragma once
// The model behind the editor popup of one state machine entry: an event id
// for the on or off event list, an action id for the on or off action list,
// or a variable reference ("$...") for a condition. It offers the server's
// catalogue of event, action and variable types, lists the values each
// parameter may take from the loaded configuration, composes the entry's
// text from the choices made and says whether that text may be added.
//
// The state machine object makes one for each opening of the popup and
// hands it to QML, which owns it. It keeps no copy of the catalogue or of
// the configuration: every call reads the data source afresh, so an open
// popup follows changes. It holds the state machine object only through a
// guarded pointer, for the duplicate check against the edited list; once
// that object is gone no list holds anything. GUI thread only.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class AutomationStateMachineObject;
class IAutomationStateMachineEditDataSource;

class StateMachineEditObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("StateMachineEditObject is an abstract base class.")
    Q_PROPERTY(bool canCreateId READ canCreateId NOTIFY canCreateIdChanged)

public:
    // `field` is a StateMachineField value; `targetProperty` the name of the
    // state machine's property the text goes into ("eventsOnId",
    // "actionsOff", "conditionOn", ...); `source` may be null (no choices
    // then); `includedDeviceIds` the automation tab's device filter (empty:
    // every device).
    StateMachineEditObject(int field, QString targetProperty, const IAutomationStateMachineEditDataSource* source,
                           AutomationStateMachineObject* stateMachine, QStringList includedDeviceIds);

    int Field() const { return m_field; }
    const QString& TargetProperty() const { return m_targetProperty; }

    bool canCreateId() const { return m_canCreateId; }

    // The types of the field's catalogue in the server's order, each
    // {"id", "userName", "desc"}; empty for a field without a catalogue.
    Q_INVOKABLE QVariantList getAllFieldTypes(int field) const;
    // The parameters of the type `id`, in order, each {"param": kind}.
    Q_INVOKABLE QVariantList getAllParametersById(int field, const QString& id) const;
    // The values the parameter kind `param` of the type `eventId` may take,
    // each {"data": text}, sorted by UTF-16 code unit; connection states
    // come as {"data": name, "value": number}, in their own order.
    Q_INVOKABLE QVariantList getAllParameterValues(int field, int param, const QString& eventId) const;
    // The text of the type `id` with the choices of `obj` (parameter key to
    // value); remembers the chosen device, abonent and automation id and
    // decides `canCreateId` (announced on every call).
    Q_INVOKABLE QString createStateMachineId(const QString& id, OrvanelCommon::Ui::StateMachineField fieldType,
                                             const QVariant& obj);
    // For a free message: Add is allowed exactly when `parameterType` is
    // Message and the text is not empty.
    Q_INVOKABLE void checkCanCreateIdWithParameterValue(OrvanelCommon::Ui::AutomationParameterType parameterType,
                                                        const QString& value);

Q_SIGNALS:
    void paramDeviceIdChanged();
    void paramAutomationIdChanged();
    void paramAbonentIdChanged();
    void canCreateIdChanged();

private:
    using Signal = void (StateMachineEditObject::*)();

    void Remember(QString& selected, const QString& value, Signal changed);
    QStringList TargetList() const;
    QStringList DeviceLabels(int field, const QString& eventId) const;
    QStringList PinTexts(const QString& eventId) const;
    QStringList AbonentLabels(int field, const QString& eventId) const;
    QStringList AutomationIds() const;
    QVariantList ConnectionStates(int field, const QString& eventId) const;

    const int m_field;
    const QString m_targetProperty;
    const IAutomationStateMachineEditDataSource* const m_source;
    const QPointer<AutomationStateMachineObject> m_stateMachine;
    const QStringList m_includedDeviceIds;
    QString m_deviceId;
    QString m_abonentId;
    QString m_automationId;
    bool m_canCreateId = false;
};
} // namespace OrvAdmin::Ui

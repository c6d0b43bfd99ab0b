#pragma once
// The QML object of one automation state machine: its configuration in an
// edit buffer, its run state (activated, errors, trigger count) read from
// the entry. Made without an entry it is the form of a new state machine,
// which counts as modified from its first edit and writes every value for
// the create request. It also switches the machine on and off and resets its
// trigger counter on the server, and makes the edit objects of the popup
// that composes its event, action and variable entries.

#include "entries/ObjectEntry.h"
#include "objects/IAutomationStateMachineEdits.h"
#include "objects/OrvEditableObject.h"
#include "uirecords/AutomationData.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace OrvAdmin::Ui
{
class AutomationStateMachineEntry;
class StateMachineEditObject;

class AutomationStateMachineObject : public OrvAdmin::Ui::OrvEditableObject, public IAutomationStateMachineEdits
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("entryobjects/StateMachineEditObject.h")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool activated READ activated NOTIFY activatedChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(OrvanelCommon::Ui::AutomatonType automatonType READ automatonType WRITE setAutomatonType NOTIFY
                   automatonTypeChanged)
    Q_PROPERTY(bool startActionsEnabled READ startActionsEnabled WRITE setStartActionsEnabled NOTIFY
                   startActionsEnabledChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    Q_PROPERTY(QString startConditionOn READ startConditionOn WRITE setStartConditionOn NOTIFY startConditionOnChanged)
    Q_PROPERTY(QString conditionOn READ conditionOn WRITE setConditionOn NOTIFY conditionOnChanged)
    Q_PROPERTY(QString conditionOff READ conditionOff WRITE setConditionOff NOTIFY conditionOffChanged)
    Q_PROPERTY(QStringList eventsOnId READ eventsOnId WRITE setEventsOnId NOTIFY eventsOnIdChanged)
    Q_PROPERTY(QStringList eventsOffId READ eventsOffId WRITE setEventsOffId NOTIFY eventsOffIdChanged)
    Q_PROPERTY(QStringList actionsOn READ actionsOn WRITE setActionsOn NOTIFY actionsOnChanged)
    Q_PROPERTY(QStringList actionsOff READ actionsOff WRITE setActionsOff NOTIFY actionsOffChanged)
    Q_PROPERTY(QString errorStr READ errorStr NOTIFY errorStrChanged)
    Q_PROPERTY(QString validationErrorStr READ validationErrorStr NOTIFY validationErrorStrChanged)
    Q_PROPERTY(quint32 triggerCounter READ triggerCounter NOTIFY triggerCounterChanged)

public:
    using Data = AutomationStateMachineData;

    // `entry` null: a new state machine (ConditionOperated, everything else
    // empty or off).
    AutomationStateMachineObject(IUiDataEditor& editor, AutomationStateMachineEntry* entry);

    // Makes the object of `entry` for the entry's `GetObject`.
    static ObjectEntry::ObjectFactory Factory(IUiDataEditor& editor, AutomationStateMachineEntry& entry);
    // The entry's object, made on first request.
    static AutomationStateMachineObject* ObjectOf(IUiDataEditor& editor, AutomationStateMachineEntry& entry);

    // The edited user name.
    Q_INVOKABLE QString getTitle() const override;
    QString getId() const override;
    EntryBase* getEntryPtr() const override;
    EntryType getType() const override { return EntryType::AutomationStateMachine; }

    bool enabled() const { return m_buffer.enabled; }
    // The server's state, not the edited flag; false without entry.
    bool activated() const;
    QString userName() const { return m_buffer.userName; }
    OrvanelCommon::Ui::AutomatonType automatonType() const { return m_buffer.automatonType; }
    bool startActionsEnabled() const { return m_buffer.startActionsEnabled; }
    QString comment() const { return m_buffer.comment; }
    QString startConditionOn() const { return m_buffer.startConditionOn; }
    QString conditionOn() const { return m_buffer.conditionOn; }
    QString conditionOff() const { return m_buffer.conditionOff; }
    QStringList eventsOnId() const { return m_buffer.eventsOnId; }
    QStringList eventsOffId() const { return m_buffer.eventsOffId; }
    QStringList actionsOn() const { return m_buffer.actionsOn; }
    QStringList actionsOff() const { return m_buffer.actionsOff; }
    // What the server reports; empty or 0 without entry.
    QString errorStr() const;
    QString validationErrorStr() const;
    quint32 triggerCounter() const;

    // The edited id list called `name` ("eventsOnId", "eventsOffId",
    // "actionsOn", "actionsOff", exactly); empty for any other name.
    QStringList editedList(const QString& name) const;

    // -1 without entry: a new machine goes out through the list's create
    // call.
    Q_INVOKABLE int applyChanges(bool resetOnFailure) override;
    Q_INVOKABLE void resetChanges() override;
    // Switches the machine on the server; the buffer stays as it is, and
    // `activated` follows the server's notification.
    Q_INVOKABLE void setActivated(bool activated);
    // A new edit object for one opening of the entry popup, owned by the
    // QML engine: `field` a StateMachineField value, `propertyName` the
    // property the composed text goes into, `includedDeviceIds` the
    // automation tab's device filter. It reads this object's edited list of
    // that name for as long as this object lives.
    Q_INVOKABLE OrvAdmin::Ui::StateMachineEditObject* createEditObject(int field, const QString& propertyName,
                                                                       const QStringList& includedDeviceIds);
    // Sends a reset unless the counter already reads 0.
    Q_INVOKABLE void resetTriggerCounter();
    void checkModified() override;

    // With entry each value that differs, in the record's order; without
    // entry all twelve.
    bool fillChangeRequest(RestApi::AutomationStateMachine& request) override;

    // After the automation list stored a changed machine into the entry;
    // `refreshEnabled` always announces `activated` too.
    void refreshEnabled();
    void refreshUserName();
    void refreshAutomatonType();
    void refreshStartActionsEnabled();
    void refreshComment();
    void refreshStartConditionOn();
    void refreshConditionOn();
    void refreshConditionOff();
    void refreshEventsOnId();
    void refreshEventsOffId();
    void refreshActionsOn();
    void refreshActionsOff();

public Q_SLOTS:
    void setEnabled(bool enabled);
    void setUserName(const QString& name);
    void setAutomatonType(OrvanelCommon::Ui::AutomatonType type);
    void setStartActionsEnabled(bool enabled);
    void setComment(const QString& comment);
    void setStartConditionOn(const QString& conditionStr);
    void setConditionOn(const QString& conditionStr);
    void setConditionOff(const QString& conditionStr);
    void setEventsOnId(const QStringList& onId);
    void setEventsOffId(const QStringList& offId);
    void setActionsOn(const QStringList& actionsOn);
    void setActionsOff(const QStringList& actionsOff);

Q_SIGNALS:
    void enabledChanged();
    void activatedChanged();
    void userNameChanged();
    void automatonTypeChanged();
    void startActionsEnabledChanged();
    void commentChanged();
    void startConditionOnChanged();
    void conditionOnChanged();
    void conditionOffChanged();
    void eventsOnIdChanged();
    void eventsOffIdChanged();
    void actionsOnChanged();
    void actionsOffChanged();
    void errorStrChanged();
    void validationErrorStrChanged();
    void triggerCounterChanged();

private:
    using Signal = void (AutomationStateMachineObject::*)();

    // The entry's record; null without entry or while not valid.
    const Data* Stored() const;
    template <class T> void Set(T Data::*member, const T& value, Signal changed);
    template <class T> void Refresh(T Data::*member, Signal changed);

    AutomationStateMachineEntry* m_entry;
    Data m_buffer;
};
} // namespace OrvAdmin::Ui

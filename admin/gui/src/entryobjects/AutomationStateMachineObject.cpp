#include "entryobjects/AutomationStateMachineObject.h"

#include "entries/AutomationStateMachineEntry.h"
#include "entryobjects/StateMachineEditObject.h"
#include "objects/IUiDataEditor.h"
#include "objects/PropertySetter.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/AutomationStateMachine.h"

#include <QtQml/QJSEngine>

#include <optional>
#include <string>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
using O = AutomationStateMachineObject;
using Data = AutomationStateMachineData;

std::wstring ToRest(const QString& text) { return QtCommon::ToStdWString(text); }
std::vector<std::wstring> ToRest(const QStringList& list) { return QtCommon::ToStdWStringVector(list); }
bool ToRest(bool flag) { return flag; }
OrvanelCommon::AutomatonType ToRest(OrvanelCommon::Ui::AutomatonType type)
{
    return OrvanelCommon::Ui::AutomatonTypeTable().Find(type);
}

// Writes the buffered value into the request when there is no stored record
// or it differs from the stored one; whether it wrote.
template <class T, class R>
bool Write(const Data& buffer, const Data* stored, T Data::*member, std::optional<R>& field)
{
    if (stored != nullptr && stored->*member == buffer.*member)
        return false;
    field = ToRest(buffer.*member);
    return true;
}
} // namespace

AutomationStateMachineObject::AutomationStateMachineObject(IUiDataEditor& editor, AutomationStateMachineEntry* entry)
    : OrvEditableObject(editor), m_entry(entry), m_buffer(entry != nullptr ? entry->data : Data())
{
}

ObjectEntry::ObjectFactory AutomationStateMachineObject::Factory(IUiDataEditor& editor,
                                                                 AutomationStateMachineEntry& entry)
{
    return [&editor, &entry]() -> OrvBaseObject* { return new AutomationStateMachineObject(editor, &entry); };
}

AutomationStateMachineObject* AutomationStateMachineObject::ObjectOf(IUiDataEditor& editor,
                                                                     AutomationStateMachineEntry& entry)
{
    return static_cast<AutomationStateMachineObject*>(entry.GetObject(Factory(editor, entry)));
}

const Data* AutomationStateMachineObject::Stored() const
{
    return valid() && m_entry != nullptr ? &m_entry->data : nullptr;
}

QString AutomationStateMachineObject::getTitle() const { return m_buffer.userName; }

QString AutomationStateMachineObject::getId() const
{
    const Data* stored = Stored();
    return stored != nullptr ? stored->id : QString();
}

EntryBase* AutomationStateMachineObject::getEntryPtr() const { return valid() ? m_entry : nullptr; }

bool AutomationStateMachineObject::activated() const
{
    const Data* stored = Stored();
    return stored != nullptr && stored->enabled;
}

QString AutomationStateMachineObject::errorStr() const
{
    const Data* stored = Stored();
    return stored != nullptr ? stored->errorStr : QString();
}

QString AutomationStateMachineObject::validationErrorStr() const
{
    const Data* stored = Stored();
    return stored != nullptr ? stored->validationErrorStr : QString();
}

quint32 AutomationStateMachineObject::triggerCounter() const
{
    const Data* stored = Stored();
    return stored != nullptr ? stored->triggerCounter : 0;
}

QStringList AutomationStateMachineObject::editedList(const QString& name) const
{
    if (name == QLatin1String("eventsOnId"))
        return m_buffer.eventsOnId;
    if (name == QLatin1String("eventsOffId"))
        return m_buffer.eventsOffId;
    if (name == QLatin1String("actionsOn"))
        return m_buffer.actionsOn;
    if (name == QLatin1String("actionsOff"))
        return m_buffer.actionsOff;
    return QStringList();
}

void AutomationStateMachineObject::checkModified()
{
    if (!valid())
        return;
    // Data's comparison leaves the run reports out.
    const Data* stored = Stored();
    setModified(stored == nullptr || *stored != m_buffer);
}

template <class T> void AutomationStateMachineObject::Set(T Data::*member, const T& value, Signal changed)
{
    if (detail::SetAndNotify(*this, m_buffer.*member, value, changed))
        checkModified();
}

void O::setEnabled(bool enabled) { Set(&Data::enabled, enabled, &O::enabledChanged); }
void O::setUserName(const QString& name) { Set(&Data::userName, name, &O::userNameChanged); }
void O::setAutomatonType(OrvanelCommon::Ui::AutomatonType type) { Set(&Data::automatonType, type, &O::automatonTypeChanged); }
void O::setStartActionsEnabled(bool enabled) { Set(&Data::startActionsEnabled, enabled, &O::startActionsEnabledChanged); }
void O::setComment(const QString& comment) { Set(&Data::comment, comment, &O::commentChanged); }
void O::setStartConditionOn(const QString& text) { Set(&Data::startConditionOn, text, &O::startConditionOnChanged); }
void O::setConditionOn(const QString& text) { Set(&Data::conditionOn, text, &O::conditionOnChanged); }
void O::setConditionOff(const QString& text) { Set(&Data::conditionOff, text, &O::conditionOffChanged); }
void O::setEventsOnId(const QStringList& ids) { Set(&Data::eventsOnId, ids, &O::eventsOnIdChanged); }
void O::setEventsOffId(const QStringList& ids) { Set(&Data::eventsOffId, ids, &O::eventsOffIdChanged); }
void O::setActionsOn(const QStringList& ids) { Set(&Data::actionsOn, ids, &O::actionsOnChanged); }
void O::setActionsOff(const QStringList& ids) { Set(&Data::actionsOff, ids, &O::actionsOffChanged); }

template <class T> void AutomationStateMachineObject::Refresh(T Data::*member, Signal changed)
{
    if (const Data* stored = Stored())
        detail::SetAndNotify(*this, m_buffer.*member, stored->*member, changed);
}

void O::refreshEnabled()
{
    if (Stored() == nullptr)
        return;
    Refresh(&Data::enabled, &O::enabledChanged);
    Q_EMIT activatedChanged();
}
void O::refreshUserName() { Refresh(&Data::userName, &O::userNameChanged); }
void O::refreshAutomatonType() { Refresh(&Data::automatonType, &O::automatonTypeChanged); }
void O::refreshStartActionsEnabled() { Refresh(&Data::startActionsEnabled, &O::startActionsEnabledChanged); }
void O::refreshComment() { Refresh(&Data::comment, &O::commentChanged); }
void O::refreshStartConditionOn() { Refresh(&Data::startConditionOn, &O::startConditionOnChanged); }
void O::refreshConditionOn() { Refresh(&Data::conditionOn, &O::conditionOnChanged); }
void O::refreshConditionOff() { Refresh(&Data::conditionOff, &O::conditionOffChanged); }
void O::refreshEventsOnId() { Refresh(&Data::eventsOnId, &O::eventsOnIdChanged); }
void O::refreshEventsOffId() { Refresh(&Data::eventsOffId, &O::eventsOffIdChanged); }
void O::refreshActionsOn() { Refresh(&Data::actionsOn, &O::actionsOnChanged); }
void O::refreshActionsOff() { Refresh(&Data::actionsOff, &O::actionsOffChanged); }

int AutomationStateMachineObject::applyChanges(bool resetOnFailure)
{
    if (m_entry == nullptr)
        return -1;
    return ApplyThrough(resetOnFailure, [this] { return editor().ApplyAutomationStateMachine(*m_entry); });
}

void AutomationStateMachineObject::resetChanges()
{
    if (!BeginReset())
        return;
    refreshEnabled();
    refreshUserName();
    refreshAutomatonType();
    refreshStartActionsEnabled();
    refreshComment();
    refreshStartConditionOn();
    refreshConditionOn();
    refreshConditionOff();
    refreshEventsOnId();
    refreshEventsOffId();
    refreshActionsOn();
    refreshActionsOff();
}

void AutomationStateMachineObject::setActivated(bool activated)
{
    if (const Data* stored = Stored())
        (void)editor().ActivateAutomationStateMachine(stored->id, activated); // QML learns the outcome from `activated`
}

void AutomationStateMachineObject::resetTriggerCounter()
{
    const Data* stored = Stored();
    if (stored != nullptr && stored->triggerCounter != 0)
        (void)editor().ResetAutomationTriggerCounter(stored->id); // and from `triggerCounter`
}

StateMachineEditObject* AutomationStateMachineObject::createEditObject(int field, const QString& propertyName,
                                                                      const QStringList& includedDeviceIds)
{
    auto* edit = new StateMachineEditObject(field, propertyName, editor().GetAutomationEditDataSource(), this,
                                            includedDeviceIds);
    QJSEngine::setObjectOwnership(edit, QJSEngine::JavaScriptOwnership);
    return edit;
}

bool AutomationStateMachineObject::fillChangeRequest(RestApi::AutomationStateMachine& request)
{
    if (!valid())
        return false;
    const Data* stored = Stored();
    const Data& b = m_buffer;
    bool wrote = false;
    wrote |= Write(b, stored, &Data::enabled, request.enabled);
    wrote |= Write(b, stored, &Data::userName, request.userName);
    wrote |= Write(b, stored, &Data::automatonType, request.type);
    wrote |= Write(b, stored, &Data::startActionsEnabled, request.startActionsEnabled);
    wrote |= Write(b, stored, &Data::comment, request.comment);
    wrote |= Write(b, stored, &Data::startConditionOn, request.startConditionOn);
    wrote |= Write(b, stored, &Data::conditionOn, request.conditionOn);
    wrote |= Write(b, stored, &Data::conditionOff, request.conditionOff);
    wrote |= Write(b, stored, &Data::eventsOnId, request.eventsOnId);
    wrote |= Write(b, stored, &Data::eventsOffId, request.eventsOffId);
    wrote |= Write(b, stored, &Data::actionsOn, request.actionsOnId);
    wrote |= Write(b, stored, &Data::actionsOff, request.actionsOffId);
    return wrote;
}
} // namespace OrvAdmin::Ui

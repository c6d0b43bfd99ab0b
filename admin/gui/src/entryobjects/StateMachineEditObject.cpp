#include "entryobjects/StateMachineEditObject.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/GPIOInfoEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "entryobjects/ChoiceLabel.h"
#include "intercom/ConnectStateRules.h"
#include "intercom/DeviceCapabilities.h"
#include "intercom/SipTypes.h"
#include "objects/IAutomationStateMachineEditDataSource.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumHelpers.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QSet>
#include <QtCore/QVariantMap>
#include <QtQml/QJSValue>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
using P = UiEnums::AutomationParameterType;
using Field = UiEnums::StateMachineField;
using Catalogue = IAutomationCapabilitiesDataSource::Capabilities;

const QString kData = QStringLiteral("data");

const Catalogue* CatalogueOf(const IAutomationStateMachineEditDataSource* source, int field)
{
    if (source == nullptr)
        return nullptr;
    switch (static_cast<Field>(field))
    {
    case Field::EventTypes:
        return &source->GetAutomationEvents();
    case Field::ActionTypes:
        return &source->GetAutomationActions();
    case Field::VariableTypes:
        return &source->GetAutomationVariables();
    }
    return nullptr;
}

// The first type named exactly `id`.
const AutomationCapabilityItem* FindType(const IAutomationStateMachineEditDataSource* source, int field,
                                         const QString& id)
{
    const Catalogue* catalogue = CatalogueOf(source, field);
    if (catalogue == nullptr)
        return nullptr;
    const auto found = std::find_if(catalogue->begin(), catalogue->end(),
                                    [&id](const AutomationCapabilityItem& item) { return item.name == id; });
    return found == catalogue->end() ? nullptr : &*found;
}

bool Takes(const AutomationCapabilityItem& type, P param)
{
    return std::find(type.parameterTypes.begin(), type.parameterTypes.end(), param) != type.parameterTypes.end();
}

// The wire number of a device type, which the capability rules take.
std::int32_t WireType(const DeviceEntry& device)
{
    return static_cast<std::int32_t>(UiEnums::DeviceTypeTable().Find(device.data.deviceType));
}

// A panel shows as one row with its abonent, so its label names both.
QString DeviceLabel(const DeviceEntry& device)
{
    if (OrvanelCommon::IsDeviceTypeVx6xx(WireType(device)) && !device.abonents.empty())
        return ChoiceLabel(QStringLiteral("%1 : %2").arg(device.GetTitleOrId(), device.abonents.front().GetTitleOrId()),
                           device.data.deviceId);
    return ChoiceLabel(device.GetTitleOrId(), device.data.deviceId);
}

// The chosen value of `param` as text; empty when there is none. Device and
// abonent choices are labels and give their id.
QString ChosenText(const QVariantMap& choices, P param)
{
    const auto found = choices.constFind(UiEnums::AutomationParameterTypeName(param));
    if (found == choices.constEnd())
        return {};
    const QString text = found->toString();
    if (param == P::DeviceId || param == P::AbonentId)
        return IdOfChoiceLabel(text);
    return text;
}

// How the chosen value is written into the text: a connection state by the
// server's name of its number.
QString WrittenValue(P param, const QString& chosen)
{
    if (param != P::IntercomConnectionState)
        return chosen;
    bool isNumber = false;
    const int number = chosen.toInt(&isNumber);
    // Numbers past the enumeration name no state at all; anything else that
    // is no state of the interface is the server's Disabled.
    if (isNumber && number > static_cast<int>(UiEnums::IntercomConnectionState::Tap))
        return {};
    const auto state = static_cast<UiEnums::IntercomConnectionState>(isNumber ? number : 0);
    return QtCommon::ToQString(OrvanelCommon::ConnectStateToStr(UiEnums::IntercomConnectionStateTable().Find(state)));
}

QVariantMap ChoicesOf(const QVariant& obj)
{
    if (obj.metaType() == QMetaType::fromType<QJSValue>())
        return obj.value<QJSValue>().toVariant().toMap();
    return obj.toMap();
}

QVariantList AsData(QStringList texts)
{
    std::sort(texts.begin(), texts.end());
    QVariantList values;
    values.reserve(texts.size());
    for (const QString& text : texts)
        values.push_back(QVariantMap{{kData, text}});
    return values;
}

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.push_back(QString::fromLatin1(text));
    return list;
}

QStringList SipStatusNames()
{
    const QMetaEnum statuses = QMetaEnum::fromType<UiEnums::SipStatus>();
    QStringList names;
    for (int i = 0; i < statuses.keyCount(); ++i)
    {
        const auto status = static_cast<UiEnums::SipStatus>(statuses.value(i));
        if (status != UiEnums::SipStatus::None)
            names.push_back(QtCommon::ToQString(OrvanelCommon::SipStatusToStr(UiEnums::SipStatusTable().Find(status))));
    }
    return names;
}

// The states a member with these settings may be set to by the automation.
std::vector<UiEnums::IntercomConnectionState> MemberStates(const IcomChannelData& settings, int field)
{
    using Mode = UiEnums::IntercomOperationMode;
    if (settings.operationMode == Mode::Vox)
    {
        const auto pair = OrvanelCommon::VoxModeConnectStates(UiEnums::IntercomVoxModeTable().Find(settings.voxMode));
        if (!pair)
            return {};
        const auto& states = UiEnums::IntercomConnectionStateTable();
        return {states.Convert(pair->idle), states.Convert(pair->voice)};
    }
    // An action cannot know which state a free member should take.
    if (settings.operationMode == Mode::Any && static_cast<Field>(field) == Field::ActionTypes)
        return {};
    return UiEnums::GetAllowedConnectionStates(settings.operationMode);
}
} // namespace

StateMachineEditObject::StateMachineEditObject(int field, QString targetProperty,
                                               const IAutomationStateMachineEditDataSource* source,
                                               AutomationStateMachineObject* stateMachine,
                                               QStringList includedDeviceIds)
    : m_field(field), m_targetProperty(std::move(targetProperty)), m_source(source), m_stateMachine(stateMachine),
      m_includedDeviceIds(std::move(includedDeviceIds))
{
}

QVariantList StateMachineEditObject::getAllFieldTypes(int field) const
{
    QVariantList types;
    if (const Catalogue* catalogue = CatalogueOf(m_source, field))
        for (const AutomationCapabilityItem& item : *catalogue)
            types.push_back(QVariantMap{{QStringLiteral("id"), item.name},
                                        {QStringLiteral("userName"), item.title},
                                        {QStringLiteral("desc"), item.description}});
    return types;
}

QVariantList StateMachineEditObject::getAllParametersById(int field, const QString& id) const
{
    QVariantList params;
    if (const AutomationCapabilityItem* type = FindType(m_source, field, id))
        for (const P param : type->parameterTypes)
            params.push_back(QVariantMap{{QStringLiteral("param"), static_cast<int>(param)}});
    return params;
}

QVariantList StateMachineEditObject::getAllParameterValues(int field, int param, const QString& eventId) const
{
    if (m_source == nullptr)
        return {};
    switch (static_cast<P>(param))
    {
    case P::DeviceId:
        return AsData(DeviceLabels(field, eventId));
    case P::GpioPinNum:
        return AsData(PinTexts(eventId));
    case P::AbonentId:
        return AsData(AbonentLabels(field, eventId));
    case P::AutomationId:
        return AsData(AutomationIds());
    case P::IntercomConnectionState:
        return ConnectionStates(field, eventId);
    case P::SipStatus:
        return AsData(SipStatusNames());
    case P::ServerRole:
        return AsData(Texts({"A", "B"}));
    case P::OnOff:
        return AsData(Texts({"Off", "On"}));
    case P::SwitchOperation:
        return AsData(Texts({"Off", "On", "Toggle"}));
    case P::Direction:
        return AsData(Texts({"In", "Out"}));
    case P::Undefined:
    case P::UiDeviceId:
    case P::Message:
        break;
    }
    return {};
}

QStringList StateMachineEditObject::DeviceLabels(int field, const QString& eventId) const
{
    const AutomationCapabilityItem* type = eventId.isEmpty() ? nullptr : FindType(m_source, field, eventId);
    if (type == nullptr)
        return {};
    QStringList labels;
    if (eventId == QLatin1String("UseHeadset"))
    {
        for (const DeviceEntry* device : m_source->GetDevices())
            if (OrvanelCommon::IsDeviceTypeWithHeadset(WireType(*device)))
                labels.push_back(DeviceLabel(*device));
    }
    else if (Takes(*type, P::GpioPinNum))
    {
        for (const GPIOInfoEntry* gpio : m_source->GetGPIOInfoEntries())
        {
            const QString& id = gpio->data.deviceId;
            if (!m_includedDeviceIds.isEmpty() && !m_includedDeviceIds.contains(id))
                continue;
            if (const DeviceEntry* device = m_source->FindDevice(id))
                labels.push_back(DeviceLabel(*device));
        }
    }
    else
    {
        const bool sipProxiesOnly = Takes(*type, P::SipStatus);
        for (const DeviceEntry* device : m_source->GetDevices())
            if (!sipProxiesOnly || device->data.deviceType == UiEnums::DeviceType::SipProxy)
                labels.push_back(DeviceLabel(*device));
    }
    return labels;
}

QStringList StateMachineEditObject::PinTexts(const QString& eventId) const
{
    const DeviceEntry* device = m_deviceId.isEmpty() ? nullptr : m_source->FindDevice(m_deviceId);
    if (device == nullptr)
        return {};
    std::uint32_t pins = 0;
    if (eventId == QLatin1String("Gpi") || eventId == QLatin1String("ShowModalWindow"))
        pins = OrvanelCommon::GetDeviceGpiCount(WireType(*device));
    else if (eventId == QLatin1String("Gpo"))
        pins = OrvanelCommon::GetDeviceGpoCount(WireType(*device));
    // The popup numbers the pins itself: only their count matters.
    QStringList texts;
    for (std::uint32_t i = 0; i < pins; ++i)
        texts.push_back(QString());
    return texts;
}

QStringList StateMachineEditObject::AbonentLabels(int field, const QString& eventId) const
{
    const AutomationCapabilityItem* type = FindType(m_source, field, eventId);
    if (type == nullptr)
        return {};
    QStringList labels;
    if (Takes(*type, P::AutomationId))
    {
        QSet<QString> listed;
        for (const IcomConnectionEntry* connection : m_source->GetIcomConnectionsList())
        {
            const QString& automationId = connection->data.automationId;
            if (automationId.isEmpty() || (!m_automationId.isEmpty() && automationId != m_automationId))
                continue;
            for (const IcomAbonentEntry& member : connection->members)
            {
                const AbonentEntry* abonent = member.GetAbonentEntry();
                if (abonent == nullptr || listed.contains(member.data.abonentId))
                    continue;
                listed.insert(member.data.abonentId);
                labels.push_back(ChoiceLabel(abonent->GetTitleOrId(), member.data.abonentId));
            }
        }
        return labels;
    }
    const DeviceEntry* device = m_deviceId.isEmpty() ? nullptr : m_source->FindDevice(m_deviceId);
    if (device != nullptr)
        for (const AbonentEntry& abonent : device->abonents)
            labels.push_back(ChoiceLabel(abonent.GetTitleOrId(), abonent.data.abonentId));
    return labels;
}

QStringList StateMachineEditObject::AutomationIds() const
{
    QStringList ids;
    for (const IcomConnectionEntry* connection : m_source->GetIcomConnectionsList())
    {
        const QString& automationId = connection->data.automationId;
        if (automationId.isEmpty() || ids.contains(automationId))
            continue;
        if (m_abonentId.isEmpty() || connection->HasMemberWithId(m_abonentId))
            ids.push_back(automationId);
    }
    return ids;
}

QVariantList StateMachineEditObject::ConnectionStates(int field, const QString& eventId) const
{
    const AutomationCapabilityItem* type = FindType(m_source, field, eventId);
    if (type == nullptr || !Takes(*type, P::AutomationId) || m_automationId.isEmpty() || m_abonentId.isEmpty())
        return {};
    for (const IcomConnectionEntry* connection : m_source->GetIcomConnectionsList())
    {
        if (connection->data.automationId != m_automationId)
            continue;
        for (const IcomAbonentEntry& member : connection->members)
        {
            if (member.data.abonentId != m_abonentId || !member.channelLink)
                continue;
            QVariantList states;
            for (const UiEnums::IntercomConnectionState state : MemberStates(member.channelLink->data, field))
                states.push_back(QVariantMap{{kData, UiEnums::EnumConvert::IntercomConnectionStateToStr(state)},
                                             {QStringLiteral("value"), static_cast<int>(state)}});
            return states;
        }
    }
    return {};
}

void StateMachineEditObject::Remember(QString& selected, const QString& value, Signal changed)
{
    if (selected == value)
        return;
    selected = value;
    Q_EMIT(this->*changed)();
}

QStringList StateMachineEditObject::TargetList() const
{
    // Only the four id lists refuse a repeated entry: a condition may name
    // a variable any number of times.
    return m_stateMachine ? m_stateMachine->editedList(m_targetProperty) : QStringList();
}

QString StateMachineEditObject::createStateMachineId(const QString& id, OrvanelCommon::Ui::StateMachineField fieldType,
                                                     const QVariant& obj)
{
    const QVariantMap choices = ChoicesOf(obj);
    if (choices.isEmpty())
        return {};

    Remember(m_deviceId, ChosenText(choices, P::DeviceId), &StateMachineEditObject::paramDeviceIdChanged);
    Remember(m_abonentId, ChosenText(choices, P::AbonentId), &StateMachineEditObject::paramAbonentIdChanged);
    Remember(m_automationId, ChosenText(choices, P::AutomationId), &StateMachineEditObject::paramAutomationIdChanged);

    const int field = static_cast<int>(fieldType);
    const AutomationCapabilityItem* type = FindType(m_source, field, id);
    // A type the catalogue does not hold composes nothing that could be
    // added: neither an empty entry nor a bare "$".
    bool complete = type != nullptr;
    QString text;
    if (type != nullptr)
    {
        text = id;
        for (const P param : type->parameterTypes)
        {
            // The device of a device-then-abonent choice only narrows the
            // abonents offered.
            if (UiEnums::IsUiDeviceIdParameter(param))
                continue;
            text += QLatin1Char(':');
            const QString chosen = ChosenText(choices, param);
            if (chosen.isEmpty())
            {
                text += QLatin1Char('<') + UiEnums::AutomationParameterTypeName(param) + QLatin1Char('>');
                complete = false;
            }
            else
                text += WrittenValue(param, chosen);
        }
    }
    if (fieldType == Field::VariableTypes)
        text.prepend(QLatin1Char('$'));

    m_canCreateId = complete && !TargetList().contains(text);
    Q_EMIT canCreateIdChanged();
    return text;
}

void StateMachineEditObject::checkCanCreateIdWithParameterValue(
    OrvanelCommon::Ui::AutomationParameterType parameterType, const QString& value)
{
    const bool canCreate = parameterType == P::Message && !value.isEmpty();
    if (canCreate == m_canCreateId)
        return;
    m_canCreateId = canCreate;
    Q_EMIT canCreateIdChanged();
}
} // namespace OrvAdmin::Ui

#include "qtsupport/EnumTranslator.h"

#include "intercom/ConnectStateRules.h"
#include "intercom/DeviceConnectionState.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumValueLists.h"
#include "qtsupport/FixedValueLists.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QMetaEnum>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace OrvanelCommon::Ui
{
namespace
{
using V = CombinedVariableType;

// The names under which the server's log records and filters write the
// variable types. ConnectionAutoMuteEnabled has none and no display text:
// offered, it would send the empty name, which fetches nothing, and the
// empty name would read back as that type. The types the log does not
// filter by have none either.
constexpr std::pair<V, const char*> kVariableNames[] = {
    {V::DeviceEnabled, "DeviceEnabled"},
    {V::DeviceTitle, "DeviceTitle"},
    {V::DeviceConnectionState, "DeviceConnectionState"},
    {V::DeviceType, "DeviceType"},
    {V::DeviceMicGain, "DeviceMicGain"},
    {V::DeviceSpeakerGain, "DeviceSpeakerGain"},
    {V::DeviceHeadsetMicGain, "DeviceHeadsetMicGain"},
    {V::DeviceHeadsetSpeakerGain, "DeviceHeadsetSpeakerGain"},
    {V::DeviceGPI, "GPI"},
    {V::DeviceGPO, "GPO"},
    {V::DeviceLifetime, "DeviceLifetime"},
    {V::AbonentEnabled, "AbonentEnabled"},
    {V::AbonentTitle, "AbonentTitle"},
    {V::AbonentLifetime, "AbonentLifetime"},
    {V::InConnectionAbonentConnectState, "InConnectionAbonentConnectState"},
    {V::InConnectionAbonentOperationMode, "InConnectionAbonentOperationMode"},
    {V::InConnectionAbonentRole, "InConnectionAbonentRole"},
    {V::InConnectionAbonentSlot, "InConnectionAbonentSlot"},
    {V::InConnectionAbonentLifetime, "InConnectionAbonentLifetime"},
    {V::InConnectionAbonentPartnerName, "InConnectionAbonentPartnerName"},
    {V::InConnectionChannelMicGain, "InConnectionChannelMicGain"},
    {V::InConnectionChannelSpeakerGain, "InConnectionChannelSpeakerGain"},
};

using A = EAuditActionType;

// The audit records' names of the actions.
constexpr std::pair<A, const char*> kAuditNames[] = {
    {A::Authorization, "login"},
    {A::Logout, "logout"},
    {A::CreateUser, "user_creation"},
    {A::DeleteUser, "user_deletion"},
    {A::ChangeUserRole, "user_role_change"},
    {A::ChangeUserName, "user_name_change"},
    {A::ChangeUserPassword, "user_password_change"},
    {A::ResetUserPassword, "user_password_reset"},
    {A::AbonentEnableDBLogging, "abonent_enable_db_logging"},
    {A::LoginDoppelgangerVx6xx, "login_doppelganger_vx6xx"},
    {A::NotAuditEvent, "NotAuditEvent"},
};

// The entries of `names` in their order, with the display text of each.
template <typename E, std::size_t N>
QVariantList NamedList(const std::pair<E, const char*> (&names)[N], QString (*text)(E), const std::set<E>& leftOut)
{
    QVariantList list;
    for (const auto& [value, name] : names)
    {
        if (leftOut.count(value) != 0)
            continue;
        QVariantMap entry = ValueListEntry(static_cast<int>(value), text(value));
        entry.insert(QStringLiteral("role"), QString::fromLatin1(name));
        list.append(entry);
    }
    return list;
}

// Adds to each entry of a value list the server's name of its value.
template <typename E> void AddRoles(QVariantList& list, QString (*role)(E))
{
    for (QVariant& item : list)
    {
        QVariantMap entry = item.toMap();
        entry.insert(QStringLiteral("role"), role(static_cast<E>(entry.value(QStringLiteral("number")).toInt())));
        item = entry;
    }
}

QString DeviceTypeName(DeviceType type)
{
    return QtCommon::ToQString(OrvanelCommon::DeviceTypeToStr(DeviceTypeTable().Find(type)));
}

QString FreeChannelSlotTypeName(EFreeChannelSlotType type)
{
    return QtCommon::ToQString(OrvanelCommon::FreeChannelSlotTypeToStr(FreeChannelSlotTypeTable().Find(type)));
}

QString CommutationTypeName(IntercomCommutationType type)
{
    return QtCommon::ToQString(OrvanelCommon::IntercomCommutationTypeToStr(IntercomCommutationTypeTable().Find(type)));
}

// The server's names of the interface values the table pairs, in
// declaration order. A value without a pair would take the name of the
// table's fall-back (Undefined would be "Disabled" or "Any") and hide the
// value that really has that name, so it is left out. Such a value is the one
// whose first value is the default: it converts back to itself only when it
// is also the default second value, and is then told from a real pair by
// counting, as the table's pairs give at most Size() distinct first values.
template <typename First, typename E, typename Text>
std::vector<std::pair<QString, E>> ServerNames(const EnumTable<First, E>& table, Text serverText)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    std::vector<E> roundTrips;
    std::set<First> firsts;
    for (int i = 0; i < meta.keyCount(); ++i)
    {
        const auto value = static_cast<E>(meta.value(i));
        const First& first = table.Find(value);
        if (table.Convert(first) != value)
            continue;
        roundTrips.push_back(value);
        firsts.insert(first);
    }
    const bool defaultUnpaired = firsts.size() > table.Size();
    std::vector<std::pair<QString, E>> names;
    for (const E value : roundTrips)
    {
        const First& first = table.Find(value);
        if (defaultUnpaired && first == table.DefaultFirst())
            continue;
        names.emplace_back(QtCommon::ToQString(serverText(first)), value);
    }
    return names;
}

template <typename E>
QString Translate(const std::vector<std::pair<QString, E>>& names, QString (*text)(E), const QString& name)
{
    for (const auto& [serverName, value] : names)
    {
        if (serverName == name)
            return text(value);
    }
    return name;
}

const FixedValueLists::Builders& FixedBuilders()
{
    static const FixedValueLists::Builders builders = {
        [] { return NamedList(kVariableNames, &EnumConvert::CombinedTypeToStr, {}); },
        [] { return NamedList(kAuditNames, &EnumConvert::AuditActionTypeToStr, {A::NotAuditEvent}); },
    };
    return builders;
}
} // namespace

EnumTranslator::EnumTranslator() = default;

EnumTranslator::~EnumTranslator() = default;

void EnumTranslator::FixedListsDeleter::operator()(FixedValueLists* lists) const
{
    delete lists;
}

EnumTranslator& EnumTranslator::Instance()
{
    static EnumTranslator instance;
    return instance;
}

EnumTranslator* EnumTranslator::create(QQmlEngine*, QJSEngine*)
{
    // Each engine has an instance of its own and deletes it with itself; the
    // native callers' instance is never handed to an engine.
    return new EnumTranslator;
}

QVariantList EnumTranslator::getAllIntercomCommutationType(const QString& /*language*/) const
{
    QVariantList list = BuildValueList<IntercomCommutationType>({}, &EnumConvert::IntercomCommutationTypeToStr);
    AddRoles(list, &CommutationTypeName);
    return list;
}

const QVariantList& EnumTranslator::FixedList(std::size_t list)
{
    if (!m_fixedLists)
        m_fixedLists.reset(new FixedValueLists(FixedBuilders()));
    return m_fixedLists->List(list);
}

QVariantList EnumTranslator::getAllCombinedVariableType(const QString& /*language*/)
{
    return FixedList(0);
}

QVariantList EnumTranslator::getAllAuditActionsType(const QString& /*language*/)
{
    return FixedList(1);
}

QVariantList EnumTranslator::getFreeChannelSlotTypesExcept(QList<EFreeChannelSlotType> exclude_types,
                                                           const QString& /*language*/) const
{
    QVariantList list = BuildValueList<EFreeChannelSlotType>(exclude_types, &EnumConvert::EFreeChannelTypeToStr);
    AddRoles(list, &FreeChannelSlotTypeName);
    return list;
}

QVariantList EnumTranslator::getDeviceTypesSortedExcept(QList<DeviceType> exclude_devices,
                                                        const QString& /*language*/) const
{
    QVariantList list = BuildValueList<DeviceType>(exclude_devices, &EnumConvert::DeviceTypeToStr);
    SortByText(list);
    AddRoles(list, &DeviceTypeName);
    return list;
}

QVariantList EnumTranslator::getDeviceTypesSortedExcept() const
{
    return getDeviceTypesSortedExcept({});
}

int EnumTranslator::combinedVariableTypeFromRole(const QString& role)
{
    for (const auto& [value, name] : kVariableNames)
    {
        if (role == QLatin1String(name))
            return static_cast<int>(value);
    }
    return static_cast<int>(CombinedVariableType::Unknown);
}

QString EnumTranslator::translateDeviceConnectionState(const QString& name)
{
    static const auto names = ServerNames(DeviceConnectionStateTable(), &OrvanelCommon::DeviceConnectionStateToStr);
    return Translate(names, &EnumConvert::DeviceConnectionStateToStr, name);
}

QString EnumTranslator::translateDeviceType(const QString& name)
{
    static const auto names = ServerNames(DeviceTypeTable(), &OrvanelCommon::DeviceTypeToStr);
    return Translate(names, &EnumConvert::DeviceTypeToStr, name);
}

QString EnumTranslator::translateIntercomCommutationType(const QString& name)
{
    static const auto names = ServerNames(IntercomCommutationTypeTable(), &OrvanelCommon::IntercomCommutationTypeToStr);
    return Translate(names, &EnumConvert::IntercomCommutationTypeToStr, name);
}

QString EnumTranslator::translateIntercomConnectionState(const QString& name)
{
    static const auto names = ServerNames(IntercomConnectionStateTable(), &OrvanelCommon::IntercomConnectionStateToStr);
    return Translate(names, &EnumConvert::IntercomConnectionStateToStr, name);
}

QString EnumTranslator::translateIntercomOperationMode(const QString& name)
{
    static const auto names = ServerNames(IntercomOperationModeTable(), &OrvanelCommon::IntercomOperationModeToStr);
    return Translate(names, &EnumConvert::IntercomOperationModeToStr, name);
}

QString EnumTranslator::translateIntercomRole(const QString& name)
{
    static const auto names = ServerNames(IntercomRoleTable(), &OrvanelCommon::IntercomRoleToStr);
    return Translate(names, &EnumConvert::IntercomRoleToStr, name);
}
} // namespace OrvanelCommon::Ui

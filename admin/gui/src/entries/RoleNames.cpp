/*
 * Translates between role numbers and the names used for them, in both directions. Predefined
 * names are derived from the keys of the `Role` enum at first use and kept in two hashes, so a new
 * enum key gets its name without a change here unless it is listed as unnamed. Custom roles are
 * computed from their number and are in no table. A second set of names leads to some of the same
 * roles, but only when a name is turned into a role.
 */
#include "entries/RoleNames.h"

#include "qtsupport/UiEnums.h"

#include <QtCore/QHash>
#include <QtCore/QMetaEnum>
#include <QtCore/QVariantMap>

namespace OrvAdmin::Ui
{
namespace
{
constexpr int kFirst = static_cast<int>(Role::First);
constexpr int kLastPredefined = static_cast<int>(Role::LastPredefined);
constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);
const QString kCustomPrefix = QStringLiteral("custom");
// More digits than this cannot name a custom attribute without overflowing
// the role number.
constexpr qsizetype kMaxCustomDigits = 9;

// Markers carry no data; the forced-screensaver role and the four
// indication roles are answered by the entries but never reached by name.
bool IsUnnamed(Role role)
{
    switch (role)
    {
    case Role::First:
    case Role::FirstDevice:
    case Role::LastDevice:
    case Role::LastPredefined:
    case Role::FirstCustom:
    case Role::DeviceVx6xxForcedScreensaver:
    case Role::IcomSelfMissiedCallIndicationEnabled:
    case Role::IcomSelfIncomingCallIndicationEnabled:
    case Role::IcomSelfActiveConnectionIndicationEnabled:
    case Role::IcomSelfPartnerSignalDependentStateIndication:
        return true;
    default:
        return false;
    }
}

// The two directions of one mapping, filled together, so that neither lookup has to search.
struct RoleTables
{
    QHash<int, QString> names;
    QHash<QString, int> roles;
};

// The models' names: each named role's key with its first letter in lower
// case ("entryPtr", "treeTitleOrId").
const RoleTables& Tables()
{
    // Built once, on the first call; C++ makes the initialisation of a local static wait for a
    // concurrent first caller.
    static const RoleTables tables = [] {
        RoleTables built;
        // The keys come from Qt's meta-object data, so `Role` must stay registered with it.
        const QMetaEnum meta = QMetaEnum::fromType<Role>();
        for (int i = 0; i < meta.keyCount(); ++i)
        {
            const auto role = static_cast<Role>(meta.value(i));
            if (IsUnnamed(role))
                continue;
            QString name = QString::fromLatin1(meta.key(i));
            name[0] = name[0].toLower();
            // If two keys shared a value, the later name would replace the earlier one here, while
            // both names would still lead to the role.
            built.names.insert(meta.value(i), name);
            built.roles.insert(name, meta.value(i));
        }
        return built;
    }();
    return tables;
}

// Further names accepted for a role, but not given back: "treeViewId" leads to `TreeId`, whose own
// name is "treeId".
const QHash<QString, int>& Aliases()
{
    static const QHash<QString, int> aliases = {
        {QStringLiteral("treeViewId"), static_cast<int>(Role::TreeId)},
        {QStringLiteral("treeViewTitle"), static_cast<int>(Role::TreeTitleOrId)},
        {QStringLiteral("treeViewType"), static_cast<int>(Role::TreeType)},
        {QStringLiteral("treeViewVuIndicator"), static_cast<int>(Role::VuIndicator)},
        {QStringLiteral("treeViewVuText"), static_cast<int>(Role::VuText)},
        {QStringLiteral("treeViewAbonentTestMode"), static_cast<int>(Role::Status)},
        {QStringLiteral("treeViewAbonentPflType"), static_cast<int>(Role::PflType)},
        {QStringLiteral("treeViewSpecificIcon"), static_cast<int>(Role::SpecificIcon)},
        {QStringLiteral("treeViewWorkError"), static_cast<int>(Role::WorkError)},
        {QStringLiteral("treeViewWorkErrorDesc"), static_cast<int>(Role::WorkErrorDesc)},
        {QStringLiteral("treeViewComment"), static_cast<int>(Role::Comment)},
        {QStringLiteral("treeViewControlled"), static_cast<int>(Role::Controlled)},
        {QStringLiteral("treeViewEnabled"), static_cast<int>(Role::Enabled)},
        {QStringLiteral("matrixGroupName"), static_cast<int>(Role::AbonentMatrixGroupName)},
        {QStringLiteral("icomConnectionMultiabonentType"), static_cast<int>(Role::IcomConnectionSubtype)},
    };
    return aliases;
}

// The attribute number of "custom<digits>": plain decimal digits only (no
// sign, no blanks), few enough to fit a role; -1 otherwise.
int CustomIndex(QStringView digits)
{
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (digits.isEmpty() || digits.size() > kMaxCustomDigits)
        return -1;
    int value = 0;
    for (const QChar c : digits)
    {
        // Compared with '0' and '9' directly, because `QChar::isDigit` would also accept the
        // digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // "42" gives 4, then 4 * 10 + 2 = 42. Leading zeros are accepted: "007" is 7, whose name
        // comes back as "custom7".
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}
} // namespace

QString RoleToName(int role)
{
    // `FirstCustom` is a marker without a name in the table, but also the role of attribute 0, so
    // it is named "custom0" here.
    if (role >= kFirstCustom)
        return kCustomPrefix + QString::number(role - kFirstCustom);
    return Tables().names.value(role);
}

int RoleFromName(const QString& name)
{
    // A longer name with this prefix is settled here: if the rest is not a number, the answer is
    // -1 without a look in the tables.
    if (name.startsWith(kCustomPrefix) && name.size() > kCustomPrefix.size())
    {
        const int index = CustomIndex(QStringView(name).mid(kCustomPrefix.size()));
        // The limit is checked by subtraction, since adding first could overflow the int.
        return index < 0 || index > INT_MAX - kFirstCustom ? -1 : kFirstCustom + index;
    }
    // The aliases come first, so an alias would win over an equal predefined name.
    if (const auto alias = Aliases().constFind(name); alias != Aliases().cend())
        return *alias;
    return Tables().roles.value(name, -1);
}

QVariantList RoleList(int first, int last)
{
    QVariantList list;
    // Both markers must lie strictly inside the predefined range, and equal or swapped markers
    // give an empty list.
    if (first <= kFirst || last >= kLastPredefined || first >= last)
        return list;
    // The markers themselves are left out: 300 and 304 give the roles 301, 302 and 303.
    for (int role = first + 1; role < last; ++role)
        list.append(QVariantMap{{QStringLiteral("role"), role}, {QStringLiteral("name"), RoleToName(role)}});
    return list;
}
} // namespace OrvAdmin::Ui

// The translator's lists as the log, statistics and audit filters get them
// through QML (numbers, display texts, server names), the way back from a
// logged name to a variable type or a display text, the one shared instance,
// and fixed lists that follow a change of language.

#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumTranslator.h"
#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaEnum>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace OrvanelCommon::Ui;

// One list item in a form that can be compared and printed. The defaulted equality covers all
// three members, so comparing two vectors checks number, text, server name and the order of the
// items in one go.
struct Entry
{
    int number;
    QString string;
    QString role;

    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Entry. Without it a failed list comparison would print the raw bytes of the items instead of
// their contents.
void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << "{" << entry.number << ", \"" << entry.string.toStdString() << "\", \"" << entry.role.toStdString()
         << "\"}";
}

// Turns what QML returned into comparable items, keeping their order. An item that is no map
// converts to an empty map, so it shows up as a failed key check and as an entry of 0 and two
// empty strings.
std::vector<Entry> Entries(const QVariantList& list)
{
    std::vector<Entry> entries;
    for (const QVariant& item : list)
    {
        const QVariantMap map = item.toMap();
        // QVariantMap keeps its keys sorted, so the expected names stand in alphabetical order
        // whatever order they were inserted in. A missing key fails here, and so does an extra
        // one; the check is not fatal, so the item is still added and the comparison in the test
        // can show it.
        EXPECT_EQ(map.keys(), (QStringList{"number", "role", "string"}));
        entries.push_back({map.value("number").toInt(), map.value("string").toString(), map.value("role").toString()});
    }
    return entries;
}

class EnumTranslatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine has to exist first, because the caller object is created inside it and
        // reaches the singleton through it.
        m_engine = qttest::MakeEngine();
        m_scope = qttest::CreateSingletonCaller(*m_engine, QStringLiteral("EnumTranslator"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so List and Eval are not
        // run with a null scope.
        ASSERT_TRUE(m_scope);
    }

    // Each element of args is one argument of the called method. A method that takes a list
    // therefore needs that list wrapped once more: {QVariant(QVariantList{2})} is a single
    // argument, the list holding 2. A result that is no list becomes an empty vector.
    std::vector<Entry> List(const char* method, const QVariantList& args = {})
    {
        return Entries(qttest::CallSingleton(m_scope.get(), method, args).toList());
    }

    QVariant Eval(const QString& expression) { return qttest::Evaluate(*m_engine, m_scope.get(), expression); }

    // Declared before the scope on purpose of lifetime: members are destroyed in reverse order, so
    // the scope object goes while its engine is still alive.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_scope;
};

// The expected number and server name of each variable type, in the order the list must have. It
// serves both directions: ExpectedVariables builds the list from it, and VariableTypeFromRole
// looks each name up again. Names need not match the enumerators: DeviceGPI is "GPI" and DeviceGPO
// is "GPO".
const std::vector<std::pair<CombinedVariableType, const char*>>& VariableRoles()
{
    using V = CombinedVariableType;
    // Built once and returned by reference. That is fine across a language change, since the table
    // holds no display texts.
    static const std::vector<std::pair<V, const char*>> roles = {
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
    return roles;
}

// Builds the expected list anew on each call, so its display texts are in the language in force at
// that moment; FixedListsFollowALanguageChange depends on this. The index in the array is the
// enumeration value: i = 2 gives number 2, the text of value 2 and "user_creation".
std::vector<Entry> ExpectedAuditActions()
{
    const char* roles[] = {"login",
                           "logout",
                           "user_creation",
                           "user_deletion",
                           "user_role_change",
                           "user_name_change",
                           "user_password_change",
                           "user_password_reset",
                           "abonent_enable_db_logging",
                           "login_doppelganger_vx6xx"};
    std::vector<Entry> entries;
    // The bound is the length of the array above; a new action needs a name there, in value order,
    // and a higher bound here.
    for (int i = 0; i < 10; ++i)
        entries.push_back({i, EnumConvert::AuditActionTypeToStr(static_cast<EAuditActionType>(i)), roles[i]});
    return entries;
}

// Only numbers and names come from the static table. The texts are asked for on each call, so they
// follow the language too.
std::vector<Entry> ExpectedVariables()
{
    std::vector<Entry> entries;
    for (const auto& [value, role] : VariableRoles())
        entries.push_back({static_cast<int>(value), EnumConvert::CombinedTypeToStr(value), role});
    return entries;
}
} // namespace

TEST_F(EnumTranslatorTest, FixedListsWithTheirServerNames)
{
    EXPECT_EQ(List("getAllAuditActionsType"), ExpectedAuditActions());
    // ConnectionAutoMuteEnabled has no name and no text: offered, a filter
    // would send the empty name.
    EXPECT_EQ(List("getAllCombinedVariableType"), ExpectedVariables());
    // The expected list comes from the table in this file, so an entry dropped from both the table
    // and the translator would go unnoticed above. The literal count pins the size on its own.
    EXPECT_EQ(List("getAllCombinedVariableType").size(), 22u);
}

TEST_F(EnumTranslatorTest, ListsBuiltPerCall)
{
    using F = EFreeChannelSlotType;
    const auto freeText = [](F type) { return EnumConvert::EFreeChannelTypeToStr(type); };
    EXPECT_EQ(List("getAllIntercomCommutationType"),
              (std::vector<Entry>{{0, EnumConvert::IntercomCommutationTypeToStr(IntercomCommutationType::Admin), "Admin"},
                                  {1, EnumConvert::IntercomCommutationTypeToStr(IntercomCommutationType::Intercom), "Intercom"}}));
    // A caller that adds an entry to its copy changes no later result.
    EXPECT_EQ(Eval("{ const l = OrvCommonUi.EnumTranslator.getAllIntercomCommutationType(); "
                   "l.push({number: -1, string: 'All', role: ''}); "
                   "OrvCommonUi.EnumTranslator.getAllIntercomCommutationType().length }").toInt(), 2);

    // The full list in value order; the cases below expect a part of it or all of it.
    const std::vector<Entry> allFree{{0, freeText(F::Permanent), "Permanent"},
                                     {1, freeText(F::Temporary), "Temporary"},
                                     {2, freeText(F::Invisible), "Invisible"}};
    // The exclusion names values: 2 takes out Invisible and leaves 0 and 1 in their order.
    EXPECT_EQ(List("getFreeChannelSlotTypesExcept", {QVariant(QVariantList{2})}),
              (std::vector<Entry>{allFree[0], allFree[1]}));
    EXPECT_EQ(List("getFreeChannelSlotTypesExcept", {QVariant(QVariantList{})}), allFree);
    // 7 is no value of this enumeration, so it takes nothing out and causes no error.
    EXPECT_EQ(List("getFreeChannelSlotTypesExcept", {QVariant(QVariantList{7})}), allFree);
    // Excluding every value gives an empty list.
    EXPECT_EQ(List("getFreeChannelSlotTypesExcept", {QVariant(QVariantList{0, 1, 2})}), std::vector<Entry>{});
}

TEST_F(EnumTranslatorTest, DeviceTypesInTextOrderWithServerNames)
{
    // Called without an argument, which must leave nothing out.
    const std::vector<Entry> all = List("getDeviceTypesSortedExcept");
    ASSERT_EQ(all.size(), 25u);
    // The reference is an EnumConvert created here and called natively. Number and text have to
    // agree with it position by position, so the order by text is checked without being worked out
    // again.
    const QVariantList sorted = EnumConvert().getDeviceTypesSortedExcept();
    const QMetaEnum types = QMetaEnum::fromType<DeviceType>();
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        const QVariantMap plain = sorted[static_cast<qsizetype>(i)].toMap();
        EXPECT_EQ(all[i].number, plain.value("number").toInt()) << i;
        EXPECT_EQ(all[i].string, plain.value("string").toString()) << i;
        // Server names are the enumerator keys, with one exception: the key Merivo is sent as
        // "MERIVO". The same exception is checked in the other direction by
        // LoggedNamesBecomeDisplayTexts.
        const QString key = QString::fromLatin1(types.valueToKey(all[i].number));
        EXPECT_EQ(all[i].role, key == "Merivo" ? QString("MERIVO") : key) << i;
    }
    using T = DeviceType;
    // Nine distinct values are excluded, so 25 - 9 = 16 entries must remain.
    const QVariantList excluded{static_cast<int>(T::None),    static_cast<int>(T::VX632),   static_cast<int>(T::VX604),
                                static_cast<int>(T::Desktop), static_cast<int>(T::SipProxy), static_cast<int>(T::Trunk),
                                static_cast<int>(T::Ingest),  static_cast<int>(T::Virtual), static_cast<int>(T::DECT)};
    const std::vector<Entry> rest = List("getDeviceTypesSortedExcept", {QVariant(excluded)});
    EXPECT_EQ(rest.size(), 16u);
    for (const Entry& entry : rest)
        EXPECT_FALSE(excluded.contains(entry.number)) << entry.number;
}

// The way back from a name to its number. The function is static, so no engine and no fixture are
// needed.
TEST(EnumTranslatorRoles, VariableTypeFromRole)
{
    for (const auto& [value, role] : VariableRoles())
        EXPECT_EQ(EnumTranslator::combinedVariableTypeFromRole(QString::fromLatin1(role)), static_cast<int>(value)) << role;
    // Names that must not be recognised. Matching is exact: other letter case, a trailing blank
    // and the empty name fail, and so does "DeviceGPI", which is the enumerator's spelling and not
    // the server name "GPI". The answer for each of them is 30.
    const char* unknown[] = {"DeviceGPI", "devicetitle", "ConnectionTitle", "ConnectionAutoMuteEnabled", "",
                             "DeviceTitle ", "Unknown"};
    for (const char* role : unknown)
        EXPECT_EQ(EnumTranslator::combinedVariableTypeFromRole(QString::fromLatin1(role)), 30) << '"' << role << '"';
}

TEST(EnumTranslatorRoles, LoggedNamesBecomeDisplayTexts)
{
    using Translate = QString (*)(const QString&);
    // One logged name and the text it must turn into. The function member only labels a failure
    // message; the call goes through the pointer.
    struct Row
    {
        const char* function;
        Translate translate;
        const char* name;
        QString expected;
    };
    using S = IntercomConnectionState;
    using M = IntercomOperationMode;
    // Two kinds of rows: a known name expects the display text of its value, and an unknown one
    // expects itself, unchanged, so that a log line still shows something. "connected" stays as it
    // is because the known name is "Connected".
    const Row rows[] = {
        {"DeviceConnectionState", &EnumTranslator::translateDeviceConnectionState, "NotConfigured",
         EnumConvert::DeviceConnectionStateToStr(DeviceConnectionState::NotConfigured)},
        {"DeviceConnectionState", &EnumTranslator::translateDeviceConnectionState, "Connected",
         EnumConvert::DeviceConnectionStateToStr(DeviceConnectionState::Connected)},
        {"DeviceConnectionState", &EnumTranslator::translateDeviceConnectionState, "connected", "connected"},
        {"DeviceType", &EnumTranslator::translateDeviceType, "VX604", EnumConvert::DeviceTypeToStr(DeviceType::VX604)},
        {"DeviceType", &EnumTranslator::translateDeviceType, "vx604", "vx604"},
        {"DeviceType", &EnumTranslator::translateDeviceType, "MERIVO", EnumConvert::DeviceTypeToStr(DeviceType::Merivo)},
        {"DeviceType", &EnumTranslator::translateDeviceType, "None", EnumConvert::DeviceTypeToStr(DeviceType::None)},
        {"DeviceType", &EnumTranslator::translateDeviceType, "VX607", EnumConvert::DeviceTypeToStr(DeviceType::VX607)},
        {"DeviceType", &EnumTranslator::translateDeviceType, "VX606", "VX606"}, // no interface twin
        {"CommutationType", &EnumTranslator::translateIntercomCommutationType, "Intercom",
         EnumConvert::IntercomCommutationTypeToStr(IntercomCommutationType::Intercom)},
        {"CommutationType", &EnumTranslator::translateIntercomCommutationType, "Admin",
         EnumConvert::IntercomCommutationTypeToStr(IntercomCommutationType::Admin)},
        {"CommutationType", &EnumTranslator::translateIntercomCommutationType, "admin", "admin"},
        {"ConnectionState", &EnumTranslator::translateIntercomConnectionState, "Off", EnumConvert::IntercomConnectionStateToStr(S::Off)},
        {"ConnectionState", &EnumTranslator::translateIntercomConnectionState, "Tap", EnumConvert::IntercomConnectionStateToStr(S::Tap)},
        // Undefined has no server twin: it does not answer for "Disabled".
        {"ConnectionState", &EnumTranslator::translateIntercomConnectionState, "Disabled", "Disabled"},
        {"ConnectionState", &EnumTranslator::translateIntercomConnectionState, "dialog", "dialog"},
        // Nor for "Any": the text of Any itself.
        {"OperationMode", &EnumTranslator::translateIntercomOperationMode, "Any", EnumConvert::IntercomOperationModeToStr(M::Any)},
        {"OperationMode", &EnumTranslator::translateIntercomOperationMode, "OffListenDialog",
         EnumConvert::IntercomOperationModeToStr(M::OffListenDialog)},
        {"OperationMode", &EnumTranslator::translateIntercomOperationMode, "OffTapDialog",
         EnumConvert::IntercomOperationModeToStr(M::OffTapDialog)},
        {"OperationMode", &EnumTranslator::translateIntercomOperationMode, "IndependentTapDialog",
         EnumConvert::IntercomOperationModeToStr(M::IndependentTapDialog)},
        {"OperationMode", &EnumTranslator::translateIntercomOperationMode, "Mute", "Mute"}, // read, never written
        {"Role", &EnumTranslator::translateIntercomRole, "Default", EnumConvert::IntercomRoleToStr(IntercomRole::Default)},
        {"Role", &EnumTranslator::translateIntercomRole, "InGroupMaster",
         EnumConvert::IntercomRoleToStr(IntercomRole::InGroupMaster)},
        {"Role", &EnumTranslator::translateIntercomRole, "master", "master"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.translate(QString::fromUtf8(row.name)), row.expected) << row.function << " " << row.name;

    // What the six functions have in common: an empty name stays empty and an unknown one comes
    // back as given. QString counts null and empty as equal, so the first check does not tell them
    // apart.
    const Translate all[] = {&EnumTranslator::translateDeviceConnectionState, &EnumTranslator::translateDeviceType,
                             &EnumTranslator::translateIntercomCommutationType,
                             &EnumTranslator::translateIntercomConnectionState,
                             &EnumTranslator::translateIntercomOperationMode, &EnumTranslator::translateIntercomRole};
    for (const Translate translate : all)
    {
        EXPECT_EQ(translate(QString()), QString());
        EXPECT_EQ(translate(QStringLiteral("NoSuchValue")), QStringLiteral("NoSuchValue"));
    }
}

TEST_F(EnumTranslatorTest, EachEngineHasAnInstanceOfItsOwn)
{
    // The conversion gives null if the expression yields no object. That is ruled out first,
    // because the comparisons below would also hold for a null pointer.
    QObject* fromQml = Eval("OrvCommonUi.EnumTranslator").value<QObject*>();
    ASSERT_NE(fromQml, nullptr);
    EXPECT_NE(fromQml, &EnumTranslator::Instance());
    {
        // This block limits the life of the second engine. At its end the scope object goes first
        // and then the engine, along with the singleton it created, so the checks after the block
        // run with that engine gone.
        auto other = qttest::MakeEngine();
        auto scope = qttest::CreateFromQml(*other, QStringLiteral(
            "import QtQml\nimport orvanel_common.gui as OrvCommonUi\nQtObject { property var t: OrvCommonUi.EnumTranslator }\n"));
        ASSERT_TRUE(scope);
        QObject* otherInstance = scope->property("t").value<QObject*>();
        EXPECT_NE(otherInstance, nullptr);
        EXPECT_NE(otherInstance, fromQml);
        EXPECT_NE(otherInstance, &EnumTranslator::Instance());
    }
    // The engine that is gone took neither this engine's instance nor the
    // native one with it.
    EXPECT_EQ(List("getAllAuditActionsType").size(), 10u);
    EXPECT_EQ(EnumTranslator::Instance().getAllAuditActionsType().size(), 10);
}

TEST_F(EnumTranslatorTest, FixedListsFollowALanguageChange)
{
    // Taken before the translator is installed, as the reference for both the change and the way
    // back.
    const std::vector<Entry> english = List("getAllAuditActionsType");
    QTranslator translator;
    // Loading and installing are asserted, since without a working translator the checks below
    // would compare English with English.
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(List("getAllAuditActionsType"), ExpectedAuditActions());
    // The comparison above would also pass if neither side had changed its texts. This one proves
    // that the language did change.
    EXPECT_NE(List("getAllAuditActionsType"), english);
    EXPECT_EQ(List("getAllCombinedVariableType"), ExpectedVariables());
    // The translator is installed for the whole application, so it has to go before another test
    // runs. If an assertion ends the test earlier, the destructor of the local QTranslator removes
    // it.
    ASSERT_TRUE(QCoreApplication::removeTranslator(&translator));
    // The English texts must return, which a list kept from the Russian phase would fail.
    EXPECT_EQ(List("getAllAuditActionsType"), english);
}

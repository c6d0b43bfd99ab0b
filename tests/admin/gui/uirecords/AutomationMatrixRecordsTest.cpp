// The smaller UI records: automation state machines and capabilities, matrix
// groups, layout identities and buttons, users, echo-canceller pairs and
// GPIO items. Absent members, each member on its own, the writers' round
// trips and the comparisons that drive "modified".

#include "uirecords/AutomationData.h"
#include "uirecords/EchoCancellerItemData.h"
#include "uirecords/GpioValueItem.h"
#include "uirecords/MatrixGroupData.h"
#include "uirecords/MatrixLayoutData.h"
#include "uirecords/UserData.h"

#include "UiRecordTestSupport.h"

#include "intercom/SlotAssignment.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/LayoutButton.h"
#include "rest_api/LayoutInfo.h"
#include "rest_api/User.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
namespace UiE = OrvanelCommon::Ui;
using uirectest::MemberCase;

// ---------------------------------------------------------------- automation

TEST(AutomationStateMachineDataTest, AbsentMembersTakeTheirFixedValues)
{
    const AutomationStateMachineData data{RestApi::AutomationStateMachine{}};
    EXPECT_TRUE(data.id.isEmpty());
    EXPECT_FALSE(data.enabled);
    EXPECT_TRUE(data.userName.isEmpty());
    EXPECT_EQ(data.automatonType, UiE::AutomatonType::ConditionOperated);
    EXPECT_FALSE(data.startActionsEnabled);
    EXPECT_TRUE(data.comment.isEmpty());
    EXPECT_TRUE(data.startConditionOn.isEmpty());
    EXPECT_TRUE(data.conditionOn.isEmpty());
    EXPECT_TRUE(data.conditionOff.isEmpty());
    EXPECT_TRUE(data.eventsOnId.isEmpty());
    EXPECT_TRUE(data.eventsOffId.isEmpty());
    EXPECT_TRUE(data.actionsOn.isEmpty());
    EXPECT_TRUE(data.actionsOff.isEmpty());
    EXPECT_TRUE(data.errorStr.isEmpty());
    EXPECT_TRUE(data.validationErrorStr.isEmpty());
    EXPECT_EQ(data.triggerCounter, 0u);
    EXPECT_EQ(data, AutomationStateMachineData{});
}

TEST(AutomationStateMachineDataTest, EachMemberOnItsOwn)
{
    using R = RestApi::AutomationStateMachine;
    using D = AutomationStateMachineData;
    const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
    uirectest::ExpectEachMember<D>(R{}, std::vector<MemberCase<R, D>>{
        {"Id", [](R& r) { r.id = L"sm-1"; }, [](const D& d) { EXPECT_EQ(d.id, QStringLiteral("sm-1")); }},
        {"Enabled", [](R& r) { r.enabled = true; }, [](const D& d) { EXPECT_TRUE(d.enabled); }},
        {"UserName", [](R& r) { r.userName = L"Лампа"; },
         [](const D& d) { EXPECT_EQ(d.userName, QStringLiteral("Лампа")); }},
        {"Type Full", [](R& r) { r.type = OrvanelCommon::AutomatonType::Full; },
         [](const D& d) { EXPECT_EQ(d.automatonType, UiE::AutomatonType::Full); }},
        {"Type ConditionOperated", [](R& r) { r.type = OrvanelCommon::AutomatonType::ConditionOperated; },
         [](const D& d) { EXPECT_EQ(d.automatonType, UiE::AutomatonType::ConditionOperated); }},
        {"Type unknown", [](R& r) { r.type = static_cast<OrvanelCommon::AutomatonType>(9); },
         [](const D& d) { EXPECT_EQ(d.automatonType, UiE::AutomatonType::Full); }},
        {"StartActionsEnabled", [](R& r) { r.startActionsEnabled = true; },
         [](const D& d) { EXPECT_TRUE(d.startActionsEnabled); }},
        {"Comment", [](R& r) { r.comment = L"c"; }, [](const D& d) { EXPECT_EQ(d.comment, QStringLiteral("c")); }},
        {"StartConditionOn", [](R& r) { r.startConditionOn = L"x>1"; },
         [](const D& d) { EXPECT_EQ(d.startConditionOn, QStringLiteral("x>1")); }},
        {"ConditionOn", [](R& r) { r.conditionOn = L"on"; },
         [](const D& d) { EXPECT_EQ(d.conditionOn, QStringLiteral("on")); }},
        {"ConditionOff", [](R& r) { r.conditionOff = L"off"; },
         [](const D& d) { EXPECT_EQ(d.conditionOff, QStringLiteral("off")); }},
        {"EventsOnId", [](R& r) { r.eventsOnId = {{L"a", L"b"}}; }, [two](const D& d) { EXPECT_EQ(d.eventsOnId, two); }},
        {"EventsOnId empty", [](R& r) { r.eventsOnId = R::TextList{}; },
         [](const D& d) { EXPECT_TRUE(d.eventsOnId.isEmpty()); }},
        {"EventsOffId", [](R& r) { r.eventsOffId = {{L"a", L"b"}}; },
         [two](const D& d) { EXPECT_EQ(d.eventsOffId, two); }},
        {"ActionsOnId", [](R& r) { r.actionsOnId = {{L"a", L"b"}}; }, [two](const D& d) { EXPECT_EQ(d.actionsOn, two); }},
        {"ActionsOffId", [](R& r) { r.actionsOffId = {{L"a", L"b"}}; },
         [two](const D& d) { EXPECT_EQ(d.actionsOff, two); }},
        {"variable ids are not taken",
         [](R& r) {
             r.startOnVarIds = R::TextSet{L"v"};
             r.onVarIds = R::TextSet{L"v"};
             r.offVarIds = R::TextSet{L"v"};
         },
         [](const D& d) { EXPECT_EQ(d, D{}); }},
        {"ErrorStr", [](R& r) { r.errorStr = L"e"; }, [](const D& d) { EXPECT_EQ(d.errorStr, QStringLiteral("e")); }},
        {"ValidationErrorStr", [](R& r) { r.validationErrorStr = L"v"; },
         [](const D& d) { EXPECT_EQ(d.validationErrorStr, QStringLiteral("v")); }},
        {"TriggerCounter", [](R& r) { r.triggerCounter = 4000000000u; },
         [](const D& d) { EXPECT_EQ(d.triggerCounter, 4000000000u); }},
    });
}

TEST(AutomationStateMachineDataTest, ReadFromTheServersJson)
{
    const auto record = uirectest::ReadRecord<RestApi::AutomationStateMachine>(
        LR"({"Id":"sm","Enabled":true,"Type":"Full","EventsOnId":[],"ActionsOffId":["x","y"],"TriggerCounter":7})");
    const AutomationStateMachineData data(record);
    EXPECT_EQ(data.id, QStringLiteral("sm"));
    EXPECT_TRUE(data.enabled);
    EXPECT_EQ(data.automatonType, UiE::AutomatonType::Full);
    EXPECT_TRUE(data.eventsOnId.isEmpty());
    EXPECT_EQ(data.actionsOff, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(data.triggerCounter, 7u);
}

TEST(AutomationCapabilityItemTest, AbonentParametersGetTheirDeviceInFront)
{
    using P = OrvanelCommon::AutomationParamType;
    using U = UiE::AutomationParameterType;
    struct Case
    {
        std::vector<P> rest;
        std::vector<U> ui;
    };
    const std::vector<Case> cases{
        {{}, {}},
        {{P::AbonentId}, {U::UiDeviceId, U::AbonentId}},
        {{P::DeviceId, P::AbonentId}, {U::DeviceId, U::AbonentId}},
        {{P::AbonentId, P::AutomationId}, {U::AbonentId, U::AutomationId}},
        {{P::OnOff, P::AbonentId, P::Message}, {U::UiDeviceId, U::OnOff, U::AbonentId, U::Message}},
        // Every REST parameter type passes its map; one the map lacks is
        // Undefined.
        {{P::Undefined, P::GpioPinNum, P::IntercomConnectionState, P::SipStatus, P::ServerRole, P::SwitchOperation,
          P::Direction, static_cast<P>(77)},
         {U::Undefined, U::GpioPinNum, U::IntercomConnectionState, U::SipStatus, U::ServerRole, U::SwitchOperation,
          U::Direction, U::Undefined}},
    };
    for (const Case& c : cases)
    {
        OrvanelCommon::Automation::CapabilityDescriptor record;
        record.id = L"Key";
        record.userName = L"Title";
        record.description = L"About";
        record.parameters = c.rest;
        const AutomationCapabilityItem item(record);
        EXPECT_EQ(item.name, QStringLiteral("Key"));
        EXPECT_EQ(item.title, QStringLiteral("Title"));
        EXPECT_EQ(item.description, QStringLiteral("About"));
        EXPECT_EQ(item.parameterTypes, c.ui);
    }
}

// ---------------------------------------------------------------- matrix groups

TEST(MatrixGroupDataTest, ColourTextsBothWays)
{
    struct Case
    {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "#000000"},       {255, "#0000ff"},       {65280, "#00ff00"}, {16744448, "#ff8000"},
        {0xFFFFFF, "#ffffff"}, {0x12345678, "#12345678"}, {-1, "#ffffffff"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MatrixGroupData::ColorToText(c.value), QString::fromLatin1(c.text));
        // The server keeps RGB only: alpha bits never travel back.
        EXPECT_EQ(MatrixGroupData::ColorFromText(QString::fromLatin1(c.text)), c.value & 0xFFFFFF);
    }
    EXPECT_EQ(MatrixGroupData::ColorFromText(QStringLiteral("#FF8000")), 16744448);
    EXPECT_EQ(MatrixGroupData::ColorFromText(QStringLiteral("#80FF8000")), 16744448);
}

TEST(MatrixGroupDataTest, ColourThatDoesNotParseWritesNothing)
{
    const char* const bad[] = {"", "#", "ff8000", "#ff800", "#ff80000", "#ff8000ff0", "#gg8000", "0xff8000",
                               "# ff800", "#ff 800", "#+f8000", "red", "#ff8000\n"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        MatrixGroupData data;
        data.id = QStringLiteral("g1");
        data.name = QStringLiteral("Group");
        data.color = QString::fromLatin1(text);
        EXPECT_FALSE(MatrixGroupData::ColorFromText(data.color).has_value());
        RestApi::Group request;
        request.Id = L"kept";
        request.Color = 123;
        EXPECT_FALSE(data.ToRest(request));
        EXPECT_EQ(request.Id, L"kept");
        EXPECT_TRUE(request.Name.empty());
        EXPECT_EQ(request.Color, 123);
    }
    // A NUL in the middle is not a colour either.
    EXPECT_FALSE(MatrixGroupData::ColorFromText(QString::fromUtf16(u"#ff\u000000ff", 9)).has_value());
}

TEST(MatrixGroupDataTest, RoundTrips)
{
    // REST JSON -> UI -> REST JSON keeps every key.
    for (const wchar_t* json : {LR"({"Color":65280,"Id":"g1","Name":"Группа"})", LR"({"Color":0,"Id":"","Name":""})",
                                LR"({"Color":16777215,"Id":"x","Name":"y"})"})
    {
        const MatrixGroupData data(uirectest::ReadRecord<RestApi::Group>(json));
        RestApi::Group back;
        ASSERT_TRUE(data.ToRest(back));
        EXPECT_EQ(uirectest::Written(back), json);
        // UI -> REST -> UI.
        EXPECT_EQ(MatrixGroupData(back), data);
    }
    const MatrixGroupData absent{RestApi::Group{}};
    EXPECT_TRUE(absent.id.isEmpty());
    EXPECT_TRUE(absent.name.isEmpty());
    EXPECT_EQ(absent.color, QStringLiteral("#000000"));
}

// ---------------------------------------------------------------- layouts

TEST(MatrixLayoutInfoDataTest, IdentityPairRoundTrip)
{
    const MatrixLayoutInfoData empty{RestApi::LayoutInfo{}};
    EXPECT_TRUE(empty.id.isEmpty());
    EXPECT_TRUE(empty.title.isEmpty());
    const wchar_t* json = LR"({"Id":"L1","Title":"Пульт 1"})";
    const MatrixLayoutInfoData data(uirectest::ReadRecord<RestApi::LayoutInfo>(json));
    EXPECT_EQ(data.id, QStringLiteral("L1"));
    EXPECT_EQ(data.title, QStringLiteral("Пульт 1"));
    RestApi::LayoutInfo back;
    data.ToRest(back);
    EXPECT_EQ(uirectest::Written(back), json);
    EXPECT_EQ(MatrixLayoutInfoData(back), data);
}

TEST(MatrixButtonDataTest, ButtonFromRest)
{
    using S = OrvanelCommon::SlotAssignment;
    using K = OrvanelCommon::SlotAssignmentKind;
    struct Case
    {
        const char* name;
        std::optional<S> slot;
        bool keepsAbonent;
        MatrixButtonData::Slot expected;
    };
    S noNumbersNoType;
    noNumbersNoType.Kind = K::Slot;
    S temporaryWithStaleNumbers = S::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Temporary);
    temporaryWithStaleNumbers.Slots = {4};
    const std::vector<Case> cases{
        {"no slot", std::nullopt, true, UiE::EFreeChannelSlotType::Permanent},
        {"free Temporary", S::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Temporary), true,
         UiE::EFreeChannelSlotType::Temporary},
        {"free Permanent", S::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Permanent), true,
         UiE::EFreeChannelSlotType::Permanent},
        {"free Invisible", S::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Invisible), true,
         UiE::EFreeChannelSlotType::Invisible},
        {"free slot with stale numbers", temporaryWithStaleNumbers, true, UiE::EFreeChannelSlotType::Temporary},
        {"no numbers and no type", noNumbersNoType, false, UiE::EFreeChannelSlotType::Permanent},
        {"one number", S::FromSlotNumber(7), true, 7},
        {"slot number 0", S::FromSlotNumber(0), true, 0},
        {"two numbers", S::FromSlotList({3, 5}), false, UiE::EFreeChannelSlotType::Permanent},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RestApi::LayoutButton record;
        record.abonentId = L"ab-1";
        record.slot = c.slot;
        const MatrixButtonData button(record);
        EXPECT_EQ(button.abonentId, c.keepsAbonent ? QStringLiteral("ab-1") : QString());
        EXPECT_EQ(button.slot, c.expected);
    }
}

TEST(MatrixButtonDataTest, RoundTripsOverEverySlot)
{
    std::vector<MatrixButtonData::Slot> places;
    for (const UiE::EFreeChannelSlotType type : uirectest::AllValues<UiE::EFreeChannelSlotType>())
        places.emplace_back(type);
    for (const int number : {0, 1, 63, std::numeric_limits<int>::max(), -1})
        places.emplace_back(number);
    for (const auto& slot : places)
    {
        for (const QString& abonent : {QStringLiteral("ab"), QString()})
        {
            const MatrixButtonData button(abonent, slot);
            RestApi::LayoutButton rest;
            button.ToRest(rest);
            ASSERT_TRUE(rest.slot.has_value());
            const MatrixButtonData back(rest);
            EXPECT_EQ(back, button);
            EXPECT_EQ(back.abonentId, button.abonentId);
            EXPECT_EQ(back.slot, button.slot);
            // And as the server reads and writes it.
            const std::wstring json = uirectest::Written(rest);
            EXPECT_EQ(uirectest::Written(uirectest::ReadRecord<RestApi::LayoutButton>(json)), json);
        }
    }
}

// ---------------------------------------------------------------- users

TEST(UserDataTest, AbsentAndEachMember)
{
    using R = RestApi::User;
    using D = UserData;
    R base;
    base.id = L"u-1";
    const D absent(base);
    EXPECT_EQ(absent.id, QStringLiteral("u-1"));
    EXPECT_TRUE(absent.name.isEmpty());
    EXPECT_EQ(absent.role, UiE::UserRole::Operator);
    EXPECT_TRUE(absent.permissions.empty());
    EXPECT_FALSE(absent.blocked);
    EXPECT_TRUE(absent.blockReason.isEmpty());
    EXPECT_EQ(absent.passwordExpirationTime, 0);
    EXPECT_TRUE(absent.passwordHistory.empty());

    std::vector<MemberCase<R, D>> cases{
        {"Name", [](R& r) { r.name = L"Иван"; }, [](const D& d) { EXPECT_EQ(d.name, QStringLiteral("Иван")); }},
        {"Permissions",
         [](R& r) {
             r.permissions = std::vector<OrvanelCommon::UiPermission>{OrvanelCommon::UiPermission::Connections,
                                                                       OrvanelCommon::UiPermission::ConnectionsGroups};
         },
         [](const D& d) {
             EXPECT_EQ(d.permissions, (std::vector<int>{static_cast<int>(OrvanelCommon::UiPermission::Connections),
                                                        static_cast<int>(OrvanelCommon::UiPermission::ConnectionsGroups)}));
         }},
        {"Blocked", [](R& r) { r.blocked = true; }, [](const D& d) { EXPECT_TRUE(d.blocked); }},
        {"BlockReason", [](R& r) { r.blockReason = L"why"; },
         [](const D& d) { EXPECT_EQ(d.blockReason, QStringLiteral("why")); }},
        {"PasswordExpirationTime", [](R& r) { r.passwordExpirationTime = 1700000000000; },
         [](const D& d) { EXPECT_EQ(d.passwordExpirationTime, 1700000000000); }},
        {"PasswordHistory", [](R& r) { r.passwordHistory = std::deque<std::wstring>{L"h1", L"h2"}; },
         [](const D& d) { EXPECT_EQ(d.passwordHistory, (std::deque<std::wstring>{L"h1", L"h2"})); }},
        {"Password and UnblockTime are not taken",
         [](R& r) {
             r.password = L"secret";
             r.unblockTime = 5;
         },
         [](const D& d) {
             EXPECT_TRUE(d.name.isEmpty());
             EXPECT_TRUE(d.passwordHistory.empty());
         }},
        {"unknown role", [](R& r) { r.role = static_cast<OrvanelCommon::UserRole>(42); },
         [](const D& d) { EXPECT_EQ(d.role, UiE::UserRole::Abonent); }},
    };
    const std::pair<OrvanelCommon::UserRole, UiE::UserRole> roles[] = {
        {OrvanelCommon::UserRole::Abonent, UiE::UserRole::Abonent},
        {OrvanelCommon::UserRole::Operator, UiE::UserRole::Operator},
        {OrvanelCommon::UserRole::Coordinator, UiE::UserRole::Coordinator},
        {OrvanelCommon::UserRole::Admin, UiE::UserRole::Admin},
    };
    for (const auto& [rest, ui] : roles)
        cases.push_back({"Role", [rest = rest](R& r) { r.role = rest; },
                         [ui = ui](const D& d) { EXPECT_EQ(d.role, ui); }});
    uirectest::ExpectEachMember<D>(base, cases);
}

// ---------------------------------------------------------------- echo canceller

TEST(EchoCancellerItemDataTest, AllSixMembersBothWays)
{
    const EchoCancellerItemData fresh{EchoCancellerItemData::RestItem{}};
    EXPECT_EQ(fresh, EchoCancellerItemData{});
    EXPECT_TRUE(fresh.enabled);
    EXPECT_TRUE(fresh.abonentIn);
    EXPECT_FALSE(fresh.refAbonentIn);

    for (const wchar_t* json :
         {LR"({"AbonentId":"a","AbonentIn":false,"EchoDelayMs":120,"Enabled":false,"RefAbonentId":"r","RefAbonentIn":true})",
          LR"({"AbonentId":"","AbonentIn":true,"EchoDelayMs":-5,"Enabled":true,"RefAbonentId":"","RefAbonentIn":false})"})
    {
        const EchoCancellerItemData data(uirectest::ReadRecord<EchoCancellerItemData::RestItem>(json));
        EchoCancellerItemData::RestItem back;
        data.ToRest(back);
        EXPECT_EQ(uirectest::Written(back), json);
        EXPECT_EQ(EchoCancellerItemData(back), data);
    }
    const EchoCancellerItemData direct(false, QStringLiteral("a"), false, QStringLiteral("r"), true, 120);
    EXPECT_EQ(direct.echoDelayMs, 120);
    EXPECT_EQ(direct.refAbonentId, QStringLiteral("r"));
}

// ---------------------------------------------------------------- GPIO

TEST(GpioValueItemTest, AbsentAndEachMember)
{
    using R = RestApi::GPIData;
    using D = GpioValueItem;
    R base;
    base.index = 3;
    const D absent(base);
    EXPECT_EQ(absent.index, 3u);
    EXPECT_TRUE(absent.name.isEmpty());
    EXPECT_FALSE(absent.value);
    EXPECT_EQ(absent.userValue, UiE::UserValue::Undefined);
    uirectest::ExpectEachMember<D>(base, std::vector<MemberCase<R, D>>{
        {"Name", [](R& r) { r.name = L"Door"; }, [](const D& d) { EXPECT_EQ(d.name, QStringLiteral("Door")); }},
        {"Value", [](R& r) { r.value = true; }, [](const D& d) { EXPECT_TRUE(d.value); }},
        {"UserValue Undefined", [](R& r) { r.userValue = OrvanelCommon::UserValue::Undefined; },
         [](const D& d) { EXPECT_EQ(d.userValue, UiE::UserValue::Undefined); }},
        {"UserValue False", [](R& r) { r.userValue = OrvanelCommon::UserValue::False; },
         [](const D& d) { EXPECT_EQ(d.userValue, UiE::UserValue::False); }},
        {"UserValue True", [](R& r) { r.userValue = OrvanelCommon::UserValue::True; },
         [](const D& d) { EXPECT_EQ(d.userValue, UiE::UserValue::True); }},
        {"UserValue unknown", [](R& r) { r.userValue = static_cast<OrvanelCommon::UserValue>(5); },
         [](const D& d) { EXPECT_EQ(d.userValue, UiE::UserValue::Undefined); }},
    });
}

TEST(GpioValueItemTest, RoundTripsOverEveryUserValue)
{
    for (const UiE::UserValue userValue : uirectest::AllValues<UiE::UserValue>())
    {
        const GpioValueItem item(4000000000u, QStringLiteral("Вход"), true, userValue);
        RestApi::GPIData rest;
        item.ToRest(rest);
        EXPECT_TRUE(rest.name && rest.value && rest.userValue);
        EXPECT_EQ(GpioValueItem(rest), item);
        const std::wstring json = uirectest::Written(rest);
        EXPECT_EQ(uirectest::Written(uirectest::ReadRecord<RestApi::GPIData>(json)), json);
    }
    // A UI value the map lacks is sent as the REST zero value.
    RestApi::GPIData rest;
    GpioValueItem(1, QString(), false, static_cast<UiE::UserValue>(9)).ToRest(rest);
    EXPECT_EQ(rest.userValue, OrvanelCommon::UserValue::False);
}

TEST(GpioValueItemTest, DeviceListsKeepTheirOrder)
{
    std::vector<RestApi::GPIData> inputs(2);
    inputs[0].index = 2;
    inputs[1].index = 1;
    std::vector<RestApi::GPOData> outputs(1);
    outputs[0].index = 7;
    const GPIOInfoData both(QStringLiteral("d"), UiE::DeviceType::VX612, QStringLiteral("Panel"), &inputs, &outputs);
    ASSERT_EQ(both.gpi.size(), 2u);
    EXPECT_EQ(both.gpi[0].index, 2u);
    EXPECT_EQ(both.gpi[1].index, 1u);
    ASSERT_EQ(both.gpo.size(), 1u);
    EXPECT_EQ(both.gpo[0].index, 7u);
    EXPECT_EQ(both.deviceType, UiE::DeviceType::VX612);
    const GPIOInfoData none(QStringLiteral("d"), UiE::DeviceType::VX604, QString(), nullptr, nullptr);
    EXPECT_TRUE(none.gpi.empty());
    EXPECT_TRUE(none.gpo.empty());
}

// ---------------------------------------------------------------- change detection

TEST(SmallRecordsChangeDetectionTest, OnlyConfigurationMakesRecordsDiffer)
{
    struct Case
    {
        const char* name;
        std::function<bool()> equal;
        bool expected;
    };
    const auto machine = [](const std::function<void(AutomationStateMachineData&)>& change) {
        AutomationStateMachineData a;
        a.id = QStringLiteral("sm");
        a.eventsOnId = QStringList{QStringLiteral("e1"), QStringLiteral("e2")};
        AutomationStateMachineData b = a;
        change(b);
        EXPECT_EQ(a == b, !(a != b));
        return a == b;
    };
    const auto group = [](const std::function<void(MatrixGroupData&)>& change) {
        MatrixGroupData a;
        a.id = QStringLiteral("g");
        MatrixGroupData b = a;
        change(b);
        EXPECT_EQ(a == b, !(a != b));
        return a == b;
    };
    const auto button = [](MatrixButtonData::Slot x, MatrixButtonData::Slot y) {
        return MatrixButtonData(QStringLiteral("ab"), x) == MatrixButtonData(QStringLiteral("ab"), y);
    };
    using T = UiE::EFreeChannelSlotType;
    const std::vector<Case> cases{
        {"trigger counter", [&] { return machine([](auto& m) { m.triggerCounter = 99; }); }, true},
        {"error text", [&] { return machine([](auto& m) { m.errorStr = QStringLiteral("boom"); }); }, true},
        {"validation error text",
         [&] { return machine([](auto& m) { m.validationErrorStr = QStringLiteral("bad"); }); }, true},
        {"id", [&] { return machine([](auto& m) { m.id = QStringLiteral("other"); }); }, false},
        {"enabled", [&] { return machine([](auto& m) { m.enabled = true; }); }, false},
        {"user name", [&] { return machine([](auto& m) { m.userName = QStringLiteral("n"); }); }, false},
        {"type", [&] { return machine([](auto& m) { m.automatonType = UiE::AutomatonType::Full; }); }, false},
        {"start actions", [&] { return machine([](auto& m) { m.startActionsEnabled = true; }); }, false},
        {"comment", [&] { return machine([](auto& m) { m.comment = QStringLiteral("c"); }); }, false},
        {"start condition", [&] { return machine([](auto& m) { m.startConditionOn = QStringLiteral("c"); }); }, false},
        {"condition on", [&] { return machine([](auto& m) { m.conditionOn = QStringLiteral("c"); }); }, false},
        {"condition off", [&] { return machine([](auto& m) { m.conditionOff = QStringLiteral("c"); }); }, false},
        {"events on order",
         [&] { return machine([](auto& m) { m.eventsOnId = QStringList{QStringLiteral("e2"), QStringLiteral("e1")}; }); },
         false},
        {"events off", [&] { return machine([](auto& m) { m.eventsOffId << QStringLiteral("x"); }); }, false},
        {"actions on", [&] { return machine([](auto& m) { m.actionsOn << QStringLiteral("x"); }); }, false},
        {"actions off", [&] { return machine([](auto& m) { m.actionsOff << QStringLiteral("x"); }); }, false},
        {"group name", [&] { return group([](auto& g) { g.name = QStringLiteral("n"); }); }, false},
        {"group colour", [&] { return group([](auto& g) { g.color = QStringLiteral("#000001"); }); }, false},
        {"group id", [&] { return group([](auto& g) { g.id = QStringLiteral("h"); }); }, false},
        {"layout title",
         [] {
             MatrixLayoutInfoData a;
             MatrixLayoutInfoData b;
             b.title = QStringLiteral("t");
             return a == b;
         },
         false},
        {"button slot 3 against Temporary", [&] { return button(3, T::Temporary); }, false},
        {"button Temporary against Permanent", [&] { return button(T::Temporary, T::Permanent); }, false},
        {"button slot 0 against free slot Permanent (both 0)", [&] { return button(0, T::Permanent); }, false},
        {"button same slot", [&] { return button(5, 5); }, true},
        {"button other abonent",
         [] {
             return MatrixButtonData(QStringLiteral("a"), 1) == MatrixButtonData(QStringLiteral("b"), 1);
         },
         false},
        {"echo delay",
         [] {
             EchoCancellerItemData a;
             EchoCancellerItemData b;
             b.echoDelayMs = 1;
             return a == b;
         },
         false},
        {"echo reference input",
         [] {
             EchoCancellerItemData a;
             EchoCancellerItemData b;
             b.refAbonentIn = true;
             return a == b;
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.equal(), c.expected);
    }
}
} // namespace

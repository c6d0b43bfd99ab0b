/*
 * Checks the JSON form of the automation records and the parsers for the texts inside them. State
 * machines and capabilities are read, compared and written back, with care for the difference
 * between a member that is unset and one that is set but empty. The text parsers split a
 * colon-separated text into a kind and its parameters, and fill a variant that stays at its
 * default when the text is refused. The last test joins both halves: generated records must
 * survive reading and writing, and their variables, events and actions must parse.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Generator.h"
#include "records/RecordFields.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/AutomationTexts.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
using namespace OrvanelCommon;
using namespace OrvanelCommon::Automation;
using Machine = RestApi::AutomationStateMachine;
using Redundancy::ServerRole;
using resttest::Parsed;
using resttest::Written;

// ---------------------------------------------------------------- state machine

TEST(AutomationStateMachine, ReadingKeysSetsAndLists)
{
    struct Case
    {
        std::wstring text;
        std::function<void(Machine&)> expect; // applied to a new record
    };
    // The first two rows expect an untouched record: a value of the wrong type, or a negative
    // counter, leaves its member unset and does not make reading fail.
    const std::vector<Case> cases = {
        {L"{}", [](Machine&) {}},
        {L"{\"Id\":5,\"Enabled\":\"yes\",\"TriggerCounter\":-1,\"UserName\":null}", [](Machine&) {}},
        {L"{\"Id\":\"sm1\",\"Enabled\":null,\"TriggerCounter\":4294967295,\"ErrorStr\":\"\"}",
         [](Machine& m)
         {
             m.id = L"sm1";
             // A null Enabled is read as false, while the null UserName in the row above leaves
             // that member unset.
             m.enabled = false;
             // The largest 32-bit value is still taken.
             m.triggerCounter = 4294967295u;
             // An empty text counts as set, so it does not equal a missing key.
             m.errorStr = L"";
         }},
        // "Type": an unknown text reads as Full; no text leaves it unset.
        {L"{\"Type\":\"ConditionOperated\"}", [](Machine& m) { m.type = AutomatonType::ConditionOperated; }},
        {L"{\"Type\":\"Partial\"}", [](Machine& m) { m.type = AutomatonType::Full; }},
        {L"{\"Type\":\"conditionoperated\"}", [](Machine& m) { m.type = AutomatonType::Full; }},
        {L"{\"Type\":1}", [](Machine&) {}},
        // Sets: only arrays, duplicates collapse.
        {L"{\"StartOnVarIds\":[\"b\",\"a\",\"b\"]}",
         [](Machine& m) {
             m.startOnVarIds = Machine::TextSet{L"a", L"b"};
         }},
        {L"{\"StartOnVarIds\":\"a\",\"OnVarIds\":{},\"OffVarIds\":[]}", [](Machine& m) { m.offVarIds.emplace(); }},
        // Lists: present is set; up to the first element that is not a text.
        {L"{\"EventsOnId\":[\"Gpi:d:1:On\",5,\"x\"],\"EventsOffId\":[],\"ActionsOnId\":\"x\"}",
         [](Machine& m)
         {
             // The 5 ends the list, so the "x" behind it is dropped although it is a text. Reading
             // as a whole still succeeds.
             m.eventsOnId = Machine::TextList{L"Gpi:d:1:On"};
             m.eventsOffId.emplace();
             // ActionsOnId holds a text, not an array, and still becomes a set but empty list. The
             // variable sets above differ: a value that is no array leaves them alone.
             m.actionsOnId.emplace();
         }},
        {L"{\"ActionsOffId\":[\"b\",\"a\",\"b\"]}",
         [](Machine& m) {
             // A list keeps its order and its duplicates, since actions may be repeated on
             // purpose; a set would turn this into a, b.
             m.actionsOffId = Machine::TextList{L"b", L"a", L"b"};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        // Starts with nothing set, and the callback fills in only what the row names. Comparing
        // whole records then also proves that no other member was touched.
        Machine expected;
        c.expect(expected);
        Machine read;
        EXPECT_TRUE(read.FromJson(Parsed(c.text)));
        EXPECT_TRUE(read == expected) << RestApi::LogText(read);
    }
}

TEST(AutomationStateMachine, VariableSetsAreReplacedOnlyByArrays)
{
    Machine held;
    held.startOnVarIds = Machine::TextSet{L"ServerActive:A"};
    held.onVarIds = Machine::TextSet{L"DeviceEnabled:d"};
    held.offVarIds = Machine::TextSet{L"AbonentEnabled:a"};
    held.eventsOnId = Machine::TextList{L"x"};
    // Reading goes into a filled copy, so members that survive can be told from members that were
    // replaced; a new record could not show this.
    Machine read = held;
    ASSERT_TRUE(read.FromJson(Parsed(L"{\"StartOnVarIds\":\"a\",\"OnVarIds\":{},\"OffVarIds\":[]}")));
    EXPECT_EQ(read.startOnVarIds, held.startOnVarIds);
    EXPECT_EQ(read.onVarIds, held.onVarIds);
    // An empty array is still an array: it replaces the old set with an empty one.
    EXPECT_EQ(read.offVarIds, Machine::TextSet{});
    // The lists are not: a missing key unsets them.
    EXPECT_FALSE(read.eventsOnId.has_value());
}

TEST(AutomationStateMachine, StructuralFaultsThrow)
{
    // The root has to be an object, and a set must hold texts only. A wrong element in a set
    // throws, where the same element in a list would just end the list.
    for (const wchar_t* text : {L"[]", L"\"sm\"", L"null", L"{\"OnVarIds\":[\"a\",5]}", L"{\"OffVarIds\":[null]}"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        Machine read;
        EXPECT_THROW((void)read.FromJson(Parsed(text)), JSON::Exception);
    }
}

TEST(AutomationStateMachine, WritesSetMembersOnlyAndNothingSetAsEmptyObject)
{
    // Nothing set: {} rather than a value without content.
    EXPECT_EQ(Written(Machine{}), L"{}");

    Machine m;
    m.startOnVarIds = Machine::TextSet{L"b", L"a"};
    // Set but empty, so the key is written with [] and not left out.
    m.eventsOnId.emplace();
    // "z" before "a" shows that a list is written in its own order, while the set above comes out
    // sorted as a, b.
    m.actionsOnId = Machine::TextList{L"z", L"a"};
    m.type = AutomatonType::ConditionOperated;
    // The keys come out in alphabetical order, whatever order the members were filled in. Members
    // left unset, such as the id, have no key.
    EXPECT_EQ(Written(m), L"{\"ActionsOnId\":[\"z\",\"a\"],\"EventsOnId\":[],\"StartOnVarIds\":[\"a\",\"b\"],"
                          L"\"Type\":\"ConditionOperated\"}");
}

TEST(AutomationStateMachine, WrittenThenReadGivesTheSameRecord)
{
    // Members that are set but empty, such as the comment, offVarIds and eventsOffId, are mixed in
    // on purpose of the comparison: if writing dropped them, the record read back would hold them
    // unset and no longer be equal.
    Machine m;
    m.id = L"sm1";
    m.enabled = true;
    m.userName = L"Tür öffnen";
    m.type = AutomatonType::Full;
    m.startActionsEnabled = false;
    m.comment = L"";
    m.startConditionOn = L"(0)";
    m.startOnVarIds = Machine::TextSet{L"ServerActive:A"};
    m.conditionOn = L"(0) & (1)";
    m.onVarIds = Machine::TextSet{L"Gpi:d1:1", L"DeviceEnabled:d1"};
    m.conditionOff = L"!(0)";
    m.offVarIds.emplace();
    m.eventsOnId = Machine::TextList{L"Gpi:d1:1:On"};
    m.eventsOffId = Machine::TextList{};
    m.actionsOnId = Machine::TextList{L"Gpo:d1:2:On", L"Mute:In:ab1"};
    m.actionsOffId = Machine::TextList{L"ActivateServer:B"};
    m.errorStr = L"e";
    m.validationErrorStr = L"v";
    m.triggerCounter = 12;
    JSON::Value written;
    // The JSON value is passed on directly, without going through text, so this covers the two
    // record methods alone.
    m.ToJson(written);
    Machine read;
    ASSERT_TRUE(read.FromJson(written));
    EXPECT_TRUE(read == m) << written.ToString();
}

// ---------------------------------------------------------------- capabilities

TEST(AutomationCapabilities, ReadsThreeListsAndStopsAtABadElement)
{
    AutomationCapabilities caps;
    // An entry from an earlier use of the object. The JSON below has no Actions key, and the entry
    // must be gone after reading all the same.
    caps.actions.emplace_back().id = L"stale";
    // The second variable has a number as its id, which reads as an empty text and does not drop
    // the variable. The text "bad" is no object and ends the list, so the entry with the id
    // "after" is never reached. Events is an object and not an array, which gives an empty list.
    ASSERT_TRUE(caps.FromJson(
        Parsed(L"{\"Variables\":[{\"Id\":\"Gpi\",\"UserName\":\"GPI\",\"Description\":\"d\","
               L"\"Parameters\":[\"DeviceId\",\"GpioPinNum\"]},"
               L"{\"Id\":5,\"Parameters\":[\"Nope\",\"OnOff\",7,\"DeviceId\"]},\"bad\",{\"Id\":\"after\"}],"
               L"\"Events\":{\"Id\":\"x\"}}")));
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(caps.variables.size(), 2u);
    EXPECT_EQ(caps.variables[0].id, L"Gpi");
    EXPECT_EQ(caps.variables[0].userName, L"GPI");
    EXPECT_EQ(caps.variables[0].description, L"d");
    EXPECT_EQ(caps.variables[0].parameters,
              (std::vector<AutomationParamType>{AutomationParamType::DeviceId, AutomationParamType::GpioPinNum}));
    // An unknown parameter text is Undefined; the list ends at a non-text.
    EXPECT_EQ(caps.variables[1].id, L"");
    EXPECT_EQ(caps.variables[1].parameters,
              (std::vector<AutomationParamType>{AutomationParamType::Undefined, AutomationParamType::OnOff}));
    EXPECT_TRUE(caps.events.empty());
    // Emptied first.
    EXPECT_TRUE(caps.actions.empty());

    // Unlike a state machine, capabilities do not throw on a root that is no object: reading
    // succeeds and gives empty lists.
    for (const wchar_t* text : {L"[]", L"5", L"{\"Variables\":5}"})
    {
        AutomationCapabilities none;
        EXPECT_TRUE(none.FromJson(Parsed(text)));
        EXPECT_TRUE(none == AutomationCapabilities{});
    }
}

// ---------------------------------------------------------------- text parsers

struct VariableCase
{
    // The same text is given to both parsers. A trailing On or Off is what turns a variable into a
    // condition, so no row fills both results.
    std::wstring text;
    std::optional<VariableData> variable;  // empty: not a valid variable
    std::optional<VariableData> condition; // the data of a valid condition
    bool on = false;                       // its value
};

TEST(AutomationTexts, VariablesAndConditions)
{
    // Splits into 100001 empty tokens. A huge text without any content has to be refused like a
    // short one.
    const std::wstring colons(100000, L':');
    // A pin in a variable or condition runs from 1 to 255. The digits are read up to the first
    // other character, so " \t+7x" gives 7, but at least one digit is needed and a minus sign is
    // refused even before 0. Cut down to a byte, 259 would be 256 + 3 and pass for pin 3.
    const std::vector<VariableCase> cases = {
        {L"Gpi:dev1:3", GpiVariable{L"dev1", 3}, std::nullopt},
        {L"Gpi:dev1:3:On", std::nullopt, GpiVariable{L"dev1", 3}, true},
        {L"Gpi:dev1:0:On", std::nullopt, std::nullopt},
        {L"Gpi:dev1:0", std::nullopt, std::nullopt},
        // A pin is one byte: a larger number names no pin (it would
        // otherwise wrap onto another one).
        {L"Gpi:dev1:255:On", std::nullopt, GpiVariable{L"dev1", 255}, true},
        {L"Gpi:dev1:259:On", std::nullopt, std::nullopt},
        {L"Gpi:dev1:256", std::nullopt, std::nullopt},
        {L"Gpi:dev1:4294967295", std::nullopt, std::nullopt},
        {L"Gpi:dev1:4294967296", std::nullopt, std::nullopt},
        {L"Gpi:dev1:99999999999999999999999", std::nullopt, std::nullopt},
        // Blanks and a sign before the digits; anything after them.
        {L"Gpi:dev1: \t+7x", GpiVariable{L"dev1", 7}, std::nullopt},
        {L"Gpi:dev1:+", std::nullopt, std::nullopt},
        {L"Gpi:dev1:-3", std::nullopt, std::nullopt},
        {L"Gpi:dev1:-0", std::nullopt, std::nullopt},
        {L"Gpi:dev1:x3", std::nullopt, std::nullopt},
        {L"Gpi:dev1:", std::nullopt, std::nullopt},
        {L"Gpi:dev1:+-3", std::nullopt, std::nullopt},
        // Empty tokens stay tokens.
        {L"Gpi::3:On", std::nullopt, GpiVariable{L"", 3}, true},
        {L"Gpi::3", GpiVariable{L"", 3}, std::nullopt},
        {L"", std::nullopt, std::nullopt},
        {L":", std::nullopt, std::nullopt},
        {colons, std::nullopt, std::nullopt},
        {L"Gpi" + colons, std::nullopt, std::nullopt},
        {L"gpi:dev1:3", std::nullopt, std::nullopt},
        {L"Gpi:dev1:3:on", std::nullopt, std::nullopt},
        {L"ServerActive:A:On", std::nullopt, ServerActiveVariable{ServerRole::A}, true},
        {L"ServerActive:B", ServerActiveVariable{ServerRole::B}, std::nullopt},
        {L"ServerActive:a:On", std::nullopt, std::nullopt},
        {L"ServerActive:C", std::nullopt, std::nullopt},
        {L"DeviceConnected:d:Off", std::nullopt, DeviceConnectedVariable{L"d"}, false},
        {L"DeviceEnabled:d", DeviceEnabledVariable{L"d"}, std::nullopt},
        {L"TelephoneHybridAir:sm1:On", std::nullopt, TelephoneHybridAirVariable{L"sm1"}, true},
        {L"AbonentState:Dialog:ab1:sm1", AbonentStateVariable{IntercomConnectionState::Dialog, L"ab1", L"sm1"},
         std::nullopt},
        {L"AbonentState:Disabled:ab1:sm1:Off", std::nullopt,
         AbonentStateVariable{IntercomConnectionState::Disabled, L"ab1", L"sm1"}, false},
        {L"AbonentState:Mute:ab1:sm1", std::nullopt, std::nullopt},
        {L"AbonentSipStatus:Conversation:ab1", AbonentSipStatusVariable{SipStatus::Conversation, L"ab1"}, std::nullopt},
        {L"AbonentSipStatus:Busy:ab1", std::nullopt, std::nullopt},
        {L"AbonentEnabled:ab1:On", std::nullopt, AbonentEnabledVariable{L"ab1"}, true},
        {L"AbonentEnabled:ab1:On:On", std::nullopt, std::nullopt},
        // Kinds of the other form.
        {L"Gpo:dev1:2:On", std::nullopt, std::nullopt},
        {L"Message:hello", std::nullopt, std::nullopt},
    };
    for (const VariableCase& c : cases)
    {
        // Cut to 40 characters, so that a failure does not print the 100000 colons.
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 40)));
        const Variable variable = ParseVariable(c.text);
        EXPECT_EQ(variable.valid, c.variable.has_value());
        // For a refused text the expected data is a default VariableData: the parser must not
        // leave half-read parameters behind.
        EXPECT_TRUE(variable.data == c.variable.value_or(VariableData{}));
        const Condition condition = ParseCondition(c.text);
        EXPECT_EQ(condition.valid, c.condition.has_value());
        EXPECT_TRUE(condition.data == c.condition.value_or(VariableData{}));
        // The value is false for a refused text, so it says nothing unless valid is checked first.
        EXPECT_EQ(condition.on, c.condition.has_value() && c.on);
    }
}

TEST(AutomationTexts, Actions)
{
    struct Case
    {
        std::wstring text;
        std::optional<ActionData> action; // empty: not a valid action
    };
    // 258 is 256 + 2 and would switch pin 2 if it were narrowed. Toggle is accepted only where the
    // action holds a SwitchOperation, as for TelephoneHybridAir and UseHeadset; Gpo and the two
    // Enabled actions hold a bool and need On or Off. An empty id is accepted, as
    // "SetAbonentEnabled::On" shows.
    const std::vector<Case> cases = {
        {L"Gpo:dev1:2:On", GpoAction{L"dev1", 2, true}},
        {L"Gpo:dev1:258:Off", std::nullopt},
        {L"Gpo:dev1:2:Toggle", std::nullopt},
        {L"Gpo:dev1:0:On", std::nullopt},
        {L"Gpo:dev1:2", std::nullopt},
        {L"ActivateServer:B", ActivateServerAction{ServerRole::B}},
        {L"ActivateServer:b", std::nullopt},
        {L"TelephoneHybridAir:sm1:Toggle", TelephoneHybridAirAction{L"sm1", SwitchOperation::Toggle}},
        {L"TelephoneHybridAir:sm1:toggle", std::nullopt},
        {L"TelephoneHybridAir:sm1", std::nullopt},
        {L"SetAbonentState:Dialog:ab1:sm1", SetAbonentStateAction{IntercomConnectionState::Dialog, L"ab1", L"sm1"}},
        {L"SetAbonentState:Dialog:ab1", std::nullopt},
        {L"SetAbonentState:Dialog:ab1:sm1:x", std::nullopt},
        {L"Mute:In:ab1", MuteAction{L"ab1", true, true}},
        {L"UnMute:Out:ab1", MuteAction{L"ab1", false, false}},
        {L"Mute:Both:ab1", std::nullopt},
        {L"UseHeadset:dev1:Toggle", UseHeadsetAction{L"dev1", SwitchOperation::Toggle}},
        {L"UseHeadset:dev1:On", UseHeadsetAction{L"dev1", SwitchOperation::On}},
        {L"SetDeviceEnabled:dev1:Off", SetDeviceEnabledAction{L"dev1", false}},
        {L"SetDeviceEnabled:dev1:Toggle", std::nullopt},
        {L"SetAbonentEnabled::On", SetAbonentEnabledAction{L"", true}},
        {L"SetAbonentEnabled:ab1", std::nullopt},
        {L"", std::nullopt},
        {std::wstring(100000, L':'), std::nullopt},
        {L"Gpi:dev1:3:On", std::nullopt},
        {L"mute:In:ab1", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 40)));
        const Action action = ParseAction(c.text);
        EXPECT_EQ(action.valid, c.action.has_value());
        // As with variables, a refused action carries default data.
        EXPECT_TRUE(action.data == c.action.value_or(ActionData{}));
    }
    // The mute actions share their alternative and differ in the flag.
    EXPECT_EQ(ParseAction(L"Mute:In:ab1").data.index(), 5u);
    EXPECT_EQ(ParseAction(L"UnMute:In:ab1").data.index(), 5u);
    // index() is the zero-based place of an alternative in ActionData. Adding or moving an
    // alternative in front of one of these changes its number.
    EXPECT_EQ(ParseAction(L"SetAbonentEnabled:a:On").data.index(), 10u);
}

TEST(AutomationTexts, ParametersByType)
{
    using P = AutomationParamType;
    struct Case
    {
        std::wstring token;
        P type;
        // No value means that the token is refused for this type.
        std::optional<decltype(ParameterValue::value)> value;
    };
    // The type alone decides how a token is read: an empty text is a valid device id, but would be
    // no pin. Pin 0 is accepted here, while a whole text such as "Gpi:dev1:0" is refused, so the
    // limit to pins from 1 up is not kept by ParseParameter. Undefined and the unnamed type 12
    // accept nothing.
    const std::vector<Case> cases = {
        {L"", P::DeviceId, std::wstring()},
        {L"a b", P::Message, std::wstring(L"a b")},
        {L"12", P::GpioPinNum, GpioPin{12}},
        {L"\n\v\f\r 12", P::GpioPinNum, GpioPin{12}},
        {L"0", P::GpioPinNum, GpioPin{0}},
        {L"Tap", P::IntercomConnectionState, IntercomConnectionState::Tap},
        {L"tap", P::IntercomConnectionState, std::nullopt},
        {L"SipRegError", P::SipStatus, SipStatus::SipRegError},
        {L"A", P::ServerRole, ServerRole::A},
        {L"On", P::OnOff, true},
        {L"Off", P::OnOff, false},
        {L"ON", P::OnOff, std::nullopt},
        {L"Toggle", P::SwitchOperation, SwitchOperation::Toggle},
        {L"Out", P::Direction, Direction::Out},
        {L"x", P::Undefined, std::nullopt},
        {L"x", static_cast<P>(12), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.token) + " " + std::to_string(static_cast<int>(c.type)));
        const ParameterValue value = ParseParameter(c.token, c.type);
        EXPECT_EQ(value.valid, c.value.has_value());
        if (c.value.has_value())
        {
            // Variants are equal only if they hold the same alternative, so GpioPin 12 would not
            // match the text "12".
            EXPECT_TRUE(value.value == *c.value);
        }
    }
}

// ---------------------------------------------------------------- generated

TEST(AutomationGenerated, StateMachinesAndCapabilitiesWriteBackUnchangedAndTheirTextsParse)
{
    testserver::gen::GeneratorOptions options;
    // A fixed seed, meant to give the same records on each run.
    options.seed = 23;
    options.devices = 80;
    options.abonents = 400;
    options.connections = 100;
    options.stateMachines = 300;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    const nlohmann::json& machines = configuration.Find(testserver::gen::names::kStateMachines)->records;
    // Ensures that the loop below sees all the machines asked for and cannot pass by running over
    // an empty array.
    ASSERT_EQ(machines.size(), 300u);

    std::size_t texts = 0;
    for (const nlohmann::json& generated : machines)
    {
        Machine read;
        // An ASSERT, because the loops below call value() on the sets and lists, which throws for
        // a member left unset. The call also fills the record that those loops walk.
        ASSERT_EQ(resttest::WrittenBack(generated, read), generated);
        // The server's texts are all valid.
        for (const auto* set : {&read.startOnVarIds, &read.onVarIds, &read.offVarIds})
            for (const std::wstring& text : set->value())
            {
                // The sets hold bare variables without On or Off; the conditions refer to them by
                // number, as in "(0) & (1)".
                EXPECT_TRUE(ParseVariable(text).valid) << testing::PrintToString(text);
                ++texts;
            }
        for (const auto* list : {&read.eventsOnId, &read.eventsOffId})
            for (const std::wstring& text : list->value())
            {
                // Events carry the value that triggers them, so they must parse as conditions and
                // not as bare variables.
                EXPECT_TRUE(ParseCondition(text).valid) << testing::PrintToString(text);
                ++texts;
            }
        for (const auto* list : {&read.actionsOnId, &read.actionsOffId})
            for (const std::wstring& text : list->value())
            {
                EXPECT_TRUE(ParseAction(text).valid) << testing::PrintToString(text);
                ++texts;
            }
    }
    // With 300 machines this asks for more than six texts each on average. Without it, empty sets
    // and lists would let the loops pass without parsing anything.
    EXPECT_GT(texts, 2000u);

    const nlohmann::json& capabilities = configuration.Find(testserver::gen::names::kAutomationCapabilities)->records;
    AutomationCapabilities read;
    EXPECT_EQ(resttest::WrittenBack(capabilities, read), capabilities);
    // The same numbers of kinds as the parser tables above accept: eight for variables and nine
    // for actions, with Mute and UnMute counted apart although they share one alternative.
    EXPECT_EQ(read.variables.size(), 8u);
    EXPECT_EQ(read.actions.size(), 9u);
}
} // namespace

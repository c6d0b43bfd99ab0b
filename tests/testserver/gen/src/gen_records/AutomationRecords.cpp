/*
 * Composes state machines whose colon-separated texts refer to records of the same plan, and a
 * fixed description of the text kinds available. MakeStateMachine sets up a TextMaker on the
 * caller's generator and asks it for kinds counted up from the machine index, so neighbouring
 * machines rotate through the kinds. When the plan lacks what a kind needs, the text falls back to
 * one about server A or B. The tables in MakeAutomationCapabilities mirror the kinds and part
 * order of TextMaker, so the two must change together.
 */
#include "gen_records/AutomationRecords.h"

#include "gen_base/Texts.h"
#include "gen_records/ConnectionRecords.h"
#include "gen_records/DeviceKinds.h"
#include "gen_records/EnumTexts.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
// Turns a running number into a variable, condition or action text. It holds references to the
// plan and the generator, so it must not outlive either, and its draws form one sequence with
// those the caller makes directly.
class TextMaker
{
public:
    TextMaker(const RecordPlan& plan, SplitMix64& rng) : m_plan(plan), m_rng(rng)
    {
        // Collects indexes, not ids, because deviceIds and deviceTypes are parallel lists and the
        // pin count is looked up again by index later. DeviceKindOf throws on a type outside its
        // table, so a bad plan fails here.
        for (size_t d = 0; d < plan.deviceIds.size(); ++d)
            if (DeviceKindOf(plan.deviceTypes[d]).gpi > 0)
                m_gpiDevices.push_back(d);
    }

    // A variable text; `kind` picks the variable kind, so that the first
    // state machines name every kind.
    std::string Variable(size_t kind)
    {
        // Kinds 5, 6 and 7 name an abonent, so they are replaced before the switch can draw from
        // an empty list.
        if (kind % 8 >= 5 && m_plan.abonentIds.empty())
            return "ServerActive:A";
        switch (kind % 8)
        {
        case 0:
            if (!m_gpiDevices.empty())
            {
                const size_t device = m_gpiDevices[m_rng.Below(m_gpiDevices.size())];
                const auto pins = DeviceKindOf(m_plan.deviceTypes[device]).gpi;
                // Pins count from 1: with 4 pins, Below gives 0 to 3 and the text names pin 1 to
                // 4.
                return "Gpi:" + m_plan.deviceIds[device] + ':' + std::to_string(1 + m_rng.Below(pins));
            }
            return "ServerActive:A";
        case 1: return m_rng.Chance(50) ? "ServerActive:A" : "ServerActive:B";
        case 2: return "DeviceConnected:" + Device();
        case 3: return "DeviceEnabled:" + Device();
        case 4:
            if (!HasAutomationIds())
                return "ServerActive:B";
            return "TelephoneHybridAir:" + Automation();
        case 5:
        {
            if (!HasAutomationIds())
                return "ServerActive:A";
            // One draw per statement fixes their order. The operands of + may be evaluated in
            // either order, so drawing the state, abonent and automation id in a single expression
            // could give different texts on different compilers.
            std::string text = "AbonentState:" + texts::Pick(m_rng, kStates);
            text += ':' + Abonent();
            text += ':' + Automation();
            return text;
        }
        case 6:
        {
            std::string text = "AbonentSipStatus:" + texts::Pick(m_rng, texts::kSipStatus);
            return text + ':' + Abonent();
        }
        default: return "AbonentEnabled:" + Abonent();
        }
    }

    // A condition is a variable text with the value to compare appended, such as "DeviceEnabled:"
    // plus an id and ":On". The variable is drawn in its own statement, ahead of the draw for the
    // suffix.
    std::string Condition(size_t kind)
    {
        std::string text = Variable(kind);
        return text + (m_rng.Chance(50) ? ":On" : ":Off");
    }

    std::string Action(size_t kind)
    {
        const size_t k = kind % 9;
        // These four kinds name an abonent. Kind 3 needs an automation id as well, which its own
        // case checks.
        if ((k == 3 || k == 4 || k == 5 || k == 8) && m_plan.abonentIds.empty())
            return "ActivateServer:A";
        switch (k)
        {
        case 0:
            if (!m_gpiDevices.empty())
            {
                // Outputs are drawn from the list gathered by input count, so a device kind with
                // inputs must have at least one output too.
                const size_t device = m_gpiDevices[m_rng.Below(m_gpiDevices.size())];
                const auto pins = DeviceKindOf(m_plan.deviceTypes[device]).gpo;
                std::string text = "Gpo:" + m_plan.deviceIds[device];
                text += ':' + std::to_string(1 + m_rng.Below(pins));
                return text + (m_rng.Chance(50) ? ":On" : ":Off");
            }
            return "ActivateServer:A";
        case 1: return m_rng.Chance(50) ? "ActivateServer:A" : "ActivateServer:B";
        case 2:
        {
            if (!HasAutomationIds())
                return "ActivateServer:B";
            std::string text = "TelephoneHybridAir:" + Automation();
            return text + ':' + texts::Pick(m_rng, kSwitch);
        }
        case 3:
        {
            if (!HasAutomationIds())
                return "ActivateServer:A";
            std::string text = "SetAbonentState:" + texts::Pick(m_rng, kStates);
            text += ':' + Abonent();
            return text + ':' + Automation();
        }
        case 4:
        case 5:
        {
            // Both cases share this body and draw alike; only the prefix differs.
            std::string text = kind % 9 == 4 ? "Mute:" : "UnMute:";
            text += m_rng.Chance(50) ? "In:" : "Out:";
            return text + Abonent();
        }
        case 6:
        {
            std::string text = "UseHeadset:" + Device();
            return text + ':' + texts::Pick(m_rng, kSwitch);
        }
        case 7:
        {
            std::string text = "SetDeviceEnabled:" + Device();
            return text + (m_rng.Chance(50) ? ":On" : ":Off");
        }
        default:
        {
            std::string text = "SetAbonentEnabled:" + Abonent();
            return text + (m_rng.Chance(50) ? ":On" : ":Off");
        }
        }
    }

private:
    static constexpr std::array<std::string_view, 5> kStates = {"Off", "Listen", "Speak", "Dialog", "Tap"};
    static constexpr std::array<std::string_view, 3> kSwitch = {"Off", "On", "Toggle"};

    // Device and Abonent index directly and need a non-empty list. Variable and Action check for
    // abonents beforehand; for devices there is no fallback, so the plan must hold at least one.
    std::string Device() { return m_plan.deviceIds[m_rng.Below(m_plan.deviceIds.size())]; }
    std::string Abonent() { return m_plan.abonentIds[m_rng.Below(m_plan.abonentIds.size())]; }
    // Texts that name an automation id are made only when a connection has one.
    bool HasAutomationIds() const { return !m_plan.connectionIds.empty(); }
    std::string Automation()
    {
        // Counts the connections that have an id, those at 0, 3, 6 and so on, rounding up. With 7
        // connections this is 3, so the result is auto-0, auto-3 or auto-6. It must follow the
        // index % 3 rule in MakeConnection.
        const size_t withId = (m_plan.connectionIds.size() + 2) / 3;
        return AutomationIdOf(3 * m_rng.Below(withId));
    }

    const RecordPlan& m_plan;
    SplitMix64& m_rng;
    std::vector<size_t> m_gpiDevices;
};

// The set has already sorted the texts and merged equal ones; the vector only carries them into a
// JSON array.
json SortedSet(std::set<std::string> texts)
{
    return json(std::vector<std::string>(texts.begin(), texts.end()));
}
} // namespace

json MakeStateMachine(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    TextMaker maker(plan, rng);
    json machine = json::object();
    machine["Id"] = plan.stateMachineIds[index];
    machine["Enabled"] = rng.Chance(70);
    machine["UserName"] = MakeTitle(rng, index);
    machine["Type"] = texts::Pick(rng, texts::kAutomatonTypes);
    machine["StartActionsEnabled"] = rng.Chance(50);
    machine["Comment"] = TwoPlaces(rng, " → ");
    std::set<std::string> startVars, onVars, offVars;
    // Variables and conditions use kinds index to index + 6: machine 0 covers 0 to 6 and machine 1
    // adds 7. Actions use four kinds from index on, so kind 8 first comes up at machine 5.
    startVars.insert(maker.Variable(index));
    onVars.insert(maker.Variable(index + 1));
    onVars.insert(maker.Variable(index + 2));
    offVars.insert(maker.Variable(index + 3));
    machine["StartConditionOn"] = "(0)";
    machine["ConditionOn"] = "(0) & (1)";
    machine["ConditionOff"] = "!(0)";
    machine["StartOnVarIds"] = SortedSet(std::move(startVars));
    machine["OnVarIds"] = SortedSet(std::move(onVars));
    machine["OffVarIds"] = SortedSet(std::move(offVars));
    // A braced list is evaluated left to right, so the draws of its elements keep a fixed order.
    machine["EventsOnId"] = json::array({maker.Condition(index + 4), maker.Condition(index + 5)});
    machine["EventsOffId"] = json::array({maker.Condition(index + 6)});
    machine["ActionsOnId"] = json::array({maker.Action(index), maker.Action(index + 1)});
    machine["ActionsOffId"] = json::array({maker.Action(index + 2), maker.Action(index + 3)});
    // Machines 3, 7, 11 and so on carry an error text; the others get an empty string and draw no
    // place name.
    machine["ErrorStr"] = index % 4 == 3 ? "Ошибка: " + PlaceName(rng) : std::string();
    machine["ValidationErrorStr"] = "";
    machine["TriggerCounter"] = rng.Between(0, 1000);
    return machine;
}

json MakeAutomationCapabilities()
{
    struct Kind
    {
        const char* id;
        std::vector<const char*> parameters;
    };
    // Entries follow the case numbers of Variable, and their parameters the order of the parts
    // after the id: "AbonentState" is followed by state, abonent and automation id.
    const std::vector<Kind> variables = {
        {"Gpi", {"DeviceId", "GpioPinNum"}},
        {"ServerActive", {"ServerRole"}},
        {"DeviceConnected", {"DeviceId"}},
        {"DeviceEnabled", {"DeviceId"}},
        {"TelephoneHybridAir", {"AutomationId"}},
        {"AbonentState", {"IntercomConnectionState", "AbonentId", "AutomationId"}},
        {"AbonentSipStatus", {"SipStatus", "AbonentId"}},
        {"AbonentEnabled", {"AbonentId"}},
    };
    // Same arrangement for the cases of Action.
    const std::vector<Kind> actions = {
        {"Gpo", {"DeviceId", "GpioPinNum", "OnOff"}},
        {"ActivateServer", {"ServerRole"}},
        {"TelephoneHybridAir", {"AutomationId", "SwitchOperation"}},
        {"SetAbonentState", {"IntercomConnectionState", "AbonentId", "AutomationId"}},
        {"Mute", {"Direction", "AbonentId"}},
        {"UnMute", {"Direction", "AbonentId"}},
        {"UseHeadset", {"DeviceId", "SwitchOperation"}},
        {"SetDeviceEnabled", {"DeviceId", "OnOff"}},
        {"SetAbonentEnabled", {"AbonentId", "OnOff"}},
    };
    const auto list = [](const std::vector<Kind>& kinds, bool condition) {
        json out = json::array();
        for (const Kind& kind : kinds)
        {
            json parameters = json::array();
            for (const char* parameter : kind.parameters)
                parameters.push_back(parameter);
            // Events reuse the variable table; the extra parameter stands for the suffix that
            // Condition appends. Gpi thus has two parameters as a variable and three as an event.
            if (condition)
                parameters.push_back("OnOff");
            out.push_back(json{{"Id", kind.id},
                               {"UserName", kind.id},
                               {"Description", std::string("Beschreibung – ") + kind.id},
                               {"Parameters", std::move(parameters)}});
        }
        return out;
    };
    return json{{"Variables", list(variables, false)}, {"Events", list(variables, true)}, {"Actions", list(actions, false)}};
}
} // namespace testserver::gen

/*
 * Supplies the pieces that several kinds of record have in common, from single gain values to
 * whole partner descriptions. The larger pieces nest the smaller ones: a partner holds a device
 * cell, which holds a reference to an abonent, and a connection state beside it. Abonents are
 * passed as positions in the plan and turned into ids here. The random pieces draw from the
 * caller's generator, so the order of calls decides what each one gets.
 */
#include "gen_records/SharedRecords.h"

#include "gen_base/Texts.h"
#include "gen_records/DeviceKinds.h"
#include "gen_records/EnumTexts.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace testserver::gen
{
using json = nlohmann::json;

// Draws a whole number of half decibels and halves it, so results are exact: for -40 to -6 it
// draws from -80 to -12, and -25 gives -12.5.
double GainDb(SplitMix64& rng, int lowDb, int highDb)
{
    return static_cast<double>(rng.Between(lowDb * 2, highDb * 2)) / 2.0;
}

json SlotAssignment(const std::string& kind, const std::vector<uint32_t>& slots)
{
    json slot = json::object();
    slot["SlotType"] = kind;
    slot["Slots"] = slots;
    return slot;
}

json IntercomRef(bool group, const std::string& id)
{
    return json{{"Type", group ? "Group" : "Abonent"}, {"Id", id}};
}

json ConnectState(SplitMix64& rng)
{
    // An operation mode with its default connect state: the reader corrects
    // any state its mode forbids, so only an allowed pair reads back as sent.
    struct ModeState
    {
        std::string_view mode;
        std::string_view state;
    };
    // Mode and state are drawn as one row, never separately. The size must follow the rows: too
    // many won't compile, and too few leave rows of empty texts that can still be drawn.
    static constexpr std::array<ModeState, 17> kPairs = {{
        {"Any", "Dialog"}, {"ListenTap", "Listen"}, {"ListenDialog", "Listen"}, {"ListenTapDialog", "Listen"},
        {"OffListenDialog", "Off"}, {"OffTapDialog", "Off"}, {"OffListen", "Off"}, {"OffSpeak", "Off"},
        {"OffDialog", "Off"}, {"OffTap", "Off"}, {"ForcedOff", "Off"}, {"ForcedListen", "Listen"},
        {"ForcedTap", "Tap"}, {"ForcedSpeak", "Speak"}, {"ForcedDialog", "Dialog"}, {"IndependentDialog", "Off"},
        {"IndependentTapDialog", "Off"},
    }};
    const ModeState& pair = kPairs[rng.Below(kPairs.size())];
    json state = json::object();
    state["ConnectState"] = std::string(pair.state);
    state["OperationMode"] = std::string(pair.mode);
    state["TapMode"] = texts::Pick(rng, texts::kTapModes);
    state["VoxMode"] = "ListenDialog";
    state["Role"] = texts::Pick(rng, texts::kMemberRoles);
    state["SpeakControlMode"] = texts::Pick(rng, texts::kSpeakControlModes);
    state["DialogMode"] = texts::Pick(rng, texts::kDialogModes);
    state["StateControlMode"] = texts::Pick(rng, texts::kStateControlModes);
    return state;
}

json DeviceCell(const RecordPlan& plan, size_t abonent, SplitMix64& rng)
{
    json cell = json::object();
    cell["Ref"] = IntercomRef(false, plan.abonentIds[abonent]);
    cell["Name"] = MakeTitle(rng, abonent);
    cell["CellType"] = texts::Pick(rng, texts::kCellTypes);
    cell["Caps"] = texts::Pick(rng, texts::kCaps);
    // The type is found in steps: from the abonent to its device, from there to the wire number,
    // and from that to the text of the device kind.
    cell["DevType"] = std::string(DeviceKindOf(plan.deviceTypes[plan.abonentDevice[abonent]]).text);
    if (rng.Chance(50))
        cell["SipStatus"] = texts::Pick(rng, texts::kSipStatus);
    return cell;
}

json PartnerInfo(const RecordPlan& plan, size_t abonent, SplitMix64& rng)
{
    json partner = json::object();
    partner["Info"] = DeviceCell(plan, abonent, rng);
    partner["IcomState"] = ConnectState(rng);
    partner["NetStatus"] = texts::Pick(rng, texts::kNetStatus);
    partner["IsIgnoringConnection"] = rng.Chance(20);
    return partner;
}

json CustomAttributeValues(const RecordPlan& plan, uint8_t use, SplitMix64& rng)
{
    json values = json::object();
    // An attribute qualifies if it shares a bit with use: 5 matches kForGroups, as 5 & 4 is 4.
    // Those that don't match cost no draw.
    for (size_t i = 0; i < plan.attributeIds.size(); ++i)
        if ((plan.attributeUse[i] & use) != 0 && rng.Chance(50))
            values[plan.attributeIds[i]] = PlaceName(rng);
    return values;
}

json SortedAbonentIds(const RecordPlan& plan, size_t count, SplitMix64& rng)
{
    std::set<std::string> ids;
    // The loop below runs until the set holds count different ids, so asking for 8 out of 5 would
    // never end without this limit. It relies on the planned ids being distinct. The set also puts
    // them in text order, with "10" before "9".
    count = std::min(count, plan.abonentIds.size());
    while (ids.size() < count)
        ids.insert(plan.abonentIds[rng.Below(plan.abonentIds.size())]);
    return json(std::vector<std::string>(ids.begin(), ids.end()));
}

std::vector<uint32_t> DistinctNumbers(SplitMix64& rng, size_t count, uint32_t limit)
{
    std::vector<uint32_t> numbers;
    // Only limit different numbers exist below limit, so a larger count could never be reached. A
    // limit of 0 gives an empty list without a draw.
    count = std::min<size_t>(count, limit);
    numbers.reserve(count);
    while (numbers.size() < count)
    {
        const auto number = static_cast<uint32_t>(rng.Below(limit));
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    }
    // Numbers are kept in the order drawn until here; sorting makes the result ascending.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
} // namespace testserver::gen

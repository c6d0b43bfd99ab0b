/*
 * Builds one JSON object for each operator-view record, taking its id from the plan at the given
 * index and filling other members from the plan, the index or the random stream. Buttons and
 * meters name abonents by planned id, so the abonent records need not exist yet. The caller passes
 * an index that lies inside the matching id list. Each draw moves the shared generator on, so
 * adding or reordering draws changes the values that come after.
 */
#include "gen_records/OperatorRecords.h"

#include "gen_base/Texts.h"
#include "gen_records/EnumTexts.h"
#include "gen_records/SharedRecords.h"

namespace testserver::gen
{
using json = nlohmann::json;

json MakeGroup(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    json group = json::object();
    group["Id"] = plan.groupIds[index];
    group["Name"] = MakeTitle(rng, index);
    // The limit is 2 to the power 24, so the colour fits in 24 bits and the cast to a signed
    // 32-bit number can't turn it negative.
    group["Color"] = static_cast<int32_t>(rng.Below(0x1000000));
    return group;
}

json MakeLayout(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    json layout = json::object();
    layout["Info"] = json{{"Id", plan.layoutIds[index]}, {"Title", MakeTitle(rng, index)}};
    // Drawn before the buttons because their product sets how many are made: 4 columns and 3 rows
    // give 12.
    const auto columns = rng.Between(2, 8);
    const auto rows = rng.Between(1, 6);
    json buttons = json::array();
    for (int64_t b = 0; b < columns * rows; ++b)
    {
        json button = json::object();
        // Now and then a free button, which stands for no abonent.
        if (plan.abonentIds.empty() || rng.Chance(15))
        {
            button["AbonentId"] = "";
        }
        else
        {
            button["AbonentId"] = plan.abonentIds[rng.Below(plan.abonentIds.size())];
            // The second chance is tried only when the first fails, so of the buttons with an
            // abonent about 40 percent get a numbered slot, 18 percent a slot type without numbers
            // and 42 percent no slot. The 1 + Below(3) leaves out the first entry of kSlotTypes.
            if (rng.Chance(40))
                button["Slot"] = SlotAssignment("Slot", {static_cast<uint32_t>(rng.Below(40))});
            else if (rng.Chance(30))
                button["Slot"] = SlotAssignment(std::string(texts::kSlotTypes[1 + rng.Below(3)]), {});
        }
        buttons.push_back(std::move(button));
    }
    layout["Buttons"] = std::move(buttons);
    const auto meters = rng.Between(0, 8);
    json vu = json::array();
    // The same abonent may be picked twice. Without abonents the list stays empty, though
    // VuFieldTotal still carries the drawn count.
    for (int64_t m = 0; m < meters && !plan.abonentIds.empty(); ++m)
        vu.push_back(plan.abonentIds[rng.Below(plan.abonentIds.size())]);
    layout["VuAbonentIds"] = std::move(vu);
    layout["BtnFieldColumns"] = columns;
    layout["BtnFieldRows"] = rows;
    layout["VuFieldColumns"] = rng.Between(1, 4);
    layout["VuFieldRows"] = rng.Between(1, 2);
    layout["VuFieldTotal"] = meters;
    layout["EnableButtonField"] = rng.Chance(80);
    layout["EnableControlField"] = rng.Chance(70);
    layout["CanControlEdit"] = rng.Chance(50);
    layout["ControlFieldMode"] = texts::Pick(rng, texts::kControlFieldModes);
    layout["ControlFieldName"] = PlaceName(rng);
    return layout;
}

json MakeMatrix(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    json matrix = json::object();
    matrix["ID"] = plan.matrixIds[index];
    // Records 2, 5, 8 and so on have no Name member, and draw no title either.
    if (index % 3 != 2)
        matrix["Name"] = MakeTitle(rng, index);
    return matrix;
}

json MakeCustomAttribute(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    // A set of AttributeUse bits: 5 enables devices and groups but not abonents.
    const uint8_t use = plan.attributeUse[index];
    json attribute = json::object();
    attribute["Id"] = plan.attributeIds[index];
    attribute["EnableFilter"] = rng.Chance(50);
    attribute["EnableForDevices"] = (use & kForDevices) != 0;
    attribute["EnableForAbonents"] = (use & kForAbonents) != 0;
    attribute["EnableForGroups"] = (use & kForGroups) != 0;
    attribute["Titles"] = json{{"en", "Attribute " + std::to_string(index)}, {"ru", "Атрибут " + std::to_string(index)}};
    return attribute;
}
} // namespace testserver::gen

/*
 * Pins the JSON behaviour of groups, layouts and the matrix change notification, first with
 * hand-written cases and then with generated records. Unusable group values read as defaults,
 * whereas a layout is read into the values it already holds, and its members follow different
 * rules for absent or unreadable input; several tests therefore fill the target before reading. A
 * button list that stops early does not fail the layout around it. The generated records are
 * written back and compared in nlohmann::json, so the comparison does not rest on the JSON code
 * under test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "core/StringConvert.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "gen_model/Notifications.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MatrixConfigChangeNotify.h"
#include "rest_api/NotifyFactory.h"

namespace
{
using OrvanelCommon::ControlFieldMode;
using RestApi::Group;
using RestApi::Layout;
using RestApi::MatrixConfigChangeNotify;
using RestApi::MatrixInfo;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

TEST(Group, ReadingAndWriting)
{
    struct Case
    {
        const wchar_t* json;
        std::wstring id;
        std::wstring name;
        std::int32_t color;
        const wchar_t* written;
    };
    // Colour is a signed 32-bit number: -1 is kept, while 2147483648, one above the largest value,
    // reads as 0, as does a text. The value 16744448 is 255 * 65536 + 128 * 256. An array in place
    // of the object gives a default group without an exception.
    const Case cases[] = {
        {L"{\"Id\":\"g1\",\"Color\":\"red\"}", L"g1", L"", 0, L"{\"Color\":0,\"Id\":\"g1\",\"Name\":\"\"}"},
        // #FF8000 of the user interface.
        {L"{\"Id\":\"g2\",\"Name\":\"Stage\",\"Color\":16744448}", L"g2", L"Stage", 16744448,
         L"{\"Color\":16744448,\"Id\":\"g2\",\"Name\":\"Stage\"}"},
        {L"{\"Id\":7,\"Name\":null,\"Color\":2147483648}", L"", L"", 0, L"{\"Color\":0,\"Id\":\"\",\"Name\":\"\"}"},
        {L"{\"Color\":-1,\"Name\":\"x\"}", L"", L"x", -1, L"{\"Color\":-1,\"Id\":\"\",\"Name\":\"x\"}"},
        {L"[\"g3\"]", L"", L"", 0, L"{\"Color\":0,\"Id\":\"\",\"Name\":\"\"}"},
    };
    for (const Case& c : cases)
    {
        const Group group = ReadFrom<Group>(c.json);
        EXPECT_EQ(group.Id, c.id) << c.json;
        EXPECT_EQ(group.Name, c.name) << c.json;
        EXPECT_EQ(group.Color, c.color) << c.json;
        EXPECT_EQ(Written(group), c.written) << c.json;
        // The written text has all three keys even when the input lacked some, so reading it again
        // must give an equal group.
        EXPECT_TRUE(ReadFrom<Group>(Written(group)) == group) << c.json;
    }
}

TEST(Layout, EmptyObjectGivesTheDefaultsAndAllThirteenKeys)
{
    // The result equals a new layout because reading starts from one. Reading {} into a layout
    // that holds other values keeps some of them, as the next test shows.
    const Layout layout = ReadFrom<Layout>(L"{}");
    EXPECT_TRUE(layout == Layout{});
    EXPECT_TRUE(layout.EnableButtonField);
    EXPECT_TRUE(layout.EnableControlField);
    EXPECT_TRUE(layout.CanControlEdit);
    EXPECT_EQ(layout.ControlFieldMode, ControlFieldMode::Simple);
    // Lists, numbers and the nested info are written even when empty or zero, with the keys in
    // alphabetical order.
    EXPECT_EQ(Written(layout),
              L"{\"BtnFieldColumns\":0,\"BtnFieldRows\":0,\"Buttons\":[],\"CanControlEdit\":true,"
              L"\"ControlFieldMode\":\"Simple\",\"ControlFieldName\":\"\",\"EnableButtonField\":true,"
              L"\"EnableControlField\":true,\"Info\":{\"Id\":\"\",\"Title\":\"\"},\"VuAbonentIds\":[],"
              L"\"VuFieldColumns\":0,\"VuFieldRows\":0,\"VuFieldTotal\":0}");
}

TEST(Layout, MembersReadIntoTheLayoutHeld)
{
    // The member vu is the expected number of VuAbonentIds. That list ends at the first element
    // that is not a text, so ["a","b",1,"c"] gives 2.
    struct Case
    {
        const wchar_t* json;
        std::int64_t columns;
        bool buttonField;
        ControlFieldMode mode;
        std::wstring name;
        std::size_t vu;
    };
    // Read into a layout that holds other values than a new one.
    const Case cases[] = {
        {L"{}", 0, false, ControlFieldMode::Extended, L"held", 0},
        {L"{\"BtnFieldColumns\":5000000000,\"EnableButtonField\":\"yes\",\"ControlFieldName\":3}", 0, false,
         ControlFieldMode::Extended, L"held", 0},
        {L"{\"BtnFieldColumns\":12,\"EnableButtonField\":true,\"ControlFieldName\":\"Desk\"}", 12, true,
         ControlFieldMode::Extended, L"Desk", 0},
        {L"{\"BtnFieldColumns\":-3,\"ControlFieldMode\":\"extended\"}", -3, false, ControlFieldMode::Simple, L"held",
         0},
        {L"{\"BtnFieldColumns\":2.0,\"ControlFieldMode\":5}", 0, false, ControlFieldMode::Extended, L"held", 0},
        {L"{\"VuAbonentIds\":[\"a\",\"b\",1,\"c\"]}", 0, false, ControlFieldMode::Extended, L"held", 2},
        {L"{\"VuAbonentIds\":\"a\"}", 0, false, ControlFieldMode::Extended, L"held", 0},
    };
    for (const Case& c : cases)
    {
        // The values differ from those of a new layout, so that a kept value can be told from a
        // default.
        Layout layout;
        layout.BtnFieldColumns = 9;
        layout.EnableButtonField = false;
        layout.ControlFieldMode = ControlFieldMode::Extended;
        layout.ControlFieldName = L"held";
        layout.VuAbonentIds = {L"old"};
        // The read reports success for each case, including those with values of the wrong type.
        EXPECT_TRUE(layout.FromJson(Parsed(c.json)));
        EXPECT_EQ(layout.BtnFieldColumns, c.columns) << c.json;
        EXPECT_EQ(layout.EnableButtonField, c.buttonField) << c.json;
        EXPECT_EQ(layout.ControlFieldMode, c.mode) << c.json;
        EXPECT_EQ(layout.ControlFieldName, c.name) << c.json;
        EXPECT_EQ(layout.VuAbonentIds.size(), c.vu) << c.json;
        // This reads into another layout than the one filled above. It can still be equal because
        // all keys are written, so no member depends on what the target held.
        EXPECT_TRUE(ReadFrom<Layout>(Written(layout)) == layout) << c.json;
    }

    // A mode held without a text is written as "" and, missing, reads as Simple.
    Layout odd;
    // The value 7 is outside the named modes. Keeping the held mode when the key is missing works
    // for a mode that has a text, such as Extended above, but not for this one.
    odd.ControlFieldMode = static_cast<ControlFieldMode>(7);
    EXPECT_NE(Written(odd).find(L"\"ControlFieldMode\":\"\""), std::wstring::npos);
    EXPECT_TRUE(odd.FromJson(Parsed(L"{}")));
    EXPECT_EQ(odd.ControlFieldMode, ControlFieldMode::Simple);
}

TEST(Layout, ButtonListEndsAtAButtonThatFails)
{
    // The lists ids and slots run in parallel: slots[i] tells whether the button with ids[i] has a
    // slot, so both need the same length.
    struct Case
    {
        const wchar_t* buttons;
        std::vector<std::wstring> ids;
        std::vector<bool> slots;
    };
    const Case cases[] = {
        // a2's slot of kind Slot without numbers fails: a2 stays without its
        // slot, a3 is not read.
        {L"[{\"AbonentId\":\"a1\"},{\"AbonentId\":\"a2\",\"Slot\":{\"SlotType\":\"Slot\"}},{\"AbonentId\":\"a3\"}]",
         {L"a1", L"a2"},
         {false, false}},
        {L"[{\"AbonentId\":\"a1\",\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[4]}},{\"AbonentId\":\"\"}]",
         {L"a1", L""},
         {true, false}},
        // An element that is not an object ends the list with one new button.
        {L"[{\"AbonentId\":\"a1\"},7,{\"AbonentId\":\"a3\"}]", {L"a1", L""}, {false, false}},
        // A slot that is not an object reads as a free slot (Permanent).
        {L"[{\"AbonentId\":\"a1\",\"Slot\":[]},{\"AbonentId\":\"a2\"}]", {L"a1", L"a2"}, {true, false}},
        {L"{\"AbonentId\":\"a1\"}", {}, {}},
        {L"[]", {}, {}},
    };
    for (const Case& c : cases)
    {
        Layout layout;
        // Five buttons are held before the read and no case expects more than two, so elements
        // that were kept or appended to would show in the size.
        layout.Buttons.resize(5);
        // The read returns true even when the button list stopped early; the return value does not
        // tell a caller that buttons are missing.
        EXPECT_TRUE(layout.FromJson(
            Parsed(std::wstring(L"{\"Buttons\":") + c.buttons + L",\"ControlFieldName\":\"after\"}")));
        // Asserted rather than expected, because the loop below indexes the buttons by the
        // expected count.
        ASSERT_EQ(layout.Buttons.size(), c.ids.size()) << c.buttons;
        for (std::size_t i = 0; i < c.ids.size(); ++i)
        {
            EXPECT_EQ(layout.Buttons[i].abonentId, c.ids[i]) << c.buttons;
            EXPECT_EQ(layout.Buttons[i].slot.has_value(), c.slots[i]) << c.buttons;
        }
        // The rest of the layout is still read.
        EXPECT_EQ(layout.ControlFieldName, L"after") << c.buttons;
    }

    // Without "Buttons" the buttons held stay.
    Layout kept;
    // An absent key and a value of the wrong type differ here: without "Buttons" both buttons
    // stay, while an object in its place empties the list, as in the cases above.
    kept.Buttons.resize(2);
    EXPECT_TRUE(kept.FromJson(Parsed(L"{\"BtnFieldRows\":1}")));
    EXPECT_EQ(kept.Buttons.size(), 2u);
}

TEST(Layout, ValueThatIsNotAnObjectThrowsAtTheButtons)
{
    for (const wchar_t* text : {L"[]", L"3", L"null"})
    {
        // The layout is filled first to show how far reading gets before the exception. It is left
        // partly changed, with its info already reset and its buttons as they were.
        Layout layout;
        layout.Info.Id = L"old";
        layout.Buttons.resize(1);
        EXPECT_THROW(layout.FromJson(Parsed(text)), JSON::Exception) << WideToUtf8(text);
        EXPECT_EQ(layout.Info.Id, L"") << "the info was read from {} first";
        // The exception comes before the button list is touched, so the held button is still
        // there.
        EXPECT_EQ(layout.Buttons.size(), 1u);
    }
}

TEST(MatrixConfigChangeNotify, MatricesAndTheirNames)
{
    struct Case
    {
        const wchar_t* json;
        std::vector<MatrixInfo> infos;
        const wchar_t* config;
    };
    // An element that is not an object becomes a matrix with defaults and does not end the list,
    // unlike in a layout's buttons. A name that is missing or not a text stays unset and is then
    // not written, while "ID" is written even when empty.
    const Case cases[] = {
        {L"{\"Type\":\"MatrixConfigChangeNotify\",\"Config\":{\"Infos\":[{\"ID\":\"m1\"},{\"ID\":\"m2\",\"Name\":"
         L"\"Hall\"}]}}",
         {{L"m1", std::nullopt}, {L"m2", L"Hall"}},
         L"{\"Infos\":[{\"ID\":\"m1\"},{\"ID\":\"m2\",\"Name\":\"Hall\"}]}"},
        {L"{\"Type\":\"MatrixConfigChangeNotify\"}", {}, L"{\"Infos\":[]}"},
        {L"{\"Config\":{\"Infos\":{}}}", {}, L"{\"Infos\":[]}"},
        {L"{\"Config\":[1]}", {}, L"{\"Infos\":[]}"},
        {L"{\"Config\":{\"Infos\":[{\"ID\":3,\"Name\":4},\"x\"]}}",
         {{L"", std::nullopt}, {L"", std::nullopt}},
         L"{\"Infos\":[{\"ID\":\"\"},{\"ID\":\"\"}]}"},
    };
    for (const Case& c : cases)
    {
        MatrixConfigChangeNotify notify;
        // Three infos are held beforehand; they must be gone even when "Config" is missing or is
        // not an object.
        notify.infos.resize(3);
        EXPECT_TRUE(notify.FromJson(Parsed(c.json)));
        EXPECT_EQ(notify.infos, c.infos) << c.json;
        JSON::Value written;
        notify.ToJson(written);
        // Just the "Config" part is compared, so the cases can leave out "Type".
        EXPECT_EQ(written.GetItem(L"Config").ToString(), c.config) << c.json;
    }
    // The same payload is now read by way of the batch reader, which picks the class from "Type".
    // The list owns the notifications after the temporary batch is gone, so the pointer taken from
    // it below stays valid.
    const RestApi::NotifyList list = RestApi::ReadNotifications(Parsed(
        L"[{\"Type\":\"MatrixConfigChangeNotify\",\"Config\":{\"Infos\":[{\"ID\":\"m\"}]}}]"))
                                          .notifications;
    ASSERT_EQ(list.size(), 1u);
    // The pointer form of dynamic_cast gives null for another class, which the assertion catches
    // before the pointer is used.
    const auto* read = dynamic_cast<const MatrixConfigChangeNotify*>(list[0].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->infos, (std::vector<MatrixInfo>{{L"m", std::nullopt}}));
}

// The generator's groups, layouts (with their buttons and slots) and
// matrices read, and write back its JSON, compared in an independent JSON
// library; a second reading gives the same record.
TEST(MatrixGroupLayoutRecords, GeneratedRecordsWriteBackUnchanged)
{
    // The counts set here are checked again below: 120 groups, 150 layouts and 30 matrices.
    testserver::gen::GeneratorOptions options;
    options.seed = 59;
    options.groups = 120;
    options.layouts = 150;
    options.matrices = 30;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    const auto* groups = configuration.Find(testserver::gen::names::kGroups);
    const auto* layouts = configuration.Find(testserver::gen::names::kLayouts);
    const auto* matrices = configuration.Find(testserver::gen::names::kMatrices);
    // Find returns a pointer, so a missing collection must end the test before its records are
    // used.
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(layouts, nullptr);
    ASSERT_NE(matrices, nullptr);
    ASSERT_EQ(groups->records.size(), 120u);
    ASSERT_EQ(layouts->records.size(), 150u);

    for (const nlohmann::json& generated : groups->records)
    {
        Group group;
        // WrittenBack also fills the group passed to it; the next line depends on that.
        EXPECT_EQ(resttest::WrittenBack(generated, group), generated);
        EXPECT_TRUE(ReadFrom<Group>(Written(group)) == group);
    }
    std::size_t slots = 0;
    std::size_t freeButtons = 0;
    std::size_t mismatches = 0;
    for (const nlohmann::json& generated : layouts->records)
    {
        Layout layout;
        const nlohmann::json back = resttest::WrittenBack(generated, layout);
        // The counter goes up only when the records differ, because && skips its right side
        // otherwise. The first three differences are printed in full and the rest are just
        // counted, so ten mismatches give three dumps and a final count of 10.
        if (back != generated && ++mismatches <= 3)
            ADD_FAILURE() << generated.dump() << "\n" << back.dump();
        EXPECT_TRUE(ReadFrom<Layout>(Written(layout)) == layout);
        for (const auto& button : layout.Buttons)
        {
            slots += button.slot.has_value() ? 1 : 0;
            freeButtons += button.abonentId.empty() ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0u);
    // Without these two checks the comparison would also pass on layouts that have no slots or no
    // buttons with an empty abonent id, and would say nothing about them.
    EXPECT_GT(slots, 0u);
    EXPECT_GT(freeButtons, 0u);

    // The notification is made from all matrix records, which is why 30 infos are expected after
    // reading.
    const nlohmann::json notification = testserver::gen::MakeNotification(
        *matrices, testserver::gen::ChangeKind::Changed, matrices->records);
    MatrixConfigChangeNotify notify;
    EXPECT_EQ(resttest::WrittenBack(notification, notify), notification);
    EXPECT_EQ(notify.infos.size(), 30u);
}
} // namespace

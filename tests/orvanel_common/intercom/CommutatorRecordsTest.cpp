/*
 * Checks how the commutator states, the matrix membership map and the connection subtype are read
 * from JSON and written back. The usual path is to read a literal, compare the record, write it,
 * compare the exact text and read that text again. Bad members of the plain records turn into
 * defaults or empty values. The subtype reader is stricter and has three outcomes: a subtype, an
 * empty optional or a JSON::Exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "intercom/CommutatorAbonentSlotState.h"
#include "intercom/CommutatorAbonentState.h"
#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/ConnectionSubtypeData.h"
#include "intercom/DynamicConnectionSpecificData.h"
#include "intercom/MatrixRoles.h"
#include "rest_api/RestTestJson.h"
#include "json/JsonException.h"

using namespace OrvanelCommon;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

namespace
{
// Reads a subtype into an optional that already holds one. Starting filled matters: an empty
// result then proves that the reader cleared it, where an empty start would also pass if the
// reader did nothing.
std::optional<ConnectionSubtypeData> Subtype(const std::wstring& text)
{
    std::optional<ConnectionSubtypeData> data = ConnectionSubtypeData{SubtypeSelector{}};
    ConnectionSubtypeData::FromJson(Parsed(text), data);
    return data;
}

TEST(CommutatorRecords, SlotAndAbonentStates)
{
    // -1 is no slot number and reads as nothing, without spoiling the valid RemovedSlot beside it.
    EXPECT_EQ(ReadFrom<CommutatorAbonentSlotState>(LR"({"NewSlot":-1,"RemovedSlot":4})").NewSlot, std::nullopt);
    EXPECT_EQ(ReadFrom<CommutatorAbonentSlotState>(LR"({"NewSlot":-1,"RemovedSlot":4})").RemovedSlot, 4u);
    EXPECT_EQ(ReadFrom<CommutatorAbonentSlotState>(LR"({"SlotType":"Sink"})").SlotType, SelectorSlotType::Source);
    // RemovedSlot has no value here, so its key is left out of the text instead of being written
    // as null.
    CommutatorAbonentSlotState slot{SelectorSlotType::Destination, L"a", 3u, std::nullopt};
    EXPECT_EQ(Written(slot), LR"({"AbonentId":"a","NewSlot":3,"SlotType":"Destination"})");
    EXPECT_EQ(ReadFrom<CommutatorAbonentSlotState>(Written(slot)), slot);

    EXPECT_EQ(ReadFrom<CommutatorAbonentState>(L"{}"), CommutatorAbonentState{});
    // Loud is no known state and "x" is no number, so both members end up as in a new record.
    EXPECT_EQ(ReadFrom<CommutatorAbonentState>(LR"({"IcomState":"Loud","OutGain":"x"})"), CommutatorAbonentState{});
    // 1.5 has an exact binary form, so the float survives the trip through text and the comparison
    // can be exact.
    CommutatorAbonentState state{IntercomConnectionState::Tap, 1.5f};
    EXPECT_EQ(Written(state), LR"({"IcomState":"Tap","OutGain":1.5})");
    EXPECT_EQ(ReadFrom<CommutatorAbonentState>(Written(state)), state);

    EXPECT_EQ(ReadFrom<CommutatorAbonentsRowState>(LR"({"Pages":[]})").Pages, std::vector<Vx6xxPageInfo>{});
    // The largest unsigned 32-bit number is not taken as a page number and gives 0.
    EXPECT_EQ(ReadFrom<Vx6xxPageInfo>(LR"({"Number":4294967295})").Number, 0u);
}

TEST(CommutatorRecords, MatrixMembership)
{
    // The old entry must be gone after the read: reading replaces the map and does not merge into
    // it.
    MatrixMembership matrices{{L"old", {true, true}}};
    EXPECT_TRUE(
        MatricesFromJson(Parsed(LR"({"Matrices":{"m1":{"IsSource":true},"":{"IsSource":true},"m2":5}})"), matrices));
    // Only m1 is left of the three entries. The one with an empty name and the one whose value is
    // a number are skipped, and the missing IsDestination reads as false.
    EXPECT_EQ(matrices, (MatrixMembership{{L"m1", {true, false}}}));
    // The map still holds m1 when the first text is read, so that round shows that a missing
    // Matrices key empties it.
    for (const wchar_t* text : {L"{}", LR"({"Matrices":[]})", L"[]", L"7"})
    {
        EXPECT_TRUE(MatricesFromJson(Parsed(text), matrices));
        EXPECT_TRUE(matrices.empty()) << text;
    }
    // Given as b, a but written as a, b: the entries come out in key order.
    matrices = {{L"b", {false, true}}, {L"a", {true, false}}};
    JSON::Value value;
    MatricesToJson(value, matrices);
    EXPECT_EQ(
        value.ToString(),
        LR"({"Matrices":{"a":{"IsDestination":false,"IsSource":true},"b":{"IsDestination":true,"IsSource":false}}})");
    MatrixMembership back;
    EXPECT_TRUE(MatricesFromJson(value, back));
    EXPECT_EQ(back, matrices);
}

TEST(CommutatorRecords, DynamicConnectionData)
{
    RestApi::DynamicConnectionSpecificData data;
    // Both members have the wrong type. They are dropped and the read still returns true.
    EXPECT_TRUE(data.FromJson(Parsed(LR"({"CreatorId":3,"TimeToRemove":"soon"})")));
    EXPECT_EQ(data, RestApi::DynamicConnectionSpecificData{});
    data.CreatorId = L"u";
    data.TimeToRemove = 60;
    EXPECT_EQ(Written(data), LR"({"CreatorId":"u","TimeToRemove":60})");
    EXPECT_EQ(ReadFrom<RestApi::DynamicConnectionSpecificData>(Written(data)), data);
    JSON::Value empty = Parsed(L"{}");
    // Unset members get no key, so a new record leaves the object empty.
    RestApi::DynamicConnectionSpecificData{}.ToJson(empty);
    EXPECT_EQ(empty.ToString(), L"{}");
}

TEST(ConnectionSubtypeData, Reading)
{
    const struct
    {
        const wchar_t* text;
        // Empty means that the reader gives no value at all, which is not the same as None. A
        // missing, empty or mistyped Type is None, while an unknown text such as Other gives
        // nothing.
        std::optional<ConnectionSubtype> subtype;
    } cases[] = {
        {L"{}", ConnectionSubtype::None},
        {LR"({"Type":""})", ConnectionSubtype::None},
        {LR"({"Type":3})", ConnectionSubtype::None},
        {L"[]", ConnectionSubtype::None},
        {LR"({"Type":"Multiabonent"})", ConnectionSubtype::Multiabonent},
        {LR"({"Type":"Selector"})", ConnectionSubtype::Selector},
        {LR"({"Type":"MultiabonentReferenced"})", std::nullopt},
        {LR"({"Type":"MultiabonentReferenced","ReferenceConnectionId":"c2"})",
         ConnectionSubtype::MultiabonentReferenced},
        {LR"({"Type":"Proxy"})", ConnectionSubtype::Proxy},
        {LR"({"Type":"Other"})", std::nullopt},
        {LR"({"Type":"proxy"})", std::nullopt},
    };
    for (const auto& c : cases)
    {
        const std::optional<ConnectionSubtypeData> data = Subtype(c.text);
        // Stops at a mismatch, so that inside the branch below both optionals are known to hold a
        // value.
        ASSERT_EQ(data.has_value(), c.subtype.has_value()) << c.text;
        if (data.has_value())
        {
            EXPECT_EQ(data->GetSubtype(), *c.subtype) << c.text;
        }
    }
    EXPECT_EQ(std::get<SubtypeMultiabonentReferenced>(
                  Subtype(LR"({"Type":"MultiabonentReferenced","ReferenceConnectionId":"c2"})")->Data)
                  .ReferenceConnectionId,
              L"c2");
    EXPECT_TRUE(std::get<SubtypeProxy>(Subtype(LR"({"Type":"Proxy"})")->Data).Abonents.empty());

    std::optional<ConnectionSubtypeData> data;
    // A missing ReferenceConnectionId gives an empty result, but one of the wrong type throws, so
    // callers have to expect both. Abonents of a Proxy behaves in a similar way: missing is an
    // empty map, a list throws.
    EXPECT_THROW(ConnectionSubtypeData::FromJson(
                     Parsed(LR"({"Type":"MultiabonentReferenced","ReferenceConnectionId":1})"), data),
                 JSON::Exception);
    EXPECT_THROW(ConnectionSubtypeData::FromJson(Parsed(LR"({"Type":"Proxy","Abonents":[]})"), data), JSON::Exception);
}

TEST(ConnectionSubtypeData, ProxyAbonentsAndWriting)
{
    // The entry with the empty key is dropped, and so is t2, whose value is an object and not a
    // list. t3 stays with an empty list, which leaves two keys.
    const std::optional<ConnectionSubtypeData> proxy = Subtype(
        LR"({"Type":"Proxy","Abonents":{"t1":[{"Info":{"Ref":{"Id":"a1"},"Name":"A"},"NetStatus":"NetConnected"},)"
        LR"({"NetStatus":"NetDisconnected"},7,{"NetStatus":"NetConnected"}],"":[{}],"t2":{},"t3":[]}})");
    ASSERT_TRUE(proxy.has_value());
    const auto& abonents = std::get<SubtypeProxy>(proxy->Data).Abonents;
    ASSERT_EQ(abonents.size(), 2u);
    // An element that is no object reads as a new record.
    ASSERT_EQ(abonents.at(L"t1").size(), 4u);
    // Element 2 is the number 7. It is kept as a default record, so the element behind it stays at
    // index 3.
    EXPECT_EQ(abonents.at(L"t1")[2], TrunkProxyAbonentInfo{});
    EXPECT_EQ(abonents.at(L"t1")[3].NetStatus, NetworkStatus::NetConnected);
    EXPECT_EQ(abonents.at(L"t1")[0].Info.Name, L"A");
    EXPECT_EQ(abonents.at(L"t1")[0].NetStatus, NetworkStatus::NetConnected);
    EXPECT_TRUE(abonents.at(L"t3").empty());

    JSON::Value value;
    proxy->ToJson(value);
    std::optional<ConnectionSubtypeData> back;
    ConnectionSubtypeData::FromJson(value, back);
    EXPECT_EQ(back, proxy);

    JSON::Value multi;
    // This subtype carries no data, so Type is the only key.
    ConnectionSubtypeData{SubtypeMultiabonent{}}.ToJson(multi);
    EXPECT_EQ(multi.ToString(), LR"({"Type":"Multiabonent"})");
    JSON::Value referenced;
    ConnectionSubtypeData{SubtypeMultiabonentReferenced{L"c9"}}.ToJson(referenced);
    EXPECT_EQ(referenced.ToString(), LR"({"ReferenceConnectionId":"c9","Type":"MultiabonentReferenced"})");
}
} // namespace

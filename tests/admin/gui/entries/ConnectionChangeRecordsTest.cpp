// Connection records rebuilt from the entries: each connection record the
// server sent comes back, at each depth, on the members the entries carry.

#include "EntryHarness.h"

#include "entries/IcomConnectionEntry.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "uirecords/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;
using Connection = RestApi::OrvIntercomConnection;
using Member = RestApi::OrvIntercomConnection::AbonentInfo;

// The server's connections: members on channel slots (one and several
// numbers), on free slots of each type, a group member, a member without
// "Type", roles, and a connection with no members.
const std::vector<std::wstring> kConnections = {
    LR"({"Id":"p-1","ConnectionType":"PartnerConnection","CommutationType":"Admin","Name":"Studio",
        "Abonents":[
          {"AbonentId":"a","Type":"Abonent","Role":"Master","Slot":{"SlotType":"Slot","Slots":[2]},"InGain":3},
          {"AbonentId":"b","Type":"Abonent","Role":"Default","Slot":{"SlotType":"Temporary","Slots":[]}}]})",
    LR"({"Id":"g-1","ConnectionType":"GroupConnection","CommutationType":"Intercom","Blocked":true,
        "Abonents":[
          {"AbonentId":"c","Type":"Abonent","Role":"ReplicationMaster","Slot":{"SlotType":"Slot","Slots":[0,3,7]}},
          {"AbonentId":"grp","Type":"Group","Role":"Default","Slot":{"SlotType":"Permanent","Slots":[]}},
          {"AbonentId":"d","Type":"Abonent","Role":"Program","Slot":{"SlotType":"Invisible","Slots":[]}}]})",
    LR"({"Id":"p-2","ConnectionType":"PartnerConnection",
        "Abonents":[
          {"AbonentId":"e","Role":"Reporter","Slot":{"SlotType":"Slot","Slots":[11]}},
          {"AbonentId":"f","Type":"Group","Role":"InGroupSource","Slot":{"SlotType":"Temporary","Slots":[]}}]})",
    LR"({"Id":"empty","ConnectionType":"GroupConnection","Abonents":[]})",
};

// A connection entry with one member entry per member of `record`, in order.
std::unique_ptr<IcomConnectionEntry> Entries(const Connection& record)
{
    auto connection = std::make_unique<IcomConnectionEntry>(IcomConnectionData(record));
    for (const Member& member : record.abonents)
        connection->members.emplace_back(*connection, IcomAbonentData(member), connection->members.size());
    return connection;
}

OrvanelCommon::AbonentType TypeOf(const Member& member)
{
    return member.type.value_or(OrvanelCommon::AbonentType::Abonent);
}

// The identity of each member, in order, and that nothing else was written.
void ExpectIds(const Connection& written, const Connection& input, bool withSlots)
{
    EXPECT_EQ(written.id, input.id);
    EXPECT_EQ(written.connectionType, input.connectionType);
    ASSERT_EQ(written.abonents.size(), input.abonents.size());
    for (std::size_t i = 0; i < input.abonents.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Member& member = written.abonents[i];
        EXPECT_EQ(member.abonentId, input.abonents[i].abonentId);
        ASSERT_TRUE(member.type.has_value()) << "the type is always written";
        EXPECT_EQ(*member.type, TypeOf(input.abonents[i]));
        if (withSlots)
            EXPECT_EQ(member.slot, input.abonents[i].slot);
        else
            EXPECT_FALSE(member.slot.has_value()) << "another member's slot would be sent again";
        EXPECT_FALSE(member.role.has_value());
        EXPECT_FALSE(member.inGain.has_value());
    }
    EXPECT_FALSE(written.name.has_value());
    EXPECT_FALSE(written.blocked.has_value());
}

class ConnectionChangeRecordsTest : public ::testing::TestWithParam<std::wstring>
{
protected:
    ConnectionChangeRecordsTest()
        : input(uirecordtest::ReadRecord<Connection>(GetParam())), connection(Entries(input))
    {
    }

    Connection input;
    std::unique_ptr<IcomConnectionEntry> connection;
};

TEST_P(ConnectionChangeRecordsTest, IdsGiveEachMemberIdAndTypeOnly)
{
    Connection written;
    connection->FillRestConnectionIds(written);
    ExpectIds(written, input, false);
}

TEST_P(ConnectionChangeRecordsTest, EachMemberReturnsItsOwnRecordWithAndWithoutSlots)
{
    for (const bool withSlots : {false, true})
        for (const IcomAbonentEntry& member : connection->members)
        {
            SCOPED_TRACE(::testing::Message() << "member " << member.index << (withSlots ? " with" : " without")
                                              << " slots");
            Connection written;
            Member* own = member.FillRestConnection(written, withSlots);
            ExpectIds(written, input, withSlots);
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(own, &written.abonents.at(member.index));
        }
}

TEST_P(ConnectionChangeRecordsTest, FullGivesTheMembersAndTheConnectionAgain)
{
    Connection written;
    connection->FillRestConnectionFull(written);
    EXPECT_EQ(written.id, input.id);
    EXPECT_EQ(written.connectionType, input.connectionType);
    EXPECT_EQ(written.name.value_or(L""), input.name.value_or(L""));
    EXPECT_EQ(written.blocked.value_or(false), input.blocked.value_or(false));
    ASSERT_EQ(written.abonents.size(), input.abonents.size());
    for (std::size_t i = 0; i < input.abonents.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Member& member = written.abonents[i];
        EXPECT_EQ(member.abonentId, input.abonents[i].abonentId);
        EXPECT_EQ(member.type, TypeOf(input.abonents[i]));
        EXPECT_EQ(member.role, input.abonents[i].role);
        EXPECT_EQ(member.slot, input.abonents[i].slot) << "a free slot keeps its own type";
        EXPECT_FALSE(member.inGain.has_value()) << "the channel record is the member object's to write";
    }
}

INSTANTIATE_TEST_SUITE_P(ServerConnections, ConnectionChangeRecordsTest, ::testing::ValuesIn(kConnections));

TEST(ConnectionChangeRecordsEdgeTest, AMemberIsFoundByIdentityNotByItsIndex)
{
    const Connection input = uirecordtest::ReadRecord<Connection>(kConnections[1]);
    IcomConnectionEntry connection{IcomConnectionData(input)};
    // Indexes as a stale creator might have left them: beyond the list and
    // repeated.
    for (const std::uint64_t index : {5u, 0u, 0u})
        connection.members.emplace_back(connection, IcomAbonentData(input.abonents[connection.members.size()]), index);

    for (std::size_t i = 0; i < connection.members.size(); ++i)
    {
        Connection written;
        const Member* own = connection.members[i].FillRestConnection(written, false);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own, &written.abonents[i]);
        EXPECT_EQ(own->abonentId, input.abonents[i].abonentId);
    }
}

TEST(ConnectionChangeRecordsEdgeTest, AMemberItsConnectionDoesNotListGivesNoRecord)
{
    const Connection input = uirecordtest::ReadRecord<Connection>(kConnections[0]);
    auto connection = Entries(input);
    // Made for the connection but never put into its list.
    const IcomAbonentEntry stray(*connection, IcomAbonentData(input.abonents[0]), 0);

    Connection written;
    EXPECT_EQ(stray.FillRestConnection(written, true), nullptr);
    EXPECT_EQ(written.abonents.size(), 2u) << "the connection's own members are still written";
}

TEST(ConnectionChangeRecordsEdgeTest, ATypeWithoutServerValueIsWrittenAsTheDefault)
{
    const Connection input = uirecordtest::ReadRecord<Connection>(kConnections[1]);
    auto connection = Entries(input);
    connection->members[1].data.abonentType = static_cast<UiEnums::AbonentType>(97);
    const OrvanelCommon::AbonentType fallback = UiEnums::AbonentTypeTable().Find(static_cast<UiEnums::AbonentType>(97));

    Connection ids;
    connection->FillRestConnectionIds(ids);
    EXPECT_EQ(ids.abonents[1].type, fallback);
    Connection full;
    connection->FillRestConnectionFull(full);
    EXPECT_EQ(full.abonents[1].type, fallback);
    EXPECT_EQ(ids.abonents[0].type, OrvanelCommon::AbonentType::Abonent) << "the others keep theirs";
}

TEST(ConnectionChangeRecordsEdgeTest, ATemporaryFreeSlotStaysTemporaryAtBothDepths)
{
    const Connection input = uirecordtest::ReadRecord<Connection>(kConnections[0]);
    auto connection = Entries(input);
    const auto temporary = OrvanelCommon::SlotAssignment::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Temporary);

    Connection withSlots;
    (void)connection->members[0].FillRestConnection(withSlots, true);
    EXPECT_EQ(withSlots.abonents[1].slot, temporary);
    Connection full;
    connection->FillRestConnectionFull(full);
    EXPECT_EQ(full.abonents[1].slot, temporary) << "a copied group must not move the member to a Permanent slot";
}
} // namespace

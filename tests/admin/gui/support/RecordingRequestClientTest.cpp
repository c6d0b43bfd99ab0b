// The recording REST client that the bridge and object tests check their
// requests with: its ids, refusal, and the record texts it keeps.

#include "RecordingRequestClient.h"

#include "rest_api/Abonent.h"
#include "rest_api/Group.h"

#include <gtest/gtest.h>

namespace
{
using RestApi::testdouble::RecordingRequestClient;

// Ids run 1, 2, 3 across requests of different kinds, so there is one counter for the client and
// not one for each name.
TEST(RecordingRequestClient, NumbersRequestsFromOneAndKeepsArgumentsAsText)
{
    RecordingRequestClient client;
    auto group = std::make_shared<RestApi::Group>();
    group->Id = L"g1";
    EXPECT_EQ(client.DeleteDevice(L"dev-7"), 1);
    EXPECT_EQ(client.ChangeMatrixGroup(group), 2);
    EXPECT_EQ(client.GetServerStatistics(1), 3);
    // A refused request gets -1 instead of an id but is still recorded, which is why four requests
    // are expected below.
    client.SetRefusing(true);
    EXPECT_EQ(client.ChangeMatrixGroup(nullptr), -1);

    const auto requests = client.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].name, L"DeleteDevice");
    EXPECT_EQ(requests[0].args, std::vector<std::wstring>{L"dev-7"});
    EXPECT_EQ(requests[1].name, L"ChangeMatrixGroup");
    ASSERT_EQ(requests[1].args.size(), 1u);
    // Only the quoted id is looked for, so the rest of the record's text may change without
    // failing this test.
    EXPECT_NE(requests[1].args[0].find(L"\"g1\""), std::wstring::npos) << requests[1].args[0];
    EXPECT_EQ(requests[2].args, std::vector<std::wstring>{L"1"});
    EXPECT_EQ(requests[3].args, std::vector<std::wstring>{L"null"});
    EXPECT_EQ(requests[3].id, -1);
    // The filter by name counts the refused call too.
    EXPECT_EQ(client.Requests(L"ChangeMatrixGroup").size(), 2u);
}
} // namespace

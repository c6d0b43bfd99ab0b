// The abonent operations against the loopback test server: bodies, SIP call
// paths and query, the PFL and sine-detector reads, the session check's PFL
// task, refusals, busy rules and unusable answers.

#include "RequestsTestSupport.h"

#include "rest_api/Abonent.h"
#include "rest_api/AbonentCreateRequest.h"
#include "rest_api/AbonentDeleteRequest.h"
#include "rest_api/OperatorAbonentChangeRequest.h"
#include "rest_api/PflParams.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"

#include <functional>

namespace
{
using namespace RestApi;
using OrvanelCommon::Event::SharedList;
using resttest::json;

class AbonentRequestsTest : public resttest::RequestsTest
{
};

TEST_F(AbonentRequestsTest, BodiesAreTheRecordWritersText)
{
    auto abonent = std::make_shared<Abonent>(ServerRecord<Abonent>(L"/api/abonent/abo%200001"));
    ASSERT_EQ(abonent->id, L"abo 0001");
    auto operatorData = std::make_shared<OperatorAbonentChangeRequest>();
    operatorData->Id = L"abo/0002";
    operatorData->DeviceId = L"dev/0002";
    operatorData->Alias = L"\u041f\u0443\u043b\u044c\u0442";
    auto create = std::make_shared<AbonentCreateRequest>();
    create->Id = L"abo new";
    create->Title = L"New";
    create->DeviceId = L"dev-0000";
    auto remove = std::make_shared<AbonentDeleteRequest>();
    remove->Id = L"abo?0003";
    remove->DeviceId = L"dev?0003";
    auto pfl = std::make_shared<PflParams>();
    pfl->AbonentId = L"A1";
    pfl->PflType = OrvanelCommon::PflType::Listen;
    auto sinus = std::make_shared<SinusDetectorCommonConfig>();
    sinus->SinusDetectorGenFreq = 1000;

    const std::vector<Sent> cases = {
        {[&] { return m_client->ChangeAbonent(abonent); }, "PUT", "/api/abonent", Written(*abonent),
         L"Abonent changed: abo 0001"},
        {[&] { return m_client->ChangeAbonentOperatorData(operatorData); }, "PUT", "/api/abonent/operator_data",
         Written(*operatorData), L""},
        {[&] { return m_client->CreateAbonent(create); }, "POST", "/api/abonent", Written(*create),
         L"Abonent created: abo new"},
        {[&] { return m_client->DeleteAbonent(remove); }, "DELETE", "/api/abonent", Written(*remove),
         L"Abonent removed: abo?0003"},
        {[&] { return m_client->SetPflParams(pfl); }, "PUT", "/api/pfl", Written(*pfl), L"Pfl changed: A1 Listen"},
        {[&] { return m_client->SetSinusDetectorCommonConfig(sinus); }, "PUT", "/api/sinus_detector/common_config",
         Written(*sinus), L"Sinus detector common config changed"},
    };
    (void)ServerRequests(); // the read of the abonent above
    ExpectSent(cases);
}

TEST_F(AbonentRequestsTest, SipCallsEncodeTheIdInThePathAndTheAddressAsAQueryValue)
{
    const int call = m_client->MakeSipCall(L"abo 0001", L"sip:a&b=c#d +1@host");
    ASSERT_GE(call, 0);
    Drain();
    json request = OneServerRequest();
    EXPECT_EQ(request["method"], "PUT");
    EXPECT_EQ(request["target"], "/api/abonent/abo%200001/sip/make_call?sip_address=sip%3Aa%26b%3Dc%23d%20%2B1%40host");
    EXPECT_EQ(request["body"], "");
    EXPECT_EQ(Successes(call), 1);
    EXPECT_TRUE(Logged(4, L"Made sip call: abo 0001"));

    const int hangup = m_client->SipHangup(L"abo/0002");
    Drain();
    request = OneServerRequest();
    EXPECT_EQ(request["target"], "/api/abonent/abo%2F0002/sip/hangup");
    EXPECT_EQ(Successes(hangup), 1);
    EXPECT_TRUE(Logged(4, L"Sip hangup: abo/0002"));
}

TEST_F(AbonentRequestsTest, ReadsDeliverWhatTheServerHolds)
{
    const int pfl = m_client->GetPflParams();
    const int common = m_client->GetSinusDetectorCommonConfig();
    const int states = m_client->GetSinusDetectorAbonentStates();
    Drain();
    const auto pflParams = Data<std::shared_ptr<PflParams>>(pfl);
    ASSERT_TRUE(pflParams);
    EXPECT_EQ(*pflParams, ServerRecord<PflParams>(L"/api/pfl"));
    const auto config = Data<std::shared_ptr<SinusDetectorCommonConfig>>(common);
    ASSERT_TRUE(config);
    EXPECT_EQ(*config, ServerRecord<SinusDetectorCommonConfig>(L"/api/sinus_detector/common_config"));
    const auto list = Data<SharedList<SinusDetectorAbonentState>>(states);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->empty());
    EXPECT_EQ(*list, ServerList<SinusDetectorAbonentState>(L"/api/sinus_detector/abonent_states"));
    std::vector<int> reports = m_session->Reports(); // the reads run in parallel
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<int>{61, 92})) << "the sine detector's settings are no loading step";
    EXPECT_TRUE(Logged(4, L"Pfl params received"));
    EXPECT_TRUE(Logged(4, L"Sinus detector common config received"));
    EXPECT_TRUE(Logged(4, L"Sinus detector abonent states received"));
}

// The session checks a stored session with the PFL read: its task carries
// the outcome, and with reporting off an error status posts no request
// error.
TEST_F(AbonentRequestsTest, ThePflTaskCarriesTheOutcome)
{
    auto [id, task] = m_client->GetPflParamsPair(false);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(task.Valid());
    const auto& value = task.Get();
    ASSERT_TRUE(value.HasValue());
    ASSERT_TRUE(value.GetValue());
    EXPECT_EQ(*value.GetValue(), ServerRecord<PflParams>(L"/api/pfl"));

    Fault({{"kind", "status"}, {"status", 500}, {"path", "/api/pfl"}});
    auto failing = m_client->GetPflParamsTask(false);
    ASSERT_TRUE(failing.Valid());
    int seen = 0;
    failing.Then([&](const auto& result)
                 { seen = result.HasValue() ? -1 : static_cast<int>(result.GetErr().GetCode()); });
    const auto& failed = failing.Get();
    Drain();
    EXPECT_FALSE(failed.HasValue());
    EXPECT_EQ(failed.GetErr().GetCode(), 500u);
    EXPECT_EQ(seen, 500);
    EXPECT_TRUE(m_events.OfType<OrvanelCommon::Event::RestClientRequestError>().empty());

    Control({{"cmd", "clear_faults"}});
    Fault({{"kind", "malformed_json"}, {"path", "/api/pfl"}});
    auto [brokenId, broken] = m_client->GetPflParamsPair(true);
    EXPECT_FALSE(broken.Get().HasValue());
    Drain();
    EXPECT_EQ(DataEvents(brokenId), 0u);
    ASSERT_EQ(Errors(brokenId).size(), 1u);
    EXPECT_EQ(Errors(brokenId)[0]->Error.Detail, L"the answer is not JSON");
    EXPECT_EQ(m_session->Failed().back(), 61);
}

TEST_F(AbonentRequestsTest, RefusalsBusyRulesAndUnusableLists)
{
    ExpectRefused({
        [&] { return m_client->ChangeAbonent(nullptr); },
        [&] { return m_client->ChangeAbonentOperatorData(nullptr); },
        [&] { return m_client->CreateAbonent(nullptr); },
        [&] { return m_client->DeleteAbonent(nullptr); },
        [&] { return m_client->SetPflParams(nullptr); },
        [&] { return m_client->MakeSipCall(L"", L"sip:x@y"); },
        [&] { return m_client->MakeSipCall(L"abo-0000", L""); },
        [&] { return m_client->SipHangup(L""); },
        [&] { return m_client->SetSinusDetectorCommonConfig(nullptr); },
    });

    Fault({{"kind", "delay"}, {"path", "*"}, {"ms", 300}});
    EXPECT_GE(m_client->GetSinusDetectorAbonentStates(), 0);
    EXPECT_EQ(m_client->GetSinusDetectorAbonentStates(), -1);
    EXPECT_GE(m_client->GetSinusDetectorCommonConfig(), 0);
    EXPECT_EQ(m_client->GetSinusDetectorCommonConfig(), -1);
    EXPECT_GE(m_client->GetPflParams(), 0);
    EXPECT_GE(m_client->GetPflParams(), 0) << "PFL reads queue";
    Drain();

    Control({{"cmd", "clear_faults"}});
    Fault({{"kind", "non_array"}, {"path", "/api/sinus_detector/abonent_states"}});
    const int id = m_client->GetSinusDetectorAbonentStates();
    Drain();
    EXPECT_EQ(DataEvents(id), 0u);
    ASSERT_EQ(Errors(id).size(), 1u);
    EXPECT_EQ(Errors(id)[0]->Error.Detail, L"the answer is not a JSON array");
}
} // namespace

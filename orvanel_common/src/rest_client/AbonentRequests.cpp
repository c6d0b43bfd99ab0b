// The abonent operations of the client: abonent changes, PFL parameters,
// SIP calls and the sine detector's settings and states.

#include "rest_api/Abonent.h"
#include "rest_api/AbonentCreateRequest.h"
#include "rest_api/AbonentDeleteRequest.h"
#include "rest_api/OperatorAbonentChangeRequest.h"
#include "rest_api/PflParams.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/RequestBodies.h"

namespace RestApi
{
using detail::Missing;

namespace
{
constexpr int kGetPfl = 61;

} // namespace

int RestClient::ChangeAbonent(SharedRecord<Abonent> abonent)
{
    if (Missing(abonent))
        return -1;
    return detail::SendRecord<Abonent>(*this, 27, L"PUT", L"/api/abonent", std::move(abonent),
                                       [](const Abonent& a) { return L"Abonent changed: " + a.id; });
}

int RestClient::ChangeAbonentOperatorData(SharedRecord<OperatorAbonentChangeRequest> request)
{
    if (Missing(request))
        return -1;
    return detail::SendRecord<OperatorAbonentChangeRequest>(
        *this, 28, L"PUT", L"/api/abonent/operator_data", std::move(request),
        [](const OperatorAbonentChangeRequest& r) { return L"Abonent changed: " + r.Id; });
}

int RestClient::CreateAbonent(SharedRecord<AbonentCreateRequest> request)
{
    if (Missing(request))
        return -1;
    return detail::SendRecord<AbonentCreateRequest>(*this, 29, L"POST", L"/api/abonent", std::move(request),
                                                    [](const AbonentCreateRequest& r)
                                                    { return L"Abonent created: " + r.Id; });
}

int RestClient::DeleteAbonent(SharedRecord<AbonentDeleteRequest> request)
{
    if (Missing(request))
        return -1;
    return detail::SendRecord<AbonentDeleteRequest>(*this, 30, L"DELETE", L"/api/abonent", std::move(request),
                                                    [](const AbonentDeleteRequest& r)
                                                    { return L"Abonent removed: " + r.Id; });
}

RestClient::Started<RestClient::Fetched<PflParams>> RestClient::GetPflParamsPair(bool reportErrors)
{
    return detail::StartTyped<Fetched<PflParams>>(
        *this, kGetPfl, false,
        [this, reportErrors](int requestId)
        {
            auto read = detail::FetchRecord<PflParams>(*this, requestId, kGetPfl, L"/api/pfl", ServerChoice::Current,
                                                       reportErrors);
            if (read.HasValue())
                detail::Deliver(*this, requestId, kGetPfl, read.GetValue(), true, L"Pfl params received");
            return read;
        });
}

int RestClient::GetPflParams()
{
    return GetPflParamsPair(true).first;
}

int RestClient::SetPflParams(SharedRecord<PflParams> params)
{
    if (Missing(params))
        return -1;
    return detail::SendRecord<PflParams>(
        *this, 62, L"PUT", L"/api/pfl", std::move(params),
        [](const PflParams& p)
        { return L"Pfl changed: " + p.AbonentId + L" " + OrvanelCommon::PflTypeToStr(p.PflType); });
}

int RestClient::MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress)
{
    if (Missing(abonentId) || Missing(sipAddress))
        return -1;
    return StartOperation(
        79,
        [this, abonentId, sipAddress](int requestId)
        {
            // The address is a query value: encoded, so that "&", "#" or "+" in
            // it cannot add parameters or cut the query short.
            (void)detail::Change(
                *this, requestId, 79,
                detail::MakeRequest(L"PUT", detail::ItemPath(L"/api/abonent/", abonentId, L"/sip/make_call") +
                                                L"?sip_address=" + EncodePathSegment(sipAddress)),
                L"Made sip call: " + abonentId);
        });
}

int RestClient::SipHangup(const std::wstring& abonentId)
{
    if (Missing(abonentId))
        return -1;
    return detail::SendToItem(*this, 80, L"PUT", L"/api/abonent/", abonentId, L"/sip/hangup", L"Sip hangup: ");
}

int RestClient::GetSinusDetectorCommonConfig()
{
    return detail::StartRecordRead<SinusDetectorCommonConfig>(*this, 88, L"/api/sinus_detector/common_config", false,
                                                              L"Sinus detector common config received");
}

int RestClient::SetSinusDetectorCommonConfig(SharedRecord<SinusDetectorCommonConfig> config)
{
    if (Missing(config))
        return -1;
    return detail::SendRecord<SinusDetectorCommonConfig>(
        *this, 89, L"PUT", L"/api/sinus_detector/common_config", std::move(config),
        [](const SinusDetectorCommonConfig&) { return std::wstring(L"Sinus detector common config changed"); });
}

int RestClient::GetSinusDetectorAbonentStates()
{
    return detail::StartListRead<SinusDetectorAbonentState>(*this, 92, L"/api/sinus_detector/abonent_states", true,
                                                            L"Sinus detector abonent states received");
}
} // namespace RestApi

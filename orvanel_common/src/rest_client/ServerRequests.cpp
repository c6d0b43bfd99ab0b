// The server configuration operations of the client: each server's
// configuration, redundancy state and statistics (addressed to server A or
// B explicitly), and the mixer, intercom, echo canceller, mail, trunk and
// event-log settings of the active server.

#include "brain/Redundancy.h"
#include "intercom/IntercomMemberTypes.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/TrunkData.h"
#include "rest_api/TrunkState.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/RequestBodies.h"
#include "rest_client/RequestType.h"

namespace RestApi
{
using detail::ByServer;
using detail::Missing;

namespace
{
// Server 0 is server A, any other server B; the letter of the log lines.
ServerChoice ChoiceOf(int server)
{
    // Nothing checks the range: server 1, 2 or -1 all address server B, and only 0 addresses
    // server A.
    return server == 0 ? ServerChoice::ServerA : ServerChoice::ServerB;
}
std::wstring Letter(int server)
{
    // Splits the numbers just as ChoiceOf does, so the letter in a log line names the server that
    // the request went to. A change to one of the two functions needs the same change in the
    // other.
    return server == 0 ? L"A" : L"B";
}
} // namespace

// The server number settles three things that must agree: the request type, the letter in the log
// text and the server addressed. The path is the same for both servers, so only the ChoiceOf
// argument directs the read.
int RestClient::GetServerConfig(int server)
{
    const int type = ByServer(server, 34, 35);
    // The lambda holds copies of the type and the server number, so the operation does not depend
    // on this function's locals.
    return StartOperation(type,
                          [this, type, server](int requestId)
                          {
                              // The reads addressed to server A or B pass false here, while the
                              // reads of the active server further down pass true.
                              detail::ReadRecord<ServerConfig>(*this, requestId, type, L"/api/server/config", false,
                                                               L"Server " + Letter(server) + L" Configuration Received",
                                                               ChoiceOf(server));
                          });
}

// Fetches and delivers in two steps, unlike GetServerConfig, because the log text names the state
// found in the record and can only be built once the record has been read.
int RestClient::GetRedundancyParams(int server)
{
    const int type = ByServer(server, 44, 45);
    return StartOperation(type,
                          [this, type, server](int requestId)
                          {
                              auto read = detail::FetchRecord<ReduParams>(
                                  *this, requestId, type, L"/api/server/redundancy/state", ChoiceOf(server));
                              // The log text dereferences the record, so it may be built only when
                              // there is a value; without one, this lambda delivers nothing. The
                              // record is passed without a move because the text, another argument
                              // of the same call, reads it too, and the order in which arguments
                              // are evaluated is not fixed.
                              if (read.HasValue())
                                  detail::Deliver(*this, requestId, type, read.GetValue(), false,
                                                  L"Server " + Letter(server) + L" Redundancy Params Received " +
                                                      Redundancy::OperationStateToString(read.GetValue()->serverState));
                          });
}

int RestClient::SetRedundancyParams(int server, SharedRecord<ReduParams> params)
{
    // The lambda below dereferences the record without a check of its own, so a missing one has to
    // end the call here, with -1 and before any operation is started.
    if (Missing(params))
        return -1;
    const int type = ByServer(server, 42, 43);
    // The record moves into the lambda, which needs it twice: as the body of the PUT and for the
    // state named in the log text. After this line the parameter must not be used.
    return StartOperation(type,
                          [this, type, server, params = std::move(params)](int requestId)
                          {
                              (void)detail::Change(
                                  *this, requestId, type,
                                  detail::MakeRequest(L"PUT", L"/api/server/redundancy/state", *params),
                                  L"Server " + Letter(server) + L" Redundancy State changed " +
                                      Redundancy::OperationStateToString(params->serverState),
                                  ChoiceOf(server));
                          });
}

int RestClient::GetServerStatistics(int server)
{
    // Started also while the client stops: the statistics views keep
    // polling both servers through a switch of the server pair.
    const int type = ByServer(server, kServerAStatisticsRequestType, kServerBStatisticsRequestType);
    return StartRequestTaskWhileStopping(
        type,
        [this, type, server](int requestId)
        {
            detail::Answer answer = detail::Send(
                *this, requestId, type, detail::MakeRequest(L"GET", L"/api/server_statistics"), ChoiceOf(server));
            // The answer can be moved out here because the log text is made from the server letter
            // alone, unlike in GetRedundancyParams, where the text reads the delivered record.
            if (answer.HasValue()) // the statistics views read the text themselves
                detail::Deliver(*this, requestId, type, std::move(answer.GetValue()), false,
                                L"Server " + Letter(server) + L" Statistics Received");
        },
        SkipWhileBusy(type));
}

int RestClient::GetMixerConfig()
{
    // 63 is the request type of this read. Each number written out in these methods belongs to one
    // operation, or to one server's side of it, so a new method copied from this one needs a
    // number of its own.
    return detail::StartRecordRead<MixerConfig>(*this, 63, L"/api/mixer_config", true, L"Mixer config received");
}

// The setters from here on share one pattern: refuse a missing record with -1, then hand
// SendRecord the type, the method, the path, the record and a function that makes the log text
// from that record.
int RestClient::SetMixerConfig(SharedRecord<MixerConfig> config)
{
    if (Missing(config))
        return -1;
    return detail::SendRecord<MixerConfig>(*this, 64, L"PUT", L"/api/mixer_config", std::move(config),
                                           [](const MixerConfig& c)
                                           {
                                               // Both frequencies are optional. One that is absent
                                               // is logged as zero, so the line alone does not tell
                                               // an unset frequency from one set to zero.
                                               return L"MixerConfig changed: Sine1Freq: " +
                                                      std::to_wstring(c.sine1Freq.value_or(0)) + L" Sine2Freq:" +
                                                      std::to_wstring(c.sine2Freq.value_or(0));
                                           });
}

int RestClient::GetServerIntercomConfig()
{
    return detail::StartRecordRead<ServerIntercomConfig>(*this, 65, L"/api/server_intercom_config", true,
                                                         L"Server intercom config received");
}

int RestClient::SetServerIntercomConfig(SharedRecord<ServerIntercomConfig> config)
{
    if (Missing(config))
        return -1;
    return detail::SendRecord<ServerIntercomConfig>(
        *this, 66, L"PUT", L"/api/server_intercom_config", std::move(config),
        [](const ServerIntercomConfig& c)
        {
            // A config without a default mode is logged under the name of the value-initialized
            // mode, although the record itself carries none.
            return L"Server intercom config changed: " +
                   OrvanelCommon::IntercomOperationModeToStr(
                       c.defaultAbonentOperationMode.value_or(OrvanelCommon::IntercomOperationMode{}));
        });
}

int RestClient::GetMailConfig()
{
    return detail::StartRecordRead<MailConfigData>(*this, 13, L"/api/mail_config", true, L"Mail config received");
}

int RestClient::ChangeMailConfig(SharedRecord<MailConfigData> config)
{
    if (Missing(config))
        return -1;
    // The text is fixed, so the record goes unnamed. The literal is wrapped in a std::wstring
    // because the lambda would otherwise return a plain pointer; the other lambdas get a string
    // from their concatenation.
    return detail::SendRecord<MailConfigData>(*this, 75, L"PUT", L"/api/mail_config", std::move(config),
                                              [](const MailConfigData&)
                                              { return std::wstring(L"Mail config changed"); });
}

int RestClient::ChangeMailServer(SharedRecord<MailServerData> server)
{
    if (Missing(server))
        return -1;
    // The path names no mail server, so the record in the body has to say which one is meant. The
    // same path serves CreateMailServer, and PUT or POST tells the two apart.
    return detail::SendRecord<MailServerData>(*this, 71, L"PUT", L"/api/mail_server", std::move(server),
                                              [](const MailServerData& m) { return L"Mail server changed: " + m.id; });
}

int RestClient::CreateMailServer(SharedRecord<MailServerData> server)
{
    if (Missing(server))
        return -1;
    return detail::SendRecord<MailServerData>(*this, 72, L"POST", L"/api/mail_server", std::move(server),
                                              [](const MailServerData& m) { return L"Mail server created: " + m.id; });
}

int RestClient::SendTestMail(SharedRecord<MailServerData> server)
{
    if (Missing(server))
        return -1;
    // Sends a whole server record, as create and change do, and not the id of a stored one; the
    // path ending in "test" sets it apart from CreateMailServer, which is also a POST.
    return detail::SendRecord<MailServerData>(*this, 74, L"POST", L"/api/mail_server/test", std::move(server),
                                              [](const MailServerData& m)
                                              { return L"Test mail has been sent to the server: " + m.id + L"."; });
}

int RestClient::DeleteMailServer(const std::wstring& mailServerId)
{
    // With an empty id the path would end at its prefix and name no mail server.
    if (Missing(mailServerId))
        return -1;
    // A delete has no record to send: the id completes the path instead. It is passed apart from
    // the prefix, and the empty string after it is the place for a path part that would follow the
    // id.
    return detail::SendToItem(*this, 73, L"DELETE", L"/api/mail_server/", mailServerId, L"", L"Mail server removed: ");
}

int RestClient::GetTrunks()
{
    // The list holds TrunkState records, while ChangeTrunk and CreateTrunk take TrunkData, so an
    // element of this list cannot be handed back to them as it is.
    return detail::StartListRead<TrunkState>(*this, 14, L"/api/trunks", true, L"Trunks received");
}

int RestClient::ChangeTrunk(SharedRecord<TrunkData> trunk)
{
    if (Missing(trunk))
        return -1;
    // Trunks are logged by uniqueId, where mail servers use id.
    return detail::SendRecord<TrunkData>(*this, 68, L"PUT", L"/api/trunk", std::move(trunk),
                                         [](const TrunkData& t) { return L"Trunk changed: " + t.uniqueId; });
}

int RestClient::CreateTrunk(SharedRecord<TrunkData> trunk)
{
    if (Missing(trunk))
        return -1;
    return detail::SendRecord<TrunkData>(*this, 69, L"POST", L"/api/trunk", std::move(trunk),
                                         [](const TrunkData& t) { return L"Trunk created: " + t.uniqueId; });
}

int RestClient::DeleteTrunk(const std::wstring& trunkId)
{
    if (Missing(trunkId))
        return -1;
    // The path prefix has a closing slash, unlike the "/api/trunk" of create and change, because
    // the id is put right behind it.
    return detail::SendToItem(*this, 70, L"DELETE", L"/api/trunk/", trunkId, L"", L"Trunk removed: ");
}

int RestClient::GetEventLogQueryServices()
{
    return detail::StartListRead<EventLogQueryServiceConfig>(*this, 17, L"/api/event_log_query_services", true,
                                                             L"Event logging services received");
}

int RestClient::GetInterchannelEchoCancellerConfig()
{
    // Read and change share this path and differ in method and request type, 81 here and 82 below.
    // The path says only "echo_canceller", while the log texts say "interchannel".
    return detail::StartRecordRead<InterchannelEchoCancellerConfig>(*this, 81, L"/api/echo_canceller_config", true,
                                                                    L"Interchannel echo canceller config received");
}

int RestClient::SetInterchannelEchoCancellerConfig(SharedRecord<InterchannelEchoCancellerConfig> config)
{
    if (Missing(config))
        return -1;
    return detail::SendRecord<InterchannelEchoCancellerConfig>(
        *this, 82, L"PUT", L"/api/echo_canceller_config", std::move(config),
        [](const InterchannelEchoCancellerConfig&)
        { return std::wstring(L"Interchannel echo canceller config changed"); });
}
} // namespace RestApi

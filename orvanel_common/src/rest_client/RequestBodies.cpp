/*
 * Carries a request from its parts to its outcome: the path and body are built, the client's
 * pipeline sends them, and the answer is parsed, delivered or turned into a failure. A failed
 * exchange has been dealt with by the pipeline and is only passed on, while an answer that arrived
 * but is unusable goes through FailAnswer. The functions block until the exchange is over, so they
 * run inside request bodies; SendToItem is the one that starts such a body itself.
 */
#include "rest_client/RequestBodies.h"

#include "events/IEventSender.h"
#include "rest_client/ServiceException.h"
#include "json/ParserErrors.h"
#include "json/Utf8PieceParser.h"

namespace RestApi::detail
{
// Only the id is encoded; prefix and suffix go in as they are and must already be valid path text.
// "/api/device/", "a/b" and "/metrics" give "/api/device/a%2Fb/metrics".
std::wstring ItemPath(std::wstring_view prefix, std::wstring_view id, std::wstring_view suffix)
{
    std::wstring path(prefix);
    path += EncodePathSegment(id);
    path += suffix;
    return path;
}

Web::HttpRequest MakeRequest(const wchar_t* method, std::wstring path)
{
    Web::HttpRequest request;
    request.method = method;
    request.path = std::move(path);
    return request;
}

Web::HttpRequest MakeRequest(const wchar_t* method, std::wstring path, const JSON::Value& body)
{
    Web::HttpRequest request = MakeRequest(method, std::move(path));
    request.body = body.ToString();
    return request;
}

Answer Send(RestClient& client, int requestId, int requestType, Web::HttpRequest request, ServerChoice server,
            bool reportErrors)
{
    return client.RequestResponse(requestId, std::move(request), requestType, server, true, reportErrors);
}

AnswerUtf8 SendUtf8(RestClient& client, int requestId, int requestType, Web::HttpRequest request, ServerChoice server,
                    bool reportErrors, bool sessionNeeded)
{
    return client.RequestResponseUtf8(requestId, std::move(request), requestType, server, sessionNeeded,
                                      reportErrors);
}

// With a sink, elements may have reached it before the parse fails, so a caller uses them only
// after std::nullopt.
std::optional<RestErrInfo> FetchJson(RestClient& client, int requestId, int requestType, Web::HttpRequest request,
                                     ServerChoice server, bool reportErrors, bool sessionNeeded, JSON::Value& value,
                                     JSON::ElementSink* elements)
{
    JSON::Utf8PieceParser parser(value, elements);
    // The callback refers to the local parser, which therefore has to outlive the exchange.
    request.onBodyPiece = [&parser](std::string_view piece, bool inPlace) { parser.Put(piece, inPlace); };
    AnswerUtf8 answer =
        SendUtf8(client, requestId, requestType, std::move(request), server, reportErrors, sessionNeeded);
    // Passed on without FailAnswer, which would report the same failure a second time.
    if (!answer.HasValue())
        return RestErrInfo(answer.GetErr());
    // Finish needs the text, so it comes before the release; the parser's error code is still read
    // afterwards.
    const bool parsed = parser.Finish(answer.GetValue());
    ReleaseText(answer.GetValue());
    if (!parsed)
    {
        // Nesting beyond the parser's limit is named: the answer may be
        // well-formed, only deeper than any record.
        const bool tooDeep = parser.GetErrorCode() == JSON::kParseTooDeep;
        return FailAnswer(client, requestId, requestType,
                          tooDeep ? L"the answer is not JSON: " + Utf8ToWide(JSON::ParserErrorText(JSON::kParseTooDeep))
                                  : L"the answer is not JSON");
    }
    return std::nullopt;
}

void LogUnreadableElement(RestClient& client, int requestId, int requestType, std::size_t index,
                          const std::string& reason)
{
    client.Log(0, RequestPipeline::RequestText(requestId, requestType) + L": element " + std::to_wstring(index) +
                      L" left out: " + Utf8ToWide(reason));
}

RestErrInfo FailAnswer(RestClient& client, int requestId, int requestType, const std::wstring& reason,
                       std::int32_t answeredStatus)
{
    ErrInfo err(ERR_HERE);
    err.SetError(RequestPipeline::RequestText(requestId, requestType) + L": " + reason);
    client.Log(0, err.GetText());
    client.ReportRequestFailed(requestType);
    ServiceException error;
    error.Status = answeredStatus;
    error.Detail = reason;
    client.PostRequestError(requestId, requestType, error);
    err.SetHandled(); // logged above
    return RestErrInfo(err);
}

// The limit counts kept characters, and the dots come on top of it. With limit 3, "ab", a line
// feed and "cd" give "abc...", while "abc" stays as it is, because the dots are added only when a
// further printable character turns up.
std::wstring LogSafe(const std::wstring& text, std::size_t limit)
{
    std::wstring out;
    out.reserve(std::min(text.size(), limit));
    for (const wchar_t c : text)
    {
        // Besides the control ranges this drops U+2028 and U+2029, the Unicode line and paragraph
        // separators, which could also break a log line in two.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
            continue;
        if (out.size() == limit)
        {
            out += L"...";
            break;
        }
        out.push_back(c);
    }
    return out;
}

void Deliver(RestClient& client, int requestId, int requestType, OrvanelCommon::Event::RestData data, bool loadingStep,
             const std::wstring& logLine)
{
    // Posted before the loading report, so the data event is ahead of anything the session does in
    // response to that report.
    client.EventSender().PostEvent(
        std::make_shared<OrvanelCommon::Event::RestClientDataReceived>(requestType, std::move(data), requestId));
    if (loadingStep)
        client.ReportInitialData(requestType);
    client.Log(4, logLine);
}

RestErrInfo Change(RestClient& client, int requestId, int requestType, Web::HttpRequest request,
                   const std::wstring& logLine, ServerChoice server)
{
    AnswerUtf8 answer = SendUtf8(client, requestId, requestType, std::move(request), server);
    if (!answer.HasValue())
        return RestErrInfo(answer.GetErr());
    client.Log(4, logLine);
    return RestErrInfo();
}

int SendToItem(RestClient& client, int type, const wchar_t* method, const wchar_t* prefix, std::wstring id,
               const wchar_t* suffix, const wchar_t* logLine)
{
    // The body runs after this call has returned, so it owns the id. The prefix, suffix and log
    // text are kept as bare pointers and must stay valid until then, as string literals do.
    return client.StartOperation(
        type, [&client, type, method, prefix, id = std::move(id), suffix, logLine](int requestId)
        { (void)Change(client, requestId, type, MakeRequest(method, ItemPath(prefix, id, suffix)), logLine + id); });
}

JSON::Value TextArray(const std::vector<std::wstring>& texts)
{
    JSON::Value array;
    // Makes the value an array even when there are no texts and the loop adds nothing.
    array.MakeArray();
    for (std::size_t i = 0; i < texts.size(); ++i)
        array.Element(i).SetString(texts[i]);
    return array;
}

RestErrInfo CancelledError()
{
    ErrInfo err(ERR_HERE);
    err.SetError(L"Task was cancelled");
    err.SetHandled(); // nothing ran, nothing to report
    return RestErrInfo(err);
}

// StartTyped completes the task with this result and then rethrows, so the waiting caller gets an
// error while the pipeline still sees the exception.
RestErrInfo TaskResults<RestErrInfo>::Threw()
{
    ErrInfo err(ERR_HERE);
    err.SetError(L"The request body failed");
    err.SetHandled(); // the pipeline has logged and reported it
    return RestErrInfo(err);
}

RestErrInfo TaskResults<RestErrInfo>::Dropped()
{
    return CancelledError();
}
} // namespace RestApi::detail

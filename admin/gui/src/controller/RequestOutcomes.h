#pragma once
// How request outcomes reach QML (GUI thread): the bridge's completion and
// failure signals, matched by QML through the request id, and the error
// line of the bridge's error list.

#include <cstdint>
#include <string>

namespace OrvanelCommon::Event
{
class RestClientRequestError;
}

namespace OrvAdmin::Ui
{
class ControllerLog;
class IQmlBridgeCalls;

// The title of a failure without an HTTP status (no answer at all).
extern const wchar_t* const kNoAnswerTitle;

void ReportRequestSuccess(IQmlBridgeCalls& bridge, std::int32_t requestId, std::int32_t requestType);
void ReportRequestError(IQmlBridgeCalls& bridge, const OrvanelCommon::Event::RestClientRequestError& error,
                        const ControllerLog& log);
// "<request> returned status code <status>", then ": title: detail" for what
// is not empty.
std::wstring RequestErrorMessage(std::int32_t requestType, std::int32_t status, const std::wstring& title,
                                 const std::wstring& detail);
// Why a request failed, for the view that waits on it: the error list's
// text for an answer with a status, "No answer from the server" and the
// detail (when there is one) for none.
std::wstring RequestFailureText(const OrvanelCommon::Event::RestClientRequestError& error);
} // namespace OrvAdmin::Ui

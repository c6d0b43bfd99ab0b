#include "controller/RequestOutcomes.h"

#include "controller/ControllerLog.h"
#include "controller/IQmlBridgeCalls.h"
#include "qtsupport/QtText.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/RequestType.h"

#include <QtCore/QCoreApplication>

namespace OrvAdmin::Ui
{
namespace
{
constexpr std::int32_t kChangePasswordRequest = 39;
} // namespace

const wchar_t* const kNoAnswerTitle = L"No answer from the server";

void ReportRequestSuccess(IQmlBridgeCalls& bridge, std::int32_t requestId, std::int32_t requestType)
{
    bridge.EmitRequestCompleted(requestId);
    if (requestType == kChangePasswordRequest)
        bridge.EmitChangePassRequestCompleted();
}

std::wstring RequestErrorMessage(std::int32_t requestType, std::int32_t status, const std::wstring& title,
                                 const std::wstring& detail)
{
    std::wstring message = RestApi::FindRequestTypeName(requestType).value_or(L"Request type " +
                                                                               std::to_wstring(requestType));
    message += L" returned status code " + std::to_wstring(status);
    if (!title.empty())
        message += L": " + title;
    if (!detail.empty())
        message += L": " + detail;
    return message;
}

std::wstring RequestFailureText(const OrvanelCommon::Event::RestClientRequestError& event)
{
    const RestApi::ServiceException& error = event.Error;
    if (error.Status != 0)
        return RequestErrorMessage(event.RequestType, error.Status, error.Title, error.Detail);
    std::wstring text = kNoAnswerTitle;
    if (!error.Detail.empty())
        text += L": " + error.Detail;
    return text;
}

void ReportRequestError(IQmlBridgeCalls& bridge, const OrvanelCommon::Event::RestClientRequestError& event,
                        const ControllerLog& log)
{
    const RestApi::ServiceException& error = event.Error;
    if (error.passwordExpiration && error.passwordExpiration->needChange)
    {
        // The view that started the request waits on its id: it hears of the
        // failure first, then the password change is asked for.
        bridge.EmitRequestFailed(event.RequestId, QtCommon::ToQString(error.Title), QtCommon::ToQString(error.Detail));
        bridge.EmitPasswordExpired(QtCommon::ToQString(error.passwordExpiration->userLogin));
        return;
    }
    if (error.Status == 0)
    {
        // No answer came (refused, timed out, transport failure): QML still
        // waits for this request id, so it hears of the failure too.
        const std::wstring request =
            RestApi::FindRequestTypeName(event.RequestType).value_or(L"Request type " + std::to_wstring(event.RequestType));
        log.LogAlways(2, request + L" failed without an answer: " + error.Detail);
        bridge.EmitRequestFailed(event.RequestId, QtCommon::ToQString(kNoAnswerTitle), QtCommon::ToQString(error.Detail));
        // The password dialog stays open until it hears of its request: a
        // change that got no answer says so there, or the dialog waits on.
        if (event.RequestType == kChangePasswordRequest)
            bridge.EmitChangePassExceptReturned(
                QCoreApplication::translate("RequestOutcomes", "No answer from the server: %1")
                    .arg(QtCommon::ToQString(error.Detail)),
                QtCommon::ToQString(kNoAnswerTitle));
        return;
    }
    log.LogAlways(2, error.Title);
    const QString title = QtCommon::ToQString(error.Title);
    const QString detail = QtCommon::ToQString(error.Detail);
    bridge.EmitRequestFailed(event.RequestId, title, detail);
    bridge.EmitChangePassExceptReturned(detail, title);
    bridge.logError(QtCommon::ToQString(RequestErrorMessage(event.RequestType, error.Status, error.Title, error.Detail)),
                    ErrorType::Error);
}
} // namespace OrvAdmin::Ui

#include "rest_client/HttpClient.h"

#include "core/StringConvert.h"

#include <boost/asio/ssl.hpp>
#include <cpprest/containerstream.h>
#include <cpprest/http_client.h>

#include <future>

namespace Web
{
namespace http = web::http;

struct HttpClient::Impl
{
    HttpClientOptions options;
    std::unique_ptr<http::client::http_client> client;
};

namespace
{
// Waits for `task` until `deadline`; on expiry cancels the request, which
// closes its connection, and waits for the task to end.
template <typename T>
bool WaitUntil(const pplx::task<T>& task, std::chrono::steady_clock::time_point deadline,
               pplx::cancellation_token_source& cancel)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    task.then([done](const pplx::task<T>& ended) {
        // Observing the outcome here keeps the library from aborting the
        // process over a failure that nobody asked for (the deadline case).
        try
        {
            ended.wait();
        }
        catch (...)
        {
        }
        done->set_value();
    });
    if (finished.wait_until(deadline) == std::future_status::ready)
        return true;
    cancel.cancel();
    finished.wait();
    return false;
}

HttpAnswer Failure(std::wstring text)
{
    HttpAnswer answer;
    answer.failure = std::move(text);
    return answer;
}
} // namespace

HttpClient::HttpClient(std::wstring baseUri, std::unique_ptr<Impl> impl)
    : m_baseUri(std::move(baseUri)), m_impl(std::move(impl))
{
}

HttpClient::~HttpClient() = default;

cmn::ValueOrErrInfoBase<std::shared_ptr<HttpClient>> HttpClient::Create(const std::wstring& baseUri,
                                                                        HttpClientOptions options)
{
    ErrInfo err(ERR_HERE);
    if (!options.caFile.empty() && options.caFile.front() != '/')
        return err.SetError(L"The CA file must be an absolute path").SetHandled();
    const std::string uriText = WideToUtf8(baseUri);
    if (!web::uri::validate(uriText))
        return err.SetError(L"Not a valid base URI").SetHandled();
    const web::uri uri(uriText);
    if ((uri.scheme() != "http" && uri.scheme() != "https") || uri.host().empty())
        return err.SetError(L"The base URI needs the scheme http or https and a host").SetHandled();

    auto impl = std::make_unique<Impl>();
    impl->options = options;
    http::client::http_client_config config;
    config.set_timeout(std::chrono::duration_cast<std::chrono::microseconds>(options.timeout));
    config.set_validate_certificates(true);
    if (uri.scheme() == "https")
    {
        const std::string caFile = options.caFile;
        config.set_ssl_context_callback([caFile](boost::asio::ssl::context& context) {
            context.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                                boost::asio::ssl::context::no_sslv3);
            context.set_default_verify_paths();
            if (!caFile.empty())
                context.load_verify_file(caFile);
            context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
        });
    }
    try
    {
        impl->client = std::make_unique<http::client::http_client>(uri, config);
    }
    catch (const std::exception& e)
    {
        return err.SetError(std::string(e.what())).SetHandled();
    }
    return std::shared_ptr<HttpClient>(new HttpClient(baseUri, std::move(impl)));
}

HttpAnswer HttpClient::Send(const HttpRequest& request, const RestApi::CancelToken* token) const
{
    const HttpClientOptions& options = m_impl->options;
    const auto deadline = std::chrono::steady_clock::now() + options.totalDeadline;
    const std::wstring deadlineText =
        L"No complete answer within " + std::to_wstring(options.totalDeadline.count()) + L" ms";
    pplx::cancellation_token_source cancel;
    const RestApi::CancelToken::Registration cancelled =
        token ? token->Register([&cancel] { cancel.cancel(); }) : RestApi::CancelToken::Registration();
    try
    {
        http::http_request message(WideToUtf8(request.method));
        message.set_request_uri(WideToUtf8(request.path));
        for (const auto& [name, value] : request.headers)
            message.headers().add(WideToUtf8(name), WideToUtf8(value));
        if (request.body)
            message.set_body(WideToUtf8(*request.body), "application/json; charset=utf-8");

        pplx::task<http::http_response> responseTask = m_impl->client->request(message, cancel.get_token());
        if (!WaitUntil(responseTask, deadline, cancel))
            return Failure(deadlineText);
        http::http_response response = responseTask.get();

        const auto declared = response.headers().content_length();
        if (declared > 0 && declared <= options.maxAnswerBytes)
        {
            // A declared length within the cap: one wait for the whole body.
            pplx::task<http::http_response> contentTask = response.content_ready();
            if (!WaitUntil(contentTask, deadline, cancel))
                return Failure(deadlineText);
            contentTask.get();
            HttpAnswer answer;
            answer.status = response.status_code();
            answer.reason = Utf8ToWide(response.reason_phrase());
            answer.body = Utf8ToWide(response.extract_utf8string(true).get());
            return answer;
        }
        // Otherwise the body is taken piece by piece so that an endless one ends at the cap.
        concurrency::streams::container_buffer<std::string> buffer;
        auto stream = response.body();
        // The buffer may grow ahead of what was read; only `received` bytes count.
        std::size_t received = 0;
        for (;;)
        {
            pplx::task<size_t> readTask = stream.read(buffer, 64 * 1024);
            if (!WaitUntil(readTask, deadline, cancel))
                return Failure(deadlineText);
            const std::size_t count = readTask.get();
            if (count == 0)
                break;
            received += count;
            if (received > options.maxAnswerBytes)
            {
                cancel.cancel();
                return Failure(L"The answer body exceeds " + std::to_wstring(options.maxAnswerBytes) + L" bytes");
            }
        }
        HttpAnswer answer;
        answer.status = response.status_code();
        answer.reason = Utf8ToWide(response.reason_phrase());
        answer.body = Utf8ToWide(std::string_view(buffer.collection()).substr(0, received));
        return answer;
    }
    catch (const http::http_exception& e)
    {
        HttpAnswer answer = Failure(Utf8ToWide(e.what()));
        answer.failureIsHttpError = true;
        answer.failureCode = e.error_code().value();
        return answer;
    }
    catch (const pplx::task_canceled&)
    {
        return Failure(L"Task was cancelled");
    }
    catch (const std::exception& e)
    {
        return Failure(Utf8ToWide(e.what()));
    }
}
} // namespace Web

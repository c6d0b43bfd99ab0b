#pragma once
// What the request bodies of the client's operations share: building the
// request (verb, path with encoded ids, the record's JSON text), sending it,
// reading the answer with the record's reader, and delivering what was read
// (the data event, the session's loading report, the log line). Included
// only by the files that hold the operations.
//
// An answer that a read cannot use (not JSON, not a JSON array where a list
// belongs, not a JSON object where one record belongs) is a failed request,
// never an empty or default result: the receivers of
// a list replace what they hold by what arrives, so an empty list made from
// a broken answer would wipe their data. A list element that is not an
// object, or whose reader throws, is left out and logged; the other elements
// are delivered.

#include "core/StringConvert.h"
#include "records/RecordFields.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/PathSegment.h"
#include "rest_client/RequestPipeline.h"
#include "rest_client/RestClient.h"
#include "json/ElementSink.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <concepts>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace RestApi::detail
{
using Answer = cmn::ValueOrErrInfoBase<std::wstring>;
using AnswerUtf8 = cmn::ValueOrErrInfoBase<std::string>;

// `prefix` + the strictly encoded id + `suffix` ("/api/device/" id "/metrics").
std::wstring ItemPath(std::wstring_view prefix, std::wstring_view id, std::wstring_view suffix = {});

Web::HttpRequest MakeRequest(const wchar_t* method, std::wstring path);
// With the record's JSON text as the body. Throws JSON::Exception, before
// anything is sent, when the writer left a member without a value.
template <class R> Web::HttpRequest MakeRequest(const wchar_t* method, std::wstring path, const R& record)
{
    JSON::Value value;
    record.ToJson(value);
    Web::HttpRequest request = MakeRequest(method, std::move(path));
    request.body = value.ToString();
    return request;
}
Web::HttpRequest MakeRequest(const wchar_t* method, std::wstring path, const JSON::Value& body);

// Sends with the session header; the answer text of a 200 answer, otherwise
// the error that RequestResponse reported.
Answer Send(RestClient& client, int requestId, int requestType, Web::HttpRequest request,
            ServerChoice server = ServerChoice::Current, bool reportErrors = true);
// The same with the answer left as the UTF-8 bytes that arrived, for the
// reads that only parse it and the changes that do not look at it: a large
// answer is neither converted to wide text nor held twice. `sessionNeeded`
// false sends no session header (what a login form reads).
AnswerUtf8 SendUtf8(RestClient& client, int requestId, int requestType, Web::HttpRequest request,
                    ServerChoice server = ServerChoice::Current, bool reportErrors = true,
                    bool sessionNeeded = true);

// An answer that arrived with status 200 but cannot be used: logged at
// level 0, handed to the session's failed-request handling and posted as a
// request error whose detail says why (and whose status, when given, is the
// one the server answered). Returns the error.
RestErrInfo FailAnswer(RestClient& client, int requestId, int requestType, const std::wstring& reason,
                       std::int32_t answeredStatus = 0);

// A text from the server fit for a log line: control characters removed,
// at most `limit` characters.
std::wstring LogSafe(const std::wstring& text, std::size_t limit = 200);

// Posts the data event, then reports a loading step's type to the session,
// then writes the level-4 line.
void Deliver(RestClient& client, int requestId, int requestType, OrvanelCommon::Event::RestData data, bool loadingStep,
             const std::wstring& logLine);

// Frees a parsed answer's text at once: a large list's text would otherwise
// stay beside its JSON value and the records being read from it, and raise
// the peak memory of a load by its size.
inline void ReleaseText(std::string& text)
{
    std::string().swap(text);
}

// Reads one list element into a new T at the end of `list` (a vector with
// room reserved, or a deque: the record is read in its final place, never
// moved). The readers are lenient, so beside an element that is not an
// object only a throw makes an element unusable: it is taken off again and
// the exception's text returned. An element handed over (not const) gives
// its texts to the record instead of a copy of them (TakingTextsScope).
template <class T, class List, class Element>
    requires std::same_as<std::remove_const_t<Element>, JSON::Value>
std::optional<std::string> ReadElement(Element& element, List& list)
{
    // Every list holds records: anything else is none, even where a lenient
    // reader would turn it into a record of defaults.
    if (element.GetType() != JSON::Value::kObject)
        return std::string("not an object");
    T& item = list.emplace_back();
    try
    {
        if constexpr (std::is_const_v<Element>)
        {
            (void)item.FromJson(element);
        }
        else
        {
            const TakingTextsScope taking;
            (void)item.FromJson(element);
        }
    }
    catch (const std::exception& e)
    {
        list.pop_back();
        return std::string(e.what());
    }
    return std::nullopt;
}

// Reads every element of a JSON array as a T (ReadElement): an unreadable
// element is left out and `onUnreadable(index, count, exception text)` says
// so; the others are kept in order. A caller that hands over the array
// itself (not const) gets each element freed as soon as it has been read:
// the parsed answer then shrinks while the records grow, the records take
// the memory the elements left in the same heap, and a large list never
// stands in memory twice.
template <class T, class Array, class OnUnreadable>
    requires std::same_as<std::remove_const_t<Array>, JSON::Value>
std::shared_ptr<std::vector<T>> ReadElements(Array& array, OnUnreadable&& onUnreadable)
{
    auto list = std::make_shared<std::vector<T>>();
    const std::size_t count = array.GetArraySize();
    list->reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        if constexpr (std::is_const_v<Array>)
        {
            if (std::optional<std::string> unreadable = ReadElement<T>(array.GetElement(i), *list))
                onUnreadable(i, count, *unreadable);
        }
        else
        {
            if (std::optional<std::string> unreadable = ReadElement<T>(array.Element(i), *list))
                onUnreadable(i, count, *unreadable);
            array.Element(i).Clear();
        }
    }
    return list;
}

// The log line of a list element left out because its reader threw.
void LogUnreadableElement(RestClient& client, int requestId, int requestType, std::size_t index,
                          const std::string& reason);

// Reads a list answer's elements as the parser hands them over, while the
// rest of the answer still arrives (Utf8PieceParser with a sink): each
// element is read while it is fresh and its storage builds the next one,
// and the list never stands in memory as a whole parsed value. What is read counts only once
// the whole answer has parsed as an array; the elements left out are
// reported then (Take), as a reading of the whole list reports them.
//
// The count is not known while the list arrives, so the records wait in a
// deque (read in place, never moved while it grows) and move into the list
// once, at its final size: a growing vector moves every record it holds at
// each growth, and records whose move may throw are even copied.
template <class T> class ListElementReader final : public JSON::ElementSink
{
public:
    void OnElement(JSON::Value& element) override
    {
        if (std::optional<std::string> unreadable = ReadElement<T>(element, m_items))
            m_unreadable.emplace_back(m_count, std::move(*unreadable));
        ++m_count;
    }
    void OnRestart() override
    {
        m_items.clear();
        m_unreadable.clear();
        m_count = 0;
    }
    // Reports the elements left out, in order, as ReadElements does
    // (`onUnreadable(index, count, exception text)`), and hands the list over.
    template <class OnUnreadable> std::shared_ptr<std::vector<T>> Take(OnUnreadable&& onUnreadable)
    {
        for (const auto& [index, reason] : m_unreadable)
            onUnreadable(index, m_count, reason);
        m_unreadable.clear();
        auto list = std::make_shared<std::vector<T>>();
        list->reserve(m_items.size());
        for (T& item : m_items)
            list->push_back(std::move(item));
        m_items.clear();
        return list;
    }

private:
    std::deque<T> m_items;
    std::vector<std::pair<std::size_t, std::string>> m_unreadable;
    std::size_t m_count = 0;
};

// Sends `request` and parses a 200 answer into `value` while it arrives, so
// that parsing overlaps the transfer; the answer's text is freed before this
// returns. With `elements`, a top-level array's elements go to that sink as
// they are parsed and `value` is left an empty array (Utf8PieceParser). An
// error when the exchange failed (reported as RequestResponse reports it)
// or when the answer is not JSON (a failed request, FailAnswer).
[[nodiscard]] std::optional<RestErrInfo> FetchJson(RestClient& client, int requestId, int requestType,
                                                   Web::HttpRequest request, ServerChoice server, bool reportErrors,
                                                   bool sessionNeeded, JSON::Value& value,
                                                   JSON::ElementSink* elements = nullptr);

// GET `path` and read a list, or one record, from the answer.
template <class T>
RestValueOrErrInfo<std::shared_ptr<std::vector<T>>> FetchList(RestClient& client, int requestId, int requestType,
                                                              std::wstring path)
{
    JSON::Value value;
    ListElementReader<T> reader;
    if (std::optional<RestErrInfo> failed = FetchJson(client, requestId, requestType,
                                                      MakeRequest(L"GET", std::move(path)), ServerChoice::Current,
                                                      true, true, value, &reader))
        return std::move(*failed);
    if (value.GetType() != JSON::Value::kArray)
        return FailAnswer(client, requestId, requestType, L"the answer is not a JSON array");
    return reader.Take([&](std::size_t i, std::size_t, const std::string& reason)
                       { LogUnreadableElement(client, requestId, requestType, i, reason); });
}
template <class T>
RestValueOrErrInfo<std::shared_ptr<T>> FetchRecord(RestClient& client, int requestId, int requestType,
                                                   std::wstring path, ServerChoice server = ServerChoice::Current,
                                                   bool reportErrors = true, bool sessionNeeded = true)
{
    JSON::Value value;
    if (std::optional<RestErrInfo> failed = FetchJson(client, requestId, requestType,
                                                      MakeRequest(L"GET", std::move(path)), server, reportErrors,
                                                      sessionNeeded, value))
        return std::move(*failed);
    // The readers are lenient: anything but an object would read as a
    // record of defaults, which the receiver would take for the server's
    // settings.
    if (value.GetType() != JSON::Value::kObject)
        return FailAnswer(client, requestId, requestType, L"the answer is not a JSON object");
    auto record = std::make_shared<T>();
    // The parsed answer goes with this call: its texts move into the record.
    const TakingTextsScope taking;
    (void)record->FromJson(value); // a reader that throws ends the request as failed
    return record;
}

// The common read bodies: fetch, and deliver what was read.
template <class T>
void ReadList(RestClient& client, int requestId, int requestType, std::wstring path, bool loadingStep,
              const std::wstring& logLine)
{
    auto read = FetchList<T>(client, requestId, requestType, std::move(path));
    if (read.HasValue())
        Deliver(client, requestId, requestType, read.GetValue(), loadingStep, logLine);
}
template <class T>
void ReadRecord(RestClient& client, int requestId, int requestType, std::wstring path, bool loadingStep,
                const std::wstring& logLine, ServerChoice server = ServerChoice::Current)
{
    auto read = FetchRecord<T>(client, requestId, requestType, std::move(path), server);
    if (read.HasValue())
        Deliver(client, requestId, requestType, read.GetValue(), loadingStep, logLine);
}

// Sends a change (create, change, delete, ...) and writes `logLine` when it
// succeeded; the answer body is not read. The error otherwise.
RestErrInfo Change(RestClient& client, int requestId, int requestType, Web::HttpRequest request,
                   const std::wstring& logLine, ServerChoice server = ServerChoice::Current);

// Starts a request that sends `record` with `method` to `path` and logs
// logLine(record) when it succeeded.
template <class R>
int SendRecord(RestClient& client, int type, const wchar_t* method, std::wstring path, SharedRecord<R> record,
               std::wstring (*logLine)(const R&), ServerChoice server = ServerChoice::Current)
{
    return client.StartOperation(
        type,
        [&client, type, method, path = std::move(path), record = std::move(record), logLine, server](int requestId)
        { (void)Change(client, requestId, type, MakeRequest(method, path, *record), logLine(*record), server); });
}

// Starts a request without a body to `prefix` + the encoded id + `suffix`
// and logs `logLine` + the id (as given) when it succeeded.
int SendToItem(RestClient& client, int type, const wchar_t* method, const wchar_t* prefix, std::wstring id,
               const wchar_t* suffix, const wchar_t* logLine);

// Starts a read of a list or of one record from `path`, delivered as above.
template <class T>
int StartListRead(RestClient& client, int type, const wchar_t* path, bool loadingStep, const wchar_t* logLine)
{
    return client.StartOperation(type, [&client, type, path, loadingStep, logLine](int requestId)
                                 { ReadList<T>(client, requestId, type, path, loadingStep, logLine); });
}
template <class T>
int StartRecordRead(RestClient& client, int type, const wchar_t* path, bool loadingStep, const wchar_t* logLine)
{
    return client.StartOperation(type, [&client, type, path, loadingStep, logLine](int requestId)
                                 { ReadRecord<T>(client, requestId, type, path, loadingStep, logLine); });
}

// A JSON array of the texts, in list order.
JSON::Value TextArray(const std::vector<std::wstring>& texts);

// The results a typed request's task gets when its body threw (no record,
// no error: the pipeline has reported the failure) or when it was dropped
// unrun.
template <class R> struct TaskResults;
template <class T> struct TaskResults<RestValueOrErrInfo<std::shared_ptr<T>>>
{
    using R = RestValueOrErrInfo<std::shared_ptr<T>>;
    static R Threw() { return R(std::shared_ptr<T>()); }
    static R Dropped();
};
template <> struct TaskResults<RestErrInfo>
{
    static RestErrInfo Threw();
    static RestErrInfo Dropped();
};
RestErrInfo CancelledError();
template <class T> auto TaskResults<RestValueOrErrInfo<std::shared_ptr<T>>>::Dropped() -> R
{
    return R(CancelledError());
}

// Starts a typed request: `body` (R(int requestId)) runs as the request's
// body and its result completes the task.
template <class R, class Body>
RestClient::Started<R> StartTyped(RestClient& client, int requestType, bool busyCheck, Body body)
{
    auto promise = std::make_shared<RestPromise<R>>(TaskResults<R>::Dropped());
    RestTask<R> task = promise->Task();
    const int id = client.StartRequestTask(
        requestType,
        [promise, body = std::move(body)](int requestId) mutable
        {
            try
            {
                promise->Set(body(requestId));
            }
            catch (...)
            {
                promise->Set(TaskResults<R>::Threw());
                throw; // the pipeline logs it and reports the failure
            }
        },
        busyCheck);
    if (id == -1)
        return {-1, RestTask<R>()};
    return {id, std::move(task)};
}
} // namespace RestApi::detail

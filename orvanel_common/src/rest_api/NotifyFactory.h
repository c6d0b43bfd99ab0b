#pragma once
// Creating notifications by their type name, and reading the server's list of
// pending notifications.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "json/ElementSink.h"
#include "rest_api/Notify.h"

namespace RestApi
{
// Creates one default-constructed notification of its class; the caller owns
// the result.
using NotifyFactory = std::function<Notify*()>;
using NotifyFactoryTable = std::map<std::wstring, NotifyFactory>;

// The factories of the notification kinds this client reads, by exact type
// name. Built once on first use and read-only afterwards, so any thread may
// read it.
const NotifyFactoryTable& NotifyFactoryMap();

using NotifyList = std::vector<std::unique_ptr<Notify>>;

// The notifications of one "/api/notify" answer.
struct NotifyBatch
{
    // In the answer's order.
    NotifyList notifications;
    // Elements that were dropped because they could not be read (not an
    // object, or a payload whose reader threw).
    std::size_t unreadable = 0;

    // The server hands every notification over once: after an element was
    // dropped the client's data is out of step with the server's until it is
    // loaded again.
    bool ReloadNeeded() const { return unreadable != 0; }
};

// Reads the parsed answer of "/api/notify" into notifications, in the answer's
// order. An answer that is not an array gives an empty batch. Elements without
// a text "Type", or with a type name no factory has, are skipped silently
// (kinds this client does not know are ignored). An element that is not an
// object, or whose payload reader throws JSON::Exception, is dropped and
// logged by its position and type name (never its content); the elements
// around it are still read, and the batch asks for a reload.
[[nodiscard]] NotifyBatch ReadNotifications(const JSON::Value& answer);

// Reads the notifications of an "/api/notify" answer element by element,
// by the rules of ReadNotifications (which uses it on a whole answer). As the
// sink of JSON::Utf8PieceParser it reads each element as soon as it is
// complete, while the rest of the answer is parsed. The dropped elements are
// logged by Take, once the answer's length is known.
class NotifyBatchReader final : public JSON::ElementSink
{
public:
    // `expected`: room for that many notifications.
    explicit NotifyBatchReader(std::size_t expected = 0);
    void Read(const JSON::Value& element);
    void OnElement(JSON::Value& element) override;
    void OnRestart() override;
    [[nodiscard]] NotifyBatch Take();

private:
    NotifyBatch m_batch;
    // Position and type name (empty: not an object) of each dropped element.
    std::vector<std::pair<std::size_t, const std::wstring*>> m_dropped;
    std::size_t m_count = 0;
};
} // namespace RestApi

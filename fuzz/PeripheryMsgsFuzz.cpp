// Fuzzes every message of the server control protocol, as its factory
// creates it by type name, and the audit value and log query readers. The first byte chooses the message
// or reader, the rest is its UTF-8 JSON text. Deserialize may raise only
// JSON::Exception (the message layer drops such a message); anything else (a
// crash, another exception, a sanitizer report) is a fault. An accepted
// message must be writable, and its text must settle: written, read and
// written again it stays the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "ProtocolMsgTable.h"
#include "core/StringConvert.h"
#include "intercom/AuditValues.h"
#include "intercom/LogQueryRecords.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
// The message's text; empty when Serialize or the text fails (a fault for a
// message that was accepted).
std::wstring Written(const Network::JsonMsg& msg)
{
    std::wstring text;
    ErrInfo err = msg.ToString(text);
    if (!err.IsOk())
        std::abort();
    return text;
}

// Reads `value` into a new message of the row; null when it was refused.
std::unique_ptr<Network::JsonMsg> ReadMsg(const periphery_test::MsgCreator& create, const JSON::Value& value)
{
    auto msg = create();
    try
    {
        ErrInfo err = msg->Deserialize(value);
        err.SetHandled();
        if (!err.IsOk())
            return nullptr;
    }
    catch (const JSON::Exception&)
    {
        return nullptr;
    }
    return msg;
}

void FuzzMsg(const periphery_test::MsgCreator& create, const JSON::Value& value)
{
    auto msg = ReadMsg(create, value);
    if (msg == nullptr)
        return;
    JSON::Value first;
    if (!JSON::ParseText(std::wstring_view(Written(*msg)), first))
        std::abort();
    auto second = ReadMsg(create, first);
    if (second == nullptr)
        std::abort();
    const std::wstring secondText = Written(*second);
    JSON::Value secondValue;
    if (!JSON::ParseText(std::wstring_view(secondText), secondValue))
        std::abort();
    auto third = ReadMsg(create, secondValue);
    if (third == nullptr || Written(*third) != secondText)
        std::abort();
}

template <class R> void FuzzAudit(const std::wstring& text)
{
    R record;
    if (!record.FromJsonText(text))
        return;
    std::wstring written;
    record.ToJsonText(written);
    R again;
    if (!again.FromJsonText(written))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto& msgs = periphery_test::ProtocolMsgs();
    const std::size_t choice = data[0] % (msgs.size() + 7);
    if (choice >= msgs.size() && choice < msgs.size() + 5)
    {
        // The audit readers parse the text themselves.
        const std::wstring text = Utf8ToWide(bytes);
        using namespace OrvanelCommon::IcomEventLogging;
        switch (choice - msgs.size())
        {
        case 0:
            FuzzAudit<AbonentEnableDBLoggingValues>(text);
            break;
        case 1:
            FuzzAudit<ChangeUserNameValues>(text);
            break;
        case 2:
            FuzzAudit<ChangeUserRoleValues>(text);
            break;
        case 3:
            FuzzAudit<CreateUserValues>(text);
            break;
        default:
            FuzzAudit<LoginDoppelgangerVx6xxValues>(text);
            break;
        }
        return 0;
    }
    JSON::Value value;
    if (!JSON::ParseUtf8Text(bytes, value))
        return 0;
    try
    {
        if (choice < msgs.size())
        {
            FuzzMsg(msgs[choice].second, value);
        }
        else if (choice == msgs.size() + 5)
        {
            SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords record;
            if (record.FromJson(value))
            {
                JSON::Value written;
                record.ToJson(written);
                (void)written.ToString();
            }
        }
        else
        {
            OrvanelCommon::StatisticsAbonentInfo info;
            (void)info.FromJson(value);
            JSON::Value written;
            info.ToJson(written);
            (void)written.ToString();
        }
    }
    catch (const std::exception&)
    {
        // The record readers and writers outside the messages never throw.
        std::abort();
    }
    return 0;
}

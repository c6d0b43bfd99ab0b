// The JSON message base, the common messages and the datagram form of a
// message. Error values made here name this file as their source.

#include "jsonmsg/JsonMsgCommonDefs.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

#include "core/FormatWString.h"
#include "core/StringConvert.h"
#include "jsonmsg/IJsonMsgFactory.h"
#include "json/JsonMembers.h"
#include "jsonmsg/JsonMsgGetMetrics.h"
#include "jsonmsg/JsonMsgMetrics.h"
#include "json/JsonText.h"

namespace Network
{
namespace
{
// Starts at 1, so the first message of the process gets id 1.
std::atomic<uint32_t> g_msgIdCounter{1};

// The common names, in the order they are compared; "metrics" and
// "get_metrics" stand last.
std::unique_ptr<JsonMsg> CreateCommonMsg(const std::wstring& name, bool& isCommon)
{
    isCommon = true;
    if (name == JsonMsgIdle::kMsgName)
        return std::make_unique<JsonMsgIdle>();
    if (name == JsonMsgPing::kMsgName)
        return std::make_unique<JsonMsgPing>();
    if (name == JsonMsgAck::kMsgName)
        return std::make_unique<JsonMsgAck>();
    if (name == JsonMsgAtt::kMsgName)
        return std::make_unique<JsonMsgAtt>();
    if (name == JsonMsgError::kMsgName)
        return std::make_unique<JsonMsgError>();
    if (name == JsonMsgOk::kMsgName)
        return std::make_unique<JsonMsgOk>(0);
    if (name == JsonMsgMetrics::kMsgName)
        return std::make_unique<JsonMsgMetrics>();
    if (name == JsonMsgGetMetrics::kMsgName)
        return std::make_unique<JsonMsgGetMetrics>();
    isCommon = false;
    return nullptr;
}

// An optional unsigned 32-bit member: 0 when missing or not such an integer.
uint32_t OptionalUInt32(const JSON::Value& value, const wchar_t* key)
{
    return JSON::GetUInt32Or(value, key, 0);
}
} // namespace

// ---------------------------------------------------------------- JsonMsg

JsonMsg::JsonMsg(std::wstring name) : m_name(std::move(name)), m_msgId(TakeMsgId(g_msgIdCounter)) {}

JsonMsg::~JsonMsg() = default;

uint32_t JsonMsg::TakeMsgId(std::atomic<uint32_t>& counter)
{
    uint32_t id = counter.fetch_add(1);
    // Only after 2^32 constructions does the counter come round to 0; the
    // value after it is 1 again.
    if (id == 0)
        id = counter.fetch_add(1);
    return id;
}

void JsonMsg::SetAttachment(std::vector<uint8_t> bytes)
{
    m_attachment = std::move(bytes);
    m_att = m_attachment.size();
}

ErrInfo JsonMsg::Serialize(JSON::Value& value) const
{
    ErrInfo err(ERR_HERE);
    value.Item(L"msg").SetString(m_name);
    value.Item(L"msg_id").SetUInt32(m_msgId);
    if (m_req)
        value.Item(L"req").SetInt32(1);
    if (m_ackMsgId != 0)
        value.Item(L"ack_msg_id").SetUInt32(m_ackMsgId);
    if (m_att != 0)
        value.Item(L"att").SetInt64(static_cast<int64_t>(m_att));
    return err;
}

ErrInfo JsonMsg::Deserialize(const JSON::Value& value)
{
    ErrInfo err(ERR_HERE);
    m_msgId = value.GetItem(L"msg_id").GetUInt32();
    m_ackMsgId = OptionalUInt32(value, L"ack_msg_id");
    m_att = OptionalUInt32(value, L"att");
    return err;
}

std::unique_ptr<JsonMsg> JsonMsg::CreateFromJson(const JSON::Value& value, IJsonMsgFactory* factory,
                                                 const SockAddr* sender)
{
    if (value.GetType() != JSON::Value::kObject)
        return nullptr;
    // Everything below reads outside input: a "msg" that is not a string or a
    // required member of the wrong type raises JSON::Exception, which must
    // not reach the thread that reads the link. Such an object gives no
    // message, like a failed Deserialize.
    try
    {
        const JSON::Value* nameValue = value.FindItem(L"msg");
        // Refused before GetString would throw for it: a wrong type is the
        // common case among datagrams that are no message.
        if (nameValue == nullptr || nameValue->GetType() != JSON::Value::kString)
            return nullptr;
        const std::wstring& name = nameValue->GetString();
        if (name.empty())
            return nullptr;

        bool isCommon = false;
        std::unique_ptr<JsonMsg> msg = CreateCommonMsg(name, isCommon);
        if (!isCommon && factory != nullptr)
            msg = factory->Create(name);
        if (msg == nullptr)
            return nullptr;

        ErrInfo read = msg->Deserialize(value);
        if (!read.IsOk())
        {
            read.SetHandled();
            return nullptr;
        }
        if (sender != nullptr)
            msg->SetSender(*sender);
        return msg;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

ErrInfo JsonMsg::ToPacket(Packet& packet, bool wantReply, size_t limit) const
{
    ErrInfo err(ERR_HERE);
    try
    {
        JSON::Value value;
        ErrInfo serialized = Serialize(value);
        if (!serialized.IsOk())
            return serialized;
        if (wantReply)
            value.Item(L"req").SetInt32(1);

        const std::string text = value.ToUtf8String();
        if (text.empty())
        {
            err.SetError(std::wstring(L"Can not deserialize msg"));
            return err;
        }
        const size_t needed = text.size() + 1 + m_attachment.size();
        if (packet.GetCapacity() < needed)
        {
            if (limit != 0 && needed > limit)
            {
                err.SetError(std::wstring(L"Can not deserialize msg. Packet too small"));
                return err;
            }
            packet.Reserve(needed);
        }
        packet.Resize(needed);
        uint8_t* out = packet.GetData();
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = 0;
        if (!m_attachment.empty())
            std::memcpy(out + text.size() + 1, m_attachment.data(), m_attachment.size());
    }
    catch (const std::exception& e)
    {
        err.SetError(std::string(e.what()));
    }
    return err;
}

std::unique_ptr<JsonMsg> JsonMsg::FromPacket(const Packet& packet, IJsonMsgFactory* factory, const SockAddr* sender)
{
    const size_t size = packet.GetSize();
    if (size < 2)
        return nullptr;
    const uint8_t* data = packet.GetData();
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    if (nul == nullptr || nul == data)
        return nullptr;
    const auto textLength = static_cast<size_t>(nul - data);

    try
    {
        std::wstring text = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), textLength));
        // Raw line breaks (which our writer never produces) are read as the
        // escapes they stand for, so a string holding one still parses.
        for (size_t pos = 0; pos < text.size(); ++pos)
        {
            if (text[pos] == L'\n')
                text.replace(pos++, 1, L"\\n");
            else if (text[pos] == L'\r')
                text.replace(pos++, 1, L"\\r");
        }
        JSON::Value value;
        if (!JSON::ParseText(std::wstring_view(text), value))
            return nullptr;

        std::unique_ptr<JsonMsg> msg = CreateFromJson(value, factory, sender);
        if (msg == nullptr)
            return nullptr;
        const uint64_t announced = msg->m_att;
        if (announced != 0)
        {
            // The buffer takes the whole announced size, so that a message
            // whose attachment follows in segments can be completed in place;
            // an announcement no link sends is refused instead of allocated.
            if (announced > kMaxDatagramAttachment)
                return nullptr;
            msg->m_attachment.assign(static_cast<size_t>(announced), 0);
            const size_t present = std::min<size_t>(size - textLength - 1, msg->m_attachment.size());
            if (present != 0)
                std::memcpy(msg->m_attachment.data(), nul + 1, present);
            msg->m_att = present;
        }
        return msg;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

ErrInfo JsonMsg::ToString(std::wstring& out) const
{
    ErrInfo err(ERR_HERE);
    try
    {
        JSON::Value value;
        ErrInfo serialized = Serialize(value);
        if (!serialized.IsOk())
            return serialized;
        out = value.ToString();
    }
    catch (const std::exception& e)
    {
        err.SetError(std::string(e.what()));
    }
    return err;
}

bool JsonMsg::IsSecretKey(std::wstring_view /*key*/) const
{
    return false;
}

std::wstring JsonMsg::ToLogString() const
{
    ErrInfo err(ERR_HERE);
    try
    {
        JSON::Value value;
        ErrInfo serialized = Serialize(value);
        if (serialized.IsOk())
        {
            // Walks the serialized form with a stack of its own: a message's
            // nesting is the sender's to choose.
            std::vector<JSON::Value*> pending{&value};
            std::vector<std::wstring> keys;
            while (!pending.empty())
            {
                JSON::Value* current = pending.back();
                pending.pop_back();
                if (current->GetType() == JSON::Value::kArray)
                {
                    for (std::size_t i = 0, n = current->GetArraySize(); i < n; ++i)
                        pending.push_back(&current->Element(i));
                    continue;
                }
                if (current->GetType() != JSON::Value::kObject)
                    continue;
                keys.clear();
                current->ForEachItem([&keys](const std::wstring& key, const JSON::Value&) { keys.push_back(key); });
                for (const std::wstring& key : keys)
                {
                    JSON::Value* member = current->FindItem(key);
                    if (IsSecretKey(key))
                        member->SetString(L"***");
                    else
                        pending.push_back(member);
                }
            }
            return value.ToString();
        }
        err = serialized;
    }
    catch (const std::exception& e)
    {
        err.SetError(std::string(e.what()));
    }
    err.SetHandled();
    return FormatWString(L"ERROR:%ls", err.ToString().c_str());
}

// ------------------------------------------------------- common messages

JsonMsgAck::JsonMsgAck() : JsonMsg(kMsgName) {}

JsonMsgAck::JsonMsgAck(uint32_t ackMsgId) : JsonMsg(kMsgName)
{
    SetAckMsgId(ackMsgId);
}

JsonMsgAtt::JsonMsgAtt() : JsonMsg(kMsgName) {}

ErrInfo JsonMsgAtt::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"leader_id").SetUInt32(m_leaderId);
    value.Item(L"seg_count").SetUInt32(m_segCount);
    value.Item(L"seg_number").SetUInt32(m_segNumber);
    return err;
}

ErrInfo JsonMsgAtt::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    m_leaderId = value.GetItem(L"leader_id").GetUInt32();
    m_segCount = value.GetItem(L"seg_count").GetUInt32();
    m_segNumber = value.GetItem(L"seg_number").GetUInt32();
    return err;
}

JsonMsgError::JsonMsgError() : JsonMsg(kMsgName) {}

JsonMsgError::JsonMsgError(std::wstring name) : JsonMsg(std::move(name)) {}

ErrInfo JsonMsgError::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"code").SetUInt32(m_code);
    value.Item(L"txt").SetString(m_txt);
    return err;
}

ErrInfo JsonMsgError::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    m_code = value.GetItem(L"code").GetUInt32();
    m_txt = value.GetItem(L"txt").GetString();
    return err;
}

JsonMsgIdle::JsonMsgIdle() : JsonMsg(kMsgName) {}

JsonMsgPing::JsonMsgPing() : JsonMsg(kMsgName) {}

JsonMsgOk::JsonMsgOk(uint32_t ackMsgId) : JsonMsg(kMsgName)
{
    SetAckMsgId(ackMsgId);
}
} // namespace Network

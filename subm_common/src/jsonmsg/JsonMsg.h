#pragma once
// Base of every message carried over the JSON-over-TCP and JSON-over-UDP
// links: the message name, its id, the reply-requested flag, the id of the
// message it answers, the announced attachment size with the attachment
// bytes, and the address it came from.
//
// On the wire a message is its JSON object as UTF-8 text, one NUL byte, then
// "att" attachment bytes; ToPacket writes that form, FromPacket reads it from
// a datagram and JsonMsgStreamParser cuts it from a TCP stream.
//
// A message is filled on one thread and then shared read-only (usually by
// std::shared_ptr); it has no lock. The message id counter is the only state
// shared between messages and changes by atomic fetch-and-add.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrInfo.h"
#include "net/Packet.h"
#include "net/SockAddr.h"
#include "json/JsonValue.h"

namespace Network
{
class IJsonMsgFactory;

class JsonMsg
{
public:
    // Stores `name`, takes a fresh id from the process-wide counter and sets
    // every other field to its default.
    explicit JsonMsg(std::wstring name);
    virtual ~JsonMsg();

    JsonMsg(const JsonMsg&) = default;
    JsonMsg& operator=(const JsonMsg&) = default;
    JsonMsg(JsonMsg&&) noexcept = default;
    JsonMsg& operator=(JsonMsg&&) noexcept = default;

    // Writes "msg", "msg_id" and, when set, "req" (1), "ack_msg_id" and "att"
    // into the object value. A derived class runs the base first, returns its
    // error unchanged, then writes its own keys.
    virtual ErrInfo Serialize(JSON::Value& value) const;
    // Reads "msg_id" (required: a missing or mistyped member raises
    // JSON::Exception), "ack_msg_id" and "att" (0 when missing or mistyped).
    // The name, req, sender and attachment are not read.
    virtual ErrInfo Deserialize(const JSON::Value& value);

    // The message a parsed JSON object stands for: a common message by its
    // "msg" name, else what `factory` (may be null) creates for it, read with
    // its own Deserialize and given `sender` (may be null). Null for anything
    // that is not such a message; JSON::Exception of a reader is contained
    // here, never thrown.
    static std::unique_ptr<JsonMsg> CreateFromJson(const JSON::Value& value, IJsonMsgFactory* factory,
                                                   const SockAddr* sender);

    // Renders the message into `packet`: UTF-8 JSON text, NUL, attachment
    // bytes; whatever the packet held is replaced. `wantReply` adds "req": 1.
    // `limit` (0 = none) bounds the size when the packet has to grow. On an
    // error the packet is left as it was.
    ErrInfo ToPacket(Packet& packet, bool wantReply, size_t limit = 0) const;
    // Reads one message from one received datagram; null when the datagram
    // holds none (nothing is reported). The attachment buffer gets the
    // announced "att" size and att the number of bytes actually present.
    static std::unique_ptr<JsonMsg> FromPacket(const Packet& packet, IJsonMsgFactory* factory,
                                               const SockAddr* sender);

    // The JSON text of the message (without "req" and attachment). It holds
    // every value as sent, secrets too: never log it, log ToLogString.
    ErrInfo ToString(std::wstring& out) const;
    // The text for log lines: ToString's text with the value of every secret
    // key (IsSecretKey, at any depth of the message) shown as "***"; or
    // "ERROR:" and the error's full text.
    std::wstring ToLogString() const;

    // Upper bound of the attachment a datagram may announce; a larger "att"
    // makes FromPacket drop the datagram instead of allocating the buffer.
    static constexpr uint64_t kMaxDatagramAttachment = 64ull * 1024 * 1024;

    // Takes the next id from `counter`: fetch-and-add, and once more when the
    // value taken was 0 (the counter wrapped), so no id is 0.
    static uint32_t TakeMsgId(std::atomic<uint32_t>& counter);

    const std::wstring& GetName() const { return m_name; }
    uint32_t GetMsgId() const { return m_msgId; }
    void SetMsgId(uint32_t id) { m_msgId = id; }
    const SockAddr& GetSender() const { return m_sender; }
    void SetSender(const SockAddr& sender) { m_sender = sender; }
    [[nodiscard]] bool GetReq() const { return m_req; }
    void SetReq(bool req) { m_req = req; }
    uint32_t GetAckMsgId() const { return m_ackMsgId; }
    void SetAckMsgId(uint32_t id) { m_ackMsgId = id; }
    uint64_t GetAtt() const { return m_att; }
    void SetAtt(uint64_t att) { m_att = att; }
    const std::vector<uint8_t>& GetAttachment() const { return m_attachment; }
    std::vector<uint8_t>& GetAttachment() { return m_attachment; }
    // Takes over the bytes and sets att to their number, as a sender keeps it.
    void SetAttachment(std::vector<uint8_t> bytes);

protected:
    // Whether the member under `key` holds a secret (a password, a session id)
    // that log lines must not show. Asked for the keys of the message object
    // and of every object nested in it; none by default.
    virtual bool IsSecretKey(std::wstring_view key) const;

private:
    std::wstring m_name;
    uint32_t m_msgId;
    SockAddr m_sender;
    bool m_req = false;
    uint32_t m_ackMsgId = 0;
    uint64_t m_att = 0;
    std::vector<uint8_t> m_attachment;
};
} // namespace Network

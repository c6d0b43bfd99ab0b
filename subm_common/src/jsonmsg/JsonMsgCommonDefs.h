#pragma once
// The common messages every JSON link understands without a protocol
// factory: "ack", "attach", "error", "idle", "ping" and "ok".

#include <cstdint>
#include <string>

#include "jsonmsg/JsonMsg.h"

namespace Network
{
// Acknowledges the message whose id is in "ack_msg_id" (UDP links).
class JsonMsgAck : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"ack";
    JsonMsgAck();
    explicit JsonMsgAck(uint32_t ackMsgId);
};

// One segment of the attachment of the message whose id is leader_id.
class JsonMsgAtt : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"attach";
    JsonMsgAtt();

    // "leader_id", "seg_count" and "seg_number", always written; all three
    // are required on reading.
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    uint32_t GetLeaderId() const { return m_leaderId; }
    void SetLeaderId(uint32_t id) { m_leaderId = id; }
    uint32_t GetSegCount() const { return m_segCount; }
    void SetSegCount(uint32_t count) { m_segCount = count; }
    uint32_t GetSegNumber() const { return m_segNumber; }
    void SetSegNumber(uint32_t number) { m_segNumber = number; }

private:
    uint32_t m_leaderId = 0;
    uint32_t m_segCount = 0;
    uint32_t m_segNumber = 0;
};

// Negative answer: "ack_msg_id" names the message that failed, "txt" says why.
class JsonMsgError : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"error";
    JsonMsgError();

    // "code" and "txt", always written; both required on reading.
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    uint32_t GetCode() const { return m_code; }
    void SetCode(uint32_t code) { m_code = code; }
    const std::wstring& GetTxt() const { return m_txt; }
    void SetTxt(std::wstring txt) { m_txt = std::move(txt); }

protected:
    // For protocol errors that carry more than "code" and "txt" under a
    // name of their own.
    explicit JsonMsgError(std::wstring name);

private:
    uint32_t m_code = 0;
    std::wstring m_txt;
};

// Keeps a quiet TCP connection alive.
class JsonMsgIdle : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"idle";
    JsonMsgIdle();
};

// Liveness probe on a UDP link.
class JsonMsgPing : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"ping";
    JsonMsgPing();
};

// Positive answer to the message whose id is in "ack_msg_id".
class JsonMsgOk : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"ok";
    explicit JsonMsgOk(uint32_t ackMsgId);
};
} // namespace Network

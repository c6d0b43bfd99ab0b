// Fuzzes the readers of framed JSON messages with arbitrary bytes: the
// datagram reader on the whole input and the stream parser on the same bytes
// cut into pieces. Besides crashes and sanitizer reports it checks two
// properties and aborts when one fails:
// - the stream yields the same messages and errors whatever the pieces;
// - a message that was read and can be written again reads back equal
//   (checked on the uncut stream; the cut ones must match it).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/ErrInfo.h"
#include "net/Packet.h"
#include "net/SockAddr.h"
#include "jsonmsg/IJsonMsgFactory.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonMsgStreamParser.h"

namespace
{
// A protocol with one message class of its own, so that the factory path is
// exercised as well.
class FuzzFactory : public Network::IJsonMsgFactory
{
public:
    std::unique_ptr<Network::JsonMsg> Create(const std::wstring& name) override
    {
        if (name == L"custom")
            return std::make_unique<Network::JsonMsg>(name);
        return nullptr;
    }
};

FuzzFactory g_factory;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// What a reader observed, in a form that can be compared.
std::string Describe(const Network::JsonMsg* msg)
{
    if (msg == nullptr)
        return "none";
    std::string out = "msg";
    out += std::to_string(msg->GetMsgId()) + "/" + std::to_string(msg->GetAckMsgId()) + "/" +
           std::to_string(msg->GetAtt()) + "/" + std::to_string(msg->GetAttachment().size());
    out.append(msg->GetAttachment().begin(), msg->GetAttachment().end());
    if (const auto* error = dynamic_cast<const Network::JsonMsgError*>(msg))
        out += "/" + std::to_string(error->GetCode()) + "/" + std::to_string(error->GetTxt().size());
    if (const auto* att = dynamic_cast<const Network::JsonMsgAtt*>(msg))
        out += "/" + std::to_string(att->GetLeaderId()) + "/" + std::to_string(att->GetSegCount()) + "/" +
               std::to_string(att->GetSegNumber());
    return out;
}

// Writes a message and reads it back as a datagram: when writing succeeds the
// same message must come back.
void CheckRoundTrip(const Network::JsonMsg& msg)
{
    Network::Packet packet;
    ErrInfo written = msg.ToPacket(packet, false);
    if (!written.IsOk())
    {
        written.SetHandled();
        return;
    }
    std::unique_ptr<Network::JsonMsg> back = Network::JsonMsg::FromPacket(packet, &g_factory, nullptr);
    Check(back != nullptr);
    Check(back->GetName() == msg.GetName());
    Check(Describe(back.get()) == Describe(&msg));
    (void)msg.ToLogString();
}

// The sender every stream message is tagged with, resolved once for the run.
const Network::SockAddr& Sender()
{
    static const Network::SockAddr s_sender(L"127.0.0.1", 5000);
    return s_sender;
}

// Feeds `bytes` in pieces whose sizes come from `sizes` (cycled; a size of 0
// stands for the rest of the input) and records every message and error in
// `events`, which is emptied first.
// With `roundTrip` every message read is also written and read back; the
// other cuttings must yield the same messages, so checking them once is
// enough.
void ReadStream(const uint8_t* bytes, size_t count, std::initializer_list<size_t> sizes, bool roundTrip,
                std::vector<std::string>& events)
{
    events.clear();
    Network::JsonMsgStreamParser parser;
    const Network::SockAddr& sender = Sender();
    size_t at = 0;
    size_t turn = 0;
    while (at < count)
    {
        size_t piece = sizes.size() == 0 ? 0 : sizes.begin()[turn++ % sizes.size()];
        if (piece == 0 || piece > count - at)
            piece = count - at;
        size_t done = 0;
        while (done < piece)
        {
            ErrInfo err(ERR_HERE);
            const JSON::Value* value = nullptr;
            std::vector<uint8_t> attachment;
            const size_t used = parser.ConsumeUtf8Stream(bytes + at + done, piece - done, err, value, attachment);
            Check(used >= 1 && used <= piece - done);
            done += used;
            if (!err.IsOk())
            {
                events.push_back("error:" + std::to_string(err.GetText().size()));
                err.SetHandled();
                Check(value == nullptr);
                continue;
            }
            if (value == nullptr)
                continue;
            std::unique_ptr<Network::JsonMsg> msg = Network::JsonMsg::CreateFromJson(*value, &g_factory, &sender);
            if (msg != nullptr)
            {
                msg->SetAttachment(std::move(attachment));
                Check(msg->GetSender() == sender);
                if (roundTrip)
                    CheckRoundTrip(*msg);
            }
            events.push_back(Describe(msg.get()));
        }
        at += piece;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    // The datagram reader on the whole input.
    Network::Packet datagram;
    datagram.Append(data, size);
    std::unique_ptr<Network::JsonMsg> msg = Network::JsonMsg::FromPacket(datagram, &g_factory, nullptr);
    if (msg != nullptr && msg->GetAtt() == msg->GetAttachment().size())
        CheckRoundTrip(*msg);

    // The stream parser: the first byte picks the piece sizes, the rest is
    // the stream. In one piece, byte by byte and in uneven pieces, the same
    // events must come out.
    const uint8_t seed = data[0];
    const uint8_t* stream = data + 1;
    const size_t count = size - 1;
    // The event lists keep their room for the run; their texts are freed
    // before the input ends, since libFuzzer runs an input again with a
    // leak check whenever it made more blocks than it freed.
    static std::vector<std::string> s_whole;
    static std::vector<std::string> s_cut;
    ReadStream(stream, count, {}, true, s_whole);
    ReadStream(stream, count, {1}, false, s_cut);
    Check(s_cut == s_whole);
    ReadStream(stream, count,
               {static_cast<size_t>(seed % 7 + 1), static_cast<size_t>(seed / 7 % 13 + 1),
                static_cast<size_t>(seed % 3 + 2)},
               false, s_cut);
    Check(s_cut == s_whole);
    s_whole.clear();
    s_cut.clear();
    return 0;
}

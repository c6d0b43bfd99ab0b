#pragma once
// Helpers of the JSON-over-TCP tests: a protocol message with one text
// field and its factory, a receiver that records every event, a pair of
// managers (server listening on loopback, client connected to it), and a
// pipe receiver that keeps the bytes of every packet.

#include "net/NetManagerFactory.h"
#include "net/SockAddr.h"
#include "WaitFor.h"
#include "jsonmsg/IJsonMsgFactory.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/IJsonTcpReceiver.h"
#include "json/JsonMembers.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonTcpManager.h"

#include "net/IPacketPipeReceiver.h"
#include "net/NetLoopback.h"
#include "net/Packet.h"

#include <gtest/gtest.h>

#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace jsontcptest
{
// A message of the test protocol: "test" with a "text" member.
class TestMsg : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"test";
    explicit TestMsg(std::wstring text = L"") : JsonMsg(kMsgName), m_text(std::move(text)) {}

    ErrInfo Serialize(JSON::Value& value) const override
    {
        ErrInfo err = JsonMsg::Serialize(value);
        if (!err.IsOk())
            return err;
        value.Item(L"text").SetString(m_text);
        return err;
    }
    ErrInfo Deserialize(const JSON::Value& value) override
    {
        ErrInfo err = JsonMsg::Deserialize(value);
        if (!err.IsOk())
            return err;
        m_text = value.GetItem(L"text").GetString(); // required
        return err;
    }
    const std::wstring& GetText() const { return m_text; }

private:
    std::wstring m_text;
};

class TestFactory : public Network::IJsonMsgFactory
{
public:
    std::unique_ptr<Network::JsonMsg> Create(const std::wstring& name) override
    {
        if (name == TestMsg::kMsgName)
            return std::make_unique<TestMsg>();
        return nullptr;
    }
};

inline std::wstring TextOf(const std::shared_ptr<Network::JsonMsg>& msg)
{
    const auto* test = dynamic_cast<const TestMsg*>(msg.get());
    return test ? test->GetText() : std::wstring();
}

enum class EventKind
{
    Incoming,
    Outgoing,
    Disconnect,
    Message,
    Error,
};

struct Event
{
    EventKind kind;
    std::shared_ptr<Network::IJsonTcpConnect> connect;
    std::shared_ptr<Network::JsonMsg> msg;
    std::wstring error;
};

class RecordingReceiver : public Network::IJsonTcpReceiver
{
public:
    using MessageHook =
        std::function<void(const std::shared_ptr<Network::IJsonTcpConnect>&, const std::shared_ptr<Network::JsonMsg>&)>;

    virtual ~RecordingReceiver() = default;

    // Runs on every message, before it is recorded; set before traffic starts.
    MessageHook onMessage;

    void OnIncomingConnect(const std::shared_ptr<Network::IJsonTcpConnect>& connect) override
    {
        Add({EventKind::Incoming, connect, nullptr, L""});
    }
    void OnOutgoingConnect(const std::shared_ptr<Network::IJsonTcpConnect>& connect) override
    {
        Add({EventKind::Outgoing, connect, nullptr, L""});
    }
    void OnDisconnect(const std::shared_ptr<Network::IJsonTcpConnect>& connect) override
    {
        Add({EventKind::Disconnect, connect, nullptr, L""});
    }
    void OnMessage(const std::shared_ptr<Network::IJsonTcpConnect>& connect,
                   const std::shared_ptr<Network::JsonMsg>& msg) override
    {
        if (onMessage)
            onMessage(connect, msg);
        Add({EventKind::Message, connect, msg, L""});
    }
    void OnError(const std::shared_ptr<Network::IJsonTcpConnect>& connect, const ErrInfo& err) override
    {
        Add({EventKind::Error, connect, nullptr, err.GetText()});
    }

    std::vector<Event> Events(EventKind kind) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Event> out;
        for (const Event& event : m_events)
            if (event.kind == kind)
                out.push_back(event);
        return out;
    }
    size_t Count(EventKind kind) const { return Events(kind).size(); }
    bool WaitCount(EventKind kind, size_t count) const
    {
        return testsupport::WaitFor([&] { return Count(kind) >= count; });
    }
    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> out;
        for (const Event& event : Events(EventKind::Message))
            out.push_back(TextOf(event.msg));
        return out;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }

private:
    void Add(Event event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(std::move(event));
    }

    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

// A socket manager, a listening server manager and a client manager, with
// their receivers; Connect() opens one client connection and waits for both
// ends.
class JsonTcpPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_net.reset(Network::CreateNetManager(L"JsonTcpTest", true, 1, false));
        ASSERT_TRUE(m_net);
        server = Network::JsonTcpManager::Create(ComponentInfo{L"Server"}, 7, *m_net, nullptr);
        client = Network::JsonTcpManager::Create(ComponentInfo{L"Client"}, 0, *m_net, nullptr);
        ASSERT_TRUE(server->Init(Params(serverReceiver)).IsOk());
        ASSERT_TRUE(client->Init(Params(clientReceiver)).IsOk());
        ASSERT_TRUE(server->Start().IsOk());
        ASSERT_TRUE(client->Start().IsOk());
        port = nettest::FreeTcpPort();
        ASSERT_TRUE(server->StartListen(Network::SockAddr(L"127.0.0.1", port), false).IsOk());
    }

    void TearDown() override
    {
        // Owners stop a manager before releasing it, so that its last
        // reference never goes on a socket thread with work left to do.
        // Connections (and their sockets) must go before the socket manager.
        client->Stop();
        server->Stop();
        client.reset();
        server.reset();
        clientReceiver.Clear();
        serverReceiver.Clear();
        server.reset();
        if (m_net)
            m_net->Stop();
        m_net.reset();
    }

    Network::JsonTcpManagerParams Params(RecordingReceiver& receiver)
    {
        Network::JsonTcpManagerParams params;
        params.Receiver = &receiver;
        params.MsgFactory = &factory;
        return params;
    }

    // One client connection, with its accepted server end.
    struct Link
    {
        std::shared_ptr<Network::IJsonTcpConnect> client;
        std::shared_ptr<Network::IJsonTcpConnect> server;
    };

    Link Connect(const std::wstring& name = L"link")
    {
        Link link;
        const size_t outgoing = clientReceiver.Count(EventKind::Outgoing);
        const size_t incoming = serverReceiver.Count(EventKind::Incoming);
        ErrInfo err = client->CreateClientConnect(link.client, Network::SockAddr(),
                                                  Network::SockAddr(L"127.0.0.1", port), name, false);
        EXPECT_TRUE(err.IsOk()) << err.ToString();
        EXPECT_TRUE(clientReceiver.WaitCount(EventKind::Outgoing, outgoing + 1));
        EXPECT_TRUE(serverReceiver.WaitCount(EventKind::Incoming, incoming + 1));
        auto accepted = serverReceiver.Events(EventKind::Incoming);
        if (accepted.size() > incoming)
            link.server = accepted[incoming].connect;
        // The accepted end is connected from the start; wait for the client's.
        EXPECT_TRUE(testsupport::WaitFor([&] { return link.client && link.client->GetState() == 2; }));
        return link;
    }

    TestFactory factory;
    RecordingReceiver serverReceiver;
    RecordingReceiver clientReceiver;
    std::shared_ptr<Network::JsonTcpManager> server;
    std::shared_ptr<Network::JsonTcpManager> client;
    uint16_t port = 0;

private:
    struct NetDeleter
    {
        void operator()(Network::INetManager* net) const { delete net; }
    };
    std::unique_ptr<Network::INetManager, NetDeleter> m_net;
};
// Takes every packet offered by a pipe and keeps its bytes.
class PacketCollector : public Network::IPacketPipeReceiver
{
public:
    using Bytes = std::vector<uint8_t>;

    virtual ~PacketCollector() = default;
    void OnPipePacket(std::unique_ptr<Network::Packet>& packet) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_packets.emplace_back(packet->GetData(), packet->GetData() + packet->GetSize());
        packet.reset();
    }
    std::vector<Bytes> Packets() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_packets;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_packets;
};
} // namespace jsontcptest

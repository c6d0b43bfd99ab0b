// The binary JSON-over-TCP client's receiving side: "screen" messages (a
// 96-byte region each) and VU frames (four records of two channels) per
// second through the whole client (its handlers, the screen check, the VU
// pipe and callback, the VU decoding), side by side with the framing layer
// alone on the same stream (a bare JSON-over-TCP connection counting what
// it receives). Both run over one loopback connection without TLS from an
// in-process sender built from the same message layer; each iteration sends
// one batch and waits until the receiver has taken all of it.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "brain/BaseBrain.h"
#include "json/AudioMsgs.h"
#include "json/FrontPanelMsgs.h"
#include "json/JsonMsgFactory.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/JsonMsg.h"
#include "net/INetManager.h"
#include "net/IPacketPipeReceiver.h"
#include "net/NetManagerFactory.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "tcp_client/JsonTcpBinaryClient.h"

namespace
{
// Messages per iteration. SendBatch, the awaited target and the reported item count all use it, so
// they stay in step when it changes.
constexpr int kBatch = 2000;
// Has to stay the loopback address, since FreePort picks its port on that interface.
constexpr const wchar_t* kAddress = L"127.0.0.1";

// The port in the zeroed address is 0, which makes the system choose a free one at bind.
// getsockname then reads the choice back in network byte order, and the socket is closed so that
// the server can bind the number itself.
uint16_t FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    (void)::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t length = sizeof(addr);
    (void)::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Counts arrivals and wakes the waiting benchmark thread.
struct Counter
{
    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by the mutex and never reset, so waiters have to ask for a running total and not for
    // the size of one batch.
    int64_t count = 0;

    void Add()
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++count;
        changed.notify_all();
    }
    bool WaitFor(int64_t target)
    {
        // The condition is checked before sleeping and after each wake-up, so arrivals that came
        // before the call are not missed. With a target of 4,000, a wake-up at 3,999 goes back to
        // waiting. The result is false only if the target is still not reached after 30 seconds.
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return count >= target; });
    }
};

class PipeCounter : public Network::IPacketPipeReceiver
{
public:
    explicit PipeCounter(Counter& counter) : m_counter(counter) {}
    virtual ~PipeCounter() = default;
    void OnPipePacket(std::unique_ptr<Network::Packet>& packet) override
    {
        // The packet is released before it is counted, so its release belongs to the batch that is
        // being waited for. The caller's pointer is null afterwards.
        packet.reset();
        m_counter.Add();
    }

private:
    // Only a reference: the counter has to outlive this receiver.
    Counter& m_counter;
};

// The sending side: names its connections by their login and keeps them.
struct Sender
{
    // The login handler is in place before the server starts, so no connection can log in without
    // being recorded.
    Sender()
    {
        port = FreePort();
        Network::JsonMessageXchangeParams params;
        params.MsgFactory = &Network::Orvanel::JsonMsgFactory::Instance();
        params.LoginHandler = [this](const std::shared_ptr<Network::IJsonTcpConnect>& connection,
                                     const std::shared_ptr<Network::JsonMsg>& msg, uint64_t) -> std::wstring
        {
            // An "audio-login" message names its connection "audio" and a "vu-login" names it
            // "vu". Any other message gives an empty name, and that connection is not kept.
            const std::wstring name = msg->GetName() == L"audio-login" ? L"audio"
                                      : msg->GetName() == L"vu-login"  ? L"vu"
                                                                       : L"";
            // The same lock protects the two pointers here and in Wait. The wake-up goes out for
            // every login, and Wait's condition sorts out the one it needs.
            std::lock_guard<std::mutex> lock(mutex);
            if (name == L"audio")
                audio = connection;
            else if (name == L"vu")
                vu = connection;
            ready.notify_all();
            return name;
        };
        (void)xchange->Init(*net, params);
        (void)xchange->StartJsonServer(kAddress, port, false);
    }
    ~Sender()
    {
        // Has to come before the members are destroyed. The mutex, the condition variable and the
        // two connections are declared after xchange and so go first, yet the login handler uses
        // them.
        xchange->Stop();
        net->Stop();
    }
    // Passing true waits for the audio connection, false for the VU one. After 30 seconds without
    // that login the result is null, which RunBatches reports as a skipped benchmark.
    std::shared_ptr<Network::IJsonTcpConnect> Wait(bool wantAudio)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait_for(lock, std::chrono::seconds(30), [&] { return wantAudio ? audio != nullptr : vu != nullptr; });
        return wantAudio ? audio : vu;
    }

    // Declared before xchange, which was initialised with it, so it is destroyed after it.
    std::unique_ptr<Network::INetManager> net{Network::CreateNetManager(L"BenchSender", true, 1, false)};
    std::shared_ptr<Network::IJsonMessageXchange> xchange{Network::CreateJsonMessageXchange(L"BenchSender", 0)};
    uint16_t port = 0;
    std::mutex mutex;
    std::condition_variable ready;
    std::shared_ptr<Network::IJsonTcpConnect> audio;
    std::shared_ptr<Network::IJsonTcpConnect> vu;
};

Network::Orvanel::JsonMsgScreen Screen()
{
    Network::Orvanel::JsonMsgScreen screen;
    screen.ScreenId = 1;
    screen.Width = 16;
    screen.Height = 6;
    screen.DeviceId = L"dev-1";
    // The attachment has one byte for each point of the region: 16 * 6 = 96. Change the three
    // numbers together.
    screen.SetAttachment(std::vector<uint8_t>(96, 0x5A));
    return screen;
}

std::shared_ptr<Network::Packet> VuFrame()
{
    std::vector<uint8_t> bytes;
    for (int record = 0; record < 4; ++record)
    {
        const std::string name = "Mix" + std::to_string(record);
        // Each record starts with the length of its name in one byte, then the name, then 11 fixed
        // bytes. "Mix0" gives 1 + 4 + 11 = 16 bytes, so the four records make a frame of 64 bytes.
        // The single length byte limits a name to 255 characters.
        bytes.push_back(static_cast<uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.insert(bytes.end(), {0, 0x85, 0xFF, 45, 0, 1, 0, 0, 0x18, 0xFC, 0xFF});
    }
    auto packet = std::make_shared<Network::Packet>();
    packet->Append(bytes.data(), bytes.size());
    return packet;
}

void SendBatch(const std::shared_ptr<Network::IJsonTcpConnect>& to, bool screens)
{
    // Built once per batch and posted again for every message, so the cost of building them is
    // spread over 2,000 sends.
    const Network::Orvanel::JsonMsgScreen screen = Screen();
    const std::shared_ptr<Network::Packet> frame = VuFrame();
    // A full send queue refuses a frame: offered again until it is taken,
    // so every batch arrives whole.
    for (int i = 0; i < kBatch; ++i)
    {
        for (;;)
        {
            ErrInfo err = screens ? to->Post(screen) : to->Post(frame);
            if (err.IsOk())
                break;
            // A refusal is an expected answer here, so the error is marked as handled before the
            // thread gives way and the same message is offered again.
            err.SetHandled();
            std::this_thread::yield();
        }
    }
}

// One batch per iteration, each waited for until the receiver took it all.
void RunBatches(benchmark::State& state, const std::shared_ptr<Network::IJsonTcpConnect>& to, bool screens,
                Counter& counter)
{
    if (!to)
        state.SkipWithError("the receiver did not log in");
    // Grows with the counter, which keeps its total over the iterations: the batches wait for
    // 2,000, then 4,000, then 6,000.
    int64_t target = 0;
    for (auto _ : state)
    {
        // Keeps SendBatch from using a null connection when the login did not arrive.
        if (!to)
            break;
        target += kBatch;
        SendBatch(to, screens);
        if (!counter.WaitFor(target))
            state.SkipWithError("the receiver did not take the batch");
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The whole client, logged in to the sender.
void RunClient(benchmark::State& state, bool screens)
{
    // Created first so that the server is started before the client gets its address. It is also
    // destroyed last, after the client and the brain.
    Sender sender;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orv-jsontcp-bench";
    std::filesystem::create_directories(folder);
    Core::BaseBrainParams params;
    params.baseFolder = folder.wstring();
    params.suppressClockEvents = true;
    Core::BaseBrain brain(params);
    (void)brain.Init();
    (void)brain.Start();
    {
        // The handlers below hold this counter by reference, so the client has to be gone before
        // it. The inner block also ends everything that uses the brain before the brain is
        // stopped.
        Counter counter;
        auto pipes = std::make_shared<Network::PacketPipeManager>();
        OrvanelCommon::JsonTcpBinaryClientInitParams init;
        init.PacketPipeManager = pipes;
        init.AudioSetup = [](const OrvanelCommon::ClientRtpParamsValuePtr&) {};
        init.Screen = [&](Network::Orvanel::JsonMsgScreen&) { counter.Add(); };
        init.Vu = [&](std::unique_ptr<Network::Packet>& packet)
        {
            // Decoding belongs to the measured work. The arrival is counted last, so a batch is
            // complete only when all of its frames are decoded.
            std::vector<OrvanelCommon::RtpMixerChanVolumeInfo> records;
            (void)OrvanelCommon::JsonTcpBinaryClient::ParseRtpMixerChanVolumeInfo(*packet, records);
            packet.reset();
            benchmark::DoNotOptimize(records.data());
            counter.Add();
        };
        auto client = OrvanelCommon::JsonTcpBinaryClient::Create(&brain);
        brain.DoVoidFuncSync([&] { (void)client->Init(init); });
        OrvanelCommon::JsonTcpBinaryClientParams connection;
        // Address, port and the missing TLS have to match what Sender gave to StartJsonServer.
        connection.ServerIpAddrA1 = kAddress;
        connection.JsonTcpPortA = sender.port;
        connection.Secure = false;
        client->SetConnectionParams(connection);
        client->SetSessionId(L"bench-session");
        OrvanelCommon::ClientRedundancyState redundancy;
        redundancy.serverState = Redundancy::OperationState::Active;
        client->SetRedundancyState(redundancy);
        // Waits for the connection under test and then for the other one as well, so that the
        // second login does not fall into the timed batches.
        const auto to = sender.Wait(screens);
        (void)sender.Wait(!screens);
        RunBatches(state, to, screens, counter);
        client.reset();
    }
    brain.Stop();
    brain.Deinit();
}

// The framing layer alone: a bare connection on the same stream.
void RunFraming(benchmark::State& state, bool screens)
{
    Sender sender;
    Counter counter;
    auto pipes = std::make_shared<Network::PacketPipeManager>();
    // Registered with the pipe by address, so it has to stay alive until the Leave call at the
    // end.
    PipeCounter pipeCounter(counter);
    std::shared_ptr<Network::PacketPipe> pipe = pipes->JoinPipe(L"bench-recv", &pipeCounter);
    pipe->AddReceiver(&pipeCounter, &pipeCounter);
    std::unique_ptr<Network::INetManager> net(Network::CreateNetManager(L"BenchFraming", true, 1, false));
    std::shared_ptr<Network::IJsonMessageXchange> xchange = Network::CreateJsonMessageXchange(L"BenchFraming", 0);
    Network::JsonMessageXchangeParams params;
    params.MsgFactory = &Network::Orvanel::JsonMsgFactory::Instance();
    params.MessageHandler = [&](const std::shared_ptr<Network::IJsonTcpConnect>&,
                                const std::shared_ptr<Network::JsonMsg>& msg)
    {
        // Only "screen" messages count; any other message would make a batch look complete too
        // early. VU frames are counted by the pipe receiver instead.
        if (msg->GetName() == L"screen")
            counter.Add();
    };
    // Logged in as soon as it is connected, as the client does.
    params.ConnectedHandler = [screens](const std::shared_ptr<Network::IJsonTcpConnect>& connected, uint64_t)
    {
        // Only one of the two logins is posted, and it decides which connection the sender will
        // hand out: audio for screens, VU for frames.
        Network::Orvanel::JsonMsgAudioLogin audioLogin;
        Network::Orvanel::JsonMsgVuLogin vuLogin;
        ErrInfo err = screens ? connected->Post(audioLogin) : connected->Post(vuLogin);
    };
    (void)xchange->Init(*net, params);
    std::shared_ptr<Network::IJsonTcpConnect> connection;
    (void)xchange->ConnectToJsonServer(connection, kAddress, sender.port, screens ? L"audio" : L"vu", false);
    // The name has to be the one given to JoinPipe, as it links this connection to the counting
    // receiver. It is joined before the first batch, so that no frame arrives without a receiver.
    connection->JoinRecvPipe(*pipes, L"bench-recv");
    RunBatches(state, sender.Wait(screens), screens, counter);
    // Taken down from the connection outwards, and the receiver leaves the pipe only after the
    // network has stopped.
    connection->Close();
    xchange->Stop();
    net->Stop();
    pipe->Leave(&pipeCounter);
}

void BM_JsonTcpClientScreens(benchmark::State& state) { RunClient(state, true); }
void BM_JsonTcpFramingScreens(benchmark::State& state) { RunFraming(state, true); }
void BM_JsonTcpClientVuFrames(benchmark::State& state) { RunClient(state, false); }
void BM_JsonTcpFramingVuFrames(benchmark::State& state) { RunFraming(state, false); }
} // namespace

// Wall-clock time is needed because the receiving is done on other threads while the benchmark
// thread sleeps in WaitFor; its own CPU time would leave most of that out.
BENCHMARK(BM_JsonTcpFramingScreens)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonTcpClientScreens)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonTcpFramingVuFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonTcpClientVuFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

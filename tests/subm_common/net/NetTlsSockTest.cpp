// TLS sockets over loopback with certificates made at run time: the client's
// check of the server (chain, validity and address) and the reason its owner
// hears, handshake time-outs on both sides, sends before the handshake, a
// peer's last answer followed by its close_notify, and many concurrent
// connections with every byte checked end to end.

#include "core/Environment.h"
#include "core/IEnvironment.h"
#include "net/INetManagerImpl.h"
#include "net/NetManagerFactory.h"
#include "net/NetTestPeers.h"
#include "net/TlsTestCerts.h"
#include "net/TlsTestPeer.h"
#include "net/TcpSecureSock.h"
#include "net/OpenSSLSessionImpl.h"
#include "net/TlsSettings.h"
#include "core/StringConvert.h"

#include "EnvTestDebugLog.h"
#include "TestTempDir.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <openssl/x509_vfy.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Network;
using nettest::StreamAcceptor;
using nettest::StreamPeer;

namespace
{
using ManagerPtr = std::unique_ptr<INetManager>;

std::filesystem::path BaseFolder()
{
    EnvironmentRef envRef;
    return std::filesystem::path(GetEnvironment()->GetBaseFolder());
}

// Certificates are made once per test program (key generation is the slow
// part), and only by the tests that use them; each test writes the ones it
// needs.
const nettest::TestPki& GoodPki()
{
    static const nettest::TestPki pki = nettest::MakeTestPki({"127.0.0.1"}, {"localhost"});
    return pki;
}

const nettest::TestPki& OtherHostPki()
{
    static const nettest::TestPki pki = nettest::MakeTestPki({"127.0.0.2"}, {"other.example"});
    return pki;
}

nettest::ServerCertSpec ForTheAddress()
{
    nettest::ServerCertSpec spec;
    spec.ipAddresses = {"127.0.0.1"};
    return spec;
}

const nettest::TestPki& ExpiredPki()
{
    static const nettest::TestPki pki = [] {
        nettest::ServerCertSpec spec = ForTheAddress();
        spec.notBeforeSeconds = -2 * 24 * 3600;
        spec.notAfterSeconds = -24 * 3600;
        return nettest::MakeTestPki(spec);
    }();
    return pki;
}

const nettest::TestPki& NotYetValidPki()
{
    static const nettest::TestPki pki = [] {
        nettest::ServerCertSpec spec = ForTheAddress();
        spec.notBeforeSeconds = 24 * 3600;
        spec.notAfterSeconds = 2 * 24 * 3600;
        return nettest::MakeTestPki(spec);
    }();
    return pki;
}

const nettest::TestPki& CommonNameOnlyPki()
{
    static const nettest::TestPki pki = [] {
        nettest::ServerCertSpec spec;
        spec.commonName = "127.0.0.1";
        return nettest::MakeTestPki(spec);
    }();
    return pki;
}

const nettest::TestPki& SelfSignedPki()
{
    static const nettest::TestPki pki = [] {
        nettest::ServerCertSpec spec = ForTheAddress();
        spec.commonName = "127.0.0.1";
        spec.selfSigned = true;
        return nettest::MakeTestPki(spec);
    }();
    return pki;
}

class NetTlsFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(BaseFolder() / "certs", ec);
        SetTlsSettings(TlsSettings());
        TcpSecureSock::SetHandshakeTimeout(3000);
    }

    // The server presents `server`; the client trusts `trusted`'s CA.
    void Install(const nettest::TestPki* server, const nettest::TestPki* trusted, bool verify)
    {
        std::error_code ec;
        std::filesystem::remove_all(BaseFolder() / "certs", ec);
        if (server)
            nettest::WriteServerFiles(BaseFolder(), *server);
        TlsSettings settings;
        settings.VerifyPeer = verify;
        if (trusted)
        {
            const auto caFile = m_dir / "ca.pem";
            nettest::WriteTextFile(caFile, trusted->caCertPem);
            settings.CaFile = caFile.wstring();
        }
        SetTlsSettings(settings);
    }

    std::shared_ptr<ITcpListenSock> OpenSecureListener(INetManager& manager,
                                                       const std::shared_ptr<StreamAcceptor>& acceptor)
    {
        auto listen = manager.CreateTcpListenSock();
        TcpListenSockParams params;
        params.LocalAddr = nettest::LoopbackAddress(0);
        params.ListenManager = acceptor;
        params.Secure = true;
        ErrInfo err = listen->Open(params);
        EXPECT_TRUE(err.IsOk()) << err.ToString();
        return listen;
    }

    std::shared_ptr<ITcpSock> ConnectSecure(INetManager& manager, uint16_t port,
                                            const std::shared_ptr<StreamPeer>& peer)
    {
        auto sock = manager.CreateTcpSecureSock();
        EXPECT_TRUE(sock);
        TcpSockParams params;
        params.RemoteAddr = nettest::LoopbackAddress(port);
        params.Manager = peer;
        ErrInfo err = sock->Open(params);
        EXPECT_TRUE(err.IsOk()) << err.ToString();
        return sock;
    }

    testsupport::TempDir m_dir;
};

// ---- verification of the server ------------------------------------------

using PkiSource = const nettest::TestPki& (*)();

struct VerifyCase
{
    const char* name;
    PkiSource server;  // null: no certificate files
    PkiSource trusted; // null: no CA file
    bool verify;
    bool missingCaFile;
    bool connects;
    // The reason OpenSSL gives for refusing the certificate, which must reach
    // the owner's error; X509_V_OK: not a refused certificate.
    long refusal;
};

void PrintTo(const VerifyCase& c, std::ostream* out)
{
    *out << c.name;
}

class NetTlsVerify : public NetTlsFixture, public ::testing::WithParamInterface<VerifyCase>
{
};

TEST_P(NetTlsVerify, ClientAcceptsOnlyATrustedCertificateForItsAddress)
{
    const VerifyCase& c = GetParam();
    Install(c.server ? &c.server() : nullptr, c.trusted ? &c.trusted() : nullptr, c.verify);
    if (c.missingCaFile)
    {
        TlsSettings settings = GetTlsSettings();
        settings.CaFile = (m_dir / "absent.pem").wstring();
        SetTlsSettings(settings);
    }
    ManagerPtr manager(CreateNetManager(L"verify", true, 1, false));
    const size_t bytes = 64 * 1024;
    auto acceptor = std::make_shared<StreamAcceptor>(bytes);
    auto listen = OpenSecureListener(*manager, acceptor);
    auto peer = StreamPeer::Client(77, bytes);
    auto sock = ConnectSecure(*manager, nettest::BoundPort(listen), peer);

    if (c.connects)
    {
        ASSERT_TRUE(testsupport::WaitFor([&] {
            auto peers = acceptor->Peers();
            return peer->ReceivedAll() && peers.size() == 1 && peers[0]->ReceivedAll();
        }));
        EXPECT_EQ(peer->connects.load(), 1);
        EXPECT_EQ(peer->mismatches.load(), 0u);
        EXPECT_EQ(acceptor->Peers()[0]->mismatches.load(), 0u);
        EXPECT_EQ(sock->GetState(), TcpSockState::Connected);
    }
    else
    {
        ASSERT_TRUE(testsupport::WaitFor([&] { return sock->GetState() == TcpSockState::Disconnected; }));
        EXPECT_EQ(peer->connects.load(), 0);
        EXPECT_GE(peer->closes.load(), 1) << "the owner must learn that the connection failed";
        EXPECT_EQ(acceptor->accepts.load(), 0);
        EXPECT_EQ(peer->received.load(), 0u);
        if (c.refusal != X509_V_OK)
        {
            const std::wstring expected = L"error: Hanshake failed; certificate of \"127.0.0.1:" +
                                          std::to_wstring(nettest::BoundPort(listen)) + L"\" refused: " +
                                          Utf8ToWide(X509_verify_cert_error_string(c.refusal));
            const auto notes = peer->Notes();
            EXPECT_NE(std::find(notes.begin(), notes.end(), expected), notes.end())
                << "the owner's error must say why: " << WideToUtf8(expected);
        }
    }
    sock->Close();
    listen->Close();
    acceptor->CloseAll();
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, NetTlsVerify,
    ::testing::Values(
        VerifyCase{"TrustedForTheAddress", GoodPki, GoodPki, true, false, true, X509_V_OK},
        VerifyCase{"WrongHostName", OtherHostPki, OtherHostPki, true, false, false, X509_V_ERR_IP_ADDRESS_MISMATCH},
        VerifyCase{"UntrustedIssuer", GoodPki, OtherHostPki, true, false, false,
                   X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
        VerifyCase{"NoTrustAtAll", GoodPki, nullptr, true, false, false, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
        VerifyCase{"VerificationOff", OtherHostPki, nullptr, false, false, true, X509_V_OK},
        VerifyCase{"NoServerCertificate", nullptr, GoodPki, true, false, false, X509_V_OK},
        VerifyCase{"MissingCaFile", GoodPki, GoodPki, true, true, false, X509_V_OK},
        VerifyCase{"Expired", ExpiredPki, ExpiredPki, true, false, false, X509_V_ERR_CERT_HAS_EXPIRED},
        VerifyCase{"NotYetValid", NotYetValidPki, NotYetValidPki, true, false, false, X509_V_ERR_CERT_NOT_YET_VALID},
        // The address in the common name only: a certificate names an
        // address in its subject alternative names or not at all.
        VerifyCase{"AddressOnlyInCommonName", CommonNameOnlyPki, CommonNameOnlyPki, true, false, false,
                   X509_V_ERR_IP_ADDRESS_MISMATCH},
        // Default settings: nobody vouches for a certificate that signed
        // itself, whatever address it names.
        VerifyCase{"SelfSignedForTheAddress", SelfSignedPki, nullptr, true, false, false,
                   X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetTlsFixture, SessionRefusesToStartWithoutContext)
{
    // A server socket without certificate files cannot create its session.
    Install(nullptr, nullptr, true);
    ManagerPtr manager(CreateNetManager(L"nocert", false, 1, false));
    auto* impl = dynamic_cast<INetManagerImpl*>(manager.get());
    TcpSecureSock probe(impl);
    OpenSSLSessionImpl session(&probe, impl, nullptr);
    session.SetRole(SessionRole::Server);
    ErrInfo err = session.CreateSSL();
    EXPECT_EQ(err.GetText(), L"Predefined SSL context is empty for server TCP socket. Most likely valid "
                             L"certificates are not installed");
    EXPECT_EQ(session.GetSSL(), nullptr);
    err.SetHandled();
}

TEST_F(NetTlsFixture, MismatchedKeyFailsTheServerContext)
{
    nettest::TestPki mixed = GoodPki();
    mixed.serverKeyPem = OtherHostPki().serverKeyPem;
    nettest::WriteServerFiles(BaseFolder(), mixed);
    SSL_CTX* context = OpenSSLSessionImpl::CreateCTX(SessionRole::Server, false, nullptr);
    EXPECT_EQ(context, nullptr);
    ErrInfo err = OpenSSLSessionImpl::LoadCertificates(nullptr, L"", L"");
    EXPECT_TRUE(err.IsOk());
}

TEST(NetTlsPaths, ServerFilesLiveInCertsJsonOfTheBaseFolder)
{
    const std::wstring base = BaseFolder().wstring();
    EXPECT_EQ(OpenSSLSessionImpl::GetServerCertificatePath(), base + L"/certs/json/server.pem");
    EXPECT_EQ(OpenSSLSessionImpl::GetServerKeyPath(), base + L"/certs/json/server.key");
}

// ---- handshake time-outs and early sends -----------------------------------

TEST_F(NetTlsFixture, ClientGivesUpOnASilentServer)
{
    Install(&GoodPki(), &GoodPki(), true);
    // Far beyond the checks below, however slow the machine: the deadline is
    // brought forward by the test itself once the client waits for an answer.
    TcpSecureSock::SetHandshakeTimeout(600000);
    // A server that reads the client hello and never answers.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_EQ(::listen(silent, 4), 0);

    ManagerPtr manager(CreateNetManager(L"silent", true, 1, false));
    auto peer = StreamPeer::Client(5, 16);
    auto sock = ConnectSecure(*manager, ntohs(address.sin_port), peer);
    pollfd pfd{silent, POLLIN, 0};
    ASSERT_EQ(::poll(&pfd, 1, 10000), 1) << "the client should connect";
    const int server = ::accept(silent, nullptr, nullptr);
    ASSERT_GE(server, 0);
    pfd = pollfd{server, POLLIN, 0};
    ASSERT_EQ(::poll(&pfd, 1, 10000), 1) << "the client should send its hello";
    uint8_t record = 0;
    ASSERT_EQ(::recv(server, &record, 1, 0), 1);
    EXPECT_EQ(record, 0x16) << "a TLS handshake record";

    // TCP is connected, the handshake is under way.
    EXPECT_EQ(sock->GetState(), TcpSockState::Connecting);
    ErrInfo early = sock->Send("abc", 3);
    EXPECT_EQ(early.GetText(), L"Secure socket can't send data - SSL/TLS handshake is not completed.");
    EXPECT_TRUE(early.IsHandled());
    EXPECT_EQ(peer->connects.load(), 0);
    EXPECT_EQ(peer->closes.load(), 0);

    // The deadline passes: the client closes the connection, and its owner
    // hears why, once.
    auto* impl = dynamic_cast<INetManagerImpl*>(manager.get());
    auto base = std::dynamic_pointer_cast<BaseSock>(sock);
    ASSERT_TRUE(impl && base);
    ASSERT_TRUE(impl->SetTlsTimeout(*base, 0));
    char buffer[4096];
    ssize_t n = 1;
    while (n > 0)
    {
        ASSERT_EQ(::poll(&pfd, 1, 10000), 1) << "the client should close the connection";
        n = ::recv(server, buffer, sizeof(buffer), 0);
    }
    EXPECT_EQ(n, 0);
    EXPECT_EQ(sock->GetState(), TcpSockState::Disconnected);
    EXPECT_EQ(peer->connects.load(), 0);
    EXPECT_EQ(peer->Notes(), std::vector<std::wstring>{L"close: TLS handshake timed out"});
    ::close(server);
    ::close(silent);
}

TEST_F(NetTlsFixture, ServerDropsAClientThatNeverSpeaks)
{
    Install(&GoodPki(), &GoodPki(), true);
    TcpSecureSock::SetHandshakeTimeout(150);
    ManagerPtr manager(CreateNetManager(L"mute", true, 1, false));
    auto acceptor = std::make_shared<StreamAcceptor>(0);
    auto listen = OpenSecureListener(*manager, acceptor);

    const int mute = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(nettest::BoundPort(listen));
    ASSERT_EQ(::connect(mute, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    pollfd pfd{mute, POLLIN, 0};
    ASSERT_EQ(::poll(&pfd, 1, 5000), 1) << "the server should have closed the connection";
    char byte = 0;
    EXPECT_LE(::recv(mute, &byte, 1, 0), 0);
    EXPECT_EQ(acceptor->accepts.load(), 0);
    ::close(mute);
    listen->Close();
}

TEST_F(NetTlsFixture, GarbageFromTheClientFailsTheHandshake)
{
    Install(&GoodPki(), &GoodPki(), true);
    // The failed handshake alone must end the connection, not the deadline.
    TcpSecureSock::SetHandshakeTimeout(600000);
    ManagerPtr manager(CreateNetManager(L"garbage", true, 1, false));
    auto acceptor = std::make_shared<StreamAcceptor>(0);
    auto listen = OpenSecureListener(*manager, acceptor);
    const int raw = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(nettest::BoundPort(listen));
    ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const char garbage[] = "GET / HTTP/1.0\r\n\r\n this is not a TLS record";
    ASSERT_GT(::send(raw, garbage, sizeof(garbage), MSG_NOSIGNAL), 0);
    // The server answers with an alert and closes; no time-out is needed.
    pollfd pfd{raw, POLLIN, 0};
    char buffer[256];
    ssize_t n = 1;
    for (int turns = 0; turns < 100 && n > 0; ++turns)
    {
        ASSERT_EQ(::poll(&pfd, 1, 10000), 1) << "the server should close the connection";
        n = ::recv(raw, buffer, sizeof(buffer), 0);
    }
    EXPECT_LE(n, 0);
    EXPECT_EQ(acceptor->accepts.load(), 0);
    ::close(raw);
    listen->Close();
}

// ---- the peer's last answer and its close ----------------------------------

// Keeps every received byte and when the close came: how many bytes had
// arrived by then.
class AnswerReader : public ITcpSockManager
{
public:
    void OnConnect(ITcpSock*) override { ++connects; }
    void OnDataReceived(ITcpSock*, std::shared_ptr<Packet>& packet) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bytes.insert(m_bytes.end(), packet->GetData(), packet->GetData() + packet->GetSize());
    }
    void OnError(ITcpSock*, const ErrInfo& err) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back(err.GetText());
    }
    void OnClose(ITcpSock*, const ErrInfo&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bytesAtClose.push_back(m_bytes.size());
        closes = static_cast<int>(m_bytesAtClose.size());
    }

    std::vector<uint8_t> Bytes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }
    std::vector<size_t> BytesAtClose() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytesAtClose;
    }
    std::vector<std::wstring> Errors() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }

    std::atomic<int> connects{0};
    std::atomic<int> closes{0};

private:
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_bytes;
    std::vector<size_t> m_bytesAtClose;
    std::vector<std::wstring> m_errors;
};

class NetTlsPeerClose : public NetTlsFixture, public ::testing::WithParamInterface<nettest::RawTlsServer::Closing>
{
};

TEST_P(NetTlsPeerClose, EveryAnswerByteArrivesBeforeOneClose)
{
    // A server that answers and closes at once, as many do: the answer's last
    // record and the close_notify alert arrive together (one send) or in turn
    // (two sends). The whole answer must reach the owner, then one close,
    // without waiting for the TCP connection to end (the server keeps it open
    // until the client closes it).
    Install(&GoodPki(), &GoodPki(), true);
    nettest::RawTlsServer server(GoodPki());
    ManagerPtr manager(CreateNetManager(L"peerclose", true, 1, false));

    // Around the record and receive-buffer boundaries first, then sizes
    // drawn from a fixed sequence.
    const size_t edges[] = {1, 2, 100, 8191, 8192, 8193, 16383, 16384, 16385, 32768, 65535, 65536};
    nettest::ByteStream sizes(20261214);
    for (int round = 0; round < 100; ++round)
    {
        size_t size = 0;
        if (round < static_cast<int>(std::size(edges)))
            size = edges[round];
        else
        {
            uint32_t r = 0;
            for (int i = 0; i < 4; ++i)
                r = (r << 8) | sizes.Next();
            size = 1 + r % (64 * 1024);
        }
        std::vector<uint8_t> answer(size);
        nettest::ByteStream content(static_cast<uint32_t>(round + 1));
        for (auto& byte : answer)
            byte = content.Next();

        std::string served = "not run";
        std::thread peer([&] { served = server.ServeOne(answer, GetParam()); });
        auto reader = std::make_shared<AnswerReader>();
        auto sock = manager->CreateTcpSecureSock();
        TcpSockParams params;
        params.RemoteAddr = nettest::LoopbackAddress(server.Port());
        params.Manager = reader;
        ErrInfo opened = sock->Open(params);
        // The server ends its turn when the client closed the connection,
        // which the client does after it reported the close.
        peer.join();
        ASSERT_TRUE(opened.IsOk()) << opened.ToString();
        ASSERT_EQ(served, "") << "round " << round << ", " << size << " bytes";
        ASSERT_TRUE(testsupport::WaitFor([&] { return reader->closes.load() >= 1; }))
            << "round " << round << ", " << size << " bytes";
        EXPECT_EQ(reader->connects.load(), 1);
        EXPECT_EQ(reader->Errors(), std::vector<std::wstring>());
        EXPECT_EQ(reader->BytesAtClose(), std::vector<size_t>{size}) << "round " << round;
        ASSERT_TRUE(reader->Bytes() == answer) << "round " << round << ": " << reader->Bytes().size() << " of "
                                               << size << " bytes, or other bytes";
        // Without post-processing the owner hears of the end from the
        // service thread just before the socket closes.
        EXPECT_TRUE(testsupport::WaitFor([&] { return !sock->IsOpen(); })) << "round " << round;
        sock->Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, NetTlsPeerClose,
                         ::testing::Values(nettest::RawTlsServer::Closing::OneWrite,
                                           nettest::RawTlsServer::Closing::TwoWrites),
                         [](const auto& info) {
                             return info.param == nettest::RawTlsServer::Closing::OneWrite ? "OneWrite" : "TwoWrites";
                         });

// ---- the server context: built for the first server socket ---------------

// The debug-log lines that speak of the server context or its certificate,
// and their levels.
std::vector<std::pair<std::wstring, int>> NetTlsServerContextLines(const envtest::RecordingDebugLog& log)
{
    std::vector<std::pair<std::wstring, int>> lines;
    for (const auto& record : log.Records())
        if (record.text.find(L"server SSL context") != std::wstring::npos ||
            record.text.find(L"server.pem") != std::wstring::npos)
            lines.emplace_back(record.text, record.level);
    return lines;
}

TEST_F(NetTlsFixture, OnlyAServerSocketLooksForTheServerCertificate)
{
    // A program that only connects has no certificate of its own.
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    Install(nullptr, &GoodPki(), true);
    ManagerPtr manager(CreateNetManager(L"servercontext", true, 1, false));
    {
        nettest::RawTlsServer server(GoodPki());
        const std::vector<uint8_t> answer = {'o', 'k'};
        std::string served = "not run";
        std::thread peer([&] { served = server.ServeOne(answer, nettest::RawTlsServer::Closing::OneWrite); });
        auto reader = std::make_shared<AnswerReader>();
        auto sock = manager->CreateTcpSecureSock();
        TcpSockParams params;
        params.RemoteAddr = nettest::LoopbackAddress(server.Port());
        params.Manager = reader;
        ErrInfo opened = sock->Open(params);
        peer.join();
        ASSERT_TRUE(opened.IsOk()) << opened.ToString();
        ASSERT_EQ(served, "");
        ASSERT_TRUE(testsupport::WaitFor([&] { return reader->closes.load() >= 1; }));
        EXPECT_EQ(reader->connects.load(), 1);
        EXPECT_EQ(reader->Bytes(), answer);
        sock->Close();
    }
    EXPECT_TRUE(NetTlsServerContextLines(*log).empty()) << "a client alone had the server context built";

    // The first server socket looks for the certificate and says once that
    // there is none; it and every later one close before the handshake.
    auto acceptor = std::make_shared<StreamAcceptor>(16);
    auto listen = OpenSecureListener(*manager, acceptor);
    for (uint32_t seed = 1; seed <= 2; ++seed)
    {
        auto peer = StreamPeer::Client(seed, 16);
        auto sock = ConnectSecure(*manager, nettest::BoundPort(listen), peer);
        ASSERT_TRUE(testsupport::WaitFor([&] { return sock->GetState() == TcpSockState::Disconnected; }));
        EXPECT_EQ(peer->connects.load(), 0);
        sock->Close();
    }
    EXPECT_EQ(acceptor->accepts.load(), 0);
    using Line = std::pair<std::wstring, int>;
    const std::vector<Line> missing = {
        {L"SSL_CTX_use_certificate_file failed to load " + OpenSSLSessionImpl::GetServerCertificatePath(), 0},
        {L"Can't create global server SSL context", 0}};
    EXPECT_EQ(NetTlsServerContextLines(*log), missing);

    // Once the certificate is there, the next server socket after the
    // settings changed gets the context.
    Install(&GoodPki(), &GoodPki(), true);
    auto peer = StreamPeer::Client(3, 16);
    auto sock = ConnectSecure(*manager, nettest::BoundPort(listen), peer);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        auto peers = acceptor->Peers();
        return peer->ReceivedAll() && peers.size() == 1 && peers[0]->ReceivedAll();
    }));
    std::vector<Line> built = missing;
    built.emplace_back(L"Global server SSL context created successfully", 4);
    EXPECT_EQ(NetTlsServerContextLines(*log), built);
    sock->Close();
    listen->Close();
    acceptor->CloseAll();
}

// ---- many connections, checked end to end --------------------------------

struct TlsLoopbackCase
{
    const char* name;
    uint32_t instances;
    int connections;
    size_t bytesEachWay;
};

class NetTlsLoopback : public NetTlsFixture, public ::testing::WithParamInterface<TlsLoopbackCase>
{
};

TEST_P(NetTlsLoopback, EveryByteArrivesInOrderBothWays)
{
    const TlsLoopbackCase& c = GetParam();
    // This test is about the bytes, not the handshake deadline: a dozen
    // handshakes on a loaded machine (sanitizer builds, parallel tests) can
    // take longer than the default three seconds.
    TcpSecureSock::SetHandshakeTimeout(30000);
    Install(&GoodPki(), &GoodPki(), true);
    ManagerPtr server(CreateNetManager(L"tls-server", true, c.instances, false));
    ManagerPtr client(CreateNetManager(L"tls-client", true, c.instances, false));
    auto acceptor = std::make_shared<StreamAcceptor>(c.bytesEachWay);
    auto listen = OpenSecureListener(*server, acceptor);
    const uint16_t port = nettest::BoundPort(listen);

    std::vector<std::shared_ptr<StreamPeer>> peers;
    std::vector<std::shared_ptr<ITcpSock>> socks;
    for (int i = 0; i < c.connections; ++i)
    {
        peers.push_back(StreamPeer::Client(500u + static_cast<uint32_t>(i), c.bytesEachWay));
        socks.push_back(ConnectSecure(*client, port, peers.back()));
    }
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            for (auto& peer : peers)
                if (!peer->ReceivedAll())
                    return false;
            auto serverPeers = acceptor->Peers();
            if (serverPeers.size() != peers.size())
                return false;
            for (auto& peer : serverPeers)
                if (!peer->ReceivedAll())
                    return false;
            return true;
        },
        std::chrono::seconds(60)));
    for (auto& peer : peers)
    {
        EXPECT_EQ(peer->connects.load(), 1);
        EXPECT_EQ(peer->received.load(), c.bytesEachWay);
        EXPECT_EQ(peer->mismatches.load(), 0u);
        EXPECT_EQ(peer->sendFailures.load(), 0);
        EXPECT_EQ(peer->closes.load() + peer->errors.load(), 0);
    }
    for (auto& peer : acceptor->Peers())
        EXPECT_EQ(peer->mismatches.load(), 0u);

    // A peer that goes away mid-stream: the other side gets one close.
    acceptor->Socks()[0]->Close();
    EXPECT_TRUE(testsupport::WaitFor([&] {
        int closed = 0;
        for (auto& peer : peers)
            closed += peer->closes.load() + peer->errors.load();
        return closed == 1;
    }));

    for (auto& sock : socks)
        sock->Close();
    listen->Close();
    acceptor->CloseAll();
}

INSTANTIATE_TEST_SUITE_P(Managers, NetTlsLoopback,
                         ::testing::Values(TlsLoopbackCase{"OneManager", 1, 8, 2 * 1024 * 1024},
                                           TlsLoopbackCase{"MultiManager", 4, 12, 2 * 1024 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

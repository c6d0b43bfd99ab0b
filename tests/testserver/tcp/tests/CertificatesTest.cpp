// The run-time certificates: what a verifying TLS client accepts and refuses,
// and the PEM files they leave in their folder.

#include "Certificates.h"
#include "TestTempDir.h"
#include "TlsTestClient.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace testserver::tcp::test
{
namespace
{
namespace asio = boost::asio;

// A listener that presents one identity and completes TLS handshakes.
class HandshakeListener
{
public:
    // Port 0 lets the system choose a free port. The identity is set and the first accept started
    // before the thread runs, so the thread never sees a half-prepared context.
    HandshakeListener(const Certificates& certificates, Identity identity, const std::string& address)
        : m_context(asio::ssl::context::tls_server),
          m_acceptor(m_io, asio::ip::tcp::endpoint(asio::ip::make_address(address), 0))
    {
        certificates.UseIn(m_context, identity);
        Accept();
        m_thread = std::thread([this] { m_io.run(); });
    }
    // Closes the acceptor on the thread that uses it. The aborted accept does not start another,
    // and with the work guard released run() returns once the handshakes still pending have ended;
    // join waits for that.
    ~HandshakeListener()
    {
        m_work.reset();
        asio::post(m_io,
                   [this]
                   {
                       boost::system::error_code ignored;
                       m_acceptor.close(ignored);
                   });
        m_thread.join();
    }
    uint16_t Port() const { return m_acceptor.local_endpoint().port(); }

private:
    using Stream = asio::ssl::stream<asio::ip::tcp::socket>;
    void Accept()
    {
        m_acceptor.async_accept(
            [this](const boost::system::error_code& error, asio::ip::tcp::socket socket)
            {
                if (error)
                    return;
                // The handler's copy of the pointer keeps the stream alive during the handshake
                // and then lets it go, which closes the connection. The result is ignored because
                // the tests judge the client's side.
                auto stream = std::make_shared<Stream>(std::move(socket), m_context);
                stream->async_handshake(asio::ssl::stream_base::server, [stream](const boost::system::error_code&) {});
                Accept();
            });
    }

    asio::io_context m_io;
    // Keeps run() from returning while no handler is pending, until the destructor resets it.
    asio::executor_work_guard<asio::io_context::executor_type> m_work{m_io.get_executor()};
    asio::ssl::context m_context;
    asio::ip::tcp::acceptor m_acceptor;
    std::thread m_thread;
};

// The folder is declared first because the certificates are written into it; it is also destroyed
// last. Each test gets a new fixture and so its own certificates.
class CertificatesTest : public ::testing::Test
{
protected:
    testsupport::TempDir m_dir;
    Certificates m_certificates{m_dir.Path() / "certs"};
};

// The exact verify error is part of each case, so a refusal for another reason fails the test.
struct VerifyCase
{
    const char* name;
    Identity identity;
    const char* address;
    int verifyError; // X509_V_OK: the handshake succeeds
};

TEST_F(CertificatesTest, ClientTrustingTheCaAcceptsOnlyTheRightServerAtTheRightAddress)
{
    const VerifyCase cases[] = {
        {"server A on its first address", Identity::ServerA, "127.0.0.11", X509_V_OK},
        {"server A on its second address", Identity::ServerA, "127.0.0.12", X509_V_OK},
        {"server A on 127.0.0.1", Identity::ServerA, "127.0.0.1", X509_V_OK},
        {"server B on its first address", Identity::ServerB, "127.0.0.21", X509_V_OK},
        {"server B on its second address", Identity::ServerB, "127.0.0.22", X509_V_OK},
        {"server B's certificate on server A's address", Identity::ServerB, "127.0.0.11",
         X509_V_ERR_IP_ADDRESS_MISMATCH},
        {"wrong-address certificate", Identity::WrongAddress, "127.0.0.11", X509_V_ERR_IP_ADDRESS_MISMATCH},
        {"self-signed certificate", Identity::SelfSigned, "127.0.0.11", X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        {"certificate of an unrelated CA", Identity::UnrelatedCa, "127.0.0.21",
         X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
    };
    for (const VerifyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HandshakeListener listener(m_certificates, c.identity, c.address);
        // Declared after the listener and so destroyed before it: the listener's destructor waits
        // for pending handshakes, which a client still connected could hold up.
        TlsTestClient client(&m_certificates);
        const boost::system::error_code error = client.Connect(c.address, listener.Port());
        EXPECT_EQ(client.VerifyError(), c.verifyError) << X509_verify_cert_error_string(client.VerifyError());
        // The outcome of the handshake is checked as well, since a client could record a verify
        // error and still connect.
        if (c.verifyError == X509_V_OK)
            EXPECT_FALSE(error) << error.message();
        else
            EXPECT_TRUE(error);
    }
}

TEST_F(CertificatesTest, ClientWithoutTheCaRefusesEvenTheRightServer)
{
    // The same identity and address as the first accepted case above, so only the missing CA can
    // explain the refusal.
    HandshakeListener listener(m_certificates, Identity::ServerA, "127.0.0.11");
    TlsTestClient client(nullptr);
    EXPECT_TRUE(client.Connect("127.0.0.11", listener.Port()));
    EXPECT_EQ(client.VerifyError(), X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY);
}

// A file that cannot be opened gives an empty text, so the comparison with the PEM fails instead
// of an exception being thrown. Binary mode keeps line ends as they were written.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// OpenSSL objects must be released by their own functions, not by delete; these deleters let
// unique_ptr do it on every path.
struct X509Free
{
    void operator()(X509* p) const { X509_free(p); }
};
struct KeyFree
{
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct BioFree
{
    void operator()(BIO* p) const { BIO_free(p); }
};

// The BIO reads the string in place without copying it, so pem must outlive it, which it does
// within this function. The result is null when the text holds no readable certificate.
std::unique_ptr<X509, X509Free> ParseCert(const std::string& pem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return std::unique_ptr<X509, X509Free>(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

// Null when no key can be read. Without a password callback OpenSSL would ask for a passphrase on
// the terminal, so the keys have to be unencrypted for an unattended run.
std::unique_ptr<EVP_PKEY, KeyFree> ParseKey(const std::string& pem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return std::unique_ptr<EVP_PKEY, KeyFree>(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

TEST_F(CertificatesTest, FilesHoldTheSamePemAndEachKeyMatchesItsCertificate)
{
    EXPECT_EQ(m_certificates.CaFile(), m_dir.Path() / "certs" / "ca.pem");
    EXPECT_EQ(ReadFile(m_certificates.CaFile()), m_certificates.Ca().certificate);
    EXPECT_TRUE(ParseCert(m_certificates.Ca().certificate));
    EXPECT_EQ(ReadFile(m_certificates.UnrelatedCa().certificateFile), m_certificates.UnrelatedCa().certificate);

    for (Identity identity :
         {Identity::ServerA, Identity::ServerB, Identity::UnrelatedCa, Identity::SelfSigned, Identity::WrongAddress})
    {
        SCOPED_TRACE(std::string(IdentityName(identity)));
        const PemPair& pair = m_certificates.Get(identity);
        EXPECT_EQ(pair.certificateFile.filename(), std::string(IdentityName(identity)) + ".pem");
        EXPECT_EQ(ReadFile(pair.certificateFile), pair.certificate);
        EXPECT_EQ(ReadFile(pair.keyFile), pair.key);
        const auto permissions = std::filesystem::status(pair.keyFile).permissions();
        // Every group and other bit must be off: mode 0600 leaves nothing under the mask 0077,
        // while 0640 leaves 0040 and fails.
        EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);

        auto cert = ParseCert(pair.certificate);
        auto key = ParseKey(pair.key);
        // Stops the test here, because the checks below would be given null pointers.
        ASSERT_TRUE(cert && key);
        EXPECT_EQ(X509_check_private_key(cert.get(), key.get()), 1);
        // X509_check_ip_asc returns 1 for a match, 0 for none and a negative value on an error, so
        // the comparison is with 1 and not just for a non-zero result.
        for (const std::string& address : Certificates::Addresses(identity))
            EXPECT_EQ(X509_check_ip_asc(cert.get(), address.c_str(), 0), 1) << address;
    }
}

TEST_F(CertificatesTest, EveryRunMakesItsOwnCa)
{
    // A folder of its own, so the fixture's files are not written over.
    Certificates other(m_dir.Path() / "other");
    EXPECT_NE(other.Ca().certificate, m_certificates.Ca().certificate);
    EXPECT_NE(other.Get(Identity::ServerA).key, m_certificates.Get(Identity::ServerA).key);
}

TEST_F(CertificatesTest, FolderThatCannotBeMadeIsAClearError)
{
    // A plain file as the parent makes the folder impossible for every user, whereas missing
    // permissions would not stop root. The temporary stream closes the file at the end of this
    // statement.
    std::ofstream(m_dir.Path() / "plain-file") << "x";
    try
    {
        Certificates certificates(m_dir.Path() / "plain-file" / "certs");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        // Looks for a part of the message only, as the rest may vary. An exception not derived
        // from std::runtime_error passes this handler and fails the test too.
        EXPECT_NE(std::string(error.what()).find("cannot create folder"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace testserver::tcp::test

#pragma once
// Keys and certificates of the test server, made fresh at run time so no key
// is ever stored in the repository: a CA whose certificates name the loopback
// addresses of server A and server B, and the certificates that a client must
// refuse (another CA, a self-signed one, one that names another address).
//
// Every certificate and key is kept as PEM text and written into one folder:
//
//   ca.pem                               the CA a client trusts
//   server-a.pem, server-a-key.pem       127.0.0.11, 127.0.0.12, 127.0.0.1
//   server-b.pem, server-b-key.pem       127.0.0.21, 127.0.0.22, 127.0.0.1
//   unrelated-ca.pem                     a CA nobody trusts
//   unrelated.pem, unrelated-key.pem     the server addresses, by that CA
//   self-signed.pem, self-signed-key.pem the server addresses, self-signed
//   wrong-address.pem, wrong-address-key.pem
//                                        by the trusted CA, 127.0.0.99 only
//
// Server certificates also name "localhost". Keys are EC P-256 and written
// readable by the owner only.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace boost::asio::ssl
{
class context;
}

namespace testserver::tcp
{
// A server identity: which certificate a TLS listener presents.
enum class Identity
{
    ServerA,      // trusted CA, server A's addresses
    ServerB,      // trusted CA, server B's addresses
    UnrelatedCa,  // the server addresses, signed by a CA the client does not trust
    SelfSigned,   // the server addresses, self-signed
    WrongAddress, // trusted CA, but only 127.0.0.99
};

// Text of an identity as used in file names and control commands
// ("server-a", "server-b", "unrelated", "self-signed", "wrong-address").
std::string_view IdentityName(Identity identity);
// The identity of such a text; false when the text names none.
[[nodiscard]] bool IdentityFromName(std::string_view name, Identity& identity);

struct PemPair
{
    std::string certificate; // PEM
    std::string key;         // PEM (empty for the CA certificates)
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile; // empty for the CA certificates
};

class Certificates
{
public:
    // Makes every key and certificate and writes them into `folder` (created
    // when missing). Throws std::runtime_error with the failing step's text
    // when OpenSSL or the file system fails.
    explicit Certificates(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return m_folder; }

    // The CA certificate a client trusts (its file is "ca.pem").
    const PemPair& Ca() const { return m_ca; }
    const std::filesystem::path& CaFile() const { return m_ca.certificateFile; }
    // The CA that signs the "unrelated" identity.
    const PemPair& UnrelatedCa() const { return m_unrelatedCa; }

    const PemPair& Get(Identity identity) const;

    // Addresses (IP subjectAltName entries) of an identity's certificate.
    static std::vector<std::string> Addresses(Identity identity);

    // Lets a server context present the identity's certificate and key.
    void UseIn(boost::asio::ssl::context& context, Identity identity) const;
    // Lets a client context trust the test CA (peer verification is still
    // the caller's choice of verify mode and callback).
    void TrustIn(boost::asio::ssl::context& context) const;

private:
    std::filesystem::path m_folder;
    PemPair m_ca;
    PemPair m_unrelatedCa;
    PemPair m_serverA;
    PemPair m_serverB;
    PemPair m_unrelated;
    PemPair m_selfSigned;
    PemPair m_wrongAddress;
};
} // namespace testserver::tcp

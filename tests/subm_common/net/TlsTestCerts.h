#pragma once
// Certificates for the TLS tests, made at run time with the OpenSSL API: a
// certificate authority and a server certificate signed by it, with the
// subject alternative names a test asks for. Nothing is kept on disk except
// what a test writes into its own folders.

#include <filesystem>
#include <string>
#include <vector>

namespace nettest
{
struct TestPki
{
    std::string caCertPem;
    std::string serverCertPem;
    std::string serverKeyPem; // unencrypted PKCS#8
};

// What the server certificate says about itself.
struct ServerCertSpec
{
    // Subject alternative names; none given: no such extension at all.
    std::vector<std::string> ipAddresses;
    std::vector<std::string> dnsNames;
    std::string commonName = "Orvanel Test Server";
    // Validity, in seconds from now.
    long notBeforeSeconds = -3600;
    long notAfterSeconds = 24 * 3600;
    // No authority: the certificate signs itself and stands in for the CA
    // (caCertPem is the certificate itself).
    bool selfSigned = false;
};

// A new CA (valid from an hour ago for a day) and a server certificate as
// `spec` says, signed by it. Throws std::runtime_error when OpenSSL fails.
TestPki MakeTestPki(const ServerCertSpec& spec);

// The same for a valid server certificate for the given IP addresses and DNS
// names.
TestPki MakeTestPki(const std::vector<std::string>& ipAddresses, const std::vector<std::string>& dnsNames);

void WriteTextFile(const std::filesystem::path& path, const std::string& text);

// Writes the server's certificate and key where the server context reads
// them: <baseFolder>/certs/json/server.pem and server.key.
void WriteServerFiles(const std::filesystem::path& baseFolder, const TestPki& pki);
} // namespace nettest

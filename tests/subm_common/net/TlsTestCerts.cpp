/*
 * Builds throwaway keys and certificates in memory with OpenSSL and returns them as PEM text. Each
 * certificate passes through the same steps: MakeCert fills in the fields, AddExtension adds to
 * them, and X509_sign comes last because the signature covers everything before it. A failure in a
 * checked OpenSSL call becomes an exception through Check, and the smart pointers then free what
 * was built so far. Separate helpers write the PEM text to the places a server reads.
 */
#include "net/TlsTestCerts.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace nettest
{
namespace
{
struct Deleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* cert) const { X509_free(cert); }
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(X509_EXTENSION* ext) const { X509_EXTENSION_free(ext); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter>;
using CertPtr = std::unique_ptr<X509, Deleter>;
using BioPtr = std::unique_ptr<BIO, Deleter>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter>;

// `what` names the failed call in the exception text; OpenSSL's own error queue is not read.
void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL failed: ") + what);
}

KeyPtr MakeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "EVP_EC_gen");
    return key;
}

// `value` uses the syntax of OpenSSL configuration files. "hash" is computed from the public key
// of `cert` and "keyid" is copied from `issuer`, so both must already be in place when this is
// called.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    // No configuration database is attached, so a value cannot refer to a named section.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    Check(ext != nullptr, "X509V3_EXT_conf_nid");
    // The certificate stores its own copy, so `ext` is still freed here; -1 appends it after the
    // existing ones.
    Check(X509_add_ext(cert, ext.get(), -1) == 1, "X509_add_ext");
}

// Returns an unsigned certificate; the caller adds extensions and then signs. A null issuer means
// the certificate names itself as issuer.
CertPtr MakeCert(EVP_PKEY* key, const std::string& commonName, long serial, X509* issuer, long notBefore = -3600,
                 long notAfter = 24 * 3600)
{
    CertPtr cert(X509_new());
    Check(cert != nullptr, "X509_new");
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    Check(X509_set_version(cert.get(), 2) == 1, "X509_set_version");
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Both limits are offsets from the current time: -3600 is an hour ago, and a notAfter of -60
    // would give a certificate that expired a minute ago.
    Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), notBefore) != nullptr, "X509_gmtime_adj");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), notAfter) != nullptr, "X509_gmtime_adj");
    Check(X509_set_pubkey(cert.get(), key) == 1, "X509_set_pubkey");
    // This pointer belongs to the certificate and must not be freed; the entry is added in place.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    // For a self-issued certificate the subject is read back here, so it has to be filled in
    // first.
    X509* signer = issuer ? issuer : cert.get();
    Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1, "X509_set_issuer_name");
    return cert;
}

std::string ToPem(X509* cert)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    Check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM_write_bio_X509");
    char* data = nullptr;
    // `data` points into the BIO's own buffer and has no terminating zero, so the text is copied
    // by length before the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string ToPem(EVP_PKEY* key)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    // A null cipher leaves the key unencrypted, so no password is needed to load it.
    Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "PEM_write_bio_PrivateKey");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}
} // namespace

TestPki MakeTestPki(const ServerCertSpec& spec)
{
    // Every CA made here has the same name, so serials must not repeat within the process. A first
    // call with a CA uses 1 and 2, the next 3 and 4; a self-signed one takes a single number.
    static std::atomic<long> serial{1};
    std::string san;
    for (const auto& ip : spec.ipAddresses)
        san += (san.empty() ? "IP:" : ",IP:") + ip;
    for (const auto& dns : spec.dnsNames)
        san += (san.empty() ? "DNS:" : ",DNS:") + dns;

    KeyPtr serverKey = MakeKey();
    if (spec.selfSigned)
    {
        // As "openssl req -x509" makes one: no CA flag, no key usage.
        CertPtr server = MakeCert(serverKey.get(), spec.commonName, serial++, nullptr, spec.notBeforeSeconds,
                                  spec.notAfterSeconds);
        AddExtension(server.get(), server.get(), NID_subject_key_identifier, "hash");
        if (!san.empty())
            AddExtension(server.get(), server.get(), NID_subject_alt_name, san);
        // X509_sign returns the signature's size, so success is any positive value, not 1.
        Check(X509_sign(server.get(), serverKey.get(), EVP_sha256()) > 0, "X509_sign (self-signed)");
        const std::string pem = ToPem(server.get());
        return TestPki{pem, pem, ToPem(serverKey.get())};
    }

    KeyPtr caKey = MakeKey();
    CertPtr ca = MakeCert(caKey.get(), "Orvanel Test CA", serial++, nullptr);
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must come before the server certificate is built, whose "keyid" value is taken from this
    // identifier.
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    Check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "X509_sign (CA)");

    CertPtr server = MakeCert(serverKey.get(), spec.commonName, serial++, ca.get(), spec.notBeforeSeconds,
                              spec.notAfterSeconds);
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    if (!san.empty())
        AddExtension(server.get(), ca.get(), NID_subject_alt_name, san);
    // Signed with the CA's key; serverKey only supplies the public key inside the certificate.
    Check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "X509_sign (server)");

    return TestPki{ToPem(ca.get()), ToPem(server.get()), ToPem(serverKey.get())};
}

TestPki MakeTestPki(const std::vector<std::string>& ipAddresses, const std::vector<std::string>& dnsNames)
{
    ServerCertSpec spec;
    spec.ipAddresses = ipAddresses;
    spec.dnsNames = dnsNames;
    return MakeTestPki(spec);
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Only the server's own pair is written; the CA certificate stays in `pki` for whoever has to
// verify the server.
void WriteServerFiles(const std::filesystem::path& baseFolder, const TestPki& pki)
{
    const auto folder = baseFolder / "certs" / "json";
    WriteTextFile(folder / "server.pem", pki.serverCertPem);
    WriteTextFile(folder / "server.key", pki.serverKeyPem);
}
} // namespace nettest

/*
 * Makes the test server's keys and certificates with OpenSSL, keeps them as PEM text and writes
 * them to a folder. The constructor does all the work in a fixed order: each CA is made before the
 * certificates it signs, since signing reads the CA's name and key identifier. MakeCert builds and
 * signs, and Store turns the result into text and files. Afterwards the object is only read: UseIn
 * and TrustIn load the PEM text held in memory, not the files. Failures in OpenSSL calls go
 * through Fail and leave as exceptions, with the OpenSSL objects released by their smart pointers.
 */
#include "Certificates.h"

#include <boost/asio/ssl/context.hpp>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace testserver::tcp
{
namespace
{
// The deleters below let unique_ptr own OpenSSL objects, so an exception from Fail halfway through
// a step frees what was already made.
struct KeyFree
{
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct CertFree
{
    void operator()(X509* p) const { X509_free(p); }
};
struct BioFree
{
    void operator()(BIO* p) const { BIO_free(p); }
};
struct BnFree
{
    void operator()(BIGNUM* p) const { BN_free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

[[noreturn]] void Fail(const std::string& step)
{
    std::string text = "certificates: " + step;
    // Takes the oldest entry of this thread's OpenSSL error queue, usually the root cause. Zero
    // means that the queue is empty, and then only the step is named.
    const unsigned long code = ERR_get_error();
    if (code != 0)
    {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    // Drops the remaining entries so that a later failure does not report the text of this one.
    ERR_clear_error();
    throw std::runtime_error(text);
}

void Check(int result, const char* step)
{
    // OpenSSL calls of this kind return a positive value on success, and some use a negative one
    // for errors, so zero and below both count as failure.
    if (result <= 0)
        Fail(step);
}

KeyPtr MakeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        Fail("EC key generation");
    return key;
}

// Builds the extension from its text form, as in an OpenSSL configuration file. The context
// supplies the subject and issuer certificates from which the key identifier values are computed.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension)
        Fail("extension " + value);
    const int added = X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so the extension is freed here. This must come before Check,
    // which may throw.
    X509_EXTENSION_free(extension);
    Check(added, "adding an extension");
}

// With ca set, MakeCert ignores the addresses, because only server certificates get a
// subjectAltName.
struct CertRequest
{
    std::string commonName;
    bool ca = false;
    std::vector<std::string> addresses; // IP subjectAltName entries
};

// Makes a certificate for `key`, signed by `issuerKey` as `issuer`; a null
// issuer makes it self-signed.
CertPtr MakeCert(const CertRequest& request, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey)
{
    CertPtr cert(X509_new());
    if (!cert)
        Fail("X509_new");
    // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
    Check(X509_set_version(cert.get(), 2), "certificate version");

    // A random 63-bit serial: certificates of separate runs never share one.
    std::unique_ptr<BIGNUM, BnFree> serial(BN_new());
    if (!serial)
        Fail("BN_new");
    Check(BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY), "serial number");
    // Writes into the serial number that the certificate already owns; there is nothing extra to
    // free.
    if (!BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())))
        Fail("serial number");

    // Valid from a day ago, so a clock a little behind still accepts it.
    if (!X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600) ||
        !X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3650L * 24 * 3600))
        Fail("validity period");
    // Must precede the extensions: the subject key identifier "hash" is computed from this key.
    Check(X509_set_pubkey(cert.get(), key), "public key");

    // Points into the certificate, so the entries are added in place and the name must not be
    // freed.
    X509_NAME* subject = X509_get_subject_name(cert.get());
    const auto* organisation = reinterpret_cast<const unsigned char*>("Orvanel test server");
    const auto* commonName = reinterpret_cast<const unsigned char*>(request.commonName.c_str());
    Check(X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8, organisation, -1, -1, 0), "subject");
    Check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, commonName, -1, -1, 0), "subject");
    // For a self-signed certificate the signer is the certificate itself. Its subject therefore
    // has to be complete before it is copied as the issuer name.
    X509* signer = issuer ? issuer : cert.get();
    Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)), "issuer");

    // The order matters: the authority key identifier copies the signer's subject key identifier.
    // When the certificate signs itself, that value exists only once this line has run, and
    // "keyid:always" fails without it.
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (request.ca)
    {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    else
    {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyAgreement");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        std::string names = "DNS:localhost";
        for (const std::string& address : request.addresses)
            names += ",IP:" + address;
        AddExtension(cert.get(), signer, NID_subject_alt_name, names);
    }

    // Signing comes last because the signature covers the names, dates, key and extensions; a
    // later change would invalidate it. A positive result is the signature's length.
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) <= 0)
        Fail("signing " + request.commonName);
    return cert;
}

std::string BioText(BIO* bio)
{
    char* data = nullptr;
    // The pointer refers to the BIO's own buffer, which is not NUL-terminated. The text is copied
    // by size before the caller frees the BIO.
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string CertPem(X509* cert)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio)
        Fail("BIO_new");
    Check(PEM_write_bio_X509(bio.get(), cert), "PEM certificate");
    return BioText(bio.get());
}

std::string KeyPem(EVP_PKEY* key)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio)
        Fail("BIO_new");
    // No cipher is given, so the key is written unencrypted and can be loaded without a password.
    Check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr), "PEM key");
    return BioText(bio.get());
}

// Writes a file that only its owner can read (keys) or everyone (certificates).
void WriteFile(const std::filesystem::path& path, const std::string& text, bool secret)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, secret ? 0600 : 0644);
    if (fd < 0)
        throw std::runtime_error("certificates: cannot create " + path.string() + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < text.size())
    {
        // A write may take only part of the text, so the loop continues after the bytes already
        // written. An interrupted call is repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            throw std::runtime_error("certificates: cannot write " + path.string() + ": " + std::strerror(error));
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only on close, so its result counts too.
    if (::close(fd) != 0)
        throw std::runtime_error("certificates: cannot write " + path.string() + ": " + std::strerror(errno));
}

// A null key stores the certificate alone and leaves the key fields empty. The CA certificates are
// stored this way, so their private keys never reach the folder.
PemPair Store(const std::filesystem::path& folder, const std::string& name, X509* cert, EVP_PKEY* key)
{
    PemPair pair;
    pair.certificate = CertPem(cert);
    pair.certificateFile = folder / (name + ".pem");
    WriteFile(pair.certificateFile, pair.certificate, false);
    if (key)
    {
        pair.key = KeyPem(key);
        pair.keyFile = folder / (name + "-key.pem");
        WriteFile(pair.keyFile, pair.key, true);
    }
    return pair;
}
} // namespace

std::string_view IdentityName(Identity identity)
{
    switch (identity)
    {
    case Identity::ServerA:
        return "server-a";
    case Identity::ServerB:
        return "server-b";
    case Identity::UnrelatedCa:
        return "unrelated";
    case Identity::SelfSigned:
        return "self-signed";
    case Identity::WrongAddress:
        return "wrong-address";
    }
    // Reached only by a value outside the enumeration. The empty text then matches no file or
    // command name.
    return {};
}

bool IdentityFromName(std::string_view name, Identity& identity)
{
    // Searches through IdentityName, so both directions share one set of names. A new identity
    // must also be added to this list, or its name will not be recognised. On failure the output
    // argument is left unchanged.
    for (Identity candidate :
         {Identity::ServerA, Identity::ServerB, Identity::UnrelatedCa, Identity::SelfSigned, Identity::WrongAddress})
    {
        if (IdentityName(candidate) == name)
        {
            identity = candidate;
            return true;
        }
    }
    return false;
}

std::vector<std::string> Certificates::Addresses(Identity identity)
{
    switch (identity)
    {
    case Identity::ServerA:
        return {"127.0.0.11", "127.0.0.12", "127.0.0.1"};
    case Identity::ServerB:
        return {"127.0.0.21", "127.0.0.22", "127.0.0.1"};
    case Identity::UnrelatedCa:
    case Identity::SelfSigned:
        // Both carry the real server addresses, so a client can refuse them only for their signer.
        // WrongAddress is the opposite case: a trusted signer, but an address where no server
        // listens.
        return {"127.0.0.11", "127.0.0.12", "127.0.0.21", "127.0.0.22", "127.0.0.1"};
    case Identity::WrongAddress:
        return {"127.0.0.99"};
    }
    return {};
}

Certificates::Certificates(const std::filesystem::path& folder) : m_folder(folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is not an error, so the error code is tested and not the return value,
    // which is also false in that case.
    if (error)
        throw std::runtime_error("certificates: cannot create folder " + folder.string() + ": " + error.message());

    KeyPtr caKey = MakeKey();
    CertPtr ca = MakeCert({"Orvanel test CA", true, {}}, caKey.get(), nullptr, nullptr);
    m_ca = Store(folder, "ca", ca.get(), nullptr);

    KeyPtr unrelatedCaKey = MakeKey();
    CertPtr unrelatedCa = MakeCert({"Unrelated test CA", true, {}}, unrelatedCaKey.get(), nullptr, nullptr);
    m_unrelatedCa = Store(folder, "unrelated-ca", unrelatedCa.get(), nullptr);

    // Each server certificate gets its own key, which is dropped once Store has turned it into
    // text. Null issuer arguments make the certificate self-signed.
    const auto leaf = [&](Identity identity, const char* commonName, X509* issuer, EVP_PKEY* issuerKey)
    {
        KeyPtr key = MakeKey();
        CertPtr cert = MakeCert({commonName, false, Addresses(identity)}, key.get(), issuer, issuerKey);
        return Store(folder, std::string(IdentityName(identity)), cert.get(), key.get());
    };
    m_serverA = leaf(Identity::ServerA, "server A", ca.get(), caKey.get());
    m_serverB = leaf(Identity::ServerB, "server B", ca.get(), caKey.get());
    m_unrelated = leaf(Identity::UnrelatedCa, "unrelated server", unrelatedCa.get(), unrelatedCaKey.get());
    m_selfSigned = leaf(Identity::SelfSigned, "self-signed server", nullptr, nullptr);
    m_wrongAddress = leaf(Identity::WrongAddress, "wrong-address server", ca.get(), caKey.get());
}

// The reference points into this object and is valid only as long as it lives.
const PemPair& Certificates::Get(Identity identity) const
{
    switch (identity)
    {
    case Identity::ServerA:
        return m_serverA;
    case Identity::ServerB:
        return m_serverB;
    case Identity::UnrelatedCa:
        return m_unrelated;
    case Identity::SelfSigned:
        return m_selfSigned;
    case Identity::WrongAddress:
        return m_wrongAddress;
    }
    throw std::invalid_argument("certificates: unknown identity");
}

void Certificates::UseIn(boost::asio::ssl::context& context, Identity identity) const
{
    const PemPair& pair = Get(identity);
    // The certificate goes in first, so that OpenSSL checks the key against it. The PEM text holds
    // the server certificate only, without its CA, so a verifying client must already have that
    // CA.
    context.use_certificate_chain(boost::asio::buffer(pair.certificate));
    context.use_private_key(boost::asio::buffer(pair.key), boost::asio::ssl::context::pem);
}

void Certificates::TrustIn(boost::asio::ssl::context& context) const
{
    context.add_certificate_authority(boost::asio::buffer(m_ca.certificate));
}
} // namespace testserver::tcp

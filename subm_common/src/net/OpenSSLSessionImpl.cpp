#include "net/OpenSSLSessionImpl.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/IEnvironment.h"
#include "net/INetManagerImpl.h"
#include "core/PathUtils.h"
#include "core/StringConvert.h"
#include "net/TcpSecureSock.h"
#include "net/TlsSettings.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace Network
{
namespace
{
// The cipher list of both contexts. OpenSSL's default security level removes
// the anonymous suites that "ALL" names, so a server always shows a
// certificate.
constexpr const char* kCipherList = "ALL:!LOW:!EXP:!MD5:@STRENGTH";
// SSL_OP_ALL of OpenSSL 3 plus SSL_OP_NO_SSLv3.
constexpr uint64_t kContextOptions = 0x82000850;

// The process-wide OpenSSL state, guarded by `mutex`.
struct GlobalState
{
    std::mutex mutex;
    bool initialized = false;
    bool initFailed = false;
    SSL_CTX* clientContext = nullptr;
    SSL_CTX* serverContext = nullptr;
    // Whether the server context was built (or failed) since the set-up or
    // the last settings change.
    bool serverContextTried = false;
    int sslSocketIndex = -1;
    std::shared_ptr<IDebugLog> log;
};

GlobalState& State()
{
    static GlobalState* state = new GlobalState(); // lives until exit; CleanupSSL frees the contexts
    return *state;
}

// Sessions cached by host name, for contexts created with caching on.
struct SessionCache
{
    std::mutex mutex;
    std::map<std::string, SSL_SESSION*> sessions;
};

SessionCache& Cache()
{
    static SessionCache* cache = new SessionCache();
    return *cache;
}

std::mutex g_settingsMutex;
TlsSettings g_settings;

void LogTo(const std::shared_ptr<IDebugLog>& log, const std::wstring& text, int level)
{
    if (log)
        log->Log(std::wstring_view(text), level);
}

const wchar_t* RoleText(SessionRole role)
{
    return role == SessionRole::Server ? L"server" : L"client";
}

std::wstring NextOpenSslErrorText(size_t bufferSize)
{
    char buffer[256] = {};
    ERR_error_string_n(ERR_get_error(), buffer, std::min(bufferSize, sizeof(buffer)));
    return Utf8ToWide(buffer);
}

// The address part of a peer text "address:port" (or the text itself).
std::string PeerAddress(const std::string& host)
{
    const size_t colon = host.rfind(':');
    if (colon == std::string::npos || colon + 1 == host.size())
        return host;
    for (size_t i = colon + 1; i < host.size(); ++i)
        if (host[i] < '0' || host[i] > '9')
            return host;
    return host.substr(0, colon);
}

// Keeps OpenSSL's own verdict, so a client only accepts a chain that leads to
// a trusted authority and names the peer; the reason of a rejection is logged.
int VerifyCallback(int preverifyOk, X509_STORE_CTX* storeContext)
{
    SSL* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(storeContext, SSL_get_ex_data_X509_STORE_CTX_idx()));
    OpenSSLSessionImpl* session = nullptr;
    const int index = State().sslSocketIndex; // written once under the mutex before any session exists
    if (ssl && index >= 0)
        session = static_cast<OpenSSLSessionImpl*>(SSL_get_ex_data(ssl, index));
    if (!session || preverifyOk == 1)
        return preverifyOk;
    if (session->IsLoggingEnabled())
    {
        if (auto log = GetProcessDebugLog())
        {
            const int error = X509_STORE_CTX_get_error(storeContext);
            log->Log(FormatWString(L"SSL Session: certificate of \"%s\" rejected at depth %d: %s",
                                   session->GetHost().c_str(), X509_STORE_CTX_get_error_depth(storeContext),
                                   X509_verify_cert_error_string(error)),
                     0);
        }
    }
    return preverifyOk;
}

int NewSessionCallback(SSL* ssl, SSL_SESSION* newSession)
{
    auto* session = static_cast<OpenSSLSessionImpl*>(SSL_get_app_data(ssl));
    if (!session)
        return 0;
    if (session->IsLoggingEnabled())
        if (auto log = GetProcessDebugLog())
            log->Log(FormatWString(L"Caching SSL session for %s", session->GetHost().c_str()), 2);
    SSL_SESSION* previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(Cache().mutex);
        SSL_SESSION*& slot = Cache().sessions[session->GetHost()];
        previous = slot;
        slot = newSession;
    }
    if (previous)
        SSL_SESSION_free(previous);
    return 1;
}

void CleanupAtExit()
{
    OpenSSLSessionImpl::CleanupSSL();
}

// Runs the process's set-up once, on the first session's construction.
struct OpenSslInitGuard
{
    explicit OpenSslInitGuard(const std::shared_ptr<IDebugLog>& log)
    {
        ErrInfo err = OpenSSLSessionImpl::InitializeSSL(log);
        if (err.IsOk())
            LogTo(log, L"OpenSSL successfully initialized", 4);
        else
            LogTo(log, err.GetText(), 0);
        err.SetHandled();
        std::atexit(CleanupAtExit);
    }
};

// Creates the client context and swaps it in; under the state's mutex. An
// old context is only released: sessions created from it hold their own
// reference.
ErrInfo CreateClientContextLocked(GlobalState& state, const std::shared_ptr<IDebugLog>& log)
{
    ErrInfo err(ERR_HERE);
    SSL_CTX* client = OpenSSLSessionImpl::CreateCTX(SessionRole::Client, false, log);
    if (state.clientContext)
        SSL_CTX_free(state.clientContext);
    state.clientContext = client;
    if (!client)
        return err.SetError(L"Can't create global client SSL context");
    LogTo(log, L"Global client SSL context created successfully", 4);
    return err;
}

// Drops the server context, so the next server socket builds it from the
// files as they are then; under the state's mutex.
void ForgetServerContextLocked(GlobalState& state)
{
    if (state.serverContext)
        SSL_CTX_free(state.serverContext);
    state.serverContext = nullptr;
    state.serverContextTried = false;
}

// The server context, built when the first server socket needs it: a
// program that only connects has no certificate of its own and never looks
// for one. A failure is logged once and holds until the settings change;
// under the state's mutex.
SSL_CTX* ServerContextLocked(GlobalState& state, const std::shared_ptr<IDebugLog>& log)
{
    if (!state.initialized || state.serverContextTried)
        return state.serverContext;
    state.serverContextTried = true;
    state.serverContext = OpenSSLSessionImpl::CreateCTX(SessionRole::Server, false, log);
    if (state.serverContext)
        LogTo(log, L"Global server SSL context created successfully", 4);
    else
        LogTo(log, L"Can't create global server SSL context", 0);
    return state.serverContext;
}
} // namespace

TlsSettings GetTlsSettings()
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_settings;
}

void SetTlsSettings(const TlsSettings& settings)
{
    {
        std::lock_guard<std::mutex> lock(g_settingsMutex);
        g_settings = settings;
    }
    OpenSSLSessionImpl::RebuildContexts();
}

OpenSSLSessionImpl::OpenSSLSessionImpl(TcpSecureSock* owner, INetManagerImpl* manager,
                                       std::shared_ptr<IDebugLog> log)
    : m_owner(owner), m_log(std::move(log)), m_manager(manager)
{
    if (m_manager)
        m_loggingEnabled = m_manager->IsSocketLogging();
    static OpenSslInitGuard guard(m_log);
}

OpenSSLSessionImpl::~OpenSSLSessionImpl()
{
    Reset();
}

void OpenSSLSessionImpl::Reset()
{
    m_state = SessionState::Idle;
    if (SSL* ssl = m_ssl.exchange(nullptr))
        SSL_free(ssl); // frees both memory buffers attached to it
    m_bioIn = nullptr;
    m_bioOut = nullptr;
}

void OpenSSLSessionImpl::Log(const std::wstring& text, int level) const
{
    LogTo(m_log, text, level);
}

std::wstring OpenSSLSessionImpl::GetServerCertificatePath()
{
    EnvironmentRef envRef;
    return JoinPath(JoinPath(GetEnvironment()->GetBaseFolder(), L"certs"), L"json", L"server.pem");
}

std::wstring OpenSSLSessionImpl::GetServerKeyPath()
{
    EnvironmentRef envRef;
    return JoinPath(JoinPath(GetEnvironment()->GetBaseFolder(), L"certs"), L"json", L"server.key");
}

ErrInfo OpenSSLSessionImpl::InitializeSSL(const std::shared_ptr<IDebugLog>& log)
{
    ErrInfo err(ERR_HERE);
    GlobalState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.initialized)
        return err;
    if (state.initFailed)
        return err.SetError(L"Can't initialize OpenSSL");

    if (OPENSSL_init_ssl(0, nullptr) != 1)
    {
        state.initFailed = true;
        return err.SetError(L"Can't initialize OpenSSL");
    }
    LogTo(log, L"OPENSSL_init_ssl completed successfully", 4);
    if (OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1)
        LogTo(log, L"OpenSSL error strings loaded successfully", 4);
    else
        LogTo(log, L"OpenSSL error strings loading failed", 0);
    // The BIO error strings are part of the crypto strings loaded above.
    LogTo(log, L"ERR_load_BIO_strings passed successfully", 4);
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    LogTo(log, L"OpenSSL_add_all_algorithms passed successfully", 4);
    if (RAND_poll() == 1)
        LogTo(log, L"OpenSSL random pool initialization passed successfully", 4);
    else
        LogTo(log,
              L"OpenSSL random numbers pool initialization failed. The reason is there is not enough enthropy in "
              L"the system.",
              0);

    // One application-data index for the whole process: every SSL object
    // refers back to its session under it.
    if (state.sslSocketIndex < 0)
        state.sslSocketIndex = CRYPTO_get_ex_new_index(CRYPTO_EX_INDEX_SSL, 0, const_cast<char*>("SSL socket"),
                                                       nullptr, nullptr, nullptr);
    state.log = log;

    ErrInfo contextErr = CreateClientContextLocked(state, log);
    if (!contextErr.IsOk())
    {
        // Settings changes build the contexts again, so the failure is not final.
        state.initialized = true;
        return contextErr;
    }
    state.initialized = true;
    return err;
}

void OpenSSLSessionImpl::RebuildContexts()
{
    GlobalState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized)
        return; // the first session builds them with the current settings
    ErrInfo err = CreateClientContextLocked(state, state.log);
    if (!err.IsOk())
        LogTo(state.log, err.GetText(), 0);
    err.SetHandled();
    ForgetServerContextLocked(state);
}

void OpenSSLSessionImpl::CleanupSSL()
{
    GlobalState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.clientContext)
        SSL_CTX_free(state.clientContext);
    state.clientContext = nullptr;
    ForgetServerContextLocked(state);
    // No server context is built after the exit-time clean-up.
    state.serverContextTried = true;
    std::lock_guard<std::mutex> cacheLock(Cache().mutex);
    for (auto& [host, session] : Cache().sessions)
        SSL_SESSION_free(session);
    Cache().sessions.clear();
}

SSL_CTX* OpenSSLSessionImpl::CreateCTX(SessionRole role, bool caching, const std::shared_ptr<IDebugLog>& log)
{
    const SSL_METHOD* method = role == SessionRole::Server ? TLS_server_method() : TLS_client_method();
    LogTo(log, L"OpenSSLSessionImpl::CreateCTX: Starting OpenSSLSessionImpl::CreateCTX", 4);
    SSL_CTX* context = SSL_CTX_new(method);
    LogTo(log, L"OpenSSLSessionImpl::CreateCTX: SSL_CTX_new passed", 4);
    if (!context)
    {
        LogTo(log, std::wstring(L"OpenSSLSessionImpl::CreateCTX: Can't create SSL context for ") + RoleText(role), 0);
        return nullptr;
    }
    LogTo(log, L"OpenSSLSessionImpl::CreateCTX: SSL_CTX_set_cipher_list loading", 4);
    if (SSL_CTX_set_cipher_list(context, kCipherList) == 0)
    {
        LogTo(log, std::wstring(L"Can't set SSL cipher list for ") + RoleText(role), 0);
        SSL_CTX_free(context);
        LogTo(log, L"OpenSSLSessionImpl::CreateCTX: SSL_CTX_free passed successfully", 4);
        return nullptr;
    }
    LogTo(log, L"OpenSSLSessionImpl::CreateCTX: SSL_CTX_set_cipher_list passed successfully", 4);

    const std::wstring certFile = GetServerCertificatePath();
    const std::wstring keyFile = GetServerKeyPath();
    LogTo(log, L"OpenSSLSessionImpl::CreateCTX: loading certificates", 4);
    ErrInfo err = role == SessionRole::Server ? LoadCertificates(context, certFile, keyFile)
                                              : LoadCertificates(context, std::wstring(), std::wstring());
    if (err.IsOk() && role == SessionRole::Client)
    {
        // The client's trust: the system's store plus the configured CA file;
        // the peer check itself is switched per connection object.
        const TlsSettings settings = GetTlsSettings();
        if (settings.VerifyPeer)
        {
            SSL_CTX_set_default_verify_paths(context);
            if (!settings.CaFile.empty() &&
                SSL_CTX_load_verify_locations(context, WideToUtf8(settings.CaFile).c_str(), nullptr) != 1)
                err.SetError(L"SSL_CTX_load_verify_locations failed to load " + settings.CaFile);
            SSL_CTX_set_verify(context, SSL_VERIFY_PEER, VerifyCallback);
        }
        else
            SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    }
    if (!err.IsOk())
    {
        LogTo(log, err.GetText(), 0);
        err.SetHandled();
        SSL_CTX_free(context);
        return nullptr;
    }
    LogTo(log, L"OpenSSLSessionImpl::CreateCTX: certificates are loaded successfully", 4);
    if (caching)
    {
        SSL_CTX_ctrl(context, SSL_CTRL_SET_SESS_CACHE_MODE, SSL_SESS_CACHE_CLIENT, nullptr);
        SSL_CTX_sess_set_new_cb(context, NewSessionCallback);
    }
    SSL_CTX_set_options(context, kContextOptions);
    ERR_clear_error(); // leave nothing behind that a later SSL_get_error would mistake for its own
    return context;
}

ErrInfo OpenSSLSessionImpl::LoadCertificates(SSL_CTX* context, const std::wstring& certFile,
                                             const std::wstring& keyFile)
{
    ErrInfo err(ERR_HERE);
    if (certFile.empty() || keyFile.empty())
        return err;
    if (SSL_CTX_use_certificate_file(context, WideToUtf8(certFile).c_str(), SSL_FILETYPE_PEM) != 1)
        err.SetError(L"SSL_CTX_use_certificate_file failed to load " + certFile);
    else if (SSL_CTX_use_PrivateKey_file(context, WideToUtf8(keyFile).c_str(), SSL_FILETYPE_PEM) != 1)
        err.SetError(L"SSL_CTX_use_PrivateKey_file failed to load " + keyFile);
    else if (SSL_CTX_check_private_key(context) != 1)
        err.SetError(L"SSL_CTX_check_private_key failed. The public key doesn't match to certificate");
    ERR_clear_error();
    return err;
}

ErrInfo OpenSSLSessionImpl::CreateSSL()
{
    ErrInfo err(ERR_HERE);
    GlobalState& state = State();
    SSL* ssl = nullptr;
    int index = -1;
    {
        // SSL_new takes its own reference on the context, so a settings change
        // that replaces the context afterwards does not affect this session.
        std::lock_guard<std::mutex> lock(state.mutex);
        SSL_CTX* context = m_role == SessionRole::Server ? ServerContextLocked(state, m_log) : state.clientContext;
        if (!context)
        {
            const std::wstring text = FormatWString(
                L"Predefined SSL context is empty for %ls TCP socket. Most likely valid certificates are not installed",
                RoleText(m_role));
            if (m_loggingEnabled)
                Log(text, 0);
            return err.SetError(text);
        }
        ERR_clear_error();
        ssl = SSL_new(context);
        index = state.sslSocketIndex;
    }
    // The new object replaces an earlier one (the state stays as it is).
    if (SSL* old = m_ssl.exchange(nullptr))
        SSL_free(old);
    m_bioIn = nullptr;
    m_bioOut = nullptr;
    if (!ssl)
    {
        LogOpenSslErrors(L"CreateSSL");
        return err.SetError(L"Can't create OpenSSL session");
    }
    m_ssl = ssl;
    if (index == -1)
    {
        const std::wstring text =
            L"Init socket fatal error: failed to get application data index for new SSL socket. Error: " +
            NextOpenSslErrorText(256);
        if (m_loggingEnabled)
            Log(text, 0);
        return err.SetError(text);
    }
    SSL_set_ex_data(ssl, index, this);

    if (m_role == SessionRole::Server)
    {
        // Servers do not ask for client certificates.
        SSL_set_verify(ssl, SSL_VERIFY_NONE, nullptr);
        SSL_set_accept_state(ssl);
    }
    else
    {
        if (SSL_get_verify_mode(ssl) & SSL_VERIFY_PEER)
        {
            // The certificate must name what we connected to: an address is
            // matched against the certificate's IP entries, a name against
            // its DNS names.
            const std::string address = PeerAddress(m_host);
            in_addr ipv4{};
            int ok = 0;
            if (inet_pton(AF_INET, address.c_str(), &ipv4) == 1)
                ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), address.c_str());
            else if (!address.empty())
                ok = SSL_set1_host(ssl, address.c_str()) == 1 &&
                     SSL_set_tlsext_host_name(ssl, address.c_str()) == 1;
            if (ok != 1)
            {
                LogOpenSslErrors(L"CreateSSL");
                return err.SetError(L"Can't set the peer name to verify: \"" + Utf8ToWide(m_host) + L"\"");
            }
        }
        SSL_set_connect_state(ssl);
    }

    BIO* bioIn = BIO_new(BIO_s_mem());
    if (!bioIn)
        return err.SetError(L"Can't create BioIn buffer");
    BIO* bioOut = BIO_new(BIO_s_mem());
    if (!bioOut)
    {
        BIO_free(bioIn);
        return err.SetError(L"Can't create BioOut buffer");
    }
    SSL_set_bio(ssl, bioIn, bioOut);
    m_bioIn = bioIn;
    m_bioOut = bioOut;
    SSL_set_app_data(ssl, this);
    SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    return err;
}

void OpenSSLSessionImpl::Error(const std::wstring& text, int result, bool notify)
{
    ErrInfo err(ERR_HERE);
    m_state = SessionState::Failed;
    SSL* ssl = GetSSL();
    const int code = ssl ? SSL_get_error(ssl, result) : SSL_ERROR_SSL;
    const std::wstring line = FormatWString(L"%ls: SSL Session %d (%08X): OpenSSL error %d [%ls]",
                                            m_owner->GetManagerName().c_str(), m_owner->GetHandle(),
                                            m_owner->GetObjectId(), code, text.c_str());
    if (m_loggingEnabled)
        Log(line, 0);
    if (notify)
    {
        ErrInfo closeErr(ERR_HERE);
        closeErr.SetError(line).SetHandled();
        m_owner->NotifyCloseLocked(closeErr);
    }
    err.SetError(text).SetHandled();
    m_owner->NotifyErrorLocked(err);
}

std::wstring OpenSSLSessionImpl::GetCertificateRefusal() const
{
    SSL* ssl = GetSSL();
    if (!ssl || m_role != SessionRole::Client || (SSL_get_verify_mode(ssl) & SSL_VERIFY_PEER) == 0)
        return {};
    const long result = SSL_get_verify_result(ssl);
    if (result == X509_V_OK)
        return {};
    return L"certificate of \"" + Utf8ToWide(m_host) + L"\" refused: " +
           Utf8ToWide(X509_verify_cert_error_string(result));
}

void OpenSSLSessionImpl::LogOpenSslErrors(const wchar_t* label)
{
    if (!m_loggingEnabled)
    {
        ERR_clear_error();
        return;
    }
    for (unsigned long code = ERR_get_error(); code != 0; code = ERR_get_error())
    {
        char buffer[200] = {};
        ERR_error_string_n(code, buffer, sizeof(buffer));
        Log(std::wstring(label) + L": " + Utf8ToWide(buffer), 0);
    }
}
} // namespace Network

#pragma once
// One OpenSSL connection object of a TLS socket, and the process-wide OpenSSL
// state: the one-time library set-up and the two contexts (client and server)
// from which every session is created. The client context is built at the
// set-up; the server context, which needs the program's own certificate,
// only when the first server socket creates its session.
//
// A session never touches the network: OpenSSL reads ciphertext from an input
// memory buffer and writes records into an output memory buffer, and the TLS
// socket moves the bytes between those buffers and its TCP connection. A
// session is used only by its socket, under the socket's mutex.

#include "core/ErrInfo.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// OpenSSL's types, declared here so that users of the session need not
// include the OpenSSL headers.
typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct bio_st BIO;

class IDebugLog;

namespace Network
{
class INetManagerImpl;
class TcpSecureSock;

enum class SessionRole : uint32_t
{
    Client = 1,
    Server = 2,
};

enum class SessionState : uint32_t
{
    Idle = 0,
    Handshaking = 2,
    Established = 3,
    Failed = 4,
    Closing = 5,
};

class OpenSSLSessionImpl
{
public:
    // `owner` and `manager` are not owned; the first session of the process
    // sets the OpenSSL library up.
    OpenSSLSessionImpl(TcpSecureSock* owner, INetManagerImpl* manager, std::shared_ptr<IDebugLog> log);
    virtual ~OpenSSLSessionImpl();
    OpenSSLSessionImpl(const OpenSSLSessionImpl&) = delete;
    OpenSSLSessionImpl& operator=(const OpenSSLSessionImpl&) = delete;

    // Frees the connection object with both memory buffers; state Idle.
    virtual void Reset();
    virtual SessionRole GetRole() const { return m_role; }
    virtual SessionState GetState() const { return m_state; }

    void SetRole(SessionRole role) { m_role = role; }
    void SetState(SessionState state) { m_state = state; }
    // The peer's text (UTF-8); clients check the server's certificate against
    // its address part.
    void SetHost(std::string host) { m_host = std::move(host); }
    const std::string& GetHost() const { return m_host; }

    // Creates the connection object from the context of the role, with its two
    // memory buffers; the first server session builds the server context.
    ErrInfo CreateSSL();

    // A failed handshake: state Failed, a log line, and the owner's close
    // (when `notify`) and error callbacks.
    void Error(const std::wstring& text, int result, bool notify);

    // Why a client refused the server's certificate ("certificate of
    // \"<peer>\" refused: <OpenSSL's reason>"); empty when it did not.
    std::wstring GetCertificateRefusal() const;

    // Writes every pending OpenSSL error of this thread to the log.
    void LogOpenSslErrors(const wchar_t* label);

    SSL* GetSSL() const { return m_ssl.load(std::memory_order_acquire); }
    BIO* GetBioIn() const { return m_bioIn; }
    BIO* GetBioOut() const { return m_bioOut; }
    [[nodiscard]] bool IsLoggingEnabled() const { return m_loggingEnabled; }

    // Process-wide set-up with the client context (once; later calls report
    // the first outcome), and after the TLS settings changed the rebuilding
    // of the client context; the server context is then built anew by the
    // next server session.
    static ErrInfo InitializeSSL(const std::shared_ptr<IDebugLog>& log);
    static void RebuildContexts();
    // Frees both contexts; run at process exit.
    static void CleanupSSL();

    // Creates a context for the role; null on failure (logged).
    static SSL_CTX* CreateCTX(SessionRole role, bool caching, const std::shared_ptr<IDebugLog>& log);
    // Loads the server's certificate and private key; both empty: nothing.
    static ErrInfo LoadCertificates(SSL_CTX* context, const std::wstring& certFile, const std::wstring& keyFile);
    // Paths of the server's certificate ("server.pem") and key ("server.key")
    // in the folder certs/json of the environment's base folder.
    static std::wstring GetServerCertificatePath();
    static std::wstring GetServerKeyPath();

private:
    void Log(const std::wstring& text, int level) const;

    TcpSecureSock* m_owner;
    std::shared_ptr<IDebugLog> m_log;
    INetManagerImpl* m_manager;
    bool m_loggingEnabled = false;
    // Read without the socket's mutex by Send, to refuse data before a session exists.
    std::atomic<SSL*> m_ssl{nullptr};
    BIO* m_bioIn = nullptr;
    BIO* m_bioOut = nullptr;
    std::string m_host;
    // Read without the socket's mutex by the socket's state queries.
    std::atomic<SessionState> m_state{SessionState::Idle};
    SessionRole m_role = SessionRole{0};
};
} // namespace Network

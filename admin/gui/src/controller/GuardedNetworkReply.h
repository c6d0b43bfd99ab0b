#pragma once
// A reply of the views' own network access (GuardedNetworkAccessManager):
// it stands between the caller (a view's XMLHttpRequest) and Qt's reply and
// holds the exchange to the REST client's rules. A redirect (any 3xx) is
// refused and never followed, whoever would follow it; an answer longer
// than the cap ends at the cap (a declared length beyond it at once, when
// the head arrives); nothing arriving for the time-out, or no whole answer
// within the total deadline, ends the exchange; a certificate the trust
// refuses stays refused (ignoring TLS errors does nothing).
//
// An answer that arrived whole is handed on with its status, reason, head
// and body; one with an error status (4xx, 5xx) is reported as an error of
// the remote content or server, the kinds for which XMLHttpRequest keeps
// status, reason and body (for any other error it shows status 0 and
// nothing else). Every other outcome is a failure without an answer:
// status 0, no body, and the reason phrase says what happened ("connect
// ECONNREFUSED", a time-out, the certificate refused and why, the answer
// too large, the redirect refused), reported as an error of the remote
// content too, so that XMLHttpRequest shows that reason as its statusText.

#include <chrono>
#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslError>

namespace Web
{
struct HttpClientOptions;
}

namespace OrvAdmin::Ui
{
class GuardedNetworkReply final : public QNetworkReply
{
    Q_OBJECT

public:
    // Takes `inner` over and bounds it with the time-out, total deadline and
    // body cap of `limits`. `inner` has no parent: this reply deletes it in
    // its destructor. A manager that goes deletes every reply it finds below
    // it, one by one, and would delete a child of this reply twice.
    GuardedNetworkReply(QNetworkReply* inner, const Web::HttpClientOptions& limits, QObject* parent);
    // A request that is not sent: the reply fails with `reason` once the
    // event loop runs.
    GuardedNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
                        const QString& reason, QObject* parent);
    ~GuardedNetworkReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }
    // A refused certificate stays refused.
    void ignoreSslErrors() override {}

    // The error under which a failure without an answer is reported.
    static constexpr NetworkError kFailure = QNetworkReply::UnknownContentError;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    void ignoreSslErrorsImplementation(const QList<QSslError>&) override {}
    void setSslConfigurationImplementation(const QSslConfiguration&) override {}
    void sslConfigurationImplementation(QSslConfiguration& configuration) const override;

private:
    void OnMetaData();
    void OnReadyRead();
    void OnInnerFinished();
    void OnSslErrors(const QList<QSslError>& errors);
    // A 3xx answer fails the exchange: true when it did.
    bool RefuseRedirect();
    // Something arrived: the time-out counts again from now.
    void Touch();
    // Ends the exchange without an answer, `reason` as the reason phrase.
    void Fail(const QString& reason);
    // Ends the reply: `error` (with `text`) reported first when set.
    void Finish(NetworkError error, const QString& text);
    // Qt's reply goes quiet and stops; nothing of it arrives any more. It
    // is deleted with this reply, while its manager still exists.
    void DropInner();
    QString TooLarge() const;
    QString TransportFailure(NetworkError error) const;

    std::unique_ptr<QNetworkReply> m_inner;
    bool m_dropped = false;
    std::chrono::milliseconds m_idleLimit{0};
    std::chrono::milliseconds m_totalLimit{0};
    qint64 m_maxBytes = 0;
    QTimer m_idle;
    QTimer m_total;
    // What arrived and is not read yet: `m_buffer` from `m_offset` on.
    QByteArray m_buffer;
    qsizetype m_offset = 0;
    qint64 m_received = 0;
    // The TLS errors of the handshake, as one text.
    QString m_sslProblem;
    bool m_done = false;
};
} // namespace OrvAdmin::Ui

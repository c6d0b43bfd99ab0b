#include "controller/GuardedNetworkReply.h"

#include "rest_client/HttpClient.h"

#include <QtCore/QStringList>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QSslConfiguration>

#include <algorithm>
#include <cstring>

namespace OrvAdmin::Ui
{
namespace
{
// A text from the other side (a Location header) shown in a failure: its
// start only.
constexpr qsizetype kShownTextChars = 200;

QString ShownText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes).simplified();
    if (text.size() > kShownTextChars)
        text = text.left(kShownTextChars) + QChar(0x2026);
    return text;
}
} // namespace

GuardedNetworkReply::GuardedNetworkReply(QNetworkReply* inner, const Web::HttpClientOptions& limits, QObject* parent)
    : QNetworkReply(parent), m_inner(inner), m_idleLimit(limits.timeout), m_totalLimit(limits.totalDeadline),
      m_maxBytes(static_cast<qint64>(std::min<std::size_t>(limits.maxAnswerBytes, std::size_t{1} << 62)))
{
    setRequest(inner->request());
    setUrl(inner->url());
    setOperation(inner->operation());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    inner->setParent(nullptr);
    connect(inner, &QNetworkReply::metaDataChanged, this, &GuardedNetworkReply::OnMetaData);
    connect(inner, &QIODevice::readyRead, this, &GuardedNetworkReply::OnReadyRead);
    connect(inner, &QNetworkReply::finished, this, &GuardedNetworkReply::OnInnerFinished);
    connect(inner, &QNetworkReply::sslErrors, this, &GuardedNetworkReply::OnSslErrors);
    connect(inner, &QNetworkReply::encrypted, this,
            [this]
            {
                Touch();
                Q_EMIT encrypted();
            });
    connect(inner, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent, qint64 total)
            {
                Touch();
                Q_EMIT uploadProgress(sent, total);
            });
    m_idle.setSingleShot(true);
    m_total.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this,
            [this] { Fail(tr("timed out: nothing arrived for %1 ms").arg(m_idleLimit.count())); });
    connect(&m_total, &QTimer::timeout, this,
            [this] { Fail(tr("timed out: no whole answer within %1 ms").arg(m_totalLimit.count())); });
    m_idle.start(m_idleLimit);
    m_total.start(m_totalLimit);
}

GuardedNetworkReply::GuardedNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
                                         const QString& reason, QObject* parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // The caller connects to the reply after it is returned.
    QMetaObject::invokeMethod(
        this, [this, reason] { Fail(reason); }, Qt::QueuedConnection);
}

GuardedNetworkReply::~GuardedNetworkReply()
{
    DropInner();
    m_inner.reset();
}

void GuardedNetworkReply::abort()
{
    if (m_done)
        return;
    DropInner();
    m_buffer.clear();
    m_offset = 0;
    Finish(OperationCanceledError, tr("cancelled"));
}

qint64 GuardedNetworkReply::bytesAvailable() const
{
    return (m_buffer.size() - m_offset) + QNetworkReply::bytesAvailable();
}

qint64 GuardedNetworkReply::readData(char* data, qint64 maxSize)
{
    const qint64 waiting = m_buffer.size() - m_offset;
    if (waiting == 0)
        return m_done ? -1 : 0;
    const qint64 count = std::min(maxSize, waiting);
    std::memcpy(data, m_buffer.constData() + m_offset, static_cast<std::size_t>(count));
    m_offset += static_cast<qsizetype>(count);
    if (m_offset == m_buffer.size())
    {
        m_buffer.clear();
        m_offset = 0;
    }
    return count;
}

void GuardedNetworkReply::sslConfigurationImplementation(QSslConfiguration& configuration) const
{
    if (m_inner)
        configuration = m_inner->sslConfiguration();
}

void GuardedNetworkReply::OnMetaData()
{
    if (m_done || !m_inner)
        return;
    Touch();
    if (RefuseRedirect())
        return;
    const QVariant status = m_inner->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray reason = m_inner->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    bool declared = false;
    const qint64 length = m_inner->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
    if (declared && length > m_maxBytes)
        return Fail(TooLarge());
    for (const QNetworkReply::RawHeaderPair& header : m_inner->rawHeaderPairs())
        setRawHeader(header.first, header.second);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason);
    Q_EMIT metaDataChanged();
}

bool GuardedNetworkReply::RefuseRedirect()
{
    const QVariant status = m_inner->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.toInt();
    if (!status.isValid() || code < 300 || code >= 400)
        return false;
    const QByteArray reason = m_inner->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    const QString location = ShownText(m_inner->rawHeader("Location"));
    const QString answered = QString::number(code) + (reason.isEmpty() ? QString() : ' ' + ShownText(reason));
    Fail(location.isEmpty() ? tr("redirect refused: %1").arg(answered)
                            : tr("redirect refused: %1 to %2").arg(answered, location));
    return true;
}

void GuardedNetworkReply::OnReadyRead()
{
    if (m_done || !m_inner)
        return;
    Touch();
    const QByteArray piece = m_inner->readAll();
    if (piece.isEmpty())
        return;
    m_received += piece.size();
    if (m_received > m_maxBytes)
        return Fail(TooLarge());
    m_buffer.append(piece);
    bool declared = false;
    const qint64 length = m_inner->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
    Q_EMIT readyRead();
    if (!m_done)
        Q_EMIT downloadProgress(m_received, declared ? length : -1);
}

void GuardedNetworkReply::OnInnerFinished()
{
    if (m_done || !m_inner)
        return;
    if (RefuseRedirect())
        return;
    // What is still waiting in Qt's reply comes first.
    OnReadyRead();
    if (m_done || !m_inner)
        return;
    const NetworkError error = m_inner->error();
    if (error == NoError)
        return Finish(NoError, QString());
    const QVariant status = m_inner->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        return Finish(status.toInt() >= 500 ? UnknownServerError : UnknownContentError, m_inner->errorString());
    Fail(TransportFailure(error));
}

void GuardedNetworkReply::OnSslErrors(const QList<QSslError>& errors)
{
    QStringList texts;
    for (const QSslError& error : errors)
        if (!texts.contains(error.errorString()))
            texts.append(error.errorString());
    m_sslProblem = texts.join(QStringLiteral("; "));
    Q_EMIT sslErrors(errors);
}

void GuardedNetworkReply::Touch()
{
    if (!m_done)
        m_idle.start(m_idleLimit);
}

void GuardedNetworkReply::Fail(const QString& reason)
{
    if (m_done)
        return;
    DropInner();
    m_buffer.clear();
    m_offset = 0;
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, QVariant());
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason.toUtf8());
    Finish(kFailure, reason);
}

void GuardedNetworkReply::Finish(NetworkError error, const QString& text)
{
    m_done = true;
    m_idle.stop();
    m_total.stop();
    setFinished(true);
    if (error != NoError)
    {
        setError(error, text);
        Q_EMIT errorOccurred(error);
    }
    Q_EMIT finished();
}

void GuardedNetworkReply::DropInner()
{
    if (!m_inner || m_dropped)
        return;
    m_dropped = true;
    m_inner->disconnect(this);
    m_inner->abort();
}

QString GuardedNetworkReply::TooLarge() const
{
    return tr("answer too large: more than %1 bytes").arg(m_maxBytes);
}

QString GuardedNetworkReply::TransportFailure(NetworkError error) const
{
    if (error == ConnectionRefusedError)
        return tr("connect ECONNREFUSED");
    if (error == SslHandshakeFailedError && !m_sslProblem.isEmpty())
        return tr("certificate refused: %1").arg(m_sslProblem);
    return m_inner->errorString();
}
} // namespace OrvAdmin::Ui

/*
 * Holds the state the QML interface shows and carries its requests to the REST client that the
 * AdminBrain provides. Data from the server comes in through setters, which store it and emit
 * signals, in many cases just on a real change; the user's actions go out as request records, and
 * answers return later through those setters instead of as return values. A login moves through
 * onLoadingStatus, which drives the progress text, the loaded flag and the failure messages.
 * Redundancy polls update one block of values per server, and "current server" properties are read
 * through m_currentServer. The mixer and intercom settings are edited in place in two member
 * objects and are range checked before they are sent.
 */
#include "bridge/QmlBridge.h"

#include "brain/AdminBrain.h"
#include "config/ServerConnection.h"
#include "entries/EntryValues.h"
#include "intercom/UserRoleTexts.h"
#include "objects/PropertySetter.h"
#include "qtsupport/DesktopHelpers.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/DectConfig.h"
#include "rest_api/LoginParams.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/PasswordChange.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/SessionInfo.h"
#include "rest_client/CertificateRefusal.h"
#include "rest_client/IRestClient.h"
#include "rest_client/RestPollState.h"
#include "storage/TypedValueHelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QTranslator>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

// The loading steps whose failure has a text of its own.
constexpr std::int32_t kLoginRequest = 1;
constexpr std::int32_t kDeviceListRequest = 5;
constexpr std::int32_t kCustomAttributesListRequest = 9;
constexpr std::int32_t kGetMixerConfigRequest = 63;
constexpr std::int32_t kGetServerIntercomConfigRequest = 65;
constexpr std::int32_t kGetDectConfigRequest = 67;

// The context is fixed to "QmlBridge", so each literal passed in is marked with QT_TRANSLATE_NOOP
// under that same context; Qt's extraction tool cannot follow a literal through this function. The
// lookup happens at the call, so a text that is stored, such as m_loadingStep, stays in the
// language that was active when it was made.
QString Translated(const char* text)
{
    return QCoreApplication::translate("QmlBridge", text);
}

QString LoadingFailureText(std::optional<std::int32_t> requestType)
{
    // An absent request type becomes 0, which matches no case and gives the general "Loading
    // error", as does a step without a text of its own. For example 63 gives "Error loading mixer
    // config", while 8 gives "Loading error".
    switch (requestType.value_or(0))
    {
    case kLoginRequest:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Authentication error"));
    case kDeviceListRequest:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Error loading devices list"));
    case kCustomAttributesListRequest:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Error loading custom attributes config"));
    case kGetMixerConfigRequest:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Error loading mixer config"));
    case kGetServerIntercomConfigRequest:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Error loading server intercom config"));
    case kGetDectConfigRequest:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Error loading dect config"));
    default:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Loading error"));
    }
}

// What a loading step fetches, for the login form's progress line.
QString LoadingStepText(std::int32_t requestType)
{
    struct StepText
    {
        std::int32_t requestType;
        const char* text;
    };
    // The texts are marked here but translated at the lookup, because the table is built at
    // compile time, before any translator is installed. The order of the rows has no effect on the
    // result as long as each request type appears once; the first match wins.
    static constexpr StepText kTexts[] = {
        {3, QT_TRANSLATE_NOOP("QmlBridge", "Loading the current user")},
        {9, QT_TRANSLATE_NOOP("QmlBridge", "Loading the custom attributes")},
        {63, QT_TRANSLATE_NOOP("QmlBridge", "Loading the mixer configuration")},
        {65, QT_TRANSLATE_NOOP("QmlBridge", "Loading the server intercom configuration")},
        {67, QT_TRANSLATE_NOOP("QmlBridge", "Loading the DECT configuration")},
        {kDeviceListRequest, QT_TRANSLATE_NOOP("QmlBridge", "Loading the devices")},
        {50, QT_TRANSLATE_NOOP("QmlBridge", "Loading the groups")},
        {55, QT_TRANSLATE_NOOP("QmlBridge", "Loading the layouts")},
        {7, QT_TRANSLATE_NOOP("QmlBridge", "Loading the connections")},
        {8, QT_TRANSLATE_NOOP("QmlBridge", "Loading the users")},
        {61, QT_TRANSLATE_NOOP("QmlBridge", "Loading the PFL settings")},
        {13, QT_TRANSLATE_NOOP("QmlBridge", "Loading the mail servers")},
        {14, QT_TRANSLATE_NOOP("QmlBridge", "Loading the trunks")},
        {16, QT_TRANSLATE_NOOP("QmlBridge", "Loading the automation capabilities")},
        {15, QT_TRANSLATE_NOOP("QmlBridge", "Loading the state machines")},
        {81, QT_TRANSLATE_NOOP("QmlBridge", "Loading the echo canceller configuration")},
        {17, QT_TRANSLATE_NOOP("QmlBridge", "Loading the event log services")},
        {94, QT_TRANSLATE_NOOP("QmlBridge", "Loading the user filters")},
    };
    for (const StepText& step : kTexts)
        if (step.requestType == requestType)
            return Translated(step.text);
    // A step without a row still shows progress: the login request, 1, is not in the table and
    // reads "Loading the configuration".
    return Translated(QT_TRANSLATE_NOOP("QmlBridge", "Loading the configuration"));
}

// Why a certificate was refused, for the login form; empty for none.
QString CertificateRefusalText(std::int32_t number)
{
    // Zero is answered before the conversion, so that "no refusal" gives an empty text. Any other
    // number gives a non-empty one, since None and Other leave the switch for the general wording
    // at the end; setRedundancyState relies on this to tell a refusal from none.
    if (number == 0)
        return {};
    switch (Web::CertificateRefusalFromNumber(number))
    {
    case Web::CertificateRefusal::UnknownAuthority:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "it is signed by a certificate authority that is not trusted"));
    case Web::CertificateRefusal::SelfSigned:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "it is self-signed"));
    case Web::CertificateRefusal::OtherAddress:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "it is issued for another address"));
    case Web::CertificateRefusal::Expired:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "it has expired"));
    case Web::CertificateRefusal::NotYetValid:
        return Translated(QT_TRANSLATE_NOOP("QmlBridge", "it is not valid yet"));
    case Web::CertificateRefusal::None:
    case Web::CertificateRefusal::Other:
        break;
    }
    return Translated(QT_TRANSLATE_NOOP("QmlBridge", "it is not valid"));
}

// The REST client's number of a server.
int ServerIndex(UiE::ServerRedundancyRole role)
{
    // A is 0 and B is 1; ApplyServerConfig maps the index back, so the two have to change
    // together.
    return role == UiE::ServerRedundancyRole::B ? 1 : 0;
}

// The poller's numbers are those of the interface's enumerations; a number
// outside them reads as the first value.
template <class E> E FromPolled(std::int32_t value, E last)
{
    // The range test comes before the cast, so a negative number or one above `last` gives E{},
    // the value zero. This works for enumerations whose values run without gaps from 0 to `last`.
    return value >= 0 && value <= static_cast<std::int32_t>(last) ? static_cast<E>(value) : E{};
}

// One server's values of a poll state.
template <class Block>
Block Polled(std::int32_t state, std::int32_t partner, std::int32_t mainLink, std::int32_t reserveLink, bool sync,
             std::uint64_t netIdx)
{
    using State = UiE::ServerRedundancyState;
    using Link = UiE::RedundancyConnectionState;
    // State::Active and Link::Connected are passed as the upper bounds, so they have to remain the
    // highest values of their enumerations. An enumerator added after them would be read as the
    // first value until the bound here is moved too.
    Block block;
    block.state = FromPolled(state, State::Active);
    block.partnerState = FromPolled(partner, State::Active);
    block.mainLink = FromPolled(mainLink, Link::Connected);
    block.reserveLink = FromPolled(reserveLink, Link::Connected);
    block.storageSync = sync;
    block.netIdx = static_cast<int>(netIdx);
    return block;
}

// A server time stamp (milliseconds since the epoch) as the sessions view
// shows it: local time in the toolkit's text date format.
QString SessionTime(std::uint64_t msecs)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), Qt::LocalTime).toString(Qt::TextDate);
}

// An operation mode of the server record; absent gives Undefined.
UiE::IntercomOperationMode OperationModeFromRest(const std::optional<OrvanelCommon::IntercomOperationMode>& mode)
{
    // Undefined is kept apart from the server's values so that OperationModeToRest can turn it
    // back into an absent member: a mode the server left out is still left out when the record is
    // sent again.
    return mode ? UiE::IntercomOperationModeTable().Convert(*mode) : UiE::IntercomOperationMode::Undefined;
}

// The limit, 4294967295, is held as a signed 64-bit number so that the range checks compare signed
// values; a negative entry then stays below zero instead of turning into a large unsigned number.
constexpr qint64 kMaxUnsigned32 = std::numeric_limits<std::uint32_t>::max();

// Undefined stands for "the server's record had none": it goes out absent,
// never as some server value.
std::optional<OrvanelCommon::IntercomOperationMode> OperationModeToRest(UiE::IntercomOperationMode mode)
{
    if (mode == UiE::IntercomOperationMode::Undefined)
        return std::nullopt;
    return UiE::IntercomOperationModeTable().Find(mode);
}
} // namespace

QmlBridge::QmlBridge(AdminBrain& brain, const std::string& buildText, QObject* parent)
    : QObject(parent), m_brain(brain), m_restClient(brain.GetRestClient()),
      // The state object shares the client without owning it: the brain
      // keeps it, and outlives the bridge.
      m_serversState(std::shared_ptr<RestApi::IRestClient>(std::shared_ptr<void>(), brain.GetRestClient()), this),
      m_mixerConfig(this), m_serverIntercomConfig(this)
{
    // "orvadmin v1.2.3 Dec  2 2025 04:39:29 Linux-GCC": the release is the
    // second word, the date runs from the blank after it to the last blank.
    m_buildFullInfo = QString::fromStdString(buildText);
    const qsizetype first = m_buildFullInfo.indexOf(QLatin1Char(' '));
    const qsizetype second = first < 0 ? -1 : m_buildFullInfo.indexOf(QLatin1Char(' '), first + 1);
    const qsizetype last = m_buildFullInfo.lastIndexOf(QLatin1Char(' '));
    // Both parts need at least three blanks; with fewer, `second` is -1 or equals `last`, and
    // release and date stay empty. In the example above the blanks are at 8, 15 and, for the last
    // one, 36: the release is the 6 characters from 9, "v1.2.3", and the date is the 21 characters
    // from 15, which include the blank in front of "Dec".
    if (second > first && last > second)
    {
        m_buildRelease = m_buildFullInfo.mid(first + 1, second - first - 1);
        m_buildDate = m_buildFullInfo.mid(second, last - second);
    }
    m_debugLogger.setParent(this);
    // The stored settings become the properties' values; nothing is written
    // back. The proxy reads on the brain thread (directly before it runs).
    if (const std::shared_ptr<Storage::IKeyStorage>& proxy = brain.GetStorageProxy())
        applyAdminConfig(Storage::GetTypedValue<AdminConfigValue>(*proxy, kAdminConfigKey), false);
    m_licenceNotice = ReadLicenceNotice();
    ConnectPanelActions();
}

QmlBridge::~QmlBridge() = default;

QString QmlBridge::boolToString(bool value) const
{
    return BoolText(value);
}

// The value is stored before the signal goes out, so a handler that reads the property back sees
// the new one. An equal value emits nothing, which lets callers pass on each poll result without
// testing it first. Nothing is returned, so a caller that needs to know of a change has to compare
// beforehand, as ApplyServerBlock does.
template <class T> void QmlBridge::SetAndAnnounce(T& stored, const T& value, void (QmlBridge::*changed)(T))
{
    if (stored == value)
        return;
    stored = value;
    Q_EMIT(this->*changed)(value);
}

// Session

void QmlBridge::setDataLoaded(bool loaded)
{
    // Loaded or not, no load is under way any more.
    SetAndAnnounce(m_loadingStep, QString(), &QmlBridge::loadingStepChanged);
    // The step text is cleared before this flag is announced, so handlers of dataLoadedChanged
    // already find an empty loading step. The step is cleared even when the flag keeps its value,
    // as when a login fails with m_dataLoaded still false.
    SetAndAnnounce(m_dataLoaded, loaded, &QmlBridge::dataLoadedChanged);
}

void QmlBridge::setLoginUserName(const QString& name)
{
    detail::SetAndNotify(*this, m_loginUserName, name, &QmlBridge::loginUserNameChanged);
}

void QmlBridge::setCurrentUserId(const QString& id)
{
    detail::SetAndNotify(*this, m_currentUserId, id, &QmlBridge::currentUserIdChanged);
}

void QmlBridge::setSessionId(const QString& id)
{
    detail::SetAndNotify(*this, m_sessionId, id, &QmlBridge::sessionIdChanged);
}

void QmlBridge::setCurrentUserRole(UserRole role)
{
    // The revision is raised just for a role that really changed; setting the same role again
    // leaves it alone.
    if (detail::SetAndNotify(*this, m_currentUserRole, role, &QmlBridge::currentUserRoleChanged))
        CountUserRightsChange();
}

void QmlBridge::setCurrentUserRole(int role)
{
    // A number without a role gets the operator's rights, as a new bridge
    // starts with.
    const bool known = role >= static_cast<int>(UserRole::Abonent) && role <= static_cast<int>(UserRole::Admin);
    setCurrentUserRole(known ? static_cast<UserRole>(role) : UserRole::Operator);
}

void QmlBridge::setCurrentUserPermissions(QList<int> permissions)
{
    // The lists are compared element by element, so the same permissions in another order count as
    // a change and raise the revision.
    if (permissions == m_currentUserPermissions)
        return;
    m_currentUserPermissions = std::move(permissions);
    CountUserRightsChange();
}

// The two things isCurrentUserPermission depends on, the role and the permission list, both report
// their changes here, so one number stands for either. A new user whose role and list both differ
// raises it by 2. A new input to that check has to be reported here as well.
void QmlBridge::CountUserRightsChange()
{
    ++m_userRightsRevision;
    Q_EMIT userRightsRevisionChanged();
}

// Returns what the client gives for the login request, or -1 when there is no client and nothing
// was sent. The outcome of the login is not known on return; it is reported through
// onLoadingStatus. The language is the one set in the interface at this moment.
int QmlBridge::logIn(const QString& login, const QString& password, bool kickOut)
{
    // Kept, not sent: the login body has no member for it (see the header).
    m_kickOutOldSession = kickOut;
    if (!m_restClient)
        return -1;
    auto params = std::make_shared<RestApi::LoginParams>();
    params->workstationId = QtCommon::ToStdWString(QtCommon::GetClientIdentityHash());
    params->login = QtCommon::ToStdWString(login);
    params->password = QtCommon::ToStdWString(password);
    params->language = UiE::UiLanguageTable().Find(m_uiLanguage);
    return m_restClient->Login(std::move(params));
}

void QmlBridge::stopLoading()
{
    if (m_restClient)
        m_restClient->StopLoading();
}

int QmlBridge::logOut()
{
    // The signal comes before the request and does not depend on it, so the interface hears of the
    // logout even without a client, when -1 is returned. Directly connected handlers have finished
    // before Logout is called.
    Q_EMIT loggedOut();
    return m_restClient ? m_restClient->Logout() : -1;
}

void QmlBridge::sendPasswordToServer(const QString& login, const QString& new_pass, const QString& old_pass)
{
    // The dialog stays open until it hears of its change: one that was never
    // sent says so at once.
    const auto notSent = [this] {
        Q_EMIT changePassExceptReturned(Translated(QT_TRANSLATE_NOOP("QmlBridge", "The password change was not sent")),
                                        QString());
    };
    if (!m_restClient)
        return notSent();
    auto change = std::make_shared<RestApi::PasswordChange>();
    change->login = QtCommon::ToStdWString(login);
    change->oldPassword = QtCommon::ToStdWString(old_pass);
    change->newPassword = QtCommon::ToStdWString(new_pass);
    change->workstationId = QtCommon::ToStdWString(QtCommon::GetClientIdentityHash());
    if (m_restClient->ChangePassword(std::move(change)) == -1) // else the outcome comes as its own signals
        notSent();
}

void QmlBridge::requestSessionsInfo()
{
    if (m_restClient)
        (void)m_restClient->GetSessions(); // the answer comes as sessionsInfoChanged
}

void QmlBridge::requestDeleteSession(const QString& ses_id)
{
    if (m_restClient)
        (void)m_restClient->MarkSessionForDeletion(QtCommon::ToStdWString(ses_id)); // QML asks for the list again
}

bool QmlBridge::isCurrentUserPermission(const QString& permission_str) const
{
    const std::optional<OrvanelCommon::UiPermission> permission =
        OrvanelCommon::FindUiPermission(QtCommon::ToStdWString(permission_str));
    // The name is checked before the role, so an unknown permission is refused for an Admin too. A
    // known one is granted to each role other than Coordinator without looking at the list; a
    // Coordinator has it just when its number is in m_currentUserPermissions. A misspelt name in
    // QML therefore shows as a right that nobody has.
    if (!permission)
        return false;
    if (m_currentUserRole != UserRole::Coordinator)
        return true;
    return m_currentUserPermissions.contains(static_cast<int>(*permission));
}

void QmlBridge::onLoadingStatus(std::int32_t status, std::optional<std::int32_t> failedRequestType)
{
    // The second argument changes its meaning with the status: for 0 it is the step that failed,
    // for 7 the step now being loaded, and the other cases do not read it. A status without a case
    // is ignored.
    switch (status)
    {
    case 0:
        // The flag and the step text are reset before the failure is signalled, here and for 5 and
        // 6, so a handler that shows the login form again finds no load under way.
        setDataLoaded(false);
        Q_EMIT loadingInitialDataFailed(LoadingFailureText(failedRequestType));
        break;
    case 1:
        setDataLoaded(true);
        // Operators do not see the servers' state.
        if (m_currentUserRole == UserRole::Operator)
            break;
        // The states tested are those of the latest poll, so a server that is not Active at this
        // moment is not asked. Both servers are looked at, not just the current one, because each
        // keeps a state record of its own.
        for (const ServerRole role : {ServerRole::A, ServerRole::B})
            if (Block(role).state == ServerState::Active)
                (void)m_serversState.requestServerState(role); // the answer reaches setServerStateData
        break;
    case 2:
        // Only a login under way asks; a loaded session is not taken over.
        if (!m_dataLoaded)
            Q_EMIT tryKickOutOldSession();
        break;
    case 3:
        Q_EMIT sessionWasKickedOut();
        break;
    case 4:
        if (!m_dataLoaded)
            Q_EMIT loadingSlow();
        break;
    case 5:
        setDataLoaded(false);
        Q_EMIT loadingInitialDataFailed(
            Translated(QT_TRANSLATE_NOOP("QmlBridge", "The server answered too slowly; loading stopped")));
        break;
    case 6:
        setDataLoaded(false);
        Q_EMIT loadingInitialDataFailed(Translated(QT_TRANSLATE_NOOP("QmlBridge", "Loading stopped")));
        break;
    case 7:
        // A step reported after the load has finished is dropped. Without the test its text would
        // stay in m_loadingStep until the next call of setDataLoaded, since nothing else clears
        // it.
        if (!m_dataLoaded && failedRequestType)
            SetAndAnnounce(m_loadingStep, LoadingStepText(*failedRequestType), &QmlBridge::loadingStepChanged);
        break;
    default:
        break;
    }
}

void QmlBridge::setSessionsInfo(const std::shared_ptr<const std::vector<RestApi::SessionInfo>>& sessions)
{
    // The sorting works on pointers into the caller's vector, which saves copying the records;
    // they hold for this call alone, and the values are copied into the list before it ends. A
    // null `sessions` leaves this empty, and the empty list is still emitted, so the view is
    // cleared.
    std::vector<const RestApi::SessionInfo*> ordered;
    if (sessions)
        for (const RestApi::SessionInfo& session : *sessions)
            ordered.push_back(&session);
    // The session that has been quiet longest comes first: last requests at 300, 100 and 200 are
    // listed as 100, 200, 300. Sessions with equal times keep the server's order, so rows do not
    // swap places between refreshes for that reason.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RestApi::SessionInfo* a, const RestApi::SessionInfo* b)
                     { return a->lastChangeDataRequestTime < b->lastChangeDataRequestTime; });
    const std::wstring own = QtCommon::ToStdWString(m_sessionId);
    QVariantList list;
    for (const RestApi::SessionInfo* session : ordered)
    {
        // The user's own session is left out by its id, so setSessionId has to have run before the
        // answer arrives; until then the own session would be listed like the others.
        if (session->id == own)
            continue;
        // A session without a user name or role is still listed, so that it
        // can be closed; the missing values show empty.
        const RestApi::User& user = session->userInfo;
        list.append(QVariantMap{
            {QStringLiteral("id"), QtCommon::ToQString(session->id)},
            {QStringLiteral("name"), QtCommon::ToQString(user.name.value_or(std::wstring()))},
            {QStringLiteral("role"),
             user.role ? QtCommon::ToQString(OrvanelCommon::UserRoleToStr(*user.role)) : QString()},
            {QStringLiteral("time_of_creation"), SessionTime(session->createdTime)},
            {QStringLiteral("last_activity_time"), SessionTime(session->lastChangeDataRequestTime)},
        });
    }
    Q_EMIT sessionsInfoChanged(list);
}

void QmlBridge::onAutomationMessage(const QString& name, const QString& message)
{
    Q_EMIT showAutomationMessage(name, message);
}

// Errors

void QmlBridge::logError(const QString& err, int type)
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    m_errorLines.append(time + QStringLiteral(": ") + err);
    // The oldest lines are at the front and are the ones dropped. With one line added at a time,
    // at most one is removed here, and the log never stays above kMaxErrorLines.
    if (m_errorLines.size() > kMaxErrorLines)
        m_errorLines.remove(0, m_errorLines.size() - kMaxErrorLines);
    Q_EMIT newErrorAdded(time, err, type);
}

void QmlBridge::logError(const QString& text, ErrorType type)
{
    logError(text, static_cast<int>(type));
}

namespace
{
QString OutOfRangeText(const char* name, qint64 min, qint64 max, qint64 value)
{
    // The arguments fill the places in order, so a value of -5 for sine1Freq reads "sine1Freq must
    // be from 0 to 4294967295, not -5". The name is the technical one and is not translated.
    return Translated(QT_TRANSLATE_NOOP("QmlBridge", "%1 must be from %2 to %3, not %4"))
        .arg(QString::fromLatin1(name))
        .arg(min)
        .arg(max)
        .arg(value);
}
} // namespace

// True means that the caller must not send. All values are checked before anything is reported, so
// the user gets one message that names each bad value instead of one per attempt. Both limits are
// allowed: 0 and 4294967295 pass, -1 and 4294967296 are refused.
bool QmlBridge::RefusedValues(std::initializer_list<UnsignedValue> values)
{
    QStringList texts;
    for (const UnsignedValue& value : values)
        if (value.value < 0 || value.value > kMaxUnsigned32)
            texts.append(OutOfRangeText(value.name, 0, kMaxUnsigned32, value.value));
    return Refused(texts);
}

bool QmlBridge::RefusedQueueSize(const char* name, qint64 ms)
{
    // Both limits are valid sizes. As with RefusedValues, true means refused and already reported,
    // so the caller just returns.
    if (ms >= kMinQueueSizeMs && ms <= kMaxQueueSizeMs)
        return false;
    return Refused({OutOfRangeText(name, kMinQueueSizeMs, kMaxQueueSizeMs, ms)});
}

// The common end of the range checks: an empty list means nothing was wrong, and neither a signal
// nor a log line is produced. Otherwise the texts are joined with "; " and go both to
// requestFailed and to the error log as a warning. The -1 is the number that stands for a request
// that was not sent, as in logIn and logOut.
bool QmlBridge::Refused(const QStringList& texts)
{
    if (texts.isEmpty())
        return false;
    const QString refused = texts.join(QStringLiteral("; "));
    const QString title = Translated(QT_TRANSLATE_NOOP("QmlBridge", "Invalid value"));
    Q_EMIT requestFailed(-1, title, refused);
    logError(title + QStringLiteral(": ") + refused, ErrorType::Warning);
    return true;
}

// Saved connections

QString QmlBridge::getLoginByServerConnectionId(const QString& connId) const
{
    const auto found = m_connectionLogins.find(connId);
    // An unknown connection gives an empty login, which the caller cannot tell from a stored empty
    // one.
    return found == m_connectionLogins.end() ? QString() : found->second;
}

void QmlBridge::setServerConnectionLogins(ConnectionLogins logins)
{
    m_connectionLogins = std::move(logins);
}

bool QmlBridge::controllerModeEnabled() const
{
    return m_serverConnection && m_serverConnection->Payload().ControllerModeEnabled;
}

QString QmlBridge::controllerModeDeviceId() const
{
    return m_serverConnection ? QtCommon::ToQString(m_serverConnection->Payload().ControllerModeDeviceId) : QString();
}

void QmlBridge::setServerConnection(std::shared_ptr<const ServerConnectionValue> connection)
{
    // With no connection on one side there is nothing to compare, so both properties are
    // announced, even when null replaces null. The test also guards the Payload calls below, which
    // are skipped when either pointer is null.
    const bool either = !m_serverConnection || !connection;
    const bool enabledChanged =
        either || m_serverConnection->Payload().ControllerModeEnabled != connection->Payload().ControllerModeEnabled;
    const bool deviceChanged =
        either || m_serverConnection->Payload().ControllerModeDeviceId != connection->Payload().ControllerModeDeviceId;
    // The comparisons have to be finished by now, because the move replaces the old connection and
    // empties the parameter. The signals follow the move, so the getters already answer from the
    // new connection.
    m_serverConnection = std::move(connection);
    if (enabledChanged)
        Q_EMIT controllerModeEnabledChanged();
    if (deviceChanged)
        Q_EMIT controllerModeDeviceIdChanged();
}

// Redundancy

QmlBridge::ServerState QmlBridge::currentServerState() const
{
    return Block(m_currentServer).state;
}

bool QmlBridge::devicesDiagnosticMode() const
{
    return getCurrentServerStateRecord().devicesDiagnosticMode;
}

bool QmlBridge::disableAutoGainControl() const
{
    return getCurrentServerStateRecord().disableAutoGainControl;
}

ServerConfigData QmlBridge::getCurrentServerStateRecord() const
{
    return m_serversState.copyServerState(m_currentServer);
}

void QmlBridge::ApplyServerBlock(ServerRole role, ServerBlock& stored, const ServerBlock& polled,
                                 const ServerSignals& changed)
{
    // The outer comparison is needed because SetAndAnnounce does not tell whether it changed
    // anything, and serverWentIntoInactiveState belongs to the change, not to each poll that finds
    // the server Inactive. It is also held back until the data is loaded.
    if (stored.state != polled.state)
    {
        SetAndAnnounce(stored.state, polled.state, changed.state);
        if (polled.state == ServerState::Inactive && m_dataLoaded)
            Q_EMIT serverWentIntoInactiveState(role);
    }
    // The fields are stored and announced one after the other, so a handler of the state signal
    // still reads the previous partner state, links and network index. Code that needs a
    // consistent block has to wait until the whole poll is applied.
    SetAndAnnounce(stored.partnerState, polled.partnerState, changed.partnerState);
    SetAndAnnounce(stored.mainLink, polled.mainLink, changed.mainLink);
    SetAndAnnounce(stored.reserveLink, polled.reserveLink, changed.reserveLink);
    SetAndAnnounce(stored.storageSync, polled.storageSync, changed.storageSync);
    SetAndAnnounce(stored.netIdx, polled.netIdx, changed.netIdx);
}

void QmlBridge::setRedundancyState(const OrvanelCommon::RestPollState& state)
{
    // This has to be read before m_currentServer changes, since currentServerState follows it. If
    // A is Active, B is Inactive and the client switches to B, neither block changes, yet the
    // current state goes from Active to Inactive; the comparison at the end finds that only
    // because the old value was taken here.
    const ServerState old = currentServerState();
    SetAndAnnounce(m_currentServer, state.IsCurrentServerB() ? ServerRole::B : ServerRole::A,
                   &QmlBridge::currentServerChanged);
    // The values and the signals are matched by position: the signal list follows the order of the
    // members of ServerSignals, and the arguments follow the parameters of Polled. When a field is
    // added, both lists and the block for B have to be extended in the same order.
    ApplyServerBlock(ServerRole::A, m_serverA,
                     Polled<ServerBlock>(state.ServerStateA, state.PartnerStateA, state.MainLinkStateA,
                                         state.ReserveLinkStateA, state.StorageSyncStateA, state.NetworkIdxA),
                     {&QmlBridge::serverStateAChanged, &QmlBridge::partnerStateAChanged,
                      &QmlBridge::mainLinkStateAChanged, &QmlBridge::reserveLinkStateAChanged,
                      &QmlBridge::serverStorageSyncStateAChanged, &QmlBridge::serverNetIdxAChanged});
    ApplyServerBlock(ServerRole::B, m_serverB,
                     Polled<ServerBlock>(state.ServerStateB, state.PartnerStateB, state.MainLinkStateB,
                                         state.ReserveLinkStateB, state.StorageSyncStateB, state.NetworkIdxB),
                     {&QmlBridge::serverStateBChanged, &QmlBridge::partnerStateBChanged,
                      &QmlBridge::mainLinkStateBChanged, &QmlBridge::reserveLinkStateBChanged,
                      &QmlBridge::serverStorageSyncStateBChanged, &QmlBridge::serverNetIdxBChanged});
    // The current server's refusal comes first; the other server's is shown just when the current
    // one has none, that is, when its number is 0. With B current and numbers A = 0 and B = 0 the
    // text becomes empty, which clears an earlier message.
    const std::int32_t current = state.GetCertificateRefused(state.IsCurrentServerB());
    const QString refusal =
        CertificateRefusalText(current != 0 ? current : state.GetCertificateRefused(!state.IsCurrentServerB()));
    // The texts are compared, not the numbers, so two refusals with the same wording cause no
    // second signal.
    if (refusal != m_serverCertificateRefusal)
    {
        m_serverCertificateRefusal = refusal;
        Q_EMIT serverCertificateRefusalChanged();
    }
    const ServerState now = currentServerState();
    // From here on the code runs just when the current server's state differs from that before the
    // poll, whether by a change of state or by a switch of servers. This keeps the password rules
    // from being requested again on each poll of a server that stays Active.
    if (now == old)
        return;
    Q_EMIT currentServerStateChanged(now);
    // A server that has just become the active one is asked for its
    // password rules; the answer reaches setPasswordPolicyConfig.
    if (now == ServerState::Active && m_restClient)
        (void)m_restClient->GetPasswordPolicyConfig();
}

void QmlBridge::setServerStateData(ServerRole role, const std::shared_ptr<const RestApi::ServerConfig>& record)
{
    if (!record)
        return;
    // The copy has to be taken before SetServerState replaces the record, or there would be
    // nothing left to compare with.
    const ServerConfigData before = m_serversState.copyServerState(role);
    const bool changed = !before.EqualsRest(*record);
    m_serversState.SetServerState(std::make_shared<RestApi::ServerConfig>(*record), role);
    // When nothing changed, this equals `before`, so neither comparison below emits. The
    // conditional yields a temporary, and binding it to a const reference keeps it alive to the
    // end of the function.
    const ServerConfigData& after = changed ? m_serversState.copyServerState(role) : before;
    if (changed)
        Q_EMIT serversStateChanged();
    if (after.devicesDiagnosticMode != before.devicesDiagnosticMode)
        Q_EMIT devicesDiagnosticModeChanged();
    if (after.disableAutoGainControl != before.disableAutoGainControl)
        Q_EMIT disableAutoGainControlChanged();
}

void QmlBridge::ApplyServerConfig(std::shared_ptr<const RestApi::ServerConfig> config, int serverIndex)
{
    // Index 0 is A and any other number is B, the reverse of ServerIndex for 0 and 1.
    setServerStateData(serverIndex == 0 ? ServerRole::A : ServerRole::B, config);
}

void QmlBridge::setServerState(UiE::ServerRedundancyRole role, UiE::ServerRedundancyState new_state)
{
    // Nothing is stored here: the properties keep the old state until a poll brings the new one,
    // so a request the server turns down needs no undoing.
    if (!m_restClient)
        return;
    auto params = std::make_shared<RestApi::ReduParams>();
    params->serverState = UiE::ServerRedundancyStateTable().Find(new_state);
    (void)m_restClient->SetRedundancyParams(ServerIndex(role), std::move(params)); // a later poll shows the state
}

void QmlBridge::getServerStatistics(UiE::ServerRedundancyRole role)
{
    if (m_restClient)
        (void)m_restClient->GetServerStatistics(ServerIndex(role)); // the answer goes to the metrics source
}

// Server configuration values

void QmlBridge::setMixerConfig(const RestApi::MixerConfig& record)
{
    // A member missing from the record is set to 0 or false instead of keeping its former value,
    // so the object reflects this record alone. mixerConfigChanged is emitted for each record,
    // changed or not.
    m_mixerConfig.setSine1Freq(record.sine1Freq.value_or(0));
    m_mixerConfig.setSine2Freq(record.sine2Freq.value_or(0));
    m_mixerConfig.setSine1dBFS(record.sine1dBFS.value_or(0));
    m_mixerConfig.setSine2dBFS(record.sine2dBFS.value_or(0));
    m_mixerConfig.setChannelsCycleStatisticsEnabled(record.channelsCycleStatisticsEnabled.value_or(false));
    Q_EMIT mixerConfigChanged();
}

void QmlBridge::setMixerConfig(const std::shared_ptr<const RestApi::MixerConfig>& record)
{
    // A null record changes nothing and emits nothing, unlike a record with missing members, which
    // resets those values.
    if (record)
        setMixerConfig(*record);
}

// Missing members get fixed values: 1 for the alive time, 30 and 30 for the record ages, 300 and
// 800 for the two mixing time alarms. They are ordinary values from then on, so
// updateServerIntercomConfig sends a filled-in 30 as 30; a missing operation mode, by contrast,
// becomes Undefined and goes out absent again.
void QmlBridge::setServerIntercomConfig(const RestApi::ServerIntercomConfig& record)
{
    ServerIntercomConfig& config = m_serverIntercomConfig;
    config.setDefaultAbonentOperationMode(OperationModeFromRest(record.defaultAbonentOperationMode));
    config.setDoShowOnAirInVx6xxThGroup(record.showOnAirInVx6xxThGroup.value_or(false));
    config.setDoShowReplicationMasterNameInGroup(record.showReplicationMasterNameInGroup.value_or(false));
    config.setIncomingConnectionIndication(
        record.incomingConnectionIndication
            ? UiE::IncomingConnectionIndicationTable().Convert(*record.incomingConnectionIndication)
            : UiE::EIncomingConnectionIndication::FlashingScreen);
    config.setDynamicConnectionAliveTimeMin(record.dynamicConnectionAliveTimeMin.value_or(1));
    config.setDefaultIgsOperationMode(OperationModeFromRest(record.defaultIgsOperationMode));
    config.setStatisticsRecordsMaxDaysAlive(record.statisticsRecordsMaxDaysAlive.value_or(30));
    config.setAuditRecordsMaxDaysAlive(record.auditRecordsMaxDaysAlive.value_or(30));
    config.setPermissibleMixingTimeExceededAlarm(record.permissibleMixingTimeExceededAlarm.value_or(300));
    config.setCriticalMixingTimeExceededAlarm(record.criticalMixingTimeExceededAlarm.value_or(800));
    Q_EMIT serverIntercomConfigChanged();
}

void QmlBridge::setServerIntercomConfig(const std::shared_ptr<const RestApi::ServerIntercomConfig>& record)
{
    if (record)
        setServerIntercomConfig(*record);
}

void QmlBridge::setDectConfig(const std::shared_ptr<const RestApi::DectConfig>& record)
{
    if (!record)
        return;
    // A record without a mode sets Undefined, while a null record has already returned and leaves
    // the last mode in place.
    const UiE::DectRegistrationMode mode = record->registrationMode
                                               ? UiE::DectRegistrationModeTable().Convert(*record->registrationMode)
                                               : UiE::DectRegistrationMode::Undefined;
    detail::SetAndNotify(*this, m_dectRegistrationMode, mode, &QmlBridge::dectRegistrationModeChanged);
}

void QmlBridge::setPasswordPolicyConfig(const QVariantMap& config)
{
    detail::SetAndNotify(*this, m_passwordPolicyConfig, config, &QmlBridge::passwordPolicyConfigChanged);
}

void QmlBridge::updateMixerConfig()
{
    // The check comes before the test for a client, so a bad value is reported even when nothing
    // could be sent. The casts below depend on it: without it, -1 would be sent as 4294967295.
    if (RefusedValues({{"sine1Freq", m_mixerConfig.sine1Freq()}, {"sine2Freq", m_mixerConfig.sine2Freq()}}))
        return;
    if (!m_restClient)
        return;
    auto record = std::make_shared<RestApi::MixerConfig>();
    record->sine1Freq = static_cast<std::uint32_t>(m_mixerConfig.sine1Freq());
    record->sine2Freq = static_cast<std::uint32_t>(m_mixerConfig.sine2Freq());
    record->sine1dBFS = m_mixerConfig.sine1dBFS();
    record->sine2dBFS = m_mixerConfig.sine2dBFS();
    record->channelsCycleStatisticsEnabled = m_mixerConfig.channelsCycleStatisticsEnabled();
    (void)m_restClient->SetMixerConfig(std::move(record)); // the server's notification refreshes the values
}

void QmlBridge::updateServerIntercomConfig()
{
    const ServerIntercomConfig& config = m_serverIntercomConfig;
    // All five go in one call, so that several wrong entries are reported together. These are the
    // values cast to unsigned 32-bit numbers below; a new one of that kind has to be added here as
    // well as to the record.
    if (RefusedValues({
            {"dynamicConnectionAliveTimeMin", config.dynamicConnectionAliveTimeMin()},
            {"statisticsRecordsMaxDaysAlive", config.statisticsRecordsMaxDaysAlive()},
            {"auditRecordsMaxDaysAlive", config.auditRecordsMaxDaysAlive()},
            {"permissibleMixingTimeExceededAlarm", config.permissibleMixingTimeExceededAlarm()},
            {"criticalMixingTimeExceededAlarm", config.criticalMixingTimeExceededAlarm()},
        }))
        return;
    if (!m_restClient)
        return;
    auto record = std::make_shared<RestApi::ServerIntercomConfig>();
    // An Undefined mode leaves the member empty, so the server is not given a mode that its own
    // record lacked.
    record->defaultAbonentOperationMode = OperationModeToRest(config.defaultAbonentOperationMode());
    record->showOnAirInVx6xxThGroup = config.doShowOnAirInVx6xxThGroup();
    record->showReplicationMasterNameInGroup = config.doShowReplicationMasterNameInGroup();
    record->incomingConnectionIndication =
        UiE::IncomingConnectionIndicationTable().Find(config.incomingConnectionIndication());
    record->dynamicConnectionAliveTimeMin = static_cast<std::uint32_t>(config.dynamicConnectionAliveTimeMin());
    record->defaultIgsOperationMode = OperationModeToRest(config.defaultIgsOperationMode());
    record->statisticsRecordsMaxDaysAlive = static_cast<std::uint32_t>(config.statisticsRecordsMaxDaysAlive());
    record->auditRecordsMaxDaysAlive = static_cast<std::uint32_t>(config.auditRecordsMaxDaysAlive());
    record->permissibleMixingTimeExceededAlarm = static_cast<std::uint32_t>(config.permissibleMixingTimeExceededAlarm());
    record->criticalMixingTimeExceededAlarm = static_cast<std::uint32_t>(config.criticalMixingTimeExceededAlarm());
    (void)m_restClient->SetServerIntercomConfig(std::move(record)); // the server's notification refreshes the values
}

} // namespace OrvAdmin::Ui

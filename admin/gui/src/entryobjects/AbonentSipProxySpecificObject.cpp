/*
 * Edits the SIP block of an abonent in the object's buffer and compares it with the block the
 * entry holds. Getters and validators read the buffer through EditView, setters write it through
 * Set, and resets and refreshes copy entry values back through Restore. The three lists are edited
 * by child objects that reach the same two blocks through callbacks. Both ways of sending changes
 * pass EditedSipFieldsValid before the base class takes over.
 */
#include "entryobjects/AbonentSipProxySpecificObject.h"

#include "entryobjects/AbonentSpecificBlock.h"
#include "objects/SipNumbersObject.h"
#include "objects/SipProxyStringsObject.h"
#include "qtsupport/QtText.h"

#include <QtCore/QRegularExpression>

namespace OrvAdmin::Ui
{
namespace
{
using Self = AbonentSipProxySpecificObject;
using Block = AbonentSipProxySpecificData;

// Both patterns must match the whole text. Without Unicode properties `\w`
// and the letter ranges take ASCII only, so any other letter fails.
const QRegularExpression& NamePattern()
{
    // Compiled once, on first use. "user_1" passes, while "user.1" and "user-1" fail, as does an
    // empty name, since at least one character is needed.
    static const QRegularExpression kPattern(QRegularExpression::anchoredPattern(QStringLiteral(R"((\w+))")));
    return kPattern;
}

// A dotted IPv4 address without leading zeros; a letter or digit, a dot and
// a letter or digit; or one to three labels and a last label of two to six
// letters.
const QRegularExpression& HostPattern()
{
    static const QRegularExpression kPattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"((?:(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])(\.(?!$)|$)){4}|([A-Za-z0-9-]\.[A-Za-z0-9])|)"
        R"(([A-Za-z0-9]\.|[A-Za-z0-9][A-Za-z0-9-]{0,61}[A-Za-z0-9]\.){1,3}[A-Za-z]{2,6})")));
    return kPattern;
}

bool NameValid(const QString& name)
{
    return NamePattern().match(name).hasMatch();
}

// A name, when there is one, is checked first.
bool HostValid(const QString& host, const QString& name)
{
    if (!name.isEmpty() && !NameValid(name))
        return false;
    return HostPattern().match(host).hasMatch();
}

// Finds the plain space only. A tab gets past this test and is then refused by the patterns, so it
// is reported as "URI incorrect".
bool HasBlank(const QString& text)
{
    return text.contains(QLatin1Char(' '));
}
} // namespace

// Each list editor gets one function for the list to edit, null when the buffer has no SIP block,
// and one for the entry's list, which is never null. Both look the block up on every call, so no
// editor holds a pointer into a record that may be replaced.
AbonentSipProxySpecificObject::AbonentSipProxySpecificObject(IUiDataEditor& editor, AbonentEntry& entry)
    : AbonentObject(editor, entry),
      m_sipNumbers(new SipNumbersObject(
          [this]() -> SipNumbersObject::List*
          {
              Block* block = EditBlock();
              return block != nullptr ? &block->sipNumbers : nullptr;
          },
          [this]() -> const SipNumbersObject::List* { return &Stored().sipNumbers; }, false, this)),
      m_assistAbonentIds(new SipProxyStringsObject(
          [this]() -> SipProxyStringsObject::List*
          {
              Block* block = EditBlock();
              return block != nullptr ? &block->assistAbonentIds : nullptr;
          },
          [this]() -> const SipProxyStringsObject::List* { return &Stored().assistAbonentIds; }, this)),
      m_sipProxies(new SipProxyStringsObject(
          [this]() -> SipProxyStringsObject::List*
          {
              Block* block = EditBlock();
              return block != nullptr ? &block->sipProxies : nullptr;
          },
          [this]() -> const SipProxyStringsObject::List* { return &Stored().sipProxies; }, this))
{
    connect(m_sipNumbers, &SipNumbersObject::setModified, this, &Self::setModifiedSlot);
    connect(m_assistAbonentIds, &SipProxyStringsObject::setModified, this, &Self::setModifiedSlot);
    connect(m_sipProxies, &SipProxyStringsObject::setModified, this, &Self::setModifiedSlot);
    // The assist abonents show the buffer's list as it is.
    m_sipNumbers->resetSipValues();
    m_sipProxies->resetSipValues();
}

// The list editors are children and go with the object.
AbonentSipProxySpecificObject::~AbonentSipProxySpecificObject() = default;

Block* AbonentSipProxySpecificObject::EditBlock()
{
    return detail::FindAbonentBlock<kAbonentSipProxySpecific>(buffer());
}

const Block& AbonentSipProxySpecificObject::EditView() const
{
    return detail::AbonentBlockOrEmpty<kAbonentSipProxySpecific>(&buffer());
}

// Checks valid() before touching entryData(), so an entry that is gone reads as the empty block.
// Callers that copy from here into the buffer must check validity first, or they would blank the
// edits.
const Block& AbonentSipProxySpecificObject::Stored() const
{
    return detail::AbonentBlockOrEmpty<kAbonentSipProxySpecific>(valid() ? &entryData() : nullptr);
}

QString AbonentSipProxySpecificObject::domain() const
{
    return EditView().domain;
}
QString AbonentSipProxySpecificObject::login() const
{
    return EditView().login;
}
QString AbonentSipProxySpecificObject::userName() const
{
    return EditView().userName;
}
QString AbonentSipProxySpecificObject::password() const
{
    return EditView().password;
}
QString AbonentSipProxySpecificObject::transportKey() const
{
    return EditView().transportKey;
}
// Has no setter: the buffered status changes through refreshSipStatus and resetChanges.
OrvanelCommon::Ui::SipStatus AbonentSipProxySpecificObject::sipStatus() const
{
    return EditView().sipStatus;
}
OrvanelCommon::Ui::CallActionOnBusyAbonent AbonentSipProxySpecificObject::callActionOnBusy() const
{
    return EditView().callActionOnBusy;
}
// The editors are created in the constructor and never replaced, which is what the CONSTANT
// properties rely on.
QObject* AbonentSipProxySpecificObject::sipNumbersObj() const
{
    return m_sipNumbers;
}
QObject* AbonentSipProxySpecificObject::assistAbonentIdsObj() const
{
    return m_assistAbonentIds;
}
QObject* AbonentSipProxySpecificObject::sipProxiesObj() const
{
    return m_sipProxies;
}

template <class T> void AbonentSipProxySpecificObject::Set(T Block::*member, const T& value, void (Self::*changed)())
{
    detail::SetAbonentBlockMember(*this, EditBlock(), member, value, changed);
}

// Unlike Set, this does not ask the object to compare itself with its entry afterwards.
template <class T> void AbonentSipProxySpecificObject::Restore(T Block::*member, void (Self::*changed)())
{
    detail::RestoreAbonentBlockMember(*this, EditBlock(), member, Stored(), changed);
}

// Stores the text without checking it, so a half-typed domain can stay in the buffer; the check
// comes when changes are applied or a request is filled.
void AbonentSipProxySpecificObject::setDomain(const QString& domain)
{
    Set(&Block::domain, domain, &Self::domainChanged);
}
void AbonentSipProxySpecificObject::setLogin(const QString& login)
{
    Set(&Block::login, login, &Self::loginChanged);
}
void AbonentSipProxySpecificObject::setUserName(const QString& userName)
{
    Set(&Block::userName, userName, &Self::userNameChanged);
}
void AbonentSipProxySpecificObject::setPassword(const QString& password)
{
    // The line breaks are replaced before the call, so the equality test sees the text that would
    // be stored.
    Set(&Block::password, QtCommon::ReplaceLineBreaks(password), &Self::passwordChanged);
}
void AbonentSipProxySpecificObject::setCallActionOnBusy(OrvanelCommon::Ui::CallActionOnBusyAbonent action)
{
    Set(&Block::callActionOnBusy, action, &Self::callActionOnBusyChanged);
}
void AbonentSipProxySpecificObject::setTransportKey(const QString& transportKey)
{
    Set(&Block::transportKey, transportKey, &Self::transportKeyChanged);
}

void AbonentSipProxySpecificObject::setModifiedSlot(bool modified)
{
    (void)setModified(modified);
}

QString AbonentSipProxySpecificObject::validateDomain(const QString& domain) const
{
    if (domain.isEmpty())
        return {};
    // Tested before the pattern, which would refuse a space too but with the less exact message.
    if (HasBlank(domain))
        return tr("No space allowed");
    return HostValid(domain, QString()) ? QString() : tr("URI incorrect");
}

QString AbonentSipProxySpecificObject::validateLogin(const QString& login) const
{
    return ValidateName(login, EditView().domain);
}

QString AbonentSipProxySpecificObject::validateUsername(const QString& username) const
{
    return ValidateName(username, EditView().domain);
}

// With a domain present, both parts must pass: "bob" with the domain "pbx" gives "URI incorrect",
// because "pbx" has no dot, although the name alone is fine. Without a domain only the name
// pattern counts.
QString AbonentSipProxySpecificObject::ValidateName(const QString& name, const QString& domain) const
{
    if (name.isEmpty())
        return {};
    if (HasBlank(name))
        return tr("No space allowed");
    const bool valid = domain.isEmpty() ? NameValid(name) : HostValid(domain, name);
    return valid ? QString() : tr("URI incorrect");
}

// A stored login such as "a.b" does not block other edits while it is untouched, but changing it
// to "a.c" does. If neither side has a SIP block, both read as the same empty block and the result
// is true.
bool AbonentSipProxySpecificObject::EditedSipFieldsValid() const
{
    // A value the entry holds passed the server; only edits are judged.
    const Block& edit = EditView();
    const Block& stored = Stored();
    return (edit.domain == stored.domain || validateDomain(edit.domain).isEmpty()) &&
           (edit.login == stored.login || validateLogin(edit.login).isEmpty()) &&
           (edit.userName == stored.userName || validateUsername(edit.userName).isEmpty());
}

int AbonentSipProxySpecificObject::applyChanges(bool resetOnFailure)
{
    // Validity comes first because without an entry the stored block reads as empty and any text
    // would count as edited. The early return also skips the base class, so resetOnFailure has no
    // effect on this failure.
    if (valid() && !EditedSipFieldsValid())
        return -1;
    return AbonentObject::applyChanges(resetOnFailure);
}

bool AbonentSipProxySpecificObject::fillChangeRequest(RestApi::Abonent& request)
{
    // Checked before the lists are touched, so a refused request leaves their empty rows in place.
    // The rows must be gone before the base call, or they would take part in its comparison.
    if (!valid() || !EditedSipFieldsValid())
        return false;
    // Only whether the lists still differ is told; the block is compared
    // whole below.
    (void)m_sipNumbers->removeEmptySipValues();
    (void)m_assistAbonentIds->removeEmptySipValues();
    (void)m_sipProxies->removeEmptySipValues();
    return AbonentObject::fillChangeRequest(request);
}

// Every block member needs a line here; one that is left out would keep its edited value in the
// buffer after a reset. Restore signals only the values that really differ.
void AbonentSipProxySpecificObject::resetChanges()
{
    if (!ResetSettings())
        return;
    Restore(&Block::domain, &Self::domainChanged);
    Restore(&Block::login, &Self::loginChanged);
    Restore(&Block::userName, &Self::userNameChanged);
    Restore(&Block::password, &Self::passwordChanged);
    Restore(&Block::sipStatus, &Self::sipStatusChanged);
    m_sipNumbers->resetSipValues();
    m_assistAbonentIds->resetSipValues();
    Restore(&Block::callActionOnBusy, &Self::callActionOnBusyChanged);
    Restore(&Block::transportKey, &Self::transportKeyChanged);
    m_sipProxies->resetSipValues();
}

void AbonentSipProxySpecificObject::refreshDomain()
{
    // Without this check Restore would copy from the empty block and wipe the buffered text. The
    // other refreshes have it for the same reason.
    if (valid())
        Restore(&Block::domain, &Self::domainChanged);
}
void AbonentSipProxySpecificObject::refreshLogin()
{
    if (valid())
        Restore(&Block::login, &Self::loginChanged);
}
void AbonentSipProxySpecificObject::refreshUserName()
{
    if (valid())
        Restore(&Block::userName, &Self::userNameChanged);
}
void AbonentSipProxySpecificObject::refreshPassword()
{
    if (valid())
        Restore(&Block::password, &Self::passwordChanged);
}
void AbonentSipProxySpecificObject::refreshTransportKey()
{
    if (valid())
        Restore(&Block::transportKey, &Self::transportKeyChanged);
}
void AbonentSipProxySpecificObject::refreshSipStatus()
{
    if (valid())
        Restore(&Block::sipStatus, &Self::sipStatusChanged);
}
void AbonentSipProxySpecificObject::refreshCallActionOnBusy()
{
    if (valid())
        Restore(&Block::callActionOnBusy, &Self::callActionOnBusyChanged);
}
void AbonentSipProxySpecificObject::refreshSipNumbers()
{
    // The editor is asked to reload on every call, with no comparison here, unlike the single
    // values that go through Restore.
    if (valid())
        m_sipNumbers->resetSipValues();
}
void AbonentSipProxySpecificObject::refreshAssistAbonentIds()
{
    if (valid())
        m_assistAbonentIds->resetSipValues();
}
void AbonentSipProxySpecificObject::refreshSipProxies()
{
    if (valid())
        m_sipProxies->resetSipValues();
}
} // namespace OrvAdmin::Ui

// The SIP proxy line's object driven from QML as its property panel drives
// it: the SIP account fields and the three list editors, the block sent
// whole, the field checks (which leave `modified` alone and hold back an
// apply while an edited field fails), resets and refreshes from the entry.

#include "AbonentSpecificFixture.h"

#include "entryobjects/AbonentSipProxySpecificObject.h"
#include "objects/SipNumbersObject.h"
#include "objects/SipProxyStringsObject.h"

#include <QtTest/QSignalSpy>

namespace
{
using namespace abonspectest;

// Each call builds a fresh block, so comparing the entry with StoredSip() after an apply shows
// whether the entry's own copy was touched. These strings reappear in the expected JSON and list
// contents of the tests, which must change along with them.
AbonentSipProxySpecificData StoredSip()
{
    AbonentSipProxySpecificData sip;
    sip.domain = QStringLiteral("pbx.lan");
    sip.login = QStringLiteral("alice");
    sip.userName = QStringLiteral("alice");
    sip.password = QStringLiteral("secret");
    sip.transportKey = QStringLiteral("udp1");
    // The false flag is what QML reads as `defaultNumber` in the reset test.
    sip.sipNumbers = {SipNumberData(QStringLiteral("100"), false)};
    sip.assistAbonentIds = QStringList{QStringLiteral("A7")};
    sip.sipProxies = QStringList{QStringLiteral("proxy1")};
    sip.sipStatus = UiEnums::SipStatus::Online;
    sip.callActionOnBusy = UiEnums::CallActionOnBusyAbonent::Join;
    return sip;
}

// Puts one SIP line over a stored block for each test. The tests change the object through QML and
// play the server by writing to `entry` directly, then compare what was sent with what both hold.
class AbonentSipTest : public AbonentSpecificTest
{
protected:
    AbonentSipTest()
    {
        // The order matters: the device exists before the entry is added, and the object is taken
        // from the entry last, so both pointers are set when a test body starts.
        MakeDevice(UiEnums::DeviceType::SipProxy);
        entry = &Add(QStringLiteral("A1"), StoredSip(), QStringLiteral("Line"));
        object = &ObjectOf<AbonentSipProxySpecificObject>(*entry);
    }

    // Hides the base's two-argument Run, hence the qualified call: an unqualified one would find
    // just this overload and not compile. Bare names in an expression resolve against `object`.
    QVariant Run(const QString& expression) { return AbonentSpecificTest::Run(object, expression); }
    // Returns a reference, so a write here changes the entry without telling the object, which
    // needs a refresh or a reset to follow. std::get throws if the entry holds another kind of
    // block, so this can't be used once a test has replaced it.
    AbonentSipProxySpecificData& StoredBlock() { return std::get<kAbonentSipProxySpecific>(entry->data.specific); }

    AbonentEntry* entry = nullptr;
    AbonentSipProxySpecificObject* object = nullptr;
};

TEST_F(AbonentSipTest, PanelEditsSendTheWholeBlockWithoutEmptyListItems)
{
    EXPECT_EQ(Run(QStringLiteral("domain + '|' + login + '|' + userName + '|' + password + '|' + transportKey")),
              QStringLiteral("pbx.lan|alice|alice|secret|udp1"));
    EXPECT_EQ(Run(QStringLiteral("sipStatus")).toInt(), static_cast<int>(UiEnums::SipStatus::Online));
    EXPECT_EQ(Run(QStringLiteral("sipNumbersObj.withDefault")).toBool(), false);
    // Takes the first item of each list editor, so the joined text is '100' + 'proxy1' + 'A7'.
    EXPECT_EQ(Run(QStringLiteral("sipNumbersObj.sipValues[0].value + sipProxiesObj.sipValues[0].value + "
                                 "assistAbonentIdsObj.sipValues[0].value")),
              QStringLiteral("100proxy1A7"));

    QSignalSpy password(object, &AbonentSipProxySpecificObject::passwordChanged);
    // The doubled backslashes leave `\r\n` as an escape for the QML engine, which turns it into
    // real line breaks. The new number is added empty and then filled at index 1, while the added
    // proxy stays empty on purpose for the check after the apply.
    Run(QStringLiteral("domain = '10.1.2.3'; login = 'bob'; password = '\\r\\nnew\\r\\npass'; callActionOnBusy = %1; "
                       "sipNumbersObj.addSipValue(); sipNumbersObj.setSipValue('200', 1); sipProxiesObj.addSipValue()")
            .arg(static_cast<int>(UiEnums::CallActionOnBusyAbonent::Reject)));
    // The leading break disappears and the inner one becomes a single space, so '\r\nnew\r\npass'
    // is stored as 'new pass' with one signal for the whole assignment.
    EXPECT_EQ(object->password(), QStringLiteral("new pass")) << "kept on one line";
    EXPECT_EQ(password.count(), 1);
    EXPECT_TRUE(object->modified());

    // The result is the request's id: 1 here, 2 for the next apply, and -1 where nothing is sent.
    EXPECT_EQ(Run(QStringLiteral("applyChanges(false)")).toInt(), 1);
    ASSERT_EQ(Sent().size(), 1u);
    // Fields that were not edited, such as UserName, TransportKey and AssistAbonentIds, go out
    // with the edited ones, because the block is replaced as a unit.
    EXPECT_EQ(Sent()[0], Canonical(LR"({"Id":"A1","DeviceId":"D","CustomAttributeValues":{},
        "SipProxySpecific":{"AssistNumbers":["100","200"],"AssistAbonentIds":["A7"],"ProxiesList":["proxy1"],
        "Status":"Online","Domain":"10.1.2.3","Login":"bob","UserName":"alice","Password":"new pass",
        "TransportKey":"udp1","CallActionOnBusy":"Reject"}})"));
    // The apply cleans the editor's own list as well as the request: it held 'proxy1' and an empty
    // item before, and one item now.
    EXPECT_EQ(Run(QStringLiteral("sipProxiesObj.sipValues.length")).toInt(), 1) << "the empty proxy is dropped";
    EXPECT_EQ(StoredBlock(), StoredSip()) << "the entry waits for the server's notification";

    // Only the SIP block differs: nothing else goes out with it.
    Run(QStringLiteral("resetChanges(); transportKey = 'tls2'"));
    // The entry still holds the stored block, so the reset takes back the first round's domain,
    // login, password and second number. The transport key is then the one difference, yet it
    // brings the whole block with it.
    EXPECT_EQ(Run(QStringLiteral("applyChanges(false)")).toInt(), 2);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1], Canonical(LR"({"Id":"A1","DeviceId":"D","CustomAttributeValues":{},
        "SipProxySpecific":{"AssistNumbers":["100"],"AssistAbonentIds":["A7"],"ProxiesList":["proxy1"],
        "Status":"Online","Domain":"pbx.lan","Login":"alice","UserName":"alice","Password":"secret",
        "TransportKey":"tls2","CallActionOnBusy":"Join"}})"));
}

TEST_F(AbonentSipTest, FieldChecksGiveTheMessageToShow)
{
    // Qt treats a null QString as equal to an empty one, so either result passes as "no message".
    const QString none;
    const QString blank = QStringLiteral("No space allowed");
    const QString bad = QStringLiteral("URI incorrect");
    // One call of a check. `bufferedDomain` is put into the object first, because the login and
    // user name checks also depend on the domain being edited.
    struct Case
    {
        const char* check; // validateDomain, validateLogin or validateUsername
        QString text;
        QString bufferedDomain;
        QString expected;
    };
    // The rows fix the precedence. A space in the text wins: 'bo b' with domain '10.0.0' gives the
    // blank message although the domain fails too. Otherwise a bad text or a bad buffered domain
    // gives the URI message, so 'alice' passes with 'pbx.lan' and fails with 'localhost'. An empty
    // text or an empty domain is accepted.
    const Case cases[] = {
        {"validateDomain", QString(), {}, none},
        {"validateDomain", QStringLiteral("192.168.0.1"), {}, none},
        {"validateDomain", QStringLiteral("255.0.10.9"), {}, none},
        {"validateDomain", QStringLiteral("pbx.example.com"), {}, none},
        {"validateDomain", QStringLiteral("a.b.c.lan"), {}, none},
        {"validateDomain", QStringLiteral("a.b"), {}, none},
        {"validateDomain", QStringLiteral("1.2.3"), {}, bad},     // three numbers
        {"validateDomain", QStringLiteral("010.1.1.1"), {}, bad}, // a leading zero
        {"validateDomain", QStringLiteral("1.2.3.4."), {}, bad},  // a dot at the end
        {"validateDomain", QStringLiteral("256.1.1.1"), {}, bad},
        {"validateDomain", QStringLiteral("a.b.c.d.com"), {}, bad}, // four labels before the last
        {"validateDomain", QStringLiteral("localhost"), {}, bad},   // no dot
        {"validateDomain", QStringLiteral("pbx.co1"), {}, bad},     // a digit in the last label
        {"validateDomain", QStringLiteral("-pbx.com"), {}, bad},    // a label begins with a hyphen
        {"validateDomain", QStringLiteral("pbx.lan\n"), {}, bad},   // a line break is no blank
        {"validateDomain", QStringLiteral("pbx\t.lan"), {}, bad},
        {"validateDomain", QStringLiteral("пбх.рф"), {}, bad},
        {"validateDomain", QStringLiteral("pbx .lan"), {}, blank},
        {"validateDomain", QStringLiteral(" "), {}, blank},
        {"validateLogin", QString(), {}, none},
        {"validateLogin", QStringLiteral("alice_42"), {}, none},
        {"validateLogin", QStringLiteral("al-ice"), {}, bad}, // a hyphen is no word character
        {"validateLogin", QStringLiteral("al.ice"), {}, bad},
        {"validateLogin", QStringLiteral("алиса"), {}, bad},
        {"validateLogin", QStringLiteral("al ice"), {}, blank},
        {"validateLogin", QStringLiteral("alice"), QStringLiteral("pbx.lan"), none},
        {"validateLogin", QStringLiteral("alice"), QStringLiteral("localhost"), bad}, // the domain fails
        {"validateLogin", QStringLiteral("al-ice"), QStringLiteral("pbx.lan"), bad},
        {"validateUsername", QStringLiteral("bob7"), {}, none},
        {"validateUsername", QStringLiteral("bob7"), QStringLiteral("10.0.0.1"), none},
        {"validateUsername", QStringLiteral("bob7"), QStringLiteral("10.0.0"), bad},
        {"validateUsername", QStringLiteral("bo b"), QStringLiteral("10.0.0"), blank},
        {"validateUsername", QStringLiteral("bob!"), {}, bad},
    };
    // Checks change nothing, `modified` included: an edit stays visible.
    Run(QStringLiteral("title = 'Edited'"));
    ASSERT_TRUE(object->modified());
    // Attached after the title edit, so that edit's own signal is not counted and the expected
    // total is 0.
    QSignalSpy modified(object, &OrvEditableObject::modifiedChanged);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.check) + " of '" + c.text.toStdString() + "' with domain '" +
                     c.bufferedDomain.toStdString() + "'");
        // Moves the domain away from the stored 'pbx.lan' and back between rows. The edited title
        // keeps the object modified throughout, so these changes can't flip the flag and hide or
        // fake an effect of the check.
        object->setDomain(c.bufferedDomain);
        // Through the meta-object, as the panel's text fields call it.
        QString result;
        // The method is looked up by name at run time, so a misspelt or no longer invokable one
        // returns false here instead of failing to compile.
        ASSERT_TRUE(QMetaObject::invokeMethod(object, c.check, Q_RETURN_ARG(QString, result), Q_ARG(QString, c.text)));
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(object->modified());
    }
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(Run(QStringLiteral("validateDomain('pbx lan')")).toString(), blank) << "and from QML";
}

TEST_F(AbonentSipTest, AnEditedFieldThatFailsItsCheckHoldsBackTheApplyAndKeepsTheEdits)
{
    // `edit` runs on top of a valid title edit, and `sent` tells whether the apply should go
    // through.
    struct Case
    {
        const char* edit;
        bool sent;
    };
    // The first four rows break one field each, which is enough to hold back the valid title as
    // well. The last edits all three fields with texts that pass.
    const Case cases[] = {
        {"domain = 'pbx lan'", false},
        {"domain = 'localhost'", false},
        {"login = 'al-ice'", false},
        {"userName = 'a b'", false},
        {"domain = 'pbx.example.com'; login = 'bob'; userName = 'bob_2'", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edit);
        // Drops the previous row's requests, so the size check below counts this row alone.
        editor.client.Clear();
        // A refused apply keeps its edits, so without the reset a bad domain from one row would
        // still block the next.
        Run(QStringLiteral("resetChanges(); title = 'Edited'; ") + QString::fromLatin1(c.edit));
        const int id = Run(QStringLiteral("applyChanges(true)")).toInt();
        EXPECT_EQ(id != -1, c.sent);
        EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u);
        // This holds in the sent row too: the apply leaves the entry as it was, so the buffer
        // still differs from it.
        EXPECT_TRUE(object->modified()) << "the edits stay, and so does the flag";
        EXPECT_EQ(object->title(), QStringLiteral("Edited"));
        RestApi::Abonent request;
        // The second way out, where the device's request collects its abonents' changes, must obey
        // the same checks as applyChanges. The request is new for each row, so nothing carries
        // over.
        EXPECT_EQ(object->fillChangeRequest(request), c.sent) << "nor do they go out with the device";
    }

    // A value the server holds is not judged again: the other edits go out.
    StoredBlock().login = QStringLiteral("al-ice");
    // Brings the entry's new login into the object. 'al-ice' would fail as an edit, as the table
    // above shows, but now it equals the stored value.
    object->refreshLogin();
    Run(QStringLiteral("resetChanges(); title = 'Again'"));
    editor.client.Clear();
    EXPECT_NE(Run(QStringLiteral("applyChanges(false)")).toInt(), -1);
    ASSERT_EQ(Sent().size(), 1u);
    // There is no SipProxySpecific key, because after the reset the buffered block equals the
    // entry's, odd login included.
    EXPECT_EQ(Sent()[0], Canonical(LR"({"Id":"A1","DeviceId":"D","Title":"Again","CustomAttributeValues":{}})"));
}

TEST_F(AbonentSipTest, ListEditsMarkTheObjectModifiedAndResetReloadsEverything)
{
    QSignalSpy modified(object, &OrvEditableObject::modifiedChanged);
    QSignalSpy domain(object, &AbonentSipProxySpecificObject::domainChanged);
    QSignalSpy action(object, &AbonentSipProxySpecificObject::callActionOnBusyChanged);

    Run(QStringLiteral("assistAbonentIdsObj.deleteSipValue(0)"));
    EXPECT_TRUE(object->modified());
    EXPECT_EQ(modified.count(), 1);
    Run(QStringLiteral("sipNumbersObj.setCheckedNumber(true, 0); sipProxiesObj.setSipValue('proxy2', 0); "
                       "domain = 'other.lan'"));
    // Still 1 after three more edits: the signal marks a change of the flag, not each edit.
    EXPECT_EQ(modified.count(), 1);

    Run(QStringLiteral("resetChanges()"));
    EXPECT_FALSE(object->modified());
    EXPECT_EQ(modified.count(), 2);
    // One signal for the edit to 'other.lan' and one for the reset back to 'pbx.lan'.
    EXPECT_EQ(domain.count(), 2);
    EXPECT_EQ(action.count(), 0) << "an unchanged value is not signalled";
    // All three lists are back, including the deleted 'A7' and the number's cleared default mark.
    // Items of the number list carry `defaultNumber`; those of the other two have a value alone.
    EXPECT_EQ(
        Run(QStringLiteral("JSON.stringify([sipNumbersObj.sipValues, assistAbonentIdsObj.sipValues, "
                           "sipProxiesObj.sipValues, domain])"))
            .toString(),
        QStringLiteral(R"([[{"defaultNumber":false,"value":"100"}],[{"value":"A7"}],[{"value":"proxy1"}],"pbx.lan"])"));
    EXPECT_EQ(Run(QStringLiteral("applyChanges(false)")).toInt(), -1) << "nothing differs";

    // A list edit that brings the list back still counts until compared.
    Run(QStringLiteral("sipProxiesObj.setSipValue('proxy1', 0); sipProxiesObj.addSipValue()"));
    // The first call writes the value already there and the second adds an empty item, which an
    // apply would drop. The list editors' edits raise the flag without comparing contents.
    EXPECT_TRUE(object->modified());
}

TEST_F(AbonentSipTest, RefreshesFollowTheEntryAndAnotherBlockThereReadsAsEmpty)
{
    QSignalSpy status(object, &AbonentSipProxySpecificObject::sipStatusChanged);
    // The string form is matched at run time, so renaming the signal would still compile and leave
    // a spy that counts nothing.
    QSignalSpy numbers(object->sipNumbersObj(), SIGNAL(sipValuesChanged()));
    StoredBlock().sipStatus = UiEnums::SipStatus::Conversation;
    StoredBlock().sipNumbers.emplace_back(QStringLiteral("300"), false);
    StoredBlock().domain = QStringLiteral("new.lan");
    // The writes above went straight to the entry, so the object learns of them through these
    // calls. The second status refresh finds the same value and must not signal again, hence the
    // count of 1.
    object->refreshSipStatus();
    object->refreshSipStatus();
    object->refreshSipNumbers();
    object->refreshDomain();
    // Compares the buffer with the entry anew. Every field changed above has been refreshed by
    // now, so the result is unmodified; a skipped refresh would leave a difference.
    object->checkModified();
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(numbers.count(), 1);
    EXPECT_EQ(Run(QStringLiteral("sipStatus")).toInt(), static_cast<int>(UiEnums::SipStatus::Conversation));
    // The domain followed by the list length: 'new.lan' and 2, for the numbers 100 and 300.
    EXPECT_EQ(Run(QStringLiteral("domain + sipNumbersObj.sipValues.length")).toString(), QStringLiteral("new.lan2"));
    EXPECT_FALSE(object->modified());

    // The entry's record changed kind under the object: its block is gone.
    entry->data.specific = AbonentDectSpecificData{};
    // From here on StoredBlock() would throw, since the entry holds a DECT block. The refreshes
    // must cope with that and fall back to empty values.
    object->refreshDomain();
    object->refreshSipProxies();
    EXPECT_EQ(object->domain(), QString());
    EXPECT_EQ(Run(QStringLiteral("sipProxiesObj.sipValues.length")).toInt(), 0);
    Run(QStringLiteral("domain = 'pbx.lan'"));
    EXPECT_TRUE(object->modified()) << "the buffer still holds a SIP block, which differs";
}
} // namespace

// The trunk objects as the trunks view drives them through QML: the data
// object and its two sides over a trunk-state entry, what makes them
// modified, the whole trunk record they send, the reset after the trunk
// list stored a server change, and the status objects that read the entry's
// link states.

#include "../objects/EditTestSupport.h"
#include "EntryObjectTestSupport.h"

#include "entries/TrunkStateEntry.h"
#include "entryobjects/TrunkStateObject.h"
#include "qtsupport/EnumConvert.h"
#include "rest_api/TrunkState.h"

#include "ParsedJson.h"

#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace edittest;
using LinkState = UiEnums::DeviceConnectionState;
using RestLink = OrvanelCommon::DeviceConnectionState;

// Several fields are left at their defaults on purpose of the checks: side Y's unset addresses go
// out as empty strings in kStoredTrunk, and link states not set here read as Disconnected. A value
// changed here must also change in kStoredTrunk and in the expected reads below.
RestApi::TrunkState MakeTrunk()
{
    RestApi::TrunkState state;
    auto& config = state.config;
    config.uniqueId = L"T1";
    config.title = L"North";
    config.comment = L"to the studio";
    config.numOfChannels = 4u;
    config.enabled = true;
    config.operationMode = OrvanelCommon::TrunkOperationMode::Proxy;
    config.x.aServerIpAddr0 = L"10.0.0.1";
    config.x.aServerIpAddr1 = L"10.1.0.1";
    config.x.aServerTcpPort = 15351;
    config.x.bServerIpAddr0 = L"10.0.0.2";
    config.x.bServerIpAddr1 = L"10.1.0.2";
    config.x.bServerTcpPort = 15351;
    config.x.serverSecureTcp = false;
    config.x.trunkIpAddrA0 = L"10.0.0.9";
    config.x.trunkIpAddrA1 = L"10.1.0.9";
    config.x.trunkIpAddrB0 = L"10.0.0.10";
    config.x.trunkIpAddrB1 = L"10.1.0.10";
    // Side Y differs from side X in its addresses, ports and secure flag, so a read or a send that
    // mixed up the two blocks would show.
    config.y.aServerIpAddr0 = L"192.0.2.1";
    config.y.aServerTcpPort = 15352;
    config.y.bServerTcpPort = 15352;
    config.y.serverSecureTcp = true;
    state.status.x.overallLinkState = RestLink::Connected;
    // The links set differ between the sides: A1 is up on X, A2 is up on Y. Reading the wrong link
    // or the wrong side therefore gives another state.
    state.status.x.linkStateA1 = RestLink::Connected;
    state.status.x.linkStateB2 = RestLink::NotConfigured;
    state.status.y.linkStateA2 = RestLink::Connected;
    return state;
}

// The whole trunk record of MakeTrunk as a change request carries it.
const wchar_t kStoredTrunk[] = LR"({"UniqueId":"T1","Title":"North","Comment":"to the studio","NumOfChannels":4,
 "Enabled":true,"OperationMode":"Proxy",
 "X":{"AServerIpAddr0":"10.0.0.1","AServerIpAddr1":"10.1.0.1","AServerTcpPort":15351,
      "BServerIpAddr0":"10.0.0.2","BServerIpAddr1":"10.1.0.2","BServerTcpPort":15351,"ServerSecureTCP":false,
      "TrunkIpAddrA0":"10.0.0.9","TrunkIpAddrA1":"10.1.0.9","TrunkIpAddrB0":"10.0.0.10","TrunkIpAddrB1":"10.1.0.10"},
 "Y":{"AServerIpAddr0":"192.0.2.1","AServerIpAddr1":"","AServerTcpPort":15352,
      "BServerIpAddr0":"","BServerIpAddr1":"","BServerTcpPort":15352,"ServerSecureTCP":true}})";

class TrunkObjectsTest : public ::testing::Test
{
protected:
    TrunkObjectsTest()
    {
        // The member initialisers run before this body, so the editor, entry and engine already
        // exist although they are declared further down.
        state = &entryobjecttest::Own(*engine, TrunkStateObject::ObjectOf(editor, *entry));
    }

    // Evaluates the text against the state object, so bare names such as `dataObj` or
    // `applyChanges` are members of it. Statements work as well as expressions, and several can be
    // joined with semicolons.
    QVariant Run(const QString& expression) { return qttest::Evaluate(*engine, state, expression); }
    QVariant Run(const char* expression) { return Run(QString::fromUtf8(expression)); }
    // The change requests the test client took, oldest first, so `back()` is the latest one. It
    // must not be called on an empty list, which is why tests first assert that an apply returned
    // an id.
    std::vector<std::wstring> SentTrunks() const { return editor.Sent(L"ChangeTrunk"); }

    // Members are destroyed in reverse order: the engine goes first, then the entry, then the
    // editor. Keep this order, so that the entry and the editor outlive the engine that evaluates
    // against them.
    TestEditor editor;
    // Held by pointer so that a test can destroy the entry halfway through while the state object
    // is still being read.
    std::unique_ptr<TrunkStateEntry> entry = std::make_unique<TrunkStateEntry>(MakeTrunk());
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    TrunkStateObject* state = nullptr;
};

TEST_F(TrunkObjectsTest, QmlReadsTheTrunkItsSidesAndTheLinkStatesOfEachSide)
{
    // A row that joins two texts and expects an empty one proves that both are empty. Link A2 of
    // side X is not set in MakeTrunk and must read as Disconnected, while B2 is set to
    // NotConfigured and must stay distinct from it.
    const entryobjecttest::Read reads[] = {
        {"type", static_cast<int>(EntryType::TrunkState)},
        {"id", QStringLiteral("T1")},
        {"getTitle()", QStringLiteral("North")},
        {"entryPtr != 0", true},
        {"modified", false},
        {"dataObj.type", static_cast<int>(EntryType::TrunkData)},
        {"dataObj.uniqueId", QStringLiteral("T1")},
        {"dataObj.title", QStringLiteral("North")},
        {"dataObj.comment", QStringLiteral("to the studio")},
        {"dataObj.numOfChannels", 4},
        {"dataObj.trunkEnabled", true},
        {"dataObj.operationMode", static_cast<int>(UiEnums::TrunkOperationMode::Proxy)},
        {"dataObj.sideX.type", static_cast<int>(EntryType::TrunkSideX)},
        {"dataObj.sideX.aServerIpAddr1", QStringLiteral("10.1.0.1")},
        {"dataObj.sideX.bServerTcpPort", 15351},
        {"dataObj.sideX.serverSecureTCP", false},
        {"dataObj.sideX.trunkIpAddrB0", QStringLiteral("10.0.0.10")},
        {"dataObj.sideX.getTitle() + dataObj.sideX.id", QString()},
        {"dataObj.sideX.entryPtr", 0},
        {"dataObj.sideY.type", static_cast<int>(EntryType::TrunkSideY)},
        {"dataObj.sideY.aServerIpAddr0", QStringLiteral("192.0.2.1")},
        {"dataObj.sideY.aServerTcpPort", 15352},
        {"dataObj.sideY.serverSecureTCP", true},
        // Side X reads the first block, side Y the second.
        {"statusObj.xStatus.overallLinkState", static_cast<int>(LinkState::Connected)},
        {"statusObj.xStatus.linkStateA1", static_cast<int>(LinkState::Connected)},
        {"statusObj.xStatus.linkStateA2", static_cast<int>(LinkState::Disconnected)},
        {"statusObj.xStatus.linkStateB2", static_cast<int>(LinkState::NotConfigured)},
        {"statusObj.yStatus.overallLinkState", static_cast<int>(LinkState::Disconnected)},
        {"statusObj.yStatus.linkStateA2", static_cast<int>(LinkState::Connected)},
    };
    entryobjecttest::ExpectReads(*engine, state, reads);
}

TEST_F(TrunkObjectsTest, StatusReadsTheEntryAtEveryReadWithoutASignal)
{
    EXPECT_EQ(Run("statusObj.yStatus.linkStateB1").toInt(), static_cast<int>(LinkState::Disconnected));
    // Writes straight into the entry, with no reset and no signal. The next read must give
    // Connected, so the status object may not answer from a copy it took earlier.
    entry->linkStates[TrunkStateEntry::kSideY].b1 = LinkState::Connected;
    EXPECT_EQ(Run("statusObj.yStatus.linkStateB1").toInt(), static_cast<int>(LinkState::Connected));
}

// Every link state a trunk end can report, from the server's text through
// the trunk record, the entry and the status objects to the text the trunks
// view shows: "NotConfigured" is not configured, never a link that is down.
TEST(TrunkStatusTextsTest, EveryReportedLinkStateShowsAsItself)
{
    struct Case
    {
        // Raw JSON, with the quotes as part of the value, so that a row can also supply the bare
        // number 2. Null leaves the member out altogether.
        const char* reported; // the member as the server writes it
        LinkState shown;
        const char* text;
    };
    // The match is exact: lower-case "connected" falls back to Disconnected just as a number or an
    // absent member does.
    const Case cases[] = {
        {R"("Connected")", LinkState::Connected, "Connected"},
        {R"("Disconnected")", LinkState::Disconnected, "Disconnected"},
        {R"("NotConfigured")", LinkState::NotConfigured, "Not configured"},
        // Nothing reported, or what no server writes: a link that is down.
        {nullptr, LinkState::Disconnected, "Disconnected"},
        {R"("connected")", LinkState::Disconnected, "Disconnected"},
        {"2", LinkState::Disconnected, "Disconnected"},
    };
    // Every key gets the same value on both sides, so each property can be checked without pairing
    // it with its key. That a property reads its own link is covered by the differing states of
    // MakeTrunk.
    const char* const keys[] = {"OverallLinkState", "LinkStateA1", "LinkStateA2", "LinkStateB1", "LinkStateB2"};
    const char* const properties[] = {"overallLinkState", "linkStateA1", "linkStateA2", "linkStateB1",
                                      "linkStateB2"};
    for (const Case& c : cases)
    {
        // The null of the absent case is replaced by a word, since a null pointer must not be used
        // as text.
        SCOPED_TRACE(c.reported ? c.reported : "absent");
        std::string side;
        // Joins the members with commas, none before the first:
        // `"OverallLinkState":"Connected","LinkStateA1":"Connected"` and so on. With nothing
        // reported the text stays empty and both sides become `{}`.
        for (const char* key : keys)
            if (c.reported)
                side += std::string(side.empty() ? "" : ",") + "\"" + key + "\":" + c.reported;
        // The same member list is used for X and Y; the three closing braces end Y, Status and the
        // record.
        const std::string json =
            R"({"Config":{"UniqueId":"T9"},"Status":{"X":{)" + side + R"(},"Y":{)" + side + "}}}";
        RestApi::TrunkState record;
        // An unknown or absent link state must not make the whole record fail to parse; it is the
        // single value that falls back.
        ASSERT_TRUE(record.FromJson(testsupport::ParsedJson(std::string_view(json))));

        TestEditor editor;
        const auto entry = std::make_unique<TrunkStateEntry>(record);
        const auto engine = qttest::MakeEngine();
        TrunkStateObject* state = &entryobjecttest::Own(*engine, TrunkStateObject::ObjectOf(editor, *entry));
        for (const char* statusSide : {"xStatus", "yStatus"})
            for (const char* property : properties)
            {
                const QString expression = QStringLiteral("statusObj.%1.%2")
                                               .arg(QString::fromLatin1(statusSide), QString::fromLatin1(property));
                SCOPED_TRACE(expression.toStdString());
                const QVariant read = qttest::Evaluate(*engine, state, expression);
                EXPECT_EQ(read.toInt(), static_cast<int>(c.shown));
                // Converts the number that QML actually read, not the expected one, so the text is
                // checked at the end of the whole chain.
                EXPECT_EQ(OrvanelCommon::Ui::EnumConvert::Shared()
                              .deviceConnectionStateToStr(static_cast<LinkState>(read.toInt()))
                              .toStdString(),
                          c.text);
            }
    }
}

// Each row runs one statement and then reads the four `modified` flags:
// state, data, side X, side Y.
TEST_F(TrunkObjectsTest, ModifiedFollowsTheRecordForCommonValuesAndOnlyDifferencesForSides)
{
    struct Step
    {
        const char* statement;
        // The flags expected after this statement, with the effects of the earlier steps of the
        // same case still in place.
        bool state, data, sideX, sideY;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // The arguments of the signal in the order it was emitted over all steps; an empty list
        // means it must not fire at all.
        std::vector<bool> dataReports; // the data object's setModified
    };
    const Case cases[] = {
        {"a common value and back",
         {{"dataObj.title = 'South'", true, true, false, false}, {"dataObj.title = 'North'", false, false, false, false}},
         {true, false}},
        {"a side value and back leaves every level marked",
         {{"dataObj.sideY.aServerTcpPort = 15000", true, true, false, true},
          {"dataObj.sideY.aServerTcpPort = 15352", true, true, false, true}},
         {true}},
        {"a trunk address and back clears side X only",
         {{"dataObj.sideX.trunkIpAddrA0 = '10.0.0.09'", true, true, true, false},
          {"dataObj.sideX.trunkIpAddrA0 = '10.0.0.9'", true, true, false, false}},
         {true}},
        {"a text that differs only by a blank",
         {{"dataObj.sideX.aServerIpAddr0 = ' 10.0.0.1'", true, true, true, false}}, // side X's server value
         {true}},
        {"a common value back clears even while a side holds an edit",
         {{"dataObj.sideY.serverSecureTCP = false", true, true, false, true},
          {"dataObj.comment = 'x'", true, true, false, true},
          {"dataObj.comment = 'to the studio'", false, false, false, true}},
         {true, true, false}},
        {"an equal value does nothing", {{"dataObj.numOfChannels = 4", false, false, false, false}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new entry for each case keeps the edits and marks of one case out of the next. The
        // editor is shared, so the check after the loop covers the sends of all cases.
        TrunkStateEntry fresh(MakeTrunk());
        TrunkStateObject* object = TrunkStateObject::ObjectOf(editor, fresh);
        // The spy has to exist before the first step, or the first report would be missed.
        QSignalSpy reports(object->dataObj(), &TrunkDataObject::setModified);
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(step.statement);
            qttest::Evaluate(*engine, object, QString::fromUtf8(step.statement));
            EXPECT_EQ(object->modified(), step.state);
            EXPECT_EQ(object->dataObj()->modified(), step.data);
            EXPECT_EQ(object->dataObj()->sideX()->modified(), step.sideX);
            EXPECT_EQ(object->dataObj()->sideY()->modified(), step.sideY);
        }
        std::vector<bool> seen;
        for (const QList<QVariant>& report : reports)
            seen.push_back(report.at(0).toBool());
        EXPECT_EQ(seen, c.dataReports);
    }
    EXPECT_TRUE(SentTrunks().empty()) << "setters never send";
}

TEST_F(TrunkObjectsTest, PortsAboveSixteenBitsAreRefused)
{
    struct Case
    {
        unsigned port;
        unsigned stored;
        // A running total over all rows, because the spy is not cleared between them.
        int notified;
    };
    // The port starts at 15352. 70000 and 65536 are refused without a signal and leave it there,
    // 65535 is the highest value taken, and 0 is accepted too. The second 0 equals the stored
    // value, so the total stays at 2.
    const Case cases[] = {{70000, 15352, 0}, {65536, 15352, 0}, {65535, 65535, 1}, {0, 0, 2}, {0, 0, 2}};
    TrunkDataSideYObject* side = state->dataObj()->sideY();
    QSignalSpy changed(side, &TrunkDataSideYObject::bServerTcpPortChanged);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.port);
        // The value passes through QML as a plain number, so the one above the range reaches the
        // setter whole and the refusal happens there.
        Run(QStringLiteral("dataObj.sideY.bServerTcpPort = %1").arg(c.port));
        EXPECT_EQ(Run("dataObj.sideY.bServerTcpPort").toUInt(), c.stored);
        EXPECT_EQ(changed.count(), c.notified);
    }
    // 70000 kept as its low bits would have been 4464; nothing like it goes out.
    ASSERT_NE(Run("applyChanges(false)").toInt(), -1);
    EXPECT_EQ(SentTrunks().back().find(L"4464"), std::wstring::npos);
}

TEST_F(TrunkObjectsTest, ApplySendsTheWholeTrunkWithTheSideEdits)
{
    // Unchanged: still sent, and the state is clean afterwards.
    const int unchanged = Run("applyChanges(false)").toInt();
    EXPECT_NE(unchanged, -1);
    ASSERT_EQ(SentTrunks().size(), 1u);
    // kStoredTrunk is laid out over several lines for reading, so it goes through Canonical before
    // it is compared with the sent text.
    EXPECT_EQ(SentTrunks()[0], Canonical(kStoredTrunk));

    // Mixes common values with edits on both sides, so one request has to carry all of them.
    // Operation mode 0 goes out as "Conference".
    Run("dataObj.title = 'South'; dataObj.operationMode = 0; dataObj.sideX.trunkIpAddrB1 = '10.1.0.11';"
        "dataObj.sideX.aServerTcpPort = 16000; dataObj.sideY.bServerIpAddr1 = '192.0.2.2'");
    ASSERT_TRUE(state->modified());
    const int id = Run("applyChanges(false)").toInt();
    EXPECT_NE(id, -1);
    EXPECT_NE(id, unchanged);
    std::wstring expected = kStoredTrunk;
    // Replaces the first match. X stands before Y in the text, so the port pattern hits side X,
    // and the empty BServerIpAddr1 hits side Y because X's is filled. A pattern that is not found
    // makes `replace` throw, so a change to kStoredTrunk cannot silently skip an edit.
    const auto replace = [&expected](const std::wstring& from, const std::wstring& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    replace(L"\"Title\":\"North\"", L"\"Title\":\"South\"");
    replace(L"\"OperationMode\":\"Proxy\"", L"\"OperationMode\":\"Conference\"");
    replace(L"\"TrunkIpAddrB1\":\"10.1.0.10\"", L"\"TrunkIpAddrB1\":\"10.1.0.11\"");
    replace(L"\"AServerTcpPort\":15351", L"\"AServerTcpPort\":16000");
    replace(L"\"BServerIpAddr1\":\"\"", L"\"BServerIpAddr1\":\"192.0.2.2\"");
    ASSERT_EQ(SentTrunks().size(), 2u);
    EXPECT_EQ(SentTrunks()[1], Canonical(expected));
    // The marks clear once the request is accepted for sending, not when the server answers; the
    // entry still holds the old title at this point.
    EXPECT_FALSE(state->modified());
    EXPECT_FALSE(state->dataObj()->modified());
    EXPECT_EQ(entry->data.title, QStringLiteral("North")) << "the entry waits for the server";
}

TEST_F(TrunkObjectsTest, ARefusedSendKeepsTheEditsMarked)
{
    Run("dataObj.title = 'South'");
    editor.client.SetRefusing(true);
    // -1 means that nothing was sent. The edits must stay marked and no request id may be kept, so
    // that the user can apply the same edits again, as the second attempt does.
    EXPECT_EQ(Run("applyChanges(true)").toInt(), -1);
    EXPECT_TRUE(state->modified());
    EXPECT_TRUE(state->dataObj()->modified());
    EXPECT_EQ(state->dataObj()->pendingRequestId(), -1);
    editor.client.SetRefusing(false);
    EXPECT_NE(Run("applyChanges(true)").toInt(), -1);
    EXPECT_FALSE(state->modified());
}

TEST_F(TrunkObjectsTest, ASideNeverSendsItself)
{
    Run("dataObj.sideY.aServerIpAddr0 = '192.0.2.7'");
    // The side holds an edit here, so the -1 is not due to having nothing to send. Sides go out
    // inside the trunk record when the state object applies.
    EXPECT_EQ(Run("dataObj.sideY.applyChanges(true)").toInt(), -1);
    EXPECT_EQ(Run("dataObj.sideX.applyChanges(false)").toInt(), -1);
    // Looks at all requests rather than the trunk changes alone, so a request of another kind
    // would be noticed too.
    EXPECT_TRUE(editor.client.Requests().empty());
}

TEST_F(TrunkObjectsTest, AFailedApplyRollsTheEditsBackWhenAsked)
{
    Run("dataObj.title = 'South'; dataObj.sideY.aServerIpAddr0 = '192.0.2.7'");
    // The argument true asks for the rollback if this request fails later.
    const int id = Run("applyChanges(true)").toInt();
    ASSERT_NE(id, -1);
    // The failure is matched by request id. One for id + 1 belongs to somebody else and must leave
    // the edits alone; the one for id restores the common values and the sides together.
    Q_EMIT editor.bridge.requestFailed(id + 1, QStringLiteral("t"), QStringLiteral("d"));
    EXPECT_EQ(Run("dataObj.title").toString(), QStringLiteral("South")) << "another request's failure";
    Q_EMIT editor.bridge.requestFailed(id, QStringLiteral("t"), QStringLiteral("d"));
    EXPECT_EQ(Run("dataObj.title").toString(), QStringLiteral("North"));
    EXPECT_EQ(Run("dataObj.sideY.aServerIpAddr0").toString(), QStringLiteral("192.0.2.1"));
}

// What the trunk list does after it stored a server change into the entry.
TEST_F(TrunkObjectsTest, ResetAfterAServerChangeAnnouncesWhatChangedAndBothSidesLinkStates)
{
    // Bindings are evaluated again when a notify signal arrives, so this view shows whether the
    // signals really reach QML and not just the spies. The fallbacks -1 and "" apply until the
    // target is set.
    const QString kView = QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject target
    property int xOverall: target ? target.statusObj.xStatus.overallLinkState : -1
    property int yB2: target ? target.statusObj.yStatus.linkStateB2 : -1
    property string title: target ? target.dataObj.title : ""
    property int yPort: target ? target.dataObj.sideY.aServerTcpPort : -1
    property string address: target ? target.dataObj.sideX.trunkIpAddrA1 : ""
}
)");
    auto view = qttest::CreateFromQml(*engine, kView);
    view->setProperty("target", QVariant::fromValue(static_cast<QObject*>(state)));
    // Two local edits that the reset must drop, in fields the server change below does not touch.
    Run("dataObj.comment = 'edited'; dataObj.sideX.trunkIpAddrA1 = '10.9.9.9'");
    ASSERT_TRUE(state->modified());

    TrunkDataObject* data = state->dataObj();
    // The spies are created after the local edits, so their counts belong to the reset alone.
    QSignalSpy title(data, &TrunkDataObject::titleChanged);
    QSignalSpy comment(data, &TrunkDataObject::commentChanged);
    QSignalSpy channels(data, &TrunkDataObject::numOfChannelsChanged);
    QSignalSpy yPort(data->sideY(), &TrunkDataSideYObject::aServerTcpPortChanged);
    QSignalSpy address(data->sideX(), &TrunkDataSideXObject::trunkIpAddrA1Changed);
    // A spy cannot be copied or moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> links;
    for (TrunkSideStatusObject* side : {state->statusObj()->xStatus(), state->statusObj()->yStatus()})
        for (auto signal : {&TrunkSideStatusObject::overallLinkStateChanged, &TrunkSideStatusObject::linkStateA1Changed,
                            &TrunkSideStatusObject::linkStateA2Changed, &TrunkSideStatusObject::linkStateB1Changed,
                            &TrunkSideStatusObject::linkStateB2Changed})
            links.push_back(std::make_unique<QSignalSpy>(side, signal));

    // Stores values directly in the entry, as a server change would. The objects learn of it
    // through resetChanges().
    entry->data.title = QStringLiteral("North-2");
    entry->data.sideY.aServerTcpPort = 15400;
    entry->linkStates[TrunkStateEntry::kSideX].overall = LinkState::Disconnected;
    entry->linkStates[TrunkStateEntry::kSideY].b2 = LinkState::Connected;
    state->resetChanges();

    EXPECT_EQ(title.count(), 1);
    // Comment and address are announced because the buffer goes from the local edit back to the
    // stored value, title and port because the stored value itself changed. The channel count is
    // the same before and after and stays silent.
    EXPECT_EQ(comment.count(), 1) << "the local edit is dropped";
    EXPECT_EQ(channels.count(), 0);
    EXPECT_EQ(yPort.count(), 1);
    EXPECT_EQ(address.count(), 1);
    // All ten link signals fire once, although just two of the states changed.
    for (const auto& spy : links)
        EXPECT_EQ(spy->count(), 1);
    EXPECT_FALSE(state->modified());
    EXPECT_EQ(view->property("xOverall").toInt(), static_cast<int>(LinkState::Disconnected));
    EXPECT_EQ(view->property("yB2").toInt(), static_cast<int>(LinkState::Connected));
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("North-2"));
    EXPECT_EQ(view->property("yPort").toInt(), 15400);
    EXPECT_EQ(view->property("address").toString(), QStringLiteral("10.1.0.9"));
    // The buffer is the entry's record again: an unchanged apply sends it.
    ASSERT_NE(Run("applyChanges(false)").toInt(), -1);
    EXPECT_EQ(SentTrunks().back().find(L"edited"), std::wstring::npos);
    EXPECT_NE(SentTrunks().back().find(L"North-2"), std::wstring::npos);
}

// After the server changed side X's servers, an address edited back
// compares equal again.
TEST_F(TrunkObjectsTest, AnAddressEditedBackAfterAServerChangeIsClean)
{
    // Changes a field of side X other than the one edited below. The reset must bring 15999 into
    // the buffer as well; with 15351 left there, the side would still differ from the entry after
    // the address was put back.
    entry->data.sideX.bServerTcpPort = 15999;
    state->resetChanges();
    TrunkDataSideXObject* side = state->dataObj()->sideX();
    Run("dataObj.sideX.trunkIpAddrB0 = '10.0.0.11'");
    EXPECT_TRUE(side->modified());
    Run("dataObj.sideX.trunkIpAddrB0 = '10.0.0.10'");
    EXPECT_FALSE(side->modified());
}

TEST_F(TrunkObjectsTest, WhenTheEntryGoesEveryPartTurnsNotValidAndReadsNothingOfIt)
{
    const QString kView = QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject target
    property bool stateValid: target ? target.valid : false
    property bool dataValid: target ? target.dataObj.valid : false
    property bool sideValid: target ? target.dataObj.sideX.valid : false
}
)");
    auto view = qttest::CreateFromQml(*engine, kView);
    view->setProperty("target", QVariant::fromValue(static_cast<QObject*>(state)));
    // Edits are pending when the entry goes, so the reads below show that the marks vanish with
    // the entry while the edited values stay in the buffer.
    Run("dataObj.title = 'South'; dataObj.sideY.aServerIpAddr0 = '192.0.2.7'");
    QSignalSpy stateValid(state, &OrvBaseObject::validChanged);
    QSignalSpy dataValid(state->dataObj(), &OrvBaseObject::validChanged);

    entry.reset();

    // Each row must hold right after the entry is destroyed, before any event is processed. Joined
    // rows check several parts at once: the `||` row is false only if all three marks are off.
    // With no entry to read, the link states become NotConfigured, even A1 of side X, which was
    // Connected.
    const entryobjecttest::Read reads[] = {
        {"valid", false},
        {"dataObj.valid", false},
        {"dataObj.sideX.valid", false},
        {"dataObj.sideY.valid", false},
        {"id + getTitle() + dataObj.id + dataObj.getTitle()", QString()},
        {"entryPtr + dataObj.entryPtr", 0},
        {"modified || dataObj.modified || dataObj.sideY.modified", false},
        {"applyChanges(false)", -1},
        {"dataObj.applyChanges(false)", -1},
        // The buffer still answers.
        {"dataObj.title", QStringLiteral("South")},
        {"statusObj.xStatus.overallLinkState", static_cast<int>(LinkState::NotConfigured)},
        {"statusObj.xStatus.linkStateA1", static_cast<int>(LinkState::NotConfigured)},
        {"statusObj.yStatus.linkStateA2", static_cast<int>(LinkState::NotConfigured)},
    };
    entryobjecttest::ExpectReads(*engine, state, reads);
    EXPECT_EQ(state->dataObj()->sideY()->storedSide(), nullptr);
    EXPECT_EQ(state->dataObj()->sideX()->storedSide(), nullptr);
    // Reset, refresh and side edits touch nothing of the gone entry.
    Run("resetChanges(); dataObj.sideX.trunkIpAddrA0 = '1.2.3.4'; dataObj.sideY.aServerTcpPort = 1");
    // With no entry to copy from, the reset leaves the buffer as it is, so the edited title
    // remains.
    EXPECT_EQ(Run("dataObj.title").toString(), QStringLiteral("South"));
    EXPECT_TRUE(SentTrunks().empty());

    EXPECT_EQ(stateValid.count(), 0) << "the signal comes from the event loop";
    // `valid` itself already reads false, but the binding keeps its old value until the queued
    // signal is delivered. Code that must know at once has to read the property rather than wait
    // for the signal.
    EXPECT_TRUE(view->property("stateValid").toBool());
    QCoreApplication::processEvents();
    // One signal for each object, however often `valid` was read in between. The side has no spy;
    // its binding turning false below shows that it announces the change as well.
    EXPECT_EQ(stateValid.count(), 1);
    EXPECT_EQ(dataValid.count(), 1);
    EXPECT_FALSE(view->property("stateValid").toBool());
    EXPECT_FALSE(view->property("dataValid").toBool());
    EXPECT_FALSE(view->property("sideValid").toBool());
}
} // namespace

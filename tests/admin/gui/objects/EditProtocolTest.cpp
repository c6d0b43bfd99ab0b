// The edit protocol of the editable entry objects, driven from QML as the
// property panels drive it: buffered setters and `modified`, apply with and
// without roll-back, the one-value immediate edits, and an object whose
// entry goes away while QML still holds it.

#include "EditTestSupport.h"

#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using namespace edittest;

// What a panel binds to: the object's values as QML sees them.
const QString kProtocolPanel = QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject target
    property string shownTitle: target ? target.title : ""
    property bool shownModified: target ? target.modified : false
    property bool shownValid: target ? target.valid : false
    property string shownId: target ? target.id : ""
}
)");

// The tests work on one abonent, A1 on device D1, with its editable object and a QML panel bound
// to that object. Edits go in through QML or the setters; the outcome is read from the panel, the
// signals and the recording client.
class EditProtocolTest : public ::testing::Test
{
protected:
    EditProtocolTest()
    {
        // The entry has to be complete before its object is made, because the object copies the
        // entry's data into its buffer when it is constructed. Title "Desk", gain 2.0 and the
        // enabled flag are the values the tests compare against.
        AbonentData data = entrytest::MakeAbonent(QStringLiteral("A1"));
        data.deviceId = QStringLiteral("D1");
        data.title = QStringLiteral("Desk");
        data.inGain = 2.0f;
        data.enabled = true;
        abonent = &device->abonents.emplace_back(*device, data, 0);
        object = &AbonentObjectOf(editor, *abonent);
        panel = qttest::CreateFromQml(*engine, kProtocolPanel);
        panel->setProperty("target", QVariant::fromValue(static_cast<QObject*>(object)));
    }

    // The expression runs with the object as its scope, so "title = 'Booth'" writes the object's
    // own property.
    QVariant Run(const QString& expression) { return qttest::Evaluate(*engine, object, expression); }
    int RunInt(const QString& expression) { return Run(expression).toInt(); }
    // Emits the bridge's outcome signal by hand, since the editor's brain is never started and
    // would report nothing.
    void Fail(int requestId) { Q_EMIT editor.bridge.requestFailed(requestId, QStringLiteral("t"), QStringLiteral("d")); }

    // The editor outlives the entries, the entries the engine (which deletes
    // the objects it owns).
    TestEditor editor;
    std::unique_ptr<DeviceEntry> device = std::make_unique<DeviceEntry>(
        entrytest::MakeDevice(QStringLiteral("D1"), UiEnums::DeviceType::VX604), DeviceStateData{}, 0);
    AbonentEntry* abonent = nullptr;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    TestAbonentObject* object = nullptr;
    // Declared after the engine that created it, so it is destroyed first.
    std::unique_ptr<QObject> panel;
};

// The rows build on each other: the object is not reset between them, so each row starts from the
// buffer the previous one left.
TEST_F(EditProtocolTest, SettersChangeTheBufferAndModifiedFollowsTheComparison)
{
    QSignalSpy titleChanged(object, &TestAbonentObject::titleChanged);
    QSignalSpy modifiedChanged(object, &OrvEditableObject::modifiedChanged);
    struct Case
    {
        const char* expression;
        bool modified;
        // Running totals since the spies were made, not counts for the row. Toggling `enabled`
        // therefore leaves this at 3 while modifiedSignals goes on to 4.
        int titleSignals;
        int modifiedSignals;
    };
    const Case cases[] = {
        {"title = 'Desk'", false, 0, 0},     // equal to the buffer: nothing
        {"title = 'Booth'", true, 1, 1},     // Clean -> Modified
        {"title = 'Booth'", true, 1, 1},     // equal again: no signal
        {"title = 'Hall'", true, 2, 1},      // still modified, no second modifiedChanged
        {"title = 'Desk'", false, 3, 2},     // the entry's value again: Clean
        {"enabled = false", true, 3, 3},
        {"enabled = true", false, 3, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        Run(QString::fromLatin1(c.expression));
        // Read through the panel's binding, which is only up to date if modifiedChanged was
        // emitted as well.
        EXPECT_EQ(panel->property("shownModified").toBool(), c.modified);
        EXPECT_EQ(titleChanged.count(), c.titleSignals);
        EXPECT_EQ(modifiedChanged.count(), c.modifiedSignals);
    }
    EXPECT_EQ(panel->property("shownTitle").toString(), QStringLiteral("Desk"));
    EXPECT_TRUE(editor.client.Requests().empty()) << "setters never send";
    EXPECT_EQ(abonent->data.title, QStringLiteral("Desk")) << "nor touch the entry";
}

// NaN is unequal even to itself, so setting it a second time has to notify again, and a buffer
// holding it can never match the entry's 2.0.
TEST_F(EditProtocolTest, ANaNGainAlwaysCountsAsAChange)
{
    QSignalSpy inGainChanged(object, &TestAbonentObject::inGainChanged);
    object->setInGain(std::numeric_limits<float>::quiet_NaN());
    object->setInGain(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(inGainChanged.count(), 2);
    EXPECT_TRUE(object->modified());
}

TEST_F(EditProtocolTest, ApplySendsTheEditsAndRollsBackOnlyForThePendingRequest)
{
    struct Case
    {
        const char* name;
        bool resetOnFailure;
        bool refusing;
        // 0 fails the request just sent, 1 fails the id after it, which belongs to no request of
        // this object.
        int failOffset; // which id fails, relative to the one returned
        // Only tested for being -1 or not, like pendingAfterFailure, because real ids run on from
        // row to row; 1 means that some request is meant.
        int expectedId;
        bool modifiedAfterFailure;
        int pendingAfterFailure;
    };
    const Case cases[] = {
        {"kept without roll-back", false, false, 0, 1, true, -1},
        {"another id is ignored", true, false, 1, 1, true, 1},
        {"the pending id resets", true, false, 0, 1, false, -1},
        {"refused: nothing pending", true, true, 0, -1, true, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.client.Clear();
        editor.client.SetRefusing(c.refusing);
        // Puts the buffer back to "Desk" so that each row makes the same edit. The second row's
        // request is neither confirmed nor failed, yet the third row expects the same title to be
        // sent again after this reset.
        object->resetChanges();
        Run(QStringLiteral("title = 'Booth'"));
        ASSERT_TRUE(object->modified());

        const int id = RunInt(c.resetOnFailure ? QStringLiteral("applyChanges(true)")
                                               : QStringLiteral("applyChanges(false)"));
        // The recording client numbers on across cases: compare with its own.
        const auto sent = editor.client.Requests(L"ChangeAbonent");
        // A refused call is recorded too, with id -1, so one record is expected in every row.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].args[0],
                  Canonical(LR"({"Id":"A1","DeviceId":"D1","Title":"Booth","CustomAttributeValues":{}})"));
        EXPECT_EQ(id, sent[0].id);
        EXPECT_EQ(id == -1, c.expectedId == -1);
        EXPECT_TRUE(object->modified()) << "apply leaves the buffer alone";

        // In the refused row this reports a failure for id -1, which is also the value of
        // pendingRequestId() when nothing is pending. The two must not be taken for a match, or
        // the edit would be rolled back.
        Fail(id == -1 ? -1 : id + c.failOffset);
        EXPECT_EQ(object->modified(), c.modifiedAfterFailure);
        EXPECT_EQ(panel->property("shownTitle").toString(),
                  c.modifiedAfterFailure ? QStringLiteral("Booth") : QStringLiteral("Desk"));
        EXPECT_EQ(object->pendingRequestId() == -1, c.pendingAfterFailure == -1);
        editor.client.SetRefusing(false);
        // A later failure of an unrelated id never resets.
        Fail(id + 100);
    }
}

TEST_F(EditProtocolTest, ApplyWithoutEditsSendsNothingAndKeepsThePendingId)
{
    Run(QStringLiteral("title = 'Booth'"));
    const int first = RunInt(QStringLiteral("applyChanges(true)"));
    ASSERT_NE(first, -1);
    // The buffer equals the entry again although the first request is still unanswered, so the
    // next apply finds no difference to send. Its -1 must not overwrite the id that is still
    // waiting for an outcome.
    Run(QStringLiteral("title = 'Desk'"));
    EXPECT_EQ(RunInt(QStringLiteral("applyChanges(true)")), -1);
    EXPECT_EQ(object->pendingRequestId(), first);
    EXPECT_EQ(editor.client.Requests().size(), 1u);
}

// The value is compared with the entry's gain, not with the buffer's, and the unsent title "Booth"
// must not slip into the request. The entry is never updated here, so each row is measured against
// 2.0.
TEST_F(EditProtocolTest, ImmediateApplySendsOneValueAgainstTheEntryAndLeavesTheBuffer)
{
    Run(QStringLiteral("title = 'Booth'"));
    struct Case
    {
        double gain;
        bool sent;
    };
    const Case cases[] = {
        {2.0, false},          // the entry's value
        {2.0 + 5e-8, false},   // closer than 1e-7
        {2.0 + 1e-3, true},
        {-3.5, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gain);
        editor.client.Clear();
        // Seventeen significant digits carry a double through text without loss, so QML gets
        // exactly the row's value.
        const int id = RunInt(QStringLiteral("setApplyInGain(%1)").arg(c.gain, 0, 'g', 17));
        EXPECT_EQ(id != -1, c.sent);
        const auto sent = editor.Sent(L"ChangeAbonent");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            // Only the one value, beside the ids.
            RestApi::Abonent expected;
            expected.id = L"A1";
            expected.deviceId = L"D1";
            // Narrowed to float as the setter's parameter is, so that both sides print the same
            // digits.
            expected.inGain = static_cast<float>(c.gain);
            JSON::Value text;
            expected.ToJson(text);
            EXPECT_EQ(sent[0], text.ToString());
        }
    }
    EXPECT_EQ(object->inGain(), 2.0f) << "the buffer waits for the entry's refresh";
    EXPECT_EQ(object->title(), QStringLiteral("Booth"));

    // 7 differs from the entry's 2.0, so the -1 comes from the client and not from the equality
    // check.
    editor.client.SetRefusing(true);
    EXPECT_EQ(RunInt(QStringLiteral("setApplyInGain(7)")), -1) << "refused by the client";
}

TEST_F(EditProtocolTest, TestModeIsRecordedAndSentAsOperatorData)
{
    const int id = RunInt(QStringLiteral("setApplyTestMode(%1)").arg(static_cast<int>(UiEnums::ETestMode::Tone)));
    EXPECT_NE(id, -1);
    EXPECT_EQ(editor.testModes.at(QStringLiteral("A1")), static_cast<int>(UiEnums::ETestMode::Tone));
    const auto sent = editor.Sent(L"ChangeAbonentOperatorData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Canonical(LR"({"Id":"A1","DeviceId":"D1","TestMode":"Tone"})"));
    // Sending does not change the entry, whose mode is still Off although Tone was just requested.
    // Asking for Off is therefore no change and gives -1.
    EXPECT_EQ(RunInt(QStringLiteral("setApplyTestMode(%1)").arg(static_cast<int>(UiEnums::ETestMode::Off))), -1)
        << "equal to the entry's mode";
}

TEST_F(EditProtocolTest, ARemovedEntryLeavesAnObjectThatIsNotValidAndSendsNothing)
{
    Run(QStringLiteral("title = 'Booth'"));
    ASSERT_NE(RunInt(QStringLiteral("applyChanges(true)")), -1);
    // Read while the entry is alive, so that the failure of this very request can be reported
    // after the removal.
    const int pending = object->pendingRequestId();
    QSignalSpy validChanged(object, &OrvBaseObject::validChanged);
    editor.client.Clear();

    // Destroying the device destroys the abonent it holds, so the raw pointer is cleared along
    // with it. The object itself lives on.
    device.reset();
    abonent = nullptr;
    EXPECT_FALSE(object->valid()) << "at once";
    EXPECT_EQ(validChanged.count(), 0) << "the signal waits for the event loop";
    EXPECT_EQ(Run(QStringLiteral("entryPtr")).toULongLong(), 0u);
    EXPECT_EQ(Run(QStringLiteral("id")).toString(), QString());
    // The buffer still differs from what the entry held, but without an entry nothing counts as
    // modified.
    EXPECT_FALSE(Run(QStringLiteral("modified")).toBool());
    EXPECT_EQ(Run(QStringLiteral("inGainOnServer()")).toFloat(), 0.0f) << "entry-backed getters give defaults";
    EXPECT_EQ(RunInt(QStringLiteral("applyChanges(false)")), -1);
    // The object's equality test yields false once the entry is gone, which alone would mean
    // "send". The immediate apply has to stop by itself before its callback dereferences the
    // entry.
    EXPECT_EQ(RunInt(QStringLiteral("setApplyInGain(9)")), -1);
    Run(QStringLiteral("resetChanges()"));
    Fail(pending); // no roll-back into a dead entry
    EXPECT_TRUE(editor.client.Requests().empty());

    // Delivers the queued validChanged; the panel's bindings are read only after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(validChanged.count(), 1);
    EXPECT_FALSE(panel->property("shownValid").toBool());
    EXPECT_EQ(panel->property("shownId").toString(), QString());
}

TEST_F(EditProtocolTest, IdentityAndTitleAsQmlReadsThem)
{
    EXPECT_EQ(Run(QStringLiteral("entryPtr")).toULongLong(), EntryAddress(abonent));
    EXPECT_EQ(EntryFromAddress(Run(QStringLiteral("entryPtr")).toULongLong()), abonent);
    EXPECT_EQ(Run(QStringLiteral("type")).toInt(), static_cast<int>(EntryType::Abonent));
    EXPECT_EQ(Run(QStringLiteral("getTitleOrId()")).toString(), QStringLiteral("Desk"));
    // The title is only in the buffer and was not applied, so the fallback to the id follows the
    // edited text and not the entry's.
    Run(QStringLiteral("title = ''"));
    EXPECT_EQ(Run(QStringLiteral("getTitleOrId()")).toString(), QStringLiteral("A1")) << "an empty title gives the id";
}

// With a parent the object belongs to C++, so the engine's garbage collector leaves it alone;
// without one it goes back to the engine.
TEST_F(EditProtocolTest, SetParentObjectMovesOwnershipAndBack)
{
    QObject holder;
    object->setParentObject(&holder);
    EXPECT_EQ(QJSEngine::objectOwnership(object), QJSEngine::CppOwnership);
    EXPECT_EQ(object->parent(), &holder);
    // Must happen before `holder` leaves scope, because a QObject deletes its children when it is
    // destroyed.
    object->setParentObject(nullptr);
    EXPECT_EQ(QJSEngine::objectOwnership(object), QJSEngine::JavaScriptOwnership);
    EXPECT_EQ(object->parent(), nullptr);
}
} // namespace

// The change requests the editor builds for device and abonent objects: what
// goes out when a device is applied with and without its abonents, and how
// the enabled flag of a device shown as one row with its abonent travels.
// The objects are edited through QML; the requests are compared as the JSON
// text the REST client would send.

#include "EditTestSupport.h"

#include "QtTestApp.h"

#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace edittest;

// Filled by position in the case tables: {VX612, 1, true} is a panel emulator with one abonent,
// and a left-out third value means no emulator.
struct DeviceSetup
{
    UiEnums::DeviceType type = UiEnums::DeviceType::VX604;
    int abonents = 1;
    bool emulator = false;
};

// Each test builds its device with MakeDeviceEntry and asks for edit objects only where it needs
// them, because an entry without an object has no edits to send.
class EditorRequestsTest : public ::testing::Test
{
protected:
    // Replaces the fixture's device, which ends all references into the previous one. The new one
    // is always "D", titled "Dev", with abonents A1, A2 and so on titled "Abo1", "Abo2"; all of
    // them are enabled, so a request that disables something is always a real change.
    DeviceEntry& MakeDeviceEntry(const DeviceSetup& setup)
    {
        DeviceData data = entrytest::MakeDevice(QStringLiteral("D"), setup.type);
        data.title = QStringLiteral("Dev");
        data.enabled = true;
        // The emulator keeps the device type it was given and differs only in the class stored in
        // its type-specific data.
        if (setup.emulator)
        {
            Vx612Data panel;
            panel.deviceClass = UiEnums::Vx6xxDeviceClass::Emulator;
            data.specific = panel;
        }
        device = std::make_unique<DeviceEntry>(data, DeviceStateData{}, 0);
        for (int i = 1; i <= setup.abonents; ++i)
        {
            AbonentData abonentData = entrytest::MakeAbonent(QStringLiteral("A%1").arg(i));
            abonentData.deviceId = QStringLiteral("D");
            abonentData.title = QStringLiteral("Abo%1").arg(i);
            abonentData.enabled = true;
            // The last argument is the position in the device, taken before the abonent is added:
            // 0 for A1, 1 for A2.
            device->abonents.emplace_back(*device, abonentData, device->abonents.size());
        }
        return *device;
    }

    QVariant Run(QObject& target, const QString& expression)
    {
        return qttest::Evaluate(*engine, &target, expression);
    }
    // Handed to the engine as QML gets them, so that it deletes them.
    TestDeviceObject& DeviceObject() { return Seen(DeviceObjectOf(editor, *device)); }
    TestAbonentObject& AbonentObject(int index) { return Seen(AbonentObjectOf(editor, device->abonents[index])); }
    template <class T> T& Seen(T& object)
    {
        (void)engine->newQObject(&object);
        return object;
    }

    TestEditor editor;
    std::unique_ptr<DeviceEntry> device;
    // Declared last and so destroyed first: the objects it deletes go while their entries and the
    // editor still exist.
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};

// A null edit leaves that object unmodified. A null `expected` also means that the apply call
// returns -1.
struct RequestApplyCase
{
    const char* name;
    DeviceSetup setup;
    const char* deviceEdit;  // QML on the device object, or null
    const char* abonentEdit; // QML on the first abonent's object, or null
    const char* otherEdit;   // QML on the second abonent's object, or null
    bool withAbonents;
    const wchar_t* expected; // null: nothing sent
};

// The abonents' edits travel inside the device's own request, and an abonent without edits is left
// out of it. For a VX612 panel with one abonent the enabled flag is shared: changed on either
// side, it goes out for both, even when the device is applied without its abonents.
TEST_F(EditorRequestsTest, ApplyDeviceSendsTheDeviceEditsAndTheModifiedAbonents)
{
    // In "with the modified abonent" both abonents have objects but only the second is edited, so
    // the list holds A2 alone. In "an edit taken back" the title ends at "Dev" again, which equals
    // the entry, and nothing goes out.
    const RequestApplyCase cases[] = {
        {"device only", {UiEnums::DeviceType::VX604, 2}, "title = 'New'", "title = 'X'", nullptr, false,
         LR"({"Id":"D","Title":"New","CustomAttributeValues":{},"Abonents":[]})"},
        {"with the modified abonent", {UiEnums::DeviceType::VX604, 2}, "title = 'New'", nullptr, "title = 'Y'", true,
         LR"({"Id":"D","Title":"New","CustomAttributeValues":{},"Abonents":[{"Id":"A2","DeviceId":"D","Title":"Y","CustomAttributeValues":{}}]})"},
        {"an abonent edit alone", {UiEnums::DeviceType::VX604, 2}, nullptr, "title = 'X'", nullptr, true,
         LR"({"Id":"D","CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Title":"X","CustomAttributeValues":{}}]})"},
        {"an abonent edit without abonents", {UiEnums::DeviceType::VX604, 2}, nullptr, "title = 'X'", nullptr, false,
         nullptr},
        {"an edit taken back", {UiEnums::DeviceType::VX604, 1}, "title = 'New'; title = 'Dev'", nullptr, nullptr,
         true, nullptr},
        {"panel abonent's enabled is the device's", {UiEnums::DeviceType::VX612, 1}, nullptr, "enabled = false",
         nullptr, true,
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}}]})"},
        {"panel device's enabled is its abonent's", {UiEnums::DeviceType::VX612, 1}, "enabled = false", nullptr,
         nullptr, false,
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}}]})"},
        {"desktop keeps them apart", {UiEnums::DeviceType::Desktop, 1}, "enabled = false", nullptr, nullptr, false,
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[]})"},
        {"a panel emulator keeps them apart", {UiEnums::DeviceType::VX612, 1, true}, "enabled = false", nullptr,
         nullptr, false, LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[]})"},
        {"a gateway keeps them apart", {UiEnums::DeviceType::VX604, 1}, nullptr, "enabled = false", nullptr, true,
         LR"({"Id":"D","CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}}]})"},
    };
    for (const RequestApplyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.client.Clear();
        // Has to come before MakeDeviceEntry, which destroys the old entries: the old engine
        // deletes its objects while those entries are still there.
        engine = qttest::MakeEngine(); // the previous entries' objects go with their engine
        MakeDeviceEntry(c.setup);
        TestDeviceObject& deviceObject = DeviceObject();
        // Every abonent gets an object; only the edited ones are modified.
        for (std::size_t i = 0; i < device->abonents.size(); ++i)
            (void)AbonentObject(static_cast<int>(i));
        if (c.deviceEdit != nullptr)
            Run(deviceObject, QString::fromLatin1(c.deviceEdit));
        if (c.abonentEdit != nullptr)
            Run(AbonentObject(0), QString::fromLatin1(c.abonentEdit));
        if (c.otherEdit != nullptr)
            Run(AbonentObject(1), QString::fromLatin1(c.otherEdit));

        const int id = Run(deviceObject, c.withAbonents ? QStringLiteral("applyDeviceAndAbonentsChanges(false)")
                                                        : QStringLiteral("applyChanges(false)"))
                           .toInt();
        const auto sent = editor.Sent(L"ChangeDevice");
        // Abonent edits never go out as a request of their own when the device is applied.
        EXPECT_TRUE(editor.Sent(L"ChangeAbonent").empty());
        if (c.expected == nullptr)
        {
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(sent.empty());
            // There is no record to compare, and sent[0] below would read past the end.
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(id, editor.client.Requests().back().id);
        EXPECT_NE(id, -1);
        EXPECT_EQ(sent[0], Canonical(c.expected));
    }
    // Deletes the last row's objects while the device and the editor are alive.
    engine.reset();
}

struct EnableCase
{
    const char* name;
    DeviceSetup setup;
    bool enable;
    const wchar_t* expected; // null: nothing sent
};

// No edit objects exist here, so the flag in the request comes from the call itself. The abonent
// is carried along only if the panel has exactly one; with none or two the device goes out alone,
// as a gateway does even with one.
TEST_F(EditorRequestsTest, EnableAndDisableDeviceCarryTheOneAbonentOfAPanel)
{
    const EnableCase cases[] = {
        {"already enabled", {UiEnums::DeviceType::VX612, 1}, true, nullptr},
        {"panel with one abonent", {UiEnums::DeviceType::VX612, 1}, false,
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}}]})"},
        {"panel without abonents", {UiEnums::DeviceType::VX612, 0}, false,
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[]})"},
        {"panel with two abonents", {UiEnums::DeviceType::VX612, 2}, false,
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[]})"},
        {"gateway", {UiEnums::DeviceType::VX604, 1}, false,
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[]})"},
    };
    for (const EnableCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.client.Clear();
        // No object was handed to the engine in this test, so the device can be replaced without
        // renewing the engine.
        MakeDeviceEntry(c.setup);
        const int id = c.enable ? editor.EnableDevice(*device) : editor.DisableDevice(*device);
        const auto sent = editor.Sent(L"ChangeDevice");
        EXPECT_EQ(id == -1, c.expected == nullptr);
        ASSERT_EQ(sent.size(), c.expected == nullptr ? 0u : 1u);
        if (c.expected != nullptr)
        {
            EXPECT_EQ(sent[0], Canonical(c.expected));
        }
    }
}

// A device shown as one row with its abonent is changed as a whole, so disabling the abonent
// becomes a ChangeDevice that disables both. This holds for a desktop too, although applying a
// desktop object's own enabled edit leaves the abonent out.
TEST_F(EditorRequestsTest, AbonentEnabledGoesThroughTheDeviceOfAOneRowDevice)
{
    struct Case
    {
        const char* name;
        UiEnums::DeviceType type;
        bool enable;
        const wchar_t* request; // null: nothing sent
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"already enabled", UiEnums::DeviceType::VX604, true, nullptr, nullptr},
        {"gateway abonent", UiEnums::DeviceType::VX604, false, L"ChangeAbonent",
         LR"({"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}})"},
        {"panel abonent", UiEnums::DeviceType::VX612, false, L"ChangeDevice",
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}}]})"},
        {"desktop abonent", UiEnums::DeviceType::Desktop, false, L"ChangeDevice",
         LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}}]})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.client.Clear();
        MakeDeviceEntry({c.type, 1});
        const AbonentEntry& abonent = device->abonents.front();
        const int id = c.enable ? editor.EnableAbonent(abonent) : editor.DisableAbonent(abonent);
        EXPECT_EQ(id == -1, c.request == nullptr);
        // Fetched without a name filter, so an extra request of any kind would fail the count.
        const auto requests = editor.client.Requests();
        ASSERT_EQ(requests.size(), c.request == nullptr ? 0u : 1u);
        if (c.request != nullptr)
        {
            EXPECT_EQ(requests[0].name, c.request);
            EXPECT_EQ(requests[0].args[0], Canonical(c.expected));
        }
    }
}

// The two edits cannot share a request here: the flag goes through the device, and the title stays
// behind in the buffer until a later apply.
TEST_F(EditorRequestsTest, ApplyAbonentOfAPanelSendsOnlyTheEnabledFlagThroughTheDevice)
{
    MakeDeviceEntry({UiEnums::DeviceType::VX612, 1});
    TestAbonentObject& object = AbonentObject(0);
    Run(object, QStringLiteral("title = 'X'; enabled = false"));
    // The client is new in this test and its first request has id 1. The record below has no title
    // although "X" was edited as well.
    EXPECT_EQ(Run(object, QStringLiteral("applyChanges(false)")).toInt(), 1);
    ASSERT_EQ(editor.Sent(L"ChangeDevice").size(), 1u);
    EXPECT_EQ(editor.Sent(L"ChangeDevice")[0],
              Canonical(LR"({"Id":"D","Enabled":false,"CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Enabled":false,"CustomAttributeValues":{}}]})"));

    // Once the flag is back, the other edits go out as an abonent change.
    Run(object, QStringLiteral("enabled = true"));
    // The entry still says enabled, so setting the flag back leaves the title as the only
    // difference. It now goes out as a plain abonent change, the second request.
    EXPECT_EQ(Run(object, QStringLiteral("applyChanges(false)")).toInt(), 2);
    ASSERT_EQ(editor.Sent(L"ChangeAbonent").size(), 1u);
    EXPECT_EQ(editor.Sent(L"ChangeAbonent")[0],
              Canonical(LR"({"Id":"A1","DeviceId":"D","Title":"X","CustomAttributeValues":{}})"));
    engine.reset();
}

// What a request carries for an object goes out once: applied again before
// the server's notice (a page that applies before the selection moves, an
// edit applied at once and then with its device), nothing is sent, or only
// what is new; after the notice, or a refusal, the same edit goes out again.
struct SentOnceStep
{
    enum Kind
    {
        Device,  // `qml` on the device object
        Abonent, // `qml` on the first abonent's object
        Notice,  // the server stores what was sent and the objects compare
        Stored,  // the server's own change: the device's title is `qml`
        Refused, // the last request fails
    } kind;
    // Stays empty for Notice and Refused, which take no text. For Stored it is the bare title and
    // not an expression.
    const char* qml = "";
};

// The steps run in order on a fresh gateway with two abonents, of which only the first is edited.
// The expected list covers the whole run, so a step that must send nothing shows up as a missing
// record.
struct SentOnceCase
{
    const char* name;
    std::vector<SentOnceStep> steps;
    // The requests sent, by name and record.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> expected;
};

// What was already sent is remembered for each object. An object whose edits are unchanged since
// then is left out, while one with a further edit sends all its open edits again: after the title,
// disabling the device sends title and flag together. A notice or a refusal ends the memory.
TEST_F(EditorRequestsTest, AnEditIsSentOnceUntilTheServerConfirmsOrRefusesIt)
{
    using S = SentOnceStep;
    const wchar_t* const titleNew = LR"({"Id":"D","Title":"New","CustomAttributeValues":{},"Abonents":[]})";
    // The device record carries no title here: it only frames the abonent's edit, either because
    // the device has none or because its own part has already gone out.
    const wchar_t* const abonentX =
        LR"({"Id":"D","CustomAttributeValues":{},"Abonents":[{"Id":"A1","DeviceId":"D","Title":"X","CustomAttributeValues":{}}]})";
    // In "the same edit once more after the notice" the notice makes the entry "New", the stored
    // change takes entry and buffer back to "Dev", and the repeated edit is then a real difference
    // that has to be sent a second time.
    const SentOnceCase cases[] = {
        {"applied twice before the notice",
         {{S::Device, "title = 'New'"}, {S::Device, "applyChanges(false)"}, {S::Device, "applyChanges(true)"}},
         {{L"ChangeDevice", titleNew}}},
        {"the same edit once more after the notice",
         {{S::Device, "title = 'New'"}, {S::Device, "applyChanges(false)"}, {S::Notice}, {S::Stored, "Dev"},
          {S::Device, "title = 'New'"}, {S::Device, "applyChanges(false)"}},
         {{L"ChangeDevice", titleNew}, {L"ChangeDevice", titleNew}}},
        {"refused, then applied again",
         {{S::Device, "title = 'New'"}, {S::Device, "applyChanges(false)"}, {S::Refused},
          {S::Device, "applyChanges(false)"}},
         {{L"ChangeDevice", titleNew}, {L"ChangeDevice", titleNew}}},
        {"a further edit before the notice",
         {{S::Device, "title = 'New'"}, {S::Device, "applyChanges(false)"}, {S::Device, "enabled = false"},
          {S::Device, "applyChanges(false)"}},
         {{L"ChangeDevice", titleNew},
          {L"ChangeDevice", LR"({"Id":"D","Title":"New","Enabled":false,"CustomAttributeValues":{},"Abonents":[]})"}}},
        {"with its device, then the abonent at once",
         {{S::Abonent, "title = 'X'"}, {S::Device, "applyDeviceAndAbonentsChanges(false)"},
          {S::Abonent, "applyChanges(false)"}},
         {{L"ChangeDevice", abonentX}}},
        {"the abonent at once, then with its device",
         {{S::Abonent, "title = 'X'"}, {S::Abonent, "applyChanges(false)"},
          {S::Device, "applyDeviceAndAbonentsChanges(false)"}},
         {{L"ChangeAbonent", LR"({"Id":"A1","DeviceId":"D","Title":"X","CustomAttributeValues":{}})"}}},
        {"the device's part sent, then an abonent's edit with it",
         {{S::Device, "title = 'New'"}, {S::Device, "applyChanges(false)"}, {S::Abonent, "title = 'X'"},
          {S::Device, "applyDeviceAndAbonentsChanges(false)"}},
         {{L"ChangeDevice", titleNew}, {L"ChangeDevice", abonentX}}},
    };
    for (const SentOnceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.client.Clear();
        // Renewed before the device is replaced, so that the old objects are deleted while their
        // entries exist.
        engine = qttest::MakeEngine();
        MakeDeviceEntry({UiEnums::DeviceType::VX604, 2});
        TestDeviceObject& deviceObject = DeviceObject();
        TestAbonentObject& abonentObject = AbonentObject(0);
        for (const SentOnceStep& step : c.steps)
        {
            switch (step.kind)
            {
            case S::Device:
                Run(deviceObject, QString::fromLatin1(step.qml));
                break;
            case S::Abonent:
                Run(abonentObject, QString::fromLatin1(step.qml));
                break;
            case S::Notice:
                // The buffers stand for what the server stored. The abonent's enabled flag is not
                // copied, as no step edits it.
                device->data.title = deviceObject.title();
                device->data.enabled = deviceObject.enabled();
                device->abonents[0].data.title = abonentObject.title();
                // Writing the entry's fields directly tells the objects nothing, so they are made
                // to compare again.
                deviceObject.checkModified();
                abonentObject.checkModified();
                ASSERT_FALSE(deviceObject.modified() || abonentObject.modified());
                break;
            case S::Stored:
                // As the data manager stores it and refreshes the object.
                device->data.title = QString::fromLatin1(step.qml);
                // The entry is written first, so that the comparison the setter triggers already
                // finds both titles equal. The title is put between single quotes and must not
                // contain one.
                Run(deviceObject, QStringLiteral("title = '%1'").arg(QString::fromLatin1(step.qml)));
                ASSERT_FALSE(deviceObject.modified());
                break;
            case S::Refused:
                // Without a request there would be no last element to take the id from.
                ASSERT_FALSE(editor.client.Requests().empty());
                Q_EMIT editor.bridge.requestFailed(editor.client.Requests().back().id, QStringLiteral("Refused"),
                                                   QStringLiteral("by the test"));
                break;
            }
        }
        const auto requests = editor.client.Requests();
        // The test goes on after a wrong count, so the loop is bounded by both lists and still
        // shows which records differ.
        EXPECT_EQ(requests.size(), c.expected.size());
        for (std::size_t i = 0; i < requests.size() && i < c.expected.size(); ++i)
        {
            EXPECT_EQ(requests[i].name, c.expected[i].first) << i;
            EXPECT_EQ(requests[i].args[0], Canonical(c.expected[i].second)) << i;
        }
    }
    engine.reset();
}

// An edit lives only in an object's buffer. No object was ever asked for here, so applying the
// device with its abonents, or the abonent itself, finds nothing to send and gives -1.
TEST_F(EditorRequestsTest, NothingIsSentForAnEntryWithoutObject)
{
    MakeDeviceEntry({UiEnums::DeviceType::VX604, 1});
    EXPECT_EQ(editor.ApplyDevice(*device, true), -1);
    EXPECT_EQ(editor.ApplyAbonent(device->abonents.front()), -1);
    EXPECT_TRUE(editor.client.Requests().empty());
}
} // namespace

// The controller's storage interfaces against a temporary settings storage:
// the cells and panels of the connection in use, saving an edited
// connection, and the reaction to changes of stored connections (the fade
// setting, the login map, the connection in use).

#include "GuiControllerFixture.h"

#include "EnvTestDebugLog.h"
#include "controller/ConnectionStorage.h"
#include "controller/ServerConnection.h"

namespace OrvAdmin::testdouble
{
namespace
{
using Cells = std::vector<std::wstring>;
using Panels = std::vector<RemoteVx6xxPanel>;
using Texts = std::vector<std::string>;

// These tests call the controller from the test thread while the settings storage is worked on the
// brain's thread, so a write is only queued when its call returns. Direct work on the storage
// therefore goes through OnBrainThread, and a test settles before it looks at the outcome.
// StartWith comes first in each test: it builds the two connections, starts the brain and clears
// the recorded calls, so that later expectations see just what the test itself caused. Write
// counters are switched on after it, for the same reason.
class ConnectionStorageTest : public GuiControllerFixture
{
protected:
    // C1 in use with `cells` and `panels`, C2 beside it.
    void StartWith(Cells cells, Panels panels = {}, bool withConfig = true)
    {
        auto c1 = Connection(L"C1", L"op1");
        c1->Payload().ControlAreaCells = std::move(cells);
        c1->Payload().RemoteVx6xxPanels = std::move(panels);
        Storage::KeyValuePairs initial{{L"C1", c1}, {L"C2", Connection(L"C2", L"op2")}};
        if (withConfig)
            initial.emplace_back(kAdminConfigKey, ConfigSelecting(L"C1"));
        StartBrain(std::move(initial));
        // Leaving the config out of the initial values is not relied on alone: the key is emptied
        // once the brain runs, so nothing the start may have put there remains.
        if (!withConfig)
            OnBrainThread([&] { Store().SetValue(kAdminConfigKey, nullptr, nullptr); });
        Settle();
        // Cleared after settling, otherwise late calls from the start would show up among those a
        // test expects.
        recording.log->Clear();
    }

    // The brain has run everything posted so far, and the GUI thread what
    // that posted in turn.
    void Settle()
    {
        // An empty task takes its place behind all tasks queued before it, and waiting for it
        // means waiting for them.
        OnBrainThread([] {});
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Settles before it reads, so the value includes the controller calls made just before. Tests
    // also lean on this when they check C1Writes or the log right after C1().
    std::shared_ptr<ServerConnectionValue> C1()
    {
        Settle();
        return StoredConnection(L"C1");
    }

    // Counts the writes of C1 from now on.
    int C1Writes()
    {
        // Does not settle: without a Settle() or C1() before it, a zero may only mean that the
        // writes have not run yet.
        return m_c1Writes.load();
    }
    void CountC1Writes()
    {
        // One notification adds one, however many changes it carries.
        OnBrainThread([&] {
            (void)Store().SubscribeKey(L"C1", [this](const std::vector<Storage::NotifyStruct>&) { ++m_c1Writes; });
        });
    }

    // Replaces a stored connection by an edited clone, going past the controller, as a change from
    // elsewhere would arrive. The key must already hold a connection, since the value found is
    // dereferenced at once.
    void EditStored(const std::wstring& key, const std::function<void(OrvAdmin::ServerConnection&)>& edit)
    {
        OnBrainThread([&] {
            // The edit goes to a clone because the stored object is shared: changed in place, it
            // would alter the old value too, and nothing would be left to tell old from new.
            auto copy = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), key));
            edit(copy->Payload());
            Storage::StoreValue(Store(), key, copy, nullptr);
        });
        Settle();
    }

    // Counts the changed connections (any key) from now on.
    void CountConnectionWrites()
    {
        OnBrainThread([&] {
            (void)Store().SubscribeType(ServerConnectionTypeId, [this](const std::vector<Storage::NotifyStruct>& changes) {
                // Adds the number of changes in the batch, so two connections written together
                // count as two, unlike the C1 counter.
                m_connectionWrites += static_cast<int>(changes.size());
            });
        });
    }

    // Atomic because the storage's callbacks raise the counters while the test's own thread reads
    // them.
    std::atomic<int> m_c1Writes{0};
    std::atomic<int> m_connectionWrites{0};
};

TEST_F(ConnectionStorageTest, CellsGrowClearAndShrinkInCallOrder)
{
    StartWith({L"a", L"b"});
    // Index 5 in a list of two makes it six long; the new places 2 to 4 are filled with empty
    // cells.
    controller->StoreCell(5, "x");
    EXPECT_EQ(C1()->Payload().ControlAreaCells, (Cells{L"a", L"b", L"", L"", L"", L"x"}));
    // The two calls are queued back to back and their order shows in the result: storing first
    // gives y at the front, while removing first would leave b there and y behind it.
    controller->StoreCell(1, "y");
    controller->RemoveCell(0);
    EXPECT_EQ(C1()->Payload().ControlAreaCells, (Cells{L"y", L"", L"", L"", L"x"}));
    // Clearing empties the cells but keeps their five places. Removing, below, drops the places
    // too, so storing at index 2 then starts from nothing and gives three cells.
    controller->ClearAllCells();
    EXPECT_EQ(C1()->Payload().ControlAreaCells, (Cells(5, L"")));
    controller->RemoveAllCells();
    controller->StoreCell(2, "z");
    EXPECT_EQ(C1()->Payload().ControlAreaCells, (Cells{L"", L"", L"z"}));
    EXPECT_EQ(StoredConnection(L"C2")->Payload().ControlAreaCells, Connection(L"C2")->Payload().ControlAreaCells)
        << "only the connection in use changes";
}

TEST_F(ConnectionStorageTest, OutOfRangeRemovalsWriteNothing)
{
    StartWith({L"a", L"b"}, {{L"d", false}});
    CountC1Writes();
    controller->RemoveCell(9);
    // Index 1 of one panel, like index 2 of two cells below, is the first one past the end, where
    // an off-by-one check would let it through.
    controller->RemovePanel(1);
    controller->RemoveCell(2);
    // Reading through C1() first also makes the zero count below meaningful, as the removals have
    // run by then.
    EXPECT_EQ(C1()->Payload().ControlAreaCells, (Cells{L"a", L"b"}));
    EXPECT_EQ(C1Writes(), 0);
}

TEST_F(ConnectionStorageTest, IndexesAboveTheLimitAreRefusedWithALogLine)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    StartWith({L"a"});
    CountC1Writes();
    controller->StoreCell(Ui::kMaxStoredListIndex + 1, "x");
    // Minus one becomes the largest std::size_t. Adding one to it for a new list size wraps to 0,
    // so the index has to be checked before any such sum.
    controller->StoreCell(static_cast<std::size_t>(-1), "x");
    controller->StorePanel(static_cast<std::size_t>(-1), "d", true);
    EXPECT_EQ(C1()->Payload().ControlAreaCells, (Cells{L"a"}));
    EXPECT_EQ(C1Writes(), 0);
    int refusals = 0;
    // Each matching record adds one, so three refused calls must leave exactly three lines, the
    // panel's among them.
    for (const auto& record : log->Records())
        refusals += record.level == 0 && record.text.find(L"is above the limit 1023; nothing stored") != std::wstring::npos;
    EXPECT_EQ(refusals, 3);

    // The limit itself is still accepted: index 1023 gives a list of 1024 cells.
    controller->StoreCell(Ui::kMaxStoredListIndex, "last");
    EXPECT_EQ(C1()->Payload().ControlAreaCells.size(), Ui::kMaxStoredListIndex + 1);
    EXPECT_EQ(C1()->Payload().ControlAreaCells.back(), L"last");
}

TEST_F(ConnectionStorageTest, PanelsAreSetDetachedAndRemoved)
{
    StartWith({}, {{L"a", false}, {L"d", false}, {L"b", false}});
    // Panels are looked up by device id here, not by index: d is changed in its place between a
    // and b, while the unknown e below is added at the end.
    controller->DetachPanel("d", true);
    EXPECT_EQ(C1()->Payload().RemoteVx6xxPanels, (Panels{{L"a", false}, {L"d", true}, {L"b", false}}))
        << "a listed device keeps its one entry";
    controller->DetachPanel("e", true);
    EXPECT_EQ(C1()->Payload().RemoteVx6xxPanels, (Panels{{L"a", false}, {L"d", true}, {L"b", false}, {L"e", true}}));
    // Four panels are stored, so index 5 leaves a gap at 4, filled with a panel of empty id that
    // is not detached.
    controller->StorePanel(5, "f", false);
    EXPECT_EQ(C1()->Payload().RemoteVx6xxPanels,
              (Panels{{L"a", false}, {L"d", true}, {L"b", false}, {L"e", true}, {L"", false}, {L"f", false}}));
    controller->RemovePanel(0);
    EXPECT_EQ(C1()->Payload().RemoteVx6xxPanels.front(), (RemoteVx6xxPanel{L"d", true}));
    controller->RemoveAllPanels();
    EXPECT_TRUE(C1()->Payload().RemoteVx6xxPanels.empty());
}

TEST_F(ConnectionStorageTest, WithoutAConnectionUnderTheConfiguredIdOnlyTheStoringOperationsCreateOne)
{
    StartWith({L"a"});
    // The config now names C9, for which no connection is stored; C1 and C2 stay but are no longer
    // in use.
    OnBrainThread([&] {
        auto config = Storage::CloneValue(*Storage::GetTypedValue<AdminConfigValue>(Store(), kAdminConfigKey));
        config->Payload().ServerConnectionId = L"C9";
        Storage::StoreValue(Store(), kAdminConfigKey, config, nullptr);
    });
    controller->RemoveAllCells();
    controller->ClearAllCells();
    controller->RemoveAllPanels();
    // Without this wait the missing C9 would prove nothing, as the three calls might still be
    // queued.
    Settle();
    EXPECT_FALSE(StoredConnection(L"C9")) << "removing and clearing create nothing";

    controller->StoreCell(0, "x");
    const auto created = StoredConnection(L"C9");
    ASSERT_TRUE(created);
    OrvAdmin::ServerConnection expected;
    expected.ControlAreaCells = {L"x"};
    // The whole payload is compared, so a field set by accident while creating the record fails
    // here as well.
    EXPECT_EQ(created->Payload(), expected) << "a connection with the record's defaults and the one cell";
}

TEST_F(ConnectionStorageTest, WithoutAnAdminConfigNothingIsStored)
{
    StartWith({L"a"}, {}, false);
    CountC1Writes();
    controller->StoreCell(0, "x");
    controller->DetachPanel("d", true);
    controller->RemoveAllCells();
    // With no config there is no id to store under, so the calls must neither create a record nor
    // fall back to C1. They have to run before the count is read.
    Settle();
    EXPECT_EQ(C1Writes(), 0);
}

TEST_F(ConnectionStorageTest, SavingAnEditedConnectionKeepsItsLoginCellsAndPanels)
{
    StartWith({L"a"}, {{L"d", true}});
    // The edited record is given no login, cells or panels. A save that built the stored value
    // from it alone would lose those three, which are checked at the end.
    auto edited = std::make_shared<Ui::ServerConnection>();
    edited->id = "C1";
    edited->title = "Renamed";
    edited->serverIpAddrA1 = "127.0.0.5";
    edited->serverRestPortA = 8443;
    edited->controllerModeEnabled = true;
    edited->controllerModeDeviceId = "dev-3";
    controller->StoreServerConnection(edited);
    const auto stored = C1();
    EXPECT_EQ(stored->Payload().Title, L"Renamed");
    EXPECT_EQ(stored->Payload().ServerIpAddrA1, L"127.0.0.5");
    EXPECT_EQ(stored->Payload().ServerRestPortA, 8443);
    // The edit sets neither delay, so these are the values a save gives when they are left alone.
    EXPECT_EQ(stored->Payload().OverriddenRecvDelay, 15);
    EXPECT_EQ(stored->Payload().OverriddenRecvDelayMax, 30);
    EXPECT_TRUE(stored->Payload().ControllerModeEnabled);
    EXPECT_EQ(stored->Payload().Login, L"op1");
    EXPECT_EQ(stored->Payload().ControlAreaCells, (Cells{L"a"}));
    EXPECT_EQ(stored->Payload().RemoteVx6xxPanels, (Panels{{L"d", true}}));

    // C3 has no stored record to keep a login from, so it is created with an empty one.
    auto fresh = std::make_shared<Ui::ServerConnection>();
    fresh->id = "C3";
    controller->StoreServerConnection(fresh);
    controller->StoreServerConnection(std::make_shared<Ui::ServerConnection>()); // no id: not stored
    // The null pointer is typed because a bare nullptr would fit the overload for whole values as
    // well.
    controller->StoreServerConnection(std::shared_ptr<Ui::ServerConnection>());
    Settle();
    ASSERT_TRUE(StoredConnection(L"C3"));
    EXPECT_EQ(StoredConnection(L"C3")->Payload().Login, L"");
    EXPECT_FALSE(StoredConnection(L""));
}

TEST_F(ConnectionStorageTest, WholeValuesAreStoredAsCopiesUnderTheirIdAndRemovedById)
{
    StartWith({L"a"});
    auto value = Connection(L"C5", L"op5");
    value->Payload().ControlAreaCells = {L"x", L"y"};
    controller->StoreServerConnection(value);
    // The caller's value changes after the call; the stored one must not.
    value->Payload().Title = L"changed later";
    auto withoutId = Connection(L"", L"nobody");
    controller->StoreServerConnection(withoutId);
    controller->StoreServerConnection(std::shared_ptr<ServerConnectionValue>());
    Settle();
    const auto stored = StoredConnection(L"C5");
    ASSERT_TRUE(stored);
    // A different object under the key shows that the value was copied, which is why the title
    // changed after the call does not reach the storage.
    EXPECT_NE(stored.get(), value.get());
    EXPECT_EQ(stored->Payload().Title, L"Title of C5");
    EXPECT_EQ(stored->Payload().ControlAreaCells, (Cells{L"x", L"y"}));
    EXPECT_FALSE(StoredConnection(L"")) << "a value without an id is not stored under the empty key";

    // Counting starts once C5 is stored, so the count covers the removals alone: none for the
    // unknown and the empty id, then one for C5.
    CountConnectionWrites();
    controller->RemoveServerConnection("C9");
    controller->RemoveServerConnection("");
    Settle();
    EXPECT_EQ(m_connectionWrites.load(), 0) << "removing what is not stored writes nothing";
    controller->RemoveServerConnection("C5");
    Settle();
    EXPECT_FALSE(StoredConnection(L"C5"));
    EXPECT_TRUE(StoredConnection(L"C1"));
    EXPECT_EQ(m_connectionWrites.load(), 1);
}

TEST_F(ConnectionStorageTest, ReadsSeeTheWritesCalledBeforeThem)
{
    StartWith({L"a"}, {{L"d", false}});
    EXPECT_EQ(controller->GetCells(), (Cells{L"a"}));
    EXPECT_EQ(controller->GetPanels(), (Panels{{L"d", false}}));
    // No settling in between: each read waits behind the writes before it.
    controller->RemoveAllCells();
    controller->StoreCell(2, "c");
    controller->StoreCell(0, "a2");
    EXPECT_EQ(controller->GetCells(), (Cells{L"a2", L"", L"c"}));
    controller->DetachPanel("d", true);
    // Index 1 is the end of the one-panel list, so e is added without a filler before it.
    controller->StorePanel(1, "e", false);
    EXPECT_EQ(controller->GetPanels(), (Panels{{L"d", true}, {L"e", false}}));
    // Another connection in use, without a stored record: nothing to read.
    OnBrainThread([&] { Storage::StoreValue(Store(), kAdminConfigKey, ConfigSelecting(L"C9"), nullptr); });
    // A missing record, and further down a missing config, give empty lists rather than an error.
    EXPECT_TRUE(controller->GetCells().empty());
    EXPECT_TRUE(controller->GetPanels().empty());
    OnBrainThread([&] { Store().SetValue(kAdminConfigKey, nullptr, nullptr); });
    EXPECT_TRUE(controller->GetCells().empty());
    EXPECT_TRUE(controller->GetPanels().empty());
}

TEST_F(ConnectionStorageTest, OnlyALoginChangeOrAnAddedOrRemovedConnectionRebuildsTheLoginMap)
{
    StartWith({L"a"});
    // The title of the connection in use: only the current connection.
    EditStored(L"C1", [](OrvAdmin::ServerConnection& c) { c.Title = L"New title"; });
    // The whole list of recorded calls is compared, so a needless rebuild of the login map would
    // fail here too.
    EXPECT_EQ(recording.log->Texts(), (Texts{"bridge.SetCurrentServerConnection(New title)"}));
    EXPECT_EQ(recording.dataManager->signalLevelFade.load(), 12) << "the configured fade";

    recording.log->Clear();
    EditStored(L"C2", [](OrvAdmin::ServerConnection& c) { c.Title = L"Other"; });
    EXPECT_EQ(recording.log->Texts(), Texts{}) << "another connection with its login kept";

    recording.log->Clear();
    EditStored(L"C2", [](OrvAdmin::ServerConnection& c) { c.Login = L"op9"; });
    // The map is sent whole, with the unchanged C1 in it, not as a difference.
    EXPECT_EQ(recording.log->Texts(), (Texts{"bridge.SetConnectionLogins(C1=op1,C2=op9)"}));

    recording.log->Clear();
    // Storing a null value removes the key.
    OnBrainThread([&] { Store().SetValue(L"C2", nullptr, nullptr); });
    Settle();
    EXPECT_EQ(recording.log->Texts(), (Texts{"bridge.SetConnectionLogins(C1=op1)"}));

    recording.log->Clear();
    OnBrainThread([&] { Storage::StoreValue(Store(), L"C4", Connection(L"C4", L"op4"), nullptr); });
    Settle();
    EXPECT_EQ(recording.log->Texts(), (Texts{"bridge.SetConnectionLogins(C1=op1,C4=op4)"}));

    // A change of the one in use before a login change in the same pass:
    // both reach the bridge, the map first.
    recording.log->Clear();
    OnBrainThread([&] {
        auto c1 = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), L"C1"));
        c1->Payload().Title = L"Both";
        auto c4 = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), L"C4"));
        c4->Payload().Login = L"op5";
        // Both values go in by one SetValues call, so that the changes are reported together; two
        // separate stores could be handled one after the other. C1 stands first in the batch, yet
        // the login map is expected first.
        Store().SetValues({{L"C1", c1}, {L"C4", c4}}, nullptr);
    });
    Settle();
    EXPECT_EQ(recording.log->Texts(),
              (Texts{"bridge.SetConnectionLogins(C1=op1,C4=op5)", "bridge.SetCurrentServerConnection(Both)"}));
}

TEST(ConnectionLoginsTest, ALaterEqualIdReplacesTheLoginAndOtherValuesAreSkipped)
{
    // Read straight from a storage of the brain's kind, without a brain.
    Core::BaseBrainParams params;
    // Declared before the brain and so destroyed after it: the folder exists as long as the brain
    // does.
    testsupport::TempDir dir;
    params.baseFolder = dir.Wide();
    auto first = GuiControllerFixture::Connection(L"X", L"first");
    auto second = GuiControllerFixture::Connection(L"X", L"second");
    // Two storage keys hold connections of the same id X. The map goes by the id within the value,
    // so k1 and k2 share one entry and the later, k2, gives the login.
    params.initialValues = {{L"k1", first}, {L"k2", second}};
    AdminBrain brain(params, {}, RtpAudioControlFactory());
    ASSERT_TRUE(brain.Init().IsOk());
    const Ui::ControllerLog log(nullptr);
    Ui::ConnectionStorage storage(*brain.GetStorage(), log);
    const Ui::ConnectionLogins logins = storage.BuildConnectionLogins();
    // The logins are a map of their own, so they can be checked after the brain has shut down; the
    // storage object, which refers to the brain's storage, is not used past this point.
    brain.Deinit();
    // Init stored no default connection next to these two.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins.at("X"), "second");
}
} // namespace
} // namespace OrvAdmin::testdouble

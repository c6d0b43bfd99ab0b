// The sine detector table over the diagnostic manager, a data manager with a
// gateway and a panel, and the recording REST client, under Qt's model
// tester: what entering and leaving diagnostic mode asks and keeps, the
// notifications and answers against the rows and cells, the abonent changes
// the view's operations send, the common configuration, the cells and
// header, the in-work time from a set clock, and views that call back into
// the model from its own signals.

#include "DiagnosticManagerFixture.h"

#include "diagnostics/SinusDetectorModel.h"
#include "objects/PflParams.h"
#include "qtsupport/EnumConvert.h"
#include "rest_api/Abonent.h"
#include "rest_api/PflParams.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace diagnostictest
{
namespace
{
using Tester = QAbstractItemModelTester;
using CheckState = ESinusDetectorCheckState;
using OrvanelCommon::Ui::ETestMode;
using Texts = std::vector<std::string>;
// (row, column) of a changed cell.
using Cells = std::vector<std::pair<int, int>>;

// Milliseconds throughout, the unit of the records' start times and of the clock given to the
// model. The type must be 64 bits wide: the 123 days used further down are 10,627,200,000 ms, far
// past what 32 bits hold.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// Builds one state record as the server would deliver it. The state travels as a plain number, not
// as the enumeration, so a test can overwrite it afterwards with a number that no CheckState has.
RestApi::SinusDetectorAbonentState StateRecord(const std::wstring& id, std::int64_t start, CheckState state,
                                               std::int32_t errors = 0)
{
    RestApi::SinusDetectorAbonentState record;
    record.AbonentId = id;
    record.State.StartTimeTotalMs = start;
    record.State.State = static_cast<std::int32_t>(state);
    record.State.DirtySinusCounter = errors;
    return record;
}

// An abonent notification carrying only the detector settings given.
RestApi::Abonent DetectorNotify(const std::wstring& id, std::optional<bool> active, std::optional<bool> textLog,
                                std::optional<ETestMode> mode = std::nullopt)
{
    RestApi::Abonent record;
    record.id = id;
    // The device id is the part before the first dash: "gw-a0" gives "gw". Without a dash find
    // returns npos and substr keeps the whole id.
    record.deviceId = id.substr(0, id.find(L'-'));
    // The settings block is always present here, even when each setting in it is empty. An empty
    // setting means "not mentioned", so the value held before stays: switching gw-a0 off with an
    // empty log setting reports the On cell but no Log cell.
    RestApi::AbonentSinDetectorConfig& config = record.sinDetectorConfig.emplace();
    config.Active = active;
    config.ActiveTextLog = textLog;
    // The mode crosses from the Ui enumeration to the wire enumeration by its number, so the two
    // must number their modes alike or the tests would send a different mode than they name.
    if (mode)
        config.GeneratorMode = static_cast<OrvanelCommon::ETestMode>(*mode);
    return record;
}

// The abonent change the model sends for an abonent of "gw" or "p", with
// its one detector member.
std::string SentChange(const std::string& abonent, const std::string& member)
{
    const std::string device = abonent.substr(0, abonent.find('-'));
    // The text is compared as a whole, so a change that carried a second setting or another
    // attribute would fail the case, not just one that lacks the expected member. The member order
    // is part of the comparison too.
    return "{\"CustomAttributeValues\":{},\"DeviceId\":\"" + device + "\",\"Id\":\"" + abonent +
           "\",\"SinDetectorConfig\":{" + member + "}}";
}

// Builds the answer to a configuration request. An empty argument leaves that member out of the
// answer, which is how a partial answer is made.
std::shared_ptr<const RestApi::SinusDetectorCommonConfig>
CommonConfig(std::optional<std::uint32_t> freq, std::optional<double> threshold, std::optional<float> level)
{
    auto config = std::make_shared<RestApi::SinusDetectorCommonConfig>();
    config->SinusDetectorGenFreq = freq;
    config->SinusDetectorThreshold = threshold;
    config->SinusGendBFS = level;
    return config;
}

// Holds one model and the Qt tester that watches it. The client, data manager and diagnostic
// manager come from the base fixture and so outlive the model that is built over them. Each test
// gets a new fixture, so settings stored in the data manager do not leak from one test to another,
// though they do last from case to case inside a test.
class SinusDetectorModelTest : public DiagnosticManagerFixture
{
protected:
    SinusDetectorModelTest()
    {
        // "gw-a0" sits on a Dante board of a gateway; "p" is a panel.
        LoadDevices({DeviceMembers("gw", "VX604", 3, {"Dante"}), DeviceMembers("p", "VX612", 2)});
        model = std::make_unique<SinusDetectorModel>(client, *data, *manager);
        // With Fatal reporting a broken model contract, such as an insert signalled with the wrong
        // row numbers, ends the whole test process at the signal that broke it, not just the
        // running test.
        tester = std::make_unique<Tester>(model.get(), Tester::FailureReportingMode::Fatal);
    }
    ~SinusDetectorModelTest() override
    {
        // The tester is connected to the model's signals and keeps checking it, so it must go
        // before the model does.
        tester.reset();
        model.reset();
    }

    // Switches the manager's mode and checks that the model followed. A failed ASSERT leaves only
    // this helper; the calling test goes on and would then fail in its own checks.
    void Enter()
    {
        SetMode(true);
        ASSERT_TRUE(model->InDiagnosticMode());
    }
    // Plays the server's answer to GetSinusDetectorAbonentStates. The answer is the full table:
    // rows that it does not name are gone afterwards. It counts only in diagnostic mode, so Enter
    // has to come first.
    void Load(std::vector<RestApi::SinusDetectorAbonentState> states)
    {
        model->LoadAbonentStates(
            std::make_shared<const std::vector<RestApi::SinusDetectorAbonentState>>(std::move(states)));
    }
    // In diagnostic mode with "gw-a0" Dirty since 1000 ms (2 errors, on,
    // logged, Tone) and "p-a0" Inactive (on, Loop); nothing sent yet.
    void EnterWithTwoRows()
    {
        Enter();
        Load({StateRecord(L"gw-a0", 1000, CheckState::Dirty, 2), StateRecord(L"p-a0", 0, CheckState::Inactive)});
        // States and settings reach the model on separate ways: the rows come from the loaded
        // states, while on, log and generator mode come from abonent notifications. These are
        // ignored outside diagnostic mode, so they have to follow Enter.
        model->OnAbonentChanged(DetectorNotify(L"gw-a0", true, true, ETestMode::Tone));
        model->OnAbonentChanged(DetectorNotify(L"p-a0", true, false, ETestMode::Loop));
        // Drops the requests that entering sent, so what a test finds in the client afterwards
        // comes from its own operation.
        client.Clear();
    }

    // "id state errors" per row.
    Texts RowTexts() const
    {
        // Reads the rows themselves and not the cells, so it also works when the cells would show
        // nothing. The state is its number: Inactive 0, Starting 1, Dirty 3, Pure 4. "gw-a0 3 2"
        // is thus a Dirty detector with two errors.
        Texts texts;
        for (const SinusDetectorAbonentState& row : model->Rows())
            texts.push_back(row.abonentId.toStdString() + " " + std::to_string(static_cast<int>(row.state)) + " " +
                            std::to_string(row.dirtySinusCounter));
        return texts;
    }
    QVariant Cell(int row, int column, int role) const { return model->data(model->index(row, column), role); }

    std::unique_ptr<SinusDetectorModel> model;
    std::unique_ptr<Tester> tester;
};

// Entering asks for the configuration and the states and starts the run
// logs and the hourly timer; leaving stops them and keeps the rows, which
// no server data touches until the next entry's answer replaces them.
TEST_F(SinusDetectorModelTest, DiagnosticModeAsksOnEntryKeepsTheRowsOutsideAndReplacesThemOnReentry)
{
    EXPECT_FALSE(model->HasLogger());
    EXPECT_FALSE(model->HourTimerActive());
    EXPECT_TRUE(client.Requests(L"GetSinusDetectorAbonentStates").empty());

    Enter();
    EXPECT_EQ(client.Requests(L"GetSinusDetectorCommonConfig").size(), 1u);
    EXPECT_EQ(client.Requests(L"GetSinusDetectorAbonentStates").size(), 1u);
    EXPECT_TRUE(model->HasLogger());
    EXPECT_TRUE(model->HourTimerActive());
    // An abonent the data manager does not know is skipped.
    Load({StateRecord(L"gw-a0", 5, CheckState::Pure), StateRecord(L"ghost", 5, CheckState::Pure),
          StateRecord(L"p-a0", 7, CheckState::Dirty, 3)});
    const Texts loaded{"gw-a0 4 0", "p-a0 3 3"};
    EXPECT_EQ(RowTexts(), loaded);

    SetMode(false);
    EXPECT_FALSE(model->InDiagnosticMode());
    EXPECT_FALSE(model->HasLogger());
    EXPECT_FALSE(model->HourTimerActive());
    EXPECT_EQ(RowTexts(), loaded);
    // Each kind of server data arrives once outside the mode: a create, a change, a delete, new
    // settings, a full table and a common configuration. Any of them would alter the rows or the
    // frequency if the model took it, so the checks below cover them together.
    model->OnAbonentStateCreated(StateRecord(L"gw-a1", 5, CheckState::Pure));
    model->OnAbonentStateChanged(StateRecord(L"gw-a0", 5, CheckState::Dirty, 9));
    model->OnAbonentStateDeleted(L"p-a0");
    model->OnAbonentChanged(DetectorNotify(L"gw-a0", true, true));
    Load({StateRecord(L"gw-a2", 5, CheckState::Pure)});
    model->ApplyCommonConfig(CommonConfig(440, 0.5, -10.0f));
    EXPECT_EQ(RowTexts(), loaded);
    EXPECT_EQ(model->sinusDetectorGenFreq(), SinusDetectorModel::kDefaultGenFreq);
    // This looks at the data manager's record, not at the model. In diagnostic mode the model
    // passes detector settings on to that record; outside it the record must stay without a
    // settings block as well.
    EXPECT_FALSE(data->FindAbonent(QStringLiteral("gw-a0"))->data.sinDetectorConfig.has_value());

    Enter();
    // The client was not cleared since the first entry, so the count is the sum of both entries:
    // one request each.
    EXPECT_EQ(client.Requests(L"GetSinusDetectorAbonentStates").size(), 2u);
    EXPECT_TRUE(model->HasLogger());
    Load({StateRecord(L"gw-a2", 5, CheckState::Starting)});
    EXPECT_EQ(RowTexts(), Texts{"gw-a2 1 0"});
}

// Each notification or operation from the same two rows: the rows after
// it, the cells it reported as changed and the abonent changes it sent.
TEST_F(SinusDetectorModelTest, NotificationsAndOperationsChangeRowsCellsAndSendAbonentChanges)
{
    using Act = std::function<void(SinusDetectorModel&)>;
    // The table that EnterWithTwoRows leaves behind. Cases that must not touch the rows expect
    // exactly this.
    const Texts two{"gw-a0 3 2", "p-a0 0 0"};
    // The generator cases treat Tone and Loop as two switches, and asking for one flips it and
    // keeps the other. From Tone, Loop gives LoopAndTone; from LoopAndTone, Loop leaves Tone; from
    // Tone, Tone gives Off. Tone2 counts as a tone that is on, so Tone turns it Off as well.
    const struct
    {
        const char* name;
        // Optional: an empty function is skipped. It brings the abonent to a starting point other
        // than the one EnterWithTwoRows gives, for example gw-a0 in mode LoopAndTone.
        Act prepare; // before the signals are counted
        Act act;
        Texts rows;
        // The cells in the order they were reported, one signal each. Going from Dirty with 2
        // errors to Pure with 3 and the same start time gives {0, 1} for State and {0, 5} for
        // Errors, but no {0, 0}, because Time did not change. Inserted and removed rows are seen
        // in the row texts, not here.
        Cells cells;
        // The view's operations only send a request. Their cases expect no changed cell and no
        // changed row, since the table follows the server's notification and not the click.
        Texts sent;
    } cases[] = {
        {"a change for an abonent without a row",
         {},
         [](auto& m) { m.OnAbonentStateChanged(StateRecord(L"gw-a1", 5, CheckState::Pure, 1)); },
         two,
         {},
         {}},
        {"a change of state and errors",
         {},
         [](auto& m) { m.OnAbonentStateChanged(StateRecord(L"gw-a0", 1000, CheckState::Pure, 3)); },
         {"gw-a0 4 3", "p-a0 0 0"},
         {{0, 1}, {0, 5}},
         {}},
        {"a new start time reports the Time cell first",
         {},
         [](auto& m) { m.OnAbonentStateChanged(StateRecord(L"p-a0", 50, CheckState::Starting)); },
         {"gw-a0 3 2", "p-a0 1 0"},
         {{1, 0}, {1, 1}},
         {}},
        {"an unchanged state reports nothing",
         {},
         [](auto& m) { m.OnAbonentStateChanged(StateRecord(L"gw-a0", 1000, CheckState::Dirty, 2)); },
         two,
         {},
         {}},
        {"a state number outside the table is Inactive",
         {},
         [](auto& m)
         {
             auto record = StateRecord(L"gw-a0", 1000, CheckState::Dirty, 2);
             // No state has the number 9. The row falls back to Inactive, number 0, but keeps its
             // two errors, so State is the one cell reported.
             record.State.State = 9;
             m.OnAbonentStateChanged(record);
         },
         {"gw-a0 0 2", "p-a0 0 0"},
         {{0, 1}},
         {}},
        {"a create for an abonent with a row",
         {},
         [](auto& m) { m.OnAbonentStateCreated(StateRecord(L"p-a0", 5, CheckState::Pure, 4)); },
         two,
         {},
         {}},
        {"a create for an unknown abonent",
         {},
         [](auto& m) { m.OnAbonentStateCreated(StateRecord(L"ghost", 5, CheckState::Pure)); },
         two,
         {},
         {}},
        {"a create for a known abonent appends",
         {},
         [](auto& m) { m.OnAbonentStateCreated(StateRecord(L"gw-a1", 5, CheckState::Starting, 1)); },
         {"gw-a0 3 2", "p-a0 0 0", "gw-a1 1 1"},
         {},
         {}},
        {"a delete", {}, [](auto& m) { m.OnAbonentStateDeleted(L"gw-a0"); }, {"p-a0 0 0"}, {}, {}},
        {"a delete without a row", {}, [](auto& m) { m.OnAbonentStateDeleted(L"gw-a1"); }, two, {}, {}},
        {"a Dirty detector switched off turns Inactive",
         {},
         [](auto& m) { m.OnAbonentChanged(DetectorNotify(L"gw-a0", false, std::nullopt)); },
         {"gw-a0 0 2", "p-a0 0 0"},
         {{0, 1}, {0, 2}},
         {}},
        {"an Inactive detector switched off",
         {},
         [](auto& m) { m.OnAbonentChanged(DetectorNotify(L"p-a0", false, std::nullopt)); },
         two,
         {{1, 2}},
         {}},
        {"the log switched off, the generator changed",
         {},
         [](auto& m) { m.OnAbonentChanged(DetectorNotify(L"gw-a0", std::nullopt, false, ETestMode::Loop)); },
         two,
         {{0, 6}, {0, 7}},
         {}},
        {"settings as they are",
         {},
         [](auto& m) { m.OnAbonentChanged(DetectorNotify(L"gw-a0", true, true, ETestMode::Tone)); },
         two,
         {},
         {}},
        {"createDetector for an abonent with a row",
         {},
         [](auto& m) { m.createDetector(QStringLiteral("gw-a0")); },
         two,
         {},
         {}},
        {"createDetector",
         {},
         [](auto& m) { m.createDetector(QStringLiteral("gw-a1")); },
         two,
         {},
         {SentChange("gw-a1", "\"ActiveTextLog\":true")}},
        {"createDetector for an unknown abonent",
         {},
         [](auto& m) { m.createDetector(QStringLiteral("ghost")); },
         two,
         {},
         {}},
        {"deleteDetector with a row",
         {},
         [](auto& m) { m.deleteDetector(QStringLiteral("p-a0")); },
         two,
         {},
         {SentChange("p-a0", "\"DeleteDetector\":true")}},
        {"deleteDetector without a row",
         {},
         [](auto& m) { m.deleteDetector(QStringLiteral("gw-a2")); },
         two,
         {},
         {SentChange("gw-a2", "\"DeleteDetector\":true")}},
        {"deleteDetector for an unknown abonent",
         {},
         [](auto& m) { m.deleteDetector(QStringLiteral("ghost")); },
         two,
         {},
         {}},
        {"the On column switched",
         {},
         [](auto& m) { m.activate(QStringLiteral("gw-a0"), 2, false); },
         two,
         {},
         {SentChange("gw-a0", "\"Active\":false")}},
        {"the Log column switched",
         {},
         [](auto& m) { m.activate(QStringLiteral("p-a0"), 6, true); },
         two,
         {},
         {SentChange("p-a0", "\"ActiveTextLog\":true")}},
        {"a column that is no switch", {}, [](auto& m) { m.activate(QStringLiteral("gw-a0"), 3, true); }, two, {}, {}},
        {"a column outside the table",
         {},
         [](auto& m)
         {
             // The columns run from 0 to 7, so these are the nearest numbers outside on both
             // sides. Neither may send a request, although the abonent has a row.
             m.activate(QStringLiteral("gw-a0"), -1, true);
             m.activate(QStringLiteral("gw-a0"), 8, true);
         },
         two,
         {},
         {}},
        {"a switch without a row", {}, [](auto& m) { m.activate(QStringLiteral("gw-a1"), 2, true); }, two, {}, {}},
        {"Tone on Tone is Off",
         {},
         [](auto& m) { m.setAndResolveGeneratorMode(QStringLiteral("gw-a0"), ETestMode::Tone); },
         two,
         {},
         {SentChange("gw-a0", "\"GeneratorMode\":\"Off\"")}},
        {"Loop on Tone is both",
         {},
         [](auto& m) { m.setAndResolveGeneratorMode(QStringLiteral("gw-a0"), ETestMode::Loop); },
         two,
         {},
         {SentChange("gw-a0", "\"GeneratorMode\":\"LoopAndTone\"")}},
        {"Loop on both leaves Tone",
         [](auto& m) { m.OnAbonentChanged(DetectorNotify(L"gw-a0", {}, {}, ETestMode::LoopAndTone)); },
         [](auto& m) { m.setAndResolveGeneratorMode(QStringLiteral("gw-a0"), ETestMode::Loop); },
         two,
         {},
         {SentChange("gw-a0", "\"GeneratorMode\":\"Tone\"")}},
        {"Tone on Tone2 is Off",
         [](auto& m) { m.OnAbonentChanged(DetectorNotify(L"gw-a0", {}, {}, ETestMode::Tone2)); },
         [](auto& m) { m.setAndResolveGeneratorMode(QStringLiteral("gw-a0"), ETestMode::Tone); },
         two,
         {},
         {SentChange("gw-a0", "\"GeneratorMode\":\"Off\"")}},
        {"Loop on Off is Loop",
         [](auto& m) { m.OnAbonentChanged(DetectorNotify(L"gw-a0", {}, {}, ETestMode::Off)); },
         [](auto& m) { m.setAndResolveGeneratorMode(QStringLiteral("gw-a0"), ETestMode::Loop); },
         two,
         {},
         {SentChange("gw-a0", "\"GeneratorMode\":\"Loop\"")}},
        {"a generator mode without a row",
         {},
         [](auto& m) { m.setAndResolveGeneratorMode(QStringLiteral("gw-a1"), ETestMode::Tone); },
         two,
         {},
         {}},
        {"a generator mode without detector settings",
         [](auto& m) { m.OnAbonentStateCreated(StateRecord(L"gw-a2", 5, CheckState::Pure)); },
         [](auto& m) { m.setAndResolveGeneratorMode(QStringLiteral("gw-a2"), ETestMode::Tone); },
         {"gw-a0 3 2", "p-a0 0 0", "gw-a2 4 0"},
         {},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one model and one data manager, and the settings in the data manager
        // outlast a case. This call writes on, log and mode of both rows anew, which undoes what
        // the case before left. Nothing resets gw-a2, so the case that needs it without settings
        // relies on no earlier case giving it any.
        EnterWithTwoRows();
        if (c.prepare)
            c.prepare(*model);
        // Whatever the preparation sent is dropped here, and its cell signals are missed because
        // the counting connection is made afterwards. Moving either step before the preparation
        // would mix its effects into the expected ones.
        client.Clear();
        Cells cells;
        const QMetaObject::Connection counting =
            QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                             [&](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
                             {
                                 // The model reports single cells, never a range, which is what
                                 // lets one pair stand for a report. An empty role list tells
                                 // views that any role of the cell may have changed.
                                 EXPECT_EQ(topLeft, bottomRight);
                                 EXPECT_TRUE(roles.isEmpty());
                                 cells.emplace_back(topLeft.row(), topLeft.column());
                             });
        c.act(*model);
        // The slot writes into this round's cells by reference, while the model lives on into the
        // next round. The connection must therefore end before the vector does.
        QObject::disconnect(counting);
        EXPECT_EQ(RowTexts(), c.rows);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(client.ArgumentTexts(L"ChangeAbonent"), c.sent);
        // Leaving the mode makes the next round's Enter a real entry and not a repeat of the mode
        // already set.
        SetMode(false);
    }
}

// The view's listen button: the abonent listened to stops, any other
// starts; only the id is compared.
TEST_F(SinusDetectorModelTest, ListenTogglesTheListenedAbonent)
{
    Enter();
    EXPECT_TRUE(data->pflParams()->abonentId().isEmpty());
    // Nobody is listened to yet, so both calls are starts and both send Listen with their own id.
    model->listenAbonent(QStringLiteral("gw-a0"));
    model->listenAbonent(QStringLiteral("p-a0"));
    data->ApplySessionData(
        []
        {
            RestApi::PflParams params;
            params.AbonentId = L"p-a0";
            // The session is a Dialog and not a Listen, yet the matching id is enough: the third
            // call sends the stop, an empty id with type Off.
            params.PflType = OrvanelCommon::PflType::Dialog;
            return params;
        }());
    model->listenAbonent(QStringLiteral("p-a0"));
    EXPECT_EQ(client.ArgumentTexts(L"SetPflParams"),
              (Texts{"{\"AbonentId\":\"gw-a0\",\"PflType\":\"Listen\"}",
                     "{\"AbonentId\":\"p-a0\",\"PflType\":\"Listen\"}", "{\"AbonentId\":\"\",\"PflType\":\"Off\"}"}));
}

// The common configuration: an answer replaces what it carries and shows
// it, signalling only what changed; an apply sends what is shown and a
// reset goes back to what the server said last.
TEST_F(SinusDetectorModelTest, CommonConfigurationAnswersApplyAndReset)
{
    SinusDetectorModel& m = *model;
    QSignalSpy freq(&m, &SinusDetectorModel::sinusDetectorGenFreqChanged);
    QSignalSpy threshold(&m, &SinusDetectorModel::sinusDetectorThresholdChanged);
    QSignalSpy level(&m, &SinusDetectorModel::sinusGendBFSChanged);
    // The sums since the spies were made, in the order frequency, threshold, level. They are never
    // reset, so each check below is the one before it plus the changes between them.
    const auto counts = [&] { return std::vector<qsizetype>{freq.count(), threshold.count(), level.count()}; };
    using Counts = std::vector<qsizetype>;

    Enter();
    // An answer with the threshold alone. Frequency and level keep their defaults, 1000 and -6,
    // and do not signal.
    m.ApplyCommonConfig(CommonConfig(std::nullopt, 0.5, std::nullopt));
    EXPECT_EQ(counts(), (Counts{0, 1, 0}));
    EXPECT_EQ(m.sinusDetectorThreshold(), 0.5);
    EXPECT_EQ(m.sinusDetectorGenFreq(), 1000u);
    EXPECT_EQ(m.sinusGendBFS(), -6.0f);
    // The same answer again changes no value, so the counts stay.
    m.ApplyCommonConfig(CommonConfig(std::nullopt, 0.5, std::nullopt));
    EXPECT_EQ(counts(), (Counts{0, 1, 0}));

    m.ApplyCommonConfig(CommonConfig(440, 0.75, -12.5f));
    EXPECT_EQ(counts(), (Counts{1, 2, 1}));
    // The second write of 880 finds the value already there and does not signal. With one change
    // each for threshold and level the counts go from {1, 2, 1} to {2, 3, 2}.
    m.setSinusDetectorGenFreq(880);
    m.setSinusDetectorGenFreq(880);
    m.setSinusDetectorThreshold(0.9);
    m.setSinusGendBFS(-100.0f);
    EXPECT_EQ(counts(), (Counts{2, 3, 2}));
    m.applySinusDetectorCommonConfig();
    EXPECT_EQ(client.ArgumentTexts(L"SetSinusDetectorCommonConfig"),
              Texts{"{\"SinusDetectorGenFreq\":880,\"SinusDetectorThreshold\":0.9,\"SinusGendBFS\":-100.0}"});
    // The reset returns to 440, 0.75 and -12.5 from the last answer and not to the 880 just
    // applied: sending a configuration does not make it the server's. All three values differ from
    // what is shown, so each signals once; a second reset finds nothing to change.
    m.resetSinusDetectorCommonConfig();
    EXPECT_EQ(counts(), (Counts{3, 4, 3}));
    EXPECT_EQ(m.sinusDetectorGenFreq(), 440u);
    EXPECT_EQ(m.sinusDetectorThreshold(), 0.75);
    EXPECT_EQ(m.sinusGendBFS(), -12.5f);
    m.resetSinusDetectorCommonConfig();
    EXPECT_EQ(counts(), (Counts{3, 4, 3}));

    // A NaN never equals anything: each write of one is a change.
    m.setSinusDetectorThreshold(std::numeric_limits<double>::quiet_NaN());
    // The threshold count rises from 4 to 6, one for each write, although both write the same
    // thing. The reset afterwards must still get away from the NaN and back to 0.75.
    m.setSinusDetectorThreshold(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(counts(), (Counts{3, 6, 3}));
    m.resetSinusDetectorCommonConfig();
    EXPECT_EQ(m.sinusDetectorThreshold(), 0.75);

    // Out of diagnostic mode an apply still sends.
    SetMode(false);
    // The total of two is the apply made in diagnostic mode plus this one.
    m.applySinusDetectorCommonConfig();
    EXPECT_EQ(client.ArgumentTexts(L"SetSinusDetectorCommonConfig").size(), 2u);
}

// The cells of every column for a gateway abonent on a Dante board and a
// panel abonent, as display text and as plain values; the header; rows of
// an abonent that has gone show only their visual type.
TEST_F(SinusDetectorModelTest, CellsHeaderAndColumns)
{
    Enter();
    // The clock stands exactly one day after the start time 1000 of gw-a0, which makes its Time
    // cell 01.00:00:00.
    model->SetLocalClock([] { return 1000 + kDay; });
    Load({StateRecord(L"gw-a0", 1000, CheckState::Dirty, 2), StateRecord(L"p-a0", 0, CheckState::Inactive)});
    // The panel gets no settings on purpose. Its On, Log and Gen cells must then read false, false
    // and 0, and not be empty.
    model->OnAbonentChanged(DetectorNotify(L"gw-a0", true, false, ETestMode::LoopAndTone));
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_EQ(model->columnCount(), 8);

    const int visual = static_cast<int>(SinusDetectorModelRole::VisualType);
    // The board column is the one whose display value and plain value differ: a name for display,
    // the enumeration value under the column's own role. The names come from the converter, so the
    // test does not fix their wording.
    const QString dante = OrvanelCommon::Ui::EnumConvert::Vx604BoardTypeToStr(OrvanelCommon::Ui::Vx604BoardType::Dante);
    const QString none = OrvanelCommon::Ui::EnumConvert::Vx604BoardTypeToStr(OrvanelCommon::Ui::Vx604BoardType::None);
    const struct
    {
        int column;
        int role;
        const char* name;
        int visualType;
        QVariant gateway; // its display value; the plain value is the same unless given
        QVariant panel;
        // Left invalid where the plain value equals the display value; the loop then compares with
        // the display value instead.
        QVariant gatewayPlain;
        QVariant panelPlain;
    } columns[] = {
        {0,
         static_cast<int>(SinusDetectorModelRole::Time),
         "Time",
         0,
         QStringLiteral("01.00:00:00"),
         QStringLiteral("00.00:00:00"),
         {},
         {}},
        {1, static_cast<int>(SinusDetectorModelRole::State), "State", 1, 3u, 0u, {}, {}},
        {2, static_cast<int>(SinusDetectorModelRole::Enabled), "On", 2, true, false, {}, {}},
        {3,
         static_cast<int>(SinusDetectorModelRole::AbonentId),
         "Id",
         0,
         QStringLiteral("gw-a0"),
         QStringLiteral("p-a0"),
         {},
         {}},
        {4, static_cast<int>(SinusDetectorModelRole::BoardType), "Board type", 0, dante, none,
         QVariant::fromValue(OrvanelCommon::Ui::Vx604BoardType::Dante),
         QVariant::fromValue(OrvanelCommon::Ui::Vx604BoardType::None)},
        {5, static_cast<int>(SinusDetectorModelRole::Errors), "Errors", 0, 2, 0, {}, {}},
        {6, static_cast<int>(SinusDetectorModelRole::TextLog), "Log", 2, false, false, {}, {}},
        {7, static_cast<int>(SinusDetectorModelRole::TestMode), "Gen", 3, 3u, 0u, {}, {}},
    };
    QVariantList available;
    for (const auto& c : columns)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model->getColumnRole(c.column), c.role);
        EXPECT_EQ(model->getColumnDescriptors().at(static_cast<std::size_t>(c.column)),
                  (ColumnDescriptor{c.role, QString::fromLatin1(c.name), QString::fromLatin1(c.name)}));
        // Collected in column order and compared as one list after the loop, so a missing, extra
        // or misplaced entry in the model's list shows up there.
        available.push_back(QVariantMap{{"name", QString::fromLatin1(c.name)}, {"role", c.role}});
        EXPECT_EQ(model->headerData(c.column, Qt::Horizontal, Qt::DisplayRole),
                  QVariant(QVariantMap{{"text", QString::fromLatin1(c.name)},
                                       {"shortText", QString::fromLatin1(c.name)},
                                       {"value", c.role},
                                       {"index", c.column}}));
        for (int row = 0; row < 2; ++row)
        {
            EXPECT_EQ(Cell(row, c.column, visual), QVariant(c.visualType));
            // A role that the model does not serve gives an invalid value in each column.
            EXPECT_EQ(Cell(row, c.column, Qt::EditRole), QVariant());
        }
        EXPECT_EQ(Cell(0, c.column, Qt::DisplayRole), c.gateway);
        EXPECT_EQ(Cell(1, c.column, Qt::DisplayRole), c.panel);
        EXPECT_EQ(Cell(0, c.column, c.role), c.gatewayPlain.isValid() ? c.gatewayPlain : c.gateway);
        EXPECT_EQ(Cell(1, c.column, c.role), c.panelPlain.isValid() ? c.panelPlain : c.panel);
    }
    EXPECT_EQ(model->bindableAvailableColumns().value(), available);
    EXPECT_EQ(model->getColumnRole(-1), -1);
    EXPECT_EQ(model->getColumnRole(8), -1);
    EXPECT_EQ(model->headerData(8, Qt::Horizontal, Qt::DisplayRole), QVariant());
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::DisplayRole), QVariant());
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::EditRole), QVariant());
    EXPECT_EQ(model->findRowById(QStringLiteral("p-a0")), 1);
    EXPECT_EQ(model->findRowById(QStringLiteral("gw-a1")), -1);
    EXPECT_EQ(model->getItemModel(), model.get());
    // The index is invalid even though gw-a0 has a row at this point, so a row has to be looked up
    // by its abonent id, as findRowById does above.
    EXPECT_FALSE(model->persistentIndexOfEntry(data->FindAbonent(QStringLiteral("gw-a0"))).isValid());

    // The panel goes: its row stays and shows nothing but the cell kinds.
    LoadDevices({DeviceMembers("gw", "VX604", 3, {"Dante"})});
    // Loading devices without the panel leaves the detector rows alone; rows go by state
    // notifications and new tables. The cells turn empty all the same, even Id, State and Errors,
    // whose values the row itself holds. The visual type depends on the column alone and stays.
    ASSERT_EQ(model->rowCount(), 2);
    for (int column = 0; column < 8; ++column)
    {
        EXPECT_EQ(Cell(1, column, Qt::DisplayRole), QVariant()) << column;
        EXPECT_TRUE(Cell(1, column, visual).isValid()) << column;
    }
}

// The Time text from a set clock; a run not started, an Inactive detector
// and a start ahead of the clock show no time. The refresh reports the Time
// cell of each started run.
TEST_F(SinusDetectorModelTest, InWorkTimeFromTheClock)
{
    constexpr std::int64_t kStart = 1'700'000'000'000;
    // The text is days.hours:minutes:seconds, with parts of a second cut off and not rounded: 999
    // ms still shows zero, and 4900 ms over the minute shows 04. Days take at least two digits and
    // grow when needed, as in 123.00:00:00. A negative difference shows zero and no minus sign.
    const struct
    {
        const char* name;
        std::int64_t start;
        CheckState state;
        std::int64_t now;
        const char* text;
    } cases[] = {
        {"not started", 0, CheckState::Pure, kStart, "00.00:00:00"},
        {"inactive", kStart, CheckState::Inactive, kStart + kDay, "00.00:00:00"},
        {"just started", kStart, CheckState::Starting, kStart + 999, "00.00:00:00"},
        {"a day, two hours, three minutes and 4.9 s", kStart, CheckState::Pure,
         kStart + kDay + 2 * kHour + 3 * kMinute + 4900, "01.02:03:04"},
        {"123 days", kStart, CheckState::Dirty, kStart + 123 * kDay, "123.00:00:00"},
        {"a start ahead of the clock", kStart, CheckState::Pure, kStart - kSecond, "00.00:00:00"},
    };
    Enter();
    std::int64_t now = 0;
    // The clock reads the local variable by reference, so each case moves the time by a plain
    // assignment after its rows are loaded.
    model->SetLocalClock([&now] { return now; });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The second row is a started run in all cases. It gives the refresh at least one cell to
        // report and fixes which cell comes last.
        Load({StateRecord(L"gw-a0", c.start, c.state), StateRecord(L"p-a0", kStart, CheckState::Pure)});
        now = c.now;
        EXPECT_EQ(Cell(0, 0, Qt::DisplayRole).toString().toStdString(), c.text);
        // A bare row without a model must give the same text for the same clock value, so the rule
        // sits in the row and the cell only passes it on.
        SinusDetectorAbonentState row;
        row.startTimeTotalMs = c.start;
        row.state = c.state;
        EXPECT_EQ(row.InWorkTimeText(c.now), c.text);

        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        model->updateInWorkTime();
        // What counts is the start time and not the text: the Inactive detector has one, so its
        // cell is reported too, although it keeps showing zeros. Only the case with start 0 leaves
        // a single report. The ASSERT also guards last(), which needs a non-empty list.
        ASSERT_EQ(changed.count(), c.start == 0 ? 1 : 2);
        const QModelIndex last = changed.last().at(0).toModelIndex();
        EXPECT_EQ(last, model->index(1, 0));
    }
}

// Views that call back into the model from its signals: every change and
// row report may refresh the Time cells at once.
TEST_F(SinusDetectorModelTest, ViewsMayRefreshFromTheModelsOwnSignals)
{
    EnterWithTwoRows();
    int refreshes = 0;
    // The refresh itself reports changed Time cells, which calls this slot again. Without the flag
    // it would recurse without end; with it, the reports made by a refresh are not counted either.
    bool inside = false;
    const auto refresh = [&]
    {
        if (inside)
            return;
        inside = true;
        ++refreshes;
        model->updateInWorkTime();
        inside = false;
    };
    // These connections run directly inside the emitting call, so the refresh walks the rows while
    // the model is still in the middle of its own method. The rows must already be consistent at
    // each of these signals.
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged, model.get(), refresh);
    QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, model.get(), refresh);
    QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved, model.get(), refresh);
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, model.get(), refresh);

    // Start time, state and errors all differ from the loaded row (1000, Dirty, 2), so Time, State
    // and Errors are reported one after the other, with a refresh after each.
    model->OnAbonentStateChanged(StateRecord(L"gw-a0", 2000, CheckState::Pure, 5));
    model->OnAbonentStateCreated(StateRecord(L"gw-a1", 3000, CheckState::Starting));
    model->OnAbonentStateDeleted(L"p-a0");
    Load({StateRecord(L"gw-a2", 4000, CheckState::Pure)});
    // The abonent had no settings before, so On and Log both go from false to true. The mode is
    // not mentioned and the Gen cell is not reported, which leaves two refreshes.
    model->OnAbonentChanged(DetectorNotify(L"gw-a2", true, true));
    // The hourly call reports neither cells nor rows, so the expected sum has no term for it and
    // stays at 8.
    model->onHourLogFileTimeOut();
    // Three cells of the change, the insert, the removal, the reset and the
    // two cells of the settings.
    EXPECT_EQ(refreshes, 3 + 1 + 1 + 1 + 2);
    EXPECT_EQ(RowTexts(), Texts{"gw-a2 4 0"});
}
} // namespace
} // namespace diagnostictest

// The sine detector page over the real detector model, the diagnostic and
// data managers and the recording REST client: Delete follows the detector
// chosen in the table, wherever the rows move it, and none once it has gone;
// Add sends a detector request for the picked abonent, the
// configuration fields are edited, applied and cancelled, the On and Log
// switches and the generator buttons ask the model and show what the server
// applied, the Time cells count only while the page is the current tab, the
// text columns fit their texts with the Id column taking the free width, and
// the header sorts and resizes only its free columns, whose dragged widths
// come back in a fresh engine.

#include "TestsAreaFixture.h"

#include "diagnostics/SinusDetectorModel.h"
#include "rest_api/Abonent.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"

#include <QtCore/QPoint>
#include <QtQml/QQmlProperty>
#include <QtTest/QSignalSpy>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace diagnosticuitest
{
namespace
{
using CheckState = OrvAdmin::Ui::Diagnostic::ESinusDetectorCheckState;
using Mode = OrvanelCommon::ETestMode;

// Stands in for the window around the page. The tests flip `host.current` to play switching tabs,
// and `showDevice` with an empty id sets the selection back to null, which is also how the page
// starts.
constexpr char kSinusPageHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1400
    height: 700
    property var shown: null
    property bool current: true

    function showDevice(id: string) {
        host.shown = id === "" ? null
                               : _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }

    SinusDetectorTabArea {
        objectName: "page"
        anchors.fill: parent
        isCurrent: host.current
        selectedDevice: host.shown
    }
}
)";

// Both detector records start at this moment, so every expected Time text is just `now - kStart`
// written out.
constexpr std::int64_t kStart = 1'000'000;

// Fills only the id, the start time, the state and the error counter. The On, Log and generator
// settings are not part of this record; `Notify` supplies them separately.
RestApi::SinusDetectorAbonentState StateRecord(const std::wstring& id, CheckState state, std::int32_t errors)
{
    RestApi::SinusDetectorAbonentState record;
    record.AbonentId = id;
    record.State.StartTimeTotalMs = kStart;
    record.State.State = static_cast<std::int32_t>(state);
    record.State.DirtySinusCounter = errors;
    return record;
}

class SinusDetectorTabAreaTest : public TestsAreaFixture
{
protected:
    // Derived members are destroyed before base members, so without this body the model would go
    // while the fixture's view still had it as a context property. The view is dropped first, then
    // the model, and the client and managers the model was built on outlive both.
    ~SinusDetectorTabAreaTest() override
    {
        harness.reset();
        model.reset();
    }

    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in, so the wrapper is what stops
        // this set-up when the base one has failed.
        ASSERT_NO_FATAL_FAILURE(TestsAreaFixture::SetUp());
        LoadDevices({DeviceMembers("vx640", "VX640", 4), DeviceMembers("dect", "DECT", 2),
                     DeviceMembers("p612", "VX612", 1), DeviceMembers("gw", "VX604", 3, {"Dante"})});
        model = std::make_unique<OrvAdmin::Ui::SinusDetectorModel>(client, *data, *manager);
        // The model reads the time through this lambda, so a test moves the clock by changing
        // `now` and never has to wait for real seconds.
        model->SetLocalClock([this] { return now; });
        SetMode(true);
        ASSERT_TRUE(model->InDiagnosticMode());
        // Two detectors: "gw-a0" Dirty with 7 errors, on and logged, the
        // generator looping; "vx640-a1" Pure with 2 errors.
        model->LoadAbonentStates(std::make_shared<const std::vector<RestApi::SinusDetectorAbonentState>>(
            std::vector<RestApi::SinusDetectorAbonentState>{StateRecord(L"gw-a0", CheckState::Dirty, 7),
                                                            StateRecord(L"vx640-a1", CheckState::Pure, 2)}));
        Notify(L"gw-a0", true, true, Mode::Loop);
        Notify(L"vx640-a1", false, false, Mode::Off);
        ASSERT_NO_FATAL_FAILURE(LoadPage());
        // Drops whatever was recorded while the page was set up, so a test can expect exactly one
        // request after one click.
        client.Clear();
    }
    // Kept apart from `SetUp` because the column width test calls it again for a second view over
    // the same model.
    void LoadPage()
    {
        // Has to come before `Load`: bindings look the name up while the page is being created.
        harness->SetContextProperty(QStringLiteral("_sinus_detector_model"), model.get());
        ASSERT_NO_FATAL_FAILURE(Load(kSinusPageHost, 1400, 700));
        Settle();
    }
    // An abonent notification with the detector settings, as the controller
    // hands it over: the data manager first, then the model.
    void Notify(const std::wstring& id, std::optional<bool> active, std::optional<bool> textLog,
                std::optional<Mode> mode)
    {
        RestApi::Abonent record;
        record.id = id;
        // The device id is what precedes the first dash, so "gw-a0" belongs to "gw". An id without
        // a dash would be taken whole, since `find` then gives `npos`.
        record.deviceId = id.substr(0, id.find(L'-'));
        // `emplace` makes the configuration present even when every argument is `nullopt`. A
        // member left at `nullopt` is an absent setting, not a false one, which lets a test report
        // a new generator mode alone.
        RestApi::AbonentSinDetectorConfig& config = record.sinDetectorConfig.emplace();
        config.Active = active;
        config.ActiveTextLog = textLog;
        config.GeneratorMode = mode;
        data->OnAbonentChanged(record);
        model->OnAbonentChanged(record);
        Settle();
    }

    QQuickItem* Table() { return Named("sinusDetectorTable"); }
    // An expression among the table view's ids (root, table, proxy, header).
    QVariant InTable(const QString& expression) { return Eval(Table(), expression); }
    // Takes the row first, while the point given to `itemAtCell` has the column as x. `Cell(1, 3)`
    // therefore asks for `Qt.point(3, 1)`. The result is null when the view has no item loaded
    // there.
    QQuickItem* Cell(int row, int column)
    {
        return qvariant_cast<QQuickItem*>(InTable(QStringLiteral("table.itemAtCell(Qt.point(%1, %2))").arg(column).arg(row)));
    }
    // Reads the display role (0) through the proxy, so it follows the sorted order and needs no
    // cell item. `ShownText` reads what the cell item itself displays.
    QString CellText(int row, int column)
    {
        return InTable(QStringLiteral("String(proxy.data(proxy.index(%1, %2), 0))").arg(row).arg(column)).toString();
    }
    QString ShownText(int row, int column)
    {
        QQuickItem* cell = Cell(row, column);
        // The placeholder makes a comparison fail with a readable text, and lets a `PumpUntil`
        // condition keep polling while the cell does not exist yet.
        if (cell == nullptr || cell->childItems().isEmpty())
            return QStringLiteral("<no cell>");
        return cell->childItems().front()->property("text").toString();
    }
    QQuickItem* Button(const char* name) { return Named(name); }
    bool Enabled(const char* name) { return Button(name)->isEnabled(); }
    // Checks for null itself, so a lookup can be passed straight in. The fatal failure returns
    // from here only, and the calling test goes on.
    void Click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        (void)harness->Grab();
        harness->Click(item);
        Settle();
    }
    // The whole request bodies, joined into failure messages to show what was sent when the count
    // is wrong.
    QStringList SentChanges()
    {
        QStringList sent;
        for (const auto& request : client.Requests(L"ChangeAbonent"))
            sent.push_back(QString::fromStdString(WideToUtf8(request.args.at(0))));
        return sent;
    }
    // Reduces a request to the id and the detector settings, so other members of the body do not
    // matter. Within the settings the comparison is exact, and an extra member fails the test. A
    // missing request yields a JSON null, which equals none of the expected objects.
    nlohmann::json SentDetectorPart(std::size_t at = 0)
    {
        const auto requests = client.Requests(L"ChangeAbonent");
        if (at >= requests.size())
            return nullptr;
        const nlohmann::json sent = nlohmann::json::parse(WideToUtf8(requests[at].args.at(0)));
        return nlohmann::json{{"Id", sent.value("Id", "")}, {"SinDetectorConfig", sent.value("SinDetectorConfig", nlohmann::json())}};
    }
    // A QML Timer is not a visual item, so it is looked up among the QObject children. A miss is
    // reported without stopping the test, so callers still have to check the pointer.
    QObject* TimeTimer()
    {
        QObject* timer = root->findChild<QObject*>(QStringLiteral("sinusDetectorTimeTimer"));
        EXPECT_NE(timer, nullptr);
        return timer;
    }
    // Drags the item's middle by `dx` pixels, as a user drags a handle.
    void Drag(QQuickItem* item, int dx)
    {
        ASSERT_NE(item, nullptr);
        (void)harness->Grab();
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        const QPoint to = from + QPoint(dx, 0);
        QTest::mousePress(&harness->View(), Qt::LeftButton, {}, from);
        // Moves in ten steps, so a `dx` of -60 travels 6 pixels at a time and the last step lands
        // on `to`. A single jump would not resemble a user's drag, where handlers first have to
        // see the pointer pass a start distance.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&harness->View(), from + (to - from) * step / 10);
        QTest::mouseRelease(&harness->View(), Qt::LeftButton, {}, to);
        Settle();
    }

    // Five seconds after the start of both detectors, so the Time cells first read "00.00:00:05".
    std::int64_t now = kStart + 5 * 1000;
    std::unique_ptr<OrvAdmin::Ui::SinusDetectorModel> model;
};

TEST_F(SinusDetectorTabAreaTest, DeleteFollowsTheCurrentRowAndATapBesideTheCellsClearsIt)
{
    ASSERT_EQ(InTable("table.rows").toInt(), 2);
    EXPECT_FALSE(Enabled("sinusDetectorDeleteButton")) << "no current row";

    // Column 3 is the abonent id, and row 1 is "vx640-a1" in the order the records were loaded.
    Click(Cell(1, 3));
    EXPECT_EQ(InTable("table.currentRow").toInt(), 1);
    EXPECT_TRUE(Enabled("sinusDetectorDeleteButton"));
    Click(Button("sinusDetectorDeleteButton"));
    ASSERT_EQ(client.Requests(L"ChangeAbonent").size(), 1u) << SentChanges().join(' ').toStdString();
    EXPECT_EQ(SentDetectorPart(), (nlohmann::json{{"Id", "vx640-a1"}, {"SinDetectorConfig", {{"DeleteDetector", true}}}}));
    EXPECT_EQ(model->rowCount(), 2) << "the row goes only when the server reports it";

    // A tap below the rows.
    QQuickItem* table = Table();
    (void)harness->Grab();
    // Two rows leave the lower part of the table empty, so a point 20 pixels above its bottom edge
    // hits no cell.
    harness->ClickAt(table, QPointF(20, table->height() - 20));
    Settle();
    EXPECT_FALSE(Enabled("sinusDetectorDeleteButton")) << "the tap cleared the current row";
    EXPECT_EQ(InTable("table.currentRow").toInt(), -1);
    EXPECT_TRUE(InTable("root.currentSinusDetectorIndex === null").toBool());

    Click(Cell(1, 0));
    EXPECT_EQ(InTable("table.currentRow").toInt(), 1) << "a text cell of another row makes it current";
    EXPECT_TRUE(Enabled("sinusDetectorDeleteButton"));
    // The server deletes the detector above it: the chosen one stays
    // current on the row it moved to.
    model->OnAbonentStateDeleted(L"gw-a0");
    Settle();
    (void)harness->Grab();
    EXPECT_EQ(InTable("table.rows").toInt(), 1);
    EXPECT_EQ(InTable("table.currentRow").toInt(), 0);
    // The row number alone would not prove which detector is current. Reading the id through the
    // page's own index shows that it still points at the chosen one after the move from row 1 to
    // row 0.
    EXPECT_EQ(InTable("String(proxy.data(root.currentSinusDetectorIndex, DiagnosticEnums.SinusDetectorModelRole.AbonentId))")
                  .toString()
                  .toStdString(),
              "vx640-a1");
    EXPECT_TRUE(Enabled("sinusDetectorDeleteButton"));
    // Then the chosen one itself: nothing is current, not even the row that
    // is left.
    model->OnAbonentStateCreated(StateRecord(L"gw-a0", CheckState::Dirty, 7));
    Settle();
    (void)harness->Grab();
    ASSERT_EQ(InTable("table.rows").toInt(), 2);
    model->OnAbonentStateDeleted(L"vx640-a1");
    Settle();
    (void)harness->Grab();
    EXPECT_EQ(InTable("table.rows").toInt(), 1);
    EXPECT_EQ(InTable("table.currentRow").toInt(), -1);
    EXPECT_TRUE(InTable("root.currentSinusDetectorIndex === null").toBool());
    EXPECT_FALSE(Enabled("sinusDetectorDeleteButton")) << "the chosen detector has gone";
}

TEST_F(SinusDetectorTabAreaTest, AddAsksForADetectorOnThePickedAbonentOrOneAbonentDevice)
{
    EXPECT_FALSE(Enabled("sinusDetectorAddButton")) << "no device selected";
    Show("vx640");
    ASSERT_TRUE(Enabled("sinusDetectorAddButton"));
    // A pop-up, outside the item tree.
    QObject* menu = root->findChild<QObject*>(QStringLiteral("sinusDetectorAddMenu"));
    ASSERT_NE(menu, nullptr);

    // How a case ends the menu: Return on the device itself, Return on an abonent below it, or
    // Escape.
    enum class Pick
    {
        Device,
        Abonent,
        Nothing,
    };
    const struct
    {
        const char* name;
        Pick pick;
        const char* filter;
        const char* sent; // "" for nothing
    } cases[] = {
        {"a one-abonent device", Pick::Device, "p612", "p612-a0"},
        {"an abonent of a device", Pick::Abonent, "dect", "dect-a1"},
        {"closed without a choice", Pick::Nothing, "p612", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case counts its own requests, so those of the case before have to go.
        client.Clear();
        Click(Button("sinusDetectorAddButton"));
        // A pop-up reports `opened` only once its opening is complete. Keys sent earlier could
        // miss the filter field.
        ASSERT_TRUE(PumpUntil([&] { return menu->property("opened").toBool(); }));
        (void)harness->Grab();
        auto* filter = qvariant_cast<QQuickItem*>(menu->property("filterField"));
        ASSERT_NE(filter, nullptr);
        harness->ReplaceText(filter, QString::fromLatin1(c.filter));
        // The filter narrows the list to the wanted device, and Down moves from the field onto it.
        harness->Key(Qt::Key_Down);
        switch (c.pick)
        {
        case Pick::Device:
            harness->Key(Qt::Key_Return);
            break;
        case Pick::Abonent:
            // The device's second abonent.
            harness->Key(Qt::Key_Right);
            harness->Key(Qt::Key_Down);
            harness->Key(Qt::Key_Return);
            break;
        case Pick::Nothing:
            harness->Key(Qt::Key_Escape);
            break;
        }
        // `visible` stays true while the pop-up is closing. Waiting for it to drop lets the next
        // case start from a closed menu.
        ASSERT_TRUE(PumpUntil([&] { return !menu->property("visible").toBool(); }));
        Settle();
        // Compared as a string because `sent` is a plain character pointer, where `==` would
        // compare addresses.
        if (std::string(c.sent).empty())
        {
            EXPECT_TRUE(client.Requests(L"ChangeAbonent").empty()) << SentChanges().join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(client.Requests(L"ChangeAbonent").size(), 1u) << SentChanges().join(' ').toStdString();
        // A new detector is asked for by switching its text log on; the configuration holds no
        // other member.
        EXPECT_EQ(SentDetectorPart(),
                  (nlohmann::json{{"Id", c.sent}, {"SinDetectorConfig", {{"ActiveTextLog", true}}}}));
    }
}

TEST_F(SinusDetectorTabAreaTest, EditApplyAndCancelTheCommonConfiguration)
{
    // The values differ from those typed later, so each check can tell a received value from an
    // edited one.
    auto received = std::make_shared<RestApi::SinusDetectorCommonConfig>();
    received->SinusDetectorGenFreq = 1200u;
    received->SinusDetectorThreshold = 0.9;
    received->SinusGendBFS = -6.0f;
    model->ApplyCommonConfig(received);
    Settle();
    QQuickItem* freq = Named("sinusDetectorFreqField");
    QQuickItem* threshold = Named("sinusDetectorThresholdField");
    QQuickItem* level = Named("sinusDetectorLevelField");
    QQuickItem* edit = Button("sinusDetectorEditButton");
    // Reads the three fields anew on every call, in the order frequency, threshold, level. The
    // threshold is shown with three decimals and the level with two, so 0.9 and -6 read "0.900"
    // and "-6.00".
    const auto texts = [&] {
        return (freq->property("text").toString() + " " + threshold->property("text").toString() + " " +
                level->property("text").toString())
            .toStdString();
    };
    EXPECT_EQ(texts(), "1200 0.900 -6.00");
    EXPECT_EQ(edit->property("text").toString().toStdString(), "Edit");
    EXPECT_FALSE(Enabled("sinusDetectorApplyButton"));
    for (QQuickItem* field : {freq, threshold, level})
        EXPECT_TRUE(field->property("readOnly").toBool());

    // Edits, then Cancel: the received values come back.
    Click(edit);
    EXPECT_EQ(edit->property("text").toString().toStdString(), "Cancel");
    EXPECT_TRUE(Enabled("sinusDetectorApplyButton"));
    for (QQuickItem* field : {freq, threshold, level})
        EXPECT_FALSE(field->property("readOnly").toBool());
    harness->ReplaceText(freq, QStringLiteral("440"));
    // Return ends the editing of the field, and that is what hands the typed text over to the
    // model.
    harness->Key(Qt::Key_Return);
    harness->ReplaceText(threshold, QStringLiteral("0.5"));
    harness->Key(Qt::Key_Return);
    Settle();
    // Committed edits are in the model before Apply is pressed. Cancel therefore has to restore
    // the model as well as the texts, and both are checked after it.
    EXPECT_EQ(model->sinusDetectorGenFreq(), 440u);
    EXPECT_DOUBLE_EQ(model->sinusDetectorThreshold(), 0.5);
    // The same button that began the editing; it now reads "Cancel".
    Click(edit);
    EXPECT_EQ(texts(), "1200 0.900 -6.00");
    EXPECT_EQ(model->sinusDetectorGenFreq(), 1200u);
    EXPECT_EQ(edit->property("text").toString().toStdString(), "Edit");
    EXPECT_FALSE(Enabled("sinusDetectorApplyButton"));
    EXPECT_TRUE(client.Requests(L"SetSinusDetectorCommonConfig").empty()) << "Cancel sends nothing";

    // Edits, then Apply: the shown values are sent.
    Click(edit);
    harness->ReplaceText(freq, QStringLiteral("2000"));
    harness->Key(Qt::Key_Return);
    Settle();
    Click(Button("sinusDetectorApplyButton"));
    EXPECT_EQ(edit->property("text").toString().toStdString(), "Edit");
    EXPECT_FALSE(Enabled("sinusDetectorApplyButton"));
    const auto sent = client.Requests(L"SetSinusDetectorCommonConfig");
    ASSERT_EQ(sent.size(), 1u);
    // Only the frequency was edited this time, yet all three values are sent. The threshold of 0.9
    // also shows that the cancelled 0.5 left nothing behind.
    EXPECT_EQ(nlohmann::json::parse(WideToUtf8(sent[0].args.at(0))),
              (nlohmann::json{{"SinusDetectorGenFreq", 2000}, {"SinusDetectorThreshold", 0.9},
                              {"SinusGendBFS", -6.0}}));
}

TEST_F(SinusDetectorTabAreaTest, TheGeneratorLevelGoesDownToMinus100AndKeepsItsDefault)
{
    QQuickItem* level = Named("sinusDetectorLevelField");
    // No configuration is received in this test, so the -6 checked below is the value the model
    // starts with.
    Click(Button("sinusDetectorEditButton"));
    ASSERT_FALSE(level->property("readOnly").toBool());

    // Focus passing through the unchanged field keeps the default.
    Click(level);
    harness->Key(Qt::Key_Return);
    // Clicking another field takes the focus away, a second way of finishing the edit besides
    // Return.
    Click(Named("sinusDetectorFreqField"));
    EXPECT_EQ(model->sinusGendBFS(), -6.0f);
    EXPECT_EQ(level->property("text").toString().toStdString(), "-6.00");

    // The cases run in order on one field, each starting from the value the last one left. Typing
    // -100 reaches the lower limit, -150 also ends at -100, and 3 shows that a level above zero is
    // accepted. All the stored values are exact in a float, so plain equality is enough.
    const struct
    {
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {
        {"-42.5", -42.5f, "-42.50"},
        {"-100", -100.0f, "-100.00"},
        {"-150", -100.0f, "-100.00"},
        {"3", 3.0f, "3.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        harness->ReplaceText(level, QString::fromLatin1(c.typed));
        harness->Key(Qt::Key_Return);
        Settle();
        EXPECT_EQ(model->sinusGendBFS(), c.stored);
        EXPECT_EQ(level->property("text").toString().toStdString(), c.shown);
    }
}

TEST_F(SinusDetectorTabAreaTest, ToneOnALoopingAbonentAsksForLoopAndToneAndShowsWhatTheServerApplied)
{
    // Row 0 is "gw-a0", the detector whose generator is set to loop, and column 7 holds its
    // generator buttons.
    QQuickItem* cell = Cell(0, 7);
    ASSERT_NE(cell, nullptr);
    // Captures `cell` by reference, so once the variable is assigned again the same lambda
    // searches the new cell. Every row has buttons of these names, hence the search inside one
    // cell.
    const auto checked = [&](const char* name) {
        std::vector<QQuickItem*> found = AllNamed(cell, name);
        EXPECT_EQ(found.size(), 1u) << name;
        return !found.empty() && found.front()->property("checked").toBool();
    };
    EXPECT_FALSE(checked("sinusDetectorToneButton"));
    EXPECT_TRUE(checked("sinusDetectorLoopButton"));

    Click(AllNamed(cell, "sinusDetectorToneButton").front());
    ASSERT_EQ(client.Requests(L"ChangeAbonent").size(), 1u);
    // The generator has one mode rather than a flag per button. Pressing Tone while Loop is on
    // therefore asks for the combined "LoopAndTone", and sending "Tone" alone would end the loop.
    EXPECT_EQ(SentDetectorPart(),
              (nlohmann::json{{"Id", "gw-a0"}, {"SinDetectorConfig", {{"GeneratorMode", "LoopAndTone"}}}}));
    EXPECT_FALSE(checked("sinusDetectorToneButton")) << "nothing changes before the server applies it";
    EXPECT_TRUE(checked("sinusDetectorLoopButton"));

    // Plays the server's answer with the mode alone; the On and Log settings are left out of it.
    Notify(L"gw-a0", std::nullopt, std::nullopt, Mode::LoopAndTone);
    // Fetched again because the view may have replaced the cell's item when the row changed.
    cell = Cell(0, 7);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(checked("sinusDetectorToneButton"));
    EXPECT_TRUE(checked("sinusDetectorLoopButton"));
    EXPECT_FALSE(checked("sinusDetectorListenButton"));
}

TEST_F(SinusDetectorTabAreaTest, TheOnAndLogSwitchesShowTheAbonentsFlagsAndAskForTheOtherValue)
{
    // "gw-a0" is on and logged, "vx640-a1" neither.
    const struct
    {
        int row;
        int column;
        bool checked;
        const char* id;
        const char* member;
    } cases[] = {
        {0, 2, true, "gw-a0", "Active"},
        {0, 6, true, "gw-a0", "ActiveTextLog"},
        {1, 2, false, "vx640-a1", "Active"},
        {1, 6, false, "vx640-a1", "ActiveTextLog"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        client.Clear();
        // The switches of all rows and of both columns share one object name, so the search is
        // limited to the cell.
        std::vector<QQuickItem*> found = AllNamed(Cell(c.row, c.column), "sinusDetectorSwitch");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front()->property("checked").toBool(), c.checked);
        Click(found.front());
        EXPECT_EQ(SentDetectorPart(), (nlohmann::json{{"Id", c.id}, {"SinDetectorConfig", {{c.member, !c.checked}}}}));
        EXPECT_EQ(found.front()->property("checked").toBool(), c.checked) << "until the server applies it";
    }
}

TEST_F(SinusDetectorTabAreaTest, TimeCellsCountOnlyWhileThePageIsCurrent)
{
    QObject* timer = TimeTimer();
    ASSERT_NE(timer, nullptr);
    // Ticks every 5 ms, so that many ticks fit into a short wait and a timer that failed to stop
    // would show up quickly.
    timer->setProperty("interval", 5);
    // Counts the model's own change signals, which would reveal a tick even if no cell text
    // changed.
    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_EQ(ShownText(0, 0).toStdString(), "00.00:00:05");
    EXPECT_TRUE(timer->property("running").toBool());

    // Two more seconds make 7 since the start. Row 1 has the same start time, so it has to read
    // the same.
    now += 2000;
    ASSERT_TRUE(PumpUntil([&] { return ShownText(0, 0) == QStringLiteral("00.00:00:07"); }))
        << ShownText(0, 0).toStdString();
    EXPECT_EQ(ShownText(1, 0).toStdString(), "00.00:00:07");

    Eval(root, QStringLiteral("host.current = false"));
    Settle();
    EXPECT_FALSE(timer->property("running").toBool());
    // Cleared only after the page has settled as not current, so ticks from before the switch are
    // not counted.
    changes.clear();
    now += 60'000;
    Settle();
    EXPECT_EQ(changes.count(), 0) << "no tick while another tab is current";
    EXPECT_EQ(ShownText(0, 0).toStdString(), "00.00:00:07");

    Eval(root, QStringLiteral("host.current = true"));
    // The text comes from the clock and not from a count of ticks: 5 + 2 + 60 seconds give 67,
    // shown as "00.00:01:07" although no tick ran during that minute.
    ASSERT_TRUE(PumpUntil([&] { return ShownText(0, 0) == QStringLiteral("00.00:01:07"); }))
        << ShownText(0, 0).toStdString();
}

TEST_F(SinusDetectorTabAreaTest, OnlyTheFreeColumnsSortAndResize)
{
    using Role = OrvAdmin::Ui::Diagnostic::SinusDetectorModelRole;
    // Listed in the order of the view's columns; the loop first checks that order, as the other
    // tests address cells by column number.
    const struct
    {
        Role role;
        bool free;
    } columns[] = {{Role::Time, false},     {Role::State, false},  {Role::Enabled, false}, {Role::AbonentId, true},
                   {Role::BoardType, true}, {Role::Errors, true}, {Role::TextLog, false}, {Role::TestMode, false}};
    // The expected sort role, starting from whatever the proxy has. A click on a free heading
    // replaces it, and a click on a fixed one has to leave it as it was.
    int sortRole = InTable("proxy.roleForSortColumn").toInt();
    for (int column = 0; column < 8; ++column)
    {
        SCOPED_TRACE(column);
        const auto& c = columns[column];
        ASSERT_EQ(InTable(QStringLiteral("proxy.getColumnRole(%1)").arg(column)).toInt(), static_cast<int>(c.role));
        // The Latin-1 copy is a temporary that lives until the end of the full expression, long
        // enough for the call. Its `constData()` must not be stored in a variable.
        QQuickItem* handle = Named(QStringLiteral("headerHandle%1").arg(column).toLatin1().constData());
        ASSERT_NE(handle, nullptr);
        // A mouse area's own switch, not the item's.
        EXPECT_EQ(handle->property("enabled").toBool(), c.free) << "resizable";
        Click(Named(QStringLiteral("headerCellMouse%1").arg(column).toLatin1().constData()));
        if (c.free)
            sortRole = static_cast<int>(c.role);
        EXPECT_EQ(InTable("proxy.roleForSortColumn").toInt(), sortRole);
    }
    // The last sort, by Errors ascending: 2 before 7.
    EXPECT_EQ(CellText(0, 5).toStdString(), "2");
    EXPECT_EQ(CellText(1, 5).toStdString(), "7");
}

TEST_F(SinusDetectorTabAreaTest, TextsAndHeadingsAreReadWholeAndTheIdColumnTakesTheFreeWidth)
{
    // Time, Id, Board type and Errors hold texts; the rest pictures and
    // switches of fixed widths.
    const int textColumns[] = {0, 3, 4, 5};
    // A cell that does not exist yet counts as cut, so the wait below goes on until all of them
    // are there. Otherwise the cell's first child is its text, which reports whether it was
    // shortened.
    const auto cut = [&](int row, int column) {
        QQuickItem* cell = Cell(row, column);
        return cell == nullptr || cell->childItems().front()->property("truncated").toBool();
    };
    const auto headingWanted = [&](int column) {
        return InTable(QStringLiteral("Math.ceil(header.itemAtCell(Qt.point(%1, 0)).desiredWidth())").arg(column)).toInt();
    };
    // The columns are fitted while events are processed, so the texts may be cut at first.
    EXPECT_TRUE(PumpUntil([&] {
        for (int column : textColumns)
            for (int row : {0, 1})
                if (cut(row, column))
                    return false;
        return true;
    }));
    // Repeats the checks after the wait, so a failure names its column and not just a timeout.
    for (int column : textColumns)
    {
        SCOPED_TRACE(testing::Message() << "column " << column);
        EXPECT_FALSE(cut(0, column));
        EXPECT_FALSE(cut(1, column));
        EXPECT_LE(headingWanted(column), InTable(QStringLiteral("table.columnWidth(%1)").arg(column)).toInt());
    }
    // Pairs of column and width in pixels.
    const int fixed[][2] = {{1, 50}, {2, 40}, {6, 40}, {7, 74}};
    for (const auto& [column, width] : fixed)
        EXPECT_EQ(InTable(QStringLiteral("table.columnWidth(%1)").arg(column)).toInt(), width) << "column " << column;
    // No empty strip right of the columns: the Id column (3) takes it.
    const double span =
        InTable("Array.from({length: 8}, (_, c) => table.columnWidth(c)).reduce((a, b) => a + b, 0) + 7").toDouble();
    EXPECT_NEAR(span, InTable("table.width - table.rightMargin").toDouble(), 1.0);
    EXPECT_GT(InTable("table.columnWidth(3)").toInt(), 400);
}

TEST_F(SinusDetectorTabAreaTest, DraggedWidthsComeBackInAFreshEngine)
{
    const QString idWidth = QStringLiteral("table.columnWidth(3)");
    const QString boardWidth = QStringLiteral("table.columnWidth(4)");
    // The fixed Time column holds a run of up to 999 days within the
    // cell's margins of 3, never narrower than 80.
    QFont tableFont = QGuiApplication::font();
    // Takes the table's own text size, so the measured advance is comparable with the column's
    // width.
    tableFont.setPixelSize(InTable("Style.tableTextPixelSize").toInt());
    const int timeWidth = InTable("table.columnWidth(0)").toInt();
    EXPECT_GE(timeWidth, 80);
    EXPECT_GE(timeWidth - 6, QFontMetrics(tableFont).horizontalAdvance(QStringLiteral("123.00:00:00")));
    EXPECT_EQ(InTable("table.columnWidth(7)").toInt(), 74);
    // The Id column, sized by the user, no longer takes the free width.
    const int id = InTable(idWidth).toInt();
    Drag(Named("headerHandle3"), -60);
    // The start of a drag may use up or round off some pixels, so a result within 10 of the asked
    // 60 is accepted. The exact width reached is what has to come back later.
    const int dragged = InTable(idWidth).toInt();
    EXPECT_GE(dragged, id - 70);
    EXPECT_LE(dragged, id - 50);
    // The header keeps dragged widths by role and not by column number.
    EXPECT_EQ(InTable("header.manualColumnWidths[DiagnosticEnums.SinusDetectorModelRole.AbonentId]").toInt(), dragged);
    const int board = InTable(boardWidth).toInt();

    // Destroyed before the next one is built. A plain assignment would construct the new harness
    // while the old view and its engine were still alive.
    harness.reset();
    harness = std::make_unique<guitest::QmlViewHarness>();
    ASSERT_NO_FATAL_FAILURE(LoadPage());
    // Expected at once, without a wait, unlike the fitted column below: the dragged width has to
    // be there when the page has loaded.
    EXPECT_EQ(InTable(idWidth).toInt(), dragged);
    EXPECT_TRUE(PumpUntil([&] { return InTable(boardWidth).toInt() == board; }))
        << "an undragged column is fitted again, to the same width: " << InTable(boardWidth).toInt() << " for "
        << board;
}

// A side pane narrower than the page's rows: the page scrolls sideways, so
// the rows' right ends (Edit, the level field) can be reached, while the
// table keeps the pane's width and scrolls its own columns.
TEST_F(SinusDetectorTabAreaTest, ANarrowPaneScrollsThePageSidewaysToTheRowsEnds)
{
    QQuickItem* page = Named("page");
    QQuickItem* scroll = Named("sinusDetectorPageScroll");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(scroll, nullptr);
    // At the full width of 1400 nothing needs sideways scrolling, which makes the overflow below
    // the effect of the narrow pane alone.
    EXPECT_LE(scroll->property("contentWidth").toReal(), scroll->width());

    // An item anchored on both sides takes its width from the anchors, so `setWidth` has an effect
    // only after they are released.
    Eval(page, QStringLiteral("anchors.fill = undefined"));
    page->setWidth(360);
    Settle();
    const qreal contentWidth = scroll->property("contentWidth").toReal();
    EXPECT_GT(contentWidth, scroll->width());
    for (const char* name : {"sinusDetectorEditButton", "sinusDetectorLevelField"})
    {
        QQuickItem* item = Named(name);
        ASSERT_NE(item, nullptr) << name;
        // Measured in the coordinates of the scrolled content, so the result does not depend on
        // the scroll position. The half pixel allows for rounding.
        const QPointF right = item->mapToItem(scroll->property("contentItem").value<QQuickItem*>(),
                                              QPointF(item->width(), 0));
        EXPECT_LE(right.x(), contentWidth + 0.5) << name;
    }
    EXPECT_LE(Named("sinusDetectorTableView")->width(), contentWidth);
}
} // namespace
} // namespace diagnosticuitest

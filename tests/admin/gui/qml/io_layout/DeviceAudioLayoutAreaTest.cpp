// The audio layout editor over the real data manager: loading (a default
// mode held as mono input and output, in the stored copy too; no device, no
// rows), the channels and modes still on offer, adding (in row order, the
// candidate moving on to the lowest channel that still offers the mode),
// removing (the next selection), clearing, the modified test, the one
// request Apply sends with the whole list, a refused request, the answers
// of the awaited request only, the reloads on the device's counts and of
// the boards on its server state, the locks of rows with connections and on
// DECT boards, Down and Up in the table, a channel count past the editor's
// limit refused, and the mode texts after a live language switch.

#include "AudioLayoutFixture.h"
#include "support/LiveLanguageSwitch.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using audiolayouttest::LayoutAbonent;
using audiolayouttest::LayoutDevice;
using nlohmann::json;

class DeviceAudioLayoutAreaTest : public audiolayouttest::AudioLayoutFixture
{
protected:
    // The table's text of a cell.
    std::string Cell(int row, int column)
    {
        return InArea(QStringLiteral("String(layout_model.data(layout_model.index(%1, %2), 'display'))").arg(row).arg(column))
            .toString()
            .toStdString();
    }
    // The text the table draws in a cell.
    std::string DrawnCell(int row, int column)
    {
        return InTable(QStringLiteral("(function() { table.forceLayout();"
                                      " const cell = table.itemAtCell(Qt.point(%1, %2));"
                                      " return cell ? cell.text : 'no cell' })()")
                           .arg(column)
                           .arg(row)
                           .toUtf8()
                           .constData())
            .toString()
            .toStdString();
    }
    // The mode box's entries, joined by commas, and the one it shows.
    std::string ModeBoxTexts()
    {
        return InArea("Array.from({ length: mode_box.count }, (_, i) => mode_box.textAt(i)).join(',')"
                      " + ' / ' + mode_box.displayText")
            .toString()
            .toStdString();
    }
};

TEST_F(DeviceAudioLayoutAreaTest, LoadingHoldsADefaultModeAsMonoInOutAndWithoutADeviceNothing)
{
    Open({LayoutDevice("io", 8,
                       json::array({LayoutAbonent("a4", 4, "StereoIo"), LayoutAbonent("a0", 0, "Default"),
                                    LayoutAbonent("a2o", 2, "MonoOut"), LayoutAbonent("a2i", 2, "MonoIn")}),
                       {"AES", "Analog"})},
         "io");
    EXPECT_EQ(NamedRows(), "0:MonoIo:a0 2:MonoIn:a2i 2:MonoOut:a2o 4:StereoIo:a4");
    EXPECT_EQ(Cell(0, 0), "0");
    EXPECT_EQ(Cell(0, 1), "Mono In/Out");
    EXPECT_EQ(Cell(3, 1), "Stereo In/Out");
    EXPECT_EQ(Cell(0, 2), "a0");
    EXPECT_EQ(Cell(0, 3), "Title a0");
    EXPECT_EQ(Cell(0, 4), "false");
    EXPECT_EQ(Eval("area.storedAudioIoLayout[0].ioMode").toInt(), audiolayouttest::ModeValue("MonoIo"))
        << "the stored copy holds the same mode";
    EXPECT_EQ(Eval("area.storedAudioIoLayout.length").toInt(), 4);
    EXPECT_EQ(Eval("area.storedAudioIoBoardsLayout.map(b => b.boardName + '@' + b.boardFirstSlot).join(',')")
                  .toString()
                  .toStdString(),
              "AES@0,Analog@4");
    EXPECT_EQ(InArea("boards_model.rowCount").toInt(), 2);
    EXPECT_EQ(Named("audioLayoutCountLabel")->property("text").toString().toStdString(), "I/O count: 8");
    EXPECT_FALSE(Eval("area.modified").toBool());
    EXPECT_FALSE(Enabled("audioLayoutApplyButton"));
    EXPECT_FALSE(Enabled("audioLayoutResetButton"));
    EXPECT_EQ(Candidate(), "none");
    Eval("area.applyAudioIoLayout()");
    EXPECT_TRUE(SentLayouts().empty()) << "nothing to apply";

    // Without a device: no rows, no boards, nothing on offer, no grid.
    Eval("area.device = null");
    harness->Settle();
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(InArea("boards_model.rowCount").toInt(), 0);
    EXPECT_EQ(Offered(), "");
    EXPECT_FALSE(Eval("area.modified").toBool());
    EXPECT_FALSE(Named("audioLayoutPlugGrid")->isVisible());
}

// The modes each channel still offers, one device per case.
TEST_F(DeviceAudioLayoutAreaTest, EachChannelOffersTheModesWhosePlugsAreFree)
{
    const std::string all = "MonoIn,MonoOut,MonoIo,StereoIn,StereoOut,StereoIo";
    const std::string mono = "MonoIn,MonoOut,MonoIo";
    struct Case
    {
        const char* name;
        int count;
        json abonents;
        std::string offered;
    };
    const std::vector<Case> cases = {
        {"one channel: mono modes only", 1, json::array(), "0:" + mono},
        {"an odd count: no stereo on the last channel", 3, json::array(), "0:" + all + " 1:" + mono + " 2:" + mono},
        {"stereo in at 2 keeps the outputs", 4, json::array({LayoutAbonent("s", 2, "StereoIn")}),
         "0:" + all + " 1:" + mono + " 2:MonoOut,StereoOut 3:MonoOut"},
        {"mono in at 5 keeps stereo out at 4", 6, json::array({LayoutAbonent("m", 5, "MonoIn")}),
         "0:" + all + " 1:" + mono + " 2:" + all + " 3:" + mono + " 4:MonoIn,MonoOut,MonoIo,StereoOut 5:MonoOut"},
        {"a stereo pair taken whole is no channel", 2, json::array({LayoutAbonent("p", 0, "StereoIo")}), ""},
        {"mono in and out on one channel", 2,
         json::array({LayoutAbonent("i", 0, "MonoIn"), LayoutAbonent("o", 0, "MonoOut")}), "1:" + mono},
        {"stereo out at 0, mono io at 1", 2,
         json::array({LayoutAbonent("so", 0, "StereoOut"), LayoutAbonent("mi", 1, "MonoIn")}), "0:MonoIn"},
    };
    std::vector<RestApi::Device> devices;
    for (std::size_t i = 0; i < cases.size(); ++i)
        devices.push_back(LayoutDevice(("c" + std::to_string(i)).c_str(), cases[i].count, cases[i].abonents));
    Open(std::move(devices), nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        Show(("c" + std::to_string(i)).c_str());
        EXPECT_EQ(Offered(), cases[i].offered);
        EXPECT_EQ(InArea("channel_box.count").toInt(), Eval("area.availableChannels.length").toInt());
        EXPECT_EQ(Candidate(), "none") << "a load chooses nothing";
        // The dictionary holds the modes of the rows starting on each
        // channel.
        int listed = 0;
        for (const auto& abonent : cases[i].abonents)
            listed += Eval(QStringLiteral("area.ioLayoutDict[%1].indexOf(%2) >= 0")
                               .arg(abonent["AudioIoNum"].get<int>())
                               .arg(audiolayouttest::ModeValue(abonent["AudioIoMode"].get<std::string>())))
                          .toBool();
        EXPECT_EQ(listed, static_cast<int>(cases[i].abonents.size()));
    }
}

TEST_F(DeviceAudioLayoutAreaTest, AddingKeepsTheRowOrderAndMovesTheCandidateToTheLowestChannelOfferingTheMode)
{
    Open({LayoutDevice("io", 8, json::array({LayoutAbonent("a0", 0, "MonoIn"), LayoutAbonent("a3", 3, "MonoIo")}))},
         "io");
    Choose(6, "MonoIn");
    EXPECT_TRUE(Enabled("audioLayoutAddButton"));
    Press("audioLayoutAddButton");
    EXPECT_EQ(NamedRows(), "0:MonoIn:a0 3:MonoIo:a3 6:MonoIn");
    EXPECT_TRUE(Eval("area.modified").toBool());
    EXPECT_EQ(Candidate(), "1:MonoIn") << "the lowest channel with a free input";
    // The same mode again and again, until no input is free.
    for (const char* expected : {"2:MonoIn", "4:MonoIn", "5:MonoIn", "7:MonoIn", "none"})
    {
        Press("audioLayoutAddButton");
        EXPECT_EQ(Candidate(), expected);
    }
    EXPECT_EQ(NamedRows(), "0:MonoIn:a0 1:MonoIn 2:MonoIn 3:MonoIo:a3 4:MonoIn 5:MonoIn 6:MonoIn 7:MonoIn");
    EXPECT_FALSE(Enabled("audioLayoutAddButton"));
    EXPECT_EQ(Offered(), "0:MonoOut,StereoOut 1:MonoOut 2:MonoOut 4:MonoOut,StereoOut 5:MonoOut 6:MonoOut,StereoOut 7:MonoOut");

    // Within one channel the rows go by the mode's value: mono in and out
    // (1) before mono in (2) before mono out (3).
    Open({LayoutDevice("two", 2, json::array())}, "two");
    Choose(0, "MonoOut");
    Press("audioLayoutAddButton");
    Choose(1, "MonoIo");
    Press("audioLayoutAddButton");
    Choose(0, "MonoIn");
    Press("audioLayoutAddButton");
    EXPECT_EQ(NamedRows(), "0:MonoIn 0:MonoOut 1:MonoIo");
    EXPECT_EQ(Candidate(), "none") << "every plug is taken";
    EXPECT_EQ(Offered(), "");
}

TEST_F(DeviceAudioLayoutAreaTest, RemovingSelectsTheRowNowAtItsPlaceOrTheFirstAndTheLastRowNone)
{
    Open({LayoutDevice("io", 8, json::array({LayoutAbonent("a0", 0, "MonoIo"), LayoutAbonent("a1", 1, "MonoIo"),
                                             LayoutAbonent("a2", 2, "MonoIo"), LayoutAbonent("a3", 3, "MonoIo")}))},
         "io");
    EXPECT_FALSE(Enabled("audioLayoutRemoveButton")) << "no row selected";
    struct Step
    {
        int clicked;
        std::string rows;
        int selected;
    };
    const Step steps[] = {
        {1, "0:MonoIo:a0 2:MonoIo:a2 3:MonoIo:a3", 1},
        {2, "0:MonoIo:a0 2:MonoIo:a2", 0},
        {0, "2:MonoIo:a2", 0},
        {0, "", -1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.rows);
        // A click on the selected row would clear the selection.
        if (SelectedRow() != step.clicked)
            ClickRow(step.clicked);
        ASSERT_EQ(SelectedRow(), step.clicked);
        Press("audioLayoutRemoveButton");
        EXPECT_EQ(NamedRows(), step.rows);
        EXPECT_EQ(SelectedRow(), step.selected);
        EXPECT_EQ(Candidate(), "none");
        EXPECT_TRUE(Eval("area.modified").toBool());
    }
    EXPECT_FALSE(Enabled("audioLayoutRemoveButton"));
}

TEST_F(DeviceAudioLayoutAreaTest, AStoredRowRemovedAndAddedBackIsItsAbonentAgainAndUnmodified)
{
    Open({LayoutDevice("io", 4, json::array({LayoutAbonent("a0", 0, "MonoIo"), LayoutAbonent("a2", 2, "StereoIn")}))},
         "io");
    ClickRow(1);
    Press("audioLayoutRemoveButton");
    EXPECT_TRUE(Eval("area.modified").toBool());
    EXPECT_TRUE(Enabled("audioLayoutApplyButton"));
    Choose(2, "StereoIn");
    Press("audioLayoutAddButton");
    EXPECT_EQ(NamedRows(), "0:MonoIo:a0 2:StereoIn:a2");
    EXPECT_EQ(InArea("layout_model.getRow(1).title").toString().toStdString(), "Title a2");
    EXPECT_FALSE(Eval("area.modified").toBool());
    EXPECT_FALSE(Enabled("audioLayoutApplyButton"));

    // Another mode at the same channel is a new abonent.
    ClickRow(1);
    Press("audioLayoutRemoveButton");
    Choose(2, "StereoOut");
    Press("audioLayoutAddButton");
    EXPECT_EQ(NamedRows(), "0:MonoIo:a0 2:StereoOut");
    EXPECT_TRUE(Eval("area.modified").toBool());
    // Reset brings the stored layout back.
    Press("audioLayoutResetButton");
    EXPECT_EQ(NamedRows(), "0:MonoIo:a0 2:StereoIn:a2");
    EXPECT_FALSE(Eval("area.modified").toBool());
}

TEST_F(DeviceAudioLayoutAreaTest, ApplySendsTheWholeLayoutInRowOrderAndClearAnEmptyOne)
{
    Open({LayoutDevice("io", 8, json::array({LayoutAbonent("a0", 0, "Default"), LayoutAbonent("a4", 4, "StereoOut")}))},
         "io");
    Choose(2, "MonoIn");
    Press("audioLayoutAddButton");
    Choose(2, "MonoOut");
    Press("audioLayoutAddButton");
    Press("audioLayoutApplyButton");
    const auto sent = SentLayouts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "io");
    EXPECT_EQ(sent[0].second, Sent({{0, "MonoIo"}, {2, "MonoIn"}, {2, "MonoOut"}, {4, "StereoOut"}}));
    EXPECT_NE(Eval("area.changeAudioIoLayoutRequestId").toInt(), -1);

    // Clear on a layout with rows makes it modified; Apply sends no rows.
    Press("audioLayoutResetButton");
    EXPECT_EQ(Eval("area.changeAudioIoLayoutRequestId").toInt(), -1) << "a reload forgets the request";
    Press("audioLayoutClearButton");
    EXPECT_EQ(Rows(), "");
    EXPECT_TRUE(Eval("area.modified").toBool());
    EXPECT_EQ(Offered().substr(0, 2), "0:");
    Press("audioLayoutApplyButton");
    const auto cleared = SentLayouts();
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].second, json::array());

    // Clear on an empty layout changes nothing.
    Open({LayoutDevice("empty", 2, json::array())}, "empty");
    Press("audioLayoutClearButton");
    EXPECT_FALSE(Eval("area.modified").toBool());
}

// Fault mended: after a completed apply the stored copy was still the old
// layout, and with no reload (a change of modes keeps the device's counts)
// changing a row back read as unmodified and could not be applied.
TEST_F(DeviceAudioLayoutAreaTest, OnlyTheAwaitedAnswerCountsAndACompletedApplyBecomesTheStoredLayout)
{
    Open({LayoutDevice("io", 4, json::array({LayoutAbonent("a0", 0, "MonoIo")}))}, "io");
    ClickRow(0);
    Press("audioLayoutRemoveButton");
    Choose(0, "MonoIn");
    Press("audioLayoutAddButton");
    // A request the client refuses awaits no answer; the edit stays.
    client.SetRefusing(true);
    Press("audioLayoutApplyButton");
    client.SetRefusing(false);
    ASSERT_EQ(SentLayouts().size(), 1u);
    EXPECT_EQ(Eval("area.changeAudioIoLayoutRequestId").toInt(), -1);
    EXPECT_TRUE(Eval("area.modified").toBool());
    EXPECT_EQ(NamedRows(), "0:MonoIn");
    Press("audioLayoutApplyButton");
    ASSERT_EQ(SentLayouts().size(), 1u);
    const int first = Eval("area.changeAudioIoLayoutRequestId").toInt();
    ASSERT_NE(first, -1);

    struct Answer
    {
        const char* name;
        bool completed;
        int id;
        int awaited; // the awaited id after it
        bool modified;
    };
    const Answer answers[] = {
        {"another request completed", true, first + 100, first, true},
        {"another request failed", false, first + 100, first, true},
        {"the awaited request failed", false, first, -1, true},
    };
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.name);
        if (answer.completed)
            BridgeCalls().EmitRequestCompleted(answer.id);
        else
            BridgeCalls().EmitRequestFailed(answer.id, QStringLiteral("Failed"), QStringLiteral("detail"));
        harness->Settle();
        EXPECT_EQ(Eval("area.changeAudioIoLayoutRequestId").toInt(), answer.awaited);
        EXPECT_EQ(Eval("area.modified").toBool(), answer.modified);
        EXPECT_EQ(NamedRows(), "0:MonoIn") << "the rows stay";
        EXPECT_TRUE(Enabled("audioLayoutApplyButton"));
    }
    // Applied again, and this time completed.
    Press("audioLayoutApplyButton");
    ASSERT_EQ(SentLayouts().size(), 1u);
    const int second = Eval("area.changeAudioIoLayoutRequestId").toInt();
    ASSERT_NE(second, first);
    BridgeCalls().EmitRequestCompleted(second);
    harness->Settle();
    EXPECT_EQ(Eval("area.changeAudioIoLayoutRequestId").toInt(), -1);
    EXPECT_FALSE(Eval("area.modified").toBool());
    EXPECT_EQ(NamedRows(), "0:MonoIn");

    // The server kept the abonent count (no reload): the layout as it was
    // before is an edit of the applied one and can be applied.
    ClickRow(0);
    Press("audioLayoutRemoveButton");
    Choose(0, "MonoIo");
    Press("audioLayoutAddButton");
    EXPECT_TRUE(Eval("area.modified").toBool());
    ASSERT_TRUE(Enabled("audioLayoutApplyButton"));
    Press("audioLayoutApplyButton");
    const auto sent = SentLayouts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, Sent({{0, "MonoIo"}}));
}

TEST_F(DeviceAudioLayoutAreaTest, RowsWithConnectionsOrOnDectBoardsLockRemoveAndClear)
{
    struct Case
    {
        const char* name;
        const char* board;
        bool connected;
        bool clear;
        bool remove;
        const char* message;
    };
    const Case cases[] = {
        {"a plain row", "Analog", false, true, true, " "},
        {"a row with connections", "Analog", true, false, false, "Cannot remove abonent which has intercom connections"},
        {"a row on a DECT board", "DECT", false, false, false, " "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open({LayoutDevice("io", 4,
                           json::array({LayoutAbonent("a0", 0, "MonoIo", c.board), LayoutAbonent("a1", 1, "MonoIo")}),
                           {c.board})},
             nullptr);
        if (c.connected)
            manager->LoadConnections(datamanagertest::SharedConnections({datamanagertest::ConnectionOf(
                L"c1", {datamanagertest::ConnectionMember(QStringLiteral("a0")),
                        datamanagertest::ConnectionMember(QStringLiteral("a1"))})}));
        harness->Settle();
        Show("io");
        EXPECT_EQ(Enabled("audioLayoutClearButton"), c.clear);
        EXPECT_EQ(Eval("area.anyAbonentHasConnections").toBool(), c.connected);
        EXPECT_EQ(Eval("area.isThereAtLeastOneDect").toBool(), std::string(c.board) == "DECT");
        // The drawn "Has connections" cell reads as a yes or no.
        EXPECT_EQ(DrawnCell(0, 4), c.connected ? "Yes" : "No");
        ClickRow(0);
        ASSERT_EQ(SelectedRow(), 0);
        EXPECT_EQ(Enabled("audioLayoutRemoveButton"), c.remove);
        EXPECT_EQ(Named("audioLayoutMessage")->property("text").toString().toStdString(), c.message);
        // The other row is on no board.
        ClickRow(1);
        EXPECT_EQ(Enabled("audioLayoutRemoveButton"), !c.connected) << "a1 shares the connection";
        ClickRow(1);
        EXPECT_EQ(SelectedRow(), -1) << "a second click clears the selection";
        EXPECT_EQ(Named("audioLayoutMessage")->property("text").toString().toStdString(), " ");
        EXPECT_FALSE(Enabled("audioLayoutRemoveButton"));
    }
}

TEST_F(DeviceAudioLayoutAreaTest, TheDevicesCountsReloadItAndItsServerStateTheBoardsOnly)
{
    Open({LayoutDevice("io", 4, json::array({LayoutAbonent("a0", 0, "MonoIo")}), {"AES"})}, "io");
    Choose(2, "MonoIn");
    Press("audioLayoutAddButton");
    Press("audioLayoutApplyButton");
    ASSERT_NE(Eval("area.changeAudioIoLayoutRequestId").toInt(), -1);

    // The server made an abonent: the layout is reloaded, the edit and the
    // awaited request dropped.
    const RestApi::Device grown =
        LayoutDevice("io", 4, json::array({LayoutAbonent("a0", 0, "MonoIo"), LayoutAbonent("a3", 3, "MonoOut")}), {"AES"});
    manager->OnAbonentsAdded(grown, {grown.abonents[1]});
    harness->Settle();
    EXPECT_EQ(NamedRows(), "0:MonoIo:a0 3:MonoOut:a3");
    EXPECT_FALSE(Eval("area.modified").toBool());
    EXPECT_EQ(Eval("area.changeAudioIoLayoutRequestId").toInt(), -1);

    // More channels: reloaded too.
    Choose(1, "MonoIn");
    Press("audioLayoutAddButton");
    ASSERT_TRUE(Eval("area.modified").toBool());
    manager->OnDeviceChanged(
        LayoutDevice("io", 6, json::array({LayoutAbonent("a0", 0, "MonoIo"), LayoutAbonent("a3", 3, "MonoOut")}),
                     {"AES", "DECT"}));
    harness->Settle();
    EXPECT_EQ(NamedRows(), "0:MonoIo:a0 3:MonoOut:a3");
    EXPECT_FALSE(Eval("area.modified").toBool());
    EXPECT_EQ(Named("audioLayoutCountLabel")->property("text").toString().toStdString(), "I/O count: 6");
    EXPECT_EQ(Offered().substr(Offered().rfind(' ') + 1), "5:MonoIn,MonoOut,MonoIo");

    // A change of the device's enabled state on the server reloads the
    // boards (the count's reload came before the new boards) and keeps the
    // rows' edit.
    Choose(5, "MonoOut");
    Press("audioLayoutAddButton");
    // (The device object tells of it also when an edit of it is reset.)
    Eval("area.device.title = 'Edited'; area.device.resetChanges()");
    harness->Settle();
    EXPECT_EQ(NamedRows(), "0:MonoIo:a0 3:MonoOut:a3 5:MonoOut");
    EXPECT_TRUE(Eval("area.modified").toBool());
    EXPECT_EQ(Eval("area.storedAudioIoBoardsLayout.map(b => b.boardName).join(',')").toString().toStdString(), "AES,DECT");
    EXPECT_EQ(InArea("boards_model.rowCount").toInt(), 2);
}

// Fault mended: Down on the last row and Up without a selection moved the
// selection outside the rows.
TEST_F(DeviceAudioLayoutAreaTest, DownAndUpMoveTheSelectionWithinTheRowsAndScrollToShowIt)
{
    json abonents = json::array();
    for (int channel = 0; channel < 16; ++channel)
        abonents.push_back(LayoutAbonent("a" + std::to_string(channel), channel, "MonoIo"));
    Open({LayoutDevice("io", 16, abonents)}, "io");
    // A short table: the rows do not all fit.
    Eval("area.anchors.fill = undefined; area.width = 700; area.height = 400");
    harness->Settle();
    const double viewHeight = InTable("table.height").toDouble();
    ASSERT_LT(viewHeight, 16 * 27.0);
    ClickRow(0);
    ASSERT_EQ(SelectedRow(), 0);
    ClickRow(0);
    ASSERT_EQ(SelectedRow(), -1);
    ASSERT_TRUE(InTable("table.activeFocus").toBool());

    harness->Key(Qt::Key_Up);
    EXPECT_EQ(SelectedRow(), -1) << "Up without a selection";
    for (int row = 0; row < 16; ++row)
    {
        harness->Key(Qt::Key_Down);
        ASSERT_EQ(SelectedRow(), row);
        const double contentY = InTable("table.contentY").toDouble();
        EXPECT_GE(contentY + viewHeight, (row + 1) * 27.0 - 0.5) << "row " << row << " shown whole";
        EXPECT_LE(contentY, row * 27.0 + 0.5);
    }
    const double bottom = InTable("table.contentY").toDouble();
    harness->Key(Qt::Key_Down);
    EXPECT_EQ(SelectedRow(), 15) << "Down on the last row";
    EXPECT_EQ(InTable("table.contentY").toDouble(), bottom) << "no scroll beyond the rows";
    EXPECT_EQ(InArea("table.selectedIoData.id").toString().toStdString(), "a15");
    for (int row = 14; row >= -1; --row)
    {
        harness->Key(Qt::Key_Up);
        ASSERT_EQ(SelectedRow(), row);
        if (row >= 0)
        {
            EXPECT_LE(InTable("table.contentY").toDouble(), row * 27.0 + 0.5) << "row " << row << " shown";
        }
    }
    EXPECT_EQ(InTable("table.contentY").toDouble(), 0.0);
    harness->Key(Qt::Key_Up);
    EXPECT_EQ(SelectedRow(), -1);
    // Other keys are the table's too: nothing else reacts.
    harness->Key(Qt::Key_Space);
    EXPECT_TRUE(InTable("table.activeFocus").toBool());
}
// A count the record carries past what any device has (unsigned and
// unbounded on the wire) is refused: the area lays out no channel (no plug,
// no channel on offer), loads none of the device's rows, and says why in
// its status row and in the error list. At the limit everything is laid
// out.
TEST_F(DeviceAudioLayoutAreaTest, AChannelCountPastTheLimitBuildsNoPlugsAndIsSaidRefused)
{
    for (const std::int64_t count : {std::int64_t{257}, std::int64_t{3000000}, std::int64_t{4294967295}})
    {
        SCOPED_TRACE(count);
        const qsizetype errors = bridge.ErrorLines().size();
        Open({LayoutDevice("io", count, json::array({LayoutAbonent("a0", 0, "MonoIo")}))}, "io");
        EXPECT_EQ(InGrid("in_plugs.count").toInt(), 0);
        EXPECT_EQ(InGrid("out_plugs.count").toInt(), 0);
        EXPECT_EQ(Offered(), "");
        EXPECT_EQ(Rows(), "");
        const std::string said = "Device io reports " + std::to_string(count) +
                                 " audio channels, more than the 256 the layout editor shows: its layout is not shown";
        EXPECT_EQ(Named("audioLayoutMessage")->property("text").toString().toStdString(), said);
        EXPECT_EQ(Named("audioLayoutCountLabel")->property("text").toString().toStdString(),
                  "I/O count: " + std::to_string(count));
        ASSERT_EQ(bridge.ErrorLines().size(), errors + 1);
        EXPECT_TRUE(bridge.ErrorLines().back().endsWith(QString::fromStdString(said)))
            << bridge.ErrorLines().back().toStdString();
    }
    const qsizetype errors = bridge.ErrorLines().size();
    Open({LayoutDevice("io", 256, json::array({LayoutAbonent("a0", 0, "MonoIo")}))}, "io");
    EXPECT_EQ(InGrid("in_plugs.count").toInt(), 256);
    EXPECT_EQ(Rows(), "0:1:a0");
    EXPECT_EQ(Named("audioLayoutMessage")->property("text").toString().toStdString(), " ");
    EXPECT_EQ(bridge.ErrorLines().size(), errors);
}

// The mode texts come from the converter. After a live switch the drawn mode
// cells (the same items, not new ones) and the mode box's entries read in
// the new language, and neither the candidate nor the table's selection
// changes; back in English, the same.
TEST_F(DeviceAudioLayoutAreaTest, ALiveLanguageSwitchRedrawsTheModeCellsAndTheModeListKeepingTheChoices)
{
    Open({LayoutDevice("io", 4, json::array({LayoutAbonent("a0", 0, "MonoIo"), LayoutAbonent("a2", 2, "StereoIn")}))},
         "io");
    Choose(1, "MonoOut");
    harness->Grab();
    ASSERT_EQ(DrawnCell(0, 1), "Mono In/Out");
    ASSERT_EQ(ModeBoxTexts(), "Mono In,Mono Out,Mono In/Out / Mono Out");
    QObject* const drawnModeCell = InTable("table.itemAtCell(Qt.point(1, 0))").value<QObject*>();
    const std::string offered = Offered();
    guitest::LiveLanguageSwitch language(bridge, harness->Engine());

    language.To(OrvanelCommon::Ui::UiLanguage::ru_RU);
    harness->Settle();
    EXPECT_EQ(DrawnCell(0, 1), "Моно вход/выход");
    EXPECT_EQ(DrawnCell(1, 1), "Стерео вход");
    EXPECT_EQ(InTable("table.itemAtCell(Qt.point(1, 0))").value<QObject*>(), drawnModeCell);
    EXPECT_EQ(ModeBoxTexts(), "Моно вход,Моно выход,Моно вход/выход / Моно выход");
    EXPECT_EQ(Candidate(), "1:MonoOut");
    EXPECT_EQ(Offered(), offered);
    EXPECT_EQ(Rows(), "0:1:a0 2:5:a2");

    ClickRow(1);
    ASSERT_EQ(SelectedRow(), 1);
    ASSERT_EQ(Candidate(), "none");
    language.To(OrvanelCommon::Ui::UiLanguage::en_US);
    harness->Settle();
    EXPECT_EQ(DrawnCell(0, 1), "Mono In/Out");
    EXPECT_EQ(DrawnCell(1, 1), "Stereo In");
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(Candidate(), "none");
    // The channel box's list is built again too; a channel chosen now offers
    // its modes in English.
    Choose(3, "MonoOut");
    EXPECT_EQ(ModeBoxTexts(), "Mono Out / Mono Out");
    EXPECT_FALSE(Eval("area.modified").toBool());
}
} // namespace

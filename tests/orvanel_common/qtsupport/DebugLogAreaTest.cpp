// The debug-log view over the real view model, fed by a synchronous debug
// log through its sniffer, with the debug log's settings file in a temporary
// folder, driven as a user does: the filter field and the search button,
// following the end of the record list, the two copies read back from the
// clipboard, clearing, the level box (each real change written once, the
// level already set never), the stream list (its trailing empty row, the add
// menu, typed and picked ids, apply and undo), everything that would edit
// the settings disabled while the view model cannot store them, the close
// button, and the Russian texts from the module's catalogue.

#include "QuickViewHarness.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "qtsupport/UiDebugLogger.h"

#include "EnvTestDebugLog.h"
#include "SynchronousDebugLog.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace debuglogareatest
{
using QtCommon::UiDebugLogger;
using QtCommon::UiDebugLogSniffer;

const char kDebugLogAreaStyle[] = "Fusion";
const char kDefaultSettings[] = R"({"LoggingLevel":2,"MaxDaysKeepAlive":9,"LogStates":[{"Rtp":true},{"Sip":false}]})";
// The streams the debug log knows, besides those of the settings file.
const wchar_t* const kKnownStreams[] = {L"Rtp", L"Sip", L"Tcp", L"Udp"};

// The view filling an 800 x 600 host, over the view model itself or over a
// stand-in that passes the members the level box uses through to it and
// records each level written (`levelCalls`). %1: "testLogger" or "spy";
// %2: whether the view shows its own close button.
const char kHostQml[] = R"(
import QtQuick
import qt_common_gui

Item {
    id: host
    width: 800
    height: 600
    property var levelCalls: []
    QtObject {
        id: spy
        readonly property var debugLogFilterModel: testLogger.debugLogFilterModel
        property string debugLogFilterString: ""
        function canEditDebugLogSettings() { return testLogger.canEditDebugLogSettings() }
        function getDebugLogStates() { return testLogger.getDebugLogStates() }
        function getAllDebugLogStreamIds() { return testLogger.getAllDebugLogStreamIds() }
        function getDebugLogLevel() { return testLogger.getDebugLogLevel() }
        function setDebugLogLevel(level) {
            host.levelCalls.push(level)
            return testLogger.setDebugLogLevel(level)
        }
    }
    DebugLogArea {
        objectName: "area"
        anchors.fill: parent
        debugLogger: %1
        closeButtonVisible: %2
    }
}
)";

// The view inside the popup its close button closes.
const char kPopupHostQml[] = R"(
import QtQuick
import QtQuick.Controls
import qt_common_gui

Item {
    width: 800
    height: 600
    Popup {
        id: logs_popup
        objectName: "popup"
        width: 700
        height: 500
        visible: true
        closePolicy: Popup.NoAutoClose
        DebugLogArea {
            anchors.fill: parent
            debugLogger: %1
            closeButtonVisible: %2
        }
    }
}
)";

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The text part of a formatted record ("<time> @ <thread> @ <text>").
QString TextOf(const QString& line)
{
    return line.section(QStringLiteral(" @ "), 2);
}

class DebugLogAreaTest : public ::testing::Test
{
protected:
    ~DebugLogAreaTest() override
    {
        // The view goes before the view model it shows.
        harness.reset();
        logger.reset();
    }

    // The debug log over `settings` (its settings file in the folder), the
    // view model fed by it and the view loaded.
    void Start(const std::string& settings = kDefaultSettings, const char* model = "testLogger",
               const char* qml = kHostQml, bool closeButton = false)
    {
        attached.reset();
        WriteFile(SettingsPath(), settings);
        log = testsupport::MakeSynchronousDebugLog(dir, L"ui");
        attached = std::make_unique<envtest::ScopedProcessDebugLog>(log);
        for (const wchar_t* id : kKnownStreams)
            (void)log->GetLogStreamState(id);
        logger = std::make_unique<UiDebugLogger>();
        logger->init(std::make_unique<UiDebugLogSniffer>());
        QQmlEngine::setObjectOwnership(logger.get(), QQmlEngine::CppOwnership);
        harness->SetContextProperty(QStringLiteral("testLogger"), logger.get());
        root = harness->Load(QString::fromLatin1(qml).arg(QString::fromLatin1(model),
                                                            closeButton ? QStringLiteral("true") : QStringLiteral("false")));
        ASSERT_NE(root, nullptr);
        // Real geometry before the first click.
        harness->Grab();
        harness->Settle();
    }

    std::filesystem::path SettingsPath() const { return dir / "ui.log_settings.json"; }
    JSON::Value Settings() const
    {
        JSON::Value value;
        EXPECT_TRUE(JSON::ParseFile(SettingsPath().wstring(), value));
        return value;
    }
    std::wstring LogStatesWritten() const { return Settings().GetItem(L"LogStates").ToString(); }

    // A click as a user makes it on what the window shows: laid out for a
    // frame before, and the frame it leads to after.
    void ClickOn(QQuickItem* item)
    {
        harness->Grab();
        harness->Click(item);
        harness->Grab();
        harness->Settle();
    }
    QQuickItem* Part(const char* name) { return harness->Find(QString::fromLatin1(name)); }
    QVariant Eval(QQuickItem* scope, const char* expression)
    {
        return harness->Eval(scope, QString::fromLatin1(expression));
    }
    bool Enabled(const char* name) { return Part(name)->isEnabled(); }
    bool Visible(const char* name) { return Part(name)->isVisible(); }

    // Records logged one by one and shown (the list follows them, if it
    // does, once the queued work has run).
    void FeedTexts(const QStringList& texts)
    {
        QAbstractItemModel* records = logger->debugLogFilterModel();
        const int before = records->rowCount();
        for (const QString& text : texts)
            log->Log(std::wstring_view(text.toStdWString()), 0);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return records->rowCount() >= before + texts.size();
        }));
        harness->Grab();
        harness->Settle();
    }
    // "record <row>" for the next `count` rows.
    void Feed(int count)
    {
        const int before = logger->debugLogFilterModel()->rowCount();
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts.append(QStringLiteral("record %1").arg(before + i));
        FeedTexts(texts);
    }
    QStringList ShownTexts()
    {
        QStringList texts;
        QAbstractItemModel* model = logger->debugLogFilterModel();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(TextOf(model->index(row, 0).data().toString()));
        return texts;
    }
    // The rows whose items the record list shows, first and last, from the
    // items' own geometry.
    std::pair<int, int> VisibleRows()
    {
        const QVariantList rows = Eval(Part("recordList"), R"((function () {
            let first = -1, last = -1
            for (let i = 0; i < contentItem.children.length; ++i) {
                const item = contentItem.children[i]
                if (item.display === undefined || item.y >= contentY + height || item.y + item.height <= contentY)
                    continue
                first = first < 0 ? item.index : Math.min(first, item.index)
                last = Math.max(last, item.index)
            }
            return [first, last]
        })())").toList();
        return {rows[0].toInt(), rows[1].toInt()};
    }
    bool LastRowShown()
    {
        const int count = Part("recordList")->property("count").toInt();
        return count > 0 && VisibleRows().second == count - 1;
    }
    // A click on the record list's scroll bar at a fraction of its length.
    void ScrollBarClick(double fraction)
    {
        QQuickItem* bar = Part("recordScrollBar");
        harness->ClickAt(bar, QPointF(bar->width() / 2, bar->height() * fraction));
        harness->Grab();
        harness->Settle();
    }
    // The clipboard after a choice of the copy menu ("copyAllItem",
    // "copyVisibleItem"); "untouched" when it copied nothing.
    QString CopyThrough(const char* item)
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        ClickOn(Part("copyButton"));
        ClickOn(MenuEntry("copyMenu", QString::fromLatin1(item)));
        return QGuiApplication::clipboard()->text();
    }
    // A level picked in the open level box with the keys, as a user steps
    // through its list and takes one.
    void PickLevel(int steps)
    {
        ClickOn(Part("levelBox"));
        for (int i = 0; i < std::abs(steps); ++i)
            harness->Key(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        harness->Key(Qt::Key_Return);
    }

    void ShowSettingsPage()
    {
        ClickOn(Part("settingsTab"));
    }
    int StreamRows() { return Part("streamList")->property("count").toInt(); }
    // A click on a part of a stream row, and the frame it leads to.
    void ClickRowPart(int row, const char* name)
    {
        ClickOn(StreamRowPart(row, name));
    }
    QQuickItem* StreamRowPart(int row, const char* name)
    {
        auto* item = qvariant_cast<QQuickItem*>(harness->Eval(Part("streamList"), QStringLiteral("itemAtIndex(%1)").arg(row)));
        EXPECT_NE(item, nullptr) << "no row " << row;
        QQuickItem* part = item ? item->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(part, nullptr) << name << " of row " << row;
        return part;
    }
    // The rows as "<id>:<0|1>", the trailing row included.
    std::vector<std::string> StreamRowTexts()
    {
        // The list lays its rows out for the frame.
        harness->Grab();
        std::vector<std::string> rows;
        for (int row = 0; row < StreamRows(); ++row)
            rows.push_back(StreamRowPart(row, "streamIdField")->property("text").toString().toStdString() + ":" +
                           (StreamRowPart(row, "streamEnabledBox")->property("checked").toBool() ? "1" : "0"));
        return rows;
    }
    // The id field of a row: clicked, emptied, `text` typed and Enter.
    void TypeId(int row, const QString& text)
    {
        ClickRowPart(row, "streamIdField");
        harness->Key(Qt::Key_A, Qt::ControlModifier);
        harness->Key(Qt::Key_Backspace);
        harness->Type(text);
        harness->Key(Qt::Key_Return);
        harness->Grab();
        harness->Settle();
    }
    // A menu of the view by its objectName.
    QObject* Menu(const char* name)
    {
        auto* menu = root->findChild<QObject*>(QString::fromLatin1(name));
        EXPECT_NE(menu, nullptr) << "no menu " << name;
        return menu;
    }
    bool MenuOpened(const char* name) { return Menu(name)->property("opened").toBool(); }
    // The texts of a menu's items, in order.
    QStringList MenuTexts(const char* name)
    {
        return harness->Eval(Menu(name), QStringLiteral("(function () { const texts = []; "
                                                         "for (let i = 0; i < count; ++i) texts.push(itemAt(i).text); "
                                                         "return texts })()"))
            .toStringList();
    }
    // The item of an open menu named `item`.
    QQuickItem* MenuEntry(const char* name, const QString& item)
    {
        QObject* menu = Menu(name);
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i)
        {
            auto* entry = qvariant_cast<QQuickItem*>(harness->Eval(menu, QStringLiteral("itemAt(%1)").arg(i)));
            if (entry && entry->objectName() == item)
                return entry;
        }
        ADD_FAILURE() << "no item " << item.toStdString() << " in " << name;
        return nullptr;
    }
    // A click on the add button; the ids its menu offers when it opened.
    QStringList AddMenuIds()
    {
        ClickOn(Part("addStreamButton"));
        return MenuOpened("addStreamMenu") ? MenuTexts("addStreamMenu") : QStringList();
    }
    void PickStream(const char* id)
    {
        ASSERT_TRUE(MenuOpened("addStreamMenu"));
        ClickOn(MenuEntry("addStreamMenu", QStringLiteral("addStream_") + QString::fromLatin1(id)));
    }

    testsupport::TempDir dir;
    std::unique_ptr<qttest::QuickViewHarness> harness = std::make_unique<qttest::QuickViewHarness>(kDebugLogAreaStyle);
    std::shared_ptr<CDebugLog> log;
    std::unique_ptr<envtest::ScopedProcessDebugLog> attached;
    std::unique_ptr<UiDebugLogger> logger;
    QQuickItem* root = nullptr;
};

TEST_F(DebugLogAreaTest, TheFilterFieldShowsWhileSearchingOrHoldingTextAndFiltersAsTyped)
{
    Start();
    FeedTexts({"Alpha one", "beta two", "ALPHA three", "gamma [a.*]"});
    EXPECT_FALSE(Visible("filterField"));
    EXPECT_TRUE(Enabled("searchButton"));

    ClickOn(Part("searchButton"));
    ASSERT_TRUE(Visible("filterField"));
    EXPECT_TRUE(Part("filterField")->hasActiveFocus());
    struct Step
    {
        const char* typed;
        QStringList shown;
    };
    const Step steps[] = {
        {"alpha", {"Alpha one", "ALPHA three"}},
        {" T", {"ALPHA three"}},
        {"x", {}},
    };
    for (const Step& step : steps)
    {
        harness->Type(QString::fromLatin1(step.typed));
        EXPECT_EQ(ShownTexts(), step.shown) << step.typed;
        EXPECT_EQ(Part("recordList")->property("count").toInt(), step.shown.size()) << step.typed;
        EXPECT_FALSE(Enabled("searchButton")) << "an active filter cannot be hidden";
    }
    EXPECT_EQ(logger->debugLogFilterString(), QStringLiteral("alpha Tx"));
    // A click on the disabled button leaves the field and its filter.
    ClickOn(Part("searchButton"));
    EXPECT_TRUE(Visible("filterField"));

    ClickOn(Part("filterField"));
    harness->Key(Qt::Key_A, Qt::ControlModifier);
    harness->Key(Qt::Key_Backspace);
    EXPECT_EQ(ShownTexts().size(), 4);
    EXPECT_TRUE(logger->debugLogFilterString().isEmpty());
    EXPECT_TRUE(Enabled("searchButton"));
    EXPECT_TRUE(Visible("filterField")) << "still searching";
    ClickOn(Part("searchButton"));
    EXPECT_FALSE(Visible("filterField"));

    // The filter lives in the view model: a view made later shows it.
    logger->setDebugLogFilterString(QStringLiteral("beta"));
    root = harness->Load(QString::fromLatin1(kHostQml).arg(QStringLiteral("testLogger"), QStringLiteral("false")));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Visible("filterField"));
    EXPECT_EQ(Part("filterField")->property("text").toString(), QStringLiteral("beta"));
    EXPECT_FALSE(Enabled("searchButton"));
}

TEST_F(DebugLogAreaTest, TheListFollowsTheEndUntilScrolledUpAndAgainOnceBackAtTheLastRow)
{
    Start();
    Feed(3);
    EXPECT_TRUE(LastRowShown()) << "a short list";
    Feed(200);
    ASSERT_TRUE(Part("recordScrollBar")->isVisible());
    EXPECT_TRUE(LastRowShown());
    Feed(5);
    EXPECT_TRUE(LastRowShown());

    ScrollBarClick(0.3);
    ASSERT_FALSE(LastRowShown());
    const std::pair<int, int> shown = VisibleRows();
    Feed(20);
    EXPECT_EQ(VisibleRows(), shown) << "stays where the user scrolled to";

    ScrollBarClick(0.995);
    ASSERT_TRUE(LastRowShown());
    Feed(20);
    EXPECT_TRUE(LastRowShown()) << "follows again";
    EXPECT_EQ(Part("recordList")->property("count").toInt(), 248);
}

TEST_F(DebugLogAreaTest, AClickMakesARowCurrentAndAClickOnTheCurrentRowClearsIt)
{
    // On touch systems only the current row's text is enabled (and so
    // selectable), and it is highlighted; elsewhere every row's text is.
    for (const bool mobile : {false, true})
    {
        SCOPED_TRACE(mobile);
        harness.reset();
        logger.reset();
        harness = std::make_unique<qttest::QuickViewHarness>(kDebugLogAreaStyle);
        Start();
        Part("area")->setProperty("isMobileOs", mobile);
        Feed(5);
        QQuickItem* list = Part("recordList");
        const auto row = [&](int index) {
            return qvariant_cast<QQuickItem*>(harness->Eval(list, QStringLiteral("itemAtIndex(%1)").arg(index)));
        };
        const auto textEnabled = [&](int index) { return row(index)->childItems().at(1)->isEnabled(); };
        const auto highlighted = [&](int index) { return row(index)->childItems().at(0)->isVisible(); };
        EXPECT_EQ(list->property("currentIndex").toInt(), -1);
        EXPECT_EQ(textEnabled(1), !mobile);

        ClickOn(row(1));
        EXPECT_EQ(list->property("currentIndex").toInt(), 1);
        EXPECT_TRUE(textEnabled(1));
        EXPECT_EQ(textEnabled(3), !mobile);
        EXPECT_EQ(highlighted(1), mobile);
        EXPECT_FALSE(highlighted(3));
        ClickOn(row(3));
        EXPECT_EQ(list->property("currentIndex").toInt(), 3);
        ClickOn(row(3));
        EXPECT_EQ(list->property("currentIndex").toInt(), -1);
        EXPECT_EQ(textEnabled(3), !mobile);
        EXPECT_FALSE(highlighted(3));
    }
}

TEST_F(DebugLogAreaTest, CopyAllTakesEveryRecordAndCopyVisibleTheShownRows)
{
    Start();
    Feed(4);
    EXPECT_EQ(CopyThrough("copyVisibleItem"), QStringLiteral("untouched")) << "a list that does not fill the view";
    Feed(150);
    // Following the end: the visible rows end with the last one.
    QString copied = CopyThrough("copyVisibleItem");
    std::pair<int, int> rows = VisibleRows();
    ASSERT_EQ(rows.second, 153);
    QStringList lines = copied.split(u'\n');
    ASSERT_EQ(lines.size(), rows.second - rows.first + 1);
    EXPECT_EQ(TextOf(lines.front()), QStringLiteral("record %1").arg(rows.first));
    EXPECT_EQ(TextOf(lines.back()), QStringLiteral("record 153"));

    ScrollBarClick(0.5);
    rows = VisibleRows();
    ASSERT_LT(rows.second, 153);
    lines = CopyThrough("copyVisibleItem").split(u'\n');
    ASSERT_EQ(lines.size(), rows.second - rows.first + 1);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(TextOf(lines[i]), QStringLiteral("record %1").arg(rows.first + i));

    // Copy all ignores the filter.
    logger->setDebugLogFilterString(QStringLiteral("record 15"));
    harness->Settle();
    lines = CopyThrough("copyAllItem").split(u'\n');
    ASSERT_EQ(lines.size(), 154);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(TextOf(lines[i]), QStringLiteral("record %1").arg(i));
}

TEST_F(DebugLogAreaTest, ClearEmptiesTheListWhichThenFollowsNewRecords)
{
    Start();
    Feed(150);
    ScrollBarClick(0.2);
    ClickOn(Part("clearButton"));
    EXPECT_EQ(logger->debugLogFilterModel()->rowCount(), 0);
    EXPECT_EQ(Part("recordList")->property("count").toInt(), 0);
    EXPECT_EQ(CopyThrough("copyAllItem"), QStringLiteral("untouched"));
    Feed(150);
    EXPECT_TRUE(LastRowShown());
}

TEST_F(DebugLogAreaTest, TheLevelBoxWritesEachRealChangeOnceAndNeverTheLevelSet)
{
    struct Case
    {
        int fileLevel;
        // The box's current row when shown (-1: none).
        int shownRow;
        // Key steps in the open box before Return.
        int steps;
        std::vector<int> calls;
        int levelAfter;
    };
    const Case cases[] = {
        {2, 2, 2, {4}, 4},
        {2, 2, 0, {}, 2},
        {5, 5, -5, {0}, 0},
        {7, -1, 1, {0}, 0},
        {-1, -1, 4, {3}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fileLevel);
        // A view and view model of its own per case: the level is read when
        // the view model is made.
        harness.reset();
        logger.reset();
        harness = std::make_unique<qttest::QuickViewHarness>(kDebugLogAreaStyle);
        Start("{\"LoggingLevel\":" + std::to_string(c.fileLevel) + ",\"LogStates\":[{\"Rtp\":true}]}", "spy");
        ShowSettingsPage();
        QQuickItem* box = Part("levelBox");
        EXPECT_EQ(box->property("currentIndex").toInt(), c.shownRow);
        if (c.shownRow < 0)
        {
            EXPECT_TRUE(box->property("displayText").toString().isEmpty());
        }
        EXPECT_EQ(Eval(root, "host.levelCalls.length").toInt(), 0) << "showing the level writes nothing";

        PickLevel(c.steps);
        QVariantList expected;
        for (int level : c.calls)
            expected.append(level);
        EXPECT_EQ(Eval(root, "host.levelCalls").toList(), expected);
        EXPECT_EQ(logger->getDebugLogLevel(), c.levelAfter);
        EXPECT_EQ(Settings().GetItem(L"LoggingLevel").GetInt32(), c.calls.empty() ? c.fileLevel : c.levelAfter);
        EXPECT_EQ(Settings().GetItem(L"LogStates").ToString(), L"[{\"Rtp\":true}]");
        EXPECT_FALSE(Enabled("applyButton")) << "the level is no edit of the stream list";
        EXPECT_FALSE(Enabled("undoButton"));
    }
}

TEST_F(DebugLogAreaTest, TheStreamListEndsWithOneEmptyRowWhoseDeleteIsDisabled)
{
    Start();
    ShowSettingsPage();
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtp:1", "Sip:0", ":0"}));
    for (int row = 0; row < StreamRows(); ++row)
        EXPECT_EQ(StreamRowPart(row, "streamDeleteButton")->isEnabled(), row < StreamRows() - 1) << row;
    EXPECT_FALSE(Enabled("applyButton"));
    EXPECT_FALSE(Enabled("undoButton"));

    ClickRowPart(0, "streamDeleteButton");
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Sip:0", ":0"}));
    EXPECT_TRUE(Enabled("applyButton"));
    EXPECT_TRUE(Enabled("undoButton"));
    // Clearing an id keeps its row before the trailing one.
    TypeId(0, QString());
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{":0", ":0"}));
    EXPECT_FALSE(StreamRowPart(1, "streamDeleteButton")->isEnabled());
    EXPECT_TRUE(StreamRowPart(0, "streamDeleteButton")->isEnabled());
}

TEST_F(DebugLogAreaTest, TheAddMenuOffersOnlyAbsentIdsAndPickedStreamsStartEnabled)
{
    Start();
    ShowSettingsPage();
    EXPECT_EQ(AddMenuIds(), (QStringList{"Tcp", "Udp"}));
    PickStream("Udp");
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtp:1", "Sip:0", "Udp:1", ":0"}));
    EXPECT_TRUE(Enabled("applyButton"));
    EXPECT_EQ(AddMenuIds(), QStringList{"Tcp"});
    PickStream("Tcp");
    EXPECT_TRUE(AddMenuIds().isEmpty());
    EXPECT_FALSE(MenuOpened("addStreamMenu")) << "every known id is present";

    // A cleared id is offered again.
    TypeId(1, QString());
    EXPECT_EQ(AddMenuIds(), QStringList{"Sip"});
    harness->Key(Qt::Key_Escape);
    EXPECT_FALSE(MenuOpened("addStreamMenu"));
}

TEST_F(DebugLogAreaTest, ATypedStreamStartsDisabledUnlessItsBoxWasCheckedFirst)
{
    Start();
    ShowSettingsPage();
    ClickRowPart(2, "streamEnabledBox");
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtp:1", "Sip:0", ":1"}));
    EXPECT_FALSE(Enabled("applyButton")) << "the trailing row is no stream yet";
    TypeId(2, QStringLiteral("Theirs"));
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtp:1", "Sip:0", "Theirs:1", ":0"}));
    EXPECT_TRUE(Enabled("applyButton"));
    TypeId(3, QStringLiteral("Mine"));
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtp:1", "Sip:0", "Theirs:1", "Mine:0", ":0"}));
    // Renaming a stream keeps its state; a toggle stores the new one.
    TypeId(0, QStringLiteral("Rtcp"));
    ClickRowPart(1, "streamEnabledBox");
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtcp:1", "Sip:1", "Theirs:1", "Mine:0", ":0"}));
    // Toggled back and renamed back: nothing differs from the saved states.
    ClickRowPart(1, "streamEnabledBox");
    TypeId(0, QStringLiteral("Rtp"));
    ClickRowPart(2, "streamDeleteButton");
    ClickRowPart(2, "streamDeleteButton");
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtp:1", "Sip:0", ":0"}));
    EXPECT_FALSE(Enabled("applyButton"));
    EXPECT_FALSE(Enabled("undoButton"));
}

TEST_F(DebugLogAreaTest, ApplyWritesTheNamedStreamsAndUndoRestoresTheSavedOnes)
{
    Start();
    ShowSettingsPage();
    AddMenuIds();
    PickStream("Tcp");
    TypeId(3, QStringLiteral("Mine"));
    TypeId(0, QString());
    ClickRowPart(1, "streamEnabledBox");
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{":1", "Sip:1", "Tcp:1", "Mine:0", ":0"}));

    ClickOn(Part("undoButton"));
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Rtp:1", "Sip:0", ":0"}));
    EXPECT_FALSE(Enabled("applyButton"));
    EXPECT_FALSE(Enabled("undoButton"));
    EXPECT_EQ(LogStatesWritten(), L"[{\"Rtp\":true},{\"Sip\":false}]") << "undo writes nothing";

    TypeId(0, QString());
    AddMenuIds();
    PickStream("Rtp");
    TypeId(3, QStringLiteral("Mine"));
    ClickOn(Part("applyButton"));
    EXPECT_EQ(LogStatesWritten(), L"[{\"Sip\":false},{\"Rtp\":true},{\"Mine\":false}]");
    const JSON::Value written = Settings();
    EXPECT_EQ(written.GetItem(L"LoggingLevel").GetInt32(), 2);
    EXPECT_EQ(written.GetItem(L"MaxDaysKeepAlive").GetInt32(), 9);
    EXPECT_EQ(logger->getDebugLogStates().size(), 3);
    EXPECT_EQ(StreamRowTexts(), (std::vector<std::string>{"Sip:0", "Rtp:1", "Mine:0", ":0"}));
    EXPECT_FALSE(Enabled("applyButton"));
    EXPECT_FALSE(Enabled("undoButton"));
}

TEST_F(DebugLogAreaTest, NothingThatWouldEditTheSettingsIsEnabledWhileTheyCannotBeStored)
{
    const std::string unreadable = R"({"LoggingLevel":4,"LogStates":[{"Rtp":true})";
    Start(unreadable);
    ASSERT_FALSE(logger->canEditDebugLogSettings());
    ShowSettingsPage();
    EXPECT_FALSE(Enabled("levelBox"));
    EXPECT_FALSE(Enabled("addStreamButton"));
    EXPECT_FALSE(Enabled("applyButton"));
    EXPECT_FALSE(Enabled("undoButton"));
    ASSERT_EQ(StreamRows(), 1);
    for (const char* part : {"streamIdField", "streamEnabledBox", "streamDeleteButton"})
        EXPECT_FALSE(StreamRowPart(0, part)->isEnabled()) << part;

    // Clicks and keys change nothing.
    TypeId(0, QStringLiteral("Mine"));
    ClickRowPart(0, "streamEnabledBox");
    EXPECT_EQ(StreamRowTexts(), std::vector<std::string>{":0"});
    EXPECT_TRUE(AddMenuIds().isEmpty());
    PickLevel(1);
    EXPECT_EQ(logger->getDebugLogLevel(), 2);
    std::ifstream file(SettingsPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), unreadable);

    // The record list is not settings: it works as ever.
    ClickOn(Part("logTab"));
    Feed(3);
    EXPECT_EQ(ShownTexts().size(), 3);
}

TEST_F(DebugLogAreaTest, TheCloseButtonClosesTheHostsPopupAndIsHiddenWhenAsked)
{
    Start(kDefaultSettings, "testLogger", kPopupHostQml, true);
    QObject* popup = root->findChild<QObject*>(QStringLiteral("popup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->property("opened").toBool());
    auto* close = popup->findChild<QQuickItem*>(QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->isVisible());
    ClickOn(close);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return !popup->property("visible").toBool();
    }));

    root = harness->Load(QString::fromLatin1(kHostQml).arg(QStringLiteral("testLogger"), QStringLiteral("false")));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(Visible("closeButton"));
}

TEST_F(DebugLogAreaTest, TextsReadRussianWithTheModulesCatalogue)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/qt_common_gui/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    Start();
    ShowSettingsPage();
    EXPECT_EQ(Part("settingsNotice")->property("text").toString(),
              QStringLiteral("Настройки будут применены при следующем запуске приложения"));
    EXPECT_EQ(Part("levelLabel")->property("text").toString(), QStringLiteral("Уровень"));
    EXPECT_EQ(Part("levelBox")->property("displayText").toString(), QStringLiteral("ConnStatus")) << "not translated";
    EXPECT_EQ(MenuEntry("copyMenu", QStringLiteral("copyAllItem"))->property("text").toString(),
              QStringLiteral("Копировать все"));
    EXPECT_EQ(MenuEntry("copyMenu", QStringLiteral("copyVisibleItem"))->property("text").toString(),
              QStringLiteral("Копировать видимое"));
    QCoreApplication::removeTranslator(&translator);
}
} // namespace debuglogareatest

// The debug-log view model over the debug log: lines before and after the
// hand-over, the row limit, the filter, clipboard ranges, the settings file,
// and lines logged from a model signal handler or from several threads.

#include "QtTestApp.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "qtsupport/UiDebugLogger.h"

#include "EnvTestDebugLog.h"
#include "SynchronousDebugLog.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "debuglog/DebugLogFactory.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
using QtCommon::UiDebugLogger;
using QtCommon::UiDebugLogSniffer;

// A synchronous debug log: the logging thread delivers each record to the
// sniffers itself, under the log's (non-recursive) sniffer lock.
std::shared_ptr<CDebugLog> MakeSynchronousLog(const testsupport::TempDir& dir)
{
    return testsupport::MakeSynchronousDebugLog(dir, L"ui");
}

// A log whose settings file and streams the test chooses.
class SettingsLog : public envtest::RecordingDebugLog
{
public:
    explicit SettingsLog(std::wstring path) : m_path(std::move(path)) {}
    std::wstring GetSettingsFilePath() const override { return m_path; }
    void ForEachLogStream(const std::function<void(const std::wstring&)>& func) const override
    {
        func(L"Rtp");
        func(L"Sip");
    }

private:
    std::wstring m_path;
};

QStringList Rows(const UiDebugLogger& logger)
{
    QStringList rows;
    QAbstractItemModel* model = logger.debugLogFilterModel();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 0).data().toString());
    return rows;
}

// The text part of a formatted line ("<time> @ <thread> @ <text>").
QString TextOf(const QString& line)
{
    return line.section(QStringLiteral(" @ "), 2);
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

JSON::Value ReadJson(const std::filesystem::path& path)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseFile(path.wstring(), value));
    return value;
}

void Drain(const std::function<bool()>& condition)
{
    ASSERT_TRUE(testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return condition();
    }));
}
} // namespace

TEST(UiDebugLoggerTest, BufferedLinesThenForwardedLinesWithoutLineEnds)
{
    testsupport::TempDir dir;
    auto log = MakeSynchronousLog(dir);
    envtest::ScopedProcessDebugLog attached(log);
    // Made first: reading the settings file may log, ahead of the test's lines.
    UiDebugLogger logger;
    auto sniffer = std::make_unique<UiDebugLogSniffer>();
    sniffer->SetBuffering(true);
    log->Log(std::wstring_view(L"before one"), 0);
    log->Log(std::wstring_view(L"before two"), 0);

    logger.init(std::move(sniffer));
    ASSERT_EQ(Rows(logger).size(), 2);
    EXPECT_EQ(TextOf(Rows(logger)[0]), QStringLiteral("before one"));
    log->Log(std::wstring_view(L"after"), 0);
    Drain([&] { return Rows(logger).size() == 3; });
    for (const QString& row : Rows(logger))
        EXPECT_FALSE(row.endsWith(u'\n') || row.endsWith(u'\r')) << row.toStdString();
    EXPECT_EQ(TextOf(Rows(logger)[2]), QStringLiteral("after"));

    logger.clearDebugLogRecords();
    EXPECT_TRUE(Rows(logger).isEmpty());
    log->Log(std::wstring_view(L"only"), 0);
    Drain([&] { return Rows(logger).size() == 1; });
    EXPECT_EQ(TextOf(Rows(logger)[0]), QStringLiteral("only"));
}

TEST(UiDebugLoggerTest, BufferAndRowsAreCapped)
{
    testsupport::TempDir dir;
    auto log = MakeSynchronousLog(dir);
    envtest::ScopedProcessDebugLog attached(log);
    // Made first: reading the settings file may log, ahead of the test's lines.
    UiDebugLogger logger;
    auto sniffer = std::make_unique<UiDebugLogSniffer>();
    sniffer->SetBuffering(true);
    for (int i = 0; i < 12000; ++i)
        log->Log(std::wstring_view(L"line " + std::to_wstring(i)), 0);
    logger.init(std::move(sniffer));
    QStringList rows = Rows(logger);
    ASSERT_EQ(rows.size(), UiDebugLogger::kMaxRows);
    EXPECT_EQ(TextOf(rows.front()), QStringLiteral("line 2000"));
    log->Log(std::wstring_view(L"newest"), 0);
    Drain([&] { return TextOf(Rows(logger).back()) == QStringLiteral("newest"); });
    rows = Rows(logger);
    EXPECT_EQ(rows.size(), UiDebugLogger::kMaxRows);
    EXPECT_EQ(TextOf(rows.front()), QStringLiteral("line 2001"));
}

TEST(UiDebugLoggerTest, LineLoggedFromARowsInsertedHandlerDoesNotDeadlock)
{
    testsupport::TempDir dir;
    auto log = MakeSynchronousLog(dir);
    envtest::ScopedProcessDebugLog attached(log);
    UiDebugLogger logger;
    logger.init(std::make_unique<UiDebugLogSniffer>());
    int handled = 0;
    QObject::connect(logger.debugLogFilterModel(), &QAbstractItemModel::rowsInserted, [&] {
        // A view bound to the model reports a warning through the log.
        if (handled++ == 0)
            log->Log(std::wstring_view(L"warning from the view"), 0);
    });
    log->Log(std::wstring_view(L"first"), 0);
    Drain([&] { return Rows(logger).size() == 2; });
    EXPECT_EQ(TextOf(Rows(logger)[1]), QStringLiteral("warning from the view"));
}

TEST(UiDebugLoggerTest, EachThreadsLinesKeepTheirOrder)
{
    testsupport::TempDir dir;
    auto log = MakeSynchronousLog(dir);
    envtest::ScopedProcessDebugLog attached(log);
    UiDebugLogger logger;
    logger.init(std::make_unique<UiDebugLogSniffer>());
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log->Log(std::wstring_view(L"t" + std::to_wstring(t) + L" " + std::to_wstring(i)), 0);
        });
    for (std::thread& thread : threads)
        thread.join();
    Drain([&] { return Rows(logger).size() == kThreads * kLines; });
    std::map<QString, int> next;
    for (const QString& row : Rows(logger))
    {
        const QStringList parts = TextOf(row).split(u' ');
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[1].toInt(), next[parts[0]]++) << row.toStdString();
    }
}

TEST(UiDebugLoggerTest, FilterAndClipboardRanges)
{
    testsupport::TempDir dir;
    auto log = MakeSynchronousLog(dir);
    envtest::ScopedProcessDebugLog attached(log);
    // Made first: reading the settings file may log, ahead of the test's lines.
    UiDebugLogger logger;
    auto sniffer = std::make_unique<UiDebugLogSniffer>();
    sniffer->SetBuffering(true);
    for (const wchar_t* text : {L"Alpha 1", L"beta 2", L"ALPHA 3", L"gamma [a.*]", L"alpha 5"})
        log->Log(std::wstring_view(text), 0);
    logger.init(std::move(sniffer));
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);

    const auto copied = [&](int from, int to) {
        clipboard->setText(QStringLiteral("untouched"));
        logger.copyDebugLogRecordsToClipboard(from, to);
        QStringList texts;
        for (const QString& line : clipboard->text().split(u'\n'))
            texts.append(line == QStringLiteral("untouched") ? line : TextOf(line));
        return texts;
    };
    EXPECT_EQ(copied(-5, 2), (QStringList{"Alpha 1", "beta 2", "ALPHA 3"}));
    EXPECT_EQ(copied(3, 1), QStringList{"untouched"});
    EXPECT_EQ(copied(3, 99), (QStringList{"gamma [a.*]", "alpha 5"}));

    int changes = 0;
    QObject::connect(&logger, &UiDebugLogger::debugLogFilterStringChanged, [&] { ++changes; });
    logger.setDebugLogFilterString(QStringLiteral("alpha"));
    logger.setDebugLogFilterString(QStringLiteral("alpha"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copied(0, 10), (QStringList{"Alpha 1", "ALPHA 3", "alpha 5"}));
    logger.setDebugLogFilterString(QStringLiteral("[A.*"));
    EXPECT_EQ(copied(0, 10), QStringList{"gamma [a.*]"});

    clipboard->setText(QStringLiteral("untouched"));
    logger.copyDebugAllLogRecordsToClipboard();
    EXPECT_EQ(clipboard->text().count(u'\n'), 4);
    logger.clearDebugLogRecords();
    clipboard->setText(QStringLiteral("untouched"));
    logger.copyDebugAllLogRecordsToClipboard();
    EXPECT_EQ(clipboard->text(), QStringLiteral("untouched"));
}

TEST(UiDebugLoggerTest, ReadsLevelAndStatesSkippingBadEntries)
{
    testsupport::TempDir dir;
    struct Case
    {
        std::string file;
        bool editable;
        int level;
        int states;
    };
    const Case cases[] = {
        {R"({"LogStates":[{"Rtp":true},{"a":true,"b":false},{"n":5},{"":true},{"Sip":null},{"Tcp":false},7]})", true, 2, 3},
        {R"({"LoggingLevel":4,"LogStates":{"Rtp":true}})", true, 4, 0},
        {R"({"LoggingLevel":"high"})", true, 2, 0},
        {R"({"LoggingLevel":)", false, 2, 0},
        {"", false, 2, 0},
    };
    for (const Case& c : cases)
    {
        const auto path = dir / "ui.log_settings.json";
        WriteFile(path, c.file);
        envtest::ScopedProcessDebugLog attached(std::make_shared<SettingsLog>(path.wstring()));
        UiDebugLogger logger;
        EXPECT_EQ(logger.canEditDebugLogSettings(), c.editable) << c.file;
        EXPECT_EQ(logger.getDebugLogLevel(), c.level) << c.file;
        EXPECT_EQ(logger.getDebugLogStates().size(), c.states) << c.file;
    }
    const auto path = dir / "ui.log_settings.json";
    WriteFile(path, cases[0].file);
    envtest::ScopedProcessDebugLog attached(std::make_shared<SettingsLog>(path.wstring()));
    UiDebugLogger logger;
    const QVariantList states = logger.getDebugLogStates();
    EXPECT_EQ(states[1].toMap().value("id").toString(), QStringLiteral("Sip"));
    EXPECT_FALSE(states[1].toMap().value("enabled").toBool());
    EXPECT_TRUE(states[0].toMap().value("enabled").toBool());
    EXPECT_EQ(logger.getAllDebugLogStreamIds(), (QStringList{"Rtp", "Sip"}));
}

TEST(UiDebugLoggerTest, SettersRewriteOnlyTheirKeyAndReportTheWrite)
{
    testsupport::TempDir dir;
    const auto path = dir / "ui.log_settings.json";
    WriteFile(path, R"({"LoggingLevel":3,"MaxDaysKeepAlive":9,"LogStates":[{"Rtp":true}]})");
    envtest::ScopedProcessDebugLog attached(std::make_shared<SettingsLog>(path.wstring()));
    UiDebugLogger logger;

    EXPECT_TRUE(logger.setDebugLogLevel(5));
    JSON::Value written = ReadJson(path);
    EXPECT_EQ(written.GetItem(L"LoggingLevel").GetInt32(), 5);
    EXPECT_EQ(written.GetItem(L"MaxDaysKeepAlive").GetInt32(), 9);
    EXPECT_EQ(written.GetItem(L"LogStates").GetArraySize(), 1u);

    const QVariantList states{QVariantMap{{"id", "Sip"}, {"enabled", true}}, QVariantMap{{"id", ""}, {"enabled", true}},
                              QVariantMap{}, QVariantMap{{"id", "Rtp"}, {"enabled", false}}};
    EXPECT_TRUE(logger.setDebugLogStates(states));
    EXPECT_EQ(logger.getDebugLogStates(), states);
    written = ReadJson(path);
    EXPECT_EQ(written.GetItem(L"LoggingLevel").GetInt32(), 5);
    EXPECT_EQ(written.GetItem(L"MaxDaysKeepAlive").GetInt32(), 9);
    EXPECT_EQ(written.GetItem(L"LogStates").ToString(), L"[{\"Sip\":true},{\"Rtp\":false}]");

    // A settings file that cannot be replaced: the stored value changes, the
    // setter says the file was not written, and the old file stays whole.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(logger.setDebugLogLevel(1));
    EXPECT_EQ(logger.getDebugLogLevel(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(UiDebugLoggerTest, QmlReadsAndWritesTheFilterProperty)
{
    testsupport::TempDir dir;
    auto log = MakeSynchronousLog(dir);
    envtest::ScopedProcessDebugLog attached(log);
    UiDebugLogger logger;
    auto engine = qttest::MakeEngine();
    QQmlEngine::setObjectOwnership(&logger, QQmlEngine::CppOwnership);
    auto scope = qttest::CreateFromQml(*engine, QStringLiteral(
        "import QtQml\nQtObject { property QtObject logger; property int changes: 0\n"
        "  property Connections watch: Connections { target: logger; function onDebugLogFilterStringChanged() { changes++ } } }\n"));
    ASSERT_TRUE(scope);
    scope->setProperty("logger", QVariant::fromValue(static_cast<QObject*>(&logger)));
    qttest::Evaluate(*engine, scope.get(), QStringLiteral("logger.debugLogFilterString = \"abc\""));
    EXPECT_EQ(logger.debugLogFilterString(), QStringLiteral("abc"));
    qttest::Evaluate(*engine, scope.get(), QStringLiteral("logger.debugLogFilterString = \"abc\""));
    EXPECT_EQ(scope->property("changes").toInt(), 1);
    EXPECT_EQ(qttest::Evaluate(*engine, scope.get(), QStringLiteral("logger.debugLogFilterModel.rowCount()")).toInt(), 0);
    EXPECT_EQ(qttest::Evaluate(*engine, scope.get(), QStringLiteral("logger.getDebugLogLevel()")).toInt(), 2);
}

// The logging pages' requests against the test server's event-log query
// service: the path after a service URL with a trailing slash, the filters
// that become headers (accepted keys only, in list order, UTF-8, control
// characters left out), the outcomes (status 200 loads the rows; any other
// status, a refused connection and Escape during a stalled request keep
// them, with their reports and status lines), Export of the loaded rows,
// and the new-rows puller (one header, the newest pull superseding an
// older one). The view's engine has the program's network access: a
// redirect is refused and never followed, a secure service is trusted only
// with a certificate of the installation's authority, a stalled answer ends
// at the time-out or the deadline and a long one at the cap, each failure
// reported with what happened; a view closed during a request takes it
// with it.

#include "StatisticsFrameFixture.h"

#include "LoopbackPorts.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "gen_model/LogPages.h"
#include "support/EventLogRequests.h"
#include "support/LoopbackSetup.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace statisticstest
{
namespace
{
using nlohmann::json;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

constexpr std::chrono::seconds kRequestWait{60};
constexpr int kStatisticsRows = 4;
constexpr int kSystemRows = 6;

using guitest::ViewHeaders;

std::string Hex(const std::string& bytes)
{
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes)
    {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

class StatisticsRequestsTest : public StatisticsFrameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.Error();
        port = guitest::EventLogPort(server);
        ASSERT_NE(port, 0);
        server.Control(
            {{"cmd", "event_log_pages"}, {"seed", 5}, {"statistics", kStatisticsRows}, {"system", kSystemRows}});
        // The installation's authority is the server's.
        networkOptions.caFile = server.CaFile();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    // The event-log requests the service took since the last call.
    std::vector<json> TakeEventLogRequests() { return guitest::EventLogRequests(server); }
    bool WaitUntil(const std::function<bool()>& condition)
    {
        return testsupport::WaitFor(
            [&]
            {
                Settle();
                return condition();
            },
            kRequestWait);
    }
    QQuickItem* Bar() { return InPage("requestBar"); }
    std::string ResultMsg() { return Text(Bar(), "resultMsg"); }
    // Presses Request and waits until the request has ended, or until
    // `stop` holds.
    void Request(const std::function<bool()>& stop = {})
    {
        QQuickItem* button = InPage("requestButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        harness->Click(button);
        ASSERT_TRUE(WaitUntil([&] { return ResultMsg().rfind("Last loaded", 0) == 0 || (stop && stop()); }))
            << ResultMsg();
    }
    // The one error line the last request added; empty (and a failure)
    // when it added none or several.
    std::string TheError()
    {
        const QStringList errors = TakeErrorLines();
        EXPECT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        return errors.size() == 1 ? errors[0].toStdString() : std::string();
    }
    static bool EndsWith(const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    void SetFilters(const char* list)
    {
        Eval(Page(), QStringLiteral("filters = %1").arg(QString::fromUtf8(list)));
        Settle();
    }
    void ExpectStatusLine(const char* lead)
    {
        static const QRegularExpression time(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        const std::string line = ResultMsg();
        ASSERT_EQ(line.rfind(lead, 0), 0u) << line;
        EXPECT_TRUE(time.match(QString::fromStdString(line.substr(std::string(lead).size()))).hasMatch()) << line;
    }
    // The one shown item of the window that `pick` accepts, or null.
    QQuickItem* ShownItem(const std::function<bool(QQuickItem*)>& pick)
    {
        Settle();
        harness->Grab();
        std::vector<QQuickItem*> found;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item)
        {
            if (!item->isVisible())
                return;
            if (pick(item))
                found.push_back(item);
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        collect(harness->View().contentItem());
        EXPECT_EQ(found.size(), 1u);
        return found.size() == 1 ? found.front() : nullptr;
    }
    // The error list's lines added since the last call.
    QStringList TakeErrorLines()
    {
        const QStringList lines = ErrorLines().mid(errorsTaken);
        errorsTaken = ErrorLines().size();
        return lines;
    }

    resttest::LoopbackServer server;
    int port = 0;
    qsizetype errorsTaken = 0;
};

TEST_F(StatisticsRequestsTest, AServiceWithATrailingSlashIsShownWithoutItAndAskedWithADoubleSlash)
{
    SetServices({Base() + "/"});
    Open(StatisticsRole::Admin);
    EXPECT_EQ(Text(Named("urlComboBox"), "displayText"), Base());
    EXPECT_FALSE(InPage("exportButton")->isEnabled());
    Request();
    const std::vector<json> requests = TakeEventLogRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "GET");
    // The page asks for "<service>//statistics"; Qt's request merges the
    // slashes of the path it sends.
    EXPECT_EQ(Text(Bar(), "url"), Base() + "//statistics");
    EXPECT_EQ(requests[0]["target"], "/statistics");
    EXPECT_EQ(requests[0]["body"], "");
    EXPECT_EQ(ViewHeaders(requests[0]), HeaderList{}) << "no filter, no credentials";
    EXPECT_EQ(statistics.rowCount(), kStatisticsRows);
    ExpectStatusLine("Last loaded on ");
    EXPECT_TRUE(TakeErrorLines().isEmpty());
    EXPECT_TRUE(InPage("exportButton")->isEnabled());

    // Enter on the focused button asks again; the page's callback runs
    // before the headers are set.
    Eval(Bar(), "updateFilterPatternCallback = () => { filters = [{ key: 'Author', value: 'derived' }] }");
    Eval(Bar(), "forceFocusOnRequestBtn()");
    ASSERT_TRUE(InPage("requestButton")->hasActiveFocus());
    Eval(Bar(), "resultMsg = 'before'");
    harness->Key(Qt::Key_Enter);
    ASSERT_TRUE(WaitUntil([&] { return ResultMsg().rfind("Last loaded", 0) == 0; })) << ResultMsg();
    const std::vector<json> again = TakeEventLogRequests();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(ViewHeaders(again[0]), (HeaderList{{"Author", "derived"}}));
}

TEST_F(StatisticsRequestsTest, OnlyAcceptedFiltersBecomeHeadersInListOrderAsUtf8WithoutControlCharacters)
{
    SetServices({Base()});
    Open(StatisticsRole::Admin);
    const struct
    {
        const char* name;
        const char* filters;
        HeaderList headers;
    } cases[] = {
        {"nothing filtered", "[]", {}},
        {"accepted keys in list order",
         "[{ key: 'ConnectionId', value: 'conn-1' }, { key: 'Unlisted', value: 'x' }, { key: 'IsBlocked', value: true "
         "}, "
         "{ key: 'IntervalStart', value: '2025-03-01 09:00:00.000' }]",
         {{"ConnectionId", "conn-1"}, {"IsBlocked", "true"}, {"IntervalStart", "2025-03-01 09:00:00.000"}}},
        {"a Cyrillic value", "[{ key: 'Author', value: 'Оператор №1' }]", {{"Author", "Оператор №1"}}},
        // A pasted line break forges no further header.
        {"control characters left out",
         "[{ key: 'ConnectionId', value: 'a\\r\\nX-Forged: 1' }, { key: 'Author', value: 'b\\u0000c\\u007f\\u0085\\td' "
         "}]",
         {{"ConnectionId", "aX-Forged: 1"}, {"Author", "bcd"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetFilters(c.filters);
        Request();
        const std::vector<json> requests = TakeEventLogRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(ViewHeaders(requests[0]), c.headers);
        // The raw bytes are the values' UTF-8.
        HeaderList hex;
        for (const auto& [name, value] : c.headers)
            hex.emplace_back(name, Hex(value));
        EXPECT_EQ(ViewHeaders(requests[0], "headers_hex"), hex);
        ExpectStatusLine("Last loaded on ");
    }
    EXPECT_TRUE(TakeErrorLines().isEmpty());
}

TEST_F(StatisticsRequestsTest, AnyOtherStatusIsReportedWithItsReasonAndTheBodysStartAndKeepsTheRows)
{
    SetServices({Base()});
    Open(StatisticsRole::Admin);
    Request();
    ASSERT_EQ(statistics.rowCount(), kStatisticsRows);
    const std::string url = Base() + "/statistics";
    const std::string page = testserver::gen::MakeStatisticsPage(9, 1);
    ASSERT_GT(page.size(), 160u);
    const std::string ellipsis = "\u2026";
    const struct
    {
        int status;
        std::string body;
        // What follows " failed: ".
        std::string told;
    } cases[] = {
        {500, "db down", "500 Internal Server Error: db down"},
        {404, "no such table", "404 Not Found: no such table"},
        // Statuses whose error Qt counts as no answer are answers too.
        {409, "taken", "409 Conflict: taken"},
        {410, "gone", "410 Gone: gone"},
        // Success of another kind is no success: the page it carries is not
        // loaded, and only its start is told.
        {201, page, "201 Created: " + page.substr(0, 160) + ellipsis},
        {204, "", "204 No Content"},
        // A long body is told on one line, cut.
        {503, "line one\r\nline two\t" + std::string(100000, 'x'),
         "503 Service Unavailable: line one line two " + std::string(160 - 18, 'x') + ellipsis},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        server.Control({{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"status", c.status}, {"body", c.body}});
        TakeErrorLines();
        Request();
        const QStringList errors = TakeErrorLines();
        ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        EXPECT_TRUE(
            errors[0].endsWith(QString::fromStdString(": Last operation to db server " + url + " failed: " + c.told)))
            << errors[0].toStdString();
        ExpectStatusLine("Last loaded failed on ");
        EXPECT_EQ(statistics.rowCount(), kStatisticsRows);
    }
}

TEST_F(StatisticsRequestsTest, ARefusedConnectionIsReportedAndEscapeDuringAStallIsNot)
{
    const testsupport::RefusingTcpPort refusing;
    const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.Port());
    SetServices({Base(), refused});
    Open(StatisticsRole::Admin);
    Request();
    ASSERT_EQ(statistics.rowCount(), kStatisticsRows);
    TakeEventLogRequests();

    Eval(Named("urlComboBox"), "currentIndex = 1");
    Request();
    QStringList errors = TakeErrorLines();
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].endsWith(QString::fromStdString(": Error: connect ECONNREFUSED: " + refused + "/statistics")))
        << errors[0].toStdString();
    ExpectStatusLine("Last loaded failed on ");
    EXPECT_EQ(statistics.rowCount(), kStatisticsRows);

    // Held by the service: the busy dialog asks for Escape, which aborts.
    Eval(Named("urlComboBox"), "currentIndex = 0");
    server.Control({{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"stall", true}});
    harness->Click(InPage("requestButton"));
    ASSERT_TRUE(WaitUntil([&] { return ResultMsg() == "Press Escape to cancel the operation"; })) << ResultMsg();
    ASSERT_TRUE(WaitUntil([&] { return !TakeEventLogRequests().empty(); }));
    QObject* dialog = InPage<QObject>("requestLoadingDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    harness->Key(Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(dialog->property("visible").toBool());
    ExpectStatusLine("Last loaded failed on ");
    EXPECT_FALSE(Eval(Bar(), "escaped").toBool());
    EXPECT_TRUE(Eval(Bar(), "xhrLogs === null").toBool());
    EXPECT_TRUE(TakeErrorLines().isEmpty());
    EXPECT_EQ(statistics.rowCount(), kStatisticsRows);
    server.Control({{"cmd", "event_log_reset"}});
}

TEST_F(StatisticsRequestsTest, ARedirectIsRefusedAndItsTargetNeverAsked)
{
    // Another loopback host, which must see nothing.
    QTcpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    const std::string target = "http://127.0.0.2:" + std::to_string(elsewhere.serverPort()) + "/statistics";
    SetServices({Base()});
    Open(StatisticsRole::Admin);
    Request();
    ASSERT_EQ(statistics.rowCount(), kStatisticsRows);
    const std::string url = Base() + "/statistics";
    const struct
    {
        int status;
        const char* reason;
    } cases[] = {{301, "Moved Permanently"},
                 {302, "Found"},
                 {303, "See Other"},
                 {307, "Temporary Redirect"},
                 {308, "Permanent Redirect"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        // The redirect carries a page of its own, which is not loaded either.
        server.Control({{"cmd", "event_log_answer"},
                        {"path", "/statistics"},
                        {"status", c.status},
                        {"location", target},
                        {"body", testserver::gen::MakeStatisticsPage(9, 1)}});
        TakeErrorLines();
        TakeEventLogRequests();
        Request([&] { return elsewhere.hasPendingConnections(); });
        ASSERT_FALSE(elsewhere.hasPendingConnections()) << "the redirect was followed";
        const std::string error = TheError();
        EXPECT_TRUE(EndsWith(error, ": Error: redirect refused: " + std::to_string(c.status) + " " + c.reason + " to " +
                                        target + ": " + url))
            << error;
        ExpectStatusLine("Last loaded failed on ");
        EXPECT_EQ(statistics.rowCount(), kStatisticsRows);
        EXPECT_EQ(TakeEventLogRequests().size(), 1u);
    }
    Settle();
    EXPECT_FALSE(elsewhere.hasPendingConnections());
}

TEST_F(StatisticsRequestsTest, ASecureServiceIsTrustedOnlyWithACertificateOfTheInstallationsAuthority)
{
    const int tlsPort = guitest::EventLogPort(server, true);
    ASSERT_NE(tlsPort, 0);
    const std::string secure = "https://127.0.0.1:" + std::to_string(tlsPort);
    const std::string url = secure + "/statistics";
    SetServices({secure});
    Open(StatisticsRole::Admin);
    const struct
    {
        const char* identity;
        // What the report says of the certificate; null: it is trusted.
        const char* refused;
    } cases[] = {
        {"unrelated", "issuer certificate"},
        {"self-signed", "self-signed"},
        {"wrong-address", "host name did not match"},
        // Last: the connection it opens is kept for later requests.
        {"server-a", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.identity);
        ASSERT_EQ(server.Control({{"cmd", "event_log_identity"}, {"identity", c.identity}}).value("ok", false), true);
        TakeErrorLines();
        TakeEventLogRequests();
        Request();
        const std::vector<json> requests = TakeEventLogRequests();
        if (c.refused == nullptr)
        {
            ExpectStatusLine("Last loaded on ");
            EXPECT_TRUE(TakeErrorLines().isEmpty());
            EXPECT_EQ(statistics.rowCount(), kStatisticsRows);
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0]["tls"], true);
            continue;
        }
        ExpectStatusLine("Last loaded failed on ");
        EXPECT_TRUE(requests.empty()) << "a request was sent to a server whose certificate is refused";
        EXPECT_EQ(statistics.rowCount(), 0);
        const std::string error = TheError();
        const std::size_t at = error.find(": Error: certificate refused: ");
        EXPECT_NE(at, std::string::npos) << error;
        EXPECT_NE(QString::fromStdString(error).indexOf(QLatin1String(c.refused), 0, Qt::CaseInsensitive), -1) << error;
        EXPECT_TRUE(EndsWith(error, ": " + url)) << error;
    }
}

TEST_F(StatisticsRequestsTest, ACaFileThatCannotBeUsedRefusesSecureRequestsAndSaysWhy)
{
    const int tlsPort = guitest::EventLogPort(server, true);
    ASSERT_NE(tlsPort, 0);
    const std::string url = "https://127.0.0.1:" + std::to_string(tlsPort) + "/statistics";
    testsupport::TempDir folder;
    const std::string missing = (folder / "ca.pem").string();
    const struct
    {
        std::string caFile;
        std::string told;
    } cases[] = {
        {"certs/rest/ca.pem", "the trusted CA file certs/rest/ca.pem is no absolute path"},
        {missing, "the trusted CA file " + missing + " holds no readable certificate"},
    };
    SetServices({"https://127.0.0.1:" + std::to_string(tlsPort)});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caFile);
        networkOptions.caFile = c.caFile;
        Open(StatisticsRole::Admin);
        errorsTaken = ErrorLines().size();
        TakeEventLogRequests();
        Request();
        const std::string error = TheError();
        EXPECT_TRUE(EndsWith(error, ": Error: " + c.told + ": " + url)) << error;
        ExpectStatusLine("Last loaded failed on ");
        EXPECT_TRUE(TakeEventLogRequests().empty());
    }
    // The file that could not be read is read again by the next request.
    std::filesystem::copy_file(server.CaFile(), missing);
    Request();
    ExpectStatusLine("Last loaded on ");
    EXPECT_EQ(statistics.rowCount(), kStatisticsRows);
    EXPECT_TRUE(TakeErrorLines().isEmpty());
}

TEST_F(StatisticsRequestsTest, AStalledAnswerEndsAtTheTimeOutOrTheDeadlineWithItsReason)
{
    using std::chrono::milliseconds;
    const struct
    {
        milliseconds timeout;
        milliseconds deadline;
        const char* told;
    } cases[] = {
        {milliseconds(300), milliseconds(120000), "timed out: nothing arrived for 300 ms"},
        {milliseconds(120000), milliseconds(300), "timed out: no whole answer within 300 ms"},
    };
    SetServices({Base()});
    const std::string url = Base() + "/statistics";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.told);
        networkOptions.timeout = c.timeout;
        networkOptions.totalDeadline = c.deadline;
        Open(StatisticsRole::Admin);
        errorsTaken = ErrorLines().size();
        server.Control({{"cmd", "event_log_reset"}});
        server.Control({{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"stall", true}});
        TakeEventLogRequests();
        Request();
        const std::string error = TheError();
        EXPECT_TRUE(EndsWith(error, std::string(": Error: ") + c.told + ": " + url)) << error;
        ExpectStatusLine("Last loaded failed on ");
        EXPECT_EQ(TakeEventLogRequests().size(), 1u);
    }
}

TEST_F(StatisticsRequestsTest, AnAnswerPastTheCapStopsThereWithItsReason)
{
    networkOptions.maxAnswerBytes = 64 * 1024;
    SetServices({Base()});
    Open(StatisticsRole::Admin);
    Request();
    ASSERT_EQ(statistics.rowCount(), kStatisticsRows);
    const std::string url = Base() + "/statistics";
    const struct
    {
        const char* name;
        json answer;
    } cases[] = {
        // Far past the cap, then held open: a body without end.
        {"an endless body", {{"endless", true}, {"bytes", 4 * 1024 * 1024}}},
        // Refused when the head arrives.
        {"a declared length beyond the cap", {{"body", std::string(100000, ' ') + "{}"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        json command = c.answer;
        command["cmd"] = "event_log_answer";
        command["path"] = "/statistics";
        server.Control({{"cmd", "event_log_reset"}});
        server.Control(command);
        TakeErrorLines();
        Request();
        const std::string error = TheError();
        EXPECT_TRUE(EndsWith(error, ": Error: answer too large: more than 65536 bytes: " + url)) << error;
        ExpectStatusLine("Last loaded failed on ");
        EXPECT_EQ(statistics.rowCount(), kStatisticsRows);
    }
}

TEST_F(StatisticsRequestsTest, AViewClosedDuringARequestTakesTheRequestWithIt)
{
    SetServices({Base()});
    Open(StatisticsRole::Admin);
    server.Control({{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"stall", true}});
    harness->Click(InPage("requestButton"));
    ASSERT_TRUE(WaitUntil([&] { return !TakeEventLogRequests().empty(); }));
    // The engine and its network access go while the service holds the
    // request; its connection closes with them.
    harness.reset();
    EXPECT_TRUE(testsupport::WaitFor([&] { return server.Control({{"cmd", "event_log_state"}})["held"] == 0; },
                                     kRequestWait));
}

TEST_F(StatisticsRequestsTest, ExportWritesTheLoadedRowsIntoTheChosenFile)
{
    SetServices({Base()});
    Open(StatisticsRole::Admin);
    QQuickItem* exportButton = InPage("exportButton");
    EXPECT_FALSE(exportButton->isEnabled());
    Request();
    ASSERT_TRUE(exportButton->isEnabled());
    testsupport::TempDir folder;
    QObject* dialog = InPage<QObject>("requestXlsxDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(QString::fromStdWString(folder.Wide())));
    harness->Click(exportButton);
    Settle();
    ASSERT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Export into .xlsx file"));
    // The user types a name without its extension and saves.
    QQuickItem* name = ShownItem([](QQuickItem* item) { return item->objectName() == "fileNameTextField"; });
    ASSERT_NE(name, nullptr);
    harness->ReplaceText(name, QStringLiteral("rows"));
    harness->Key(Qt::Key_Return);
    QQuickItem* save = ShownItem(
        [](QQuickItem* item) { return item->inherits("QQuickAbstractButton") && item->property("text") == "Save"; });
    ASSERT_NE(save, nullptr);
    harness->Click(save);
    Settle();
    EXPECT_FALSE(dialog->property("visible").toBool());
    const std::filesystem::path file = folder / "rows.xlsx";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

TEST_F(StatisticsRequestsTest, ThePullerSendsOnlyTheLastRowsTimeAndAppendsTheNewerRows)
{
    SetServices({Base() + "/"});
    Open(StatisticsRole::Admin);
    QQuickItem* page = Page();
    QQuickItem* puller = InPage("puller");
    ASSERT_NE(puller, nullptr);
    // The page's filters are never the puller's.
    SetFilters("[{ key: 'ConnectionId', value: 'conn-1' }]");
    ASSERT_EQ(systemLog.loadedCount(), 0);
    Eval(puller, "sendRequest()");
    ASSERT_TRUE(WaitUntil([&] { return Eval(page, "pulls").toInt() == 1; }));
    std::vector<json> requests = TakeEventLogRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["target"], "/system_logs");
    EXPECT_EQ(ViewHeaders(requests[0]), (HeaderList{{"IntervalStart", ""}}));
    EXPECT_EQ(systemLog.loadedCount(), kSystemRows);
    EXPECT_EQ(ResultMsg(), "") << "the status line is the request bar's";

    const std::string last = systemLog.getLastRefreshedTimestamp().toStdString();
    ASSERT_FALSE(last.empty());
    Eval(puller, "sendRequest()");
    ASSERT_TRUE(WaitUntil([&] { return Eval(page, "pulls").toInt() == 2; }));
    requests = TakeEventLogRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ViewHeaders(requests[0]), (HeaderList{{"IntervalStart", last}}));
    EXPECT_EQ(systemLog.loadedCount(), kSystemRows) << "no row is newer";

    // A failed pull is reported as the bar reports and still received.
    server.Control({{"cmd", "event_log_answer"}, {"path", "/system_logs"}, {"status", 500}, {"body", "busy"}});
    Eval(puller, "sendRequest()");
    ASSERT_TRUE(WaitUntil([&] { return Eval(page, "pulls").toInt() == 3; }));
    const QStringList errors = TakeErrorLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith(QString::fromStdString(": Last operation to db server " + Base() +
                                                          "//system_logs failed: 500 Internal Server Error: busy")))
        << errors[0].toStdString();
    EXPECT_TRUE(TakeErrorLines().isEmpty());
}

TEST_F(StatisticsRequestsTest, ANewerPullSupersedesAnOlderOneWhoseOutcomeIsIgnored)
{
    SetServices({Base()});
    Open(StatisticsRole::Admin);
    QQuickItem* page = Page();
    QQuickItem* puller = InPage("puller");
    ASSERT_NE(puller, nullptr);
    server.Control({{"cmd", "event_log_answer"}, {"path", "/system_logs"}, {"stall", true}});
    Eval(puller, "sendRequest()");
    ASSERT_TRUE(WaitUntil([&] { return TakeEventLogRequests().size() == 1; }));
    // The service answers again; the newer pull is answered, the older one
    // stays held until the service lets it go.
    server.Control({{"cmd", "event_log_answer"}, {"path", "/system_logs"}, {"status", 200}, {"stall", false}});
    Eval(puller, "sendRequest()");
    ASSERT_TRUE(WaitUntil([&] { return Eval(page, "pulls").toInt() == 1; }));
    EXPECT_EQ(systemLog.loadedCount(), kSystemRows);
    server.Control({{"cmd", "event_log_reset"}});
    // One more pull, received after whatever the dropped one could bring.
    Eval(puller, "sendRequest()");
    ASSERT_TRUE(WaitUntil([&] { return Eval(page, "pulls").toInt() >= 2; }));
    Settle();
    EXPECT_EQ(Eval(page, "pulls").toInt(), 2) << "each reply received once";
    EXPECT_TRUE(TakeErrorLines().isEmpty()) << TakeErrorLines().join('\n').toStdString();
    EXPECT_EQ(systemLog.loadedCount(), kSystemRows);
}
} // namespace
} // namespace statisticstest

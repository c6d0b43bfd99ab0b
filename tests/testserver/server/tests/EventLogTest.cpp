// The event-log query service beside the server pair: pages by the end of
// the path, scripted answers, Location headers, stalls and endless bodies,
// the HTTPS port and its certificate, the log of raw headers, the system
// log's interval and the seed and sizes of the pages.

#include "ServerFixture.h"
#include "WaitFor.h"

#include "gen_model/LogPages.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace testserver::tests
{
namespace
{
// The upper bound on each wait in these tests. WaitClosed returns as soon as the connection ends,
// so only a server that fails to answer costs the full 20 seconds.
constexpr auto kDeadline = std::chrono::seconds(20);

// A request sent on a plain connection that the test keeps open while it
// does other things, then looks at what arrived.
class OpenRequest
{
public:
    // Never fails the test itself: a constructor has no result to assert on, so the outcome goes
    // to m_connected and the caller asks Connected().
    OpenRequest(std::uint16_t port, const std::string& text)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // The && keeps send from running on a socket that did not connect; a failed socket() ends
        // here too, since connect refuses descriptor -1. MSG_NOSIGNAL turns a peer that has
        // already closed into a failed send instead of a SIGPIPE that would kill the test process.
        // A partial send counts as a failure.
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
                      send(m_fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    ~OpenRequest() { Close(); }
    // The object owns its descriptor. A copy would close the same number twice, and by then the
    // number might belong to another connection.
    OpenRequest(const OpenRequest&) = delete;
    OpenRequest& operator=(const OpenRequest&) = delete;

    // Tells how the start went: it stays true after Close() or after the server has ended the
    // connection.
    bool Connected() const { return m_connected; }

    // Whether any byte or the end is waiting right now.
    bool AnythingArrived()
    {
        // With a timeout of 0, poll only looks and returns at once. A closed connection counts as
        // readable, so a false result means that the server has neither sent anything nor hung up.
        pollfd p{m_fd, POLLIN, 0};
        return poll(&p, 1, 0) != 0;
    }

    // Reads until the server closes the connection (true) or the deadline
    // passes; what arrived goes to `bytes`.
    bool WaitClosed(std::string& bytes)
    {
        // The steady clock keeps the deadline right even if the system time is changed during the
        // wait.
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < end)
        {
            pollfd p{m_fd, POLLIN, 100};
            // Waits in slices of 100 ms so that the deadline is looked at again between them; the
            // whole wait overruns it by about one slice at most. An interrupted poll is simply
            // tried again.
            if (poll(&p, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = recv(m_fd, buffer, sizeof buffer, 0);
            // 0 is an orderly end and a negative result an error such as a reset; both count as
            // closed. Bytes read before that stay in `bytes`.
            if (got <= 0)
                return true;
            // Appended with its length, so zero bytes survive. Nothing clears `bytes` first: the
            // caller passes an empty string.
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return false;
    }

    // May be called more than once: the -1 left behind makes the destructor's call do nothing
    // after a test has closed the connection early to play a client that goes away.
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

// Each test drives the service from two sides: Control() scripts it and reads its state and log,
// while Fetch() or an OpenRequest acts as its client on m_port.
class EventLogTest : public ServerTest
{
protected:
    void SetUp() override
    {
        // An ASSERT inside the base SetUp returns only from that function. The wrapper stops this
        // one as well; otherwise m_ready would be read although the server had not started.
        ASSERT_NO_FATAL_FAILURE(ServerTest::SetUp());
        ASSERT_TRUE(m_ready.contains("event_log")) << m_ready.dump();
        m_port = m_ready["event_log"].get<std::uint16_t>();
        // Two connections: the statistics page has two rows by default.
        LoadHandConfiguration();
    }

    // Does not check the reply, because some tests look only at one field; where a failed
    // connection must be told from a wrong answer, the caller tests reply.ok first.
    client::Reply Fetch(const std::string& target, std::vector<std::pair<std::string, std::string>> headers = {})
    {
        client::Request request;
        request.address = "127.0.0.1";
        request.port = m_port;
        request.target = target;
        request.headers = std::move(headers);
        return client::Fetch(request);
    }

    // The event-log entries of the server's log, which is then cleared.
    std::vector<json> TakeEventLogEntries()
    {
        std::vector<json> entries;
        // The clearing makes each call a starting point: a test that counts entries calls this
        // once beforehand, ignores the result, and later finds only what its own requests added.
        const json log = Control({{"cmd", "log"}, {"clear", true}});
        for (const json& entry : log["entries"])
            if (entry.value("source", "") == "event_log")
                entries.push_back(entry);
        return entries;
    }

    // How many requests the service is keeping open at the moment, stalled ones and endless bodies
    // alike. The service gets there in its own time after a request is sent, so tests poll this
    // with WaitFor instead of reading it once.
    std::size_t Held() { return Control({{"cmd", "event_log_state"}})["held"].get<std::size_t>(); }

    std::uint16_t m_port = 0;
};

// Rows of the array `member` of a page.
std::size_t Rows(const std::string& page, const char* member)
{
    // Parses without exceptions: a body that is no JSON gives a discarded value, which is not an
    // object. It then yields the largest size_t, as a missing member does, so neither can pass for
    // a page with 0 rows.
    const json document = json::parse(page, nullptr, false);
    return document.is_object() && document.contains(member) ? document[member].size() : std::size_t{0} - 1;
}

TEST_F(EventLogTest, PagesAnswerByTheEndOfThePath)
{
    // The server's seed (1) and the default sizes: one statistics row per
    // connection, 40 rows of the others.
    struct Case
    {
        const char* target;
        int status;
        std::string body; // empty: a text body, not a page
    };
    // Two rows because the configuration loaded in SetUp has two connections. The expected pages
    // are generated here in the test process, so equal bytes show that a page follows from its
    // seed and size alone.
    const std::string statistics = gen::MakeStatisticsPage(1, 2);
    // What counts is the last part of the path, without the query:
    // "/eventlog/statistics?from=1&to=2" ends in "/statistics" and is answered. A trailing slash,
    // an extra letter or the missing underscore of "/auditlogs" makes it a different end, hence
    // 404.
    const Case cases[] = {
        {"/statistics", 200, statistics},
        {"//statistics", 200, statistics},
        {"/eventlog/statistics?from=1&to=2", 200, statistics},
        {"/logs", 200, gen::MakeEventLogPage(1, 40)},
        {"/base//audit_logs", 200, gen::MakeAuditPage(1, 40)},
        {"/system_logs", 200, gen::MakeSystemLogPage(1, 40)},
        {"/statistics/", 404, ""},
        {"/statisticsx", 404, ""},
        {"/auditlogs", 404, ""},
        {"/", 404, ""},
        {"/api/devices", 404, ""},
    };
    for (const Case& c : cases)
    {
        const client::Reply reply = Fetch(c.target);
        ASSERT_TRUE(reply.ok) << c.target << ": " << reply.error;
        EXPECT_EQ(reply.status, c.status) << c.target;
        if (c.body.empty())
        {
            // rfind with position 0 tests for a prefix, which leaves room for a charset after the
            // type.
            EXPECT_EQ(reply.Header("Content-Type").rfind("text/plain", 0), 0u) << c.target;
            EXPECT_NE(reply.body.find("No event-log page"), std::string::npos) << c.target << ": " << reply.body;
        }
        else
        {
            EXPECT_EQ(reply.Header("Content-Type"), "application/json") << c.target;
            EXPECT_EQ(reply.body, c.body) << c.target;
        }
    }
    // Each request is logged, answered or not, under its raw target.
    const std::vector<json> entries = TakeEventLogEntries();
    // Fatal, because the loop below uses the index of an entry for `cases` too and would run past
    // the array if more had been logged. The requests went out one after another, so the orders
    // agree.
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]["target"], cases[i].target);
}

TEST_F(EventLogTest, ScriptedAnswersTakeTheLongestPathEndUntilReset)
{
    for (const json& command :
         {json{{"path", "/statistics"}, {"status", 500}, {"body", "db down"}},
          json{{"path", "/x/statistics"}, {"status", 503}}, json{{"path", "/other"}, {"body", "{\"Logs\":[]}"}}})
    {
        // The loop variable is const, so the command name shared by the three scripts is added to
        // a copy.
        json full = command;
        full["cmd"] = "event_log_answer";
        ASSERT_EQ(Control(full)["ok"], true) << full.dump();
    }
    struct Case
    {
        const char* target;
        int status;
        std::string body;
        const char* contentType;
    };
    // "/y/statistics" ends only in the scripted "/statistics" and gets its 500. "/x/statistics"
    // ends in both scripted paths, and the longer one gives 503. "/other" was scripted without a
    // status and goes out as 200, while "/logs" has no script and keeps its page.
    const Case scripted[] = {
        {"//statistics", 500, "db down", "text/plain; charset=utf-8"},
        {"/y/statistics", 500, "db down", "text/plain; charset=utf-8"},
        // The longer end wins, and without a body the seeded page goes out.
        {"/x/statistics", 503, gen::MakeStatisticsPage(1, 2), "application/json"},
        {"/base/other", 200, "{\"Logs\":[]}", "application/json"},
        {"/logs", 200, gen::MakeEventLogPage(1, 40), "application/json"},
    };
    for (const Case& c : scripted)
    {
        const client::Reply reply = Fetch(c.target);
        ASSERT_TRUE(reply.ok) << c.target << ": " << reply.error;
        EXPECT_EQ(reply.status, c.status) << c.target;
        EXPECT_EQ(reply.body, c.body) << c.target;
        EXPECT_EQ(reply.Header("Content-Type"), c.contentType) << c.target;
    }

    const json reset = Control({{"cmd", "event_log_reset"}});
    EXPECT_EQ(reset["ok"], true);
    // One for each of the three scripts above. Afterwards the two statistics paths fall back to
    // the seeded page, but "/base/other", which existed only through its script, is unknown again.
    EXPECT_EQ(reset["answers"], 3);
    EXPECT_EQ(Fetch("//statistics").status, 200);
    EXPECT_EQ(Fetch("/x/statistics").body, gen::MakeStatisticsPage(1, 2));
    EXPECT_EQ(Fetch("/base/other").status, 404);
}

TEST_F(EventLogTest, BadScriptsAndPageSettingsAreRefused)
{
    // Each command has one thing wrong: a path missing, empty or without its leading slash, a
    // status just outside 100 to 599, a value of the wrong type, a negative or fractional number,
    // a size too large, or an unknown name.
    const json refused[] = {
        {{"cmd", "event_log_answer"}},
        {{"cmd", "event_log_answer"}, {"path", "statistics"}},
        {{"cmd", "event_log_answer"}, {"path", ""}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"status", 99}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"status", 600}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"status", "500"}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"body", 5}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"stall", "yes"}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"location", 5}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"endless", "yes"}},
        {{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"endless", true}, {"bytes", -1}},
        {{"cmd", "event_log_identity"}},
        {{"cmd", "event_log_identity"}, {"identity", "nobody"}},
        {{"cmd", "event_log_pages"}, {"seed", -1}},
        {{"cmd", "event_log_pages"}, {"logs", "3"}},
        {{"cmd", "event_log_pages"}, {"audit", 2000000}},
        {{"cmd", "event_log_pages"}, {"system", 1.5}},
        {{"cmd", "event_log_nothing"}},
    };
    for (const json& command : refused)
    {
        const json reply = Control(command);
        // The default is the wrong answer on purpose: a reply without "ok" reads as true and fails
        // the check instead of passing for a refusal.
        EXPECT_EQ(reply.value("ok", true), false) << command.dump();
        EXPECT_TRUE(reply.value("error", json()).is_string()) << command.dump();
    }
    // Nothing of them took effect.
    const json state = Control({{"cmd", "event_log_state"}});
    EXPECT_EQ(state["answers"], json::object());
    // The null for statistics means that no size is set and the number of connections decides; the
    // other pages have fixed sizes.
    EXPECT_EQ(state["pages"],
              json({{"seed", 1}, {"statistics", nullptr}, {"logs", 40}, {"audit", 40}, {"system", 40}}));
    EXPECT_EQ(state["identity"], "server-a");
}

TEST_F(EventLogTest, TheSecurePortPresentsTheChosenCertificateUntilReset)
{
    ASSERT_TRUE(m_ready.contains("event_log_tls")) << m_ready.dump();
    client::Request request;
    request.address = "127.0.0.1";
    request.port = m_ready["event_log_tls"].get<std::uint16_t>();
    request.target = "/statistics";
    request.tls = true;
    request.caFile = m_ready["ca_file"].get<std::string>();
    // Empties the log so that the single entry expected below can only be the fetch over TLS.
    TakeEventLogEntries();
    client::Reply reply = client::Fetch(request);
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, gen::MakeStatisticsPage(1, 2));
    std::vector<json> entries = TakeEventLogEntries();
    ASSERT_EQ(entries.size(), 1u);
    // The flag in the entry tells the two ports apart; the same path fetched over the plain port
    // is logged with false below.
    EXPECT_EQ(entries[0]["tls"], true);
    EXPECT_EQ(Fetch("/statistics").status, 200);
    entries = TakeEventLogEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["tls"], false);

    // Another authority's certificate: a client that trusts the server's CA
    // refuses it and nothing is read.
    const json chosen = Control({{"cmd", "event_log_identity"}, {"identity", "unrelated"}});
    EXPECT_EQ(chosen.value("ok", false), true) << chosen.dump();
    EXPECT_EQ(Control({{"cmd", "event_log_state"}})["identity"], "unrelated");
    reply = client::Fetch(request);
    // The request is the one that succeeded before, with the same CA file, so only the changed
    // certificate can make it fail. The client gives up in the handshake, before it sends the
    // request, which is why the log stays empty.
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(TakeEventLogEntries().empty());

    Control({{"cmd", "event_log_reset"}});
    // The reset puts back the certificate along with the scripts, and the same request works again
    // on the same port.
    EXPECT_EQ(Control({{"cmd", "event_log_state"}})["identity"], "server-a");
    reply = client::Fetch(request);
    EXPECT_TRUE(reply.ok) << reply.error;
}

TEST_F(EventLogTest, AScriptedLocationIsSentWithItsAnswer)
{
    // The empty body is a scripted one, unlike a script that has no body and sends the seeded
    // page.
    ASSERT_EQ(Control({{"cmd", "event_log_answer"},
                       {"path", "/logs"},
                       {"status", 302},
                       {"location", "http://127.0.0.2:1/logs"},
                       {"body", ""}})["ok"],
              true);
    // The client hands back the 302 itself and does not follow it, so nothing has to listen at the
    // address in Location.
    const client::Reply reply = Fetch("/logs");
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.status, 302);
    EXPECT_EQ(reply.Header("Location"), "http://127.0.0.2:1/logs");
    EXPECT_EQ(Fetch("/audit_logs").Header("Location"), "");
}

TEST_F(EventLogTest, AnEndlessBodyGoesOnInChunksThenIsHeldOpen)
{
    // The number of body bytes, 32768, that the service sends before it stops and holds the
    // connection.
    constexpr std::size_t kBound = 32 * 1024;
    ASSERT_EQ(
        Control({{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"endless", true}, {"bytes", kBound}})["ok"],
        true);
    // Sent on a raw connection because this body has no end for an ordinary fetch to wait for. The
    // test reads nothing until after the reset, so the bytes wait in the socket buffers meanwhile.
    OpenRequest endless(m_port, "GET /statistics HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(endless.Connected());
    ASSERT_TRUE(testsupport::WaitFor([&] { return Held() == 1; }, kDeadline)) << "the body was never held";
    // The reset lets go of the one held request and closes its connection; without it WaitClosed
    // below would run into its deadline.
    EXPECT_EQ(Control({{"cmd", "event_log_reset"}})["released"], 1);
    std::string bytes;
    ASSERT_TRUE(endless.WaitClosed(bytes));
    EXPECT_EQ(bytes.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << bytes.substr(0, 200);
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos);
    const std::string head = bytes.substr(0, headEnd);
    EXPECT_NE(head.find("Transfer-Encoding: chunked"), std::string::npos) << head;
    // A chunked message must not carry a Content-Length, and a body without an end has no length
    // to state.
    EXPECT_EQ(head.find("Content-Length"), std::string::npos) << head;
    // Only a lower bound: the difference also counts the blank line after the head and the size
    // lines of the chunks.
    EXPECT_GE(bytes.size() - headEnd, kBound);
    // No last chunk: the body never ended.
    EXPECT_EQ(bytes.find("\r\n0\r\n\r\n"), std::string::npos);
}

TEST_F(EventLogTest, PagesTakeTheirSeedAndSizes)
{
    // An audit size of 0 is a valid setting and gives a page with an empty array, not an error.
    // The reply repeats the settings now in force, which the checks below read.
    const json set =
        Control({{"cmd", "event_log_pages"}, {"seed", 9}, {"statistics", 5}, {"logs", 3}, {"audit", 0}, {"system", 7}});
    ASSERT_EQ(set["ok"], true) << set.dump();
    EXPECT_EQ(set["statistics"], 5);
    struct Case
    {
        const char* target;
        std::string body;
        const char* member;
        std::size_t rows;
    };
    const Case cases[] = {
        {"/statistics", gen::MakeStatisticsPage(9, 5), "ConnectionStatistics", 5},
        {"/logs", gen::MakeEventLogPage(9, 3), "Logs", 3},
        {"/audit_logs", gen::MakeAuditPage(9, 0), "Logs", 0},
        {"/system_logs", gen::MakeSystemLogPage(9, 7), "Logs", 7},
    };
    for (const Case& c : cases)
    {
        const client::Reply reply = Fetch(c.target);
        EXPECT_EQ(reply.body, c.body) << c.target;
        EXPECT_EQ(Rows(reply.body, c.member), c.rows) << c.target;
    }
    // A partial setting keeps the rest; a null statistics size follows the
    // configuration again, also after it is loaded anew.
    ASSERT_EQ(Control({{"cmd", "event_log_pages"}, {"system", 2}})["logs"], 3);
    // Still generated with seed 9: the command before named only the system log's size.
    EXPECT_EQ(Fetch("/system_logs").body, gen::MakeSystemLogPage(9, 2));
    ASSERT_EQ(Control({{"cmd", "event_log_pages"}, {"statistics", nullptr}})["ok"], true);
    EXPECT_EQ(Fetch("/statistics").body, gen::MakeStatisticsPage(9, 2));
    json load = HandConfiguration();
    // Index 2 has to be the connections in the hand-written configuration. With a third record
    // there, the unset statistics size gives three rows instead of two, without another page
    // command.
    load["collections"][2]["records"].push_back({{"Id", "c3"}});
    ASSERT_EQ(Control({{"cmd", "load"}, {"configuration", load}})["ok"], true);
    EXPECT_EQ(Rows(Fetch("/statistics").body, "ConnectionStatistics"), 3u);
}

TEST_F(EventLogTest, TheLogHoldsTheRawTargetAndHeaderBytesInOrder)
{
    TakeEventLogEntries();
    // "Иван" in UTF-8, then a byte that is no UTF-8 at all.
    const std::string ivan = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd";
    // Written out byte by byte so that the log can be compared with exactly what was sent. The
    // literal is split after \xff because a hex escape takes in every hex digit that follows, and
    // the "b" would become part of it.
    const std::string request = "GET //statistics?a=%20b HTTP/1.1\r\n"
                                "Host: 127.0.0.1\r\n"
                                "IntervalStart: 2025-03-01 09:00:00.000\r\n"
                                "AuthorNamePattern: " +
                                ivan +
                                "\r\n"
                                "X-Raw: a\xff"
                                "b\r\n"
                                "Connection: close\r\n\r\n";
    const client::RawResult result = client::RawExchange("127.0.0.1", m_port, request, kDeadline);
    ASSERT_TRUE(result.closed) << result.bytes;
    EXPECT_EQ(result.bytes.rfind("HTTP/1.1 200", 0), 0u) << result.bytes.substr(0, 200);

    const std::vector<json> entries = TakeEventLogEntries();
    ASSERT_EQ(entries.size(), 1u);
    const json& entry = entries[0];
    EXPECT_EQ(entry["method"], "GET");
    // Logged as received: the double slash stays, and %20 is not decoded.
    EXPECT_EQ(entry["target"], "//statistics?a=%20b");
    EXPECT_EQ(entry["body"], "");
    // Pairs in an array, not an object, because an object would lose the order of the headers.
    // JSON text has to be UTF-8, so the byte ff appears here as the replacement character, ef bf
    // bd.
    const json headers =
        json::array({json::array({"Host", "127.0.0.1"}), json::array({"IntervalStart", "2025-03-01 09:00:00.000"}),
                     json::array({"AuthorNamePattern", ivan}),
                     json::array({"X-Raw", "a\xef\xbf\xbd"
                                           "b"}),
                     json::array({"Connection", "close"})});
    EXPECT_EQ(entry["headers"], headers);
    // The hex form keeps what the text form cannot: X-Raw is 61 ff 62 here, with the original byte
    // in the middle.
    const json hex = json::array({json::array({"Host", "3132372e302e302e31"}),
                                  json::array({"IntervalStart", "323032352d30332d30312030393a30303a30302e303030"}),
                                  json::array({"AuthorNamePattern", "d098d0b2d0b0d0bd"}),
                                  json::array({"X-Raw", "61ff62"}), json::array({"Connection", "636c6f7365"})});
    EXPECT_EQ(entry["headers_hex"], hex);
}

TEST_F(EventLogTest, TheSystemLogKeepsTheRowsAfterIntervalStart)
{
    const std::string page = gen::MakeSystemLogPage(1, 40);
    const json rows = json::parse(page)["Logs"];
    // A row's time as the client writes the last time it holds:
    // "2024/01/01 00:02:02.150" is "2024-01-01 00:02:02".
    const auto asHeader = [](const json& row)
    {
        // The first 19 characters end with the seconds, so the milliseconds drop out; then the two
        // slashes of the date become dashes.
        std::string text = row["EventTimestamp"].get<std::string>().substr(0, 19);
        text[4] = text[7] = '-';
        return text;
    };
    // The ids of the rows whose second comes after `header`'s.
    const auto idsAfter = [&](const std::string& header)
    {
        // Comparing the texts compares the times, because every field has a fixed width and the
        // larger units come first. The comparison is strict and by whole seconds: a row within the
        // same second as the header is left out, whatever its milliseconds.
        json ids = json::array();
        for (const json& row : rows)
            if (asHeader(row) > header.substr(0, 19))
                ids.push_back(row["EventId"]);
        return ids;
    };
    const std::string middle = asHeader(rows[20]);
    // With the next line, makes sure that the middle time really splits the rows. If it kept all
    // or none, the case would pass without showing any filtering.
    ASSERT_LT(idsAfter(middle).size(), rows.size());
    ASSERT_GT(idsAfter(middle).size(), 0u);
    struct Case
    {
        std::string intervalStart;
        int status;
        json ids; // null: every row
    };
    // Adding ".999" to the middle time changes nothing, since only whole seconds count. The last
    // row's own time leaves an empty array, which is not the same as null. Month 13, a date with
    // slashes and a plain word are refused, not treated as no interval.
    const Case cases[] = {
        {"", 200, nullptr},
        {middle, 200, idsAfter(middle)},
        {middle + ".999", 200, idsAfter(middle)},
        {"2023-12-31 23:59:59", 200, nullptr},
        {asHeader(rows.back()), 200, json::array()},
        {"2024-13-01 00:00:00", 400, nullptr},
        {"2024/01/01 00:00:00", 400, nullptr},
        {"yesterday", 400, nullptr},
    };
    for (const Case& c : cases)
    {
        const client::Reply reply = Fetch("/system_logs", {{"IntervalStart", c.intervalStart}});
        ASSERT_TRUE(reply.ok) << reply.error;
        EXPECT_EQ(reply.status, c.status) << "IntervalStart " << c.intervalStart << ": " << reply.body;
        if (c.status != 200)
            continue;
        json ids = json::array();
        const json page = json::parse(reply.body);
        for (const json& row : page["Logs"])
            ids.push_back(row["EventId"]);
        // A copy, because `c` is const and null has to be turned into the full list of ids.
        json expected = c.ids;
        if (expected.is_null())
        {
            expected = json::array();
            for (const json& row : rows)
                expected.push_back(row["EventId"]);
        }
        EXPECT_EQ(ids, expected) << "IntervalStart " << c.intervalStart;
    }
    // Only the system log reads the header.
    EXPECT_EQ(Fetch("/logs", {{"IntervalStart", "yesterday"}}).body, gen::MakeEventLogPage(1, 40));
}

TEST_F(EventLogTest, AStallHoldsItsRequestAloneUntilReset)
{
    ASSERT_EQ(Control({{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"stall", true}})["ok"], true);
    TakeEventLogEntries();
    // The script names "/statistics"; the doubled slash still ends in it and is stalled as well.
    OpenRequest held(m_port, "GET //statistics HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(held.Connected());
    ASSERT_TRUE(testsupport::WaitFor([&] { return Held() == 1; }, kDeadline)) << "the request was never held";
    // The entry is there while the request is still held, so it is written on arrival and not when
    // an answer goes out.
    const std::vector<json> entries = TakeEventLogEntries();
    ASSERT_EQ(entries.size(), 1u) << "a held request is logged";
    EXPECT_EQ(entries[0]["target"], "//statistics");

    // Everything else goes on meanwhile.
    EXPECT_EQ(Fetch("/logs").status, 200);
    EXPECT_EQ(Get("/api/server/redundancy/state", "").status, 200);
    EXPECT_EQ(Control({{"cmd", "ping"}})["ok"], true);
    // Checked after the other round trips, which gave the service time to answer by mistake: no
    // byte has come and the connection is still open.
    EXPECT_FALSE(held.AnythingArrived());

    const json reset = Control({{"cmd", "event_log_reset"}});
    EXPECT_EQ(reset["released"], 1);
    std::string bytes;
    EXPECT_TRUE(held.WaitClosed(bytes)) << "the reset did not close the held request";
    // The held request is dropped, not answered late: the connection ends without even a status
    // line.
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(Held(), 0u);
    EXPECT_EQ(Fetch("//statistics").status, 200);
}

TEST_F(EventLogTest, AStallEndsWhenItsClientGoesAway)
{
    ASSERT_EQ(Control({{"cmd", "event_log_answer"}, {"path", "/audit_logs"}, {"stall", true}})["ok"], true);
    OpenRequest first(m_port, "GET /audit_logs HTTP/1.1\r\nHost: x\r\n\r\n");
    OpenRequest second(m_port, "GET /base/audit_logs HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(first.Connected() && second.Connected());
    // Both must be held before one is closed; otherwise a count of 1 below could mean that the
    // second request had not arrived yet.
    ASSERT_TRUE(testsupport::WaitFor([&] { return Held() == 2; }, kDeadline));
    first.Close();
    EXPECT_TRUE(testsupport::WaitFor([&] { return Held() == 1; }, kDeadline))
        << "the server kept a request whose client went away";
    // The end of one held request leaves the other alone, although both fell under the same
    // script.
    EXPECT_FALSE(second.AnythingArrived());
    // Counts only the request still held; the one whose client left is no longer among them.
    EXPECT_EQ(Control({{"cmd", "event_log_reset"}})["released"], 1);
}

TEST_F(EventLogTest, TheServerStopsWithARequestHeld)
{
    ASSERT_EQ(Control({{"cmd", "event_log_answer"}, {"path", "/logs"}, {"stall", true}})["ok"], true);
    OpenRequest held(m_port, "GET /logs HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(testsupport::WaitFor([&] { return Held() == 1; }, kDeadline));
    EXPECT_EQ(Control({{"cmd", "stop"}})["ok"], true);
    // A held request must not keep the process alive: it has to end by itself, with code 0,
    // without a reset beforehand.
    const testsupport::TestServerExit exit = m_server.WaitExit();
    EXPECT_TRUE(exit.exitedByItself);
    EXPECT_EQ(exit.code, 0);
    std::string bytes;
    // Only the end of the connection matters here; what arrived before it is not looked at.
    EXPECT_TRUE(held.WaitClosed(bytes));
}

TEST_F(EventLogTest, MalformedRequestsGet400AndTheServiceGoesOn)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* status;
    };
    // The first four cannot be read as requests, and the service ends those connections itself.
    // The last two are well formed, so they ask for "Connection: close" to give the exchange an
    // end to wait for. "zz" fails as a chunk size because that must be a hex number.
    const Case cases[] = {
        {"no request line", "GARBAGE\r\n\r\n", "HTTP/1.1 400"},
        {"a header without a colon", "GET /logs HTTP/1.1\r\nBroken header\r\n\r\n", "HTTP/1.1 400"},
        {"a header too long", "GET /logs HTTP/1.1\r\nX-Long: " + std::string(70000, 'a') + "\r\n\r\n", "HTTP/1.1 400"},
        {"a bad chunk", "GET /logs HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400"},
        {"a target that is no path", "GET statistics HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 400"},
        {"another method", "DELETE /logs HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 405"},
    };
    for (const Case& c : cases)
    {
        const client::RawResult result = client::RawExchange("127.0.0.1", m_port, c.text, kDeadline);
        // A reset is accepted too: TCP may send one in place of an orderly end when a server
        // closes with input still unread, as can happen with the 70000-byte header.
        EXPECT_TRUE(result.closed || result.reset) << c.name;
        EXPECT_EQ(result.bytes.rfind(c.status, 0), 0u) << c.name << ": " << result.bytes.substr(0, 120);
        // A new request after each case, so that a failure names the malformed input that stopped
        // the service.
        EXPECT_EQ(Fetch("/logs").status, 200) << "after " << c.name;
    }
}
} // namespace
} // namespace testserver::tests

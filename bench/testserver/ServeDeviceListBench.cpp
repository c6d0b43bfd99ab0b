// The test server serving the largest device list (2,000 devices with
// 20,000 abonents) over one kept-alive HTTP connection, beside the
// reference: the client's reading of the same answer (UTF-8 to wide text,
// the JSON parser, the device record reader). The server must be much
// faster than the client reads, so that a test measures the client.

#include "BuildPaths.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/Device.h"

#include <benchmark/benchmark.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// One server with the largest configuration for the whole run.
struct LargestServer
{
    testsupport::TestServer server{testsupport::TestServerProgram()};
    std::uint16_t port = 0;
    std::string session;

    LargestServer()
    {
        testsupport::TestServerOptions options;
        options.devices = 2000;
        options.abonents = 20000;
        options.slotCount = 60000;
        options.connections = 5000;
        options.timeout = std::chrono::seconds(120);
        if (!server.Start(options))
            throw std::runtime_error("the test server did not start: " + server.Error());
        port = nlohmann::json::parse(server.ReadyLine())["rest"]["A"].get<std::uint16_t>();
    }
};

LargestServer& Server()
{
    static LargestServer server;
    return server;
}

class Connection
{
public:
    explicit Connection(std::uint16_t port) : m_stream(m_io)
    {
        m_stream.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.11"), port));
    }

    http::response<http::string_body> Send(http::verb verb, const std::string& target, const std::string& session,
                                           const std::string& body = {})
    {
        http::request<http::string_body> request{verb, target, 11};
        request.set(http::field::host, "127.0.0.11");
        if (!session.empty())
            request.set("Orvanel-SessionId", session);
        request.body() = body;
        request.prepare_payload();
        http::write(m_stream, request);
        http::response_parser<http::string_body> parser;
        parser.body_limit(512 * 1024 * 1024);
        http::read(m_stream, m_buffer, parser);
        return parser.release();
    }

private:
    boost::asio::io_context m_io;
    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
};

std::string Login(Connection& connection)
{
    const auto reply = connection.Send(http::verb::post, "/api/authorization", {},
                                       R"({"Login":"admin","Password":"bench","WorkstationId":"bench"})");
    return nlohmann::json::parse(reply.body()).get<std::string>();
}

void BM_TestServerServesDeviceList(benchmark::State& state)
{
    Connection connection(Server().port);
    const std::string session = Login(connection);
    // The first answer puts the list together; later ones are served as made.
    (void)connection.Send(http::verb::get, "/api/devices", session);
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        auto reply = connection.Send(http::verb::get, "/api/devices", session);
        if (reply.result_int() != 200)
            state.SkipWithError("the device list was not served");
        bytes += reply.body().size();
        benchmark::DoNotOptimize(reply.body().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_TestServerServesDeviceList)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: what the client does with the same answer.
void BM_ClientReadsDeviceList(benchmark::State& state)
{
    Connection connection(Server().port);
    const std::string session = Login(connection);
    const std::string body = connection.Send(http::verb::get, "/api/devices", session).body();
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        JSON::Value list;
        if (!JSON::ParseString(Utf8ToWide(body), list))
            state.SkipWithError("the device list did not parse");
        std::size_t devices = 0;
        for (std::size_t i = 0; i < list.GetArraySize(); ++i)
        {
            RestApi::Device device;
            devices += device.FromJson(list.GetElement(i)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(devices);
        bytes += body.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ClientReadsDeviceList)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();

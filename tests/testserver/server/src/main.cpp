// The loopback test server of the Orvanel server pair. Started by the tests
// (tests/support/TestServer.h); prints one ready line of JSON on standard
// output and ends when its standard input closes, on SIGTERM or SIGINT, or
// on the control command "stop".

#include "Options.h"
#include "Server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/signal_set.hpp>

#include <array>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    testserver::Options options;
    std::string error;
    if (!testserver::ParseOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "orv_test_server: %s\n", error.c_str());
        return 2;
    }

    boost::asio::io_context io(1);
    testserver::Server server(io, options);
    if (!server.Start(error))
    {
        std::fprintf(stderr, "orv_test_server: %s\n", error.c_str());
        return 1;
    }

    boost::asio::signal_set signals(io, SIGTERM, SIGINT);
    signals.async_wait([&server](const boost::system::error_code& ec, int) {
        if (!ec)
            server.Stop();
    });

    // The test that started the program holds the other end of standard
    // input: its end of file (the test ended, however) ends the program.
    boost::asio::posix::stream_descriptor input(io);
    std::array<char, 256> scratch{};
    std::function<void()> watchInput = [&] {
        input.async_read_some(boost::asio::buffer(scratch), [&](const boost::system::error_code& ec, std::size_t) {
            if (ec)
                server.Stop();
            else
                watchInput();
        });
    };
    boost::system::error_code ec;
    input.assign(::dup(STDIN_FILENO), ec);
    if (ec)
    {
        // Not a pipe or terminal that can be watched: read it plainly.
        std::fprintf(stderr, "orv_test_server: standard input cannot be watched: %s\n", ec.message().c_str());
        return 1;
    }
    watchInput();

    std::cout << testserver::DumpJson(server.ReadyInfo()) << std::endl;
    io.run();
    return 0;
}

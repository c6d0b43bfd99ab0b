// The leak check at exit of an AddressSanitizer build after TLS exchanges
// with the loopback test server. The HTTP library's pool threads keep
// OpenSSL's per-thread state until exit, and the program's built-in
// suppressions (os/LsanSuppressions.h) name it; they must hide nothing else:
// a client left undestroyed is reported down to its OpenSSL trust store.
// Each case runs in a child process (a death test) whose leak check sees the
// full allocation stacks that the named suppressions need.

#include "BuildPaths.h"
#include "rest_client/HttpClient.h"

#include "FakeRestSession.h"
#include "TestServer.h"
#include "core/StringConvert.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <system_error>

namespace
{
#if defined(__SANITIZE_ADDRESS__)
// Appended to the sanitizer's options of a child: allocation stacks through
// libcrypto, which has no frame pointers.
constexpr const char kTlsLeakFullStacks[] = ":fast_unwind_on_malloc=0";

std::string TlsLeakAsanOptions()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return options ? options : "";
}

// Sends a few requests over new TLS connections, so that pool threads
// handshake, and then drops the client: destroyed, or kept by a holder that
// nothing refers to. Its own frame, so that no reference to the holder stays
// in the frame that runs the leak check.
[[gnu::noinline]] void TlsLeakExchangeAndDrop(const std::wstring& baseUri, const std::string& caFile, bool destroy)
{
    Web::HttpClientOptions options;
    options.caFile = caFile;
    auto created = Web::HttpClient::Create(baseUri, options);
    if (!created.HasValue())
        std::_Exit(3);
    std::shared_ptr<Web::HttpClient> client = created.GetValue();
    for (int i = 0; i < 2; ++i)
    {
        if (resttest::LoginTo(*client).empty())
            std::_Exit(4);
    }
    if (!destroy)
        static_cast<void>(new std::shared_ptr<Web::HttpClient>(client));
}

[[noreturn]] void TlsLeakRunChild(const std::wstring& baseUri, const std::string& caFile, bool destroy)
{
    TlsLeakExchangeAndDrop(baseUri, caFile, destroy);
    // The child's private folder (see TestMain), which its exit would leave.
    if (const char* folder = std::getenv("TMPDIR");
        folder && std::string_view(folder).find("/orv-tests-") != std::string_view::npos)
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::exit(0); // the leak check runs at exit
}
#endif

TEST(TlsLeakCheckTest, OnlyClientsLeftUndestroyedAreReportedAfterTlsExchanges)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs an AddressSanitizer build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A child runs this body again from the start with the full stacks in its
    // options: the test server it starts gets the options without them.
    std::string options = TlsLeakAsanOptions();
    if (options.ends_with(kTlsLeakFullStacks))
    {
        options.resize(options.size() - (sizeof(kTlsLeakFullStacks) - 1));
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    testsupport::TestServer server{testsupport::TestServerProgram()};
    ASSERT_TRUE(server.Start()) << server.Error();
    const nlohmann::json ready = nlohmann::json::parse(server.ReadyLine());
    const std::string caFile = ready["ca_file"].get<std::string>();
    const std::wstring baseUri = Utf8ToWide("https://" + ready["addresses"]["A"][0].get<std::string>() + ":" +
                                            std::to_string(ready["rest_tls"]["A"].get<int>()));

    setenv("ASAN_OPTIONS", (options + kTlsLeakFullStacks).c_str(), 1);
    const struct
    {
        const char* name;
        bool destroy;
        bool reported;
        // In the report: the trust store the client loaded through OpenSSL.
        const char* report;
    } cases[] = {
        {"destroyed", true, false, ""},
        {"left undestroyed", false, true, "X509_STORE_new"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool reported = c.reported;
        EXPECT_EXIT(
            TlsLeakRunChild(baseUri, caFile, c.destroy),
            [reported](int status)
            { return WIFEXITED(status) && (reported ? WEXITSTATUS(status) != 0 : WEXITSTATUS(status) == 0); },
            c.report);
    }
    setenv("ASAN_OPTIONS", options.c_str(), 1);
#endif
}
} // namespace

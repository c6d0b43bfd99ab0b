// The program's own main window, run by the GUI controller against the
// loopback test server, where logging in goes wrong without a refusal of
// the credentials: a server that trickles its answers (the form says that
// the server answers slowly and offers to stop, and a load past its bound in
// time ends with its message), and servers whose certificates the client
// refuses (the form says so, and why). The session's timed jobs run on a
// clock the test moves by hand; the server trickles in real time.

#include "MainWindowRunFixture.h"

#include "rest_client/PollerServerWatch.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientInternal.h"

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class LoginTroubleRunTest : public MainWindowRunFixture
{
protected:
    // The program's client over a session whose timed jobs follow the
    // test's clock.
    void StartOnClock(const RestApi::RestSessionOptions& options)
    {
        RestApi::RestSessionOptions session = options;
        session.now = [this] {
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_clockMs.load()));
        };
        const OrvanelCommon::ServerPollerOptions poller = resttest::LoopbackPollerOptions(m_server);
        recording.receivers = Ui::GuiReceivers();
        const ServerConnection profile = guitest::LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", L"admin");
        auto value = std::make_shared<ServerConnectionValue>();
        value->Payload() = profile;
        StartBrain({{profile.Id, value}, {kAdminConfigKey, ConfigSelecting(profile.Id)}},
                   [this, session, poller](Sync::IEventSender& events) {
                       auto internal = std::make_shared<RestApi::RestClientInternal>(
                           events, std::make_shared<RestApi::PollerServerWatch>(poller), session);
                       m_session = internal;
                       return std::make_shared<RestApi::RestClient>(events, internal);
                   });
        controller->SetMainViewUrl(QString::fromLatin1(GuiController::kMainQmlUrl));
    }

    void Advance(std::chrono::seconds by)
    {
        m_clockMs += std::chrono::duration_cast<std::chrono::milliseconds>(by).count();
        if (const auto session = m_session.lock())
            session->ClockAdvanced();
    }

    // Until the server was asked for its device list (the loading step that
    // trickles).
    bool DeviceListAsked()
    {
        return PumpUntil([&] {
            for (const json& request : m_server.TakeRequests())
                if (request.value("target", "") == "/api/devices")
                    return true;
            return false;
        });
    }

    void TrickleTheDeviceList()
    {
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "admin"}, {"Password", "pw"}}})}});
        // The head at once, the body slowly: every read gets a byte in time,
        // so that only the session's deadlines end the exchange.
        m_server.Control(
            {{"cmd", "set_fault"}, {"kind", "trickle"}, {"path", "/api/devices"}, {"ms", 200}, {"after_head", true}});
    }

    // The device list trickles; the session notices slowness after 10 s and
    // gives a step 60 s (the whole load `loadDeadline` when given). Runs
    // `scenario` once the login was sent from the form and the server was
    // asked for the device list.
    void RunWhileTheDeviceListTrickles(std::optional<std::chrono::seconds> loadDeadline,
                                       const std::function<void(QQuickWindow&, QObject* form)>& scenario)
    {
        TrickleTheDeviceList();
        RestApi::RestSessionOptions options;
        options.slowNotice = std::chrono::seconds(10);
        options.stepDeadline = std::chrono::seconds(60);
        if (loadDeadline)
            options.loadDeadline = *loadDeadline;
        StartOnClock(options);
        const int result = RunScenario([&](QQuickWindow& window) {
            QObject* form = Form(window);
            ASSERT_NE(form, nullptr) << "no login form";
            ASSERT_NO_FATAL_FAILURE(LogIn(window, QStringLiteral("pw")));
            ASSERT_TRUE(DeviceListAsked()) << WhyNotLoaded(window);
            scenario(window, form);
        });
        EXPECT_EQ(result, 0);
    }

    static QString Text(QQuickWindow& window, const char* name)
    {
        QQuickItem* item = Named(window, name);
        return item ? item->property("text").toString() : QString();
    }
    static bool Shown(QQuickWindow& window, const char* name)
    {
        QQuickItem* item = Named(window, name);
        return item && item->isVisible();
    }

    std::atomic<std::int64_t> m_clockMs{0};
    std::weak_ptr<RestApi::RestClientInternal> m_session;
};

TEST_F(LoginTroubleRunTest, TheFormSaysTheServerAnswersSlowlyAndStopEndsTheLoading)
{
    RunWhileTheDeviceListTrickles(std::nullopt, [&](QQuickWindow& window, QObject* form) {
        EXPECT_FALSE(Shown(window, "slowNotice")) << "slow before its time";

        Advance(std::chrono::seconds(10));
        ASSERT_TRUE(PumpUntil([&] { return Shown(window, "slowNotice"); })) << WhyNotLoaded(window);
        EXPECT_EQ(Text(window, "slowNoticeText"), QStringLiteral("The server is answering slowly"));
        EXPECT_TRUE(form->property("loadingInProgress").toBool());

        QQuickItem* stop = Named(window, "stopLoadingButton");
        ASSERT_NE(stop, nullptr);
        Click(window, stop);
        ASSERT_TRUE(PumpUntil([&] { return Text(window, "authErrorLabel") == QStringLiteral("Loading stopped"); }))
            << WhyNotLoaded(window);
        EXPECT_FALSE(Shown(window, "slowNotice"));
        EXPECT_FALSE(form->property("loadingInProgress").toBool());
        EXPECT_TRUE(PumpUntil([&] { return form->property("canLogin").toBool(); })) << "no new login possible";
        EXPECT_EQ(CurrentPage(window), form);
        EXPECT_FALSE(window.property("dataLoaded").toBool());
        EXPECT_TRUE(PumpUntil([&] { return m_server.Control({{"cmd", "sessions"}})["sessions"].empty(); }))
            << "the stopped session stays on the server";
    });
}

// While a list is still coming, the form names it under the fields.
TEST_F(LoginTroubleRunTest, TheFormNamesTheListBeingLoadedWhileItComes)
{
    RunWhileTheDeviceListTrickles(std::nullopt, [&](QQuickWindow& window, QObject* form) {
        EXPECT_TRUE(PumpUntil([&] {
            return Shown(window, "loadingStepText") &&
                   Text(window, "loadingStepText") == QStringLiteral("Loading the devices");
        })) << Text(window, "loadingStepText").toStdString();
        EXPECT_FALSE(window.property("dataLoaded").toBool()) << "the list came before it was named";
        EXPECT_TRUE(form->property("loadingInProgress").toBool());
    });
}

TEST_F(LoginTroubleRunTest, ALoadPastItsBoundInTimeEndsWithItsMessage)
{
    RunWhileTheDeviceListTrickles(std::chrono::seconds(30), [&](QQuickWindow& window, QObject* form) {
        Advance(std::chrono::seconds(10));
        ASSERT_TRUE(PumpUntil([&] { return Shown(window, "slowNotice"); })) << WhyNotLoaded(window);
        Advance(std::chrono::seconds(20));
        ASSERT_TRUE(PumpUntil([&] {
            return Text(window, "authErrorLabel") == QStringLiteral("The server answered too slowly; loading stopped");
        })) << WhyNotLoaded(window);
        EXPECT_FALSE(Shown(window, "slowNotice"));
        EXPECT_FALSE(form->property("loadingInProgress").toBool());
    });
}

// Both servers present a certificate the client refuses: the form says that
// the certificate was refused and why, under the form, and no login is
// possible; once the servers present certificates the client trusts, the
// text goes and the login is possible.
class CertificateRefusalRunTest : public LoginTroubleRunTest
{
protected:
    void ExpectRefusalShown(const char* identity, const char* why)
    {
        for (const char* server : {"A", "B"})
            m_server.Control({{"cmd", "set_identity"}, {"server", server}, {"identity", identity}});
        StartWith(guitest::LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", L"admin"));
        const int result = RunScenario([&](QQuickWindow& window) {
            QObject* form = Form(window);
            ASSERT_NE(form, nullptr) << "no login form";
            EXPECT_TRUE(PumpUntil([&] {
                return Shown(window, "certificateRefusalLabel") &&
                       Text(window, "certificateRefusalLabel") == QString::fromUtf8(why);
            })) << Text(window, "certificateRefusalLabel").toStdString();
            EXPECT_FALSE(form->property("canLogin").toBool());
            m_server.Control({{"cmd", "set_identity"}, {"server", "A"}, {"identity", "server-a"}});
            m_server.Control({{"cmd", "set_identity"}, {"server", "B"}, {"identity", "server-b"}});
            EXPECT_TRUE(PumpUntil([&] { return form->property("canLogin").toBool(); }));
            EXPECT_TRUE(PumpUntil([&] { return !Shown(window, "certificateRefusalLabel"); }));
        });
        EXPECT_EQ(result, 0);
    }
};

TEST_F(CertificateRefusalRunTest, ACertificateOfAnotherAuthority)
{
    ExpectRefusalShown("unrelated",
                       "The server's certificate was refused: it is signed by a certificate authority that is not trusted");
}

TEST_F(CertificateRefusalRunTest, ACertificateIssuedForAnotherAddress)
{
    ExpectRefusalShown("wrong-address", "The server's certificate was refused: it is issued for another address");
}
} // namespace
} // namespace OrvAdmin::testdouble

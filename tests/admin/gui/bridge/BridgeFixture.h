/*
 * Builds one test's world in a fixed order: a temporary folder, a brain using that folder and the
 * recording client, the bridge over that brain, and a QML engine that knows the bridge by name. A
 * test acts through QML expressions or direct bridge calls, then reads what came out from two
 * logs: the requests the client recorded and the signals the bridge emitted. Taking a log empties
 * it, so every check covers just what happened since the previous take. Teardown runs the other
 * way round, engine, bridge, then brain, because each holds on to the next.
 */
#pragma once
// A QML bridge over a brain whose REST client records every request, with
// the bridge published to a QML engine as `_qml_bridge`, the way the views
// see it; every signal the tests follow is written to one ordered log.

#include "QtTestApp.h"
#include "RecordingRequestClient.h"
#include "TestTempDir.h"
#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "core/StringConvert.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
inline constexpr const char* kBuildText = "orvadmin v1.12.0.79 Dec  2 2025 04:39:29 Linux-GCC";

class BridgeFixture : public ::testing::Test
{
    // Declared first: the bridge and the engine go before them.
    testsupport::TempDir m_dir;
    // Made in the constructor body, since its parameters need the folder's path. The bridge keeps
    // working on this object, so it has to outlive the bridge.
    std::unique_ptr<AdminBrain> m_brain;
    // Tells the destructor whether Stop and Deinit are due. It becomes true even when Init or
    // Start reported an error, because the EXPECT checks let the constructor go on.
    bool m_started = false;

protected:
    using Bridge = Ui::QmlBridge;

    // A brain that is never started: posted brain work never runs.
    BridgeFixture() : BridgeFixture(false) {}

    // `started`: the brain is initialised (its storage prepared, without
    // audio) and started before the bridge is made, so that the bridge's
    // storage work runs on the brain thread.
    // `audio` makes the brain's intercom audio at Init, `gui` its GUI
    // controller (a stand-in that the bridge asks about the keyboard).
    explicit BridgeFixture(bool started, RtpAudioControlFactory audio = {}, GuiControllerFactory gui = nullptr)
    {
        // The folder is the brain's base folder, so whatever it stores there stays apart from
        // other tests.
        Core::BaseBrainParams params;
        params.baseFolder = m_dir.Wide();
        // The factory captures its own copy of the shared pointer, not the fixture, and hands out
        // the same client on each call. The brain and the test therefore look at one recorder, and
        // requests sent by the brain show up in TakeRequests.
        m_brain = std::make_unique<AdminBrain>(
            params, [rest = rest](Sync::IEventSender&) { return rest; }, std::move(audio));
        // Has to be set before Init, which is where the controller is made.
        m_brain->SetGuiControllerFactory(gui);
        if (started)
        {
            // EXPECT is used because the ASSERT macros return from the function, which a
            // constructor does not allow. A failed step is recorded and construction carries on,
            // so later checks may fail as a consequence.
            EXPECT_TRUE(m_brain->Init().IsOk());
            EXPECT_TRUE(m_brain->Start().IsOk());
            m_started = true;
        }
        // Made after Start on purpose: from its first moment the bridge of a started fixture has a
        // running brain thread to post to.
        bridge = std::make_unique<Bridge>(*m_brain, kBuildText);
        // A context property holds a plain pointer and takes no ownership, so the fixture remains
        // the owner of the bridge and must drop the engine first.
        engine->rootContext()->setContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        // Connected last, so signals emitted while the bridge was being constructed are not in the
        // log.
        FollowSignals();
    }

    // Does by hand what member order alone would not: the bridge goes while the brain still runs,
    // and the brain is stopped afterwards. It also runs before the signal log is destroyed, so a
    // signal emitted during teardown still has a vector to write to.
    ~BridgeFixture() override
    {
        // QML objects and bindings in the engine may still refer to the bridge, so the engine goes
        // first.
        engine.reset();
        bridge.reset();
        if (m_started)
        {
            // Undoes Start and then Init, in reverse order. A brain that was not started skips
            // both.
            m_brain->Stop();
            m_brain->Deinit();
        }
    }

    // For tests that subscribe to brain events or look at its parts. The reference is good until
    // the fixture is destroyed.
    AdminBrain& Brain() { return *m_brain; }

    // Evaluates a QML expression in the root context, as a view's binding
    // or handler would.
    QVariant Qml(const QString& expression) { return qttest::Evaluate(*engine, nullptr, expression); }

    // The requests sent so far, each as "Name(arg|arg)", and forgets them.
    std::vector<std::string> TakeRequests()
    {
        // The separator goes before each argument but the first: the arguments 1 and {} give
        // "Name(1|{})", and a request without arguments gives "Name()". Arguments are not escaped,
        // so one containing "|" would look like two.
        std::vector<std::string> texts;
        for (const auto& request : rest->Requests())
        {
            std::string text = WideToUtf8(request.name) + "(";
            for (std::size_t i = 0; i < request.args.size(); ++i)
                text += (i ? "|" : "") + WideToUtf8(request.args[i]);
            texts.push_back(text + ")");
        }
        // Forgotten only after the loop has turned every request into text.
        rest->Clear();
        return texts;
    }

    // The signals emitted so far, each as "name(arg,arg)", and forgets them.
    std::vector<std::string> TakeSignals() { return std::exchange(m_signals, {}); }

    // Created by its member initialiser, so it already exists when the constructor body captures
    // it for the brain's factory. Tests also use it directly, for instance to make it refuse
    // requests.
    std::shared_ptr<RestApi::testdouble::RecordingRequestClient> rest =
        std::make_shared<RestApi::testdouble::RecordingRequestClient>();
    // Empty until the constructor body makes it. A derived destructor may reset it early, since
    // resetting an empty pointer again in the base does nothing.
    std::unique_ptr<Bridge> bridge;
    // Destroyed before the bridge it publishes.
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();

private:
    // Turns one signal argument into log text, with the branch chosen at compile time from the
    // argument's type. Enumerations appear as their number, so a server state of Active reads "2".
    // A type that fits no branch and that std::to_string does not take fails to compile, which
    // shows that a branch has to be added.
    template <class T> static std::string Text(const T& value)
    {
        // Tested before the numeric fallback, which would print a bool as "1" or "0".
        if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<long long>(value));
        else if constexpr (std::is_same_v<T, QString>)
            return value.toStdString();
        else if constexpr (std::is_same_v<T, QVariantList>)
        {
            // The length check puts a space before each item but the first: with 1 and -1 the text
            // grows from "[" to "[1" to "[1 -1", and an empty list gives "[]".
            std::string text = "[";
            for (const QVariant& item : value)
                text += (text.size() > 1 ? " " : "") + item.toString().toStdString();
            return text + "]";
        }
        else
            return std::to_string(value);
    }

    // Takes the argument types from the signal's own signature, so a signal with any number of
    // arguments needs just one line in FollowSignals. The name is kept as a pointer, so it has to
    // be a string literal or something else that lives as long as the bridge.
    template <class... Args> void Follow(const char* name, void (Bridge::*signal)(Args...))
    {
        // The bridge is both sender and context object, so the connection ends with it. A signal
        // emitted on the bridge's own thread is logged at once, and one from another thread is
        // queued to the bridge's thread, which is why the log needs no lock.
        QObject::connect(bridge.get(), signal, bridge.get(),
                         [this, name](Args... args)
                         {
                             // Each argument is followed by a comma and the last comma is then
                             // dropped: "serverStateAChanged(2," becomes "serverStateAChanged(2"
                             // and finally "serverStateAChanged(2)". Without arguments the text
                             // ends in "(", nothing is dropped, and the result is "loggedOut()".
                             std::string text = std::string(name) + "(";
                             ((text += Text(args) + ","), ...);
                             if (text.back() == ',')
                                 text.pop_back();
                             m_signals.push_back(text + ")");
                         });
    }

    // A signal missing from this list leaves no trace in TakeSignals, so an empty log speaks only
    // for the signals named here; newErrorAdded, for one, has to be watched separately. The order
    // of the lines does not matter, as the log follows the order of emission.
    void FollowSignals()
    {
        Follow("dataLoadedChanged", &Bridge::dataLoadedChanged);
        Follow("currentServerChanged", &Bridge::currentServerChanged);
        Follow("currentServerStateChanged", &Bridge::currentServerStateChanged);
        Follow("serverStateAChanged", &Bridge::serverStateAChanged);
        Follow("partnerStateAChanged", &Bridge::partnerStateAChanged);
        Follow("mainLinkStateAChanged", &Bridge::mainLinkStateAChanged);
        Follow("reserveLinkStateAChanged", &Bridge::reserveLinkStateAChanged);
        Follow("serverStorageSyncStateAChanged", &Bridge::serverStorageSyncStateAChanged);
        Follow("serverNetIdxAChanged", &Bridge::serverNetIdxAChanged);
        Follow("serverStateBChanged", &Bridge::serverStateBChanged);
        Follow("partnerStateBChanged", &Bridge::partnerStateBChanged);
        Follow("mainLinkStateBChanged", &Bridge::mainLinkStateBChanged);
        Follow("reserveLinkStateBChanged", &Bridge::reserveLinkStateBChanged);
        Follow("serverStorageSyncStateBChanged", &Bridge::serverStorageSyncStateBChanged);
        Follow("serverNetIdxBChanged", &Bridge::serverNetIdxBChanged);
        Follow("devicesDiagnosticModeChanged", &Bridge::devicesDiagnosticModeChanged);
        Follow("disableAutoGainControlChanged", &Bridge::disableAutoGainControlChanged);
        Follow("loginUserNameChanged", &Bridge::loginUserNameChanged);
        Follow("currentUserIdChanged", &Bridge::currentUserIdChanged);
        Follow("sessionIdChanged", &Bridge::sessionIdChanged);
        Follow("currentUserRoleChanged", &Bridge::currentUserRoleChanged);
        Follow("dectRegistrationModeChanged", &Bridge::dectRegistrationModeChanged);
        Follow("serversStateChanged", &Bridge::serversStateChanged);
        Follow("serverIntercomConfigChanged", &Bridge::serverIntercomConfigChanged);
        Follow("mixerConfigChanged", &Bridge::mixerConfigChanged);
        Follow("requestCompleted", &Bridge::requestCompleted);
        Follow("requestFailed", &Bridge::requestFailed);
        Follow("loadingInitialDataFailed", &Bridge::loadingInitialDataFailed);
        Follow("loadingSlow", &Bridge::loadingSlow);
        Follow("loadingStepChanged", &Bridge::loadingStepChanged);
        Follow("sessionWasKickedOut", &Bridge::sessionWasKickedOut);
        Follow("tryKickOutOldSession", &Bridge::tryKickOutOldSession);
        Follow("passwordExpired", &Bridge::passwordExpired);
        Follow("changePassRequestCompleted", &Bridge::changePassRequestCompleted);
        Follow("changePassExceptReturned", &Bridge::changePassExceptReturned);
        Follow("serverWentIntoInactiveState", &Bridge::serverWentIntoInactiveState);
        Follow("screenRegionUpdated", &Bridge::screenRegionUpdated);
        Follow("screenCleared", &Bridge::screenCleared);
        Follow("managementEnabled", &Bridge::managementEnabled);
        Follow("loggedOut", &Bridge::loggedOut);
        Follow("showAutomationMessage", &Bridge::showAutomationMessage);
        Follow("screenJoystickAction", &Bridge::screenJoystickAction);
        Follow("menuJoystickAction", &Bridge::menuJoystickAction);
        Follow("gainJoystickAction", &Bridge::gainJoystickAction);
        Follow("dialerButtonAction", &Bridge::dialerButtonAction);
        Follow("controllerModeEnabledChanged", &Bridge::controllerModeEnabledChanged);
        Follow("controllerModeDeviceIdChanged", &Bridge::controllerModeDeviceIdChanged);
        Follow("passwordPolicyConfigChanged", &Bridge::passwordPolicyConfigChanged);
        Follow("serverConnectionIdChanged", &Bridge::serverConnectionIdChanged);
        Follow("outputDeviceNameChanged", &Bridge::outputDeviceNameChanged);
        Follow("playbackQueueSizeMsChanged", &Bridge::playbackQueueSizeMsChanged);
        Follow("inputDeviceNameChanged", &Bridge::inputDeviceNameChanged);
        Follow("recordQueueSizeMsChanged", &Bridge::recordQueueSizeMsChanged);
        Follow("treeViewShowDeviceNameChanged", &Bridge::treeViewShowDeviceNameChanged);
        Follow("treeViewShowAbonentNameChanged", &Bridge::treeViewShowAbonentNameChanged);
        Follow("storageSettingsResetToDefault", &Bridge::storageSettingsResetToDefault);
        Follow("uiLanguageChanged", &Bridge::uiLanguageChanged);
        Follow("localeChanged", &Bridge::localeChanged);
        Follow("interceptSpaceChanged", &Bridge::interceptSpaceChanged);
        Follow("spacePressed", &Bridge::spacePressed);
        Follow("spaceReleased", &Bridge::spaceReleased);
    }

    // Holds the entries in the order of emission, since tests compare whole sequences and not just
    // which signals came.
    std::vector<std::string> m_signals;
};

using Texts = std::vector<std::string>;
} // namespace OrvAdmin::testdouble

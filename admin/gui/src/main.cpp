// Entry of the Orvanel Administrator: the command line, the per-user
// settings folder and its start-up settings, the application object, the
// environment with its debug log, and the administrator brain around the
// run of the user interface on this (the main) thread.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <exception>
#include <memory>
#include <string>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

#include "BuildInfo.h"
#include "GuiController.h"
#include "StartupSettings.h"
#include "brain/AdminBrain.h"
#include "brain/ProgramRestClient.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/ScopeExitGuard.h"
#include "core/StringConvert.h"
#include "debuglog/LogToConsoleSniffer.h"
#include "net/TlsSettings.h"
#include "os/HeapArenas.h"
#include "os/LsanSuppressions.h"
#include "os/QmlInterpreter.h"
#include "os/StackTraceLogger.h"
#include "os/TsanSuppressions.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiDebugLogSniffer.h"

// The QML modules are linked in statically: their plugins make the modules'
// types known when the views import "admin.gui", "orvanel_common.gui" and
// "qt_common_gui".
Q_IMPORT_QML_PLUGIN(admin_guiPlugin)
Q_IMPORT_QML_PLUGIN(orvanel_common_guiPlugin)
Q_IMPORT_QML_PLUGIN(qt_common_guiPlugin)

namespace
{
const char* const kProductName = "Orvanel";

enum class CommandLine
{
    Run,
    Help,
    Version,
};

// The first option that ends the program wins; anything unknown is ignored.
CommandLine ReadCommandLine(int argc, char** argv, bool& verbose)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            return CommandLine::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return CommandLine::Version;
        if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
    }
    return CommandLine::Run;
}

Core::BaseBrainParams BrainParams()
{
    Core::BaseBrainParams params;
    params.configDefaults.OperationLogEnabled = false;
    params.configDefaults.OperationLogRetentionDays = 365;
    params.configDefaults.OperationLogTotalBytesLimit = 0;
    params.configDefaults.RedundancyOperationLogEnabled = true;
    params.configDefaults.WatchDogTimeoutSec = 0;
    params.configDefaults.IgnoreStorageReadFailure = false;
    params.baseFolder.clear(); // the environment's: the settings folder
    params.storageFolderName = L"storage";
    params.importFolderName = L"storage-edit";
    params.suppressClockEvents = false;
    params.deleteAllValuesAtInit = false;
    return params;
}

void Write(IDebugLog& log, const std::wstring& text, int level)
{
    log.Log(std::wstring_view(text), level);
}
} // namespace

int main(int argc, char** argv)
{
    // Before any thread starts: the program's threads share a few heaps.
    (void)os::BoundHeapArenas();

    // The termination signals are taken by the GUI thread only (it unblocks
    // them while its run can end on them): every thread started from here on
    // inherits them blocked, so the kernel never hands one to a thread that
    // sits in a library wait, where a deferred handler may never run.
    OrvAdmin::GuiController::BlockTerminationSignals();

    bool verbose = false;
    switch (ReadCommandLine(argc, argv, verbose))
    {
    case CommandLine::Help:
        std::fputs(OrvAdmin::UsageText(OrvAdmin::ProgramName(argc > 0 ? argv[0] : nullptr, ORV_PROGRAM_NAME)).c_str(),
                   stdout);
        return 0;
    case CommandLine::Version:
    {
        const OrvAdmin::BuildInfo& info = OrvAdmin::GetBuildInfo();
        std::wprintf(L"BuildVersion: %ls\nBuildDate:%ls\n", info.version.c_str(), info.buildDate.c_str());
        return 0;
    }
    case CommandLine::Run:
        break;
    }

    QGuiApplication::setApplicationName(QString::fromLatin1(kProductName) + QStringLiteral(" Administrator"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("velmora-soft.example"));

    const QString settingsFolder = OrvAdmin::ChooseSettingsFolder(
        OrvAdmin::ExecutableFolder(), OrvAdmin::ExecutablePath(),
        [](const QString& folder) { return QFileInfo(folder).isWritable(); });
    OrvAdmin::ApplyStartupSettings(settingsFolder);

    os::RunQmlOnItsInterpreter();

    QFont font(QStringLiteral("Segoe Ui"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    QGuiApplication::setFont(font);

    auto application = std::make_unique<QGuiApplication>(argc, argv);
    const bool hasWindowIcon = OrvAdmin::SetWindowIcon();

    const std::wstring nativeFolder = QtCommon::ToStdWString(QDir::toNativeSeparators(settingsFolder));
    // Outlives the debug log's last lines (declared before the guard below).
    LogToConsoleSniffer consoleSniffer;
    (void)InitEnvironment(nativeFolder.c_str()); // a first use: always created here
    // A crash is reported in the debug log; the person who started the
    // program also reads on the terminal that it crashed and where that
    // report is.
    StackTraceLogger::NoticeCrashesOnStandardError(QGuiApplication::applicationName().toUtf8().constData());
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    const std::weak_ptr<IDebugLog> weakLog = log;
    // On every way out: the environment goes, and with it the debug log,
    // which writes out what is still queued, the console copy included;
    // only a log that someone else still holds loses its console copy here.
    ScopeExitGuard environmentGuard(
        [&]
        {
            log.reset();
            ReleaseEnvironment();
            if (std::shared_ptr<IDebugLog> remaining = weakLog.lock())
                remaining->SetLineSniffer(nullptr);
        });
    if (!log)
    {
        std::fputs("Fatal error -- cannot create debug log\n", stdout);
        return 1;
    }
    auto uiSniffer = std::make_unique<QtCommon::UiDebugLogSniffer>();
    uiSniffer->SetBuffering(true);
    if (verbose)
        log->SetLineSniffer(&consoleSniffer);

    if (!hasWindowIcon)
        Write(*log,
              L"Window icon not set: " + Utf8ToWide(OrvAdmin::kWindowIconResource) +
                  L" cannot be drawn (is Qt's SVG support, libqt6svg6, installed?)",
              0);
    Write(*log, L"User application settings path: " + nativeFolder, 1);
    Write(*log, L"Creating AdminBrain", 1);
    int exitCode = 1;
    {
        // The REST servers' certificates are always checked: against the
        // system's trusted CAs and the installation's own CA file, looked for
        // in the settings folder, then beside the program.
        const std::string restCaFile = OrvAdmin::FindRestCaFile(
            {QtCommon::ToStdWString(settingsFolder), QtCommon::ToStdWString(OrvAdmin::ExecutableFolder())});
        // The server's JSON-over-TCP port presents a certificate of the same
        // installation: the process's TLS sockets trust the same CA file.
        if (!restCaFile.empty())
        {
            Network::TlsSettings tls = Network::GetTlsSettings();
            tls.CaFile = Utf8ToWide(restCaFile);
            Network::SetTlsSettings(tls);
        }
        OrvAdmin::AdminBrain brain(BrainParams(), OrvAdmin::MakeRestClientFactory(restCaFile));
        brain.SetGuiControllerFactory(&OrvAdmin::CreateGuiController);
        // A failed Init or Start has reported itself; the brain goes without
        // Stop or Deinit.
        if (!brain.Init().IsOk() || !brain.Start().IsOk())
            return 1;

        if (OrvAdmin::IAdminGuiController* gui = brain.GetGuiController())
        {
            try
            {
                exitCode = gui->Run(std::move(application), std::move(uiSniffer));
                if (exitCode == 0)
                    Write(*log, L"GUI returned  OK", 1);
                else
                    Write(*log, L"GUI finished with error: " + std::to_wstring(exitCode), 0);
            }
            catch (const std::exception& e)
            {
                log->Log(std::string_view(std::string("GUI aborted with exception: ") + e.what()), 0);
                exitCode = 1;
            }
            catch (...)
            {
                Write(*log, L"GUI aborted with unrecognized exception", 0);
                exitCode = 1;
            }
        }
        else
        {
            Write(*log, L"Fatal error: GUI controller not found", 0);
            exitCode = 1;
        }

        Write(*log, L"Stopping AdminBrain", 1);
        brain.Stop();
        Write(*log, L"Deinitializing AdminBrain", 1);
        brain.Deinit();
    }
    return exitCode;
}

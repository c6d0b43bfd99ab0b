#include "GuiController.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QtCore/QSocketNotifier>
#include <QtGui/QGuiApplication>
#include <QtGui/QRasterWindow>
#include <QtGui/QWindow>

#include "brain/AdminBrain.h"
#include "qtsupport/UiDebugLogSniffer.h"

namespace OrvAdmin
{
namespace
{
// The write end of the pipe that turns a termination signal into an event
// of the GUI thread; -1 while no loop runs.
volatile sig_atomic_t g_signalPipe = -1;

extern "C" void OnTerminationSignal(int)
{
    const int fd = g_signalPipe;
    if (fd >= 0)
    {
        const char byte = 1;
        (void)!::write(fd, &byte, 1);
    }
}

// While it lives, SIGTERM and SIGINT end the event loop as closing the
// window does, so that the brain still stops and deinitialises.
class TerminationSignals
{
public:
    TerminationSignals()
    {
        if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        g_signalPipe = m_pipe[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            while (::read(m_pipe[0], &byte, 1) > 0)
            {
            }
            for (QWindow* window : QGuiApplication::topLevelWindows())
                window->close();
            QGuiApplication::quit();
        });
        struct sigaction action = {};
        action.sa_handler = &OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        ::sigaction(SIGINT, &action, &m_oldInt);
        m_installed = true;
    }
    ~TerminationSignals()
    {
        if (m_installed)
        {
            ::sigaction(SIGTERM, &m_oldTerm, nullptr);
            ::sigaction(SIGINT, &m_oldInt, nullptr);
        }
        g_signalPipe = -1;
        m_notifier.reset();
        for (int fd : m_pipe)
            if (fd >= 0)
                ::close(fd);
    }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_oldTerm = {};
    struct sigaction m_oldInt = {};
    bool m_installed = false;
};
} // namespace

GuiController::GuiController(AdminBrain& /*brain*/, int controllerId) : IAdminGuiController(controllerId)
{
}

int GuiController::Run(std::unique_ptr<QGuiApplication>&& application,
                       std::unique_ptr<QtCommon::UiDebugLogSniffer>&& sniffer)
{
    std::unique_ptr<QGuiApplication> app = std::move(application);
    std::unique_ptr<QtCommon::UiDebugLogSniffer> logSniffer = std::move(sniffer);
    int result = 0;
    {
        TerminationSignals termination;
        QRasterWindow window;
        window.setTitle(QGuiApplication::applicationName());
        window.resize(1024, 700);
        window.show();
        result = QGuiApplication::exec();
    }
    app.reset();
    return result;
}

IAdminGuiController* CreateGuiController(AdminBrain& brain, int controllerId)
{
    return new GuiController(brain, controllerId);
}
} // namespace OrvAdmin

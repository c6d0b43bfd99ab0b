/*
 * Gives a test its own runnable program in a temporary folder, with settings and saved connections
 * written beside it, and runs it as a child process. Tests seed the folder first, through the
 * setting writers, SaveConnections and TrustRestCa, so that the program finds the values when it
 * starts. Start and StartCommand then spawn it with its output going to two files, Wait collects
 * its exit code, and Output and Errors read those files back. The folder is the only link between
 * these steps.
 */
#include "support/ProgramCopy.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#include <QtCore/QSettings>
#include <QtCore/QString>

#include "BuildPaths.h"
#include "WaitFor.h"
#include "brain/AdminBrain.h"
#include "brain/ProgramRestClient.h"
#include "config/AdminConfig.h"

extern char** environ;

namespace guitest
{
// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

ProgramCopy::ProgramCopy(const char* name)
{
    m_program = m_dir.Path() / name;
    // A hard link puts the program into this folder, which it then takes as
    // its settings folder, without copying its 400 MB for every test (a
    // symbolic link would not do: the program finds its folder through the
    // link's target). Where the folder is on another file system it is
    // copied.
    std::error_code linkError;
    // With the error code argument a failed link does not throw, so the copy gets its turn; a
    // failing copy does throw.
    std::filesystem::create_hard_link(testsupport::AdminProgram(), m_program, linkError);
    if (linkError)
        std::filesystem::copy_file(testsupport::AdminProgram(), m_program);
}

pid_t ProgramCopy::Start(const std::vector<std::string>& args, const EnvironmentChanges& changes)
{
    std::vector<std::string> all{m_program.string()};
    all.insert(all.end(), args.begin(), args.end());
    return StartCommand(all, changes);
}

// The first element is the path to run, so the list must not be empty. It is taken by value
// because argv points into its strings, which have to stay alive and writable until the spawn.
pid_t ProgramCopy::StartCommand(std::vector<std::string> all, const EnvironmentChanges& changes)
{
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // A changed variable is first left out of the inherited ones, then added again only if it has
    // a value: LANG with "C" becomes LANG=C, LANG without a value is absent in the child.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
    {
        const std::string entry = *variable;
        if (!changes.contains(entry.substr(0, entry.find('='))))
            variables.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value)
            variables.push_back(name + "=" + *value);
    // The pointers are taken only once the list is complete, since a growing vector moves its
    // strings and would leave them dangling.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both files are truncated at each start, so they hold the output of the latest run only.
    posix_spawn_file_actions_addopen(&actions, 1, OutputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, ErrorsPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // The path is used as given, without a PATH search. A failure comes back as the return value,
    // not in errno.
    const int error = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int ProgramCopy::Run(const std::vector<std::string>& args)
{
    return Wait(Start(args));
}

// Returns the exit code, -1 when there was no process to wait for or it did not exit normally, or
// -2 when the limit passed and it was killed.
int ProgramCopy::Wait(pid_t pid, std::chrono::seconds limit, pid_t straggler)
{
    if (pid < 0)
        return -1;
    int status = 0;
    pid_t ended = 0;
    const bool done = testsupport::WaitFor(
        [&] {
            // Gives 0 while the child still runs; an error gives -1, which also ends the wait and
            // is sorted out below.
            ended = waitpid(pid, &status, WNOHANG);
            return ended != 0;
        },
        limit);
    if (!done)
    {
        if (straggler > 0)
            kill(straggler, SIGKILL);
        kill(pid, SIGKILL);
        // This blocking call reaps the killed child, so that no zombie stays behind.
        waitpid(pid, &status, 0);
        return -2;
    }
    if (ended != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string ProgramCopy::Output() const
{
    std::string out = ReadWholeFile(OutputPath());
    std::erase(out, '\r');
    return out;
}

std::string ProgramCopy::Errors() const
{
    return ReadWholeFile(ErrorsPath());
}

std::filesystem::path ProgramCopy::SettingsFile() const
{
    // The program's organisation and application names (its entry sets
    // them), under the settings folder it chooses: its own folder.
    return m_dir.Path() / "Velmora-Soft" / "Orvanel Administrator.ini";
}

void ProgramCopy::WriteGeneralSetting(const std::string& key, const std::string& value) const
{
    WriteSetting("General_settings", key, value);
}

void ProgramCopy::WriteWindowPlace(int width, int height, const std::string& appScale) const
{
    WriteGeneralSetting("appScale", appScale);
    WriteSetting("Application_Window", "x", "0");
    WriteSetting("Application_Window", "y", "0");
    WriteSetting("Application_Window", "width", std::to_string(width));
    WriteSetting("Application_Window", "height", std::to_string(height));
}

void ProgramCopy::WriteSetting(const std::string& group, const std::string& key, const std::string& value) const
{
    QSettings settings(QString::fromStdString(SettingsFile().string()), QSettings::IniFormat);
    settings.beginGroup(QString::fromStdString(group));
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.endGroup();
    // Writes the file before returning, so that a program started next reads the new value.
    settings.sync();
}

void ProgramCopy::WriteSetting(const std::string& group, const std::string& key,
                               const std::vector<std::string>& values) const
{
    QVariantList list;
    for (const std::string& value : values)
        list.append(QString::fromStdString(value));
    QSettings settings(QString::fromStdString(SettingsFile().string()), QSettings::IniFormat);
    settings.beginGroup(QString::fromStdString(group));
    settings.setValue(QString::fromStdString(key), list);
    settings.endGroup();
    settings.sync();
}

// Each connection is stored under its own Id. The selected id is stored as given, without a check
// that it is among them.
bool ProgramCopy::SaveConnections(const std::vector<OrvAdmin::ServerConnection>& connections,
                                  const std::wstring& selectedId) const
{
    Core::BaseBrainParams params;
    params.baseFolder = m_dir.Wide();
    for (const OrvAdmin::ServerConnection& connection : connections)
    {
        auto value = std::make_shared<OrvAdmin::ServerConnectionValue>();
        value->Payload() = connection;
        params.initialValues.emplace_back(connection.Id, value);
    }
    auto config = std::make_shared<OrvAdmin::AdminConfigValue>();
    config->Payload().ServerConnectionId = selectedId;
    params.initialValues.emplace_back(OrvAdmin::kAdminConfigKey, config);
    // The brain stores the values at its Init and has them on disk when its
    // Deinit returns; it starts nothing in between.
    OrvAdmin::AdminBrain brain(params);
    if (!brain.Init().IsOk())
        return false;
    brain.Deinit();
    return true;
}

void ProgramCopy::TrustRestCa(const std::string& caFile) const
{
    const std::filesystem::path target = m_dir.Path() / OrvAdmin::kRestCaFileName;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(caFile, target, std::filesystem::copy_options::overwrite_existing);
}
} // namespace guitest

#pragma once
// The built program in a folder of its own (a hard link, else a copy), which
// the program takes as its settings folder (writable): each copy starts from
// empty settings and nothing of the developer's settings is touched. Before a start the test can
// put into that folder what a user's earlier runs would have left there: the
// start-up settings of the INI file, saved server connections, and the
// servers' trusted CA file.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "TestTempDir.h"
#include "config/ServerConnection.h"

namespace guitest
{
// The whole text of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

class ProgramCopy
{
public:
    explicit ProgramCopy(const char* name = "orvanel-admin");

    // Variables the program's environment gets (a value) or loses (none),
    // beside the test's own environment.
    using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

    // Starts the program with `args` and the test's environment as `changes`
    // alter it, its standard output and error output into files. The process
    // id, or -1.
    pid_t Start(const std::vector<std::string>& args, const EnvironmentChanges& changes = {});
    // The same for another command (its path first), which starts the
    // program in a way of its own; its output goes to the same files.
    pid_t StartCommand(std::vector<std::string> command, const EnvironmentChanges& changes = {});

    // Runs to the end; the exit code, or -1.
    int Run(const std::vector<std::string>& args);

    // The exit code; -1 when it did not exit normally, -2 when it had not
    // ended after `limit` (it is killed then, so no test waits for good;
    // `straggler`, a process it started that would outlive it, first).
    static int Wait(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60), pid_t straggler = -1);

    // The output so far, without the debug log's carriage returns.
    std::string Output() const;
    // The error output (sanitizer reports land here).
    std::string Errors() const;

    // Writes `value` under `key` of the INI group "General_settings", where
    // the program reads its start-up settings and the window keeps its own.
    void WriteGeneralSetting(const std::string& key, const std::string& value) const;
    // Writes `value` under `key` of the INI group `group` (a settings
    // object's category, such as "Connections_Left_Area").
    void WriteSetting(const std::string& group, const std::string& key, const std::string& value) const;
    // The same for a list, stored as a settings object stores a list.
    void WriteSetting(const std::string& group, const std::string& key, const std::vector<std::string>& values) const;
    // The window an earlier run left: at the screen's top left corner, of
    // that size, with its scale of the interface.
    void WriteWindowPlace(int width, int height, const std::string& appScale) const;
    // The INI file the program reads: "<organisation>/<application>.ini" in
    // its settings folder.
    std::filesystem::path SettingsFile() const;

    // Saves `connections` as the program keeps them (its settings storage,
    // written by the administrator brain itself) with `selectedId` as the
    // connection chosen last. False when the storage could not be written.
    [[nodiscard]] bool SaveConnections(const std::vector<OrvAdmin::ServerConnection>& connections,
                                       const std::wstring& selectedId) const;

    // Installs `caFile` as the installation's trusted CA of the REST servers.
    void TrustRestCa(const std::string& caFile) const;

    std::string OutputPath() const { return (m_dir.Path() / "stdout.txt").string(); }
    std::string ErrorsPath() const { return (m_dir.Path() / "stderr.txt").string(); }
    const testsupport::TempDir& Dir() const { return m_dir; }
    const std::filesystem::path& Program() const { return m_program; }

private:
    testsupport::TempDir m_dir;
    std::filesystem::path m_program;
};
} // namespace guitest

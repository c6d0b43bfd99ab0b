#pragma once
// Paths of files of the build that a test or benchmark program runs or reads.
// Each program's build writes the ones it needs into a small source of its
// own (orv_test_build_paths, cmake/ProjectOptions.cmake); a program that asks
// for one it was not given does not link.

#include <string>

namespace testsupport
{
// `relative` completed from the folder of the running program.
std::string BesideThisProgram(const char* relative);

// The loopback test server program.
const char* TestServerProgram();
// The administrator program as it was built.
const char* AdminProgram();
// The folder of the spreadsheet export tests' expected files.
const char* ExportExpectedFolder();
// The type description of the administrator's QML module.
const char* AdminGuiQmlTypes();
// The one-text framework catalogue of the QML bridge's language test.
const char* FrameworkCatalogue();
// The framework's catalogue tool, and the folder of the lupdate projects of
// the three QML modules ("<module target>_project.json").
const char* LupdateProgram();
const char* CatalogueProjectFolder();
// The README's run command (scripts/run.sh) and the build folder it runs from.
const char* DemoCommand();
const char* BuildFolder();
} // namespace testsupport

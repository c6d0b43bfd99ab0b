#pragma once
// What the program settles before any GUI object exists: the per-user
// settings folder, and the two start-up settings of its INI file.

#include <functional>
#include <string>
#include <string_view>

#include <QtCore/QString>

namespace OrvAdmin
{
// The executable's own folder when `isWritable` says it is writable;
// otherwise the toolkit's writable application-configuration location, "/",
// and the 32 lower-case hexadecimal digits of the MD5 digest of the UTF-8
// executable path, created with its parents. The digest is that of the real
// path, so two installations keep apart. A folder that cannot be created is
// still returned (start-up goes on with the defaults).
QString ChooseSettingsFolder(const QString& executableFolder, const QString& executablePath,
                             const std::function<bool(const QString&)>& isWritable);

// The running executable's path and folder, from the system.
QString ExecutablePath();
QString ExecutableFolder();

// INI format in user scope under `folder`, made the default format; then
// from the group "General_settings": "appScale" sets QT_SCALE_FACTOR ("%f")
// when it differs from 1 by more than the single-precision epsilon;
// "graphicsAPI" (not 0) requests the scene graph's graphics interface
// (1 Software, 2 OpenGL; 3 and 4, Direct3D, have no backend here and request
// nothing; any other value the toolkit's Unknown). A missing key or a value
// that does not convert changes nothing.
void ApplyStartupSettings(const QString& folder);

// The resource of the program's window icon: an SVG picture, read through
// Qt's SVG plugins.
inline constexpr char kWindowIconResource[] = ":/qt/qml/admin/gui/qml/resources/orvanel-admin.svg";

// Sets the application's window icon from kWindowIconResource. False when
// the picture cannot be drawn (the SVG support is not installed); the icon
// is then left as it was.
[[nodiscard]] bool SetWindowIcon();

// The name the program goes by in its usage text: the last component of
// `argv0` (the name it was started under, as installed), or `builtName` when
// the system gave no name.
std::string ProgramName(const char* argv0, std::string_view builtName);

// The usage text ("-h", "--help") for the program named `programName`.
std::string UsageText(std::string_view programName);
} // namespace OrvAdmin

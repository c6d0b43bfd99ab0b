#pragma once
// What the device views' exports share beyond the tree's own export
// operations (declared with `DevAboSlotTreeModel`): the file a save
// dialog's answer names, and the size of a sheet.

#include <QtCore/QString>

#include <cstdint>

struct lxw_workbook;
struct lxw_format;

namespace OrvAdmin::Ui
{
// The rows one sheet of a workbook holds, its title, column titles and
// total row included.
inline constexpr std::uint32_t kSheetRowLimit = 1048576;

// The local file `urlOrPath` names: the local path of a `file:` URL, any
// other text taken as a path; with the platform's separators.
QString ExportFilePath(const QString& urlOrPath);

// A new format of the workbook, centred both ways, with a border of
// `border` all round (the library's border style; none for 0); null when
// the library could not make one.
lxw_format* CentredFormat(lxw_workbook* workbook, std::uint8_t border);
} // namespace OrvAdmin::Ui

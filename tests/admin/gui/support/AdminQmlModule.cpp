// The administrator's QML module is linked into the test program statically,
// as into the program: its plugin makes "admin.gui" known to every engine.
// (The common modules' plugins, "orvanel_common.gui" and "qt_common_gui",
// come with the shared Qt test application.)
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(admin_guiPlugin)

// The administrator's QML module is linked into the test program statically,
// as into the program: its plugin makes "admin.gui" known to every engine.
// (The common module's plugin comes with the shared Qt test application.)
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(admin_guiPlugin)

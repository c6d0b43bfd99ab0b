#pragma once
// A fixture for the menus and filter controls of the module shown in a
// host item: an 800 x 600 item (id `host`) that imports the controls and the
// module and holds the members a test gives it, loaded into a shown view,
// driven and read back through QML expressions evaluated in its scope.

#include "../../support/QmlViewHarness.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace menuhosttest
{
class MenuHostFixture : public ::testing::Test
{
protected:
    // `members`: the host's properties, functions and items.
    void LoadHost(const QString& members)
    {
        root = harness.Load(QStringLiteral("import QtQuick\n"
                                           "import QtQuick.Controls\n"
                                           "import admin.gui\n"
                                           "\n"
                                           "Item {\n"
                                           "    id: host\n"
                                           "    width: 800\n"
                                           "    height: 600\n") +
                            members + QStringLiteral("}\n"));
        ASSERT_NE(root, nullptr);
    }
    QVariant Run(const std::string& expression) { return harness.Eval(root, QString::fromStdString(expression)); }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};
} // namespace menuhosttest

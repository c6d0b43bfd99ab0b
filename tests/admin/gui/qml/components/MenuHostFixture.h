#pragma once
// A fixture for the menus and filter controls of the module shown in a
// host item of the test's own: the host's QML text is loaded into a shown
// view, and the host is driven and read back through QML expressions
// evaluated in its scope.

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
    void LoadHost(const QString& qml)
    {
        root = harness.Load(qml);
        ASSERT_NE(root, nullptr);
    }
    QVariant Run(const std::string& expression) { return harness.Eval(root, QString::fromStdString(expression)); }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};
} // namespace menuhosttest

// A fixture for the pieces of Common shown in a plain host item: the items
// under test are loaded into an 800 x 600 host that imports the controls,
// the layouts, the module and what else a test names, and are read back
// through QML expressions.
#pragma once

#include "../../support/QmlViewHarness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace commontest
{
// A catalogue installed into the application while it lives (the bridge's
// Russian one is ":/orvanel/admin/translations/ru_RU.qm"); the engine's
// `retranslate()` then shows it.
struct InstalledCatalogue
{
    explicit InstalledCatalogue(const QString& file)
        : installed(translator.load(file) && QCoreApplication::installTranslator(&translator))
    {
    }
    ~InstalledCatalogue()
    {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
    }
    InstalledCatalogue(const InstalledCatalogue&) = delete;
    InstalledCatalogue& operator=(const InstalledCatalogue&) = delete;

    QTranslator translator;
    bool installed;
};

class CommonItemsFixture : public ::testing::Test
{
protected:
    // `hostLines` go into the host itself (its id is `host`), before the
    // items: a palette the items inherit, say. `imports` are further import
    // lines of the host (another module under a name, say).
    void LoadItems(const QString& items, const QString& hostLines = QString(), const QString& imports = QString())
    {
        root = harness.Load(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
%3

Item {
    id: host
    width: 800
    height: 600
    %1
    %2
}
)")
                                .arg(hostLines, items, imports));
        ASSERT_NE(root, nullptr);
    }
    std::string Text(const QString& expression) { return harness.Eval(root, expression).toString().toStdString(); }
    std::string Text(const char* expression) { return Text(QString::fromUtf8(expression)); }
    double Number(const QString& expression) { return harness.Eval(root, expression).toDouble(); }
    // Runs a statement and lets what it queued run.
    void Run(const QString& statement)
    {
        harness.Eval(root, statement);
        harness.Settle();
    }
    QQuickItem* Item(const char* objectName) { return harness.Find(QString::fromUtf8(objectName)); }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};
} // namespace commontest

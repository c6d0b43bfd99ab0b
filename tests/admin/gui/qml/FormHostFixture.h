#pragma once
// A small form or dialog of the administrator's module in a host item, over
// the real data manager of the generated configuration whose requests the
// recording REST client keeps; the form is read back through QML
// expressions and driven by keys and clicks.

#include "../datamanager/DataManagerFixture.h"
#include "../support/QmlViewHarness.h"

#include "common/CommonItemsFixture.h"
#include "qtsupport/QtText.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "WaitFor.h"

namespace formhosttest
{
// The host's function that finds an item below `top` by its objectName
// (the items of a popup are not the host's children).
inline QString PartFinder(const QString& top)
{
    return QStringLiteral(R"(
    function part(name: string): var {
        const find = item => {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        return find(%1)
    }
)").arg(top);
}

// The host of a form in a dialog: an item of 800 x 600 (`host`) with
// `members` (properties, handlers), its `deviceById(id)` (the object of the
// device `id`) and `part(name)` below the form `area`, holding the dialog
// `dialog` (a `CommonIconlessDialog`) made of `dialogBody` (its size, close
// policy and the form `area` with its handlers).
inline QString DialogHost(const char* members, const char* dialogBody)
{
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    %1
    function deviceById(id: string): var {
        return _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }
    CommonIconlessDialog {
        id: dialog
        %2
    }
    %3
}
)")
        .arg(QString::fromUtf8(members), QString::fromUtf8(dialogBody), PartFinder(QStringLiteral("area")));
}

// Text typed into the host's field named `field`, and what it then shows.
struct TypedText
{
    const char* field;
    const char* typed;
    const char* shown;
};

class FormHostFixture : public datamanagertest::DataManagerFixture
{
protected:
    // The form goes before the manager whose objects it reads.
    ~FormHostFixture() override { harness.reset(); }

    // `devices`: the device list the manager loads, the generated one when
    // empty.
    void LoadHost(const QString& qml, std::vector<RestApi::Device> devices = {})
    {
        if (devices.empty())
            LoadGenerated();
        else
        {
            manager->LoadDevices(datamanagertest::SharedDevices(std::move(devices)));
            manager->LoadMatrixLayouts(datamanagertest::SharedLayouts(datamanagertest::GeneratedRecords().layouts));
        }
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        root = harness->Load(qml);
        ASSERT_NE(root, nullptr);
        harness->Settle();
    }

    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    std::string Text(const QString& expression) { return Eval(expression).toString().toStdString(); }
    bool Flag(const QString& expression) { return Eval(expression).toBool(); }
    QQuickItem* Item(const QString& expression)
    {
        return qobject_cast<QQuickItem*>(Eval(expression).value<QObject*>());
    }

    // The expression of the host's item named `name`.
    static QString Part(const char* name) { return QStringLiteral("part(\"%1\")").arg(QString::fromUtf8(name)); }
    // The host's `dialog` has opened, or has closed.
    bool DialogOpened()
    {
        return testsupport::WaitFor([&] {
            harness->Settle();
            return Flag(QStringLiteral("dialog.opened"));
        });
    }
    bool DialogClosed()
    {
        return testsupport::WaitFor([&] {
            harness->Settle();
            return !Flag(QStringLiteral("dialog.visible"));
        });
    }

    // Replaces the text of the field as a user does: a click into it, all
    // of it selected and deleted, then `text` typed.
    void Retype(const QString& field, const QString& text)
    {
        QQuickItem* item = Item(field);
        ASSERT_NE(item, nullptr) << field.toStdString();
        harness->Click(item);
        harness->Key(Qt::Key_A, Qt::ControlModifier);
        harness->Key(Qt::Key_Backspace);
        if (!text.isEmpty())
            harness->Type(text);
        harness->Settle();
    }

    // Each text typed into its field anew, as a user does, shows as given.
    void ExpectTypedTexts(std::initializer_list<TypedText> cases)
    {
        for (const TypedText& c : cases)
        {
            SCOPED_TRACE(std::string(c.field) + " " + c.typed);
            Retype(Part(c.field), QString::fromUtf8(c.typed));
            EXPECT_EQ(Eval(Part(c.field) + QStringLiteral(".text")).toString().toStdString(), c.shown);
        }
    }

    // `texts` (an expression of the host joining texts of the form) reads
    // `english`, then `russian` with the administrator's catalogue.
    void ExpectTranslated(const QString& texts, const char* english, const char* russian)
    {
        EXPECT_EQ(Text(texts), english);
        commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
        ASSERT_TRUE(catalogue.installed);
        harness->Engine().retranslate();
        harness->Settle();
        EXPECT_EQ(Text(texts), russian);
    }

    // The texts of the requests named `name` the client recorded.
    std::vector<std::string> RequestTexts(const std::wstring& name) const { return client.ArgumentTexts(name); }

    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
};
} // namespace formhosttest

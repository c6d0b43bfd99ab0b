// The dialogs of `Common` driven by keys and clicks as a user does: Return
// and Enter accept and close, Escape only closes (neither `accepted` nor
// `rejected`), wherever the focus is in the dialog; the loading dialog holds
// against Return and clicks and answers Escape with `escaped()`; the
// unsaved-changes dialog runs its continuation once, after the host's own
// handlers, and a close without an answer drops it; the texts read Russian
// with the administrator's catalogue installed.

#include "CommonDialogTestSupport.h"
#include "CommonItemsFixture.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace commondialogstest
{
using commondialogtest::Answer;

// A host item with one dialog `dialog` of the given kind and settings that
// logs what it emits in `log` (acceptance and rejection under the names
// given); `take()` hands the log over and empties it. The item "outside"
// lies in a corner, away from the dialog.
QString DialogHost(const QString& kind, const QString& settings, const QString& acceptedLog = QStringLiteral("accepted"),
                   const QString& rejectedLog = QStringLiteral("rejected"))
{
    return commondialogtest::LoggingHostHead() + QStringLiteral(R"(
    Rectangle {
        objectName: "outside"
        width: 40
        height: 40
    }
    Common.%1 {
        id: dialog
        %2
        onAccepted: host.log.push("%3")
        onRejected: host.log.push("%4")
        onClosed: host.log.push("closed")
    }
}
)")
        .arg(kind, settings, acceptedLog, rejectedLog);
}

class CommonDialogsTest : public ::testing::Test
{
protected:
    QVariant Run(const char* expression) { return harness.Eval(root, QString::fromUtf8(expression)); }
    // The expression's value as text ("true", "48", ...).
    std::string Text(const char* expression) { return Run(expression).toString().toStdString(); }
    // The host's `texts`, one string each.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const QString& text : Run("texts").toStringList())
            texts.push_back(text.toStdString());
        return texts;
    }
    QQuickItem* Item(const char* expression) { return qobject_cast<QQuickItem*>(Run(expression).value<QObject*>()); }
    void ClickButton(const char* button) { commondialogtest::ClickStandardButton(harness, root, button); }
    // Opens the dialog by `call` and empties the log.
    void Open(const char* call = "dialog.open()")
    {
        Run(call);
        ASSERT_EQ(Text("dialog.opened"), "true");
        Run("host.take()");
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

struct KeyCase
{
    const char* focus; // an item to give the focus after opening, or "" for where the dialog puts it
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* log;   // what the dialog emitted
    bool open;         // the dialog is still open
};

TEST_F(CommonDialogsTest, ReturnAndEnterAcceptEscapeOnlyClosesWhereverTheFocusIs)
{
    const struct
    {
        const char* kind;
        const char* settings;
    } dialogs[] = {
        {"InfoDialog", "message: \"Saved\""},
        {"WarningDialog", "title: \"Mind\"\nmessage: \"Careful\"\nstandardButtons: Dialog.Ok | Dialog.Cancel"},
        {"ConfirmDialog", "title: \"Ask\"\nmessage: \"Sure?\"\nstandardButtons: Dialog.Ok | Dialog.Cancel"},
        {"IconlessDialog", "title: \"Form\"\nstandardButtons: Dialog.Ok | Dialog.Cancel\nLabel { text: \"content\" }"},
    };
    const KeyCase cases[] = {
        {"", Qt::Key_Return, {}, "accepted,closed", false},
        {"", Qt::Key_Enter, Qt::KeypadModifier, "accepted,closed", false},
        {"", Qt::Key_Escape, {}, "closed", false},
        {"dialog.footer", Qt::Key_Return, {}, "accepted,closed", false},
        {"dialog.footer", Qt::Key_Escape, {}, "closed", false},
        {"dialog.header", Qt::Key_Enter, Qt::KeypadModifier, "accepted,closed", false},
        {"dialog.header", Qt::Key_Escape, {}, "closed", false},
        {"", Qt::Key_A, {}, "", true},
    };
    for (const auto& dialog : dialogs)
    {
        SCOPED_TRACE(dialog.kind);
        root = harness.Load(DialogHost(QString::fromUtf8(dialog.kind), QString::fromUtf8(dialog.settings)));
        ASSERT_NE(root, nullptr);
        for (const KeyCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "focus '" << c.focus << "' key " << c.key);
            Open();
            if (*c.focus != '\0')
            {
                QQuickItem* focus = Item(c.focus);
                ASSERT_NE(focus, nullptr);
                focus->forceActiveFocus();
                ASSERT_TRUE(focus->hasActiveFocus());
            }
            harness.Key(c.key, c.modifiers);
            EXPECT_EQ(Text("host.take()"), c.log);
            EXPECT_EQ(Run("dialog.visible").toBool(), c.open);
            Run("dialog.close()");
            Run("host.take()");
        }
    }
}

TEST_F(CommonDialogsTest, TheIconDialogsShowTheirPictureAndMessageAndOpenWithTheFocusInTheContent)
{
    const struct
    {
        const char* kind;
        const char* picture;
        const char* title;
    } dialogs[] = {
        {"InfoDialog", "Info", "Information"},
        {"WarningDialog", "Warning", ""},
        {"ConfirmDialog", "Question", ""},
    };
    for (const auto& dialog : dialogs)
    {
        SCOPED_TRACE(dialog.kind);
        root = harness.Load(DialogHost(QString::fromUtf8(dialog.kind), QStringLiteral("message: \"Look here\"")));
        ASSERT_NE(root, nullptr);
        Open();
        EXPECT_EQ(Text("dialog.iconSource"),
                  std::string("qrc:/qt/qml/admin/gui/qml/resources/images/dialogs/") + dialog.picture + ".svg");
        EXPECT_EQ(Text("dialog.title"), dialog.title);
        // The row of picture and message: the picture loaded at 48 x 48,
        // the message as given.
        EXPECT_EQ(Text("dialog.contentItem.children[0].children[1].status === Image.Ready"), "true");
        EXPECT_EQ(Text("dialog.contentItem.children[0].children[1].width"), "48");
        EXPECT_EQ(Text("dialog.contentItem.children[0].children[2].text"), "Look here");
        EXPECT_EQ(Text("dialog.contentItem.children[0].activeFocus"), "true");
    }
}

TEST_F(CommonDialogsTest, TheLoadingDialogHoldsAgainstReturnAndClicksAndEscapeEmitsEscapedOnce)
{
    root = harness.Load(
        DialogHost(QStringLiteral("LoadingDialog"), QStringLiteral("onEscaped: host.log.push(\"escaped\")")));
    ASSERT_NE(root, nullptr);
    // Closed, its indicator stands still: a running one keeps the window
    // rendering frame after frame.
    EXPECT_EQ(Text("dialog.running"), "false");
    Open();
    EXPECT_EQ(Text("dialog.running"), "true");
    QQuickItem* outside = harness.Find("outside");
    ASSERT_NE(outside, nullptr);
    QQuickItem* onIt = Item("dialog.contentItem");
    ASSERT_NE(onIt, nullptr);

    harness.Key(Qt::Key_Return);
    harness.Key(Qt::Key_Enter, Qt::KeypadModifier);
    harness.Click(outside);
    harness.Click(onIt);
    harness.Click(outside, Qt::RightButton);
    EXPECT_EQ(Text("host.take()"), "");
    EXPECT_EQ(Text("dialog.visible"), "true");

    harness.Key(Qt::Key_Escape);
    EXPECT_EQ(Text("host.take()"), "escaped,closed");
    EXPECT_EQ(Text("dialog.visible"), "false");
    EXPECT_EQ(Text("dialog.running"), "false");
    harness.Key(Qt::Key_Escape);
    EXPECT_EQ(Text("host.take()"), "") << "closed, it hears no more Escape";

    // `close()` closes it as well, without `escaped()`.
    Open();
    Run("dialog.close()");
    EXPECT_EQ(Text("host.take()"), "closed");
}

TEST_F(CommonDialogsTest, OpenAndThenRunsTheContinuationOnceAfterTheHostsHandlersOnAnAnswerOnly)
{
    const struct
    {
        Answer answer;
        const char* log;
    } cases[] = {
        {Answer::OkButton, "applied,then,closed"},
        {Answer::ReturnKey, "applied,then,closed"},
        {Answer::CancelButton, "discarded,then,closed"},
        {Answer::EscapeKey, "closed"},
    };
    // The host's own handlers apply and discard, as a property page does;
    // the continuation logs "then".
    root = harness.Load(DialogHost(QStringLiteral("ApplyUnsavedDialog"), QString(), QStringLiteral("applied"),
                                   QStringLiteral("discarded")));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Text("dialog.title + '|' + dialog.message"), "Unsaved changes|Apply unsaved changes?");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Open("dialog.openAndThen(function () { host.log.push(\"then\") })");
        commondialogtest::AnswerDialog(harness, root, c.answer);
        EXPECT_EQ(Text("host.take()"), c.log);
        EXPECT_EQ(Text("dialog.visible"), "false");

        // The continuation belonged to that opening only: a plain opening
        // answered with Ok runs the host's handler and nothing else.
        Open();
        ClickButton("Dialog.Ok");
        EXPECT_EQ(Text("host.take()"), "applied,closed");
    }
}

using commontest::InstalledCatalogue;

TEST_F(CommonDialogsTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    root = harness.Load(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 800
    height: 600
    property var texts: [unsaved.title, unsaved.message, info.title, disable.title, disable.message,
                         several.title, several.message, reset.message, button.text]
    property var devices: []
    Common.ApplyUnsavedDialog { id: unsaved }
    Common.InfoDialog { id: info }
    Common.ConfirmDeviceDisableDialog { id: disable }
    Common.ConfirmMultipleDeviceDisableDialog {
        id: several
        selectedDevices: [{ id: "a" }, { id: "b" }]
    }
    Common.ResetTestModesDialog { id: reset }
    Common.DeviceEnableDisableButton {
        id: button
        device: null
    }
}
)"));
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> english{
        "Unsaved changes",
        "Apply unsaved changes?",
        "Information",
        "Disable device",
        "Please confirm disabling device ID: ",
        "Disable devices",
        "Please confirm disabling device IDs: a, b",
        "There are abonents for which test modes are enabled. Reset these modes?",
        "Enable",
    };
    const std::vector<std::string> russian{
        "Несохраненные изменения",
        "Применить несохраненные изменения?",
        "Информация",
        "Выключение устройства",
        "Пожалуйста, подтвердите деактивацию устройства с ID: ",
        "Выключение устройств",
        "Пожалуйста, подтвердите отключение устройств с ID: a, b",
        "Имеются абоненты, для которых включены тестовые режимы. Сбросить эти режимы?",
        "Активировать",
    };
    EXPECT_EQ(Texts(), english);

    {
        // The catalogue the QML bridge installs for Russian.
        InstalledCatalogue catalogue(":/orvanel/admin/translations/ru_RU.qm");
        ASSERT_TRUE(catalogue.installed);
        harness.Engine().retranslate();
        EXPECT_EQ(Texts(), russian);
        EXPECT_EQ(Text("disable.message").back(), ' ') << "the device id follows the blank";
    }
    harness.Engine().retranslate();
    EXPECT_EQ(Texts(), english);
}
} // namespace commondialogstest

// The login and password dialog driven as a user does: its size per mode
// and with literal hiding, Apply only while every field of the mode holds
// text, the local checks (same password, mismatched confirmation) with
// their texts and no signal, what each mode sends, the echo of the password
// fields by policy, the close policy with `userCloseDialog()` and empty
// fields after every close, the focus on opening, the long error line with
// its tool tip, and the Russian texts from the module's catalogue.

#include "LoggingHost.h"
#include "QuickViewHarness.h"
#include "WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace loginpassworddialogtest
{
// Passed to the harness as the style to load. Fusion is drawn by Qt itself rather than by the
// platform, which suits a suite that compares the dialog's size with fixed pixel numbers.
const char kLoginPasswordDialogStyle[] = "Fusion";

// A host that fills the view and logs every signal of the dialog:
// "new(login|new|old)", "login(login|password)", "close".
QString LoginPasswordDialogHost()
{
    // The head leaves the `host` item open, so the last brace of the text below closes it. The
    // `outside` square covers 0..40 in both directions. The largest dialog, 360 x 240 centred in
    // 800 x 600, starts at x 220 and y 180, so a click on the square lands outside it.
    return qttest::LoggingHostHead(QStringLiteral("import QtQuick\nimport orvanel_common.gui as OrvCommonUi\n")) +
           QStringLiteral(R"qml(
    Rectangle {
        objectName: "outside"
        width: 40
        height: 40
    }
    OrvCommonUi.LoginPasswordDialogWindow {
        id: dialog

        objectName: "dialog"
        onSendNewPasswordToServer: (login, new_pass, old_pass) => host.log.push(
                                       "new(" + login + "|" + new_pass + "|" + old_pass + ")")
        onSendLoginAndPassToServer: (login, password) => host.log.push("login(" + login + "|" + password + ")")
        onUserCloseDialog: host.log.push("close")
    }
}
)qml");
}

// GoogleTest builds a new fixture, with its own harness and view, for each test, so policy, log
// and field texts never pass from one test to the next. Inside a test the one dialog is reused: a
// loop over cases has to close it, settle and empty the log before the next case.
class LoginPasswordDialogWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the bodies may use
        // `root`, `dialog` and `popup` without checking them for null.
        root = harness.Load(LoginPasswordDialogHost());
        ASSERT_NE(root, nullptr);
        dialog = harness.Find(QStringLiteral("dialog"));
        ASSERT_NE(dialog, nullptr);
        // Looked up as a plain QObject because a Qt Quick Controls popup is not a QQuickItem. Its
        // size, position and `opened` state are therefore read as properties, while `dialog` is
        // the item that fills the window.
        popup = dialog->findChild<QObject*>(QStringLiteral("loginPasswordDialog"));
        ASSERT_NE(popup, nullptr);
    }

    // Evaluated against the root item, which is why expressions can name the ids `host` and
    // `dialog`.
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    std::string Text(const QString& expression) { return Run(expression).toString().toStdString(); }
    // The host's log since the last call, joined by commas.
    std::string Take() { return Text(QStringLiteral("host.take()")); }

    // An item of the dialog's content by its objectName.
    QQuickItem* Part(const char* name)
    {
        // EXPECT rather than ASSERT: the fatal macros can only be used in functions that return
        // void. Fields that are not visible in the current mode are found as well.
        QQuickItem* found = popup->findChild<QQuickItem*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // What the part holds, whatever it displays. It serves labels, buttons and the error line too,
    // since they also have a `text` property.
    std::string FieldText(const char* name) { return Part(name)->property("text").toString().toStdString(); }
    // What the user sees. For a masked field holding "ab" this is "**" while FieldText() still
    // gives "ab".
    std::string Shown(const char* name) { return Part(name)->property("displayText").toString().toStdString(); }
    // `opened` turns true only when the popup is visible and no enter or exit transition is
    // running, so callers let the dialog settle before asking.
    bool Opened() { return popup->property("opened").toBool(); }

    // The delay is in milliseconds and counts only while the last literal is shown: with
    // `showLastLiteral` false, even a delay of 600000 leaves "ab" displayed as "**".
    void Policy(bool hideLiterals, bool showLastLiteral, int maskDelay = 250)
    {
        dialog->setProperty("passwordPolicyHideLiterals", hideLiterals);
        dialog->setProperty("passwordPolicyShowLastLiteral", showLastLiteral);
        dialog->setProperty("passwordMaskDelay", maskDelay);
    }
    void OpenChange(const char* login = "op1")
    {
        // The login is pasted between single quotes into a JavaScript expression, so it must not
        // contain an apostrophe or a backslash.
        Run(QStringLiteral("dialog.changePassword('%1', 'Change password')").arg(QString::fromUtf8(login)));
        SettleOpened();
    }
    void OpenAuthorization(const char* login = "op1")
    {
        Run(QStringLiteral("dialog.needUserAuthorization('%1', 'Log in')").arg(QString::fromUtf8(login)));
        SettleOpened();
    }
    // Lets the opened dialog lay out and paint, so clicks find its rows.
    void SettleOpened()
    {
        harness.Settle();
        // A fatal failure here returns from this helper only; the test that called it carries on
        // and reports its own failures.
        ASSERT_TRUE(Opened());
        harness.Grab();
        harness.Settle();
    }
    // Focus to a field by a click, then the text typed into it.
    void TypeInto(const char* name, const QString& text)
    {
        // Typing adds to what the field already holds, so a test that wants a fresh value empties
        // the field first. The focus check keeps the keys from ending up in another field
        // unnoticed.
        harness.Click(Part(name));
        ASSERT_TRUE(Part(name)->hasActiveFocus()) << name;
        harness.Type(text);
    }
    // Replaces the whole text without focus or key events, so it also reaches a field that the
    // current mode hides.
    void SetField(const char* name, const char* text) { Part(name)->setProperty("text", QString::fromUtf8(text)); }
    // isEnabled() is the effective state: it is false as well when a parent of the button is
    // disabled.
    bool ApplyEnabled() { return Part("applyButton")->isEnabled(); }
    bool FieldsEmpty()
    {
        // All four fields are read in either mode, so text left behind in a hidden one is noticed
        // too.
        for (const char* name : {"loginField", "passwordField", "newPasswordField", "confirmPasswordField"})
            if (!FieldText(name).empty())
                return false;
        return Text(QStringLiteral("dialog.exceptionDetail")).empty();
    }

    qttest::QuickViewHarness harness{kLoginPasswordDialogStyle};
    QQuickItem* root = nullptr;
    QQuickItem* dialog = nullptr;
    QObject* popup = nullptr;
};

TEST_F(LoginPasswordDialogWindowTest, SizeAndShownFieldsFollowTheModeAndLiteralHiding)
{
    struct Case
    {
        bool authorization;
        bool hideLiterals;
        int width;
        int height;
    };
    // The mode sets the width and the base height; hiding literals adds 20 to the height for the
    // notice: 200 becomes 220 for authorization, 220 becomes 240 for a password change.
    const Case cases[] = {
        {true, false, 260, 200},
        {true, true, 260, 220},
        {false, false, 360, 220},
        {false, true, 360, 240},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.authorization ? "authorization" : "password change") +
                     (c.hideLiterals ? ", hiding literals" : ""));
        Policy(c.hideLiterals, false);
        if (c.authorization)
            OpenAuthorization();
        else
            OpenChange();
        EXPECT_EQ(popup->property("width").toInt(), c.width);
        EXPECT_EQ(popup->property("height").toInt(), c.height);
        // isVisible() also depends on every parent being visible, so these checks mean something
        // only while the dialog is open.
        EXPECT_EQ(Part("literalHidingNotice")->isVisible(), c.hideLiterals);
        EXPECT_EQ(Part("loginField")->isVisible(), c.authorization);
        EXPECT_TRUE(Part("passwordField")->isVisible());
        EXPECT_EQ(Part("newPasswordField")->isVisible(), !c.authorization);
        EXPECT_EQ(Part("confirmPasswordField")->isVisible(), !c.authorization);
        // Centred in the window that the dialog's root fills.
        EXPECT_EQ(dialog->size(), QSizeF(800, 600));
        // For the 360 x 240 case the expected corner is (220, 180). The tolerance of 1 allows for
        // rounding to whole pixels.
        EXPECT_NEAR(popup->property("x").toDouble(), (800 - c.width) / 2.0, 1);
        EXPECT_NEAR(popup->property("y").toDouble(), (600 - c.height) / 2.0, 1);
        // The content fits: the buttons lie inside the dialog.
        QQuickItem* content = Part("loginPasswordDialogContent");
        QQuickItem* cancel = Part("cancelButton");
        // The button's own position is relative to its direct parent, so its bottom right corner
        // is mapped into the content item before being compared with the content's size.
        const QPointF corner = cancel->mapToItem(content, QPointF(cancel->width(), cancel->height()));
        EXPECT_LE(corner.y(), content->height());
        EXPECT_LE(corner.x(), content->width());
        Run(QStringLiteral("dialog.closeDialog()"));
        harness.Settle();
        // Drops the "close" that closing has just logged, or it would turn up in the next case's
        // log.
        Take();
    }
}

TEST_F(LoginPasswordDialogWindowTest, ApplyIsEnabledOnlyWhileEveryFieldOfTheModeHoldsText)
{
    struct Case
    {
        bool authorization;
        const char* login;
        const char* password;
        const char* newPassword;
        const char* confirmation;
        bool enabled;
    };
    // Two rules show in the rows that enable Apply. A password change with an empty login passes,
    // as that field is not shown in this mode; and "new" against "other" passes, because the two
    // are compared only when Apply is used.
    const Case cases[] = {
        {false, "", "", "", "", false},           {false, "", "old", "", "", false},
        {false, "", "old", "new", "", false},     {false, "", "", "new", "new", false},
        {false, "", "old", "", "new", false},     {false, "", "old", "new", "new", true},
        {false, "", "old", "new", "other", true}, {true, "", "", "", "", false},
        {true, "op1", "", "", "", false},         {true, "", "secret", "", "", false},
        {true, "op1", "secret", "", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.authorization ? "authorization " : "change ") + c.login + "/" + c.password + "/" +
                     c.newPassword + "/" + c.confirmation);
        if (c.authorization)
            OpenAuthorization("");
        else
            OpenChange();
        SetField("loginField", c.login);
        SetField("passwordField", c.password);
        if (!c.authorization)
        {
            SetField("newPasswordField", c.newPassword);
            SetField("confirmPasswordField", c.confirmation);
        }
        harness.Settle();
        EXPECT_EQ(ApplyEnabled(), c.enabled);
        if (!c.enabled)
        {
            // Neither Enter nor a click on the disabled button checks or
            // sends anything.
            harness.Key(Qt::Key_Return);
            harness.Click(Part("applyButton"));
            EXPECT_EQ(Take(), "");
            EXPECT_EQ(FieldText("errorLine"), "");
        }
        Run(QStringLiteral("dialog.closeDialog()"));
        harness.Settle();
        Take();
    }
}

TEST_F(LoginPasswordDialogWindowTest, SameOrMismatchedPasswordsShowTheirTextAndSendNothingUntilCorrected)
{
    OpenChange("op1");
    EXPECT_TRUE(Part("passwordField")->hasActiveFocus()) << "the old password has the focus on opening";
    // Typed without a click first, so the text arrives only if opening the dialog really gave this
    // field the focus.
    harness.Type(QStringLiteral("same"));
    TypeInto("newPasswordField", QStringLiteral("same"));
    // The confirmation matches the new password, so only the rule against reusing the old one can
    // fire.
    TypeInto("confirmPasswordField", QStringLiteral("same"));
    harness.Click(Part("applyButton"));
    EXPECT_EQ(Text(QStringLiteral("dialog.exceptionDetail")), "The new password is the same as the old one!");
    EXPECT_EQ(FieldText("errorLine"), "The new password is the same as the old one!");
    EXPECT_EQ(Take(), "");
    EXPECT_TRUE(Opened());

    // Without this the new text would be typed into the "same" still held there.
    Part("newPasswordField")->setProperty("text", QString());
    TypeInto("newPasswordField", QStringLiteral("fresh"));
    // The confirmation was not emptied and still holds "same", so the X joins it; wherever the
    // caret stands, the result differs from "fresh". Old and new now differ, which leaves the
    // mismatch as the only error.
    TypeInto("confirmPasswordField", QStringLiteral("X"));
    // Key_Enter is the keypad's key and Key_Return the main one; both have to act as Apply.
    harness.Key(Qt::Key_Enter);
    EXPECT_EQ(FieldText("errorLine"), "Passwords do not match!");
    EXPECT_EQ(Take(), "");

    Part("confirmPasswordField")->setProperty("text", QString());
    TypeInto("confirmPasswordField", QStringLiteral("fresh"));
    harness.Key(Qt::Key_Return);
    // The new password comes before the old one. The login is the one given to `changePassword()`,
    // though its field is hidden. A single entry also proves that the two refused attempts sent
    // nothing.
    EXPECT_EQ(Take(), "new(op1|fresh|same)");
    EXPECT_TRUE(Opened()) << "open until the host answers";

    // The host's refusal uses the same line as the local checks and leaves the dialog open for
    // another try.
    Run(QStringLiteral("dialog.showError('Refused by the server')"));
    EXPECT_EQ(FieldText("errorLine"), "Refused by the server");
    EXPECT_TRUE(Opened());
    Run(QStringLiteral("dialog.closeDialog()"));
    harness.Settle();
    EXPECT_FALSE(Opened());
    EXPECT_EQ(Take(), "close");
    EXPECT_TRUE(FieldsEmpty());
}

TEST_F(LoginPasswordDialogWindowTest, AuthorizationSendsTheLoginAndThePassword)
{
    OpenAuthorization("op1");
    EXPECT_EQ(FieldText("loginField"), "op1");
    EXPECT_TRUE(Part("loginField")->hasActiveFocus()) << "the login has the focus on opening";
    // Gives "op12" only if the caret stands after the prefilled "op1" with nothing selected.
    harness.Type(QStringLiteral("2"));
    TypeInto("passwordField", QStringLiteral("secret"));
    EXPECT_EQ(Shown("loginField"), "op12") << "the login is shown as typed";
    harness.Click(Part("applyButton"));
    EXPECT_EQ(Take(), "login(op12|secret)");
    // Sending does not lock the dialog: it stays open with its fields intact, so Enter sends the
    // same pair again.
    harness.Key(Qt::Key_Enter);
    EXPECT_EQ(Take(), "login(op12|secret)");
    EXPECT_TRUE(Opened());
}

TEST_F(LoginPasswordDialogWindowTest, NeedUserAuthorizationLeavesTheLoginEmptyWhileHidingLiterals)
{
    Policy(true, false);
    OpenAuthorization("op1");
    // The login passed in is left out altogether, not merely masked, so the user has to type it.
    EXPECT_EQ(FieldText("loginField"), "");
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(Part("loginField")->hasActiveFocus());
}

TEST_F(LoginPasswordDialogWindowTest, PasswordFieldsEchoByPolicy)
{
    struct Case
    {
        const char* name;
        bool hideLiterals;
        bool showLastLiteral;
        const char* shown; // after typing "ab" into each password field
    };
    // A mask delay far beyond the test's span: the last literal stays
    // readable while the test reads it.
    const Case cases[] = {
        {"masked", false, false, "**"},
        {"last literal shown", false, true, "*b"},
        {"hidden", true, false, ""},
        {"hidden wins over the last literal", true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // 600000 ms is ten minutes.
        Policy(c.hideLiterals, c.showLastLiteral, 600000);
        OpenChange();
        for (const char* field : {"passwordField", "newPasswordField", "confirmPasswordField"})
        {
            TypeInto(field, QStringLiteral("ab"));
            // The text held must be complete even where nothing is displayed; otherwise an empty
            // display could simply mean that the keys were lost.
            EXPECT_EQ(FieldText(field), "ab") << field;
            EXPECT_EQ(Shown(field), c.shown) << field;
        }
        Run(QStringLiteral("dialog.closeDialog()"));
        harness.Settle();
        Take();
    }
}

TEST_F(LoginPasswordDialogWindowTest, TheLastLiteralIsMaskedOnceTheDelayHasPassed)
{
    Policy(false, true, 30);
    OpenChange();
    harness.Type(QStringLiteral("abc"));
    // The mask timer fires only when events are processed, so each poll runs them first. Right
    // after typing the field may still read "**c"; the wait ends at "***".
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            QCoreApplication::processEvents();
            return Shown("passwordField") == "***";
        }))
        << Shown("passwordField");
}

TEST_F(LoginPasswordDialogWindowTest, EveryCloseEmitsUserCloseDialogAndLeavesTheFieldsEmpty)
{
    QQuickItem* outside = harness.Find(QStringLiteral("outside"));
    ASSERT_NE(outside, nullptr);

    // A press outside with empty fields closes.
    OpenChange();
    harness.Click(outside);
    EXPECT_FALSE(Opened());
    EXPECT_EQ(Take(), "close");

    // With text it does not; Escape then closes.
    OpenChange();
    harness.Type(QStringLiteral("old"));
    // Once a field holds text, a stray press beside the dialog must not discard it; Escape and
    // Cancel still close.
    harness.Click(outside);
    EXPECT_TRUE(Opened());
    EXPECT_EQ(Take(), "");
    harness.Key(Qt::Key_Escape);
    EXPECT_FALSE(Opened());
    EXPECT_EQ(Take(), "close");
    EXPECT_TRUE(FieldsEmpty());

    // Escape with empty fields.
    OpenAuthorization("");
    harness.Key(Qt::Key_Escape);
    EXPECT_FALSE(Opened());
    EXPECT_EQ(Take(), "close");

    // Cancel after a failed attempt.
    OpenChange();
    harness.Type(QStringLiteral("same"));
    TypeInto("newPasswordField", QStringLiteral("same"));
    TypeInto("confirmPasswordField", QStringLiteral("same"));
    harness.Key(Qt::Key_Return);
    // Makes sure there is an error to clear, so that FieldsEmpty() after Cancel also proves that
    // the error went away.
    EXPECT_FALSE(Text(QStringLiteral("dialog.exceptionDetail")).empty());
    harness.Click(Part("cancelButton"));
    EXPECT_FALSE(Opened());
    EXPECT_EQ(Take(), "close");
    EXPECT_TRUE(FieldsEmpty());

    // The next opening starts empty, in either mode.
    OpenAuthorization("op1");
    SetField("passwordField", "secret");
    harness.Click(Part("cancelButton"));
    EXPECT_EQ(Take(), "close");
    OpenChange();
    // Both modes share `passwordField`, so a leftover "secret" would appear here as the old
    // password. The login "op1" given to this opening does not show up in `loginField` either.
    EXPECT_TRUE(FieldsEmpty());
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(LoginPasswordDialogWindowTest, ALongErrorIsCutToOneLineAndShownWholeInAToolTip)
{
    OpenChange();
    // 44 characters, eight times 20 and 4 more make 208, far more than one line of a 360 wide
    // dialog can show. The text has no apostrophe, as it is pasted into a quoted expression.
    const QString longText = QStringLiteral("The server refused the new password because ") +
                             QStringLiteral("it was used before, ").repeated(8) + QStringLiteral("end.");
    Run(QStringLiteral("dialog.showError('%1')").arg(longText));
    // Truncation and line count result from the text's layout, so a frame is rendered before they
    // are read.
    harness.Grab();
    QQuickItem* line = Part("errorLine");
    EXPECT_TRUE(line->property("truncated").toBool());
    EXPECT_EQ(line->property("lineCount").toInt(), 1);
    EXPECT_LE(line->width(), popup->property("width").toDouble());
    // `ToolTip` is an attached property, so it is evaluated on the error line itself and not on
    // the root.
    EXPECT_EQ(harness.Eval(line, QStringLiteral("ToolTip.text")).toString(), longText);
    EXPECT_FALSE(harness.Eval(line, QStringLiteral("ToolTip.visible")).toBool());

    // Hovers 20 pixels from the line's left end, at half its height. The tool tip need not appear
    // at once, hence the polling.
    QTest::mouseMove(&harness.View(), line->mapToScene(QPointF(20, line->height() / 2)).toPoint());
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            QCoreApplication::processEvents();
            return harness.Eval(line, QStringLiteral("ToolTip.visible")).toBool();
        }));

    Run(QStringLiteral("dialog.showError('Short')"));
    harness.Grab();
    EXPECT_FALSE(line->property("truncated").toBool());
    // The tool tip's text follows the line even when nothing is cut off.
    EXPECT_EQ(harness.Eval(line, QStringLiteral("ToolTip.text")).toString(), QStringLiteral("Short"));
}

TEST_F(LoginPasswordDialogWindowTest, TextsReadRussianWithTheModulesCatalogue)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    // The QML was loaded in SetUp() before the translator existed. Retranslating refreshes the
    // bindings that use translated strings, and must come after the installation.
    harness.Engine().retranslate();
    Policy(true, false);
    OpenChange();
    // Each label is named after its field: "passwordField" has "passwordFieldLabel". The temporary
    // string lives until the call has returned, so its c_str() stays valid.
    auto labelOf = [&](const char* field) { return FieldText((std::string(field) + "Label").c_str()); };
    EXPECT_EQ(FieldText("literalHidingNotice"), "Включен режим скрытия символов!");
    EXPECT_EQ(labelOf("passwordField"), "Старый пароль");
    EXPECT_EQ(labelOf("newPasswordField"), "Новый пароль");
    EXPECT_EQ(labelOf("confirmPasswordField"), "Подтвердите новый пароль");
    EXPECT_EQ(FieldText("applyButton"), "Применить");
    EXPECT_EQ(FieldText("cancelButton"), "Отмена");
    TypeInto("passwordField", QStringLiteral("a"));
    TypeInto("newPasswordField", QStringLiteral("a"));
    TypeInto("confirmPasswordField", QStringLiteral("a"));
    harness.Key(Qt::Key_Return);
    EXPECT_EQ(FieldText("errorLine"), "Новый и старый пароли совпадают!");
    // Old "a", new "b", confirmation "a": the new password now differs from the old one, so the
    // check for a mismatch is reached.
    SetField("newPasswordField", "b");
    harness.Key(Qt::Key_Return);
    EXPECT_EQ(FieldText("errorLine"), "Пароли не совпадают!");
    Run(QStringLiteral("dialog.closeDialog()"));
    harness.Settle();
    OpenAuthorization("");
    EXPECT_EQ(labelOf("loginField"), "Логин");
    // The same label read "Старый пароль" in the password change above; its text depends on the
    // mode.
    EXPECT_EQ(labelOf("passwordField"), "Пароль");

    // The translator is installed for the whole application and is local to this test, so it is
    // taken out before it goes out of scope and the texts are refreshed without it.
    QCoreApplication::removeTranslator(&translator);
    harness.Engine().retranslate();
}
} // namespace loginpassworddialogtest

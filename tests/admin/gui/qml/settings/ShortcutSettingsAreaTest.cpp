// The Shortcuts page of the Settings tab, driven by key presses in its
// fields: over the window's own shortcut store in a host of its own (the
// conflict rules, the Russian layout, a modifier pressed alone, Apply and
// Reset), and in the program's real main window, where an applied sequence
// is the one the window's action answers, before and after login.

#include "StoreWriteLog.h"
#include "bridge/BridgeFixture.h"
#include "qml/MainWindowFixture.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeySequence>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using OrvAdmin::testdouble::BridgeFixture;
using OrvAdmin::testdouble::MainWindowFixture;

// The page over a shortcut store of the window's kind.
const char* const kShortcutPageHostQml = R"(
import QtQuick
import admin.gui

Item {
    width: 1400
    height: 900
    property color red: Style.redText
    ShortcutsSettings {
        id: shortcuts_settings
        objectName: "shortcutStore"
    }
    ShortcutSettingsArea {
        objectName: "page"
        anchors.fill: parent
        store: shortcuts_settings
    }
}
)";

// The fields the page lets the user edit, and the window's tab keys it only
// shows.
const char* const kShortcutPageEditableKeys[] = {"openCloseControlTab",
                                                 "setFocusToFilterTextField",
                                                 "toggleSearchBar",
                                                 "switchingBetweenWorkspaceHalves",
                                                 "switchingBetweenAbonentsGroupsProperties",
                                                 "switchingBetweenAbonentsGroupsFilters",
                                                 "followToAssignedAbonent",
                                                 "collapseExpandAllTableRows",
                                                 "assignAbonetSlotForControl",
                                                 "collapseExpandAllPropertiesAreas",
                                                 "expandDevicePropertiesArea",
                                                 "expandLevelsArea",
                                                 "expandVx6xxSpecificPropertiesArea",
                                                 "onOffListenToSelectedAbonent",
                                                 "onOffSpeakToSelectedAbonent",
                                                 "onOffDialogToSelectedAbonent",
                                                 "onOffTone1OnSelectedAbonent",
                                                 "onOffLoopOnSelectedAbonent",
                                                 "onOffLoopBackOnSelectedAbonent",
                                                 "disableAllInstalledTestModes",
                                                 "createGroup",
                                                 "resetSelection"};
// Being disabled does not take these keys out of the conflict check: F1 pressed in createGroup is
// blocked because openConnectionsTab holds it.
const char* const kShortcutPageShownOnlyKeys[] = {"openConnectionsTab", "openDevicesTab",      "openTrunkTab",
                                                  "openAutomationTab",  "openSettingsTab",     "openStatisticsTab",
                                                  "openStateTab",       "enableFullscreenMode"};

// Qt gives a letter key the Unicode value of its capital letter, so these code points serve
// directly as key codes. Qt::Key has no names for them.
constexpr int kShortcutPageCyrillicA = 0x410;      // on the F key
constexpr int kShortcutPageCyrillicBe = 0x411;     // on the comma key
constexpr int kShortcutPageCyrillicZhe = 0x416;    // on the semicolon key
constexpr int kShortcutPageCyrillicShortI = 0x419; // on the Q key
constexpr int kShortcutPageCyrillicYery = 0x42B;   // on the S key

// One press in the field of `field`.
struct ShortcutPagePress
{
    // The store's property name. Both fixtures find the input by appending "ShortcutField" to it.
    const char* field;
    // An int rather than Qt::Key, so that the Cyrillic codes above fit beside the named keys.
    int key;
    // The modifiers held besides `key`. When `key` is itself a modifier it is not repeated here:
    // Key_Shift with ControlModifier is expected to show "Ctrl+Shift+...".
    Qt::KeyboardModifiers mods;
};

// Presses in order, then what the field pressed last shows and whether the
// pending set is blocked (red, every other field disabled, no Apply) and
// not empty.
struct ShortcutPageCase
{
    // Names the case in the trace of every failure it causes.
    const char* name;
    // Must hold at least one press, since Check() takes the field to examine from the last one.
    // When presses go to different fields, the earlier ones must leave the set unblocked, or the
    // next field is disabled and takes no focus.
    std::vector<ShortcutPagePress> presses;
    // Not owned: the text must outlive the Check() call.
    const char* shown;
    bool blocked;
    // Independent of a conflict: a blocked set is pending too, while pressing the stored sequence
    // again leaves neither flag set.
    bool pending;
};

// Sends one press to the window's focused item: a letter of the Russian
// layout carries its own character, as that layout sends it.
void PressInShortcutPage(QWindow* window, int key, Qt::KeyboardModifiers mods)
{
    // The range is the capitals А to Я. Such a key is sent with its own character as the event's
    // text; any other key goes through keyClick, which works out the text from the key code.
    if (key >= 0x410 && key <= 0x42F)
        QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(key), QString(QChar(key)), mods);
    else
        QTest::keyClick(window, static_cast<Qt::Key>(key), mods);
}

// Loads the page and a ShortcutsSettings store into one view and logs each change of the store.
// Tests press keys through Press(), then compare the page's flags, fields and buttons with the
// store; only Apply() is expected to make the page write.
class ShortcutSettingsAreaTest : public BridgeFixture
{
protected:
    // A fatal assertion cannot be used in a constructor, so a failed load just leaves the pointers
    // null. That is why each test begins by asserting `page`.
    ShortcutSettingsAreaTest()
    {
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1400, 900);
        // Set before Load(), because the QML may read the name as soon as its bindings are first
        // evaluated.
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        host = harness->Load(QString::fromUtf8(kShortcutPageHostQml));
        if (host == nullptr)
            return;
        page = harness->Find(QStringLiteral("page"));
        store = host->findChild<QObject*>(QStringLiteral("shortcutStore"));
        // Following starts once the host is loaded, so values set during creation are not in the
        // log. The empty prefix makes each entry a bare property name.
        writes.Follow(store, QString());
        harness->Grab();
    }
    // Takes the view down first, while the write log connected to its store and the bridge handed
    // to its QML still exist.
    ~ShortcutSettingsAreaTest() override { harness.reset(); }

    // For example, "createGroup" finds the item named "createGroupShortcutField".
    QQuickItem* Field(const char* key)
    {
        return harness->Find(QString::fromLatin1(key) + QStringLiteral("ShortcutField"));
    }
    // A click into the field (unless it has the focus already), then the
    // press.
    void Press(const ShortcutPagePress& press)
    {
        QQuickItem* field = Field(press.field);
        ASSERT_NE(field, nullptr);
        // A second press in the same field therefore comes with no mouse event between the two, as
        // when a user corrects a conflict without leaving the field.
        if (!field->hasActiveFocus())
            harness->Click(field);
        // The key is sent to the window and lands in whichever item has the focus, so without this
        // check a press could be recorded by the wrong field. A field disabled by a blocked set
        // stops here.
        ASSERT_TRUE(field->hasActiveFocus()) << press.field << " takes no focus";
        PressInShortcutPage(&harness->View(), press.key, press.mods);
        harness->Settle();
    }
    std::string Text(const char* key) { return Field(key)->property("text").toString().toStdString(); }
    bool Red(const char* key)
    {
        // The expected colour comes from the host's binding to Style.redText, so a change of the
        // theme's red needs no change here.
        return Field(key)->property("color").value<QColor>() == host->property("red").value<QColor>();
    }
    // A property the page lacks reads as false, so a misspelt name passes any check that expects
    // false.
    bool Flag(const char* name) { return page->property(name).toBool(); }
    bool ButtonOn(const char* name) { return harness->Find(QString::fromLatin1(name))->isEnabled(); }
    // Reads the live store object, not the settings file.
    QString Stored(const char* key) { return store->property(key).toString(); }
    void Apply()
    {
        // A disabled button ignores the click, so this does nothing to a blocked or empty set. A
        // test of the page's own refusal has to call applyChanges() instead.
        harness->Click(harness->Find(QStringLiteral("shortcutsApplyButton")));
        harness->Settle();
    }
    void Reset()
    {
        harness->Click(harness->Find(QStringLiteral("shortcutsResetButton")));
        harness->Settle();
    }

    // Runs the case's presses on a fresh page state and checks the page
    // against it.
    void Check(const ShortcutPageCase& c)
    {
        // Check() never applies anything, so the store keeps its values and the cases do not
        // depend on their order. What the previous case left pending is dropped by the reset
        // below.
        SCOPED_TRACE(c.name);
        (void)harness->Eval(page, QStringLiteral("resetChanges()"));
        harness->Settle();
        // A fatal failure inside Press() returns only from Press(); the wrapper ends this check as
        // well, before it judges a page that missed a press.
        for (const ShortcutPagePress& press : c.presses)
            ASSERT_NO_FATAL_FAILURE(Press(press));
        const char* edited = c.presses.back().field;
        EXPECT_EQ(Text(edited), c.shown);
        EXPECT_TRUE(Field(edited)->hasActiveFocus()) << "the press moved the focus";
        // Red marks a blocked sequence, not merely an edited one: a free pending Alt+K keeps the
        // normal colour.
        EXPECT_EQ(Red(edited), c.blocked);
        EXPECT_EQ(Flag("enableShortcutFields"), !c.blocked);
        EXPECT_EQ(Flag("modifiedByUser"), c.pending);
        // Apply needs a set that is pending and not blocked, while Reset needs only a pending one.
        // A free Alt+K enables both buttons, a conflicting Ctrl+F enables Reset alone, and the
        // stored sequence pressed again disables both.
        EXPECT_EQ(Flag("canApplyChanges"), c.pending && !c.blocked);
        EXPECT_EQ(ButtonOn("shortcutsApplyButton"), c.pending && !c.blocked);
        EXPECT_EQ(ButtonOn("shortcutsResetButton"), c.pending);
        for (const char* key : kShortcutPageEditableKeys)
        {
            // A blocked set leaves just the edited field open, so the conflict is resolved there
            // or by Reset. After Ctrl+F in openCloseControlTab even toggleSearchBar, which holds
            // Ctrl+F, is disabled.
            EXPECT_EQ(Field(key)->isEnabled(), !c.blocked || std::string(key) == edited) << key;
            if (std::string(key) != edited)
            {
                // The field that already holds the sequence is not marked, only the one where it
                // was pressed.
                EXPECT_FALSE(Red(key)) << key;
            }
        }
        for (const char* key : kShortcutPageShownOnlyKeys)
            EXPECT_FALSE(Field(key)->isEnabled()) << key;
        // Take() also empties the log, so the next case starts from nothing.
        EXPECT_TRUE(writes.Take().isEmpty()) << "a press wrote the store";
    }

    // Declared ahead of the harness, so it is in place before the store is created and goes only
    // after the view is gone.
    guitest::TempAppSettings appSettings;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    guitest::StoreWriteLog writes;
    // These three point into the loaded scene and are valid only as long as the harness.
    QQuickItem* host = nullptr;
    QQuickItem* page = nullptr;
    QObject* store = nullptr;
};

TEST_F(ShortcutSettingsAreaTest, FieldsShowTheStoreAndOnlyTheWindowsTabKeysAreFixed)
{
    ASSERT_NE(page, nullptr);
    ASSERT_NE(store, nullptr);
    for (const char* key : kShortcutPageEditableKeys)
    {
        EXPECT_TRUE(Field(key)->isEnabled()) << key;
        EXPECT_EQ(Text(key), Stored(key).toStdString()) << key;
        EXPECT_FALSE(Red(key)) << key;
    }
    for (const char* key : kShortcutPageShownOnlyKeys)
    {
        EXPECT_FALSE(Field(key)->isEnabled()) << key;
        EXPECT_EQ(Text(key), Stored(key).toStdString()) << key;
    }
    EXPECT_EQ(Text("collapseExpandAllPropertiesAreas"), "Alt+\\");
    EXPECT_EQ(harness->Find(QStringLiteral("expandSpecificPropertiesLabel"))->property("text").toString(),
              QStringLiteral("Expand VX-6XX specific properties"));
    EXPECT_FALSE(Flag("modifiedByUser"));
    EXPECT_FALSE(ButtonOn("shortcutsApplyButton"));
    EXPECT_FALSE(ButtonOn("shortcutsResetButton"));

    // A field never edited follows the store.
    store->setProperty("toggleSearchBar", QStringLiteral("Ctrl+J"));
    harness->Settle();
    // The store was changed from outside the page, so the new text can come only from the field
    // still following it.
    EXPECT_EQ(Text("toggleSearchBar"), "Ctrl+J");
    EXPECT_FALSE(Flag("modifiedByUser"));

    // Text from an input method is no press: it is put back, and the field
    // still follows the store.
    QQuickItem* field = Field("createGroup");
    harness->Click(field);
    ASSERT_TRUE(field->hasActiveFocus());
    // A commit string changes a text input without any key event, so it does not pass through the
    // handling of presses.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("x"));
    QCoreApplication::sendEvent(field, &commit);
    harness->Settle();
    EXPECT_EQ(Text("createGroup"), "Alt+N");
    // Changing the store after the text was put back shows that the field's link survived. In QML,
    // restoring the text by a plain assignment would replace the binding, and the field would stay
    // at Alt+N.
    store->setProperty("createGroup", QStringLiteral("Alt+M"));
    harness->Settle();
    EXPECT_EQ(Text("createGroup"), "Alt+M");
    EXPECT_FALSE(Flag("modifiedByUser"));
}

TEST_F(ShortcutSettingsAreaTest, APressIsRecordedAndCheckedAgainstThePendingAndTheStoredSequences)
{
    ASSERT_NE(page, nullptr);
    // Default-constructed flags hold no modifier.
    const Qt::KeyboardModifiers none;
    // The expectations rest on the store's initial sequences: openCloseControlTab has Ctrl+W,
    // toggleSearchBar Ctrl+F, createGroup Alt+N, resetSelection Esc and openConnectionsTab F1. A
    // changed default may turn a free press into a conflict or the reverse, so these rows must be
    // looked at with it.
    const ShortcutPageCase cases[] = {
        {"a free sequence", {{"openCloseControlTab", Qt::Key_K, Qt::AltModifier}}, "Alt+K", false, true},
        {"Ctrl+F against the stored toggleSearchBar",
         {{"openCloseControlTab", Qt::Key_F, Qt::ControlModifier}},
         "Ctrl+F",
         true,
         true},
        {"Ctrl+R against resetFilters, which has no field",
         {{"setFocusToFilterTextField", Qt::Key_R, Qt::ControlModifier}},
         "Ctrl+R",
         true,
         true},
        {"Ctrl+S against openSettingsMenu, which has no field",
         {{"followToAssignedAbonent", Qt::Key_S, Qt::ControlModifier}},
         "Ctrl+S",
         true,
         true},
        {"F1 in createGroup against openConnectionsTab, shown only",
         {{"createGroup", Qt::Key_F1, none}},
         "F1",
         true,
         true},
        {"a swap in one step: the other key still holds the sequence",
         {{"toggleSearchBar", Qt::Key_W, Qt::ControlModifier}},
         "Ctrl+W",
         true,
         true},
        {"two fields given the same new sequence",
         {{"openCloseControlTab", Qt::Key_K, Qt::AltModifier}, {"toggleSearchBar", Qt::Key_K, Qt::AltModifier}},
         "Alt+K",
         true,
         true},
        {"the stored sequence pressed again drops the pending one",
         {{"openCloseControlTab", Qt::Key_K, Qt::AltModifier}, {"openCloseControlTab", Qt::Key_W, Qt::ControlModifier}},
         "Ctrl+W",
         false,
         false},
        {"the stored sequence pressed again ends a conflict",
         {{"toggleSearchBar", Qt::Key_W, Qt::ControlModifier}, {"toggleSearchBar", Qt::Key_F, Qt::ControlModifier}},
         "Ctrl+F",
         false,
         false},
        {"a conflict resolved in its own field",
         {{"openCloseControlTab", Qt::Key_F, Qt::ControlModifier}, {"openCloseControlTab", Qt::Key_K, Qt::AltModifier}},
         "Alt+K",
         false,
         true},
        {"Tab is recorded, not a move of the focus, and is taken",
         {{"openCloseControlTab", Qt::Key_Tab, none}},
         "Tab",
         true,
         true},
        {"Esc is recorded, and is taken", {{"createGroup", Qt::Key_Escape, none}}, "Esc", true, true},
        {"Backspace and Return are keys like any other",
         {{"resetSelection", Qt::Key_Backspace, none}, {"toggleSearchBar", Qt::Key_Return, none}},
         "Return",
         false,
         true},
        {"a modifier alone is no sequence", {{"openCloseControlTab", Qt::Key_Control, none}}, "Ctrl+...", true, true},
        {"a modifier alone with another held",
         {{"toggleSearchBar", Qt::Key_Shift, Qt::ControlModifier}},
         "Ctrl+Shift+...",
         true,
         true},
        {"a modifier alone, then the key",
         {{"openCloseControlTab", Qt::Key_Alt, none}, {"openCloseControlTab", Qt::Key_K, Qt::AltModifier}},
         "Alt+K",
         false,
         true},
        {"a modifier alone beside a free pending sequence",
         {{"toggleSearchBar", Qt::Key_K, Qt::AltModifier}, {"createGroup", Qt::Key_Meta, none}},
         "Meta+...",
         true,
         true},
    };
    for (const ShortcutPageCase& c : cases)
        Check(c);
}

TEST_F(ShortcutSettingsAreaTest, TheStoredSequenceOfEveryKeyOfTheStoreIsTaken)
{
    ASSERT_NE(page, nullptr);
    QStringList keys;
    for (const char* key : kShortcutPageEditableKeys)
        keys << QString::fromLatin1(key);
    for (const char* key : kShortcutPageShownOnlyKeys)
        keys << QString::fromLatin1(key);
    keys << QStringLiteral("resetFilters") << QStringLiteral("openSettingsMenu");
    // 22 editable keys, 8 shown only and the 2 without a field. A key added to either array
    // changes the sum and has to be counted here.
    ASSERT_EQ(keys.size(), 32);
    for (const QString& key : keys)
    {
        SCOPED_TRACE(key.toStdString());
        const QKeySequence stored(Stored(key.toLatin1().constData()));
        // One chord exactly, since a single press can reproduce only that and stored[0] needs an
        // element.
        ASSERT_EQ(stored.count(), 1);
        const QKeyCombination combination = stored[0];
        // Pressed in its own field, createGroup's sequence would be the stored value again and no
        // conflict, so that key alone is tried in resetSelection.
        const char* field = key == QLatin1String("createGroup") ? "resetSelection" : "createGroup";
        // The expected text points into a temporary byte array that lives until this whole
        // statement ends, so the case has to be built inside the call and not kept in a variable.
        Check({"its sequence pressed in another field",
               {{field, static_cast<int>(combination.key()), combination.keyboardModifiers()}},
               Stored(key.toLatin1().constData()).toLatin1().constData(),
               true,
               true});
    }
}

TEST_F(ShortcutSettingsAreaTest, ALetterOfTheRussianLayoutIsRecordedAsTheLatinKeyInItsPlace)
{
    ASSERT_NE(page, nullptr);
    // The letter is turned into its Latin key before the comparison, so conflicts are found across
    // layouts: Ctrl+А counts as Ctrl+F and is blocked. Likewise А alone in followToAssignedAbonent
    // equals its stored F and leaves nothing pending.
    const ShortcutPageCase cases[] = {
        {"Ctrl+А is Ctrl+F, the stored toggleSearchBar",
         {{"openCloseControlTab", kShortcutPageCyrillicA, Qt::ControlModifier}},
         "Ctrl+F",
         true,
         true},
        {"Alt+Ы is Alt+S, the stored onOffSpeakToSelectedAbonent",
         {{"createGroup", kShortcutPageCyrillicYery, Qt::AltModifier}},
         "Alt+S",
         true,
         true},
        {"А alone is F, the field's own stored key",
         {{"followToAssignedAbonent", kShortcutPageCyrillicA, {}}},
         "F",
         false,
         false},
        {"Й alone is Q", {{"followToAssignedAbonent", kShortcutPageCyrillicShortI, {}}}, "Q", false, true},
        {"Alt+Ж is Alt+;", {{"createGroup", kShortcutPageCyrillicZhe, Qt::AltModifier}}, "Alt+;", false, true},
        {"Ctrl+Б is Ctrl+,",
         {{"toggleSearchBar", kShortcutPageCyrillicBe, Qt::ControlModifier}},
         "Ctrl+,",
         false,
         true},
    };
    for (const ShortcutPageCase& c : cases)
        Check(c);
}

TEST_F(ShortcutSettingsAreaTest, ApplyWritesOnlyThePendingKeysAndResetShowsTheStoreAgain)
{
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press({"toggleSearchBar", Qt::Key_J, Qt::ControlModifier}));
    ASSERT_NO_FATAL_FAILURE(Press({"createGroup", Qt::Key_N, Qt::ControlModifier}));
    // Pending, then back at its stored value: not written.
    ASSERT_NO_FATAL_FAILURE(Press({"resetSelection", Qt::Key_Q, Qt::ControlModifier}));
    // Esc is what the store holds for resetSelection, so the pending Ctrl+Q is dropped. The field
    // still counts as the one being edited, which the next check shows.
    ASSERT_NO_FATAL_FAILURE(Press({"resetSelection", Qt::Key_Escape, {}}));
    EXPECT_EQ(page->property("currentEditableShortcut").toString(), QStringLiteral("resetSelection"));
    Apply();
    QStringList written = writes.Take();
    // The order in which the pending keys are written is left open, so the names are sorted before
    // the comparison.
    written.sort();
    EXPECT_EQ(written.join(' ').toStdString(), "createGroup toggleSearchBar");
    EXPECT_EQ(Stored("toggleSearchBar"), QStringLiteral("Ctrl+J"));
    EXPECT_EQ(Stored("createGroup"), QStringLiteral("Ctrl+N"));
    {
        // In the settings file at once.
        QSettings file;
        // The file keeps each sequence in the group "Shortcuts" under the store's property name.
        EXPECT_EQ(file.value(QStringLiteral("Shortcuts/toggleSearchBar")).toString(), QStringLiteral("Ctrl+J"));
        EXPECT_EQ(file.value(QStringLiteral("Shortcuts/createGroup")).toString(), QStringLiteral("Ctrl+N"));
    }
    EXPECT_FALSE(Flag("modifiedByUser"));
    EXPECT_FALSE(Flag("canApplyChanges"));
    EXPECT_TRUE(Flag("enableShortcutFields"));
    // Applying also ends the editing: no field is the current one any more.
    EXPECT_EQ(page->property("currentEditableShortcut").toString(), QString());
    EXPECT_FALSE(ButtonOn("shortcutsApplyButton"));
    EXPECT_FALSE(ButtonOn("shortcutsResetButton"));
    EXPECT_EQ(Text("toggleSearchBar"), "Ctrl+J");

    // A swap through a free sequence, applied each step.
    for (const ShortcutPagePress& step : {ShortcutPagePress{"openCloseControlTab", Qt::Key_K, Qt::AltModifier},
                                          ShortcutPagePress{"toggleSearchBar", Qt::Key_W, Qt::ControlModifier},
                                          ShortcutPagePress{"openCloseControlTab", Qt::Key_J, Qt::ControlModifier}})
    {
        // The first Apply left openCloseControlTab at Ctrl+W and toggleSearchBar at Ctrl+J. Alt+K
        // frees Ctrl+W, toggleSearchBar then takes it and frees Ctrl+J, and openCloseControlTab
        // takes that. Without applying in between, the second press would conflict with the stored
        // Ctrl+W.
        ASSERT_NO_FATAL_FAILURE(Press(step));
        // Checked before Apply(), whose click on a disabled button would pass unnoticed and leave
        // the store as it was.
        ASSERT_TRUE(Flag("canApplyChanges")) << step.field;
        Apply();
    }
    EXPECT_EQ(Stored("openCloseControlTab"), QStringLiteral("Ctrl+J"));
    EXPECT_EQ(Stored("toggleSearchBar"), QStringLiteral("Ctrl+W"));
    (void)writes.Take();

    // Reset: the store's sequences again, in the normal colour; nothing
    // written.
    ASSERT_NO_FATAL_FAILURE(Press({"createGroup", Qt::Key_F1, {}}));
    // The blocked state is asserted first, otherwise the checks after Reset() would prove nothing.
    ASSERT_TRUE(Red("createGroup"));
    ASSERT_FALSE(Field("resetSelection")->isEnabled());
    Reset();
    // The applied Ctrl+N, not the initial Alt+N: Reset goes back to the store, not to the
    // defaults.
    EXPECT_EQ(Text("createGroup"), "Ctrl+N");
    EXPECT_FALSE(Red("createGroup"));
    EXPECT_TRUE(Field("resetSelection")->isEnabled());
    EXPECT_FALSE(Flag("modifiedByUser"));
    EXPECT_EQ(page->property("currentEditableShortcut").toString(), QString());
    EXPECT_TRUE(writes.Take().isEmpty());
}

TEST_F(ShortcutSettingsAreaTest, ABlockedSetIsNeverStoredNorALoneModifier)
{
    ASSERT_NE(page, nullptr);
    // The page's Apply asked directly, as the Settings tab would: nothing.
    for (const ShortcutPagePress& press : {ShortcutPagePress{"openCloseControlTab", Qt::Key_F, Qt::ControlModifier},
                                           ShortcutPagePress{"openCloseControlTab", Qt::Key_Control, {}}})
    {
        SCOPED_TRACE(press.key);
        // The lone Ctrl arrives while Ctrl+F still blocks the set. It can be pressed because the
        // edited field stays enabled, and it replaces the earlier press.
        ASSERT_NO_FATAL_FAILURE(Press(press));
        ASSERT_FALSE(Flag("canApplyChanges"));
        (void)harness->Eval(page, QStringLiteral("applyChanges()"));
        // Calling applyChanges() goes past the disabled button, so the refusal tested here is the
        // page's own.
        harness->Settle();
        EXPECT_TRUE(writes.Take().isEmpty());
        EXPECT_EQ(Stored("openCloseControlTab"), QStringLiteral("Ctrl+W"));
        EXPECT_TRUE(Flag("modifiedByUser")) << "the blocked set stays for the user to resolve";
    }
    // A sequence that became taken in the store meanwhile blocks as well.
    (void)harness->Eval(page, QStringLiteral("resetChanges()"));
    ASSERT_NO_FATAL_FAILURE(Press({"openCloseControlTab", Qt::Key_K, Qt::AltModifier}));
    ASSERT_TRUE(Flag("canApplyChanges"));
    // Alt+K was free when it was pressed. The conflict arises from the store alone, so the page
    // has to judge the pending set again when the store changes, not only on a press.
    store->setProperty("createGroup", QStringLiteral("Alt+K"));
    harness->Settle();
    EXPECT_FALSE(Flag("canApplyChanges"));
    // The mark goes to the field with the pending sequence, though the other key took it later.
    EXPECT_TRUE(Red("openCloseControlTab"));
}

// The page in the program's real main window, made in the window as its
// Settings tab makes its pages, over the window's own store.
class ShortcutSettingsInMainWindowTest : public MainWindowFixture
{
protected:
    // Counts how often the window emits `signal` for one sequence. Call LeaveFields() first, since
    // a focused field would record the keys instead of letting the window act.
    int Fired(const char* signal, const QKeySequence& sequence)
    {
        // The SIGNAL() macro cannot take a name known only at run time. It puts a "2" before the
        // signature, so the same string is built by hand, such as "2toggleSearchBarShortcut()".
        QSignalSpy spy(window, QByteArray(QByteArray("2") + signal + "()").constData());
        EXPECT_TRUE(spy.isValid()) << signal;
        QTest::keySequence(window, sequence);
        Settle();
        return static_cast<int>(spy.count());
    }
    QQuickItem* Field(const char* key)
    {
        // A page not yet set is reported as a missing field instead of being dereferenced.
        QObject* found = page ? page->findChild<QObject*>(QString::fromLatin1(key) + "ShortcutField") : nullptr;
        EXPECT_NE(found, nullptr) << key;
        return qobject_cast<QQuickItem*>(found);
    }
    // A click into the field, then the press.
    void Press(const char* key, int qtKey, Qt::KeyboardModifiers mods)
    {
        QQuickItem* field = Field(key);
        ASSERT_NE(field, nullptr);
        Click(field);
        ASSERT_TRUE(field->hasActiveFocus()) << key;
        PressInShortcutPage(window, qtKey, mods);
        Settle();
    }
    void ClickButton(const char* name)
    {
        QObject* button = page->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        Click(qobject_cast<QQuickItem*>(button));
    }
    // The user leaves the page: its fields no longer hold the keys.
    void LeaveFields()
    {
        Eval(QStringLiteral("appWindow.contentItem.forceActiveFocus()"));
        Settle();
    }

    // Set by each test once its page exists, and owned by the window's scene, so it must not be
    // used after the window is stopped.
    QObject* page = nullptr;
};

TEST_F(ShortcutSettingsInMainWindowTest, AnAppliedSequenceIsTheOneTheActionAnswers)
{
    ASSERT_NE(Start(), nullptr);
    LogIn(OrvanelCommon::Ui::UserRole::Admin);
    // Filling the content item at a high z puts the page above the window's own content, so clicks
    // reach its fields. No store is passed, unlike in the host above.
    page = Eval(QStringLiteral("Qt.createQmlObject('import admin.gui; ShortcutSettingsArea "
                               "{ anchors.fill: parent; z: 1000 }', appWindow.contentItem)"))
               .value<QObject*>();
    ASSERT_NE(page, nullptr);
    Settle();

    // While a field records, the window's shortcuts do not act.
    QSignalSpy searchBar(window, SIGNAL(toggleSearchBarShortcut()));
    // Both spies are set up before the first press. Ctrl+F and Alt+S are the sequences that would
    // otherwise trigger these two signals.
    QSignalSpy speak(window, SIGNAL(onOffSpeakToSelectedAbonentShortcut()));
    ASSERT_NO_FATAL_FAILURE(Press("openCloseControlTab", Qt::Key_F, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(Press("openCloseControlTab", Qt::Key_S, Qt::AltModifier));
    EXPECT_EQ(searchBar.count(), 0);
    EXPECT_EQ(speak.count(), 0);
    EXPECT_FALSE(page->property("canApplyChanges").toBool());
    // Needed before the next press: the conflict over Alt+S keeps every field but
    // openCloseControlTab disabled, so toggleSearchBar would take no focus.
    ClickButton("shortcutsResetButton");

    // A modifier pressed alone is never applied: the action keeps its
    // sequence.
    ASSERT_NO_FATAL_FAILURE(Press("toggleSearchBar", Qt::Key_Control, {}));
    EXPECT_EQ(Field("toggleSearchBar")->property("text").toString(), QStringLiteral("Ctrl+..."));
    ClickButton("shortcutsApplyButton");
    EXPECT_EQ(Eval(QStringLiteral("shortcuts_settings.toggleSearchBar")).toString(), QStringLiteral("Ctrl+F"));

    // No reset is needed here, because the blocked field itself stays editable and Ctrl+J replaces
    // the lone modifier.
    ASSERT_NO_FATAL_FAILURE(Press("toggleSearchBar", Qt::Key_J, Qt::ControlModifier));
    ClickButton("shortcutsApplyButton");
    EXPECT_FALSE(page->property("modifiedByUser").toBool());
    EXPECT_EQ(Eval(QStringLiteral("shortcuts_settings.toggleSearchBar")).toString(), QStringLiteral("Ctrl+J"));
    EXPECT_EQ(Stored(QStringLiteral("Shortcuts"), QStringLiteral("toggleSearchBar")).toString(),
              QStringLiteral("Ctrl+J"));

    LeaveFields();
    EXPECT_EQ(Fired("toggleSearchBarShortcut", QKeySequence(QStringLiteral("Ctrl+J"))), 1);
    // The old sequence must be released as well, or both would act.
    EXPECT_EQ(Fired("toggleSearchBarShortcut", QKeySequence(QStringLiteral("Ctrl+F"))), 0);

    // The settings are read once more after the window has stopped, to show that closing it does
    // not put an earlier value back.
    Stop();
    EXPECT_EQ(Stored(QStringLiteral("Shortcuts"), QStringLiteral("toggleSearchBar")).toString(),
              QStringLiteral("Ctrl+J"));
    // The sequences pressed in this field were blocked and then reset, so its stored one is
    // unchanged.
    EXPECT_EQ(Stored(QStringLiteral("Shortcuts"), QStringLiteral("openCloseControlTab")).toString(),
              QStringLiteral("Ctrl+W"));
}

TEST_F(ShortcutSettingsInMainWindowTest, TheLoginFormsSettingsViewOffersThePageBeforeLogin)
{
    ASSERT_NE(Start(), nullptr);
    Click(qobject_cast<QQuickItem*>(Named("connSettingsButton")));
    QObject* tab = Named("preSessionSettingsTab");
    ASSERT_NE(tab, nullptr);
    // The page where the tab's entry table has it, made by the tab.
    EvalIn(tab, QStringLiteral("pageComponents = pageComponents.map((page, position) => position !== 6 ? page"
                               " : Qt.createQmlObject('import QtQuick; import admin.gui; Component {"
                               " ShortcutSettingsArea { objectName: \"shortcutSettingsArea\" } }', root))"));
    // The whole array is assigned anew, since changing one element in place would not notify the
    // bindings that read it. Only position 6, counted from zero, gets a new component.
    Settle();
    QObject* entries = Named("settingsEntryList");
    ASSERT_NE(entries, nullptr);
    const int rows = EvalIn(entries, QStringLiteral("count")).toInt();
    // The row is searched by its text, as a position among the page components need not be the row
    // in the list.
    int row = 0;
    while (row < rows &&
           EvalIn(entries, QStringLiteral("itemAtIndex(%1).text").arg(row)).toString() != QStringLiteral("Shortcuts"))
        ++row;
    // The loop ends with row equal to rows when no entry matches.
    ASSERT_LT(row, rows) << "no Shortcuts entry before login";
    Click(qobject_cast<QQuickItem*>(EvalIn(entries, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>()));
    page = Named("shortcutSettingsArea");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(qobject_cast<QQuickItem*>(page)->isVisible());

    // The control area's key acts before login too.
    ASSERT_NO_FATAL_FAILURE(Press("openCloseControlTab", Qt::Key_K, Qt::ControlModifier));
    // The press went into the field and was only recorded, so the stack stays at its first page.
    EXPECT_EQ(Eval(QStringLiteral("bottom_stack.currentIndex")).toInt(), 0) << "Ctrl+K is not yet the key";
    ClickButton("shortcutsApplyButton");
    EXPECT_EQ(Stored(QStringLiteral("Shortcuts"), QStringLiteral("openCloseControlTab")).toString(),
              QStringLiteral("Ctrl+K"));
    LeaveFields();
    Key(Qt::Key_W, Qt::ControlModifier);
    // Ctrl+W must have no effect now, so the move to index 2 below is due to Ctrl+K alone.
    EXPECT_EQ(Eval(QStringLiteral("bottom_stack.currentIndex")).toInt(), 0) << "the old key still acts";
    Key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Eval(QStringLiteral("bottom_stack.currentIndex")).toInt(), 2);

    // Leaving the page with a modifier pressed alone drops it unasked.
    ASSERT_NO_FATAL_FAILURE(Press("toggleSearchBar", Qt::Key_Control, {}));
    // The lone modifier counts as a change although it can never be applied, so dropping it on
    // leaving is a case of its own.
    ASSERT_TRUE(page->property("modifiedByUser").toBool());
    Click(qobject_cast<QQuickItem*>(EvalIn(entries, QStringLiteral("itemAtIndex(0)")).value<QObject*>()));
    QObject* dialog = tab->findChild<QObject*>(QStringLiteral("applyUnsavedDialog"));
    ASSERT_NE(dialog, nullptr);
    // The dialog exists but stays closed, as there is nothing in the set that could be applied.
    EXPECT_FALSE(dialog->property("visible").toBool());
    EXPECT_FALSE(page->property("modifiedByUser").toBool());
    EXPECT_EQ(Eval(QStringLiteral("shortcuts_settings.toggleSearchBar")).toString(), QStringLiteral("Ctrl+F"));
}
} // namespace

// The connection profiles page over the controller's profile storage: the
// profile in use selected at the start, a new profile selected after Apply
// (also the first one of an empty list), the selection following a renamed
// profile, the selection changes with unsaved edits through the tab's
// dialog, Add, Copy and Remove, the marking of the first invalid address,
// the controller-mode hiding rules, the window title, the buffers' fields,
// what the stored records keep, and the Russian texts.

#include "ServerConnectionsFixture.h"

#include <QtTest/QTest>

namespace OrvAdmin::testdouble
{
namespace
{
using ProfilesTexts = std::vector<std::string>;

// Adds a common starting list to the shared fixture. A test first stores profiles, then loads the
// page, then acts through its controls and checks both what the page shows and what Stored()
// holds. Row numbers are positions in the sorted list, not the order in which profiles were
// stored.
class ServerConnectionsAreaTest : public ServerConnectionsFixture
{
protected:
    // Three profiles sorted "Alpha" (A), "Bravo" (B), "Delta" (D); `inUse`
    // chosen last.
    void StartWithThree(const std::wstring& inUse = L"B")
    {
        // Handed over as D, A, B on purpose out of title order: the rows are then A = 0, B = 1 and
        // D = 2, so a page that showed storage order would fail the row checks. `inUse` need not
        // name a profile of the list.
        StartWith({Profile(L"D", L"Delta"), Profile(L"A", L"Alpha"), Profile(L"B", L"Bravo")}, inUse);
    }
};

TEST_F(ServerConnectionsAreaTest, TheProfileInUseIsSelectedAtTheStart)
{
    // The first two cases name stored profiles and expect their sorted rows. The last two expect
    // row -1, and with it the create form.
    const struct
    {
        const wchar_t* inUse;
        int row;
        const char* title;
        const char* editTitle;
    } cases[] = {
        {L"B", 1, "Bravo", "Edit connection"},
        {L"D", 2, "Delta", "Edit connection"},
        {L"gone", -1, "", "Create connection"},
        {L"", -1, "", "Create connection"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(QString::fromWCharArray(c.inUse).toStdString());
        StartWithThree(c.inUse);
        LoadPage();
        EXPECT_EQ(CurrentRow(), c.row);
        EXPECT_EQ(Text("titleField"), c.title);
        EXPECT_EQ(EditTitle(), c.editTitle);
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(Enabled("applyButton"));
        // With no row selected the form already creates a profile, so Add is expected to be
        // disabled exactly when the row is -1.
        EXPECT_EQ(Enabled("addButton"), c.row >= 0);
    }
}

TEST_F(ServerConnectionsAreaTest, TheFirstProfileAddedToAnEmptyListIsSelectedAndShownForEditing)
{
    StartWith({});
    LoadPage();
    ASSERT_EQ(CurrentRow(), -1);
    EXPECT_EQ(EditTitle(), "Create connection");
    TypeInto("titleField", QStringLiteral("First"));
    TypeInto("ipA1Field", QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(Modified());
    ClickButton("applyButton");

    // Stops the test here if nothing was added, because get(0) below needs a row.
    ASSERT_EQ(sorted->rowCount(), 1);
    EXPECT_EQ(CurrentRow(), 0) << "the new profile is selected";
    EXPECT_EQ(EditTitle(), "Edit connection");
    EXPECT_EQ(Text("titleField"), "First");
    EXPECT_EQ(Text("ipA1Field"), "127.0.0.1");
    EXPECT_FALSE(Modified());
    // The typed texts could still stand in the fields without any link to a record. Equal ids show
    // that the form now edits the very profile that was added.
    EXPECT_EQ(form->property("storedConnection").toMap().value(QStringLiteral("id")),
              sorted->get(0).value(QStringLiteral("id")));
}

TEST_F(ServerConnectionsAreaTest, ANewProfileIsSelectedWhereverTheSortPutsIt)
{
    // Against "Alpha", "Bravo", "Delta": "Aardvark" goes before all of them (0), "Charlie" between
    // "Bravo" and "Delta" (2), "Zulu" after the last (3). No case expects row 1, the row of the
    // profile in use, so a selection that merely stayed there cannot pass.
    const struct
    {
        const char* title;
        int row;
    } cases[] = {{"Aardvark", 0}, {"Charlie", 2}, {"Zulu", 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        StartWithThree();
        LoadPage();
        ClickButton("addButton");
        // Row 1 was selected after loading, so -1 shows that Add itself clears the selection. The
        // form is unmodified, so no question comes first.
        EXPECT_EQ(CurrentRow(), -1);
        EXPECT_EQ(EditTitle(), "Create connection");
        TypeInto("titleField", QString::fromUtf8(c.title));
        ClickButton("applyButton");
        // A count of 4 in every pass also shows that StartWithThree replaces the list instead of
        // adding to it.
        ASSERT_EQ(sorted->rowCount(), 4);
        EXPECT_EQ(CurrentRow(), c.row);
        EXPECT_EQ(sorted->get(c.row).value(QStringLiteral("serverTitle")).toString().toStdString(), c.title);
        EXPECT_EQ(Text("titleField"), c.title);
        EXPECT_EQ(EditTitle(), "Edit connection");
    }
}

TEST_F(ServerConnectionsAreaTest, RenamingTheSelectedProfileKeepsItSelected)
{
    StartWithThree(L"A");
    LoadPage();
    ASSERT_EQ(CurrentRow(), 0);
    TypeInto("titleField", QStringLiteral("Echo"));
    ClickButton("applyButton");
    // "Alpha" leaves row 0 and comes back as "Echo" at row 2. A selection kept as a row number
    // would now be on "Bravo".
    EXPECT_EQ(RowTitles(), (ProfilesTexts{"Bravo", "Delta", "Echo"}));
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_EQ(Text("titleField"), "Echo");
    // The id is unchanged: a rename updates the record in place and does not add a second one
    // under the new title.
    EXPECT_EQ(form->property("storedConnection").toMap().value(QStringLiteral("id")).toString(), "A");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Stored().at(L"A").Title, L"Echo");
}

TEST_F(ServerConnectionsAreaTest, UnsavedEditsAreResolvedBeforeAnotherProfileIsShown)
{
    // Each case starts with "Alpha" at row 0 and edits only its second address. `clicked` decides
    // what raises the question, `ok` how it is answered, and the last two columns what is selected
    // and stored afterwards.
    const struct
    {
        bool ok;
        const char* address; // typed into "Server A IP 2"
        int clicked;         // row clicked, -1 for "Add"
        int selected;        // row selected in the end
        const wchar_t* storedA2;
    } cases[] = {
        // Ok applies, Cancel drops; both end on the clicked profile, which
        // the re-sort does not move here.
        {true, "10.0.0.2", 2, 2, L"10.0.0.2"},
        {false, "10.0.0.2", 2, 2, L""},
        // An invalid address saves nothing, and the clicked profile is
        // still selected: the edits are lost.
        {true, "10.0.", 2, 2, L""},
        // "Add" only asks; the selection stays.
        {true, "10.0.0.3", -1, 0, L"10.0.0.3"},
        {false, "10.0.0.3", -1, 0, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.ok ? "Ok " : "Cancel ") + c.address + " " + std::to_string(c.clicked));
        StartWithThree(L"A");
        LoadPage();
        TypeInto("ipA2Field", QString::fromUtf8(c.address));
        // The dialog comes up only for unsaved edits, so without a modified form there would be
        // nothing for Answer to reply to.
        ASSERT_TRUE(Modified());
        if (c.clicked < 0)
            ClickButton("addButton");
        else
            ClickRow(c.clicked);
        // The click must not take effect early. If the row moved first, an Ok could apply the
        // edits to the wrong profile.
        EXPECT_EQ(CurrentRow(), 0) << "nothing changes before the answer";
        Answer(c.ok);
        EXPECT_EQ(CurrentRow(), c.selected);
        EXPECT_EQ(Stored().at(L"A").ServerIpAddrA2, c.storedA2);
        // Holds for the invalid address too: by this path the edits are dropped, while a direct
        // applyChanges() with an invalid address keeps them in the form.
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(DialogOpen());
    }
}

TEST_F(ServerConnectionsAreaTest, ApplyingAfterTheDialogFollowsTheClickedProfileToItsNewRow)
{
    StartWithThree(L"A");
    LoadPage();
    // "Alpha" becomes "Zulu" and sorts last: "Delta", clicked at row 2,
    // moves to row 1.
    TypeInto("titleField", QStringLiteral("Zulu"));
    // Row 2 is "Delta" only in the order before the answer. After Ok the order is "Bravo",
    // "Delta", "Zulu", and a remembered row 2 would select "Zulu", the profile just left.
    ClickRow(2);
    Answer(true);
    EXPECT_EQ(RowTitles(), (ProfilesTexts{"Bravo", "Delta", "Zulu"}));
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_EQ(Text("titleField"), "Delta");
}

TEST_F(ServerConnectionsAreaTest, CopyFillsACreateFormThatApplyAddsAsANewProfile)
{
    // Every field gets a value of its own, so a copy that swaps two of them, such as the A and B
    // ports, shows up in the comparison below.
    auto full = Profile(L"F", L"Full");
    full->Payload().ServerIpAddrA1 = L"10.1.1.1";
    full->Payload().ServerIpAddrA2 = L"10.1.1.2";
    full->Payload().ServerRestPortA = 8443;
    full->Payload().ServerIpAddrB1 = L"10.2.2.1";
    full->Payload().ServerIpAddrB2 = L"10.2.2.2";
    full->Payload().ServerRestPortB = 8444;
    full->Payload().OverrideServerRecvDelay = true;
    full->Payload().OverriddenRecvDelay = 45;
    full->Payload().OverriddenRecvDelayMax = 90;
    StartWith({full, Profile(L"A", L"Alpha")}, L"F");
    LoadPage();
    ASSERT_EQ(CurrentRow(), 1);

    TypeInto("titleField", QStringLiteral("Fuller"));
    EXPECT_FALSE(Enabled("copyButton")) << "not with unsaved edits";
    // Reset brings back the stored title, which makes the form unmodified and Copy available
    // again.
    ClickButton("resetButton");
    EXPECT_EQ(Text("titleField"), "Full");
    ASSERT_TRUE(Enabled("copyButton"));
    ClickButton("copyButton");

    EXPECT_FALSE(DialogOpen());
    // Copy drops the selection, so the form no longer stands for the original, and a later Apply
    // adds a profile instead of changing "F".
    EXPECT_EQ(CurrentRow(), -1);
    EXPECT_EQ(EditTitle(), "Create connection");
    // The order of the names must match the order of the expected texts below, since the two lists
    // are compared position by position.
    const char* const fields[] = {"titleField", "ipA1Field", "ipA2Field", "portAField", "ipB1Field",
                                  "ipB2Field",  "portBField", "delayField", "delayMaxField"};
    ProfilesTexts shown;
    for (const char* field : fields)
        shown.push_back(Text(field));
    EXPECT_EQ(shown, (ProfilesTexts{"Full", "10.1.1.1", "10.1.1.2", "8443", "10.2.2.1", "10.2.2.2", "8444", "45",
                                    "90"}));
    EXPECT_TRUE(Item("overrideBox")->property("checked").toBool());
    // Nothing was typed after Copy, yet the copied values already count as something to save.
    EXPECT_TRUE(Enabled("applyButton"));
    EXPECT_EQ(sorted->rowCount(), 2) << "nothing is saved before Apply";

    ClickButton("applyButton");
    ASSERT_EQ(sorted->rowCount(), 3);
    // Titles need not be unique. With two rows reading "Full", neither the title nor the row tells
    // the copy from the original, so both are looked up by id below.
    EXPECT_EQ(RowTitles(), (ProfilesTexts{"Alpha", "Full", "Full"}));
    const QString copyId = form->property("storedConnection").toMap().value(QStringLiteral("id")).toString();
    EXPECT_NE(copyId, "F");
    QVariantMap copied = sorted->get(sorted->findRowById(copyId));
    QVariantMap original = sorted->get(sorted->findRowById(QStringLiteral("F")));
    // The id is the one value that has to differ. With it removed from both maps, every other
    // value of the two rows must be equal, including those the form has no field for.
    copied.remove(QStringLiteral("id"));
    original.remove(QStringLiteral("id"));
    EXPECT_EQ(copied, original);
}

TEST_F(ServerConnectionsAreaTest, RemoveSelectsTheRowThatTakesThePlaceOrTheNewLast)
{
    // The selection keeps its row number unless that row is gone. Removing "Alpha" at 0 leaves
    // "Bravo" at 0; removing "Delta" at 2 leaves two rows, so the selection falls back to 1.
    const struct
    {
        const wchar_t* selected;
        ProfilesTexts left;
        int row; // selected afterwards
        const char* shown;
    } cases[] = {
        {L"A", {"Bravo", "Delta"}, 0, "Bravo"},
        {L"B", {"Alpha", "Delta"}, 1, "Delta"},
        {L"D", {"Alpha", "Bravo"}, 1, "Bravo"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(QString::fromWCharArray(c.selected).toStdString());
        StartWithThree(c.selected);
        LoadPage();
        // The selected profile is also the one in use here, which would block Remove after a
        // login.
        ASSERT_TRUE(Enabled("removeButton")) << "before login every row may go";
        ClickButton("removeButton");
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(RowTitles(), c.left);
        EXPECT_EQ(CurrentRow(), c.row);
        EXPECT_EQ(Text("titleField"), c.shown);
        EXPECT_EQ(Stored().count(c.selected), 0u);
        EXPECT_EQ(Stored().size(), 2u);
    }
    // The only profile: nothing is left selected and the form is cleared.
    StartWith({Profile(L"A", L"Alpha")}, L"A");
    // The same rule at its limit: removing row 0 leaves no rows, and the new last row is -1.
    LoadPage();
    ClickButton("removeButton");
    EXPECT_EQ(sorted->rowCount(), 0);
    EXPECT_EQ(CurrentRow(), -1);
    EXPECT_EQ(Text("titleField"), "");
    EXPECT_EQ(EditTitle(), "Create connection");
    EXPECT_TRUE(Stored().empty());
}

TEST_F(ServerConnectionsAreaTest, TheFirstInvalidAddressIsMarkedAndNothingIsSaved)
{
    StartWithThree(L"A");
    LoadPage();
    // Typed and still focused: the field marks nothing by itself.
    TypeInto("ipB2Field", QStringLiteral("10.1.2"));
    ASSERT_FALSE(Marked("ipB2Field"));
    // The page already knows the form cannot be applied, although no field is marked yet. The mark
    // comes only with the attempt to apply.
    EXPECT_FALSE(page->property("canApplyChanges").toBool());
    (void)harness->Eval(page, QStringLiteral("applyChanges()"));
    EXPECT_TRUE(Marked("ipB2Field"));
    EXPECT_FALSE(Marked("ipA1Field"));
    // A refused apply keeps the edits, so the user can correct the marked field and try again.
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Stored().at(L"A").ServerIpAddrB2, L"");

    // With "Server A IP 1" invalid too, only that one is marked.
    StartWithThree(L"A");
    LoadPage();
    TypeInto("ipA1Field", QStringLiteral("1.2.3"));
    TypeInto("ipB2Field", QStringLiteral("10.1.2"));
    (void)harness->Eval(page, QStringLiteral("applyChanges()"));
    // Both addresses are incomplete, and the mark goes to the field that comes first in the form,
    // not to the one typed last.
    EXPECT_TRUE(Marked("ipA1Field"));
    EXPECT_FALSE(Marked("ipB2Field"));
    // Neither address is saved: the stored one is still what the profile started with.
    EXPECT_EQ(Stored().at(L"A").ServerIpAddrA1, L"127.0.0.1");
    EXPECT_EQ(Stored().at(L"A").ServerIpAddrB2, L"");
}

// A port field keeps what is typed: a text that is no port shows the
// error and holds Apply back, where the number it begins with (or 0) would
// be saved in its place.
TEST_F(ServerConnectionsAreaTest, APortThatIsNoPortStaysAsTypedAndNothingIsSaved)
{
    // Three ways to fail: no leading digit, one above 65535, the largest port number, and a valid
    // number followed by a letter.
    for (const char* typed : {"ab12", "65536", "80x"})
    {
        SCOPED_TRACE(typed);
        StartWithThree(L"A");
        LoadPage();
        // Read from storage and not written as a number, so the test holds whatever port the
        // fixture's profiles start with.
        const int before = Stored().at(L"A").ServerRestPortB;
        TypeInto("portBField", QString::fromUtf8(typed));
        EXPECT_EQ(Text("portBField"), typed);
        EXPECT_FALSE(Item("portBField")->property("validPort").toBool());
        EXPECT_TRUE(Modified());
        EXPECT_FALSE(page->property("canApplyChanges").toBool());
        (void)harness->Eval(page, QStringLiteral("applyChanges()"));
        EXPECT_EQ(Stored().at(L"A").ServerRestPortB, before);
        // Checked again after the attempt, because a refused apply must not rewrite the field
        // either.
        EXPECT_EQ(Text("portBField"), typed);
    }
}

TEST_F(ServerConnectionsAreaTest, AnEmptyPortIsSavedAsZeroAndEditsKeepLoginAndJsonPorts)
{
    StartWithThree(L"A");
    LoadPage();
    TypeInto("portAField", QString());
    TypeInto("ipA1Field", QStringLiteral("127.0.0.5"));
    ASSERT_TRUE(Modified());
    ClickButton("applyButton");
    // A copy of the record, taken before the second Apply below changes the storage.
    const OrvAdmin::ServerConnection stored = Stored().at(L"A");
    EXPECT_EQ(stored.ServerRestPortA, 0);
    EXPECT_EQ(stored.ServerIpAddrA1, L"127.0.0.5");
    // The login and the JSON ports were not typed here. Their old values show that Apply changes
    // the stored record and does not build a new one from the fields alone.
    EXPECT_EQ(stored.Login, L"operator");
    EXPECT_EQ(stored.ServerJsonTcpPortA, 1111);
    EXPECT_EQ(stored.ServerJsonTcpPortB, 2222);

    // A profile added here talks JSON over TCP on the usual port.
    ClickButton("addButton");
    TypeInto("titleField", QStringLiteral("New"));
    ClickButton("applyButton");
    const QString id = form->property("storedConnection").toMap().value(QStringLiteral("id")).toString();
    const OrvAdmin::ServerConnection added = Stored().at(QtCommon::ToStdWString(id));
    EXPECT_EQ(added.Title, L"New");
    EXPECT_EQ(added.ServerJsonTcpPortA, 15352);
    EXPECT_EQ(added.ServerJsonTcpPortB, 15352);
    // Port A was not typed for the new profile, so this is the value the create form starts with.
    EXPECT_EQ(added.ServerRestPortA, 9999);
}

TEST_F(ServerConnectionsAreaTest, TheProfileInUseIsMarkedAndCannotBeRemovedWhileLoggedIn)
{
    StartWithThree(L"B");
    LoadPage();
    // Gives "no row" when the row or its text item is missing, so a failed lookup shows as a
    // readable mismatch and not as a null dereference.
    const auto rowText = [&](int row) {
        QQuickItem* entry = Row(row);
        QQuickItem* text = entry ? entry->findChild<QQuickItem*>(QStringLiteral("connectionRowText")) : nullptr;
        return text ? text->property("text").toString().toStdString() : std::string("no row");
    };
    // The mark belongs to the row's text only; the title field of the profile in use reads plain
    // "Bravo".
    EXPECT_EQ(rowText(1), "Bravo *");
    EXPECT_EQ(rowText(0), "Alpha");
    // All cases run on one loaded page, so the button has to follow both the login and the
    // selection without a reload. Only the profile in use, at row 1, is blocked, and only while
    // logged in.
    const struct
    {
        bool loaded;
        int row;
        bool removable;
    } cases[] = {
        {false, 1, true}, {false, 0, true}, {true, 1, false}, {true, 0, true}, {true, 2, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.loaded) + " row " + std::to_string(c.row));
        LoggedIn(c.loaded);
        ClickRow(c.row);
        ASSERT_EQ(CurrentRow(), c.row);
        EXPECT_EQ(Enabled("removeButton"), c.removable);
        EXPECT_EQ(page->property("canChangeCurrentConnection").toBool(), c.removable);
    }
}

TEST_F(ServerConnectionsAreaTest, AControllerModeProfileIsHiddenUnlessAnAdministratorUsesIt)
{
    // "Controlled" sorts after "Alpha", so it is at row 1. The loop still finds its rows by id.
    auto controlled = Profile(L"C", L"Controlled");
    controlled->Payload().ControllerModeEnabled = true;
    const int admin = 3;
    const int coordinator = 2;
    // For "C" the properties show only when all three hold: data loaded, "C" in use and the
    // administrator's role. Each hidden case lacks at least one of them. "A" has no controller
    // mode and shows in every case.
    const struct
    {
        bool loaded;
        const wchar_t* inUse;
        int role;
        const wchar_t* selected;
        bool hidden;
    } cases[] = {
        {false, L"C", admin, L"C", true},
        {false, L"A", admin, L"C", true},
        {true, L"C", admin, L"C", false},
        {true, L"C", coordinator, L"C", true},
        {true, L"A", admin, L"C", true},
        {false, L"C", admin, L"A", false},
        {true, L"C", coordinator, L"A", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.loaded) + " " + QString::fromWCharArray(c.inUse).toStdString() + " " +
                     std::to_string(c.role) + " " + QString::fromWCharArray(c.selected).toStdString());
        StartWith({controlled, Profile(L"A", L"Alpha")}, c.inUse);
        LoggedIn(c.loaded, c.role);
        LoadPage();
        ClickRow(sorted->findRowById(QString::fromWCharArray(c.selected)));
        EXPECT_EQ(page->property("hideCurrentConnectionProperties").toBool(), c.hidden);
        // The label and the form take each other's place, and Copy goes with the form, since a
        // copy would put the hidden values into a create form.
        EXPECT_EQ(Visible("hiddenPropertiesLabel"), c.hidden);
        EXPECT_EQ(Visible("formPane"), !c.hidden);
        EXPECT_EQ(Enabled("copyButton"), !c.hidden);
    }
}

TEST_F(ServerConnectionsAreaTest, TheWindowTitleNamesConnectionAndUserOnlyWhenChosenAndLoggedIn)
{
    StartWithThree(L"A");
    LoadPage();
    QObject* window = harness->AppWindow();
    window->setProperty("connTitle", QStringLiteral("v1.12 Alpha"));
    // Read from the window, so the expectations do not depend on its wording.
    const std::string defaultTitle = window->property("defaultTitle").toString().toStdString();
    // The connection title and the user are joined by " - " only when the box is checked and the
    // data is loaded. If either is missing, the default title stands alone.
    const struct
    {
        bool showInTitle;
        bool loaded;
        const char* user;
        std::string title;
    } cases[] = {
        {false, true, "alice", defaultTitle},
        {true, false, "", defaultTitle},
        {true, true, "alice", "v1.12 Alpha - alice"},
        {true, true, "bob", "v1.12 Alpha - bob"},
        {false, true, "bob", defaultTitle},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.showInTitle) + " " + std::to_string(c.loaded) + " " + c.user);
        bridge->setDataLoaded(c.loaded);
        bridge->setLoginUserName(QString::fromUtf8(c.user));
        QQuickItem* box = Item("showInTitleBox");
        // A click flips the box, and its state carries over from the case before, so it is clicked
        // only when it differs from what the case needs.
        if (box->property("checked").toBool() != c.showInTitle)
            ClickButton("showInTitleBox");
        EXPECT_EQ(window->property("title").toString().toStdString(), c.title);
    }

    // The choice survives a new page, which sets the title at once.
    ClickButton("showInTitleBox");
    // The last case left the box unchecked, so the click above checked it. The assertion makes
    // sure of that before the reload.
    ASSERT_TRUE(Item("showInTitleBox")->property("checked").toBool());
    LoadPage();
    EXPECT_TRUE(Item("showInTitleBox")->property("checked").toBool());
    // The window is asked for again, because `window` was taken before the page was loaded anew.
    harness->AppWindow()->setProperty("connTitle", QStringLiteral("v1.12 Alpha"));
    bridge->setLoginUserName(QStringLiteral("carol"));
    harness->Settle();
    EXPECT_EQ(harness->AppWindow()->property("title").toString().toStdString(), "v1.12 Alpha - carol");
}

TEST_F(ServerConnectionsAreaTest, TheBufferFieldsFollowTheOverrideAndKeepTheirValues)
{
    StartWithThree(L"A");
    LoadPage();
    EXPECT_FALSE(Enabled("delayField"));
    EXPECT_FALSE(Enabled("delayMaxField"));
    ClickButton("overrideBox");
    // The first click turns the override on, which opens both fields for typing. The second one,
    // below, turns it off again.
    ASSERT_TRUE(Enabled("delayField"));
    EXPECT_TRUE(Enabled("delayMaxField"));
    TypeInto("delayField", QStringLiteral("120"));
    TypeInto("delayMaxField", QStringLiteral("240"));
    ClickButton("overrideBox");
    EXPECT_FALSE(Enabled("delayField"));
    // Turning the override off disables the fields but does not clear them.
    EXPECT_EQ(Text("delayField"), "120");
    EXPECT_EQ(Text("delayMaxField"), "240");
    ClickButton("applyButton");
    const OrvAdmin::ServerConnection stored = Stored().at(L"A");
    // The override ends as it began, so the two delays alone make up the change that Apply saves.
    EXPECT_FALSE(stored.OverrideServerRecvDelay);
    EXPECT_EQ(stored.OverriddenRecvDelay, 120);
    EXPECT_EQ(stored.OverriddenRecvDelayMax, 240);
}

TEST_F(ServerConnectionsAreaTest, BeforeAnyLoginThePageWorksWithoutTheDeviceTree)
{
    // The pre-session page: nothing loaded, no tree published.
    StartWith({});
    // No context properties are passed, so the page has to load without the tree's name being
    // defined.
    LoadPageWith({});
    EXPECT_FALSE(Item("controllerModeBox")->isVisible());
    EXPECT_TRUE(Visible("formPane"));
    TypeInto("titleField", QStringLiteral("Plant"));
    TypeInto("ipA1Field", QStringLiteral("127.0.0.1"));
    TypeInto("portAField", QStringLiteral("8443"));
    ClickButton("applyButton");
    ASSERT_EQ(Stored().size(), 1u);
    // The new profile's id is not known here, so the record is taken as the first one. The size
    // check above guarantees that it exists and is the only one.
    const OrvAdmin::ServerConnection stored = Stored().begin()->second;
    EXPECT_EQ(stored.Title, L"Plant");
    EXPECT_EQ(stored.ServerIpAddrA1, L"127.0.0.1");
    EXPECT_EQ(stored.ServerRestPortA, 8443);
    EXPECT_EQ(stored.ControllerModeDeviceId, L"");
    EXPECT_EQ(CurrentRow(), 0);
}

TEST_F(ServerConnectionsAreaTest, TheTextsReadRussianInTheRussianInterface)
{
    StartWithThree(L"A");
    LoadPage();
    // Listed in the same order as the texts of each case. A profile is selected, which is why the
    // edit title is expected and not the create one.
    const char* const names[] = {"pageTitle", "editTitle", "addButton", "removeButton", "copyButton",
                                 "applyButton", "resetButton", "showInTitleBox", "overrideBox"};
    // Russian comes first and English second, so the test also covers switching back on the same
    // page.
    const struct
    {
        OrvanelCommon::Ui::UiLanguage language;
        ProfilesTexts texts;
    } cases[] = {
        {OrvanelCommon::Ui::UiLanguage::ru_RU,
         {"Профили подключений", "Изменение подключения", "Добавить", "Удалить", "Копировать", "Применить",
          "Сбросить", "Показывать в заголовке приложения", "Переопределить буферы RTP"}},
        {OrvanelCommon::Ui::UiLanguage::en_US,
         {"Connection profiles", "Edit connection", "Add", "Remove", "Copy", "Apply", "Reset",
          "Show in Application title", "Override RTP buffers"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.texts.front());
        bridge->setUiLanguage(c.language);
        // The language has to be set first: retranslate() makes the engine evaluate the translated
        // bindings again, and they then pick up the new language. The texts are read only after
        // the page has settled.
        harness->Engine().retranslate();
        harness->Settle();
        ProfilesTexts texts;
        for (const char* name : names)
            texts.push_back(Text(name));
        EXPECT_EQ(texts, c.texts);
    }
}
} // namespace
} // namespace OrvAdmin::testdouble

// The matrix group object through QML: a new group (no entry) and a group
// over its entry, what they write for the create and change requests, reset
// and refresh, and an entry that goes away.

#include "../objects/EditTestSupport.h"
#include "EntryObjectTestSupport.h"

#include "entries/MatrixGroupEntry.h"
#include "entryobjects/MatrixGroupObject.h"
#include "rest_api/Group.h"

#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace edittest;

// Drives a matrix group object with small script expressions and checks what it reads back, what
// it signals and which ChangeMatrixGroup requests the recording editor holds. Two write paths are
// covered: filling a record, which a new group relies on, and applyChanges, which sends a request
// for an existing group. The shared starting point is group G1, named Studio, in pure green. Edits
// stay in the object until it is reset, and a sent request does not clear them.
MatrixGroupData MakeGroup()
{
    MatrixGroupData data;
    data.id = QStringLiteral("G1");
    data.name = QStringLiteral("Studio");
    data.color = QStringLiteral("#00ff00");
    return data;
}

std::wstring Filled(MatrixGroupObject& object, bool& wrote)
{
    return entryobjecttest::Filled(object, &RestApi::Group::Id, wrote);
}

class MatrixGroupObjectTest : public ::testing::Test
{
protected:
    MatrixGroupObject& Own(MatrixGroupObject* object) { return entryobjecttest::Own(*engine, object); }
    MatrixGroupObject& NewGroup() { return Own(new MatrixGroupObject(editor, nullptr)); }
    MatrixGroupObject& Existing() { return Own(MatrixGroupObject::ObjectOf(editor, *entry)); }
    QVariant Run(MatrixGroupObject& object, const char* expression)
    {
        return qttest::Evaluate(*engine, &object, QString::fromUtf8(expression));
    }

    // Members are destroyed in reverse order, so the engine goes first, while the entry and the
    // editor that its objects refer to still exist. Keep this order when adding members.
    TestEditor editor;
    std::unique_ptr<MatrixGroupEntry> entry = std::make_unique<MatrixGroupEntry>(MakeGroup(), 0);
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};

TEST_F(MatrixGroupObjectTest, ANewGroupIsModifiedFromItsFirstEditAndWritesBothValues)
{
    MatrixGroupObject& object = NewGroup();
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(Run(object, "id + '|' + name + '|' + color").toString(), QStringLiteral("||#000000"));
    Run(object, "name = 'Foyer'");
    EXPECT_TRUE(object.modified());
    EXPECT_EQ(Run(object, "getTitle()").toString(), QStringLiteral("Foyer"));
    // A new group has no entry to change, so applyChanges answers -1 and sends nothing, although
    // the name was edited. Its values leave through the fill path checked below.
    EXPECT_EQ(Run(object, "applyChanges(true)").toInt(), -1);
    EXPECT_TRUE(editor.client.Requests().empty());

    bool wrote = false;
    EXPECT_EQ(Filled(object, wrote), Canonical(LR"({"Id":"as-given","Name":"Foyer","Color":0})"));
    EXPECT_TRUE(wrote);
    // Also unchanged values go out for a new group.
    MatrixGroupObject& untouched = NewGroup();
    EXPECT_EQ(Filled(untouched, wrote), Canonical(LR"({"Id":"as-given","Name":"","Color":0})"));
    EXPECT_TRUE(wrote);
}

TEST_F(MatrixGroupObjectTest, AnExistingGroupSendsBothValuesWhenEitherDiffers)
{
    struct Case
    {
        const char* edit;
        bool modified;
        const wchar_t* sent; // null: nothing sent
    };
    // Colours travel as one number with red in the high byte: #0000FF becomes 255 and #00ff00
    // becomes 0x00FF00, which is 65280. The edited value goes out together with the untouched one,
    // so renaming the group still sends 65280.
    const Case cases[] = {
        {"", false, nullptr},
        {"color = '#0000FF'", true, LR"({"Id":"G1","Name":"Studio","Color":255})"},
        {"name = 'Hall'", true, LR"({"Id":"G1","Name":"Hall","Color":65280})"},
        {"name = 'Hall'; name = 'Studio'", false, nullptr}, // restored by hand
        {"color = '#0000ff'; color = '#00ff00'", false, nullptr},
        // No colour at all: sending it would turn the group black.
        {"color = 'green'", true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edit);
        // The editor is shared by the cases while the entry is fresh in each, so the recorded
        // requests are dropped first. Otherwise a case that expects nothing would find the
        // previous case's request.
        editor.client.Clear();
        MatrixGroupEntry groupEntry(MakeGroup(), 1);
        MatrixGroupObject& object = Own(MatrixGroupObject::ObjectOf(editor, groupEntry));
        Run(object, c.edit);
        EXPECT_EQ(object.modified(), c.modified);
        const int id = Run(object, "applyChanges(false)").toInt();
        ASSERT_NO_FATAL_FAILURE(entryobjecttest::ExpectAppliedOnce(id, editor.Sent(L"ChangeMatrixGroup"), c.sent));
        if (c.sent != nullptr)
        {
            EXPECT_TRUE(object.modified()) << "clean only once the server's change arrives";
        }
    }
}

TEST_F(MatrixGroupObjectTest, ResetAndRefreshCopyFromTheEntrySignallingWhatDiffers)
{
    MatrixGroupObject& object = Existing();
    QSignalSpy name(&object, &MatrixGroupObject::nameChanged);
    QSignalSpy color(&object, &MatrixGroupObject::colorChanged);
    Run(object, "name = 'Hall'");
    ASSERT_TRUE(object.modified());
    Run(object, "resetChanges()");
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(Run(object, "name").toString(), QStringLiteral("Studio"));
    // The edit signals once and the reset once more, which makes two. The colour was not edited,
    // so resetting it signals nothing.
    EXPECT_EQ(name.count(), 2);
    EXPECT_EQ(color.count(), 0);

    // The entry is changed behind the object's back, as a server update would do it. Refreshing
    // the name finds Studio on both sides and stays silent, while refreshing the colour finds a
    // difference and signals once.
    entry->data.color = QStringLiteral("#123456");
    object.refreshName();
    object.refreshColor();
    EXPECT_EQ(name.count(), 2);
    EXPECT_EQ(color.count(), 1);
    EXPECT_EQ(Run(object, "color").toString(), QStringLiteral("#123456"));
}

TEST_F(MatrixGroupObjectTest, AGroupWhoseEntryIsGoneSendsAndReadsNothing)
{
    MatrixGroupObject& object = Existing();
    EXPECT_EQ(entry->object, &object);
    Run(object, "name = 'Hall'");
    entry.reset();
    EXPECT_FALSE(object.valid());
    // The pending name Hall no longer counts as a modification, because there is no entry left to
    // compare it with.
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(Run(object, "id").toString(), QString());
    EXPECT_EQ(Run(object, "entryPtr").toInt(), 0);
    EXPECT_EQ(Run(object, "applyChanges(false)").toInt(), -1);
    Run(object, "resetChanges(); name = 'Foyer'");
    object.refreshColor();
    // The flag starts as true so that the false expected below can come only from the fill.
    bool wrote = true;
    Filled(object, wrote);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(editor.client.Requests().empty());
}
} // namespace

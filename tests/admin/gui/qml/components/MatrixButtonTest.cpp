// The operator's matrix buttons and the matrix group combo box as they are
// driven: the stretched picture raised at rest and sunken while down or
// checked, in the scheme's variant and turning with it; the tint and its
// hover change; the grey veil of a disabled button; the height rule; the
// text button's label. The group combo box over the sorted group list of the
// real list model, the abonent's real object and the group objects a stand-in
// data manager hands out: the square in the group object's colour, the rows
// in name order with their own colours, and a choice that writes the group id
// into the abonent and goes out with its change.

#include "../../entryobjects/AbonentObjectFixture.h"
#include "../../models/ListModelsSource.h"
#include "support/QmlViewHarness.h"

#include "entries/EntryBase.h"
#include "entries/MatrixGroupEntry.h"
#include "entryobjects/MatrixGroupObject.h"
#include "models/MatrixGroupListModel.h"
#include "models/MatrixGroupListSortModel.h"
#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace matrixbuttontest
{
using namespace abonobjtest;
using OrvanelCommon::Ui::ColorSchemeHint;

const QString kRestPicture = QStringLiteral("qrc:/qt/qml/admin/gui/qml/resources/images/operator/ManagerButtonRest");
const QString kPushPicture = QStringLiteral("qrc:/qt/qml/admin/gui/qml/resources/images/operator/ManagerButtonPush");

class ManagerMatrixButtonTest : public ::testing::Test
{
protected:
    // A button `button` of 120 x 54 with the settings given, and a plain
    // item `away` elsewhere in the view.
    void Load(const QString& settings)
    {
        root = harness.Load(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 800
    height: 600
    property alias button: button
    ManagerMatrixButton {
        id: button
        objectName: "button"
        x: 40
        y: 40
        width: 120
        height: 54
        text: "Talk"
        %1
    }
    Item { objectName: "away"; x: 600; y: 500; width: 20; height: 20 }
}
)")
                                .arg(settings));
        ASSERT_NE(root, nullptr);
        button = harness.Find(QStringLiteral("button"));
        ASSERT_NE(button, nullptr);
        image = button->findChild<QQuickItem*>(QStringLiteral("managerButtonImage"));
        tint = button->findChild<QQuickItem*>(QStringLiteral("managerButtonTint"));
        veil = button->findChild<QQuickItem*>(QStringLiteral("managerButtonVeil"));
        ASSERT_NE(image, nullptr);
        ASSERT_NE(tint, nullptr);
        ASSERT_NE(veil, nullptr);
    }
    QVariant Run(const char* expression) { return harness.Eval(root, QString::fromUtf8(expression)); }
    QString Source() const { return image->property("source").toUrl().toString(); }
    // The picture is shown: the file of that name was found and read.
    bool PictureReady() const
    {
        return image->property("status").toInt() == 1; // Image.Ready
    }
    QPoint Centre(QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void MoveTo(QQuickItem* item)
    {
        QTest::mouseMove(&harness.View(), Centre(item));
        harness.Settle();
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
    QQuickItem* button = nullptr;
    QQuickItem* image = nullptr;
    QQuickItem* tint = nullptr;
    QQuickItem* veil = nullptr;
};

enum class MatrixPress
{
    None,       // the mouse elsewhere
    Held,       // the button held down
    ClickOnce,  // one click (a checkable button turns checked)
    ClickTwice, // two clicks (checked, then unchecked)
};

TEST_F(ManagerMatrixButtonTest, ThePictureIsSunkenWhileDownOrCheckedAndRaisedOtherwise)
{
    const struct
    {
        const char* name;
        bool checkable;
        MatrixPress press;
        bool pushed;
    } cases[] = {
        {"at rest", false, MatrixPress::None, false},
        {"held down", false, MatrixPress::Held, true},
        {"clicked, not checkable", false, MatrixPress::ClickOnce, false},
        {"checked, the mouse elsewhere", true, MatrixPress::ClickOnce, true},
        {"unchecked again", true, MatrixPress::ClickTwice, false},
        {"checkable, held down", true, MatrixPress::Held, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Load(c.checkable ? QStringLiteral("checkable: true") : QString()));
        const QPoint at = Centre(button);
        switch (c.press)
        {
        case MatrixPress::None:
            break;
        case MatrixPress::Held:
            QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
            harness.Settle();
            break;
        case MatrixPress::ClickOnce:
            harness.Click(button);
            break;
        case MatrixPress::ClickTwice:
            harness.Click(button);
            harness.Click(button);
            break;
        }
        if (c.press != MatrixPress::Held)
            MoveTo(harness.Find(QStringLiteral("away")));
        EXPECT_EQ(Source(), c.pushed ? kPushPicture : kRestPicture);
        EXPECT_TRUE(PictureReady());
        if (c.press == MatrixPress::Held)
        {
            QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
            harness.Settle();
            EXPECT_EQ(Source(), c.checkable ? kPushPicture : kRestPicture) << "after the release";
        }
    }
}

TEST_F(ManagerMatrixButtonTest, ThePicturesFollowTheStylesSchemeAtOnceAnUnknownHintCountingAsLight)
{
    const struct
    {
        const char* name;
        int hint;        // the application's colour-scheme hint
        int styleScheme; // Style.colorScheme as the theme switch writes it; 0: left alone
        const char* suffix;
    } cases[] = {
        {"no hint", ColorSchemeHint::Unknown, 0, ""},
        {"no hint, light chosen", ColorSchemeHint::Unknown, ColorSchemeHint::Light, ""},
        {"no hint, dark chosen", ColorSchemeHint::Unknown, ColorSchemeHint::Dark, "_dark"},
        {"dark hint", ColorSchemeHint::Dark, 0, "_dark"},
        {"light hint over a dark choice", ColorSchemeHint::Light, ColorSchemeHint::Dark, ""},
        {"dark hint over a light choice", ColorSchemeHint::Dark, ColorSchemeHint::Light, "_dark"},
    };
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("checkable: true")));
    for (const bool checked : {false, true})
    {
        Run(checked ? "button.checked = true" : "button.checked = false");
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (checked ? ", checked" : ", unchecked"));
            // Each case switches the shown button, with no reload.
            ColorSchemeHint::Application()->setColorScheme(ColorSchemeHint::Unknown);
            Run("Style.colorScheme = 1"); // Light, as at start
            if (c.styleScheme != 0)
                harness.Eval(root, QStringLiteral("Style.colorScheme = %1").arg(c.styleScheme));
            ColorSchemeHint::Application()->setColorScheme(c.hint);
            harness.Settle();
            EXPECT_EQ(Source(), (checked ? kPushPicture : kRestPicture) + QString::fromUtf8(c.suffix));
            EXPECT_TRUE(PictureReady());
        }
    }
}

TEST_F(ManagerMatrixButtonTest, TheSchemesPicturesPaintLightAndDarkFaces)
{
    ASSERT_NO_FATAL_FAILURE(Load(QString()));
    const auto face = [this] {
        const QImage picture = harness.Grab();
        return picture.pixelColor((QPointF(Centre(button)) * picture.devicePixelRatio()).toPoint());
    };
    const QColor light = face();
    ColorSchemeHint::Application()->setColorScheme(ColorSchemeHint::Dark);
    harness.Settle();
    ASSERT_TRUE(PictureReady());
    const QColor dark = face();
    EXPECT_GT(light.lightness(), 160) << light.name().toStdString();
    EXPECT_LT(dark.lightness(), 110) << dark.name().toStdString();
}

TEST_F(ManagerMatrixButtonTest, TheTintLightensUnderTheMouseAndTheVeilCoversADisabledButton)
{
    const struct
    {
        const char* name;
        const char* settings;
        bool hover;
        bool tinted;
        double tintOpacity;
        bool hovered;
        bool veiled;
    } cases[] = {
        {"no tint", "", false, false, 0.4, false, false},
        {"tinted", "blendColor: \"#FF0000\"", false, true, 0.4, false, false},
        {"tinted by name, hovered", "blendColor: \"green\"", true, true, 0.2, true, false},
        {"tinted, disabled", "blendColor: \"#FF0000\"; enabled: false", false, true, 0.4, false, true},
        {"tinted, disabled, the mouse over it", "blendColor: \"#FF0000\"; enabled: false", true, true, 0.4, false,
         true},
        {"disabled without tint", "enabled: false", true, false, 0.4, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Load(QString::fromUtf8(c.settings)));
        MoveTo(c.hover ? button : harness.Find(QStringLiteral("away")));
        EXPECT_EQ(button->property("hovered").toBool(), c.hovered);
        EXPECT_EQ(tint->isVisible(), c.tinted);
        if (c.tinted)
        {
            EXPECT_DOUBLE_EQ(tint->opacity(), c.tintOpacity);
            EXPECT_EQ(tint->property("color").value<QColor>(),
                      QColor(button->property("blendColor").toString()));
        }
        EXPECT_EQ(veil->isVisible(), c.veiled);
        if (c.veiled)
        {
            EXPECT_DOUBLE_EQ(veil->opacity(), 0.5);
            EXPECT_EQ(veil->property("color").value<QColor>(), Run("button.palette.midlight").value<QColor>());
            // Over the picture, the tint and the label alike.
            QQuickItem* content = button->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(veil->parentItem(), button);
            EXPECT_GT(veil->z(), content->z());
            EXPECT_GT(veil->z(), button->property("background").value<QQuickItem*>()->z());
            EXPECT_EQ(veil->size(), button->size());
        }
    }
}

TEST_F(ManagerMatrixButtonTest, TheImplicitHeightFollowsTheHeight)
{
    ASSERT_NO_FATAL_FAILURE(Load(QString()));
    for (const double height : {54.0, 80.0, 20.0})
    {
        button->setHeight(height);
        EXPECT_EQ(button->implicitHeight(), height);
    }
    // A button nobody sizes stays at its own height without a binding loop
    // (the harness fails the test on the warning).
    ASSERT_NE(harness.Load(QStringLiteral("import admin.gui\nManagerMatrixButton { text: \"A\" }\n")), nullptr);
}

TEST(ManagerMatrixTextButtonTest, TheLabelShowsTheTextCentredInCapitalsUnlessTurnedOff)
{
    const struct
    {
        const char* settings;
        int capitalization; // Font.Capitalization
    } cases[] = {
        {"", 1 /* AllUppercase */},
        {"allUppercase: true", 1},
        {"allUppercase: false", 0 /* MixedCase */},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        guitest::QmlViewHarness harness;
        QQuickItem* button = harness.Load(QStringLiteral("import admin.gui\nManagerMatrixTextButton { width: 150; "
                                                         "height: 54; text: \"Mic on\"; %1 }\n")
                                              .arg(QString::fromUtf8(c.settings)));
        ASSERT_NE(button, nullptr);
        auto* label = button->findChild<QQuickItem*>(QStringLiteral("managerButtonLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("text").toString(), QStringLiteral("Mic on"));
        EXPECT_EQ(harness.Eval(label, QStringLiteral("font.capitalization")).toInt(), c.capitalization);
        EXPECT_EQ(harness.Eval(label, QStringLiteral("font.pixelSize")).toInt(), 18);
        EXPECT_EQ(harness.Eval(label, QStringLiteral("horizontalAlignment === Text.AlignHCenter && "
                                                     "verticalAlignment === Text.AlignVCenter"))
                      .toBool(),
                  true);
        // It is a matrix button: the picture lies under the label.
        EXPECT_NE(button->findChild<QQuickItem*>(QStringLiteral("managerButtonImage")), nullptr);
    }
}

// The data manager's `getObject` as the group combo box reaches it: the
// object of the group entry at that address (made on first request, as the
// entries make them), null for 0 or an address no group has.
class MatrixGroupObjectsStandIn : public QObject
{
    Q_OBJECT

public:
    MatrixGroupObjectsStandIn(OrvAdmin::Ui::IUiDataEditor& editor, listmodelstest::ListModelsSource& source)
        : m_editor(editor), m_source(source)
    {
    }

    Q_INVOKABLE QObject* getObject(qulonglong entryPtr) const
    {
        for (OrvAdmin::Ui::MatrixGroupEntry* group : m_source.groups.rows)
            if (group != nullptr && OrvAdmin::Ui::EntryAddress(group) == entryPtr)
                return OrvAdmin::Ui::MatrixGroupObject::ObjectOf(m_editor, *group);
        return nullptr;
    }

private:
    OrvAdmin::Ui::IUiDataEditor& m_editor;
    listmodelstest::ListModelsSource& m_source;
};

// The abonent record of the combo box tests, in the group given ("" none).
std::wstring MatrixGroupAbonentRecord(const wchar_t* groupId)
{
    return std::wstring(LR"({"Id": "A1", "DeviceId": "D1", "AudioIoMode": "MonoIo", "Title": "Desk", "GroupId": ")") +
           groupId + L"\"}";
}

// Three groups whose ids, list order and name order all differ.
class MatrixGroupComboBoxTest : public abonobjtest::AbonentObjectFixture
{
protected:
    MatrixGroupComboBoxTest()
    {
        using listmodelstest::AppendRow;
        using listmodelstest::MakeGroupEntry;
        AppendRow(groups, source.groups, MakeGroupEntry(QStringLiteral("G1"), QStringLiteral("Studio"), QStringLiteral("#ff0000")));
        AppendRow(groups, source.groups, MakeGroupEntry(QStringLiteral("G2"), QStringLiteral("Booth"), QStringLiteral("#00ff00")));
        AppendRow(groups, source.groups, MakeGroupEntry(QStringLiteral("G3"), QStringLiteral("Alpha"), QStringLiteral("#0000ff")));
    }

    // The box over the abonent in group `groupId`.
    void Show(const wchar_t* groupId)
    {
        AbonentEntry& entry = AddAbonent(MatrixGroupAbonentRecord(groupId));
        abonent = &ObjectOf(entry);
        harness.SetContextProperty(QStringLiteral("_icom_data_manager"), &dataManager);
        harness.SetContextProperty(QStringLiteral("groupList"), &sorted);
        harness.SetContextProperty(QStringLiteral("abonent"), abonent);
        box = harness.Load(QStringLiteral(R"(
import QtQuick
import admin.gui

MatrixGroupComboBox {
    x: 20
    y: 20
    width: 240
    model: groupList
    object: abonent
    propertyName: "matrixGroupId"
    textRole: "name"
    valueRole: "id"
}
)"));
        ASSERT_NE(box, nullptr);
        square = harness.Find(QStringLiteral("groupColorSquare"));
        name = harness.Find(QStringLiteral("groupName"));
        ASSERT_NE(square, nullptr);
        ASSERT_NE(name, nullptr);
    }
    QVariant Run(const char* expression) { return harness.Eval(box, QString::fromUtf8(expression)); }
    QColor SquareColour() const { return square->property("color").value<QColor>(); }
    QString ShownName() const { return name->property("text").toString(); }
    // The rows of the open list, in list order (laid out for a frame).
    QList<QQuickItem*> ListRows()
    {
        (void)harness.Grab();
        QList<QQuickItem*> rows;
        auto* list = Run("popup.contentItem").value<QQuickItem*>();
        if (list == nullptr)
            return rows;
        for (int row = 0; row < box->property("count").toInt(); ++row)
        {
            rows.append(harness.Eval(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QQuickItem*>());
        }
        return rows;
    }

    listmodelstest::ListModelsSource source;
    OrvAdmin::Ui::MatrixGroupListModel groups{source};
    OrvAdmin::Ui::MatrixGroupListSortModel sorted{groups};
    MatrixGroupObjectsStandIn dataManager{editor, source};
    guitest::QmlViewHarness harness;
    AbonentObject* abonent = nullptr;
    QQuickItem* box = nullptr;
    QQuickItem* square = nullptr;
    QQuickItem* name = nullptr;
};

TEST_F(MatrixGroupComboBoxTest, TheClosedBoxShowsTheGroupsSquareAndNameOrNothingWithoutAGroup)
{
    const struct
    {
        const wchar_t* groupId;
        const char* shownName;
        const char* colour; // "transparent": no group object
        int entryRow;       // the group's row in the list model; -1: none
    } cases[] = {
        {L"G1", "Studio", "#ff0000", 0},
        {L"G3", "Alpha", "#0000ff", 2},
        {L"", "", "transparent", -1},
        {L"G9", "", "transparent", -1}, // a group the list does not have
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(QString::fromWCharArray(c.groupId).toStdString());
        ASSERT_NO_FATAL_FAILURE(Show(c.groupId));
        EXPECT_EQ(ShownName(), QString::fromUtf8(c.shownName));
        EXPECT_EQ(SquareColour(), QColor(QString::fromUtf8(c.colour)));
        EXPECT_EQ(Run("currentColor").toString(), QString::fromUtf8(c.colour));
        EXPECT_EQ(square->width(), 14);
        EXPECT_EQ(square->height(), 14);
        EXPECT_EQ(square->mapToItem(box, QPointF(0, 0)).x(), box->property("leftPadding").toReal() + 6);
        EXPECT_EQ(name->mapToItem(box, QPointF(0, 0)).x(), square->mapToItem(box, QPointF(0, 0)).x() + 14 + 6);
        // The name fills the rest of the content, up to the arrow.
        EXPECT_EQ(name->mapToItem(box, QPointF(0, 0)).x() + name->width(),
                  box->property("leftPadding").toReal() + box->property("availableWidth").toReal());
        if (c.entryRow < 0)
        {
            EXPECT_TRUE(Run("currentModelData === null").toBool());
            EXPECT_TRUE(Run("currentGroupObject === null").toBool());
            continue;
        }
        const OrvAdmin::Ui::MatrixGroupEntry& entry = *source.groups.rows[static_cast<std::size_t>(c.entryRow)];
        EXPECT_EQ(Run("currentModelData.id").toString(), QString::fromWCharArray(c.groupId));
        EXPECT_EQ(Run("currentModelData.entryPtr").toULongLong(), OrvAdmin::Ui::EntryAddress(&entry));
        EXPECT_EQ(Run("currentGroupObject").value<QObject*>(), entry.object);
        // Nothing was written into the abonent by showing it.
        EXPECT_FALSE(abonent->modified());
    }
}

TEST_F(MatrixGroupComboBoxTest, TheListShowsTheGroupsInNameOrderEachInItsOwnColour)
{
    ASSERT_NO_FATAL_FAILURE(Show(L"G1"));
    harness.Click(box);
    ASSERT_TRUE(Run("popup.opened").toBool());
    const QList<QQuickItem*> rows = ListRows();
    const struct
    {
        const char* name;
        const char* colour;
    } expected[] = {{"Alpha", "#0000ff"}, {"Booth", "#00ff00"}, {"Studio", "#ff0000"}};
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype row = 0; row < rows.size(); ++row)
    {
        SCOPED_TRACE(row);
        ASSERT_NE(rows[row], nullptr);
        EXPECT_EQ(rows[row]->width(), box->width());
        EXPECT_EQ(harness.Eval(rows[row], QStringLiteral("contentItem.children[1].text")).toString(),
                  QString::fromUtf8(expected[row].name));
        EXPECT_EQ(harness.Eval(rows[row], QStringLiteral("contentItem.children[0].color")).value<QColor>(),
                  QColor(QString::fromUtf8(expected[row].colour)));
        // The highlighted row (the current one) in the highlight colours.
        const bool highlighted = harness.Eval(rows[row], QStringLiteral("highlighted")).toBool();
        EXPECT_EQ(highlighted, row == 2);
        EXPECT_EQ(harness.Eval(rows[row], QStringLiteral("contentItem.children[1].color")).value<QColor>(),
                  harness.Eval(rows[row], highlighted ? QStringLiteral("palette.light") : QStringLiteral("palette.text"))
                      .value<QColor>());
        EXPECT_EQ(harness.Eval(rows[row], QStringLiteral("background.color")).value<QColor>(),
                  highlighted ? harness.Eval(rows[row], QStringLiteral("palette.highlight")).value<QColor>()
                              : QColor(Qt::transparent));
    }
}

TEST_F(MatrixGroupComboBoxTest, AChoiceWritesTheGroupIdIntoTheAbonentAndGoesOutWithItsChange)
{
    const struct
    {
        const wchar_t* from;
        int row;            // the row clicked in the open list (name order)
        const char* chosen; // the abonent's group id afterwards
        const char* colour;
        bool sent;
    } cases[] = {
        {L"", 1, "G2", "#00ff00", true},
        {L"G1", 0, "G3", "#0000ff", true},
        {L"G1", 2, "G1", "#ff0000", false}, // the group it has: nothing written
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        editor.client.Clear();
        ASSERT_NO_FATAL_FAILURE(Show(c.from));
        harness.Click(box);
        const QList<QQuickItem*> rows = ListRows();
        ASSERT_GT(rows.size(), c.row);
        ASSERT_NE(rows[c.row], nullptr);
        harness.Click(rows[c.row]);
        EXPECT_FALSE(Run("popup.visible").toBool());
        EXPECT_EQ(abonent->matrixGroupId(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(abonent->modified(), c.sent);
        EXPECT_EQ(SquareColour(), QColor(QString::fromUtf8(c.colour)));
        // The page applies the abonent's edits; the group id goes out.
        abonent->applyChanges(false);
        const std::vector<std::wstring> sent = SentAbonentChanges();
        if (!c.sent)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_NE(sent[0].find(L"\"GroupId\":\"" + QString::fromUtf8(c.chosen).toStdWString() + L"\""),
                  std::wstring::npos)
            << QString::fromStdWString(sent[0]).toStdString();
    }
}

TEST_F(MatrixGroupComboBoxTest, TheSquareFollowsTheGroupObjectsColourAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Show(L"G2"));
    OrvAdmin::Ui::MatrixGroupEntry& booth = *source.groups.rows[1];
    auto* group = qobject_cast<OrvAdmin::Ui::MatrixGroupObject*>(Run("currentGroupObject").value<QObject*>());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(SquareColour(), QColor(QStringLiteral("#00ff00")));

    // The server's change: stored into the entry, then the object refreshed,
    // as the data manager does it.
    booth.data.color = QStringLiteral("#123456");
    group->refreshColor();
    harness.Settle();
    EXPECT_EQ(SquareColour(), QColor(QStringLiteral("#123456")));

    // The colour comes from the object, not from the row: an edit of the
    // object that the list does not show yet shows in the square.
    group->setColor(QStringLiteral("#abcdef"));
    harness.Settle();
    EXPECT_EQ(sorted.data(sorted.index(1, 0), OrvAdmin::Ui::MatrixGroupListModel::ColorRole).toString(),
              QStringLiteral("#123456"));
    EXPECT_EQ(SquareColour(), QColor(QStringLiteral("#abcdef")));
}
} // namespace matrixbuttontest

#include "MatrixButtonTest.moc"

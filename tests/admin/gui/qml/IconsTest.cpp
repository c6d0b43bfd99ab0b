// The icon singleton of "admin.gui": every entry (read from the singleton
// itself, so a new one is covered without a change here) names a picture of
// the program's resources that loads from a file in any folder, at the size
// its name gives, and draws something; the dialogs' pictures load at 48 x 48;
// the Breeze pictures' licence travels with the modules that carry them.

#include "support/QmlViewHarness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "WaitFor.h"

namespace
{
// Entry name -> its value, as views see them.
std::map<QString, QString> IconsEntries(guitest::QmlViewHarness& harness)
{
    QQuickItem* root = harness.Load(QStringLiteral(
        "import QtQuick\nimport admin.gui\nItem { readonly property QtObject icons: Icons }\n"));
    std::map<QString, QString> entries;
    if (!root)
        return entries;
    const auto* icons = root->property("icons").value<QObject*>();
    EXPECT_NE(icons, nullptr);
    if (!icons)
        return entries;
    const QMetaObject* meta = icons->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
    {
        const QMetaProperty property = meta->property(i);
        SCOPED_TRACE(property.name());
        EXPECT_EQ(property.metaType(), QMetaType::fromType<QString>());
        EXPECT_FALSE(property.isWritable()) << "an entry is read-only";
        entries.emplace(QString::fromLatin1(property.name()), property.read(icons).toString());
    }
    return entries;
}

// The side in pixels a picture's file name gives: "20x20" (any N x N) at its
// start, or "_16" or "_24dp" at its end before an extension; a name with
// neither gives 48.
int IconsSideFromName(const QString& url)
{
    static const QRegularExpression square(QStringLiteral("^(\\d+)x(\\d+)"));
    static const QRegularExpression suffix(QStringLiteral("_(\\d+)(dp)?(\\.\\w+)?$"));
    const QString file = url.section(QLatin1Char('/'), -1);
    if (const QRegularExpressionMatch match = square.match(file); match.hasMatch())
    {
        EXPECT_EQ(match.captured(1), match.captured(2)) << "a picture is square";
        return match.captured(1).toInt();
    }
    if (const QRegularExpressionMatch match = suffix.match(file); match.hasMatch())
        return match.captured(1).toInt();
    return 48;
}

// The resource file an entry names: its path, or for a path without an
// extension the first image format's extension that names a file (the image
// loader's search).
QString IconsResourceFile(const QString& url)
{
    const QString path = QLatin1Char(':') + QUrl(url).path();
    if (QFileInfo::exists(path) || !QFileInfo(path).suffix().isEmpty())
        return path;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
    {
        const QString candidate = path + QLatin1Char('.') + QString::fromLatin1(format);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return path;
}

// Waits until `image` (an Image) has finished loading and checks that it
// loaded at `side` x `side`.
void IconsExpectLoadedAt(QObject* image, int side)
{
    const QMetaProperty statusProperty =
        image->metaObject()->property(image->metaObject()->indexOfProperty("status"));
    const QMetaEnum status = statusProperty.enumerator();
    const int loading = status.keyToValue("Loading");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return statusProperty.read(image).toInt() != loading;
    }));
    EXPECT_STREQ(status.valueToKey(statusProperty.read(image).toInt()), "Ready")
        << image->property("source").toUrl().toString().toStdString();
    const auto* item = qobject_cast<QQuickItem*>(image);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->implicitWidth(), side);
    EXPECT_EQ(item->implicitHeight(), side);
}

// The picture in `file` has at least one pixel that is not transparent.
void IconsExpectDrawn(const QString& file)
{
    QImageReader reader(file);
    const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull()) << file.toStdString() << ": " << reader.errorString().toStdString();
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y)
        for (int x = 0; x < picture.width() && !drawn; ++x)
            drawn = qAlpha(picture.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn) << file.toStdString() << " is blank";
}

TEST(IconsTest, EveryEntryLoadsAtTheSizeItsNameGivesFromAFileInAnyFolder)
{
    guitest::QmlViewHarness harness;
    const std::map<QString, QString> entries = IconsEntries(harness);
    ASSERT_FALSE(entries.empty());
    // The documents that show the pictures: the entries must not depend on
    // the folder of the file that uses them.
    const QString documents[] = {
        QStringLiteral("qrc:/qt/qml/admin/gui/qml/IconsUser.qml"),         // beside the shell files
        QStringLiteral("qrc:/qt/qml/admin/gui/qml/common/IconsUser.qml"),  // a folder of the module
        QStringLiteral("qrc:/admin_gui_tests/icons/IconsUser.qml"),        // another resource tree
        QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("IconsUser.qml"))).toString(),
    };
    for (const QString& document : documents)
    {
        SCOPED_TRACE(document.toStdString());
        QQmlComponent component(&harness.Engine());
        component.setData("import QtQuick\nimport admin.gui\n"
                          "Image { property string entry\n source: entry === \"\" ? \"\" : Icons[entry] }\n",
                          QUrl(document));
        const std::unique_ptr<QObject> image(component.create());
        ASSERT_NE(image, nullptr) << component.errorString().toStdString();
        for (const auto& [name, url] : entries)
        {
            SCOPED_TRACE(name.toStdString() + " = " + url.toStdString());
            image->setProperty("entry", name);
            IconsExpectLoadedAt(image.get(), IconsSideFromName(url));
        }
    }
    for (const auto& [name, url] : entries)
    {
        SCOPED_TRACE(name.toStdString());
        IconsExpectDrawn(IconsResourceFile(url));
    }
}

TEST(IconsTest, ManagedPanelEntriesNameTheRowsPflPictures)
{
    guitest::QmlViewHarness harness;
    std::map<QString, QString> entries = IconsEntries(harness);
    // Managed panel's entry -> the row's entry.
    const std::pair<const char*, const char*> pairs[] = {{"managedPanelSpeakingOn", "pflSpeakingBlue"},
                                                         {"managedPanelSpeakingOff", "pflSpeakingBlack"},
                                                         {"managedPanelListeningOn", "pflListeningBlue"},
                                                         {"managedPanelListeningOff", "pflListeningBlack"}};
    for (const auto& [panel, row] : pairs)
    {
        SCOPED_TRACE(panel);
        const QString panelFile = IconsResourceFile(entries[QString::fromLatin1(panel)]);
        EXPECT_TRUE(QFileInfo::exists(panelFile)) << panelFile.toStdString();
        EXPECT_EQ(panelFile, IconsResourceFile(entries[QString::fromLatin1(row)]));
    }
}

TEST(IconsTest, TheDialogPicturesLoadAt48)
{
    guitest::QmlViewHarness harness;
    for (const char* name : {"Warning", "Question", "Info"})
    {
        SCOPED_TRACE(name);
        const QString url = QStringLiteral("qrc:/qt/qml/admin/gui/qml/resources/images/dialogs/%1.svg")
                                .arg(QString::fromLatin1(name));
        QQmlComponent component(&harness.Engine());
        component.setData(QStringLiteral("import QtQuick\nImage { source: \"%1\" }\n").arg(url).toUtf8(),
                          QUrl(QStringLiteral("qrc:/admin_gui_tests/icons/DialogPicture.qml")));
        const std::unique_ptr<QObject> image(component.create());
        ASSERT_NE(image, nullptr) << component.errorString().toStdString();
        IconsExpectLoadedAt(image.get(), 48);
        IconsExpectDrawn(IconsResourceFile(url));
    }
}

TEST(IconsTest, TheBreezeLicenceTravelsWithTheModulesThatShowBreezePictures)
{
    // File of the licence folder -> a text it holds.
    const std::pair<const char*, const char*> texts[] = {{"copyright", "Upstream-Name: breeze-icons"},
                                                         {"copyright", "License: LGPL-3+"},
                                                         {"LGPL-3", "GNU LESSER GENERAL PUBLIC LICENSE"},
                                                         {"GPL-3", "GNU GENERAL PUBLIC LICENSE"}};
    for (const char* module : {":/qt/qml/admin/gui/qml", ":/qt/qml/orvanel_common/gui/qml"})
    {
        for (const auto& [name, text] : texts)
        {
            const QString path = QStringLiteral("%1/resources/licenses/breeze-icons/%2")
                                     .arg(QString::fromLatin1(module), QString::fromLatin1(name));
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().contains(text));
        }
    }
}
} // namespace

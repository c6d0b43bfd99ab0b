// The export dialogs of Common: save dialogs with Save and Cancel and one
// name filter, titled by `filtered` (a binding), opening in the documents
// folder; a name typed without an extension comes back with the dialog's
// suffix; Cancel emits `rejected`; the texts read Russian with the
// administrator's catalogue installed.

#include "../../support/QmlViewHarness.h"
#include "TestTempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTranslator>
#include <QtCore/QUrl>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Both dialogs append to one string, so what is compared holds every emission in order: an accept
// followed by a reject would read "accepted <url>rejected" and fail. The ids `host`, `csv` and
// `xlsx` are the names the expressions of the tests use.
const char* const kExportDialogsHost = R"(
import QtQuick
import QtQuick.Dialogs
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    // What the dialogs emitted, as their owner sees it.
    property string emitted: ""
    Common.CsvFileDialog {
        id: csv
        onAccepted: host.emitted += "accepted " + selectedFile
        onRejected: host.emitted += "rejected"
    }
    Common.XlsxFileDialog {
        id: xlsx
        onAccepted: host.emitted += "accepted " + selectedFile
        onRejected: host.emitted += "rejected"
    }
}
)";

// Every shown item below `item` (itself included) that `pick` accepts.
void ExportDialogsCollect(QQuickItem* item, const std::function<bool(QQuickItem*)>& pick,
                          std::vector<QQuickItem*>& found)
{
    // A hidden item ends the walk for its whole subtree. Nothing shown is lost by that, since in
    // Qt Quick the children of an invisible item are invisible too.
    if (!item || !item->isVisible())
        return;
    // A match does not stop the descent, so a match inside another match is collected as well,
    // after its parent.
    if (pick(item))
        found.push_back(item);
    for (QQuickItem* child : item->childItems())
        ExportDialogsCollect(child, pick, found);
}

class CommonExportFileDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded anew for each test. A fatal failure here keeps gtest from running the test's
        // body, so the tests use `root` unchecked.
        root = harness.Load(QString::fromUtf8(kExportDialogsHost));
        ASSERT_NE(root, nullptr);
    }

    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    std::string Text(const QString& expression) { return Run(expression).toString().toStdString(); }
    // What the dialogs emitted since the last call.
    std::string TakeEmitted()
    {
        // Read first, then cleared: the handlers append, so without the reset the next case would
        // find this one's text in front of its own.
        const std::string emitted = Text(QStringLiteral("host.emitted"));
        Run(QStringLiteral("host.emitted = \"\""));
        return emitted;
    }

    // The one shown item of the window that `pick` accepts, or null.
    QQuickItem* Shown(const std::function<bool(QQuickItem*)>& pick)
    {
        harness.Settle();
        // Painting gives the items their final places before the walk, as the callers click what
        // they get back.
        harness.Grab();
        std::vector<QQuickItem*> found;
        // The walk starts at the window's content item and not at `root`, because an open popup
        // hangs under the window's overlay rather than under the item that declares it.
        ExportDialogsCollect(harness.View().contentItem(), pick, found);
        // An EXPECT, as ASSERT cannot be used in a function that returns a value. None or several
        // matches record a failure here and give null.
        EXPECT_EQ(found.size(), 1u);
        return found.size() == 1 ? found.front() : nullptr;
    }
    QQuickItem* Button(const QString& text)
    {
        // The class is checked by name since Qt keeps it in its private headers. The check
        // matters: the label drawn inside a button can carry the same `text` and would make a
        // second match.
        return Shown([&](QQuickItem* item)
                     { return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text; });
    }
    QQuickItem* FileNameField()
    {
        // The host above does not set this name; it comes from inside the dialog, so the lookup
        // depends on the dialog's own items keeping it.
        return Shown([](QQuickItem* item) { return item->objectName() == QLatin1String("fileNameTextField"); });
    }

    // gtest builds a new fixture for each test, so a folder or a `filtered` changed by one test
    // does not reach the next.
    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(CommonExportFileDialogsTest, SaveDialogsWithOneFilterInTheDocumentsFolder)
{
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    const std::string documentsUrl = QUrl::fromLocalFile(documents.first()).toString().toStdString();
    const struct
    {
        const char* dialog;
        // Picks which of the two titles is expected first: csv starts unfiltered with `titleAll`,
        // xlsx starts filtered with `titleFiltered`.
        bool filteredByDefault;
        const char* titleFiltered;
        const char* titleAll;
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"csv", false, "Export displayed devices to CSV file", "Export all devices to CSV file",
         "Comma separated values file (*.csv)", "csv"},
        {"xlsx", true, "Export into .xlsx file", "Export all records to xlsx file",
         "Microsoft Excel Open Xml Spreadsheet (*.xlsx)", "xlsx"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        const QString d = QString::fromUtf8(c.dialog);
        EXPECT_EQ(Run(d + ".filtered").toBool(), c.filteredByDefault);
        EXPECT_EQ(Text(d + ".title"), c.filteredByDefault ? c.titleFiltered : c.titleAll);
        // Flipped and flipped back. For csv the title goes from "Export all devices to CSV file"
        // to "Export displayed devices to CSV file" and returns; a title set just once would fail
        // at the first flip.
        Run(d + QStringLiteral(".filtered = ") + (c.filteredByDefault ? "false" : "true"));
        EXPECT_EQ(Text(d + ".title"), c.filteredByDefault ? c.titleAll : c.titleFiltered) << "the title is a binding";
        Run(d + QStringLiteral(".filtered = ") + (c.filteredByDefault ? "true" : "false"));
        EXPECT_EQ(Text(d + ".title"), c.filteredByDefault ? c.titleFiltered : c.titleAll);

        EXPECT_EQ(Text(d + ".acceptLabel"), "Save");
        EXPECT_EQ(Text(d + ".rejectLabel"), "Cancel");
        // Compared as a whole list, so a second filter would fail as well as a wrong one.
        EXPECT_EQ(Run(d + ".nameFilters").toStringList(), QStringList{QString::fromUtf8(c.filter)});
        EXPECT_EQ(Text(d + ".defaultSuffix"), c.suffix);
        EXPECT_TRUE(Run(d + ".fileMode === FileDialog.SaveFile").toBool());
        // No dialog has been opened in this test, so the folder must be in place from creation on.
        EXPECT_EQ(Text(d + ".currentFolder"), documentsUrl);
    }
    EXPECT_TRUE(Run(QStringLiteral("xlsx.entryType === Enums.EntryType.Abonent")).toBool());
}

TEST_F(CommonExportFileDialogsTest, AnEmptyListOfDocumentsFoldersLeavesTheFolderAsItWas)
{
    const struct
    {
        const char* folders;
        const char* expected; // "" for the folder as it was
    } cases[] = {
        {"[]", ""},
        {"[\"file:///tmp/first\", \"file:///tmp/second\"]", "file:///tmp/first"},
    };
    for (const char* dialog : {"csv", "xlsx"})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << dialog << " " << c.folders);
            const QString d = QString::fromUtf8(dialog);
            // Set again for each case, so the "first" folder of one case cannot pass for the
            // result of another. With "[]" the folder must still be "before"; with two folders the
            // first one wins.
            Run(d + ".currentFolder = \"file:///tmp/before\"");
            Run(d + ".startIn(" + QString::fromUtf8(c.folders) + ")");
            EXPECT_EQ(Text(d + ".currentFolder"), *c.expected ? c.expected : "file:///tmp/before");
        }
}

TEST_F(CommonExportFileDialogsTest, ANameTypedWithoutExtensionGetsTheSuffixAndCancelRejects)
{
    // A folder of its own keeps files that happen to exist out of the dialog. The host only notes
    // the url and writes nothing, so the second "report.csv" does not meet a file left by the
    // first case.
    testsupport::TempDir folder;
    const QString folderUrl = QUrl::fromLocalFile(QString::fromStdWString(folder.Wide())).toString();
    const struct
    {
        const char* dialog;
        const char* typed;
        // The suffix is added only where it lacks: "report" gives "report.csv", while "report.csv"
        // stays and does not become "report.csv.csv".
        const char* file; // the selected file's name
    } cases[] = {
        {"csv", "report", "report.csv"},
        {"csv", "report.csv", "report.csv"},
        {"xlsx", "table", "table.xlsx"},
        {"xlsx", "table.xlsx", "table.xlsx"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dialog << " " << c.typed);
        const QString d = QString::fromUtf8(c.dialog);
        Run(d + ".currentFolder = \"" + folderUrl + "\"");
        Run(d + ".open()");
        // Looked up after each opening. The lookup wants exactly one shown field, so it also
        // relies on the dialog of the case before being closed.
        QQuickItem* field = FileNameField();
        ASSERT_NE(field, nullptr);
        harness.Click(field);
        // Selects whatever the field already holds, so that the typed name replaces it instead of
        // being added to it.
        harness.Key(Qt::Key_A, Qt::ControlModifier);
        harness.Type(QString::fromUtf8(c.typed));
        // Return takes the typed name, Save accepts it.
        harness.Key(Qt::Key_Return);
        harness.Click(Button(QStringLiteral("Save")));
        harness.Settle();
        // The exact text also shows that the dialog accepted once: a second emission would be
        // appended to it.
        EXPECT_EQ(TakeEmitted(), "accepted " + (folderUrl + "/" + c.file).toStdString());
        EXPECT_EQ(Text(d + ".selectedFile"), (folderUrl + "/" + c.file).toStdString());
        EXPECT_FALSE(Run(d + ".visible").toBool());
    }

    for (const char* dialog : {"csv", "xlsx"})
    {
        SCOPED_TRACE(dialog);
        const QString d = QString::fromUtf8(dialog);
        // Opened right after the accepting cases, so each dialog is also shown to open again and
        // to emit nothing but the reject.
        Run(d + ".open()");
        harness.Click(Button(QStringLiteral("Cancel")));
        harness.Settle();
        EXPECT_EQ(TakeEmitted(), "rejected");
        EXPECT_FALSE(Run(d + ".visible").toBool());
    }
}

TEST_F(CommonExportFileDialogsTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    const char* const expressions[] = {"csv.title", "xlsx.title", "csv.acceptLabel", "csv.rejectLabel",
                                       "csv.nameFilters[0]", "xlsx.nameFilters[0]"};
    // Evaluates the expressions at each call, so the result follows the language installed at that
    // moment.
    auto texts = [&]
    {
        std::vector<std::string> shown;
        for (const char* expression : expressions)
            shown.push_back(Text(QString::fromUtf8(expression)));
        return shown;
    };
    // In the order of `expressions`, with `filtered` at its defaults: csv titled for all devices,
    // xlsx for the filtered export.
    const std::vector<std::string> russianDefault{"Экспортировать все устройства в файл CSV",
                                                  "Экспортировать в файл .xlsx",
                                                  "Сохранить",
                                                  "Отмена",
                                                  "Запятая разделяет значения в файле (*.csv)",
                                                  "Электронная таблица Microsoft Excel Open XML (*.xlsx)"};
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    // Installing a translator does not by itself renew the QML texts; this re-evaluates the
    // bindings that use translated strings.
    harness.Engine().retranslate();
    EXPECT_EQ(texts(), russianDefault);
    // Flips both defaults while the catalogue is installed, which brings up the two titles the
    // list above does not cover.
    Run(QStringLiteral("csv.filtered = true"));
    Run(QStringLiteral("xlsx.filtered = false"));
    EXPECT_EQ(Text(QStringLiteral("csv.title")), "Экспорт отображаемых устройств в файл CSV");
    EXPECT_EQ(Text(QStringLiteral("xlsx.title")), "Экспорт всех записей в файл xlsx");
    // The application outlives this test, so the local translator is taken out again for the tests
    // that compare English texts. The checks since the installation are EXPECTs, so a mismatch
    // still gets here.
    QCoreApplication::removeTranslator(&translator);
    harness.Engine().retranslate();
}
} // namespace

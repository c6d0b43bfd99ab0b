// The Russian catalogues of the three QML modules (the administrator's, the
// common support's and the common controls'), checked against their sources:
// a copy of each is updated by lupdate from the module's sources, exactly as
// the module's <target>_lupdate target updates the catalogue, and then read.
// Every text the interface shows must have a finished Russian translation:
// lupdate finds nothing new and nothing gone, and no translation is the
// English source again, except for names and for texts without a word in
// them (numbers, abbreviations, model numbers). Names stay as they are.
//
// lupdate reads only what it can see: a translation mark inside a macro of
// the project's own is not expanded, and its texts never reach the
// catalogue; the sources are scanned for such macros. And a QML binding
// passes `Qt.uiLanguage` to every method of the C++ converters it calls: the
// engine's retranslation re-runs only the bindings that call qsTr, so a
// binding calling a converter without the language as its argument keeps
// the language it was first evaluated in.

#include "BuildPaths.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include <filesystem>
#include <string>

namespace
{
// The lupdate project of a module: its catalogue and its sources.
struct RussianCatalogueProject
{
    QString catalogue;
    QStringList sources;
};

const char* const kRussianCatalogueModules[] = {"admin_gui", "orvanel_common_gui", "qt_common_gui"};

// Product, device, audio network, resampler and graphics interface names:
// the same in every language.
const QSet<QString>& RussianCatalogueNames()
{
    static const QSet<QString> names = {
        QStringLiteral("Orvanel"),    QStringLiteral("orvanel"),    QStringLiteral("Kestrona"),
        QStringLiteral("kestrona"),   QStringLiteral("Merivo"),     QStringLiteral("Ingest"),
        QStringLiteral("Dante"),      QStringLiteral("Dante_Ex"),   QStringLiteral("Soxr"),
        QStringLiteral("Lin"),        QStringLiteral("Bez2"),       QStringLiteral("Bez3"),
        QStringLiteral("Bez3f"),      QStringLiteral("Chb44"),      QStringLiteral("OpenGL"),
        QStringLiteral("Direct3D11"), QStringLiteral("Direct3D12"),
    };
    return names;
}

// A model or family name ("VX-612", "PX-6XX", "VX-616S").
bool RussianCatalogueIsModelName(const QString& text)
{
    static const QRegularExpression model(QStringLiteral("^[A-Z]{2}-[0-9][0-9A-Z]*$"));
    return model.match(text).hasMatch();
}

// A text with a word in it: two Latin small letters in a row.
bool RussianCatalogueHasWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[a-z]{2}"));
    return word.match(text).hasMatch();
}

QString RussianCatalogueRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

RussianCatalogueProject RussianCatalogueProjectOf(const char* module)
{
    const QString path = QString::fromUtf8(testsupport::CatalogueProjectFolder()) + QLatin1Char('/') +
                         QString::fromLatin1(module) + QStringLiteral("_project.json");
    const QJsonObject project = QJsonDocument::fromJson(RussianCatalogueRead(path).toUtf8()).object();
    RussianCatalogueProject result;
    const QJsonArray translations = project.value(QStringLiteral("translations")).toArray();
    if (!translations.isEmpty())
        result.catalogue = translations.first().toString();
    for (const QJsonValue& source : project.value(QStringLiteral("sources")).toArray())
        result.sources.append(source.toString());
    return result;
}

// What a catalogue says of its texts, one "context: source" line each.
struct RussianCatalogueFindings
{
    QStringList unfinished;
    QStringList gone;
    QStringList english;
    QStringList renamed;
    int messages = 0;
};

RussianCatalogueFindings RussianCatalogueReadFindings(const QString& path)
{
    RussianCatalogueFindings findings;
    QXmlStreamReader xml(RussianCatalogueRead(path));
    QString context;
    QString source;
    QString type;
    QStringList forms;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("name"))
            context = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QStringLiteral("message"))
        {
            source.clear();
            type.clear();
            forms.clear();
        }
        else if (xml.isStartElement() && xml.name() == QStringLiteral("source"))
            source = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QStringLiteral("translation"))
        {
            type = xml.attributes().value(QStringLiteral("type")).toString();
            // A plural text has a form per number; the others one text.
            QString text;
            while (!xml.atEnd())
            {
                xml.readNext();
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QStringLiteral("numerusform"))
                    forms.append(xml.readElementText());
                else if (xml.isEndElement() && xml.name() == QStringLiteral("translation"))
                    break;
            }
            if (forms.isEmpty())
                forms.append(text);
        }
        else if (xml.isEndElement() && xml.name() == QStringLiteral("message"))
        {
            ++findings.messages;
            const QString line = context + QStringLiteral(": ") + source;
            if (type == QStringLiteral("unfinished"))
                findings.unfinished.append(line);
            else if (type == QStringLiteral("vanished") || type == QStringLiteral("obsolete"))
                findings.gone.append(line);
            const bool name = RussianCatalogueNames().contains(source) || RussianCatalogueIsModelName(source);
            for (const QString& form : forms)
            {
                if (name && form != source)
                    findings.renamed.append(line + QStringLiteral(" -> ") + form);
                else if (!name && form == source && RussianCatalogueHasWord(source))
                    findings.english.append(line);
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return findings;
}

TEST(RussianCatalogueTest, EveryShownTextHasAFinishedRussianTranslationAndNamesStayAsTheyAre)
{
    for (const char* module : kRussianCatalogueModules)
    {
        SCOPED_TRACE(module);
        const RussianCatalogueProject project = RussianCatalogueProjectOf(module);
        ASSERT_FALSE(project.catalogue.isEmpty()) << "no lupdate project with a catalogue";
        ASSERT_FALSE(project.sources.isEmpty());

        // The copy is updated; the catalogue stays as it is.
        testsupport::TempDir dir;
        const QString copy = QString::fromStdString((dir / "ru_RU.ts").string());
        ASSERT_TRUE(QFile::copy(project.catalogue, copy)) << project.catalogue.toStdString();
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        const QString projectFile = QString::fromUtf8(testsupport::CatalogueProjectFolder()) + QLatin1Char('/') +
                                    QString::fromLatin1(module) + QStringLiteral("_project.json");
        lupdate.start(QString::fromUtf8(testsupport::LupdateProgram()),
                      {QStringLiteral("-project"), projectFile, QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-ts"), copy});
        ASSERT_TRUE(lupdate.waitForFinished(-1));
        const QString output = QString::fromUtf8(lupdate.readAll());
        ASSERT_EQ(lupdate.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(lupdate.exitCode(), 0) << output.toStdString();

        const RussianCatalogueFindings findings = RussianCatalogueReadFindings(copy);
        EXPECT_GT(findings.messages, 0);
        EXPECT_TRUE(findings.unfinished.isEmpty()) << "texts without a finished translation:\n"
                                                   << findings.unfinished.join('\n').toStdString();
        EXPECT_TRUE(findings.gone.isEmpty())
            << "translations of texts the sources no longer have (a text changed or hidden from lupdate):\n"
            << findings.gone.join('\n').toStdString();
        EXPECT_TRUE(findings.english.isEmpty()) << "texts \"translated\" as their English source:\n"
                                                << findings.english.join('\n').toStdString();
        EXPECT_TRUE(findings.renamed.isEmpty()) << "names that must stay as they are:\n"
                                                << findings.renamed.join('\n').toStdString();
    }
}

// The scans over the modules' sources: each pattern found is a fault of the
// file it is found in.
struct RussianCatalogueScan
{
    const char* what;
    // The files scanned, by their names.
    const char* files;
    const char* pattern;
};

const RussianCatalogueScan kRussianCatalogueScans[] = {
    {"a macro around a translation mark, which lupdate does not expand", R"(\.(cpp|h)$)",
     R"(#\s*define\s+\w+\s*\([^)]*\)[^\n]*\b(QT_TRANSLATE_NOOP3?|QT_TR_NOOP|QT_TRID_NOOP|tr|translate)\s*\()"},
    // The call with its balanced argument list, found when its last argument
    // is not the language.
    {"a converter called without the language as its last argument", R"(\.qml$)",
     R"(\bEnum(?:Convert|Translator)\.\w+\s*(\((?:[^()]++|(?1))*+\))(?<!\bQt\.uiLanguage\)))"},
};

TEST(RussianCatalogueTest, SourcesGiveLupdateEveryMarkAndBindingsPassTheLanguageToTheConverters)
{
    for (const RussianCatalogueScan& scan : kRussianCatalogueScans)
    {
        SCOPED_TRACE(scan.what);
        const QRegularExpression pattern(QString::fromLatin1(scan.pattern));
        const QRegularExpression scanned(QString::fromLatin1(scan.files));
        ASSERT_TRUE(pattern.isValid());
        ASSERT_TRUE(scanned.isValid());
        QStringList found;
        int files = 0;
        for (const char* module : kRussianCatalogueModules)
            for (const QString& source : RussianCatalogueProjectOf(module).sources)
            {
                if (!scanned.match(source).hasMatch())
                    continue;
                ++files;
                const QString text = RussianCatalogueRead(source);
                for (auto match = pattern.globalMatch(text); match.hasNext();)
                {
                    const QRegularExpressionMatch m = match.next();
                    found.append(source + QLatin1Char(':') +
                                 QString::number(text.left(m.capturedStart()).count('\n') + 1) + QStringLiteral(": ") +
                                 m.captured());
                }
            }
        EXPECT_GT(files, 0) << "the projects list no such sources";
        EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
    }
}
} // namespace

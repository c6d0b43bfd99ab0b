// The Settings tab's two list pages over 5,000 records each, made by the
// test server's seeded generator: the Mail servers page over the sorted
// mail servers model (filled as the GUI side fills it from the loaded mail
// configuration: each server added, then the default), and the Custom
// attributes page over a data manager that loaded the generated attribute
// definitions (its `customAttributesList`). Each in a shown 1500 x 800
// window. Measured: opening the page (made, its first frame and the layout
// it puts off to the end of that turn drawn) and scrolling its list from
// the top to the end, page by page (the list's height less 40), each page
// drawn. Reference in the same run: a plain ListView with one Text per row
// over the same model, at the page's list's place and size with its row
// height and spacing, opened and scrolled the same way. The figures that
// matter are the ratios of the two (target: at most 1.5).
//
// To tell apart where the time goes: the page whose list has the plain
// rows, the plain list with a copy of the page's rows, that copy with a
// plain Text for its label, then without its mouse area, then without its
// border either, and the copy in a list that reuses its rows (scrolled
// only: the rows' cost), the page over an empty model
// (opened only: what the records cost the opening), the page's form alone
// over the same model (opened only), the Custom attributes page's taking
// of the delivered list alone (copied to a script array and compared as
// JSON text, as the page takes it) and its copy alone (opened only), and a
// frame of each with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=SettingsList --benchmark_repetitions=3
// (SettingsListSideBySide gives both and their ratios from one run).
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "LargestDataManager.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include "ConfigEntries.h"
#include "GeneratedConfig.h"

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "gen_model/RestAnswers.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "rest_api/MailConfigData.h"
#include "json/JsonValue.h"

#include <QtCore/QPointF>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
namespace settingslistsbench
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

constexpr std::size_t kListBenchRecords = 5000;
constexpr int kListBenchStillFrames = 20;

// The two pages.
enum class ListPage
{
    MailServers = 0,
    CustomAttributes = 1,
};

// The measured views.
enum class ListViewKind
{
    Page = 0,
    Plain = 1,
    // Scrolled only.
    PagePlainRows = 2,
    // Opened only.
    PageEmpty = 3,
    FormAlone = 4,
    // The Custom attributes page's taking of the delivered list alone (as
    // the page takes it: copied to a script array, compared as JSON text
    // with the one shown).
    ListTakenAlone = 5,
    // The copy to a script array alone, without the comparison.
    ListCopiedAlone = 6,
    // Scrolled only: the plain list whose rows are a copy of the page's
    // (a bordered rectangle, a label, a mouse area), and the same copy with
    // a plain Text for the label.
    PlainPageRows = 7,
    PlainPageRowsText = 8,
    // That copy with the Text and no mouse area, and with no border either.
    PlainPageRowsNoMouse = 9,
    PlainPageRowsNoBorder = 10,
    // The copy of the page's rows (as 7) in a list that reuses its rows.
    PlainPageRowsReused = 11,
};

// The generated configuration's mail configuration and custom attribute
// definitions as the client reads the server's answers, made once.
struct GeneratedLists
{
    RestApi::MailConfigData mail;
    benchsupport::SharedRecords<OrvanelCommon::CustomAttribute> attributes;
};

const GeneratedLists& Generated()
{
    static const GeneratedLists* lists = []
    {
        testserver::gen::GeneratorOptions options;
        options.seed = 37;
        options.mailServers = kListBenchRecords;
        options.customAttributes = kListBenchRecords;
        const testserver::gen::Configuration config = testserver::gen::Generate(options);
        auto* made = new GeneratedLists;
        const testserver::gen::Collection* mail = config.Find(testserver::gen::names::kMailConfig);
        if (mail == nullptr)
            throw std::runtime_error("the generated configuration has no mail configuration");
        JSON::Value mailValue;
        if (!entrytest::ParseConfigText(testserver::gen::ListAnswer(config, *mail).dump(), mailValue) ||
            !made->mail.FromJson(mailValue))
            throw std::runtime_error("the generated mail configuration does not parse");
        JSON::Value value;
        if (!entrytest::ParseConfigText(entrytest::GeneratedConfigJson(config).dump(), value))
            throw std::runtime_error("the generated configuration does not parse");
        made->attributes = benchsupport::Shared(entrytest::ReadConfigRecords(value).customAttributes);
        return made;
    }();
    return *lists;
}

// The models the pages read, made once: the mail servers model filled as
// the loaded data's hand-off fills it, and a data manager that loaded the
// attribute definitions; and an empty one of each.
struct ListBenchModels
{
    ListBenchModels()
    {
        for (QObject* object : std::initializer_list<QObject*>{&mailSorted, &emptyMailSorted, &attributes.manager,
                                                               &emptyAttributes.manager})
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        const GeneratedLists& lists = Generated();
        if (lists.mail.mailServers)
            for (const RestApi::MailServerData& server : *lists.mail.mailServers)
                mail.AddMailServer(server);
        if (lists.mail.defaultSrvId)
            mail.SetDefaultServer(*lists.mail.defaultSrvId);
        attributes.manager.LoadCustomAttributes(lists.attributes);
    }

    RestApi::testdouble::RecordingRequestClient client;
    MailServersModel mail{client};
    MailServersSortModel mailSorted{&mail};
    MailServersModel emptyMail{client};
    MailServersSortModel emptyMailSorted{&emptyMail};
    benchsupport::Manager attributes;
    benchsupport::Manager emptyAttributes;
};

ListBenchModels& Models()
{
    static ListBenchModels* models = new ListBenchModels;
    return *models;
}

// The window's root: the view (`%1`, a component) made while `shown` and
// dropped when not; the plain rows (`%2`), which the page with plain rows
// swaps in.
const char* const kListHostQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: window
    width: 1500
    height: 800
    palette: Style.palette
    readonly property Item contentItem: window
    property bool shown: true
    // The page's list's row height, for the plain rows.
    property real rowHeight: 25
    readonly property Item view: loader.item
    readonly property Component plainRow: %2
    // What the page's rows read of the page, for their copies.
    property int currentRow: 0
    property string defaultId: ""
    readonly property Component pageRow: %3
    readonly property Component pageRowText: %4
    readonly property Component pageRowNoMouse: %5
    readonly property Component pageRowNoBorder: %6
    Loader {
        id: loader
        anchors.fill: parent
        active: window.shown
        sourceComponent: %1
    }
}
)";

const char* const kMailPlainRow = R"(Component {
        Text {
            required property string mailSrvUserAssignedName
            required property string mailSrvAddress
            width: ListView.view.width
            height: window.rowHeight
            text: mailSrvUserAssignedName !== "" ? mailSrvUserAssignedName : mailSrvAddress
        }
    })";
const char* const kAttributePlainRow = R"(Component {
        Text {
            required property var modelData
            width: ListView.view.width
            height: window.rowHeight
            text: String(modelData.title ?? "")
        }
    })";

// A copy of each page's row, its label an element `%1`, its border `%2`
// wide, `%3` its mouse area; its height the page's rows', fixed.
const char* const kMailPageRow = R"(Component {
        Rectangle {
            id: row_item
            required property int index
            required property string mailSrvId
            required property string mailSrvUserAssignedName
            required property string mailSrvAddress
            width: ListView.view.width - (ListView.view.contentHeight > ListView.view.height ? 10 : 0)
            height: window.rowHeight
            color: ListView.isCurrentItem ? palette.highlight : palette.base
            border.width: %2
            border.color: palette.window
            %1 {
                objectName: "mailServerRowText_" + row_item.index
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 5
                text: (row_item.mailSrvUserAssignedName !== "" ? row_item.mailSrvUserAssignedName
                                                               : row_item.mailSrvAddress)
                      + (row_item.mailSrvId === window.defaultId ? " *" : "  ")
                color: row_item.ListView.isCurrentItem ? palette.highlightedText : palette.text
            }
            %3
        }
    })";
const char* const kAttributePageRow = R"(Component {
        Rectangle {
            id: row_item
            required property int index
            required property var modelData
            readonly property bool current: row_item.index === window.currentRow
            objectName: "attributeRow"
            width: ListView.view.width
            height: window.rowHeight
            color: row_item.current ? palette.highlight : palette.base
            border.width: %2
            border.color: palette.window
            %1 {
                objectName: "attributeRowText"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 5
                text: String(row_item.modelData.title ?? "")
                elide: Text.ElideRight
                color: row_item.current ? palette.highlightedText : palette.text
            }
            %3
        }
    })";

const char* const kMailPageView = R"(Component {
        MailServerArea {}
    })";
const char* const kAttributePageView = R"(Component {
        CustomAttributesArea {}
    })";
const char* const kMailFormView = R"(Component {
        Item {
            MailServerForm {
                x: Style.settingsLeftMargin + 10
                width: Style.settingPaneMinimumWidth - 20
                model: _mail_server_model
                Component.onCompleted: setMailServer(_mail_server_model.get(0))
            }
        }
    })";
const char* const kAttributeFormView = R"(Component {
        Item {
            CustomAttributeForm {
                x: Style.settingsLeftMargin + 10
                width: Style.settingPaneMinimumWidth - 20
                attributes: Array.from(_icom_data_manager.customAttributesList)
                Component.onCompleted: setAttribute(attributes[0])
            }
        }
    })";

const char* const kAttributeTakenView = R"(Component {
        Item {
            property var attributes: []
            Component.onCompleted: {
                const delivered = _icom_data_manager.customAttributesList
                const list = delivered ? Array.from(delivered) : []
                if (JSON.stringify(list) !== JSON.stringify(attributes))
                    attributes = list
            }
        }
    })";

const char* const kAttributeCopiedView = R"(Component {
        Item {
            property var attributes: []
            Component.onCompleted: {
                const delivered = _icom_data_manager.customAttributesList
                attributes = delivered ? Array.from(delivered) : []
            }
        }
    })";

// The plain list at the page's list's place and size (`%1` .. `%4`) over
// `%5`, its rows the plain ones.
const char* const kListPlainView = R"(Component {
        Item {
            ListView {
                objectName: "%6"
                x: %1
                y: %2
                width: %3
                height: %4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                spacing: -1
                reuseItems: %8
                model: %5
                delegate: %7
            }
        }
    })";

// Where the page's list lies, and its rows' height.
struct ListGeometry : benchsupport::ItemPlace
{
    double rowHeight = 0;
};

const char* ListName(ListPage page)
{
    return page == ListPage::MailServers ? "mailServerList" : "attributeList";
}

class ListBench : public benchsupport::ShownViewBench
{
public:
    ListBench(ListPage page, ListViewKind kind, const ListGeometry& geometry = {})
        : ShownViewBench(
              HostQml(page, kind, geometry),
              QStringLiteral("SettingsList%1_%2").arg(static_cast<int>(page)).arg(static_cast<int>(kind)),
              {{"_mail_server_model", kind == ListViewKind::PageEmpty ? &Models().emptyMailSorted : &Models().mailSorted},
               {"_icom_data_manager",
                kind == ListViewKind::PageEmpty ? &Models().emptyAttributes.manager : &Models().attributes.manager}},
              QSize(1500, 800)),
          m_page(page), m_kind(kind)
    {
        if (!m_view.Error().isEmpty())
            return;
        if (geometry.rowHeight > 0)
            m_view.Root()->setProperty("rowHeight", geometry.rowHeight);
        Relaid();
        if (kind == ListViewKind::FormAlone || kind == ListViewKind::ListTakenAlone ||
            kind == ListViewKind::ListCopiedAlone)
            return;
        const int expected = kind == ListViewKind::PageEmpty ? 0 : static_cast<int>(kListBenchRecords);
        if (List() == nullptr)
            m_error = QStringLiteral("the view has no list");
        else if (Rows() != expected)
            m_error = QStringLiteral("the list shows %1 rows").arg(Rows());
    }

    void Make()
    {
        ShownViewBench::Make();
        if (m_kind == ListViewKind::PagePlainRows)
            if (QQuickItem* list = List())
                list->setProperty("delegate", m_view.Root()->property("plainRow"));
    }

    QQuickItem* List() const { return InView(QString::fromLatin1(ListName(m_page))); }
    int Rows() const
    {
        QQuickItem* list = List();
        return list ? list->property("count").toInt() : 0;
    }
    // The rows the list holds now (in view and kept for reuse).
    double RowsMade() const { return benchsupport::ItemsMadeIn(List()); }

    ListGeometry Geometry() const
    {
        ListGeometry geometry;
        QQuickItem* list = List();
        if (list == nullptr)
            return geometry;
        static_cast<benchsupport::ItemPlace&>(geometry) = benchsupport::PlaceOf(list, m_view.Root());
        if (auto* row = list->property("currentItem").value<QQuickItem*>())
            geometry.rowHeight = row->height();
        else if (auto* content = list->property("contentItem").value<QQuickItem*>();
                 content != nullptr && !content->childItems().isEmpty())
            geometry.rowHeight = content->childItems().front()->height();
        return geometry;
    }

private:
    static QString PlainListRow(ListViewKind kind)
    {
        switch (kind)
        {
        case ListViewKind::PlainPageRows:
        case ListViewKind::PlainPageRowsReused:
            return QStringLiteral("window.pageRow");
        case ListViewKind::PlainPageRowsText:
            return QStringLiteral("window.pageRowText");
        case ListViewKind::PlainPageRowsNoMouse:
            return QStringLiteral("window.pageRowNoMouse");
        case ListViewKind::PlainPageRowsNoBorder:
            return QStringLiteral("window.pageRowNoBorder");
        default:
            return QStringLiteral("window.plainRow");
        }
    }

    static QString PageRow(const QString& pattern, const char* label, int border, bool mouseArea)
    {
        return pattern.arg(QString::fromLatin1(label))
            .arg(border)
            .arg(mouseArea ? QStringLiteral("MouseArea { anchors.fill: parent }") : QString());
    }

    static QString HostQml(ListPage page, ListViewKind kind, const ListGeometry& geometry)
    {
        const bool mail = page == ListPage::MailServers;
        QString view;
        switch (kind)
        {
        case ListViewKind::Page:
        case ListViewKind::PagePlainRows:
        case ListViewKind::PageEmpty:
            view = QString::fromUtf8(mail ? kMailPageView : kAttributePageView);
            break;
        case ListViewKind::FormAlone:
            view = QString::fromUtf8(mail ? kMailFormView : kAttributeFormView);
            break;
        case ListViewKind::ListTakenAlone:
            view = QString::fromUtf8(kAttributeTakenView);
            break;
        case ListViewKind::ListCopiedAlone:
            view = QString::fromUtf8(kAttributeCopiedView);
            break;
        case ListViewKind::Plain:
        case ListViewKind::PlainPageRows:
        case ListViewKind::PlainPageRowsText:
        case ListViewKind::PlainPageRowsNoMouse:
        case ListViewKind::PlainPageRowsNoBorder:
        case ListViewKind::PlainPageRowsReused:
            view =
                QString::fromUtf8(kListPlainView)
                    .arg(geometry.place.x())
                    .arg(geometry.place.y())
                    .arg(geometry.width)
                    .arg(geometry.height)
                    .arg(mail ? QStringLiteral("_mail_server_model")
                              : QStringLiteral("_icom_data_manager.customAttributesList"))
                    .arg(QString::fromLatin1(ListName(page)))
                    .arg(PlainListRow(kind))
                    .arg(kind == ListViewKind::PlainPageRowsReused ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        }
        const QString pageRow = QString::fromUtf8(mail ? kMailPageRow : kAttributePageRow);
        return QString::fromUtf8(kListHostQml)
            .arg(view, QString::fromUtf8(mail ? kMailPlainRow : kAttributePlainRow), PageRow(pageRow, "Label", 1, true),
                 PageRow(pageRow, "Text", 1, true), PageRow(pageRow, "Text", 1, false),
                 PageRow(pageRow, "Text", 0, false));
    }

    ListPage m_page;
    ListViewKind m_kind;
};

// The page's list's geometry, learnt once per page from a page made for it.
const ListGeometry& PageGeometry(ListPage page)
{
    static const ListGeometry mail = ListBench(ListPage::MailServers, ListViewKind::Page).Geometry();
    static const ListGeometry attributes = ListBench(ListPage::CustomAttributes, ListViewKind::Page).Geometry();
    return page == ListPage::MailServers ? mail : attributes;
}

std::unique_ptr<ListBench> MakeListBench(ListPage page, ListViewKind kind)
{
    const bool needsGeometry = kind == ListViewKind::Plain || kind == ListViewKind::PagePlainRows ||
                               kind == ListViewKind::PlainPageRows || kind == ListViewKind::PlainPageRowsText ||
                               kind == ListViewKind::PlainPageRowsNoMouse ||
                               kind == ListViewKind::PlainPageRowsNoBorder || kind == ListViewKind::PlainPageRowsReused;
    auto bench = std::make_unique<ListBench>(page, kind, needsGeometry ? PageGeometry(page) : ListGeometry{});
    // The page with plain rows has them from its first layout on.
    if (kind == ListViewKind::PagePlainRows && bench->Error().isEmpty())
    {
        bench->Drop();
        bench->Make();
        bench->Relaid();
    }
    return bench;
}

int ListScrollToEnd(ListBench& bench)
{
    QQuickItem* list = bench.List();
    return list == nullptr ? 0 : benchsupport::ContentScrollToEnd(*list, [&] { bench.Frame(); });
}

double StillFrameMs(ListBench& bench) { return benchsupport::StillFrameMs(bench, kListBenchStillFrames); }

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// Made until its first frame and the layout it put off to the end of that
// turn are drawn. The args: the ListPage, the ListViewKind.
void SettingsListOpen(benchmark::State& state)
{
    (void)Models(); // the generator and the models' fill are nobody's measure
    WarningRecorder warnings;
    {
        const std::unique_ptr<ListBench> bench =
            MakeListBench(static_cast<ListPage>(state.range(0)), static_cast<ListViewKind>(state.range(1)));
        if (!benchsupport::TimeOpenings(state, *bench))
            return;
        if (bench->List() != nullptr)
        {
            state.counters["rows"] = bench->Rows();
            state.counters["rows_made"] = bench->RowsMade();
        }
        state.counters["still_frame_ms"] = StillFrameMs(*bench);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(SettingsListOpen)
    ->ArgsProduct({{0, 1},
                   {static_cast<int>(ListViewKind::Page), static_cast<int>(ListViewKind::Plain),
                    static_cast<int>(ListViewKind::PageEmpty), static_cast<int>(ListViewKind::FormAlone)}})
    ->Args({static_cast<int>(ListPage::CustomAttributes), static_cast<int>(ListViewKind::ListTakenAlone)})
    ->Args({static_cast<int>(ListPage::CustomAttributes), static_cast<int>(ListViewKind::ListCopiedAlone)})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Page after page from the top to the end of the list. The args: the
// ListPage, the ListViewKind.
void SettingsListScroll(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<ListBench> bench =
            MakeListBench(static_cast<ListPage>(state.range(0)), static_cast<ListViewKind>(state.range(1)));
        if (!ReadyOrSkip(state, *bench))
            return;
        benchsupport::TimeContentScrollToEnd(state, *bench->List(), [&] { bench->Frame(); });
        state.counters["rows"] = bench->Rows();
        state.counters["rows_made"] = bench->RowsMade();
        state.counters["still_frame_ms"] = StillFrameMs(*bench);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(SettingsListScroll)
    ->ArgsProduct(
        {{0, 1},
         {static_cast<int>(ListViewKind::Page), static_cast<int>(ListViewKind::Plain),
          static_cast<int>(ListViewKind::PagePlainRows), static_cast<int>(ListViewKind::PlainPageRows),
          static_cast<int>(ListViewKind::PlainPageRowsText), static_cast<int>(ListViewKind::PlainPageRowsNoMouse),
          static_cast<int>(ListViewKind::PlainPageRowsNoBorder), static_cast<int>(ListViewKind::PlainPageRowsReused)}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// The page and the plain list in turn each round, the first of each pair
// alternating: each opened, then scrolled to the end, then dropped. The
// time is the page's opening and scrolling; the counters give both sides'
// means and the medians of the rounds' ratios. The arg: the ListPage.
void SettingsListSideBySide(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const auto page = static_cast<ListPage>(state.range(0));
        const std::unique_ptr<ListBench> measured = MakeListBench(page, ListViewKind::Page);
        const std::unique_ptr<ListBench> plain = MakeListBench(page, ListViewKind::Plain);
        benchsupport::TimeOpenAndScrollPairs(state, *measured, *plain, ListScrollToEnd);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(SettingsListSideBySide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
} // namespace settingslistsbench
} // namespace

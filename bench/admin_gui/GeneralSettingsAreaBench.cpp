// The General page of the Settings tab (every section: the common client
// settings, the info, the audio devices, the operator interface, the
// control area, the tab visibility) made for an administrator of a loaded
// session, in a shown 1500 x 800 window whose root offers what the page
// reads of the main window (`appWindow`: its general settings, the two
// Connections sides' settings, the control mode and its functions). The
// bridge is the real one on a brain that never starts, its debug-log view
// model holding records as a running client's does, and the sound devices
// come from a fixed wave-audio layer. Release builds make every offered
// settings page at login, so the page's making counts.
//
// Measured: opening the page (made, its first frame and the layout it puts
// off to the end of that turn drawn). Reference in the same run: a plain
// Flow (a column wrapping into further columns, as the page's sections
// do) of as many plain controls of each kind as the page makes (labels,
// check boxes, combo boxes, text fields, buttons, the slider, spin boxes:
// counted in the made page, hidden rows included), opened the same way.
// The figure that matters is the ratio of the two (target: at most 2).
//
// To tell apart where the time goes: each section alone as the page
// places it, the six sections in a bare Flow, the Info section's logs
// dialog alone (closed, over the bridge's records and over an empty log),
// its licences dialog alone (closed), an empty dialog of their kind, the
// page's own two dialogs alone, the page over a bridge whose debug log is
// empty, and an empty item (what any opening costs).
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=GeneralSettings --benchmark_repetitions=5
// (GeneralSettingsPageSideBySide gives both and their ratio from one run).
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include "EnvTestDebugLog.h"
#include "FixedAudioDevices.h"
#include "SynchronousDebugLog.h"
#include "TestTempDir.h"

#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "qtsupport/UiDebugLogger.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace generalsettingsbench
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

// Records in the bridge's debug-log view model: more than its logs view
// shows at once.
constexpr int kGeneralBenchLogRecords = 2000;

// The sound devices a workstation offers, as the General page's tests fix
// them.
using ScopedBenchWaveAudio = OrvAdmin::testdouble::audiosection::ScopedFixedWaveAudio;

// The bridge the page reads, made once: a brain that never starts, an
// administrator's loaded session, and its debug-log view model fed through
// its sniffer by a synchronous process log; and a second view model that
// stays empty.
struct GeneralBenchModels
{
    static constexpr const char* kBuildText = "orvadmin v1.12.0.79 Jan  1 2027 12:00:00 Linux-GCC";

    static Core::BaseBrainParams Params(const QTemporaryDir& folder)
    {
        Core::BaseBrainParams params;
        params.baseFolder = folder.path().toStdWString();
        return params;
    }

    GeneralBenchModels()
    {
        QQmlEngine::setObjectOwnership(&bridge, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&emptyLogger, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&emptyBridge, QQmlEngine::CppOwnership);
        for (QmlBridge* session : {&bridge, &emptyBridge})
        {
            session->setCurrentUserRole(OrvanelCommon::Ui::UserRole::Admin);
            session->setDataLoaded(true);
            session->setLoginUserName(QStringLiteral("admin"));
        }
        bridge.debugLogger()->init(std::make_unique<QtCommon::UiDebugLogSniffer>());
        for (int i = 0; i < kGeneralBenchLogRecords; ++i)
        {
            const std::wstring text = i % 2 == 0 ? L"REST request GET /api/v1/devices/" + std::to_wstring(i) +
                                                       L"/abonents answered 200 in 12 ms"
                                                 : L"Connection " + std::to_wstring(i) + L" state changed to Connected";
            log->Log(std::wstring_view(text), 0);
        }
        QAbstractItemModel* records = bridge.debugLogger()->debugLogFilterModel();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (records->rowCount() < kGeneralBenchLogRecords && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents();
        if (records->rowCount() < kGeneralBenchLogRecords)
            error = QStringLiteral("the debug log's records never arrived");
    }

    testsupport::TempDir logFolder;
    std::shared_ptr<CDebugLog> log = testsupport::MakeSynchronousDebugLog(logFolder, L"general");
    envtest::ScopedProcessDebugLog attached{log};
    QTemporaryDir folder;
    AdminBrain brain{Params(folder), [](Sync::IEventSender&) { return nullptr; }};
    QmlBridge bridge{brain, kBuildText};
    QtCommon::UiDebugLogger emptyLogger;
    // The same session over a bridge whose debug-log view model has no
    // records (no sniffer).
    QTemporaryDir emptyFolder;
    AdminBrain emptyBrain{Params(emptyFolder), [](Sync::IEventSender&) { return nullptr; }};
    QmlBridge emptyBridge{emptyBrain, kBuildText};
    QString error;
};

GeneralBenchModels& Models()
{
    static GeneralBenchModels* models = new GeneralBenchModels;
    return *models;
}

// The window's root: what the page reads of the main window, and the view
// (`%1`, a component) made while `shown` and dropped when not (first made
// once the bench has published the names it reads). `%2`: the
// width the page gives its sections (its first section's).
const char* const kGeneralHostQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi
import qt_common_gui

Item {
    id: window
    width: 1500
    height: 800
    palette: Style.palette
    readonly property Item contentItem: window
    readonly property real sectionWidth: %2
    readonly property QtObject generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        property bool showAudioIndicatorTickmarks: false
        property bool showSettingsServerConfigTab: true
        property bool showSettingsUsersTab: true
        property bool showSettingsServersTab: true
        property bool showSettingsMailServersTab: true
        property bool showSettingsCustomAttributesTab: true
        property int operatorLayoutButtonsTextPixelSize: 14
        property int operatorLayoutGroupsTextPixelSize: 14
        property bool operatorForcedFullScreenMode: false
        property bool operatorForcedOpeningOfControlArea: false
        property int controlDefaultModeCellWidth: 150
        property int controlDefaultModeCellHeight: 300
        property int controlExtendedModeCellWidth: 150
        property int controlExtendedModeCellHeight: 300
        property int controlSimplifiedModeCellWidth: 150
        property int controlSimplifiedModeCellHeight: 150
        property int currentTheme: 1
        property real appScale: 1
        property int graphicsAPI: 0
        property bool saveBottomStackState: false
        property bool compactMode: false
        property bool confirmConnect: false
        property bool confirmDisconnect: false
        property bool showConnectionsToolbar: true
        property bool showConnectionsTab: true
        property bool showDevicesTab: true
        property bool showTrunksTab: true
        property bool showAutomationTab: true
        property bool showStatisticsTab: true
        property bool showAudioProcessingTab: true
        property bool showOperatorTab: true
        property bool showServerStateTab: true
        property bool showDevicesServicesTab: true
        function resetDefaults() {}
    }
    component SideSettings: QtObject {
        property bool showAbonentsTab: true
        property bool showGroupsTab: true
        property bool showAutogroupsTab: true
        property bool showSelectorTab: true
        property bool showSelectorDevicesTab: true
        property bool showProxyGroupsTab: true
        property bool showDynamicPartnersTab: true
        property bool showPropertiesTab: true
        function resetDefaults() {}
    }
    readonly property QtObject connectionsLeftAreaSettings: SideSettings {}
    readonly property QtObject connectionsRightAreaSettings: SideSettings {}
    property int controlMode: Main.ControlMode.Default
    function controlModeToStr(mode: int): string {
        return mode === Main.ControlMode.Extended ? "Extended"
             : mode === Main.ControlMode.Simplified ? "Simplified" : "Default"
    }
    function getAllControlModes(): var {
        return [{ "string": "Default", "number": Main.ControlMode.Default },
                { "string": "Extended", "number": Main.ControlMode.Extended },
                { "string": "Simplified", "number": Main.ControlMode.Simplified }]
    }
    function setTheme(theme: int) {}
    function changePassword(usrLogin: string, title: string) {}
    property bool shown: false
    readonly property Item view: loader.item
    Loader {
        id: loader
        anchors.fill: parent
        active: window.shown
        sourceComponent: %1
    }
}
)";

const char* const kGeneralPageView = R"(Component {
        GeneralSettingsArea {
            objectName: "generalSettingsArea"
        }
    })";

// Each section alone, wired and placed as the page places it.
const char* const kGeneralCommonView = R"(Component {
        Item {
            CommonClientSettingsSection {
                objectName: "commonClientSettingsSection"
                x: Style.settingsLeftMargin
                window: appWindow
                bridge: _qml_bridge
                developerBuild: _debug
                connectionsTabShown: true
            }
        }
    })";
const char* const kGeneralInfoView = R"(Component {
        Item {
            id: host
            GeneralInfoSection {
                x: Style.settingsLeftMargin
                page: host
                width: window.sectionWidth
            }
        }
    })";
const char* const kGeneralAudioView = R"(Component {
        Item {
            AudioDeviceSettingsSection {
                x: Style.settingsLeftMargin
                bridge: _qml_bridge
                width: window.sectionWidth
            }
        }
    })";
const char* const kGeneralOperatorView = R"(Component {
        Item {
            OperatorInterfaceSettingsSection {
                x: Style.settingsLeftMargin
                settings: appWindow.generalSettings
                width: window.sectionWidth
            }
        }
    })";
const char* const kGeneralControlView = R"(Component {
        Item {
            ControlAreaSettingsSection {
                x: Style.settingsLeftMargin
                window: appWindow
                width: window.sectionWidth
            }
        }
    })";
const char* const kGeneralTabsView = R"(Component {
        Item {
            TabVisibilitySettingsSection {
                x: Style.settingsLeftMargin
                generalSettings: appWindow.generalSettings
                leftSideSettings: appWindow.connectionsLeftAreaSettings
                rightSideSettings: appWindow.connectionsRightAreaSettings
                administrator: _qml_bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Admin
                developerBuild: _debug
                sectionWidth: window.sectionWidth
            }
        }
    })";

// The six sections in a bare Flow as the page wires them (no title row,
// no scroller, no dialogs of the page's own).
const char* const kGeneralSectionsView = R"(Component {
        Flow {
            x: Style.settingsLeftMargin
            flow: Flow.TopToBottom
            spacing: Style.settingsLeftMargin / 2
            CommonClientSettingsSection {
                id: common_section
                objectName: "commonClientSettingsSection"
                window: appWindow
                bridge: _qml_bridge
                developerBuild: _debug
                connectionsTabShown: tabs_section.connectionsTabShown
            }
            GeneralInfoSection {
                page: window
                width: common_section.width
            }
            AudioDeviceSettingsSection {
                bridge: _qml_bridge
                width: common_section.width
            }
            OperatorInterfaceSettingsSection {
                settings: appWindow.generalSettings
                visible: tabs_section.operatorTabShown
                width: common_section.width
            }
            ControlAreaSettingsSection {
                window: appWindow
                width: common_section.width
            }
            TabVisibilitySettingsSection {
                id: tabs_section
                generalSettings: appWindow.generalSettings
                leftSideSettings: appWindow.connectionsLeftAreaSettings
                rightSideSettings: appWindow.connectionsRightAreaSettings
                administrator: _qml_bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Admin
                developerBuild: _debug
                sectionWidth: common_section.width
            }
        }
    })";

// The Info section's logs dialog as the section holds it (closed), over
// the view model `%1`; and the same dialog empty.
const char* const kGeneralLogsDialogView = R"(Component {
        Item {
            id: host
            LogsDialog {
                width: Math.min(800, host.width)
                height: Math.min(600, host.height)
                debugLogger: %1
            }
        }
    })";
const char* const kGeneralEmptyDialogView = R"(Component {
        Item {
            id: host
            CommonIconlessDialog {
                width: Math.min(800, host.width)
                height: Math.min(600, host.height)
                title: "Logs"
                standardButtons: Dialog.Close
            }
        }
    })";

// The Info section's licences dialog as the section holds it (closed),
// with its one entry of the bridge's licence notice.
const char* const kGeneralLicencesDialogView = R"qml(Component {
        Item {
            ListModel {
                id: licence_model
                Component.onCompleted: licence_model.append({
                    title: "Qt (" + _qml_bridge.qtVersionDetails() + ")",
                    licenseTitle: "LGPLv3",
                    licenseText: _qml_bridge.thirdPartyLicenseLgplV3(),
                    sourceHyperlink: "<a href=\"https://www.qt.io/download-open-source\">Download source</a>",
                    textShown: false
                })
            }
            CommonIconlessDialog {
                id: licenses_dialog
                width: 400
                height: 500
                title: "Third-party licenses"
                standardButtons: Dialog.Close
                ListView {
                    id: licence_list
                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    spacing: 10
                    model: licence_model
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Rectangle {
                        id: entry
                        required property int index
                        required property string title
                        required property string licenseTitle
                        required property string licenseText
                        required property string sourceHyperlink
                        required property bool textShown
                        width: licence_list.width
                        implicitHeight: entry_column.implicitHeight + 10
                        color: licenses_dialog.palette.midlight
                        border.width: 1
                        border.color: licenses_dialog.palette.mid
                        Column {
                            id: entry_column
                            x: 5
                            y: 5
                            spacing: 5
                            Label {
                                width: licence_list.width - 10
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                                text: entry.title
                            }
                            Label {
                                textFormat: Text.PlainText
                                font.underline: true
                                text: "License: " + entry.licenseTitle + (entry.textShown ? " <hide>" : " <show>")
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                }
                            }
                            Label {
                                id: source_link
                                textFormat: Text.RichText
                                text: entry.sourceHyperlink
                                MouseArea {
                                    anchors.fill: parent
                                    acceptedButtons: Qt.NoButton
                                    cursorShape: source_link.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                                }
                            }
                            TextArea {
                                visible: entry.textShown
                                width: licence_list.width - 10
                                readOnly: true
                                wrapMode: TextEdit.Wrap
                                textFormat: TextEdit.PlainText
                                text: entry.licenseText
                            }
                        }
                    }
                }
            }
        }
    })qml";

// The page's restart notice and restore-defaults confirmation (closed).
const char* const kGeneralPageDialogsView = R"(Component {
        Item {
            CommonInfoDialog {
                message: "Please restart the application to apply the settings"
            }
            CommonConfirmDialog {
                title: "Reset to defaults"
                message: "Please confirm restoring default settings"
                standardButtons: Dialog.Ok | Dialog.Cancel
            }
        }
    })";

// The measured views.
enum class GeneralViewKind
{
    Page = 0,
    Plain = 1,
    Common = 2,
    Info = 3,
    Audio = 4,
    Operator = 5,
    Control = 6,
    Tabs = 7,
    LogsDialog = 8,
    LogsDialogEmptyLog = 9,
    EmptyDialog = 10,
    PageDialogs = 11,
    // The page over a bridge whose debug log is empty.
    PageEmptyLog = 12,
    Sections = 13,
    // An empty item: what any opening costs (two frames of the window).
    Empty = 14,
    LicencesDialog = 15,
};

// The controls of each kind a view makes, hidden ones included (and how
// many of them are hidden); a control's own parts are not counted.
struct ControlCounts
{
    int labels = 0;
    int checkBoxes = 0;
    int comboBoxes = 0;
    int textFields = 0;
    int buttons = 0;
    int sliders = 0;
    int spinBoxes = 0;
    int hidden = 0;

    int* Slot(const QQuickItem& item)
    {
        if (item.inherits("QQuickLabel"))
            return &labels;
        if (item.inherits("QQuickCheckBox"))
            return &checkBoxes;
        if (item.inherits("QQuickComboBox"))
            return &comboBoxes;
        if (item.inherits("QQuickTextField"))
            return &textFields;
        if (item.inherits("QQuickButton"))
            return &buttons;
        if (item.inherits("QQuickSlider"))
            return &sliders;
        if (item.inherits("QQuickSpinBox"))
            return &spinBoxes;
        return nullptr;
    }
    int Total() const { return labels + checkBoxes + comboBoxes + textFields + buttons + sliders + spinBoxes; }

    void Count(const QQuickItem& item)
    {
        for (QQuickItem* child : item.childItems())
        {
            if (int* slot = Slot(*child))
            {
                ++*slot;
                if (!child->isVisible())
                    ++hidden;
            }
            else
                Count(*child);
        }
    }
};

// The plain reference: as many plain controls of each kind as `counts`.
QString PlainView(const ControlCounts& counts)
{
    QString controls;
    const auto add = [&](int count, const char* pattern)
    {
        for (int i = 1; i <= count; ++i)
            controls += QStringLiteral("            ") + QString::fromLatin1(pattern).arg(i) + QLatin1Char('\n');
    };
    add(counts.labels, "Label { text: \"Setting %1\" }");
    add(counts.checkBoxes, "CheckBox { objectName: \"box%1\" }");
    add(counts.comboBoxes, "ComboBox { objectName: \"combo%1\"; model: [\"One\", \"Two\", \"Three\"] }");
    add(counts.textFields, "TextField { text: \"%1\" }");
    add(counts.buttons, "Button { text: \"Button %1\" }");
    add(counts.sliders, "Slider { objectName: \"slider%1\" }");
    add(counts.spinBoxes, "SpinBox { objectName: \"spin%1\" }");
    return QStringLiteral(R"(Component {
        Flow {
            flow: Flow.TopToBottom
            spacing: 2
%1        }
    })")
        .arg(controls);
}

class GeneralPageBench : public benchsupport::ShownViewBench
{
public:
    GeneralPageBench(GeneralViewKind kind, double sectionWidth, const ControlCounts& counts = {})
        : ShownViewBench(HostQml(kind, sectionWidth, counts),
                         QStringLiteral("GeneralSettings%1").arg(static_cast<int>(kind)),
                         {{"_qml_bridge", kind == GeneralViewKind::PageEmptyLog ? &Models().emptyBridge : &Models().bridge},
                          {"_empty_logger", &Models().emptyLogger}},
                         QSize(1500, 800))
    {
        if (!Models().error.isEmpty())
            m_error = Models().error;
        else if (m_view.Error().isEmpty())
        {
            // A release build's flag: the developer rows are made hidden.
            // A plain value, which the view's list of objects cannot carry.
            QQmlEngine::contextForObject(m_view.Root())
                ->engine()
                ->rootContext()
                ->setContextProperty(QStringLiteral("_debug"), false);
            Make();
            Relaid();
            if (View() == nullptr)
                m_error = QStringLiteral("the view was not made");
        }
    }

    ControlCounts Counts() const
    {
        ControlCounts counts;
        if (QQuickItem* view = View())
            counts.Count(*view);
        return counts;
    }
    // The rows the logs view's record list holds now (made though its
    // dialog is closed); -1 without a logs view.
    double LogRowsMade() const
    {
        QQuickItem* view = View();
        auto* list = view ? view->findChild<QQuickItem*>(QStringLiteral("recordList")) : nullptr;
        auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? static_cast<double>(content->childItems().size()) : -1;
    }
    double SectionWidth() const
    {
        QQuickItem* view = View();
        QQuickItem* common =
            view ? view->findChild<QQuickItem*>(QStringLiteral("commonClientSettingsSection")) : nullptr;
        return common ? common->width() : 0;
    }

private:
    static QString HostQml(GeneralViewKind kind, double sectionWidth, const ControlCounts& counts)
    {
        QString view;
        switch (kind)
        {
        case GeneralViewKind::Page:
        case GeneralViewKind::PageEmptyLog:
            view = QString::fromUtf8(kGeneralPageView);
            break;
        case GeneralViewKind::Sections:
            view = QString::fromUtf8(kGeneralSectionsView);
            break;
        case GeneralViewKind::LicencesDialog:
            view = QString::fromUtf8(kGeneralLicencesDialogView);
            break;
        case GeneralViewKind::Empty:
            view = QStringLiteral("Component { Item {} }");
            break;
        case GeneralViewKind::Plain:
            view = PlainView(counts);
            break;
        case GeneralViewKind::Common:
            view = QString::fromUtf8(kGeneralCommonView);
            break;
        case GeneralViewKind::Info:
            view = QString::fromUtf8(kGeneralInfoView);
            break;
        case GeneralViewKind::Audio:
            view = QString::fromUtf8(kGeneralAudioView);
            break;
        case GeneralViewKind::Operator:
            view = QString::fromUtf8(kGeneralOperatorView);
            break;
        case GeneralViewKind::Control:
            view = QString::fromUtf8(kGeneralControlView);
            break;
        case GeneralViewKind::Tabs:
            view = QString::fromUtf8(kGeneralTabsView);
            break;
        case GeneralViewKind::LogsDialog:
            view = QString::fromUtf8(kGeneralLogsDialogView).arg(QStringLiteral("_qml_bridge.debugLogger"));
            break;
        case GeneralViewKind::LogsDialogEmptyLog:
            view = QString::fromUtf8(kGeneralLogsDialogView).arg(QStringLiteral("_empty_logger"));
            break;
        case GeneralViewKind::EmptyDialog:
            view = QString::fromUtf8(kGeneralEmptyDialogView);
            break;
        case GeneralViewKind::PageDialogs:
            view = QString::fromUtf8(kGeneralPageDialogsView);
            break;
        }
        return QString::fromUtf8(kGeneralHostQml).arg(view).arg(sectionWidth);
    }
};

// What the page makes and the width it gives its sections, learnt once
// from a page made for it.
struct PageShape
{
    ControlCounts counts;
    double sectionWidth = 0;
    QString error;
};

const PageShape& Shape()
{
    static const PageShape shape = []
    {
        PageShape made;
        GeneralPageBench page(GeneralViewKind::Page, 0);
        made.error = page.Error();
        made.counts = page.Counts();
        made.sectionWidth = page.SectionWidth();
        if (made.error.isEmpty() && (made.counts.Total() == 0 || made.sectionWidth <= 0))
            made.error = QStringLiteral("the page shows no controls");
        return made;
    }();
    return shape;
}

std::unique_ptr<GeneralPageBench> MakeGeneralBench(GeneralViewKind kind)
{
    const PageShape& shape = Shape();
    auto bench = std::make_unique<GeneralPageBench>(kind, shape.sectionWidth, shape.counts);
    return bench;
}

void SetCountCounters(benchmark::State& state, const ControlCounts& counts)
{
    state.counters["controls"] = counts.Total();
    state.counters["hidden"] = counts.hidden;
    state.counters["labels"] = counts.labels;
    state.counters["check_boxes"] = counts.checkBoxes;
    state.counters["combo_boxes"] = counts.comboBoxes;
    state.counters["text_fields"] = counts.textFields;
    state.counters["buttons"] = counts.buttons;
    state.counters["sliders"] = counts.sliders;
    state.counters["spin_boxes"] = counts.spinBoxes;
}

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// Made until its first frame and the layouts it put off to the end of that
// turn are drawn. The arg: the GeneralViewKind.
void GeneralSettingsPageOpen(benchmark::State& state)
{
    ScopedBenchWaveAudio devices;
    WarningRecorder warnings;
    {
        if (!Shape().error.isEmpty())
        {
            state.SkipWithError(Shape().error.toStdString().c_str());
            return;
        }
        const std::unique_ptr<GeneralPageBench> bench = MakeGeneralBench(static_cast<GeneralViewKind>(state.range(0)));
        if (!ReadyOrSkip(state, *bench))
            return;
        const ControlCounts counts = bench->Counts();
        if (!benchsupport::TimeOpenings(state, *bench))
            return;
        SetCountCounters(state, counts);
        state.counters["log_rows_made"] = bench->LogRowsMade();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(GeneralSettingsPageOpen)
    ->DenseRange(static_cast<int>(GeneralViewKind::Page), static_cast<int>(GeneralViewKind::LicencesDialog))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A view (the arg: a GeneralViewKind; the plain reference itself checks
// the pairing) and the plain reference in pairs, the first of each pair
// alternating; the time is the view's, "ratio" the median of the pairs'.
void GeneralSettingsPageSideBySide(benchmark::State& state)
{
    ScopedBenchWaveAudio devices;
    WarningRecorder warnings;
    {
        if (!Shape().error.isEmpty())
        {
            state.SkipWithError(Shape().error.toStdString().c_str());
            return;
        }
        const std::unique_ptr<GeneralPageBench> measured =
            MakeGeneralBench(static_cast<GeneralViewKind>(state.range(0)));
        const std::unique_ptr<GeneralPageBench> plain = MakeGeneralBench(GeneralViewKind::Plain);
        if (!ReadyOrSkip(state, *measured) || !ReadyOrSkip(state, *plain))
            return;
        const ControlCounts measuredCounts = measured->Counts();
        const ControlCounts plainCounts = plain->Counts();
        if (plainCounts.Total() != Shape().counts.Total())
        {
            state.SkipWithError("the plain reference does not make as many controls as the page");
            return;
        }
        measured->Drop();
        plain->Drop();
        benchsupport::TimeOpeningPairs(state, *measured, *plain,
                                       [](GeneralPageBench& bench)
                                       {
                                           bench.Make();
                                           bench.Relaid();
                                       });
        SetCountCounters(state, measuredCounts);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(GeneralSettingsPageSideBySide)
    ->DenseRange(static_cast<int>(GeneralViewKind::Page), static_cast<int>(GeneralViewKind::LicencesDialog))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);
} // namespace generalsettingsbench
} // namespace

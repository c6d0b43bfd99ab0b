// The shared pieces of every view, used by their qualified names
// (`Common.ObjectTextField`, `Common.ApplyUnsavedDialog`). This item is never
// shown: it only names the pieces. Each one's body is the file
// common/Common<Name>.qml, so that no single file carries them all; a piece
// built on another derives from that one's body.
import QtQuick
import admin.gui

Item {
    // Text fields and the editors of one property of an object.
    component OrvTextField: CommonOrvTextField {}
    component ReadOnlyTextField: CommonReadOnlyTextField {}
    component IntTextField: CommonIntTextField {}
    component ObjectTextField: CommonObjectTextField {}
    component ObjectIntTextField: CommonObjectIntTextField {}
    component ObjectDoubleTextField: CommonObjectDoubleTextField {}
    component ObjectSpinBox: CommonObjectSpinBox {}
    component ObjectCheckBox: CommonObjectCheckBox {}
    component ObjectOptionalCheckBox: CommonObjectOptionalCheckBox {}
    component ObjectTristateCheckBox: CommonObjectTristateCheckBox {}
    component ObjectComboBox: CommonObjectComboBox {}
    component OrvAdminCheckBox: CommonOrvAdminCheckBox {}
    component OrvAdminComboBox: CommonOrvAdminComboBox {}
    component DoubleLabel: CommonDoubleLabel {}
    component ContextMenuMouseArea: CommonContextMenuMouseArea {}

    // Dialogs, buttons and menu items.
    component DimDialog: CommonDimDialog {}
    component IconlessDialog: CommonIconlessDialog {}
    component IconDialog: CommonIconDialog {}
    component WarningDialog: CommonWarningDialog {}
    component ConfirmDialog: CommonConfirmDialog {}
    component InfoDialog: CommonInfoDialog {}
    component LoadingDialog: CommonLoadingDialog {}
    component DeviceConfirmationDialog: CommonDeviceConfirmationDialog {}
    component ConfirmDeviceDisableDialog: CommonConfirmDeviceDisableDialog {}
    component ConfirmMultipleDeviceDisableDialog: CommonConfirmMultipleDeviceDisableDialog {}
    component ApplyUnsavedDialog: CommonApplyUnsavedDialog {}
    component ResetTestModesDialog: CommonResetTestModesDialog {}
    component OrvButton: CommonOrvButton {}
    component DeviceEnableDisableButton: CommonDeviceEnableDisableButton {}
    component FitContentButton: CommonFitContentButton {}
    component IconButton: CommonIconButton {}
    component ToolBarButton: CommonToolBarButton {}
    component CheckableButton: CommonCheckableButton {}
    component ExpandItem: CommonExpandItem {}
    component ContextMenuItem: CommonContextMenuItem {}
    component ShortcutText: CommonShortcutText {}

    // Table header cells, scrolling pages, a resizable item and grid labels.
    component HeaderDelegate: CommonHeaderDelegate {}
    component ScrollFlickable: CommonScrollFlickable {}
    component ScrollFlickableHorizontal: CommonScrollFlickableHorizontal {}
    component ResizableItem: CommonResizableItem {}
    component GridLabel: CommonGridLabel {}

    // Tabbed areas: lazily created pages, their tabs and stack.
    component LazyLoader: CommonLazyLoader {}
    component LazyTabButton: CommonLazyTabButton {}
    component LazyTabBar: CommonLazyTabBar {}
    component LazyStack: CommonLazyStack {}

    // Save dialogs of the export files.
    component CsvFileDialog: CommonCsvFileDialog {}
    component XlsxFileDialog: CommonXlsxFileDialog {}

    // The collapsible group box of the property pages.
    component AdminGroupBox: CommonAdminGroupBox {}

    // A multi-line text and a range of two bounds over an object.
    component ObjectTextArea: CommonObjectTextArea {}
    component ObjectRangeSlider: CommonObjectRangeSlider {}

    // Date-time, address and port fields and link lamps.
    component DateTimeValidateField: CommonDateTimeValidateField {}
    component DateTimePickerField: CommonDateTimePickerField {}
    component DateTimeField: CommonDateTimeField {}
    component IpTextField: CommonIpTextField {}
    component ObjectIpTextField: CommonObjectIpTextField {}
    component ObjectIpTextFieldWithConnectionIndicator: CommonObjectIpTextFieldWithConnectionIndicator {}
    component ObjectConnectionIndicator: CommonObjectConnectionIndicator {}
    component ObjectConnectionIndicatorWithLabel: CommonObjectConnectionIndicatorWithLabel {}
    component PortTextField: CommonPortTextField {}
    component ObjectPortField: CommonObjectPortField {}

    // Vertical spin boxes: integer, decimal, and the gain of an audio slider.
    component VerticalSpinBox: CommonVerticalSpinBox {}
    component VerticalDecimalSpinBox: CommonVerticalDecimalSpinBox {}
    component AudioSpinBox: CommonAudioSpinBox {}

    // The date-time field of the interval filters and the calendar popup it opens.
    component DateTimePickerPopup: CommonDateTimePickerPopup {}
    component DateTimeFilterTextField: CommonDateTimeFilterTextField {}

    // Window buttons: logout, full screen, and the matrix's logout.
    component LogoutButton: CommonLogoutButton {}
    component FullscreenButton: CommonFullscreenButton {}
    component MatrixLogoutButton: CommonMatrixLogoutButton {}

    // Fixed-width fields of the connection form.
    component IpTextFieldExt: CommonIpTextFieldExt {}
    component PortTextFieldExt: CommonPortTextFieldExt {}
    component OrvTextFieldExt: CommonOrvTextFieldExt {}

    // The search box of the tables and its row with a show toggle.
    component SearchControls: CommonSearchControls {}
    component SearchRow: CommonSearchRow {}

    // Status icons of a row and the row of ten that the trees show.
    component StatusImage: CommonStatusImage {}
    component WorkErrorStatusImage: CommonWorkErrorStatusImage {}
    component PflStatusImage: CommonPflStatusImage {}
    component ToneStatusImage: CommonToneStatusImage {}
    component LoopStatusImage: CommonLoopStatusImage {}
    component LoopAndToneRedImage: CommonLoopAndToneRedImage {}
    component ControlledStatusImage: CommonControlledStatusImage {}
    component SpecificStatusImage: CommonSpecificStatusImage {}
    component RemoteControlledStatusImage: CommonRemoteControlledStatusImage {}
    component VolumeOffStateImage: CommonVolumeOffStateImage {}
    component HeadsetStatusImage: CommonHeadsetStatusImage {}
    component InAutomationStatusImage: CommonInAutomationStatusImage {}
    component StatusRow: CommonStatusRow {}

    // The VU picture of an abonent, the RTP stream lamps of a device and a
    // plain activity lamp.
    component VuIndicator: CommonVuIndicator {}
    component RtpStateBulb: CommonRtpStateBulb {}
    component RtpStateRow: CommonRtpStateRow {}
    component ActivityIndicator: CommonActivityIndicator {}
}

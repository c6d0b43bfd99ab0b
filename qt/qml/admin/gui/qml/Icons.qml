// Every picture of the interface by name: views bind an image's or a
// button's source to an entry (`Icons.warningWhite`) and never write a path.
// Each entry is the picture's full resource URL, so it resolves the same from
// every file. The connection entries and the row's PFL listening entries leave
// out the extension: the image loader finds the file by trying its formats'
// extensions. A picture's size is in its name: "20x20", "32x32", "12x12",
// "_16", "24dp", "36dp" give the sides in pixels; a name without one is
// 48 x 48. Generic actions are pictures of the Breeze icon theme, copied by
// the build (admin/gui/CMakeLists.txt); the others are our own drawings in
// resources/images.
pragma Singleton

import QtQml

QtObject {
    // Connection actions (32 x 32)
    readonly property string connAutoFollow: "qrc:/qt/qml/admin/gui/qml/resources/images/connections/32x32_auto_follow"
    readonly property string connConnect: "qrc:/qt/qml/admin/gui/qml/resources/images/connections/32x32_connect"
    readonly property string connDisconnect: "qrc:/qt/qml/admin/gui/qml/resources/images/connections/32x32_disconnect"
    readonly property string connFollow: "qrc:/qt/qml/admin/gui/qml/resources/images/connections/32x32_follow"
    readonly property string connJump: "qrc:/qt/qml/admin/gui/qml/resources/images/connections/32x32_jump"

    // PFL states of a row (20 x 20): blue while active, white or black by the row's background
    readonly property string pflListeningBlue: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLListeningBlue"
    readonly property string pflListeningWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLListeningWhite"
    readonly property string pflListeningBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLListeningBlack"
    readonly property string pflDialogueBlue: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLDialogueBlue.svg"
    readonly property string pflDialogueWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLDialogueWhite.svg"
    readonly property string pflDialogueBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLDialogueBlack.svg"
    readonly property string pflSpeakingBlue: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLSpeakingBlue.svg"
    readonly property string pflSpeakingWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLSpeakingWhite.svg"
    readonly property string pflSpeakingBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLSpeakingBlack.svg"

    // Work errors and warnings (20 x 20)
    readonly property string warningYellow: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20WarningYellow.svg"
    readonly property string warningWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20WarningWhite.svg"
    readonly property string warningBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20WarningBlack.svg"
    readonly property string warningRed: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20WarningRed.svg"

    // Test modes (20 x 20)
    readonly property string testModeToneRed: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20ToneRed.svg"
    readonly property string testModeTone2Red: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20Tone2Red.svg"
    readonly property string testModeLoopRed: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopRed.svg"
    readonly property string testModeLoopBackRed: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopBackRed.svg"
    readonly property string testModeLoopAndToneRed: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopAndToneRed.svg"
    readonly property string testModeLoopAndTone2Red: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopAndTone2Red.svg"
    readonly property string testModeToneWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20ToneWhite.svg"
    readonly property string testModeTone2White: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20Tone2White.svg"
    readonly property string testModeLoopWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopWhite.svg"
    readonly property string testModeLoopBackWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopBackWhite.svg"
    readonly property string testModeToneBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20ToneBlack.svg"
    readonly property string testModeTone2Black: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20Tone2Black.svg"
    readonly property string testModeLoopBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopBlack.svg"
    readonly property string testModeLoopBackBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/test_modes/20x20LoopBackBlack.svg"

    // Control by a panel or a remote device (20 x 20)
    readonly property string controlBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20ControlBlack.svg"
    readonly property string controlWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20ControlWhite.svg"
    readonly property string remoteControlledBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20PanelBlack.svg"
    readonly property string remoteControlledWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/20x20PanelWhite.svg"

    // DECT and SIP registration states (20 x 20)
    readonly property string dectOnlineBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20DECT_onlineBlack.svg"
    readonly property string dectOnlineWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20DECT_onlineWhite.svg"
    readonly property string dectRegerrorBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20DECT_regerrorBlack.svg"
    readonly property string dectRegerrorWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20DECT_regerrorWhite.svg"
    readonly property string sipConnectingBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_connectingBlack.svg"
    readonly property string sipConnectingWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_connectingWhite.svg"
    readonly property string sipConversationBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_conversationBlack.svg"
    readonly property string sipConversationWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_conversationWhite.svg"
    readonly property string sipDisabledBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_disabledBlack.svg"
    readonly property string sipDisabledWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_disabledWhite.svg"
    readonly property string sipOnlineBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_onlineBlack.svg"
    readonly property string sipOnlineWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_onlineWhite.svg"
    readonly property string sipRegErrorBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_regerrorBlack.svg"
    readonly property string sipRegErrorWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20SIP_regerrorWhite.svg"

    // Headset, microphone and speaker states (20 x 20)
    readonly property string headsetBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20HeadsetBlack.svg"
    readonly property string headsetWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20HeadsetWhite.svg"
    readonly property string micOffBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20Mic_offBlack.svg"
    readonly property string micOffWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20Mic_offWhite.svg"
    readonly property string speakerMicOffBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20Speaker_mic_offBlack.svg"
    readonly property string speakerMicOffWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20Speaker_mic_offWhite.svg"
    readonly property string speakerOffBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20Speaker_offBlack.svg"
    readonly property string speakerOffWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20Speaker_offWhite.svg"

    // The reset button's picture is the common module's (12 x 12)
    readonly property string reset: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/button_icons/12x12Reset.svg"

    // Control buttons (20 x 20, tinted by the button)
    readonly property string listeningControl: "qrc:/qt/qml/admin/gui/qml/resources/images/button_icons/20x20Listening_Control.svg"
    readonly property string speakingControl: "qrc:/qt/qml/admin/gui/qml/resources/images/button_icons/20x20Speaking_Control.svg"
    readonly property string dialogueControl: "qrc:/qt/qml/admin/gui/qml/resources/images/button_icons/20x20Dialogue_Control.svg"
    readonly property string tone1Control: "qrc:/qt/qml/admin/gui/qml/resources/images/button_icons/20x20Tone1_Control.svg"
    readonly property string tone2Control: "qrc:/qt/qml/admin/gui/qml/resources/images/button_icons/20x20Tone2_Control.svg"
    readonly property string loopControl: "qrc:/qt/qml/admin/gui/qml/resources/images/button_icons/20x20Loop_Control.svg"
    readonly property string loopBackControl: "qrc:/qt/qml/admin/gui/qml/resources/images/button_icons/20x20LoopBack_Control.svg"

    // The extended level control's side buttons (20 x 20, tinted by the
    // button): the side's tone, tone 2, the loop, both together, loop back
    readonly property string sideTone: "qrc:/qt/qml/admin/gui/qml/resources/images/control/20x20Tone.svg"
    readonly property string sideTone2: "qrc:/qt/qml/admin/gui/qml/resources/images/control/20x20Tone2.svg"
    readonly property string sideLoop: "qrc:/qt/qml/admin/gui/qml/resources/images/control/20x20FBLoop.svg"
    readonly property string sideToneLoop: "qrc:/qt/qml/admin/gui/qml/resources/images/control/20x20ToneFBLoop.svg"
    readonly property string sideTone2Loop: "qrc:/qt/qml/admin/gui/qml/resources/images/control/20x20Tone2FBLoop.svg"
    readonly property string sideLoopBack: "qrc:/qt/qml/admin/gui/qml/resources/images/control/20x20FFLoop.svg"

    // Search row: 16 x 16; the two toggles 48 x 48
    readonly property string search: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_search_black_16.svg"
    readonly property string caseSensitive: "qrc:/qt/qml/admin/gui/qml/resources/images/case_sensitive.svg"
    readonly property string wholeWord: "qrc:/qt/qml/admin/gui/qml/resources/images/whole_word.svg"
    readonly property string clearFilter: "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_delete_sweep_black_16.svg"

    // Window and list actions: "24dp" 24 x 24, "36dp" 36 x 36
    readonly property string add: "qrc:/qt/qml/admin/gui/qml/resources/images/add_24dp.svg"
    readonly property string deleteIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/delete_24dp.svg"
    readonly property string logoutIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_logout_black_24dp.svg"
    readonly property string fullscreenIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/fullscreen_24dp.svg"
    readonly property string fullscreenExitIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/fullscreen_exit_24dp.svg"
    readonly property string backIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/round_arrow_back_black_24dp.svg"
    readonly property string expandLessIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_expand_less_black_36dp.svg"
    readonly property string expandLessWhiteIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_expand_less_white_36dp.svg"
    readonly property string expandMoreIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_expand_more_black_36dp.svg"
    // The arrow of something collapsed, pointing right as a tree row's.
    readonly property string expandRightIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_chevron_right_black_36dp.svg"

    // Managed panels: the PFL pictures, active blue, inactive black
    readonly property string managedPanelSpeakingOn: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLSpeakingBlue.svg"
    readonly property string managedPanelSpeakingOff: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLSpeakingBlack.svg"
    readonly property string managedPanelListeningOn: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLListeningBlue.svg"
    readonly property string managedPanelListeningOff: "qrc:/qt/qml/admin/gui/qml/resources/images/pfl/20x20PFLListeningBlack.svg"

    // Matrix buttons (48 x 48, stretched over the button): raised at rest,
    // sunken while pressed. No extension: the button appends "_dark" for the
    // dark scheme's picture, and the loader finds the file.
    readonly property string managerButtonRest: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/ManagerButtonRest"
    readonly property string managerButtonPush: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/ManagerButtonPush"
    // The operator field's buttons (48 x 48, a nine-patch stretched over the
    // button): raised at rest, sunken while pressed; "_dark" appended for
    // the dark scheme, as for the matrix buttons.
    readonly property string fieldButtonRest: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/FieldButtonRest"
    readonly property string fieldButtonPush: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/FieldButtonPush"
    // A field button's matrix connection (48 x 48, "_dark" appended for the
    // dark scheme): partners, a group with a replication master (its master,
    // another member), a conference; each also blocked.
    readonly property string matrixDialogue: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/Dialogue"
    readonly property string matrixMasterConference: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/MasterConference"
    readonly property string matrixMasterDialogue: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/MasterDialogue"
    readonly property string matrixConference: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/Conference"
    readonly property string matrixBlockedDialogue: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/BlockedDialogue"
    readonly property string matrixBlockedMasterConference: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/BlockedMasterConference"
    readonly property string matrixBlockedMasterDialogue: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/BlockedMasterDialogue"
    readonly property string matrixBlockedConference: "qrc:/qt/qml/admin/gui/qml/resources/images/operator/BlockedConference"
    // The field's toolbar toggles and buttons (36 x 36, tinted by the
    // button): the layouts list, editing, the search, the properties, full
    // screen and back
    readonly property string matrixLayoutsListIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_view_list_black_36dp.svg"
    readonly property string matrixEditIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_edit_black_36dp.svg"
    readonly property string matrixSearchIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_search_black_36dp.svg"
    readonly property string matrixPropertiesIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_more_horiz_black_36dp.svg"
    readonly property string matrixFullscreenIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_fullscreen_black_36dp.svg"
    readonly property string matrixFullscreenExitIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_fullscreen_exit_black_36dp.svg"
    // The matrix's logout button (36 x 36)
    readonly property string matrixLogoutIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_logout_black_36dp.svg"
    // The compact area's drawer button (36 x 36)
    readonly property string menuIcon: "qrc:/qt/qml/admin/gui/qml/resources/images/round_menu_black_36dp.svg"

    // The tree pages' expand button (16 x 16): all rows collapsed, all expanded
    readonly property string collapseAll: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_collapse_all_16.svg"
    readonly property string expandAll: "qrc:/qt/qml/admin/gui/qml/resources/images/outline_expand_all_16.svg"

    // Settings button (16 x 16)
    readonly property string settingsButton: "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_settings_black_16.svg"

    // Automation (20 x 20)
    readonly property string automationBlack: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20AutomationBlack.svg"
    readonly property string automationWhite: "qrc:/qt/qml/admin/gui/qml/resources/images/specific_icons/20x20AutomationWhite.svg"
}

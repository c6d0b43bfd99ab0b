/*
 * Gives the column heading of a role, in a full and a compact form, in the current language. A
 * constant table holds the English texts, and both public functions find the role's row in it and
 * pass the chosen text through one translation step. Nothing is cached: the text is looked up at
 * each call, so a heading asked for after a change of translator comes out in the new language. A
 * role without a row, such as a custom one, gets an empty string.
 */
#include "entries/RoleTitles.h"

#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <iterator>

namespace OrvAdmin::Ui
{
namespace
{
// The translation is found by this context together with the English text, so it must equal the
// context written in each row of the table. The rows repeat it as a literal because Qt's `lupdate`
// tool collects the texts from the source and needs to see the string itself. If the two drifted
// apart, the lookups would find nothing and the English text would be shown.
constexpr char kContext[] = "OrvAdmin::Ui::IntercomDataManager";

// One heading of the table. The defaults of the last two fields keep most rows short: a row with
// only a role and a title has the same heading in both forms and is translated. Fields are filled
// in order, so the "VOX" row has to write a null compact title to reach the flag after it. The
// defaults belong to the members, which C++14 and later allow in a type filled by a braced list.
struct RoleTitleRow
{
    // Expected once in the table: the search stops at the first row with the role, so a second row
    // for it would not be reached.
    Role role;
    // The English text, which is also the key of the translation. `QT_TRANSLATE_NOOP` only marks
    // it for collection and leaves the plain literal, since the table is made at compile time,
    // before a translator can be installed. Changing the wording here therefore also detaches the
    // text from its existing translations. Rows with the same text, like "Identifier" for
    // `TreeId`, `DeviceId` and `AbonentId`, share one translation.
    const char* title;
    // Null: the compact title is the title.
    const char* shortTitle = nullptr;
    // "VOX" reads the same in every language.
    bool translated = true;
};

// The device tree's columns, then the roles only the spreadsheet exports
// and the connections tree show.
constexpr RoleTitleRow kRoleTitles[] = {
    {Role::TreeTitleOrId, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Title")},
    {Role::TreeId, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Identifier"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "ID")},
    {Role::TreeType, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Type")},
    {Role::VuIndicator, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Volume indicator"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Vol")},
    {Role::Status, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Status")},
    {Role::RtpState, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "RTP")},
    {Role::Comment, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Comment")},
    {Role::Enabled, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Enabled")},
    {Role::IcomSelfRole, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Role")},
    {Role::IcomSelfOperationMode, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Mode")},
    {Role::IcomSelfConnectState, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Abonent state"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "State")},
    {Role::IcomOppositeConnectState, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Partner state"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Partner")},
    {Role::IcomSelfSpeakControlMode, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Speak")},
    {Role::IcomSelfStateControlMode, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Switch state")},
    {Role::IcomSelfTapMode, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Tap")},
    {Role::IcomSelfVoxMode, "VOX", nullptr, false},
    {Role::SlotName, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Slot name")},
    {Role::ChannelInGain, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection In Lvl"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Conn. In Lvl")},
    {Role::ChannelOutGain, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection Out Lvl"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Conn. Out Lvl")},
    {Role::DeviceId, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Identifier"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "ID")},
    {Role::DeviceAbonentsCount, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Abonents count"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Abonents")},
    {Role::DeviceEnabled, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Device enabled"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Enabled")},
    {Role::DeviceConnectionState, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection state"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection")},
    {Role::DeviceConnectionStateA1, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection A1"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "A1")},
    {Role::DeviceConnectionStateA2, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection A2"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "A2")},
    {Role::DeviceConnectionStateB1, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection B1"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "B1")},
    {Role::DeviceConnectionStateB2, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Connection B2"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "B2")},
    {Role::DeviceUseOwnRtpQueueParams, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Custom buffer"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Buffer")},
    {Role::DeviceVx6xxUseScreensaver, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Screensaver")},
    {Role::DeviceVx6xxCurrentPage, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Active page"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Page")},
    {Role::DeviceVx612UseHeadset, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Headset")},
    {Role::DeviceVx612SpeakerVolume, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Speaker volume")},
    {Role::DeviceVx612MicVolume, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Microphone sensitivity")},
    {Role::DeviceVx612HideMissedCallTime, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Missed call")},
    {Role::DeviceVx612AllowChangeIoDevice,
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Allow headset switch")},
    {Role::AbonentId, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Identifier"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "ID")},
    {Role::AbonentTitle, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Title")},
    {Role::AbonentMatrixGroupName, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Matrix group"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "MTX group")},
    {Role::AbonentGlobalAutoMuteEnabled, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Auto mute")},
    {Role::AbonentInGain, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "In")},
    {Role::AbonentOutGain, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Out")},
    {Role::DeviceError, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Error")},
    {Role::DeviceLAN1, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "LAN1")},
    {Role::DeviceLAN2, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "LAN2")},
    {Role::DeviceServerRtpPort, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "RTP Port")},
    {Role::DeviceSoftVersion, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Software ver.")},
    {Role::DeviceVersion, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Firmware ver.")},
    {Role::DeviceFPVersion, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Front panel ver."),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "FP ver.")},
    {Role::DeviceMacAddr, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "MAC-address (Net 1)")},
    {Role::DeviceMacAddr2, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "MAC-address (Net 2)")},
    {Role::NoiseGateEnabled, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Noise Gate Enabled")},
    {Role::NoiseGateThresholdDb, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Noise Gate Threshold")},
    {Role::FreeSlotType, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Free slot type")},
    {Role::SlotGroupDescription, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Group Description")},
    {Role::DeviceDiagTestState, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Diagnostic state"),
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Diag.")},
    {Role::DeviceTitle, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Title")},
    {Role::DeviceType, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Device type")},
    {Role::DeviceAlwaysOneAbonent,
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Device always has one abonent")},
    {Role::DeviceVx6xxForcedScreensaver, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Forced screensaver")},
    {Role::AbonentChannelScreensPerPage,
     QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Abonent channel screens per page")},
    {Role::WorkError, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Work error")},
    {Role::WorkErrorDesc, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Work error description")},
    {Role::Controlled, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Abonent Controlled")},
    {Role::AbonentEnabled, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Abonent enabled")},
    {Role::Id, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Id")},
    {Role::SlotType, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Slot type")},
    {Role::IcomConnectionType, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Icom connection type")},
    {Role::IcomConnectionDescription, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Description")},
    {Role::IcomConnectionSubtype, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Subtype")},
    {Role::IcomConnectionReplicationMasterName, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "RM Name")},
    {Role::IcomOppositeTitle, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Opposite title")},
    {Role::IcomSelfInGain, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "In gain")},
    {Role::IcomSelfOutGain, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Out gain")},
    {Role::VuText, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Vu text")},
    {Role::TestMode, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Test Mode")},
    {Role::PflType, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Pfl type")},
    {Role::SpecificIcon, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Specific icon")},
    {Role::NoiseGate, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Noise Gate")},
    {Role::AbonentInLevel, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Input level")},
    {Role::IcomConnectionBlocked, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Blocked")},
    {Role::IcomConnectionAutoMuteEnabled, QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Auto mute")},
};

// Goes through the table from the start, so the order of the rows does not matter for the result
// and a new row may be put anywhere. Null means that the role has no heading, and both callers
// test for it.
const RoleTitleRow* FindRow(int role)
{
    // The row's role is turned into an int, not the argument into a `Role`, so any number may be
    // asked for, including custom roles that are not enumerators.
    const auto* const at = std::find_if(std::begin(kRoleTitles), std::end(kRoleTitles),
                                        [role](const RoleTitleRow& row) { return static_cast<int>(row.role) == role; });
    // The end of the table is not a row and must not be read, so it becomes null. A found row lies
    // in a constant with static lifetime, so the pointer stays good after the return.
    return at != std::end(kRoleTitles) ? at : nullptr;
}

// The text is passed beside the row because the caller chooses between the full and the compact
// one; the row only tells whether to translate it. The flag thus holds for both texts of a row.
QString Text(const RoleTitleRow& row, const char* text)
{
    // `translate` gives back the English text when no translation is found, so a heading is not
    // lost for lack of one. "VOX" skips the lookup and is the same in every language.
    return row.translated ? QCoreApplication::translate(kContext, text) : QString::fromUtf8(text);
}
} // namespace

// The full heading: `TreeId` gives the translation of "Identifier", `IcomSelfVoxMode` gives "VOX"
// as it stands.
QString RoleTitle(int role)
{
    const RoleTitleRow* row = FindRow(role);
    // An unknown role gives a null `QString`, which is also empty, so the caller can test the
    // result with `isEmpty`.
    return row != nullptr ? Text(*row, row->title) : QString();
}

// The compact heading. `TreeId` gives the translation of "ID", while `Comment` has no compact text
// and gives the same as `RoleTitle`. A role has a compact heading exactly when it has a full one.
QString RoleShortTitle(int role)
{
    const RoleTitleRow* row = FindRow(role);
    // Must come before the return below, which reads the row's fields.
    if (row == nullptr)
        return {};
    // The choice falls back on null only, so an empty compact text in a row would be taken as it
    // is. The chosen text is translated on its own: "Vol" needs its own translation beside "Volume
    // indicator".
    return Text(*row, row->shortTitle != nullptr ? row->shortTitle : row->title);
}
} // namespace OrvAdmin::Ui

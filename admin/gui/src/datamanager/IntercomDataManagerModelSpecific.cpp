// The settings only one family of device models carries (the panels' pages,
// gains and menus, the VX-604's boards, the matrix panel's slots, the SIP
// gateway's transports, trunks, desktop clients, media servers) and the
// codec parameters, compared as a device change notification carries them.
// Each present field is read as the loader reads it, stored where it
// differs, refreshed on the device's object like any other field (the
// object's edits of other fields stay) and its roles collected.

#include "datamanager/IntercomDataManager.h"

#include "entries/SharedTexts.h"
#include "entryobjects/DeviceDesktopObject.h"
#include "entryobjects/DeviceMerivoObject.h"
#include "entryobjects/DeviceSipProxyObject.h"
#include "entryobjects/DeviceTrunkObject.h"
#include "entryobjects/DeviceVx604Object.h"
#include "entryobjects/DeviceVx612Object.h"
#include "entryobjects/DeviceVx6xxObject.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/DeviceSpecificPanel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;


// One notification's comparison of a block: the stored block, the block the
// record reads as, and where the changes are recorded.
template <class Block> struct SpecificStep
{
    // A reference into the device entry's own block, so a write here changes the entry at once.
    // The step copies none of its three members and has to be dropped before any of them goes
    // away.
    Block& stored;
    const Block& fresh;
    IntercomDataManager::DeviceChange& change;

    // The member, when the record carries it: stored where it differs, the
    // object's refresh run (when there is the object) and the roles added.
    template <class T, class Object>
    bool Field(bool present, T Block::*member, Object* object, void (Object::*refresh)(),
               std::initializer_list<Role> roles = {})
    {
        // An absent member must be ruled out first: the fresh block then holds just the value
        // given for missing input, and comparing it would overwrite a good setting. A present but
        // equal member also ends here, so no refresh runs and nothing is flagged.
        if (!present || stored.*member == fresh.*member)
            return false;
        // The store comes before the refresh below, because the refresh is handed no value and the
        // new one must already be in the entry when it runs.
        stored.*member = fresh.*member;
        change.changed = true;
        // Roles pile up over the whole notification, so one already listed is skipped. If the
        // headset switch and a gain both change, DeviceVx612MicVolume is appended by the first and
        // left alone by the second.
        for (const Role role : roles)
            if (!change.roles.contains(static_cast<int>(role)))
                change.roles.append(static_cast<int>(role));
        // Without an object, or with one of another class whose cast gave null, the entry is still
        // updated. A null refresh is allowed as well and leaves the announcement to the caller, as
        // ApplyVx632 does for the matrix id.
        if (object != nullptr && refresh != nullptr)
            (object->*refresh)();
        // True means the value was really replaced, so a caller can tie extra work to an actual
        // change.
        return true;
    }
};

// Deduces the block type from the arguments, which must both be of that one type. ApplyScreensaver
// relies on this: its parameters are typed as the screensaver part, so the step sees that part and
// not the larger block around it.
template <class Block> SpecificStep<Block> MakeStep(Block& stored, const Block& fresh,
                                                    IntercomDataManager::DeviceChange& change)
{
    return SpecificStep<Block>{stored, fresh, change};
}

// The screensaver of a panel or a VX-604, refreshed through its object.
void ApplyScreensaver(ScreensaverData& stored, const ScreensaverData& fresh, bool present,
                      DeviceScreensaverConfigObject* saver, IntercomDataManager::DeviceChange& change)
{
    using Saver = DeviceScreensaverConfigObject;
    // Panels and the VX-604 pass their whole block here and it binds as ScreensaverData, so one
    // function serves both. A single presence flag covers the four fields, since they arrive
    // together in the record's screensaver section.
    auto step = MakeStep(stored, fresh, change);
    // The one screensaver field with a role. The three after it set the changed flag and refresh
    // the object, but name no role for a view to update.
    step.Field(present, &ScreensaverData::useScreensaver, saver, &Saver::refreshUseScreensaver,
               {Role::DeviceVx6xxUseScreensaver});
    step.Field(present, &ScreensaverData::screensaverOnTimeS, saver, &Saver::refreshScreensaverOnTimeS);
    step.Field(present, &ScreensaverData::screensaverText, saver, &Saver::refreshScreensaverText);
    step.Field(present, &ScreensaverData::forcedScreensaver, saver, &Saver::refreshForcedScreensaver);
}

// The slots of a panel that shows its one abonent take the new page names:
// each renamed page's slots, and those of a page no longer listed, lose or
// change their page title. Other panels leave their slots as they are.
void RenamePages(const std::vector<OrvanelCommon::Vx6xxPageInfo>& before,
                 const std::vector<OrvanelCommon::Vx6xxPageInfo>& after, IntercomDataManager::DeviceChange& change)
{
    // Works on the slots of the entry behind the change, not on the object. It needs the page
    // lists from before and after the update, so it has to be called while the entry still holds
    // the old list.
    DeviceEntry& device = change.device;
    if (!device.alwaysOneAbonent || device.abonents.size() != 1)
        return;
    AbonentEntry& abonent = device.abonents.front();
    // Page numbers are turned into slot numbers by multiplying with this value. At zero no page
    // covers a slot, so there is nothing to rename.
    const std::uint64_t perPage = abonent.slotsPerPage;
    if (perPage == 0)
        return;
    // Pages count from zero. With 12 slots per page, page 2 covers slots 24 to 35; if the abonent
    // has 30 slots, the upper bound is cut to 30 and slots 24 to 29 are handled.
    const auto apply = [&](std::uint64_t page, const QString& title) {
        const std::uint64_t count = abonent.channelSlots.size();
        // A page that starts behind the last slot is skipped. With 12 per page and 24 slots, page
        // 2 would start at 24 and has no slot to name.
        if (page * perPage >= count)
            return;
        for (std::uint64_t number = page * perPage; number < std::min(count, (page + 1) * perPage); ++number)
        {
            // The slot's address becomes the key in slotRoles below. The slot vector must
            // therefore not be reallocated until those roles have been used, or the keys would
            // dangle.
            SlotEntry& slot = abonent.channelSlots[number];
            slot.groupDescription = title;
            // The old prefix is copied before UpdatePrefix recomputes it, so the comparison that
            // follows can tell whether the new title shows in the slot at all.
            const QString prefix = slot.prefix;
            slot.UpdatePrefix();
            // Listed pages are applied whether renamed or not, and this test filters out the slots
            // that look the same as before. They get no role and do not set the changed flag.
            if (slot.prefix == prefix)
                continue;
            // The lookup creates an empty role list for a slot not seen before and returns the
            // existing one otherwise, so roles collected earlier for this slot are kept.
            QList<int>& roles = change.slotRoles[&slot];
            if (!roles.contains(static_cast<int>(Role::TreeTitleOrId)))
                roles.append(static_cast<int>(Role::TreeTitleOrId));
            (void)slot.UpdateName();
            change.changed = true;
        }
    };
    // Listed pages are titled first, dropped ones cleared afterwards. The two loops touch
    // different page numbers, so neither undoes the other. With pages 0, 1, 2 before and 0, 2
    // after, the first loop sets 0 and 2 and the second clears 1.
    for (const OrvanelCommon::Vx6xxPageInfo& page : after)
        apply(page.Number, detail::SharedPageTitle(page.Name));
    for (const OrvanelCommon::Vx6xxPageInfo& page : before)
        if (std::none_of(after.begin(), after.end(),
                         [&page](const OrvanelCommon::Vx6xxPageInfo& kept) { return kept.Number == page.Number; }))
            apply(page.Number, QString());
}

// The record is asked just whether a field is present; the values come from the fresh block,
// already converted by the loader's rules. The board revision travels separately because it is
// kept in DeviceData and not in the panel block.
void ApplyPanel(Vx6xxPanelData& stored, const Vx6xxPanelData& fresh, const RestApi::DeviceVx6xxSpecific& record,
                DeviceData& data, std::int32_t freshRevision, IntercomDataManager::DeviceChange& change)
{
    using Object = DeviceVx6xxObject;
    // Null when there is no object or it is of another class. The steps below accept that and
    // update the entry alone.
    auto* object = qobject_cast<Object*>(change.object);
    ApplyScreensaver(stored, fresh, record.screensaverConfig.has_value(),
                     object != nullptr ? object->getScreensaverObject() : nullptr, change);
    auto step = MakeStep(stored, fresh, change);
    step.Field(record.currentPage.has_value(), &Vx6xxPanelData::currentPage, object, &Object::refreshCurrentPage,
               {Role::DeviceVx6xxCurrentPage});
    step.Field(record.micAutoMute.has_value(), &Vx6xxPanelData::micAutoMute, object, &Object::refreshMicAutoMute);
    step.Field(record.micAutoMuteOnTimeMin.has_value(), &Vx6xxPanelData::micAutoMuteOnTimeMin, object,
               &Object::refreshMicAutoMuteOnTimeMin);
    step.Field(record.timeToSwitchToHoldModeMs.has_value(), &Vx6xxPanelData::timeToSwitchToHoldModeMs, object,
               &Object::refreshTimeToSwitchToHoldModeMs);
    step.Field(record.incomingConnectionIndication.has_value(), &Vx6xxPanelData::incomingConnectionIndication,
               object, &Object::refreshIncomingConnectionIndication);
    step.Field(record.voxIndicationDelayMs.has_value(), &Vx6xxPanelData::voxIndicationDelayMs, object,
               &Object::refreshVoxIndicationDelayS);
    step.Field(record.dialogIndicationDelayMs.has_value(), &Vx6xxPanelData::dialogIndicationDelayMs, object,
               &Object::refreshDialogIndicationDelayS);
    // Compared by hand, since a step can address members of its block and this value lies outside
    // it. The order is the same as in a step: store, flag, then tell the object.
    if (record.boardRevision && data.vx6xxBoardRevision != freshRevision)
    {
        data.vx6xxBoardRevision = freshRevision;
        change.changed = true;
        if (object != nullptr)
            object->emitVx6xxBoardRevisionChanged();
    }
    // The class and the page names are the server's like any other field:
    // the entry takes them, and the object's copy follows with its signal.
    step.Field(record.deviceClass.has_value(), &Vx6xxPanelData::deviceClass, object, &Object::refreshDeviceClass);
    // This must run before the step for pagesInfo. That step overwrites the stored list, after
    // which old and new would be equal and the titles of dropped pages would stay on their slots.
    if (record.pagesInfo.has_value() && stored.pagesInfo != fresh.pagesInfo)
        RenamePages(stored.pagesInfo, fresh.pagesInfo, change);
    step.Field(record.pagesInfo.has_value(), &Vx6xxPanelData::pagesInfo, object, &Object::refreshPagesInfo);
}

// Handles the part of the settings that goes beyond ApplyPanel's. The device passed in is the
// entry that contains the stored block, so what is read from its abonent after a step already
// reflects the values just stored.
void ApplyVx612(Vx612Data& stored, const Vx612Data& fresh, const RestApi::DeviceVx6xxPanelSpecific& record,
                IntercomDataManager::DeviceChange& change, const DeviceEntry& device)
{
    using Object = DeviceVx612Object;
    using R = Role;
    auto* object = qobject_cast<Object*>(change.object);
    auto step = MakeStep(stored, fresh, change);
    const auto has = [](const auto& optional) { return optional.has_value(); };
    // Switching the headset on or off also reports both volume roles, although no gain value has
    // changed by itself.
    step.Field(has(record.useHeadset), &Vx612Data::useHeadset, object, &Object::refreshUseHeadset,
               {R::DeviceVx612UseHeadset, R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume});
    step.Field(has(record.channelMenuInactivityTimeMs), &Vx612Data::channelMenuInactivityTimeMs, object,
               &Object::refreshChannelMenuInactivityTimeSec);
    step.Field(has(record.allowSelfWiseMicGain), &Vx612Data::allowSelfWiseMicGain, object,
               &Object::refreshAllowSelfWiseMicGain);
    step.Field(has(record.allowChannelWiseSpeakerGain), &Vx612Data::allowChannelWiseSpeakerGain, object,
               &Object::refreshAllowChannelWiseSpeakerGain);
    step.Field(has(record.allowChannelWiseMicGain), &Vx612Data::allowChannelWiseMicGain, object,
               &Object::refreshAllowChannelWiseMicGain);
    step.Field(has(record.hideMissedCallTime), &Vx612Data::hideMissedCallTime, object,
               &Object::refreshHideMissedCallTime, {R::DeviceVx612HideMissedCallTime});
    step.Field(has(record.freeChannelInactivityTimeoutSec), &Vx612Data::freeChannelInactivityTimeoutSec, object,
               &Object::refreshFreeChannelInactivityTimeoutSec);
    step.Field(has(record.freeChannelAbonent), &Vx612Data::currentFreeChannelAbonentId, object,
               &Object::refreshCurrentFreeChannelAbonentId);
    step.Field(has(record.pageSwitchingMode), &Vx612Data::pageSwitchingMode, object,
               &Object::refreshPageSwitchingMode);
    step.Field(has(record.isolatedPageMode), &Vx612Data::isolatedPageMode, object, &Object::refreshIsolatedPageMode);
    step.Field(has(record.isolatedChannelModeEnabled), &Vx612Data::isolatedChannelModeEnabled, object,
               &Object::refreshIsolatedChannelModeEnabled);
    step.Field(has(record.audioDeviceSwitchTimeMs), &Vx612Data::audioDeviceSwitchTimeMs, object,
               &Object::refreshAudioDeviceSwitchTimeMs);
    // The panel's gains silence it as its abonent's row shows it.
    const auto volumeOff = [&device] {
        // A device without abonents yields an invalid QVariant both before and after the gains, so
        // the comparison below finds no difference and adds no role.
        return device.abonents.empty()
                   ? QVariant()
                   : device.abonents.front().GetData(static_cast<unsigned int>(R::VolumeOffStateIcon), 0, false);
    };
    // Has to be taken before the four gain steps, because they write into the very block the
    // abonent's row is computed from. Read later, it would already show the new state.
    const QVariant volumeOffBefore = volumeOff();
    // A named list keeps its backing array alive for as long as the variable lives, so it can be
    // handed to the four calls below.
    const std::initializer_list<R> volumes = {R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume};
    // Whichever of the four gains changes, both volume roles are reported; the step's duplicate
    // check keeps them from being listed twice.
    step.Field(has(record.headsetSpeakerGain), &Vx612Data::headsetSpeakerGain, object,
               &Object::refreshHeadsetSpeakerGain, volumes);
    step.Field(has(record.headsetMicGain), &Vx612Data::headsetMicGain, object, &Object::refreshHeadsetMicGain,
               volumes);
    step.Field(has(record.deviceSpeakerGain), &Vx612Data::deviceSpeakerGain, object,
               &Object::refreshDeviceSpeakerGain, volumes);
    step.Field(has(record.deviceMicGain), &Vx612Data::deviceMicGain, object, &Object::refreshDeviceMicGain, volumes);
    // Compared once after all four gains, so just the net effect counts. A gain that moves without
    // changing the icon state adds the volume roles above but not this one. The changed flag needs
    // no setting here, as the step that stored the gain has set it.
    if (volumeOff() != volumeOffBefore && !change.roles.contains(static_cast<int>(R::VolumeOffStateIcon)))
        change.roles.append(static_cast<int>(R::VolumeOffStateIcon));
    // Each range's bounds, lower then upper.
    const struct
    {
        // One row per range: whether the record carries it, where it sits in the block, and the
        // two refreshes. A step takes a single refresh, which is why the ranges go through this
        // table.
        bool present;
        GainRangeData Vx612Data::*range;
        void (Object::*lower)();
        void (Object::*upper)();
    } ranges[] = {
        {has(record.channelSpeakerGainRange), &Vx612Data::channelSpeakerGainRange,
         &Object::refreshLowerBoundChannelSpeakerGainDb, &Object::refreshUpperBoundChannelSpeakerGainDb},
        {has(record.channelMicGainRange), &Vx612Data::channelMicGainRange,
         &Object::refreshLowerBoundChannelMicrophoneGainDb, &Object::refreshUpperBoundChannelMicrophoneGainDb},
        {has(record.deviceSpeakerGainRange), &Vx612Data::deviceSpeakerGainRange,
         &Object::refreshLowerBoundDeviceSpeakerGainDb, &Object::refreshUpperBoundDeviceSpeakerGainDb},
        {has(record.deviceMicGainRange), &Vx612Data::deviceMicGainRange,
         &Object::refreshLowerBoundDeviceMicrophoneGainDb, &Object::refreshUpperBoundDeviceMicrophoneGainDb},
        {has(record.headsetSpeakerGainRange), &Vx612Data::headsetSpeakerGainRange,
         &Object::refreshLowerBoundHeadsetSpeakerGainDb, &Object::refreshUpperBoundHeadsetSpeakerGainDb},
        {has(record.headsetMicGainRange), &Vx612Data::headsetMicGainRange,
         &Object::refreshLowerBoundHeadsetMicrophoneGainDb, &Object::refreshUpperBoundHeadsetMicrophoneGainDb},
    };
    for (const auto& range : ranges)
    {
        // A range is compared and stored as a whole. If it goes from -20..10 to -20..6, both
        // refreshes run although the lower bound stayed. An absent range is skipped before the
        // comparison, as in a step.
        if (!range.present || stored.*range.range == fresh.*range.range)
            continue;
        // Both bounds are stored before either refresh runs, so the object cannot see a new lower
        // bound next to an old upper one.
        stored.*range.range = fresh.*range.range;
        change.changed = true;
        if (object != nullptr)
        {
            (object->*range.lower)();
            (object->*range.upper)();
        }
    }
    // From here on the steps name no roles: a change sets the changed flag and refreshes the
    // object's property, and no row is asked to show itself again.
    step.Field(has(record.allowChangeIoDevice), &Vx612Data::allowChangeIoDevice, object,
               &Object::refreshAllowChangeIoDevice);
    step.Field(has(record.partnerAutoMuteEnabled), &Vx612Data::partnerAutoMuteEnabled, object,
               &Object::refreshPartnerAutoMuteEnabled);
    step.Field(has(record.partnerAutoMuteLevelDb), &Vx612Data::partnerAutoMuteLevelDb, object,
               &Object::refreshPartnerAutoMuteLevelDb);
    step.Field(has(record.allowingOffPartner), &Vx612Data::allowingOffPartner, object,
               &Object::refreshAllowingOffPartner);
    step.Field(has(record.allowFreeChannelClean), &Vx612Data::allowFreeChannelClean, object,
               &Object::refreshAllowFreeChannelClean);
    step.Field(has(record.allowToReassignSlot), &Vx612Data::allowToReassignSlot, object,
               &Object::refreshAllowToReassignSlots);
    step.Field(has(record.allowResetStates), &Vx612Data::allowResetStates, object, &Object::refreshAllowResetStates);
    step.Field(has(record.allowTransmissionReset), &Vx612Data::allowTransmissionReset, object,
               &Object::refreshAllowTransmissionReset);
    step.Field(has(record.allowToMuteMicrophone), &Vx612Data::allowToMuteMicrophone, object,
               &Object::refreshAllowToMuteMicrophone);
    step.Field(has(record.allowToMuteSpeaker), &Vx612Data::allowToMuteSpeaker, object,
               &Object::refreshAllowToMuteSpeaker);
    step.Field(has(record.loggingMicSpeakerAdjustment), &Vx612Data::loggingMicSpeakerAdjustment, object,
               &Object::refreshLoggingMicSpeakerAdjustment);
    step.Field(has(record.resetSettingsMenuItem), &Vx612Data::resetSettingsMenuItem, object,
               &Object::refreshResetSettingsMenuItem);
    step.Field(has(record.resetAdministratorMenuItem), &Vx612Data::resetAdministratorMenuItem, object,
               &Object::refreshResetAdministratorMenuItem);
    step.Field(has(record.systemMenuItem), &Vx612Data::systemMenuItem, object, &Object::refreshSystemMenuItem);
}

void ApplyVx632(Vx632Data& stored, const Vx632Data& fresh, const RestApi::DeviceVx632Specific& record,
                IntercomDataManager::DeviceChange& change)
{
    using Object = DeviceVx632Object;
    // The stored block is updated even if this cast gives null; the object just gets no refresh
    // from the steps.
    auto* object = qobject_cast<Object*>(change.object);
    auto step = MakeStep(stored, fresh, change);
    // The matrix id has no refresh method here, so its signal is emitted by name once the step
    // reports a real change. The cast gives the null a member pointer type, since a bare nullptr
    // would not let the template deduce its parameter.
    if (step.Field(record.matrixId.has_value(), &Vx632Data::matrixId, object, static_cast<void (Object::*)()>(nullptr)))
        EmitObjectSignal(change.object, "matrixIdChanged()");
    // The occupied slots and the row states are the server's like any other
    // field: the entry takes them, and the object's copy follows with its
    // signal.
    step.Field(record.occupiedSlots.has_value(), &Vx632Data::occupiedSlots, object, &Object::refreshOccupiedSlots);
    step.Field(record.abonentsRowStates.has_value(), &Vx632Data::abonentsRowStates, object,
               &Object::refreshAbonentsRowStates);
    step.Field(record.allowTap.has_value(), &Vx632Data::allowTap, object, &Object::refreshAllowTap);
    step.Field(record.tapControlMode.has_value(), &Vx632Data::tapControlMode, object, &Object::refreshTapControlMode);
}
// Whether the record's section is the block a load reads for the device
// type: the panels built like the VX-612 read any such panel's block, the
// panels with the first part only any panel's, every other model its own.
bool CarriesModelBlock(const RestApi::DeviceSpecific& section, UiEnums::DeviceType type)
{
    // The switch runs on the kind of block the entry keeps for this type, while the cases test the
    // kind the record brought. The two use separate index sets and must not be mixed.
    switch (DeviceSpecificIndexFor(type))
    {
    // Accepts several record kinds, as long as they contain the full panel part. The next case
    // asks for less, just the board part.
    case kDeviceVx612:
        return RestApi::GetPanelSpecificData(section) != nullptr;
    case kDeviceVx6xxPanel:
        return RestApi::GetBoardSpecificData(section) != nullptr;
    case kDeviceVx604:
        // VX-604 and VX-607 share one stored block but have separate record sections, so the type
        // decides which is expected. A VX-604 section sent for a VX-607 is refused.
        return section.index() == (type == UiEnums::DeviceType::VX607 ? kDeviceRestVx607 : kDeviceRestVx604);
    case kDeviceVx601:
        return section.index() == kDeviceRestVx601;
    case kDeviceVx616S:
        return section.index() == kDeviceRestVx616S;
    case kDeviceVx632:
        return section.index() == kDeviceRestVx632;
    case kDeviceSipProxySpecific:
        return section.index() == kDeviceRestSipProxy;
    case kDeviceTrunk:
        return section.index() == kDeviceRestTrunk;
    case kDeviceDesktop:
        return section.index() == kDeviceRestDesktop;
    case kDeviceMerivo:
        return section.index() == kDeviceRestMerivo;
    default:
        // Types without a block of their own end up here, and ApplyDeviceSpecific then leaves the
        // entry untouched.
        return false;
    }
}
} // namespace

// Reads the record into a complete fresh block, checks that it can be compared with the stored
// one, then applies the shared panel parts and last the part specific to the stored kind. Any
// failed check returns before the first write, so a mismatched record leaves the entry as it was.
void IntercomDataManager::ApplyDeviceSpecific(const RestApi::DeviceInfo& record, DeviceChange& change)
{
    DeviceData& data = change.device.data;
    // Filled by the call below with the board revision, which is not part of the returned block.
    std::int32_t freshRevision = 0;
    // The type comes from the entry and not from the record, so the fresh block is built for the
    // device as it is known here.
    const DeviceSpecificData freshSpecific = MakeDeviceSpecificData(record, data.deviceType, freshRevision);
    // Equal indexes are what allow the std::get calls below to read the fresh block without a
    // check of their own; with different ones they would throw. The valueless tests are needed
    // too, because two valueless variants have equal indexes and would slip through.
    if (data.specific.valueless_by_exception() || freshSpecific.valueless_by_exception() ||
        data.specific.index() != freshSpecific.index())
        return;
    const RestApi::DeviceSpecific& section = record.specific;
    // A block of another model is no news about this device's settings:
    // the loader would not read it either, and comparing its fields with
    // the block it gives (the absent values) would store those.
    if (!CarriesModelBlock(section, data.deviceType))
        return;

    // BlockIn finds the panel part inside the stored block, or gives null if that kind has none.
    // The fresh pointer is used without a test because both variants hold the same alternative.
    // This part goes first, and a device that also has the larger panel part continues with the
    // next block.
    if (const RestApi::DeviceVx6xxSpecific* board = RestApi::GetBoardSpecificData(section))
        if (auto* stored = DeviceObject::BlockIn<Vx6xxPanelData>(data.specific))
            ApplyPanel(*stored, *DeviceObject::BlockIn<const Vx6xxPanelData>(freshSpecific), *board, data,
                       freshRevision, change);
    if (const RestApi::DeviceVx6xxPanelSpecific* panel = RestApi::GetPanelSpecificData(section))
        if (auto* stored = DeviceObject::BlockIn<Vx612Data>(data.specific))
            ApplyVx612(*stored, *DeviceObject::BlockIn<const Vx612Data>(freshSpecific), *panel, change, change.device);

    // Covers what the two shared calls above do not. Kinds that are complete after those calls
    // fall through to the default.
    switch (data.specific.index())
    {
    case kDeviceVx601:
        if (const auto* vx601 = std::get_if<kDeviceRestVx601>(&section))
        {
            auto* object = qobject_cast<DeviceVx601Object*>(change.object);
            auto step = MakeStep(std::get<kDeviceVx601>(data.specific), std::get<kDeviceVx601>(freshSpecific), change);
            step.Field(vx601->streamMode.has_value(), &Vx601Data::streamMode, object,
                       &DeviceVx601Object::refreshStreamMode);
            auto& stored = std::get<kDeviceVx601>(data.specific);
            const auto& fresh = std::get<kDeviceVx601>(freshSpecific);
            // Differences up to 1e-9 count as rounding: 2.0 against 2.5 is stored, 2.0 against
            // 2.0000000001 is not. A NaN fails this test as well, whereas the step's own equality
            // check would take it for a change on each notification. The presence test is done
            // here, hence the plain true.
            if (vx601->programStreamModeAmplifier &&
                std::abs(static_cast<double>(stored.programModeAmplifier) -
                         static_cast<double>(fresh.programModeAmplifier)) > 1e-9)
                step.Field(true, &Vx601Data::programModeAmplifier, object,
                           &DeviceVx601Object::refreshProgramModeAmplifier);
        }
        break;
    case kDeviceVx632:
        if (const auto* vx632 = std::get_if<kDeviceRestVx632>(&section))
            ApplyVx632(std::get<kDeviceVx632>(data.specific), std::get<kDeviceVx632>(freshSpecific), *vx632, change);
        break;
    case kDeviceVx604:
    {
        const RestApi::DeviceVx604Specific* vx604 = std::get_if<kDeviceRestVx604>(&section);
        // Both record sections can be read through the same pointer type. Which of them fits this
        // device was settled by CarriesModelBlock, so trying one after the other cannot pick the
        // wrong model.
        if (vx604 == nullptr)
            vx604 = std::get_if<kDeviceRestVx607>(&section);
        if (vx604 == nullptr)
            break;
        using Object = DeviceVx604Object;
        auto* object = qobject_cast<Object*>(change.object);
        auto& stored = std::get<kDeviceVx604>(data.specific);
        const auto& fresh = std::get<kDeviceVx604>(freshSpecific);
        auto step = MakeStep(stored, fresh, change);
        step.Field(vx604->boardInfo.has_value(), &Vx604DeviceData::boardInfo, object, &Object::refreshBoardInfo);
        step.Field(vx604->boardInfoExtended.has_value(), &Vx604DeviceData::boardInfoExtended, object,
                   &Object::refreshBoardInfoExtended);
        // The same function as for the panels; the screensaver object is asked for just when the
        // cast succeeded, and null skips the refreshes.
        ApplyScreensaver(stored, fresh, vx604->screensaverConfig.has_value(),
                         object != nullptr ? object->getScreensaverObject() : nullptr, change);
        break;
    }
    case kDeviceSipProxySpecific:
        // Without a transport list the block stays as it is. An empty list that is present does
        // count and can clear the stored one.
        if (const auto* sip = std::get_if<kDeviceRestSipProxy>(&section); sip != nullptr && sip->sipTransportList)
        {
            auto& stored = std::get<kDeviceSipProxySpecific>(data.specific);
            const auto& fresh = std::get<kDeviceSipProxySpecific>(freshSpecific);
            // The block is compared and replaced as a whole, so one changed transport makes the
            // object refresh its entire list, once.
            if (!(stored == fresh))
            {
                stored = fresh;
                change.changed = true;
                if (auto* object = qobject_cast<DeviceSipProxyObject*>(change.object))
                    object->refreshSipTransports();
            }
        }
        break;
    case kDeviceTrunk:
        if (const auto* trunk = std::get_if<kDeviceRestTrunk>(&section))
        {
            using Object = DeviceTrunkObject;
            auto* object = qobject_cast<Object*>(change.object);
            auto step = MakeStep(std::get<kDeviceTrunk>(data.specific), std::get<kDeviceTrunk>(freshSpecific), change);
            step.Field(trunk->role.has_value(), &TrunkDeviceData::trunkRole, object, &Object::refreshTrunkRole);
            step.Field(trunk->operationMode.has_value(), &TrunkDeviceData::trunkOperationMode, object,
                       &Object::refreshTrunkOperationMode);
        }
        break;
    case kDeviceVx616S:
        if (const auto* selector = std::get_if<kDeviceRestVx616S>(&section); selector != nullptr && selector->layouts)
        {
            auto& stored = std::get<kDeviceVx616S>(data.specific);
            const auto& fresh = std::get<kDeviceVx616S>(freshSpecific);
            // This break leaves the switch, so equal layouts cost no rebuild of the selector
            // slots.
            if (stored.layouts == fresh.layouts)
                break;
            // The layouts are the device's own data and change no row by
            // themselves; the selector slots show them afresh, every
            // connection's (any of them may have changed).
            stored.layouts = fresh.layouts;
            // The rebuild gets the abonent and no layouts, so the new ones are stored before it.
            // Just the first abonent is rebuilt; a device without abonents keeps the layouts in
            // its entry.
            if (!change.device.abonents.empty())
                RebuildSelectorLayouts(change.device.abonents.front());
        }
        break;
    case kDeviceDesktop:
        if (const auto* desktop = std::get_if<kDeviceRestDesktop>(&section))
        {
            using Object = DeviceDesktopObject;
            auto* object = qobject_cast<Object*>(change.object);
            // This reference looks at the same block the steps below write to, so it shows the new
            // size afterwards. That is why the old columns and rows are copied now: going from 4
            // by 5 to 6 by 5, the copy keeps 4 while the reference reads 6.
            const DesktopDeviceData& layout = std::get<kDeviceDesktop>(data.specific);
            const std::uint32_t columns = layout.layoutColumns;
            const std::uint32_t rows = layout.layoutRows;
            auto step =
                MakeStep(std::get<kDeviceDesktop>(data.specific), std::get<kDeviceDesktop>(freshSpecific), change);
            step.Field(desktop->layoutColumns.has_value(), &DesktopDeviceData::layoutColumns, object,
                       &Object::refreshLayoutColumns);
            step.Field(desktop->layoutRows.has_value(), &DesktopDeviceData::layoutRows, object,
                       &Object::refreshLayoutRows);
            step.Field(desktop->allowChannelWiseSpeakerGain.has_value(),
                       &DesktopDeviceData::allowChannelWiseSpeakerGain, object,
                       &Object::refreshAllowChannelWiseSpeakerGain);
            step.Field(desktop->allowChannelWiseMicGain.has_value(), &DesktopDeviceData::allowChannelWiseMicGain,
                       object, &Object::refreshAllowChannelWiseMicGain);
            step.Field(desktop->allowOffPartner.has_value(), &DesktopDeviceData::allowOffPartner, object,
                       &Object::refreshAllowOffPartner);
            step.Field(desktop->freeChannelInactivityTimeoutSec.has_value(),
                       &DesktopDeviceData::freeChannelInactivityTimeoutSec, object,
                       &Object::refreshFreeChannelInactivityTimeoutSec);
            // Called for a single abonent even if the size stayed the same; the last argument says
            // whether columns or rows changed. It has to follow the steps, as it works with the
            // stored new layout.
            if (change.device.abonents.size() == 1)
                ResizeDesktopSlots(change.device.abonents.front(), layout,
                                   layout.layoutColumns != columns || layout.layoutRows != rows);
        }
        break;
    case kDeviceMerivo:
        if (const auto* merivo = std::get_if<kDeviceRestMerivo>(&section))
        {
            auto* object = qobject_cast<DeviceMerivoObject*>(change.object);
            auto step = MakeStep(std::get<kDeviceMerivo>(data.specific), std::get<kDeviceMerivo>(freshSpecific), change);
            step.Field(merivo->serviceType.has_value(), &MerivoDeviceData::svcType, object,
                       &DeviceMerivoObject::refreshSvcType);
        }
        break;
    default:
        break;
    }
}

void IntercomDataManager::ApplyCodecParameters(const RestApi::DeviceInfo& record, DeviceChange& change)
{
    // A record without codec parameters says nothing about them, so the stored ones stay.
    // Otherwise they are read for the codec type held in the entry, which means a codec change
    // from the same record has to be stored before this method is called.
    if (!record.rtpAudioCodecParams)
        return;
    DeviceData& data = change.device.data;
    // Stored whether or not the device has an object: an object made later
    // starts from the entry.
    CodecParamsData fresh = MakeCodecParamsData(data.audioCodecType, record.rtpAudioCodecParams);
    // Parameters of another codec kind count as different without looking at their fields. Equal
    // ones end here, so the object sends no signals for them.
    if (fresh.index() == data.codecParameters.index() && fresh == data.codecParameters)
        return;
    data.codecParameters = std::move(fresh);
    // Set before the object is looked up, so the change is reported for devices without an object
    // too.
    change.changed = true;
    // Cast to the common base, since codec parameters are not tied to one model.
    auto* object = qobject_cast<DeviceObject*>(change.object);
    if (object == nullptr)
        return;
    // Parameters of the codec the object already shows refresh field by
    // field; another kind rebuilds the object's parameters.
    if (auto* opus = object->opusAudioCodecParameters();
        opus != nullptr && std::holds_alternative<OpusCodecParamsData>(data.codecParameters))
    {
        // Reached when the object shows Opus and the entry now holds Opus as well. The fields are
        // not compared one by one: a single difference runs all these refreshes. A parameter added
        // to the Opus block needs its refresh added to this list, or the object would keep the old
        // value.
        for (void (OpusAudioParametersObject::*refresh)() :
             {&OpusAudioParametersObject::refreshAppType, &OpusAudioParametersObject::refreshBandwidth,
              &OpusAudioParametersObject::refreshFrameSize, &OpusAudioParametersObject::refreshPacketsLossPercents,
              &OpusAudioParametersObject::refreshComplexity, &OpusAudioParametersObject::refreshDtx,
              &OpusAudioParametersObject::refreshMaxEncodedLength, &OpusAudioParametersObject::refreshStreams,
              &OpusAudioParametersObject::refreshCoupledStreams, &OpusAudioParametersObject::refreshChannelMapping,
              &OpusAudioParametersObject::refreshFec, &OpusAudioParametersObject::refreshBitrate,
              &OpusAudioParametersObject::refreshVbr, &OpusAudioParametersObject::refreshVbrConstraint})
            (opus->*refresh)();
        // Emitted once, after the loop, so whoever reads the preset on this signal finds all the
        // parameters already refreshed.
        EmitObjectSignal(object, "rtpAudioCodecPresetChanged()");
    }
    else if (auto* pcm = object->compressedPcmParams();
             pcm != nullptr && std::holds_alternative<CompressedPcmCodecParamsData>(data.codecParameters))
    {
        // The same scheme for compressed PCM. If the object's kind and the entry's differ, for
        // instance an object showing Opus while PCM was stored, neither branch matches and the
        // object rebuilds its parameters in the last one.
        for (void (CompressedPcmAudioParametersObject::*refresh)() :
             {&CompressedPcmAudioParametersObject::refreshPcmCodecType,
              &CompressedPcmAudioParametersObject::refreshFrameLengthMs,
              &CompressedPcmAudioParametersObject::refreshMaxEncodedLength,
              &CompressedPcmAudioParametersObject::refreshThresholdDb,
              &CompressedPcmAudioParametersObject::refreshDelayMs})
            (pcm->*refresh)();
        // The preset is announced after the refreshes here too, so it is not read against
        // half-updated parameters.
        EmitObjectSignal(object, "rtpAudioCodecPresetChanged()");
    }
    else
        object->refreshAudioCodecParameters();
}
} // namespace OrvAdmin::Ui

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "intercom/AbonentSipStatusInfo.h"
#include "intercom/AudioIoMode.h"
#include "intercom/ConnectionReference.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipAbonentSessionInfo.h"
#include "intercom/SipCalledNumberInfo.h"
#include "intercom/SipNumberInfo.h"
#include "intercom/SlotAssignment.h"
#include "rest_api/RestTestJson.h"
#include "json/JsonException.h"

using namespace OrvanelCommon;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

namespace
{
TEST(SipStatusRecords, EmptyObjectsReadTheDefaults)
{
    const SipAbonentStatus abonent = ReadFrom<SipAbonentStatus>(L"{}");
    EXPECT_EQ(abonent.Status, SipStatus::Disabled);
    EXPECT_FALSE(abonent.Active);
    const SipCallStatus call = ReadFrom<SipCallStatus>(L"{}");
    EXPECT_EQ(call.CallId, -1);
    EXPECT_EQ(call.AccountId, -1);
    EXPECT_EQ(call.CallState, SipCallState::NONE);
    EXPECT_EQ(ReadFrom<SipAccountStatus>(L"{}").AccountId, -1);
    EXPECT_EQ(ReadFrom<SipAccountStatus>(L"[1,2]").AccountId, -1);
}

TEST(SipStatusRecords, UnknownAndMistypedMembers)
{
    EXPECT_EQ(ReadFrom<SipAbonentStatus>(LR"({"Status":"Sleeping"})").Status, SipStatus::Disabled);
    EXPECT_EQ(ReadFrom<SipAbonentStatus>(LR"({"Status":"Online","Active":1})").Status, SipStatus::Online);
    EXPECT_TRUE(ReadFrom<SipAbonentStatus>(LR"({"Active":1})").Active);
    EXPECT_EQ(ReadFrom<SipCallStatus>(LR"({"CallState":"RINGING"})").CallState, SipCallState::NONE);
    EXPECT_EQ(ReadFrom<SipCallStatus>(LR"({"CallState":"CONFIRMED","CallId":"7"})").CallState, SipCallState::CONFIRMED);
    EXPECT_EQ(ReadFrom<SipCallStatus>(LR"({"CallId":"7"})").CallId, -1);
    EXPECT_EQ(ReadFrom<SipCallStatus>(LR"({"CallId":4294967296})").CallId, -1);
}

TEST(SipStatusRecords, WriteAndReadBack)
{
    SipAbonentStatus abonent{L"a1", true, SipStatus::Conversation, L"err", L"t0", L"t1"};
    EXPECT_EQ(Written(abonent), LR"({"AbonentId":"a1","Active":true,"EndTime":"t1","ErrorStr":"err",)"
                                LR"("StartTime":"t0","Status":"Conversation"})");
    EXPECT_EQ(ReadFrom<SipAbonentStatus>(Written(abonent)), abonent);

    SipCallStatus call{3, 4, L"sip:x", L"100", L"Desk", SipCallState::EARLY, L"out"};
    EXPECT_EQ(ReadFrom<SipCallStatus>(Written(call)), call);
    SipAccountStatus account{2, L"sip:a", L"200 OK", true, L"none"};
    EXPECT_EQ(Written(account), LR"({"AccountId":2,"AccountUri":"sip:a","Configured":true,"LastReason":"none",)"
                                LR"("RegStatus":"200 OK"})");
    EXPECT_EQ(ReadFrom<SipAccountStatus>(Written(account)), account);
    EXPECT_EQ(Written(SipNumberInfo{L"100", true}), LR"({"IsDefault":true,"Number":"100"})");
    EXPECT_EQ(Written(SipCalledNumberInfo{L"5", L"d", L"a"}),
              LR"({"Number":"5","SipAbonentId":"a","SipDeviceId":"d"})");

    // A value without a text is written empty.
    call.CallState = static_cast<SipCallState>(9);
    EXPECT_NE(Written(call).find(LR"("CallState":"")"), std::wstring::npos);
    EXPECT_EQ(CallActionOnBusyToStr(static_cast<CallActionOnBusyAbonent>(2)), L"");
}

TEST(SipAbonentInfo, ReadsFourKeysAndNeverThrows)
{
    const SipAbonentInfo info =
        ReadFrom<SipAbonentInfo>(LR"({"DeviceId":"d1","AbonentId":"a7","Title":"Desk","Status":"Online"})");
    EXPECT_EQ(info, (SipAbonentInfo{L"d1", L"a7", L"Desk", SipStatus::Online}));
    EXPECT_EQ(Written(info), LR"({"AbonentId":"a7","DeviceId":"d1","Status":"Online","Title":"Desk"})");
    EXPECT_EQ(Written(SipAbonentInfo{}), LR"({"AbonentId":"","DeviceId":"","Status":"Disabled","Title":""})");
    EXPECT_EQ(ReadFrom<SipAbonentInfo>(LR"({"Status":"online"})").Status, SipStatus::Disabled);
    EXPECT_EQ(ReadFrom<SipAbonentInfo>(LR"({"Status":2})").Status, SipStatus::Disabled);
    const SipAbonentInfo mistyped = ReadFrom<SipAbonentInfo>(LR"({"Title":5,"DeviceId":"d"})");
    EXPECT_EQ(mistyped.Title, L"");
    EXPECT_EQ(mistyped.DeviceId, L"d");
    for (const wchar_t* text : {L"[]", L"3", L"null", L"\"x\""})
        EXPECT_EQ(ReadFrom<SipAbonentInfo>(text), SipAbonentInfo{}) << text;
    EXPECT_NE(Written(SipAbonentInfo{L"", L"", L"", static_cast<SipStatus>(8)}).find(LR"("Status":"")"),
              std::wstring::npos);

    JSON::Value array = Parsed(L"[]");
    EXPECT_THROW(info.ToJson(array), JSON::Exception);
}

TEST(AbonentSipStatusInfo, DefaultsAndRoundTrip)
{
    AbonentSipStatusInfo read = ReadFrom<AbonentSipStatusInfo>(L"{}");
    EXPECT_EQ(read.SelfIndex, -1);
    EXPECT_EQ(read.Self, IntercomAbonentRef{});
    EXPECT_EQ(read.SipStatus, SipStatus::Disabled);

    AbonentSipStatusInfo info;
    info.SelfIndex = 4;
    info.Self = {AbonentType::Group, L"g1"};
    info.SipStatus = SipStatus::SipRegError;
    EXPECT_EQ(Written(info), LR"({"Self":{"Id":"g1","Type":"Group"},"SelfIndex":4,"SipStatus":"SipRegError"})");
    EXPECT_EQ(ReadFrom<AbonentSipStatusInfo>(Written(info)), info);
    EXPECT_EQ(ReadFrom<AbonentSipStatusInfo>(LR"({"SipStatus":"Idle"})").SipStatus, SipStatus::Disabled);
}

TEST(SipAbonentSessionInfo, MissingStatusesKeepTheirValues)
{
    SipAbonentSessionInfo session;
    session.Self = {AbonentType::Abonent, L"a"};
    session.LastAbonentStatus.AbonentId = L"kept";
    session.LastCallStatus.CallId = 9;
    session.LastAccountStatus.AccountId = 3;
    EXPECT_TRUE(session.FromJson(Parsed(LR"({"LastCallStatus":{"CallState":"CALLING"}})")));
    EXPECT_EQ(session.Self, IntercomAbonentRef{}); // cleared when missing
    EXPECT_EQ(session.LastAbonentStatus.AbonentId, L"kept");
    EXPECT_EQ(session.LastCallStatus.CallId, -1); // read afresh
    EXPECT_EQ(session.LastCallStatus.CallState, SipCallState::CALLING);
    EXPECT_EQ(session.LastAccountStatus.AccountId, 3);

    session.Self = {AbonentType::Group, L"g"};
    EXPECT_EQ(ReadFrom<SipAbonentSessionInfo>(Written(session)), session);
}

TEST(AudioIoMode, DirectionsOfEveryMode)
{
    const struct
    {
        std::int32_t mode;
        bool input, output, inOut, inputOnly, outputOnly;
    } rows[] = {
        {0, true, true, true, false, false},   {4, true, true, true, false, false},
        {5, true, false, false, true, false},  {6, false, true, false, false, true},
        {7, true, true, true, false, false},   {9, true, false, false, true, false},
        {10, false, true, false, false, true}, {11, true, true, true, false, false},
        {8, true, true, true, false, false},   {-1, true, true, true, false, false},
    };
    for (const auto& row : rows)
    {
        const auto mode = static_cast<AudioIoMode>(row.mode);
        SCOPED_TRACE(row.mode);
        EXPECT_EQ(AudioIoModeHasInput(mode), row.input);
        EXPECT_EQ(AudioIoModeHasOutput(mode), row.output);
        EXPECT_EQ(IsInOutSlotType(mode), row.inOut);
        EXPECT_EQ(IsInputSlotType(mode), row.inputOnly);
        EXPECT_EQ(IsOutputSlotType(mode), row.outputOnly);
    }
    EXPECT_EQ(AudioIoModeToStr(AudioIoMode::StereoOut), L"StereoOut");
    EXPECT_EQ(AudioIoModeToStr(static_cast<AudioIoMode>(4)), L"");
    EXPECT_EQ(AudioIoModeFromOptStr(L"MonoIn"), AudioIoMode::MonoIn);
    EXPECT_EQ(AudioIoModeFromOptStr(L"monoin"), std::nullopt);
    EXPECT_EQ(AudioIoModeFromOptStr(std::nullopt), std::nullopt);
}

TEST(AudioIoMode, SlotNames)
{
    EXPECT_EQ(GetSlotName(L"Desk", 0, AudioIoMode::MonoIn), L"Desk.01.In");
    EXPECT_EQ(GetSlotName(L"Desk", 11, AudioIoMode::Default), L"Desk.12");
    EXPECT_EQ(GetSlotName(L"Desk", 99, AudioIoMode::MonoOut), L"Desk.100.Out");
    EXPECT_EQ(FormatSlotName(L"A", 7, AudioIoMode::StereoIo), L"A.07");
    EXPECT_EQ(FormatSlotName(L"A", 7, AudioIoMode::StereoIn), L"A.07.In");
    EXPECT_EQ(FormatSlotName(L"", 7, AudioIoMode::Default), L".07");
    // Names are text, never a format.
    EXPECT_EQ(FormatSlotName(L"%s%n%ls", 1, AudioIoMode::Default), L"%s%n%ls.01");
    EXPECT_EQ(FormatSlotName(L"Пульт", 3, AudioIoMode::Default), L"Пульт.03");
}

TEST(SlotAssignment, BuildersAndEdits)
{
    EXPECT_EQ(SlotAssignment::FromSlotNumber(4).Kind, SlotAssignmentKind::Slot);
    EXPECT_EQ(SlotAssignment::FromSlotNumber(4).Slots, (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(SlotAssignment::FromSlotList({3, 1}).Slots, (std::vector<std::uint32_t>{3, 1}));
    EXPECT_EQ(SlotAssignment::FromFreeSlotType(FreeChannelSlotType::Temporary).Kind, SlotAssignmentKind::Temporary);
    EXPECT_EQ(SlotAssignment::FromFreeSlotType(FreeChannelSlotType::Permanent).Kind, SlotAssignmentKind::Permanent);
    EXPECT_EQ(SlotAssignment::FromFreeSlotType(FreeChannelSlotType::Invisible).Kind, SlotAssignmentKind::Invisible);
    EXPECT_EQ(SlotAssignment::FromFreeSlotType(static_cast<FreeChannelSlotType>(7)).Kind,
              SlotAssignmentKind::Permanent);
    for (const auto type :
         {FreeChannelSlotType::Temporary, FreeChannelSlotType::Permanent, FreeChannelSlotType::Invisible})
        EXPECT_EQ(SlotAssignment::FromFreeSlotType(type).GetFreeSlotType(), type);
    EXPECT_EQ(SlotAssignment::FromSlotNumber(1).GetFreeSlotType(), std::nullopt);
    const wchar_t* freeTexts[] = {L"Temporary", L"Permanent", L"Invisible"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(FreeChannelSlotTypeToStr(static_cast<FreeChannelSlotType>(i)), freeTexts[i]);
        EXPECT_EQ(FreeChannelSlotTypeFromStr(freeTexts[i]), static_cast<FreeChannelSlotType>(i));
    }
    EXPECT_EQ(FreeChannelSlotTypeToStr(static_cast<FreeChannelSlotType>(3)), L"");
    EXPECT_EQ(FreeChannelSlotTypeFromStr(L"Slot"), std::nullopt);

    SlotAssignment assignment = SlotAssignment::FromSlotList({5, 6, 5});
    EXPECT_TRUE(assignment.AddSlot(7));
    EXPECT_FALSE(assignment.AddSlot(7));
    EXPECT_TRUE(assignment.RemoveSlot(5));
    EXPECT_EQ(assignment.Slots, (std::vector<std::uint32_t>{6, 5, 7}));
    EXPECT_FALSE(assignment.RemoveSlot(9));
    EXPECT_EQ(assignment.Kind, SlotAssignmentKind::Slot);
    assignment.Reset();
    EXPECT_EQ(assignment, SlotAssignment{});
    EXPECT_EQ(Written(assignment), LR"({"SlotType":"Permanent","Slots":[]})");
}

TEST(ConnectionReference, Equality)
{
    ConnectionReference a{1, std::nullopt, std::nullopt};
    ConnectionReference b = a;
    EXPECT_EQ(a, b);
    b.Number = 0;
    EXPECT_NE(a, b);
    a.Number = 0;
    EXPECT_EQ(a, b);
    a.References = std::vector<IntercomAbonentRef>{{AbonentType::Abonent, L"x"}, {AbonentType::Group, L"y"}};
    EXPECT_NE(a, b);
    b.References = std::vector<IntercomAbonentRef>{{AbonentType::Group, L"y"}, {AbonentType::Abonent, L"x"}};
    EXPECT_NE(a, b);
    std::swap((*b.References)[0], (*b.References)[1]);
    EXPECT_EQ(a, b);
    b.Kind = 2;
    EXPECT_NE(a, b);
}
} // namespace

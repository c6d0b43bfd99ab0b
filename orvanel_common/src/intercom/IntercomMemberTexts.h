#pragma once
// The text conversions of the connection-member enumerations as record table
// rows name them. Only record sources include this header (it brings in the
// field-table machinery).

#include "intercom/IntercomMemberTypes.h"
#include "records/RecordFields.h"

namespace OrvanelCommon::texts
{
using ConnectionStateTexts = RestApi::EnumTexts<&IntercomConnectionStateToStr, &IntercomConnectionStateFromStr>;
using IoModeTexts = RestApi::EnumTexts<&IntercomIoModeToStr, &IntercomIoModeFromStr>;
using OperationModeTexts = RestApi::EnumTexts<&IntercomOperationModeToStr, &IntercomOperationModeFromStr>;
using VoxModeTexts = RestApi::EnumTexts<&IntercomVoxModeToStr, &IntercomVoxModeFromStr>;
using TapModeTexts = RestApi::EnumTexts<&IntercomTapModeToStr, &IntercomTapModeFromStr>;
using RoleTexts = RestApi::EnumTexts<&IntercomRoleToStr, &IntercomRoleFromStr>;
using SpeakControlTexts = RestApi::EnumTexts<&IntercomSpeakControlModeToStr, &IntercomSpeakControlModeFromStr>;
using StateControlTexts = RestApi::EnumTexts<&IntercomStateControlModeToStr, &IntercomStateControlModeFromStr>;
} // namespace OrvanelCommon::texts

#include "uirecords/AbonentSpecificData.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"
#include "uirecords/ConversionHelpers.h"

namespace OrvAdmin::Ui
{
namespace
{
using namespace OrvanelCommon::Ui;
using QtCommon::ToQString;
using QtCommon::ToStdWString;

// Indexes of the server record's section alternatives.
constexpr std::size_t kRestSipProxy = 1;
constexpr std::size_t kRestVx604 = 2;
constexpr std::size_t kRestDect = 19;
constexpr std::size_t kRestVirtual = 20;
constexpr std::size_t kRestTrunk = 21;

} // namespace

AbonentSipProxySpecificData::AbonentSipProxySpecificData(const RestApi::AbonentSipProxySpecific& record)
    : domain(TextOr(record.domain)),
      login(TextOr(record.login)),
      userName(TextOr(record.userName)),
      password(TextOr(record.password)),
      transportKey(TextOr(record.transportKey)),
      assistAbonentIds(ListOr(record.assistAbonentIds)),
      sipProxies(ListOr(record.proxiesList)),
      sipStatus(ToUi(SipStatusTable(), record.status, SipStatus::None)),
      callActionOnBusy(ToUi(CallActionOnBusyAbonentTable(), record.callActionOnBusy, CallActionOnBusyAbonent::Join))
{
    if (record.assistNumbers)
    {
        sipNumbers.reserve(record.assistNumbers->size());
        for (const std::wstring& number : *record.assistNumbers)
            sipNumbers.emplace_back(ToQString(number), false);
    }
}

void AbonentSipProxySpecificData::FillRestSpecific(RestApi::Abonent& request) const
{
    RestApi::AbonentSipProxySpecific& out = request.specific.emplace<kRestSipProxy>();
    out.domain = ToStdWString(domain);
    out.login = ToStdWString(login);
    out.userName = ToStdWString(userName);
    out.password = ToStdWString(password);
    out.status = SipStatusTable().Find(sipStatus);
    out.transportKey = ToStdWString(transportKey);
    out.callActionOnBusy = CallActionOnBusyAbonentTable().Find(callActionOnBusy);
    out.proxiesList = QtCommon::ToStdWStringVector(sipProxies);
    std::vector<std::wstring>& numbers = out.assistNumbers.emplace();
    numbers.reserve(sipNumbers.size());
    for (const SipNumberData& item : sipNumbers)
        numbers.push_back(ToStdWString(item.number));
    out.assistAbonentIds = QtCommon::ToStdWStringVector(assistAbonentIds);
}

AbonentDectSpecificData::AbonentDectSpecificData(const RestApi::AbonentDectSpecific& record)
    : dectUnitId(TextOr(record.dectUnitId)),
      connectedDeviceChannelId(TextOr(record.deviceChannelId)),
      dectAbonentType(ToUi(DectAbonentTypeTable(), record.abonentType, DectAbonentType::Unit)),
      dectUnitType(ToUi(DectCtrlTypeTable(), record.dectUnitType, DectCtrlType::DECT_606)),
      connectedDeviceId(TextOr(record.deviceId)),
      connectionState(
          ToUi(DeviceConnectionStateTable(), record.connectionState, DeviceConnectionState::NotConfigured)),
      isolatedChannelModeEnabled(ValueOr(record.isolatedChannelModeEnabled, false))
{
}

void AbonentDectSpecificData::FillRestSpecific(RestApi::Abonent& request) const
{
    RestApi::AbonentDectSpecific& out = request.specific.emplace<kRestDect>();
    out.dectUnitId = ToStdWString(dectUnitId);
    out.deviceChannelId = ToStdWString(connectedDeviceChannelId);
    out.abonentType = DectAbonentTypeTable().Find(dectAbonentType);
    out.dectUnitType = DectCtrlTypeTable().Find(dectUnitType);
    out.deviceId = ToStdWString(connectedDeviceId);
    out.connectionState = DeviceConnectionStateTable().Find(connectionState);
    out.isolatedChannelModeEnabled = isolatedChannelModeEnabled;
}

AbonentVx604SpecificData::AbonentVx604SpecificData(const RestApi::AbonentVx604Specific& record)
    : boardType(ToUi(Vx604BoardTypeTable(), record.boardType, Vx604BoardType::None))
{
    if (!record.vx604MicBoardSpecific ||
        ValuelessLogged(*record.vx604MicBoardSpecific, L"AbonentVx604SpecificData (microphone board)"))
        return;
    if (const auto* board = std::get_if<OrvanelCommon::Vx604MicBoardSpecific>(&*record.vx604MicBoardSpecific))
    {
        micBoard.emplace();
        micBoard->gain = board->Gain;
        micBoard->gainAdjustingMode = Vx604MicBoardGainAdjustingModeTable().Convert(board->GainAdjustingMode);
        micBoard->gpoList = board->GpoList;
    }
}

void AbonentVx604SpecificData::FillRestSpecific(RestApi::Abonent& request) const
{
    RestApi::AbonentVx604Specific& out = request.specific.emplace<kRestVx604>();
    out.boardType = Vx604BoardTypeTable().Find(boardType);
    if (micBoard)
    {
        OrvanelCommon::Vx604MicBoardSpecific& board =
            out.vx604MicBoardSpecific.emplace().emplace<OrvanelCommon::Vx604MicBoardSpecific>();
        board.Gain = micBoard->gain;
        board.GainAdjustingMode = Vx604MicBoardGainAdjustingModeTable().Find(micBoard->gainAdjustingMode);
        board.GpoList = micBoard->gpoList;
    }
}

std::size_t AbonentSpecificIndexFor(DeviceType deviceType)
{
    switch (deviceType)
    {
    case DeviceType::SipProxy:
        return kAbonentSipProxySpecific;
    case DeviceType::DECT:
        return kAbonentDectSpecific;
    case DeviceType::VX604:
    case DeviceType::VX607:
        return kAbonentVx604Specific;
    case DeviceType::Trunk:
        return kAbonentLinkedAbonentId;
    case DeviceType::Virtual:
        return kAbonentMappedAbonentId;
    default:
        return kAbonentNoSpecific;
    }
}

AbonentSpecificData MakeAbonentSpecificData(const RestApi::Abonent& record, DeviceType deviceType)
{
    // A valueless section matches no alternative below and gives the empty
    // block.
    (void)ValuelessLogged(record.specific, L"AbonentSpecificData");
    const RestApi::AbonentSpecific& section = record.specific;
    AbonentSpecificData specific;
    switch (AbonentSpecificIndexFor(deviceType))
    {
    case kAbonentSipProxySpecific:
        if (const auto* sip = std::get_if<kRestSipProxy>(&section))
            specific.emplace<kAbonentSipProxySpecific>(*sip);
        else
            specific.emplace<kAbonentSipProxySpecific>();
        break;
    case kAbonentDectSpecific:
        if (const auto* dect = std::get_if<kRestDect>(&section))
            specific.emplace<kAbonentDectSpecific>(*dect);
        else
            specific.emplace<kAbonentDectSpecific>();
        break;
    case kAbonentVx604Specific:
        // VX-607 abonents too read only "Vx604Specific".
        if (const auto* board = std::get_if<kRestVx604>(&section))
            specific.emplace<kAbonentVx604Specific>(*board);
        else
            specific.emplace<kAbonentVx604Specific>();
        break;
    case kAbonentLinkedAbonentId:
    {
        QString& id = specific.emplace<kAbonentLinkedAbonentId>();
        if (const auto* trunk = std::get_if<kRestTrunk>(&section); trunk != nullptr && trunk->linkedAbonentRef)
            id = ToQString(trunk->linkedAbonentRef->Id);
        break;
    }
    case kAbonentMappedAbonentId:
    {
        QString& id = specific.emplace<kAbonentMappedAbonentId>();
        if (const auto* mapped = std::get_if<kRestVirtual>(&section))
            id = TextOr(mapped->mappedAboId);
        break;
    }
    default:
        break;
    }
    return specific;
}

void FillRestLinkedAbonent(const QString& linkedAbonentId, RestApi::Abonent& request)
{
    RestApi::AbonentTrunkSpecific& out = request.specific.emplace<kRestTrunk>();
    if (!linkedAbonentId.isEmpty())
    {
        OrvanelCommon::IntercomAbonentRef& ref = out.linkedAbonentRef.emplace();
        ref.Type = OrvanelCommon::AbonentType::Abonent;
        ref.Id = ToStdWString(linkedAbonentId);
    }
}

void FillRestMappedAbonent(const QString& mappedAbonentId, RestApi::Abonent& request)
{
    request.specific.emplace<kRestVirtual>().mappedAboId = ToStdWString(mappedAbonentId);
}

void FillRestSpecific(const AbonentSpecificData& specific, RestApi::Abonent& request)
{
    if (ValuelessLogged(specific, L"FillRestSpecific (abonent)"))
        return;
    switch (specific.index())
    {
    case kAbonentSipProxySpecific:
        std::get<kAbonentSipProxySpecific>(specific).FillRestSpecific(request);
        break;
    case kAbonentDectSpecific:
        std::get<kAbonentDectSpecific>(specific).FillRestSpecific(request);
        break;
    case kAbonentVx604Specific:
        std::get<kAbonentVx604Specific>(specific).FillRestSpecific(request);
        break;
    case kAbonentLinkedAbonentId:
        FillRestLinkedAbonent(std::get<kAbonentLinkedAbonentId>(specific), request);
        break;
    case kAbonentMappedAbonentId:
        FillRestMappedAbonent(std::get<kAbonentMappedAbonentId>(specific), request);
        break;
    default:
        break;
    }
}
} // namespace OrvAdmin::Ui

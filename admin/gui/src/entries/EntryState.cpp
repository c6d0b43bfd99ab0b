// Work errors of devices and abonents, the seeds of abonent change requests
// and the member test of connections.

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "qtsupport/NameRule.h"
#include "qtsupport/QtText.h"
#include "rest_api/Abonent.h"
#include "rest_api/OperatorAbonentChangeRequest.h"

#include <QtCore/QCoreApplication>

#include <memory>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Ui::DeviceConnectionState;

void AppendLine(QString& text, const QString& line)
{
    text += line;
    text += QLatin1Char('\n');
}

// Stores a computed flag and text; true when either differed.
bool StoreWorkError(bool flag, const QString& text, bool& storedFlag, QString& storedText)
{
    if (flag == storedFlag && text == storedText)
        return false;
    storedFlag = flag;
    storedText = text;
    return true;
}

// An address is configured unless it is empty or a loop-back one.
bool IsConfiguredAddress(const QString& address)
{
    return !address.isEmpty() && address.left(3).compare(QLatin1String("127"), Qt::CaseInsensitive) != 0;
}

bool IsDisconnected(DeviceConnectionState state) { return state == DeviceConnectionState::Disconnected; }
} // namespace

bool AbonentEntry::UpdateWorkError()
{
    QString text;
    bool flag = false;
    if (device->data.deviceType == OrvanelCommon::Ui::DeviceType::SipProxy)
    {
        // Converted records always give a SIP proxy abonent its block; one
        // without it simply has no SIP line.
        const auto* sip = std::get_if<kAbonentSipProxySpecific>(&data.specific);
        if (sip != nullptr && sip->sipStatus == OrvanelCommon::Ui::SipStatus::SipRegError)
        {
            text.clear();
            AppendLine(text, QCoreApplication::translate("DeviceObject", "Sip registration error"));
            flag = true;
        }
    }
    if (!OrvanelCommon::Ui::IsValidName(data.abonentId))
    {
        // A bad id is the one thing worth telling: it replaces the SIP line.
        text.clear();
        AppendLine(text, QCoreApplication::translate("AbonentEntry", "Invalid id"));
        flag = true;
    }
    text.chop(1);
    return StoreWorkError(flag, text, data.workError, data.workErrorDesc);
}

bool DeviceEntry::UpdateWorkError(const ServerState& server)
{
    QString text;
    bool flag = false;
    const auto line = [&](const char* source) {
        AppendLine(text, QCoreApplication::translate("DeviceObject", source));
        flag = true;
    };
    if (!OrvanelCommon::Ui::IsValidName(data.deviceId))
        line(QT_TRANSLATE_NOOP("DeviceObject", "Invalid device id"));
    const bool onA = server.connectedRole == 0;
    const bool onB = server.connectedRole == 1;
    if (IsDisconnected(networkState.connectionState))
    {
        line(QT_TRANSLATE_NOOP("DeviceObject", "Not connected"));
    }
    else
    {
        if (server.redundancyMode == 2 && (onA || onB))
        {
            const DeviceConnectionState standby1 = onA ? networkState.connectionStateB1 : networkState.connectionStateA1;
            const DeviceConnectionState standby2 = onA ? networkState.connectionStateB2 : networkState.connectionStateA2;
            if ((IsDisconnected(standby1) && IsConfiguredAddress(networkState.clientRtpAddr)) ||
                (IsDisconnected(standby2) && IsConfiguredAddress(networkState.clientRtpAddr2)))
                line(QT_TRANSLATE_NOOP("DeviceObject", "Lack of a second server with configured redundancy"));
        }
        const DeviceConnectionState second = onA ? networkState.connectionStateA2 : networkState.connectionStateB2;
        if ((onA || onB) && IsDisconnected(second) && IsConfiguredAddress(networkState.clientRtpAddr2))
            line(QT_TRANSLATE_NOOP("DeviceObject", "No connection on the second network"));
    }
    text.chop(1);
    ownWorkError = flag;
    ownWorkErrorDesc = text;
    // The shown text always holds the abonents' lines as well, so an update
    // without a merge after it leaves nothing stale.
    return MergeAbonentWorkErrors();
}

bool DeviceEntry::MergeAbonentWorkErrors()
{
    // Built from the device's own lines every time: the shown text of an
    // earlier merge is never a starting point, so merges do not repeat lines.
    QString text = ownWorkErrorDesc;
    bool flag = ownWorkError;
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    for (const AbonentEntry& abonent : abonents)
    {
        if (!abonent.data.workError)
            continue;
        text += QCoreApplication::translate("DeviceObject", "Abonent ");
        text += abonent.data.abonentId;
        text += QLatin1String(" : ");
        AppendLine(text, abonent.data.workErrorDesc);
        flag = true;
    }
    text.chop(1);
    return StoreWorkError(flag, text, data.workError, data.workErrorDesc);
}

std::shared_ptr<RestApi::Abonent> AbonentEntry::FillRestAbonent() const
{
    auto request = std::make_shared<RestApi::Abonent>();
    request->id = QtCommon::ToStdWString(data.abonentId);
    request->deviceId = QtCommon::ToStdWString(device->data.deviceId);
    return request;
}

std::shared_ptr<RestApi::OperatorAbonentChangeRequest> AbonentEntry::MakeOperatorDataRequest() const
{
    auto request = std::make_shared<RestApi::OperatorAbonentChangeRequest>();
    request->Id = QtCommon::ToStdWString(data.abonentId);
    request->DeviceId = QtCommon::ToStdWString(device->data.deviceId);
    return request;
}

IcomChannelRecord::IcomChannelRecord(const AbonentEntry& owner) : abonent(owner.GetSelfRef()) {}

bool IcomConnectionEntry::HasMemberWithId(const QString& abonentId) const
{
    for (const IcomAbonentEntry& member : members)
        if (member.data.abonentId == abonentId)
            return true;
    return false;
}
} // namespace OrvAdmin::Ui

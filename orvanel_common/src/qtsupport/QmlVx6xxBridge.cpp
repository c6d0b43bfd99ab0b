/*
 * Keeps the panel's state in plain members and tells QML about changes. The setters pass their
 * value to Assign, which stores it and emits the matching signal only on a real change. The DECT
 * operations never edit a member in place: they change a copy of the nested list and hand it to
 * the setter, so one operation gives at most one notification per list. Indexes are checked
 * against the stored lists, because a setter may have replaced the grid with a smaller one.
 */
#include "qtsupport/QmlVx6xxBridge.h"

#include <utility>

namespace Vx6xx
{
namespace
{
using OrvanelCommon::Ui::DectClientStateParamId;
using OrvanelCommon::Ui::DectCtrlType;
using OrvanelCommon::Ui::Vx604BoardType;

// The grid the DECT operations address.
constexpr int kBoards = 4;
constexpr int kControllers = 4;
constexpr int kLeds = 4;

const QString& UnlitLed()
{
    static const QString text = QStringLiteral("grey");
    return text;
}

const QString& LitLed()
{
    static const QString text = QStringLiteral("white");
    return text;
}

// Stores `value` and emits `changed` only when it differs (lists compare by
// size, then element by element, nested lists included).
template <typename T>
void Assign(QmlVx6xxBridge* bridge, T& member, T value, void (QmlVx6xxBridge::*changed)())
{
    // Stopping on an equal value also ends binding loops, where a handler of the signal writes the
    // same value back.
    if (member == value)
        return;
    // The member is written before the signal, so a handler that reads the property sees the new
    // value.
    member = std::move(value);
    Q_EMIT(bridge->*changed)();
}

// Takes a signed index, so a negative one (controller number 0 turned into -1, for example) is
// refused as well.
bool InRange(int index, qsizetype size)
{
    return index >= 0 && index < size;
}
} // namespace

// The identifiers start as four empty lists, and the reset in the body gives each its four empty
// entries. The signal this emits reaches nobody, as nothing can be connected during construction.
QmlVx6xxBridge::QmlVx6xxBridge()
    : m_deviceId(QStringLiteral("Test ID")),
      m_vx604Boards(kBoards, Vx604BoardType::None),
      m_dectCtrlState(kBoards, QList<bool>(kControllers, false)),
      m_dectCtrlId(kBoards),
      m_dectCtrlType(kBoards, QList<DectCtrlType>(kControllers, DectCtrlType::DECT_606)),
      m_dectButtonLeds(kBoards, QList<QList<QString>>(kControllers, QList<QString>(kLeds, UnlitLed()))),
      m_led{0, 0, 0},
      m_deviceFPIP(QStringLiteral("127.0.0.1"))
{
    // The identifier grid follows the reset rule; the inputs and outputs are
    // sized for the device type of a new object (None), which has none.
    resetDectCtrId();
}

QmlVx6xxBridge::~QmlVx6xxBridge() = default;

void QmlVx6xxBridge::screenDect606MSetLed(int numOfBoard, int dectContrNum, int buttonNumber)
{
    if (dectContrNum == 0)
        return;
    const int controller = dectContrNum - 1;
    if (!InRange(numOfBoard, m_dectButtonLeds.size()) || !InRange(controller, m_dectButtonLeds[numOfBoard].size()))
        return;
    // The change is made on a copy; the setter compares it with the member, so a mask that gives
    // the same colours emits nothing.
    auto leds = m_dectButtonLeds;
    QList<QString>& controllerLeds = leds[numOfBoard][controller];
    // Mask 5 (binary 0101) lights LEDs 0 and 2 and makes 1 and 3 grey; bits above the fourth are
    // ignored, and mask 0 darkens all four.
    for (int i = 0; i < kLeds && i < controllerLeds.size(); ++i)
        controllerLeds[i] = (buttonNumber & (1 << i)) ? LitLed() : UnlitLed();
    setDectButtonLeds(std::move(leds));
}

void QmlVx6xxBridge::turnOffAllDect()
{
    // The loop reads these copies, so a listener that sets the lists during an announcement does
    // not disturb it.
    auto states = m_dectCtrlState;
    auto leds = m_dectButtonLeds;
    for (int b = 0; b < kBoards && b < states.size(); ++b)
    {
        for (int c = 0; c < kControllers && c < states[b].size(); ++c)
        {
            // A controller that is already off is not announced, and its LEDs stay as they are.
            if (!states[b][c])
                continue;
            // The identifier grid may be smaller than the state grid; a controller without an
            // entry is announced with an empty identifier. Board and controller are sent counting
            // from 0, unlike the controller number of screenDect606MSetLed.
            const bool hasId = InRange(b, m_dectCtrlId.size()) && InRange(c, m_dectCtrlId[b].size());
            Q_EMIT screenDect606MCtrlAction(static_cast<int>(DectClientStateParamId::DectUnitDisappear), b, c, 0,
                                          hasId ? m_dectCtrlId[b][c] : QString());
            if (InRange(b, leds.size()) && InRange(c, leds[b].size()))
            {
                QList<QString>& controllerLeds = leds[b][c];
                for (int i = 0; i < kLeds && i < controllerLeds.size(); ++i)
                    controllerLeds[i] = UnlitLed();
            }
            states[b][c] = false;
        }
    }
    // The states go out before the LEDs, so a handler of the state change still reads the old LED
    // colours.
    setDectCtrlState(std::move(states));
    setDectButtonLeds(std::move(leds));
}

void QmlVx6xxBridge::resetDectCtrId()
{
    // The number of boards stays as it is: two boards give two lists of four, and an empty outer
    // list stays empty. A second reset in a row changes nothing and emits nothing.
    auto ids = m_dectCtrlId;
    for (QList<QString>& board : ids)
        board = QList<QString>(kControllers, QString());
    // A view bound to the identifiers must learn that they were cleared.
    setDectCtrlId(std::move(ids));
}

// Ignores the identifier and returns 0 for every call.
int QmlVx6xxBridge::startMonitorDevice(QString dev_id)
{
    Q_UNUSED(dev_id);
    return 0;
}

bool QmlVx6xxBridge::isProductEmulator() const
{
    return false;
}

void QmlVx6xxBridge::setDeviceId(QString id)
{
    // An empty identifier is ignored and the former one stays, so the identifier cannot be cleared
    // this way.
    if (id.isEmpty())
        return;
    Assign(this, m_deviceId, std::move(id), &QmlVx6xxBridge::deviceIdChanged);
}

void QmlVx6xxBridge::setDeviceType(OrvanelCommon::Ui::DeviceType type)
{
    Assign(this, m_deviceType, type, &QmlVx6xxBridge::deviceTypeChanged);
}

void QmlVx6xxBridge::setVx604Boards(QList<OrvanelCommon::Ui::Vx604BoardType> boardType)
{
    Assign(this, m_vx604Boards, std::move(boardType), &QmlVx6xxBridge::vx604BoardsChanged);
}

void QmlVx6xxBridge::setDectCtrlState(QList<QList<bool>> dectCtrlState)
{
    Assign(this, m_dectCtrlState, std::move(dectCtrlState), &QmlVx6xxBridge::dectCtrlStateChanged);
}

void QmlVx6xxBridge::setDectCtrlId(QList<QList<QString>> dectCtrlId)
{
    Assign(this, m_dectCtrlId, std::move(dectCtrlId), &QmlVx6xxBridge::dectCtrlIdChanged);
}

void QmlVx6xxBridge::setDectCtrlType(QList<QList<OrvanelCommon::Ui::DectCtrlType>> dectCtrlType)
{
    Assign(this, m_dectCtrlType, std::move(dectCtrlType), &QmlVx6xxBridge::dectCtrlTypeChanged);
}

void QmlVx6xxBridge::setDectButtonLeds(QList<QList<QList<QString>>> dectButtonLeds)
{
    Assign(this, m_dectButtonLeds, std::move(dectButtonLeds), &QmlVx6xxBridge::dectButtonLedsChanged);
}

void QmlVx6xxBridge::setDeviceStarted(bool enabled)
{
    Assign(this, m_deviceStarted, enabled, &QmlVx6xxBridge::deviceStartedChanged);
}

void QmlVx6xxBridge::setConnected(bool connected)
{
    Assign(this, m_connected, connected, &QmlVx6xxBridge::connectedChanged);
}

void QmlVx6xxBridge::setGpi(QVariantList gpi)
{
    Assign(this, m_gpi, std::move(gpi), &QmlVx6xxBridge::gpiChanged);
}

void QmlVx6xxBridge::setGpo(QVariantList gpo)
{
    Assign(this, m_gpo, std::move(gpo), &QmlVx6xxBridge::gpoChanged);
}

void QmlVx6xxBridge::setInputSelect(int input)
{
    Assign(this, m_inputSelect, input, &QmlVx6xxBridge::inputSelectChanged);
}

void QmlVx6xxBridge::setDeviceMode(int mode)
{
    Assign(this, m_deviceMode, mode, &QmlVx6xxBridge::deviceModeChanged);
}

void QmlVx6xxBridge::setNomLevel(int level)
{
    Assign(this, m_nomLevel, level, &QmlVx6xxBridge::nomLevelChanged);
}

void QmlVx6xxBridge::setLed(QVariantList led)
{
    Assign(this, m_led, std::move(led), &QmlVx6xxBridge::ledChanged);
}

void QmlVx6xxBridge::setDeviceFPIP(QString ip)
{
    Assign(this, m_deviceFPIP, std::move(ip), &QmlVx6xxBridge::deviceFPIPChanged);
}

void QmlVx6xxBridge::setDeviceFPPort(int port)
{
    Assign(this, m_deviceFPPort, port, &QmlVx6xxBridge::deviceFPPortChanged);
}

void QmlVx6xxBridge::setDeviceTappedChannel(int channel)
{
    Assign(this, m_deviceTappedChannel, channel, &QmlVx6xxBridge::deviceTappedChannelChanged);
}

void QmlVx6xxBridge::setLeds603bp(QVariantList leds)
{
    Assign(this, m_leds603bp, std::move(leds), &QmlVx6xxBridge::leds603bpChanged);
}

void QmlVx6xxBridge::setRtpStreamState(bool state)
{
    Assign(this, m_rtpStreamState, state, &QmlVx6xxBridge::rtpStreamStateChanged);
}
} // namespace Vx6xx

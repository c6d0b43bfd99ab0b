/*
 * Declares the interface through which loaded intercom lists and later server notifications reach
 * the data manager. The loaders take whole lists or records as shared read-only pointers; the
 * notification calls then report single changes by reference, with ids or numbers standing for
 * what was removed. Mixer levels and the fade rate come through the same interface. The two record
 * aliases also serve several other receiver interfaces, which include this header for them.
 */
#pragma once
// What the GUI controller asks of the intercom data manager: the loaders of
// the loaded lists and the appliers of server notifications. All on the GUI
// thread, except SetSignalLevelFade, which the storage callback calls on the
// brain thread (the manager keeps that value atomic).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QString>

namespace RestApi
{
// Declarations are enough here, because the records appear only behind references, shared pointers
// and vectors that are themselves passed that way. Code that reads a field needs the full record
// header.
struct Device;
struct DeviceInfo;
struct DeviceState;
struct Abonent;
struct OrvIntercomConnection;
struct Group;
struct Layout;
struct GPIData;
struct GPOData;
struct PflParams;
struct MediaServiceCounters;
struct ErrorNotify;
} // namespace RestApi

namespace OrvanelCommon
{
struct CustomAttribute;
struct RtpMixerChanVolumeInfo;
namespace Automation
{
struct AutomationCapabilities;
}
} // namespace OrvanelCommon

namespace OrvAdmin::Ui
{
// The const lets one loaded record be shared between threads and receivers without copying: a
// receiver may keep the pointer but cannot change the record through it.
template <class T> using SharedRecord = std::shared_ptr<const T>;
// Null and empty differ: null means that no list came, and the loaders are not called for it,
// while an empty list is passed on as a real result.
template <class T> using SharedRecords = std::shared_ptr<const std::vector<T>>;

class IDataManagerCalls
{
public:
    virtual ~IDataManagerCalls() = default;

    // Loaders: never called with null.
    virtual void LoadDevices(SharedRecords<RestApi::Device> devices) = 0;
    virtual void LoadConnections(SharedRecords<RestApi::OrvIntercomConnection> connections) = 0;
    virtual void LoadCustomAttributes(SharedRecords<OrvanelCommon::CustomAttribute> attributes) = 0;
    virtual void LoadAutomationCapabilities(SharedRecord<OrvanelCommon::Automation::AutomationCapabilities> caps) = 0;
    virtual void LoadMatrixGroups(SharedRecords<RestApi::Group> groups) = 0;
    virtual void LoadMatrixLayouts(SharedRecords<RestApi::Layout> layouts) = 0;

    // Also called for the PFL parameters that the load fetches, so it has to work before the first
    // session-data notification arrives.
    virtual void ApplySessionData(const RestApi::PflParams& info) = 0;
    // From here on records come by reference, which gives no ownership: an implementation that
    // needs one after the call returns has to copy it.
    virtual void OnDeviceCreated(const RestApi::Device& device, bool flag) = 0;
    virtual void OnDeviceChanged(const RestApi::DeviceInfo& device) = 0;
    virtual void OnDeviceDeleted(const std::wstring& deviceId) = 0;
    virtual void OnDeviceState(const std::wstring& deviceId, const RestApi::DeviceState& state) = 0;
    virtual void OnAbonentChanged(const RestApi::Abonent& abonent) = 0;
    virtual void OnAbonentsAdded(const RestApi::DeviceInfo& device, const std::vector<RestApi::Abonent>& added) = 0;
    virtual void OnAbonentsRemoved(const RestApi::DeviceInfo& device, const std::vector<std::wstring>& removed) = 0;
    virtual void OnConnectionCreated(const RestApi::OrvIntercomConnection& connection, bool flag) = 0;
    virtual void OnConnectionChanged(const RestApi::OrvIntercomConnection& connection) = 0;
    virtual void OnConnectionDeleted(const std::wstring& connectionId) = 0;
    virtual void OnGroupCreated(const RestApi::Group& group, bool insertRow) = 0;
    virtual void OnGroupChanged(const RestApi::Group& group) = 0;
    virtual void OnGroupDeleted(const std::wstring& groupId) = 0;
    virtual void OnLayoutCreated(const RestApi::Layout& layout, bool flag) = 0;
    virtual void OnLayoutChanged(const RestApi::Layout& layout) = 0;
    virtual void OnLayoutDeleted(const std::wstring& layoutId) = 0;
    virtual void OnGpiCreated(const QString& deviceId, const std::vector<RestApi::GPIData>& gpi) = 0;
    virtual void OnGpiChanged(const QString& deviceId, const std::vector<RestApi::GPIData>& gpi) = 0;
    virtual void OnGpiDeleted(const QString& deviceId, const std::vector<std::uint32_t>& gpi) = 0;
    virtual void OnGpoCreated(const QString& deviceId, const std::vector<RestApi::GPOData>& gpo) = 0;
    virtual void OnGpoChanged(const QString& deviceId, const std::vector<RestApi::GPOData>& gpo) = 0;
    virtual void OnGpoDeleted(const QString& deviceId, const std::vector<std::uint32_t>& gpo) = 0;
    virtual void OnCustomAttributesChanged(const std::vector<OrvanelCommon::CustomAttribute>& attributes) = 0;
    virtual void OnMediaServicesChanged(const std::vector<RestApi::MediaServiceCounters>& counters) = 0;
    virtual void OnServerError(const RestApi::ErrorNotify& error) = 0;

    // The records of one VU frame, in frame order, for the level indicators.
    virtual void ApplyMixerChannelVolumes(const std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>& volumes) = 0;

    // Any thread.
    virtual void SetSignalLevelFade(std::int32_t fadePerSecond) = 0;
    // After a logout.
    virtual void ClearAllData() = 0;
};
} // namespace OrvAdmin::Ui

#pragma once
// What the editor asks of a device object when it builds a device change
// request: the edits to send and the edited enabled flag, which on a one-row
// device travels with its abonent.

namespace RestApi
{
struct DeviceChangeRequest;
}

namespace OrvAdmin::Ui
{
class IDeviceEdits
{
public:
    virtual ~IDeviceEdits() = default;

    // Writes every buffered value that differs from the entry; true when it
    // wrote anything.
    virtual bool fillChangeRequest(RestApi::DeviceChangeRequest& request) = 0;
    // The enabled flag of the edit buffer.
    virtual bool editedEnabled() const = 0;
};
} // namespace OrvAdmin::Ui

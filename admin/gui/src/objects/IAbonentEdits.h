#pragma once
// What the editor asks of an abonent object when it builds a change request:
// the edits to send and the edited enabled flag, which on a one-row device
// travels with the device.

namespace RestApi
{
struct Abonent;
}

namespace OrvAdmin::Ui
{
class IAbonentEdits
{
public:
    virtual ~IAbonentEdits() = default;

    // Writes every buffered value that differs from the entry; true when it
    // wrote anything.
    virtual bool fillChangeRequest(RestApi::Abonent& request) = 0;
    // The enabled flag of the edit buffer.
    virtual bool editedEnabled() const = 0;
};
} // namespace OrvAdmin::Ui

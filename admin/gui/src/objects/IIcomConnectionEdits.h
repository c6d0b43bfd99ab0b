#pragma once
// What the editor asks of a connection's object when it builds a connection
// change request: the connection's own edits. The members' edits come from
// their own objects (IIcomAbonentEdits).

namespace RestApi
{
struct OrvIntercomConnection;
}

namespace OrvAdmin::Ui
{
class IIcomConnectionEdits
{
public:
    virtual ~IIcomConnectionEdits() = default;

    // Writes every buffered connection value that differs from the entry
    // into `request` (which the entry filled with the connection's id, type
    // and members); true when it wrote anything.
    virtual bool fillChangeRequest(RestApi::OrvIntercomConnection& request) = 0;
    // Whether the object holds edits not yet on the server; false while it
    // is not valid.
    virtual bool hasPendingEdits() const = 0;
};
} // namespace OrvAdmin::Ui

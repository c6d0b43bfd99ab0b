#pragma once
// What the editor asks of a connection member's object when it builds a
// connection change request: the member's edits, written into the member's
// element of the connection record.

// The member record is nested in the connection record: its declaration
// needs the connection's header (no Qt, no REST client).
#include "rest_api/OrvIntercomConnection.h"

namespace OrvAdmin::Ui
{
class IIcomAbonentEdits
{
public:
    virtual ~IIcomAbonentEdits() = default;

    // Writes every buffered value that differs from the entry into `member`
    // (the element the entry filled with its abonent id and type); true when
    // it wrote anything. False while the object is not valid or the member
    // has no channel record.
    virtual bool fillChangeRequest(RestApi::OrvIntercomConnection::AbonentInfo& member) = 0;
    // Whether the object holds edits not yet on the server; false while it
    // is not valid.
    virtual bool hasPendingEdits() const = 0;
};
} // namespace OrvAdmin::Ui

#pragma once
// What the editor asks of a matrix group object when it builds a group
// change request.

namespace RestApi
{
struct Group;
}

namespace OrvAdmin::Ui
{
class IMatrixGroupEdits
{
public:
    virtual ~IMatrixGroupEdits() = default;

    // Writes the name and the colour when either differs from the entry
    // (both for a new group); true when it wrote them.
    virtual bool fillChangeRequest(RestApi::Group& request) = 0;
};
} // namespace OrvAdmin::Ui

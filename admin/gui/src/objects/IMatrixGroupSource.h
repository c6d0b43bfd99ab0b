#pragma once
// The matrix groups as their list reads them, and the group requests it
// sends. A created or deleted group arrives later as the server's
// notification. GUI thread only.

#include <memory>
#include <vector>

class QString;

namespace RestApi
{
struct Group;
}

namespace OrvAdmin::Ui
{
class MatrixGroupEntry;

class IMatrixGroupSource
{
public:
    using Groups = std::vector<MatrixGroupEntry*>;

    virtual ~IMatrixGroupSource() = default;

    // The groups in row order (an entry's `index` is its position).
    virtual const Groups& GetMatrixGroups() const = 0;
    // Nothing is sent for a null record.
    virtual void CreateMatrixGroup(std::shared_ptr<RestApi::Group> group) = 0;
    virtual void DeleteMatrixGroup(const QString& id) = 0;
};
} // namespace OrvAdmin::Ui

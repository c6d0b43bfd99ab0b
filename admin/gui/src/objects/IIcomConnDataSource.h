#pragma once
// What the connections tree and its filters read of the loaded connections:
// the data manager's lists, by reference (no iterator kept across a
// reload). GUI thread only.

#include <vector>

namespace OrvAdmin::Ui
{
class IcomConnectionEntry;
struct CustomAttributeItem;

class IIcomConnDataSource
{
public:
    using Connections = std::vector<IcomConnectionEntry*>;
    using CustomAttributes = std::vector<const CustomAttributeItem*>;

    virtual ~IIcomConnDataSource() = default;

    // The connections in row order: connection r is row r of the tree.
    virtual const Connections& GetIcomConnectionsList() const = 0;
    // The group attributes in column order: attribute i is the column of
    // role `Role::FirstCustom` + i.
    virtual const CustomAttributes& GetGroupColumnCustomAttributes() const = 0;
    // The attributes offered as connection filters, in filter order.
    virtual const CustomAttributes& GetGroupFilterCustomAttributes() const = 0;
};
} // namespace OrvAdmin::Ui

#pragma once
// How the control-cell model keeps its cells in the connection in use: one
// abonent id per cell, an empty id for an empty cell. Writes go to the brain
// thread, in call order, and return at once; the read waits for the brain
// thread, behind the writes posted before it.

#include <cstddef>
#include <string>
#include <vector>

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class IControlListStorage
{
public:
    virtual ~IControlListStorage() = default;
    // Grows the list with empty cells when needed; indexes above
    // kMaxStoredListIndex are refused.
    virtual void StoreCell(std::size_t index, QString abonentId) = 0;
    virtual void RemoveCell(std::size_t index) = 0;
    virtual void RemoveAllCells() = 0;
    // Empties every cell, keeping their number.
    virtual void ClearAllCells() = 0;
    // The stored cells of the connection in use; empty without one.
    virtual std::vector<std::wstring> GetCells() = 0;
};
} // namespace OrvAdmin::Ui

/*
 * Lets a test check what a model writes to storage and in what order. The writing calls of both
 * interfaces append one line to the same list, so cell and panel calls stay interleaved as they
 * were made. The reads hand out copies of lists the test fills beforehand and leave no line.
 * Writes do not alter those lists, so a cell that was stored is not read back.
 */
#pragma once
// The control cells' and remote panels' storages as one stand-in that
// records every call as text, in order; the reads give the lists a test
// put in `storedCells` and `storedPanels`.

#include "controller/IControlListStorage.h"
#include "controller/IVx6xxListStorage.h"

#include <string>
#include <vector>

namespace liststoragetest
{
using OrvAdmin::Ui::IControlListStorage;
using OrvAdmin::Ui::IVx6xxListStorage;
using OrvAdmin::RemoteVx6xxPanel;

class RecordingListStorage final : public IControlListStorage, public IVx6xxListStorage
{
public:
    std::vector<std::string> calls;
    std::vector<std::wstring> storedCells;
    std::vector<RemoteVx6xxPanel> storedPanels;

    void StoreCell(std::size_t index, QString abonentId) override
    {
        // StoreCell(2, "a1") gives "StoreCell 2 a1"; an empty id leaves the space at the end,
        // "StoreCell 2 ".
        calls.push_back("StoreCell " + std::to_string(index) + " " + abonentId.toStdString());
    }
    void RemoveCell(std::size_t index) override { calls.push_back("RemoveCell " + std::to_string(index)); }
    void RemoveAllCells() override { calls.push_back("RemoveAllCells"); }
    void ClearAllCells() override { calls.push_back("ClearAllCells"); }
    std::vector<std::wstring> GetCells() override { return storedCells; }
    void StorePanel(std::size_t index, QString deviceId, bool detached) override
    {
        // Only a detached panel gets the suffix: "StorePanel 0 d1 detached" against "StorePanel 0
        // d1".
        calls.push_back("StorePanel " + std::to_string(index) + " " + deviceId.toStdString() +
                        (detached ? " detached" : ""));
    }
    void DetachPanel(QString deviceId, bool detached) override
    {
        calls.push_back("DetachPanel " + deviceId.toStdString() + (detached ? " detached" : ""));
    }
    void RemovePanel(std::size_t index) override { calls.push_back("RemovePanel " + std::to_string(index)); }
    void RemoveAllPanels() override { calls.push_back("RemoveAllPanels"); }
    std::vector<RemoteVx6xxPanel> GetPanels() override { return storedPanels; }
};

} // namespace liststoragetest

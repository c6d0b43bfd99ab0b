#pragma once
// What the control cell and remote panel models stand on in their tests: a
// device tree over entries the test holds (with the data manager's columns),
// the object tests' editor for the entries' QML objects, and a recording
// stand-in for both storages.

#include "../objects/EditTestSupport.h"

#include "DevAboTreeSource.h"
#include "RecordingListStorage.h"

namespace operatortreetest
{
struct OperatorTreeWorld
{
    OperatorTreeWorld() { tree.SetColumns(devabotest::DevAboTreeColumns()); }

    edittest::TestEditor editor;
    devabotest::DevAboTreeSource source;
    OrvAdmin::Ui::DevAboSlotTreeModel tree{source};
    devabotest::DevAboTreeDriver driver{source, tree};
    liststoragetest::RecordingListStorage storage;
};
} // namespace operatortreetest

#pragma once
// A server user, one row of the users view.

#include "entries/EntryBase.h"
#include "uirecords/UserData.h"

#include <cstdint>

namespace OrvAdmin::Ui
{
class UserEntry : public EntryBase
{
public:
    UserEntry(UserData data, std::uint64_t index);

    UserData data;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element.
    std::uint64_t index;
};
} // namespace OrvAdmin::Ui

#pragma once
// Sends the logged-in user's view filters to the server. GUI thread only.

#include <QtCore/QSet>
#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class IUserFiltersDataSource
{
public:
    virtual ~IUserFiltersDataSource() = default;

    // The automation device filter (device ids; empty for all devices);
    // returns the request id, -1 when nothing was sent.
    virtual int ChangeUserFilters(const QSet<QString>& filters) = 0;
};
} // namespace OrvAdmin::Ui

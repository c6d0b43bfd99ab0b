#pragma once
// The server's list of commutator matrices changed:
// {"Type": ..., "Config": {"Infos": [matrix, ...]}}.

#include <vector>

#include "rest_api/MatrixInfo.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct MatrixConfigChangeNotify : Notify
{
    MatrixConfigChangeNotify();

    // "Config" always, with "Infos" as an array ([] when empty).
    void ToJson(JSON::Value& value) const override;
    // A missing "Config" or "Infos" gives an empty list; an "Infos" that is
    // not an array, or an element that cannot be read, ends the list with
    // the matrices read before. Returns true.
    bool FromJson(const JSON::Value& value) override;

    std::vector<MatrixInfo> infos;

    static const RecordFields& Fields();
};
} // namespace RestApi

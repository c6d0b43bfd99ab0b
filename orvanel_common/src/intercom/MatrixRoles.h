#pragma once
// The roles of an abonent or connection in one matrix, and the matrix
// membership ("Matrices": matrix id to roles).

#include <cstdint>
#include <map>
#include <string>

namespace JSON
{
class Value;
}

#include "records/WritePurpose.h"

namespace RestApi
{
struct RecordFields;
class MemberSink;
} // namespace RestApi

namespace OrvanelCommon
{
struct MatrixRoles;
// By matrix id, in key order.
using MatrixMembership = std::map<std::wstring, MatrixRoles>;

// Makes "Matrices" of `value` an object with one {"IsSource",
// "IsDestination"} per matrix.
void MatricesToJson(JSON::Value& value, const MatrixMembership& matrices);
// The same member written to a sink (a record's value or its text).
void WriteMatrices(RestApi::MemberSink& out, const MatrixMembership& matrices, RestApi::WritePurpose purpose);
// Empties the map, then takes every member of a "Matrices" object whose key
// is not empty and whose value is an object; other members, and a
// "Matrices" that is missing or no object, add nothing. Returns true.
bool MatricesFromJson(const JSON::Value& value, MatrixMembership& matrices);

struct MatrixRoles
{
    bool IsSource = false;
    bool IsDestination = false;

    // Adds both flags.
    void ToJson(JSON::Value& value) const;
    // Both flags, false when missing. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const MatrixRoles& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon

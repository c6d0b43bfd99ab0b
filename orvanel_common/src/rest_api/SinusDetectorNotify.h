#pragma once
// The sine detector's state on an abonent was created or changed
// ({"Type": ..., "Info": {"AbonentId", "State"}}) or removed
// ({"Type": ..., "AbonentId": ...}).

#include <string>

#include "rest_api/Notify.h"
#include "rest_api/SinusDetectorAbonentState.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct SinusDetectorAbonentStateNotify : Notify
{
    explicit SinusDetectorAbonentStateNotify(const wchar_t* typeName);

    // "Info" always.
    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as {} (an empty id, the state's defaults); an
    // "Info" that is not an object throws JSON::Exception. Returns true.
    bool FromJson(const JSON::Value& value) override;

    SinusDetectorAbonentState info;

    static const RecordFields& Fields();
};

struct SinusDetectorAbonentStateCreateNotify : SinusDetectorAbonentStateNotify
{
    SinusDetectorAbonentStateCreateNotify();
};

struct SinusDetectorAbonentStateChangeNotify : SinusDetectorAbonentStateNotify
{
    SinusDetectorAbonentStateChangeNotify();
};

struct SinusDetectorAbonentStateDeletedNotify : Notify
{
    SinusDetectorAbonentStateDeletedNotify();

    // "AbonentId" always, at the top level.
    void ToJson(JSON::Value& value) const override;
    // "AbonentId" empty when missing or not a text; never throws. Returns true.
    bool FromJson(const JSON::Value& value) override;

    std::wstring abonentId;

    static const RecordFields& Fields();
};
} // namespace RestApi

#pragma once
// One pair of the interchannel echo canceller as its table row holds it: the
// abonent whose signal is cleaned (its input or its output), the abonent
// whose signal is the echo reference, and the echo delay.

// The item is nested in its configuration record and cannot be declared
// alone; its header is light.
#include "rest_api/EchoCancellerItem.h"

#include <QtCore/QString>

#include <cstdint>

namespace OrvAdmin::Ui
{
struct EchoCancellerItemData
{
    using RestItem = RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem;

    EchoCancellerItemData() = default;
    explicit EchoCancellerItemData(const RestItem& record);
    // From the values a view passes when it edits a row.
    EchoCancellerItemData(bool enabled, QString abonentId, bool abonentIn, QString refAbonentId, bool refAbonentIn,
                          std::int32_t echoDelayMs);

    bool enabled = true;
    QString abonentId;
    bool abonentIn = true;
    QString refAbonentId;
    bool refAbonentIn = false;
    std::int32_t echoDelayMs = 0;

    // All six keys.
    void ToRest(RestItem& request) const;

    bool operator==(const EchoCancellerItemData& other) const = default;
};
} // namespace OrvAdmin::Ui

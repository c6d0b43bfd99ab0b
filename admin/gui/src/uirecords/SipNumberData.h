#pragma once
// One SIP number of an abonent or a connection as the views edit it: the
// number and whether it is checked (the default number of a connection).

#include <QtCore/QString>

#include <utility>

namespace OrvAdmin::Ui
{
struct SipNumberData
{
    QString number;
    bool checked = false;

    SipNumberData() = default;
    SipNumberData(QString numberText, bool isChecked) : number(std::move(numberText)), checked(isChecked) {}

    bool operator==(const SipNumberData& other) const = default;
};
} // namespace OrvAdmin::Ui

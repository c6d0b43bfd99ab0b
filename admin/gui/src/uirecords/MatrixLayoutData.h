#pragma once
// The parts of a matrix layout its entry keeps as UI records: the layout's
// identity (id and title) and its buttons, each an abonent on a slot number
// or on a free slot of a type.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <variant>

namespace RestApi
{
struct LayoutButton;
struct LayoutInfo;
} // namespace RestApi

namespace OrvAdmin::Ui
{
struct MatrixLayoutInfoData
{
    MatrixLayoutInfoData() = default;
    explicit MatrixLayoutInfoData(const RestApi::LayoutInfo& record);

    QString id;
    QString title;

    // "Id" and "Title".
    void ToRest(RestApi::LayoutInfo& request) const;

    bool operator==(const MatrixLayoutInfoData& other) const;
    bool operator!=(const MatrixLayoutInfoData& other) const { return !(*this == other); }
};

struct MatrixButtonData
{
    using Slot = std::variant<OrvanelCommon::Ui::EFreeChannelSlotType, int>;

    MatrixButtonData() = default;
    // A button keeps its abonent only when its slot is a free slot or exactly
    // one slot number; a slot without numbers and without a free-slot type,
    // or with several numbers, gives a free button on a Permanent free slot.
    explicit MatrixButtonData(const RestApi::LayoutButton& record);
    MatrixButtonData(QString abonentId, Slot slot);

    QString abonentId;
    Slot slot = OrvanelCommon::Ui::EFreeChannelSlotType::Permanent;

    // "AbonentId" and "Slot": a slot number as a reference to that one
    // number, a free-slot type as a free-slot reference of that type. A slot
    // that holds nothing (only left by a failed assignment) is logged and
    // written as no slot.
    void ToRest(RestApi::LayoutButton& request) const;

    bool operator==(const MatrixButtonData& other) const;
    bool operator!=(const MatrixButtonData& other) const { return !(*this == other); }
};
} // namespace OrvAdmin::Ui

#include "qtsupport/Helper.h"

namespace OrvanelCommon::Ui
{
namespace
{
// The partner edition's names, kept in the catalogue for its builds.
[[maybe_unused]] constexpr const char* kPartnerNames[] = {
    QT_TRANSLATE_NOOP("OrvanelCommon::Ui::Helper", "Kestrona"),
    QT_TRANSLATE_NOOP("OrvanelCommon::Ui::Helper", "kestrona"),
};
} // namespace

Helper::Helper(QObject* parent) : QObject(parent) {}

QString Helper::productName() const
{
    return tr("orvanel");
}

QString Helper::ProductName() const
{
    return tr("Orvanel");
}

bool Helper::isKestrona() const
{
    return false;
}
} // namespace OrvanelCommon::Ui

/*
 * Converts a matrix group between the server's record and the UI record, whose colour is text.
 * Reading goes through ColorToText and writing through ColorFromText, which drops the alpha pair,
 * so a colour with top bits set does not survive the round trip: 0x01000010 is shown as
 * "#01000010" and written back as 16.
 */
#include "uirecords/MatrixGroupData.h"

#include "qtsupport/QtText.h"
#include "rest_api/Group.h"

namespace OrvAdmin::Ui
{
MatrixGroupData::MatrixGroupData(const RestApi::Group& record)
    : id(QtCommon::ToQString(record.Id)), name(QtCommon::ToQString(record.Name)), color(ColorToText(record.Color))
{
}

QString MatrixGroupData::ColorToText(std::int32_t color)
{
    // The bits as they travel: a negative number is a colour with its top
    // bits set, not a minus sign.
    const auto bits = static_cast<std::uint32_t>(color);
    // The width is a minimum, padded with zeros: 255 takes six digits, while -1 has all bits set
    // and gives "#ffffffff".
    const int digits = bits > 0xFFFFFFu ? 8 : 6;
    return QStringLiteral("#") + QStringLiteral("%1").arg(bits, digits, 16, QLatin1Char('0'));
}

std::optional<std::int32_t> MatrixGroupData::ColorFromText(const QString& text)
{
    // The length is tested first, so front() is not reached for an empty text.
    if ((text.size() != 7 && text.size() != 9) || text.front() != QLatin1Char('#'))
        return std::nullopt;
    std::uint32_t value = 0;
    for (qsizetype i = 1; i < text.size(); ++i)
    {
        const char16_t c = text.at(i).unicode();
        std::uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        // Eight digits fill the 32 bits exactly, so no digit is shifted out.
        value = (value << 4) | digit;
    }
    return static_cast<std::int32_t>(value & 0xFFFFFFu);
}

bool MatrixGroupData::ToRest(RestApi::Group& request) const
{
    const std::optional<std::int32_t> parsed = ColorFromText(color);
    if (!parsed)
        return false;
    request.Id = QtCommon::ToStdWString(id);
    request.Name = QtCommon::ToStdWString(name);
    request.Color = *parsed;
    return true;
}

// Colours are compared as text, so "#FF0000" and "#ff0000" differ although both parse to the same
// number.
bool MatrixGroupData::operator==(const MatrixGroupData& other) const
{
    return id == other.id && name == other.name && color == other.color;
}
} // namespace OrvAdmin::Ui

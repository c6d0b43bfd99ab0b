#include "qtsupport/CharacterByteLimitValidator.h"

#include <algorithm>

namespace OrvanelCommon::Ui
{
CharacterByteLimitValidator::CharacterByteLimitValidator(QObject* parent) : QValidator(parent) {}

QValidator::State CharacterByteLimitValidator::validate(QString& input, int& /*pos*/) const
{
    if (m_length >= kMaxLength)
        return Acceptable;
    // A character passes when its code point is below 256 to the power of
    // the length (0 admits U+0000 alone).
    const char32_t limit = char32_t{1} << (8 * m_length);
    // toUcs4 joins surrogate pairs and turns unpaired surrogates into
    // U+FFFD, so nothing of one text carries over to the next.
    const QList<uint> codePoints = QStringView(input).toUcs4();
    const bool fits = std::all_of(codePoints.cbegin(), codePoints.cend(),
                                  [limit](uint codePoint) { return codePoint < limit; });
    return fits ? Acceptable : Invalid;
}

bool CharacterByteLimitValidator::userValidate(QString input)
{
    int pos = 0;
    return validate(input, pos) == Acceptable;
}

void CharacterByteLimitValidator::setLength(int length)
{
    if (length >= 0 && length <= kMaxLength)
        m_length = length;
}
} // namespace OrvanelCommon::Ui

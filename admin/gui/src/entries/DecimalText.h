#pragma once
// The decimal digits of a number as a view on the stack, for texts that are
// put together in one allocation (ids and prefixes of millions of slots):
// `id = head % u'.' % DecimalText(n).View()` with QStringBuilder. Pieces of
// a text that another text continues are put together on the stack too
// (`TextPieces`), and the whole is built once.

#include <QtCore/QStringView>
#include <QtCore/QVarLengthArray>

#include <charconv>
#include <concepts>

namespace OrvAdmin::Ui::detail
{
class DecimalText
{
public:
    template <std::integral T> explicit DecimalText(T value)
    {
        char digits[sizeof(m_text) / sizeof(m_text[0])];
        const char* const end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
        for (const char* digit = digits; digit != end; ++digit)
            m_text[m_size++] = static_cast<char16_t>(*digit);
    }
    DecimalText(const DecimalText&) = delete;
    DecimalText& operator=(const DecimalText&) = delete;

    QStringView View() const { return QStringView(m_text, m_size); }

private:
    char16_t m_text[21]; // a sign and the digits of the largest 64-bit value
    qsizetype m_size = 0;
};

// Pieces of text one after another, on the stack up to `N` units.
template <qsizetype N> class TextPieces
{
public:
    TextPieces& Append(QStringView piece)
    {
        m_units.append(piece.utf16(), piece.size());
        return *this;
    }
    QStringView View() const { return QStringView(m_units.constData(), m_units.size()); }

private:
    QVarLengthArray<char16_t, N> m_units;
};
} // namespace OrvAdmin::Ui::detail

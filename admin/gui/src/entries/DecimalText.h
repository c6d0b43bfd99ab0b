#pragma once
// The decimal digits of a number as a view on the stack, for texts that are
// put together in one allocation (ids and prefixes of millions of slots):
// `id = head % u'.' % DecimalText(n).View()` with QStringBuilder. Pieces of
// a text that another text continues are put together on the stack too
// (`TextPieces`), and the whole is built once.

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <algorithm>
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

// Pieces of text one after another, on the stack up to `N` units (a place's
// id is put together from seven short pieces: an append is a plain copy),
// in a text of their own beyond.
template <qsizetype N> class TextPieces
{
public:
    TextPieces() = default;
    TextPieces(const TextPieces&) = delete;
    TextPieces& operator=(const TextPieces&) = delete;

    TextPieces& Append(QStringView piece)
    {
        const qsizetype size = piece.size();
        if (!m_spilled && m_size + size <= N)
        {
            std::copy_n(piece.utf16(), size, m_units + m_size);
            m_size += size;
            return *this;
        }
        if (!m_spilled)
        {
            m_spill = QStringView(m_units, m_size).toString();
            m_spilled = true;
        }
        m_spill.append(piece);
        return *this;
    }
    QStringView View() const { return m_spilled ? QStringView(m_spill) : QStringView(m_units, m_size); }

private:
    char16_t m_units[N];
    qsizetype m_size = 0;
    bool m_spilled = false;
    QString m_spill;
};
} // namespace OrvAdmin::Ui::detail

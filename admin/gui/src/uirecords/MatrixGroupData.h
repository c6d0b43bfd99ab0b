#pragma once
// A matrix group as its entry and its editor hold it. The colour is the text
// the views' colour pickers speak: "#rrggbb".

#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace RestApi
{
struct Group;
}

namespace OrvAdmin::Ui
{
struct MatrixGroupData
{
    MatrixGroupData() = default;
    explicit MatrixGroupData(const RestApi::Group& record);

    QString id;
    QString name;
    QString color = ColorToText(0);

    // "#" and the value in lower-case hexadecimal, at least six digits
    // (255 gives "#0000ff"); a value with bits above the 24 colour bits
    // shows them as the alpha pair in front ("#aarrggbb").
    static QString ColorToText(std::int32_t color);
    // The colour of "#rrggbb" or "#aarrggbb" (hexadecimal digits of either
    // case; the alpha pair is dropped, since the server keeps RGB only);
    // empty for any other text, which must not be sent as a colour at all.
    static std::optional<std::int32_t> ColorFromText(const QString& text);

    // Writes "Id", "Name" and "Color" into the request. When the colour text
    // does not parse, writes nothing and returns false: the caller then
    // sends nothing rather than turning the group black.
    [[nodiscard]] bool ToRest(RestApi::Group& request) const;

    bool operator==(const MatrixGroupData& other) const;
    bool operator!=(const MatrixGroupData& other) const { return !(*this == other); }
};
} // namespace OrvAdmin::Ui

#pragma once
// The matrix layouts as their list and the button tables read them. GUI
// thread only.

#include <vector>

class QString;

namespace OrvAdmin::Ui
{
class MatrixLayoutEntry;

class IMatrixLayoutsSource
{
public:
    using Layouts = std::vector<MatrixLayoutEntry*>;

    virtual ~IMatrixLayoutsSource() = default;

    // The layouts in row order (an entry's `index` is its position).
    virtual const Layouts& GetMatrixLayouts() const = 0;
    // Exact, case-sensitive ids; null for an id no layout has.
    virtual MatrixLayoutEntry* FindMatrixLayout(const QString& id) const = 0;
};
} // namespace OrvAdmin::Ui

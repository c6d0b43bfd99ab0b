/*
 * Builds the matrices between R'G'B' and Y'CbCr from two luma weights and a range flag. Init
 * derives the forward matrix, inverts it through InvertMatrix3 and Cofactor3, then scales copies
 * of both and truncates them to fixed point. The order matters, since the inverse is taken from
 * the unscaled forward matrix.
 */
#include "dsp/ColorMatrix.h"

namespace media
{
namespace
{
void CopyMatrix(const Matrix3& src, Matrix3& dst)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            dst[r][c] = src[r][c];
}

void TruncateMatrix(const Matrix3& src, Matrix3Fixed& dst)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            dst[r][c] = static_cast<std::int32_t>(src[r][c]); // toward zero
}
} // namespace

void ColorMatrix::Init(double kr, double kb, bool fullRange)
{
    Kr = kr;
    Kb = kb;
    // The ranges are the distances between the limits: 235 - 16 = 219 for luma and 240 - 16 = 224
    // for chroma.
    YOffset = fullRange ? 0 : 16;
    YRange = fullRange ? 255 : 219;
    CRange = fullRange ? 255 : 224;

    // The three weights sum to 1, so grey gives zero chroma. The factors e and f bring the largest
    // chroma coefficient to 0.5; neither kr nor kb may be 1, or they divide by zero.
    const double kg = (1.0 - kr) - kb;
    const double e = 1.0 / ((1.0 - kb) * 2.0);
    const double f = 1.0 / ((1.0 - kr) * 2.0);
    const Matrix3 forward = {{kr, kg, kb}, {-kr * e, -kg * e, 0.5}, {0.5, -kg * f, -kb * f}};
    CopyMatrix(forward, RgbToYcc);

    // Every pair of weights the library uses gives an invertible matrix.
    InvertMatrix3(RgbToYcc, YccToRgb);

    // Scaling works on a copy because RgbToYcc must stay in unit range.
    Matrix3 scaled;
    CopyMatrix(RgbToYcc, scaled);
    // For Bt601 the red luma entry is 0.299 x 219 x 65536 / 255 = 16828.87, stored as 16828.
    ScaleRow3(scaled, 0, (YRange * 65536.0) / 255.0);
    ScaleRow3(scaled, 1, (CRange * 65536.0) / 255.0);
    ScaleRow3(scaled, 2, (CRange * 65536.0) / 255.0);
    TruncateMatrix(scaled, RgbToYccFixed);

    CopyMatrix(YccToRgb, scaled);
    // Here the input components carry the reduced range, so columns are scaled instead of rows. A
    // luma coefficient of 1 becomes 16711680 / 219, stored as 76309.
    ScaleColumn3(scaled, 0, 16711680.0 / YRange); // 255 x 65536
    ScaleColumn3(scaled, 1, 16711680.0 / CRange);
    ScaleColumn3(scaled, 2, 16711680.0 / CRange);
    TruncateMatrix(scaled, YccToRgbFixed);
}

bool InvertMatrix3(const Matrix3& m, Matrix3& dst)
{
    // dst must be a different matrix from m, because the cofactors are still read from m while dst
    // is filled.
    const double det = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * m[0][0] -
                       (m[1][0] * m[2][2] - m[2][0] * m[1][2]) * m[0][1] +
                       (m[1][0] * m[2][1] - m[2][0] * m[1][1]) * m[0][2];
    if (det == 0.0)
        return false;
    // The adjugate (transposed cofactors) divided by the determinant.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            dst[i][k] = Cofactor3(m, k, i) / det;
    return true;
}

double Cofactor3(const Matrix3& m, int row, int column)
{
    if (row < 0 || row > 2 || column < 0 || column > 2)
        return 0.0;
    // The two remaining rows and columns in ascending order, so row 1 leaves 0 and 2; the sign
    // below relies on that order.
    const int r1 = row == 0 ? 1 : 0;
    const int r2 = row == 2 ? 1 : 2;
    const int c1 = column == 0 ? 1 : 0;
    const int c2 = column == 2 ? 1 : 2;
    const double minor = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
    return (row + column) % 2 != 0 ? -minor : minor;
}

void ScaleRow3(Matrix3& m, int row, double factor)
{
    if (row < 0 || row > 2)
        return;
    for (int c = 0; c < 3; ++c)
        m[row][c] *= factor;
}

void ScaleColumn3(Matrix3& m, int column, double factor)
{
    if (column < 0 || column > 2)
        return;
    for (int r = 0; r < 3; ++r)
        m[r][column] *= factor;
}

namespace impl
{
StandardColorMatrices* CreateStandardColorMatrices()
{
    // The caller owns the array. Both Bt601 entries share their weights and differ only in offset,
    // ranges and fixed-point matrices.
    auto* matrices = new StandardColorMatrices;
    (*matrices)[static_cast<std::size_t>(StandardColorMatrix::Bt601)].Init(0.299, 0.114, false);
    (*matrices)[static_cast<std::size_t>(StandardColorMatrix::Bt709)].Init(0.2126, 0.0722, false);
    (*matrices)[static_cast<std::size_t>(StandardColorMatrix::Bt2020)].Init(0.2627, 0.0593, false);
    (*matrices)[static_cast<std::size_t>(StandardColorMatrix::Bt601FullRange)].Init(0.299, 0.114, true);
    return matrices;
}
} // namespace impl
} // namespace media

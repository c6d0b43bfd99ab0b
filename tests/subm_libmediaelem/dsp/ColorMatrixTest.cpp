/*
 * Tests the conversion matrices between RGB and luma/chroma, in floating point and in 16.16 fixed
 * point, along with the 3x3 helpers for inverting, cofactors and scaling. Expected matrices are
 * derived from the luma weights in kStandards and compared with the library's instances. Those
 * instances exist only while something holds the static tables, so a test that reads them first
 * creates a LibraryInitTerm and keeps it until its end. The helper tests use literal matrices and
 * need no such holder.
 */
#include "dsp/ColorMatrix.h"

#include "formats/LibraryInitTerm.h"
#include "formats/StaticTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
using media::Matrix3;

void ExpectMatrixNear(const Matrix3& got, const Matrix3& expected, double tolerance, const std::string& what)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[r][c], expected[r][c], tolerance) << what << " [" << r << "][" << c << "]";
}

// out must not be the same matrix as a or b: its elements are cleared and summed while the inputs
// are still being read.
void Multiply(const Matrix3& a, const Matrix3& b, Matrix3& out)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            out[r][c] = 0.0;
            for (int k = 0; k < 3; ++k)
                out[r][c] += a[r][k] * b[k][c];
        }
}

const Matrix3 kIdentity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Only the red and blue weights are stored; green is what remains to 1, for example 1 - 0.2126 -
// 0.0722 = 0.7152 for BT.709.
struct Standard
{
    media::StandardColorMatrix id;
    const char* name;
    double kr;
    double kb;
    bool full;
};

const Standard kStandards[] = {
    {media::StandardColorMatrix::Bt601, "BT.601", 0.299, 0.114, false},
    {media::StandardColorMatrix::Bt709, "BT.709", 0.2126, 0.0722, false},
    {media::StandardColorMatrix::Bt2020, "BT.2020", 0.2627, 0.0593, false},
    {media::StandardColorMatrix::Bt601FullRange, "BT.601 full range", 0.299, 0.114, true},
};

// The enumerator's value is the array index, so the order of the enum and the order of the
// instances must agree.
const media::ColorMatrix& Get(const media::StandardColorMatrices& all, media::StandardColorMatrix id)
{
    return all[static_cast<std::size_t>(id)];
}

TEST(ColorMatrix, StandardInstancesFollowTheirLumaWeights)
{
    const media::impl::LibraryInitTerm tables;
    const media::StandardColorMatrices* all = media::impl::GetStandardColorMatrices();
    ASSERT_NE(all, nullptr);
    for (const auto& s : kStandards)
    {
        SCOPED_TRACE(s.name);
        const media::ColorMatrix& m = Get(*all, s.id);
        EXPECT_EQ(m.Kr, s.kr);
        EXPECT_EQ(m.Kb, s.kb);
        // Limited range puts luma on 16 to 235, which is 219 steps, and gives chroma 224 steps;
        // full range uses 255 for both.
        EXPECT_EQ(m.YOffset, s.full ? 0 : 16);
        EXPECT_EQ(m.YRange, s.full ? 255 : 219);
        EXPECT_EQ(m.CRange, s.full ? 255 : 224);

        // Luma weights; chroma is B' - Y' and R' - Y' scaled into [-0.5, 0.5],
        // so grey has no chroma and pure blue / red reach 0.5.
        const double kg = 1.0 - s.kr - s.kb;
        // The 0.5 entries follow from the scaling: the blue term of B' - Y' is 1 - Kb, divided by
        // 2(1 - Kb). The other two entries of a chroma row add up to -0.5, which is why grey
        // cancels out.
        const Matrix3 forward = {{s.kr, kg, s.kb},
                                 {-s.kr / (2 * (1 - s.kb)), -kg / (2 * (1 - s.kb)), 0.5},
                                 {0.5, -kg / (2 * (1 - s.kr)), -s.kb / (2 * (1 - s.kr))}};
        ExpectMatrixNear(m.RgbToYcc, forward, 1e-15, "forward");

        // The textbook inverse: R' = Y' + 2(1 - Kr) Cr, B' = Y' + 2(1 - Kb) Cb.
        const Matrix3 inverse = {{1, 0, 2 * (1 - s.kr)},
                                 {1, -2 * s.kb * (1 - s.kb) / kg, -2 * s.kr * (1 - s.kr) / kg},
                                 {1, 2 * (1 - s.kb), 0}};
        // The middle row comes from solving the luma equation for green. For BT.601 its Cb entry
        // is -2 x 0.114 x 0.886 / 0.587, about -0.344.
        ExpectMatrixNear(m.YccToRgb, inverse, 1e-14, "inverse");

        Matrix3 product;
        Multiply(m.RgbToYcc, m.YccToRgb, product);
        ExpectMatrixNear(product, kIdentity, 1e-14, "forward x inverse");
        Multiply(m.YccToRgb, m.RgbToYcc, product);
        ExpectMatrixNear(product, kIdentity, 1e-14, "inverse x forward");
    }
}

TEST(ColorMatrix, KnownCoefficients)
{
    const media::impl::LibraryInitTerm tables;
    const media::StandardColorMatrices& all = *media::impl::GetStandardColorMatrices();
    const media::ColorMatrix& bt601 = Get(all, media::StandardColorMatrix::Bt601);
    // Compared for equality, down to the last bit of the double. A change in the order of the
    // arithmetic can fail here and still pass the tolerance of the test above.
    EXPECT_EQ(bt601.RgbToYcc[1][0], -0.16873589164785555);
    EXPECT_EQ(bt601.RgbToYcc[1][1], -0.33126410835214454);
    EXPECT_EQ(bt601.RgbToYcc[1][2], 0.5);
    EXPECT_EQ(bt601.RgbToYcc[2][0], 0.5);
    EXPECT_EQ(bt601.RgbToYcc[2][1], -0.4186875891583452);
    EXPECT_EQ(bt601.RgbToYcc[2][2], -0.08131241084165478);

    for (const auto& s : kStandards)
    {
        const media::ColorMatrix& m = Get(all, s.id);
        // In limited range 0.5 x 224 x 65536 / 255 is 28784.4, so 28784 remains; in full range the
        // 255s cancel and leave exactly 32768.
        const std::int32_t half = s.full ? 32768 : 28784; // 0.5 x range x 65536 / 255, truncated
        EXPECT_EQ(m.RgbToYccFixed[1][2], half) << s.name;
        EXPECT_EQ(m.RgbToYccFixed[2][0], half) << s.name;
    }

    // Truncation, not rounding: the inverse's first element is just below 1.
    const media::ColorMatrix& full = Get(all, media::StandardColorMatrix::Bt601FullRange);
    // Rounding would give 65536 in all three rows, so this line tells the two conversions apart.
    EXPECT_EQ(full.YccToRgbFixed[0][0], 65535);
    EXPECT_EQ(full.YccToRgbFixed[1][0], 65536);
    EXPECT_EQ(full.YccToRgbFixed[2][0], 65536);
}

// 8-bit components through the fixed-point matrices, rounding each result.
int ApplyFixedRow(const std::int32_t (&row)[3], const int (&in)[3], const int (&inOffset)[3])
{
    // The products are formed in 64 bits, so large coefficients cannot overflow the sum.
    std::int64_t sum = 0;
    for (int j = 0; j < 3; ++j)
        sum += std::int64_t{row[j]} * (in[j] - inOffset[j]);
    // Adding half of 65536 before the shift rounds to the nearest integer, with halves going up:
    // 98304 (1.5) becomes 2 and -98304 (-1.5) becomes -1.
    return static_cast<int>((sum + 32768) >> 16);
}

TEST(ColorMatrix, FixedPointRoundTripOf8BitComponents)
{
    const media::impl::LibraryInitTerm tables;
    const media::StandardColorMatrices& all = *media::impl::GetStandardColorMatrices();
    for (const auto& s : kStandards)
    {
        SCOPED_TRACE(s.name);
        const media::ColorMatrix& m = Get(all, s.id);
        const int noOffset[3] = {0, 0, 0};
        // The forward direction adds these offsets after its matrix, and the way back subtracts
        // them before its own.
        const int yccOffset[3] = {m.YOffset, 128, 128};
        int worst = 0;
        // Steps of 15 hit both 0 and 255 and give 18 levels per component, 5832 colours in total.
        for (int r = 0; r <= 255; r += 15)
            for (int g = 0; g <= 255; g += 15)
                for (int b = 0; b <= 255; b += 15)
                {
                    const int rgb[3] = {r, g, b};
                    int ycc[3];
                    for (int i = 0; i < 3; ++i)
                        ycc[i] = ApplyFixedRow(m.RgbToYccFixed[i], rgb, noOffset) + yccOffset[i];
                    ASSERT_GE(ycc[0], m.YOffset);
                    ASSERT_LE(ycc[0], m.YOffset + m.YRange);
                    for (int i = 0; i < 3; ++i)
                    {
                        // The result is not clamped to 0 to 255, so an overshoot at the ends
                        // counts as error too.
                        const int back = ApplyFixedRow(m.YccToRgbFixed[i], ycc, yccOffset);
                        worst = std::max(worst, std::abs(back - rgb[i]));
                    }
                    if (r == g && g == b)
                    {
                        // Grey: luma follows the level, chroma stays centred.
                        EXPECT_NEAR(ycc[0], m.YOffset + r * m.YRange / 255.0, 1.0);
                        EXPECT_NEAR(ycc[1], 128, 1);
                        EXPECT_NEAR(ycc[2], 128, 1);
                    }
                }
        // Exact recovery cannot be expected: the components were rounded to integers in between,
        // and limited range squeezes 256 levels into 220 luma values.
        EXPECT_LE(worst, 2);
    }
}

TEST(ColorMatrix, InvertMatrix3)
{
    const struct
    {
        const char* name;
        Matrix3 m;
        Matrix3 inverse;
    } cases[] = {
        {"integer", {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}, {{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}}},
        {"diagonal", {{2, 0, 0}, {0, 4, 0}, {0, 0, 8}}, {{0.5, 0, 0}, {0, 0.25, 0}, {0, 0, 0.125}}},
        {"permutation", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"negative determinant", {{0, 1, 0}, {1, 0, 0}, {0, 0, -2}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -0.5}}},
    };
    for (const auto& c : cases)
    {
        Matrix3 got;
        // got starts uninitialised, so a refused inversion has to end the test before the
        // comparison reads it.
        ASSERT_TRUE(media::InvertMatrix3(c.m, got)) << c.name;
        ExpectMatrixNear(got, c.inverse, 1e-15, c.name);
    }

    // Each determinant is zero, and with small integers it comes out as exactly zero in double. In
    // "rank two" the first and last rows add up to twice the middle one.
    const struct
    {
        const char* name;
        Matrix3 m;
    } singular[] = {
        {"zero", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"equal rows", {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}},
        {"rank two", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"zero column", {{1, 0, 3}, {4, 0, 6}, {7, 0, 9}}},
    };
    for (const auto& c : singular)
    {
        // The sevens show that a refused inversion leaves its output as it was.
        Matrix3 dst = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
        EXPECT_FALSE(media::InvertMatrix3(c.m, dst)) << c.name;
        ExpectMatrixNear(dst, {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}, 0.0, c.name);
    }
}

TEST(ColorMatrix, CofactorSignsAndBounds)
{
    const Matrix3 m = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    // Cofactors of m (determinant 1): the transpose of its inverse.
    const Matrix3 cofactors = {{-24, 20, -5}, {18, -15, 4}, {5, -4, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(media::Cofactor3(m, r, c), cofactors[r][c]) << r << "," << c;
    // An index outside 0 to 2, in either position, yields 0.0.
    const int outside[][2] = {{-1, 0}, {3, 0}, {0, -1}, {0, 3}, {100, 100}};
    for (const auto& o : outside)
        EXPECT_EQ(media::Cofactor3(m, o[0], o[1]), 0.0) << o[0] << "," << o[1];
}

TEST(ColorMatrix, ScaleOneRowOrColumn)
{
    const Matrix3 base = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Indices -1 and 3 match no row or column, so the expectation there is the unchanged matrix.
    for (int index = -1; index <= 3; ++index)
    {
        Matrix3 rows;
        Matrix3 columns;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rows[r][c] = columns[r][c] = base[r][c];
        media::ScaleRow3(rows, index, -2.5);
        media::ScaleColumn3(columns, index, -2.5);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_EQ(rows[r][c], r == index ? base[r][c] * -2.5 : base[r][c]) << index;
                EXPECT_EQ(columns[r][c], c == index ? base[r][c] * -2.5 : base[r][c]) << index;
            }
    }
}

TEST(ColorMatrix, InstancesLiveWithTheStaticTables)
{
    // Something else in the process may already hold the tables, so the test compares with the
    // state found here and does not assume that they are absent.
    const bool heldElsewhere = media::AreStaticTablesBuilt();
    EXPECT_EQ(media::impl::GetStandardColorMatrices() != nullptr, heldElsewhere);
    {
        // The inner block ends this holder's life, after which the earlier state must be back.
        const media::impl::LibraryInitTerm tables;
        EXPECT_NE(media::impl::GetStandardColorMatrices(), nullptr);
    }
    EXPECT_EQ(media::impl::GetStandardColorMatrices() != nullptr, heldElsewhere);
}
} // namespace

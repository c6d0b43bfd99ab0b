#pragma once
// Colour matrices between R'G'B' and Y'CbCr for the video formats of the
// media library: the forward and inverse matrices in double precision and in
// a 16.16 fixed-point form scaled for 8-bit components.
//
// The four standard instances are built with the library's static tables
// and released with them (formats/StaticTables.cpp); they never change in
// between.

#include <array>
#include <cstddef>
#include <cstdint>

namespace media
{
using Matrix3 = double[3][3];
using Matrix3Fixed = std::int32_t[3][3];

struct ColorMatrix
{
    double Kr = 0.0; // red weight of luma
    double Kb = 0.0; // blue weight of luma
    std::int32_t YOffset = 0;
    std::int32_t YRange = 0;
    std::int32_t CRange = 0;
    // Rows Y', Cb, Cr; columns R', G', B'.
    Matrix3 RgbToYcc = {};
    // The inverse: rows R', G', B'; columns Y', Cb, Cr.
    Matrix3 YccToRgb = {};
    // RgbToYcc scaled so that 8-bit R'G'B' gives 8-bit Y'CbCr (before the
    // offsets) times 65536.
    Matrix3Fixed RgbToYccFixed = {};
    // YccToRgb scaled so that 8-bit Y'CbCr (offsets removed) gives 8-bit
    // R'G'B' times 65536.
    Matrix3Fixed YccToRgbFixed = {};

    // Fills every field for the luma weights; limited (studio) range puts
    // luma in 16..235 and chroma in 16..240, full range uses 0..255.
    void Init(double kr, double kb, bool fullRange);
};

// The inverse of src into dst; false, dst untouched, when the determinant is
// exactly 0.
bool InvertMatrix3(const Matrix3& src, Matrix3& dst);

// The signed cofactor of element (row, column); 0 outside 0..2.
double Cofactor3(const Matrix3& m, int row, int column);

// Multiply one row or one column by a factor; nothing for an index
// outside 0..2.
void ScaleRow3(Matrix3& m, int row, double factor);
void ScaleColumn3(Matrix3& m, int column, double factor);

// The process-wide instances, in this order.
enum class StandardColorMatrix : std::size_t
{
    Bt601,
    Bt709,
    Bt2020,
    Bt601FullRange,
    Count
};
using StandardColorMatrices = std::array<ColorMatrix, static_cast<std::size_t>(StandardColorMatrix::Count)>;

namespace impl
{
// Builds the standard instances (called while the static tables are built).
StandardColorMatrices* CreateStandardColorMatrices();

// The standard instances; null while the static tables are not built.
const StandardColorMatrices* GetStandardColorMatrices();
} // namespace impl
} // namespace media

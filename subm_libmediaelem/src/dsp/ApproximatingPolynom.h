#pragma once
// Least-squares polynomial fit to N equally spaced samples (at x = 0 .. N-1)
// on an orthonormal basis of discrete Chebyshev (Gram) polynomials. With as
// many terms as points the fit passes through every sample (interpolation);
// fewer terms give a smoothing fit (one term: the mean, two: the line).

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>

namespace dsp::lsq
{

// One basis polynomial: its recurrence factors, its coefficients in powers of
// x (constant term first, zero above its degree) and its values at the points.
template <class T, unsigned N> struct BasisPolynom
{
    double alpha = 0.0; // factor of t * P(n-1)
    double beta = 0.0;  // factor of P(n-2)
    std::array<T, N> coefficients{};
    std::array<T, N> values{};
};

template <class T, unsigned N, unsigned M> using Basis = std::array<BasisPolynom<T, N>, M>;

// Builds the M basis polynomials over the points, orthonormal under the sum
// over the points. With t = 2x - (N - 1) the points lie symmetric around 0 and
// the polynomials follow the three-term recurrence
//   P(n) = alpha(n) * t * P(n-1) - beta(n) * P(n-2),
// every step computed in double and rounded to T.
template <class T, unsigned N, unsigned M> void BuildBasis(Basis<T, N, M>& basis)
{
    static_assert(N >= 1 && M >= 1 && M <= N, "at most one term per point");
    const double n2 = static_cast<double>(N) * N;
    const double offset = static_cast<double>(N) - 1.0;
    // sqrt((4n^2 - 1) / (N^2 - n^2)) / n
    const auto alphaOf = [n2](double n) { return std::sqrt((4.0 * n * n - 1.0) / (n2 - n * n)) / n; };

    basis = {};
    const double p0 = 1.0 / std::sqrt(static_cast<double>(N));
    basis[0].coefficients[0] = static_cast<T>(p0);
    for (unsigned j = 0; j < N; ++j)
        basis[0].values[j] = static_cast<T>(p0);
    if constexpr (M >= 2)
    {
        BasisPolynom<T, N>& p = basis[1];
        p.alpha = alphaOf(1.0);
        for (unsigned j = 0; j < N; ++j)
        {
            const double t = 2.0 * j - offset;
            p.values[j] = static_cast<T>(p.alpha * t * p0);
        }
        p.coefficients[0] = static_cast<T>(-offset * p.alpha * p0);
        p.coefficients[1] = static_cast<T>(2.0 * p.alpha * p0);
    }
    for (unsigned n = 2; n < M; ++n)
    {
        BasisPolynom<T, N>& p = basis[n];
        const BasisPolynom<T, N>& p1 = basis[n - 1];
        const BasisPolynom<T, N>& p2 = basis[n - 2];
        p.alpha = alphaOf(n);
        p.beta = p.alpha * (n - 1.0) / std::sqrt((4.0 * (n - 1.0) * (n - 1.0) - 1.0) / (n2 - (n - 1.0) * (n - 1.0)));
        for (unsigned j = 0; j < N; ++j)
        {
            const double t = 2.0 * j - offset;
            p.values[j] = static_cast<T>(t * p.alpha * static_cast<double>(p1.values[j]) -
                                         static_cast<double>(p2.values[j]) * p.beta);
        }
        // t * P(n-1) multiplied out in powers of x: (2x - offset) * sum c[k] x^k.
        for (unsigned k = 0; k <= n; ++k)
        {
            const double shifted = k >= 1 ? 2.0 * static_cast<double>(p1.coefficients[k - 1]) : 0.0;
            const double kept = k < n ? offset * static_cast<double>(p1.coefficients[k]) : 0.0;
            const double below = k + 1 < n ? static_cast<double>(p2.coefficients[k]) * p.beta : 0.0;
            p.coefficients[k] = static_cast<T>((shifted - kept) * p.alpha - below);
        }
    }
}

template <class T> class IApproximatingPolynom
{
public:
    // Deleting through the interface must reach the implementation.
    virtual ~IApproximatingPolynom() = default;

    // Fits the first `count` basis polynomials to the samples (one per
    // point); a count of 0 or above the largest number of terms means all.
    virtual void Fit(const T* values, std::uint32_t count) = 0;
    // The fitted polynomial at x; 0 before any fit.
    virtual T Evaluate(T x) const = 0;
};

template <class T, unsigned N, unsigned M> class ApproximatingPolynom : public IApproximatingPolynom<T>
{
public:
    // The basis belongs to the owner and must outlive this object (or be
    // handed over again with SetBasis when the owner moves).
    explicit ApproximatingPolynom(const Basis<T, N, M>* basis) : m_basis(basis) {}

    void SetBasis(const Basis<T, N, M>* basis) { m_basis = basis; }

    void Fit(const T* values, std::uint32_t count) override
    {
        m_count = (count == 0 || count > M) ? M : count;
        if (values == nullptr || m_basis == nullptr)
            throw std::exception();
        for (std::uint32_t i = 0; i < m_count; ++i)
        {
            const BasisPolynom<T, N>& p = (*m_basis)[i];
            double c = 0.0;
            for (unsigned j = 0; j < N; ++j)
                c += static_cast<double>(static_cast<T>(p.values[j] * values[j]));
            // Coefficient i gets contributions from P(i) upwards only, so
            // clearing it here is enough.
            m_coefficients[i] = 0;
            for (std::uint32_t k = 0; k <= i; ++k)
                m_coefficients[k] =
                    static_cast<T>(static_cast<double>(m_coefficients[k]) + c * static_cast<double>(p.coefficients[k]));
        }
    }

    T Evaluate(T x) const override
    {
        if (m_count == 0)
            return 0;
        T acc = m_coefficients[m_count - 1];
        for (std::uint32_t k = m_count - 1; k-- > 0;)
            acc = acc * x + m_coefficients[k];
        return acc;
    }

    std::uint32_t Count() const { return m_count; }

private:
    const Basis<T, N, M>* m_basis;
    std::array<T, M> m_coefficients{};
    std::uint32_t m_count = 0;
};

} // namespace dsp::lsq

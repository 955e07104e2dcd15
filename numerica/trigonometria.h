#pragma once

// Sine, cosine and the two-argument arctangent in the extended format, written once on the four
// operations of an extended type T (EstesoNativo or EstesoEmulato). Every step is an exactly
// specified operation, so each type and each processor gives the same bits, and no update of
// the C library can move them. Accuracy: within 1 ulp, close to correctly rounded.
//
// The method: an exact argument reduction by pi/2 in integers (Payne and Hanek, with 320 bits of
// 2/pi), then Taylor polynomials on [-pi/4, pi/4] whose leading terms run in double-extended
// pairs (Dekker's exact sum and product); the arctangent reduces to |u| <= 1/32 around k/16.

namespace numerica::trigonometria {

template<class T>
struct SenoCosenoDi {
    T seno;
    T coseno;
};

// Defined in trigonometria.cpp for EstesoEmulato and, where the compiler has it, EstesoNativo.

// Sine and cosine of x radians from one reduction. For |x| >= 2^63 both are 0; a NaN gives NaNs.
template<class T>
SenoCosenoDi<T> SenoECoseno(T x);

template<class T>
T Seno(T x);

template<class T>
T Coseno(T x);

// The angle of (x, y) in radians, in [-pi, pi], with C's rules for zeros, infinities and NaNs.
template<class T>
T Arcotangente2(T y, T x);

} // namespace numerica::trigonometria

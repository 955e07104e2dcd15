#pragma once

// The wide steps of the extended format's emulation on 64-bit words: the exact 128-bit product
// of two 64-bit integers, and the quotient of a 128-bit integer by a 64-bit one. Each target gets
// its fastest exact form: one instruction where the processor has it (the product on x86-64 and
// aarch64, the division on x86-64), built from 32-bit halves elsewhere. WebAssembly has no
// 128-bit operation: a product or quotient of unsigned __int128 there becomes a call to
// __multi3 or __udivti3 on full 128-bit operands, so it takes the halves. Both forms are
// compiled on every target, and the tests check the portable ones against unsigned __int128.

#include <cstdint>

namespace numerica::parole {

struct Parola128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// a × b, exactly, from four products of 32-bit halves.
constexpr Parola128 ProdottoPortabile(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    const std::uint64_t medio = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (medio >> 32), (medio << 32) | (p00 & 0xFFFFFFFFu)};
}

// a × b, exactly.
inline Parola128 Prodotto(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
    __extension__ const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return ProdottoPortabile(a, b);
#endif
}

struct QuozienteResto {
    std::uint64_t quoziente;
    std::uint64_t resto;
};

// (hi × 2^64 + lo) / d for a divisor with its top bit set and hi < d, so that the quotient fits
// 64 bits: Knuth's long division in two 32-bit digits, each estimated by one 64-bit division and
// corrected at most twice (Hacker's Delight, divlu).
constexpr QuozienteResto DividiPortabile(std::uint64_t hi, std::uint64_t lo, std::uint64_t d)
{
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32;
    const std::uint64_t d0 = d & 0xFFFFFFFFu;
    const std::uint64_t l1 = lo >> 32;
    const std::uint64_t l0 = lo & 0xFFFFFFFFu;
    std::uint64_t q1 = hi / d1;
    std::uint64_t stima = hi - q1 * d1;
    while (q1 >= Base || q1 * d0 > ((stima << 32) | l1)) {
        --q1;
        stima += d1;
        if (stima >= Base) {
            break;
        }
    }
    const std::uint64_t medio = (hi << 32) + l1 - q1 * d; // below d: exact modulo 2^64
    std::uint64_t q0 = medio / d1;
    stima = medio - q0 * d1;
    while (q0 >= Base || q0 * d0 > ((stima << 32) | l0)) {
        --q0;
        stima += d1;
        if (stima >= Base) {
            break;
        }
    }
    return {(q1 << 32) | q0, (medio << 32) + l0 - q0 * d};
}

// The same quotient and remainder: one divq on x86-64, which the compiler does not emit for an
// unsigned __int128 dividend (it cannot know that the quotient fits).
inline QuozienteResto Dividi(std::uint64_t hi, std::uint64_t lo, std::uint64_t d)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    std::uint64_t quoziente = 0;
    std::uint64_t resto = 0;
    __asm__("divq %[d]" : "=a"(quoziente), "=d"(resto) : [d] "rm"(d), "a"(lo), "d"(hi) : "cc");
    return {quoziente, resto};
#else
    return DividiPortabile(hi, lo, d);
#endif
}

} // namespace numerica::parole

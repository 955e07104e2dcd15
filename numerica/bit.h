#pragma once

#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace numerica {

// The bits of `da` read as an A, at compile time too: std::bit_cast where the standard library
// has it, the compiler's own built-in where it does not yet (libc++ 13, in the web build).
template<class A, class Da>
constexpr A BitCast(const Da &da) noexcept
{
    static_assert(sizeof(A) == sizeof(Da));
    static_assert(std::is_trivially_copyable_v<A> && std::is_trivially_copyable_v<Da>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<A>(da);
#else
    return __builtin_bit_cast(A, da);
#endif
}

} // namespace numerica

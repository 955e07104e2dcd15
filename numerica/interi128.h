#pragma once

// Integers of 128 bits, for the exact products of two 64-bit integers: a GCC and Clang
// extension, on every 64-bit target they support.

namespace numerica {

__extension__ typedef __int128 Intero128;
__extension__ typedef unsigned __int128 Naturale128;

} // namespace numerica

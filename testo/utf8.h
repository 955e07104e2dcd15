#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

// The code point that starts at testo[i] and its length in bytes, or length 0 where the bytes
// are not well-formed UTF-8 (overlong forms, surrogates and cut sequences included).
std::pair<char32_t, std::size_t> DecodificaUtf8(std::string_view testo, std::size_t i);

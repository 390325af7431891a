#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Parses a number text: leading blanks, an optional sign, then decimal digits
// or hexadecimal ones after "$", "x", "X", "0x" or "0X". Throws EConvertError
// for anything else.
std::int32_t TextToInt(std::string_view text);

std::string IntToText(std::int32_t n);

// Two's complement wrap of a wider result, as 32-bit integer hardware does:
// huge levels and runaway money stay number texts instead of overflowing.
constexpr std::int32_t Wrap32(std::int64_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(n)));
}

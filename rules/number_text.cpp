#include "number_text.h"

#include "exception.h"

namespace {

constexpr std::int64_t Int32Span = std::int64_t{1} << 32;

[[noreturn]] void Refuse(std::string_view text) {
    throw EConvertError("''" + std::string(text) + "'' is not a valid integer value");
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of a hexadecimal prefix at the start of rest, or 0 when there is none.
std::size_t HexPrefixLength(std::string_view rest) {
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
    if (rest.starts_with("0x") || rest.starts_with("0X")) return 2;
    return 0;
}

}  // namespace

std::int32_t TextToInt(std::string_view text) {
    std::string_view rest = text;
    while (rest.starts_with(' ')) rest.remove_prefix(1);

    bool negative = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    const std::size_t prefix = HexPrefixLength(rest);
    rest.remove_prefix(prefix);
    if (rest.empty()) Refuse(text);

    const int base = prefix > 0 ? 16 : 10;
    // Decimal may reach 2^31 for the lowest value; hex may fill all 32 bits.
    const std::int64_t limit = prefix > 0 ? Int32Span - 1 : (negative ? Int32Span / 2 : Int32Span / 2 - 1);
    std::int64_t value = 0;
    for (char c : rest) {
        const int digit = HexValue(c);
        if (digit < 0 || digit >= base) Refuse(text);
        value = value * base + digit;
        if (value > limit) Refuse(text);
    }
    // A hex number is a 32-bit pattern; a minus negates that pattern.
    return Wrap32(negative ? -value : value);
}

std::string IntToText(std::int32_t n) { return std::to_string(n); }

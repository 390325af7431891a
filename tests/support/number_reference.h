#pragma once

// A second reading of the number texts the player types, written separately from
// the game's parser so the fuzzers can catch the two disagreeing. It walks a
// small state machine and keeps the digits as text until their count is
// known, so no input length can overflow the arithmetic.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

// Position of c among the digits of base 16 ("0".."9", "a".."f" either case),
// or npos for anything else, including every non-ASCII byte.
inline std::size_t DigitValue(unsigned char c) {
    constexpr std::string_view lower = "0123456789abcdef";
    constexpr std::string_view upper = "0123456789ABCDEF";
    const std::size_t at = lower.find(static_cast<char>(c));
    return at != std::string_view::npos ? at : upper.find(static_cast<char>(c));
}

// The value of a level or money text, or nullopt when the game must refuse it.
inline std::optional<std::int32_t> ParseNumber(std::string_view text) {
    enum class State { Blanks, Signed, Zero, HexPrefix, Hex, Decimal };
    State state = State::Blanks;
    bool minus = false;
    std::string significant;  // digits after the leading zeros, up to 11 kept
    bool too_long = false;
    auto keep = [&](unsigned char c) {
        if (significant.empty() && c == '0') return;
        if (significant.size() < 11)
            significant.push_back(static_cast<char>(c));
        else
            too_long = true;
    };
    for (const unsigned char c : text) {
        const std::size_t v = DigitValue(c);
        switch (state) {
            case State::Blanks:
                if (c == ' ') continue;
                if (c == '+' || c == '-') {
                    minus = c == '-';
                    state = State::Signed;
                    continue;
                }
                [[fallthrough]];
            case State::Signed:
                if (c == '0')
                    state = State::Zero;
                else if (c == '$' || c == 'x' || c == 'X')
                    state = State::HexPrefix;
                else if (v != std::string_view::npos && v < 10) {
                    state = State::Decimal;
                    keep(c);
                } else
                    return std::nullopt;
                break;
            case State::Zero:
                if (c == 'x' || c == 'X')
                    state = State::HexPrefix;
                else if (v != std::string_view::npos && v < 10) {
                    state = State::Decimal;
                    keep(c);
                } else
                    return std::nullopt;
                break;
            case State::HexPrefix:
            case State::Hex:
                if (v == std::string_view::npos) return std::nullopt;
                state = State::Hex;
                keep(c);
                break;
            case State::Decimal:
                if (v == std::string_view::npos || v >= 10) return std::nullopt;
                keep(c);
                break;
        }
    }
    if (state != State::Zero && state != State::Decimal && state != State::Hex) return std::nullopt;

    const bool hex = state == State::Hex;
    if (too_long || significant.size() > (hex ? 8u : 10u)) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char d : significant)
        magnitude = magnitude * (hex ? 16 : 10) + DigitValue(static_cast<unsigned char>(d));

    if (hex) {
        // Eight hex digits are a 32-bit pattern; a minus negates the pattern.
        std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
        if (minus) pattern = ~pattern + 1u;
        return static_cast<std::int32_t>(pattern);
    }
    const std::int64_t value = minus ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

inline std::string RefusalMessage(std::string_view text) {
    std::string message = "''";
    message.append(text);
    message.append("'' is not a valid integer value");
    return message;
}

// The one way the game should ever write a number: decimal, minus only when
// negative, no leading zeros or blanks.
inline std::string CanonicalText(std::int32_t n) {
    std::int64_t rest = n;
    const bool negative = rest < 0;
    if (negative) rest = -rest;
    std::string reversed;
    do {
        reversed.push_back(static_cast<char>('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (negative) reversed.push_back('-');
    return {reversed.rbegin(), reversed.rend()};
}

// Two's complement wrap of a wider result to 32 bits, done by hand instead of
// by casts.
inline std::int64_t Wrapped(std::int64_t n) {
    n %= 4294967296LL;
    if (n < -2147483648LL) n += 4294967296LL;
    if (n > 2147483647LL) n -= 4294967296LL;
    return n;
}

}  // namespace reference

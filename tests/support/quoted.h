#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A typed text in quotes, its blanks, control bytes and UTF-8 escaped so that
// a report shows them.
inline std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            quoted.push_back(static_cast<char>(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            quoted += hex;
        }
    }
    return quoted + "\"";
}

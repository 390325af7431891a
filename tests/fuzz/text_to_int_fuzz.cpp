// Feeds arbitrary bytes to the parser of typed levels and compares every
// answer (value, refusal, refusal message) with the separate reading in
// number_reference.h; the first bytes, as numbers, go to IntToText and Wrap32.
// Any disagreement aborts, so libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "exception.h"
#include "number_reference.h"
#include "number_text.h"
#include "quoted.h"

namespace {

[[noreturn]] void Mismatch(std::string_view text, const std::string& what) {
    std::fprintf(stderr, "MISMATCH for %s: %s\n", Quoted(text).c_str(), what.c_str());
    std::abort();
}

void CheckNumberText(std::string_view text) {
    const std::optional<std::int32_t> expected = reference::ParseNumber(text);
    std::optional<std::int32_t> actual;
    std::string refusal;
    try {
        actual = TextToInt(text);
    } catch (const EConvertError& error) {
        refusal = error.Message();
    }

    if (expected && !actual)
        Mismatch(text, "refused, expected " + std::to_string(*expected) + "; message " + Quoted(refusal));
    if (!expected && actual) Mismatch(text, "accepted as " + std::to_string(*actual) + ", expected a refusal");
    if (!expected) {
        if (refusal != reference::RefusalMessage(text))
            Mismatch(text, "message " + Quoted(refusal) + ", expected " + Quoted(reference::RefusalMessage(text)));
        return;
    }
    if (*actual != *expected)
        Mismatch(text, "value " + std::to_string(*actual) + ", expected " + std::to_string(*expected));

    // Whatever form the player typed, the game writes the number back one way.
    const std::string canonical = reference::CanonicalText(*expected);
    if (IntToText(*actual) != canonical)
        Mismatch(text, "written back as " + Quoted(IntToText(*actual)) + ", expected " + Quoted(canonical));
    if (TextToInt(canonical) != *expected) Mismatch(text, "canonical form " + canonical + " reads differently");
}

// Every number the game can hold must survive writing and reading back.
void CheckWrittenNumber(std::int32_t n) {
    const std::string written = IntToText(n);
    if (written != reference::CanonicalText(n)) Mismatch(written, std::to_string(n) + " written as " + Quoted(written));
    if (TextToInt(written) != n) Mismatch(written, "does not read back as " + std::to_string(n));
}

// Money and deals that leave 32 bits wrap; the rule checker reckons with
// Wrap32, so Wrap32 answers to the wrap done by hand.
void CheckWrap(std::int64_t n) {
    if (Wrap32(n) != reference::Wrapped(n))
        Mismatch(std::to_string(n),
                 "wraps to " + std::to_string(Wrap32(n)) + ", expected " + std::to_string(reference::Wrapped(n)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckNumberText(text);
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        CheckWrittenNumber(static_cast<std::int32_t>(bits));
    }
    if (size >= 8) {
        std::int64_t wide = 0;
        std::memcpy(&wide, data, 8);
        CheckWrap(wide);
    }
    return 0;
}

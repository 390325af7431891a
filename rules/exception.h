#pragma once

#include <string>
#include <utility>

// The base of every error the game raises; it carries one message text.
class Exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    virtual ~Exception() = default;

    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A text that is not a number where the game needs one (a typed level).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

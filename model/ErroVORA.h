#pragma once

#include <stdexcept>
#include <string>

// The one operator-facing failure: what() is the text the operator reads (UTF-8).
class ErroVORA : public std::runtime_error {
public:
    explicit ErroVORA(const std::string& texto) : std::runtime_error(texto) {}
};

// A text that does not convert to the expected value (a date, an id).
class EConvertError : public ErroVORA {
public:
    using ErroVORA::ErroVORA;
};

// A property value that cannot be turned into a boolean.
class EInvalidCast : public ErroVORA {
public:
    EInvalidCast() : ErroVORA("Invalid class typecast") {}
};

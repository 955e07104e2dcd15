#pragma once

#include <stdexcept>

// Arithmetic faults. Each message is the text the user reads, without the closing full stop
// that the error report adds.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EOverflow : public EMathError {
public:
    EOverflow()
        : EMathError("Floating point overflow")
    {
    }
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide()
        : EMathError("Floating point division by zero")
    {
    }
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp()
        : EMathError("Invalid floating point operation")
    {
    }
};

// The first-error code and the debug printer.
//
// Framework operations return 0 for success or a negative code, and also
// record the first failure in gErrorCode.  The first code set stays until a
// caller clears gErrorCode to 0 after reporting it.
#pragma once

#include <cstdint>

// General error codes.
enum : int32_t {
  kErrOutOfMemory = -108,   // an allocation, off-screen image or pixmap failed
  kErrReadOnly = -61,       // the file is open read-only
  kErrAlreadyExists = -48,  // the file already exists
  kErrNotOpen = -38,        // the file is not open
};

extern int32_t gErrorCode;
extern uint16_t gDebugFlag;

// Stores code in gErrorCode when no error is recorded yet and code is
// non-zero; negative codes are noted through the debug printer.
void SetErrorCode(int32_t code);

// Prints a formatted note and a line feed on standard output, only while
// gDebugFlag is non-zero.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

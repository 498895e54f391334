// The exception that reports a caller's mistake (a bad index, an operation in a
// state that forbids it). It is never used for bad user input or files.
#pragma once

#include <stdexcept>
#include <string>

namespace tessaly {

class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws ProgrammingError unless 0 <= index < count.
inline void checkIndex(long long index, long long count, const char* what)
{
    if (index < 0 || index >= count)
        throw ProgrammingError(std::string(what) + ": index " + std::to_string(index) + " outside 0.."
                               + std::to_string(count - 1));
}

} // namespace tessaly

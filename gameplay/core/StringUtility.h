#pragma once

#include <string>
#include <string_view>

// Two text helpers.
class StringUtility {
public:
    // `length` letters, each drawn uniformly from a to z by a new clock-seeded generator; empty for
    // a length of 0 or less.
    static std::string GenerateRandomString(int length);
    // The parts of a "-"-separated text after the first, each with its first letter in upper case,
    // joined by single blanks ("x-hello-world" gives "Hello World"); empty without a "-". An empty
    // part stays empty.
    static std::string GetFormalString(std::string_view input);
};

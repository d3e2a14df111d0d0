// The countries a player can compete for, by the index the players file holds;
// the last entry is the random choice, which never reaches the file.
#pragma once

#include <array>
#include <string_view>

namespace vartola {

inline constexpr int kCountryCount = 11;
inline constexpr int kRandomCountry = 11;

inline constexpr std::array<std::string_view, kCountryCount + 1> kCountryList = {
    "KREIKKA",   // 0
    "TANSKA",    // 1
    "ENGLANTI",  // 2
    "SUOMI",     // 3
    "RANSKA",    // 4
    "SAKSA",     // 5
    "ITALIA",    // 6
    "NORJA",     // 7
    "ESPANJA",   // 8
    "RUOTSI",    // 9
    "USA",       // 10
    "ARVO",      // 11: drawn at random among 0 to 10
};

}  // namespace vartola

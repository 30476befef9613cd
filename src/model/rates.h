#pragma once

#include "model/extended.h"

// Angular rates in radians per day, 2 pi / period, as stored: extended-precision values given to
// 20 significant digits, which identify each stored value exactly (the literal rounded to a
// 64-bit significand, at compile time, by our own exact conversion). They are used as they stand
// and never recomputed from the period (Saturn's lies one unit in the last place above the
// nearest value to 2 pi / 10760.5596).

// Planets: periods in 365.26-day years.
inline constexpr Extended kRateEarth = ParseExtended("0.017201952875156289976");     // 365.26 d
inline constexpr Extended kRateMercury = ParseExtended("0.044107571474759717892");   // 142.4514 d
inline constexpr Extended kRateVenus = ParseExtended("0.028199922746157852422");     // 222.8086 d
inline constexpr Extended kRateMars = ParseExtended("0.0091499749335937712641");     // 686.6888 d
inline constexpr Extended kRateJupiter = ParseExtended("0.0014504176117332453606");  // 4331.9836 d
inline constexpr Extended kRateSaturn = ParseExtended("0.00058390878734406958514");  // 10760.5596 d
inline constexpr Extended kRateUranus = ParseExtended("0.00020473640651221482952");  // 30689.1452 d
inline constexpr Extended kRateNeptune =
    ParseExtended("0.00010439345111758884559");                                      // 60187.5428 d
inline constexpr Extended kRatePluto = ParseExtended("0.000069446721336924868700");  // 90474.902 d

// Satellites: periods in days.
inline constexpr Extended kRate21Days = ParseExtended("0.29919930034188507034");
inline constexpr Extended kRate22Days = ParseExtended("0.28559933214452665805");
inline constexpr Extended kRate24_32Days = ParseExtended("0.25835465901231852289");
inline constexpr Extended kRate27Days = ParseExtended("0.23271056693257727692");
inline constexpr Extended kRate27_32Days = ParseExtended("0.22998482090701268218");
inline constexpr Extended kRate30Days = ParseExtended("0.20943951023931954923");
inline constexpr Extended kRate32Days = ParseExtended("0.19634954084936207741");
inline constexpr Extended kRate34Days = ParseExtended("0.18479956785822313167");
inline constexpr Extended kRate36Days = ParseExtended("0.17453292519943295770");
inline constexpr Extended kRate42Days = ParseExtended("0.14959965017094253517");
inline constexpr Extended kRate43Days = ParseExtended("0.14612058853906015062");
inline constexpr Extended kRate44Days = ParseExtended("0.14279966607226332903");
inline constexpr Extended kRate45Days = ParseExtended("0.13962634015954636615");
inline constexpr Extended kRate50Days = ParseExtended("0.12566370614359172954");
inline constexpr Extended kRate52Days = ParseExtended("0.12083048667653050917");
inline constexpr Extended kRate57Days = ParseExtended("0.11023132117858923644");
inline constexpr Extended kRate63Days = ParseExtended("0.099733100113961690113");

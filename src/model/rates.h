#pragma once

// Angular rates in radians per day, 2 pi / period, as stored: extended-precision values given to
// 20 significant digits, which identify each stored value exactly. They are used as they stand
// and never recomputed from the period (Saturn's lies one unit in the last place above the
// nearest value to 2 pi / 10760.5596).

// Planets: periods in 365.26-day years.
inline constexpr long double kRateEarth = 0.017201952875156289976L;      // 365.26 d
inline constexpr long double kRateMercury = 0.044107571474759717892L;    // 142.4514 d
inline constexpr long double kRateVenus = 0.028199922746157852422L;      // 222.8086 d
inline constexpr long double kRateMars = 0.0091499749335937712641L;      // 686.6888 d
inline constexpr long double kRateJupiter = 0.0014504176117332453606L;   // 4331.9836 d
inline constexpr long double kRateSaturn = 0.00058390878734406958514L;   // 10760.5596 d
inline constexpr long double kRateUranus = 0.00020473640651221482952L;   // 30689.1452 d
inline constexpr long double kRateNeptune = 0.00010439345111758884559L;  // 60187.5428 d
inline constexpr long double kRatePluto = 0.000069446721336924868700L;   // 90474.902 d

// Satellites: periods in days.
inline constexpr long double kRate21Days = 0.29919930034188507034L;
inline constexpr long double kRate22Days = 0.28559933214452665805L;
inline constexpr long double kRate24_32Days = 0.25835465901231852289L;
inline constexpr long double kRate27Days = 0.23271056693257727692L;
inline constexpr long double kRate27_32Days = 0.22998482090701268218L;
inline constexpr long double kRate30Days = 0.20943951023931954923L;
inline constexpr long double kRate32Days = 0.19634954084936207741L;
inline constexpr long double kRate34Days = 0.18479956785822313167L;
inline constexpr long double kRate36Days = 0.17453292519943295770L;
inline constexpr long double kRate42Days = 0.14959965017094253517L;
inline constexpr long double kRate43Days = 0.14612058853906015062L;
inline constexpr long double kRate44Days = 0.14279966607226332903L;
inline constexpr long double kRate45Days = 0.13962634015954636615L;
inline constexpr long double kRate50Days = 0.12566370614359172954L;
inline constexpr long double kRate52Days = 0.12083048667653050917L;
inline constexpr long double kRate57Days = 0.11023132117858923644L;
inline constexpr long double kRate63Days = 0.099733100113961690113L;

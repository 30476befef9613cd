#pragma once

#include <array>
#include <span>

#include "model/orbit_spec.h"

// The planets and satellites, block by block, in drawing order. The Sun is no row: the frame
// draws it at the centre before the first block.

/// Earth, Moon, Mercury, Venus, Mars and its two satellites.
std::span<const OrbitSpec> InnerSystem();
/// Jupiter and its 16 satellites, Saturn and its 17.
std::span<const OrbitSpec> JupiterSaturnSystems();
/// Uranus and its 16 satellites, Neptune and its 8, Pluto and its one.
std::span<const OrbitSpec> UranusNeptunePlutoSystems();

/// The three blocks in drawing order.
inline std::array<std::span<const OrbitSpec>, 3> CatalogueBlocks() {
    return {InnerSystem(), JupiterSaturnSystems(), UranusNeptunePlutoSystems()};
}

/// Short names that keep the catalogue tables readable row by row.
namespace catalogue_terms {
inline constexpr TColor kLightGreen = 0x009BF9B2;  // red $B2, green $F9, blue $9B; no colour name
inline constexpr PlacementRule planet = PlacementRule::Planet;
inline constexpr PlacementRule satellite = PlacementRule::Satellite;
}  // namespace catalogue_terms

#pragma once

#include <string>

#include "model/catalogue.h"

// Where a body's disc stands in a frame's list of shapes: the background rectangle is shape 0,
// the Sun 1, then the catalogue rows in order, then the belt.
inline int ShapeIndexOf(const std::string& body) {
    if (body == "Sun") return 1;
    int index = 2;
    for (const auto block : {InnerSystem(), JupiterSaturnSystems(), UranusNeptunePlutoSystems()}) {
        for (const OrbitSpec& row : block) {
            if (body == row.Body) return index;
            ++index;
        }
    }
    return -1;
}

constexpr int kFirstBeltShape = 72;
constexpr int kBeltSlots = 14;
constexpr int kFirstPassIterations = 12;

/// The shape index of belt slot `slot` (1..14) in iteration `iteration` of `pass` (1 or 2).
constexpr int BeltShapeIndex(int pass, int iteration, int slot) {
    const int passStart = pass == 1 ? 0 : kFirstPassIterations * kBeltSlots;
    return kFirstBeltShape + passStart + (iteration - 1) * kBeltSlots + (slot - 1);
}

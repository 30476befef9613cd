#pragma once

#include <string>

#include "model/asteroid_belt.h"
#include "model/catalogue.h"

// Where a body's disc stands in a frame's list of shapes: the background rectangle is shape 0,
// the Sun 1, then the catalogue rows in order, then the belt.
inline int ShapeIndexOf(const std::string& body) {
    if (body == "Sun") return 1;
    int index = 2;
    for (const auto block : CatalogueBlocks()) {
        for (const OrbitSpec& row : block) {
            if (body == row.Body) return index;
            ++index;
        }
    }
    return -1;
}

/// The shape index of belt slot `slot` (1..14) in iteration `iteration` of `pass` (1 or 2).
inline int BeltShapeIndex(int pass, int iteration, int slot) {
    int firstBeltShape = 2;
    for (const auto block : CatalogueBlocks()) firstBeltShape += static_cast<int>(block.size());
    const int slots = static_cast<int>(BeltSlots().size());
    const int passStart = pass == 1 ? 0 : kFirstPassIterations * slots;
    return firstBeltShape + passStart + (iteration - 1) * slots + (slot - 1);
}

#pragma once

#include <QImage>

#include "canvas/surface.h"

/// The surface's pixels seen as a QImage, without a copy: valid while the surface is neither
/// resized nor destroyed.
inline QImage SurfaceImage(const Surface& surface) {
    return QImage(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(), surface.Height(),
                  surface.Width() * 4, QImage::Format_RGB32);
}

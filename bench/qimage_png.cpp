/*
 * Converts a surface to an image and encodes it as PNG bytes held in memory.
 */
#include "qimage_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include "forms/surface_image.h"

std::string EncodeWithQImageWriter(const Surface& surface, std::string& error) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(SurfaceImage(surface))) {
        // Set only on failure; a successful call leaves the caller's `error` unchanged.
        error = writer.errorString().toStdString();
        return {};
    }
    return png.toStdString();
}

/*
 * Encodes a surface as PNG in memory, with Qt writing into a byte array.
 */
#include "png_encoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

std::string EncodePng(const Surface& surface, std::string& error) {
    // Wraps the surface's pixels without copying; rows must be exactly Width() * 4 bytes apart.
    const QImage image(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(),
                       surface.Height(), surface.Width() * 4, QImage::Format_RGB32);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        error = writer.errorString().toStdString();
        return {};
    }
    return png.toStdString();
}

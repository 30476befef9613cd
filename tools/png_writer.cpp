#include "png_writer.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

std::string WritePng(const Surface& surface, const std::string& path) {
    const QImage image(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(),
                       surface.Height(), surface.Width() * 4, QImage::Format_RGB32);
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return writer.errorString().toStdString();
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

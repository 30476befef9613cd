#include "forms/program_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon ProgramIcon() {
    QSvgRenderer picture(QStringLiteral(":/orrery/icon.svg"));
    QIcon icon;
    // Drawn with QtSvg itself rather than through Qt's SVG icon plugin, so that the package's
    // dependencies name the library; an X11 window's icon property then carries every size.
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

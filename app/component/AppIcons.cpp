#include "component/AppIcons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap render(const QByteArray& svg, const QSize& size, qreal ratio)
{
    QSvgRenderer renderer(svg);
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QByteArray readResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

namespace AppIcons {

QIcon icon(const QString& name, const QColor& color, Style style)
{
    const QString folder = style == Style::Filled ? QStringLiteral("filled") : QStringLiteral("outline");
    QByteArray svg = readResource(QStringLiteral(":/assets/icons/tabler/%1/%2.svg").arg(folder, name));
    if (svg.isEmpty())
        return QIcon();
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QIcon result;
    for (int size : { 16, 24, 32 })
        result.addPixmap(render(svg, QSize(size, size), 2.0));
    return result;
}

QPixmap picture(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    return render(readResource(QStringLiteral(":/assets/images/%1").arg(name)), size, devicePixelRatio);
}

}

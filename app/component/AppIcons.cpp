#include "component/AppIcons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap render(QSvgRenderer& renderer, const QSize& size, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap render(const QByteArray& svg, const QSize& size, qreal ratio)
{
    QSvgRenderer renderer(svg);
    return render(renderer, size, ratio);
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
    // Each icon is drawn once per colour: cells and rows paint the same few icons again and
    // again, and drawing one from its SVG takes far longer than painting the pixmap.
    // Kept for the whole run (never destroyed after the application object).
    static auto& drawn = *new QHash<QString, QIcon>;
    const QString key = folder + QLatin1Char('/') + name + QLatin1Char('/') + color.name(QColor::HexArgb);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    QByteArray svg = readResource(QStringLiteral(":/assets/icons/tabler/%1/%2.svg").arg(folder, name));
    if (svg.isEmpty())
        return QIcon();
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    // Parsed once for its three sizes.
    QSvgRenderer renderer(svg);
    QIcon result;
    for (int size : { 16, 24, 32 })
        result.addPixmap(render(renderer, QSize(size, size), 2.0));
    drawn.insert(key, result);
    return result;
}

QPixmap picture(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    return render(readResource(QStringLiteral(":/assets/images/%1").arg(name)), size, devicePixelRatio);
}

}

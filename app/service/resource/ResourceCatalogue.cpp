/*
 * Flattens the catalogue's nested node maps into display rows: rootOf picks the root out of the
 * server data, rows walks it depth first from level 1, and toggled returns the open names after a
 * tap, which the caller passes back to rows to rebuild the list.
 */
#include "service/resource/ResourceCatalogue.h"

namespace ResourceCatalogue {

namespace {

void addNode(QList<Row>& out, const QVariantMap& node, int level, const QStringList& expandedNames)
{
    const QString name = node.value(QStringLiteral("name")).toString();
    const bool open = expandedNames.contains(name);
    out.append(Row { name, node.value(QStringLiteral("number")).toLongLong(), level, open });
    // A closed node, or an open one already at kDeepestLevel, adds no children; an open level-4
    // node still shows as open, but nothing appears below it.
    if (!open || level >= kDeepestLevel)
        return;
    for (const QVariant& child : node.value(QStringLiteral("children")).toList()) {
        if (child.typeId() == QMetaType::QVariantMap)
            addNode(out, child.toMap(), level + 1, expandedNames);
    }
}

} // namespace

std::optional<QVariantMap> rootOf(const QVariant& catalogueData)
{
    if (catalogueData.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap data = catalogueData.toMap();
    // QVariantMap is ordered by key, so "first" is the entry with the smallest key, not the first
    // one the server sent.
    if (data.isEmpty() || data.first().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return data.first().toMap();
}

QList<Row> rows(const QVariantMap& root, const QStringList& expandedNames)
{
    QList<Row> out;
    addNode(out, root, 1, expandedNames);
    return out;
}

QStringList toggled(QStringList expandedNames, const QString& name)
{
    if (expandedNames.contains(name))
        expandedNames.removeAll(name);
    else
        expandedNames.append(name);
    return expandedNames;
}

}

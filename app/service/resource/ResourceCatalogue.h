#pragma once

#include <QList>
#include <optional>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The catalogue of a marketplace resource: its deck tree as the server sends it (nodes with
// "name", "number" and "children"), shown at most four levels deep. Nodes open and close by
// name, so nodes with the same name open and close together.
namespace ResourceCatalogue {

struct Row
{
    QString name;
    qint64 number = 0;
    int level = 1;
    bool expanded = false;

    bool operator==(const Row&) const = default;
};

constexpr int kDeepestLevel = 4;

// The root node: the first value of catalogue_data; none when it is not a map of nodes.
std::optional<QVariantMap> rootOf(const QVariant& catalogueData);

// The rows shown, in display order: the root, and under every open node its children, down to
// the fourth level (a fourth-level node opens nothing).
QList<Row> rows(const QVariantMap& root, const QStringList& expandedNames);

// The names after a tap on a row's arrow: removed when open, added when closed.
QStringList toggled(QStringList expandedNames, const QString& name);

}

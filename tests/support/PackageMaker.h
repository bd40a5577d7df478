#pragma once

#include "common/OrderedJson.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

namespace testpackage {

// The content of a deck package's database, written with the SQLite C API.
struct Collection {
    OJson decks = OJson::object();
    OJson models = OJson::object();
    OJson dconf = OJson::object();
    // 11 values each: id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data
    QList<QVariantList> notes;
    // 18 values each: id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses,
    // left, odue, odid, flags, data
    QList<QVariantList> cards;
    // Extra SQL run after the tables are filled (views, triggers: hostile packages).
    QStringList extraSql;
};

// A note row and its card row with the given values; the rest as a fresh note.
QVariantList note(qint64 id, qint64 mid, const QString& fields, const QString& guid = {});
QVariantList card(qint64 id, qint64 nid, qint64 did, int type = 0, int queue = 0, qint64 due = 0, int ivl = 0,
    int factor = 0, int reps = 0, int lapses = 0);

// A deck record, an options group with its new-card delays, and a one-field note type.
OJson deck(qint64 id, const QString& name, qint64 conf = 1);
OJson group(qint64 id, const QString& name, const OJson& delays = OJson::array({ 1, 10 }));
OJson model(qint64 id, const QString& name);

// The database file's bytes.
QByteArray database(const Collection& collection);

struct Member {
    QString name;
    QByteArray data;
    bool symlink = false; // stored as a Unix symbolic link whose target is data
    qint64 zeros = 0; // when set, the member is this many zero bytes (made while writing, never held)
};

// Writes a ZIP archive with the members in order; names are written as given.
void writeZip(const QString& path, const QList<Member>& members);

// Rows of a table of a collection file, in id order, for comparing whole tables.
QList<QVariantList> rows(const QString& databasePath, const QString& table);

} // namespace testpackage

#include "service/import/BulkCardWriter.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

#include <sqlite3.h>

namespace {

const QChar kFieldSeparator(0x1F);
constexpr qsizetype kProgressEvery = 500;

// A new note: usn, tags, csum, flags and data are those of every note made here.
const char kInsertNote[] = "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) "
                           "VALUES (?, ?, ?, ?, 0, '', ?, ?, 0, 0, '')";
// Its one new card: ord 0 and every scheduling column 0.
const char kInsertCard[]
    = "INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, odue, "
      "odid, flags, data) VALUES (?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')";
// Takes back the note of a piece whose card was refused.
const char kDeleteNote[] = "DELETE FROM notes WHERE id = ?";

QString firstNonEmpty(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!field.isEmpty())
            return field;
    return QString();
}

// One statement prepared once and run for every piece.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
        : m_db(db)
    {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(QStringLiteral("%1 in: %2").arg(QString::fromUtf8(sqlite3_errmsg(db)), QString::fromUtf8(sql)), rc);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    // The bytes stay the caller's until run() returns.
    Statement& bind(int index, const QByteArray& text)
    {
        sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_STATIC);
        return *this;
    }
    // SQLITE_DONE, or the error code with its message.
    struct Step
    {
        int rc;
        QString error;
    };
    Step run()
    {
        Step step { sqlite3_step(m_statement), QString() };
        if (step.rc != SQLITE_DONE)
            step.error = QString::fromUtf8(sqlite3_errmsg(m_db));
        // Every parameter is bound anew for the next piece.
        sqlite3_reset(m_statement);
        return step;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace

QString BulkCardWriter::Outcome::message() const
{
    if (skipped.isEmpty())
        return changeLangeString("批量制卡成功");
    return changeLangeString("制卡完成，%1 条内容未能写入，已跳过").arg(skipped.size());
}

ResultOf<BulkCardWriter::Outcome> BulkCardWriter::write(
    DbService& db, const QList<QStringList>& pieces, qint64 modelId, qint64 deckId, const QStringList& sortFields,
    const Progress& progress)
{
    Outcome outcome;
    const qsizetype total = pieces.size();
    const ResultOf<bool> stored = Operation::run<bool>(db, { "bulk cards", "制卡失败，没有写入任何卡片" }, [&](DbService& tx) {
        const qint64 base = TimeUtil::nowMilliseconds();
        // The stored guids are read once, not looked up for each of thousands of new notes,
        // and the ids are taken in one block each.
        const QStringList guids = tx.newGuids(int(total));
        const qint64 firstNote = tx.newIds(QStringLiteral("notes"), total, base);
        const qint64 firstCard = tx.newIds(QStringLiteral("cards"), total, base + 34);
        sqlite3* handle = tx.handle();
        Statement insertNote(handle, kInsertNote);
        Statement insertCard(handle, kInsertCard);
        Statement deleteNote(handle, kDeleteNote);
        for (qsizetype i = 0; i < total; ++i) {
            const QStringList& fields = pieces.at(i);
            const qint64 nowSecond = TimeUtil::nowSecond();
            const qint64 noteId = firstNote + i;
            const QByteArray guid = guids.at(i).toUtf8();
            const QByteArray flds = fields.join(kFieldSeparator).toUtf8();
            const QByteArray sfld = (i < sortFields.size() ? sortFields.at(i) : firstNonEmpty(fields)).toUtf8();
            Statement::Step step = insertNote.bind(1, noteId).bind(2, guid).bind(3, modelId).bind(4, nowSecond)
                                       .bind(5, flds)
                                       .bind(6, sfld)
                                       .run();
            if (step.rc == SQLITE_DONE) {
                step = insertCard.bind(1, firstCard + i).bind(2, noteId).bind(3, deckId).bind(4, nowSecond).run();
                if (step.rc != SQLITE_DONE)
                    deleteNote.bind(1, noteId).run();
            }
            const int rc = step.rc;
            const QString& error = step.error;
            if (rc == SQLITE_DONE) {
                ++outcome.written;
            } else {
                // A refused write, or an error that ended the transaction (full disk, I/O),
                // stops the run: every other piece would fail the same way.
                if ((rc & 0xff) == SQLITE_READONLY || sqlite3_get_autocommit(handle))
                    throw DbError(error, rc);
                applog::e(QStringLiteral("bulk cards: piece %1 left out: %2").arg(i).arg(error));
                outcome.skipped.append(int(i));
            }
            if (progress && (i + 1) % kProgressEvery == 0)
                progress(i + 1, total);
        }
    });
    if (!stored.ok())
        return stored.with(Outcome());
    if (progress)
        progress(total, total);
    return ResultOf<Outcome>::success(outcome);
}

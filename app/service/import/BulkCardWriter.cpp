#include "service/import/BulkCardWriter.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/DbService.h"

#include <QRandomGenerator>
#include <QSet>

namespace {

const QChar kFieldSeparator(0x1F);

// Guids unique among the collection's notes: the stored ones are read once, not looked up
// for each of thousands of new notes.
class GuidMaker
{
public:
    explicit GuidMaker(DbService& db)
    {
        for (const QVariantMap& row : db.rawQuery(QStringLiteral("SELECT guid FROM notes")))
            m_taken.insert(row.value("guid").toString());
    }
    QString next()
    {
        static const QString alphabet = QStringLiteral(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=>?@[]^_`{|}~");
        auto* random = QRandomGenerator::global();
        for (;;) {
            QString guid;
            for (int i = 0; i < 10; ++i)
                guid.append(alphabet.at(random->bounded(int(alphabet.size()))));
            if (!m_taken.contains(guid)) {
                m_taken.insert(guid);
                return guid;
            }
        }
    }

private:
    QSet<QString> m_taken;
};

QString firstNonEmpty(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!field.isEmpty())
            return field;
    return QString();
}

} // namespace

QString BulkCardWriter::Outcome::message() const
{
    if (skipped.isEmpty())
        return QStringLiteral("批量制卡成功");
    return changeLangeString("制卡完成，%1 条内容未能写入，已跳过").arg(skipped.size());
}

ResultOf<BulkCardWriter::Outcome> BulkCardWriter::write(
    DbService& db, const QList<QStringList>& pieces, qint64 modelId, qint64 deckId)
{
    Outcome outcome;
    try {
        db.transaction([&](DbService& tx) {
            const qint64 base = TimeUtil::nowMilliseconds();
            GuidMaker guids(tx);
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                const QStringList& fields = pieces.at(i);
                try {
                    tx.transaction([&](DbService& piece) {
                        const qint64 nowSecond = TimeUtil::nowSecond();
                        const qint64 noteId = piece.newId(QStringLiteral("notes"), base + i);
                        const qint64 cardId = piece.newId(QStringLiteral("cards"), base + 34 + i);
                        piece.insert("notes",
                            { { "id", noteId }, { "guid", guids.next() }, { "mid", modelId }, { "mod", nowSecond },
                                { "usn", 0 }, { "tags", "" }, { "flds", fields.join(kFieldSeparator) },
                                { "sfld", firstNonEmpty(fields) }, { "csum", 0 }, { "flags", 0 }, { "data", "" } });
                        piece.insert("cards",
                            { { "id", cardId }, { "nid", noteId }, { "did", deckId }, { "ord", 0 },
                                { "mod", nowSecond }, { "usn", 0 }, { "type", 0 }, { "queue", 0 }, { "due", 0 },
                                { "ivl", 0 }, { "factor", 0 }, { "reps", 0 }, { "lapses", 0 }, { "left", 0 },
                                { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
                    });
                    ++outcome.written;
                } catch (const DbError& e) {
                    // A refused write stops the run: every other piece would fail the same way.
                    if (e.isReadOnly())
                        throw;
                    applog::e(QStringLiteral("bulk cards: piece %1 left out: %2").arg(i).arg(e.message()));
                    outcome.skipped.append(int(i));
                }
            }
        });
    } catch (const std::exception& e) {
        applog::e(QStringLiteral("bulk cards: the run failed: %1").arg(QString::fromUtf8(e.what())));
        return ResultOf<Outcome>::error(
            DbError::shownText(e, changeLangeString("制卡失败，没有写入任何卡片")), ErrorKind::Storage);
    }
    return ResultOf<Outcome>::success(outcome);
}

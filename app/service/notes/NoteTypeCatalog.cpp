/*
 * Serves the note-type picker. Built-in records come from a program asset; the other types, note
 * counts and removal come from the collection's col row, whose models member is a JSON object of
 * records. readModels parses that member for both the listing and the removal. The read wrappers
 * and removeType go through Operation, so database errors come back as results. Name, column and
 * description helpers need no database.
 */
#include "service/notes/NoteTypeCatalog.h"

#include "common/Assets.h"
#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

#include <algorithm>

namespace {

// Throws instead of returning empty, so a missing row or broken JSON aborts the listing or rolls
// back the removal.
OJson readModels(DbService& db)
{
    const auto row = db.queryOne("col", "id = 1", {}, { "models", "mod" });
    if (!row)
        throw DbError(QStringLiteral("the collection row is missing"));
    auto models = OrderedJson::parseObject(row->value("models").toString());
    if (!models)
        throw DbError(QStringLiteral("the collection member models is not a JSON object"));
    return *models;
}

}

// The range is closed: both 1000000000000 and 1000000000004 count as built-in.
bool NoteTypeCatalog::isBuiltIn(qint64 id) { return id >= 1000000000000LL && id <= 1000000000004LL; }

QVariantList NoteTypeCatalog::builtInTypes()
{
    QVariantList types;
    const auto defaults = OrderedJson::parseObject(Assets::readText("assets/defaultModels.txt"));
    if (!defaults)
        return types;
    // Members that are not objects are skipped, so the list may be shorter than the asset.
    for (auto it = defaults->begin(); it != defaults->end(); ++it)
        if (it.value().is_object())
            types.append(OrderedJson::toVariant(it.value()));
    return types;
}

QVariantList NoteTypeCatalog::otherTypes(DbService& db)
{
    QVariantList types;
    const OJson models = readModels(db);
    for (auto it = models.begin(); it != models.end(); ++it) {
        if (!it.value().is_object())
            continue;
        // A record with no id, or one that is not an integer, is listed as not built-in.
        const auto id = it.value().contains("id") ? OrderedJson::toInt(it.value()["id"]) : std::nullopt;
        if (!id || !isBuiltIn(*id))
            types.append(OrderedJson::toVariant(it.value()));
    }
    return types;
}

qint64 NoteTypeCatalog::notesUsing(DbService& db, qint64 id) { return db.count("notes", "mid = ?", { id }); }

ResultOf<qint64> NoteTypeCatalog::readNotesUsing(DbService& db, qint64 id)
{
    return Operation::read<qint64>({ "notes of a note type", "数据出错" }, [&] { return notesUsing(db, id); });
}

ResultOf<bool> NoteTypeCatalog::removeType(DbService& db, qint64 id)
{
    // Refused before any transaction opens, so nothing is read or written.
    if (isBuiltIn(id))
        return ResultOf<bool>::error(changeLangeString("默认模板不支持删除"));
    return Operation::run<bool>(db, { "removeType", "删除失败" }, [&](DbService& tx) {
        // Read before the rewrite so that ls receives the mod in force before this change.
        const auto row = tx.queryOne("col", "id = 1", {}, { "mod" });
        OJson models = readModels(tx);
        // Every record with that id is erased, duplicates included. erase returns the next
        // iterator, so the loop does not skip a member.
        for (auto it = models.begin(); it != models.end();) {
            const auto recordId = it.value().is_object() && it.value().contains("id")
                ? OrderedJson::toInt(it.value()["id"])
                : std::nullopt;
            if (recordId == id)
                it = models.erase(it);
            else
                ++it;
        }
        // One value stamps both scm and mod, in milliseconds.
        const qint64 now = TimeUtil::nowMilliseconds();
        tx.update("col",
            { { "models", OrderedJson::dump(models) }, { "ls", row->value("mod") }, { "scm", now },
                { "mod", now } },
            "id = 1");
        return true;
    });
}

QString NoteTypeCatalog::shownName(const QString& name, const QString& languageCode)
{
    // Names that match none of the three are returned unchanged in any language.
    if (languageCode == QLatin1String("zh"))
        return name;
    if (name == QStringLiteral("问答题"))
        return QStringLiteral("Base Q&A");
    if (name == QStringLiteral("选择题"))
        return QStringLiteral("Multiple Choice Question");
    if (name == QStringLiteral("选择题2"))
        return QStringLiteral("Multiple Choice Question2");
    return name;
}

// Example: width 800 gives (800 - 32) / 148 = 5. Width 300 gives 1, which is raised to 2.
int NoteTypeCatalog::columnCount(int width) { return std::max(2, (width - 32) / 148); }

QStringList NoteTypeCatalog::descriptions(const QString& languageCode)
{
    // The order must match the built-in tiles, since callers read these by position.
    if (languageCode == QLatin1String("zh"))
        return {
            QStringLiteral("经典问答题模板，有问题和答案两个字段。正面问题，反面答案。"),
            QStringLiteral("支持多选，有问题、选项、答案、解析，四个字段。选项不用加ABCD，选项之间用换行隔开"),
            QStringLiteral("填空题，按{{c1::挖空内容}}格式来挖空，点击可以显示内容"),
            QStringLiteral("支持多选，有问题、选项、答案、解析，四个字段。选项不用加ABCD，选项之间用||隔开"),
            QStringLiteral("知识点笔记模板，有问题、答案、笔记、相关知识点字段"),
        };
    return {
        QStringLiteral("Classic Q&A template, with two fields: question and answer. The question appears on the "
                       "front, and the answer on the back."),
        QStringLiteral("Supports multiple-choice questions with four fields: question, options, answer, and "
                       "explanation. No need to add A, B, C, D to the options, separate each option with a line "
                       "break."),
        QStringLiteral("Fill-in-the-blank questions use the format {{c1::cloze content}} for blanks. Click to reveal "
                       "the hidden content."),
        QStringLiteral("Supports multiple-choice questions with four fields: question, options, answer, and "
                       "explanation. No need to add A, B, C, D to the options; separate each option with ||."),
        QStringLiteral("Knowledge note template, with four fields: question, answer, note, and related knowledge "
                       "points."),
    };
}

ResultOf<QVariantList> NoteTypeCatalog::readOtherTypes(DbService& db)
{
    return Operation::read<QVariantList>({ "note types", "数据出错" }, [&] { return otherTypes(db); });
}

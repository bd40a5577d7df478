/*
 * Builds an .apkg for one deck and its sub-decks. The collection is opened read-only. Notes and
 * cards are copied in id-ordered pages into a fresh package database. The decks, models and dconf
 * members are trimmed to what the copied rows use. Referenced user media files are copied under
 * numeric names, and the media map is written before the folder is zipped. Every failure is thrown
 * as BuildFailure or another exception and caught once at the end of run, so the Summary alone
 * carries status, detail and counts. Progress rises from 10 to 100.
 */
#include "service/publish/DeckPackageBuilder.h"

#include "common/Log.h"
#include "common/MediaName.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/study/TodayQueues.h"
#include "service/import/MediaPlacement.h"
#include "service/import/PackageImporter.h"
#include "service/files/FileZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <limits>

namespace {

// Rows per page. Each page query resumes after the last id of the previous page.
constexpr int kPageSize = 500;

// Carries the Status so a caught failure can tell DeckMissing from Failed.
class BuildFailure : public std::runtime_error {
public:
    BuildFailure(DeckPackageBuilder::Status status, const QString& detail)
        : std::runtime_error(detail.toStdString())
        , status(status)
    {
    }
    DeckPackageBuilder::Status status;
};

[[noreturn]] void fail(const QString& detail, DeckPackageBuilder::Status status = DeckPackageBuilder::Status::Failed)
{
    throw BuildFailure(status, detail);
}

// A member that does not parse as a JSON object ends the build.
OJson member(const QVariantMap& col, const char* name)
{
    auto parsed = OrderedJson::parseObject(col.value(QString::fromLatin1(name)).toString());
    if (!parsed)
        fail(QStringLiteral("col.%1 is not a JSON object").arg(QString::fromLatin1(name)));
    return std::move(*parsed);
}

// The escaped form a name takes inside field HTML ("a&b.png" as "a&amp;b.png").
QString htmlEscaped(const QString& name)
{
    // toHtmlEscaped leaves single quotes alone, so they are written as &#39;. "it's.png" becomes
    // "it&#39;s.png".
    return name.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

} // namespace

DeckPackageBuilder::DeckPackageBuilder(Options options)
    : m_options(std::move(options))
{
}

// Example: "Math: A/B" gives "Math_ A_B.apkg". "  " trims to empty and gives "deck.apkg".
QString DeckPackageBuilder::packageFileName(const QString& deckName)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (QChar c : deckName)
        name += (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c)) ? QChar('_') : c;
    name = name.trimmed();
    // A name of dots only would read as a folder of its own in some tools.
    bool onlyDots = true;
    for (QChar c : name)
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (name.isEmpty() || onlyDots)
        name = QStringLiteral("deck");
    // The name stays within what every file system takes (bytes, with the extension).
    while (name.toUtf8().size() > 200)
        name.chop(1);
    return name + QStringLiteral(".apkg");
}

DeckPackageBuilder::Summary DeckPackageBuilder::run(const Progress& progress)
{
    Summary result;
    // Only changes are passed on: a folder of many files would otherwise flood the listener.
    int lastPercent = -1;
    // Every caller of report passes values from 10 up to 100, so lastPercent only filters repeats.
    const auto report = [&](int percent) {
        if (progress && percent != lastPercent)
            progress(percent);
        lastPercent = percent;
    };
    try {
        const QDir work(m_options.workFolder);
        if (m_options.workFolder.isEmpty() || !work.exists())
            fail(QStringLiteral("no work folder"));
        const QString buildFolder = work.filePath(QStringLiteral("package"));
        // Clears the previous contents of the package folder so no earlier file is zipped.
        // removeRecursively also succeeds when the folder is absent.
        if (!QDir(buildFolder).removeRecursively() || !work.mkpath(QStringLiteral("package")))
            fail(QStringLiteral("build folder not prepared"));
        report(10);

        ResultOf<std::unique_ptr<DbService>> opened = CollectionFile::openReader(m_options.collectionPath);
        if (!opened.ok())
            fail(QStringLiteral("collection not opened: %1").arg(opened.message));
        std::unique_ptr<DbService> source = std::move(opened.data);
        // "1 = 1" takes the first col row found.
        const auto colRow = source->queryOne("col", "1 = 1", {}, { "decks", "models", "dconf" });
        if (!colRow)
            fail(QStringLiteral("collection has no col row"));
        const OJson decks = member(*colRow, "decks");
        const OJson models = member(*colRow, "models");
        const OJson dconf = member(*colRow, "dconf");

        // The deck and its sub-decks, found by name from the deck's own record.
        const std::string deckKey = QString::number(m_options.deckId).toStdString();
        if (!decks.contains(deckKey) || !decks[deckKey].is_object() || !decks[deckKey].contains("name")
            || !decks[deckKey]["name"].is_string())
            fail(QStringLiteral("deck %1 not found").arg(m_options.deckId), Status::DeckMissing);
        const std::string deckName = decks[deckKey]["name"].get<std::string>();
        result.deckName = QString::fromStdString(deckName);
        // Sub-decks are the decks whose name starts with the deck name plus "::". "Math" takes
        // "Math::Algebra" but not "Mathematics".
        const std::string childPrefix = deckName + "::";
        OJson packageDecks = OJson::object();
        OJson packageGroups = OJson::object();
        QList<qint64> deckIds;
        for (const auto& [key, record] : decks.items()) {
            if (!record.is_object() || !record.contains("name") || !record["name"].is_string())
                continue;
            const std::string name = record["name"].get<std::string>();
            if (name != deckName && name.rfind(childPrefix, 0) != 0)
                continue;
            // A record without an integer id is left out of both the queries and the package.
            const std::optional<qint64> id = OrderedJson::toInt(record.value("id", OJson()));
            if (!id)
                continue;
            deckIds.append(*id);
            packageDecks[key] = record;
            if (record.contains("conf")) {
                // An option group is copied only when dconf holds it under the conf value's key
                // text.
                const std::string conf = OrderedJson::keyText(record["conf"]).toStdString();
                if (dconf.contains(conf))
                    packageGroups[conf] = dconf[conf];
            }
        }
        // The ids are bound once as a JSON array and unpacked in SQL with json_each.
        const QString idsJson = TodayQueues::idsJson(deckIds);

        const QString databasePath = QDir(buildFolder).filePath(QStringLiteral("collection.anki2"));
        ResultOf<std::unique_ptr<DbService>> created = DbService::creatNwDb(databasePath);
        if (!created.ok())
            fail(QStringLiteral("package database not created: %1").arg(created.message));
        std::unique_ptr<DbService> package = std::move(created.data);

        QSet<qint64> mids;
        package->transaction([&](DbService& tx) {
            // The package carries the deck alone: nothing of what a new collection starts with.
            tx.execute("DELETE FROM cards; DELETE FROM notes; DELETE FROM revlog");

            // Used only to scale progress. The max with 1 keeps an empty deck from dividing by
            // zero.
            const qint64 noteTotal = source->rawQuery(
                "SELECT count(*) AS n FROM notes WHERE id IN (SELECT nid FROM cards WHERE did IN "
                "(SELECT value FROM json_each(?)))",
                { idsJson }).value(0).value("n").toLongLong();
            // Starting below every id lets the first page begin at the smallest id.
            qint64 lastId = std::numeric_limits<qint64>::min();
            for (;;) {
                const QList<QVariantMap> page = source->rawQuery(
                    "SELECT * FROM notes WHERE id IN (SELECT nid FROM cards WHERE did IN "
                    "(SELECT value FROM json_each(?))) AND id > ? ORDER BY id LIMIT ?",
                    { idsJson, lastId, kPageSize });
                if (page.isEmpty())
                    break;
                for (const QVariantMap& row : page) {
                    // Replace lets a row whose id already exists overwrite it instead of failing.
                    tx.insert("notes", row, DbService::ConflictAlgorithm::Replace);
                    mids.insert(row.value("mid").toLongLong());
                    lastId = row.value("id").toLongLong();
                    ++result.notes;
                }
                // Example: 250 of 1000 notes give 10 + 7 = 17.
                report(10 + int(30 * result.notes / std::max<qint64>(noteTotal, 1)));
            }
            report(40);

            // Only cards in the selected decks are copied, even when their note also has cards
            // elsewhere.
            const qint64 cardTotal
                = source->count("cards", "did IN (SELECT value FROM json_each(?))", { idsJson });
            lastId = std::numeric_limits<qint64>::min();
            for (;;) {
                const QList<QVariantMap> page
                    = source->rawQuery("SELECT * FROM cards WHERE did IN (SELECT value FROM json_each(?)) "
                                       "AND id > ? ORDER BY id LIMIT ?",
                        { idsJson, lastId, kPageSize });
                if (page.isEmpty())
                    break;
                for (const QVariantMap& row : page) {
                    tx.insert("cards", row, DbService::ConflictAlgorithm::Replace);
                    lastId = row.value("id").toLongLong();
                    ++result.cards;
                }
                report(40 + int(30 * result.cards / std::max<qint64>(cardTotal, 1)));
            }
            report(70);

            OJson packageModels = OJson::object();
            for (const auto& [key, model] : models.items()) {
                const std::optional<qint64> id = OrderedJson::toInt(model.is_object() ? model.value("id", OJson()) : OJson());
                bool ok = false;
                const qint64 keyId = QString::fromStdString(key).toLongLong(&ok);
                // A model is kept when its "id" field or its key names the mid of a copied note.
                if ((id && mids.contains(*id)) || (ok && mids.contains(keyId)))
                    packageModels[key] = model;
            }
            tx.update("col",
                { { "mod", TimeUtil::nowMilliseconds() }, { "decks", OrderedJson::dump(packageDecks) },
                    { "models", OrderedJson::dump(packageModels) }, { "dconf", OrderedJson::dump(packageGroups) } });
        });

        // Media: files of the user folder that the packaged notes or note types name, numbered by
        // their place in the folder's listing. The program's own files are never among them.
        const QString modelsText
            = package->queryOne("col", "1 = 1", {}, { "models" }).value_or(QVariantMap()).value("models").toString();
        const QDir userFolder(m_options.userFolder);
        const QFileInfoList entries = userFolder.exists()
            ? userFolder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDir::Name)
            : QFileInfoList();
        const QStringList& reserved = PackageImporter::reservedUserFolderNames();
        OJson mediaMap = OJson::object();
        QStringList members { QStringLiteral("collection.anki2"), QStringLiteral("media") };
        // The key is p, the position among all entries including skipped ones, so the numbers can
        // have gaps. The third entry is "2".
        for (int p = 0; p < entries.size(); ++p) {
            const QFileInfo& entry = entries[p];
            const QString name = entry.fileName();
            const bool candidate = entry.isFile() && !entry.isSymLink() && MediaName::isSafe(name)
                && !reserved.contains(name, Qt::CaseInsensitive) && !MediaPlacement::isTemporaryName(name);
            if (candidate) {
                const QString escaped = htmlEscaped(name);
                // Matched as text (bound), never as a pattern.
                const bool used = modelsText.contains(name)
                    || !package
                            ->rawQuery("SELECT 1 AS hit FROM notes WHERE instr(flds, ?) > 0 OR instr(flds, ?) > 0 "
                                       "LIMIT 1",
                                { name, escaped })
                            .isEmpty();
                if (used) {
                    const QString key = QString::number(p);
                    if (!QFile::copy(entry.filePath(), QDir(buildFolder).filePath(key)))
                        fail(QStringLiteral("media file not copied: %1").arg(name));
                    mediaMap[key.toStdString()] = name.toStdString();
                    members.append(key);
                    ++result.media;
                }
            }
            // 29 rather than 30, so 100 is reported only after zipping. entries is non-empty
            // inside the loop.
            report(70 + int(29 * (p + 1) / entries.size()));
        }
        package->close();
        package.reset();
        source.reset();

        // A JSON object mapping each numeric member name to the original file name.
        QFile mapFile(QDir(buildFolder).filePath(QStringLiteral("media")));
        if (!mapFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || mapFile.write(OrderedJson::dump(mediaMap).toUtf8()) < 0 || !mapFile.flush())
            fail(QStringLiteral("media map not written"));
        mapFile.close();

        result.packagePath = work.filePath(packageFileName(result.deckName));
        // Only the names in members are zipped: the database, the map and the used media.
        if (const ResultOf<bool> zipped = writeFolderFilesZip(result.packagePath, buildFolder, members); !zipped.ok())
            fail(QStringLiteral("package not zipped: %1").arg(zipped.message));
        // Removed only on success. After a failure the folder stays until removeLeftovers runs.
        QDir(buildFolder).removeRecursively();
        report(100);
    } catch (const BuildFailure& e) {
        result.status = e.status;
        result.detail = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        result.status = Status::Failed;
        result.detail = QString::fromUtf8(e.what());
    }
    if (!result.ok()) {
        applog::e(QStringLiteral("deck package not built: %1").arg(result.detail));
        // A failed build never returns a path, even when a zip was written.
        result.packagePath.clear();
    }
    return result;
}

QString DeckPackageBuilder::workFolderRoot()
{
    // Falls back to the temp folder when the platform gives no cache location.
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        cache = QDir::tempPath();
    return QDir(cache).filePath(QStringLiteral("publish"));
}

std::unique_ptr<QTemporaryDir> DeckPackageBuilder::newWorkFolder()
{
    QDir().mkpath(workFolderRoot());
    // QTemporaryDir fills in the XXXXXX and by default removes the folder when destroyed.
    return std::make_unique<QTemporaryDir>(QDir(workFolderRoot()).filePath(QStringLiteral("package-XXXXXX")));
}

void DeckPackageBuilder::removeLeftovers()
{
    const QDir root(workFolderRoot());
    if (root.exists())
        for (const QString& name : root.entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            if (!QDir(root.filePath(name)).removeRecursively())
                QFile::remove(root.filePath(name));
}

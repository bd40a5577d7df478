// Rendering both sides of the cards of a generated collection: 10,000 cards (BRILO_BENCH_CARDS
// sets another count) of the five built-in note types and a two-sided type with hints and
// type-in answers, with cloze deletions, sounds and card links. The whole view card is
// measured, then its parts: the rows read, the back-links, the decoding of the note types and
// the rendering alone, and the templates rendered by the rules and from their compiled pieces.

#include "common/Global.h"
#include "common/OrderedJson.h"
#include "service/cards/CardLinkIndex.h"
#include "service/cards/CardRenderer.h"
#include "service/cards/CardService.h"
#include "service/cards/CardTemplateCache.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/notes/CollectionModels.h"

#include "BenchSupport.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kCards = bench::cardCount(10000);
constexpr qint64 kTwoSidedModel = 1700000000000;

struct Fixture {
    std::unique_ptr<DbService> db;
    QList<qint64> cardIds;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

QString sentence(QRandomGenerator& r, int words)
{
    static const QStringList vocab { "记忆", "曲线", "photosynthesis", "chlorophyll", "间隔", "复习", "the",
        "of", "<b>重点</b>", "<i>word</i>", "知识点", "植物", "energy", "light", "二氧化碳", "有机物",
        "&nbsp;", "mitochondria" };
    QString out;
    for (int i = 0; i < words; ++i)
        out += vocab.at(r.bounded(int(vocab.size()))) + (i % 11 == 10 ? "<br>" : " ");
    return out;
}

// A two-sided note type beside the built-in ones, so that hints, type-in boxes, filters and
// the built-in keys are rendered too.
void addTwoSidedModel(DbService& db)
{
    OJson models = *OrderedJson::parseObject(db.queryOne("col", "id = 1")->value("models").toString());
    OJson model = models["1000000000000"];
    model["id"] = kTwoSidedModel;
    model["name"] = "双面";
    model["flds"] = OJson::array({ { { "name", "Front" }, { "ord", 0 } },
        { { "name", "Back" }, { "ord", 1 } }, { { "name", "Hint" }, { "ord", 2 } } });
    model["tmpls"] = OJson::array({
        { { "name", "正向" }, { "ord", 0 },
            { "qfmt",
                "<div class=q>{{Front}}</div>\n{{#Hint}}<div>{{hint:Hint}}</div>{{/Hint}}\n{{type:Back}}" },
            { "afmt",
                "{{FrontSide}}\n<hr id=answer>\n{{Back}}<div class=meta>{{Deck}} · {{Subdeck}} · "
                "{{Tags}}</div>" } },
        { { "name", "反向" }, { "ord", 1 }, { "qfmt", "{{text:Back}}{{^Hint}}<i>无提示</i>{{/Hint}}" },
            { "afmt", "{{FrontSide}}\n<hr id=answer>\n{{edit:Front}}<br>{{Card}}" } },
    });
    models[std::to_string(kTwoSidedModel)] = model;
    db.update("col", { { "models", OrderedJson::dump(models) } }, "id = 1");
}

void generate(const QString& folder)
{
    Fixture& f = fixture();
    f.db = bench::openCollection(folder + "/collection.anki2");
    DbService& db = *f.db;
    addTwoSidedModel(db);

    DecksService decks(db);
    decks.getAllTopDecks();
    QList<qint64> deckIds { 1 };
    for (const char* top : { "英语", "生物", "历史" }) {
        deckIds.append(decks.createDecks(QString::fromUtf8(top), "").data["id"].toLongLong());
        for (int part = 1; part <= 3; ++part)
            deckIds.append(decks.createDecks(QStringLiteral("第%1章").arg(part), QString::fromUtf8(top))
                               .data["id"]
                               .toLongLong());
    }

    QRandomGenerator r(20250329);
    // One per note at most; asking the collection for each new note would scan every note.
    const QStringList guids = db.newGuids(kCards);
    db.transaction([&](DbService& tx) {
        const qint64 firstCard = tx.newId("cards");
        while (f.cardIds.size() < kCards) {
            const int kind = r.bounded(6);
            const int index = int(f.cardIds.size());
            QString sound = index % 5 == 0 ? QStringLiteral("[sound:voice_%1.mp3]").arg(index) : QString();
            // About one note in eight links to a card made earlier or soon after.
            QString link;
            if (index % 8 == 0) {
                link = QStringLiteral("<span class=\"qv-card\" data-card-id=\"%1\">@相关卡片</span>")
                           .arg(firstCard + r.bounded(kCards));
            }
            qint64 mid = 1000000000000 + qMin(kind, 4);
            QStringList fields;
            int cardCount = 1;
            switch (kind) {
            case 0:
                fields
                    = { "<p>" + sentence(r, 14) + "</p>" + sound, "<p>" + sentence(r, 40) + "</p>" + link };
                break;
            case 1:
            case 3:
                fields = { sentence(r, 12) + sound, kind == 1 ? "A<br>B<br>C<br>D" : "甲||乙||丙||丁", "AC",
                    index % 2 ? sentence(r, 20) + link : QString() };
                break;
            case 2:
                fields = { sentence(r, 8) + "{{c1::" + sentence(r, 2) + "}}" + sentence(r, 6)
                        + "{{c2::光能::能量}}" + sentence(r, 5) + "{{c3::" + sentence(r, 1) + "}}" + sound,
                    index % 3 ? sentence(r, 10) + link : QString() };
                cardCount = 3;
                break;
            case 4:
                fields = { sentence(r, 10), sentence(r, 30) + sound, sentence(r, 15),
                    index % 2 ? link : QString() };
                break;
            default:
                mid = kTwoSidedModel;
                fields = { sentence(r, 6) + sound, sentence(r, 12) + link,
                    index % 2 ? sentence(r, 4) : QString() };
                cardCount = 2;
            }
            const qint64 nid = tx.newId("notes");
            tx.insert("notes",
                { { "id", nid }, { "guid", guids.at(index) }, { "mid", mid }, { "mod", 0 }, { "usn", 0 },
                    { "tags", index % 4 ? "" : " 生物 重点 " }, { "flds", fields.join(QChar(0x1f)) },
                    { "sfld", fields.first() }, { "csum", 0 }, { "flags", 0 }, { "data", "" } });
            const qint64 did = deckIds.at(r.bounded(int(deckIds.size())));
            for (int ord = 0; ord < cardCount && f.cardIds.size() < kCards; ++ord) {
                const qint64 cid = tx.newId("cards");
                tx.insert("cards",
                    { { "id", cid }, { "nid", nid }, { "did", did }, { "ord", ord }, { "mod", 0 },
                        { "usn", 0 }, { "type", 0 }, { "queue", 0 }, { "due", index }, { "ivl", 0 },
                        { "factor", 2500 }, { "reps", 0 }, { "lapses", 0 }, { "left", 0 }, { "odue", 0 },
                        { "odid", 0 }, { "flags", 0 }, { "data", "" } });
                f.cardIds.append(cid);
            }
        }
    });
    decks.getAllTopDecks(); // the collection row as the study screens hold it
}

qint64 cardAt(qsizetype i)
{
    return fixture().cardIds.at(i % kCards);
}

// Everything a card view asks for: both pages, media lists, links and back-links.
void BM_GetViewCard(benchmark::State& state)
{
    globals::randomCoverMode = state.range(0) != 0;
    const CardService service(*fixture().db);
    qsizetype i = 0;
    for (auto _ : state) {
        const ResultOf<QVariantMap> result = service.getViewCard(cardAt(i++));
        if (!result.ok())
            bench::die(result.message);
        benchmark::DoNotOptimize(result);
    }
    globals::randomCoverMode = false;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetViewCard)->ArgName("randomCover")->Arg(0)->Arg(1);

// The two rows read per card: the card by id and its note.
void BM_ReadCardAndNote(benchmark::State& state)
{
    DbService& db = *fixture().db;
    DbQueryArgs byId;
    byId.where = "id=?";
    qsizetype i = 0;
    for (auto _ : state) {
        byId.whereArgs = { cardAt(i++) };
        const QVariantMap card = db.query("cards", byId).first();
        benchmark::DoNotOptimize(db.queryOne("notes", "id = ?", { card.value("nid") }));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadCardAndNote);

// The same two rows read the way the card view reads them: one statement joining the note.
void BM_ReadCardAndNoteJoined(benchmark::State& state)
{
    DbService& db = *fixture().db;
    qsizetype i = 0;
    for (auto _ : state) {
        const auto rows = db.rawQueryPair(
            "SELECT cards.*, notes.* FROM cards LEFT JOIN notes ON notes.id = cards.nid WHERE cards.id = ? LIMIT 1",
            { cardAt(i++) });
        if (!rows)
            bench::die(QStringLiteral("no card"));
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadCardAndNoteJoined);

// Back-links while no note changes: a look-up in the gathered links and, for linked cards,
// the rows of the linking cards.
void BM_BackLinks(benchmark::State& state)
{
    const CardService service(*fixture().db);
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(service.backLinkCards(cardAt(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackLinks);

// Back-links right after a note was written (an edit, an import): the links are gathered again.
void BM_BackLinksAfterNoteWrite(benchmark::State& state)
{
    DbService& db = *fixture().db;
    const CardService service(db);
    const qint64 nid = db.query("notes", {}).first().value("id").toLongLong();
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.update("notes", { { "mod", qint64(i) } }, "id = ?", { nid });
        state.ResumeTiming();
        benchmark::DoNotOptimize(service.backLinkCards(cardAt(i++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackLinksAfterNoteWrite)->Unit(benchmark::kMillisecond);

// For comparison: searching every note's fields for the card id's digits on each card.
void BM_BackLinksByFieldScan(benchmark::State& state)
{
    DbService& db = *fixture().db;
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            db.rawQuery("select cards.* from notes inner join cards on cards.nid = notes.id "
                        "where notes.flds LIKE ? limit 0,10000",
                { "%" + QString::number(cardAt(i++)) + "%" }));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackLinksByFieldScan)->Unit(benchmark::kMillisecond);

// What decoding the note types and decks of the collection row on every card would cost.
void BM_DecodeModelsAndDecks(benchmark::State& state)
{
    const QString models = CollectionChanges::cachedRow()->value("models").toString();
    const QString decks = CollectionChanges::cachedRow()->value("decks").toString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CollectionModels::decodeNoteTypes(models));
        benchmark::DoNotOptimize(CollectionModels::decodeDeckNames(decks));
    }
    state.SetLabel(QStringLiteral("%1 + %2 bytes of JSON")
                       .arg(models.toUtf8().size())
                       .arg(decks.toUtf8().size())
                       .toStdString());
}
BENCHMARK(BM_DecodeModelsAndDecks);

// The rows of every card, read once, with the card's note type and deck name.
struct RenderInput {
    QVariantMap card, note;
    NoteType type;
    QString deck;
};

const QList<RenderInput>& renderInputs()
{
    static const QList<RenderInput> inputs = [] {
        DbService& db = *fixture().db;
        QList<RenderInput> all;
        const auto types
            = CollectionModels::noteTypes(CollectionChanges::cachedRow()->value("models").toString());
        const auto decks
            = CollectionModels::deckNames(CollectionChanges::cachedRow()->value("decks").toString());
        for (qsizetype i = 0; i < kCards; ++i) {
            DbQueryArgs byId;
            byId.where = "id=?";
            byId.whereArgs = { cardAt(i) };
            const QVariantMap card = db.query("cards", byId).first();
            const QVariantMap note = *db.queryOne("notes", "id = ?", { card.value("nid") });
            all.append({ card, note, types->value(note.value("mid").toString()),
                decks->value(card.value("did").toString()) });
        }
        return all;
    }();
    return inputs;
}

// Rendering alone, from rows already in memory: field dictionary, compiled templates, sounds,
// pages and links; with random cover, the covering too.
void BM_RenderOnly(benchmark::State& state)
{
    const QList<RenderInput>& inputs = renderInputs();
    CardRenderOptions options;
    options.randomCoverMode = state.range(0) != 0;
    qsizetype i = 0;
    for (auto _ : state) {
        const RenderInput& in = inputs.at(i++ % kCards);
        benchmark::DoNotOptimize(CardRenderer::renderViewCard(in.card, in.note, in.type, in.deck, options));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderOnly)->ArgName("randomCover")->Arg(0)->Arg(1);

// For comparison: both templates of every card through the template rules, without the
// compiled pieces.
void BM_RenderTemplatesByRules(benchmark::State& state)
{
    const QList<RenderInput>& inputs = renderInputs();
    qsizetype i = 0;
    for (auto _ : state) {
        const RenderInput& in = inputs.at(i++ % kCards);
        const int ord = in.card.value("ord").toInt();
        const NoteType::Template& tmpl = in.type.isCloze() || ord >= in.type.templates.size()
            ? in.type.templates.first()
            : in.type.templates.at(ord);
        const FieldDictionary fields
            = CardRenderer::buildFieldDictionary(in.type, in.note.value("flds").toString().split(QChar(0x1f)),
                ord, in.note.value("tags").toString(), in.deck, tmpl.name);
        benchmark::DoNotOptimize(CardRenderer::renderTemplate(tmpl.qfmt, fields, in.card));
        benchmark::DoNotOptimize(CardRenderer::renderTemplate(tmpl.afmt, fields, in.card));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderTemplatesByRules);

// The same two templates from their compiled pieces.
void BM_RenderTemplatesCompiled(benchmark::State& state)
{
    const QList<RenderInput>& inputs = renderInputs();
    qsizetype i = 0;
    for (auto _ : state) {
        const RenderInput& in = inputs.at(i++ % kCards);
        const int ord = in.card.value("ord").toInt();
        const int index = in.type.isCloze() || ord >= in.type.templates.size() ? 0 : ord;
        const FieldDictionary fields
            = CardRenderer::buildFieldDictionary(in.type, in.note.value("flds").toString().split(QChar(0x1f)),
                ord, in.note.value("tags").toString(), in.deck, in.type.templates.at(index).name);
        const auto compiled = CardTemplateCache::forTemplate(in.type, index);
        auto q = compiled->question.render(fields, in.card);
        auto a = compiled->answer.render(fields, in.card);
        if (!q)
            q = CardRenderer::renderTemplate(compiled->question.text(), fields, in.card);
        if (!a)
            a = CardRenderer::renderTemplate(compiled->answer.text(), fields, in.card);
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(a);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderTemplatesCompiled);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, generate, [] { fixture().db.reset(); });
}

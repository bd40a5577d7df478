#include "service/CardRenderer.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

struct Row
{
    QVariantMap card;
    QVariantMap note;
    int type;
};

QList<NoteType> noteTypes()
{
    NoteType basic;
    basic.fieldNames = { "Front", "Back" };
    basic.templates = { { "Card 1", "{{Front}}", "{{FrontSide}}<hr id=answer>{{Back}}" } };
    NoteType reverse;
    reverse.fieldNames = { "Front", "Back", "Notes" };
    reverse.templates = { { "Card 1", "{{Front}}{{#Notes}}<div class=n>{{hint:Notes}}</div>{{/Notes}}",
                              "{{FrontSide}}<hr id=answer>{{Back}}{{type:Back}}" },
        { "Card 2", "{{Back}}", "{{FrontSide}}<hr id=answer>{{Front}}<br>{{Tags}} {{Deck}}" } };
    NoteType cloze;
    cloze.type = 1;
    cloze.fieldNames = { "Text", "Extra" };
    cloze.templates = { { "Cloze", "{{cloze:Text}}", "{{cloze:Text}}<br>{{Extra}}" } };
    return { basic, reverse, cloze };
}

QString paragraph(QRandomGenerator& r, int words)
{
    static const QStringList vocab { "记忆", "曲线", "photosynthesis", "chlorophyll", "间隔", "复习", "the", "of",
        "<b>bold</b>", "<i>word</i>", "知识点", "植物", "energy", "light" };
    QString out = "<div>";
    for (int i = 0; i < words; ++i)
        out += vocab.at(r.bounded(vocab.size())) + (i % 9 == 8 ? "</div><div>" : " ");
    return out + "</div>";
}

QList<Row> generate(int count)
{
    QRandomGenerator r(42);
    QList<Row> rows;
    for (int i = 0; i < count; ++i) {
        const int type = i % 3;
        QStringList fields;
        if (type == 2) {
            fields = { paragraph(r, 10) + "{{c1::" + paragraph(r, 3) + "}} " + paragraph(r, 8) + " {{c2::energy::hint}}",
                paragraph(r, 12) };
        } else {
            fields = { paragraph(r, 12), paragraph(r, 30) };
            if (type == 1)
                fields.append(i % 2 ? paragraph(r, 5) : QString());
        }
        if (i % 4 == 0)
            fields[0] += "[sound:voice" + QString::number(i) + ".mp3]";
        if (i % 7 == 0)
            fields[1] += "<span class=\"qv-card\" data-card-id=\"" + QString::number(1700000000000LL + i * 3)
                + "\">@link</span>";
        const QVariantMap card { { "id", 1700000000000LL + i }, { "nid", 1600000000000LL + i }, { "did", 1 },
            { "ord", type == 1 ? i % 2 : 0 } };
        const QVariantMap note { { "id", 1600000000000LL + i }, { "mid", type }, { "flds", fields.join(QChar(0x1f)) },
            { "tags", "tag" + QString::number(i % 5) } };
        rows.append({ card, note, type });
    }
    return rows;
}

void BM_RenderPure(benchmark::State& state)
{
    const QList<NoteType> types = noteTypes();
    const QList<Row> rows = generate(10000);
    const QString deck = QStringLiteral("语言::英语");
    qsizetype i = 0;
    for (auto _ : state) {
        const Row& row = rows.at(i++ % rows.size());
        benchmark::DoNotOptimize(CardRenderer::renderViewCard(row.card, row.note, types.at(row.type), deck));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderPure);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

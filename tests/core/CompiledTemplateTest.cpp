/*
 * Checks CompiledTemplate, which takes a card template apart into pieces of literal text, each
 * followed by a value insert, against CardRenderer::renderTemplate as the reference. Parameterized
 * cases and a seeded random run require the same HTML and media list wherever the pieces serve a
 * card. When render returns no value, the rules must be applied instead. Another test inspects the
 * pieces chosen for each pattern of empty and filled keys. The last test checks that
 * CardTemplateCache reuses a compiled template and still sees edits to the note type.
 */
#include "service/cards/CompiledTemplate.h"
#include "service/cards/CardRenderer.h"
#include "service/cards/CardTemplateCache.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace compiled_template_test {

namespace {

// One fixed card is passed to both renderers, so anything drawn from the card itself matches on
// both sides.
const QVariantMap kCard { { "id", 1700000000123LL }, { "nid", 1700000000001LL }, { "did", 1LL },
    { "ord", 0 } };

// Returns the field names in dictionary order; the pieces are tied to this order, and a reordered
// dictionary is refused further down.
QStringList keysOf(const FieldDictionary& fields)
{
    QStringList keys;
    for (const auto& entry : fields)
        keys.append(entry.first);
    return keys;
}

struct CompiledCase {
    const char* name;
    FieldDictionary fields;
    QString templateText;
    // Whether the pieces serve this card, or the rules must be applied to it.
    bool fromPieces = true;
};

// Lets gtest name a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const CompiledCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompiledTemplateCases : public testing::TestWithParam<CompiledCase> { };

// The pieces give the page the rules give, byte for byte, media list included.
TEST_P(CompiledTemplateCases, RenderLikeTheRules)
{
    const CompiledCase& c = GetParam();
    const CompiledTemplate compiled(c.templateText, keysOf(c.fields));
    const CardRenderer::RenderedTemplate expected
        = CardRenderer::renderTemplate(c.templateText, c.fields, kCard);
    // Twice: the second render uses the pieces kept from the first.
    for (int round = 0; round < 2; ++round) {
        const auto rendered = compiled.render(c.fields, kCard);
        // A case marked fromPieces false must get no value back on either round, since its card is
        // left to the rules.
        ASSERT_EQ(rendered.has_value(), c.fromPieces) << "round " << round;
        if (!rendered)
            continue;
        // Compared as std::string so that a mismatch prints readable text.
        EXPECT_EQ(rendered->html.toStdString(), expected.html.toStdString());
        EXPECT_EQ(rendered->mediaList, expected.mediaList);
    }
}

// Extra is empty here, so sections and hints on it take their empty branch.
const FieldDictionary kQa { { "Front", "Q" }, { "Back", "A" }, { "Extra", "" } };
// Two cloze deletions, the second with a hint, so cloze rendering meets more than one number.
const FieldDictionary kCloze { { "Text", "{{c1::A}} and {{c2::B::hint}}" }, { "Extra", "E" } };

INSTANTIATE_TEST_SUITE_P(Pieces, CompiledTemplateCases,
    testing::Values(CompiledCase { "plain fields", kQa, "<b>{{Front}}</b><hr id=answer>{{ Back }}" },
        CompiledCase { "filled section", kQa, "{{#Back}}B:{{Back}}{{/Back}}|{{#Extra}}E{{/Extra}}." },
        CompiledCase { "inverted sections", kQa, "{{^Back}}none{{/Back}}|{{^Extra}}no extra{{/Extra}}" },
        CompiledCase { "nested sections of two keys", kQa,
            "{{#Front}}[{{#Extra}}({{Extra}}){{/Extra}}{{^Extra}}-{{/Extra}}{{Back}}]{{/Front}}" },
        // Not nesting-aware: the first close ends the section.
        CompiledCase { "same key nested", kQa, "{{#Extra}}a{{#Extra}}b{{/Extra}}c{{/Extra}}d" },
        CompiledCase { "crossed sections", kQa, "{{#Extra}}a{{#Back}}b{{/Extra}}c{{/Back}}d" },
        CompiledCase { "unclosed section", kQa, "{{#Extra}}x{{Front}}" },
        CompiledCase { "unknown fields stay", kQa, "{{Unknown}} {{Front}} {{#Nothing}}n{{/Nothing}}" },
        CompiledCase { "filters", kQa, "{{text:Front}}{{kanji:Back}}{{furigana:Front}}{{edit:Back}}" },
        CompiledCase { "built-in keys",
            FieldDictionary { { "Front", "Q" }, { "Tags", " a b " }, { "Title", "" },
                { "Deck", "语言::英语" }, { "Subdeck", "英语" }, { "Card", "Card 1" } },
            "{{Tags}}|{{Title}}|{{#Title}}x{{/Title}}|{{Deck}}|{{Subdeck}}|{{Card}}" },
        CompiledCase { "cloze with a later filter and plain extra", kCloze,
            "{{cloze:Text}}|{{text:Text}}<br>{{#Extra}}{{Extra}}{{/Extra}}" },
        CompiledCase { "cloze on an empty field", FieldDictionary { { "Text", "" }, { "Extra", "E" } },
            "{{cloze:Text}}{{Extra}}" },
        CompiledCase { "type-in box", kQa, "{{Front}}{{type:Back}}{{type:Front}}" },
        CompiledCase { "hints filled and empty", kQa, "{{hint:Back}}[{{hint:Extra}}]" },
        CompiledCase { "hint of a covered value", kCloze, "{{cloze:Text}}{{hint:Text}}" },
        CompiledCase { "front side stays for the page", kQa, "{{FrontSide}}\n<hr id=answer>\n{{Back}}" },
        CompiledCase { "sounds in the template and the values",
            FieldDictionary { { "Front", "[sound:a.mp3]" }, { "Back", "x" } },
            "{{Front}}[sound:clip.mp4]{{Back}}" },
        CompiledCase { "script braces apart from the values", kQa,
            "{{Front}}<script>(function () { if (x) { y(); } })();</script>{{Back}}" },
        CompiledCase { "braces around a tag", kQa, "{{{Front}}} {{{Back}}}" },
        CompiledCase { "values with single braces",
            FieldDictionary { { "Front", "a{b}c" }, { "Back", "x}y" } }, "{{Front}}|{{Back}}" },
        // Values that could complete a tag: the rules render these cards.
        CompiledCase { "value holding a tag", FieldDictionary { { "Front", "[{{Back}}]" }, { "Back", "A" } },
            "{{Front}}", false },
        CompiledCase { "value holding its own filter tag", FieldDictionary { { "Back", "{{type:Back}}" } },
            "{{Back}}", false },
        CompiledCase { "value ending in a brace", FieldDictionary { { "Front", "a{" }, { "Back", "A" } },
            "{{Front}}{Back}}", false },
        CompiledCase { "raw cloze text outside a cloze tag", kCloze, "{{Text}}", false },
        // Templates that cannot be taken apart: the rules render every card.
        CompiledCase { "block rule", kQa, "{{=x y=}}Fronty", false },
        CompiledCase { "a value inside a tag", kQa, "{{x {{Front}} y}}", false },
        CompiledCase { "field name with a brace", FieldDictionary { { "a}b", "v" } }, "{{a}b}}", false }));

TEST(CompiledTemplate, PiecesPerPatternOfEmptyKeys)
{
    const QString text = "<p>{{Front}}</p>{{#Extra}}<i>{{Extra}}</i>{{/Extra}}";
    const CompiledTemplate compiled(text, { "Front", "Extra" });
    using I = CompiledTemplate::Insert;
    const auto filled = compiled.pieces({ { "Front", "Q" }, { "Extra", "E" } });
    ASSERT_TRUE(filled);
    // Three pieces: "<p>" then Front (key 0); "</p><i>" then Extra (key 1), with the open
    // section's tags folded into the text; then "</i>" with nothing after it.
    ASSERT_EQ(filled->size(), 3);
    EXPECT_EQ(filled->at(0).text, "<p>");
    EXPECT_EQ(filled->at(0).insert, I::Value);
    EXPECT_EQ(filled->at(0).key, 0);
    EXPECT_EQ(filled->at(1).text, "</p><i>");
    EXPECT_EQ(filled->at(1).key, 1);
    EXPECT_EQ(filled->at(2).text, "</i>");
    EXPECT_EQ(filled->at(2).insert, I::Nothing);

    // With Extra empty the whole section drops out, leaving "<p>" plus Front and then "</p>" with
    // nothing inserted, two pieces in all.
    const auto empty = compiled.pieces({ { "Front", "Q" }, { "Extra", "" } });
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->size(), 2);
    EXPECT_EQ(empty->at(1).text, "</p>");
    EXPECT_EQ(empty->at(1).insert, I::Nothing);

    // A dictionary with other keys is not the one the pieces were made for.
    EXPECT_FALSE(compiled.pieces({ { "Extra", "E" }, { "Front", "Q" } }));
    // A dictionary lacking Extra does not match the keys either, so render also returns no value.
    EXPECT_FALSE(compiled.render({ { "Front", "Q" } }, kCard));
}

// Random templates of tags, braces and text, with random values: wherever the pieces serve a
// card, they give what the rules give.
TEST(CompiledTemplate, AgreesWithTheRulesOnRandomTemplates)
{
    // Stray braces, tag halves and bare key names produce many templates that cannot be taken
    // apart, or that come close to forming tags only once values are put in.
    const QStringList atoms { "{{", "}}", "{", "}", "{{#K1}}", "{{/K1}}", "{{^K2}}", "{{/K2}}", "{{K1}}",
        "{{ K2 }}", "{{type:K1}}", "{{cloze:K1}}", "{{hint:K2}}", "{{text:K2}}", "{{edit:K1}}", "{{kana:K1}}",
        "{{Tags}}", "{{FrontSide}}", "K1", "K2", "x", " ", "\n", ":", "#", "/", "=", "[sound:a.mp3]", "<b>" };
    // Several values hold braces or whole tags, which can tip a card back to the rules.
    const QStringList values { "", "v", "{{c1::a}}b", "a}b", "{x", "K2", "{{K2}}", " ", "[sound:s.mp3]",
        "x{{", "=", "{{c2::c}}", "}" };
    // The fixed seed 36 makes every run draw the same 4000 templates.
    QRandomGenerator random(36);
    int fromPieces = 0;
    for (int round = 0; round < 4000; ++round) {
        QString text;
        // Between 1 and 11 atoms, since the upper bound is excluded.
        const int length = random.bounded(1, 12);
        for (int i = 0; i < length; ++i)
            text += atoms.at(random.bounded(int(atoms.size())));
        // K1 comes first and K2 second, matching the fields[0] and fields[1] used in the failure
        // message.
        const FieldDictionary fields { { "K1", values.at(random.bounded(int(values.size()))) },
            { "K2", values.at(random.bounded(int(values.size()))) }, { "Tags", " t " } };
        const CompiledTemplate compiled(text, keysOf(fields));
        const auto rendered = compiled.render(fields, kCard);
        // Cards the pieces decline are skipped; only served cards are compared.
        if (!rendered)
            continue;
        ++fromPieces;
        const CardRenderer::RenderedTemplate expected = CardRenderer::renderTemplate(text, fields, kCard);
        ASSERT_EQ(rendered->html.toStdString(), expected.html.toStdString())
            << "template " << text.toStdString() << " K1=" << fields[0].second.toStdString()
            << " K2=" << fields[1].second.toStdString();
        ASSERT_EQ(rendered->mediaList, expected.mediaList) << text.toStdString();
    }
    // The comparison means something only if the pieces serve a good share of the cards.
    EXPECT_GT(fromPieces, 1000);
}

// A basic two-field note type with mod 100 and one card template whose back shows the front side.
NoteType basicType()
{
    NoteType t;
    t.id = "1700000000000";
    t.mod = 100;
    t.fieldNames = { "Front", "Back" };
    t.templates = { { "Card 1", "{{Front}}", "{{FrontSide}}<hr id=answer>{{Back}}" } };
    return t;
}

// Renders the front of a fixed note whose fields Q and A are joined by the 0x1f separator. The
// literal is split in two because "\x1fA" would read A as another hex digit of the escape.
QString frontOf(const NoteType& t)
{
    const QVariantMap note { { "id", 4LL }, { "mid", 1700000000000LL },
        { "flds",
            "Q\x1f"
            "A" },
        { "tags", "" } };
    const ResultOf<QVariantMap> r = CardRenderer::renderViewCard(kCard, note, t, QString("Default"));
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    // The front HTML is taken from the qfmt entry of the returned map.
    return r.data.value("qfmt").toString();
}

TEST(CardTemplateCache, AnEditedNoteTypeIsSeen)
{
    NoteType t = basicType();
    EXPECT_EQ(frontOf(t), "<div id=\"front\">Q</div>");
    // Compared as pointers: getting the same one back means the cache did not compile again.
    const auto first = CardTemplateCache::forTemplate(t, 0);
    EXPECT_EQ(CardTemplateCache::forTemplate(t, 0), first) << "the same note type compiles once";

    // An edit bumps mod.
    t.mod = 200;
    t.templates[0].qfmt = "<b>{{Front}}</b>";
    EXPECT_EQ(frontOf(t), "<div id=\"front\"><b>Q</b></div>");
    // A bumped mod gives a compiled template different from the first.
    EXPECT_NE(CardTemplateCache::forTemplate(t, 0), first);

    // A template changed under the same mod is seen too, and so are renamed fields.
    t.templates[0].qfmt = "<i>{{Front}}</i>";
    EXPECT_EQ(frontOf(t), "<div id=\"front\"><i>Q</i></div>");
    t.fieldNames = { "Back", "Front" };
    // With the names swapped, {{Front}} now reads the second value, A, so the rendered front
    // changes even though mod is unchanged.
    EXPECT_EQ(frontOf(t), "<div id=\"front\"><i>A</i></div>");
}

} // namespace

} // namespace compiled_template_test

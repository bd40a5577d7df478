/*
 * Checks CardRenderer, which turns a note and its type into the HTML of a card's two pages.
 * renderTemplate fills a template from a FieldDictionary and collects the sound references it
 * finds. soundMarkup, coverClozes and randomCover each rewrite one kind of markup, and
 * assemblePages wraps the two sides and puts the front into the back. renderViewCard chains these
 * steps for a whole card. Several randomized tests rebuild the expected output independently with
 * regular expressions or by covering line by line. Those tests then demand byte-for-byte equality
 * over thousands of generated inputs, using fixed seeds so that every run is the same.
 */
#include "service/cards/CardRenderer.h"

#include "common/CoverRandom.h"
#include "common/StringUtil.h"
#include "support/QtPrinters.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace card_renderer_test {

namespace {

// The exact opening tag wrapped around each cloze answer. Its onclick switches the text colour
// between fully transparent and inherit, so one tap shows the covered answer and the next tap
// hides it again.
const QString kCover
    = "<span class=\"qv-cover\" onclick=\"if(this.style.color == 'inherit'){this.style.color = "
      "'rgba(0, 0, 0, 0)';}else{this.style.color = 'inherit';}\" >";

// Expected markup for one audio reference. js is the name as it must appear inside the
// playSound('...') string, and attr is the name as it appears in the id and src attributes. The
// quote-escaping cases below show where the two differ.
QString audio(const QString& js, const QString& attr)
{
    return "<a class=\"replaybutton\" href=\"javascript:void(0);\" onclick=\"playSound('" + js
        + "')\"><span><svg viewBox=\"0 0 32 32\"><polygon points=\"11,25 25,16 "
          "11,7\"/>Replay</svg></span></a>"
          "<audio id=\""
        + attr + "\" src=\"" + attr + "\"></audio>";
}

// Card passed to renderTemplate. Its id comes back as the input id of the type-in box.
const QVariantMap kCard { { "id", 1700000000123LL }, { "nid", 1700000000001LL }, { "did", 1LL },
    { "ord", 0 } };

struct TemplateCase {
    const char* name;
    FieldDictionary fields;
    QString templateText;
    QString html;
    // Left empty by cases whose output holds no sound reference.
    QStringList media = {};
};

// Makes gtest print only the case name when a parameter is shown, instead of a raw byte dump of
// the struct.
void PrintTo(const TemplateCase& c, std::ostream* os)
{
    *os << c.name;
}

class RenderTemplate : public testing::TestWithParam<TemplateCase> { };

TEST_P(RenderTemplate, GivesExactHtml)
{
    const TemplateCase& c = GetParam();
    const CardRenderer::RenderedTemplate out = CardRenderer::renderTemplate(c.templateText, c.fields, kCard);
    // Compared as std::string so that a mismatch prints both HTML strings in full.
    EXPECT_EQ(out.html.toStdString(), c.html.toStdString());
    EXPECT_EQ(out.mediaList, c.media);
}

const FieldDictionary kQa { { "Front", "Q" }, { "Back", "A" } };
// Back and Title are empty, so the sections on them take the empty-field path.
const FieldDictionary kQaEmptyBack { { "Front", "Q" }, { "Back", "" }, { "Title", "" } };

// Tag handling: spaces inside a tag are trimmed, including Unicode spaces. Unknown tags are left
// as written, and sections are kept or cut by whether their field is empty. The reading filters
// pass the value through unchanged. The last cases show that keys are filled one after another, so
// a tag that a value brings in is filled only if its key is handled later.
INSTANTIATE_TEST_SUITE_P(Fields, RenderTemplate,
    testing::Values(TemplateCase { "plain", kQa, "{{Front}}<hr id=answer>{{Back}}", "Q<hr id=answer>A" },
        TemplateCase { "spaces in tag, Unicode spaces too", kQa, "{{ Front }}|{{\u3000Back\u00a0}}", "Q|A" },
        TemplateCase { "unknown tag stays", kQa, "{{Unknown}} {{Front}}", "{{Unknown}} Q" },
        TemplateCase { "braces around a tag", kQa, "{{{Front}}} {function(){return {a:1}}}",
            "{Q} {function(){return {a:1}}}" },
        TemplateCase { "field name with a brace", FieldDictionary { { "a}b", "v" } }, "{{a}b}}", "v" },
        TemplateCase { "empty field sections", kQaEmptyBack,
            "{{#Back}}B:{{Back}}{{/Back}}|{{^Back}}none{{/Back}}|{{#Title}}T{{/Title}}[{{Title}}]",
            "|none|[]" },
        TemplateCase {
            "filled field sections", kQa, "{{#Back}}B:{{Back}}{{/Back}}|{{^Back}}none{{/Back}}", "B:A|" },
        // Every section of an empty field is cut, not only the first.
        TemplateCase { "repeated section", kQaEmptyBack, "{{#Back}}1{{/Back}}-{{#Back}}2{{/Back}}", "-" },
        TemplateCase { "unclosed section keeps its text", kQaEmptyBack, "{{#Back}}x", "x" },
        TemplateCase { "reading filters pass the value", kQa,
            "{{kanji:Front}}{{kana:Front}}{{furigana:Front}}{{korean:Back}}{{ example:Back }}", "QQQAA" },
        TemplateCase { "other filters", kQa, "{{text:Front}} {{tts en_US voices=x:Back}}", "Q A" },
        // The filter pattern stays inside one tag: the unknown tag before it survives.
        TemplateCase { "filter keeps earlier tags", kQa, "{{Unknown}} {{text:Back}}", "{{Unknown}} A" },
        TemplateCase { "filter names a whole field", FieldDictionary { { "Text", "t" }, { "Text1", "one" } },
            "{{text:Text1}}", "one" },
        TemplateCase { "edit keeps the rest of the line", kQa, "{{edit:Front}}<br>{{Back}}", "Q<br>A" },
        TemplateCase { "type-in box", kQa, "{{type:Back}}",
            "\n <div style=\"text-align: center;margin-top: 20px\"> \n <input id=\"1700000000123\" "
            "name=\"answer\" "
            "style=\"width: 90%%;padding: 10px\" placeholder=\"请输入答案\"/> \n  </div>" },
        TemplateCase { "hint", FieldDictionary { { "Back", "answer" } }, "{{hint:Back}}",
            "<a class=hint href=\"#\" onclick=\"this.style.display='none';document.getElementById("
            "'hinta363b8d13575101a0226e8d0d054f2e7').style.display='block';_relinquishFocus();return "
            "false;\">"
            "显示 Back</a><div id=hinta363b8d13575101a0226e8d0d054f2e7 class=hint style=\"display: "
            "none\">answer"
            "</div>" },
        TemplateCase { "hint of an empty field", kQaEmptyBack, "[{{hint:Back}}]", "[]" },
        TemplateCase { "block rule", kQa, "{{=x y=}}Fronty", "Q" },
        TemplateCase { "block markers go", kQa, "a{{=anything=}}b", "ab" },
        // As in JavaScript, "." stops at line terminators, so this block is no block.
        TemplateCase { "block markers over a line break stay", FieldDictionary(), "a{{=x\ny=}}b{{=z=}}c",
            "a{{=x\ny=}}bc" },
        // A tag inside a value is rendered when its key comes later, and stays when it came earlier.
        TemplateCase { "tags inside values",
            FieldDictionary { { "Front", "[{{Back}}]" }, { "Back", "<{{Front}}>" } }, "{{Front}}",
            "[<{{Front}}>]" },
        // A value may bring a tag of its own key; the later rules of that key still see it.
        TemplateCase { "value holding its own filter tag", FieldDictionary { { "Back", "{{type:Back}}" } },
            "{{Back}}",
            "\n <div style=\"text-align: center;margin-top: 20px\"> \n <input id=\"1700000000123\" "
            "name=\"answer\" "
            "style=\"width: 90%%;padding: 10px\" placeholder=\"请输入答案\"/> \n  </div>" }));

// Each value holds "$1", "$&", "\\1" and similar, which a regular-expression replacement would
// treat as special. The output shows them verbatim, so values are inserted as literal text on
// every path: plain field, cloze, filter, edit, block rule and sound name.
INSTANTIATE_TEST_SUITE_P(LiteralValues, RenderTemplate,
    testing::Values(TemplateCase { "field", FieldDictionary { { "Front", "\\1 $1 $& $$ $`" } }, "<{{Front}}>",
                        "<\\1 $1 $& $$ $`>" },
        TemplateCase { "cloze", FieldDictionary { { "Text", "{{c1::$&}} \\1" } }, "{{cloze:Text}}",
            kCover + "$&</span> \\1" },
        TemplateCase { "filter and edit", FieldDictionary { { "Front", "$1\\0" } },
            "{{text:Front}}{{edit:Front}}", "$1\\0$1\\0" },
        TemplateCase { "block rule", FieldDictionary { { "Front", "$&" } }, "{{=x y=}}Fronty", "$&" },
        TemplateCase {
            "sound name", FieldDictionary(), "[sound:$1.mp3]", audio("$1.mp3", "$1.mp3"), { "$1.mp3" } }));

// "leading colon" traces "{{c1:::x}}": the answer starts after "::", and the lazy match takes
// ":x". One leading ":" is then dropped, leaving x.
INSTANTIATE_TEST_SUITE_P(Cloze, RenderTemplate,
    testing::Values(
        // Every deletion is covered; "::" after the answer is part of the covered text.
        TemplateCase { "several deletions and a hint",
            FieldDictionary { { "Text", "{{c1::A}} and {{c2::B::hint}}" }, { "Extra", "E" } },
            "{{cloze:Text}}<br>{{Extra}}", kCover + "A</span> and " + kCover + "B::hint</span><br>E" },
        TemplateCase { "leading colon", FieldDictionary { { "Text", "{{c1:::x}}" } }, "{{cloze:Text}}",
            kCover + "x</span>" },
        // The covered value serves the later rules of the same key.
        TemplateCase { "covered value in a filter", FieldDictionary { { "Text", "{{c3::a}}" } },
            "{{cloze:Text}}|{{text:Text}}", kCover + "a</span>|" + kCover + "a</span>" },
        TemplateCase { "other tags on the line survive",
            FieldDictionary { { "Text", "{{c1::x}}" }, { "Extra", "E" } },
            "<b>{{cloze:Text}}</b> {{Unknown}} {{Extra}}", "<b>" + kCover + "x</span></b> {{Unknown}} E" },
        // JavaScript's "." stops at a line break: a deletion over two lines is not covered.
        TemplateCase { "deletion over a line break", FieldDictionary { { "Text", "{{c1::a\nb}}" } },
            "{{cloze:Text}}", "{{c1::a\nb}}" },
        TemplateCase { "deletion over a line separator",
            FieldDictionary { { "Text", QString("{{c1::a") + QChar(0x2028) + "b}}{{c2::c}}" } },
            "{{cloze:Text}}", QString("{{c1::a") + QChar(0x2028) + "b}}" + kCover + "c</span>" }));

// Only the lowercase suffixes .mp4 and .webm make a video; everything else becomes audio. The
// media list records every reference in order, duplicates included, with character references
// decoded. For example, "a&amp;b&#39;.mp3" is listed as "a&b'.mp3". Names holding "/", "\\", ".."
// or an encoded slash stay as plain text and add nothing to the list.
INSTANTIATE_TEST_SUITE_P(Sounds, RenderTemplate,
    testing::Values(TemplateCase { "audio and video", FieldDictionary { { "Front", "[sound:voice.mp3]" } },
                        "{{Front}}[sound:clip.mp4][sound:voice.mp3]",
                        audio("voice.mp3", "voice.mp3") + "<video src=\"clip.mp4\" controls></video>"
                            + audio("voice.mp3", "voice.mp3"),
                        { "voice.mp3", "clip.mp4", "voice.mp3" } },
        TemplateCase { "video suffix is case-sensitive", FieldDictionary(), "[sound:a.Mp4][sound:b.webm]",
            audio("a.Mp4", "a.Mp4") + "<video src=\"b.webm\" controls></video>", { "a.Mp4", "b.webm" } },
        // The video's address is encoded: "#", "?", "%" and spaces belong to the file name.
        TemplateCase { "video names are addresses", FieldDictionary(), "[sound:第1课 #2?50%.mp4]",
            "<video src=\"%E7%AC%AC1%E8%AF%BE%20%232%3F50%25.mp4\" controls></video>",
            { "第1课 #2?50%.mp4" } },
        TemplateCase { "quotes escaped for the attribute and the script", FieldDictionary(),
            "[sound:it's \"x\" <b>.mp3]",
            audio("it\\&#39;s \\&quot;x\\&quot; &lt;b&gt;.mp3", "it&#39;s &quot;x&quot; &lt;b&gt;.mp3"),
            { "it's \"x\" <b>.mp3" } },
        TemplateCase { "character references name the file", FieldDictionary(), "[sound:a&amp;b&#39;.mp3]",
            audio("a&amp;b\\&#39;.mp3", "a&amp;b&#39;.mp3"), { "a&b'.mp3" } },
        TemplateCase { "paths are no media references", FieldDictionary(),
            "[sound:../x.mp3][sound:a/b.mp3][sound:a\\b.mp3][sound:&#47;etc.mp3]",
            "[sound:../x.mp3][sound:a/b.mp3][sound:a\\b.mp3][sound:&#47;etc.mp3]" }));

// Random text around sound references and front-side tags: the pages are those the patterns
// for them give ("[sound:" a name without "]" "]"; "{{", spaces, "FrontSide", spaces, "}}").
TEST(AssemblePages, SoundsAndFrontSideAsThePatternsFindThem)
{
    // One reference is "[sound:" followed by at least one character other than "]" and then "]",
    // so "[sound:]" never matches.
    const QRegularExpression sound("\\[sound:([^\\]]+)\\]");
    // The same characters that JavaScript's \s matches, so FrontSide tags padded with any Unicode
    // space are found.
    const QString space = "[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                          "\\x{205F}\\x{3000}\\x{FEFF}]";
    const QRegularExpression frontSide("\\{\\{" + space + "*FrontSide" + space + "*\\}\\}");
    // Atoms chosen to form near misses: broken braces, a FrontSide tag split around its spaces, an
    // empty reference and a path.
    const QStringList atoms { "[sound:", "a.mp3", "b.mp4", "]", "[", "{{", "}}", "{", "}", "FrontSide", " ",
        QString(QChar(0x3000)), "\n", "x", "../c.mp3", "{{FrontSide}}", "{{ FrontSide", "FrontSide\t}}",
        "{{" + QString(QChar(0x3000)) + "FrontSide", "[sound:]", "[sound:d.mp3]" };
    // A fixed seed makes the random inputs the same on every run.
    QRandomGenerator random(52);
    for (int round = 0; round < 4000; ++round) {
        QString q;
        QString a;
        // Each side gets 1 to 9 atoms, because bounded(1, 10) excludes 10.
        for (QString* side : { &q, &a }) {
            for (int i = random.bounded(1, 10); i > 0; --i)
                *side += atoms.at(random.bounded(int(atoms.size())));
        }
        QStringList media;
        QStringList expectedMedia;
        // The whole text rendered in one call must equal the result of rendering each pattern
        // match on its own and splicing it into the untouched text between matches. So text
        // outside references is never changed, and each reference is rendered independently of its
        // neighbours.
        const QString html = CardRenderer::soundMarkup(q, &media);
        QString rebuilt;
        qsizetype copied = 0;
        for (auto it = sound.globalMatch(q); it.hasNext();) {
            const auto match = it.next();
            rebuilt += q.mid(copied, match.capturedStart() - copied);
            QStringList one;
            // A separate list per match, so expectedMedia follows the order in which the matches
            // occur.
            rebuilt += CardRenderer::soundMarkup(match.captured(0), &one);
            expectedMedia += one;
            copied = match.capturedEnd();
        }
        rebuilt += q.mid(copied);
        ASSERT_EQ(html, rebuilt) << q.toStdString();
        ASSERT_EQ(media, expectedMedia) << q.toStdString();

        // The front wrapped in the div that assemblePages gives it.
        const QString front = "<div id=\"front\">" + q + "</div>";
        QString back = "<div id=\"back\">" + a + "</div>";
        QString expectedBack;
        copied = 0;
        // Every FrontSide tag in the wrapped back is replaced by the whole wrapped front, not only
        // the first one.
        for (auto it = frontSide.globalMatch(back); it.hasNext();) {
            const auto match = it.next();
            expectedBack += back.mid(copied, match.capturedStart() - copied) + front;
            copied = match.capturedEnd();
        }
        expectedBack += back.mid(copied);
        // Only the back page is checked here, without swapping.
        ASSERT_EQ(CardRenderer::assemblePages(q, a, false).second, expectedBack) << a.toStdString();
    }
}

TEST(AssemblePages, NormalAndSwapped)
{
    const QString q = "Q[sound:q.mp3]";
    const QString a = "{{FrontSide}}<hr id=answer>A";
    // Unswapped, each side is wrapped in its own div, and the back's FrontSide tag is replaced by
    // the wrapped front.
    auto [front, back] = CardRenderer::assemblePages(q, a, false);
    EXPECT_EQ(front, "<div id=\"front\">Q[sound:q.mp3]</div>");
    EXPECT_EQ(back, "<div id=\"back\"><div id=\"front\">Q[sound:q.mp3]</div><hr id=answer>A</div>");

    // With swapping on, the answer side's text takes the front role, and the question follows the
    // "<hr id=answer>" line on the back.
    std::tie(front, back) = CardRenderer::assemblePages(q, a, true);
    EXPECT_EQ(front, "A</div>");
    EXPECT_EQ(back, "<div id=\"front\">A</div><hr id=answer>\n<div id=\"back\"> Q[sound:q.mp3]</div>");

    // The front goes in as it stands, "$&" and all.
    std::tie(front, back) = CardRenderer::assemblePages("$&", "{{ FrontSide }}", false);
    EXPECT_EQ(back, "<div id=\"back\"><div id=\"front\">$&</div></div>");
}

TEST(CardLinks, FoundInOrderWithDuplicates)
{
    // A link is a qv-card span whose data-card-id attribute holds the id and whose label starts
    // with "@".
    const QString link = "<span class=\"qv-card\" data-card-id=\"%1\">@label</span>";
    const QString flds = link.arg(11) + "x\x1f" + link.arg(22)
        + "<span class=\"qv-card\" data-card-id=\"33\">no at</span>" + link.arg(11)
        + "<span class=\"qv-card\" data-card-id=\"44\" data-x=\"1\">@</span>";
    // The span for 33 has a label without "@", so it is skipped. The span for 44 still counts with
    // an extra attribute after the id. Order and the repeated 11 are kept.
    EXPECT_EQ(CardRenderer::findCardLinks(flds), (QStringList { "11", "22", "11", "44" }));
    // A bare number inside a file name is not a link.
    EXPECT_EQ(CardRenderer::findCardLinks("1700000000123.mp3"), QStringList());
}

// --- whole cards ---

NoteType basicType()
{
    // Two templates; Card 2 shows Back on the front, so the template chosen by ord can be seen in
    // the output.
    NoteType t;
    t.id = "1000000000000";
    t.fieldNames = { "Front", "Back" };
    t.templates = { { "Card 1", "{{Front}}", "{{FrontSide}}<hr id=answer>{{Back}}" },
        { "Card 2", "{{Back}}", "{{FrontSide}}<hr id=answer>{{Front}}" } };
    t.css = ".card {}";
    return t;
}

NoteType clozeType(const QStringList& fields)
{
    // type 1 makes the type a cloze. Its question lists each field as "[name=value]", so a test
    // can see which fields were blanked.
    NoteType t;
    t.fieldNames = fields;
    t.type = 1;
    QString q;
    for (const QString& f : fields)
        q += "[" + f + "={{" + f + "}}]";
    t.templates = { { "Cloze", q, "{{FrontSide}}" } };
    return t;
}

// nid 4 matches the id that note gives.
QVariantMap card(int ord)
{
    return { { "id", 5LL }, { "nid", 4LL }, { "did", 1LL }, { "ord", ord } };
}
QVariantMap note(const QString& flds, const QString& tags = "")
{
    // mid matches basicType's id; flds holds the field values joined by the 0x1f separator.
    return { { "id", 4LL }, { "mid", 1000000000000LL }, { "flds", flds }, { "tags", tags } };
}

// A failed render is reported as a test failure, but its data is still returned so the caller's
// checks can run.
QVariantMap render(const NoteType& t, const QVariantMap& c, const QVariantMap& n,
    const std::optional<QString>& deck = QString("Default"), const CardRenderOptions& options = {})
{
    const ResultOf<QVariantMap> r = CardRenderer::renderViewCard(c, n, t, deck, options);
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    return r.data;
}

TEST(ViewCard, PlainQuestionAndAnswer)
{
    const QVariantMap n = note("Q\x1f"
                               "A");
    const QVariantMap view = render(basicType(), card(0), n);
    // The full set of keys a view holds. "class" is "card card" followed by ord + 1.
    const QVariantMap expected { { "note", n }, { "qfmt", "<div id=\"front\">Q</div>" },
        { "afmt", "<div id=\"back\"><div id=\"front\">Q</div><hr id=answer>A</div>" },
        { "frontMediaList", QStringList() }, { "backMediaList", QStringList() },
        { "atCardsList", QStringList() }, { "bAtCardsList", QVariantList() }, { "css", ".card {}" },
        { "class", "card card1" } };
    EXPECT_EQ(view, expected);
}

TEST(ViewCard, TemplateChoiceAndClass)
{
    EXPECT_EQ(render(basicType(), card(1),
                  note("Q\x1f"
                       "A"))["qfmt"],
        "<div id=\"front\">A</div>");
    // Past the last template the first one is used; the class still follows ord.
    const QVariantMap view = render(basicType(), card(2),
        note("Q\x1f"
             "A"));
    // ord 2 is past the last of two templates, so Card 1's question is rendered, while the class
    // still reads card3.
    EXPECT_EQ(view["qfmt"], "<div id=\"front\">Q</div>");
    EXPECT_EQ(view["class"], "card card3");
}

TEST(ViewCard, DictionaryKeys)
{
    NoteType t = basicType();
    // Tags keep their surrounding spaces and Title is an empty key. Subdeck is the part of the
    // deck name after the last "::", and Card is the template's name.
    t.templates
        = { { "Recall", "{{Tags}}|{{Title}}|{{#Title}}x{{/Title}}|{{Deck}}|{{Subdeck}}|{{Card}}", "" } };
    EXPECT_EQ(render(t, card(0),
                  note("Q\x1f"
                       "A",
                      " verb irregular "),
                  QString("语言::英语::动词"))["qfmt"],
        "<div id=\"front\"> verb irregular |||语言::英语::动词|动词|Recall</div>");

    // A field named like a built-in key keeps its place and takes the built-in value.
    t.fieldNames = { "Deck", "Back" };
    t.templates = { { "C", "{{Deck}}/{{Back}}", "" } };
    // The note's own value "own" for the Deck field is replaced by the deck name "Top".
    EXPECT_EQ(render(t, card(0),
                  note("own\x1f"
                       "A"),
                  QString("Top"))["qfmt"],
        "<div id=\"front\">Top/A</div>");
}

TEST(ViewCard, MissingValuesRenderEmpty)
{
    NoteType t = basicType();
    t.templates = { { "C", "{{Front}}{{#Back}}<hr>{{Back}}{{/Back}}.", "" } };
    // The note has only one value, so Back is treated as empty and its section is cut.
    EXPECT_EQ(render(t, card(0), note("only"))["qfmt"], "<div id=\"front\">only.</div>");
}

TEST(ViewCard, UnusedTextFieldsOfACloze)
{
    // card(1) is cloze number 2 and Text2 exists. Text1 is blanked, while Text2 and Extra keep
    // their values.
    const QVariantMap view = render(clozeType({ "Text1", "Text2", "Extra" }), card(1),
        note("a\x1f"
             "b\x1f"
             "c"));
    EXPECT_EQ(view["qfmt"], "<div id=\"front\">[Text1=][Text2=b][Extra=c]</div>");
    EXPECT_EQ(view["class"], "card card2");
    // Without a field of the card's own number nothing is blanked.
    EXPECT_EQ(render(clozeType({ "Text1", "Text2" }), card(4),
                  note("a\x1f"
                       "b"))["qfmt"],
        "<div id=\"front\">[Text1=a][Text2=b]</div>");
    // A field named plain "Text" carries no number, so nothing is blanked for it.
    EXPECT_EQ(render(clozeType({ "Text", "Extra" }), card(1),
                  note("a\x1f"
                       "b"))["qfmt"],
        "<div id=\"front\">[Text=a][Extra=b]</div>");
}

TEST(ViewCard, EveryClozeCoveredOnEveryCard)
{
    NoteType t = clozeType({ "Text", "Extra" });
    t.templates = { { "Cloze", "{{cloze:Text}}", "{{cloze:Text}}<br>{{Extra}}" } };
    // Both ords give the same pages: c1 and c2 are covered on every card, not only the one whose
    // number matches.
    for (int ord : { 0, 1 }) {
        const QVariantMap view = render(t, card(ord),
            note("{{c1::A}}{{c2::B}}\x1f"
                 "E"));
        EXPECT_EQ(view["qfmt"], "<div id=\"front\">" + kCover + "A</span>" + kCover + "B</span></div>");
        EXPECT_EQ(view["afmt"], "<div id=\"back\">" + kCover + "A</span>" + kCover + "B</span><br>E</div>");
    }
}

TEST(ViewCard, MediaListsFollowTheSides)
{
    NoteType t = basicType();
    t.templates = { { "C", "{{Front}}", "{{FrontSide}}<hr id=answer>{{Back}}" } };
    const QVariantMap n = note("[sound:q.mp3]\x1f[sound:a.mp4]");
    const QString q = audio("q.mp3", "q.mp3");
    const QString a = "<video src=\"a.mp4\" controls></video>";

    // Each media list follows the side its markup lands on, not the template it came from.
    QVariantMap view = render(t, card(0), n);
    EXPECT_EQ(view["qfmt"], "<div id=\"front\">" + q + "</div>");
    EXPECT_EQ(
        view["afmt"], "<div id=\"back\"><div id=\"front\">" + q + "</div><hr id=answer>" + a + "</div>");
    EXPECT_EQ(view["frontMediaList"], QStringList { "q.mp3" });
    EXPECT_EQ(view["backMediaList"], QStringList { "a.mp4" });

    CardRenderOptions swapped;
    swapped.backShowsFront = true;
    // Swapped, the answer's video becomes the front media and the question's audio becomes the
    // back media.
    view = render(t, card(0), n, QString("Default"), swapped);
    EXPECT_EQ(view["qfmt"], a + "</div>");
    EXPECT_EQ(
        view["afmt"], "<div id=\"front\">" + a + "</div><hr id=answer>\n<div id=\"back\"> " + q + "</div>");
    EXPECT_EQ(view["frontMediaList"], QStringList { "a.mp4" });
    EXPECT_EQ(view["backMediaList"], QStringList { "q.mp3" });
}

TEST(ViewCard, LinksOfTheNote)
{
    const QString link = "<span class=\"qv-card\" data-card-id=\"77\">@see</span>";
    const QVariantMap view = render(basicType(), card(0), note(link + "\x1f" + link));
    // Links are gathered from every field, and a repeated link is listed twice.
    EXPECT_EQ(view["atCardsList"], (QStringList { "77", "77" }));
    // The link markup itself renders unchanged.
    EXPECT_EQ(view["qfmt"], "<div id=\"front\">" + link + "</div>");
}

TEST(ViewCard, ErrorsInsteadOfCrashes)
{
    // A missing deck gives code 1 and a fixed message instead of a view. A type with no templates
    // is handled the same way with its own message.
    ResultOf<QVariantMap> r = CardRenderer::renderViewCard(card(0), note("Q"), basicType(), std::nullopt);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.message, "找不到记忆库");
    NoteType noTemplates = basicType();
    noTemplates.templates.clear();
    r = CardRenderer::renderViewCard(card(0), note("Q"), noTemplates, QString("Default"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.message, "找不到模版");
}

TEST(RandomCover, CoversVisibleTextOnly)
{
    // Matches one random cover and captures the text it wraps.
    const QRegularExpression span("<span class=\"qv-cover-random\" onclick=\"[^\"]*\" >(.*?)</span>");
    const QStringList values { "<a href=\"light\">light</a><br>more", "\"quoted\" text",
        "<div>aaa</div><div>aaa</div>", "span<br>span", "光合作用<br>叶绿体" };
    for (const QString& value : values) {
        for (quint64 seed = 1; seed <= 40; ++seed) {
            const QString out = CardRenderer::randomCover(value, seed);
            // Removing every cover span restores the value exactly, so covers only wrap existing
            // text and never add or drop a character.
            EXPECT_EQ(QString(out).replace(span, "\\1"), value) << out.toStdString();
            // Markup stays whole: the link target and the covers' own attributes are untouched.
            EXPECT_EQ(out.count("qv-cover-random"), out.count("<span")) << out.toStdString();
            if (value.startsWith("<a")) {
                EXPECT_TRUE(out.startsWith("<a href=\"light\">")) << out.toStdString();
            }
        }
    }
    QRandomGenerator random(3);
    CardRenderOptions options;
    options.randomCoverMode = true;
    // The card draws its cover seed from this generator.
    options.random = &random;
    const QVariantMap view = render(basicType(), card(0),
        note("光合作用是植物利用光能的过程\x1f"
             "A"),
        QString("D"), options);
    EXPECT_TRUE(view["qfmt"].toString().contains("qv-cover-random"));
}

// Cloze deletions are found by searching; on random text they are covered where the pattern
// "\{\{c[0-9]+::(.*?)\}\}" (JavaScript's ".") finds them, with one ":" taken off the answer.
TEST(CoverClozes, AgreesWithThePattern)
{
    // "." in the documented pattern is written out as the JavaScript meaning of "." here: any
    // character except \n, \r, U+2028 and U+2029.
    const QRegularExpression cloze("\\{\\{c[0-9]+::([^\\n\\r\\x{2028}\\x{2029}]*?)\\}\\}");
    const QStringList atoms { "{{c1::", "{{c", "{{c12::", "{{c::", "{{C1::", "c2:", "::", ":", "}}", "}", "{",
        "{{", "a", "光能", "\n", "\r", QString(QChar(0x2028)), " ", "{{c3::x}}", "{{c2::光能::能量}}",
        QString(QChar(0xD800)) };
    QRandomGenerator random(37);
    int covered = 0;
    for (int round = 0; round < 6000; ++round) {
        QString text;
        for (int i = random.bounded(0, 10); i > 0; --i)
            text += atoms.at(random.bounded(int(atoms.size())));
        QString expected;
        qsizetype copied = 0;
        for (auto it = cloze.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QString answer = match.captured(1);
            // Only one ":" is removed: "{{c1:::x}}" gives x.
            if (answer.startsWith(':'))
                answer.remove(0, 1);
            expected += text.mid(copied, match.capturedStart() - copied) + kCover + answer + "</span>";
            copied = match.capturedEnd();
        }
        expected += text.mid(copied);
        ASSERT_EQ(CardRenderer::coverClozes(text), expected) << text.toStdString();
        // copied is past zero only when a match was found, so covered counts the inputs that held
        // at least one deletion.
        if (copied > 0)
            ++covered;
    }
    // Ensures that a good share of the random inputs actually exercise covering.
    EXPECT_GT(covered, 1500);
}

// Random cover writes the covered value in one pass. It gives what covering it line by line
// gives: each visible line, looked for after the previous line's cover and outside tags (the
// covers written so far included), spliced in as generateCloze covers it.
TEST(RandomCover, OnePassAsLineByLine)
{
    // Looks back from at: reaching "<" first means at is inside a tag. A ">" counts only before at
    // (i < at), so a ">" at at itself does not end the tag. For "<b>x", position 1 gives true at
    // i=0, and position 3 gives false at i=2.
    auto insideTag = [](const QString& html, qsizetype at) {
        for (qsizetype i = at; i >= 0; --i) {
            if (html.at(i) == '<')
                return true;
            if (html.at(i) == '>' && i < at)
                return false;
        }
        return false;
    };
    // Reference model of random cover. It takes each visible text segment, finds it after the end
    // of the previous cover outside any tag, and replaces it with generateCloze's cover, all from
    // one CoverRandom seeded like the real call.
    auto lineByLine = [&](const QString& value, quint64 seed) {
        CoverRandom random(seed);
        QString out = value;
        qsizetype from = 0;
        for (QString line : StringUtil::extractTextSegments(value)) {
            // The first double quote in the segment is dropped, and so is a quote at its end.
            const qsizetype quote = line.indexOf('"');
            if (quote >= 0)
                line.remove(quote, 1);
            if (line.endsWith('"'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            qsizetype at = out.indexOf(line, from);
            // Skips occurrences that lie inside markup, including the markup of covers already
            // written.
            while (at >= 0 && insideTag(out, at))
                at = out.indexOf(line, at + 1);
            if (at < 0)
                continue;
            const QString covered = StringUtil::generateCloze(line, random);
            out.replace(at, line.size(), covered);
            // The next search starts after the cover just written, so a later line cannot match
            // inside it or earlier in the text.
            from = at + covered.size();
        }
        return out;
    };
    // Atoms include an unclosed tag, nested angle brackets, a comment, a script and cloze markers,
    // so segments and tags overlap in awkward ways.
    const QStringList atoms { "<p>", "<br>", "<div>", "</div>", "<b>", "</b>", "<a href=\"light\">", "light",
        "</a>", "<", ">", "\"", "\"x\"", "&nbsp;", "aaa", "记忆曲线", "光合作用", " ", "\n", "{{c1::", "}}",
        "[sound:a.mp3]", "1，", "<a <p>>", "<!-- c -->", "<script>s()</script>" };
    // And a "<" that no ">" closes: the line after it is outside a tag once the line holding
    // it ends in a cover.
    const QStringList fixed { "x < y 记忆曲线\n光合作用是植物", "光合<作用\n\"光能\"\n叶绿体" };
    QRandomGenerator random(38);
    int covered = 0;
    for (int round = 0; round < 4000; ++round) {
        // Every fourth round uses a fixed value, alternating between the two: rounds 0 and 8 use
        // the first, round 4 the second.
        QString value = round % 4 == 0 ? fixed.at(round / 4 % fixed.size()) : QString();
        // Rounds that start from a fixed value add no atoms.
        for (int i = value.isEmpty() ? random.bounded(0, 12) : 0; i > 0; --i)
            value += atoms.at(random.bounded(int(atoms.size())));
        const quint64 seed = random.generate64();
        const QString out = CardRenderer::randomCover(value, seed);
        ASSERT_EQ(out, lineByLine(value, seed)) << value.toStdString();
        // Counts rounds where something was covered, so the equality is not checked only on
        // unchanged text.
        if (out != value)
            ++covered;
    }
    EXPECT_GT(covered, 1500);
}

// What random cover gives when every field of the note is covered and the rules render both
// templates: the card takes one number from `random` and each field covers from its own seed.
QVariantMap coveredByTheRules(const NoteType& t, const QVariantMap& c, const QVariantMap& n,
    QRandomGenerator& random, bool backShowsFront)
{
    // Exactly one number is drawn for the whole card. renderViewCard must draw the same way for
    // the pages to match.
    const quint64 cardSeed = random.generate64();
    QStringList values = n["flds"].toString().split(QChar(0x1f));
    for (qsizetype i = 0; i < values.size(); ++i)
        values[i] = CardRenderer::randomCover(values.at(i), CardRenderer::coverSeed(cardSeed, int(i)));
    const int ord = c["ord"].toInt();
    // A cloze type, or an ord past the last template, uses the first template.
    const auto& tmpl = t.isCloze() || ord >= t.templates.size() ? t.templates.first() : t.templates.at(ord);
    const FieldDictionary fields
        = CardRenderer::buildFieldDictionary(t, values, ord, n["tags"].toString(), "D", tmpl.name);
    const auto q = CardRenderer::renderTemplate(tmpl.qfmt, fields, c);
    const auto a = CardRenderer::renderTemplate(tmpl.afmt, fields, c);
    const auto [front, back] = CardRenderer::assemblePages(q.html, a.html, backShowsFront);
    // As in renderViewCard, swapping also swaps the two media lists.
    return { { "qfmt", front }, { "afmt", back }, { "frontMediaList", backShowsFront ? a.mediaList : q.mediaList },
        { "backMediaList", backShowsFront ? q.mediaList : a.mediaList } };
}

// Random note types, templates and values: a card covers only the fields its pages show, yet
// with the same seed its pages are those of covering every field, byte for byte.
TEST(RandomCover, SameSeedSamePagesAsCoveringEveryField)
{
    // Template pieces: sections, filters, FrontSide, stray braces, and tags of fields that are not
    // in the value list.
    const QStringList atoms { "{{F1}}", "{{F2}}", "{{F3}}", "{{#F2}}", "{{/F2}}", "{{^F3}}", "{{/F3}}",
        "{{hint:F2}}", "{{cloze:F1}}", "{{text:F3}}", "{{type:F2}}", "{{edit:F1}}", "{{Tags}}", "<br>",
        "<div>", "</div>", " x ", "{{FrontSide}}", "<hr id=answer>", "{{", "}}" };
    // Values include an empty one, clozes, a sound, markup and tags that name other fields.
    const QStringList values { "", "光合作用是植物利用光能的过程", "the light of<br>the energy", "<b>重点</b> 知识点",
        "{{c1::叶绿体}}吸收{{c2::光能::能量}}", "[sound:a.mp3] 记忆曲线", "[{{F3}}]", "a{{F1}}b", "x}y",
        "<div>甲</div><div>乙</div>" };
    QRandomGenerator pick(36);
    int covered = 0;
    for (int round = 0; round < 1500; ++round) {
        auto text = [&] {
            QString out;
            // Each template gets 1 to 6 atoms.
            for (int i = pick.bounded(1, 7); i > 0; --i)
                out += atoms.at(pick.bounded(int(atoms.size())));
            return out;
        };
        NoteType t;
        t.id = "1700000000999";
        t.mod = round;
        t.fieldNames = { "F1", "F2", "F3" };
        // One type in four is a cloze.
        t.type = pick.bounded(4) == 0 ? 1 : 0;
        t.templates = { { "A", text(), text() }, { "B", text(), text() } };
        QStringList flds;
        // Two to four values against three field names, so notes with too few and too many values
        // are both tried.
        for (int i = pick.bounded(2, 5); i > 0; --i)
            flds.append(values.at(pick.bounded(int(values.size()))));
        // ord 2 lies past the two templates.
        const QVariantMap c = card(pick.bounded(3));
        const QVariantMap n = note(flds.join(QChar(0x1f)), " t ");
        const bool backShowsFront = pick.bounded(2) == 1;
        const quint32 seed = pick.generate();

        QRandomGenerator random(seed);
        CardRenderOptions options;
        options.randomCoverMode = true;
        options.backShowsFront = backShowsFront;
        options.random = &random;
        const QVariantMap view = render(t, c, n, QString("D"), options);
        // A second generator with the same seed replays the draws for the reference.
        QRandomGenerator again(seed);
        const QVariantMap expected = coveredByTheRules(t, c, n, again, backShowsFront);
        for (const char* member : { "qfmt", "afmt", "frontMediaList", "backMediaList" }) {
            ASSERT_EQ(view[member], expected[member])
                << member << " round " << round << " q=" << t.templates.at(0).qfmt.toStdString()
                << " a=" << t.templates.at(0).afmt.toStdString() << " flds=" << flds.join('|').toStdString();
        }
        if (view["afmt"].toString().contains("qv-cover-random"))
            ++covered;
    }
    // The comparison means something only if a good share of the cards have covers.
    EXPECT_GT(covered, 300);
}

// A shown field covers the same words whether or not the card shows the fields before it.
TEST(RandomCover, AFieldsCoversDoNotDependOnTheOtherFields)
{
    NoteType t = basicType();
    const QVariantMap n = note("光合作用是植物利用光能把二氧化碳和水合成有机物的过程\x1f"
                               "叶绿体吸收光能转化为化学能");
    const QString open = "<div id=\"front\">";
    int covered = 0;
    // Both renders start from the same seed, so they draw the same card seed.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        CardRenderOptions options;
        options.randomCoverMode = true;
        QRandomGenerator backOnlyDraws(seed);
        options.random = &backOnlyDraws;
        t.templates = { { "C", "<hr>{{Back}}", "" } };
        const QString backOnly = render(t, card(0), n, QString("D"), options)["qfmt"].toString();
        QRandomGenerator bothDraws(seed);
        options.random = &bothDraws;
        t.templates = { { "C", "{{Front}}<hr>{{Back}}", "" } };
        const QString both = render(t, card(0), n, QString("D"), options)["qfmt"].toString();
        ASSERT_TRUE(backOnly.startsWith(open + "<hr>"));
        // The Back cover is the same whether or not Front is covered before it, because each
        // field's seed depends only on the card seed and its index.
        EXPECT_TRUE(both.endsWith(backOnly.mid(open.size()))) << both.toStdString();
        if (backOnly.contains("qv-cover-random"))
            ++covered;
    }
    // Most seeds must actually cover Back, or the equality would prove little.
    EXPECT_GT(covered, 10);
}

} // namespace

} // namespace card_renderer_test

/*
 * Renders built-in note types from assets/defaultModels.txt in a QWebEnginePage and reads back
 * what their scripts produce. fill and page build the card HTML from a note type's first template
 * and CSS. renderOptions loads that HTML, waits, and runs a script returning a JSON array
 * [options, answer key]. Each option is [class, letter + text]. The tests check option counts and
 * letters, which options are marked "qv-right", and the answer key text.
 */
#include "common/Assets.h"
#include "common/OrderedJson.h"
#include "support/QtWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <optional>

// The built-in note types in a real web page: fields put in by a minimal stand-in for the card
// template engine (fields, sections, the front side), scripts run by the browser.
namespace {

// Parses the whole asset on each call and returns the note type stored under the given id key.
OJson model(const char* id)
{
    return (*OrderedJson::parseObject(Assets::readText("assets/defaultModels.txt")))[id];
}

QString fill(QString text, const OJson& type, const QStringList& values)
{
    // Values pair with the note type's fields by position; values.value() gives an empty string
    // past the end of the list.
    int i = 0;
    for (const OJson& field : type["flds"]) {
        const QString name = QString::fromStdString(field["name"].get<std::string>());
        const QString value = values.value(i++);
        const QString open = "{{#" + name + "}}", close = "{{/" + name + "}}";
        // For an empty value, the first section of that field is cut out from its open marker
        // through its close marker. For example "a{{#X}}b{{/X}}c" with X empty becomes "ac".
        if (value.isEmpty() && text.contains(open)) {
            const qsizetype from = text.indexOf(open);
            text.remove(from, text.indexOf(close, from) + close.size() - from);
        }
        // Any remaining section markers of the field are dropped, keeping their content, and then
        // {{name}} is replaced by the value.
        text.remove(open).remove(close);
        text.replace("{{" + name + "}}", value);
    }
    return text;
}

// The front is always the first template's qfmt wrapped in div#front. The back is afmt wrapped in
// div#back, with {{FrontSide}} replaced by that filled front div.
QString page(const OJson& type, const QStringList& values, bool back)
{
    const OJson& tmpl = type["tmpls"][0];
    const QString front
        = "<div id=\"front\">" + fill(QString::fromStdString(tmpl["qfmt"]), type, values) + "</div>";
    QString body = front;
    if (back) {
        body = "<div id=\"back\">" + fill(QString::fromStdString(tmpl["afmt"]), type, values) + "</div>";
        body.replace("{{FrontSide}}", front);
    }
    return "<html><head><meta charset=\"utf-8\"><style>" + QString::fromStdString(type["css"])
        + "</style></head><body class=\"card card1\">" + body + "</body></html>";
}

// [class, text] of every option shown, and the answer key's text.
QJsonArray renderOptions(const QString& html)
{
    // Declared before the page: a callback the page runs as it goes still finds them.
    bool loaded = false;
    // The optional tells "no answer yet" apart from any answer, even an invalid QVariant.
    std::optional<QVariant> result;
    QWebEnginePage web;
    // Set on loadFinished whatever its success flag; a failed load shows up later as a missing or
    // empty script result.
    QObject::connect(&web, &QWebEnginePage::loadFinished, [&loaded](bool) { loaded = true; });
    web.setHtml(html);
    // On timeout an empty array is returned, so options() is empty and the size assertions fail.
    if (!testsupport::waitUntil([&] { return loaded; }, 60000)) {
        ADD_FAILURE() << "the page did not load";
        return {};
    }
    // A page without ".qv-answer-key" yields '' as the second element instead of a script error.
    web.runJavaScript("JSON.stringify([Array.from(document.querySelectorAll('.qv-option')).map(li => "
                      "[li.className, li.querySelector('.qv-option-letter').textContent + "
                      "li.querySelector('.qv-option-text').textContent]), "
                      "(document.querySelector('.qv-answer-key') || {}).textContent || ''])",
        [&result](const QVariant& value) { result = value; });
    if (!testsupport::waitUntil([&] { return result.has_value(); }, 60000)) {
        ADD_FAILURE() << "the page script did not answer";
        return {};
    }
    return QJsonDocument::fromJson(result->toString().toUtf8()).array();
}

QJsonArray options(const QJsonArray& rendered)
{
    // The first element of the rendered pair: the list of [class, text] options.
    return rendered.at(0).toArray();
}

} // namespace

TEST(DefaultModelsRender, ChoiceOneOptionPerLineRevealsTheRightOnesOnTheBack)
{
    const OJson type = model("1000000000001");
    // The options as the text import writes them: one paragraph per line.
    const QStringList fields { "《静夜思》的作者是谁？", "<p>李白</p><p>杜甫</p><p>屈原</p><p>王维</p>",
        "1, 3", "作者是李白" };

    const QJsonArray front = renderOptions(page(type, fields, false));
    ASSERT_EQ(options(front).size(), 4);
    // Letters are prefixed in order, A for the first option and D for the fourth.
    EXPECT_EQ(options(front)[0].toArray()[1].toString(), "A李白");
    EXPECT_EQ(options(front)[3].toArray()[1].toString(), "D王维");
    for (const auto& option : options(front))
        EXPECT_FALSE(option.toArray()[0].toString().contains("qv-right"));

    // On the back, answer "1, 3" marks the first and third options right and the key reads "A C".
    // The front marks none.
    const QJsonArray back = renderOptions(page(type, fields, true));
    ASSERT_EQ(options(back).size(), 4);
    QStringList right;
    for (const auto& option : options(back))
        right.append(option.toArray()[0].toString().contains("qv-right") ? "y" : "n");
    EXPECT_EQ(right, QStringList({ "y", "n", "y", "n" }));
    EXPECT_EQ(back.at(1).toString(), "A C");
}

TEST(DefaultModelsRender, ChoiceWithBarSeparatedOptionsAndLineBreaks)
{
    const OJson type = model("1000000000003");
    // Options separated by "||", and answer "2" marks the second option, B.
    const QStringList bar { "《春夜喜雨》的作者是谁？", "李白||杜甫||屈原||王维", "2", "" };
    const QJsonArray back = renderOptions(page(type, bar, true));
    ASSERT_EQ(options(back).size(), 4);
    EXPECT_EQ(options(back)[1].toArray()[1].toString(), "B杜甫");
    EXPECT_TRUE(options(back)[1].toArray()[0].toString().contains("qv-right"));
    EXPECT_EQ(back.at(1).toString(), "B");

    // Typed in the editor: line breaks and letters as the answer.
    const OJson lines = model("1000000000001");
    // Divs and a line break give three options, and the answer letters "bc" read back as "B C".
    const QStringList typed { "Q", "<div>red</div><div>green<br>blue</div>", "bc", "" };
    const QJsonArray typedBack = renderOptions(page(lines, typed, true));
    ASSERT_EQ(options(typedBack).size(), 3);
    EXPECT_EQ(typedBack.at(1).toString(), "B C");
}

/*
 * Checks the bundled default note types and the `DecksService::ensureDefaultModels` merge that
 * restores them into a collection. The first two tests read the asset directly and check its key
 * order, field lists, template count, names and template tag syntax. The fixture tests open a
 * collection, change its `models` JSON or the `defaultModelVersion` preference, and then check
 * what the merge writes back to the `col` row and to the cached row. The last test shows that
 * `loadDeckList` also runs the merge while it builds one entry per top-level deck.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Assets.h"
#include "common/Preferences.h"
#include "service/decks/DecksService.h"

#include <QRegularExpression>
#include <QSet>

namespace default_models_test {

namespace {

// Parses the bundled asset into an order-keeping JSON object, so iterating it follows the file's
// key order.
OJson defaultModels()
{
    return *OrderedJson::parseObject(Assets::readText("assets/defaultModels.txt"));
}

// Collects keys in iteration order, so tests can compare order as well as membership.
QStringList keysOf(const OJson& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// Ids of the built-in note types, in the order the asset and the merge are expected to keep them.
const QStringList kBuiltIn { "1000000000000", "1000000000001", "1000000000002", "1000000000003",
    "1000000000004" };

} // namespace

TEST(DefaultModels, FiveNoteTypesInIdOrderWithTheirFields)
{
    const OJson models = defaultModels();
    EXPECT_EQ(keysOf(models), kBuiltIn);
    // One entry per built-in type, by position in id order; type 1 is the only type whose
    // templates may use cloze tags, as the template test checks.
    struct {
        int type;
        QStringList fields;
    } expected[] = {
        { 0, { "问题", "答案" } },
        { 0, { "问题", "选项", "答案", "解析" } },
        { 1, { "内容", "备注" } },
        { 0, { "问题", "选项", "答案", "解析" } },
        { 0, { "问题", "答案", "笔记", "相关知识点" } },
    };
    int i = 0;
    for (auto it = models.begin(); it != models.end(); ++it, ++i) {
        const OJson& model = it.value();
        // Each key must be its model's own numeric id written as text.
        EXPECT_EQ(QString::number(model["id"].get<qint64>()), QString::fromStdString(it.key()));
        EXPECT_EQ(model["type"], expected[i].type);
        QStringList fields;
        int ord = 0;
        for (const OJson& field : model["flds"]) {
            fields.append(QString::fromStdString(field["name"].get<std::string>()));
            // Field `ord` values must count up from 0 in list order.
            EXPECT_EQ(field["ord"], ord++);
        }
        EXPECT_EQ(fields, expected[i].fields);
        // Each built-in type has exactly one card template.
        EXPECT_EQ(model["tmpls"].size(), 1u);
        EXPECT_FALSE(model["css"].get<std::string>().empty());
    }
    // The note-type picker names the first, second and fourth type in other languages by these names.
    EXPECT_EQ(models["1000000000000"]["name"], "问答题");
    EXPECT_EQ(models["1000000000001"]["name"], "选择题");
    EXPECT_EQ(models["1000000000003"]["name"], "选择题2");
}

// The template engine substitutes one key at a time and its cloze and filter rules swallow the
// rest of a line, so a template keeps one tag per line, names only its own fields, and keeps
// tags out of scripts; a back that starts with {{FrontSide}}<hr id=answer> also reads well
// with front and back swapped.
TEST(DefaultModels, TemplatesUseOnlyWhatTheTemplateEngineRendersCleanly)
{
    // Group 1 captures an optional section marker (#, ^ or /) and group 2 captures the key between
    // the braces.
    static const QRegularExpression tag(QStringLiteral("\\{\\{([#^/]?)([^{}]*)\\}\\}"));
    static const QRegularExpression script(
        QStringLiteral("<script>(.*?)</script>"), QRegularExpression::DotMatchesEverythingOption);
    const OJson models = defaultModels();
    for (auto it = models.begin(); it != models.end(); ++it) {
        const OJson& model = it.value();
        // FrontSide is accepted as a name on both sides, along with the model's own field names.
        QSet<QString> fields { "FrontSide" };
        for (const OJson& field : model["flds"])
            fields.insert(QString::fromStdString(field["name"].get<std::string>()));
        const OJson& tmpl = model["tmpls"][0];
        for (const char* side : { "qfmt", "afmt" }) {
            const QString text = QString::fromStdString(tmpl[side].get<std::string>());
            const std::string where = it.key() + " " + side;
            // A line with two opening tags would break the one-key-per-line rule described above.
            for (const QString& line : text.split('\n'))
                EXPECT_LE(line.count("{{"), 1) << where << ": " << line.toStdString();
            QStringList open;
            auto matches = tag.globalMatch(text);
            int tags = 0;
            while (matches.hasNext()) {
                const auto m = matches.next();
                ++tags;
                QString name = m.captured(2);
                // A cloze key is checked by its field name after the six-character "cloze:" prefix
                // is removed, and it is allowed only in a type 1 model.
                if (name.startsWith("cloze:")) {
                    EXPECT_EQ(model["type"], 1) << where;
                    name = name.mid(6);
                }
                EXPECT_TRUE(fields.contains(name)) << where << ": " << name.toStdString();
                // Open sections are kept on a stack, and each closing tag must match the most
                // recent open one; ^ tags neither push nor pop.
                if (m.captured(1) == "#")
                    open.append(name);
                else if (m.captured(1) == "/") {
                    EXPECT_EQ(open.isEmpty() ? QString() : open.takeLast(), name) << where;
                }
            }
            EXPECT_TRUE(open.isEmpty()) << where;
            EXPECT_GT(tags, 0) << where;
            // The lazy match checks each script body separately for tag braces.
            auto scripts = script.globalMatch(text);
            while (scripts.hasNext()) {
                const QString body = scripts.next().captured(1);
                EXPECT_FALSE(body.contains("{{") || body.contains("}}") || body.contains("=}}")) << where;
            }
        }
        EXPECT_TRUE(QString::fromStdString(tmpl["afmt"].get<std::string>())
                        .startsWith("{{FrontSide}}\n<hr id=answer>"))
            << it.key();
    }
}

using DefaultModelsMergeTest = CollectionTest;

// A fresh collection already holds every default type at the current stamp, so the first call must
// return false and leave the `col` row exactly as it was.
TEST_F(DefaultModelsMergeTest, MissingOrOutdatedBuiltInTypesAreRestoredAndOwnTypesKept)
{
    openCollection();
    DecksService service(AppCore::instance().db());
    const QVariantMap untouched = colRow();
    EXPECT_FALSE(service.ensureDefaultModels()); // a new collection is current
    EXPECT_EQ(colRow(), untouched);

    OJson models = colMember("models");
    // Removes one built-in type, renames another and adds the user's own type 42.
    models.erase("1000000000003");
    models["1000000000000"]["name"] = "old name";
    models["42"] = OJson { { "id", 42 }, { "name", "Vocabulary" } };
    setColMember("models", models);
    // Moves the clock forward so that `mod` and `ls` show whether the merge stamped the row.
    setNow(now() + 1000);
    EXPECT_TRUE(service.ensureDefaultModels()); // one is missing
    OJson merged = colMember("models");
    // Keys that already exist keep their places, type 42 survives, and the restored built-in type
    // is added at the end.
    EXPECT_EQ(keysOf(merged),
        QStringList(
            { "1000000000000", "1000000000001", "1000000000002", "1000000000004", "42", "1000000000003" }));
    EXPECT_EQ(merged["42"]["name"], "Vocabulary");
    EXPECT_EQ(merged["1000000000000"], defaultModels()["1000000000000"]);
    EXPECT_EQ(colRow()["mod"].toLongLong(), now());
    EXPECT_EQ(colRow()["ls"].toLongLong(), now());
    // The merge also refreshes the cached copy of the `col` row.
    EXPECT_EQ(*CollectionChanges::cachedRow(), colRow());

    // An older stamp replaces outdated built-in types even when none is missing.
    merged["1000000000002"]["css"] = "old";
    setColMember("models", merged);
    // An older stored stamp makes the merge rewrite every built-in type from the asset and then
    // store the current stamp.
    AppCore::instance().sp().setString("defaultModelVersion", "2024010101");
    EXPECT_TRUE(service.ensureDefaultModels());
    EXPECT_EQ(colMember("models")["1000000000002"], defaultModels()["1000000000002"]);
    EXPECT_EQ(AppCore::instance().sp().getString("defaultModelVersion"), QString("2025032908"));
    // Once the stamp is current and no type is missing, nothing more is done.
    EXPECT_FALSE(service.ensureDefaultModels());
}

// When the `models` text cannot be parsed, the merge returns false, writes nothing back and sets
// no stamp.
TEST_F(DefaultModelsMergeTest, UnreadableNoteTypesAreLeftAlone)
{
    openCollection();
    AppCore::instance().sp().remove("defaultModelVersion");
    db().update("col", { { "models", "{broken" } }, "id = 1");
    EXPECT_FALSE(DecksService(AppCore::instance().db()).ensureDefaultModels());
    EXPECT_EQ(colRow()["models"].toString(), "{broken");
    EXPECT_FALSE(AppCore::instance().sp().containsKey("defaultModelVersion"));
}

// Two top-level decks give two list entries. The child deck x is counted under B, so B's
// `subIdsStr` holds two ids joined by one comma. Loading the list also restores the built-in type
// that was removed.
TEST_F(DefaultModelsMergeTest, DeckListLoadBuildsAModelPerTopDeck)
{
    openCollection();
    DecksService service(AppCore::instance().db());
    service.getAllTopDecks();
    ASSERT_TRUE(service.createDecks("B", "").ok());
    ASSERT_TRUE(service.createDecks("x", "B").ok());
    OJson models = colMember("models");
    models.erase("1000000000001");
    setColMember("models", models);

    const QList<DecksModel> list = service.loadDeckList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].deckMap["name"].toString(), "Default");
    EXPECT_EQ(list[0].todayNwCount, 3);
    EXPECT_EQ(list[1].deckMap["name"].toString(), "B");
    EXPECT_EQ(list[1].subIdsStr.count(','), 1);
    EXPECT_TRUE(colMember("models").contains("1000000000001"));
}

} // namespace default_models_test

/*
 * Tests NoteTypeCatalog. Built-in types come from an asset with five fixed ids, and other types
 * come from the collection's models. removeType drops one custom type and stamps the collection,
 * while notesUsing counts notes of a type. The pure helpers tested are shownName, columnCount and
 * descriptions.
 */
#include "CollectionFixture.h"

#include "common/Translations.h"

#include "service/cards/CardService.h"
#include "service/notes/NoteTypeCatalog.h"

namespace {

class NoteTypeCatalogTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
    }

    // Adds a custom note type copied from the basic one.
    void addType(qint64 id, const QString& name)
    {
        // Copies the basic type under a new id and name and writes the whole models member back.
        OJson models = colMember("models");
        OJson type = models["1000000000000"];
        type["id"] = id;
        type["name"] = name.toStdString();
        models[QString::number(id).toStdString()] = type;
        setColMember("models", models);
    }

    QStringList otherNames()
    {
        QStringList names;
        for (const QVariant& type : NoteTypeCatalog::otherTypes(db()))
            names << type.toMap()["name"].toString();
        return names;
    }
};

TEST_F(NoteTypeCatalogTest, BuiltInTypesComeFromTheAssetAndTheOthersFromTheCollection)
{
    QList<qint64> ids;
    for (const QVariant& type : NoteTypeCatalog::builtInTypes())
        ids << type.toMap()["id"].toLongLong();
    EXPECT_EQ(ids, (QList<qint64> { 1000000000000LL, 1000000000001LL, 1000000000002LL, 1000000000003LL,
                       1000000000004LL }));
    // A new collection holds no types other than the built-in ones.
    EXPECT_EQ(otherNames(), QStringList());
    addType(20, "Vocabulary");
    addType(10, "选择题2");
    EXPECT_EQ(otherNames(), (QStringList { "Vocabulary", "选择题2" }));
}

// Removal deletes only that model key and leaves its notes in place. ls takes the old mod, and scm
// and mod take the clock.
TEST_F(NoteTypeCatalogTest, RemovingACustomTypeKeepsEveryOtherTypeAndItsNotes)
{
    addType(20, "Vocabulary");
    addType(30, "Grammar");
    const qint64 cardId = addCard(1, 0);
    const qint64 noteId = db().queryOne("cards", "id = ?", { cardId })->value("nid").toLongLong();
    db().update("notes", { { "mid", 20 } }, "id = ?", { noteId });
    EXPECT_EQ(NoteTypeCatalog::notesUsing(db(), 20), 1);
    EXPECT_EQ(NoteTypeCatalog::notesUsing(db(), 30), 0);

    OJson expected = colMember("models");
    expected.erase("20");
    const qint64 modBefore = colRow()["mod"].toLongLong();
    setNow(now() + 1000);
    ASSERT_TRUE(NoteTypeCatalog::removeType(db(), 20).ok());
    EXPECT_EQ(colMember("models"), expected);
    EXPECT_EQ(otherNames(), (QStringList { "Grammar" }));
    EXPECT_EQ(colRow()["ls"].toLongLong(), modBefore);
    EXPECT_EQ(colRow()["scm"].toLongLong(), now());
    EXPECT_EQ(colRow()["mod"].toLongLong(), now());
    EXPECT_EQ(db().count("notes", "id = ?", { noteId }), 1);

    // The orphaned note's card is refused when shown, never a crash.
    const ResultOf<QVariantMap> shown = CardService(db()).getViewCard(cardId);
    EXPECT_FALSE(shown.ok());
}

// Each of the five built-in ids is refused with the same message, and models is left unchanged.
TEST_F(NoteTypeCatalogTest, BuiltInTypesCannotBeRemoved)
{
    const OJson before = colMember("models");
    for (qint64 id = 1000000000000LL; id <= 1000000000004LL; ++id) {
        const ResultOf<bool> r = NoteTypeCatalog::removeType(db(), id);
        EXPECT_FALSE(r.ok()) << id;
        EXPECT_EQ(r.message, changeLangeString("默认模板不支持删除"));
    }
    EXPECT_EQ(colMember("models"), before);
}

TEST(NoteTypeCatalogRules, NamesColumnsAndDescriptions)
{
    struct NameCase
    {
        QString name;
        QString language;
        QString shown;
    };
    // Built-in names are translated for "en" and "ja" while keeping a trailing number. Other
    // names, and any name in "zh", are shown as stored.
    for (const NameCase& c : QList<NameCase> { { "选择题2", "en", "Multiple Choice Question2" },
             { "选择题", "en", "Multiple Choice Question" }, { "问答题", "ja", "Base Q&A" },
             { "Vocabulary", "en", "Vocabulary" }, { "选择题2", "zh", "选择题2" } })
        EXPECT_EQ(NoteTypeCatalog::shownName(c.name, c.language), c.shown) << c.name.toStdString();

    struct WidthCase
    {
        int width;
        int columns;
    };
    // Narrow widths (100, 328, 400) still give 2 columns. 476 gives 3 and 800 gives 5.
    for (const WidthCase& c : QList<WidthCase> { { 400, 2 }, { 800, 5 }, { 100, 2 }, { 328, 2 }, { 476, 3 } })
        EXPECT_EQ(NoteTypeCatalog::columnCount(c.width), c.columns) << c.width;

    EXPECT_EQ(NoteTypeCatalog::descriptions("zh").size(), 5);
    EXPECT_EQ(NoteTypeCatalog::descriptions("en").size(), 5);
    EXPECT_TRUE(NoteTypeCatalog::descriptions("zh")[2].contains("{{c1::挖空内容}}"));
}

}

/*
 * Checks that CollectionModels decodes note types and deck names from collection JSON text.
 * Entries that are not objects are skipped, bad or empty text gives an empty map, and a decoded
 * result is reused while the text stays the same.
 */
#include "service/notes/CollectionModels.h"

#include <gtest/gtest.h>

TEST(CollectionModels, DecodesNoteTypesInListOrder)
{
    // Entry "8" is a plain string rather than an object, so only entry "7" survives, which is why
    // the size checked below is 1.
    const QString models
        = R"({"7":{"id":7,"type":1,"css":".c{}","flds":[{"name":"Text","ord":1},{"name":"Extra","ord":0}],
        "tmpls":[{"name":"Cloze","qfmt":"{{cloze:Text}}","afmt":"{{FrontSide}}"}]},"8":"not a note type"})";
    const auto types = CollectionModels::noteTypes(models);
    ASSERT_EQ(types->size(), 1);
    const NoteType& t = types->value("7");
    EXPECT_EQ(t.id, "7");
    // Field positions follow the list, not the "ord" members.
    EXPECT_EQ(t.fieldNames, (QStringList { "Text", "Extra" }));
    EXPECT_TRUE(t.isCloze());
    EXPECT_EQ(t.css, ".c{}");
    ASSERT_EQ(t.templates.size(), 1);
    EXPECT_EQ(t.templates[0].qfmt, "{{cloze:Text}}");

    EXPECT_TRUE(CollectionModels::noteTypes("not json")->isEmpty());
    EXPECT_TRUE(CollectionModels::noteTypes("")->isEmpty());
}

TEST(CollectionModels, DeckNamesFollowTheText)
{
    QString decks = R"({"1":{"id":1,"name":"Default"},"2":{"id":2,"name":"语言::英语"}})";
    auto names = CollectionModels::deckNames(decks);
    EXPECT_EQ(names->value("2"), "语言::英语");
    // The returned pointers are compared here, so equality means the very same decoded object came
    // back.
    EXPECT_EQ(CollectionModels::deckNames(decks), names); // same text: decoded once

    // A changed text (even in the same string object) is decoded again.
    decks.replace("Default", "Renamed");
    EXPECT_EQ(CollectionModels::deckNames(decks)->value("1"), "Renamed");
    EXPECT_FALSE(CollectionModels::deckNames("{}")->contains("1"));
}

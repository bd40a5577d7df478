/*
 * Tests the conversion between table rows held as column-keyed maps and the JSON exchanged during
 * sync. encodeRow writes a row's values as an array in the table's column order, and decodeRow
 * reads such an array back, accepting or refusing it value by value. decodeCol reads the
 * collection row from a JSON object and keeps only known keys. Each decode result carries ok(),
 * data and a message, and the tests expect that message to be non-empty whenever the result is
 * refused.
 */
#include "service/sync/SyncTables.h"

#include <gtest/gtest.h>

TEST(SyncTablesTest, RowsTravelAsArraysInTableOrder)
{
    const QVariantMap note { { "id", 11LL }, { "guid", "g" }, { "mid", 3LL }, { "mod", 4LL }, { "usn", 0LL },
        { "tags", "t" },
        { "flds",
            "a\x1f"
            "b" },
        { "sfld", "a" }, { "csum", 9LL }, { "flags", 0LL }, { "data", "" } };
    EXPECT_EQ(SyncTables::encodeRow("notes", note).dump(), R"([11,"g",3,4,0,"t","a\u001fb","a",9,0,""])");
    const QVariantMap remark { { "id", 1LL }, { "cid", 2LL }, { "nid", 3LL }, { "marks", "m" },
        { "voices", "" }, { "data", "" }, { "mod", QVariant() } };
    // A null mod is written as JSON null rather than dropped, so the array still holds seven
    // places.
    EXPECT_EQ(SyncTables::encodeRow("remarks", remark).dump(), R"([1,2,3,"m","","",null])");
    // Decoding the encoded array gives back the original map, so encodeRow and decodeRow agree on
    // the column order.
    EXPECT_EQ(SyncTables::decodeRow("notes", SyncTables::encodeRow("notes", note)).data, note);
}

TEST(SyncTablesTest, ReceivedRowsAreCheckedColumnByColumn)
{
    // Each case names the table, the raw JSON row and whether decodeRow must accept it. A revlog
    // row needs exactly nine values and whole numbers where integers belong, so 3.0 passes and 3.5
    // does not. An id of 0 is refused.
    const struct {
        const char* table;
        const char* row;
        bool accepted;
    } cases[] = {
        { "revlog", "[1,2,0,3,4,5,2500,600,1]", true },
        { "revlog", "[1,2,0,3,4,5,2500,600]", false }, // one value short
        { "revlog", "[1,2,0,3,4,5,2500,600,1,7]", false }, // one too many
        { "revlog", "[1,2,0,\"3\",4,5,2500,600,1]", false }, // text for an integer
        { "revlog", "[1,2,0,3.5,4,5,2500,600,1]", false }, // not a whole number
        { "revlog", "[1,2,0,3.0,4,5,2500,600,1]", true },
        { "revlog", "[0,2,0,3,4,5,2500,600,1]", false }, // no id
        { "revlog", "{\"id\":1}", false },
        { "cards", "[1,2,3,0,5,0,0,0,0,0,0,0,0,0,0,0,0,null]", true }, // null data is ""
        { "cards", "[1,2,3,0,5,0,0,0,0,0,0,0,0,0,0,0,0,7]", false }, // number for a text
        { "cards", "[1,2,null,0,5,0,0,0,0,0,0,0,0,0,0,0,0,\"\"]", false }, // null deck
        { "notes", "[1,null,3,4,0,null,\"f\",null,0,0,null]", true },
        { "notes", "[1,\"g\",3,4,0,\"\",\"f\",12,0,0,\"\"]", true }, // numeric sort field
        { "notes", "[1,\"g\",3,4,0,\"\",[\"f\"],\"f\",0,0,\"\"]", false },
        { "remarks", "[1,2,3,\"m\",\"v\",\"d\",null]", true },
        { "graves", "[1,2,3]", false },
    };
    for (const auto& row : cases) {
        // Labels any failure with the table and row text, since every case shares the same
        // assertions.
        SCOPED_TRACE(std::string(row.table) + " " + row.row);
        const auto decoded = SyncTables::decodeRow(row.table, OJson::parse(row.row));
        EXPECT_EQ(decoded.ok(), row.accepted) << decoded.message.toStdString();
        if (!decoded.ok()) {
            EXPECT_FALSE(decoded.message.isEmpty());
        }
    }
    // For notes, null is accepted in the text columns guid, tags, sfld and data, and each is
    // stored as an empty string.
    const auto note = SyncTables::decodeRow("notes", OJson::parse("[1,null,3,4,0,null,\"f\",null,0,0,null]"));
    for (const char* column : { "guid", "tags", "sfld", "data" })
        EXPECT_EQ(note.data.value(column), QVariant(QString(""))) << column;
}

TEST(SyncTablesTest, ReceivedCollectionRowKeepsOnlyKnownColumnsOfTheirType)
{
    // The result drops both the unknown key "evil; --" and id. conf, given as a JSON object, comes
    // back as its compact JSON text. decks and tags, given as text, are kept as text.
    const auto col = SyncTables::decodeCol(OJson::parse(
        R"({"id":7,"crt":100,"ver":11,"conf":{"a":1},"decks":"{\"1\":{}}","tags":"{}","evil; --":1})"));
    ASSERT_TRUE(col.ok()) << col.message.toStdString();
    EXPECT_EQ(col.data,
        (QVariantMap { { "crt", 100LL }, { "ver", 11LL }, { "conf", R"({"a":1})" },
            { "decks", R"({"1":{}})" }, { "tags", "{}" } }));
    // Refused in turn: text for crt, decks text holding an array instead of an object, a number
    // for models, a number for tags, and a top-level array instead of an object.
    for (const char* bad :
        { R"({"crt":"x"})", R"({"decks":"[1]"})", R"({"models":5})", R"({"tags":1})", "[1]" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SyncTables::decodeCol(OJson::parse(bad)).ok());
    }
}

/*
 * Tests the static readers of StudyDeckInfo. Each takes the collection row as a map whose decks,
 * conf and dconf members are JSON text, and colRow builds that map. The readers cover the new-card
 * spread, the options group of a deck, a deck by id with a fallback, the top-level deck used for
 * voices, and the voice for each side from stored preferences.
 */
#include "service/study/StudyDeckInfo.h"
#include "service/collection/AppCore.h"
#include "common/Preferences.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace study_deck_info_test {

namespace {

QVariantMap colRow(const QString& decks, const QString& conf = "{}", const QString& dconf = "{}")
{
    return { { "decks", decks }, { "conf", conf }, { "dconf", dconf } };
}

// Member order matters: two records named "A", the later one wins.
const QString kDecks = R"({"1":{"id":1,"name":"Default","conf":1},)"
                       R"("10":{"id":10,"name":"A","conf":2},)"
                       R"("11":{"id":11,"name":"A::B","conf":1},)"
                       R"("12":{"id":12,"name":"A::B::C","conf":1},)"
                       R"("13":{"id":13,"name":"A","conf":1},)"
                       R"("14":{"id":14,"name":"Gone::D","conf":1}})";

}

// newSpread gives 0 when the key is absent, when conf is not JSON, or when the row is empty.
TEST(StudyDeckInfoTest, QueueOrderAndOptionsGroup)
{
    EXPECT_EQ(StudyDeckInfo::newSpread(colRow("{}", R"({"newSpread":2})")), 2);
    EXPECT_EQ(StudyDeckInfo::newSpread(colRow("{}", R"({"newSpread":1})")), 1);
    EXPECT_EQ(StudyDeckInfo::newSpread(colRow("{}", R"({"other":1})")), 0);
    EXPECT_EQ(StudyDeckInfo::newSpread(colRow("{}", "not json")), 0);
    EXPECT_EQ(StudyDeckInfo::newSpread({}), 0);

    const QString dconf = R"({"1":{"id":1,"name":"first"},"2":{"id":2,"name":"second"}})";
    auto groupOf = [&](const QVariant& conf) {
        return StudyDeckInfo::deckConf(colRow(kDecks, "{}", dconf), { { "conf", conf } })
            .value("name")
            .toString();
    };
    EXPECT_EQ(groupOf(2), "second");
    EXPECT_EQ(groupOf("2"), "second");
    EXPECT_EQ(groupOf(7), "first"); // a group that is gone: the first one
    EXPECT_EQ(groupOf(QVariant()), "first");
    // With no groups at all there is no first group to fall back on, so the result is an empty
    // map.
    EXPECT_TRUE(StudyDeckInfo::deckConf(colRow(kDecks, "{}", "{}"), { { "conf", 1 } }).isEmpty());

    EXPECT_EQ(StudyDeckInfo::deckOrFirst(colRow(kDecks), 11).value("name").toString(), "A::B");
    // An unknown id falls back to the first deck of kDecks.
    EXPECT_EQ(StudyDeckInfo::deckOrFirst(colRow(kDecks), 99).value("name").toString(), "Default");
}

// The deck's name is cut at its first "::" and the deck with that name is looked up. 11 "A::B" and
// 12 "A::B::C" both give 13, the later of the two "A" records.
TEST(StudyDeckInfoTest, VoiceDeckIsTheTopLevelDeckByName)
{
    const QVariantMap col = colRow(kDecks);
    EXPECT_EQ(StudyDeckInfo::voiceDeckId(col, 1), 1);
    EXPECT_EQ(StudyDeckInfo::voiceDeckId(col, 10), 10); // top-level: itself, not the later "A"
    EXPECT_EQ(StudyDeckInfo::voiceDeckId(col, 11), 13);
    EXPECT_EQ(StudyDeckInfo::voiceDeckId(col, 12), 13);
    EXPECT_EQ(StudyDeckInfo::voiceDeckId(col, 14), 14); // its top-level deck is gone
    EXPECT_EQ(StudyDeckInfo::voiceDeckId(col, 99), 99);
    EXPECT_EQ(StudyDeckInfo::voiceDeckId(colRow("broken"), 12), 12);
}

TEST(StudyDeckInfoTest, SideVoiceFromTheDecksPreferences)
{
    // These preferences are shared app state, so they are reset before and after to keep the keys
    // written here away from other tests.
    testenv::resetAppState();
    Preferences& sp = AppCore::instance().sp();
    EXPECT_EQ(StudyDeckInfo::sideVoice(sp, 13, false, "zh"), "BV001_streaming");
    EXPECT_EQ(StudyDeckInfo::sideVoice(sp, 13, true, "en"), "BV503_streaming");
    // Keys take the form huoShanPerson_<deck>_front or _back. A stored non-empty value replaces
    // the default for that side.
    sp.setString("huoShanPerson_13_front", "zh-CN-XiaoxiaoNeural");
    sp.setString("huoShanPerson_13_back", "BV700_streaming");
    sp.setString("huoShanPerson_10_back", "");
    EXPECT_EQ(StudyDeckInfo::sideVoice(sp, 13, false, "zh"), "zh-CN-XiaoxiaoNeural");
    EXPECT_EQ(StudyDeckInfo::sideVoice(sp, 13, true, "zh"), "BV700_streaming");
    EXPECT_EQ(StudyDeckInfo::sideVoice(sp, 10, true, "ja"), "BV503_streaming"); // empty: none chosen
    testenv::resetAppState();
}

} // namespace study_deck_info_test

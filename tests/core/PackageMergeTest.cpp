/*
 * Checks PackageMerge::merge, which folds a package's decks, note types and option groups into a
 * local collection. It returns the merged members, the old-to-new deck and note type id maps, and
 * an optional cover deck. Each test builds a small local side and a package from the testpackage
 * record makers, merges them at the fixed time kNow, and compares JSON objects keyed by the
 * decimal id string. Parameterised suites cover deck-tree completion, choice of the cover deck,
 * and the modification-time rule for records present on both sides. Single tests cover id clashes,
 * the reserved deck 1, group 1 and built-in note types, delay truncation, input validation and the
 * built-in id range.
 */
#include "service/import/PackageMerge.h"
#include "support/PackageMaker.h"

#include <gtest/gtest.h>

namespace package_merge_test {

using testpackage::deck;
using testpackage::group;
using testpackage::model;

namespace {

// Fixed merge time, so the expected ids of created decks and copied groups can be written out
// exactly.
constexpr qint64 kNow = 1715300000000;

// Keys each deck record by its id as a decimal string, the layout merge reads and writes; a later
// record with the same id overwrites an earlier one.
OJson decksOf(std::initializer_list<OJson> records)
{
    OJson object = OJson::object();
    for (const OJson& record : records)
        object[std::to_string(record["id"].get<qint64>())] = record;
    return object;
}

// A fresh local side for each call: deck 1, deck 500 named Local, the first built-in note type and
// option group 1. Tests compare against a new call rather than against the merged result.
PackageMerge::Members localCollection()
{
    PackageMerge::Members local;
    local.decks = decksOf({ deck(1, "默认"), deck(500, "Local") });
    local.models = OJson { { "1000000000000", model(1000000000000, "local basic") } };
    local.dconf = OJson { { "1", group(1, "local default") } };
    return local;
}

// Names of the merged decks keyed by id.
std::map<qint64, std::string> names(const OJson& decks)
{
    std::map<qint64, std::string> result;
    for (const auto& [key, record] : decks.items())
        result[std::stoll(key)] = record["name"].get<std::string>();
    return result;
}

// One deck-tree case: the package's decks as id and '::'-separated path, the decks expected to be
// added, and the expected cover deck id, or nullopt when none is chosen.
struct DeckCase {
    const char* name;
    std::vector<std::pair<qint64, std::string>> packageDecks;
    // Decks expected after the merge besides the local 1 and 500.
    std::map<qint64, std::string> added;
    std::optional<qint64> cover;
};

class PackageDeckMerge : public testing::TestWithParam<DeckCase> { };

TEST_P(PackageDeckMerge, CreatesEachMissingAncestorOnceAndPicksTheCoverDeck)
{
    const DeckCase& c = GetParam();
    // Every package deck points at option group 7, which the package also ships, so created
    // parents can be checked for carrying that conf.
    PackageMerge::Members package;
    for (const auto& [id, name] : c.packageDecks)
        package.decks[std::to_string(id)] = deck(id, QString::fromStdString(name), 7);
    package.dconf = OJson { { "7", group(7, "pkg") } };
    const auto outcome = PackageMerge::merge(localCollection(), package, kNow);

    // The local decks must come through untouched, and the case lists only what the package adds.
    std::map<qint64, std::string> expected { { 1, "默认" }, { 500, "Local" } };
    expected.insert(c.added.begin(), c.added.end());
    EXPECT_EQ(names(outcome.merged.decks), expected);
    EXPECT_EQ(outcome.coverDeckId, c.cover);
    // A created parent copies the package's first deck record.
    for (const auto& [id, name] : c.added) {
        const OJson& record = outcome.merged.decks[std::to_string(id)];
        // This holds for kept package decks as well; for a created parent it shows that the copied
        // record got its own new id rather than the first deck's.
        EXPECT_EQ(record["id"], id);
        EXPECT_EQ(record["conf"], 7) << name;
    }
}

// In the first case, X::Y::Z needs X and X::Y, and the test expects the first created deck at kNow
// and later ones at kNow+102, kNow+103 and so on, with the created top deck as cover. When the
// ancestor exists locally, as Local does, nothing is created and there is no cover. With only
// package top decks, the last one, 11 named Two, is the cover. A deck matching a local name makes
// local 500 the cover.
INSTANTIATE_TEST_SUITE_P(Cases, PackageDeckMerge,
    testing::Values(DeckCase { "ThreeLevelsGetTopAtNowAndParentAtNowPlus102", { { 10, "X::Y::Z" } },
                        { { 10, "X::Y::Z" }, { kNow, "X" }, { kNow + 102, "X::Y" } }, kNow },
        DeckCase { "ParentInThePackageIsNotCreatedAgain", { { 10, "A::B" }, { 11, "A::B::C" } },
            { { 10, "A::B" }, { 11, "A::B::C" }, { kNow, "A" } }, kNow },
        DeckCase { "EveryDeeperAncestorIsCreated", { { 10, "A::B::C::D" } },
            { { 10, "A::B::C::D" }, { kNow, "A" }, { kNow + 102, "A::B" }, { kNow + 103, "A::B::C" } },
            kNow },
        DeckCase { "TwoDecksNeedingOneTopCreateItOnce", { { 10, "T::a" }, { 11, "T::b" } },
            { { 10, "T::a" }, { 11, "T::b" }, { kNow, "T" } }, kNow },
        DeckCase { "ALocalDeckOfTheAncestorsNameIsReused", { { 10, "Local::Sub" } }, { { 10, "Local::Sub" } },
            std::nullopt },
        DeckCase { "TopDecksOnlyCoverTheLastOne", { { 10, "One" }, { 11, "Two" }, { 12, "Two::x" } },
            { { 10, "One" }, { 11, "Two" }, { 12, "Two::x" } }, 11 },
        DeckCase { "ALocalDeckOfTheSameNameTakesTheCards", { { 10, "Local" } }, {}, 500 }),
    [](const testing::TestParamInfo<DeckCase>& info) { return std::string(info.param.name); });

TEST(PackageMerge, APackageDeckOfALocalNameMapsItsCardsToTheLocalDeck)
{
    PackageMerge::Members package;
    package.decks = decksOf({ deck(10, "Local"), deck(11, "Local::New") });
    const auto outcome = PackageMerge::merge(localCollection(), package, kNow);
    // Deck 10 merges into local 500 by name, while its child Local::New keeps id 11 because no
    // local deck has that id or name.
    EXPECT_EQ(outcome.deckIdMap.value(10), 500);
    EXPECT_EQ(outcome.deckIdMap.value(11), 11);
    // The package's record for the matched deck is dropped, and local 500 keeps all its own
    // fields.
    EXPECT_FALSE(outcome.merged.decks.contains("10"));
    EXPECT_EQ(outcome.merged.decks["500"], localCollection().decks["500"]);
}

TEST(PackageMerge, ADeckOfAnotherNameWithALocalIdMovesToANewId)
{
    PackageMerge::Members package;
    package.decks = decksOf({ deck(500, "Renamed", 1) });
    const auto outcome = PackageMerge::merge(localCollection(), package, kNow);
    EXPECT_EQ(outcome.merged.decks["500"], localCollection().decks["500"]);
    // Same id but another name: the local record stays at 500, and the package deck gets a new id,
    // reported in deckIdMap so its cards can follow.
    const qint64 moved = outcome.deckIdMap.value(500);
    EXPECT_NE(moved, 500);
    EXPECT_EQ(outcome.merged.decks[std::to_string(moved)]["name"], "Renamed");
}

// localMod and packageMod are set on the deck, the note type and the group of each side; replaced
// says whether all three package records should win.
struct ModCase {
    const char* name;
    qint64 localMod;
    qint64 packageMod;
    bool replaced;
};

class PackageRecordMod : public testing::TestWithParam<ModCase> { };

// Records of the same deck, note type and options group: the later edit wins.
TEST_P(PackageRecordMod, TheLaterEditOfTheSameRecordWins)
{
    const ModCase& c = GetParam();
    PackageMerge::Members local = localCollection();
    // Both sides share ids 500, 77 and 600 and their names, differing only in mod and a marker
    // field, so comparing whole records shows which side was kept.
    OJson localDeck = deck(500, "Local", 600);
    localDeck["mod"] = c.localMod;
    localDeck["desc"] = "local";
    local.decks["500"] = localDeck;
    OJson localModel = model(77, "Type");
    localModel["mod"] = c.localMod;
    localModel["css"] = "local";
    local.models["77"] = localModel;
    OJson localGroup = group(600, "Group");
    localGroup["mod"] = c.localMod;
    local.dconf["600"] = localGroup;

    PackageMerge::Members package;
    OJson packageDeck = deck(500, "Local", 600);
    packageDeck["mod"] = c.packageMod;
    packageDeck["desc"] = "package";
    package.decks["500"] = packageDeck;
    OJson packageModel = model(77, "Type");
    packageModel["mod"] = c.packageMod;
    packageModel["css"] = "package";
    package.models["77"] = packageModel;
    // The package group also has other delays, yet this test expects it to be matched as the same
    // group and decided by mod alone.
    OJson packageGroup = group(600, "Group", OJson::array({ 5 }));
    packageGroup["mod"] = c.packageMod;
    package.dconf["600"] = packageGroup;

    const auto outcome = PackageMerge::merge(local, package, kNow);
    EXPECT_EQ(outcome.merged.decks["500"], c.replaced ? packageDeck : localDeck);
    EXPECT_EQ(outcome.merged.models["77"], c.replaced ? packageModel : localModel);
    EXPECT_EQ(outcome.merged.dconf["600"], c.replaced ? packageGroup : localGroup);
    // Records matched as the same keep their ids, whichever side wins.
    EXPECT_EQ(outcome.deckIdMap.value(500), 500);
    EXPECT_EQ(outcome.modelIdMap.value(77), 77);
}

// Equal mod keeps the local record, so the package must be strictly later to replace it.
INSTANTIATE_TEST_SUITE_P(Cases, PackageRecordMod,
    testing::Values(ModCase { "Older", 200, 100, false }, ModCase { "Same", 200, 200, false },
        ModCase { "Later", 200, 300, true }),
    [](const testing::TestParamInfo<ModCase>& info) { return std::string(info.param.name); });

TEST(PackageMerge, ANoteTypeOrGroupOfOtherShapeWithALocalIdMovesToANewId)
{
    PackageMerge::Members local = localCollection();
    local.models["77"] = model(77, "Mine");
    local.dconf["9"] = group(9, "mine");
    PackageMerge::Members package;
    OJson theirs = model(77, "Theirs");
    // The extra field gives the package note type another shape than the local 77 with the same
    // id.
    theirs["flds"].push_back(OJson { { "name", "Back" } });
    package.models["77"] = theirs;
    package.dconf["9"] = group(9, "theirs");
    package.decks = decksOf({ deck(20, "Pkg", 9) });
    const auto outcome = PackageMerge::merge(local, package, kNow);

    EXPECT_EQ(outcome.merged.models["77"], local.models["77"]);
    const qint64 movedModel = outcome.modelIdMap.value(77);
    EXPECT_NE(movedModel, 77);
    EXPECT_EQ(outcome.merged.models[std::to_string(movedModel)]["name"], "Theirs");
    EXPECT_EQ(outcome.merged.models[std::to_string(movedModel)]["id"], movedModel);

    EXPECT_EQ(outcome.merged.dconf["9"], local.dconf["9"]);
    // Package deck 20 referred to group 9; once the group moves, the deck's conf must follow it to
    // the new id.
    const qint64 movedGroup = outcome.merged.decks["20"]["conf"].get<qint64>();
    EXPECT_NE(movedGroup, 9);
    EXPECT_EQ(outcome.merged.dconf[std::to_string(movedGroup)]["name"], "theirs");
}

TEST(PackageMerge, KeepsTheLocalDeckOneGroupOneAndBuiltInNoteTypes)
{
    PackageMerge::Members package;
    package.decks = decksOf({ deck(1, "Default"), deck(20, "Pkg", 1), deck(21, "Pkg::Own", 9) });
    package.dconf = OJson { { "1", group(1, "package default", OJson::array({ 2.5, 30 })) },
        { "9", group(9, "nine") } };
    package.models = OJson { { "1000000000000", model(1000000000000, "package basic") },
        { "1000000000004", model(1000000000004, "package fifth") }, { "77", model(77, "package own") } };
    const PackageMerge::Members local = localCollection();
    const auto outcome = PackageMerge::merge(local, package, kNow);

    // Deck 1, group 1 and built-in note type 1000000000000 stay local, even though the package
    // ships its own.
    EXPECT_EQ(outcome.merged.decks["1"], local.decks["1"]);
    EXPECT_EQ(outcome.merged.dconf["1"], local.dconf["1"]);
    EXPECT_EQ(outcome.merged.models["1000000000000"], local.models["1000000000000"]);
    // A built-in type the collection lacks, and the package's own types, come in.
    EXPECT_EQ(outcome.merged.models["1000000000004"]["name"], "package fifth");
    EXPECT_EQ(outcome.merged.models["77"]["name"], "package own");
    EXPECT_EQ(outcome.deckIdMap.value(1), 1);

    // Deck 20 used the package's group 1: it now has a copy of it under a new id.
    const qint64 moved = outcome.merged.decks["20"]["conf"].get<qint64>();
    EXPECT_NE(moved, 1);
    // New ids start at kNow, well above the package's small ids.
    EXPECT_GE(moved, kNow);
    OJson copy = outcome.merged.dconf[std::to_string(moved)];
    EXPECT_EQ(copy["id"], moved);
    EXPECT_EQ(copy["name"], "package default");
    // The copy's delay 2.5 comes out as 2, so new-card delays of a group brought in are truncated.
    EXPECT_EQ(copy["new"]["delays"], OJson::array({ 2, 30 }));
    // Group 9 has no local clash, so deck 21 keeps conf 9 and the group keeps its id.
    EXPECT_EQ(outcome.merged.decks["21"]["conf"], 9);
    EXPECT_EQ(outcome.merged.dconf["9"]["name"], "nine");
}

TEST(PackageMerge, WithoutALocalDeckOneThePackagesDeckOneAndGroupOneComeIn)
{
    PackageMerge::Members local;
    PackageMerge::Members package;
    package.decks = decksOf({ deck(1, "Default") });
    package.dconf = OJson { { "1", group(1, "package default") } };
    const auto outcome = PackageMerge::merge(local, package, kNow);
    EXPECT_EQ(outcome.merged.decks["1"]["name"], "Default");
    EXPECT_EQ(outcome.merged.dconf["1"]["name"], "package default");
    // Only the package's group 1 exists, so no copy was made; deck 1 coming in is not chosen as
    // cover.
    EXPECT_EQ(outcome.merged.dconf.size(), 1u);
    EXPECT_EQ(outcome.coverDeckId, std::nullopt);
}

TEST(PackageMerge, NewCardDelaysOfEveryGroupBecomeIntegersTowardZero)
{
    // Group 3 has no new section and must come out unchanged; 3.0 must become an integer type, not
    // just an equal value.
    OJson dconf { { "1", group(1, "a", OJson::array({ 1.9, -2.7, 10, 0.5 })) },
        { "2", group(2, "b", OJson::array({ 3.0 })) }, { "3", OJson { { "id", 3 } } } };
    PackageMerge::truncateNewDelays(dconf);
    // Truncation toward zero rather than rounding: 1.9 gives 1, -2.7 gives -2 and 0.5 gives 0.
    EXPECT_EQ(dconf["1"]["new"]["delays"], OJson::array({ 1, -2, 10, 0 }));
    EXPECT_TRUE(dconf["2"]["new"]["delays"][0].is_number_integer());
    EXPECT_EQ(dconf["3"], (OJson { { "id", 3 } }));
}

TEST(PackageMerge, RefusesMembersThatAreNotObjects)
{
    PackageMerge::Members package;
    package.decks = OJson::array();
    // An array where an object of records is expected is refused with invalid_argument.
    EXPECT_THROW(PackageMerge::merge(localCollection(), package, kNow), std::invalid_argument);
}

TEST(PackageMerge, OnlyTheFiveBuiltInIdsAreBuiltIn)
{
    // Checks both bounds of the range 1000000000000 to 1000000000004 and every id inside it.
    EXPECT_FALSE(PackageMerge::isBuiltInModelId(999999999999));
    for (qint64 id = 1000000000000; id <= 1000000000004; ++id)
        EXPECT_TRUE(PackageMerge::isBuiltInModelId(id));
    EXPECT_FALSE(PackageMerge::isBuiltInModelId(1000000000005));
}

} // namespace

} // namespace package_merge_test

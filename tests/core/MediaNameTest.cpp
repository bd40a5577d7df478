#include "common/MediaName.h"
#include "common/ViewerFileAccess.h"
#include "common/ZipArchive.h"
#include "service/cards/CardRenderer.h"

#include <gtest/gtest.h>

namespace media_name_test {

namespace {

struct NameCase
{
    const char* label;
    QString name;
    bool safe; // as a plain file name: renderer, viewer and the archive's single parts
    bool safePath; // as an archive entry path
};

void PrintTo(const NameCase& value, std::ostream* out) { *out << value.label; }

class MediaNameTest : public testing::TestWithParam<NameCase> { };

} // namespace

// One rule for every place that turns an outside name into a file of a folder. The renderer and
// the archive reader say exactly what the rule says; the viewer refuses a few safe names more
// (hidden files and databases of the user folder).
TEST_P(MediaNameTest, OneAnswerEverywhere)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(MediaName::isSafe(c.name), c.safe);
    EXPECT_EQ(CardRenderer::isSafeMediaName(c.name), c.safe);
    EXPECT_EQ(MediaName::isSafePath(c.name), c.safePath);
    EXPECT_EQ(ZipArchive::isSafeEntryName(c.name), c.safePath);
    if (!c.safe) {
        EXPECT_FALSE(ViewerFileAccess::isMediaName(c.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, MediaNameTest,
    testing::Values(NameCase { "plain", "a.mp3", true, true },
        NameCase { "chinese and spaces", QStringLiteral("单词 1.png"), true, true },
        NameCase { "two dots inside", "a..b.mp3", true, true },
        NameCase { "colon inside", "note:1.png", true, true },
        NameCase { "url characters", "a#b?c%20.mp3", true, true },
        NameCase { "hidden", ".hidden", true, true },
        NameCase { "longest", QString(MediaName::kMaxNameLength, 'x'), true, true },
        NameCase { "too long", QString(MediaName::kMaxNameLength + 1, 'x'), false, false },
        NameCase { "empty", "", false, false },
        NameCase { "dot", ".", false, false },
        NameCase { "dot dot", "..", false, false },
        NameCase { "parent", "../x.mp3", false, false },
        NameCase { "sub folder", "a/b.mp3", false, true },
        NameCase { "folder entry", "HTML/", false, true },
        NameCase { "parent inside a path", "HTML/../../up.js", false, false },
        NameCase { "dot part", "a/./b", false, false },
        NameCase { "empty part", "a//b", false, false },
        NameCase { "absolute", "/etc/passwd", false, false },
        NameCase { "root", "/", false, false },
        NameCase { "backslash", "a\\b.png", false, false },
        NameCase { "drive prefix", "C:x.png", false, false },
        NameCase { "drive path", "C:\\win.js", false, false },
        NameCase { "drive inside a path", "a/d:x", false, false },
        NameCase { "nul", QString("a") + QChar(0) + "b", false, false },
        NameCase { "line break", "a\nb.mp3", false, false },
        NameCase { "delete character", QString("a") + QChar(0x7f), false, false }));

TEST(MediaNameViewerTest, TheViewerAlsoRefusesHiddenFilesAndDatabases)
{
    for (const char* name : { ".hidden", "collection.anki2", "x-wal", "libCachedImageData.db" })
        EXPECT_FALSE(ViewerFileAccess::isMediaName(name)) << name;
    EXPECT_TRUE(ViewerFileAccess::isMediaName("note:1.png"));
}

} // namespace media_name_test

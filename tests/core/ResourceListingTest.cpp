/*
 * Checks three helpers behind the resource screens. ResourcePaging tracks a paged list: begin
 * hands out a request for page 1 on a refresh or the next page on a load-more, apply or fail
 * settles that request, and a request made before the latest refresh is never applied.
 * ResourceCatalogue turns a tree of name, number and children into the visible rows for a set of
 * expanded names, and rootOf picks that tree out of the catalogue data. ResourcePackageFile
 * chooses the path in the cache folder that a package download is written to.
 */
#include "service/resource/ResourceCatalogue.h"
#include "service/resource/ResourcePackageFile.h"
#include "service/resource/ResourcePaging.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Builds rows carrying only resource_id, numbered from first, which is all the paging and ids
// checks read.
QVariantList page(int count, int first = 0)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QVariantMap { { "resource_id", first + i } });
    return rows;
}

QList<int> ids(const QVariantList& rows)
{
    QList<int> out;
    for (const QVariant& row : rows)
        out.append(row.toMap().value("resource_id").toInt());
    return out;
}

TEST(ResourcePagingTest, PagesAppendUntilAShortPageMarksTheEndAndARefreshStartsAgain)
{
    ResourcePaging paging;
    EXPECT_FALSE(paging.canLoadMore()); // nothing loaded yet

    // begin(false) is a refresh and asks for page 1 with a page size of 20.
    const auto first = paging.begin(false);
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(first.limit, 20);
    EXPECT_EQ(paging.apply(first, page(5)), ResourcePaging::Applied::Replaced);
    // A short first page leaves the footer open: the end is only found by a load-more.
    EXPECT_FALSE(paging.noMoreData());
    ASSERT_TRUE(paging.canLoadMore());

    const auto second = paging.begin(true);
    EXPECT_EQ(second.page, 2);
    // While a load-more is pending, canLoadMore is false, so a second one cannot start.
    EXPECT_FALSE(paging.canLoadMore()); // one load-more at a time
    EXPECT_EQ(paging.apply(second, page(20, 100)), ResourcePaging::Applied::Appended);
    EXPECT_FALSE(paging.noMoreData());

    const auto third = paging.begin(true);
    EXPECT_EQ(third.page, 3);
    // 19 rows is fewer than the page size of 20, so this page marks the end. The full page of 20
    // before it left the list open.
    EXPECT_EQ(paging.apply(third, page(19, 200)), ResourcePaging::Applied::Appended);
    EXPECT_TRUE(paging.noMoreData());
    EXPECT_FALSE(paging.canLoadMore());
    EXPECT_EQ(paging.rows().size(), 5 + 20 + 19);

    const auto again = paging.begin(false);
    EXPECT_EQ(again.page, 1);
    // A refresh clears the end mark and replaces every row with its own.
    EXPECT_EQ(paging.apply(again, page(2, 300)), ResourcePaging::Applied::Replaced);
    EXPECT_FALSE(paging.noMoreData());
    EXPECT_EQ(ids(paging.rows()), (QList<int> { 300, 301 }));
}

TEST(ResourcePagingTest, RepliesOfAnEarlierRefreshNeverReachTheList)
{
    struct Case
    {
        const char* name;
        bool lateIsLoadMore;
        bool lateFails;
    };
    const Case cases[] = {
        { "an earlier filter's first page", false, false },
        { "a load-more of the earlier filter", true, false },
        { "a failed load-more of the earlier filter", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcePaging paging;
        // old is a request that a later refresh overtakes. In the load-more cases a full first
        // page is applied first, so that a page-2 request can begin.
        auto old = paging.begin(false);
        if (c.lateIsLoadMore) {
            paging.apply(old, page(20));
            old = paging.begin(true);
        }
        const auto current = paging.begin(false); // the user chose another filter
        EXPECT_EQ(paging.apply(current, page(3, 500)), ResourcePaging::Applied::Replaced);

        // A late failure returns false and changes nothing, just as a late reply is reported as
        // Stale.
        if (c.lateFails)
            EXPECT_FALSE(paging.fail(old));
        else
            EXPECT_EQ(paging.apply(old, page(20, 900)), ResourcePaging::Applied::Stale);
        EXPECT_EQ(ids(paging.rows()), (QList<int> { 500, 501, 502 }));
        EXPECT_FALSE(paging.noMoreData());
        EXPECT_TRUE(paging.canLoadMore());
    }
}

TEST(ResourcePagingTest, FailuresMarkTheEndOnlyForALoadMore)
{
    ResourcePaging paging;
    const auto first = paging.begin(false);
    paging.apply(first, page(20));
    const auto more = paging.begin(true);
    // A failed load-more marks the end so no further page is asked for, and the 20 rows already
    // shown stay.
    EXPECT_TRUE(paging.fail(more));
    EXPECT_TRUE(paging.noMoreData());
    EXPECT_EQ(paging.rows().size(), 20);

    // A failed refresh keeps the rows shown but offers no further page of a list it never got.
    const auto refresh = paging.begin(false);
    EXPECT_TRUE(paging.fail(refresh));
    EXPECT_FALSE(paging.isRefreshing());
    EXPECT_EQ(paging.rows().size(), 20);
    // After the failed refresh, load-more stays off because the current list never got its first
    // page.
    EXPECT_FALSE(paging.canLoadMore());
}

// Builds a catalogue node and adds children only when there are some, like a node without that
// member.
QVariantMap node(const QString& name, int number, const QVariantList& children = {})
{
    QVariantMap map { { "name", name }, { "number", number } };
    if (!children.isEmpty())
        map.insert("children", children);
    return map;
}

TEST(ResourceCatalogueTest, ShowsOpenNodesDownToTheFourthLevel)
{
    // 根 > 甲 > 子 > 孙 > 曾孙 (fifth level), and 乙 without children.
    const QVariantMap root = node("根", 30,
        { node("甲", 20, { node("子", 12, { node("孙", 5, { node("曾孙", 1) }) }) }), node("乙", 10) });
    using Row = ResourceCatalogue::Row;
    struct Case
    {
        const char* name;
        QStringList expanded;
        QList<Row> rows;
    };
    // Each Row is a name, a number, a depth counted from 1 at the root, and whether that name is
    // in the expanded list.
    const Case cases[] = {
        { "nothing open", {}, { { "根", 30, 1, false } } },
        { "children hide under a closed root", { "甲" }, { { "根", 30, 1, false } } },
        { "the root open", { "根" }, { { "根", 30, 1, true }, { "甲", 20, 2, false }, { "乙", 10, 2, false } } },
        { "a node without children opens onto nothing", { "根", "乙" },
            { { "根", 30, 1, true }, { "甲", 20, 2, false }, { "乙", 10, 2, true } } },
        { "a fourth-level node opens nothing", { "根", "甲", "子", "孙" },
            { { "根", 30, 1, true }, { "甲", 20, 2, true }, { "子", 12, 3, true }, { "孙", 5, 4, true },
                { "乙", 10, 2, false } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Children show only under an open parent, so an expanded 甲 under a closed root shows
        // nothing. The fifth-level node never shows, even with 孙 open.
        EXPECT_EQ(ResourceCatalogue::rows(root, c.expanded), c.rows);
    }
}

TEST(ResourceCatalogueTest, NodesOfTheSameNameOpenTogetherAndATapTogglesByName)
{
    const QVariantMap root = node("根", 3, { node("同名", 1, { node("叶", 1) }), node("同名", 2, { node("枝", 2) }) });
    // toggled adds a name that is not in the list and removes one that is.
    QStringList expanded = ResourceCatalogue::toggled({ "根" }, "同名");
    EXPECT_EQ(expanded, (QStringList { "根", "同名" }));
    const auto rows = ResourceCatalogue::rows(root, expanded);
    QStringList names;
    for (const auto& row : rows)
        names.append(row.name);
    // Expansion goes by name, so both nodes named 同名 open at once.
    EXPECT_EQ(names, (QStringList { "根", "同名", "叶", "同名", "枝" }));
    EXPECT_EQ(ResourceCatalogue::toggled(expanded, "同名"), QStringList { "根" });
}

TEST(ResourceCatalogueTest, TheRootIsTheFirstNodeOfTheCatalogueData)
{
    // A map whose value is a node gives that node. Null, an empty map, text, or a value that is
    // not a map gives nothing.
    EXPECT_EQ(ResourceCatalogue::rootOf(QVariantMap { { "1", node("根", 4) } })->value("name"), "根");
    EXPECT_FALSE(ResourceCatalogue::rootOf(QVariant()).has_value());
    EXPECT_FALSE(ResourceCatalogue::rootOf(QVariantMap {}).has_value());
    EXPECT_FALSE(ResourceCatalogue::rootOf(QString("text")).has_value());
    EXPECT_FALSE(ResourceCatalogue::rootOf(QVariantMap { { "1", "not a node" } }).has_value());
}

TEST(ResourcePackageFileTest, TheDownloadGoesToAFileOfOursInTheCacheFolder)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    struct Case
    {
        const char* link;
        const char* extension;
    };
    // The extension is kept only when it is apkg or colpkg, and a query string is ignored.
    // Anything else, including an encoded path or a script name, becomes apkg.
    const Case cases[] = {
        { "https://cdn.example.com/pkg/deck.apkg", "apkg" },
        { "https://cdn.example.com/pkg/whole.colpkg?sig=1", "colpkg" },
        { "https://cdn.example.com/pkg/..%2F..%2Fcollection.anki2", "apkg" },
        { "https://cdn.example.com/pkg/run.sh", "apkg" },
        { "https://cdn.example.com/", "apkg" },
    };
    QStringList seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The id appears in the file name prefix, and every call gives a new path, which seen
        // checks.
        const QString path = ResourcePackageFile::temporaryPath(42, c.link);
        const QFileInfo info(path);
        // The folder is always resource-downloads under the cache location, so an encoded ../ in a
        // link cannot move the file elsewhere.
        EXPECT_EQ(info.absolutePath(), QDir::cleanPath(cache + "/resource-downloads"));
        EXPECT_TRUE(info.fileName().startsWith("resource-42-")) << path.toStdString();
        EXPECT_EQ(info.suffix(), c.extension);
        EXPECT_FALSE(path.contains("..")) << path.toStdString();
        EXPECT_FALSE(seen.contains(path));
        seen.append(path);
    }
}

} // namespace

/*
 * Tests CardCellRules, the functions behind one card cell. They cover status and badge from queue,
 * type, interval and lapses; due text from the card, the current seconds and today's day number;
 * text, picture and tag extraction; where a picture name leads; grid size for a width; and the
 * answer history read from revlog. SetUp loads the Chinese translations, so every label is
 * compared with a Chinese string.
 */
#include "CollectionFixture.h"

#include "common/Translations.h"
#include "service/cards/CardCellRules.h"

#include <QDir>
#include <QFile>

namespace {

// Builds only the columns the rules read. The id doubles as the creation time in milliseconds,
// which dueText shows for new cards.
QVariantMap cardState(int queue, int type, qint64 due, int ivl = 0, int lapses = 0, qint64 id = 1700000000000LL)
{
    return { { "id", id }, { "queue", queue }, { "type", type }, { "due", due }, { "ivl", ivl }, { "lapses", lapses } };
}

// Local noon of the given day, in milliseconds, the form card ids take as creation times.
qint64 msAt(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch(); }

class CardCellRulesTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        Translations::load("zh");
    }
};

TEST_F(CardCellRulesTest, BadgeFollowsQueueLapsesAndInterval)
{
    // Review with ivl 5 and 3 lapses is status 2, and 5 lapses make it 3. Ivl 30 gives 4 whatever
    // the lapses. Suspended with ivl 12 counts as 4 but with ivl 3 stays -1. Queue -2 keeps status
    // -2 yet shows the mastered label.
    const struct {
        QVariantMap card;
        int status;
        const char* label;
    } cases[] = {
        { cardState(0, 0, 1), 0, "新卡" },
        { cardState(1, 1, 1), 1, "学习中" },
        { cardState(2, 2, 1, 5, 3), 2, "复习卡" },
        { cardState(2, 2, 1, 5, 5), 3, "疑难卡" },
        { cardState(2, 2, 1, 30, 5), 4, "已掌握" }, // mastered beats many lapses
        { cardState(-1, 2, 1, 12), 4, "已掌握" },
        { cardState(-1, 2, 1, 3), -1, "停学" },
        { cardState(3, 3, 1, 1), 3, "疑难卡" }, // learning by days
        { cardState(-2, 2, 1, 1), -2, "已掌握" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CardCellRules::cardStatus(c.card), c.status);
        EXPECT_EQ(CardCellRules::badge(c.status).label, QString::fromUtf8(c.label));
    }
    // Badge 3 is drawn as a gradient between these two colours.
    EXPECT_EQ(CardCellRules::badge(3).from, "#FF6C6C");
    EXPECT_EQ(CardCellRules::badge(3).to, "#DD2222");
}

TEST_F(CardCellRulesTest, DueTextTable)
{
    const qint64 nowS = now() / 1000; // 2024-05-10 09:30 in Shanghai
    // Review and day-learning queues compare due with this day number; learning queue 1 compares
    // due with nowS in seconds.
    const int today = 500;
    // New cards show creation date: month/day this year, year/month before. Learning due rounds up
    // to whole units: 30 s shows 1 minute, 59 min 59 s shows 59 minutes, 90 min shows 1 hour. A
    // review due 2 days before today shows overdue by 2 days.
    const struct {
        QVariantMap card;
        const char* text;
    } cases[] = {
        { cardState(0, 0, 3, 0, 0, msAt(2024, 3, 5)), "03/05" }, // created this year
        { cardState(0, 0, 3, 0, 0, msAt(2023, 11, 20)), "2023/11" },
        { cardState(-1, 2, today), "已停学" },
        { cardState(1, 1, nowS - 5), "已逾期" },
        { cardState(1, 1, nowS + 30), "1分钟后" },
        { cardState(1, 1, nowS + 59 * 60 + 59), "59分钟后" },
        { cardState(1, 1, nowS + 90 * 60), "1小时后" },
        { cardState(1, 1, nowS + 3 * 86400 + 100), "3天后" },
        { cardState(2, 2, today - 2), "已逾期 2天" },
        { cardState(2, 2, today), "今日复习" },
        { cardState(3, 3, today + 3), "3天后复习" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardCellRules::dueText(c.card, nowS, today), QString::fromUtf8(c.text)) << c.text;
}

TEST_F(CardCellRulesTest, ContentImagesAndTags)
{
    using namespace CardCellRules;
    // Each field separator becomes a space and the ends are trimmed: "\x1fx" gives "x", and
    // "a\x1f\x1fb" gives "a  b" with two spaces.
    EXPECT_EQ(contentText(QStringLiteral("\x1fx")), "x");
    EXPECT_EQ(contentText(QStringLiteral("a\x1f\x1f" "b")), "a  b");
    // Sources come back in order from lowercase img tags only; the uppercase IMG is not picked up.
    EXPECT_EQ(imageNames(R"(<p><img src="a.png"> x <img class="c" src="http://h/b.jpg" /><IMG src="no.png"></p>)"),
        (QStringList { "a.png", "http://h/b.jpg" }));
    EXPECT_TRUE(imageNames("no pictures").isEmpty());
    EXPECT_EQ(tagsText("solo"), "#solo");
}

TEST_F(CardCellRulesTest, TilesShowWhatAReaderSees)
{
    struct Case {
        const char* name;
        QString content;
        QString shown;
    };
    // Cloze keeps the answer and drops the hint, br becomes a space, sound tags are removed,
    // entities are decoded and runs of blanks collapse; braces without a cN marker stay as
    // written.
    const Case cases[] = {
        { "cloze", "{{c1::光合作用}}发生在{{c2::叶绿体::细胞器}}中", "光合作用发生在叶绿体中" },
        { "clozeOverLines", "{{c1::a<br>b}} c", "a b c" },
        { "sound", "apple [sound:apple.mp3] 苹果[sound:x y.mp3]", "apple 苹果" },
        { "html", "<div>a &lt;b&gt; &amp; c</div><div>d&nbsp;e</div>", "a <b> & c d e" },
        { "plain", "  just   text ", "just text" },
        { "bracesOnly", "{{not a cloze}}", "{{not a cloze}}" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardCellRules::readerText(c.content), c.shown) << c.name;

    // The favourite shows as the tile's star, never as a tag; blank-separated tags are a list.
    const struct {
        QString tags, shown;
    } tags[] = {
        { "a::marked::b", "#a #b" },
        { "marked", "" },
        { "marked::bookmarked", "#bookmarked" },
        { " 重点 marked 第一轮 ", "#重点 #第一轮" },
        { "x::::y", "#x #y" },
    };
    for (const auto& t : tags)
        EXPECT_EQ(CardCellRules::tagsText(t.tags), t.shown) << t.tags.toStdString();
}

TEST_F(CardCellRulesTest, PicturesStayInTheUserFolderOrComeOverHttp)
{
    using CardCellRules::ImageSource;
    // The two files are created empty, since only their names are resolved.
    const QString folder = QDir::tempPath() + "/cell-media";
    QDir().mkpath(folder);
    QFile(folder + "/cat.png").open(QIODevice::WriteOnly);
    QFile(folder + "/a b.png").open(QIODevice::WriteOnly);
    // Names inside the folder resolve to files, with %20 decoded to a space. Parent steps,
    // absolute paths, the collection file and any scheme but http, https and data give None.
    const struct {
        const char* name;
        ImageSource::Kind kind;
        QString value;
    } cases[] = {
        { "cat.png", ImageSource::File, folder + "/cat.png" },
        { "a%20b.png", ImageSource::File, folder + "/a b.png" },
        { "../cat.png", ImageSource::None, {} },
        { "sub/../../etc/passwd", ImageSource::None, {} },
        { "/etc/passwd", ImageSource::None, {} },
        { "collection.anki2", ImageSource::None, {} },
        { "https://example.org/p.png", ImageSource::Remote, "https://example.org/p.png" },
        { "http://example.org/p.png", ImageSource::Remote, "http://example.org/p.png" },
        { "file:///etc/passwd", ImageSource::None, {} },
        { "ftp://example.org/p.png", ImageSource::None, {} },
        { "data:image/png;base64,AAAA", ImageSource::Data, "data:image/png;base64,AAAA" },
    };
    for (const auto& c : cases) {
        const ImageSource source = CardCellRules::imageSource(QString::fromUtf8(c.name), folder);
        EXPECT_EQ(source.kind, c.kind) << c.name;
        EXPECT_EQ(source.value, c.value) << c.name;
    }
    // The base64 payload after the comma is decoded: "aGk=" gives "hi".
    EXPECT_EQ(CardCellRules::dataUrlBytes("data:image/png;base64,aGk="), "hi");
}

TEST_F(CardCellRulesTest, GridGeometry)
{
    const struct {
        int width, columns;
    } cases[] = { { 200, 2 }, { 360, 2 }, { 476, 3 }, { 1032, 6 } };
    for (const auto& c : cases) {
        const auto grid = CardCellRules::gridGeometry(c.width);
        EXPECT_EQ(grid.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(grid.cellWidth * c.columns + 16 * (c.columns - 1), c.width - 32.0) << c.width;
        // Cell height keeps the 155:136 ratio to cell width.
        EXPECT_DOUBLE_EQ(grid.cellHeight, grid.cellWidth * 155 / 136);
    }
}

TEST_F(CardCellRulesTest, HistoryListsEveryAnswer)
{
    DbService& db = openCollection();
    // The same moment serves as the card's id and, in seconds, its mod, so both header lines show
    // it.
    const qint64 created = QDateTime(QDate(2024, 5, 1), QTime(8, 0, 5)).toMSecsSinceEpoch();
    const QVariantMap cardRow { { "id", created }, { "mod", created / 1000 } };
    int n = 0;
    // Four answers an hour apart; the expected text shows ease 0 with the same label as ease 4.
    for (int ease : { 1, 3, 4, 0 }) {
        db.insert("revlog",
            { { "id", created + 3600000LL * ++n }, { "cid", created }, { "usn", 0 }, { "ease", ease }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 1 } });
    }
    EXPECT_EQ(CardCellRules::historyText(db, cardRow),
        "卡片创建时间：2024-05-01 08:00:05\n"
        "卡片更新时间：2024-05-01 08:00:05\n"
        "卡片学习次数：4\n"
        "学习记录：\n"
        "学习时间：2024-05-01 09:00:05,回答情况：忘记;\n"
        "学习时间：2024-05-01 10:00:05,回答情况：一般;\n"
        "学习时间：2024-05-01 11:00:05,回答情况：简单;\n"
        "学习时间：2024-05-01 12:00:05,回答情况：简单;\n");
    // A card with no revlog rows, read from the third line on, shows a count of 0 and an empty
    // record list.
    EXPECT_EQ(CardCellRules::historyText(db, { { "id", 5 }, { "mod", 5 } }).section('\n', 2),
        "卡片学习次数：0\n学习记录：\n");
}

} // namespace

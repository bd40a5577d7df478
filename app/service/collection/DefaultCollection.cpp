/*
 * Supplies the fixed values a new collection is seeded with: the built-in note type ids, the
 * collection settings, the first deck, its options group and the guide notes. Each OJson function
 * builds a new value on every call, so a caller may edit what it gets without changing later
 * calls. builtInModelIds instead hands out one list that lives as long as the program. Nothing
 * here touches the database; storing these values is up to the caller.
 */
#include "service/collection/DefaultCollection.h"

const QStringList& DefaultCollection::builtInModelIds()
{
    // A function-local static is built once, on first call, and the reference stays valid for the
    // program's lifetime. The first id is kBasicModelId written as text.
    static const QStringList ids { "1000000000000", "1000000000001", "1000000000002", "1000000000003",
        "1000000000004" };
    return ids;
}

OJson DefaultCollection::conf()
{
    // "activeDecks" [1] and "curDeck" 1 name the deck whose "id" is 1 in deck(), so those values
    // must change together with it.
    return OJson {
        { "newSpread", 0 },
        { "activeDecks", OJson::array({ 1 }) },
        { "collapseTime", 1200 },
        { "estTimes", true },
        { "sortType", "noteFld" },
        { "sortBackwards", false },
        { "curModel", "1615283942071" },
        { "addToCur", true },
        { "dayLearnFirst", false },
        { "newBury", true },
        { "timeLim", 0 },
        { "nextPos", 1 },
        { "curDeck", 1 },
        { "dueCounts", true },
    };
}

// Called both when the collection is made and, as the header says, as the template of a new deck;
// each call returns a fresh object, so edits to one deck's copy do not leak into the next.
OJson DefaultCollection::deck()
{
    // "conf" 1 is the "id" of the options group from deckConf(); changing one without the other
    // leaves the default deck pointing at an options group that was never stored.
    return OJson {
        { "id", 1 },
        { "timeToday", OJson::array({ 0, 0 }) },
        { "newToday", OJson::array({ 422, -40 }) },
        { "desc", "" },
        { "collapsed", false },
        { "lrnToday", OJson::array({ 0, 0 }) },
        { "mod", 1639127379710LL },
        { "extendNew", 10 },
        { "dyn", 0 },
        { "usn", 0 },
        { "extendRev", 50 },
        { "conf", 1 },
        { "name", "Default" },
        { "revToday", OJson::array({ 422, -40 }) },
    };
}

OJson DefaultCollection::deckConf()
{
    // "lapse", "rev" and "new" are nested objects built from brace lists, each holding that card
    // state's settings; for example "new" allows 20 cards per day and "rev" 200.
    return OJson {
        { "name", "Default" },
        { "lapse",
            { { "minInt", 1 }, { "delays", OJson::array({ 10 }) }, { "mult", 0 }, { "leechAction", 0 },
                { "leechFails", 8 } } },
        { "rev",
            { { "perDay", 200 }, { "ivlFct", 1 }, { "fuzz", 0.05 }, { "minSpace", 1 }, { "maxIvl", 36500 },
                { "hardFactor", 1.2 }, { "bury", false }, { "ease4", 1.3 } } },
        { "usn", 0 },
        { "id", 1 },
        { "autoplay", true },
        { "maxTaken", 60 },
        { "replayq", true },
        { "mod", 0 },
        { "timer", 0 },
        { "new",
            { { "delays", OJson::array({ 1, 10 }) }, { "initialFactor", 2500 }, { "perDay", 20 },
                { "ints", OJson::array({ 1, 4, 7 }) }, { "order", 1 }, { "separate", true },
                { "bury", false } } },
    };
}

// Each list holds three front/back pairs in the same order, so a caller indexing by position gets
// the matching note in either language.
QList<QPair<QString, QString>> DefaultCollection::guideNotes(const QString& languageCode)
{
    // The match is exact and case-sensitive: "zh" gets Chinese, while "zh_CN" or "ZH" fall through
    // to the English list.
    if (languageCode == QLatin1String("zh"))
        return {
            { QStringLiteral("<p>Brilo使用指南<br>1.Brilo可以做什么？</p>"),
                QStringLiteral(
                    "<p>"
                    "Brilo的主要原理是通过间隔复习达到记忆知识点的目的。Brilo可以根据人类的记忆和遗忘规律按照"
                    "艾宾浩斯遗忘曲线进行安排学习知识卡片，从而达到让知识点成为大脑中长期记忆的目的。让用户记"
                    "得快，"
                    "记得牢。（看完可以删除本卡）</p>") },
            { QStringLiteral(
                  "<p><br>2.Brilo如何设置记忆参数？比如每天新卡的数量，复习卡数量，怎么让复习安排的更密？</"
                  "p>"),
                QStringLiteral(
                    "<p>"
                    "Brilo提供了快捷设置方法，在记忆库页，点击右上角的更多按钮，可以进入记忆库设置界面。其中"
                    "的学习"
                    "计划，就是快捷设置入口。用户可以根据自己的实际情况，想长期记忆，还是中期或短期备考，选择"
                    "相应的"
                    "模式就能快速的设置记忆算法了。复习密度 "
                    "从长期模式到突击模式，依次上升。如果你想自定义设置，就进"
                    "入高级设置选项，对新卡的间隔和复习卡的间隔单独设置。（看完可以删除本卡）</p>") },
            { QStringLiteral(
                  "<p><br>3.Brilo常用功能：<br>同步功能如何使用？<br>朗读功能如何设置？<br>&nbsp;</p>"),
                QStringLiteral("<p>"
                               "同步功能需要手动点击首页顶部圈圈进行同步。两端都需要点击。通常有卡的一端，最"
                               "近使用的一端先"
                               "点。无卡的一端，最近没有使用的一端后点。<br>朗读功能的设置 "
                               "在学习页的右上角更多按钮，点击出现学"
                               "习设置，再找到朗读设置，进行设置，可以设置正面内容的朗读语言和背面内容的朗读"
                               "语言。学习设置里面"
                               "有个朗读显示播放控制器的开关，打开之后可以有功能完善的音频播放控制器，并且这"
                               "个状态下，手机锁屏"
                               "可以继续朗读。（看完可以删除本卡）</p>") },
        };
    // Reached for every code other than exactly "zh".
    return {
        { QStringLiteral("<p>Tolvane User Guide<br>1. What can Tolvane do?</p>"),
            QStringLiteral(
                "<p>The main principle of Tolvane is to achieve memory retention through spaced repetition. "
                "Tolvane schedules learning cards according to the Ebbinghaus forgetting curve, aligning "
                "with "
                "human memory and forgetting patterns, helping users retain knowledge quickly and "
                "effectively.</p>") },
        { QStringLiteral(
              "<p><br>2. How to set memory parameters in Tolvane? For example, the number of new cards per "
              "day, review card count, and how to make the review schedule more frequent?</p>"),
            QStringLiteral(
                "<p>Tolvane provides a quick setup method. On the Memory Database page, click the More "
                "button "
                "in the top right corner to access the settings. The Study Plan section is the shortcut "
                "entry "
                "for configuring memory settings. Users can choose between long-term retention, mid-term, or "
                "short-term exam preparation modes to quickly adjust the memory algorithm. The review "
                "density "
                "increases progressively from long-term mode to intensive mode. For custom settings, go to "
                "Advanced Settings to individually configure the intervals for new and review cards.</p>") },
        { QStringLiteral(
              "<p><br>3. Common Features of Tolvane:<br>How to use the sync feature?<br>How to configure "
              "the text-to-speech feature?<br>&nbsp;</p>"),
            QStringLiteral(
                "<p>The sync feature requires manual activation by clicking the sync icon at the top of the "
                "home page. Both devices need to be clicked separately. Typically, the device with the most "
                "recent data should be synced first, followed by the device with no cards or recent "
                "usage.<br>"
                "To configure the text-to-speech feature, go to the Study page, click the More button in the "
                "top right corner, then find Study Settings. Under the TTS settings, you can customize the "
                "reading language for the front and back of the cards.</p>") },
    };
}

/*
 * Builds the prompt texts of the AI study aids by plain concatenation, with deck names, card text
 * and words inserted as they are.
 */
#include "service/ai/AiStudyPrompts.h"

QString AiStudyPrompts::memoryAid(const QString& deckName, const QString& cardContent, const QString& uiLanguage)
{
    // Only the exact code "zh" picks Chinese; any other language code gets the English prompt.
    if (uiLanguage == QLatin1String("zh")) {
        return QStringLiteral("#我正在学习") + deckName + QStringLiteral("的相关内容， 这是其中一张知识卡片的内容：") + cardContent
            + QStringLiteral("。请将这张知识卡片包含的内容和知识点，做一下深入浅出的内容解释。并且用幽默风趣，举例子，记忆口诀的方式帮助我学习并记忆以上内容。");
    }
    return QStringLiteral("#I am studying content related to ") + deckName
        + QStringLiteral(". Here is one of the knowledge cards: ") + cardContent
        + QStringLiteral(". Please provide a clear and accessible explanation of the concepts and knowledge points covered in this card.Additionally, use humor, examples, and mnemonic techniques to help me learn and remember the content.#Please output the content in Markdown format.");
}

QString AiStudyPrompts::wordLookup(const QString& deckName, const QString& word)
{
    // Only the deck name and the word go in; the interface language plays no part here.
    return QStringLiteral("#我正在学习") + deckName + QStringLiteral("的相关内容，请帮我解释这个词语：") + word
        + QStringLiteral(" 。如果是外文，请帮我给出词意,音标，和例句。然后详细介绍一下这个单词。");
}

QString AiStudyPrompts::quiz(const QString& cardText)
{
    // The prompt asks for the labels "问题：", "选项1：" to "选项4：" and "正确选项：", which are the labels
    // AiQuiz::parse looks for.
    return QStringLiteral("#我在学习一张知识卡片。内容如下：") + cardText
        + QStringLiteral("。#请将这张知识卡片包含的主要知识点提取，并对知识点进行提炼然后给我出一道选择题。#如果是单词卡，题目就是这个单词的词意是什么？#题目必须包含：问题、选项1、选项2、选项3、选项4、正确选项 6个部分。即 问题，四个选项 ，答案组成。#请严格按照 问题：****；选项1：*****；选项2：*****、选项3：*****、选项4：*****、正确选项：***（第几个对就是数字几） 6个部分输出。如：问题：请说出单词jeopardise的词意；选项1：危及；选项2：偶遇；选项3：苹果；选项4：酱料；答案：1#请尽量简约并且严格按照以上格式输出，方便我整理数据");
}

/*
 * Holds the generator's pure text rules: a document's text is cut into line-based sections, each
 * section gets a language-chosen prompt, a model reply is scanned for question and answer markers,
 * and the resulting pairs become numbered note and sort fields. It also builds the platform's
 * signed token from JSON header and claims, with no network or database involved.
 */
#include "service/import/AiCardRules.h"

#include "common/OrderedJson.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

namespace {

// Base64url with the trailing '=' padding dropped, the form each dot-separated part of the token
// takes.
QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray jsonPart(const OJson& value) { return base64Url(OrderedJson::dump(value).toUtf8()); }

} // namespace

QStringList AiCardRules::splitTextIntoSections(const QString& text)
{
    QStringList sections;
    QString current;
    // Lines are added to the running section, each with a line feed in front, until the next line
    // would push it past kSectionLength. For example, lines of 150 and 100 units give "\n" plus
    // the 150-unit line (151 units), then the 100-unit line alone, because 151 + 100 > 200.
    for (const QString& line : text.split(u'\n')) {
        if (current.size() + line.size() > kSectionLength) {
            // When the first line is already too long, nothing has built up yet, so no empty
            // section is emitted.
            if (!current.isEmpty())
                sections.append(current);
            // A section started by an overflow has no leading line feed; only its later lines get
            // one.
            current = line;
        } else {
            current += u'\n' + line;
        }
    }
    if (!current.isEmpty())
        sections.append(current);
    return sections;
}

QString AiCardRules::chinesePrompt()
{
    return QStringLiteral("#请扮演一位文档内容整理阅读高手，您善于提取文本内容的重点和知识点。请帮我分析这段文字，"
                          "提取里面的知识点，并生成问题和答案两部分。您可以生成多个问题和答案，也可以只生成一个问题和答案。"
                          "这个取决于文字内容的多少和含有的知识点多少。#为了方便我制作成闪卡进行记忆和学习。"
                          "请确保生成的问题紧贴我给的文本内容，并且提的问题抓住重点。#并严格按照:")
        + u'\n'
        + QStringLiteral(" 问题：*** 答案：***的格式输出,其中***为题目或答案内容#请严格按照以上输出格式输出内容，"
                         "不需要添加编号或者其他字符。#请尽量做到详细，不要漏掉任何知识点，不得漏掉内容，也不得胡编乱造。"
                         "我的文本内容如下：");
}

QString AiCardRules::englishPrompt()
{
    return QStringLiteral(
        "#Please act as an expert in organizing and analyzing document content. You excel at extracting key points "
        "and knowledge from text. Please help me analyze the following text and extract its key knowledge "
        "points.Generate both questions and answers based on the extracted knowledge. You may create multiple "
        "question-answer pairs or just one, depending on the length and depth of the text.#To help me create "
        "flashcards for learning and memorization, please ensure that the generated questions closely follow the "
        "given text and focus on the key points.#Strictly format the output as follows: Question:*** Answer:*** "
        "(where *** represents the question and answer content).#Please follow this format exactly without adding "
        "numbers or extra characters.#Be as detailed as possible, ensuring no key knowledge points are missed, no "
        "content is omitted, and no fabricated information is added.#If the provided text is in English, reply in "
        "English. If it is in another language, use the corresponding language.My text content is as follows: ");
}

QString AiCardRules::prompt(const QString& languageCode)
{
    // The code must be exactly "zh"; "zh-CN" or an empty code gets the English prompt.
    return languageCode == QStringLiteral("zh") ? chinesePrompt() : englishPrompt();
}

QList<AiCardRules::Pair> AiCardRules::parsePairs(const QString& reply)
{
    // Either marker language, with a full-width or a plain colon.
    static const QRegularExpression pattern(
        QStringLiteral("(?:问题|Question)\\s*[:：]\\s*(.*?)\\s*(?:答案|Answer)\\s*[:：]\\s*(.*?)\\s*"
                       "(?=(?:问题|Question)\\s*[:：]|$)"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    QList<Pair> pairs;
    auto matches = pattern.globalMatch(reply);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Either capture may be empty, for example an answer marker with nothing after it on its
        // line.
        pairs.append({ match.captured(1), match.captured(2) });
    }
    return pairs;
}

QString AiCardRules::fileTitle(const QString& path)
{
    // Only '/' is taken as a folder separator; "docs/notes.pdf" gives "notes".
    QString title = path.section(u'/', -1);
    const qsizetype dot = title.lastIndexOf(u'.');
    if (dot >= 0) {
        const QString extension = title.mid(dot + 1);
        title.remove(u'.' + extension);
    }
    return title;
}

QList<QStringList> AiCardRules::noteFields(const QList<Pair>& pairs)
{
    QList<QStringList> fields;
    fields.reserve(pairs.size());
    for (qsizetype i = 0; i < pairs.size(); ++i)
        fields.append({ QString::number(i + 1) + u' ' + pairs.at(i).question, pairs.at(i).answer });
    return fields;
}

QStringList AiCardRules::sortFields(const QList<Pair>& pairs)
{
    QStringList sorts;
    sorts.reserve(pairs.size());
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const Pair& pair = pairs.at(i);
        sorts.append(QString::number(i + 1) + u' ' + (pair.question.isEmpty() ? pair.answer : pair.question));
    }
    return sorts;
}

QString AiCardRules::signedToken(const QString& apiKey, const QString& secret, qint64 nowMs, qint64 lifetimeMs)
{
    OJson header = OJson::object();
    header["alg"] = "HS256";
    header["sign_type"] = "SIGN";
    OJson claims = OJson::object();
    claims["api_key"] = apiKey.toStdString();
    // Both times are epoch milliseconds. For example, nowMs 1000 with kShortTokenMs gives exp
    // 601000.
    claims["exp"] = nowMs + lifetimeMs;
    claims["timestamp"] = nowMs;
    const QByteArray signingInput = jsonPart(header) + '.' + jsonPart(claims);
    const QByteArray signature
        = QMessageAuthenticationCode::hash(signingInput, secret.toUtf8(), QCryptographicHash::Sha256);
    // Every part is base64url and therefore ASCII, so Latin-1 decoding keeps the text unchanged.
    return QString::fromLatin1(signingInput + '.' + base64Url(signature));
}

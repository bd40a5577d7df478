#include "service/cards/CardRenderer.h"

#include "common/CoverRandom.h"
#include "common/CryptoUtil.h"
#include "common/MediaName.h"
#include "common/JsRegex.h"
#include "common/StringUtil.h"
#include "service/cards/CardTemplateCache.h"
#include "service/cards/TemplateRules.h"

#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <memory>

namespace {

const QChar kFieldSeparator(0x1f);

const QString kClozeCoverOpen = QStringLiteral(
    "<span class=\"qv-cover\" onclick=\"if(this.style.color == 'inherit'){this.style.color = "
    "'rgba(0, 0, 0, 0)';}else{this.style.color = 'inherit';}\" >");

const QStringList kVideoSuffixes { QStringLiteral("mp4"), QStringLiteral("MOV"), QStringLiteral("MP4"),
    QStringLiteral("mov"), QStringLiteral("mkv"), QStringLiteral("flv"), QStringLiteral("webm"),
    QStringLiteral("mpeg"), QStringLiteral("wmv"), QStringLiteral("avi") };


// What the rules put in when rendering one card: the values of its dictionary.
class CardValues : public TemplateRules::Values {
public:
    CardValues(const FieldDictionary& fields, const QVariantMap& card)
        : m_fields(fields)
        , m_card(card)
    {
    }
    QString value(int key) override { return m_fields.at(key).second; }
    bool isEmpty(int key) override { return m_fields.at(key).second.isEmpty(); }
    QString covered(int, const QString& value) override { return CardRenderer::coverClozes(value); }
    QString hint(int key, const QString& value) override
    {
        return CardRenderer::hintBlock(m_fields.at(key).first, value);
    }
    QString typeInBox() override
    {
        if (m_typeInBox.isEmpty())
            m_typeInBox = CardRenderer::typeInBox(m_card);
        return m_typeInBox;
    }

private:
    const FieldDictionary& m_fields;
    const QVariantMap& m_card;
    QString m_typeInBox; // made on first use
};

CardRenderer::RenderedTemplate renderCompiled(
    const CompiledTemplate& compiled, const FieldDictionary& fields, const QVariantMap& card)
{
    if (auto rendered = compiled.render(fields, card))
        return std::move(*rendered);
    return CardRenderer::renderTemplate(compiled.text(), fields, card);
}

} // namespace

QString CardRenderer::typeInBox(const QVariantMap& card)
{
    return QStringLiteral("\n <div style=\"text-align: center;margin-top: 20px\"> \n <input id=\"")
        + QString::number(card.value(QStringLiteral("id")).toLongLong())
        + QStringLiteral(
            "\" name=\"answer\" style=\"width: 90%%;padding: 10px\" placeholder=\"请输入答案\"/> \n  </div>");
}

QString CardRenderer::hintBlock(const QString& key, const QString& value)
{
    const QString id = QStringLiteral("hint") + CryptoUtil::generateMd5(value);
    return QStringLiteral(
               "<a class=hint href=\"#\" onclick=\"this.style.display='none';document.getElementById('")
        + id + QStringLiteral("').style.display='block';_relinquishFocus();return false;\">")
        + QStringLiteral("显示 ") + key + QStringLiteral("</a><div id=") + id
        + QStringLiteral(" class=hint style=\"display: none\">") + value + QStringLiteral("</div>");
}

namespace {

// Character references a media name may carry in a field's HTML. Only these few are decoded;
// the name then goes back into the page escaped, so the file name the page asks for and
// the one the media list holds are the same.
QString decodeBasicEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    static const QRegularExpression entity(
        QStringLiteral("&(amp|lt|gt|quot|apos|#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6});"));
    return JsRegex::replaceEach(text, entity, [](const QRegularExpressionMatch& match) {
        const QString name = match.captured(1);
        if (name == QLatin1String("amp"))
            return QStringLiteral("&");
        if (name == QLatin1String("lt"))
            return QStringLiteral("<");
        if (name == QLatin1String("gt"))
            return QStringLiteral(">");
        if (name == QLatin1String("quot"))
            return QStringLiteral("\"");
        if (name == QLatin1String("apos"))
            return QStringLiteral("'");
        bool ok = false;
        const uint code = (name.at(1) == u'x' || name.at(1) == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                     : name.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return match.captured(0);
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    });
}

QString escapeAttribute(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The body of a single-quoted JavaScript string.
QString escapeJsString(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\'':
            out += QLatin1String("\\'");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// JavaScript's "\s": the Unicode spaces and line terminators.

// What JavaScript's "." does not match.
bool isJsLineTerminator(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

// Every "{{FrontSide}}" of the page (with spaces allowed inside the braces) replaced by
// `front`, appended to `out`. Found from the name outwards: a covered page holds many braces
// and few names.
void appendReplacingFrontSide(QString& out, QStringView page, const QString& front)
{
    static const QLatin1String name("FrontSide");
    QVarLengthArray<std::pair<qsizetype, qsizetype>, 4> tags;
    for (qsizetype at = StringUtil::indexOf(page, name); at >= 0;
         at = StringUtil::indexOf(page, name, at + name.size())) {
        const qsizetype copied = tags.isEmpty() ? 0 : tags.back().second;
        qsizetype start = at;
        while (start > copied && JsRegex::isSpace(page.at(start - 1)))
            --start;
        qsizetype end = at + name.size();
        while (end < page.size() && JsRegex::isSpace(page.at(end)))
            ++end;
        if (start - 2 < copied || page.at(start - 1) != u'{' || page.at(start - 2) != u'{'
            || end + 1 >= page.size() || page.at(end) != u'}' || page.at(end + 1) != u'}')
            continue;
        tags.append({ start - 2, end + 2 });
    }
    out.reserve(out.size() + page.size() + tags.size() * front.size() + 8);
    qsizetype copied = 0;
    for (const auto& [start, end] : tags) {
        out += page.mid(copied, start - copied);
        out += front;
        copied = end;
    }
    out += page.mid(copied);
}

// The first place at or after `from` in `value` where `needle` stands in the text rather than
// inside a tag, or -1. What random cover has written before `from` has hidden the value's
// text from `coveredUpTo` (-1: nothing hidden yet) behind a cover ending in ">".
qsizetype indexOfInText(const QString& value, QStringView needle, qsizetype from, qsizetype coveredUpTo)
{
    for (qsizetype at = StringUtil::indexOf(value, needle, from); at >= 0;
         at = StringUtil::indexOf(value, needle, at + 1)) {
        // Inside a tag when the nearest "<" at or before `at` comes after the nearest ">"
        // before it: look back only as far as the first of the two.
        bool insideTag = value.at(at) == u'<';
        for (qsizetype i = at - 1; !insideTag && i >= 0; --i) {
            if (i < coveredUpTo)
                break; // the cover's ">"
            const QChar c = value.at(i);
            if (c == u'>')
                break;
            insideTag = c == u'<';
        }
        if (!insideTag)
            return at;
    }
    return -1;
}

// The last name of a deck's path, as section("::", -1) cuts it: after the last "::" found
// from the left.
QString lastDeckName(const QString& deckName)
{
    static const QLatin1String separator("::");
    qsizetype cut = 0;
    for (qsizetype at = StringUtil::indexOf(deckName, separator); at >= 0;
         at = StringUtil::indexOf(deckName, separator, at + separator.size()))
        cut = at + separator.size();
    return cut == 0 ? deckName : deckName.mid(cut);
}

} // namespace

FieldDictionary CardRenderer::buildFieldDictionary(const NoteType& noteType, const QStringList& values,
    int ord, const QString& tags, const QString& deckName, const QString& templateName,
    QList<qsizetype>* valueOf)
{
    FieldDictionary fields;
    fields.reserve(noteType.fieldNames.size() + 5);
    QList<qsizetype> sources;
    sources.reserve(fields.capacity());
    auto set = [&fields, &sources](const QString& key, const QString& value, qsizetype source = -1) {
        for (qsizetype k = 0; k < fields.size(); ++k) {
            if (fields.at(k).first == key) {
                fields[k].second = value;
                sources[k] = source;
                return;
            }
        }
        fields.append({ key, value });
        sources.append(source);
    };

    for (const QString& name : noteType.fieldNames)
        set(name, QString());

    // A cloze note with fields Text1, Text2, … shows only the text field of its own card.
    const QString ownText = QStringLiteral("Text") + QString::number(ord + 1);
    const bool hasOwnText = noteType.fieldNames.contains(ownText);
    for (qsizetype i = 0; i < noteType.fieldNames.size() && i < values.size(); ++i) {
        const QString& name = noteType.fieldNames.at(i);
        const bool blanked = noteType.isCloze() && hasOwnText && name.startsWith(QLatin1String("Text"))
            && name.size() > 4 && name != ownText;
        set(name, blanked ? QString() : values.at(i), blanked ? -1 : i);
    }

    set(QStringLiteral("Tags"), tags);
    set(QStringLiteral("Title"), QString());
    set(QStringLiteral("Deck"), deckName);
    set(QStringLiteral("Subdeck"), lastDeckName(deckName));
    set(QStringLiteral("Card"), templateName);
    if (valueOf)
        *valueOf = std::move(sources);
    return fields;
}

QString CardRenderer::coverClozes(const QString& value)
{
    // What the pattern "\{\{c[0-9]+::(.*?)\}\}" (with JavaScript's ".") replaces, found by
    // searching: covered values are long, and most hold no deletion.
    static const QLatin1String start("{{c");
    static const QLatin1String close("</span>");
    struct Deletion {
        qsizetype start, answerStart, answerEnd;
    };
    QVarLengthArray<Deletion, 8> found;
    qsizetype size = value.size();
    for (qsizetype at = StringUtil::indexOf(value, start); at >= 0; at = StringUtil::indexOf(value, start, at + 1)) {
        qsizetype digitsEnd = at + start.size();
        while (digitsEnd < value.size() && value.at(digitsEnd) >= u'0' && value.at(digitsEnd) <= u'9')
            ++digitsEnd;
        if (digitsEnd == at + start.size() || !QStringView(value).sliced(digitsEnd).startsWith(QLatin1String("::")))
            continue;
        qsizetype answerStart = digitsEnd + 2;
        qsizetype end = answerStart;
        while (end + 1 < value.size() && !(value.at(end) == u'}' && value.at(end + 1) == u'}')
            && !isJsLineTerminator(value.at(end)))
            ++end;
        if (end + 1 >= value.size() || isJsLineTerminator(value.at(end)))
            continue;
        const qsizetype matchEnd = end + 2;
        if (answerStart < end && value.at(answerStart) == u':')
            ++answerStart;
        found.append({ at, answerStart, end });
        size += kClozeCoverOpen.size() + close.size() - (matchEnd - at) + (end - answerStart);
        at = matchEnd - 1;
    }
    // The pattern matches nothing in a text that is not valid UTF-16 (a lone surrogate).
    if (found.isEmpty() || !QStringView(value).isValidUtf16())
        return value;
    QString out;
    out.reserve(size);
    qsizetype copied = 0;
    for (const Deletion& d : found) {
        out += QStringView(value).mid(copied, d.start - copied);
        out += kClozeCoverOpen;
        out += QStringView(value).mid(d.answerStart, d.answerEnd - d.answerStart);
        out += close;
        copied = d.answerEnd + 2;
    }
    out += QStringView(value).mid(copied);
    return out;
}

bool CardRenderer::isSafeMediaName(const QString& name) { return MediaName::isSafe(name); }

namespace {

// What a sound reference to a safe media name becomes: a replay button or a video.
QString mediaMarkup(const QString& name)
{
    const QString attribute = escapeAttribute(name);
    for (const QString& suffix : kVideoSuffixes) {
        // The page reads src as an address: "#", "?" and "%" in a file name must not cut it short.
        if (name.endsWith(suffix))
            return QStringLiteral("<video src=\"") + QString::fromLatin1(QUrl::toPercentEncoding(name))
                + QStringLiteral("\" controls></video>");
    }
    return QStringLiteral("<a class=\"replaybutton\" href=\"javascript:void(0);\" onclick=\"playSound('")
        + escapeAttribute(escapeJsString(name))
        + QStringLiteral(
            "')\"><span><svg viewBox=\"0 0 32 32\"><polygon points=\"11,25 25,16 11,7\"/>Replay</svg>"
            "</span></a><audio id=\"")
        + attribute + QStringLiteral("\" src=\"") + attribute + QStringLiteral("\"></audio>");
}

} // namespace

QString CardRenderer::soundMarkup(const QString& text, QStringList* mediaList)
{
    // "[sound:name]" with a name of at least one character and no "]", found by searching
    // rather than by a pattern: covered pages are long and hold no sound more often than not.
    static const QLatin1String open("[sound:");
    qsizetype at = StringUtil::indexOf(text, open);
    if (at < 0)
        return text;
    QString out;
    qsizetype copied = 0;
    while (at >= 0) {
        const qsizetype nameStart = at + open.size();
        const qsizetype close = text.indexOf(u']', nameStart);
        if (close < 0)
            break;
        if (close == nameStart) {
            at = StringUtil::indexOf(text, open, at + 1);
            continue;
        }
        out += QStringView(text).mid(copied, at - copied);
        const QString name = decodeBasicEntities(text.mid(nameStart, close - nameStart));
        copied = close + 1;
        at = StringUtil::indexOf(text, open, copied);
        if (!isSafeMediaName(name)) {
            out += QStringView(text).mid(nameStart - open.size(), copied - nameStart + open.size());
            continue;
        }
        mediaList->append(name);
        out += mediaMarkup(name);
    }
    out += QStringView(text).mid(copied);
    return out;
}

CardRenderer::RenderedTemplate CardRenderer::renderTemplate(
    const QString& templateText, const FieldDictionary& fields, const QVariantMap& card)
{
    QStringList keys;
    keys.reserve(fields.size());
    for (const auto& entry : fields)
        keys.append(entry.first);
    CardValues values(fields, card);
    RenderedTemplate rendered;
    rendered.html = soundMarkup(TemplateRules::apply(templateText, keys, values), &rendered.mediaList);
    return rendered;
}

std::pair<QString, QString> CardRenderer::assemblePages(
    const QString& q, const QString& a, bool backShowsFront)
{
    static const QLatin1String frontOpen("<div id=\"front\">");
    static const QLatin1String close("</div>");
    // Each page is written once into a string of its size: covered pages are long.
    auto enclosed = [](QLatin1String open, const QString& body) {
        QString page;
        page.reserve(open.size() + body.size() + close.size());
        page += open;
        page += body;
        page += close;
        return page;
    };
    if (!backShowsFront) {
        static const QLatin1String backOpen("<div id=\"back\">");
        const QString front = enclosed(frontOpen, q);
        QString back;
        back.reserve(backOpen.size() + a.size() + front.size() + close.size());
        back += backOpen;
        appendReplacingFrontSide(back, a, front);
        back += close;
        return { front, back };
    }
    QString front = enclosed(frontOpen, a);
    front.remove(QString(frontOpen) + QStringLiteral("{{FrontSide}}"));
    front.remove(QStringLiteral("<hr id=answer>"));
    const QString back = QString(frontOpen) + QStringLiteral("{{FrontSide}}<hr id=answer>\n<div id=\"back\"> ") + q
        + QStringLiteral("</div>");
    QString replaced;
    appendReplacingFrontSide(replaced, back, front);
    return { front, replaced };
}

QString CardRenderer::cardLinkMarker(qint64 cardId)
{
    return QStringLiteral("<span class=\"qv-card\" data-card-id=\"") + QString::number(cardId) + u'"';
}

QStringList CardRenderer::findCardLinks(const QString& flds)
{
    QStringList ids;
    if (StringUtil::indexOf(flds, QLatin1String("qv-card")) < 0)
        return ids;
    static const QRegularExpression link
        = JsRegex::compiled(QStringLiteral("<span class=\"qv-card\" data-card-id=\"([0-9]+)\"[^>]*>@[^<]*</span>"));
    for (QRegularExpressionMatchIterator it = link.globalMatch(flds); it.hasNext();)
        ids.append(it.next().captured(1));
    return ids;
}

quint64 CardRenderer::coverSeed(quint64 cardSeed, int fieldIndex)
{
    // Mixed rather than added: seeds a fixed step apart would give overlapping streams.
    CoverRandom mix(cardSeed ^ (quint64(fieldIndex + 1) * 0xD1B54A32D192ED03ULL));
    return mix.next();
}

QString CardRenderer::randomCover(const QString& value, quint64 seed)
{
    CoverRandom random(seed);
    const QString text = StringUtil::visibleText(value);
    // Each line is looked for after the previous one, and never inside a tag, so a cover never
    // lands in markup written by an earlier cover or in an attribute. The pieces are gathered
    // first and the covered value written once.
    StringUtil::CoverPieces pieces;
    qsizetype from = 0;
    QString unquoted;
    const char16_t* const textEnd = QStringView(text).utf16() + text.size();
    for (const char16_t* lineStart = QStringView(text).utf16(); lineStart < textEnd;) {
        const char16_t* lineEnd = std::find(lineStart, textEnd, u'\n');
        QStringView segment = QStringView(lineStart, lineEnd).trimmed();
        lineStart = lineEnd + 1;
        const qsizetype quote = std::find(segment.utf16(), segment.utf16() + segment.size(), u'"') - segment.utf16();
        if (quote < segment.size()) {
            unquoted = segment.toString();
            unquoted.remove(quote, 1);
            if (unquoted.endsWith(u'"'))
                unquoted.chop(1);
            segment = unquoted;
        }
        if (segment.isEmpty())
            continue;
        const qsizetype at = indexOfInText(value, segment, from, pieces.isEmpty() ? -1 : pieces.back().second);
        if (at < 0)
            continue;
        StringUtil::pickCoverPieces(segment, random, at, pieces);
        from = at + segment.size();
    }
    return pieces.isEmpty() ? value : StringUtil::withCovers(value, pieces);
}

ResultOf<QVariantMap> CardRenderer::renderViewCard(const QVariantMap& card, const QVariantMap& note,
    const NoteType& noteType, const std::optional<QString>& deckName, const CardRenderOptions& options)
{
    if (!deckName)
        return ResultOf<QVariantMap>::error(QStringLiteral("找不到记忆库"));
    if (noteType.templates.isEmpty())
        return ResultOf<QVariantMap>::error(QStringLiteral("找不到模版"));

    const QString flds = note.value(QStringLiteral("flds")).toString();
    const QStringList values = flds.split(kFieldSeparator);
    const int ord = card.value(QStringLiteral("ord")).toInt();
    const int templateIndex = !noteType.isCloze() && ord >= 0 && ord < noteType.templates.size() ? ord : 0;
    const NoteType::Template& tmpl = noteType.templates.at(templateIndex);
    const QString tags = note.value(QStringLiteral("tags")).toString();
    QList<qsizetype> valueOf;
    const FieldDictionary fields
        = buildFieldDictionary(noteType, values, ord, tags, *deckName, tmpl.name, &valueOf);
    const auto compiled = CardTemplateCache::forTemplate(noteType, templateIndex);

    std::optional<RenderedTemplate> q;
    std::optional<RenderedTemplate> a;
    if (options.randomCoverMode) {
        const quint64 cardSeed
            = options.random ? options.random->generate64() : QRandomGenerator::global()->generate64();
        // The dictionary with the values of the keys marked covered (of every key without marks).
        auto cover = [&](const QList<bool>* coverKey) {
            FieldDictionary covered = fields;
            for (qsizetype k = 0; k < covered.size(); ++k) {
                const qsizetype i = valueOf.at(k);
                if (i >= 0 && (!coverKey || coverKey->at(k)))
                    covered[k].second = randomCover(values.at(i), coverSeed(cardSeed, int(i)));
            }
            return covered;
        };
        // Covering changes no value's emptiness, so the pieces chosen for the values as they
        // are show the same keys once covered: only those are covered.
        const auto shownByQ = compiled->question.shownKeys(fields);
        const auto shownByA = compiled->answer.shownKeys(fields);
        if (shownByQ && shownByA) {
            QList<bool> shown(fields.size(), false);
            for (const QList<int>* keys : { &*shownByQ, &*shownByA }) {
                for (int key : *keys)
                    shown[key] = true;
            }
            const FieldDictionary covered = cover(&shown);
            q = compiled->question.render(covered, card, &fields);
            a = compiled->answer.render(covered, card, &fields);
        }
        // A covered value that could complete a tag may bring in any other field: the rules
        // render the card with every field covered.
        if (!q || !a) {
            const FieldDictionary covered = cover(nullptr);
            q = renderCompiled(compiled->question, covered, card);
            a = renderCompiled(compiled->answer, covered, card);
        }
    } else {
        q = renderCompiled(compiled->question, fields, card);
        a = renderCompiled(compiled->answer, fields, card);
    }
    const auto [front, back] = assemblePages(q->html, a->html, options.backShowsFront);

    // Inserted in key order, each at the end: no search through the keys.
    QVariantMap view;
    auto put = [&view](const QString& key, const QVariant& value) { view.insert(view.cend(), key, value); };
    put(QStringLiteral("afmt"), back);
    put(QStringLiteral("atCardsList"), findCardLinks(flds));
    put(QStringLiteral("bAtCardsList"), QVariantList());
    put(QStringLiteral("backMediaList"), options.backShowsFront ? q->mediaList : a->mediaList);
    put(QStringLiteral("class"), QStringLiteral("card card") + QString::number(ord + 1));
    put(QStringLiteral("css"), noteType.css);
    put(QStringLiteral("frontMediaList"), options.backShowsFront ? a->mediaList : q->mediaList);
    put(QStringLiteral("note"), note);
    put(QStringLiteral("qfmt"), front);
    return ResultOf<QVariantMap>::success(view);
}

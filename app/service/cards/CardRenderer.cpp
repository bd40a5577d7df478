#include "service/cards/CardRenderer.h"

#include "common/CryptoUtil.h"
#include "common/MediaName.h"
#include "common/JsRegex.h"
#include "common/StringUtil.h"

#include <QHash>
#include <QUrl>
#include <memory>

namespace {

const QChar kFieldSeparator(0x1f);

const QString kClozeCoverOpen = QStringLiteral(
    "<span class=\"qv-cover\" onclick=\"if(this.style.color == 'inherit'){this.style.color = "
    "'rgba(0, 0, 0, 0)';}else{this.style.color = 'inherit';}\" >");

const QStringList kReadingFilters { QStringLiteral("kanji:"), QStringLiteral("kana:"),
    QStringLiteral("furigana:"), QStringLiteral("korean:"), QStringLiteral("example:") };

const QStringList kVideoSuffixes { QStringLiteral("mp4"), QStringLiteral("MOV"), QStringLiteral("MP4"),
    QStringLiteral("mov"), QStringLiteral("mkv"), QStringLiteral("flv"), QStringLiteral("webm"),
    QStringLiteral("mpeg"), QStringLiteral("wmv"), QStringLiteral("avi") };

// Inside one tag: no brace and, as JavaScript's ".", no line terminator. Keeps a tag pattern
// from running over the other tags of its line.
const QString kInTag = QStringLiteral("[^{}\\n\\r\\x{2028}\\x{2029}]");

QRegularExpression compile(const QString& pattern)
{
    QRegularExpression regex(pattern);
    regex.optimize();
    return regex;
}

// The patterns of one dictionary key. Field names repeat on every card, so they are compiled
// once per thread and kept.
struct KeyPatterns {
    QRegularExpression field, type, cloze, edit, hint, other;
    QList<QRegularExpression> reading;

    explicit KeyPatterns(const QString& key)
    {
        const QString k = QRegularExpression::escape(key);
        const QString s = JsRegex::space() + '*';
        const QString tail = s + QStringLiteral("\\}\\}");
        field = compile(QStringLiteral("\\{\\{") + s + k + tail);
        type = compile(QStringLiteral("\\{\\{") + s + QStringLiteral("type:") + k + tail);
        cloze = compile(QStringLiteral("\\{\\{") + kInTag + QStringLiteral("*cloze:") + k + tail);
        edit = compile(QStringLiteral("\\{\\{") + kInTag + QStringLiteral("*edit:") + k + tail);
        hint = compile(QStringLiteral("\\{\\{") + s + QStringLiteral("hint:") + k + tail);
        for (const QString& filter : kReadingFilters)
            reading.append(compile(QStringLiteral("\\{\\{") + s + filter + k + tail));
        other = compile(QStringLiteral("\\{\\{") + kInTag + QStringLiteral("*?:") + k + tail);
    }
};

const KeyPatterns& patternsFor(const QString& key)
{
    thread_local QHash<QString, std::shared_ptr<const KeyPatterns>> cache;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    if (cache.size() > 4096)
        cache.clear(); // field names are few; this only bounds a pathological collection
    return **cache.insert(key, std::make_shared<const KeyPatterns>(key));
}

// Cuts every section from its opening marker through the first closing marker after it.
void cutSections(QString& text, const QString& open, const QString& close)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            return;
        const qsizetype end = text.indexOf(close, start + open.size());
        if (end < 0)
            return;
        text.remove(start, end + close.size() - start);
        from = start;
    }
}

// "{{= … =}}": the piece after the marker's first character, with the key for every space,
// is replaced by the value wherever it occurs.
bool applyBlockRule(QString& text, const QString& key, const QString& value)
{
    const qsizetype open = text.indexOf(QLatin1String("{{="));
    if (open < 0)
        return false;
    const qsizetype close = text.indexOf(QLatin1String("=}}"));
    if (close <= open + 4)
        return false; // no piece: leave the text alone
    QString piece = text.mid(open + 4, close - open - 4);
    piece.replace(u' ', key);
    if (piece.isEmpty() || !text.contains(piece))
        return false;
    text.replace(piece, value);
    return true;
}

QString typeInBox(const QVariantMap& card)
{
    return QStringLiteral("\n <div style=\"text-align: center;margin-top: 20px\"> \n <input id=\"")
        + QString::number(card.value(QStringLiteral("id")).toLongLong())
        + QStringLiteral(
            "\" name=\"answer\" style=\"width: 90%%;padding: 10px\" placeholder=\"请输入答案\"/> \n  </div>");
}

QString hintBlock(const QString& key, const QString& value)
{
    const QString id = QStringLiteral("hint") + CryptoUtil::generateMd5(value);
    return QStringLiteral(
               "<a class=hint href=\"#\" onclick=\"this.style.display='none';document.getElementById('")
        + id + QStringLiteral("').style.display='block';_relinquishFocus();return false;\">")
        + QStringLiteral("显示 ") + key + QStringLiteral("</a><div id=") + id
        + QStringLiteral(" class=hint style=\"display: none\">") + value + QStringLiteral("</div>");
}

bool isJsSpace(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case 0x0B:
    case u'\f':
    case u'\r':
    case u' ':
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
    }
}

// What the places where a key stands in the text allow. A rule runs only when the scan says
// its tag may be there; the rule's own pattern then decides.
enum KeyUse : unsigned {
    Mentioned = 1u << 0,
    SectionOpen = 1u << 1,
    SectionInverted = 1u << 2,
    SectionClose = 1u << 3,
    PlainTag = 1u << 4,
    FilterTag = 1u << 5,
    TypeTag = 1u << 6,
    ClozeTag = 1u << 7,
    EditTag = 1u << 8,
    HintTag = 1u << 9,
    ReadingTag = 1u << 10, // and the next four bits, one per reading filter
    Everything = ~0u,
};

// The insides of the tags of a text: for every "{{", the text up to the first "}}" after it.
// Every rule's pattern lies inside one such tag, so a key is looked for there only, rather
// than along the whole text (which may hold long scripts).
using TagRanges = QList<std::pair<qsizetype, qsizetype>>;

TagRanges findTags(const QString& text)
{
    TagRanges tags;
    const qsizetype n = text.size();
    for (qsizetype open = text.indexOf(u'{'); open >= 0 && open + 1 < n;
         open = text.indexOf(u'{', open + 1)) {
        if (text.at(open + 1) != u'{')
            continue;
        qsizetype close = text.indexOf(u'}', open + 2);
        while (close >= 0 && close + 1 < n && text.at(close + 1) != u'}')
            close = text.indexOf(u'}', close + 1);
        if (close < 0 || close + 1 >= n)
            break; // nothing closes this tag, nor any later one
        tags.append({ open + 2, close });
    }
    return tags;
}

unsigned scanKey(const QString& text, const TagRanges& tags, const QString& key)
{
    // A key with braces may reach across the tag limits drawn here: let every rule try.
    if (key.isEmpty() || key.contains(u'{') || key.contains(u'}'))
        return Everything;
    static const QLatin1String readingFilters[] = { QLatin1String("kanji:"), QLatin1String("kana:"),
        QLatin1String("furigana:"), QLatin1String("korean:"), QLatin1String("example:") };
    unsigned uses = 0;
    for (const auto& [begin, end] : tags) {
        const QStringView tag = QStringView(text).mid(begin, end - begin);
        for (qsizetype at = tag.indexOf(key); at >= 0; at = tag.indexOf(key, at + 1)) {
            uses |= Mentioned;
            const qsizetype keyEnd = at + key.size();
            if (at == 1 && keyEnd == tag.size()) {
                if (tag.front() == u'#')
                    uses |= SectionOpen;
                else if (tag.front() == u'^')
                    uses |= SectionInverted;
                else if (tag.front() == u'/')
                    uses |= SectionClose;
            }
            qsizetype after = keyEnd;
            while (after < tag.size() && isJsSpace(tag.at(after)))
                ++after;
            if (after != tag.size())
                continue;
            qsizetype start = at;
            while (start > 0 && isJsSpace(tag.at(start - 1)))
                --start;
            if (start == 0)
                uses |= PlainTag;
            if (at == 0 || tag.at(at - 1) != u':')
                continue;
            uses |= FilterTag;
            auto before = [&](QLatin1String prefix) {
                return at >= prefix.size() && tag.mid(at - prefix.size(), prefix.size()) == prefix;
            };
            if (before(QLatin1String("type:")))
                uses |= TypeTag;
            if (before(QLatin1String("cloze:")))
                uses |= ClozeTag;
            if (before(QLatin1String("edit:")))
                uses |= EditTag;
            if (before(QLatin1String("hint:")))
                uses |= HintTag;
            for (size_t i = 0; i < std::size(readingFilters); ++i) {
                if (before(readingFilters[i]))
                    uses |= ReadingTag << i;
            }
        }
    }
    return uses;
}

bool hasBlockTag(const QString& text, const TagRanges& tags)
{
    for (const auto& [begin, end] : tags) {
        if (begin < end && text.at(begin) == u'=')
            return true;
    }
    return false;
}

bool replaceInPlace(QString& text, const QRegularExpression& pattern, const QString& after)
{
    QString replaced = JsRegex::replaceLiteral(text, pattern, after);
    if (replaced.isSharedWith(text))
        return false;
    text = std::move(replaced);
    return true;
}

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

// The first place at or after `from` where `needle` stands in the text of the HTML rather than
// inside a tag, or -1.
qsizetype indexOfInText(const QString& html, const QString& needle, qsizetype from)
{
    for (qsizetype at = html.indexOf(needle, from); at >= 0; at = html.indexOf(needle, at + 1)) {
        const qsizetype lastOpen = html.lastIndexOf(u'<', at);
        const qsizetype lastClose = at > 0 ? html.lastIndexOf(u'>', at - 1) : -1;
        if (lastOpen < 0 || lastOpen < lastClose)
            return at;
    }
    return -1;
}

} // namespace

FieldDictionary CardRenderer::buildFieldDictionary(const NoteType& noteType, const QStringList& values,
    int ord, const QString& tags, const QString& deckName, const QString& templateName)
{
    FieldDictionary fields;
    fields.reserve(noteType.fieldNames.size() + 5);
    auto set = [&fields](const QString& key, const QString& value) {
        for (auto& entry : fields) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        fields.append({ key, value });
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
        set(name, blanked ? QString() : values.at(i));
    }

    set(QStringLiteral("Tags"), tags);
    set(QStringLiteral("Title"), QString());
    set(QStringLiteral("Deck"), deckName);
    set(QStringLiteral("Subdeck"), deckName.section(QLatin1String("::"), -1));
    set(QStringLiteral("Card"), templateName);
    return fields;
}

QString CardRenderer::coverClozes(const QString& value)
{
    static const QRegularExpression cloze
        = compile(QStringLiteral("\\{\\{c[0-9]+::(") + JsRegex::dot() + QStringLiteral("*?)\\}\\}"));
    return JsRegex::replaceEach(value, cloze, [](const QRegularExpressionMatch& match) {
        QString answer = match.captured(1);
        if (answer.startsWith(u':'))
            answer.remove(0, 1);
        return kClozeCoverOpen + answer + QStringLiteral("</span>");
    });
}

bool CardRenderer::isSafeMediaName(const QString& name) { return MediaName::isSafe(name); }

QString CardRenderer::soundMarkup(const QString& text, QStringList* mediaList)
{
    if (!text.contains(QLatin1String("[sound:")))
        return text;
    static const QRegularExpression sound = compile(QStringLiteral("\\[sound:([^\\]]+)\\]"));
    return JsRegex::replaceEach(text, sound, [mediaList](const QRegularExpressionMatch& match) {
        const QString name = decodeBasicEntities(match.captured(1));
        if (!isSafeMediaName(name))
            return match.captured(0);
        mediaList->append(name);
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
    });
}

CardRenderer::RenderedTemplate CardRenderer::renderTemplate(
    const QString& templateText, const FieldDictionary& fields, const QVariantMap& card)
{
    QString text = templateText;
    QString typeBox; // made on first use
    TagRanges tags = findTags(text);

    for (const auto& [key, fieldValue] : fields) {
        if (tags.isEmpty())
            break; // no tag is left for any rule
        QString value = fieldValue;
        unsigned uses = scanKey(text, tags, key);
        auto changed = [&] {
            tags = findTags(text);
            uses = scanKey(text, tags, key);
        };

        if ((uses & SectionClose) && (uses & (value.isEmpty() ? SectionOpen : SectionInverted))) {
            const QChar kind = value.isEmpty() ? u'#' : u'^';
            cutSections(text, QStringLiteral("{{") + kind + key + QStringLiteral("}}"),
                QStringLiteral("{{/") + key + QStringLiteral("}}"));
            changed();
        }
        if (hasBlockTag(text, tags) && applyBlockRule(text, key, value))
            changed();
        if (!(uses & Mentioned))
            continue;

        if (uses & (SectionOpen | SectionInverted | SectionClose)) {
            text.remove(QStringLiteral("{{^") + key + QStringLiteral("}}"));
            text.remove(QStringLiteral("{{#") + key + QStringLiteral("}}"));
            text.remove(QStringLiteral("{{/") + key + QStringLiteral("}}"));
            changed();
        }

        const KeyPatterns& p = patternsFor(key);
        if ((uses & PlainTag) && replaceInPlace(text, p.field, value))
            changed();
        if (uses & TypeTag) {
            if (typeBox.isEmpty())
                typeBox = typeInBox(card);
            if (replaceInPlace(text, p.type, typeBox))
                changed();
        }
        if ((uses & ClozeTag) && p.cloze.match(text).hasMatch()) {
            value = coverClozes(value);
            replaceInPlace(text, p.cloze, value);
            changed();
        }
        if ((uses & EditTag) && replaceInPlace(text, p.edit, value))
            changed();
        if ((uses & HintTag) && p.hint.match(text).hasMatch()) {
            replaceInPlace(text, p.hint, value.isEmpty() ? QString() : hintBlock(key, value));
            changed();
        }
        for (qsizetype i = 0; i < kReadingFilters.size(); ++i) {
            if ((uses & (ReadingTag << i)) && replaceInPlace(text, p.reading.at(i), value))
                changed();
        }
        if ((uses & FilterTag) && replaceInPlace(text, p.other, value))
            changed();
    }

    if (text.contains(QLatin1String("{{="))) {
        static const QRegularExpression block
            = compile(QStringLiteral("\\{\\{=") + JsRegex::dot() + QStringLiteral("*?=\\}\\}"));
        text.remove(block);
    }

    RenderedTemplate rendered;
    rendered.html = soundMarkup(text, &rendered.mediaList);
    return rendered;
}

std::pair<QString, QString> CardRenderer::assemblePages(
    const QString& q, const QString& a, bool backShowsFront)
{
    static const QRegularExpression frontSide = compile(QStringLiteral("\\{\\{") + JsRegex::space()
        + QStringLiteral("*FrontSide") + JsRegex::space() + QStringLiteral("*\\}\\}"));
    const QString frontOpen = QStringLiteral("<div id=\"front\">");
    if (!backShowsFront) {
        const QString front = frontOpen + q + QStringLiteral("</div>");
        const QString back = QStringLiteral("<div id=\"back\">") + a + QStringLiteral("</div>");
        return { front, JsRegex::replaceLiteral(back, frontSide, front) };
    }
    QString front = frontOpen + a + QStringLiteral("</div>");
    front.remove(frontOpen + QStringLiteral("{{FrontSide}}"));
    front.remove(QStringLiteral("<hr id=answer>"));
    const QString back = frontOpen + QStringLiteral("{{FrontSide}}<hr id=answer>\n<div id=\"back\"> ") + q
        + QStringLiteral("</div>");
    return { front, JsRegex::replaceLiteral(back, frontSide, front) };
}

QString CardRenderer::cardLinkMarker(qint64 cardId)
{
    return QStringLiteral("<span class=\"qv-card\" data-card-id=\"") + QString::number(cardId) + u'"';
}

QStringList CardRenderer::findCardLinks(const QString& flds)
{
    QStringList ids;
    if (!flds.contains(QLatin1String("qv-card")))
        return ids;
    static const QRegularExpression link
        = compile(QStringLiteral("<span class=\"qv-card\" data-card-id=\"([0-9]+)\"[^>]*>@[^<]*</span>"));
    for (QRegularExpressionMatchIterator it = link.globalMatch(flds); it.hasNext();)
        ids.append(it.next().captured(1));
    return ids;
}

QString CardRenderer::randomCover(const QString& value, QRandomGenerator* random)
{
    QString out = value;
    // Each line is looked for after the previous one, and never inside a tag, so a cover never
    // lands in markup written by an earlier cover or in an attribute.
    qsizetype from = 0;
    for (QString segment : StringUtil::extractTextSegments(value)) {
        const qsizetype quote = segment.indexOf(u'"');
        if (quote >= 0)
            segment.remove(quote, 1);
        if (segment.endsWith(u'"'))
            segment.chop(1);
        if (segment.isEmpty())
            continue;
        const qsizetype at = indexOfInText(out, segment, from);
        if (at < 0)
            continue;
        const QString covered
            = random ? StringUtil::generateCloze(segment, *random) : StringUtil::generateCloze(segment);
        out.replace(at, segment.size(), covered);
        from = at + covered.size();
    }
    return out;
}

Result CardRenderer::renderViewCard(const QVariantMap& card, const QVariantMap& note,
    const NoteType& noteType, const std::optional<QString>& deckName, const CardRenderOptions& options)
{
    if (!deckName)
        return Result::error(QStringLiteral("找不到记忆库"));
    if (noteType.templates.isEmpty())
        return Result::error(QStringLiteral("找不到模版"));

    const QString flds = note.value(QStringLiteral("flds")).toString();
    QStringList values = flds.split(kFieldSeparator);
    if (options.randomCoverMode) {
        for (QString& value : values)
            value = randomCover(value, options.random);
    }

    const int ord = card.value(QStringLiteral("ord")).toInt();
    const NoteType::Template& tmpl = !noteType.isCloze() && ord >= 0 && ord < noteType.templates.size()
        ? noteType.templates.at(ord)
        : noteType.templates.first();
    const FieldDictionary fields = buildFieldDictionary(
        noteType, values, ord, note.value(QStringLiteral("tags")).toString(), *deckName, tmpl.name);

    const RenderedTemplate q = renderTemplate(tmpl.qfmt, fields, card);
    const RenderedTemplate a = renderTemplate(tmpl.afmt, fields, card);
    const auto [front, back] = assemblePages(q.html, a.html, options.backShowsFront);

    QVariantMap view;
    view.insert(QStringLiteral("note"), note);
    view.insert(QStringLiteral("qfmt"), front);
    view.insert(QStringLiteral("afmt"), back);
    view.insert(QStringLiteral("frontMediaList"), options.backShowsFront ? a.mediaList : q.mediaList);
    view.insert(QStringLiteral("backMediaList"), options.backShowsFront ? q.mediaList : a.mediaList);
    view.insert(QStringLiteral("atCardsList"), findCardLinks(flds));
    view.insert(QStringLiteral("bAtCardsList"), QVariantList());
    view.insert(QStringLiteral("css"), noteType.css);
    view.insert(QStringLiteral("class"), QStringLiteral("card card") + QString::number(ord + 1));
    return Result::success(view);
}

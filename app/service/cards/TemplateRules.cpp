#include "service/cards/TemplateRules.h"

#include "common/JsRegex.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <memory>

namespace {

const QStringList kReadingFilters { QStringLiteral("kanji:"), QStringLiteral("kana:"),
    QStringLiteral("furigana:"), QStringLiteral("korean:"), QStringLiteral("example:") };

// Inside one tag: no brace and, as JavaScript's ".", no line terminator. Keeps a tag pattern
// from running over the other tags of its line.
const QString kInTag = QStringLiteral("[^{}\\n\\r\\x{2028}\\x{2029}]");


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
        field = JsRegex::compiled(QStringLiteral("\\{\\{") + s + k + tail);
        type = JsRegex::compiled(QStringLiteral("\\{\\{") + s + QStringLiteral("type:") + k + tail);
        cloze = JsRegex::compiled(QStringLiteral("\\{\\{") + kInTag + QStringLiteral("*cloze:") + k + tail);
        edit = JsRegex::compiled(QStringLiteral("\\{\\{") + kInTag + QStringLiteral("*edit:") + k + tail);
        hint = JsRegex::compiled(QStringLiteral("\\{\\{") + s + QStringLiteral("hint:") + k + tail);
        for (const QString& filter : kReadingFilters)
            reading.append(JsRegex::compiled(QStringLiteral("\\{\\{") + s + filter + k + tail));
        other = JsRegex::compiled(QStringLiteral("\\{\\{") + kInTag + QStringLiteral("*?:") + k + tail);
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
            while (after < tag.size() && JsRegex::isSpace(tag.at(after)))
                ++after;
            if (after != tag.size())
                continue;
            qsizetype start = at;
            while (start > 0 && JsRegex::isSpace(tag.at(start - 1)))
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
} // namespace

QString TemplateRules::apply(const QString& templateText, const QStringList& keys, Values& values)
{
    QString text = templateText;
    TagRanges tags = findTags(text);

    for (int i = 0; i < keys.size(); ++i) {
        if (tags.isEmpty())
            break; // no tag is left for any rule
        const QString& key = keys.at(i);
        QString value = values.value(i);
        unsigned uses = scanKey(text, tags, key);
        auto changed = [&] {
            values.textChanged(text);
            tags = findTags(text);
            uses = scanKey(text, tags, key);
        };

        if ((uses & SectionClose) && (uses & (values.isEmpty(i) ? SectionOpen : SectionInverted))) {
            const QChar kind = values.isEmpty(i) ? u'#' : u'^';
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
        if ((uses & TypeTag) && replaceInPlace(text, p.type, values.typeInBox()))
            changed();
        if ((uses & ClozeTag) && p.cloze.match(text).hasMatch()) {
            value = values.covered(i, value);
            replaceInPlace(text, p.cloze, value);
            changed();
        }
        if ((uses & EditTag) && replaceInPlace(text, p.edit, value))
            changed();
        if ((uses & HintTag) && p.hint.match(text).hasMatch()) {
            replaceInPlace(text, p.hint, values.isEmpty(i) ? QString() : values.hint(i, value));
            changed();
        }
        for (qsizetype r = 0; r < kReadingFilters.size(); ++r) {
            if ((uses & (ReadingTag << r)) && replaceInPlace(text, p.reading.at(r), value))
                changed();
        }
        if ((uses & FilterTag) && replaceInPlace(text, p.other, value))
            changed();
    }

    if (text.contains(QLatin1String("{{="))) {
        static const QRegularExpression block
            = JsRegex::compiled(QStringLiteral("\\{\\{=") + JsRegex::dot() + QStringLiteral("*?=\\}\\}"));
        text.remove(block);
    }
    return text;
}

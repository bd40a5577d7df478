#include "service/cards/CompiledTemplate.h"

#include "service/cards/TemplateRules.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

// Marks stand for values while the rules walk the template: private-use characters, one per
// distinct reference. A template or key holding one is not taken apart.
constexpr char16_t kFirstMark = 0xE000;
constexpr char16_t kLastMark = 0xF8FF;

bool isMark(QChar c)
{
    return c.unicode() >= kFirstMark && c.unicode() <= kLastMark;
}
bool isBrace(QChar c)
{
    return c == u'{' || c == u'}';
}

bool hasMark(const QString& text)
{
    for (QChar c : text) {
        if (isMark(c))
            return true;
    }
    return false;
}

// Every rule finds its tag as "{{", a stretch without braces, "}}" (or as such a literal).
// Values without "{{", "}}" or braces at their ends take part in no such tag when, around
// every mark:
// - the brace-free stretch holding it is not both opened by "{{" and closed by "}}";
// - a stretch opened by "{{" does not start with it ("{{=" of a block rule could form);
// - empty values between two braces could not join them into "{{" or "}}".
bool marksStayOutsideTags(const QString& text)
{
    if (text.contains(QLatin1String("{{=")))
        return false;
    const qsizetype n = text.size();
    for (qsizetype start = 0; start < n;) {
        if (isBrace(text.at(start))) {
            ++start;
            continue;
        }
        qsizetype end = start; // one past the brace-free stretch
        bool marked = false;
        bool onlyMarks = true;
        while (end < n && !isBrace(text.at(end))) {
            if (isMark(text.at(end)))
                marked = true;
            else
                onlyMarks = false;
            ++end;
        }
        if (marked) {
            const bool opened = start >= 2 && text.at(start - 1) == u'{' && text.at(start - 2) == u'{';
            const bool closed = end + 1 < n && text.at(end) == u'}' && text.at(end + 1) == u'}';
            if ((opened && closed) || (opened && isMark(text.at(start))))
                return false;
            if (onlyMarks && start > 0 && end < n && text.at(start - 1) == text.at(end))
                return false;
        }
        start = end;
    }
    return true;
}

// A value that cannot complete a tag with the text around it: no brace at either end and no
// two equal braces side by side.
bool isInert(const QString& value)
{
    if (value.isEmpty())
        return true;
    if (isBrace(value.front()) || isBrace(value.back()))
        return false;
    const char16_t* c = QStringView(value).utf16();
    const char16_t* last = c + value.size() - 1;
    for (; c < last; ++c) {
        if ((*c == u'{' || *c == u'}') && c[1] == *c)
            return false;
    }
    return true;
}

// Walks the rules with marks for values, for one pattern of empty keys.
class MarkingValues : public TemplateRules::Values {
public:
    MarkingValues(const QList<int>& conditionKeys, quint64 emptyKeys)
        : m_conditionKeys(conditionKeys)
        , m_emptyKeys(emptyKeys)
    {
    }

    QString value(int key) override { return mark(CompiledTemplate::Insert::Value, key); }
    bool isEmpty(int key) override
    {
        const qsizetype bit = m_conditionKeys.indexOf(key);
        if (bit < 0) {
            failed = true; // a condition the pattern does not cover
            return false;
        }
        return (m_emptyKeys >> bit) & 1u;
    }
    QString covered(int key, const QString&) override
    {
        return mark(CompiledTemplate::Insert::CoveredValue, key);
    }
    QString hint(int key, const QString& value) override
    {
        return mark(value == mark(CompiledTemplate::Insert::CoveredValue, key)
                ? CompiledTemplate::Insert::CoveredHint
                : CompiledTemplate::Insert::Hint,
            key);
    }
    QString typeInBox() override { return mark(CompiledTemplate::Insert::TypeInBox, -1); }
    void textChanged(const QString& text) override
    {
        if (!failed && !marksStayOutsideTags(text))
            failed = true;
    }

    QString mark(CompiledTemplate::Insert insert, int key)
    {
        for (qsizetype i = 0; i < references.size(); ++i) {
            if (references.at(i).insert == insert && references.at(i).key == key)
                return QString(QChar(char16_t(kFirstMark + i)));
        }
        if (kFirstMark + references.size() > kLastMark) {
            failed = true;
            return QString();
        }
        references.append({ {}, insert, key });
        return QString(QChar(char16_t(kFirstMark + references.size() - 1)));
    }

    QList<CompiledTemplate::Piece> references; // by mark
    bool failed = false;

private:
    const QList<int>& m_conditionKeys;
    quint64 m_emptyKeys;
};

} // namespace

CompiledTemplate::CompiledTemplate(const QString& templateText, const QStringList& keys)
    : m_text(templateText)
    , m_keys(keys)
{
    // Keys with braces or without text reach across the limits of tags, so the rules see
    // more than stretches between braces; block rules replace by what the values hold.
    m_compilable = !hasMark(m_text) && !m_text.contains(QLatin1String("{{="));
    for (qsizetype i = 0; m_compilable && i < m_keys.size(); ++i) {
        const QString& key = m_keys.at(i);
        if (key.isEmpty() || key.contains(u'{') || key.contains(u'}') || hasMark(key)) {
            m_compilable = false;
            break;
        }
        // Sections are closed by "{{/key}}" and hints named "hint:key"; only these ask whether a value is
        // empty.
        if (m_text.contains(QStringLiteral("{{/") + key + QStringLiteral("}}"))
            || m_text.contains(QStringLiteral("hint:") + key))
            m_conditionKeys.append(int(i));
    }
    if (m_conditionKeys.size() > 64)
        m_compilable = false;
}

bool CompiledTemplate::keysMatch(const FieldDictionary& fields) const
{
    if (fields.size() != m_keys.size())
        return false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).first != m_keys.at(i))
            return false;
    }
    return true;
}

CompiledTemplate::Layout CompiledTemplate::trace(quint64 emptyKeys) const
{
    MarkingValues values(m_conditionKeys, emptyKeys);
    const QString marked = TemplateRules::apply(m_text, m_keys, values);
    Layout layout;
    if (values.failed || !marksStayOutsideTags(marked))
        return layout;
    QString text;
    for (QChar c : marked) {
        if (!isMark(c)) {
            text += c;
            continue;
        }
        const Piece& reference = values.references.at(c.unicode() - kFirstMark);
        layout.textSize += text.size();
        layout.textHoldsBracket = layout.textHoldsBracket || text.contains(u'[');
        layout.pieces.append({ text, reference.insert, reference.key });
        if (reference.key >= 0 && !layout.shownKeys.contains(reference.key))
            layout.shownKeys.append(reference.key);
        text.clear();
    }
    layout.textSize += text.size();
    layout.textHoldsBracket = layout.textHoldsBracket || text.contains(u'[');
    layout.pieces.append({ text, Insert::Nothing, -1 });
    std::sort(layout.shownKeys.begin(), layout.shownKeys.end());
    layout.usable = true;
    return layout;
}

const CompiledTemplate::Layout& CompiledTemplate::layoutFor(const FieldDictionary& fields) const
{
    quint64 emptyKeys = 0;
    for (qsizetype bit = 0; bit < m_conditionKeys.size(); ++bit) {
        if (fields.at(m_conditionKeys.at(bit)).second.isEmpty())
            emptyKeys |= quint64(1) << bit;
    }
    auto it = m_layouts.constFind(emptyKeys);
    if (it == m_layouts.constEnd())
        it = m_layouts.insert(emptyKeys, std::make_shared<const Layout>(trace(emptyKeys)));
    return **it;
}

std::optional<QList<CompiledTemplate::Piece>> CompiledTemplate::pieces(const FieldDictionary& fields) const
{
    if (!m_compilable || !keysMatch(fields))
        return std::nullopt;
    const Layout& layout = layoutFor(fields);
    if (!layout.usable)
        return std::nullopt;
    return layout.pieces;
}

std::optional<QList<int>> CompiledTemplate::shownKeys(const FieldDictionary& fields) const
{
    if (!m_compilable || !keysMatch(fields))
        return std::nullopt;
    const Layout& layout = layoutFor(fields);
    if (!layout.usable)
        return std::nullopt;
    return layout.shownKeys;
}

std::optional<CardRenderer::RenderedTemplate> CompiledTemplate::render(
    const FieldDictionary& fields, const QVariantMap& card, const FieldDictionary* uncovered) const
{
    if (!m_compilable || !keysMatch(fields))
        return std::nullopt;
    const Layout& layout = layoutFor(fields);
    if (!layout.usable)
        return std::nullopt;

    // A key's covered value serves every place that asks for it.
    QVarLengthArray<std::optional<QString>, 16> covered(m_keys.size());
    auto coveredValue = [&](int key) -> const QString& {
        if (!covered[key])
            covered[key] = CardRenderer::coverClozes(fields.at(key).second);
        return *covered[key];
    };
    QString typeInBox;

    QString html;
    qsizetype valuesSize = 0;
    for (const Piece& piece : layout.pieces) {
        if (piece.key >= 0)
            valuesSize += fields.at(piece.key).second.size();
    }
    html.reserve(layout.textSize + valuesSize + 256);
    // Without the uncovered values the page itself is searched for sound references.
    bool mayHoldSound = !uncovered || layout.textHoldsBracket;
    for (const Piece& piece : layout.pieces) {
        html += piece.text;
        QString inserted;
        switch (piece.insert) {
        case Insert::Nothing:
            continue;
        case Insert::Value:
            inserted = fields.at(piece.key).second;
            break;
        case Insert::CoveredValue:
            inserted = coveredValue(piece.key);
            break;
        case Insert::Hint:
            inserted = CardRenderer::hintBlock(m_keys.at(piece.key), fields.at(piece.key).second);
            break;
        case Insert::CoveredHint:
            inserted = CardRenderer::hintBlock(m_keys.at(piece.key), coveredValue(piece.key));
            break;
        case Insert::TypeInBox:
            if (typeInBox.isEmpty())
                typeInBox = CardRenderer::typeInBox(card);
            inserted = typeInBox;
            break;
        }
        // What covering left inert stays so; the covered text is read only when the uncovered
        // one could complete a tag.
        const QString* plain = uncovered && piece.key >= 0 ? &uncovered->at(piece.key).second : nullptr;
        if ((!plain || !isInert(*plain)) && !isInert(inserted))
            return std::nullopt;
        if (!mayHoldSound) {
            mayHoldSound = (plain ? plain : &inserted)->contains(u'[')
                || ((piece.insert == Insert::Hint || piece.insert == Insert::CoveredHint)
                    && m_keys.at(piece.key).contains(u'['));
        }
        html += inserted;
    }

    CardRenderer::RenderedTemplate rendered;
    rendered.html = mayHoldSound ? CardRenderer::soundMarkup(html, &rendered.mediaList) : html;
    return rendered;
}

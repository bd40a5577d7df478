#include "service/cards/CardTemplateCache.h"

#include "service/cards/CardRenderer.h"

#include <QHash>

namespace {

// Texts of the decoded note types are shared with the entry's copies: comparing them costs
// a pointer unless the note type was decoded again.
bool same(const QString& a, const QString& b)
{
    return a.isSharedWith(b) || a == b;
}

bool stillFor(const CardTemplateCache::Entry& entry, const NoteType& noteType, const NoteType::Template& tmpl)
{
    return entry.mod == noteType.mod && same(entry.qfmt, tmpl.qfmt) && same(entry.afmt, tmpl.afmt)
        && entry.fieldNames == noteType.fieldNames;
}

} // namespace

QStringList CardTemplateCache::dictionaryKeys(const NoteType& noteType)
{
    QStringList keys;
    for (const auto& entry : CardRenderer::buildFieldDictionary(noteType, {}, 0, {}, {}, {}))
        keys.append(entry.first);
    return keys;
}

std::shared_ptr<const CardTemplateCache::Entry> CardTemplateCache::forTemplate(
    const NoteType& noteType, int templateIndex)
{
    thread_local QHash<std::pair<QString, int>, std::shared_ptr<const Entry>> cache;
    const NoteType::Template& tmpl = noteType.templates.at(templateIndex);
    const std::pair<QString, int> key { noteType.id, templateIndex };
    const auto it = cache.constFind(key);
    if (it != cache.constEnd() && stillFor(**it, noteType, tmpl))
        return *it;
    if (cache.size() > 4096)
        cache.clear(); // note types are few; this only bounds a pathological collection
    const QStringList keys = dictionaryKeys(noteType);
    auto entry = std::make_shared<const Entry>(Entry { noteType.mod, tmpl.qfmt, tmpl.afmt,
        noteType.fieldNames, CompiledTemplate(tmpl.qfmt, keys), CompiledTemplate(tmpl.afmt, keys) });
    cache.insert(key, entry);
    return entry;
}

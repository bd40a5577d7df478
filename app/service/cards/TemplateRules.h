#pragma once

#include <QString>
#include <QStringList>

// The rules that turn a card template into a page, one dictionary key after the other in the
// dictionary's order: sections, block rules, plain tags, type-in boxes, clozes, edit and hint
// tags, reading and other filters. What a rule puts in for a key comes from `Values`, so the
// same walk renders a card or records where each value lands (see CompiledTemplate).
class TemplateRules {
public:
    class Values {
    public:
        virtual ~Values() = default;
        // The value of the key at `key` in the dictionary, as the rules start on it.
        virtual QString value(int key) = 0;
        virtual bool isEmpty(int key) = 0;
        // `value` with its cloze deletions covered; the key's later rules use this text.
        virtual QString covered(int key, const QString& value) = 0;
        // The hint link over `value` (a non-empty value, covered or not).
        virtual QString hint(int key, const QString& value) = 0;
        virtual QString typeInBox() = 0;
        // Called after every rule that changed the text.
        virtual void textChanged(const QString& text) { Q_UNUSED(text) }
    };

    // The template with every rule applied; sound references are left for the caller.
    static QString apply(const QString& templateText, const QStringList& keys, Values& values);
};

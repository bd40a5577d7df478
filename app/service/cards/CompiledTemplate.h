#pragma once

#include "service/cards/CardRenderer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

// A card template taken apart once for the keys of a note type's dictionary: the text between
// the places where values go, and what goes in each place. Which sections stay depends on
// which keys are empty, so the pieces are worked out per pattern of empty keys, when a card
// first needs them.
//
// The pieces come from walking the template rules (TemplateRules) with a mark in place of
// every value, so they give the page the rules give. Where that cannot be promised, render()
// returns nothing and the caller applies the rules to the card itself: a template with block
// rules or with a value placed inside or against a tag's braces, and a card whose value holds
// "{{" or "}}" or starts or ends with a brace (it could complete a tag).
//
// Keeps what it works out: use one object on one thread.
class CompiledTemplate {
public:
    enum class Insert {
        Nothing, // the end of the template
        Value,
        CoveredValue, // cloze deletions covered
        Hint,
        CoveredHint,
        TypeInBox,
    };
    struct Piece {
        QString text;
        // What follows the text, and whose value (-1 for the type-in box).
        Insert insert = Insert::Nothing;
        int key = -1;
    };

    CompiledTemplate(const QString& templateText, const QStringList& keys);

    const QString& text() const { return m_text; }
    const QStringList& keys() const { return m_keys; }

    // The template rendered from its pieces, as CardRenderer::renderTemplate renders it; nothing
    // when the rules must be applied to this card instead.
    //
    // `uncovered`, when given, holds the values before random cover covered those of `fields`
    // (CardRenderer::randomCover). A cover brings in no "[" and no brace beside another brace
    // or at a value's end, so whether a value could complete a tag or hold a sound reference
    // is first read from its uncovered text, a thirtieth of the covered one.
    std::optional<CardRenderer::RenderedTemplate> render(
        const FieldDictionary& fields, const QVariantMap& card, const FieldDictionary* uncovered = nullptr) const;

    // The pieces for the given values' pattern of empty keys; nothing when the template cannot
    // be taken apart for it.
    std::optional<QList<Piece>> pieces(const FieldDictionary& fields) const;

    // The keys whose values the pieces put in (as values, covered values or hints), in
    // dictionary order, for the given values' pattern of empty keys; nothing when the template
    // cannot be taken apart for it. A value of another key never reaches the page, unless a
    // value holds "{{" or "}}" and render() hands the card to the rules.
    std::optional<QList<int>> shownKeys(const FieldDictionary& fields) const;

private:
    struct Layout {
        bool usable = false;
        QList<Piece> pieces;
        QList<int> shownKeys; // in dictionary order
        qsizetype textSize = 0;
        bool textHoldsBracket = false; // a "[" in the pieces' text: a sound reference may start there
    };

    bool keysMatch(const FieldDictionary& fields) const;
    const Layout& layoutFor(const FieldDictionary& fields) const;
    Layout trace(quint64 emptyKeys) const;

    QString m_text;
    QStringList m_keys;
    bool m_compilable = true;
    // The keys whose emptiness the rules ask about (sections and hints); bit i of a pattern
    // of empty keys stands for m_conditionKeys[i].
    QList<int> m_conditionKeys;
    mutable QHash<quint64, std::shared_ptr<const Layout>> m_layouts;
};

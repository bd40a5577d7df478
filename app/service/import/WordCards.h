#pragma once

#include "common/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Cards from the blocks a user marked in a Word document: the viewer page reports each marked
// block (its text, images or list items, its position and its mark colour); green blocks make
// questions, the yellow blocks after them make their answers. Answers listing the options A. to
// D. make choice notes. Pure rules: no database, no page.
class DbService;

class WordCards
{
public:
    static inline const QString kQuestionColour = QStringLiteral("rgb(226, 255, 178)");
    static inline const QString kAnswerColour = QStringLiteral("rgb(255, 205, 77)");
    static inline const QString kEntryMarker = QStringLiteral("<tavomemo>");
    static constexpr qint64 kQuestionAnswerModel = 1000000000000;
    static constexpr qint64 kChoiceModel = 1000000000001;

    // One block as the page reports it on "returnHtmlValue".
    struct Block
    {
        QString textContent;
        QStringList imageSrc;
        qint64 index = 0;
        QStringList listItems;
        QString backgroundColor;
    };

    // One note to write: its note type and fields.
    struct Note
    {
        qint64 modelId = kQuestionAnswerModel;
        QStringList fields;
        bool operator==(const Note&) const = default;
    };

    // The report decoded from the page's JSON text; nothing when it is not a JSON object or a
    // member has the wrong type. Image sources other than embedded pictures ("data:image/...")
    // are dropped: the page only ever reports those, and anything else would reach a card.
    static std::optional<Block> parseReport(const QString& json);

    // The block's entry: index, the marker and its content (first image, else the text; then
    // the list items). Empty when the block has no content.
    static QString entryFor(const Block& block);

    // Stores a reported block; a block with the same entry replaces the stored one. Blocks
    // without content are not stored.
    void setHtmlMap(const Block& block);
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }

    // The notes of all stored blocks, in document order.
    QList<Note> notes() const;

    // The block's HTML in a field: list items numbered one per line, images as <img> elements,
    // else the text. Text is escaped, so document text never becomes markup.
    static QString blockHtml(const Block& block);
    // The note for a collected question and answer: a choice note when the answer names the
    // options A. to D., else a question-and-answer note.
    static Note noteFor(const QString& question, const QString& answer);

    // Writes the notes into the deck, each with one new card, with ids from the allocator.
    // Yields how many were written; fails when none was.
    static ResultOf<int> write(DbService& db, const QList<Note>& notes, qint64 deckId);

private:
    QStringList m_entries;
    QHash<QString, Block> m_blocks;
};

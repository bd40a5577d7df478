#pragma once

// What one committed change of the collection touched. The database fills the table-level part
// (the collection row, card and note rows); the listener of the commits works out from the
// row which of its members changed (decks, note types, options groups).
struct ChangeSet {
    bool collectionRow = false;
    bool decks = false;
    bool noteTypes = false;
    bool options = false;
    // Card, note, review-log or remark rows: what is written on a card counts as the card's.
    bool cards = false;

    bool any() const { return collectionRow || decks || noteTypes || options || cards; }
    bool operator==(const ChangeSet&) const = default;
};

-- The collection schema: the Anki collection tables and the program's own remarks table.   !!
-- Comments end with two exclamation marks so that the loader can strip them.               !!
-- Statements are separated by semicolons, so none may appear inside a statement.           !!

-- The collection row (id 1) with its JSON members conf, models, decks and dconf.           !!
CREATE TABLE col (
    id integer PRIMARY KEY,
    crt integer NOT NULL,
    mod integer NOT NULL,
    scm integer NOT NULL,
    ver integer NOT NULL,
    dty integer NOT NULL,
    usn integer NOT NULL,
    ls integer NOT NULL,
    conf text NOT NULL,
    models text NOT NULL,
    decks text NOT NULL,
    dconf text NOT NULL,
    tags text NOT NULL DEFAULT '{}'
);

-- sfld keeps the declared integer affinity so numeric first fields sort as numbers.        !!
CREATE TABLE notes (
    id integer PRIMARY KEY,
    guid text NOT NULL,
    mid integer NOT NULL,
    mod integer NOT NULL,
    usn integer NOT NULL DEFAULT 0,
    tags text NOT NULL DEFAULT '',
    flds text NOT NULL,
    sfld integer NOT NULL DEFAULT '',
    csum integer NOT NULL DEFAULT 0,
    flags integer NOT NULL DEFAULT 0,
    data text NOT NULL DEFAULT ''
);

CREATE TABLE cards (
    id integer PRIMARY KEY,
    nid integer NOT NULL,
    did integer NOT NULL,
    ord integer NOT NULL DEFAULT 0,
    mod integer NOT NULL,
    usn integer NOT NULL DEFAULT 0,
    type integer NOT NULL DEFAULT 0,
    queue integer NOT NULL DEFAULT 0,
    due integer NOT NULL DEFAULT 0,
    ivl integer NOT NULL DEFAULT 0,
    factor integer NOT NULL DEFAULT 0,
    reps integer NOT NULL DEFAULT 0,
    lapses integer NOT NULL DEFAULT 0,
    left integer NOT NULL DEFAULT 0,
    odue integer NOT NULL DEFAULT 0,
    odid integer NOT NULL DEFAULT 0,
    flags integer NOT NULL DEFAULT 0,
    data text NOT NULL DEFAULT ''
);

CREATE TABLE revlog (
    id integer PRIMARY KEY,
    cid integer NOT NULL,
    usn integer NOT NULL DEFAULT 0,
    ease integer NOT NULL,
    ivl integer NOT NULL,
    lastIvl integer NOT NULL,
    factor integer NOT NULL,
    time integer NOT NULL DEFAULT 0,
    type integer NOT NULL
);

-- Deletions waiting to be sent to a sync partner.                                          !!
CREATE TABLE graves (
    usn integer NOT NULL,
    oid integer NOT NULL,
    type integer NOT NULL
);

-- The user's own remarks on a card, with recorded voices.                                  !!
CREATE TABLE remarks (
    id integer PRIMARY KEY,
    cid integer NOT NULL DEFAULT 0,
    nid integer NOT NULL DEFAULT 0,
    marks text NOT NULL DEFAULT '',
    voices text NOT NULL DEFAULT '',
    data text NOT NULL DEFAULT '',
    mod integer NOT NULL DEFAULT 0
);

-- Sync change detection reads rows by usn.                                                 !!
CREATE INDEX ix_notes_usn ON notes (usn);
CREATE INDEX ix_cards_usn ON cards (usn);
CREATE INDEX ix_revlog_usn ON revlog (usn);
-- Cards of a note, review log of a card, remarks of a card, notes by checksum.             !!
CREATE INDEX ix_cards_nid ON cards (nid);
CREATE INDEX ix_revlog_cid ON revlog (cid);
CREATE INDEX ix_remarks_cid ON remarks (cid);
CREATE INDEX ix_notes_csum ON notes (csum);
-- Today's counts and lists of a deck tree read only this index, never the card rows.      !!
CREATE INDEX ix_cards_today ON cards (did, queue, due, ivl, type);
-- The review-log list in due order walks the cards of one queue by due.                   !!
CREATE INDEX ix_cards_queue_due ON cards (queue, due);
-- Card lists sorted by the sort field walk the notes in that order.                       !!
CREATE INDEX ix_notes_sfld ON notes (sfld);

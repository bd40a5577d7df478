#!/usr/bin/env bash
# How long the program takes to import a deck package it was started with (`mirelo FILE.apkg`),
# beside a plain copy of the same rows: the package's database member unpacked with unzip and
# its notes and cards copied by two INSERT ... SELECT statements (sqlite3) into a collection with
# the program's schema and indexes. Runs the program offscreen on a private home, signed in to a
# server on a closed local port, so the package is imported as soon as the tab shell shows.
# The import is timed from the program's "package import started" log line to its
# "package imported" line; the time from the start of the program is shown beside it.
# Usage: scripts/package-open-time.sh [build folder] (default: build). NOTES sets the size of
# the package (default 20000), RUNS the number of runs of each (default 3; the medians are shown).
# Needs sqlite3, zip and unzip.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
notes=${NOTES:-20000}
runs=${RUNS:-3}
for tool in sqlite3 zip unzip; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install sqlite3 zip unzip)"; exit 1; }
done
cmake --build "$build" -j4 --target mirelo >/dev/null

work=$(mktemp -d)
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The package: four decks, one note type with two fields, every note with one new card.
mkdir "$work/package"
sqlite3 "$work/package/collection.anki2" <<SQL
PRAGMA synchronous = OFF;
BEGIN;
CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null,
  ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null,
  models text not null, decks text not null, dconf text not null, tags text not null);
CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null,
  usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null,
  flags integer not null, data text not null);
CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not null,
  mod integer not null, usn integer not null, type integer not null, queue integer not null,
  due integer not null, ivl integer not null, factor integer not null, reps integer not null,
  lapses integer not null, left integer not null, odue integer not null, odid integer not null,
  flags integer not null, data text not null);
CREATE INDEX ix_cards_nid ON cards (nid);
INSERT INTO col VALUES (1, 1700000000, 1700000000000, 1700000000000, 11, 0, 0, 0, '{}',
  '{"4000":{"id":4000,"name":"导入词汇","type":0,"mod":1700000000,"usn":-1,"sortf":0,"did":3000,
    "flds":[{"name":"正面","ord":0},{"name":"背面","ord":1}],
    "tmpls":[{"name":"卡片 1","ord":0,"qfmt":"{{正面}}","afmt":"{{FrontSide}}<hr id=answer>{{背面}}"}],
    "css":".card { font-size: 20px; }"}}',
  '{"3000":{"id":3000,"name":"导入::第一课","conf":1,"desc":"","dyn":0,"newToday":[0,0],"revToday":[0,0]},
    "3001":{"id":3001,"name":"导入::第二课","conf":1,"desc":"","dyn":0,"newToday":[0,0],"revToday":[0,0]},
    "3002":{"id":3002,"name":"导入::第三课","conf":1,"desc":"","dyn":0,"newToday":[0,0],"revToday":[0,0]},
    "3003":{"id":3003,"name":"导入::第四课","conf":1,"desc":"","dyn":0,"newToday":[0,0],"revToday":[0,0]}}',
  '{"1":{"id":1,"name":"Default","new":{"delays":[1,10],"perDay":20},"rev":{"perDay":200}}}', '{}');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < $notes)
INSERT INTO notes SELECT 1500000000000 + i, 'pkg-' || i, 4000, 1700000000, -1, ' 词汇 第' || (i % 4) || '课 ',
  '单词 ' || i || char(31) || '释义 ' || i || ' 的解释', '单词 ' || i, 0, 0, '' FROM n;
INSERT INTO cards SELECT id + 100000000000, id, 3000 + (id % 4), 0, 1700000000, -1, 0, 0,
  id - 1500000000000, 0, 0, 0, 0, 0, 0, 0, 0, '' FROM notes;
COMMIT;
SQL
echo '{}' >"$work/package/media"
package="$work/词汇包.apkg"
(cd "$work/package" && zip -q -j "$package" collection.anki2 media)

# A private home signed in to a closed local port: no sign-in page stands before the import.
new_home() {
  local home=$1
  mkdir -p "$home/config/Brilo/Brilo" "$home/data" "$home/cache" "$home/run"
  chmod 700 "$home/run"
  printf '%s' '{"authToken":{"type":"string","value":"t"},"userId":{"type":"int","value":"1"},'\
'"service.serverBaseUrl":{"type":"string","value":"http://127.0.0.1:9/"}}' \
    >"$home/config/Brilo/Brilo/preferences.json"
}

# Runs the program on a fresh home with the package; adds "<import ms> <start-to-imported ms>"
# to $work/times and leaves the home's collection (with the package in it) at
# $work/last-collection.anki2.
run_program() {
  local home="$work/home$1" line now started begun="" ended="" out
  new_home "$home"
  mkfifo "$home/out"
  started=$EPOCHREALTIME
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/run" LANG=zh_CN.UTF-8 QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
    QT_LOGGING_RULES="qt.webenginecontext.info=false" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" \
    "$build/host/mirelo" "$package" >"$home/out" 2>&1 &
  program=$!
  exec {out}<"$home/out"
  while IFS= read -r -t 120 line <&"$out"; do
    now=$EPOCHREALTIME
    echo "$line" >>"$home/mirelo.log"
    case $line in
      *"package import started"*) begun=$now ;;
      *"package imported:"*) ended=$now; break ;;
      *"package import failed"*) break ;;
    esac
  done
  kill -TERM "$program" 2>/dev/null || true
  # Read to the end, so the program never blocks on a full pipe while it quits.
  cat <&"$out" >>"$home/mirelo.log" || true
  exec {out}<&-
  wait "$program" 2>/dev/null || true
  program=""
  if [ -z "$begun" ] || [ -z "$ended" ]; then
    echo "the program did not report the import; the end of its log:" >&2
    tail -20 "$home/mirelo.log" >&2
    exit 1
  fi
  cp "$home/data/Brilo/Brilo/databases/collection.anki2" "$work/last-collection.anki2"
  awk -v s="$started" -v b="$begun" -v e="$ended" 'BEGIN { printf "%d %d\n", (e - b) * 1000, (e - s) * 1000 }' \
    >>"$work/times"
}

# The floor: the same rows copied into an empty collection of the program's schema.
plain_copy() {
  local target="$work/plain.anki2" unpacked="$work/plain-package.anki2" begun ended
  cp "$work/empty.anki2" "$target"
  rm -f "$unpacked"
  begun=$EPOCHREALTIME
  unzip -p "$package" collection.anki2 >"$unpacked"
  sqlite3 "$target" "ATTACH '$unpacked' AS p; BEGIN IMMEDIATE;
    INSERT INTO notes SELECT id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data FROM p.notes;
    INSERT INTO cards SELECT id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left,
      odue, odid, flags, data FROM p.cards;
    COMMIT;"
  ended=$EPOCHREALTIME
  awk -v b="$begun" -v e="$ended" 'BEGIN { printf "%d\n", (e - b) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for run in $(seq "$runs"); do run_program "$run"; done
imported=$(sqlite3 "$work/last-collection.anki2" "SELECT count(*) FROM notes WHERE guid LIKE 'pkg-%'")
[ "$imported" -eq "$notes" ] || { echo "the program imported $imported of $notes notes" >&2; exit 1; }

# The program's own collection, emptied of notes and cards: the schema and indexes it imports into.
cp "$work/last-collection.anki2" "$work/empty.anki2"
sqlite3 "$work/empty.anki2" "DELETE FROM cards; DELETE FROM notes; VACUUM;"
copies=()
for _ in $(seq "$runs"); do copies+=("$(plain_copy)"); done

import_ms=$(cut -d' ' -f1 "$work/times" | median)
start_ms=$(cut -d' ' -f2 "$work/times" | median)
copy_ms=$(printf '%s\n' "${copies[@]}" | median)
echo "package of $notes notes, medians of $runs runs:"
echo "import in the program (mirelo FILE.apkg): $import_ms ms ($start_ms ms from the program's start)"
echo "plain copy of the same rows:              $copy_ms ms"
awk -v a="$import_ms" -v b="$copy_ms" 'BEGIN { printf "ratio: %.2fx\n", a / b }'

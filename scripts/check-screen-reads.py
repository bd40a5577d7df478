#!/usr/bin/env python3
"""Screens read the collection only through reads that return a ResultOf (docs/architecture.md):
a storage error thrown under a screen ends the program, since nothing above the event loop
catches. This holds every screen to that rule through the service functions it calls, at any
depth, not only at its own call sites.

How it works, on the sources as text (the code's layout is kept by .clang-format: a function's
body opens with "{" and closes with "}" at the start of a line, or sits on one line):

- The throwing reads are the service functions that a read for screens wraps
  (`Operation::read(kind, [&] { return name(...); })` in the same class or namespace), and the
  few named in EXTRA_THROWING below.
- A call inside a catching wrapper (the arguments of Operation::read/run, a reader job or a
  background job, a try block) is safe and is not followed.
- Every other call in a screen's source (app/page, app/component, app/notifier, app/*.cpp) is
  resolved to the service functions (app/service) it may name: `Class::name(` exactly;
  `object.name(` to `Class::name` of every class the calling file names; a plain `name(` inside a
  service function to its own class's, namespace's or file's function of that name. From those
  functions the same is done again, as deep as the calls go.
- A throwing read reached that way, outside a wrapper, is printed with the chain of calls that
  reaches it, and the check fails.

The resolution by name over-approximates; a call it resolves wrongly is named in ALLOWED with
the reason it is safe.
"""
import os
import re
import sys
from collections import deque

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")

# Throwing reads that no wrapper names in the pattern above.
EXTRA_THROWING = {
    "DecksService::loadDeckList",
    "DecksService::loadDeckListWithNotice",
    "DeckOptionsEditor::group",
    "DeckOptionsEditor::newSpread",
}
# Reads the derivation must find: when it does not, the parser no longer follows the code's layout.
KNOWN_THROWING = {"DecksService::getAllTopDecks", "ColSnapshot::current", "CardActions::card", "NoteTags::cardsWithTag"}
# Calls that catch what is thrown inside their arguments.
WRAPPERS = ["Operation::read", "Operation::run", "runReaderJob", "background::read", "background::run",
            "background::start"]
# A class's own calls that do the same, written without the class's name inside it.
CLASS_WRAPPERS = {
    "StudyCardActions": ["run"],  # Operation::run around the action
    "CollectionSync": ["post"],  # the reply handler runs under handleReply's catch
}
# "caller -> callee" pairs the resolution by name finds but that are not calls of that function.
ALLOWED = set()

KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_cast", "const_cast",
            "reinterpret_cast", "dynamic_cast", "decltype", "alignof", "noexcept", "throw", "new", "delete",
            "emit", "Q_ASSERT", "Q_ASSERT_X", "Q_UNUSED", "defined"}


def strip(text):
    """Comments and the contents of string and character literals become spaces; lines stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            k = text.find("(", i)
            delim = ")" + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + '"')
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, start, open_char, close_char):
    """The index just past the bracket that closes the one at `start`."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == open_char:
            depth += 1
        elif text[i] == close_char:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def protected_spans(body, owner=""):
    spans = []
    for name in WRAPPERS + CLASS_WRAPPERS.get(owner.split("::")[-1], []):
        for m in re.finditer(r"(?<![\w:])" + re.escape(name) + r"\s*(<[^;{}()]*>)?\s*\(", body):
            start = m.end() - 1
            spans.append((start, matching(body, start, "(", ")")))
    for m in re.finditer(r"\btry\s*\{", body):
        start = m.end() - 1
        spans.append((start, matching(body, start, "{", "}")))
    return spans


def inside(spans, pos):
    return any(a <= pos < b for a, b in spans)


CALL = re.compile(r"(\.|->|(?:\b\w+::)+)?\s*\b([A-Za-z_]\w*)\s*(?:<[^;{}()<>]*(?:<[^;{}()<>]*>[^;{}()<>]*)*>)?\s*\(")


def calls(body, owner=""):
    """(form, qualifier, name, offset) for every call outside a wrapper."""
    spans = protected_spans(body, owner)
    found = []
    for m in CALL.finditer(body):
        prefix, name = m.group(1), m.group(2)
        if name in KEYWORDS or inside(spans, m.start(2)):
            continue
        if prefix in (".", "->"):
            found.append(("member", None, name, m.start(2)))
        elif prefix:
            found.append(("qualified", prefix.replace(" ", "").rstrip(":"), name, m.start(2)))
        else:
            found.append(("plain", None, name, m.start(2)))
    return found


class Function:
    def __init__(self, path, qualified, body, line, namespace):
        self.path = path
        self.qualified = qualified  # "Class::name", "Namespace::name" or "name"
        self.owner, _, self.name = qualified.rpartition("::")
        self.body = body
        self.line = line
        self.namespace = namespace

    def __repr__(self):
        return f"{self.qualified} ({os.path.relpath(self.path, os.path.dirname(ROOT))}:{self.line})"


DECLARATOR = re.compile(r"(~?[A-Za-z_]\w*(?:\s*::\s*~?[A-Za-z_]\w*)*)\s*\(")


def declarator(header):
    """The qualified name of a function definition's header, or None when it is none."""
    if re.match(r"\s*(class|struct|enum|union|namespace|using|typedef|template\s*<[^>]*>\s*(class|struct))\b", header):
        return None
    if "=" in header.split("(")[0]:
        return None  # a variable with an initializer
    angle = 0
    for m in re.finditer(r"[<>]|" + DECLARATOR.pattern, header):
        if m.group(0) == "<":
            angle += 1
        elif m.group(0) == ">":
            angle = max(0, angle - 1)
        elif angle == 0:
            name = re.sub(r"\s+", "", m.group(1))
            if name.split("::")[-1] in KEYWORDS:
                return None
            return name
    return None


def functions_of(path):
    """The functions defined at namespace level in a .cpp file."""
    text = strip(open(path, encoding="utf-8").read())
    lines = text.split("\n")
    found = []
    namespaces = []  # names ("" for anonymous)
    header = []
    i = 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if not line or line[0] in " \t" and not header:
            i += 1
            continue
        if stripped.startswith("#"):
            i += 1
            continue
        ns = re.match(r"namespace\s*([\w:]*)\s*\{\s*$", stripped)
        if ns and not line[0].isspace():
            namespaces.append(ns.group(1))
            header = []
            i += 1
            continue
        if stripped == "}" and not line[0].isspace() and not header:
            if namespaces:
                namespaces.pop()
            i += 1
            continue
        if stripped == "{" and not line[0].isspace() and header:
            # A block at namespace level: its header names it.
            head = " ".join(header)
            end = i + 1
            while end < len(lines) and not re.match(r"\}\s*;?\s*$", lines[end]):
                end += 1
            name = declarator(head)
            if name:
                qualified = "::".join([n for n in namespaces if n] + [name]) if "::" not in name else name
                body = "\n".join(lines[i:end + 1])
                found.append(Function(path, qualified, head + "\n" + body, i + 1 - len(header), [n for n in namespaces if n]))
            header = []
            i = end + 1
            continue
        if not line[0].isspace() and "{" in line and stripped.endswith("}") and "(" in line.split("{")[0]:
            # A function on one line.
            name = declarator(line.split("{")[0])
            if name:
                qualified = "::".join([n for n in namespaces if n] + [name]) if "::" not in name else name
                found.append(Function(path, qualified, line, i + 1, [n for n in namespaces if n]))
            header = []
            i += 1
            continue
        if stripped.endswith(";") and not header:
            i += 1
            continue
        header.append(line)
        if stripped.endswith(";") or stripped.endswith("}"):
            header = []
        i += 1
    return found, text


def sources(folder, recursive=True):
    for base, dirs, files in os.walk(folder):
        for f in sorted(files):
            if f.endswith(".cpp"):
                yield os.path.join(base, f)
        if not recursive:
            break


def main():
    service_functions = []
    service_texts = {}
    for path in sources(os.path.join(ROOT, "service")):
        funcs, text = functions_of(path)
        service_functions += funcs
        service_texts[path] = text + "\n" + header_text(path)
    by_qualified = {}
    by_name = {}
    for f in service_functions:
        by_qualified.setdefault(f.qualified, []).append(f)
        by_name.setdefault(f.name, []).append(f)
    classes = {f.owner.split("::")[-1] for f in service_functions if f.owner}
    named_cache = {}

    def named_classes(text):
        key = id(text)
        if key not in named_cache:
            words = set(re.findall(r"\b[A-Za-z_]\w*\b", text))
            named_cache[key] = (text, classes & words)
        return named_cache[key][1]

    def resolve(form, qualifier, name, caller_text, caller=None):
        if form == "qualified":
            owner = qualifier.split("::")[-1]
            return [f for f in by_name.get(name, []) if f.owner.split("::")[-1] == owner
                    or f.owner == qualifier]
        if form == "member":
            named = named_classes(caller_text)
            return [f for f in by_name.get(name, []) if f.owner.split("::")[-1] in named]
        if caller is None:
            return []
        return [f for f in by_name.get(name, [])
                if (f.owner and f.owner == caller.owner)
                or (not f.owner and f.path == caller.path)
                or (f.namespace and f.namespace == caller.namespace and f.owner == "::".join(caller.namespace))]

    # The throwing reads: what a read for screens wraps, and the named ones.
    wrapped = re.compile(r"Operation::read\s*<")
    throwing = set(EXTRA_THROWING)
    for f in service_functions:
        for m in wrapped.finditer(f.body):
            start = f.body.index("(", m.end())
            span = f.body[start:matching(f.body, start, "(", ")")]
            for r in re.finditer(r"\[[^\]]*\]\s*(?:\([^)]*\))?\s*(?:->\s*[^{]+)?\{\s*return\s+([A-Za-z_]\w*)\s*\(", span):
                # Only a lambda that returns the call itself: `return name(...);`.
                after = span[matching(span, r.end() - 1, "(", ")"):].lstrip()
                if not after.startswith(";"):
                    continue
                for target in resolve("plain", None, r.group(1), "", f):
                    throwing.add(target.qualified)

    problems = []
    seen = {}
    queue = deque()

    def visit(caller_label, caller, caller_text, body, chain):
        for form, qualifier, name, offset in calls(body, caller.owner):
            for target in resolve(form, qualifier, name, caller_text, caller):
                if f"{caller_label} -> {target.qualified}" in ALLOWED:
                    continue
                line = body.count("\n", 0, offset)
                where = chain + [f"{caller_label} (+{line} lines)"]
                if target.qualified in throwing:
                    problems.append((where, target))
                elif target.qualified not in seen:
                    seen[target.qualified] = where
                    queue.append((target, where))

    screen_files = list(sources(os.path.join(ROOT, "page"))) + list(sources(os.path.join(ROOT, "component"))) \
        + list(sources(os.path.join(ROOT, "notifier"))) + list(sources(ROOT, recursive=False))
    for path in screen_files:
        funcs, text = functions_of(path)
        context = text + "\n" + header_text(path)
        for f in funcs:
            visit(repr(f), f, context, f.body, [])
    while queue:
        f, chain = queue.popleft()
        visit(repr(f), f, service_texts[f.path], f.body, chain[:-1] + [chain[-1]])

    if not KNOWN_THROWING <= throwing:
        print("check-screen-reads: these reads were not found as throwing: "
              + ", ".join(sorted(KNOWN_THROWING - throwing)) + "; the parser needs a look")
        return 1
    for chain, target in problems:
        print("a screen reaches the throwing read " + target.qualified + ":")
        for step in chain:
            print("    " + step)
    return 1 if problems else 0


def header_text(path):
    header = path[:-4] + ".h"
    return strip(open(header, encoding="utf-8").read()) if os.path.exists(header) else ""


if __name__ == "__main__":
    sys.exit(main())

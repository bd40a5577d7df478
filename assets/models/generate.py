#!/usr/bin/env python3
"""Writes ../defaultModels.txt, the five built-in note types, from the templates here.

Rules of the card template engine that the templates follow: one {{...}} tag per line (a
cloze or filter tag swallows the rest of its line), no "{{" inside scripts or styles, and a
back template that starts with {{FrontSide}} followed by <hr id=answer>.
Run: python3 assets/models/generate.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CSS = open(os.path.join(HERE, 'card.css'), encoding='utf-8').read()
CHOICE_JS = open(os.path.join(HERE, 'choice.js'), encoding='utf-8').read()
MOD = 1743206400  # 2025-03-29, the stamp "2025032908" of this set


def lines(*parts):
    return '\n'.join(parts)


def field(name, ord_):
    return {"name": name, "ord": ord_, "sticky": False, "rtl": False, "font": "Arial", "size": 20, "media": []}


def model(id_, name, kind, fields, qfmt, afmt):
    return {
        "id": id_,
        "name": name,
        "type": kind,
        "mod": MOD,
        "usn": 0,
        "sortf": 0,
        "did": 1,
        "tmpls": [{"name": "Card 1", "ord": 0, "qfmt": qfmt, "afmt": afmt, "bqfmt": "", "bafmt": "", "did": None}],
        "flds": [field(n, i) for i, n in enumerate(fields)],
        "css": CSS,
        "latexPre": "\\documentclass[12pt]{article}\n\\usepackage{amsmath}\n\\pagestyle{empty}\n\\begin{document}\n",
        "latexPost": "\\end{document}",
        "latexsvg": False,
        "req": [[0, "any", [0]]],
        "tags": [],
        "vers": [],
    }


def section(field_name, label):
    return lines(
        '{{#%s}}' % field_name,
        '<div class="qv-box">',
        '<div class="qv-label">%s</div>' % label,
        '{{%s}}' % field_name,
        '</div>',
        '{{/%s}}' % field_name,
    )


def question(field_name):
    return lines('<div class="qv-question">', '{{%s}}' % field_name, '</div>')


def choice(id_, name, sep):
    qfmt = lines(
        question('问题'),
        '<div class="qv-options" data-sep="%s">' % sep,
        '{{选项}}',
        '</div>',
        '<script>',
        CHOICE_JS.rstrip('\n'),
        '</script>',
    )
    afmt = lines(
        '{{FrontSide}}',
        '<hr id=answer>',
        '<div class="qv-choice-answer">',
        '<span class="qv-label">答案</span>',
        '<span class="qv-answer-key">',
        '{{答案}}',
        '</span>',
        '</div>',
        section('解析', '解析'),
    )
    return model(id_, name, 0, ['问题', '选项', '答案', '解析'], qfmt, afmt)


models = [
    model(1000000000000, '问答题', 0, ['问题', '答案'],
          question('问题'),
          lines('{{FrontSide}}', '<hr id=answer>', '<div class="qv-answer">', '{{答案}}', '</div>')),
    choice(1000000000001, '选择题', 'line'),
    model(1000000000002, '填空题', 1, ['内容', '备注'],
          lines('<div class="qv-cloze">', '{{cloze:内容}}', '</div>'),
          lines('{{FrontSide}}', '<hr id=answer>', section('备注', '备注'))),
    choice(1000000000003, '选择题2', 'bar'),
    model(1000000000004, '知识点笔记', 0, ['问题', '答案', '笔记', '相关知识点'],
          question('问题'),
          lines('{{FrontSide}}', '<hr id=answer>', '<div class="qv-answer">', '{{答案}}', '</div>',
                section('笔记', '笔记'), section('相关知识点', '相关知识点'))),
]

with open(os.path.join(HERE, '..', 'defaultModels.txt'), 'w', encoding='utf-8') as out:
    json.dump({str(m["id"]): m for m in models}, out, ensure_ascii=False, indent=1)
    out.write('\n')

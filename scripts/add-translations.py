#!/usr/bin/env python3
# Adds texts to every translation file: python3 scripts/add-translations.py entries.json
# where entries.json maps each Chinese text to its translations, e.g.
# {"返回": {"en": "Back", "ja": "戻る", "ar": "…", "de": "…", "es": "…", "fr": "…", "ko": "…", "ru": "…", "th": "…"}}
# ("zh" is the text itself). Texts already present are left alone. A text that means something
# else in one place gets its own entry with "comment" naming that meaning (see TextMeaning.h):
# {"确认恢复": {"comment": "backup", "en": "Restore", ...}}.
import sys, html, re, json
# usage: addtr.py '{"key": {"en": "...", ...}}'
entries = json.loads(open(sys.argv[1]).read())
for lang in ["en","zh","ja","ar","de","es","fr","ko","ru","th"]:
    p=f'app/translations/brilo_{lang}.ts'; s=open(p).read()
    for k, tr in entries.items():
        source=f'<source>{html.escape(k, quote=False)}</source>'
        comment=f'\n        <comment>{html.escape(tr["comment"], quote=False)}</comment>' if "comment" in tr else ''
        if "comment" in tr:
            if source+comment in s: continue
        elif re.search(re.escape(source)+r'\s*<translation', s): continue
        v = k if lang=="zh" else tr[lang]
        block=f'    <message>\n        {source}{comment}\n        <translation>{html.escape(v, quote=False)}</translation>\n    </message>\n'
        s=s.replace('</context>', block+'</context>')
    open(p,'w').write(s)

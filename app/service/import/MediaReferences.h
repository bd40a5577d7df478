#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Media references in note fields: the src of an element (<img src="a.png">, quoted or not)
// and the sound marker [sound:a.mp3]; in note types' templates and styles also url(...).
// Used to point imported notes and note types at the name a file was given when another file
// already had its name.
namespace MediaReferences {

// The fields with each reference to a key of `renames` pointing at its value; everything else
// byte for byte as it was. A name written HTML-escaped in the field ("a&amp;b.png") is
// matched and written back escaped.
QString rewrite(const QString& fields, const QHash<QString, QString>& renames);

// A note type's template or style sheet: the references rewrite() follows and the style's
// url(...) and @import "...", each pointing at the new name of a renamed file.
QString rewriteTemplate(const QString& text, const QHash<QString, QString>& renames);

// The names the fields refer to, each as written and, where it differs, HTML-unescaped.
QSet<QString> names(const QString& fields);

}

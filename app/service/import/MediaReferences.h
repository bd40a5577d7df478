#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Media references in note fields: the src of an element (<img src="a.png">, quoted or not)
// and the sound marker [sound:a.mp3]. Used to point imported notes at the name a file was
// given when another file already had its name.
namespace MediaReferences {

// The fields with each reference to a key of `renames` pointing at its value; everything else
// byte for byte as it was. A name written HTML-escaped in the field ("a&amp;b.png") is
// matched and written back escaped.
QString rewrite(const QString& fields, const QHash<QString, QString>& renames);

// The names the fields refer to, each as written and, where it differs, HTML-unescaped.
QSet<QString> names(const QString& fields);

}

#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

// Puts a media file into the user folder so that no one ever sees a cut-short file under a
// media name: the bytes go to a temporary name in the folder itself, are flushed, and the
// file is then renamed to its name, never over a file that is there.
namespace MediaPlacement {

enum class Outcome {
    Placed,
    SameContent, // a file of that name with the same bytes is there: nothing to do
    OtherContent, // a file of that name with other bytes is there: left as it is
    Failed,
};

// Called with the temporary file's path after its bytes are written, before the rename.
using BeforeRename = std::function<void(const QString& temporaryPath)>;

Outcome place(const QString& source, const QString& folder, const QString& name,
    const BeforeRename& beforeRename = {});

// As place(), for a whole file the caller owns and no longer needs (an unpacked member): it is
// renamed into the folder instead of copied, so its bytes are neither read nor written again.
// Where the two folders are on different file systems it is copied as place() does. The
// callback gets the source's path just before the rename.
Outcome move(const QString& source, const QString& folder, const QString& name,
    const BeforeRename& beforeRename = {});

// As place(), for bytes `write` puts into the open file (false or a throw: nothing is placed,
// and a throw goes on to the caller). The file has no name at all until it is whole (an unnamed
// file of the folder, given its name by a link that never replaces), so neither a reader nor a
// killed run ever finds it cut short; where the folder's file system has no unnamed files it
// goes through a temporary name as place() does. The callback gets a path to the written file
// just before it is named.
using Writer = std::function<bool(QIODevice& out)>;
Outcome write(const QString& folder, const QString& name, const Writer& write, const BeforeRename& beforeRename = {});

// Whether two files hold the same bytes (false when either cannot be read).
bool sameContent(const QString& a, const QString& b);

// The name a file gets beside another of its name: the stem, "_", the first eight hex digits
// of the SHA-1 of its bytes, and the extension ("a.png" -> "a_1f2e3d4c.png"). The same bytes
// always get the same name, so importing a package again finds the file it placed before.
QString alternativeName(const QString& name, const QString& source);

// Removes temporary files a killed placement left in the folder.
void removeLeftovers(const QString& folder);

// Whether a name is one of the temporary names above.
bool isTemporaryName(const QString& name);

}

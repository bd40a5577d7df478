#pragma once

#include <QString>

// Where a marketplace package is downloaded before it is imported: a file of the program's own
// cache folder under a name of ours (the resource id and a random part), never a name taken
// from the server, and never in the user folder. The package's kind is kept from the address
// when it is one the importer reads; anything else is saved as an .apkg.
namespace ResourcePackageFile {

// The largest package that is downloaded; a larger one is stopped while it arrives.
inline constexpr qint64 kMaxBytes = 1024LL * 1024 * 1024;

QString folder();
QString temporaryPath(qint64 resourceId, const QString& linkUrl);

}

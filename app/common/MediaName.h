#pragma once

#include <QString>

// The rule for names that come from outside (card media, viewer requests, archive entries) and
// must stay inside the folder they are looked up in.
namespace MediaName {

inline constexpr int kMaxNameLength = 255;
inline constexpr int kMaxPathLength = 1024;

// A plain file name: not empty, at most kMaxNameLength characters, no "/" or "\", not "." or
// "..", no NUL or other control characters, no drive prefix ("C:").
bool isSafe(const QString& name);

// A relative path of safe names joined by "/" (an archive entry); a directory may end with
// "/". Nothing absolute, no empty, "." or ".." part.
bool isSafePath(const QString& path);

}

#pragma once

#include <QString>

class QLabel;

// Cover pictures of marketplace resources: the program's own cover until the picture at the
// address has arrived. Covers are fetched without the session token (they are often on other
// hosts), and the fetch ends with the label.
namespace ResourceCover {

void show(QLabel* label, const QString& address, int size, int radius);

}

#pragma once

#include "common/FileKinds.h"

#include <QString>
#include <QStringList>

class QWidget;

// The program's file dialogs: filtered by kind, opening where the user last chose a file of
// that kind (else Pictures or Documents), in the interface language.
namespace FileChooser {
QString openFile(QWidget* parent, const QString& title, filekinds::Kind kind);
QStringList openFiles(QWidget* parent, const QString& title, filekinds::Kind kind);
}

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct lxw_workbook;

namespace testsupport {

// Writes an .xlsx file with libxlsxwriter, an outside writer, so the reader is checked against
// workbooks it did not make. `fill` adds sheets and cells; `inlineStrings` makes the writer put
// every string in its cell instead of the shared table.
QByteArray writeWorkbook(const QString& path, const std::function<void(lxw_workbook*)>& fill, bool inlineStrings = false);

} // namespace testsupport

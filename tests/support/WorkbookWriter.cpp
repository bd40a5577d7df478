/*
 * Writes a workbook with libxlsxwriter at path, lets fill add its content, and returns the file's
 * bytes. A failure to create, close or read back the file gives an empty array. Strings go inline
 * in constant_memory mode.
 */
#include "support/WorkbookWriter.h"

#include <QFile>
#include <xlsxwriter.h>

namespace testsupport {

QByteArray writeWorkbook(const QString& path, const std::function<void(lxw_workbook*)>& fill, bool inlineStrings)
{
    lxw_workbook_options options {};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        return {};
    fill(workbook);
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return {};
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return {};
    return written.readAll();
}

} // namespace testsupport

#pragma once

#include "common/OrderedJson.h"
#include "common/Result.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

// A sync reply read from the file it was written to as it arrived, with a streaming parser: the
// rows of the arrays named are handed over one at a time as they are read and never held
// together, so a reply of any size costs the memory of one row and of its other parts.
namespace SyncReplyFile {

// An array whose elements are handed over: the member names that lead to it from the reply's
// top object ({"data", "cards", "replace"}), and the table its rows belong to.
struct Streamed {
    std::vector<std::string> path;
    QString table;
};
using RowSink = std::function<void(const QString& table, const OJson& row)>;

// The whole reply, with each streamed array left empty; its elements went to `sink` in order.
// A failure (and the reason) when the file cannot be opened, does not hold exactly one whole
// JSON value (a truncated or malformed reply), or names a streamed array twice.
ResultOf<OJson> read(const QString& file, const std::vector<Streamed>& streamed, const RowSink& sink);

} // namespace SyncReplyFile

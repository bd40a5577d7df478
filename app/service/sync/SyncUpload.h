#pragma once

#include "common/OrderedJson.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QObject;

// Multipart POST of a zip to the server path: the form field "file" holds the zip under the
// name "tempMedia.zip", the fields follow as text. Sent with the common headers, and only to
// the maker's server. done gets the reply envelope, or nothing when no usable reply came (no
// connection, HTTP error, body without an integer result_code). Tied to the context: when it
// goes first, the request is aborted and nothing is called.
void postSyncZip(const QObject* context, const QString& path, const QString& zipPath, const QVariantMap& fields,
    std::function<void(qint64 sent, qint64 total)> progress, std::function<void(const std::optional<OJson>&)> done);

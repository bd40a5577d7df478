/*
 * Parses a reply file through nlohmann's SAX interface, building the document in `root` on a stack
 * of frames while diverting the elements of selected arrays. Each value that begins asks place()
 * where it goes: the root, a new array element, an object member under the last key, or the
 * scratch m_row when its parent frame is streamed. When a value closes directly inside a streamed
 * frame, rowEnded passes m_row to the sink with that array's table and clears it, so the streamed
 * array stays empty in the result. read opens the file, runs the parser and turns a parse failure
 * or a thrown exception into an error result.
 */
#include "service/sync/SyncReplyFile.h"

#include <QFile>
#include <cstdio>
#include <memory>
#include <set>

namespace SyncReplyFile {
namespace {

// Builds the reply as the parser reports it, except for the streamed arrays: their elements are
// built one at a time and handed to the sink once whole.
class Reader : public nlohmann::json_sax<OJson> {
public:
    // Only references are kept: `streamed` and `sink` must outlive the reader, as they do within
    // read.
    Reader(const std::vector<Streamed>& streamed, const RowSink& sink)
        : m_streamed(streamed)
        , m_sink(sink)
    {
    }

    OJson root;
    std::string failure;

    bool null() override { return scalar(nullptr); }
    bool boolean(bool value) override { return scalar(value); }
    bool number_integer(number_integer_t value) override { return scalar(value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
    bool number_float(number_float_t value, const string_t&) override { return scalar(value); }
    bool string(string_t& value) override { return scalar(std::move(value)); }
    bool binary(binary_t& value) override { return scalar(OJson::binary(std::move(value))); }

    bool start_object(std::size_t) override
    {
        OJson* value = place();
        *value = OJson::object();
        m_frames.push_back({ value, std::move(m_key), false });
        return true;
    }
    bool key(string_t& name) override
    {
        m_key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }

    // An array that begins inside a streamed one is never itself streamed; it is built as part of
    // the row that holds it.
    bool start_array(std::size_t) override
    {
        OJson* value = place();
        *value = OJson::array();
        Frame frame { value, std::move(m_key), false };
        if (!streaming()) {
            if (const Streamed* found = streamedAt(frame.name)) {
                // A second array matching an entry already streamed stops the parse with this
                // reason.
                if (!m_seen.insert(found).second) {
                    failure = "a streamed list appears twice";
                    return false;
                }
                frame.streamed = true;
                // Remembered so that every row of this array reaches the sink with its table;
                // close clears it.
                m_table = found->table;
            }
        }
        m_frames.push_back(std::move(frame));
        return true;
    }
    bool end_array() override { return close(); }

    // Returning false stops sax_parse, which then returns false, and read reports `failure`.
    bool parse_error(
        std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        failure = "not valid JSON at byte " + std::to_string(position) + ": " + error.what();
        return false;
    }

private:
    struct Frame {
        OJson* value;
        std::string name; // the member name it came under; empty in an array
        bool streamed;
    };

    bool streaming() const
    {
        for (const Frame& frame : m_frames) {
            if (frame.streamed)
                return true;
        }
        return false;
    }

    // The streamed array a new array under `name` at the current place would be.
    const Streamed* streamedAt(const std::string& name) const
    {
        // Frame 0 is the top value, so an array at {"data","cards","replace"} begins with frames
        // [top, data, cards]: three frames for three names, `name` equal to "replace", frames 1
        // and 2 named "data" and "cards", each with an object as its parent, and the last frame an
        // object too.
        for (const Streamed& candidate : m_streamed) {
            if (candidate.path.size() != m_frames.size() || candidate.path.empty()
                || candidate.path.back() != name)
                continue;
            bool same = true;
            // The frames below the root are the members that lead here, each in an object.
            for (std::size_t at = 1; at < m_frames.size() && same; ++at)
                same = m_frames[at].name == candidate.path[at - 1] && m_frames[at - 1].value->is_object();
            if (same && m_frames.back().value->is_object())
                return &candidate;
        }
        return nullptr;
    }

    // Where the value that begins now goes.
    OJson* place()
    {
        // The first value of the file becomes the root.
        if (m_frames.empty())
            return &root;
        Frame& parent = m_frames.back();
        if (parent.streamed) {
            // Each element of a streamed array is built afresh in m_row, over the previous one.
            m_row = OJson();
            return &m_row;
        }
        if (parent.value->is_array()) {
            // An array element is appended as null and then filled in place through the returned
            // pointer.
            parent.value->push_back(nullptr);
            return &parent.value->back();
        }
        // operator[] creates the member; a repeated key in an object leaves only its last value.
        return &(*parent.value)[m_key];
    }

    template <typename Value> bool scalar(Value&& value)
    {
        *place() = std::forward<Value>(value);
        // A scalar is whole once placed, so a scalar directly inside a streamed array is a row by
        // itself.
        return rowEnded();
    }

    bool close()
    {
        if (m_frames.back().streamed)
            m_table.clear();
        // The frame is popped before rowEnded so that it looks at the parent: an object or array
        // that sat directly in a streamed array is then handed over as a row, while closing the
        // streamed array itself hands over nothing.
        m_frames.pop_back();
        return rowEnded();
    }

    // A value that just ended directly inside a streamed array is a whole row.
    bool rowEnded()
    {
        if (!m_frames.empty() && m_frames.back().streamed) {
            m_sink(m_table, m_row);
            m_row = OJson();
        }
        return true;
    }

    const std::vector<Streamed>& m_streamed;
    const RowSink& m_sink;
    std::vector<Frame> m_frames;
    std::set<const Streamed*> m_seen;
    std::string m_key;
    OJson m_row;
    QString m_table;
};

} // namespace

ResultOf<OJson> read(const QString& file, const std::vector<Streamed>& streamed, const RowSink& sink)
{
    using Read = ResultOf<OJson>;
    // unique_ptr closes the file on every return, including the one after a caught exception.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> input(
        std::fopen(QFile::encodeName(file).constData(), "rb"), &std::fclose);
    if (!input)
        return Read::error(QStringLiteral("reply file %1 cannot be read").arg(file));
    Reader reader(streamed, sink);
    bool parsed = false;
    try {
        // An exception from the parser or from the sink lands in the catch below and ends the read
        // as a failure.
        parsed = OJson::sax_parse(input.get(), &reader);
    } catch (const std::exception& thrown) {
        return Read::error(QStringLiteral("reply not read: %1").arg(thrown.what()));
    }
    // The message says "incomplete" when the parser stopped without Reader having recorded a
    // reason.
    if (!parsed)
        return Read::error(
            QStringLiteral("reply not read: %1")
                .arg(QString::fromStdString(reader.failure.empty() ? "incomplete" : reader.failure)));
    return Read::success(std::move(reader.root));
}

} // namespace SyncReplyFile

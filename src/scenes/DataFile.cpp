/*
 * Walks parsed JSON through small cursors that pair a value with its file name and path.
 * operator[] and At return a cursor for a child with the path extended, and the typed readers
 * check the JSON type before converting; every mismatch ends in Fail, which throws. A cursor only
 * points into the document that Load returned, so the caller must keep that document alive and
 * unchanged while using it.
 */
#include "scenes/DataFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/assets/AssetFiles.h"

namespace rd {

nlohmann::json DataNode::Load(const std::string& folder, const std::string& name) {
    std::string path = (std::filesystem::path(folder) / name).string();
    std::string text, error;
    if (!AssetFiles::ReadText(path, text, error))
        throw DataError(name + ": cannot be read (" + path + (error.empty() ? "" : ": " + error) + ")");
    try {
        // Parser exceptions are turned into DataError, so callers have one type to catch for
        // unreadable and malformed files alike.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large for a double
        throw DataError(name + ": not valid JSON (" + e.what() + ")");
    }
}

void DataNode::Fail(const std::string& what) const {
    throw DataError(m_file + ": field \"" + (m_path.empty() ? std::string("(root)") : m_path) +
                    "\": " + what);
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> known) const {
    if (!m_value->is_object()) Fail("expected an object");
    for (const auto& [key, value] : m_value->items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        // The node is built for the offending member, so the message names that key and not the
        // object around it.
        DataNode(value, m_file, m_path.empty() ? key : m_path + "." + key)
            .Fail("is not a known field (known: " + list + ")");
    }
}

DataNode DataNode::operator[](const std::string& key) const {
    std::string path = m_path.empty() ? key : m_path + "." + key;
    if (!m_value->is_object()) Fail("expected an object");
    auto it = m_value->find(key);
    // There is no value to point at, so the parent's is used; only the extended path matters for
    // the message.
    if (it == m_value->end()) DataNode(*m_value, m_file, path).Fail("is missing");
    return DataNode(*it, m_file, path);
}

DataNode DataNode::At(size_t index) const {
    if (!m_value->is_array()) Fail("expected an array");
    if (index >= m_value->size()) Fail("has no element " + std::to_string(index));
    return DataNode((*m_value)[index], m_file, m_path + "[" + std::to_string(index) + "]");
}

size_t DataNode::Size() const {
    if (!m_value->is_array()) Fail("expected an array");
    return m_value->size();
}

std::vector<std::string> DataNode::Keys() const {
    if (!m_value->is_object()) Fail("expected an object");
    std::vector<std::string> keys;
    for (auto it = m_value->begin(); it != m_value->end(); ++it) keys.push_back(it.key());
    return keys;
}

int DataNode::Int() const {
    return IntIn(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int DataNode::IntIn(int lo, int hi) const {
    // Decided by how the number is written: 3 passes, 3.0 is a floating-point value and fails.
    if (!m_value->is_number_integer()) Fail("expected an integer");
    // An unsigned value above INT64_MAX would turn negative in the cast, 18446744073709551615
    // becoming -1, and could slip into the range. Capped instead, it exceeds any int and fails the
    // check below.
    int64_t v = m_value->is_number_unsigned()
                    ? int64_t(std::min<uint64_t>(m_value->get<uint64_t>(), INT64_MAX))
                    : m_value->get<int64_t>();
    if (v < lo || v > hi)
        Fail("expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
    return int(v);
}

float DataNode::Float() const {
    if (!m_value->is_number()) Fail("expected a number");
    double v = m_value->get<double>();
    // Checked as a double, before narrowing; magnitudes above 1e9 are refused as well.
    if (!std::isfinite(v) || std::abs(v) > 1e9) Fail("expected a finite number");
    return float(v);
}

bool DataNode::Bool() const {
    if (!m_value->is_boolean()) Fail("expected true or false");
    return m_value->get<bool>();
}

std::string DataNode::String() const {
    if (!m_value->is_string()) Fail("expected a string");
    return m_value->get<std::string>();
}

Vector3 DataNode::Vec3() const {
    if (!m_value->is_array() || m_value->size() != 3) Fail("expected [x, y, z]");
    // Reading through At puts the index in the path, so a bad second element is reported as [1].
    return {At(0).Float(), At(1).Float(), At(2).Float()};
}

Vector2 DataNode::Vec2() const {
    if (!m_value->is_array() || m_value->size() != 2) Fail("expected [x, y]");
    return {At(0).Float(), At(1).Float()};
}

}  // namespace rd

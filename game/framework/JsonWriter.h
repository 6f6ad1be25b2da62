#pragma once
// Compact JSON writer with the exact text rules of the saved records:
// no blanks, ASCII-only output (everything else as \uXXXX of its UTF-16 units),
// doubles in the invariant 15-digit general format with ".0" on integral values.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A record could not be written (nesting too deep).
class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonWriter {
public:
    static constexpr int kMaxDepth = 100;

    JsonWriter();

    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    void UInt(uint64_t v);
    void Double(double v);
    void String(std::string_view utf8);

    // typeName names the value in the depth error.
    void BeginObject(std::string_view typeName);
    void EndObject();
    void BeginArray(std::string_view typeName);
    void EndArray();
    // Member name inside an object; the next value belongs to it.
    void Name(std::string_view name);

    const std::string& Text() const { return m_out; }
    std::string Take() { return std::move(m_out); }

    // Number and text pieces on their own, for keys and tests.
    static void AppendDouble(std::string& out, double v);
    static void AppendEscaped(std::string& out, std::string_view utf8);

private:
    void BeforeValue();
    void Push(std::string_view typeName);

    std::string m_out;
    std::vector<bool> m_hasMember;  // per open container: a value was already written
    bool m_afterName = false;
};

}  // namespace game

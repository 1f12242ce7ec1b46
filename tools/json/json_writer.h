// A small JSON writer for the tools: objects, arrays, strings, integers, booleans and doubles
// that read back exactly. Either all on one line, or the members of the outermost object one a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TJsonWriter {
  public:
    explicit TJsonWriter(bool one_line = false) : one_line(one_line) {}

    TJsonWriter& begin_object();
    TJsonWriter& end_object();
    TJsonWriter& begin_array();
    TJsonWriter& end_array();
    // The name of the next member of the open object.
    TJsonWriter& key(const std::string& name);

    TJsonWriter& value(const std::string& utf8_text);
    TJsonWriter& value(const char* utf8_text) { return value(std::string(utf8_text)); }
    TJsonWriter& value(int64_t number);
    TJsonWriter& value(int32_t number) { return value(static_cast<int64_t>(number)); }
    // The shortest text that reads back to the same value; null when not finite.
    TJsonWriter& value(double number);
    TJsonWriter& value(float number);
    TJsonWriter& value(bool flag);
    TJsonWriter& null();

    template <typename T> TJsonWriter& member(const std::string& name, const T& member_value) {
        key(name);
        return value(member_value);
    }

    const std::string& text() const { return out; }

  private:
    void before_value();

    struct TLevel {
        bool is_object;
        int32_t members = 0;
    };
    bool one_line;
    std::vector<TLevel> levels;
    std::string out;
};

std::string json_quoted(const std::string& utf8_text);
std::string json_number(double number);
std::string json_number(float number);

// A small JSON writer: objects, arrays, strings, integers, booleans and doubles that read back
// exactly. Members of the outermost object go one a line; everything inside stays on that line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TJsonWriter {
  public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The name of the next member of the open object.
    void key(const std::string& name);

    void value(const std::string& utf8_text);
    void value(const char* utf8_text) { value(std::string(utf8_text)); }
    void value(int64_t number);
    void value(int32_t number) { value(static_cast<int64_t>(number)); }
    // The shortest text that reads back to the same value; null when not finite.
    void value(double number);
    void value(float number);
    void value(bool flag);
    void null();

    const std::string& text() const { return out; }

  private:
    void before_value();

    struct TLevel {
        bool is_object;
        int32_t members = 0;
    };
    std::vector<TLevel> levels;
    std::string out;
};

std::string json_quoted(const std::string& utf8_text);
std::string json_number(double number);
std::string json_number(float number);

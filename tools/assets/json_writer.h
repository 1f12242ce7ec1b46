// A small writer of one-line JSON objects for the tool's reports.
#pragma once

#include <string>

class TJsonWriter {
  public:
    TJsonWriter& begin_object(const char* key = nullptr);
    TJsonWriter& end_object();
    TJsonWriter& begin_array(const char* key = nullptr);
    TJsonWriter& end_array();
    TJsonWriter& text(const char* key, const std::string& value); // value in UTF-8
    TJsonWriter& number(const char* key, double value);
    TJsonWriter& integer(const char* key, long long value);
    TJsonWriter& boolean(const char* key, bool value);

    const std::string& result() const { return out; }

  private:
    void start_value(const char* key);

    std::string out;
    bool need_comma = false;
};

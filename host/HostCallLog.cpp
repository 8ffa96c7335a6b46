/*
 * Sits between the game and a host as a Java backend, writing each call as one line of JSON before
 * passing it on. HostCallLine builds the line from the call's class, method, signature and
 * arguments; results are not recorded, nor are HasStaticMethod questions.
 */
#include "host/HostCallLog.h"

#include <rapidjson/encodings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstring>
#include <type_traits>

#include "host/Utf16.h"

namespace tev::host {

namespace {

using Utf16 = rapidjson::UTF16<char16_t>;
using LineWriter = rapidjson::Writer<rapidjson::StringBuffer, Utf16, rapidjson::UTF8<>>;

// Lone surrogates (which modified UTF-8 can carry) have no UTF-8 form.
void WriteText(LineWriter& writer, const std::string& text) {
  // In UTF-16 the two halves of a surrogate pair stand side by side, so the writer can join them
  // into one UTF-8 character.
  std::u16string wide = Utf16FromUtf8(text);
  for (size_t i = 0; i < wide.size(); ++i) {
    const char16_t unit = wide[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    const bool pairedHigh =
        high && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF;
    // D83D followed by DE00 is a pair: both units stay and the second is skipped. D83D followed by
    // "A" is alone and becomes FFFD, the replacement character.
    if (pairedHigh) {
      ++i;
    } else if (high || low) {
      wide[i] = 0xFFFD;
    }
  }
  writer.String(wide.data(), static_cast<rapidjson::SizeType>(wide.size()));
}

void WriteValue(LineWriter& writer, const JavaValue& value) {
  std::visit(
      [&writer](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          writer.Null();
        } else if constexpr (std::is_same_v<T, int32_t>) {
          writer.Int(v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          writer.Int64(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          writer.Bool(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          WriteText(writer, v);
        } else {
          writer.StartArray();
          // Each byte is written as a number from 0 to 255, so a signed -1 would appear as 255.
          for (uint8_t byte : v) writer.Uint(byte);
          writer.EndArray();
        }
      },
      value);
}

}  // namespace

// The writer adds no line breaks and escapes those inside texts, so a call always fits on one
// line.
std::string HostCallLine(const std::string& cls, const std::string& name,
                         const std::string& signature, const std::vector<JavaValue>& args) {
  rapidjson::StringBuffer buffer;
  LineWriter writer(buffer);
  writer.StartObject();
  writer.Key(u"class");
  WriteText(writer, cls);
  writer.Key(u"method");
  WriteText(writer, name);
  writer.Key(u"signature");
  WriteText(writer, signature);
  writer.Key(u"args");
  writer.StartArray();
  for (const JavaValue& arg : args) WriteValue(writer, arg);
  writer.EndArray();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::unique_ptr<HostCallLog> HostCallLog::Open(const std::string& path, JavaBackend* host,
                                               std::string* error) {
  // Mode "w" empties a log that already exists.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // The log owns the file and closes it, but only borrows the host, which must outlive it.
  return std::unique_ptr<HostCallLog>(new HostCallLog(file, host));
}

HostCallLog::~HostCallLog() {
  std::fclose(file_);
}

bool HostCallLog::HasStaticMethod(const std::string& cls, const std::string& name,
                                  const std::string& signature) {
  // Without a host no method is reported as present, though CallStatic still logs and returns an
  // empty value.
  return host_ != nullptr && host_->HasStaticMethod(cls, name, signature);
}

JavaValue HostCallLog::CallStatic(const std::string& cls, const std::string& name,
                                  const std::string& signature,
                                  const std::vector<JavaValue>& args) {
  const std::string line = HostCallLine(cls, name, signature, args);
  std::fprintf(file_, "%s\n", line.c_str());
  // Flushed before the host is called, so the line has left the program's buffer even if the call
  // never returns.
  std::fflush(file_);
  return host_ != nullptr ? host_->CallStatic(cls, name, signature, args) : JavaValue();
}

}  // namespace tev::host

#pragma once

#include <rapidjson/document.h>
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <cstddef>

namespace engine {

// Far deeper than any real reply or layout, and shallow enough that the recursive walks
// over a parsed document (copying it, writing it out, building nodes) never run out of stack.
constexpr int kJsonDepthLimit = 256;

struct JsonParse {
  bool ok = false;
  bool tooDeep = false;  // nested deeper than the limit; the text may be valid JSON
  size_t offset = 0;     // where the parse stopped, when not ok
  rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
  explicit operator bool() const { return ok; }
};

namespace detail {
// Hands the reader's events to the document, refusing the first container past the limit.
class DepthGuard {
 public:
  DepthGuard(rapidjson::Document& document, int limit) : document_(document), limit_(limit) {}
  bool Null() { return document_.Null(); }
  bool Bool(bool b) { return document_.Bool(b); }
  bool Int(int i) { return document_.Int(i); }
  bool Uint(unsigned u) { return document_.Uint(u); }
  bool Int64(int64_t i) { return document_.Int64(i); }
  bool Uint64(uint64_t u) { return document_.Uint64(u); }
  bool Double(double d) { return document_.Double(d); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return document_.RawNumber(text, length, copy);
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) {
    return document_.String(text, length, copy);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    return document_.Key(text, length, copy);
  }
  bool StartObject() { return enter() && document_.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    --depth_;
    return document_.EndObject(members);
  }
  bool StartArray() { return enter() && document_.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --depth_;
    return document_.EndArray(elements);
  }
  bool tooDeep() const { return tooDeep_; }

 private:
  bool enter() {
    if (++depth_ > limit_) tooDeep_ = true;
    return !tooDeep_;
  }
  rapidjson::Document& document_;
  int limit_;
  int depth_ = 0;
  bool tooDeep_ = false;
};
}  // namespace detail

// Parses `text` into `document` without recursion and with at most `depthLimit` levels of
// arrays and objects. On failure the document is null.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
JsonParse parseBoundedJson(rapidjson::Document& document, const char* text, size_t size,
                           int depthLimit = kJsonDepthLimit) {
  JsonParse result;
  document.SetNull();
  auto generate = [&](rapidjson::Document& into) {
    detail::DepthGuard guard(into, depthLimit);
    rapidjson::MemoryStream bytes(text, size);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    rapidjson::Reader reader;
    const rapidjson::ParseResult parsed = reader.Parse<Flags | rapidjson::kParseIterativeFlag>(stream, guard);
    result.ok = !parsed.IsError();
    result.tooDeep = guard.tooDeep();
    result.offset = parsed.Offset();
    result.error = parsed.Code();
    return result.ok;
  };
  document.Populate(generate);
  return result;
}

}  // namespace engine

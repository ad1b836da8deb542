#include "scene/JsonParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// One array or object being read, and how far into it the reading is.
struct Frame {
  Json* value = nullptr;
  bool array = false;
  size_t index = 0;     // array: elements complete so far, so the one being read
  std::string key;      // object: the key whose value is being read, when hasKey
  bool hasKey = false;
  std::string name;     // object: its "name" member, once read
};

// Builds the document as the library's own parser does, keeping the path to the value being read so
// that a failure can say where it happened; it returns false instead of throwing.
class Builder final : public nlohmann::json_sax<Json> {
 public:
  explicit Builder(std::string_view text) : text_(text) {}

  bool null() override { return Value(nullptr); }
  bool boolean(bool v) override { return Value(v); }
  bool number_integer(number_integer_t v) override { return Value(v); }
  bool number_unsigned(number_unsigned_t v) override { return Value(v); }
  bool number_float(number_float_t v, const string_t&) override { return Value(v); }
  bool string(string_t& v) override {
    if (!frames_.empty() && !frames_.back().array && frames_.back().hasKey && frames_.back().key == "name")
      frames_.back().name = v;
    return Value(std::move(v));
  }
  bool binary(binary_t& v) override { return Value(std::move(v)); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool key(string_t& k) override {
    frames_.back().key = k;
    frames_.back().hasKey = true;
    return true;
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& e) override {
    if (e.id == 406) {
      // The number has been read whole: point at its first character.
      size_t start = position >= token.size() ? position - token.size() : 0;
      Fail(fmt::format("number {} is out of range ({})", token, LineColumn(start)));
    } else {
      std::string what = e.what();
      size_t bracket = what.find("] ");
      Fail("malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }
    return false;
  }

  Json& root() { return root_; }
  const std::string& message() const { return message_; }
  const std::string& objectPath() const { return objectPath_; }
  const std::string& field() const { return field_; }

 private:
  bool Value(Json v) {
    Place(std::move(v));
    Completed();
    return true;
  }
  bool Open(Json container) {
    if (frames_.size() >= size_t(JsonParser::kMaxDepth)) {
      Fail(fmt::format("arrays and objects nest deeper than {} levels", JsonParser::kMaxDepth));
      return false;
    }
    bool array = container.is_array();
    Json* placed = Place(std::move(container));
    Frame frame;
    frame.value = placed;
    frame.array = array;
    frames_.push_back(std::move(frame));
    return true;
  }
  bool Close() {
    frames_.pop_back();
    Completed();
    return true;
  }
  Json* Place(Json v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.array) {
      f.value->push_back(std::move(v));
      return &f.value->back();
    }
    Json& slot = (*f.value)[f.key];
    slot = std::move(v);
    return &slot;
  }
  void Completed() {
    if (frames_.empty()) return;
    Frame& f = frames_.back();
    if (f.array) ++f.index;
    else f.hasKey = false;
  }

  std::string LineColumn(size_t offset) const {
    offset = std::min(offset, text_.size());
    size_t line = 1 + size_t(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(offset), '\n'));
    size_t lineStart = text_.rfind('\n', offset == 0 ? 0 : offset - 1);
    size_t column = lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return fmt::format("line {}, column {}", line, column);
  }

  // An element of an "objects" or "children" list is an object of scene data, and so is a template's
  // root once its name is read. The object path is made as the loader makes it; the field is the rest.
  void Fail(std::string message) {
    message_ = std::move(message);
    size_t entry = frames_.size();  // none
    std::string label;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.array) continue;
      bool listed = i >= 2 && frames_[i - 1].array && !frames_[i - 2].array &&
                    (frames_[i - 2].key == "objects" || frames_[i - 2].key == "children");
      if (i == 0 && !f.name.empty()) {
        label = f.name;
        entry = 0;
      } else if (listed) {
        bool child = frames_[i - 2].key == "children";
        std::string own = f.name.empty() ? fmt::format("{}[{}]", frames_[i - 2].key, frames_[i - 1].index) : f.name;
        label = child && !label.empty() ? label + "/" + own : own;
        entry = i;
      }
    }
    objectPath_ = label;
    std::vector<std::string> parts;
    for (size_t i = entry == frames_.size() ? 0 : entry; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.array) parts.push_back(fmt::format("[{}]", f.index));
      else if (f.hasKey) parts.push_back(f.key);
    }
    // A component's field is named by itself, as the loader names it.
    if (entry != frames_.size() && parts.size() > 3 && parts[0] == "components" && parts[2] == "fields")
      parts.erase(parts.begin(), parts.begin() + 3);
    field_.clear();
    for (const std::string& p : parts) field_ += field_.empty() || p.front() == '[' ? p : "." + p;
  }

  std::string_view text_;
  Json root_;
  std::vector<Frame> frames_;
  std::string message_;
  std::string objectPath_;
  std::string field_;
};

}  // namespace

std::optional<nlohmann::json> JsonParser::Parse(std::string_view text, const std::string& file, LoadError* error) {
  Builder builder(text);
  if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.root());
  if (error) *error = {file, builder.objectPath(), builder.field(), builder.message()};
  return std::nullopt;
}

}  // namespace engine

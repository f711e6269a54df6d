#include "xml_document.h"

namespace tarnwick::testing {

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

class XmlParser {
 public:
  explicit XmlParser(std::string_view text) : text_(text) {}

  std::unique_ptr<XmlElement> Document() {
    SkipMisc();
    if (!Looking("<")) Fail("no root element");
    std::unique_ptr<XmlElement> root = Element();
    SkipMisc();
    if (at_ != text_.size()) Fail("content after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw XmlError(what + " at byte " + std::to_string(at_));
  }

  bool Looking(std::string_view prefix) const { return text_.substr(at_).starts_with(prefix); }

  void Expect(std::string_view prefix) {
    if (!Looking(prefix)) Fail("expected " + std::string(prefix));
    at_ += prefix.size();
  }

  void SkipSpace() {
    while (at_ < text_.size() &&
           std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) {
      ++at_;
    }
  }

  void SkipPast(std::string_view end) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) Fail("unclosed " + std::string(end));
    at_ = found + end.size();
  }

  // Space, the declaration, comments and processing instructions between elements.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (Looking("<?")) {
        SkipPast("?>");
      } else if (Looking("<!--")) {
        SkipPast("-->");
      } else {
        return;
      }
    }
  }

  std::string Name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && IsNameCharacter(text_[at_])) ++at_;
    if (at_ == start) Fail("expected a name");
    return std::string(text_.substr(start, at_ - start));
  }

  // Character data up to the stop byte, its entities replaced.
  std::string CharacterData(char stop) {
    std::string data;
    while (at_ < text_.size() && text_[at_] != stop) {
      const char c = text_[at_];
      if (c == '<') Fail("< in character data");
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        Fail("a control byte");
      }
      if (c == '&') {
        data += Entity();
        continue;
      }
      data += c;
      ++at_;
    }
    return data;
  }

  std::string Entity() {
    static const std::map<std::string, std::string> kEntities = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    ++at_;
    const std::size_t end = text_.find(';', at_);
    if (end == std::string_view::npos) Fail("an unended entity");
    const std::string name(text_.substr(at_, end - at_));
    at_ = end + 1;
    const auto known = kEntities.find(name);
    if (known == kEntities.end()) Fail("an unknown entity &" + name + ";");
    return known->second;
  }

  std::unique_ptr<XmlElement> Element() {
    Expect("<");
    auto element = std::make_unique<XmlElement>();
    element->name = Name();
    for (;;) {
      SkipSpace();
      if (Looking("/>")) {
        at_ += 2;
        return element;
      }
      if (Looking(">")) {
        ++at_;
        break;
      }
      const std::string key = Name();
      SkipSpace();
      Expect("=");
      SkipSpace();
      if (!Looking("\"") && !Looking("'")) Fail("an unquoted attribute");
      const char quote = text_[at_++];
      std::string value = CharacterData(quote);
      Expect(std::string_view(&quote, 1));
      if (!element->attributes.emplace(key, std::move(value)).second) {
        Fail("attribute " + key + " given twice");
      }
    }
    for (;;) {
      element->text += CharacterData('<');
      if (at_ >= text_.size()) Fail("element " + element->name + " unclosed");
      if (Looking("</")) {
        at_ += 2;
        if (Name() != element->name) Fail("element " + element->name + " closed by another");
        SkipSpace();
        Expect(">");
        return element;
      }
      if (Looking("<!--")) {
        SkipPast("-->");
      } else {
        element->children.push_back(Element());
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

void Collect(const XmlElement& element, std::vector<const XmlElement*>& all) {
  all.push_back(&element);
  for (const auto& child : element.children) Collect(*child, all);
}

}  // namespace

const XmlElement* XmlElement::Child(std::string_view child_name) const {
  for (const auto& child : children) {
    if (child->name == child_name) return child.get();
  }
  return nullptr;
}

std::unique_ptr<XmlElement> ParseXml(std::string_view document) {
  return XmlParser(document).Document();
}

std::vector<const XmlElement*> AllElements(const XmlElement& root) {
  std::vector<const XmlElement*> all;
  Collect(root, all);
  return all;
}

}  // namespace tarnwick::testing

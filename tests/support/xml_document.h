// A small reader of XML for tests: it checks that a document is well formed (one root,
// every element closed in order, attributes quoted and not repeated, entities known) and
// gives its elements.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::testing {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // values with their entities replaced
  std::string text;                               // the character data directly inside
  std::vector<std::unique_ptr<XmlElement>> children;

  // The attribute's value; throws std::out_of_range where it has none.
  const std::string& Attribute(const std::string& key) const { return attributes.at(key); }
  // The first child of that name, or null.
  const XmlElement* Child(std::string_view child_name) const;
};

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The root element of the document; throws XmlError, saying where, for one not well formed.
std::unique_ptr<XmlElement> ParseXml(std::string_view document);

// Every element of the tree, the root first, in document order.
std::vector<const XmlElement*> AllElements(const XmlElement& root);

}  // namespace tarnwick::testing
